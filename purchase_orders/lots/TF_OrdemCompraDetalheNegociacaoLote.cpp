/*
 * Shows one row per lot of an order in a banded grid and lets the farm weight and the negotiated
 * yield be edited. The query computes net weight and real yield, and its cached updates write just
 * two columns back to the lot. A post runs through antesDeGravar, which drops unchanged weights,
 * refuses released lots and refreshes the computed fields. After the post the row is written and a
 * database procedure rebuilds the lot's prices. abre must be called with an order before the
 * button has anything to edit.
 */
#include "purchase_orders/lots/TF_OrdemCompraDetalheNegociacaoLote.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "purchase_orders/order/Comandos.h"

#include <QVBoxLayout>
#include <cmath>

namespace {

// the farm weight net of the slaughter record's discounts, and the real yield on it
const char *const kSqlNegociacao =
    "SELECT /*PRG# 3362*/ Y.*,\n"
    "       CASE WHEN NVL(Y.PESO_FAZENDA, 0) > 0 AND Y.PESO_FAZENDA_LIQUIDO <> 0\n"
    "            THEN ROUND(Y.PESO_ABATE / Y.PESO_FAZENDA_LIQUIDO * 100, 2) ELSE 0 END RENDIMENTO\n"
    "  FROM (SELECT X.*, NVL(X.PESO_FAZENDA, 0) - X.DESCONTO_QUILOS PESO_FAZENDA_LIQUIDO\n"
    "          FROM (SELECT L.ID_LOTE_ABATE, L.SEQUENCIA, L.DATA,\n"
    "                       SUBSTR(KELMO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE, NULL), 1, 200) ESPECIE,\n"
    "                       L.PESO_FAZENDA,\n"
    "                       NVL((SELECT SUM(O.DESCONTO_QUILOS) FROM KELMO_PEC.REGISTRO_ABATE R\n"
    "                              JOIN KELMO_PEC.REGISTRO_ABATE_OCORRENCIA O ON O.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
    "                             WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE), 0) DESCONTO_QUILOS,\n"
    "                       NVL((SELECT SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) FROM KELMO_PEC.CARCACA_PESAGEM C\n"
    "                             WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE), 0) PESO_ABATE,\n"
    "                       L.RENDIMENTO_NEGOCIADO, L.DATA_LIBERACAO_FAT\n"
    "                  FROM KELMO_PEC.LOTE_ABATE L\n"
    "                 WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA) X) Y\n"
    " ORDER BY Y.SEQUENCIA";

} // namespace

// Wires the query, its update statement and its events first, then builds the button and the grid
// on the page. The query, the data source and this object share one lifetime, while the widgets
// belong to the page.
TF_OrdemCompraDetalheNegociacaoLote::TF_OrdemCompraDetalheNegociacaoLote(QObject *dono, QWidget *pagina) : QObject(dono)
{
    setObjectName(QStringLiteral("NegociacaoPesoVivoLote"));
    Q_LoteAbateNegociacao = comandos::consulta(this, "Q_LoteAbateNegociacao", QString::fromUtf8(kSqlNegociacao));
    DS_LoteAbateNefociacao = comandos::fonte(this, "DS_LoteAbateNefociacao", Q_LoteAbateNegociacao);
    // The select is built from nested subqueries, so edits are held in the cache and written
    // through the explicit update statement below.
    Q_LoteAbateNegociacao->cachedUpdates = true;
    // Only these two columns are stored. The old_ prefix finds the lot by the key it had when it
    // was read.
    UPDSQL_LoteAbateNefociacao.modifySql = {QStringLiteral("update kelmo_pec.lote_abate l"),
                                            QStringLiteral("   set peso_fazenda = :peso_fazenda"),
                                            QStringLiteral("      ,rendimento_negociado = :rendimento_negociado"),
                                            QStringLiteral(" where id_lote_abate = :old_id_lote_abate")};
    Q_LoteAbateNegociacao->updateObject = &UPDSQL_LoteAbateNefociacao;
    // Rows stand for existing lots, so insert and delete are stopped here in the dataset as well
    // as in the grid further down.
    Q_LoteAbateNegociacao->beforeInsert = [](db::DataSet &) { throw db::SilentAbort(); };
    Q_LoteAbateNegociacao->beforeDelete = [](db::DataSet &) { throw db::SilentAbort(); };
    // The formats are set after opening because they are put on the fields of the open result.
    Q_LoteAbateNegociacao->afterOpen = [](db::DataSet &n) {
        for (const char *campo : {"DESCONTO_QUILOS", "PESO_ABATE", "RENDIMENTO_NEGOCIADO", "PESO_FAZENDA", "PESO_FAZENDA_LIQUIDO", "RENDIMENTO"})
            n.fieldByName(QString::fromUtf8(campo))->displayFormat = QStringLiteral("##,###,##0.00");
    };
    Q_LoteAbateNegociacao->beforePost = [this](db::DataSet &n) { antesDeGravar(n); };
    // The order matters: the procedure receives just the lot id, so the new weight must already be
    // in the table when it runs.
    Q_LoteAbateNegociacao->afterPost = [](db::DataSet &n) {
        n.applyUpdates();
        n.commitUpdates();
        comandos::executa(QStringLiteral(" begin  \n kelmo_pec.pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(:id_lote_abate); \n end; "),
                          {{"id_lote_abate", comandos::campo(&n, "ID_LOTE_ABATE")}});
    };

    auto *layout = new QVBoxLayout(pagina);
    bNegociacaoPesoVivoLote = new widgets::SpeedButton(QStringLiteral("Alterar Negociação Peso Vivo"), pagina);
    bNegociacaoPesoVivoLote->setObjectName(QStringLiteral("bNegociacaoPesoVivoLote"));
    bNegociacaoPesoVivoLote->onClick = [this](QObject *) { bNegociacaoPesoVivoLoteClick(); };
    layout->addWidget(bNegociacaoPesoVivoLote, 0, Qt::AlignLeft);
    grdNegociacao = new widgets::BandedGrid(pagina);
    grdNegociacao->setObjectName(QStringLiteral("cxGrid6"));
    grdNegociacao->setDataSource(DS_LoteAbateNefociacao);
    grdNegociacao->setBands({{QString(), true}, {QStringLiteral("Peso Origem"), true}, {QStringLiteral("Abate"), true},
                             {QStringLiteral("Rendimento (%)"), true}});
    // banda is the position in the list given to setBands, so 1 is "Peso Origem" and 3 is
    // "Rendimento (%)". Inserting a band means renumbering the columns.
    auto coluna = [](const char *campo, const char *legenda, int banda, bool editavel, bool soma) {
        widgets::GridColumn c = widgets::readOnlyColumn(QString::fromUtf8(campo), QString::fromUtf8(legenda));
        c.readOnly = !editavel;
        c.band = banda;
        if (soma) {
            c.summary = widgets::SummaryKind::Sum;
            c.summaryFormat = QStringLiteral("#,##0.00");
        }
        return c;
    };
    // The two editable columns are the same two the update statement writes. The yields have no
    // sum because percentages of different lots do not add up.
    grdNegociacao->setColumns({coluna("SEQUENCIA", "Lote", 0, false, false), coluna("ESPECIE", "Espécie", 0, false, false),
                               coluna("PESO_FAZENDA", "Fazenda", 1, true, true), coluna("DESCONTO_QUILOS", "Desconto (Kg)", 1, false, true),
                               coluna("PESO_FAZENDA_LIQUIDO", "Líquido", 1, false, true), coluna("PESO_ABATE", "Peso", 2, false, true),
                               coluna("RENDIMENTO_NEGOCIADO", "Negociado", 3, true, false), coluna("RENDIMENTO", "Real", 3, false, false)});
    grdNegociacao->table()->allowInsert = false;
    grdNegociacao->table()->allowDelete = false;
    layout->addWidget(grdNegociacao);
}

void TF_OrdemCompraDetalheNegociacaoLote::abre(const QVariant &idOrdem)
{
    // Running the query again for the given order replaces the rows on show.
    comandos::reabre(Q_LoteAbateNegociacao, {{"ID_ORDEM_COMPRA", idOrdem}});
}

void TF_OrdemCompraDetalheNegociacaoLote::bNegociacaoPesoVivoLoteClick()
{
    // Without an open query or without a lot there is no row to put in edit, so the click does
    // nothing.
    if (Q_LoteAbateNegociacao->isActive() && !Q_LoteAbateNegociacao->isEmpty())
        Q_LoteAbateNegociacao->edit();
}

// Runs before each post. It first drops an edit with an unchanged weight, then refuses a released
// lot, and only then recalculates; both refusals throw SilentAbort, so afterPost and its price
// procedure are not reached.
void TF_OrdemCompraDetalheNegociacaoLote::antesDeGravar(db::DataSet &n)
{
    const db::Field *fazenda = n.fieldByName(QStringLiteral("PESO_FAZENDA"));
    // only the farm weight makes a change: the same weight discards the edit, yield included
    if (n.state() == db::DataSetState::Edit && fazenda->value() == fazenda->oldValue()) {
        n.cancel();
        throw db::SilentAbort();
    }
    // The release date is read from the table again instead of from the row, which also catches a
    // lot released after this page was opened. The edit is not cancelled here, unlike the
    // unchanged weight above.
    if (!comandos::valor(QStringLiteral(" select 1 \n from kelmo_pec.lote_abate l \n  where l.id_lote_abate = :id_lote_abate \n"
                                        "    and l.data_liberacao_fat is not null  "),
                         {{"id_lote_abate", comandos::campo(&n, "ID_LOTE_ABATE")}})
             .isNull()) {
        ui::dialogs().message(ui::MessageKind::Warning,
                              QStringLiteral("Atenção! Operção não permitida, os dados da negociação não podem ser alterados com o Lote "
                                             "Liberado para Faturamento!"),
                              ui::Buttons::Ok, QStringLiteral("Atenção"));
        throw db::SilentAbort();
    }
    const double peso = fazenda->value().toDouble();
    const double desconto = n.fieldByName(QStringLiteral("DESCONTO_QUILOS"))->asFloat();
    // A farm weight of 9000 with a discount of 150 gives 8850 net. With 4700 slaughtered the yield
    // is 4700 / 8850 * 100 = 53.107, stored as 53.11. A weight of zero or less gives 0 for both.
    const double liquido = peso <= 0 ? 0 : peso - desconto;
    const double abate = n.fieldByName(QStringLiteral("PESO_ABATE"))->asFloat();
    // These two fields come from the select and are not in the update statement. Setting them here
    // keeps the grid in step without reading the lots again.
    n.fieldByName(QStringLiteral("PESO_FAZENDA_LIQUIDO"))->setValue(liquido);
    // The extra factor of 100 before rounding and the division after it keep two decimals. The
    // test on liquido prevents a division by zero when the discount equals the weight.
    n.fieldByName(QStringLiteral("RENDIMENTO"))->setValue(peso > 0 && abate > 0 && liquido != 0 ? std::round(abate / liquido * 100 * 100) / 100 : 0.0);
}
