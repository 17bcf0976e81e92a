#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

#include "frame/SharedRoutines.h"
#include "purchase_orders/order/OrdemCompraRegras.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_OrdemCompraDetalhe *F_OrdemCompraDetalhe = nullptr;

namespace {

// Binds a data-aware control of the header to a column of the calendar's row.
template <typename C>
C *ligado(C *control, const char *name, db::DataSource *source, const char *field)
{
    control->setObjectName(QLatin1String(name));
    control->setDataSource(source);
    control->setDataField(QString::fromUtf8(field));
    return control;
}

// A name beside its code: shown from the row, never typed.
widgets::DBEdit *somenteLeitura(widgets::DBEdit *edit)
{
    edit->setControlReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

widgets::SpeedButton *botao(QWidget *parent, const char *name, const char *caption, int width = 24)
{
    auto *b = new widgets::SpeedButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedWidth(width);
    return b;
}

QWidget *painel(QWidget *parent, const char *name)
{
    auto *p = new QGroupBox(parent);
    p->setObjectName(QLatin1String(name));
    return p;
}

} // namespace

TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(QWidget *owner, const OrdemCompraContexto &contexto)
    : TF_DetailGrid5(owner), m_contexto(contexto)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe das Ordens de Compra de Matéria Prima"));
    createDataSets();
    buildDesign();
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction &action) { FormClose(action); };
    B_Grava->onClick = [this](QObject *sender) { B_GravaClick(sender); };
    B_Sair->onClick = [this](QObject *sender) { B_SairClick(sender); };
    auto guarded = [](auto handler) { return [handler](QObject *) { runAction(handler); }; };
    DBEdit7->onExit = guarded([this] { DBEdit7Exit(); });
    DBEdit1->onEnter = guarded([this] { DBEdit1Enter(); });
    DBEdit1->onExit = guarded([this] { DBEdit1Exit(); });
    DBEdit2->onExit = guarded([this] { DBEdit2Exit(); });
    DBEdit3->onEnter = guarded([this] { DBEdit3Enter(); });
    DBEdit3->onExit = guarded([this] { DBEdit3Exit(); });
    DBEDT_ResponsavelAbate->onExit = guarded([this] { DBEDT_ResponsavelAbateExit(); });
    DBEdit4->onExit = guarded([this] { DBEdit4Exit(); });
    DBEdt_Procedencia->onExit = guarded([this] { DBEdt_ProcedenciaExit(); });
    DBEdit6->onExit = guarded([this] { DBEdit6Exit(); });
    AdrockDBRadioGroup1->onClick = guarded([this] { AdrockDBRadioGroup1Click(); });
    SpeedButton14->onClick = guarded([this] { SpeedButton14Click(); });
    SpeedButton12->onClick = guarded([this] { SpeedButton12Click(); });
    SpeedButton9->onClick = guarded([this] { SpeedButton9Click(); });
    SpeedButton10->onClick = guarded([this] { SpeedButton10Click(); });
    BTN_ResponsavelAbate->onClick = guarded([this] { BTN_ResponsavelAbateClick(); });
    b_moeda->onClick = guarded([this] { b_moedaClick(); });
    b_destino_abate->onClick = guarded([this] { b_destino_abateClick(); });
    b_transportadora->onClick = guarded([this] { b_transportadoraClick(); });
    resize(1000, 700);
}

QString TF_OrdemCompraDetalhe::situacao_ordem_compra(const QVariant &idOrdemCompra)
{
    return OrdemCompraRegras::situacaoOrdem(idOrdemCompra);
}

void TF_OrdemCompraDetalhe::focaControle(const QString &nome)
{
    auto *w = findChild<QWidget *>(nome);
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

    ToolBar2 = new QWidget(Panel_Client);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    auto *estados = new QHBoxLayout(ToolBar2);
    estados->setContentsMargins(0, 2, 0, 2);
    SpeedButton25 = botao(ToolBar2, "SpeedButton25", "&Fechar", 80);
    SpeedButton28 = botao(ToolBar2, "SpeedButton28", "&Cancelar", 80);
    SpeedButton38 = botao(ToolBar2, "SpeedButton38", "A&provar", 80);
    btnModificar = botao(ToolBar2, "btnModificar", "&Modificar", 80);
    for (widgets::SpeedButton *b : {SpeedButton25, SpeedButton28, SpeedButton38, btnModificar}) {
        b->setEnabled(false);                               // the order's situation enables them
        estados->addWidget(b);
    }
    estados->addStretch(1);

    PageControl2 = new QTabWidget(Panel_Client);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    layout->addWidget(PageControl2, 1);
    layout->addWidget(ToolBar2);
    buildPages();
}

void TF_OrdemCompraDetalhe::buildHeader(QWidget *area)
{
    db::DataSource *ds = m_contexto.fonteOrdem;
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);

    Panel4 = painel(area, "Panel4");
    auto *numero = new QFormLayout(Panel4);
    DBEditNumero = somenteLeitura(ligado(new widgets::DBEdit(Panel4), "DBEditNumero", ds, "Número Ordem Compra"));
    numero->addRow(QStringLiteral("Número"), DBEditNumero);

    Panel5 = painel(area, "Panel5");
    auto *comprador = new QHBoxLayout(Panel5);
    DBEdit7 = ligado(new widgets::DBEdit(Panel5), "DBEdit7", ds, "Código Funcionário");
    DBEdit7->setFixedWidth(70);
    SpeedButton14 = botao(Panel5, "SpeedButton14", "...");
    DBEditComprador = somenteLeitura(ligado(new widgets::DBEdit(Panel5), "DBEditComprador", ds, "Comprador Ordem Compra"));
    comprador->addWidget(new QLabel(QStringLiteral("Comprador"), Panel5));
    comprador->addWidget(DBEdit7);
    comprador->addWidget(SpeedButton14);
    comprador->addWidget(DBEditComprador, 1);

    Panel25 = painel(area, "Panel25");
    auto *partes = new QGridLayout(Panel25);
    int linha = 0;
    auto parte = [&](const char *rotulo, widgets::DBEdit *codigo, widgets::SpeedButton *busca, widgets::DBEdit *nome) {
        codigo->setFixedWidth(80);
        partes->addWidget(new QLabel(QString::fromUtf8(rotulo), Panel25), linha, 0);
        partes->addWidget(codigo, linha, 1);
        partes->addWidget(busca, linha, 2);
        partes->addWidget(nome, linha, 3, 1, 5);
        ++linha;
    };
    DBEdit1 = ligado(new widgets::DBEdit(Panel25), "DBEdit1", ds, "Código Assessor");
    SpeedButton12 = botao(Panel25, "SpeedButton12", "...");
    DBEditAssessor = somenteLeitura(ligado(new widgets::DBEdit(Panel25), "DBEditAssessor", ds, "Assessor Pecuário"));
    parte("Assessor", DBEdit1, SpeedButton12, DBEditAssessor);
    DBEdit2 = ligado(new widgets::DBEdit(Panel25), "DBEdit2", ds, "Código Pecuarista");
    SpeedButton9 = botao(Panel25, "SpeedButton9", "...");
    DBEditPecuarista = somenteLeitura(ligado(new widgets::DBEdit(Panel25), "DBText4", ds, "Pecuarista"));
    parte("Pecuarista", DBEdit2, SpeedButton9, DBEditPecuarista);
    DBEdit3 = ligado(new widgets::DBEdit(Panel25), "DBEdit3", ds, "ID_PROPRIEDADE_RURAL");
    SpeedButton10 = botao(Panel25, "SpeedButton10", "...");
    DBEditPropriedade = somenteLeitura(ligado(new widgets::DBEdit(Panel25), "DBEditPropriedade", ds, "Propriedade Rural"));
    parte("Propriedade", DBEdit3, SpeedButton10, DBEditPropriedade);

    PNL_ResponsavelAbate = new QWidget(Panel25);
    PNL_ResponsavelAbate->setObjectName(QStringLiteral("PNL_ResponsavelAbate"));
    auto *responsavel = new QHBoxLayout(PNL_ResponsavelAbate);
    responsavel->setContentsMargins(0, 0, 0, 0);
    DBEDT_ResponsavelAbate = ligado(new widgets::DBEdit(PNL_ResponsavelAbate), "DBEDT_ResponsavelAbate", ds, "CODIGO_RESPONSAVEL_ABATE");
    DBEDT_ResponsavelAbate->setFixedWidth(80);
    BTN_ResponsavelAbate = botao(PNL_ResponsavelAbate, "BTN_ResponsavelAbate", "...");
    DBEditResponsavel = somenteLeitura(ligado(new widgets::DBEdit(PNL_ResponsavelAbate), "DBEditResponsavel", ds, "RESPONSAVEL_ABATE"));
    responsavel->addWidget(new QLabel(QStringLiteral("Responsável Abate"), PNL_ResponsavelAbate));
    responsavel->addWidget(DBEDT_ResponsavelAbate);
    responsavel->addWidget(BTN_ResponsavelAbate);
    responsavel->addWidget(DBEditResponsavel, 1);
    partes->addWidget(PNL_ResponsavelAbate, linha++, 0, 1, 8);

    DBEditCidade = somenteLeitura(ligado(new widgets::DBEdit(Panel25), "DBEditCidade", ds, "Cidade"));
    DBEditUF = somenteLeitura(ligado(new widgets::DBEdit(Panel25), "DBEditUF", ds, "UF"));
    DBEditUF->setFixedWidth(36);
    DBEditAsfalto = somenteLeitura(ligado(new widgets::DBEdit(Panel25), "DBEditAsfalto", ds, "Distância Asfalto"));
    DBEditTerra = somenteLeitura(ligado(new widgets::DBEdit(Panel25), "DBEditTerra", ds, "Distância Terra"));
    DBEditTotal = somenteLeitura(ligado(new widgets::DBEdit(Panel25), "DBEditTotal", ds, "Distância Total"));
    DBCar = somenteLeitura(ligado(new widgets::DBEdit(Panel25), "DBCar", ds, "NUMERO_CAR"));
    auto *local = new QHBoxLayout;
    for (auto [rotulo, edit] : {std::pair{"Cidade", DBEditCidade}, {"UF", DBEditUF}, {"Distância Asfalto", DBEditAsfalto},
                                {"Distância Terra", DBEditTerra}, {"Distância Total", DBEditTotal}, {"CAR", DBCar}}) {
        local->addWidget(new QLabel(QString::fromUtf8(rotulo), Panel25));
        local->addWidget(edit, edit == DBEditCidade || edit == DBCar ? 2 : 1);
    }
    partes->addLayout(local, linha++, 0, 1, 8);
    cxDBRoteiro = new widgets::DBMemo(Panel25);
    cxDBRoteiro->setObjectName(QStringLiteral("cxDBRoteiro"));
    cxDBRoteiro->setDataSource(DsPropriedadeRural);
    cxDBRoteiro->setDataField(QStringLiteral("ROTEIRO"));
    cxDBRoteiro->setControlReadOnly(true);
    cxDBRoteiro->setMaximumHeight(44);
    partes->addWidget(new QLabel(QStringLiteral("Roteiro"), Panel25), linha, 0);
    partes->addWidget(cxDBRoteiro, linha++, 1, 1, 7);

    Panel64 = painel(area, "Panel64");
    auto *datas = new QFormLayout(Panel64);
    DBEditData = somenteLeitura(ligado(new widgets::DBEdit(Panel64), "DBEditData", ds, "Data"));
    DBEditDataFechamento = somenteLeitura(ligado(new widgets::DBEdit(Panel64), "DBEditDataFechamento", ds, "DATA_FECHAMENTO"));
    DBEditUsuarioFechamento = somenteLeitura(ligado(new widgets::DBEdit(Panel64), "DBEditUsuarioFechamento", ds, "USUARIO_FECHAMENTO"));
    DBEditSituacao = somenteLeitura(ligado(new widgets::DBEdit(Panel64), "DBEditSituacao", ds, "Descrição Situação"));
    DBEditAprovador = somenteLeitura(ligado(new widgets::DBEdit(Panel64), "DBEditAprovador", ds, "Comprador"));
    DBEditDataAprovacao = somenteLeitura(ligado(new widgets::DBEdit(Panel64), "DBEditDataAprovacao", ds, "DATA_APROVACAO"));
    DBTextValidade = somenteLeitura(ligado(new widgets::DBEdit(Panel64), "DBTextValidade", ds, "DATA_VALIDADE"));
    lblValidadeOc = new QLabel(QStringLiteral("Validade"), Panel64);
    lblValidadeOc->setObjectName(QStringLiteral("lblValidadeOc"));
    datas->addRow(QStringLiteral("Abertura"), DBEditData);
    auto *fechamento = new QHBoxLayout;
    fechamento->addWidget(DBEditDataFechamento);
    fechamento->addWidget(DBEditUsuarioFechamento);
    datas->addRow(QStringLiteral("Fechamento"), fechamento);
    datas->addRow(QStringLiteral("Situação"), DBEditSituacao);
    auto *aprovacao = new QHBoxLayout;
    aprovacao->addWidget(DBEditAprovador);
    aprovacao->addWidget(DBEditDataAprovacao);
    datas->addRow(QStringLiteral("Aprovação"), aprovacao);
    datas->addRow(lblValidadeOc, DBTextValidade);

    grid->addWidget(Panel4, 0, 0);
    grid->addWidget(Panel5, 0, 1);
    grid->addWidget(Panel25, 1, 0, 1, 2);
    grid->addWidget(Panel64, 0, 2, 2, 1);
    grid->setColumnStretch(1, 1);
}
