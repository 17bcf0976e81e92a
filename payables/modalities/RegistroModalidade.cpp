/*
 * Reads, prepares and checks the payment records of one title payable. ligaRegistros wires the
 * flow to a query: it sets the select, has novoRegistro fill an inserted record and has
 * antesDeGravar check a record before it is posted. colunasRegistro is the one list behind both
 * the select and the statements that preparaGravacao builds, so what is read and what is stored
 * stay in step. leTotais runs its own query, which both novoRegistro and antesDeGravar use to see
 * what the title already carries. A failed check shows a message and throws, ending the post at
 * the first failure.
 */
#include "RegistroModalidade.h"

#include "frame/SharedRoutines.h"
#include "frame/TextUtils.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <cmath>

namespace modalidade {

namespace {

// leTotais binds the title under this name, so it must match the placeholder in
// sqlTotalModalidade.
const QString kParametro = QStringLiteral("SEQUENCIAL_TITULO_PAGAR");

// Columns the records' query computes under the record's own names: the value stored in the
// record, else the supplier's, else the supplier entity's active account.
struct ColunaCalculada
{
    // Must be spelled exactly as in colunasRegistro; an entry that matches no name there is never
    // used.
    const char *coluna;
    // Written against the aliases M, F and CE of sqlTituloModalidade, which also appends the
    // column's name.
    const char *expressao;
};
// The casts make NVL work on text. Oracle's NVL takes the type of its first argument, so a numeric
// record column would force the supplier's value into a number, losing leading zeros or failing on
// a letter.
const ColunaCalculada calculadas[] = {
    {"CODIGO_BANCO_FORNECEDOR", "NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CE.CODIGO_BANCO))"},
    {"CODIGO_AGENCIA_FORNECEDOR", "NVL(CAST(M.CODIGO_AGENCIA_FORNECEDOR AS VARCHAR2(20)), NVL(F.CODIGO_AGENCIA, CE.AGENCIA))"},
    {"DIGITO_AGENCIA_FORNECEDOR", "NVL(M.DIGITO_AGENCIA_FORNECEDOR, NVL(F.DIGITO_AGENCIA, CE.DIGITO_AGENCIA))"},
    {"CONTA_CORRENTE_FORNECEDOR", "NVL(CAST(M.CONTA_CORRENTE_FORNECEDOR AS VARCHAR2(20)), NVL(F.CONTA_CORRENTE_FORNECEDOR, CE.CONTA))"},
    {"DIGITO_CONTA_FORNECEDOR", "NVL(M.DIGITO_CONTA_FORNECEDOR, NVL(F.DIGITO_CONTA_CORRENTE, CE.DIGITO_CONTA))"},
    {"TIPO_PESSOA_FAVORECIDO", "NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA)"},
    {"TIPO_CHAVE", "NVL(M.TIPO_CHAVE, F.TIPO_CHAVE)"},
    {"CHAVE_PIX", "NVL(M.CHAVE_PIX, F.CHAVE_PIX)"},
};

const char *calculada(const QString &coluna)
{
    for (const ColunaCalculada &c : calculadas)
        if (coluna == QLatin1String(c.coluna))
            return c.expressao;
    // Null tells sqlTituloModalidade to read the column straight from the record.
    return nullptr;
}

// Sum of VALOR of the title's records that have an electronic-payment item with this return.
QString somaRetorno(const char *retorno)
{
    // The subquery is tied to the outer row through M, so it fits only in a select that gives the
    // record table that alias. NVL turns the null sum of a title without such items into 0;
    // otherwise the subtraction in sqlTotalModalidade would be null as well. The return code goes
    // into the text as a literal and comes from constants in this file.
    return QStringLiteral("(SELECT NVL(SUM(X.VALOR), 0) FROM KELMO_FIN.TITULO_PAGAR_MODALIDADE X"
                          " JOIN KELMO_FIN.ITEM_PAGAMENTO_ELETRONICO I ON I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE"
                          " WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR AND I.RETORNO = '%1')")
        .arg(QLatin1String(retorno));
}
// Depends on the outer alias M like somaRetorno. It sums the whole title, so each record of the
// title shows the same figure.
const QString somaLancada = QStringLiteral(
    "(SELECT NVL(SUM(X.VALOR), 0) FROM KELMO_FIN.TITULO_PAGAR_MODALIDADE X"
    " WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR)");

QVariant valorDe(const db::DataSet &d, const char *campo)
{
    // A column the dataset lacks gives the same empty value as a null one, so the checks also run
    // on datasets with fewer columns.
    db::Field *f = d.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}
double numero(const db::DataSet &d, const char *campo)
{
    const QVariant v = valorDe(d, campo);
    return db::isNull(v) ? 0.0 : v.toDouble();
}
QString texto(const db::DataSet &d, const char *campo)
{
    const QVariant v = valorDe(d, campo);
    return db::isNull(v) ? QString() : v.toString();
}
// The text is not trimmed here, so a field holding only spaces counts as filled.
bool preenchido(const db::DataSet &d, const char *campo) { return !texto(d, campo).isEmpty(); }
// A bank code or modality read as a number; -1 for none.
int inteiro(const db::DataSet &d, const char *campo)
{
    // "01" gives 1, and text that is not a whole number gives -1 just like an empty field.
    bool ok = false;
    const int n = texto(d, campo).trimmed().toInt(&ok);
    return ok ? n : -1;
}
void atribui(db::DataSet &d, const char *campo, const QVariant &valor)
{
    // A column missing from the dataset is skipped without an error.
    if (db::Field *f = d.findField(QString::fromLatin1(campo)))
        f->setValue(valor);
}

// Never returns: the exception leaves the calling check and everything above it, so callers put
// whatever must still happen, such as moving the focus, before the call.
[[noreturn]] void aviso(const QString &mensagem)
{
    ui::dialogs().showWarning(mensagem);
    throw db::SilentAbort();
}
[[noreturn]] void erro(const QString &mensagem)
{
    ui::dialogs().showError(mensagem);
    throw db::SilentAbort();
}

// "16-18,22" holds 16, 17, 18 and 22.
bool naLista(const char *lista, int n)
{
    for (const QString &item : QString::fromLatin1(lista).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // An item without a dash has the same first and last part, so "11" is the range 11 to 11.
        // An empty list has no items and holds nothing.
        const QStringList limites = item.split(QLatin1Char('-'));
        const int de = limites.first().toInt(), ate = limites.last().toInt();
        if (n >= de && n <= ate)
            return true;
    }
    return false;
}

void verificaDocumentoFavorecido(const db::DataSet &r)
{
    // The document is checked only while this setting is 1; with other values even an empty one
    // passes.
    if (LeConfiguracao(QStringLiteral("VALIDAR_CNPJ_CPF")).toInt() != 1)
        return;
    const QString documento = texto(r, "CNPJ_CPF_FAVORECIDO").trimmed();
    // A record with neither name nor document is accepted, but a name without a document goes on
    // and is refused.
    if (texto(r, "RAZAO_SOCIAL_FAVORECIDO").trimmed().isEmpty() && documento.isEmpty())
        return;
    // Only "J" is checked as a CNPJ; other types, an empty one included, are checked as a CPF.
    if (texto(r, "TIPO_PESSOA_FAVORECIDO") == QLatin1String("J")) {
        if (documento.isEmpty() || !CnpjValido(documento))
            erro(QStringLiteral("CNPJ do Favorecido inválido !"));
    } else if (documento.isEmpty() || !CpfValido(documento)) {
        erro(QStringLiteral("CPF do Favorecido inválido !"));
    }
}

void tipoContaComDoisDigitos(db::DataSet &r)
{
    const QString tipo = texto(r, "TIPO_CONTA");
    // "1" becomes "01" and "2" becomes "02". A value that already has two digits matches neither,
    // so posting the same record again changes nothing.
    if (tipo == QLatin1String("1") || tipo == QLatin1String("2"))
        atribui(r, "TIPO_CONTA", QLatin1Char('0') + tipo);
}

// Checks the key from the specific to the general: a type without a key, then the form that types
// 02 and 03 demand, then the fields the bank requires. Putting the required fields first would
// hide the more precise messages.
void verificaChavePix(db::DataSet &r, int banco)
{
    const QString tipo = texto(r, "TIPO_CHAVE");
    const QString chave = texto(r, "CHAVE_PIX");
    if (!tipo.isEmpty() && chave.isEmpty())
        aviso(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."));
    if (tipo == QLatin1String("02") && !chave.contains(QLatin1Char('@')))
        erro(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
    if (tipo == QLatin1String("03") && chave.trimmed().size() != 14 && chave.trimmed().size() != 11)
        erro(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
    // Done before the required fields are tested, so the record keeps the two-digit type even when
    // one of the tests below stops the post.
    tipoContaComDoisDigitos(r);
    // This bank also requires the account type; the other banks that reach this check do not.
    if (banco == 237) {
        if (!preenchido(r, "TIPO_CHAVE") || !preenchido(r, "CHAVE_PIX") || !preenchido(r, "TIPO_CONTA")
            || !preenchido(r, "FINALIDADE_DOC"))
            aviso(QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios"
                                 " para a modalidade 45.\r\nFavor Verificar!"));
    } else if (!preenchido(r, "TIPO_CHAVE") || !preenchido(r, "CHAVE_PIX") || !preenchido(r, "FINALIDADE_DOC")) {
        aviso(QStringLiteral("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade 45."
                             "\r\nFavor Verificar!"));
    }
}

// The QR code takes the place of key type and key, so no form is checked here, only presence. As
// with the key, bank 237 also asks for the account type.
void verificaQrCode(db::DataSet &r, int banco)
{
    tipoContaComDoisDigitos(r);
    if (banco == 237) {
        if (!preenchido(r, "PIX_QRCODE") || !preenchido(r, "TIPO_CONTA") || !preenchido(r, "FINALIDADE_DOC"))
            aviso(QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a"
                                 " modalidade 47.\r\nFavor Verificar!"));
    } else if (!preenchido(r, "PIX_QRCODE") || !preenchido(r, "FINALIDADE_DOC")) {
        aviso(QStringLiteral("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47."
                             "\r\nFavor Verificar!"));
    }
}

// The payee and PIX checks of the paying banks that have them, one row per bank.
struct RegraFavorecido
{
    // Compared with the record's CODIGO_BANCO_MODALIDADE. The first matching row decides, so a
    // second row for a bank would have no effect.
    int banco;
    bool pixAntes;                 // PIX key (45) and QR code (47) checks before the document's
    // In the form naLista reads; an empty text exempts no modality.
    const char *semDocumento;      // modalities whose payee document is not checked
    bool semDocumentoServico22;    // nor when the purpose of the transfer is 22
    // The same PIX checks, run after the document's. A row with both flags false has no PIX checks
    // at all.
    bool pixDepois;
};
// With bank 1, modality 17 falls in 16-18 and skips the document, while modality 3 has it checked.
// With bank 237, modality 45 checks the key first and then the document; with 341 the order is
// reversed, which decides the message shown when both are wrong. A bank without a row, such as
// 756, gets nothing here.
const RegraFavorecido regrasFavorecido[] = {
    {237, true, "", false, false},
    {399, false, "", true, false},
    {1, false, "11,16-18,21-24", false, false},
    {275, false, "16-18,22-27", false, false},
    {409, false, "5-7", false, false},
    {341, false, "16-19,22,25,27,28", false, true},
};

void verificaFavorecido(db::DataSet &r, int banco, int modalidade)
{
    for (const RegraFavorecido &regra : regrasFavorecido) {
        if (regra.banco != banco)
            continue;
        // Modalities other than 45 and 47 pass through without a PIX check.
        auto pix = [&] {
            if (modalidade == 45)
                verificaChavePix(r, banco);
            else if (modalidade == 47)
                verificaQrCode(r, banco);
        };
        if (regra.pixAntes)
            pix();
        // An empty or non-numeric purpose reads as 0 and so grants no exemption.
        const bool servico22 = regra.semDocumentoServico22 && texto(r, "FINALIDADE_DOC").trimmed().toInt() == 22;
        if (!naLista(regra.semDocumento, modalidade) && !servico22)
            verificaDocumentoFavorecido(r);
        if (regra.pixDepois)
            pix();
        return;
    }
}

// Goes through decimal text so that amounts equal to the cent become the same double and can be
// compared with != directly: 0.1 + 0.2 becomes "0.30" and then exactly the double of 0.3.
double centavos(double v) { return QString::number(v, 'f', 2).toDouble(); }

bool dataVazia(const QVariant &v)
{
    // the zero date of the old client is 30/12/1899
    return db::isNull(v) || !v.toDate().isValid() || v.toDate() == QDate(1899, 12, 30);
}

// Stops at the first missing field, in the order bar code, due date, payment date; a column the
// dataset lacks counts as missing.
void exigeBoleto(const db::DataSet &r)
{
    if (!preenchido(r, "CODIGO_BARRA_BOLETO"))
        erro(QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."));
    if (dataVazia(valorDe(r, "DATA_VENCIMENTO_BOLETO")))
        erro(QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."));
    if (dataVazia(valorDe(r, "DATA_PAGAMENTO_BOLETO")))
        erro(QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."));
}

// Collects the digits into digitos, which the caller passes in empty, and drops dots, slashes,
// dashes and spaces; other characters refuse the whole text.
bool digitosValidos(const QString &texto, int tamanho, QString &digitos)
{
    for (QChar c : texto) {
        if (c.isDigit())
            digitos += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && c != QLatin1Char(' '))
            return false;
    }
    // The length is tested first, which keeps front() away from an empty string. Repeated digits
    // are refused separately because a CPF such as 11111111111 satisfies the check-digit sums.
    return digitos.size() == tamanho && digitos.count(digitos.front()) != tamanho;
}

// Modulus-11 digit of the leading digits with the weights given from the left.
int digitoPesos(const QString &digitos, const QList<int> &pesos)
{
    int soma = 0;
    // at() needs digitos to be at least as long as pesos; both callers have verified the length
    // through digitosValidos.
    for (qsizetype i = 0; i < pesos.size(); ++i)
        soma += digitos.at(i).digitValue() * pesos.at(i);
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so they become 0. A
    // sum of 210 leaves 1 and gives 0; a sum of 255 leaves 2 and gives 9.
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

// A name added here enters the select, the update and the insert at once, so it must be a column
// of TITULO_PAGAR_MODALIDADE. Columns that are only displayed, such as BANCO_CREDITO or the
// totals, belong in sqlTituloModalidade instead.
const QStringList colunasRegistro = {
    QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("VALOR"),
    QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("TIPO_PESSOA_FAVORECIDO"),
    QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
    QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
    QStringLiteral("DIGITO_CONTA_FORNECEDOR"), QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("CAMPO_LIVRE"),
    QStringLiteral("FINALIDADE_DOC"), QStringLiteral("TIPO_CONTA"), QStringLiteral("INSTRUCAO"), QStringLiteral("CARTEIRA"),
    QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("CODIGO_BANCO"),
    QStringLiteral("CODIGO_EMPRESA_LOCAL"), QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("NOSSO_NUMERO"),
    QStringLiteral("HORA_CONSULTA_SALDO"), QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("CODIGO_FILIAL"),
    QStringLiteral("CODIGO_BANCO_MODALIDADE"), QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"),
    QStringLiteral("DESCRICAO_MODALIDADE"), QStringLiteral("TIPO_CONTRIBUINTE"), QStringLiteral("ID_CONTRIBUINTE"),
    QStringLiteral("NOME_CONTRIBUINTE"), QStringLiteral("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"),
    QStringLiteral("CODIGO_DIVIDA_ATIVA"), QStringLiteral("INSCRICAO_ESTADUAL"), QStringLiteral("NUMERO_PARCELA_NOTIFICACAO"),
    QStringLiteral("EXERCICIO"), QStringLiteral("RENAVAM"), QStringLiteral("NOVO_RENAVAM"), QStringLiteral("UNIDADE_FEDERATIVA"),
    QStringLiteral("CODIGO_MUNICIPIO"), QStringLiteral("PLACA"), QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"),
    QStringLiteral("PAGAMENTO_FGTS"), QStringLiteral("ID_FGTS"), QStringLiteral("NUMERO_LACRE_CONECT_SOCIAL"),
    QStringLiteral("DIGITO_LACRE_CONECT_SOCIAL"), QStringLiteral("VALOR_HONORARIO"), QStringLiteral("VALOR_OUTRAS_ENTIDADES"),
    QStringLiteral("LINHA_DIGITAVEL_BOLETO"), QStringLiteral("CODIGO_BARRA_BOLETO"), QStringLiteral("ID_TIPO_CODBAR"),
    QStringLiteral("CODIGO_INDICE"), QStringLiteral("MOEDA"), QStringLiteral("CODIGO_RASTREAMENTO"),
    QStringLiteral("RECONHECIMENTO_DIVIDA"), QStringLiteral("CODIGO_MOTIVO_ALEGACAO"), QStringLiteral("DATA_VENCIMENTO_BOLETO"),
    QStringLiteral("DATA_PAGAMENTO_BOLETO"), QStringLiteral("RAZAO_SOCIAL_PAGADOR"), QStringLiteral("TIPO_PESSOA_PAGADOR"),
    QStringLiteral("CNPJ_CPF_PAGADOR"), QStringLiteral("RAZAO_SOCIAL_SACADOR"), QStringLiteral("TIPO_PESSOA_SACADOR"),
    QStringLiteral("CNPJ_CPF_SACADOR"), QStringLiteral("TIPO_CHAVE"), QStringLiteral("CHAVE_PIX"), QStringLiteral("PIX_QRCODE"),
    QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("COMP_TIPO_SERVICO"), QStringLiteral("FINALIDADE_TED"),
};

QStringList sqlTituloModalidade()
{
    QStringList colunas;
    for (const QString &c : colunasRegistro) {
        const char *expressao = calculada(c);
        // VALOR becomes "M.VALOR", while CHAVE_PIX becomes "NVL(M.CHAVE_PIX, F.CHAVE_PIX)
        // CHAVE_PIX", so the result has the record's column names either way.
        colunas << (expressao ? QStringLiteral("%1 %2").arg(QLatin1String(expressao), c) : QStringLiteral("M.") + c);
    }
    // The title and its supplier are inner joins, so a record needs both to appear; account, banks
    // and INSS parameter are left joins and may be absent. The inner select takes the lowest
    // active account id per entity, because joining all active accounts would repeat the record
    // once for each. The digit line is cut into four blocks of 12, starting at 1, 13, 25 and 37,
    // for 48 positions in all.
    return {
        QStringLiteral("SELECT /*PRG #4044*/ %1,").arg(colunas.join(QStringLiteral(", "))),
        QStringLiteral("       BC.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,"),
        QStringLiteral("       P.CODIGO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(P.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,"),
        QStringLiteral("       %1 VALOR_TOTAL_LANCADO, %2 VALOR_TOTAL_LIQUIDADO, %3 VALOR_TOTAL_REJEITADO,")
            .arg(somaLancada, somaRetorno("O"), somaRetorno("R")),
        QStringLiteral("       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,"
                       " SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,"),
        QStringLiteral("       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,"
                       " SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4"),
        QStringLiteral("  FROM KELMO_FIN.TITULO_PAGAR_MODALIDADE M"),
        QStringLiteral("  JOIN KELMO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("  JOIN KELMO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("  LEFT JOIN (SELECT ID_ENTIDADE, MIN(ID_CONTA_CORRENTE_ENTIDADE) ID_CONTA"
                       " FROM KELMO_FIN.CONTA_CORRENTE_ENTIDADE WHERE ATIVA = 1 GROUP BY ID_ENTIDADE) CA"
                       " ON CA.ID_ENTIDADE = F.ID_ENTIDADE"),
        QStringLiteral("  LEFT JOIN KELMO_FIN.CONTA_CORRENTE_ENTIDADE CE ON CE.ID_CONTA_CORRENTE_ENTIDADE = CA.ID_CONTA"),
        QStringLiteral("  LEFT JOIN KELMO_FIN.BANCO BC ON BC.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR"),
        QStringLiteral("  LEFT JOIN KELMO_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE"),
        QStringLiteral("  LEFT JOIN KELMO_RH.PARAMETRO_PAGAMENTO_INSS P"
                       " ON P.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS"),
        QStringLiteral(" WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral(" ORDER BY M.ID_TITULO_PAGAR_MODALIDADE"),
    };
}

QStringList sqlTotalModalidade()
{
    // Gives one row per record of the title, all with the same two figures, and no row for a title
    // without records. The first figure is what was entered less what was rejected; the second
    // uses EXISTS so that a record with several payments is counted once.
    return {
        QStringLiteral("SELECT %1 - %2 VALOR_TOTAL,").arg(somaLancada, somaRetorno("R")),
        QStringLiteral("       (SELECT NVL(SUM(X.VALOR), 0) FROM KELMO_FIN.TITULO_PAGAR_MODALIDADE X"
                       " WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1"
                       " FROM KELMO_FIN.PAGAMENTO_TITULO PT WHERE PT.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE))"
                       " VALOR_MODALIDADE_BAIXADA"),
        QStringLiteral("  FROM KELMO_FIN.TITULO_PAGAR_MODALIDADE M"),
        QStringLiteral(" WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
    };
}

// Fills the three write statements from the column list, each column bound to a parameter of its
// own name, as in "VALOR = :VALOR". The update sets every listed column, not just the changed
// ones.
void preparaGravacao(db::UpdateSQL &update)
{
    QStringList atribuicoes, parametros;
    for (const QString &c : colunasRegistro) {
        atribuicoes << QStringLiteral("%1 = :%1").arg(c);
        parametros << QLatin1Char(':') + c;
    }
    // The row is sought by the OLD_ parameter, apart from the :ID_TITULO_PAGAR_MODALIDADE that the
    // SET part uses for the new value.
    update.modifySql = {QStringLiteral("UPDATE KELMO_FIN.TITULO_PAGAR_MODALIDADE SET %1").arg(atribuicoes.join(QStringLiteral(", "))),
                        QStringLiteral(" WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE")};
    update.insertSql = {QStringLiteral("INSERT INTO KELMO_FIN.TITULO_PAGAR_MODALIDADE (%1)").arg(colunasRegistro.join(QStringLiteral(", "))),
                        QStringLiteral("VALUES (%1)").arg(parametros.join(QStringLiteral(", ")))};
    update.deleteSql = {QStringLiteral("DELETE FROM KELMO_FIN.TITULO_PAGAR_MODALIDADE"
                                       " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE")};
}

TotaisModalidade leTotais(const QVariant &sequencialTitulo)
{
    // Queries the database at each call, so values still being edited are not in the result;
    // antesDeGravar makes up for that itself.
    auto q = AbreQuery(sqlTotalModalidade().join(QLatin1Char('\n')), {{kParametro, sequencialTitulo}});
    TotaisModalidade t;
    // The first row is enough, since the rows repeat the same totals. Without rows the structure
    // keeps its initial values.
    if (!q->isEmpty()) {
        t.valorTotal = numero(*q, "VALOR_TOTAL");
        t.baixada = numero(*q, "VALOR_MODALIDADE_BAIXADA");
    }
    return t;
}

double ArredondaValor(double valor)
{
    // nearbyint follows the default rounding mode, which sends halves to the even neighbour
    return std::nearbyint(valor * 100.0) / 100.0;
}

bool CnpjValido(const QString &cnpj)
{
    QString d;
    if (!digitosValidos(cnpj, 14, d))
        return false;
    // The first check digit uses the weights without the leading 6 on 12 digits, the second uses
    // all 13 and includes the first check digit. For 11222333000181 the sums are 102, remainder 3,
    // digit 8, and 120, remainder 10, digit 1.
    const QList<int> pesos = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoPesos(d, pesos.mid(1)) == d.at(12).digitValue() && digitoPesos(d, pesos) == d.at(13).digitValue();
}

bool CpfValido(const QString &cpf)
{
    QString d;
    if (!digitosValidos(cpf, 11, d))
        return false;
    // Same scheme as the CNPJ, with 9 and then 10 weights. For 12345678909 the sums are 210, which
    // gives 0, and 255, which gives 9.
    const QList<int> pesos = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoPesos(d, pesos.mid(1)) == d.at(9).digitValue() && digitoPesos(d, pesos) == d.at(10).digitValue();
}

TituloDoRegistro TituloDoRegistro::doTitulo(const db::DataSet &titulo)
{
    // A copy of the title's figures at this moment; null or missing amounts become 0.
    TituloDoRegistro t;
    t.sequencial = valorDe(titulo, "SEQUENCIAL_TITULO_PAGAR");
    t.codigoFornecedor = valorDe(titulo, "CODIGO_FORNECEDOR");
    t.valor = numero(titulo, "VALOR");
    t.valorAberto = numero(titulo, "VALOR_ABERTO");
    t.valorAtualizado = numero(titulo, "VALOR_ATUALIZADO");
    t.valorLiquido = numero(titulo, "VALOR_LIQUIDO");
    return t;
}

void novoRegistro(db::DataSet &r, const TituloDoRegistro &titulo)
{
    // The key is taken at insertion, so the record has it before it is posted.
    atribui(r, "ID_TITULO_PAGAR_MODALIDADE", qint64(ProximaSequencia(QStringLiteral("KELMO_FIN.SQ_TITULO_PAGAR_MODALIDADE"))));
    atribui(r, "SEQUENCIAL_TITULO_PAGAR", titulo.sequencial);
    atribui(r, "MODALIDADE_PAGAMENTO", QStringLiteral("01"));
    atribui(r, "DESCRICAO_MODALIDADE", QStringLiteral("Crédito Conta Corrente"));
    atribui(r, "VALOR_RECEITA_BRUTA_ACUMULADA", 0);
    atribui(r, "PAGAMENTO_FGTS", 0);
    atribui(r, "VALOR_OUTRAS_ENTIDADES", 0);
    atribui(r, "CODIGO_INDICE", 1);
    // Proposes what is left to pay: an updated value of 1000.00 with 400.00 in open records gives
    // 600.00.
    atribui(r, "VALOR", ArredondaValor(titulo.valorAtualizado - leTotais(titulo.sequencial).aberto()));
    const QVariant tipoConta = BuscaCampo(QStringLiteral("KELMO_MAT.FORNECEDOR"), QStringLiteral("TIPO_CONTA"),
                                          QStringLiteral("CODIGO_FORNECEDOR"), titulo.codigoFornecedor);
    // Only "2" on the supplier is carried over; null and other values become "1".
    atribui(r, "TIPO_CONTA", !db::isNull(tipoConta) && tipoConta.toString().trimmed() == QLatin1String("2")
                                 ? QStringLiteral("2") : QStringLiteral("1"));
}

// Runs the checks in a fixed order and also writes to the record on the way. janela may be null,
// and its callbacks may be unset, so each is tested before use.
void antesDeGravar(db::DataSet &r, const TituloDoRegistro &titulo, const JanelaModalidade *janela)
{
    const int banco = inteiro(r, "CODIGO_BANCO_MODALIDADE");
    const QString modalidade = texto(r, "MODALIDADE_PAGAMENTO").trimmed();
    // The modality is kept in two forms: the number for the ranges of naLista, the two-digit text
    // for the exact comparisons below.
    const int numeroModalidade = inteiro(r, "MODALIDADE_PAGAMENTO");

    verificaFavorecido(r, banco, numeroModalidade);

    // Called before the checks below read the record, so whatever the callback writes to it is
    // checked too.
    if (janela && janela->copiaCamposBoleto)
        janela->copiaCamposBoleto();

    // The stored records neither rejected nor paid, with this one's new value in place of its old.
    double total = leTotais(titulo.sequencial).aberto() + numero(r, "VALOR");
    // An edited record is already in the stored total with its old value, so that value comes off.
    // With 700.00 stored, of which 300.00 is this record, changing it to 500.00 gives 700 + 500 -
    // 300 = 900.00.
    if (r.state() == db::DataSetState::Edit) {
        const QVariant antigo = r.fieldByName(QStringLiteral("VALOR"))->oldValue();
        total -= db::isNull(antigo) ? 0.0 : antigo.toDouble();
    }
    // Both sides are rounded to cents so that a residue of floating-point sums does not refuse a
    // record that fits exactly.
    if (ArredondaValor(titulo.valorLiquido) < ArredondaValor(total)) {
        if (janela && janela->focaValor)
            janela->focaValor();
        aviso(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"));
    }

    const int bancoFornecedor = inteiro(r, "CODIGO_BANCO_FORNECEDOR");
    const double documento = centavos(numero(r, "VALOR_DOCUMENTO"));
    // The slip's value may equal any one of the title's three amounts. A value of 0 means there is
    // none to compare, and a supplier's bank 33 is exempt.
    if (bancoFornecedor != 33 && documento > 0 && documento != centavos(titulo.valor)
        && documento != centavos(titulo.valorAberto) && documento != centavos(titulo.valorAtualizado)) {
        if (janela && janela->focaModalidade)
            janela->focaModalidade();
        aviso(QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!"));
    }

    if (bancoFornecedor == 237 && modalidade == QLatin1String("31")) {
        const QString conta = texto(r, "CONTA_CORRENTE_FORNECEDOR");
        // Tested before the digits are computed below, since both come from this text and replace
        // what the record held.
        if (conta.contains(QLatin1Char('.')) || conta.contains(QLatin1Char('-')))
            aviso(QStringLiteral("Atenção! A Conta Corrente informada(%1) possui caracteres especiais. Verifique o cadastro de Entidades!")
                      .arg(conta));
        atribui(r, "DIGITO_AGENCIA_FORNECEDOR", DigitoContaBradesco(texto(r, "CODIGO_AGENCIA_FORNECEDOR")));
        atribui(r, "DIGITO_CONTA_FORNECEDOR", DigitoContaBradesco(conta));
    }

    // Also catches a bank code that is not a number. The rules below can rely on a bank being
    // present.
    if (banco < 0)
        erro(QStringLiteral("É necessário informar o Banco! "));

    // Compares the exact text, so "1" does not match "01".
    auto uma = [&](std::initializer_list<const char *> lista) {
        for (const char *m : lista)
            if (modalidade == QLatin1String(m))
                return true;
        return false;
    };
    // A missing supplier bank is -1: it fails this rule, which wants the same bank, and passes the
    // next, which wants a different one.
    if (banco == 399 && uma({"01", "02", "05", "07", "34", "30"}) && bancoFornecedor != banco)
        aviso(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"));
    if (banco == 399 && uma({"03", "31"}) && bancoFornecedor == banco)
        aviso(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"));
    if (banco == 409 && uma({"02", "03", "04"}) && bancoFornecedor != 409)
        aviso(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."));

    // The bar code is cleared for bank 33 except in these three modalities, so one left from an
    // earlier choice is not stored.
    if (banco == 33 && !uma({"11", "30", "31"}))
        atribui(r, "CODIGO_BARRA_BOLETO", QVariant());

    // The window's layout takes precedence over the one the select joined for the stored bank.
    const QString leiaute = janela ? janela->leiautePagfor : texto(r, "LEIAUTE_PAGFOR");
    if ((banco == 237 && leiaute == QLatin1String("CNAB 240")) || banco == 756) {
        // Bank 756 has no row in regrasFavorecido, so its document is checked here.
        if (banco == 756)
            verificaDocumentoFavorecido(r);
        // A CODIGO_BANCO already present is kept.
        if (db::isNull(valorDe(r, "CODIGO_BANCO")))
            atribui(r, "CODIGO_BANCO", banco);
        if (modalidade == QLatin1String("11"))
            exigeBoleto(r);
    }
    // Two of these columns come only from the select and are not stored; clearing them too keeps
    // the old parameter from still being displayed beside an emptied id.
    if (banco == 756 && modalidade != QLatin1String("16"))
        for (const char *campo : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                  "ID_PARAMETRO_PAGAMENTO_INSS"})
            atribui(r, campo, QVariant());
}

// The functions are copied into the hooks and called at each insert and post, so they see the
// current title, and whatever they refer to must live as long as the query can use them. titulo
// must be callable; janela may be empty, which antesDeGravar receives as a null window.
void ligaRegistros(db::Query &registros, std::function<TituloDoRegistro()> titulo,
                   std::function<const JanelaModalidade *()> janela)
{
    registros.setSql(sqlTituloModalidade());
    registros.afterOpen = [](db::DataSet &r) {
        for (const char *campo : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                                  "VALOR_OUTRAS_ENTIDADES"})
            if (db::Field *f = r.findField(QString::fromLatin1(campo)))
                f->displayFormat = QStringLiteral("##,###,##0.00");
    };
    registros.afterInsert = [titulo](db::DataSet &r) { novoRegistro(r, titulo()); };
    registros.beforePost = [titulo, janela](db::DataSet &r) { antesDeGravar(r, titulo(), janela ? janela() : nullptr); };
}

} // namespace modalidade
