/*
 * Builds the order detail window and routes its events. The constructor creates the data sets,
 * lays out header and pages, and then hangs handlers on the finished controls, so each of those
 * stages depends on the one before. Header edits bind to columns of the calendar's row through the
 * context's data source, which means typing in them edits that row directly. Names beside the
 * codes are bound the same way but locked. Object names double as keys, since focaControle finds
 * the control to focus by its name.
 */
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

#include "frame/SharedRoutines.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Starts null, and the constructor does not assign it, so creating a window does not change what
// this points to.
TF_OrdemCompraDetalhe *F_OrdemCompraDetalhe = nullptr;

namespace {

// Binds a data-aware control of the header to a column of the calendar's row.
template <typename C>
C *ligado(C *control, const char *name, db::DataSource *source, const char *field)
{
    // The name is the key focaControle searches by. Renaming a control here makes a focus request
    // under the old name do nothing, without an error.
    control->setObjectName(QLatin1String(name));
    control->setDataSource(source);
    // Column names carry accents ("Número Ordem Compra"), so they are decoded as UTF-8. Latin-1,
    // good enough for the plain ASCII object names, would garble them and the field would not
    // match.
    control->setDataField(QString::fromUtf8(field));
    return control;
}

// A name beside its code: shown from the row, never typed.
widgets::DBEdit *somenteLeitura(widgets::DBEdit *edit)
{
    edit->setControlReadOnly(true);
    // Takes the edit out of the tab order and out of reach of the mouse. It also makes
    // focaControle skip it, because that method tests for this same policy.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// The default width suits the "..." look-up buttons; the captioned state buttons pass 80. The
// caption is UTF-8 and the object name plain ASCII.
widgets::SpeedButton *botao(QWidget *parent, const char *name, const char *caption, int width = 24)
{
    auto *b = new widgets::SpeedButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedWidth(width);
    return b;
}

// Returns an untitled frame without a layout; the caller installs one on it.
QWidget *painel(QWidget *parent, const char *name)
{
    auto *p = new QGroupBox(parent);
    p->setObjectName(QLatin1String(name));
    return p;
}

} // namespace

// The context is kept by value, but the pointers inside it, such as fonteOrdem, are not owned here
// and have to stay valid for as long as the window is in use.
TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(QWidget *owner, const OrdemCompraContexto &contexto)
    : TF_DetailGrid5(owner), m_contexto(contexto)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe das Ordens de Compra de Matéria Prima"));
    // Comes before the design because buildHeader hands DsPropriedadeRural to the route memo, and
    // that pointer has no initialiser in the class.
    createDataSets();
    buildDesign();
    criaDireitos();
    buildRecebimentoPesoVivo();
    buildModificacao();
    buildGeral();
    // From here on controls are dereferenced without a null check, so a control has to be created
    // in one of the build steps above before it gets a handler below.
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction &action) { FormClose(action); };
    B_Grava->onClick = [this](QObject *sender) { B_GravaClick(sender); };
    B_Novo->onClick = [this](QObject *sender) { B_NovoClick(sender); };
    B_Sair->onClick = [this](QObject *sender) { B_SairClick(sender); };
    // Wraps a handler without arguments into the sender-taking form the controls expect and runs
    // it through runAction. The handler is copied into the wrapper, so it outlives this
    // constructor. Save, new and exit above are called directly, with their sender.
    auto guarded = [](auto handler) { return [handler](QObject *) { runAction(handler); }; };
    edtComprador->onExit = guarded([this] { onCompradorExit(); });
    // Adviser and property have an enter handler besides the exit one. For the property,
    // GuardaEntradaUF holds the text the field had on entry.
    edtAssessor->onEnter = guarded([this] { onAssessorEnter(); });
    edtAssessor->onExit = guarded([this] { onAssessorExit(); });
    edtPecuarista->onExit = guarded([this] { onPecuaristaExit(); });
    edtPropriedade->onEnter = guarded([this] { onPropriedadeEnter(); });
    edtPropriedade->onExit = guarded([this] { onPropriedadeExit(); });
    edtResponsavelAbate->onExit = guarded([this] { onResponsavelAbateExit(); });
    edtMoeda->onExit = guarded([this] { onMoedaExit(); });
    edtProcedencia->onExit = guarded([this] { onProcedenciaExit(); });
    edtTransportadora->onExit = guarded([this] { onTransportadoraExit(); });
    rgTipoFrete->onClick = guarded([this] { onTipoFreteClick(); });
    btnBuscaComprador->onClick = guarded([this] { onBuscaCompradorClick(); });
    btnBuscaAssessor->onClick = guarded([this] { onBuscaAssessorClick(); });
    btnBuscaPecuarista->onClick = guarded([this] { onBuscaPecuaristaClick(); });
    btnBuscaPropriedade->onClick = guarded([this] { onBuscaPropriedadeClick(); });
    BTN_ResponsavelAbate->onClick = guarded([this] { BTN_ResponsavelAbateClick(); });
    b_moeda->onClick = guarded([this] { b_moedaClick(); });
    b_destino_abate->onClick = guarded([this] { b_destino_abateClick(); });
    b_transportadora->onClick = guarded([this] { b_transportadoraClick(); });
    btnFechar->onClick = guarded([this] { btnFecharClick(); });
    btnCancelar->onClick = guarded([this] { btnCancelarClick(); });
    btnAprovar->onClick = guarded([this] { btnAprovarClick(); });
    resize(sizeHint());                                     // the whole design; the show fits it to the screen
}

void TF_OrdemCompraDetalhe::focaControle(const QString &nome)
{
    // The search covers all descendants and yields null for an unknown name, which the test below
    // turns into no action.
    auto *w = findChild<QWidget *>(nome);
    // A control on a tab page that is not in front counts as not visible, so the request is
    // dropped: bring its page forward before calling this.
    if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::OtherFocusReason);
}

void TF_OrdemCompraDetalhe::buildDesign()
{
    auto *layout = new QVBoxLayout(Panel_Client);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *header = new QWidget(Panel_Client);
    buildHeader(header);
    layout->addWidget(header);

    // the state buttons stand under the part that scrolls, always in sight
    tlbSituacao = new QWidget(this);
    tlbSituacao->setObjectName(QStringLiteral("ToolBar2"));
    auto *estados = new QHBoxLayout(tlbSituacao);
    estados->setContentsMargins(4, 2, 4, 2);
    btnFechar = botao(tlbSituacao, "SpeedButton25", "&Fechar", 80);
    btnCancelar = botao(tlbSituacao, "SpeedButton28", "&Cancelar", 80);
    btnAprovar = botao(tlbSituacao, "SpeedButton38", "A&provar", 80);
    btnModificar = botao(tlbSituacao, "btnModificar", "&Modificar", 80);
    for (widgets::SpeedButton *b : {btnFechar, btnCancelar, btnAprovar, btnModificar}) {
        b->setEnabled(false);                               // the order's situation enables them
        estados->addWidget(b);
    }

    estados->addStretch(1);

    pgcPaginas = new QTabWidget(Panel_Client);
    pgcPaginas->setObjectName(QStringLiteral("PageControl2"));
    // The stretch of 1 gives spare height to the pages, while the header keeps its own.
    layout->addWidget(pgcPaginas, 1);
    // The local variable named layout hides QWidget::layout(), hence the explicit this. The bar
    // goes into the window's own layout, below what the base class put there, and not into
    // Panel_Client.
    this->layout()->addWidget(tlbSituacao);
    // Runs last, when pgcPaginas exists and has its place.
    buildPages();
}

void TF_OrdemCompraDetalhe::buildHeader(QWidget *area)
{
    // One source feeds every header edit, so they all follow the same current row. The route memo
    // is the exception.
    db::DataSource *ds = m_contexto.fonteOrdem;
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);

    pnlNumero = painel(area, "Panel4");
    auto *numero = new QFormLayout(pnlNumero);
    edtNumero = somenteLeitura(ligado(new widgets::DBEdit(pnlNumero), "DBEditNumero", ds, "Número Ordem Compra"));
    numero->addRow(QStringLiteral("Número"), edtNumero);

    pnlComprador = painel(area, "Panel5");
    auto *comprador = new QHBoxLayout(pnlComprador);
    edtComprador = ligado(new widgets::DBEdit(pnlComprador), "DBEdit7", ds, "Código Funcionário");
    edtComprador->setFixedWidth(70);
    btnBuscaComprador = botao(pnlComprador, "SpeedButton14", "...");
    edtNomeComprador = somenteLeitura(ligado(new widgets::DBEdit(pnlComprador), "DBEditComprador", ds, "Comprador Ordem Compra"));
    comprador->addWidget(new QLabel(QStringLiteral("Comprador"), pnlComprador));
    comprador->addWidget(edtComprador);
    comprador->addWidget(btnBuscaComprador);
    comprador->addWidget(edtNomeComprador, 1);

    pnlPartes = painel(area, "Panel25");
    auto *partes = new QGridLayout(pnlPartes);
    // Next free row of the parties grid, shared by the helper below and the rows added after it.
    // The three parties take 0 to 2, the slaughter responsible 3, the place 4, CAR 5 and the route
    // 6.
    int linha = 0;
    auto parte = [&](const char *rotulo, widgets::DBEdit *codigo, widgets::SpeedButton *busca, widgets::DBEdit *nome) {
        codigo->setFixedWidth(80);
        partes->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlPartes), linha, 0);
        partes->addWidget(codigo, linha, 1);
        partes->addWidget(busca, linha, 2);
        // Label, code and button fill columns 0 to 2 and the name spans 3 to 7. That makes eight
        // columns, which is why the full-width rows further down span 8.
        partes->addWidget(nome, linha, 3, 1, 5);
        ++linha;
    };
    edtAssessor = ligado(new widgets::DBEdit(pnlPartes), "DBEdit1", ds, "Código Assessor");
    btnBuscaAssessor = botao(pnlPartes, "SpeedButton12", "...");
    edtNomeAssessor = somenteLeitura(ligado(new widgets::DBEdit(pnlPartes), "DBEditAssessor", ds, "Assessor Pecuário"));
    parte("Assessor", edtAssessor, btnBuscaAssessor, edtNomeAssessor);
    edtPecuarista = ligado(new widgets::DBEdit(pnlPartes), "DBEdit2", ds, "Código Pecuarista");
    btnBuscaPecuarista = botao(pnlPartes, "SpeedButton9", "...");
    edtNomePecuarista = somenteLeitura(ligado(new widgets::DBEdit(pnlPartes), "DBText4", ds, "Pecuarista"));
    parte("Pecuarista", edtPecuarista, btnBuscaPecuarista, edtNomePecuarista);
    edtPropriedade = ligado(new widgets::DBEdit(pnlPartes), "DBEdit3", ds, "ID_PROPRIEDADE_RURAL");
    btnBuscaPropriedade = botao(pnlPartes, "SpeedButton10", "...");
    edtNomePropriedade = somenteLeitura(ligado(new widgets::DBEdit(pnlPartes), "DBEditPropriedade", ds, "Propriedade Rural"));
    parte("Propriedade", edtPropriedade, btnBuscaPropriedade, edtNomePropriedade);

    // The whole row sits in one widget, so hiding or disabling it takes label, code, button and
    // name together.
    PNL_ResponsavelAbate = new QWidget(pnlPartes);
    PNL_ResponsavelAbate->setObjectName(QStringLiteral("PNL_ResponsavelAbate"));
    auto *responsavel = new QHBoxLayout(PNL_ResponsavelAbate);
    responsavel->setContentsMargins(0, 0, 0, 0);
    edtResponsavelAbate = ligado(new widgets::DBEdit(PNL_ResponsavelAbate), "DBEDT_ResponsavelAbate", ds, "CODIGO_RESPONSAVEL_ABATE");
    edtResponsavelAbate->setFixedWidth(80);
    BTN_ResponsavelAbate = botao(PNL_ResponsavelAbate, "BTN_ResponsavelAbate", "...");
    edtNomeResponsavelAbate = somenteLeitura(ligado(new widgets::DBEdit(PNL_ResponsavelAbate), "DBEditResponsavel", ds, "RESPONSAVEL_ABATE"));
    responsavel->addWidget(new QLabel(QStringLiteral("Responsável Abate"), PNL_ResponsavelAbate));
    responsavel->addWidget(edtResponsavelAbate);
    responsavel->addWidget(BTN_ResponsavelAbate);
    responsavel->addWidget(edtNomeResponsavelAbate, 1);
    partes->addWidget(PNL_ResponsavelAbate, linha++, 0, 1, 8);

    edtCidade = somenteLeitura(ligado(new widgets::DBEdit(pnlPartes), "DBEditCidade", ds, "Cidade"));
    edtUF = somenteLeitura(ligado(new widgets::DBEdit(pnlPartes), "DBEditUF", ds, "UF"));
    edtUF->setFixedWidth(36);
    edtDistanciaAsfalto = somenteLeitura(ligado(new widgets::DBEdit(pnlPartes), "DBEditAsfalto", ds, "Distância Asfalto"));
    edtDistanciaTerra = somenteLeitura(ligado(new widgets::DBEdit(pnlPartes), "DBEditTerra", ds, "Distância Terra"));
    edtDistanciaTotal = somenteLeitura(ligado(new widgets::DBEdit(pnlPartes), "DBEditTotal", ds, "Distância Total"));
    edtCar = somenteLeitura(ligado(new widgets::DBEdit(pnlPartes), "DBCar", ds, "NUMERO_CAR"));
    edtCar->setShowsWhole(true);
    auto *local = new QHBoxLayout;
    // The first entry spells out std::pair to fix the element type; the bare braces after it
    // convert to that type.
    for (auto [rotulo, edit] : {std::pair{"Cidade", edtCidade}, {"UF", edtUF}, {"Distância Asfalto", edtDistanciaAsfalto},
                                {"Distância Terra", edtDistanciaTerra}, {"Distância Total", edtDistanciaTotal}}) {
        local->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlPartes));
        // The city takes twice the share of spare width of the others. UF has a fixed width and
        // does not grow.
        local->addWidget(edit, edit == edtCidade ? 2 : 1);
    }
    partes->addLayout(local, linha++, 0, 1, 8);
    // the 50-character registry code on a line of its own: beside the place it would widen the window
    auto *car = new QHBoxLayout;
    car->addWidget(new QLabel(QStringLiteral("CAR"), pnlPartes));
    car->addWidget(edtCar);
    car->addStretch(1);
    partes->addLayout(car, linha++, 0, 1, 8);
    memRoteiro = new widgets::DBMemo(pnlPartes);
    memRoteiro->setObjectName(QStringLiteral("cxDBRoteiro"));
    // The route comes from the rural property's data set, not from the order's row, so it changes
    // when that data set is reopened or moved.
    memRoteiro->setDataSource(DsPropriedadeRural);
    memRoteiro->setDataField(QStringLiteral("ROTEIRO"));
    // Read-only, yet it keeps its focus policy, unlike the edits that pass through somenteLeitura.
    memRoteiro->setControlReadOnly(true);
    memRoteiro->setMaximumHeight(44);
    partes->addWidget(new QLabel(QStringLiteral("Roteiro"), pnlPartes), linha, 0);
    // The row advances here and not on the label's line, so both land on row 6; one column for the
    // label plus seven for the memo again make eight.
    partes->addWidget(memRoteiro, linha++, 1, 1, 7);

    pnlDatas = painel(area, "Panel64");
    auto *datas = new QFormLayout(pnlDatas);
    edtDataAbertura = somenteLeitura(ligado(new widgets::DBEdit(pnlDatas), "DBEditData", ds, "Data"));
    edtDataFechamento = somenteLeitura(ligado(new widgets::DBEdit(pnlDatas), "DBEditDataFechamento", ds, "DATA_FECHAMENTO"));
    edtUsuarioFechamento = somenteLeitura(ligado(new widgets::DBEdit(pnlDatas), "DBEditUsuarioFechamento", ds, "USUARIO_FECHAMENTO"));
    edtSituacao = somenteLeitura(ligado(new widgets::DBEdit(pnlDatas), "DBEditSituacao", ds, "Descrição Situação"));
    // The approver's name is read from "Comprador", while the order's buyer in edtNomeComprador is
    // read from "Comprador Ordem Compra". The two columns are easy to swap by mistake.
    edtAprovador = somenteLeitura(ligado(new widgets::DBEdit(pnlDatas), "DBEditAprovador", ds, "Comprador"));
    edtDataAprovacao = somenteLeitura(ligado(new widgets::DBEdit(pnlDatas), "DBEditDataAprovacao", ds, "DATA_APROVACAO"));
    edtUsuarioAprovacao = somenteLeitura(ligado(new widgets::DBEdit(pnlDatas), "DBEditUsuarioAprovacao", ds, "USUARIO_APROVACAO"));
    edtValidade = somenteLeitura(ligado(new widgets::DBEdit(pnlDatas), "DBTextValidade", ds, "DATA_VALIDADE"));
    // Created by hand so that a pointer to the label remains; the other rows pass a text and the
    // form layout makes the label itself.
    lblValidadeOc = new QLabel(QStringLiteral("Validade"), pnlDatas);
    lblValidadeOc->setObjectName(QStringLiteral("lblValidadeOc"));
    // The order of the addRow calls sets the order on screen, whatever order the edits were
    // created in. Closing and approval each put several edits on one row through a nested layout.
    datas->addRow(QStringLiteral("Abertura"), edtDataAbertura);
    auto *fechamento = new QHBoxLayout;
    fechamento->addWidget(edtDataFechamento);
    fechamento->addWidget(edtUsuarioFechamento);
    datas->addRow(QStringLiteral("Fechamento"), fechamento);
    datas->addRow(QStringLiteral("Situação"), edtSituacao);
    auto *aprovacao = new QHBoxLayout;
    aprovacao->addWidget(edtAprovador);
    aprovacao->addWidget(edtDataAprovacao);
    aprovacao->addWidget(edtUsuarioAprovacao);
    datas->addRow(QStringLiteral("Aprovação"), aprovacao);
    datas->addRow(lblValidadeOc, edtValidade);

    grid->addWidget(pnlNumero, 0, 0);
    grid->addWidget(pnlComprador, 0, 1);
    grid->addWidget(pnlPartes, 1, 0, 1, 2);
    // The dates fill column 2 over both rows, beside number and buyer above and the parties below.
    grid->addWidget(pnlDatas, 0, 2, 2, 1);
    // Column 1 alone stretches, so a wider window widens the buyer and parties panels and leaves
    // number and dates as they are.
    grid->setColumnStretch(1, 1);
}
