/*
 * Fills the history tab, the two cancellation grids and the value panels of one title. The
 * constructor only builds widgets and binds them to queries; abre() runs the queries, reads
 * `resumo` and then refreshes figures and captions, so it has to run before the figures or the
 * printed report mean anything. Fields of the title itself come through the m_titulo callback at
 * each use, while totals and currency symbols stay as the last abre() left them in `resumo`. The
 * report works on the same Q_Baixa rows as the history grid.
 */
#include "payables/history/TF_Titulo_Pagar_Detalhe_Historico.h"

#include "forms/reports/TF_Preview.h"
#include "frame/SharedRoutines.h"
#include "payables/history/RelatorioHistoricoPagamento.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/ButtonMenu.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/DisplayFormat.h"
#include "platform/widgets/GridTable.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace historico {

const QString TF_Titulo_Pagar_Detalhe_Historico::msgSemDados = QStringLiteral("Não há Dados para Imprimir! ");

namespace {

// One mask for the query fields and for the footer labels, so an amount is formatted alike in the
// grid and in the panels.
const QString mascaraValor = QStringLiteral("##,###,##0.00");
// The bare caption of every settled line. mostraMoedas() goes back to it before appending a
// currency symbol.
const QString liquidado = QStringLiteral("Liquidado");

// The label is a Qt child of `pai` and is deleted with it, so callers keep plain pointers and free
// nothing.
QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto = QString())
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// With `titulo` given, the heading label is handed back so its text can change later; a null
// `titulo` is for the quote panel, whose heading stays fixed. The heading is named lbMoedaNacional
// for "pMoedaNacional" and lbMoedaEstrangeira for any other name, so another panel with a
// changeable heading would need its own case.
QWidget *painel(QWidget *pai, const char *nome, QLabel **titulo, const QString &texto)
{
    auto *p = new QWidget(pai);
    p->setObjectName(QString::fromLatin1(nome));
    // linha() relies on this being a QFormLayout; another layout type here would break its cast.
    auto *layout = new QFormLayout(p);
    if (titulo) {
        *titulo = rotulo(p, nome == QLatin1String("pMoedaNacional") ? "lbMoedaNacional" : "lbMoedaEstrangeira", texto);
        layout->addRow(*titulo);
    } else {
        layout->addRow(rotulo(p, "lbCotacao", texto));
    }
    return p;
}

// Adds a caption and value pair and returns the value label, which is what gets refreshed. The
// caption is handed back through `rotuloLinha` just for the lines whose caption is read, changed
// or hidden later.
QLabel *linha(QWidget *painel, const char *nomeRotulo, const QString &texto, const char *nomeValor, QLabel **rotuloLinha = nullptr)
{
    QLabel *r = rotulo(painel, nomeRotulo, texto);
    QLabel *v = rotulo(painel, nomeValor);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The cast is unchecked, so the widget passed in must have been made by painel().
    static_cast<QFormLayout *>(painel->layout())->addRow(r, v);
    if (rotuloLinha)
        *rotuloLinha = r;
    return v;
}

// Caption and value are separate labels in the form row; switching them together keeps a caption
// from standing without its figure.
void mostraLinha(QLabel *rotuloLinha, QLabel *valor, bool visivel)
{
    rotuloLinha->setVisible(visivel);
    valor->setVisible(visivel);
}

// "US$" becomes " (US$) ". A null symbol would give empty parentheses, which is why the loop at
// the end of mostraMoedas() tests for null before appending.
QString sufixo(const QVariant &cifra)
{
    return QStringLiteral(" (") + cifra.toString() + QStringLiteral(") ");
}

} // namespace

// The object is a child of `pagina`, so the page owns it, and b_imprimirClick() later takes that
// parent as the preview's window. The queries are bound here but not opened; the grids have no
// rows until abre().
TF_Titulo_Pagar_Detalhe_Historico::TF_Titulo_Pagar_Detalhe_Historico(QWidget *pagina, QWidget *paginaCancelamentosPagFor,
                                                                     QWidget *paginaCancelamentos, CampoTitulo titulo)
    : QObject(pagina), m_titulo(std::move(titulo)), m_paginaPagFor(paginaCancelamentosPagFor)
{
    DSQ_Baixa.setDataSet(&Q_Baixa);
    DS_HistoricoCancelamento.setDataSet(&Q_HistoricoCancelamento);
    // A Qt widget accepts one layout, so all three pages must arrive without one.
    auto *layout = new QVBoxLayout(pagina);
    auto *barra = new QHBoxLayout;
    b_imprimir = new widgets::SpeedButton(QStringLiteral("Im&prime"), pagina);
    b_imprimir->setObjectName(QStringLiteral("b_imprimir"));
    b_imprimir->setToolTip(QStringLiteral("Imprime Histórico Pagamento"));
    // b_imprimirClick() ends by throwing db::SilentAbort when there is nothing to print, and Qt
    // does not support exceptions leaving an event handler, hence the guarded call.
    b_imprimir->onClick = [this](QObject *) { ui::guarded([this] { b_imprimirClick(); }); };
    barra->addWidget(b_imprimir);
    barra->addStretch(1);
    layout->addLayout(barra);

    grdHistorico = new widgets::DBGrid(pagina);
    grdHistorico->setObjectName(QStringLiteral("DBGrid1"));
    grdHistorico->setDataSource(&DSQ_Baixa);
    grdHistorico->setGridReadOnly(true);
    using widgets::gridColumn;
    grdHistorico->setColumns({gridColumn(QStringLiteral("CONCILIADO"), QStringLiteral("Conc."), 35),
                         gridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 75),
                         gridColumn(QStringLiteral("CODIGO_TIPO_BAIXA"), QStringLiteral("Tipo"), 40),
                         gridColumn(QStringLiteral("CIFRA"), QStringLiteral("Moeda"), 45),
                         gridColumn(QStringLiteral("VALOR_BRUTO"), QStringLiteral("Bruto"), 90),
                         gridColumn(QStringLiteral("ACRESCIMOS"), QStringLiteral("Acréscimos"), 80),
                         gridColumn(QStringLiteral("DESCONTOS"), QStringLiteral("Descontos"), 80),
                         gridColumn(QStringLiteral("VALOR_LIQUIDO"), QStringLiteral("Líquido"), 90),
                         gridColumn(QStringLiteral("VALOR_COTACAO"), QStringLiteral("Cotação"), 70),
                         gridColumn(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 45),
                         gridColumn(QStringLiteral("CODIGO_AGENCIA"), QStringLiteral("Agência"), 55),
                         gridColumn(QStringLiteral("NUMERO_CONTA"), QStringLiteral("Conta"), 70),
                         gridColumn(QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 120),
                         gridColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 130),
                         gridColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observações"), 150),
                         gridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 80),
                         gridColumn(QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data Criação"), 110)});
    // reversals in red, the rest in black
    grdHistorico->onRowStyle() = [this](int row, widgets::CellStyle &style) {
        // findField gives null when the rows have no such column, and the row is then simply
        // black. A null ESTORNO converts to 0 and is black too.
        const db::Field *estorno = Q_Baixa.findField(QStringLiteral("ESTORNO"));
        // The flag is read for the row being painted, not for the current record; otherwise all
        // rows would take the colour of the selected one.
        style.foreground = estorno && Q_Baixa.valueAt(row, estorno->index()).toInt() == 1 ? QColor(Qt::red) : QColor(Qt::black);
    };
    layout->addWidget(grdHistorico, 1);
    widgets::addButtonItem(grdHistorico, b_imprimir, "Imprime1", QStringLiteral("Imprime"));

    auto *rodape = new QWidget(pagina);
    auto *rodapeLayout = new QHBoxLayout(rodape);
    auto *legenda = new QWidget(rodape);
    legenda->setObjectName(QStringLiteral("pnlLegenda"));
    auto *legendaLayout = new QVBoxLayout(legenda);
    legendaLayout->addWidget(rotulo(legenda, "lbLegenda", QStringLiteral("Legenda")));
    legendaLayout->addWidget(rotulo(legenda, "lbLiquidacao", QStringLiteral("Liquidação")));
    QLabel *estorno = rotulo(legenda, "lbEstorno", QStringLiteral("Estorno"));
    // The same red that onRowStyle gives reversal rows; the two must change together or the legend
    // misleads.
    estorno->setStyleSheet(QStringLiteral("color: red"));
    legendaLayout->addWidget(estorno);
    rodapeLayout->addWidget(legenda);

    // This panel is kept in a local because it is never hidden. It has three settled lines, one
    // national and two foreign; mostraMoedas() decides which of the foreign ones appear, so their
    // captions are kept as members.
    QWidget *nacional = painel(rodape, "pMoedaNacional", &lbMoedaNacional, QStringLiteral("Moeda Nacional"));
    txtOriginal = linha(nacional, "lbOriginal", QStringLiteral("Original"), "DBText_Original");
    txtAtualizado = linha(nacional, "lbAtualizado", QStringLiteral("Atualizado"), "DBText_Atualizado");
    txtLiquidadoNacional = linha(nacional, "lbLiquidadoNacional", liquidado, "DBText_LiquidadoN", &lbLiquidadoNacional);
    txtLiquidado1 = linha(nacional, "LbEstrangeira1", liquidado, "DBText_Liquidado1E", &LbEstrangeira1);
    txtLiquidado2 = linha(nacional, "LbEstrangeira2", liquidado, "DBText_Liquidado2E", &LbEstrangeira2);
    txtEmAberto = linha(nacional, "Label42", QStringLiteral("Em Aberto"), "DBText11");
    rodapeLayout->addWidget(nacional, 1);
    // Starts without a heading, since the currency symbol is known only once a title is read. The
    // panel itself is kept so that ExibePaineisMoeda() can hide it.
    pMoedaEstrangeira = painel(rodape, "pMoedaEstrangeira", &lbMoedaEstrangeira, QString());
    txtValorTotal = linha(pMoedaEstrangeira, "lbValorTotal", QStringLiteral("Original"), "DBText_ValorTotal");
    txtAtualizadoEstrangeiro = linha(pMoedaEstrangeira, "lbAtualizadoDolar", QStringLiteral("Atualizado"), "DBText_AtualizadoDolar");
    txtLiquidoEstrangeiro = linha(pMoedaEstrangeira, "lbLiquidoDolar", liquidado, "DBText_LiquidoDolar");
    rodapeLayout->addWidget(pMoedaEstrangeira);
    pCotacao = painel(rodape, "pCotacao", nullptr, QStringLiteral("Cotação"));
    txtValorCambio = linha(pCotacao, "lbValorCambio", QStringLiteral("Câmbio"), "DBText_ValorCambio");
    txtCotacaoHoje = linha(pCotacao, "lbCotacaoHoje", QStringLiteral("Hoje"), "DBText_CotacaoHoje");
    rodapeLayout->addWidget(pCotacao);
    layout->addWidget(rodape);

    // The cancellation grids live on pages of their own, each fed by its own query, so they can be
    // empty or filled independently of the history.
    DS_HistoricoCancelamentoPagFor.setDataSet(&Q_HistoricoCancelamentoPagFor);
    grdCancelamentoPagFor = new widgets::DBGrid(paginaCancelamentosPagFor);
    grdCancelamentoPagFor->setObjectName(QStringLiteral("grdHistoricoCancelamentoPagFor"));
    grdCancelamentoPagFor->setDataSource(&DS_HistoricoCancelamentoPagFor);
    grdCancelamentoPagFor->setGridReadOnly(true);
    grdCancelamentoPagFor->setColumns({gridColumn(QStringLiteral("CHAVE"), QStringLiteral("Chave"), 60),
                                       gridColumn(QStringLiteral("NUMERO_PAGAMENTO"), QStringLiteral("Número Pagamento"), 110),
                                       gridColumn(QStringLiteral("DATA_PAGAMENTO"), QStringLiteral("Data Pagamento"), 100),
                                       gridColumn(QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade"), 80),
                                       gridColumn(QStringLiteral("RETORNO"), QStringLiteral("Retorno"), 90),
                                       gridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 90),
                                       gridColumn(QStringLiteral("DATA_CANCELAMENTO"), QStringLiteral("Cancelamento"), 120),
                                       gridColumn(QStringLiteral("DATA_BAIXA"), QStringLiteral("Baixa"), 80)});
    (new QVBoxLayout(paginaCancelamentosPagFor))->addWidget(grdCancelamentoPagFor);

    grdCancelamentoBaixa = new widgets::DBGrid(paginaCancelamentos);
    grdCancelamentoBaixa->setObjectName(QStringLiteral("grdHistoricoCancelamentoBaixa"));
    grdCancelamentoBaixa->setDataSource(&DS_HistoricoCancelamento);
    grdCancelamentoBaixa->setGridReadOnly(true);
    grdCancelamentoBaixa->setColumns({gridColumn(QStringLiteral("DATA_CRIACAO"), QStringLiteral("Cancelamento"), 120),
                                      gridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 90),
                                      gridColumn(QStringLiteral("DATA"), QStringLiteral("Baixa"), 80),
                                      gridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100)});
    (new QVBoxLayout(paginaCancelamentos))->addWidget(grdCancelamentoBaixa);
}

// Defined here, where RelatorioHistoricoPagamento is a complete type; the header only declares it,
// and the unique_ptr could not delete it from there.
TF_Titulo_Pagar_Detalhe_Historico::~TF_Titulo_Pagar_Detalhe_Historico() = default;

// Can be called again for another title or after a change. The key is read once at the start so
// that all three queries and the summary speak of the same title.
void TF_Titulo_Pagar_Detalhe_Historico::abre()
{
    const QVariant chave = m_titulo("SEQUENCIAL_TITULO_PAGAR");
    abreBaixa(Q_Baixa, chave);
    // The formats are applied after each opening and before columnsChanged() further down, so the
    // grid is refreshed with them in place. fieldByName expects each of these columns in the
    // history statement.
    for (const char *campo : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO",
                              "VALOR_COTACAO", "VALOR_LIQUIDADO"})
        Q_Baixa.fieldByName(QString::fromLatin1(campo))->displayFormat = mascaraValor;
    // An empty history disables the button; b_imprimirClick() still checks for itself because it
    // is public.
    b_imprimir->setEnabled(!Q_Baixa.isEmpty());
    abreCancelamentosPagFor(Q_HistoricoCancelamentoPagFor, chave);
    grdCancelamentoPagFor->columnsChanged();
    // the cancelled electronic payments' tab only when there is one
    for (QWidget *w = m_paginaPagFor; w; w = w->parentWidget())
        if (auto *abas = qobject_cast<QTabWidget *>(w)) {
            // The page's direct parent is not the tab widget but an inner container, so the loop
            // climbs until it meets one and stops there. Hiding the tab keeps the page and the
            // other tabs' indexes, so it can come back for the next title.
            abas->setTabVisible(abas->indexOf(m_paginaPagFor), !Q_HistoricoCancelamentoPagFor.isEmpty());
            break;
        }
    abreCancelamentos(Q_HistoricoCancelamento, chave);
    Q_HistoricoCancelamento.fieldByName(QStringLiteral("VALOR"))->displayFormat = mascaraValor;
    grdHistorico->columnsChanged();
    grdCancelamentoBaixa->columnsChanged();
    // The summary must be read before the two calls below, which take the settled totals and the
    // currency symbols from it.
    resumo = Resumo::le(chave);
    mostraResumo();
    mostraMoedas();
}

void TF_Titulo_Pagar_Detalhe_Historico::mostraResumo()
{
    // A null field converts to 0, so a title without a foreign value or exchange rate shows a
    // formatted zero, not a blank.
    auto valor = [this](const char *campo) { return m_titulo(campo).toDouble(); };
    auto mostra = [](QLabel *l, double v) { l->setText(widgets::formatNumber(v, mascaraValor)); };
    mostra(txtOriginal, valor("VALOR_TITULO"));
    mostra(txtAtualizado, valor("VALOR_ATUALIZADO"));
    mostra(txtLiquidadoNacional, resumo.liquidadoNacional);
    mostra(txtLiquidado1, resumo.liquidadoEstrangeiro1);
    mostra(txtLiquidado2, resumo.liquidadoEstrangeiro2);
    // the open value of the history, the title's updated value when nothing was paid
    mostra(txtEmAberto, Q_Baixa.isEmpty() ? valor("VALOR_ATUALIZADO") : Q_Baixa.fieldByName(QStringLiteral("VALOR_ABERTO"))->asFloat());
    mostra(txtValorTotal, valor("VALOR_TOTAL"));
    mostra(txtAtualizadoEstrangeiro, valor("VALOR_ATUALIZADO_DOLAR"));
    mostra(txtLiquidoEstrangeiro, valor("VALOR_LIQUIDO_DOLAR"));
    mostra(txtValorCambio, valor("VALOR_CAMBIO"));
    // The open value tested here is the title's own field, not the history's VALOR_ABERTO used
    // above. With a quote of 5.10 and an open value of 0 the label shows zero.
    mostra(txtCotacaoHoje, valor("VALOR_ABERTO") == 0 ? 0 : valor("COTACAO_HOJE"));
}

// Which foreign "Liquidado" lines show and the currency symbols of the captions.
void TF_Titulo_Pagar_Detalhe_Historico::mostraMoedas()
{
    const Resumo &r = resumo;
    // All captions are rebuilt from their bare texts because the symbols below are appended to
    // what the label holds; without this a second call would repeat the symbol.
    lbMoedaNacional->setText(QStringLiteral("Moeda Nacional"));
    lbMoedaEstrangeira->setText(m_titulo("CIFRA").toString());
    LbEstrangeira1->setText(liquidado);
    LbEstrangeira2->setText(liquidado);
    // Without `configurado` there is no national currency to compare the title's with, so the
    // panels keep the visibility they had.
    if (!r.configurado) {
        mostraLinha(LbEstrangeira1, txtLiquidado1, false);
        return;
    }
    lbMoedaNacional->setText(lbMoedaNacional->text() + sufixo(r.cifraNacional));
    const QVariant indice = m_titulo("CODIGO_INDICE");
    // With national currency 1, a title of index 3 is foreign and one of index 1 is not.
    const bool estrangeira = indice.toInt() != r.moedaNacional.toInt();
    ExibePaineisMoeda(estrangeira);
    // For a foreign title the symbol from the title's row gives way to the one stored for its
    // index. A national title skips the lookup, as its foreign panel is hidden.
    if (estrangeira)
        lbMoedaEstrangeira->setText(
            BuscaCampo(QStringLiteral("KELMO_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), indice).toString());
    const bool semInternacional = r.cifraInternacional1.isNull() && r.cifraInternacional2.isNull();
    // No foreign symbol, a zero contaMoedaInternacional and no international symbol: nothing was
    // settled in another currency to show, so both foreign lines go.
    if (r.cifraEstrangeira1.isNull() && r.contaMoedaInternacional == 0 && semInternacional) {
        mostraLinha(LbEstrangeira1, txtLiquidado1, false);
        mostraLinha(LbEstrangeira2, txtLiquidado2, false);
        return;
    }
    // A single foreign line. With contaMoedaInternacional 0, cifraEstrangeira1 "US$" and no
    // international symbols, the first line reads "Liquidado (US$)" and the second is hidden.
    if (r.contaMoedaInternacional != 1 && semInternacional) {
        LbEstrangeira1->setText(LbEstrangeira1->text() + sufixo(r.cifraEstrangeira1));
        mostraLinha(LbEstrangeira1, txtLiquidado1, true);
        mostraLinha(LbEstrangeira2, txtLiquidado2, false);
        return;
    }
    // Reached when contaMoedaInternacional is 1 or at least one international symbol is present;
    // from here the lines follow the international symbols, not cifraEstrangeira1.
    lbMoedaEstrangeira->setText(lbMoedaEstrangeira->text() + sufixo(r.cifraInternacional1));
    for (auto [rot, val, cifra] : {std::tuple{LbEstrangeira1, txtLiquidado1, r.cifraInternacional1},
                                   std::tuple{LbEstrangeira2, txtLiquidado2, r.cifraInternacional2}}) {
        if (!cifra.isNull())
            rot->setText(rot->text() + sufixo(cifra));
        // Each line stands or falls by its own symbol: "US$" and null show the first line and hide
        // the second.
        mostraLinha(rot, val, !cifra.isNull());
    }
}

// A light refresh without running the queries: title fields are read afresh, while totals come
// from the last abre(). Captions are not rebuilt, so their symbols also date from then.
void TF_Titulo_Pagar_Detalhe_Historico::mostraAba()
{
    if (resumo.configurado)
        ExibePaineisMoeda(m_titulo("CODIGO_INDICE").toInt() != resumo.moedaNacional.toInt());
    mostraResumo();
}

void TF_Titulo_Pagar_Detalhe_Historico::ExibePaineisMoeda(bool estrangeira)
{
    pCotacao->setVisible(estrangeira);
    pMoedaEstrangeira->setVisible(estrangeira);
}

// The calculation is handed Q_Baixa itself, so its result is kept first and abre() then puts the
// tab's rows and figures back in order.
double TF_Titulo_Pagar_Detalhe_Historico::ValorPagoSemModalidade()
{
    // The namespace is needed: inside the class the bare name finds this member and hides the free
    // function.
    const double pago = historico::ValorPagoSemModalidade(Q_Baixa, m_titulo("SEQUENCIAL_TITULO_PAGAR"));
    abre();
    return pago;
}

// The report is created at the first request and then reused, but its texts are filled again on
// each call. The reference stays owned by this object; m_relatorio is declared after Q_Baixa, so
// it is destroyed before the query it reads.
RelatorioHistoricoPagamento &TF_Titulo_Pagar_Detalhe_Historico::relatorio()
{
    if (!m_relatorio)
        m_relatorio = std::make_unique<RelatorioHistoricoPagamento>(&Q_Baixa);
    RelatorioHistoricoPagamento::Dados d;
    d.empresa = m_titulo("RAZAO_SOCIAL_EMPRESA").toString();
    d.fornecedor = m_titulo("RAZAO_SOCIAL_FORNECEDOR").toString();
    d.vencimento = m_titulo("DATA_VENCIMENTO").toDate().toString(QStringLiteral("dd/MM/yyyy"));
    d.numero = m_titulo("NUMERO_TITULO").toString();
    // The report takes VALOR and VALOR_LIQUIDO, whereas mostraResumo() shows VALOR_TITULO and
    // VALOR_ATUALIZADO; changing one side does not change the other.
    d.valor = m_titulo("VALOR").toDouble();
    d.atualizado = m_titulo("VALOR_LIQUIDO").toDouble();
    d.liquidadoNacional = resumo.liquidadoNacional;
    d.liquidadoEstrangeiro = resumo.liquidadoEstrangeiro1;
    // An empty history gives 0 here, unlike the footer, which falls back to the title's updated
    // value. It matters only to direct callers, since printing refuses an empty history.
    d.aberto = Q_Baixa.isEmpty() ? 0 : Q_Baixa.fieldByName(QStringLiteral("VALOR_ABERTO"))->asFloat();
    // isHidden() tells whether the line itself was hidden. isVisible() would also be false while
    // another tab is in front, and the report would lose its foreign line.
    d.mostraEstrangeiro = !LbEstrangeira1->isHidden();
    if (!d.mostraEstrangeiro)
        d.rotuloNacional = lbLiquidadoNacional->text();
    m_relatorio->prepara(d, [] { return LogotipoEmpresa(); });
    return *m_relatorio;
}

void TF_Titulo_Pagar_Detalhe_Historico::b_imprimirClick()
{
    if (Q_Baixa.isEmpty()) {
        ui::dialogs().showInformation(msgSemDados);
        // The user has already been told, so the exception just ends the action without a second
        // message text.
        throw db::SilentAbort();
    }
    // relatorio() fills the texts before the preview starts, so the report carries the title's
    // fields as they are at the click.
    TF_Preview::run(qobject_cast<QWidget *>(parent()), relatorio().RB_Relatorio);
}

} // namespace historico
