/*
 * Builds the bands and columns of the lot-price grid from one table, so a column is added, moved
 * or renamed in a single row of kColunas. colunas() walks the table in order and turns each entry
 * into a grid column, hiding the carcass-only ones when live weight is asked for. A column names
 * its band by number, which ties the Banda values to the order of the list that bandas() returns.
 */
#include "purchase_orders/lots/LotePrecoColunas.h"

#include "platform/db/DataSource.h"

namespace LotePrecoColunas {

namespace {

// SoMorto drops a column when colunas() is asked for live weight; Ambos keeps it for both kinds.
enum Mostra { Ambos, SoMorto };

struct Coluna
{
    const char *campo;
    const char *legenda;
    Banda banda;
    Mostra mostra;
    // Without a value here the column has no footer sum, as in the shorter rows of the table.
    widgets::SummaryKind rodape = widgets::SummaryKind::None;
};

// The typification's discount and the classification's discount only exist on carcass rows
// (live-weight rows carry their discount in "Desc(%)" applied); traceability is a carcass tag.
const Coluna kColunas[] = {
    {"ESPECIE PESAGEM", "Espécie", Pesagem, Ambos},
    {"CLASSIFICACAO", "Clas.", Pesagem, Ambos},
    {"DESCONTO_CLASSIFICACAO", "Desc", Pesagem, SoMorto},
    {"UNIDADE_DESCONTO", "Desc", Pesagem, SoMorto},
    {"TIPIFICACAO", "Tipif.", Pesagem, Ambos},
    {"DESCONTO", "Desc(%)", Pesagem, SoMorto},
    {"DESCRICAO", "Qualid", Pesagem, Ambos},
    {"DESC_IDADE", "Idade", Pesagem, Ambos},
    {"QUANTIDADE", "Qtde", Pesagem, Ambos},
    {"PESO", "Peso Bruto", Pesagem, Ambos, widgets::SummaryKind::Sum},
    {"RASTREADO", "Ras.", Pesagem, SoMorto},
    {"DESCONTO EFETUADO", "Desc(%)", Pesagem, Ambos},
    {"VALOR_BONUS", "Bônus", Pesagem, Ambos},
    {"UNIDADE_BONUS", "Bônus", Pesagem, Ambos},
    {"PESO_LIQUIDO", "Peso Líq.(Kg)", Pesagem, Ambos, widgets::SummaryKind::Sum},
    {"DESCONTO_PESO", "Desc(Kg)", Pesagem, Ambos},
    {"ESPECIE_PAUTA", "Espécie Pauta", NotaFiscal, Ambos},
    {"ID_ESPECIE_GADO_NOTA", "Espécie Nota", Acerto, Ambos},
    {"QUANTIDADE_ACERTO", "Qtde", Acerto, Ambos},
    {"VALOR_UNITARIO_ORIGINAL", "Unit. Negociado", Acerto, Ambos},
    {"UNITARIO_CALCULADO", "Unit. Calculado", Acerto, Ambos},
    {"VALOR_UNITARIO", "Unit. Ajustado", Acerto, Ambos},
    {"TOTAL", "Total", Acerto, Ambos},
    {"VALOR_DESCONTO_FUNRURAL", "Vlr.Funrural", Acerto, Ambos},
    {"PERCENTUAL_ESPECIE", "% Esp.", Acerto, Ambos},
    {"PERCENTUAL_TOTAL", "% Total", Acerto, Ambos},
};

} // namespace

QList<widgets::GridBand> bandas()
{
    // The positions must match the Banda enum: Pesagem 0, NotaFiscal 1, Acerto 2, the last one
    // without a caption.
    return {{QStringLiteral("Pesagem"), true}, {QStringLiteral("Nota Fiscal de Entrada"), true}, {QString(), true}};
}

QList<widgets::GridColumn> colunas(bool pesoVivo)
{
    QList<widgets::GridColumn> lista;
    for (const Coluna &c : kColunas) {
        widgets::GridColumn col = widgets::readOnlyColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.legenda));
        col.band = c.banda;
        // Both conditions must hold to hide: RASTREADO disappears for live weight and shows for
        // carcasses, QUANTIDADE shows in both cases.
        col.visible = !(pesoVivo && c.mostra == SoMorto);
        col.summary = c.rodape;
        col.summaryFormat = QStringLiteral("##,###,##0.00");
        lista.append(col);
    }
    return lista;
}

} // namespace LotePrecoColunas
