/*
 * Builds the cheque request report and the query that feeds it. The constructor ties the report's
 * rows to Q_Relatorio and lays out the columns, the total and two signature lines, but opens
 * nothing. The caller sets the text from sqlRelatorio on Q_Relatorio and opens it before
 * generating the report.
 */
#include "payables/list/TF_Relatorio_Solicitacao_Cheque.h"

#include "payables/list/ColunasRelatorio.h"

using report::Band;
using report::HAlign;

namespace {

const QString &formatoValor = titulos::formatoValorRelatorio;
const titulos::ColunaRelatorio colunas[] = {
    {"Chave", "SEQUENCIAL_TITULO_PAGAR", 0, 14}, {"Número", "NUMERO_TITULO", 14, 20},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 34, 56}, {"Vencimento", "DATA_VENCIMENTO", 90, 20},
    {"Valor", "VALOR", 110, 22, formatoValor}, {"Mora", "VALOR_MORA", 132, 18, formatoValor},
    {"Desconto", "VALOR_DESCONTO", 150, 18, formatoValor},
};

} // namespace

// Q_Relatorio is declared before ppDBRelatorio, so the query already exists when the row source
// takes its address.
TF_Relatorio_Solicitacao_Cheque::TF_Relatorio_Solicitacao_Cheque() : ppDBRelatorio(&Q_Relatorio)
{
    Q_Relatorio.setObjectName(QStringLiteral("Q_Relatorio"));
    report::Report &r = ppRelatorio;
    r.title = QStringLiteral("Solicitação de Cheque");
    r.body.source = &ppDBRelatorio;
    r.printIfEmpty = false;

    Band &header = r.pageHeader;
    header.height = 16;
    header.addLabel(QStringLiteral("ppTitulo"), QRectF(0, 1, 190, 7), r.title, HAlign::Center, true)->font.pointSize = 12;
    header.addLine(QStringLiteral("ppLinhaCabecalho"), QRectF(0, 15, 190, 0));
    r.body.detail.height = 5;
    titulos::adicionaColunas(header, 10, r.body.detail, colunas);

    Band &summary = r.body.summary;
    summary.height = 30;
    summary.addLine(QStringLiteral("ppLinhaTotal"), QRectF(0, 1, 190, 0));
    summary.addLabel(QStringLiteral("ppTotal"), QRectF(0, 2, 30, 4), QStringLiteral("Total"), HAlign::Left, true);
    // Sums VALOR alone, without late interest or discount; its right edge, 105 + 27 = 132, is that
    // of the value column, 110 + 22.
    auto *total = summary.addCalc(QStringLiteral("ppTotalValor"), QRectF(105, 2, 27, 4), QStringLiteral("VALOR"),
                                  titulos::formatoValorRelatorio);
    total->alignment = HAlign::Right;
    total->font.bold = true;
    summary.addLine(QStringLiteral("ppLinhaSolicitante"), QRectF(0, 24, 80, 0));
    summary.addLabel(QStringLiteral("ppSolicitante"), QRectF(0, 25, 80, 4), QStringLiteral("Solicitante"), HAlign::Center);
    summary.addLine(QStringLiteral("ppLinhaAprovacao"), QRectF(110, 24, 80, 0));
    summary.addLabel(QStringLiteral("ppAprovacao"), QRectF(110, 25, 80, 4), QStringLiteral("Aprovação"), HAlign::Center);
}

// Keys 12 and 15 give "IN (12, 15)". The list must not be empty, as Oracle rejects "IN ()".
QStringList TF_Relatorio_Solicitacao_Cheque::sqlRelatorio(const QList<qint64> &chaves)
{
    QStringList lista;
    for (qint64 chave : chaves)
        lista << QString::number(chave);
    // A missing daily interest counts as 0. Discount type 'P' is a percentage, so 5 on a value of
    // 200 gives 10; 'V' is already an amount, and another type leaves the column null.
    return {
        QStringLiteral("SELECT V.*,"),
        QStringLiteral("  NVL(V.MORA_DIARIA, 0) * KELMO_FIN.PKG_TITULO_PAGAR_LISTA.DIAS_ENTRE(V.DATA_VENCIMENTO, SYSDATE) VALOR_MORA,"),
        QStringLiteral("  CASE V.TIPO_DESCONTO WHEN 'P' THEN V.VALOR * V.DESCONTO / 100 WHEN 'V' THEN V.DESCONTO END VALOR_DESCONTO"),
        QStringLiteral("FROM KELMO_FIN.V_TITULO_PAGAR V"),
        QStringLiteral("WHERE V.SEQUENCIAL_TITULO_PAGAR IN (%1)").arg(lista.join(QStringLiteral(", "))),
        QStringLiteral("ORDER BY V.SEQUENCIAL_TITULO_PAGAR"),
    };
}
