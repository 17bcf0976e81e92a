/*
 * Checks an owner's bank data, finds or creates the matching account in the entity account
 * register, and builds the query that lists the owner's accounts. No state is kept between calls,
 * so the order is up to the caller: exigeDadosBancarios first, then contaDoDono, and inclui only
 * when contaDoDono gives Null. That order matters because inclui neither checks its values nor
 * looks for an account that already exists. sqlContasDoDono runs nothing; it returns text in which
 * the owner's key still has to be filled in.
 */
#include "purchase_orders/payees/ContaCorrenteEntidade.h"
#include "purchase_orders/order/Comandos.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"

namespace {

// Never returns: the warning is shown here and the exception ends the save, so the checks below
// stop at the first refusal and need no return after it.
[[noreturn]] void recusa(QStringView texto)
{
    ui::dialogs().showWarning(texto.toString());
    throw db::SilentAbort();
}

} // namespace

// The text is trimmed before the test, so "   " counts as blank, while a numeric 0 becomes "0" and
// does not.
bool ContaCorrenteEntidade::vazio(const QVariant &valor)
{
    return db::isNull(valor) || valor.toString().trimmed().isEmpty();
}

void ContaCorrenteEntidade::exigeDadosBancarios(const QVariant &banco, const QVariant &favorecido, const QVariant &agencia,
                                                const QVariant &conta)
{
    // The Null test runs first, so the register is queried only when there is a bank code to look
    // for.
    if (db::isNull(banco)
        || db::isNull(comandos::valor(QStringLiteral("SELECT 1 FROM kelmo_fin.banco WHERE codigo_banco = :banco"), {{"banco", banco}})))
        recusa(msgBanco);
    if (vazio(favorecido))
        recusa(msgFavorecido);
    if (vazio(agencia))
        recusa(msgAgencia);
    if (vazio(conta))
        recusa(msgContaCorrente);
}

// Besides looking up, this can write: a document that is not blank is stored on the account found.
QVariant ContaCorrenteEntidade::contaDoDono(const QVariant &dono, const QVariant &banco, const QVariant &agencia, const QVariant &conta,
                                            const QVariant &documento)
{
    // MIN without GROUP BY gives exactly one row, Null when nothing matches and the lowest id when
    // several accounts do. The check digits and ATIVA are not compared, so an inactive account can
    // be the one returned.
    const QVariant id = comandos::valor(QStringLiteral("SELECT MIN(ID_CONTA_CORRENTE_ENTIDADE) FROM KELMO_FIN.CONTA_CORRENTE_ENTIDADE\n"
                                                       " WHERE CODIGO_BANCO = :banco AND CONTA = :conta AND AGENCIA = :agencia\n"
                                                       "   AND ID_ENTIDADE = :dono"),
                                        {{"banco", banco}, {"conta", conta}, {"agencia", agencia}, {"dono", dono}});
    if (!db::isNull(id) && !vazio(documento))
        comandos::executa(QStringLiteral("UPDATE KELMO_FIN.CONTA_CORRENTE_ENTIDADE SET CNPJ_CPF_FAVORECIDO = :documento\n"
                                         " WHERE ID_CONTA_CORRENTE_ENTIDADE = :id"),
                          {{"documento", documento}, {"id", id}});
    return id;
}

qint64 ContaCorrenteEntidade::inclui(const QVariant &dono, const Conta &conta, const QVariant &nome, const QVariant &tipo)
{
    // The id is drawn before the insert because it is both the new row's key and the value handed
    // back to the caller.
    const qint64 id = qint64(ProximaSequencia(QStringLiteral("KELMO_FIN.SQ_CONTA_CORRENTE_ENTIDADE")));
    comandos::executa(
        QStringLiteral("INSERT INTO KELMO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, CODIGO_BANCO, ID_ENTIDADE, CONTA, AGENCIA,\n"
                       "       NOME, ATIVA, TIPO, CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, DIGITO_AGENCIA, DIGITO_CONTA)\n"
                       "VALUES (:id, :banco, :dono, :conta, :agencia, :nome, 1, :tipo, :documento, :pessoa, :digito_agencia, :digito_conta)"),
        {{"id", id},
         {"banco", conta.banco},
         {"dono", dono},
         {"conta", conta.conta},
         {"agencia", conta.agencia},
         {"nome", nome},
         {"tipo", tipo},
         {"documento", conta.documento},
         {"pessoa", conta.tipoPessoa},
         {"digito_agencia", conta.digitoAgencia},
         {"digito_conta", conta.digitoConta}});
    return id;
}

QString ContaCorrenteEntidade::sqlContasDoDono(ListaContas lista)
{
    const bool favorecido = lista == ListaContas::Favorecido;
    // The payee list shows the document stored on the account; the advance list shows the one of
    // the owning entity.
    const QString documento = favorecido ? QStringLiteral("C.CNPJ_CPF_FAVORECIDO") : QStringLiteral("E.CPF_CNPJ");
    const QString idConta = favorecido ? QStringLiteral(", C.ID_CONTA_CORRENTE_ENTIDADE \"ID Conta Corrente\"") : QString();
    // Must be present exactly when idConta is, since both halves of the UNION ALL need the same
    // number of columns.
    const QString idContaFornecedor = favorecido ? QStringLiteral(", A.ID_CONTA_CORRENTE_ENTIDADE") : QString();
    // Repeats the supplier row once for each active account, each time with that account's id: two
    // active accounts give two rows. Being an inner join, it drops the supplier row when the owner
    // has no active account.
    const QString porConta = favorecido ? QStringLiteral("          JOIN KELMO_FIN.CONTA_CORRENTE_ENTIDADE A ON A.ID_ENTIDADE = F.ID_ENTIDADE AND A.ATIVA = 1\n")
                                        : QString();
    // ORIGEM comes first, so register accounts (1) are numbered before supplier data (2). The
    // payee list adds the account id to tell the repeated supplier rows apart.
    const QString ordem = favorecido ? QStringLiteral("X.ORIGEM, X.\"Banco\", X.\"Agência\", X.\"Conta\", X.\"ID Conta Corrente\"")
                                     : QStringLiteral("X.ORIGEM, X.\"Banco\", X.\"Agência\", X.\"Conta\"");
    // The payee list names its columns one by one, which leaves ORIGEM out and puts "Seq" after
    // twelve others; X.* in the advance list keeps ORIGEM.
    const QString colunas =
        favorecido ? QStringLiteral("X.\"Banco\", X.\"Descrição\", X.\"Agência\", X.\"Dígito Agência\", X.\"Conta\", X.\"Dígito Conta\",\n"
                                    "       X.\"Favorecido\", X.\"CNPJ/CPF\", X.\"Código Favorecido\", X.\"Tipo Conta\", X.\"Tipo Pessoa\",\n"
                                    "       X.\"ID Conta Corrente\", ROW_NUMBER() OVER (ORDER BY %1) \"Seq\"")
                           .arg(ordem)
                   : QStringLiteral("ROW_NUMBER() OVER (ORDER BY %1) \"Seq\", X.*").arg(ordem);
    // All six markers are replaced in a single pass, and %1 is replaced by the text "%1", so it
    // survives in both halves for the caller to fill; chained arg calls would use it up. NVL turns
    // missing digits into ' ' because in Oracle Null never equals Null, and the supplier row would
    // otherwise be listed beside an identical account. NOT EXISTS does not test ATIVA, so an
    // inactive account also hides the supplier row.
    return QStringLiteral(
               "SELECT * FROM (SELECT %2\n"
               "  FROM (SELECT /*PRG# 3357*/ 1 ORIGEM, C.CODIGO_BANCO \"Banco\", B.NOME \"Descrição\", C.AGENCIA \"Agência\",\n"
               "               C.DIGITO_AGENCIA \"Dígito Agência\", C.CONTA \"Conta\", C.DIGITO_CONTA \"Dígito Conta\", C.NOME \"Favorecido\",\n"
               "               %3 \"CNPJ/CPF\", E.ID_ENTIDADE \"Código Favorecido\", C.TIPO_CONTA \"Tipo Conta\",\n"
               "               C.TIPO_PESSOA_FAVORECIDO \"Tipo Pessoa\"%4\n"
               "          FROM KELMO_FIN.CONTA_CORRENTE_ENTIDADE C\n"
               "          JOIN KELMO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
               "          JOIN KELMO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
               "         WHERE C.ATIVA = 1 AND C.ID_ENTIDADE = %1\n"
               "        UNION ALL\n"
               "        SELECT 2, F.CODIGO_BANCO, B.NOME, F.CODIGO_AGENCIA, F.DIGITO_AGENCIA, F.CONTA_CORRENTE_FORNECEDOR,\n"
               "               F.DIGITO_CONTA_CORRENTE, F.RAZAO_SOCIAL, F.CGC, F.ID_ENTIDADE, F.TIPO_CONTA, 'J'%5\n"
               "          FROM KELMO_MAT.FORNECEDOR F\n"
               "          JOIN KELMO_FIN.BANCO B ON B.CODIGO_BANCO = F.CODIGO_BANCO\n"
               "%6"
               "         WHERE F.ID_ENTIDADE = %1\n"
               "           AND NOT EXISTS (SELECT 1 FROM KELMO_FIN.CONTA_CORRENTE_ENTIDADE C\n"
               "                            WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.CODIGO_BANCO = F.CODIGO_BANCO\n"
               "                              AND C.AGENCIA = F.CODIGO_AGENCIA AND NVL(C.DIGITO_AGENCIA, ' ') = NVL(F.DIGITO_AGENCIA, ' ')\n"
               "                              AND C.CONTA = F.CONTA_CORRENTE_FORNECEDOR\n"
               "                              AND NVL(C.DIGITO_CONTA, ' ') = NVL(F.DIGITO_CONTA_CORRENTE, ' '))) X) L")
        .arg(QStringLiteral("%1"), colunas, documento, idConta, idContaFornecedor, porConta);
}
