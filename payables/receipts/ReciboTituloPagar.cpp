#include "payables/receipts/ReciboTituloPagar.h"

#include "frame/SharedRoutines.h"
#include "platform/report/Format.h"

#include <QDateTime>

using report::Band;
using report::HAlign;

namespace {

const QString formatoValor = QStringLiteral("#,##0.00");
const QString encerramentoQuitacao =
    QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ");

// The payee of a title: the customer when the title has one, else the supplier.
QString pagador(const QString &coluna)
{
    return QStringLiteral("CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN L.%1 ELSE F.%1 END").arg(coluna);
}

const QString titulosSelecionados =
    QStringLiteral("T.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM KELMO.CLAUSULA_IN C WHERE C.CHAVE = 0)");

QString moeda(const QVariant &v) { return report::formatNumber(formatoValor, v.toDouble()); }

// Whole days from one date to another.
QString dias(const QString &de, const QString &ate)
{
    return QStringLiteral("KELMO_FIN.PKG_TITULO_PAGAR_LISTA.DIAS_ENTRE(%1, %2)").arg(de, ate);
}

// Additions: the fine once the original due date has passed, the daily charge for each day
// since it, and the interest.
const QString acrescimos =
    QStringLiteral("CASE WHEN %1 > 0 THEN NVL(T.MULTA, 0) ELSE 0 END + NVL(T.MORA_DIARIA, 0) * GREATEST(%1, 0) + NVL(T.VALOR_JUROS, 0)")
        .arg(dias(QStringLiteral("T.DATA_VENCIMENTO_ORIGINAL"), QStringLiteral("SYSDATE")));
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
    const QString reversal = QStringLiteral(
        "        SELECT ET.SEQUENCIAL_TITULO_PAGAR, M.DATA, '%1' DESCRICAO, '(' || M.ESPECIE || ') ' || M.DOCUMENTO DOCUMENTO, %2M.VALOR VALOR"
        " FROM KELMO_FIN.ESTORNO_PAGAMENTO_TITULO ET JOIN KELMO_FIN.ESTORNO_PAGAMENTO E ON E.ID_ESTORNO_PAGAMENTO = ET.ID_ESTORNO_PAGAMENTO"
        " JOIN KELMO_FIN.MOVIMENTO_BANCARIO M ON M.ID_MOVIMENTO_BANCARIO = E.%3");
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
    const QString s = QString::number(via + 1);
    detail.addLabel(QStringLiteral("ppVia") + s, QRectF(170, top, 20, 6), via == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"),
                    HAlign::Right, true);
    detail.addLabel(QStringLiteral("ppTitulo") + s, QRectF(0, top, 60, 8), QStringLiteral("  Recibo"), HAlign::Left, true)->font.pointSize = 14;
    detail.addLabel(QStringLiteral("ppRotuloValor") + s, QRectF(88, top + 1, 32, 5), QStringLiteral("Valor Recebido"), HAlign::Left, true);
    detail.addLabel(QStringLiteral("ppRS") + s, QRectF(120, top + 1, 8, 5), QStringLiteral("R$"));
    detail.addLabel(QStringLiteral("ppValorPago") + s, QRectF(128, top + 1, 40, 5), QString(), HAlign::Right, true);
}

// The payee's signature, name (address and city when asked) and tax number, from `top` down.
void addAssinatura(Band &detail, double top, const QString &s, bool comEndereco)
{
    detail.addLine(QStringLiteral("ppLinhaAssinatura") + s, QRectF(0, top, 100, 0));
    detail.addLabel(QStringLiteral("ppAssinatura") + s, QRectF(0, top + 1, 40, 5), QStringLiteral("Assinatura"));
    struct Linha { const char *rotulo; const char *nome; const char *campo; };
    const Linha linhas[] = {{"Nome", "ppNome", "RAZAO_SOCIAL_FORNECEDOR"}, {"Endereço", "ppEndereco", "ENDERECO_FORNECEDOR"},
                            {"Cidade", "ppCidadeFornecedor", "CIDADE_FORNECEDOR"}, {"CPF/CNPJ:", "ppCnpj", "CNPJ"}};
    double linha = top + 7;
    for (const Linha &l : linhas) {
        const QString campo = QString::fromLatin1(l.campo);
        if (!comEndereco && (campo == QLatin1String("ENDERECO_FORNECEDOR") || campo == QLatin1String("CIDADE_FORNECEDOR")))
            continue;
        detail.addLabel(QStringLiteral("ppRotulo") + QLatin1String(l.nome + 2) + s, QRectF(0, linha, 20, 5), QString::fromUtf8(l.rotulo));
        detail.addData(QLatin1String(l.nome) + s, QRectF(20, linha, 170, 5), campo);
        linha += 5;
    }
}

const QString quitacaoParcial = QStringLiteral("Por ser verdade, firmo o presente recibo. ");

} // namespace

QString ReciboTituloPagar::linhaFormaPagamento(const QString &descricao, const QString &documento, const QDate &data, double valor)
{
    return QStringLiteral("Tipo: ") + descricao.leftJustified(30) + QStringLiteral("Documento: ") + documento.leftJustified(35)
           + QStringLiteral("Data: ") + data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  Valor : ") + moeda(valor);
}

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

ReciboTituloPagar::ReciboTituloPagar()
    : ppDBRecibo(&Q_Recibo), ppDBReciboLayoutA(&Q_Recibo_layoutA), ppDBEmpresa(&Q_Empresa_Report)
{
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
        QStringLiteral("       AND T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KELMO.EMPRESAS_PERMITIDAS EP)) X"),
        QStringLiteral("GROUP BY X.CODIGO_EMPRESA, X.TIPO_PESSOA, X.CODIGO_FORNECEDOR, X.RAZAO_SOCIAL_FORNECEDOR, X.ENDERECO_FORNECEDOR,"),
        QStringLiteral("  X.UF, X.CIDADE_FORNECEDOR, X.CNPJ, X.FONE, X.CODIGO_BANCO, X.CODIGO_AGENCIA, X.CONTA_CORRENTE_FORNECEDOR,"),
        QStringLiteral("  X.RAZAO_SOCIAL_EMPRESA, X.CIDADE_EMPRESA, X.CGC, X.BAIXA_LIQUIDADA"),
        QStringLiteral("ORDER BY X.CODIGO_FORNECEDOR, X.BAIXA_LIQUIDADA")});

    const QString doPagador =
        QStringLiteral(" WHERE %1 AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR").arg(titulosSelecionados);
    Q_Pagamento.setSql(QStringList{QStringLiteral("SELECT /*PRG #4043*/ NVL(SUM(PG.VALOR), 0) VALOR_PAGO")} + pagamentos()
                       + QStringList{doPagador, QStringLiteral("   AND :LISTA_VALOR_LIQUIDADO = 'N'")});
    Q_FormaPagamento.setSql(QStringList{QStringLiteral("SELECT /*PRG #4043*/ PG.DESCRICAO, PG.DOCUMENTO, PG.DATA, PG.VALOR")}
                            + pagamentos()
                            + QStringList{doPagador, QStringLiteral("   AND :LISTA_VALOR_LIQUIDADO = 'N'"),
                                          QStringLiteral("ORDER BY PG.DATA, PG.DOCUMENTO")});

    Q_Empresa_Report.setSql(QStringList{
        QStringLiteral("SELECT /*PRG #4043*/ E.RAZAO_SOCIAL, E.UF, E.ENDERECO || ', ' || E.NUMERO FILIAL,"),
        QStringLiteral("  E.CIDADE || '-' || E.CEP ENDERECO, E.CIDADE, E.CIDADE || ' - ' || E.UF CIDADE_UF, E.FONE FAX, E.CGC,"),
        QStringLiteral("  CASE WHEN LENGTH(E.CGC) = 14 THEN KELMO.FORMATA_CNPJ(E.CGC) ELSE KELMO.FORMATA_CPF(E.CGC) END CGC_FORMATADO,"),
        QStringLiteral("  E.INSCRICAO_ESTADUAL, KELMO.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_FORMATADO"),
        QStringLiteral("FROM KELMO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA")});

    Q_Recibo_layoutA.setSql(QStringList{
        QStringLiteral("SELECT /*PRG #4043*/ T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.VALOR,"),
        QStringLiteral("  NVL(T.MULTA, 0) + NVL(T.JUROS_MORA, 0) ACRESCIMOS, NVL(T.DESCONTO, 0) + NVL(T.ABATIMENTO, 0) DESCONTOS,"),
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

    buildDuasVias(reciboLayoutB, false);
    buildDuasVias(reciboLayoutE, true);
    buildLayoutF();
    buildLayoutA();
}

report::Report *ReciboTituloPagar::abre(const QDate &dataPagamento, const QVariant &codigoEmpresa,
                                         const std::function<QImage()> &logotipo)
{
    Q_Empresa_Report.close();
    Q_Empresa_Report.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(codigoEmpresa);
    Q_Empresa_Report.open();
    for (report::Report *r : {&reciboLayoutB, &reciboLayoutE, &reciboLayoutF})
        for (const QString &via : {QStringLiteral("1"), QStringLiteral("2")})
            if (auto *logo = r->findAs<report::ImageElement>(QStringLiteral("ppLogo") + via); logo && logo->visible && logo->tag == 0) {
                logo->tag = 1;
                try {
                    logo->image = logotipo ? logotipo() : QImage();
                } catch (...) {
                    // the receipt prints without the logo
                }
            }
    const QString layout = LeConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString().trimmed().toUpper();
    report::Report *escolhido = layout == QLatin1String("LAYOUT_B")   ? &reciboLayoutB
                                : layout == QLatin1String("LAYOUT_F") ? &reciboLayoutF
                                : layout == QLatin1String("LAYOUT_E") ? &reciboLayoutE
                                                                      : nullptr;
    if (escolhido) {
        // a date outside 1970 up to ten years ahead is read as none
        const bool valida = dataPagamento.isValid() && dataPagamento >= QDate(1970, 1, 1)
                            && dataPagamento <= QDate::currentDate().addDays(3650);
        Q_Recibo.close();
        Q_Recibo.paramByName(QStringLiteral("DATA")).setValue(valida ? QVariant(QDateTime(dataPagamento, QTime())) : QVariant());
        Q_Recibo.open();
        const double pago = Q_Recibo.isEmpty() ? 0 : valorPago(Q_Recibo.fieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->value());
        return pago > 0 ? escolhido : nullptr;
    }
    Q_Recibo_layoutA.close();
    Q_Recibo_layoutA.open();
    return &reciboPorTitulo;
}

double ReciboTituloPagar::valorPago(const QVariant &codigoFornecedor)
{
    Q_Pagamento.close();
    Q_Pagamento.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(codigoFornecedor);
    Q_Pagamento.paramByName(QStringLiteral("LISTA_VALOR_LIQUIDADO")).setValue(v_lista_valor_liquidado);
    Q_Pagamento.open();
    return Q_Pagamento.fieldByName(QStringLiteral("VALOR_PAGO"))->value().toDouble();
}

void ReciboTituloPagar::buildDuasVias(report::Report &recibo, bool comVencimento)
{
    recibo.title = QStringLiteral("Recibo");
    recibo.body.source = &ppDBRecibo;
    Band &detail = recibo.body.detail;
    detail.height = 270;
    for (int via = 0; via < 2; ++via) {
        const double top = via * 135;
        const QString s = QString::number(via + 1);
        addTopoVia(detail, top, via);
        // the paying company
        auto *logo = detail.add<report::ImageElement>(QStringLiteral("ppLogo") + s, QRectF(0, top + 8, 25, 14));
        logo->keepAspect = true;
        struct Campo { const char *rotulo; const char *campo; double esquerda, largura, linha; };
        const Campo empresa[] = {
            {"", "RAZAO_SOCIAL", 28, 162, 8},          {"Filial", "FILIAL", 28, 74, 13},
            {"Endereço", "ENDERECO", 104, 86, 13},     {"Fone/Fax", "FAX", 28, 46, 18},
            {"Inscr. Est.", "INSCRICAO_ESTADUAL_FORMATADO", 76, 53, 18}, {"CNPJ", "CGC_FORMATADO", 131, 59, 18},
        };
        for (const Campo &c : empresa) {
            const QString campo = QString::fromLatin1(c.campo);
            const double rotulo = *c.rotulo ? 17 : 0;
            if (rotulo > 0)
                detail.addLabel(QStringLiteral("ppRotulo") + campo + s, QRectF(c.esquerda, top + c.linha, rotulo, 5), QString::fromUtf8(c.rotulo));
            auto *d = detail.addData(QStringLiteral("ppEmpresa") + campo + s, QRectF(c.esquerda + rotulo, top + c.linha, c.largura - rotulo, 5), campo);
            d->source = &ppDBEmpresa;
            d->font.bold = rotulo == 0;
        }
        detail.addLabel(QStringLiteral("ppDeclaro") + s, QRectF(0, top + 24, 190, 5),
                        QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma"));
        detail.addData(QStringLiteral("ppFirma") + s, QRectF(0, top + 29, 190, 5), QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
        detail.addLabel(QStringLiteral("ppImportancia") + s, QRectF(0, top + 34, 45, 5), QStringLiteral("a importância líquida de R$"));
        detail.addLabel(QStringLiteral("ppValorPagoTexto") + s, QRectF(45, top + 34, 30, 5), QString());
        auto *extenso = detail.addLabel(QStringLiteral("ppExtenso") + s, QRectF(75, top + 34, 115, 10), QString());
        extenso->wordWrap = true;
        detail.addLabel(QStringLiteral("ppReferente") + s, QRectF(0, top + 45, 190, 5), QStringLiteral("referente ao pagamento do(s):"));
        detail.addLabel(QStringLiteral("ppRotuloTitulos") + s, QRectF(0, top + 51, 25, 5), QStringLiteral("Título(s):"), HAlign::Left, true);
        detail.addData(QStringLiteral("ppTitulos") + s, QRectF(25, top + 51, 165, 5), QStringLiteral("NUMERO_TITULO"));
        detail.addLabel(QStringLiteral("ppRotuloEmissoes") + s, QRectF(0, top + 57, 25, 5), QStringLiteral("Emissão(ões):"), HAlign::Left, true);
        detail.addData(QStringLiteral("ppEmissoes") + s, QRectF(25, top + 57, 165, 5), QStringLiteral("EMISSAO"));
        if (comVencimento) {
            detail.addLabel(QStringLiteral("ppRotuloVencimentos") + s, QRectF(0, top + 61.5, 25, 4), QStringLiteral("Vencimento(s):"),
                            HAlign::Left, true);
            detail.addData(QStringLiteral("ppVencimentos") + s, QRectF(25, top + 61.5, 165, 4), QStringLiteral("VENCIMENTO"));
        }
        auto *fim = detail.addLabel(QStringLiteral("ppEncerramento") + s, QRectF(0, top + 65, 190, 10), encerramentoQuitacao);
        fim->wordWrap = true;
        detail.addData(QStringLiteral("ppCidade") + s, QRectF(0, top + 78, 57, 5), QStringLiteral("CIDADE_EMPRESA"), QString(), HAlign::Right);
        detail.addLabel(QStringLiteral("ppVirgula") + s, QRectF(57, top + 78, 3, 5), QStringLiteral(","));
        detail.addData(QStringLiteral("ppAtualEmissao") + s, QRectF(61, top + 78, 80, 5), QStringLiteral("ATUAL_EMISSAO"));
        addAssinatura(detail, top + 95, s, true);
    }
    // Each payee's own paid total and the title value in words.
    detail.beforePrint = [this, &recibo] {
        const int row = ppDBRecibo.currentRow();
        auto value = [&](const char *f) { return ppDBRecibo.value(row, ppDBRecibo.columnIndex(QString::fromLatin1(f))); };
        const double pago = valorPago(value("CODIGO_FORNECEDOR"));
        const QString words = QStringLiteral("(") + extensoValor.Texto(value("VALOR_TITULO").toDouble()) + QStringLiteral(")");
        for (const QString &s : {QStringLiteral("1"), QStringLiteral("2")}) {
            recibo.findAs<report::Label>(QStringLiteral("ppValorPago") + s)->text = moeda(pago);
            recibo.findAs<report::Label>(QStringLiteral("ppValorPagoTexto") + s)->text = moeda(pago);
            recibo.findAs<report::Label>(QStringLiteral("ppExtenso") + s)->text = words;
        }
    };
}

void ReciboTituloPagar::buildLayoutF()
{
    reciboLayoutF.title = QStringLiteral("Recibo");
    reciboLayoutF.body.source = &ppDBRecibo;
    Band &detail = reciboLayoutF.body.detail;
    detail.height = 270;
    for (int via = 0; via < 2; ++via) {
        const double top = via * 135;
        const QString s = QString::number(via + 1);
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
        struct Linha { const char *nome; const char *rotulo; const char *campo; double linha; };
        const Linha linhas[] = {{"ppEmissoes", "Data de Emissão:", "EMISSAO", 36}, {"ppTitulos", "Título(s):", "NUMERO_TITULO", 41},
                                {"ppObservacao", "Observação:", "OBSERVACAO", 46}};
        for (const Linha &l : linhas) {
            rotulo(QStringLiteral("ppRotulo") + QLatin1String(l.nome), QRectF(0, top + l.linha, 30, 5), QString::fromUtf8(l.rotulo));
            detail.addData(QLatin1String(l.nome) + s, QRectF(30, top + l.linha, 160, 5), QString::fromLatin1(l.campo));
        }
        rotulo(QStringLiteral("ppRotuloFormas"), QRectF(0, top + 52, 80, 5), QStringLiteral("Através das formas de Pagamento:"));
        auto *formas = detail.addLabel(QStringLiteral("ppFormas") + s, QRectF(0, top + 57, 190, 22), QString());
        formas->wordWrap = true;
        formas->font.pointSize = 7;
        detail.addLabel(QStringLiteral("ppEncerramento") + s, QRectF(0, top + 80, 190, 10), QString())->wordWrap = true;
        empresa(QStringLiteral("ppCidadeUf"), QRectF(0, top + 91, 57, 5), QStringLiteral("CIDADE_UF"));
        detail.addLabel(QStringLiteral("ppVirgula") + s, QRectF(57, top + 91, 3, 5), QStringLiteral(","));
        detail.addData(QStringLiteral("ppAtualEmissao") + s, QRectF(61, top + 91, 80, 5), QStringLiteral("ATUAL_EMISSAO"));
        addAssinatura(detail, top + 108, s, false);
    }
    // Per payee: its paid total and payment forms, the value in words, and the closing sentence
    // that gives full discharge only for settled titles.
    detail.beforePrint = [this] {
        const int row = ppDBRecibo.currentRow();
        auto value = [&](const char *f) { return ppDBRecibo.value(row, ppDBRecibo.columnIndex(QString::fromLatin1(f))); };
        const QString words = QStringLiteral("(") + extensoValor.Texto(value("VALOR_TITULO").toDouble()) + QStringLiteral(")");
        const QString fim = value("BAIXA_LIQUIDADA").toString() != QLatin1String("0") ? encerramentoQuitacao : quitacaoParcial;
        const QString formas = formasPagamento(value("CODIGO_FORNECEDOR"));
        const double pago = valorPago(value("CODIGO_FORNECEDOR"));
        for (const QString &s : {QStringLiteral("1"), QStringLiteral("2")}) {
            reciboLayoutF.findAs<report::Label>(QStringLiteral("ppValorPago") + s)->text = moeda(pago);
            reciboLayoutF.findAs<report::Label>(QStringLiteral("ppValorPagoTexto") + s)->text = moeda(pago);
            reciboLayoutF.findAs<report::Label>(QStringLiteral("ppExtenso") + s)->text = words;
            reciboLayoutF.findAs<report::Label>(QStringLiteral("ppEncerramento") + s)->text = fim;
            reciboLayoutF.findAs<report::Label>(QStringLiteral("ppFormas") + s)->text = formas;
        }
    };
}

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
    for (const Linha &l : banco) {
        const QString campo = QString::fromLatin1(l.campo);
        h.addLabel(QStringLiteral("ppRotulo") + campo, QRectF(110, top - 24, 25, 5), QString::fromUtf8(l.rotulo));
        h.addData(QStringLiteral("pp") + campo, QRectF(135, top - 24, 55, 5), campo);
        top += 6;
    }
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
    h.beforePrint = [this] {
        const int row = ppDBReciboLayoutA.currentRow();
        const double valor = ppDBReciboLayoutA.value(row, ppDBReciboLayoutA.columnIndex(QStringLiteral("VALOR"))).toDouble();
        reciboPorTitulo.findAs<report::Label>(QStringLiteral("ppExtensoA"))->text =
            QStringLiteral("(") + extensoValor.Texto(valor) + QStringLiteral(")");
    };
    reciboPorTitulo.body.detail.height = 0;
}
