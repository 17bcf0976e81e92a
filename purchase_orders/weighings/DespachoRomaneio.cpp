/*
 * Chooses and prints a lot's weighing slip according to the configured layout. The configured text
 * is mapped to an output kind, which leads either to a text routine on the shared printer object
 * or to a callback supplied from outside. One page report goes out before any query runs; every
 * other choice first loads the lot's weighings, stops with a message when there are none, and
 * records the last weighing for the text routines. The layout is then read a second time, and that
 * reading decides what is printed and returned.
 */
#include "purchase_orders/weighings/DespachoRomaneio.h"

#include "frame/SharedRoutines.h"
#include "platform/ui/Dialogs.h"
#include "weighing/slips/PaginaRomaneio.h"

namespace {

// The lot is matched inside the join to the slaughter record, so weighings without a record
// survive it; the WHERE clause then drops them only for LAYOUT_I. MAX without grouping yields one
// row even from an empty configuration table, so the cross join never removes weighings, and a
// null layout lets them all through. Peso@ divides the two halves' total by 15: 150 + 156 = 306
// gives 20.4. The final ordering by weighing id matters to imprime, which takes the last row as
// the end of the range.
const char *const kSqlPrincipal =
    "SELECT ROW_NUMBER() OVER (ORDER BY CP.ID_CARCACA_PESAGEM) \"Item\",\n"
    "       E.DESCRICAO \"Espécie\", CP.CARCACA1 \"Número Carcaça1\", CP.PESO1 \"Peso\",\n"
    "       CP.CARCACA2 \"Número Carcaça2\", CP.PESO2 \"Peso2\",\n"
    "       NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0) \"Total\",\n"
    "       ROUND((NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0)) / 15, 2) \"Peso@\",\n"
    "       T.SIGLA, T.DESCRICAO \"Tipificação\", Q.DESCRICAO \"Qualidade\", C.DESCRICAO \"Classificação\",\n"
    "       CP.ID_CARCACA_PESAGEM, CP.ID_LOTE_ABATE, CP.ID_ESPECIE_GADO, CP.ID_CLASSIFICACAO_PESAGEM,\n"
    "       CP.ID_TIPIFICACAO_GADO, CP.ID_QUALIDADE_CARCACA, E.PESAGEM PESAGEM_UNICA,\n"
    "       CASE WHEN CFG.LAYOUT = 'LAYOUT_I' THEN R.SEQUENCIA_ABATE ELSE 0 END \"Sequência Abate\",\n"
    "       R.SEQUENCIA_ABATE SEQUENCIA_ABATE_REGISTRO\n"
    "  FROM KELMO_PEC.CARCACA_PESAGEM CP\n"
    "  JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
    "  LEFT JOIN KELMO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO\n"
    "  LEFT JOIN KELMO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA\n"
    "  LEFT JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM\n"
    "  LEFT JOIN KELMO_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = CP.ID_CARCACA_PESAGEM\n"
    "                                      AND R.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
    "  CROSS JOIN (SELECT MAX(UPPER(LAYOUT_ROMANEIO_ORDEM_COMPRA)) LAYOUT FROM KELMO.CONFIG_KELMO) CFG\n"
    " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
    "   AND (CFG.LAYOUT IS NULL OR CFG.LAYOUT <> 'LAYOUT_I' OR R.ID_REGISTRO_ABATE IS NOT NULL)\n"
    " ORDER BY CP.ID_CARCACA_PESAGEM";

struct Escolha
{
    const char *valor;
    SaidaRomaneio saida;
};

// LAYOUT_K has an entry of its own although its output is named differently. A value missing from
// this table prints the default slip.
const Escolha kEscolhas[] = {
    {"LAYOUT_H", SaidaRomaneio::RelatorioH}, {"LAYOUT_M", SaidaRomaneio::RelatorioM}, {"LAYOUT_N", SaidaRomaneio::JanelaN},
    {"LAYOUT_I", SaidaRomaneio::LayoutI},    {"LAYOUT_J", SaidaRomaneio::LayoutJ},    {"LAYOUT_K", SaidaRomaneio::SemDestino},
    {"LAYOUT_L", SaidaRomaneio::LayoutL},    {"LAYOUT_G", SaidaRomaneio::LayoutG},
};

} // namespace

const QString DespachoRomaneio::kSemDados = QStringLiteral("Não há dados para impressão do relatório!");

SaidaRomaneio saidaRomaneio(const QString &layout)
{
    // Only the case is normalised, so "layout_n" gives JanelaN, while a value with surrounding
    // spaces matches nothing and, like an empty one, ends as Padrao.
    const QString valor = layout.toUpper();
    for (const Escolha &e : kEscolhas)
        if (valor == QLatin1String(e.valor))
            return e.saida;
    return SaidaRomaneio::Padrao;
}

DespachoRomaneio::DespachoRomaneio(QObject *parent) : QObject(parent), Q_Principal(new db::Query(this))
{
    Q_Principal->setObjectName(QStringLiteral("Q_Principal"));
    Q_Principal->setSql(QString::fromUtf8(kSqlPrincipal));
    Q_Principal->cachedUpdates = true;
}

QString DespachoRomaneio::layout()
{
    return LeConfiguracao(QStringLiteral("LAYOUT_ROMANEIO_ORDEM_COMPRA")).toString();
}

SaidaRomaneio DespachoRomaneio::imprime(qint64 idLoteAbate, qint64 codigoEmpresa, const QDate &dataAbate, bool doBotao)
{
    SaidaRomaneio saida = saidaRomaneio(layout());
    // This report leaves before the query opens, so data_abate, faixa and Q_Principal keep
    // whatever an earlier call left in them, and the empty-lot message below is not reached.
    if (saida == SaidaRomaneio::RelatorioH) {
        porSaida(relatorioH, "LAYOUT_H", idLoteAbate, doBotao);
        return saida;
    }

    data_abate = dataAbate;
    // The query is closed first so that the new lot parameter takes effect on opening, as the same
    // object serves successive calls.
    Q_Principal->close();
    Q_Principal->paramByName(QStringLiteral("ID_LOTE_ABATE")).setValue(idLoteAbate);
    Q_Principal->open();
    if (Q_Principal->isEmpty()) {
        ui::dialogs().showInformation(kSemDados);
        return SaidaRomaneio::SemDados;
    }
    // Rows are ordered by weighing id, so the last one holds the highest id of the lot. The cursor
    // stays there when the slip routines start.
    Q_Principal->last();
    faixa.ultimaCabeca = Q_Principal->fieldByName(QStringLiteral("ID_CARCACA_PESAGEM"))->asFloat();
    const qint64 lote = Q_Principal->fieldByName(QStringLiteral("ID_LOTE_ABATE"))->asInteger();

    // each layout is read again, as the configuration may change between the steps
    switch (saida = saidaRomaneio(layout())) {
    case SaidaRomaneio::LayoutI:
        ImprimeRomaneioLayoutI(RDprint1, true, QString(), lote);
        break;
    case SaidaRomaneio::LayoutJ:
        ImprimeRomaneioLayoutJ(RDprint1, true, QString(), lote);
        break;
    case SaidaRomaneio::SemDestino:
        textoComSetup(90, [&] { ImprimeRomaneioSemDestino(RDprint1, codigoEmpresa, lote, faixa); });
        break;
    case SaidaRomaneio::LayoutL:
        textoComSetup(90, [&] { ImprimeRomaneioLayoutL(RDprint1, codigoEmpresa, lote, faixa); });
        break;
    case SaidaRomaneio::RelatorioM:
        porSaida(relatorioM, "LAYOUT_M", idLoteAbate, doBotao);
        break;
    case SaidaRomaneio::JanelaN:
        porSaida(janelaN, "LAYOUT_N", idLoteAbate, doBotao);
        break;
    case SaidaRomaneio::LayoutG:
        textoComSetup(80, [&] { ImprimeRomaneioLayoutG(RDprint1, lote); });
        break;
    default:
        // Assigned explicitly because any kind without a case above also arrives here, and the
        // caller must be told what was really printed.
        saida = SaidaRomaneio::Padrao;
        textoComSetup(90, [&] { ImprimeRomaneioPesagem(RDprint1, codigoEmpresa, lote, faixa); });
        break;
    }
    return saida;
}

void DespachoRomaneio::porSaida(const Saida &saida, const char *nome, qint64 idLoteAbate, bool doBotao)
{
    // An empty std::function tests false; calling it would throw std::bad_function_call, so the
    // user gets a message instead. imprime returns the layout's kind in both cases.
    if (saida)
        saida(idLoteAbate, doBotao);
    else
        ui::dialogs().showInformation(QStringLiteral("O romaneio no %1 não está disponível nesta versão.").arg(QLatin1String(nome)));
}

void DespachoRomaneio::textoComSetup(int colunas, const std::function<void()> &rotina)
{
    // The page is set before Abrir so that the document opens with it: 66 lines at six per inch
    // make an 11-inch page. These settings stay on the shared RDprint1 after the call.
    RDprint1.TamanhoQteLinhas = 66;
    RDprint1.TamanhoQteColunas = colunas;
    RDprint1.UsaGerenciadorImpr = true;
    RDprint1.TamanhoQteLPP = TLinhasPorPolegada::Seis;
    RDprint1.Abrir();
    imprimeDocumento(RDprint1, [&] {
        rotina();
        // Setup follows the routine inside the same guarded block, so it is skipped when the
        // routine throws.
        RDprint1.Setup();
    });
}
