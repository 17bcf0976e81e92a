/*
 * Builds the receipts for paid titles: five layouts that go by payee and one that goes by title.
 * The constructor sets the SQL and places the bands but opens no query. abre then loads the
 * company, picks the layout from the configuration, opens that layout's main query and returns the
 * report, or nullptr when a payee layout has no paid amount to show. During printing, the
 * beforePrint callbacks take the current row, run the payment queries for its payee and write
 * totals, words and payment lines into labels they find by name. So abre has to run before
 * printing.
 */
#include "payables/receipts/ReciboTituloPagar.h"

#include "frame/SharedRoutines.h"
#include "platform/report/Format.h"

#include <QDateTime>

using report::Band;
using report::HAlign;

namespace {

// Shared by moeda and by the value column of the per-title receipt, so both show amounts alike,
// with a thousands separator and two decimals.
const QString formatoValor = QStringLiteral("#,##0.00");
const QString encerramentoQuitacao =
    QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ");

// The payee of a title: the customer when the title has one, else the supplier.
QString pagador(const QString &coluna)
{
    // One arg call fills both %1 places, so "CGC" gives L.CGC or F.CGC. The text only works in a
    // query that uses the aliases T for the title, L for the customer and F for the supplier, with
    // the last two outer joined because a title may lack either.
    return QStringLiteral("CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN L.%1 ELSE F.%1 END").arg(coluna);
}

// The selected keys are read from the CLAUSULA_IN rows with CHAVE 0. Those rows have to be in
// place before a query using this condition is opened; without them it selects no title. The
// condition needs the title table under the alias T.
const QString titulosSelecionados =
    QStringLiteral("T.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM KELMO.CLAUSULA_IN C WHERE C.CHAVE = 0)");

// A null value converts to 0 and so prints as a zero amount, not as blank text.
QString moeda(const QVariant &v) { return report::formatNumber(formatoValor, v.toDouble()); }

// Whole days from one date to another.
QString dias(const QString &de, const QString &ate)
{
    // Both arguments are SQL expressions, not values, so SYSDATE or an NVL can be passed. The
    // callers cap the result with GREATEST(..., 0) or test it for being above 0, so that a date
    // not yet reached adds no days.
    return QStringLiteral("KELMO_FIN.PKG_TITULO_PAGAR_LISTA.DIAS_ENTRE(%1, %2)").arg(de, ate);
}

// Additions: the fine once the original due date has passed, the daily charge for each day
// since it, and the interest.
const QString acrescimos =
    QStringLiteral("CASE WHEN %1 > 0 THEN NVL(T.MULTA, 0) ELSE 0 END + NVL(T.MORA_DIARIA, 0) * GREATEST(%1, 0) + NVL(T.VALOR_JUROS, 0)")
        .arg(dias(QStringLiteral("T.DATA_VENCIMENTO_ORIGINAL"), QStringLiteral("SYSDATE")));
// The per-title receipt takes the fine like the discount: for the days from the due date to the
// settlement or today, none when the net value is the title's value.
const QString acrescimosPorTitulo =
    QStringLiteral("CASE WHEN T.VALOR = KELMO_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) THEN 0"
                   " ELSE NVL(T.MULTA, 0) * GREATEST(%1, 0) END + NVL(T.MORA_DIARIA, 0) * GREATEST(%2, 0) + NVL(T.VALOR_JUROS, 0)")
        .arg(dias(QStringLiteral("T.DATA_VENCIMENTO"), QStringLiteral("NVL(T.DATA_BAIXA, SYSDATE)")),
             dias(QStringLiteral("T.DATA_VENCIMENTO_ORIGINAL"), QStringLiteral("SYSDATE")));
// Deductions: the discount (none when the net value is the title's value) for the days from the
// due date to the settlement or today, the abatement, and the daily discount for each day left
// before the original due date.
const QString descontos =
    QStringLiteral("CASE WHEN T.VALOR = KELMO_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) THEN 0"
                   " ELSE NVL(T.DESCONTO, 0) * GREATEST(%1, 0) END + NVL(T.ABATIMENTO, 0)"
                   " + NVL(T.DESCONTO_DIARIO, 0) * GREATEST(%2, 0)")
        .arg(dias(QStringLiteral("T.DATA_VENCIMENTO"), QStringLiteral("NVL(T.DATA_BAIXA, SYSDATE)")),
             dias(QStringLiteral("SYSDATE"), QStringLiteral("T.DATA_VENCIMENTO_ORIGINAL")));

// FROM and join of what was paid on each title: its payments, invoice payments, both movements
// of each reversal (the generated one taking the amount back) and abatement occurrences, as
// SEQUENCIAL_TITULO_PAGAR, DATA, DESCRICAO, DOCUMENTO and VALOR.
QStringList pagamentos()
{
    // Template for one side of a reversal: %1 is the description, %2 the sign put before the value
    // and %3 the column that names the bank movement. With 100 on both movements, the two uses
    // below give 100 and -100, so the pair adds nothing to a total.
    const QString reversal = QStringLiteral(
        "        SELECT ET.SEQUENCIAL_TITULO_PAGAR, M.DATA, '%1' DESCRICAO, '(' || M.ESPECIE || ') ' || M.DOCUMENTO DOCUMENTO, %2M.VALOR VALOR"
        " FROM KELMO_FIN.ESTORNO_PAGAMENTO_TITULO ET JOIN KELMO_FIN.ESTORNO_PAGAMENTO E ON E.ID_ESTORNO_PAGAMENTO = ET.ID_ESTORNO_PAGAMENTO"
        " JOIN KELMO_FIN.MOVIMENTO_BANCARIO M ON M.ID_MOVIMENTO_BANCARIO = E.%3");
    // The first SELECT names the columns and the other branches match them by position, so a new
    // column has to go into each branch at the same place. UNION ALL matters: a plain UNION would
    // merge two payments of the same title, date, type and amount into one. The closing join
    // brings in the title as T, which lets a caller append a WHERE on T right after this list.
    return {
        QStringLiteral("  FROM (SELECT P.SEQUENCIAL_TITULO_PAGAR, P.DATA, TB.DESCRICAO,"),
        QStringLiteral("               CASE WHEN M.ID_MOVIMENTO_BANCARIO IS NOT NULL THEN '(' || M.ESPECIE || ') ' || M.DOCUMENTO END DOCUMENTO,"),
        QStringLiteral("               P.VALOR_BRUTO VALOR FROM KELMO_FIN.PAGAMENTO_TITULO P"),
        QStringLiteral("          LEFT JOIN KELMO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA"),
        QStringLiteral("          LEFT JOIN KELMO_FIN.MOVIMENTO_BANCARIO M ON M.ID_MOVIMENTO_BANCARIO = P.ID_MOVIMENTO_BANCARIO"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT F.SEQUENCIAL_TITULO_PAGAR, F.DATA, TB.DESCRICAO, '(' || ES.CODIGO_ESPECIE || ') ' || TF.NUMERO_TITULO, F.VALOR"),
        QStringLiteral("          FROM KELMO_FIN.PAGAMENTO_FATURA F"),
        QStringLiteral("          JOIN KELMO_FIN.TITULO_PAGAR TF ON TF.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("          LEFT JOIN KELMO_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = TF.SEQUENCIAL_ESPECIE_TITULO"),
        QStringLiteral("          LEFT JOIN KELMO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA"),
        QStringLiteral("        UNION ALL"),
        reversal.arg(QStringLiteral("PAGAMENTO ESTORNADO"), QString(), QStringLiteral("ID_MOVIMENTO_ESTORNADO")),
        QStringLiteral("        UNION ALL"),
        reversal.arg(QStringLiteral("ESTORNO"), QStringLiteral("-"), QStringLiteral("ID_MOVIMENTO_GERADO")),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT H.SEQUENCIAL_TITULO_PAGAR, H.DATA, O.DESCRICAO, '(OCOR.)', TO_NUMBER(H.COMPLEMENTO)"),
        QStringLiteral("          FROM KELMO_FIN.HISTORICO_OCORRENCIA H"),
        QStringLiteral("          JOIN KELMO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"),
        QStringLiteral("         WHERE O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A'"),
        QStringLiteral("           AND O.ATUALIZA_TITULO = 1) PG"),
        QStringLiteral("  JOIN KELMO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PG.SEQUENCIAL_TITULO_PAGAR"),
    };
}

// The top line of one copy of a two-copy receipt: title, received amount and copy number.
void addTopoVia(Band &detail, double top, int via)
{
    // Names end in the copy number, 1 or 2, while via counts from 0. The beforePrint callbacks
    // build the same names to find the labels of each copy, so a renamed label here has to be
    // renamed there too.
    const QString s = QString::number(via + 1);
    detail.addLabel(QStringLiteral("ppVia") + s, QRectF(170, top, 20, 6), via == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"),
                    HAlign::Right, true);
    detail.addLabel(QStringLiteral("ppTitulo") + s, QRectF(0, top, 60, 8), QStringLiteral("  Recibo"), HAlign::Left, true)->font.pointSize = 14;
    detail.addLabel(QStringLiteral("ppRotuloValor") + s, QRectF(88, top + 1, 32, 5), QStringLiteral("Valor Recebido"), HAlign::Left, true);
    detail.addLabel(QStringLiteral("ppRS") + s, QRectF(120, top + 1, 8, 5), QStringLiteral("R$"));
    // Left empty here; the received amount is written by the layout's beforePrint, since it
    // depends on the payee being printed.
    detail.addLabel(QStringLiteral("ppValorPago") + s, QRectF(128, top + 1, 40, 5), QString(), HAlign::Right, true);
}

// The payee's signature, name (address and city when asked) and tax number, from `top` down.
void addAssinatura(Band &detail, double top, const QString &s, bool comEndereco)
{
    detail.addLine(QStringLiteral("ppLinhaAssinatura") + s, QRectF(0, top, 100, 0));
    detail.addLabel(QStringLiteral("ppAssinatura") + s, QRectF(0, top + 1, 40, 5), QStringLiteral("Assinatura"));
    struct Linha { const char *rotulo; const char *nome; const char *campo; };
    // Each row gives the caption, the element name and the query field. The address and city
    // fields are recognised by name below, so renaming them in the SQL also means changing that
    // test.
    const Linha linhas[] = {{"Nome", "ppNome", "RAZAO_SOCIAL_FORNECEDOR"}, {"Endereço", "ppEndereco", "ENDERECO_FORNECEDOR"},
                            {"Cidade", "ppCidadeFornecedor", "CIDADE_FORNECEDOR"}, {"CPF/CNPJ:", "ppCnpj", "CNPJ"}};
    double linha = top + 7;
    for (const Linha &l : linhas) {
        const QString campo = QString::fromLatin1(l.campo);
        // Skipping before the position advances closes the gap. With the address the tax number
        // lies 22 below `top`; without it, 12.
        if (!comEndereco && (campo == QLatin1String("ENDERECO_FORNECEDOR") || campo == QLatin1String("CIDADE_FORNECEDOR")))
            continue;
        // l.nome + 2 steps over the "pp" prefix, so "ppNome" gives the caption name "ppRotuloNome"
        // plus the copy number.
        detail.addLabel(QStringLiteral("ppRotulo") + QLatin1String(l.nome + 2) + s, QRectF(0, linha, 20, 5), QString::fromUtf8(l.rotulo));
        detail.addData(QLatin1String(l.nome) + s, QRectF(20, linha, 170, 5), campo);
        linha += 5;
    }
}

// Settlement types that count as a payment of the receipts that ask the date.
const QString tipoPagamento = QStringLiteral("TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')");

// Closing sentence without the discharge clause; layout F uses it for rows whose titles are still
// unsettled.
const QString quitacaoParcial = QStringLiteral("Por ser verdade, firmo o presente recibo. ");

} // namespace

// Pads the description to 30 characters and the document to 35, so the following parts start at
// the same character position on each line. Longer text is not cut; it pushes the rest of its line
// to the right.
QString ReciboTituloPagar::linhaFormaPagamento(const QString &descricao, const QString &documento, const QDate &data, double valor)
{
    return QStringLiteral("Tipo: ") + descricao.leftJustified(30) + QStringLiteral("Documento: ") + documento.leftJustified(35)
           + QStringLiteral("Data: ") + data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  Valor : ") + moeda(valor);
}

// Reads the payee's payments again and returns one line for each, by date and document. The query
// takes its rows from the same pagamentos() text and conditions as valorPago, so the listed values
// add up to the total shown beside them. No payments give an empty string.
QString ReciboTituloPagar::formasPagamento(const QVariant &codigoFornecedor)
{
    Q_FormaPagamento.close();
    Q_FormaPagamento.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(codigoFornecedor);
    Q_FormaPagamento.paramByName(QStringLiteral("LISTA_VALOR_LIQUIDADO")).setValue(v_lista_valor_liquidado);
    Q_FormaPagamento.open();
    QStringList linhas;
    for (Q_FormaPagamento.first(); !Q_FormaPagamento.eof(); Q_FormaPagamento.next())
        linhas << linhaFormaPagamento(Q_FormaPagamento.fieldByName(QStringLiteral("DESCRICAO"))->asString(),
                                      Q_FormaPagamento.fieldByName(QStringLiteral("DOCUMENTO"))->asString(),
                                      Q_FormaPagamento.fieldByName(QStringLiteral("DATA"))->value().toDate(),
                                      Q_FormaPagamento.fieldByName(QStringLiteral("VALOR"))->value().toDouble());
    return linhas.join(QLatin1Char('\n'));
}

// Trimming and upper-casing make a setting such as " layout_c " match the names compared in abre
// and perguntaData.
QString ReciboTituloPagar::layoutConfigurado()
{
    return LeConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString().trimmed().toUpper();
}

// abre uses the same answer to restrict the titles to those paid on the date. A new layout that
// prints the payments of one day has to be added here as well as to the choice in abre.
bool ReciboTituloPagar::perguntaData(const QString &layout)
{
    return layout == QLatin1String("LAYOUT_C") || layout == QLatin1String("LAYOUT_D");
}

// MAX without grouping returns one row even when the title has no payment; DATA is then null and
// the result an invalid QDate, which the caller has to expect. Only settlement types accepted by
// tipoPagamento count, the same ones historico lists.
QDate ReciboTituloPagar::ultimoPagamento(const QVariant &sequencialTitulo)
{
    Q_UltimoPagamento.close();
    Q_UltimoPagamento.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(sequencialTitulo);
    Q_UltimoPagamento.open();
    return Q_UltimoPagamento.fieldByName(QStringLiteral("DATA"))->value().toDate();
}

// Words one payment as type, document number and bank. Settlement type 29 leaves out the document
// number; the other types include it after "Nº".
QString ReciboTituloPagar::descricaoPagamento(const PagamentoDoDia &p)
{
    QString texto = p.codigoTipoBaixa == 29
                        ? p.descricaoTipo + QStringLiteral(" do Banco ") + QString::number(p.codigoBanco) + QStringLiteral(" - ") + p.nomeBanco
                        : p.descricaoTipo + QStringLiteral(" Nº ") + p.documento + QStringLiteral(" do Banco ") + QString::number(p.codigoBanco)
                              + QStringLiteral(" - ") + p.nomeBanco;
    // The amount is added when the title had more than one payment that day, or for an invoice
    // payment. PAGAMENTOS_NO_DIA does not count invoice payments: with one ordinary and one
    // invoice payment it is 1, so the ordinary line has no amount and the invoice line has one
    // through its flag. The currency sign goes directly before the number.
    if (p.fatura || p.pagamentosNoDia > 1)
        texto += QStringLiteral(" no valor de ") + p.cifra + moeda(p.valor);
    return texto;
}

// Picks the wording from the number of settlements and whether the title was settled on the
// payment's date. One settlement on the settling date is "total", three with the last on that date
// is "final", and a title open or settled on another day is "parcial". A count of zero or less
// gives an empty text.
QString ReciboTituloPagar::referencia(int qtdBaixas, const QDate &dataBaixa, const QDate &dataPagamento)
{
    if (qtdBaixas <= 0)
        return {};
    // The validity test is needed because two invalid dates compare equal, which would make an
    // open title without a payment date look settled.
    const bool quitou = dataBaixa.isValid() && dataBaixa == dataPagamento;
    if (qtdBaixas == 1)
        return quitou ? QStringLiteral("referente ao pagamento total do(s):") : QStringLiteral("referente ao pagamento parcial do(s):");
    return quitou ? QStringLiteral("referente ao pagamento final do(s):") : QStringLiteral("referente ao pagamento parcial do(s):");
}

// Reads the payee's payments on the date abre stored in m_data, ordered by title, then payment
// date, with ordinary payments before invoice payments at equal times. textosHistorico relies on
// that order for its wording and for grouping the observations by title.
QList<ReciboTituloPagar::PagamentoDoDia> ReciboTituloPagar::historico(const QVariant &codigoFornecedor)
{
    Q_HistoricoPagamento.close();
    Q_HistoricoPagamento.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(codigoFornecedor);
    // A valid date goes in as midnight, which is what the query's TRUNC on the payment date
    // compares with. Without a date the parameter is null, the comparison matches no row and the
    // list comes back empty.
    Q_HistoricoPagamento.paramByName(QStringLiteral("DATA")).setValue(m_data.isValid() ? QVariant(QDateTime(m_data, QTime())) : QVariant());
    Q_HistoricoPagamento.open();
    QList<PagamentoDoDia> out;
    auto f = [&](const char *nome) { return Q_HistoricoPagamento.fieldByName(QString::fromLatin1(nome))->value(); };
    for (Q_HistoricoPagamento.first(); !Q_HistoricoPagamento.eof(); Q_HistoricoPagamento.next()) {
        PagamentoDoDia p;
        p.titulo = f("SEQUENCIAL_TITULO_PAGAR").toLongLong();
        p.dataPagamento = f("DATA_PAGAMENTO").toDate();
        p.dataBaixa = f("DATA_BAIXA").toDate();
        p.valor = f("VALOR").toDouble();
        p.codigoTipoBaixa = f("CODIGO_TIPO_BAIXA").toInt();
        p.descricaoTipo = f("DESCRICAO_TIPO").toString();
        p.documento = f("DOCUMENTO").toString();
        p.codigoBanco = f("CODIGO_BANCO").toLongLong();
        p.nomeBanco = f("NOME_BANCO").toString();
        p.cifra = f("CIFRA").toString();
        p.fatura = f("FATURA").toDouble() != 0;
        p.pagamentosNoDia = qRound(f("PAGAMENTOS_NO_DIA").toDouble());
        p.qtdBaixas = qRound(f("QTD_BAIXAS").toDouble());
        // Stored as a ready heading, so that textosHistorico can put it before the first
        // observation it prints for a title.
        p.numeroTitulo = QStringLiteral("Título No. ") + f("NUMERO_TITULO").toString() + QStringLiteral(": ");
        p.observacao = f("OBSERVACAO").toString();
        out << p;
    }
    return out;
}

// The receipt texts of a payee from its payments of the date: the wording, the amount in figures
// and words, at most `limite` payment lines (0: all) and, for layout C, the observations.
void ReciboTituloPagar::textosHistorico(report::Report &recibo, int limite)
{
    // The payee is taken from the row being printed, so this has to run from a band's beforePrint
    // and not while the layout is being built.
    const int row = ppDBRecibo.currentRow();
    const QList<PagamentoDoDia> pagamentos = historico(ppDBRecibo.value(row, ppDBRecibo.columnIndex(QStringLiteral("CODIGO_FORNECEDOR"))));
    // Reset for each payee, because the member keeps the sum of the payee printed before. With no
    // payments it stays 0 and the receipt shows a zero amount with empty wording.
    v_valor_titulo = 0;
    QString wording;
    QStringList formas, observacoes;
    if (!pagamentos.isEmpty()) {
        // The wording follows the first payment in the query's order, that is, the lowest title
        // key and its earliest payment of the day.
        wording = referencia(pagamentos.first().qtdBaixas, pagamentos.first().dataBaixa, pagamentos.first().dataPagamento);
        // The total covers all payments, whatever the line limit. Six payments of 100 with a limit
        // of 4 give 600 as the amount but only four printed lines.
        for (const PagamentoDoDia &p : pagamentos)
            v_valor_titulo += p.valor;
        for (const PagamentoDoDia &p : pagamentos)
            if (limite == 0 || formas.size() < limite)
                formas << descricaoPagamento(p);
        // A start value for "no title yet", so that the first observation gets its title heading.
        qint64 anterior = -1;
        for (const PagamentoDoDia &p : pagamentos) {
            // At most four observations are kept, and payments with an empty one do not use up a
            // place.
            if (p.observacao.isEmpty() || observacoes.size() >= 4)
                continue;
            // The title number leads only the first of consecutive observations of one title.
            // Payments of titles 7, 7 and 8, each with an observation, give a heading on the first
            // and third lines only.
            observacoes << (p.titulo != anterior ? p.numeroTitulo : QString()) + p.observacao;
            anterior = p.titulo;
        }
    }
    const QString words = QStringLiteral("(") + extensoValor.Texto(v_valor_titulo) + QStringLiteral(")");
    // Both copies get the same texts. A label that a layout lacks is skipped, which lets layout D,
    // with one copy and no observations block, share this code with layout C.
    for (const QString &s : {QStringLiteral("1"), QStringLiteral("2")}) {
        auto set = [&](const QString &nome, const QString &texto) {
            if (auto *l = recibo.findAs<report::Label>(nome + s))
                l->text = texto;
        };
        set(QStringLiteral("ppReferente"), wording);
        set(QStringLiteral("ppValorPago"), moeda(v_valor_titulo));
        set(QStringLiteral("ppValorPagoTexto"), moeda(v_valor_titulo));
        set(QStringLiteral("ppExtenso"), words);
        set(QStringLiteral("ppFormas"), formas.join(QLatin1Char('\n')));
        set(QStringLiteral("ppObservacoes"), observacoes.join(QLatin1Char('\n')));
    }
}

// Ties the report pipelines to their queries, sets the SQL and then lays out the reports; no query
// is opened. The band callbacks keep `this` and references to the member reports, so the object
// has to stay at the same address for as long as its reports are used.
ReciboTituloPagar::ReciboTituloPagar()
    : ppDBRecibo(&Q_Recibo), ppDBReciboLayoutA(&Q_Recibo_layoutA), ppDBEmpresa(&Q_Empresa_Report)
{
    // The inner query gives one row per title; the outer one groups by company, payee and whether
    // the title is settled. A payee with a settled title of 100 and an open one of 50 thus gets
    // two rows, with VALOR_TOTAL 50 and 100 and VALOR_TITULO 150 on both, since the window sum
    // runs over the payee. The additions of a title three days late with a fine of 10, a daily
    // charge of 2 and interest of 1 are 10 + 6 + 1 = 17.
    Q_Recibo.setSql(QStringList{
        QStringLiteral("SELECT /*PRG #4043*/ KELMO_FIN.DATA_EXTENSO(NVL(:DATA, SYSDATE)) ATUAL_EMISSAO, X.CODIGO_EMPRESA,"),
        QStringLiteral("  X.TIPO_PESSOA, X.CODIGO_FORNECEDOR, X.RAZAO_SOCIAL_FORNECEDOR, X.ENDERECO_FORNECEDOR, X.UF,"),
        QStringLiteral("  X.CIDADE_FORNECEDOR, X.CNPJ, X.FONE, X.CODIGO_BANCO, X.CODIGO_AGENCIA, X.CONTA_CORRENTE_FORNECEDOR,"),
        QStringLiteral("  X.RAZAO_SOCIAL_EMPRESA, X.CIDADE_EMPRESA, X.CGC, SUM(X.VALOR_LIQUIDO) VALOR_LIQUIDO,"),
        QStringLiteral("  SUM(X.ACRESCIMOS) ACRESCIMOS, SUM(X.DESCONTOS) DESCONTOS,"),
        QStringLiteral("  KELMO_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(X.CODIGO_FORNECEDOR, :DATA) NUMERO_TITULO,"),
        QStringLiteral("  KELMO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(X.CODIGO_FORNECEDOR, :DATA) EMISSAO,"),
        QStringLiteral("  KELMO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(X.CODIGO_FORNECEDOR, :DATA) VENCIMENTO,"),
        QStringLiteral("  KELMO_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(X.CODIGO_FORNECEDOR, :DATA) OBSERVACAO,"),
        QStringLiteral("  SUM(X.VALOR) VALOR_TOTAL, SUM(SUM(X.VALOR)) OVER (PARTITION BY X.CODIGO_FORNECEDOR) VALOR_TITULO,"),
        QStringLiteral("  X.BAIXA_LIQUIDADA"),
        QStringLiteral("FROM (SELECT T.CODIGO_EMPRESA, %1 TIPO_PESSOA, NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_FORNECEDOR,")
            .arg(pagador(QStringLiteral("TIPO_PESSOA"))),
        QStringLiteral("        %1 RAZAO_SOCIAL_FORNECEDOR, %2 ENDERECO_FORNECEDOR, %3 UF, %4 CIDADE_FORNECEDOR,")
            .arg(pagador(QStringLiteral("RAZAO_SOCIAL")), pagador(QStringLiteral("ENDERECO")), pagador(QStringLiteral("UF")),
                 pagador(QStringLiteral("CIDADE"))),
        QStringLiteral("        %1 CNPJ, %2 FONE,").arg(pagador(QStringLiteral("CGC")), pagador(QStringLiteral("FONE"))),
        QStringLiteral("        CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_BANCO END CODIGO_BANCO,"),
        QStringLiteral("        CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA END CODIGO_AGENCIA,"),
        QStringLiteral("        CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CONTA_CORRENTE || '-' || F.DIGITO_CONTA_CORRENTE END CONTA_CORRENTE_FORNECEDOR,"),
        QStringLiteral("        P.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, P.CIDADE CIDADE_EMPRESA,"),
        QStringLiteral("        CASE WHEN LENGTH(P.CGC) = 14 THEN KELMO.FORMATA_CNPJ(P.CGC) ELSE KELMO.FORMATA_CPF(P.CGC) END CGC,"),
        QStringLiteral("        KELMO_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,"),
        QStringLiteral("        %1 ACRESCIMOS, %2 DESCONTOS,").arg(acrescimos, descontos),
        QStringLiteral("        T.VALOR, CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END BAIXA_LIQUIDADA"),
        QStringLiteral("      FROM KELMO_FIN.TITULO_PAGAR T"),
        QStringLiteral("      JOIN KELMO_FIS.EMPRESA P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral("      LEFT JOIN KELMO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("      LEFT JOIN KELMO_FIN.CLIENTE L ON L.CODIGO_CLIENTE = T.CODIGO_CLIENTE"),
        QStringLiteral("     WHERE %1").arg(titulosSelecionados),
        // the layouts that ask the date keep the titles paid on it
        QStringLiteral("       AND (:SO_PAGOS_NA_DATA = 0 OR EXISTS (SELECT 1 FROM KELMO_FIN.PAGAMENTO_TITULO P JOIN KELMO_FIN.TIPO_BAIXA TB"),
        QStringLiteral("             ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("             AND TRUNC(P.DATA) = :DATA AND %1 UNION ALL SELECT 1 FROM KELMO_FIN.PAGAMENTO_FATURA P JOIN KELMO_FIN.TIPO_BAIXA TB")
            .arg(tipoPagamento),
        QStringLiteral("             ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("             AND TRUNC(P.DATA) = :DATA AND %1))").arg(tipoPagamento),
        QStringLiteral("       AND T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KELMO.EMPRESAS_PERMITIDAS EP)) X"),
        QStringLiteral("GROUP BY X.CODIGO_EMPRESA, X.TIPO_PESSOA, X.CODIGO_FORNECEDOR, X.RAZAO_SOCIAL_FORNECEDOR, X.ENDERECO_FORNECEDOR,"),
        QStringLiteral("  X.UF, X.CIDADE_FORNECEDOR, X.CNPJ, X.FONE, X.CODIGO_BANCO, X.CODIGO_AGENCIA, X.CONTA_CORRENTE_FORNECEDOR,"),
        QStringLiteral("  X.RAZAO_SOCIAL_EMPRESA, X.CIDADE_EMPRESA, X.CGC, X.BAIXA_LIQUIDADA"),
        QStringLiteral("ORDER BY X.CODIGO_FORNECEDOR, X.BAIXA_LIQUIDADA")});

    // Uses the same customer-before-supplier NVL as Q_Recibo, so that the CODIGO_FORNECEDOR of a
    // receipt row can be passed in unchanged.
    const QString doPagador =
        QStringLiteral(" WHERE %1 AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR").arg(titulosSelecionados);
    // An aggregate without grouping always returns one row, and NVL turns an empty sum into 0, so
    // valorPago can read the field without testing for rows. With LISTA_VALOR_LIQUIDADO other than
    // 'N' no payment passes the condition and the total is 0.
    Q_Pagamento.setSql(QStringList{QStringLiteral("SELECT /*PRG #4043*/ NVL(SUM(PG.VALOR), 0) VALOR_PAGO")} + pagamentos()
                       + QStringList{doPagador, QStringLiteral("   AND :LISTA_VALOR_LIQUIDADO = 'N'")});
    Q_FormaPagamento.setSql(QStringList{QStringLiteral("SELECT /*PRG #4043*/ PG.DESCRICAO, PG.DOCUMENTO, PG.DATA, PG.VALOR")}
                            + pagamentos()
                            + QStringList{doPagador, QStringLiteral("   AND :LISTA_VALOR_LIQUIDADO = 'N'"),
                                          QStringLiteral("ORDER BY PG.DATA, PG.DOCUMENTO")});

    // the title and invoice payments of one date of a payee's selected titles, with their banks
    const QString tipo = QStringLiteral(" JOIN KELMO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = %1.CODIGO_TIPO_BAIXA AND ") + tipoPagamento;
    // The window count runs after the WHERE and so sees only the chosen date, while the two
    // counting subqueries have no date condition and see all settlements of the title. With three
    // payments of which two fall on the date, PAGAMENTOS_NO_DIA is 2 and QTD_BAIXAS 3. FATURA is 0
    // for ordinary payments and 1 for invoice payments, so 1 - FATURA leaves the latter out of the
    // first count. For an invoice payment the document is the invoice's title number.
    Q_HistoricoPagamento.setSql(QStringList{
        QStringLiteral("SELECT /*PRG #4044*/ H.*, T.DATA_BAIXA, T.NUMERO_TITULO, T.OBSERVACAO, I.CIFRA,"),
        QStringLiteral("  SUM(1 - H.FATURA) OVER (PARTITION BY H.SEQUENCIAL_TITULO_PAGAR) PAGAMENTOS_NO_DIA,"),
        QStringLiteral("  (SELECT COUNT(*) FROM KELMO_FIN.PAGAMENTO_TITULO Q%1 WHERE Q.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR)")
            .arg(tipo.arg(QStringLiteral("Q"))),
        QStringLiteral("  + (SELECT COUNT(*) FROM KELMO_FIN.PAGAMENTO_FATURA Q%1 WHERE Q.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR) QTD_BAIXAS")
            .arg(tipo.arg(QStringLiteral("Q"))),
        QStringLiteral("FROM (SELECT P.SEQUENCIAL_TITULO_PAGAR, P.DATA DATA_PAGAMENTO, P.VALOR_BRUTO VALOR, P.CODIGO_TIPO_BAIXA,"),
        QStringLiteral("        TB.DESCRICAO DESCRICAO_TIPO, M.DOCUMENTO, A.CODIGO_BANCO, B.NOME NOME_BANCO, 0 FATURA"),
        QStringLiteral("        FROM KELMO_FIN.PAGAMENTO_TITULO P%1").arg(tipo.arg(QStringLiteral("P"))),
        QStringLiteral("        LEFT JOIN KELMO_FIN.MOVIMENTO_BANCARIO M ON M.ID_MOVIMENTO_BANCARIO = P.ID_MOVIMENTO_BANCARIO"),
        QStringLiteral("        LEFT JOIN KELMO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("        LEFT JOIN KELMO_FIN.AGENCIA A ON A.CODIGO_AGENCIA = C.CODIGO_AGENCIA"),
        QStringLiteral("        LEFT JOIN KELMO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"),
        QStringLiteral("      UNION ALL"),
        QStringLiteral("      SELECT F.SEQUENCIAL_TITULO_PAGAR, F.DATA, F.VALOR, F.CODIGO_TIPO_BAIXA, TB.DESCRICAO, TF.NUMERO_TITULO, 0, '', 1"),
        QStringLiteral("        FROM KELMO_FIN.PAGAMENTO_FATURA F%1").arg(tipo.arg(QStringLiteral("F"))),
        QStringLiteral("        JOIN KELMO_FIN.TITULO_PAGAR TF ON TF.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR) H"),
        QStringLiteral("JOIN KELMO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("JOIN KELMO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"),
        QStringLiteral("WHERE %1 AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR").arg(titulosSelecionados),
        QStringLiteral("  AND TRUNC(H.DATA_PAGAMENTO) = :DATA"),
        QStringLiteral("ORDER BY H.SEQUENCIAL_TITULO_PAGAR, H.DATA_PAGAMENTO, H.FATURA")});
    // Covers both payment tables with the same type condition as the history query, so the date
    // found is one for which that query can list this title's payment.
    Q_UltimoPagamento.setSql(QStringList{
        QStringLiteral("SELECT /*PRG #4044*/ MAX(X.DATA) DATA FROM ("),
        QStringLiteral("  SELECT P.DATA FROM KELMO_FIN.PAGAMENTO_TITULO P%1 WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR")
            .arg(tipo.arg(QStringLiteral("P"))),
        QStringLiteral("  UNION ALL"),
        QStringLiteral("  SELECT F.DATA FROM KELMO_FIN.PAGAMENTO_FATURA F%1 WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR) X")
            .arg(tipo.arg(QStringLiteral("F")))});

    // The aliases are the names the bands ask for, and some differ from the source columns: FILIAL
    // is the street and number, ENDERECO the city and CEP, and FAX the FONE column. A tax number
    // of 14 characters is formatted as a CNPJ, any other length as a CPF.
    Q_Empresa_Report.setSql(QStringList{
        QStringLiteral("SELECT /*PRG #4043*/ E.RAZAO_SOCIAL, E.UF, E.ENDERECO || ', ' || E.NUMERO FILIAL,"),
        QStringLiteral("  E.CIDADE || '-' || E.CEP ENDERECO, E.CIDADE, E.CIDADE || ' - ' || E.UF CIDADE_UF, E.FONE FAX, E.CGC,"),
        QStringLiteral("  CASE WHEN LENGTH(E.CGC) = 14 THEN KELMO.FORMATA_CNPJ(E.CGC) ELSE KELMO.FORMATA_CPF(E.CGC) END CGC_FORMATADO,"),
        QStringLiteral("  E.INSCRICAO_ESTADUAL, KELMO.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_FORMATADO"),
        QStringLiteral("FROM KELMO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA")});

    // One row per selected title, with no test for payments or for a date. The fine here is taken
    // per day: 5 on a title settled three days after its due date gives 15, where Q_Recibo would
    // add 5 once. It is 0 when the net value equals the title's value. The order by NUMERO_TITULO
    // keeps the rows in step with the group that buildLayoutA opens on that field.
    Q_Recibo_layoutA.setSql(QStringList{
        QStringLiteral("SELECT /*PRG #4043*/ T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.VALOR,"),
        QStringLiteral("  %1 ACRESCIMOS, %2 DESCONTOS,").arg(acrescimosPorTitulo, descontos),
        QStringLiteral("  KELMO_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,"),
        QStringLiteral("  %1 RAZAO_SOCIAL_FORNECEDOR, %2 ENDERECO_FORNECEDOR, %3 CIDADE_FORNECEDOR, %4 UF, %5 CNPJ, %6 FONE,")
            .arg(pagador(QStringLiteral("RAZAO_SOCIAL")), pagador(QStringLiteral("ENDERECO")), pagador(QStringLiteral("CIDADE")),
                 pagador(QStringLiteral("UF")), pagador(QStringLiteral("CGC")), pagador(QStringLiteral("FONE"))),
        QStringLiteral("  F.CODIGO_BANCO, F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA CODIGO_AGENCIA,"),
        QStringLiteral("  F.CONTA_CORRENTE || '-' || F.DIGITO_CONTA_CORRENTE CONTA_CORRENTE_FORNECEDOR,"),
        QStringLiteral("  UPPER(P.CIDADE) || ', ' || KELMO_FIN.DATA_EXTENSO(T.DATA_VENCIMENTO) DATA_VENCIMENTO_DESC,"),
        QStringLiteral("  'Recebemos de ' || UPPER(P.RAZAO_SOCIAL) RECEBEMOS_DE,"),
        QStringLiteral("  CASE WHEN LENGTH(P.CGC) = 14 THEN KELMO.FORMATA_CNPJ(P.CGC) ELSE KELMO.FORMATA_CPF(P.CGC) END CGC"),
        QStringLiteral("FROM KELMO_FIN.TITULO_PAGAR T"),
        QStringLiteral("JOIN KELMO_FIS.EMPRESA P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral("LEFT JOIN KELMO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("LEFT JOIN KELMO_FIN.CLIENTE L ON L.CODIGO_CLIENTE = T.CODIGO_CLIENTE"),
        QStringLiteral("WHERE %1").arg(titulosSelecionados),
        QStringLiteral("  AND T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KELMO.EMPRESAS_PERMITIDAS EP)"),
        QStringLiteral("ORDER BY T.NUMERO_TITULO")});

    // Layouts B, E and C share one builder: B is the plain form, E adds the due dates, and C adds
    // the payment lines and observations of the chosen date.
    buildDuasVias(reciboLayoutB, false, false);
    buildDuasVias(reciboLayoutE, true, false);
    buildDuasVias(reciboLayoutC, false, true);
    buildLayoutD();
    buildLayoutF();
    buildLayoutA();
}

// Prepares the configured receipt and returns a pointer to a report owned by this object, so the
// caller must neither delete it nor use it after the object is gone. The caller has to handle
// nullptr, which means that a payee layout found no row or no paid amount. The queries stay open,
// because the bands read them during printing.
report::Report *ReciboTituloPagar::abre(const QDate &dataPagamento, const QVariant &codigoEmpresa,
                                         const std::function<QImage()> &logotipo)
{
    Q_Empresa_Report.close();
    Q_Empresa_Report.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(codigoEmpresa);
    Q_Empresa_Report.open();
    // The per-title report is left out because it has no logo element. Layout D has only the first
    // copy's logo, so the lookup for the second returns null and is skipped.
    for (report::Report *r : {&reciboLayoutB, &reciboLayoutC, &reciboLayoutD, &reciboLayoutE, &reciboLayoutF})
        for (const QString &via : {QStringLiteral("1"), QStringLiteral("2")})
            if (auto *logo = r->findAs<report::ImageElement>(QStringLiteral("ppLogo") + via); logo && logo->visible && logo->tag == 0) {
                // Marked before loading, so that each logo is tried once in the life of the
                // object: neither a failed load nor a later call asks for it again. On the first
                // call logotipo can run up to nine times, twice for four of the layouts and once
                // for layout D.
                logo->tag = 1;
                try {
                    // An empty function is allowed and leaves the image blank.
                    logo->image = logotipo ? logotipo() : QImage();
                } catch (...) {
                    // the receipt prints without the logo
                }
            }
    const QString layout = layoutConfigurado();
    // Any other setting, an empty one included, leaves this null and leads to the per-title
    // receipt at the end.
    report::Report *escolhido = layout == QLatin1String("LAYOUT_B")   ? &reciboLayoutB
                                : layout == QLatin1String("LAYOUT_F") ? &reciboLayoutF
                                : layout == QLatin1String("LAYOUT_E") ? &reciboLayoutE
                                : layout == QLatin1String("LAYOUT_C") ? &reciboLayoutC
                                : layout == QLatin1String("LAYOUT_D") ? &reciboLayoutD
                                                                      : nullptr;
    if (escolhido) {
        // a date outside 1970 up to ten years ahead is read as none
        const bool valida = dataPagamento.isValid() && dataPagamento >= QDate(1970, 1, 1)
                            && dataPagamento <= QDate::currentDate().addDays(3650);
        Q_Recibo.close();
        // With a null date the main query falls back to today for the printed issue date.
        Q_Recibo.paramByName(QStringLiteral("DATA")).setValue(valida ? QVariant(QDateTime(dataPagamento, QTime())) : QVariant());
        // For layouts C and D this is 1 and the query keeps only titles with a payment on DATA.
        // Without a valid date that comparison is never true, so those layouts find no row and the
        // result is nullptr.
        Q_Recibo.paramByName(QStringLiteral("SO_PAGOS_NA_DATA")).setValue(perguntaData(layout) ? 1 : 0);
        // Kept because historico runs later, during printing, and has to use the same date as the
        // main query.
        m_data = valida ? dataPagamento : QDate();
        Q_Recibo.open();
        // The emptiness test comes first because the payee is read from the current row. The paid
        // total of that first row's payee decides whether the receipt is offered.
        const double pago = Q_Recibo.isEmpty() ? 0 : valorPago(Q_Recibo.fieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->value());
        return pago > 0 ? escolhido : nullptr;
    }
    // The per-title receipt ignores the payment date and is returned without testing for rows or
    // payments.
    Q_Recibo_layoutA.close();
    Q_Recibo_layoutA.open();
    return &reciboPorTitulo;
}

// Total paid to one payee over its selected titles, on any date, with reversals taken back. It
// reopens Q_Pagamento on each call: once in abre, and again for each band printed by layouts B, E
// and F.
double ReciboTituloPagar::valorPago(const QVariant &codigoFornecedor)
{
    Q_Pagamento.close();
    Q_Pagamento.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(codigoFornecedor);
    Q_Pagamento.paramByName(QStringLiteral("LISTA_VALOR_LIQUIDADO")).setValue(v_lista_valor_liquidado);
    Q_Pagamento.open();
    return Q_Pagamento.fieldByName(QStringLiteral("VALOR_PAGO"))->value().toDouble();
}

// One copy's body below its top line: the paying company, the declaration, the amount in figures
// and words, the wording and the titles with their issue dates.
void ReciboTituloPagar::addCorpoVia(Band &detail, double top, const QString &s)
{
    // the paying company
    auto *logo = detail.add<report::ImageElement>(QStringLiteral("ppLogo") + s, QRectF(0, top + 8, 25, 14));
    // Scales the logo inside its 25 by 14 box without distorting it.
    logo->keepAspect = true;
    struct Campo { const char *rotulo; const char *campo; double esquerda, largura, linha; };
    // The last three numbers are the left edge, the total width including the caption, and the
    // offset from the top of the copy. Field names are aliases of Q_Empresa_Report.
    const Campo empresa[] = {
        {"", "RAZAO_SOCIAL", 28, 162, 8},          {"Filial", "FILIAL", 28, 74, 13},
        {"Endereço", "ENDERECO", 104, 86, 13},     {"Fone/Fax", "FAX", 28, 46, 18},
        {"Inscr. Est.", "INSCRICAO_ESTADUAL_FORMATADO", 76, 53, 18}, {"CNPJ", "CGC_FORMATADO", 131, 59, 18},
    };
    for (const Campo &c : empresa) {
        const QString campo = QString::fromLatin1(c.campo);
        // An empty caption means the value takes the full width and prints bold, as the company
        // name does. With a caption, 17 of the width goes to it: "Filial" starts at 28 with width
        // 74, so its value starts at 45 with width 57.
        const double rotulo = *c.rotulo ? 17 : 0;
        if (rotulo > 0)
            detail.addLabel(QStringLiteral("ppRotulo") + campo + s, QRectF(c.esquerda, top + c.linha, rotulo, 5), QString::fromUtf8(c.rotulo));
        auto *d = detail.addData(QStringLiteral("ppEmpresa") + campo + s, QRectF(c.esquerda + rotulo, top + c.linha, c.largura - rotulo, 5), campo);
        // The surrounding band reads the receipt query; without its own source the element would
        // look for company fields such as FILIAL there.
        d->source = &ppDBEmpresa;
        d->font.bold = rotulo == 0;
    }
    detail.addLabel(QStringLiteral("ppDeclaro") + s, QRectF(0, top + 24, 190, 5),
                    QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma"));
    detail.addData(QStringLiteral("ppFirma") + s, QRectF(0, top + 29, 190, 5), QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
    detail.addLabel(QStringLiteral("ppImportancia") + s, QRectF(0, top + 34, 45, 5), QStringLiteral("a importância líquida de R$"));
    // Empty until beforePrint fills it, like the words beside it, which may wrap onto a second
    // line.
    detail.addLabel(QStringLiteral("ppValorPagoTexto") + s, QRectF(45, top + 34, 30, 5), QString());
    auto *extenso = detail.addLabel(QStringLiteral("ppExtenso") + s, QRectF(75, top + 34, 115, 10), QString());
    extenso->wordWrap = true;
    // This general wording stays on layouts B and E. On C and D textosHistorico replaces it with
    // the total, partial or final form.
    detail.addLabel(QStringLiteral("ppReferente") + s, QRectF(0, top + 45, 190, 5), QStringLiteral("referente ao pagamento do(s):"));
    detail.addLabel(QStringLiteral("ppRotuloTitulos") + s, QRectF(0, top + 51, 25, 5), QStringLiteral("Título(s):"), HAlign::Left, true);
    detail.addData(QStringLiteral("ppTitulos") + s, QRectF(25, top + 51, 165, 5), QStringLiteral("NUMERO_TITULO"));
    detail.addLabel(QStringLiteral("ppRotuloEmissoes") + s, QRectF(0, top + 57, 25, 5), QStringLiteral("Emissão(ões):"), HAlign::Left, true);
    detail.addData(QStringLiteral("ppEmissoes") + s, QRectF(25, top + 57, 165, 5), QStringLiteral("EMISSAO"));
}

// One copy for each payee, with the whole receipt in the header and footer of a group on the
// payee. A payee with both settled and open titles has two rows in Q_Recibo but still gets one
// receipt, because the group changes only with CODIGO_FORNECEDOR.
void ReciboTituloPagar::buildLayoutD()
{
    reciboLayoutD.title = QStringLiteral("Recibo");
    reciboLayoutD.body.source = &ppDBRecibo;
    // Needs the query ordered by CODIGO_FORNECEDOR, as Q_Recibo is, or a payee could start more
    // than one group. Inside this method the name hides the SQL helper pagador().
    report::Group &pagador = reciboLayoutD.body.addGroup(QStringLiteral("CODIGO_FORNECEDOR"));
    Band &h = pagador.header;
    h.height = 72;
    addTopoVia(h, 0, 0);
    // The shared top line always adds the copy label, so it is hidden here; find has to succeed,
    // and so the name must match the one addTopoVia gives.
    h.find(QStringLiteral("ppVia1"))->visible = false;          // one copy only
    addCorpoVia(h, 0, QStringLiteral("1"));
    h.addLabel(QStringLiteral("ppRotuloFormas1"), QRectF(0, 63, 190, 4), QStringLiteral("Através das formas de pagamento:"), HAlign::Left, true);
    auto *formas = h.addLabel(QStringLiteral("ppFormas1"), QRectF(0, 67.5, 190, 4), QString());
    formas->wordWrap = true;
    // The list has no line limit in this layout, so the label may grow with the number of
    // payments.
    formas->stretch = true;
    formas->font.pointSize = 7;
    // The limit 0 prints all payments of the date, which the stretching label above allows.
    h.beforePrint = [this] { textosHistorico(reciboLayoutD, 0); };
    // The closing sentence and signature go into the footer, apart from the header that holds the
    // payment list of varying length.
    Band &f = pagador.footer;
    f.height = 50;
    f.addLabel(QStringLiteral("ppEncerramento1"), QRectF(0, 2, 190, 10), encerramentoQuitacao)->wordWrap = true;
    f.addData(QStringLiteral("ppCidade1"), QRectF(0, 14, 57, 5), QStringLiteral("CIDADE_EMPRESA"), QString(), HAlign::Right);
    f.addLabel(QStringLiteral("ppVirgula1"), QRectF(57, 14, 3, 5), QStringLiteral(","));
    f.addData(QStringLiteral("ppAtualEmissao1"), QRectF(61, 14, 80, 5), QStringLiteral("ATUAL_EMISSAO"));
    addAssinatura(f, 27, QStringLiteral("1"), true);
    // The group bands carry all content, so the rows themselves must take no space.
    reciboLayoutD.body.detail.height = 0;
}

// Puts two equal copies on one detail band, each 135 high, the second starting at 135. Each row of
// Q_Recibo therefore prints one sheet's worth of two copies. The two flags add the due dates or
// the history blocks of the chosen date, and the history flag also decides which beforePrint fills
// the labels.
void ReciboTituloPagar::buildDuasVias(report::Report &recibo, bool comVencimento, bool comHistorico)
{
    // layout C's payment and observation blocks push the closing lines down
    const double desloc = comHistorico ? 14 : 0;
    recibo.title = QStringLiteral("Recibo");
    recibo.body.source = &ppDBRecibo;
    Band &detail = recibo.body.detail;
    detail.height = 270;
    for (int via = 0; via < 2; ++via) {
        const double top = via * 135;
        const QString s = QString::number(via + 1);
        addTopoVia(detail, top, via);
        addCorpoVia(detail, top, s);
        if (comVencimento) {
            detail.addLabel(QStringLiteral("ppRotuloVencimentos") + s, QRectF(0, top + 61.5, 25, 4), QStringLiteral("Vencimento(s):"),
                            HAlign::Left, true);
            detail.addData(QStringLiteral("ppVencimentos") + s, QRectF(25, top + 61.5, 165, 4), QStringLiteral("VENCIMENTO"));
        }
        if (comHistorico) {
            detail.addLabel(QStringLiteral("ppRotuloFormas") + s, QRectF(0, top + 62, 120, 4), QStringLiteral("Através das formas de pagamento:"),
                            HAlign::Left, true);
            detail.addLabel(QStringLiteral("ppRotuloObservacoes") + s, QRectF(122, top + 62, 68, 4), QStringLiteral("Observações:"),
                            HAlign::Left, true);
            // Payments take the left 120 and observations the right 68, starting at 122. Both
            // blocks end at 77 below the top of the copy, and the shifted closing text starts at
            // 79.
            for (const char *bloco : {"ppFormas", "ppObservacoes"}) {
                const bool formas = QLatin1String(bloco) == QLatin1String("ppFormas");
                auto *l = detail.addLabel(QLatin1String(bloco) + s, QRectF(formas ? 0 : 122, top + 66, formas ? 120 : 68, 11), QString());
                l->wordWrap = true;
                l->font.pointSize = 6;
            }
        }
        auto *fim = detail.addLabel(QStringLiteral("ppEncerramento") + s, QRectF(0, top + 65 + desloc, 190, 10), encerramentoQuitacao);
        fim->wordWrap = true;
        detail.addData(QStringLiteral("ppCidade") + s, QRectF(0, top + 78 + desloc, 57, 5), QStringLiteral("CIDADE_EMPRESA"), QString(),
                       HAlign::Right);
        detail.addLabel(QStringLiteral("ppVirgula") + s, QRectF(57, top + 78 + desloc, 3, 5), QStringLiteral(","));
        detail.addData(QStringLiteral("ppAtualEmissao") + s, QRectF(61, top + 78 + desloc, 80, 5), QStringLiteral("ATUAL_EMISSAO"));
        addAssinatura(detail, top + 95 + desloc, s, true);
    }
    if (comHistorico) {
        // The limit of four lines goes with the fixed height of 11 and the small type; unlike
        // layout D, this block does not stretch. Capturing recibo by reference is sound because it
        // refers to a member report, which outlives this call.
        detail.beforePrint = [this, &recibo] { textosHistorico(recibo, 4); };
        // Leaves before the general callback below, which would otherwise replace the one just
        // set.
        return;
    }
    // Each payee's own paid total and the title value in words.
    detail.beforePrint = [this, &recibo] {
        const int row = ppDBRecibo.currentRow();
        auto value = [&](const char *f) { return ppDBRecibo.value(row, ppDBRecibo.columnIndex(QString::fromLatin1(f))); };
        // Asked again for each row, since abre only looked at the first payee.
        const double pago = valorPago(value("CODIGO_FORNECEDOR"));
        const QString words = QStringLiteral("(") + extensoValor.Texto(value("VALOR_TITULO").toDouble()) + QStringLiteral(")");
        for (const QString &s : {QStringLiteral("1"), QStringLiteral("2")}) {
            // These lookups are not tested for null, so the labels must exist in both copies under
            // the names addTopoVia and addCorpoVia give them.
            recibo.findAs<report::Label>(QStringLiteral("ppValorPago") + s)->text = moeda(pago);
            recibo.findAs<report::Label>(QStringLiteral("ppValorPagoTexto") + s)->text = moeda(pago);
            recibo.findAs<report::Label>(QStringLiteral("ppExtenso") + s)->text = words;
        }
    };
}

// Two copies on one detail band like buildDuasVias, but with its own body: it starts with the
// declaration, lists the title observations and payment forms, and has no payee address. It shares
// only the top line and the signature block with the other layouts.
void ReciboTituloPagar::buildLayoutF()
{
    reciboLayoutF.title = QStringLiteral("Recibo");
    reciboLayoutF.body.source = &ppDBRecibo;
    Band &detail = reciboLayoutF.body.detail;
    detail.height = 270;
    for (int via = 0; via < 2; ++via) {
        const double top = via * 135;
        const QString s = QString::number(via + 1);
        // Binds an element to the company query instead of the band's receipt query; the copy
        // number is added to the name here.
        auto empresa = [&](const QString &nome, const QRectF &rect, const QString &campo) {
            detail.addData(nome + s, rect, campo)->source = &ppDBEmpresa;
        };
        auto rotulo = [&](const QString &nome, const QRectF &rect, const QString &texto) {
            detail.addLabel(nome + s, rect, texto, HAlign::Left, true);
        };
        addTopoVia(detail, top, via);
        detail.add<report::ImageElement>(QStringLiteral("ppLogo") + s, QRectF(0, top + 8, 25, 14))->keepAspect = true;
        detail.addLabel(QStringLiteral("ppDeclaro") + s, QRectF(28, top + 8, 162, 5),
                        QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa "));
        empresa(QStringLiteral("ppEmpresa"), QRectF(28, top + 13, 162, 5), QStringLiteral("RAZAO_SOCIAL"));
        rotulo(QStringLiteral("ppRotuloCnpjEmpresa"), QRectF(28, top + 18, 12, 5), QStringLiteral("CNPJ:"));
        empresa(QStringLiteral("ppCnpjEmpresa"), QRectF(40, top + 18, 55, 5), QStringLiteral("CGC_FORMATADO"));
        rotulo(QStringLiteral("ppRotuloInscricao"), QRectF(97, top + 18, 35, 5), QStringLiteral("Inscrição Estadual"));
        empresa(QStringLiteral("ppInscricao"), QRectF(132, top + 18, 58, 5), QStringLiteral("INSCRICAO_ESTADUAL_FORMATADO"));
        detail.addLabel(QStringLiteral("ppImportancia") + s, QRectF(0, top + 25, 45, 5), QStringLiteral("a importância líquida de R$"));
        detail.addLabel(QStringLiteral("ppValorPagoTexto") + s, QRectF(45, top + 25, 30, 5), QString());
        detail.addLabel(QStringLiteral("ppExtenso") + s, QRectF(75, top + 25, 115, 10), QString())->wordWrap = true;
        // The last number is the offset from the top of the copy. The three fields come from the
        // receipt row, where the SQL has already joined the values of several titles into one
        // text.
        struct Linha { const char *nome; const char *rotulo; const char *campo; double linha; };
        const Linha linhas[] = {{"ppEmissoes", "Data de Emissão:", "EMISSAO", 36}, {"ppTitulos", "Título(s):", "NUMERO_TITULO", 41},
                                {"ppObservacao", "Observação:", "OBSERVACAO", 46}};
        for (const Linha &l : linhas) {
            rotulo(QStringLiteral("ppRotulo") + QLatin1String(l.nome), QRectF(0, top + l.linha, 30, 5), QString::fromUtf8(l.rotulo));
            detail.addData(QLatin1String(l.nome) + s, QRectF(30, top + l.linha, 160, 5), QString::fromLatin1(l.campo));
        }
        rotulo(QStringLiteral("ppRotuloFormas"), QRectF(0, top + 52, 80, 5), QStringLiteral("Através das formas de Pagamento:"));
        // Fixed at 22 high, between the caption above and the closing sentence at 80, and filled
        // with one line per payment.
        auto *formas = detail.addLabel(QStringLiteral("ppFormas") + s, QRectF(0, top + 57, 190, 22), QString());
        formas->wordWrap = true;
        formas->font.pointSize = 7;
        // Empty here because the sentence depends on the row being printed.
        detail.addLabel(QStringLiteral("ppEncerramento") + s, QRectF(0, top + 80, 190, 10), QString())->wordWrap = true;
        empresa(QStringLiteral("ppCidadeUf"), QRectF(0, top + 91, 57, 5), QStringLiteral("CIDADE_UF"));
        detail.addLabel(QStringLiteral("ppVirgula") + s, QRectF(57, top + 91, 3, 5), QStringLiteral(","));
        detail.addData(QStringLiteral("ppAtualEmissao") + s, QRectF(61, top + 91, 80, 5), QStringLiteral("ATUAL_EMISSAO"));
        // Without address and city, the name and tax number follow each other directly.
        addAssinatura(detail, top + 108, s, false);
    }
    // Per payee: its paid total and payment forms, the value in words, and the closing sentence
    // that gives full discharge only for settled titles.
    detail.beforePrint = [this] {
        const int row = ppDBRecibo.currentRow();
        auto value = [&](const char *f) { return ppDBRecibo.value(row, ppDBRecibo.columnIndex(QString::fromLatin1(f))); };
        const QString words = QStringLiteral("(") + extensoValor.Texto(value("VALOR_TITULO").toDouble()) + QStringLiteral(")");
        // Q_Recibo groups by BAIXA_LIQUIDADA, so a row holds either settled titles only or open
        // ones only, and one closing sentence is right for all of them. Value 1 brings the full
        // discharge, 0 the short sentence.
        const QString fim = value("BAIXA_LIQUIDADA").toString() != QLatin1String("0") ? encerramentoQuitacao : quitacaoParcial;
        const QString formas = formasPagamento(value("CODIGO_FORNECEDOR"));
        const double pago = valorPago(value("CODIGO_FORNECEDOR"));
        for (const QString &s : {QStringLiteral("1"), QStringLiteral("2")}) {
            // As in buildDuasVias, these lookups are not tested for null, so the five label names
            // have to match the ones created above in both copies.
            reciboLayoutF.findAs<report::Label>(QStringLiteral("ppValorPago") + s)->text = moeda(pago);
            reciboLayoutF.findAs<report::Label>(QStringLiteral("ppValorPagoTexto") + s)->text = moeda(pago);
            reciboLayoutF.findAs<report::Label>(QStringLiteral("ppExtenso") + s)->text = words;
            reciboLayoutF.findAs<report::Label>(QStringLiteral("ppEncerramento") + s)->text = fim;
            reciboLayoutF.findAs<report::Label>(QStringLiteral("ppFormas") + s)->text = formas;
        }
    };
}

// Lays out one receipt per title in a group header, fed by ppDBReciboLayoutA instead of
// ppDBRecibo. Amounts come from the title itself, so this layout uses none of the payment queries.
void ReciboTituloPagar::buildLayoutA()
{
    reciboPorTitulo.title = QStringLiteral("Recibo");
    reciboPorTitulo.body.source = &ppDBReciboLayoutA;
    report::Group &titulo = reciboPorTitulo.body.addGroup(QStringLiteral("NUMERO_TITULO"));
    Band &h = titulo.header;
    h.height = 120;
    h.addLabel(QStringLiteral("ppRecibo"), QRectF(0, 0, 190, 8), QStringLiteral("R E C I B O"), HAlign::Center, true)->font.pointSize = 14;
    h.addData(QStringLiteral("ppRecebemos"), QRectF(0, 12, 190, 5), QStringLiteral("RECEBEMOS_DE"));
    h.addLabel(QStringLiteral("ppRotuloImportancia"), QRectF(0, 18, 35, 5), QStringLiteral("A Importância de :"));
    auto *extenso = h.addLabel(QStringLiteral("ppExtensoA"), QRectF(35, 18, 155, 10), QString());
    extenso->wordWrap = true;
    h.addLabel(QStringLiteral("ppRotuloReferente"), QRectF(0, 30, 25, 5), QStringLiteral("Referente a:"));
    h.addData(QStringLiteral("ppReferenteA"), QRectF(25, 30, 165, 5), QStringLiteral("NUMERO_TITULO"));
    struct Linha { const char *rotulo; const char *campo; };
    // The field name also serves as the end of the element names, giving "ppRotuloVALOR",
    // "ppRSVALOR" and "ppVALOR" for the first row.
    const Linha linhas[] = {{"VALOR .....................", "VALOR"}, {"ACRÉSCIMOS..........", "ACRESCIMOS"},
                            {"DESCONTOS...........", "DESCONTOS"}, {"LÍQUIDO...................", "VALOR_LIQUIDO"}};
    double top = 38;
    for (const Linha &l : linhas) {
        const QString campo = QString::fromLatin1(l.campo);
        h.addLabel(QStringLiteral("ppRotulo") + campo, QRectF(0, top, 50, 5), QString::fromUtf8(l.rotulo));
        h.addLabel(QStringLiteral("ppRS") + campo, QRectF(50, top, 8, 5), QStringLiteral("R$"));
        h.addData(QStringLiteral("pp") + campo, QRectF(58, top, 35, 5), campo, formatoValor, HAlign::Right);
        top += 6;
    }
    const Linha banco[] = {{"BANCO", "CODIGO_BANCO"}, {"AGENCIA", "CODIGO_AGENCIA"}, {"C/ CORRENTE", "CONTA_CORRENTE_FORNECEDOR"}};
    // After four rows of 6 from 38, top is 62, and 62 - 24 = 38 puts the bank data beside the
    // value rows at 38, 44 and 50. Adding or removing a value row changes that offset.
    for (const Linha &l : banco) {
        const QString campo = QString::fromLatin1(l.campo);
        h.addLabel(QStringLiteral("ppRotulo") + campo, QRectF(110, top - 24, 25, 5), QString::fromUtf8(l.rotulo));
        h.addData(QStringLiteral("pp") + campo, QRectF(135, top - 24, 55, 5), campo);
        top += 6;
    }
    // Set anew because the loop above moved it; the payee block starts below the value rows
    // whatever their count was.
    top = 70;
    h.addData(QStringLiteral("ppNomeA"), QRectF(0, top, 190, 5), QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    h.addData(QStringLiteral("ppEnderecoA"), QRectF(0, top + 6, 190, 5), QStringLiteral("ENDERECO_FORNECEDOR"));
    h.addData(QStringLiteral("ppCidadeA"), QRectF(0, top + 12, 80, 5), QStringLiteral("CIDADE_FORNECEDOR"));
    h.addData(QStringLiteral("ppUFA"), QRectF(80, top + 12, 10, 5), QStringLiteral("UF"));
    h.addLabel(QStringLiteral("ppRotuloCnpjA"), QRectF(0, top + 18, 22, 5), QStringLiteral("CNPJ/CPF:"));
    h.addData(QStringLiteral("ppCnpjA"), QRectF(22, top + 18, 60, 5), QStringLiteral("CNPJ"));
    h.addLabel(QStringLiteral("ppRotuloFoneA"), QRectF(90, top + 18, 15, 5), QStringLiteral("FONE:"));
    h.addData(QStringLiteral("ppFoneA"), QRectF(105, top + 18, 60, 5), QStringLiteral("FONE"));
    h.addData(QStringLiteral("ppVencimentoDesc"), QRectF(0, top + 30, 190, 5), QStringLiteral("DATA_VENCIMENTO_DESC"), QString(), HAlign::Right);
    // The words come from VALOR, the same field as the first value row, and not from the net
    // value. The row has to be read from ppDBReciboLayoutA, because ppDBRecibo belongs to the
    // query of the payee layouts.
    h.beforePrint = [this] {
        const int row = ppDBReciboLayoutA.currentRow();
        const double valor = ppDBReciboLayoutA.value(row, ppDBReciboLayoutA.columnIndex(QStringLiteral("VALOR"))).toDouble();
        reciboPorTitulo.findAs<report::Label>(QStringLiteral("ppExtensoA"))->text =
            QStringLiteral("(") + extensoValor.Texto(valor) + QStringLiteral(")");
    };
    // As in layout D, the header holds everything and the detail rows take no space.
    reciboPorTitulo.body.detail.height = 0;
}
