/*
 * Creates further instalments of a payable title by copying its stored row, once per instalment,
 * with a new key, number and due date. gera() validates the request, reads the title once and runs
 * the whole loop under one transaction, so a refusal or error at any instalment leaves before the
 * single commit. In each turn NumeroParcela supplies the next number, vencimento() the date
 * counted from the base, and CopiaCustoParcela() the cost rows, which must follow the insert of
 * the instalment they belong to.
 */
#include "payables/instalments/GeradorParcelas.h"
#include "payables/costs/RateioCusto.h"
#include "payables/detail/TituloPagarRegras.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"

#include <cmath>
#include <memory>

namespace parcelas {

using titulos::abre;
using titulos::executa;

const QString GeradorParcelas::msgConfirma = QStringLiteral("Confirma a criação das parcelas?");
const QString GeradorParcelas::msgQuantidade = QStringLiteral("Digite a quantidade de parcelas !");
const QString GeradorParcelas::msgEmpresaLocal = QStringLiteral("É necessário informar a Empresa Local!  ");
const QString GeradorParcelas::msgEmissao = QStringLiteral("É necessário informar data de Emissão!  ");
const QString GeradorParcelas::msgDuplicado =
    QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!");
const QString GeradorParcelas::msgSucesso = QStringLiteral("Parcelas geradas com sucesso !");

namespace {

// The stored columns an instalment takes over from its title as they are.
const char *const copiadas[] = {
    "CODIGO_EMPENHO", "CODIGO_FORNECEDOR", "MULTA", "MORA_DIARIA", "DESCONTO", "TIPO_DESCONTO", "DATA_DESCONTO",
    "SEQUENCIAL_ESPECIE_TITULO", "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA", "CODIGO_INDICE", "NUMERO_TITULO_BANCO",
    "CODIGO_OBJETO_CUSTO", "CODIGO_BANCO", "DESCONTO_DIARIO", "SEQUENCIAL_NOTA_ENTRADA", "JUROS_MULTA", "JUROS_MORA",
    "ID_CONTRATO", "VALOR_JUROS", "OBSERVACAO", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "CODIGO_AGENCIA_FORNECEDOR",
    "DIGITO_AGENCIA_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
    "TIPO_DOCUMENTO", "FINALIDADE_DOC", "TIPO_CONTA", "INSTRUCAO", "CARTEIRA", "FATOR_VENCIMENTO", "DIGITO_CODIGO_BARRA",
    "NOSSO_NUMERO"};

// Builds the INSERT ... SELECT that gera() runs for each instalment. A forecast takes issue date
// and local company from parameters, any other instalment from the title, so :emissao and
// :empresa_local exist in the text only when `previsao` is true and may be bound only then.
QString insercao(bool previsao)
{
    QStringList colunas, valores;
    // Columns and values grow in step from the same array, so each column is fed by its namesake;
    // a column added to the array needs no other change here.
    for (const char *c : copiadas) {
        colunas << QString::fromLatin1(c);
        valores << QStringLiteral("T.") + QString::fromLatin1(c);
    }
    // :vencimento appears twice, so the original and the current due date start out equal. If the
    // title's row is gone the SELECT yields nothing and no instalment is inserted.
    return QStringLiteral("INSERT INTO KELMO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, DATA_VENCIMENTO_ORIGINAL,\n"
                          "       DATA_VENCIMENTO, VALOR, ORIGEM, CODIGO_USUARIO, USUARIO_CRIACAO, DATA_EMISSAO, CODIGO_EMPRESA_LOCAL,\n"
                          "       %1)\n"
                          "SELECT :chave, :numero, :vencimento, :vencimento, :valor, :origem, :codigo_usuario, :usuario, %2, %3,\n"
                          "       %4\n"
                          "  FROM KELMO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo")
        .arg(colunas.join(QStringLiteral(", ")), previsao ? QStringLiteral(":emissao") : QStringLiteral("T.DATA_EMISSAO"),
             previsao ? QStringLiteral(":empresa_local") : QStringLiteral("T.CODIGO_EMPRESA_LOCAL"), valores.join(QStringLiteral(", ")));
}

// Tells the user and then throws, so callers need no return after it. Inside the transaction this
// also skips the commit.
[[noreturn]] void recusa(const QString &texto, bool aviso = false)
{
    if (aviso)
        ui::dialogs().showWarning(texto);
    else
        ui::dialogs().showError(texto);
    throw db::SilentAbort();
}

// The whole trimmed text must be a number: " 3 " gives 3 and true, "3A" gives false.
bool inteiro(const QString &texto, qint64 &valor)
{
    bool ok = false;
    valor = texto.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

// Splits a number into prefix, counter and suffix, with "/" and "-" equal as separators. "123-2/A"
// gives prefix "123", counter 2 and suffix "A", so the first proximo() is "123-3/A".
NumeroParcela::NumeroParcela(const QString &numeroTitulo)
{
    const QString lido = QString(numeroTitulo).replace(QLatin1Char('/'), QLatin1Char('-'));
    const qsizetype primeiro = lido.indexOf(QLatin1Char('-'));
    QString parte;
    if (primeiro < 0) {
        parte = lido;
    } else {
        m_prefixo = lido.left(primeiro);
        const qsizetype segundo = lido.indexOf(QLatin1Char('-'), primeiro + 1);
        if (segundo < 0) {
            parte = lido.mid(primeiro + 1);
        } else {
            parte = lido.mid(primeiro + 1, segundo - primeiro - 1);
            // The position found in `lido` is valid in the stored text because the replacement
            // swaps one character for one. "10-1-A/B" keeps the suffix "A/B".
            m_sufixo = numeroTitulo.mid(segundo + 1);       // as stored: a "/" inside it stays
        }
    }
    // "123-" has an empty counter and counts as instalment 1, so the next number is "123-2".
    if (parte.isEmpty())
        parte = QStringLiteral("1");
    qint64 n = 0;
    // A counter that is not numeric starts from 0: "123-AB" is followed by "123-1".
    m_contador = inteiro(parte, n) ? n : 0;
}

QString NumeroParcela::proximo()
{
    // Counts before composing, so the title's own number is not handed out again. The suffix is
    // joined with "/" even where the title used "-".
    ++m_contador;
    QString numero = m_prefixo + QLatin1Char('-') + QString::number(m_contador);
    if (!m_sufixo.isEmpty())
        numero += QLatin1Char('/') + m_sufixo;
    return numero;
}

// Each date is counted from the base and not from the previous instalment, so a short month does
// not shift the later ones. gera() passes `i` from 1, so the first instalment already lies one
// step after the base.
QDate vencimento(ModoData modo, const QDate &base, int i, int prazo)
{
    switch (modo) {
    case ModoData::DataFixa:
        return base;
    case ModoData::ProjecaoDias:
        // With prazo 30, the third instalment falls 90 days after the base. The product is widened
        // first so that it cannot overflow an int.
        return base.addDays(qint64(i) * prazo);
    case ModoData::DiaFixo: {
        const QDate d = base.addMonths(i);
        // A base on the last day of its month stays on the last day: 30 April gives 31 May, where
        // addMonths alone gives 30 May. A base of 30 January gives the end of February and then 30
        // March.
        return base.day() == base.daysInMonth() ? QDate(d.year(), d.month(), d.daysInMonth()) : d;
    }
    }
    return base;
}

// Returns the key of the last instalment created. The refusals come first, before anything is read
// or written.
qint64 GeradorParcelas::gera(qint64 titulo, const Pedido &pedido, double *restoNota)
{
    // A count of zero would skip the loop and return key 0 as if something had been created.
    if (pedido.quantidade <= 0)
        recusa(msgQuantidade);
    if (pedido.previsao && db::isNull(pedido.empresaLocal))
        recusa(msgEmpresaLocal);
    if (pedido.previsao && !pedido.emissao.isValid())
        recusa(msgEmissao);
    auto t = abre(QStringLiteral("SELECT NUMERO_TITULO, VALOR, ORIGEM, CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR,\n"
                                 "       SEQUENCIAL_NOTA_ENTRADA\n"
                                 "  FROM KELMO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :titulo"),
                  {{"titulo", titulo}});
    if (t->isEmpty())
        throw db::Error(QStringLiteral("Título a pagar %1 não encontrado.").arg(titulo));
    // Reads the row fetched before the loop, so each instalment starts from the same title values.
    auto campo = [&](const char *nome) { return t->fieldByName(QString::fromLatin1(nome))->value(); };
    const QString origem = pedido.previsao ? QStringLiteral("P") : campo("ORIGEM").toString();
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA");
    NumeroParcela numeros(campo("NUMERO_TITULO").toString());
    const QString sql = insercao(pedido.previsao);

    // This query runs no statement; it only supplies the database for the transaction.
    db::Query conexao;
    db::TransactionGuard transacao(*conexao.database());
    qint64 chave = 0;
    double resto = 0;
    bool tomouResto = false;
    for (int i = 1; i <= pedido.quantidade; ++i) {
        const QDate vence = vencimento(pedido.modo, pedido.dataBase, i, pedido.prazo);
        if (pedido.conferirRateio)
            custos::Verifica_Rateio(titulo, campo("VALOR").toDouble(), campo("SEQUENCIAL_ESPECIE_TITULO"));
        // The key is drawn before the insert because the cost rows and the commit's lookup need it
        // as well.
        chave = qint64(ProximaSequencia(QStringLiteral("KELMO_FIN.SQ_TITULO_PAGAR")));
        // Each instalment repeats the title's full value; nothing is divided by the count. Three
        // instalments of a 100.00 title are 100.00 each, unless the note's remainder applies to
        // the last.
        double valor = campo("VALOR").toDouble();
        if (!pedido.previsao && i == pedido.quantidade && !db::isNull(nota)) {
            // the last instalment takes what the entry note still lacks, when it lacks anything
            auto faltante = abre(QStringLiteral("SELECT N.VALOR_TOTAL - (SELECT NVL(SUM(T.VALOR), 0) FROM KELMO_FIN.TITULO_PAGAR T\n"
                                             "                         WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
                                             "  FROM KELMO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota"),
                              {{"nota", nota}});
            if (!faltante->isEmpty() && faltante->field(0)->asFloat() > 0) {
                // With a note of 1000, a title of 300 and three instalments, the title and the
                // first two make 900, so the last takes 100 instead of 300. Rounding to cents
                // removes what binary subtraction leaves behind.
                valor = resto = std::round(faltante->field(0)->asFloat() * 100) / 100;
                tomouResto = true;
            }
        }
        const QString numero = numeros.proximo();
        // The NVL pair makes two missing suppliers count as equal, which a plain comparison of
        // nulls in SQL would not.
        auto duplicado = abre(QStringLiteral("SELECT COUNT(*) FROM KELMO_FIN.TITULO_PAGAR\n"
                                             " WHERE NUMERO_TITULO = :numero AND CODIGO_EMPRESA = :empresa\n"
                                             "   AND SEQUENCIAL_ESPECIE_TITULO = :especie AND NVL(CODIGO_FORNECEDOR, -1) = NVL(:fornecedor, -1)"),
                              {{"numero", numero},
                               {"empresa", campo("CODIGO_EMPRESA")},
                               {"especie", campo("SEQUENCIAL_ESPECIE_TITULO")},
                               {"fornecedor", campo("CODIGO_FORNECEDOR")}});
        // A taken number refuses the whole run; it is not skipped in favour of the next free one.
        if (duplicado->field(0)->asInteger() > 0)
            recusa(msgDuplicado, true);
        db::Query insere;
        insere.setSql(sql);
        // A QDateTime built with a null QTime is set to midnight, so the due date is stored
        // without a time of day.
        for (const auto &[nome, v] : {std::pair<const char *, QVariant>{"chave", chave},
                                      {"numero", numero},
                                      {"vencimento", QDateTime(vence, QTime())},
                                      {"valor", valor},
                                      {"origem", origem},
                                      {"codigo_usuario", CodigoUsuarioBanco()},
                                      {"usuario", UsuarioBanco()},
                                      {"titulo", titulo}})
            insere.paramByName(QString::fromLatin1(nome)).setValue(v);
        if (pedido.previsao) {
            insere.paramByName(QStringLiteral("emissao")).setValue(QDateTime(pedido.emissao, QTime()));
            insere.paramByName(QStringLiteral("empresa_local")).setValue(pedido.empresaLocal);
        }
        insere.execSQL();
        // Passes the value actually inserted, which for the last instalment may be the note's
        // remainder.
        CopiaCustoParcela(valor, chave, titulo);
    }
    // a commit cut mid-way is looked up by the last instalment, written last
    transacao.commit({QStringLiteral("SELECT 1 FROM KELMO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave"), {{QStringLiteral("chave"), chave}}});
    // Written after the commit and only when a remainder was used; otherwise the caller's variable
    // keeps its value.
    if (restoNota && tomouResto)
        *restoNota = resto;
    return chave;
}

void GeradorParcelas::CopiaCustoParcela(double valor, qint64 nova, qint64 titulo)
{
    // An instalment that already has cost rows is left alone, so its costs are not doubled.
    auto existentes = abre(QStringLiteral("SELECT COUNT(*) FROM KELMO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :nova"),
                           {{"nova", nova}});
    if (existentes->field(0)->asInteger() > 0)
        return;
    // The fixed order decides which row is last and so absorbs the difference.
    auto custos = abre(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO, VALOR, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO\n"
                                      "  FROM KELMO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :titulo\n"
                                      " ORDER BY ID_CUSTO_TITULO_PAGAR"),
                       {{"titulo", titulo}});
    // The total is needed before the copying starts, as the last row is adjusted by what the
    // instalment differs from it.
    double soma = 0;
    for (int r = 0; r < custos->recordCount(); ++r)
        soma += custos->valueAt(r, 1).toDouble();
    for (int r = 0; r < custos->recordCount(); ++r) {
        // Costs of 60 and 40 copied to an instalment of 70 become 60 and 40 + (70 - 100) = 10. A
        // single cost row takes the instalment's whole value.
        double v = custos->valueAt(r, 1).toDouble();
        if (r == custos->recordCount() - 1)
            v += valor - soma;                              // the copies add up to the instalment
        executa(QStringLiteral("INSERT INTO KELMO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,\n"
                               "       CODIGO_OBJETO_CUSTO, VALOR, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO)\n"
                               "VALUES (:id, :nova, :objeto, :valor, :empenho, :origem, :historico)"),
                {{"id", qint64(ProximaSequencia(QStringLiteral("KELMO_FIN.SQ_CUSTO_TITULO_PAGAR")))},
                 {"nova", nova},
                 {"objeto", custos->valueAt(r, 0)},
                 {"valor", std::round(v * 100) / 100},
                 {"empenho", custos->valueAt(r, 2)},
                 {"origem", custos->valueAt(r, 3)},
                 {"historico", custos->valueAt(r, 4)}});
    }
}

} // namespace parcelas
