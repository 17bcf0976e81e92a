/*
 * Shows the payment history of one title in two read-only grids, with a summary of what was
 * liquidated and what is still open. The constructor builds the widgets and ties each grid to its
 * query through a data source, but reads nothing. Data arrives with abre(), which takes the
 * title's key from a callback, has both queries opened, formats the value fields and then fills
 * the summary from the history query. ValorPagoSemModalidade() borrows that query for a filtered
 * reading, so it ends by calling abre() to bring the full history back.
 */
#include "payables/history/AbaHistoricoPagamento.h"

#include "payables/history/HistoricoPagamento.h"
#include "platform/widgets/DisplayFormat.h"
#include "platform/widgets/GridTable.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace historico {

namespace {

// One mask for the grids' value fields and for the two summary labels, so that the same amount
// reads alike in both.
const QString mascaraValor = QStringLiteral("##,###,##0.00");

// The name is taken as Latin-1, so keep it plain ASCII. A label made without a text stays blank
// until mostraResumo fills it.
QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto = QString())
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// The callbacks are only stored here; abre() asks for the key each time it runs, so the title may
// change after the tab is built.
AbaHistoricoPagamento::AbaHistoricoPagamento(QWidget *pagina, QWidget *paginaCancelamentos, std::function<QVariant()> chave,
                                             std::function<QVariant()> atualizado)
    : QObject(pagina), m_chave(std::move(chave)), m_atualizado(std::move(atualizado))
{
    DSQ_Baixa.setDataSet(&Q_Baixa);
    DS_HistoricoCancelamento.setDataSet(&Q_HistoricoCancelamento);
    auto *layout = new QVBoxLayout(pagina);
    DBGrid1 = new widgets::DBGrid(pagina);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&DSQ_Baixa);
    DBGrid1->setGridReadOnly(true);
    using widgets::gridColumn;
    // Each name has to match a column that sqlBaixa selects. ESTORNO is selected too but has no
    // column here: it shows only as the row's colour.
    DBGrid1->setColumns({gridColumn(QStringLiteral("CONCILIADO"), QStringLiteral("Conc."), 35),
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
    DBGrid1->onRowStyle() = [this](int row, widgets::CellStyle &style) {
        // The null test covers painting while the query has no such field, as before the first
        // abre(). The value is read by row number, so the colour does not depend on the current
        // record. Only a 1 gives red; a Null becomes 0 in toInt and stays black.
        const db::Field *estorno = Q_Baixa.findField(QStringLiteral("ESTORNO"));
        style.foreground = estorno && Q_Baixa.valueAt(row, estorno->index()).toInt() == 1 ? QColor(Qt::red) : QColor(Qt::black);
    };
    layout->addWidget(DBGrid1, 1);

    auto *rodape = new QWidget(pagina);
    auto *rodapeLayout = new QHBoxLayout(rodape);
    auto *legenda = new QWidget(rodape);
    legenda->setObjectName(QStringLiteral("pnlLegenda"));
    auto *legendaLayout = new QVBoxLayout(legenda);
    legendaLayout->addWidget(rotulo(legenda, "lbLegenda", QStringLiteral("Legenda")));
    legendaLayout->addWidget(rotulo(legenda, "lbLiquidacao", QStringLiteral("Liquidação")));
    QLabel *estorno = rotulo(legenda, "lbEstorno", QStringLiteral("Estorno"));
    // The same red that onRowStyle gives to reversals; change both together.
    estorno->setStyleSheet(QStringLiteral("color: red"));
    legendaLayout->addWidget(estorno);
    rodapeLayout->addWidget(legenda);
    auto *resumo = new QWidget(rodape);
    resumo->setObjectName(QStringLiteral("pMoedaNacional"));
    auto *resumoLayout = new QFormLayout(resumo);
    lbLiquidado = rotulo(resumo, "DBText_Liquidado");
    lbEmAberto = rotulo(resumo, "DBText11");
    resumoLayout->addRow(QStringLiteral("Liquidado"), lbLiquidado);
    resumoLayout->addRow(QStringLiteral("Em Aberto"), lbEmAberto);
    rodapeLayout->addWidget(resumo, 1);
    layout->addWidget(rodape);

    grdCancelamentoBaixa = new widgets::DBGrid(paginaCancelamentos);
    grdCancelamentoBaixa->setObjectName(QStringLiteral("grdHistoricoCancelamentoBaixa"));
    grdCancelamentoBaixa->setDataSource(&DS_HistoricoCancelamento);
    grdCancelamentoBaixa->setGridReadOnly(true);
    // These are the four columns abreCancelamentos selects, with DATA_CRIACAO, the one it sorts
    // by, in front.
    grdCancelamentoBaixa->setColumns({gridColumn(QStringLiteral("DATA_CRIACAO"), QStringLiteral("Cancelamento"), 120),
                                      gridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 90),
                                      gridColumn(QStringLiteral("DATA"), QStringLiteral("Baixa"), 80),
                                      gridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100)});
    (new QVBoxLayout(paginaCancelamentos))->addWidget(grdCancelamentoBaixa);
}

void AbaHistoricoPagamento::abre()
{
    // Read once, so that both grids show the same title.
    const QVariant chave = m_chave();
    abreBaixa(Q_Baixa, chave);
    // The formats sit on the fields, and abreBaixa has just given the query its statement anew, so
    // they are set after every open. A field renamed in sqlBaixa has to be renamed here too.
    for (const char *campo : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO",
                              "VALOR_COTACAO", "VALOR_LIQUIDADO"})
        Q_Baixa.fieldByName(QString::fromLatin1(campo))->displayFormat = mascaraValor;
    abreCancelamentos(Q_HistoricoCancelamento, chave);
    Q_HistoricoCancelamento.fieldByName(QStringLiteral("VALOR"))->displayFormat = mascaraValor;
    // Called once the fields are there and carry their formats.
    DBGrid1->columnsChanged();
    grdCancelamentoBaixa->columnsChanged();
    mostraResumo();
}

void AbaHistoricoPagamento::mostraResumo()
{
    // Both totals repeat on every history row, so whichever row is current will do. With no row
    // there is nothing to read them from: a title updated to 500 with no history shows 0
    // liquidated and 500 open.
    const bool vazio = Q_Baixa.isEmpty();
    const double liquidado = vazio ? 0 : Q_Baixa.fieldByName(QStringLiteral("VALOR_LIQUIDADO"))->asFloat();
    const double aberto = vazio ? m_atualizado().toDouble() : Q_Baixa.fieldByName(QStringLiteral("VALOR_ABERTO"))->asFloat();
    lbLiquidado->setText(widgets::formatNumber(liquidado, mascaraValor));
    lbEmAberto->setText(widgets::formatNumber(aberto, mascaraValor));
}

double AbaHistoricoPagamento::ValorPagoSemModalidade()
{
    // The namespace is spelled out because the bare name would find this member first. The call
    // leaves Q_Baixa on the filtered rows while the grid is still tied to it; without abre() the
    // tab would go on showing only those.
    const double pago = historico::ValorPagoSemModalidade(Q_Baixa, m_chave());
    abre();
    return pago;
}

} // namespace historico
