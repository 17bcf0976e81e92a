/*
 * Keeps the title window's origin group, and the pages that depend on it, in step with the title
 * row lent through Janela. On showing, aoMostrar reopens the queries by the title's key, settles
 * which items can be chosen and sets the tabs. From then on the group's enter, click, change and
 * exit handlers react to the user, with oldOrigem carrying the position from entry to a refused
 * click. Leaving the value or the currency edit runs valoresNovoTitulo or moedaSaida, which write
 * into the title row.
 */
#include "payables/origin/TF_Titulo_Pagar_Detalhe_Origem.h"

#include "frame/SharedRoutines.h"
#include "payables/origin/DocumentosOrigem.h"
#include "payables/origin/TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/origin/TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/DisplayFormat.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"
#include "platform/widgets/GridTable.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace origem {

const QString TF_Titulo_Pagar_Detalhe_Origem::msgExcluiNotas =
    QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?");

namespace {

const QString mascaraTotal = QStringLiteral("##,###,##0.00");
const QString mascaraValor = QStringLiteral(",0.00");
// The part after the semicolon is the pattern for negative amounts, which keeps their minus sign.
const QString mascaraSinal = QStringLiteral(",0.00;-,0.00");

// Passing a format marks the column as an amount and aligns it right; without one the column keeps
// the defaults of gridColumn. The caption is read as UTF-8 because it carries accents, while field
// names are plain ASCII.
widgets::GridColumn coluna(const char *campo, const char *caption, int largura, const QString &formato = QString())
{
    widgets::GridColumn c = widgets::gridColumn(QString::fromLatin1(campo), QString::fromUtf8(caption), largura);
    c.displayFormat = formato;
    if (!formato.isEmpty())
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

widgets::DBGrid *grade(QWidget *pai, const char *nome, db::DataSource *fonte, const QList<widgets::GridColumn> &colunas)
{
    auto *g = new widgets::DBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setDataSource(fonte);
    g->setGridReadOnly(true);
    g->setColumns(colunas);
    return g;
}

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto = QString())
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// The group becomes the QObject parent, so this object is deleted with it. The base is initialised
// before the member, so janela.grupo is read before janela is moved from; the body must use
// m_janela from here on.
TF_Titulo_Pagar_Detalhe_Origem::TF_Titulo_Pagar_Detalhe_Origem(Janela janela)
    : QObject(janela.grupo), m_janela(std::move(janela))
{
    DS_NotaEntrada.setDataSet(&Q_NotaEntrada);
    DS_TipoBaixa.setDataSet(&Q_TipoBaixa);
    DS_TitulosAdiantamento.setDataSet(&Q_TitulosAdiantamento);
    DS_ConversaoOrigem.setDataSet(&Q_ConversaoOrigem);
    DS_ConversaoDestino.setDataSet(&Q_ConversaoDestino);
    // The statements are only set here. They stay closed until aoMostrar has a title key to give
    // them.
    Q_NotaEntrada.setSql(sql::notasEntrada);
    Q_Total.setSql(sql::totalAdiantamento);
    Q_TipoBaixa.setSql(sql::tipoBaixa);
    Q_TitulosAdiantamento.setSql(sql::titulosAdiantamento);
    Q_ConversaoOrigem.setSql(sql::conversaoOrigem);
    Q_ConversaoDestino.setSql(sql::conversaoDestino);
    Q_Cotacao.setSql(sql::cotacao);

    widgets::DBRadioGroup *g = m_janela.grupo;
    // The member list is kept because later handlers turn a group position back into a letter
    // through it. Captions and letters are filled from it in one loop, so position i means the
    // same item in the list, on screen and in the group's values.
    itens = origem::itens(LeConfiguracao(QStringLiteral("UTILIZA_ACADEMICO")).toInt() == 1);
    QStringList captions, letras;
    for (const Item &i : itens) {
        captions << i.caption;
        letras << i.letra;
    }
    g->setItems(captions);
    g->values = letras;
    // The advance is switched off already at construction, and regrasAoMostrar switches it off
    // again on each showing, after the states have been reset to enabled.
    g->setItemEnabled(posicao(itens, QStringLiteral("A")), false);
    // The enter handler has to note the position before a click changes it, as RG_OrigemClick
    // restores that position when the user declines.
    g->onEnter = [this](QObject *) { ui::guarded([this] { RG_OrigemEnter(); }); };
    g->onChange = [this](QObject *) { ui::guarded([this] { RG_OrigemChange(); }); };
    g->onClick = [this](QObject *) { ui::guarded([this] { RG_OrigemClick(); }); };
    g->onExit = [this](QObject *) { ui::guarded([this] { RG_OrigemExit(); }); };

    // The document page must already have a form layout, since the quote's row is added to it. The
    // new edit borrows the company edit's data source and so reads COTACAO_DIA from the same row.
    auto *documento = qobject_cast<QFormLayout *>(m_janela.abaDocumento->layout());
    edtCotacaoDiaDocumento = widgets::addFieldRow<widgets::DBEdit>(documento, QStringLiteral("Cotação Dia"),
                                                                   m_janela.empresa->dataSource(),
                                                                   QStringLiteral("COTACAO_DIA"), "DBText_CotacaoDia");
    edtCotacaoDiaDocumento->setControlReadOnly(true);
    // Without a focus policy the read-only quote is skipped by the Tab key and by mouse clicks.
    edtCotacaoDiaDocumento->setFocusPolicy(Qt::NoFocus);
    lblCotacaoDiaDocumento = qobject_cast<QLabel *>(documento->labelForField(edtCotacaoDiaDocumento));

    // The three pages must arrive without a layout of their own, because a QVBoxLayout is
    // installed on each and Qt does not replace an existing one. ajustaNotaEntrada later relies on
    // the entry-note page having exactly that layout type.
    montaNotaEntrada();
    montaTitulosAdiantamento();
    montaConversao();
}

TF_Titulo_Pagar_Detalhe_Origem::~TF_Titulo_Pagar_Detalhe_Origem() = default;

void TF_Titulo_Pagar_Detalhe_Origem::montaNotaEntrada()
{
    QWidget *aba = m_janela.abaNotaEntrada;
    auto *layout = new QVBoxLayout(aba);
    grpNotaEntrada = new QGroupBox(QStringLiteral("Nota Entrada"), aba);
    grpNotaEntrada->setObjectName(QStringLiteral("grpNotaEntrada"));
    auto *nota = new QVBoxLayout(grpNotaEntrada);
    grdNotaEntrada = grade(grpNotaEntrada, "DBGrid5", &DS_NotaEntrada,
                           {coluna("SEQUENCIAL_NOTA_ENTRADA", "Chave", 60), coluna("NOTA_ENTRADA", "Nota", 70),
                            coluna("ESPECIE", "Espécie", 50), coluna("SERIE", "Série", 40),
                            coluna("DATA_ENTRADA", "Entrada", 75), coluna("DATA_EMISSAO", "Emissão", 75),
                            coluna("DESC_CATEGORIA", "Categoria", 160), coluna("VALOR_TOTAL", "Valor Total", 90, mascaraValor),
                            coluna("VALOR_PAGO", "Valor Pago", 90, mascaraValor),
                            coluna("ADIANTAMENTO", "Adiantamento", 90, mascaraValor),
                            coluna("ORDEM_COMPRA", "Ordem Compra", 200)});
    nota->addWidget(grdNotaEntrada);
    auto *botoes = new QHBoxLayout;
    B_Vencimentos = new widgets::SpeedButton(QStringLiteral("&Vencimentos"), grpNotaEntrada);
    B_Vencimentos->setObjectName(QStringLiteral("B_Vencimentos"));
    B_Vencimentos->onClick = [this](QObject *) { ui::guarded([this] { B_VencimentosClick(); }); };
    botoes->addWidget(B_Vencimentos);
    B_AnexosNotaEntrada = new widgets::SpeedButton(QStringLiteral(" &Anexos"), grpNotaEntrada);
    B_AnexosNotaEntrada->setObjectName(QStringLiteral("B_AnexosNotaEntrada"));
    B_AnexosNotaEntrada->onClick = [this](QObject *) { ui::guarded([this] { B_AnexosNotaEntradaClick(); }); };
    botoes->addWidget(B_AnexosNotaEntrada);
    botoes->addStretch();
    // The attachments button is set again as the current row moves; code that reopens the query
    // also calls habilitaAnexosNota itself, and so does not depend on this signal.
    connect(grdNotaEntrada->dataModel(), &widgets::DataSetModel::currentRowChanged, this, [this] { habilitaAnexosNota(); });
    nota->addLayout(botoes);
    actVencimentos = new QAction(QStringLiteral("&Vencimentos"), grdNotaEntrada);
    actVencimentos->setObjectName(QStringLiteral("Vencimentos1"));
    // The menu action has no enabled state tied to the button, so it checks the button before
    // doing the same work.
    connect(actVencimentos, &QAction::triggered, this, [this] {
        if (B_Vencimentos->isEnabled())
            ui::guarded([this] { B_VencimentosClick(); });
    });
    grdNotaEntrada->addAction(actVencimentos);
    grdNotaEntrada->setContextMenuPolicy(Qt::ActionsContextMenu);

    p_Total = new QWidget(aba);
    p_Total->setObjectName(QStringLiteral("p_Total"));
    auto *totais = new QHBoxLayout(p_Total);
    // Each tuple holds the address of a label member, so the loop both creates the label and
    // stores it there. ajustaNotaEntrada fills these four labels later.
    for (auto [membro, nome, texto] : {std::tuple{&lblValorTitulo, "lblValorTitulo", "Valor Título"},
                                       {&lblCompensado, "lblCompensado", "Compensado"},
                                       {&lblRessarcido, "lblRessarcido", "Ressarcido"}, {&lblSaldo, "lblSaldo", "Saldo"}}) {
        totais->addWidget(new QLabel(QString::fromUtf8(texto), p_Total));
        *membro = rotulo(p_Total, nome);
        (*membro)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totais->addWidget(*membro);
    }

    grpTipoBaixa = new QGroupBox(QStringLiteral("Tipo Baixa"), aba);
    grpTipoBaixa->setObjectName(QStringLiteral("grpTipoBaixa"));
    grdTipoBaixa = grade(grpTipoBaixa, "grdTipoBaixa", &DS_TipoBaixa,
                         {coluna("NUMERO_TITULO", "Número Título", 100), coluna("DATA_BAIXA", "Data Baixa", 80),
                          coluna("RAZAO_SOCIAL", "Fornecedor", 220), coluna("VALOR_PAGO", "Valor Pago", 90, mascaraValor)});
    (new QVBoxLayout(grpTipoBaixa))->addWidget(grdTipoBaixa);

    // The totals and the settlement grid are shown for an advance only. The settlement group takes
    // the spare height here, and ajustaNotaEntrada changes the share of the note group according
    // to the origin.
    layout->addWidget(p_Total);
    layout->addWidget(grpNotaEntrada);
    layout->addWidget(grpTipoBaixa, 1);
}

void TF_Titulo_Pagar_Detalhe_Origem::montaTitulosAdiantamento()
{
    QWidget *aba = m_janela.abaTitulosAdiantamento;
    auto *layout = new QVBoxLayout(aba);
    grdTitulosAdiantamento = grade(aba, "grdTitulosAdiantamento", &DS_TitulosAdiantamento,
                                   {coluna("SEQUENCIAL_TITULO_PAGAR", "Chave", 60), coluna("NUMERO_TITULO", "Número Título", 100),
                                    coluna("VALOR", "Valor", 90, mascaraSinal), coluna("DATA_BAIXA", "Data Baixa", 80),
                                    coluna("CODIGO_FORNECEDOR", "Fornecedor", 70), coluna("RAZAO_SOCIAL", "Razão Social", 220),
                                    coluna("VALOR_PAGO", "Valor Pago", 90, mascaraSinal)});
    layout->addWidget(grdTitulosAdiantamento);
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total Pago"), aba));
    lblTotalPago = rotulo(aba, "lblTotalPago");
    total->addWidget(lblTotalPago);
    layout->addLayout(total);
}

void TF_Titulo_Pagar_Detalhe_Origem::montaConversao()
{
    QWidget *aba = m_janela.abaConversao;
    auto *layout = new QVBoxLayout(aba);
    auto *cabecalho = new QHBoxLayout;
    for (auto [membro, nome, texto] : {std::tuple{&lblConversao, "lblConversao", "Conversão"}, {&lblData, "lblData", "Data"},
                                       {&lblValor, "lblValor", "Valor"}}) {
        cabecalho->addWidget(new QLabel(QString::fromUtf8(texto), aba));
        *membro = rotulo(aba, nome);
        cabecalho->addWidget(*membro);
    }
    cabecalho->addStretch();
    layout->addLayout(cabecalho);
    auto colunas = [](const char *) {
        return QList<widgets::GridColumn>{
            coluna("SEQUENCIAL_TITULO_PAGAR", "Chave", 60), coluna("RAZAO_SOCIAL", "Fornecedor", 200),
            coluna("DATA_EMISSAO", "Emissão", 75), coluna("DATA_VENCIMENTO", "Vencimento", 75),
            coluna("VALOR", "Valor", 90, mascaraSinal), coluna("CODIGO_EMPRESA_LOCAL", "Local", 45),
            coluna("CODIGO_EMPRESA", "Empresa", 55), coluna("NUMERO_TITULO", "Número Título", 100),
            coluna("SEQUENCIAL_CONVERSAO", "Conversão", 65), coluna("DATA", "Data", 75), coluna("CODIGO_ESPECIE", "Esp", 40)};
    };
    // Both grids get the same columns and row style and differ in their data source. The loop
    // stores each new grid in its member through the pointer in the tuple.
    for (auto [membro, nome, texto, fonte] :
         {std::tuple{&dbg_Origem, "dbg_Origem", "Origem", &DS_ConversaoOrigem}, {&dbg_Destino, "dbg_Destino", "Destino", &DS_ConversaoDestino}}) {
        auto *grupo = new QGroupBox(QString::fromLatin1(texto), aba);
        *membro = grade(grupo, nome, fonte, colunas(nome));
        (new QVBoxLayout(grupo))->addWidget(*membro);
        layout->addWidget(grupo, 1);
        // the current title stands out in both grids
        widgets::DBGrid *g = *membro;
        // The title's key is read each time a row is styled, so the highlight follows the title
        // without being set again. A missing key column gives -1 and leaves the row in plain
        // black. The lambda captures the copied pointer g, as it is called long after the loop has
        // ended.
        g->onRowStyle() = [this, g](int linha, widgets::CellStyle &estilo) {
            const int c = g->columnIndex(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
            const bool atual = c >= 0 && g->dataModel()->rawValue(linha, c).toLongLong() == valor("SEQUENCIAL_TITULO_PAGAR").toLongLong();
            estilo.foreground = atual ? QColor(Qt::darkBlue) : QColor(Qt::black);
            estilo.bold = atual;
        };
    }
    // The three header labels are taken from the current row of the destination grid, not from a
    // query of their own. A closed or empty query blanks them, so nothing of a previous title
    // remains.
    connect(dbg_Destino->dataModel(), &widgets::DataSetModel::currentRowChanged, this, [this] {
        const bool vazio = !Q_ConversaoDestino.isActive() || Q_ConversaoDestino.isEmpty();
        auto texto = [&](const char *campo) {
            return vazio ? QString() : Q_ConversaoDestino.fieldByName(QString::fromLatin1(campo))->value().toString();
        };
        lblConversao->setText(texto("SEQUENCIAL_CONVERSAO"));
        lblData->setText(vazio ? QString() : Q_ConversaoDestino.fieldByName(QStringLiteral("DATA"))->value().toDate().toString(QStringLiteral("dd/MM/yyyy")));
        lblValor->setText(vazio ? QString()
                                : widgets::formatNumber(Q_ConversaoDestino.fieldByName(QStringLiteral("VALOR"))->value().toDouble(), mascaraSinal));
    });
}

// A field absent from the title's data set gives an empty QVariant instead of an error. Callers
// that convert it then see 0 or an empty string, the same as for a null field.
QVariant TF_Titulo_Pagar_Detalhe_Origem::valor(const char *campo) const
{
    db::Field *f = m_janela.titulo().findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

void TF_Titulo_Pagar_Detalhe_Origem::mostraAba(QWidget *aba, bool visivel)
{
    m_janela.paginas->setTabVisible(m_janela.paginas->indexOf(aba), visivel);
}

// Hiding only the edit would leave its caption behind, so the whole form row is switched. The
// climb from the field stops at the first ancestor held directly by a form layout; if there is
// none, just the field is shown or hidden.
void TF_Titulo_Pagar_Detalhe_Origem::mostraLinha(QWidget *campo, bool visivel)
{
    // the field may sit in a row box with its button: the row is found from the box
    for (QWidget *w = campo; w && w->parentWidget(); w = w->parentWidget())
        if (auto *form = qobject_cast<QFormLayout *>(w->parentWidget()->layout()); form && form->indexOf(w) >= 0) {
            form->setRowVisible(w, visivel);
            return;
        }
    campo->setVisible(visivel);
}

// Takes the states from the group itself, so a restriction can be laid over what earlier steps
// left, in particular the eighth item that somenteOutrasDespesas does not touch.
EstadoItens TF_Titulo_Pagar_Detalhe_Origem::estadoItens() const
{
    EstadoItens estado;
    for (int i = 0; i < itens.size(); ++i)
        estado << m_janela.grupo->itemEnabled(i);
    return estado;
}

void TF_Titulo_Pagar_Detalhe_Origem::aplicaEstado(const EstadoItens &estado)
{
    for (int i = 0; i < estado.size(); ++i)
        m_janela.grupo->setItemEnabled(i, estado.at(i));
}

// Prepares the page for the title now loaded, and the order matters. The queries are reopened
// first because tabs and buttons depend on whether they have rows. The general item rules come
// before the loose title's and the reopened forecast's, which narrow the result, and the
// forecast's step can enable the group again. RG_OrigemChange then sets the tab and rows from the
// final choice.
void TF_Titulo_Pagar_Detalhe_Origem::aoMostrar()
{
    db::DataSet &t = m_janela.titulo();
    const QVariant chave = valor("SEQUENCIAL_TITULO_PAGAR");
    const QString origem = valor("ORIGEM").toString();
    for (db::Query *q : {&Q_NotaEntrada, &Q_TipoBaixa, &Q_TitulosAdiantamento})
        reabre(*q, "CHAVE", chave);
    habilitaAnexosNota();
    abreCotacao();

    // the items start offered again on every showing, but for the advance
    EstadoItens estado(itens.size(), true);
    const bool grupo = regrasAoMostrar(itens, estado, origem, t.isEditing());
    // The states must be on the group before the next two steps, which read them back through
    // estadoItens.
    aplicaEstado(estado);
    if (!grupo)
        m_janela.grupo->setEnabled(false);
    desabilita_origem_avulso();
    habilita_origem_previsao();

    ajustaNotaEntrada();
    RG_OrigemChange();
    abreConversao();
    mostraAba(m_janela.abaTitulosAdiantamento, !Q_TitulosAdiantamento.isEmpty());
    // TOTAL_PAGO is read from the current row of the same query that fills the grid; with no row
    // the label is blanked, as there is no field value to read.
    lblTotalPago->setText(Q_TitulosAdiantamento.isEmpty()
                              ? QString()
                              : widgets::formatNumber(Q_TitulosAdiantamento.fieldByName(QStringLiteral("TOTAL_PAGO"))->value().toDouble(),
                                                      mascaraSinal));
    // Passing false keeps a mere showing from writing COTACAO_DIA, which would alter a title
    // opened for editing before the user has touched it.
    mostraCotacao(false);
}

// Switches the entry-note page between two layouts. For an advance it is called "Compensação" and
// shows totals, a low note grid and the settlements; for other origins the note grid has the page
// to itself.
void TF_Titulo_Pagar_Detalhe_Origem::ajustaNotaEntrada()
{
    const bool adiantamento = valor("ORIGEM").toString() == QLatin1String("A");
    m_janela.paginas->setTabText(m_janela.paginas->indexOf(m_janela.abaNotaEntrada),
                                 adiantamento ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));
    p_Total->setVisible(adiantamento);
    grpTipoBaixa->setVisible(adiantamento);
    auto *layout = qobject_cast<QVBoxLayout *>(m_janela.abaNotaEntrada->layout());
    if (adiantamento) {
        grpNotaEntrada->setFixedHeight(132);
        layout->setStretchFactor(grpNotaEntrada, 0);
        reabre(Q_Total, "CHAVE", valor("SEQUENCIAL_TITULO_PAGAR"));
    } else {
        // setFixedHeight sets both minimum and maximum, so both have to be released; otherwise the
        // group would stay 132 high after an advance was shown.
        grpNotaEntrada->setMinimumHeight(0);
        grpNotaEntrada->setMaximumHeight(QWIDGETSIZE_MAX);
        layout->setStretchFactor(grpNotaEntrada, 1);
        // Closing the query makes comTotal false below, which blanks the four labels instead of
        // leaving the amounts of the last advance.
        Q_Total.close();
    }
    const bool comTotal = Q_Total.isActive() && !Q_Total.isEmpty();
    for (auto [l, campo] : {std::pair{lblValorTitulo, "VALOR_ADIANTAMENTO"}, {lblCompensado, "T_COMPENSADO"},
                            {lblRessarcido, "T_RESARCIDO"}, {lblSaldo, "SALDO"}})
        l->setText(comTotal ? widgets::formatNumber(Q_Total.fieldByName(QString::fromLatin1(campo))->value().toDouble(), mascaraTotal)
                            : QString());
}

// Both grids are opened with the same conversion number, and the tab appears only if the
// destination side has rows. A title without a conversion opens them with 0.
void TF_Titulo_Pagar_Detalhe_Origem::abreConversao()
{
    const qint64 conversao = conversaoDoTitulo(valor("SEQUENCIAL_TITULO_PAGAR"));
    reabre(Q_ConversaoOrigem, "CONVERSAO", conversao);
    reabre(Q_ConversaoDestino, "CONVERSAO", conversao);
    mostraAba(m_janela.abaConversao, !Q_ConversaoDestino.isEmpty());
}

// Runs on each showing and again from the title window's button that adds a cost line. For a title
// that is not loose, or with the list off screen, it returns without touching an item.
void TF_Titulo_Pagar_Detalhe_Origem::desabilita_origem_avulso()
{
    if (!tituloAvulso(valor("ORIGEM").toString(), m_janela.listaVisivel()))
        return;
    EstadoItens estado = estadoItens();
    somenteOutrasDespesas(estado);
    aplicaEstado(estado);
}

void TF_Titulo_Pagar_Detalhe_Origem::habilita_origem_previsao()
{
    const int i = m_janela.grupo->itemIndex();
    // With no item chosen the position is -1; the letter is then empty and the forecast rule
    // cannot apply.
    const QString valorGrupo = i >= 0 && i < itens.size() ? itens.at(i).letra : QString();
    // The state must be Edit, so a forecast still being inserted does not pass. The letter comes
    // from the group while the approval state comes from the row: a title showing "P" with "N" or
    // "V" is reopened, one with another approval state is left as it is.
    if (!previsaoReaberta(m_janela.titulo().state() == db::DataSetState::Edit, valorGrupo,
                          valor("SITUACAO_APROVACAO").toString()))
        return;
    m_janela.reabrePrevisao();
    m_janela.grupo->setEnabled(true);
    EstadoItens estado = estadoItens();
    somenteOutrasDespesas(estado);
    aplicaEstado(estado);
}

void TF_Titulo_Pagar_Detalhe_Origem::RG_OrigemEnter()
{
    // Several clicks during one stay in the group all fall back to this position, since it is
    // noted on entry and not at each click.
    oldOrigem = m_janela.grupo->itemIndex();
}

// Applies the chosen item to the window at once, and asks about the entry notes last. The tab, the
// company edit and the place of collection are thus already set for the new item when the question
// appears, and a refusal has to bring the tab back.
void TF_Titulo_Pagar_Detalhe_Origem::RG_OrigemClick()
{
    db::DataSet &t = m_janela.titulo();
    const int escolhido = m_janela.grupo->itemIndex();
    const Clique c = clique(escolhido, Q_NotaEntrada.isActive() && !Q_NotaEntrada.isEmpty());
    mostraAba(m_janela.abaNotaEntrada, c.abaNotaEntrada);
    m_janela.empresa->setEnabled(c.empresaHabilitada);
    if (c.marcaNotaEntrada && t.isEditing())
        t.fieldByName(QStringLiteral("ORIGEM"))->setValue(QStringLiteral("M"));
    // With data replication in use the company of a stored title stays locked, whatever the item
    // allows. This has to come after the item's own setting, which would otherwise enable the edit
    // again; a title being inserted is not affected.
    if (t.state() == db::DataSetState::Edit && LeConfiguracao(QStringLiteral("UTILIZA_REPLICACAO_DADOS")).toInt() == 1)
        m_janela.empresa->setEnabled(false);
    // The colours are taken from the enabled state and so must follow the last change to it.
    for (QWidget *w : std::initializer_list<QWidget *>{m_janela.fornecedor, m_janela.empresa})
        widgets::setBaseColor(w, w->isEnabled() ? widgets::editableColor() : widgets::lockedColor());
    m_janela.defineLocalCobranca();
    if (!c.perguntaExclusaoNotas)
        return;
    if (ui::dialogs().message(ui::MessageKind::Warning, msgExcluiNotas, ui::Buttons::YesNo) == ui::mrYes) {
        // The unlinking is committed here, so cancelling the title's edit afterwards does not
        // bring the notes back. The query is then reopened to empty the grid, and with no notes
        // left a further click no longer asks.
        desvinculaNotas(valor("SEQUENCIAL_TITULO_PAGAR"));
        reabre(Q_NotaEntrada, "CHAVE", valor("SEQUENCIAL_TITULO_PAGAR"));
        habilitaAnexosNota();
        return;
    }
    // declined: the previous item again, nothing written
    if (oldOrigem >= 0 && oldOrigem < itens.size() && t.isEditing())
        t.fieldByName(QStringLiteral("ORIGEM"))->setValue(itens.at(oldOrigem).letra);
    // Moving from "M" at 0 to "D" at 3 with notes hid the tab and asked; on refusal the field is
    // "M" and the position 0 again, and RG_OrigemChange shows the tab once more. With no usable
    // old position the field is not written.
    m_janela.grupo->setItemIndex(oldOrigem);
    RG_OrigemChange();
    m_janela.grupo->update();
    if (m_janela.grupo->isVisible())
        m_janela.grupo->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Origem::RG_OrigemChange()
{
    const int i = m_janela.grupo->itemIndex();
    // The group's choice takes precedence over the stored letter, so the display follows a choice
    // the row may not hold yet. With no item chosen, ORIGEM from the row decides.
    const QString letra = i >= 0 && i < itens.size() ? itens.at(i).letra : valor("ORIGEM").toString();
    const Visibilidade v = visibilidade(letra, valor("CONTRATO_CAMBIO").toInt());
    mostraAba(m_janela.abaNotaEntrada, v.abaNotaEntrada);
    mostraLinha(m_janela.contrato, v.contrato);
    mostraLinha(m_janela.documento, v.documento);
}

void TF_Titulo_Pagar_Detalhe_Origem::RG_OrigemExit()
{
    // Leads the user on to the contract when a contract title has no exchange contract. The focus
    // is moved only to an edit that is enabled and on screen, so leaving the group for another
    // reason is not disturbed by a hidden field.
    if (valor("ORIGEM").toString() == QLatin1String("T") && valor("CONTRATO_CAMBIO").toInt() == 0
        && m_janela.contrato->isEnabled() && m_janela.contrato->isVisible())
        m_janela.contrato->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Origem::B_VencimentosClick()
{
    if (!Q_NotaEntrada.isActive() || Q_NotaEntrada.isEmpty())
        return;
    // A null key converts to 0, so the check below stops rows without a real note number as well
    // as negative ones.
    const qint64 nota = Q_NotaEntrada.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->value().toLongLong();
    if (nota < 1)
        return;
    const auto janela = ui::createScoped(F_Titulo_Pagar_Vencimentos_Notas_Entrada, m_janela.paginas->window());
    // The note must be handed over before showModal, which does not return until the window is
    // closed.
    janela->pb_Sequencial_Nota_Entrada = nota;
    janela->showModal();
}

void TF_Titulo_Pagar_Detalhe_Origem::habilitaAnexosNota()
{
    // An enabled button therefore means there is a row to read, and B_AnexosNotaEntradaClick
    // relies on that instead of testing the query again.
    B_AnexosNotaEntrada->setEnabled(Q_NotaEntrada.isActive() && !Q_NotaEntrada.isEmpty());
}

void TF_Titulo_Pagar_Detalhe_Origem::B_AnexosNotaEntradaClick()
{
    if (!B_AnexosNotaEntrada->isEnabled())
        return;
    const auto janela = ui::createScoped(F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada, nullptr);
    // The attachments are fetched before the window is shown, so a note without any gets just the
    // warning and no empty window.
    reabre(janela->Q_NotaEntradaAnexos, "SEQUENCIAL_NOTA_ENTRADA",
           Q_NotaEntrada.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->value());
    if (janela->Q_NotaEntradaAnexos.isEmpty())
        ui::dialogs().showWarning(TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::msgSemAnexos);
    else
        janela->showModal();
}

void TF_Titulo_Pagar_Detalhe_Origem::mostraCotacao(bool alteraTexto)
{
    const QVariant indice = valor("CODIGO_INDICE");
    // The row on the document page is shown only for the first foreign currency, while the header
    // label below is refreshed for any currency from what the row holds.
    const bool mostra = mostraCotacaoDia(indice, LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")),
                                         LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")));
    mostraLinha(edtCotacaoDiaDocumento, mostra);
    db::DataSet &t = m_janela.titulo();
    // The text is written only when the currency edit was left and the title is being edited or
    // inserted. For another currency COTACAO_DIA keeps its earlier value.
    if (mostra && alteraTexto && t.isEditing())
        t.fieldByName(QStringLiteral("COTACAO_DIA"))->setValue(cotacaoDia(indice));
    m_janela.cotacaoDia->setText(QStringLiteral("Cotação Dia: ") + valor("COTACAO_DIA").toString());
}

// The title's quote: the contract's rate for a contract title, else the index's at the issue date.
void TF_Titulo_Pagar_Detalhe_Origem::abreCotacao()
{
    // The parameter names differ from the fields that fill them: HOJE gets the issue date and
    // VALOR the title's exchange value, not its amount. All four are set while the query is
    // closed, then it is opened with them.
    Q_Cotacao.close();
    for (auto [parametro, campo] : {std::pair{"ORIGEM", "ORIGEM"}, {"VALOR", "VALOR_CAMBIO"}, {"HOJE", "DATA_EMISSAO"},
                                    {"CODIGO_INDICE", "CODIGO_INDICE"}})
        Q_Cotacao.paramByName(QString::fromLatin1(parametro)).setValue(valor(campo));
    Q_Cotacao.open();
}

void TF_Titulo_Pagar_Detalhe_Origem::moedaSaida()
{
    mostraCotacao(true);
}

// Fills the amounts of a title being inserted when the value edit is left; a stored title is never
// recalculated here. Leaving the edit again after changing the value overwrites the earlier
// results.
void TF_Titulo_Pagar_Detalhe_Origem::valoresNovoTitulo()
{
    db::DataSet &t = m_janela.titulo();
    if (t.state() != db::DataSetState::Insert)
        return;
    const QVariant indice = valor("CODIGO_INDICE");
    // The quote is opened before the writes below because it takes VALOR_CAMBIO from the row, and
    // that same field is then replaced by the query's result.
    abreCotacao();
    // Two quotes are in play: the amounts use the index's value at the server's date, while
    // VALOR_CAMBIO and COTACAO_HOJE come from the query opened for the issue date. The namespace
    // has to be written out, as the method of the same name would hide the function.
    const Valores v = origem::valoresNovoTitulo(valor("VALOR").toDouble(), indice.toLongLong(), CotacaoIndice(indice));
    auto poe = [&t](const char *campo, const QVariant &x) { t.fieldByName(QString::fromLatin1(campo))->setValue(x); };
    poe("VALOR_TOTAL", v.valorTotal);
    poe("VALOR_TITULO", v.valorTitulo);
    poe("VALOR_ATUALIZADO", v.valorAtualizado);
    poe("VALOR_ABERTO", v.valorAberto);
    poe("VALOR_CAMBIO", Q_Cotacao.fieldByName(QStringLiteral("VALOR_CAMBIO"))->value());
    poe("COTACAO_HOJE", Q_Cotacao.fieldByName(QStringLiteral("COTACAO_HOJE"))->value());
}

} // namespace origem
