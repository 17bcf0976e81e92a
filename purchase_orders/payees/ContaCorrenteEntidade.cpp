#include "purchase_orders/payees/ContaCorrenteEntidade.h"
#include "purchase_orders/order/Comandos.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"

namespace {

[[noreturn]] void recusa(QStringView texto)
{
    ui::dialogs().showWarning(texto.toString());
    throw db::SilentAbort();
}

} // namespace

bool ContaCorrenteEntidade::vazio(const QVariant &valor)
{
    return db::isNull(valor) || valor.toString().trimmed().isEmpty();
}

void ContaCorrenteEntidade::exigeDadosBancarios(const QVariant &banco, const QVariant &favorecido, const QVariant &agencia,
                                                const QVariant &conta)
{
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

QVariant ContaCorrenteEntidade::contaDoDono(const QVariant &dono, const QVariant &banco, const QVariant &agencia, const QVariant &conta,
                                            const QVariant &documento)
{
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
