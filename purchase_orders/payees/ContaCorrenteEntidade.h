#pragma once
// An owner's account in the entity account register (KELMO_FIN.CONTA_CORRENTE_ENTIDADE) that a
// payee row or an advance pays into: the bank data both require before they are saved, the
// account the owner already has and a new one.

#include <QStringView>
#include <QVariant>

class ContaCorrenteEntidade
{
public:
    static constexpr QStringView msgBanco = u"ATENÇÃO: Banco Inexistente ou não informado! ";
    static constexpr QStringView msgFavorecido = u"ATENÇÃO: Nome do Favorecido não informado! ";
    static constexpr QStringView msgAgencia = u"ATENÇÃO: Agência do Favorecido não informada! ";
    static constexpr QStringView msgContaCorrente = u"ATENÇÃO: Conta Corrente do Favorecido não informada! ";

    // Refuses, with its warning and then SilentAbort, a bank the register lacks or a blank payee
    // name, agency or account.
    static void exigeDadosBancarios(const QVariant &banco, const QVariant &favorecido, const QVariant &agencia,
                                    const QVariant &conta);

    // The owner's account with that bank, agency and account; Null when there is none. A CNPJ/CPF
    // given replaces the account's; a blank one leaves it.
    static QVariant contaDoDono(const QVariant &dono, const QVariant &banco, const QVariant &agencia, const QVariant &conta,
                                const QVariant &documento);

    struct Conta
    {
        QVariant banco, agencia, digitoAgencia, conta, digitoConta;
        QVariant documento, tipoPessoa;                     // CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO
    };
    // Registers an active account of the owner; gives its id.
    static qint64 inclui(const QVariant &dono, const Conta &conta, const QVariant &nome, const QVariant &tipo);

    static bool vazio(const QVariant &valor);               // Null or only blanks

    // The look-up of the owner's accounts (tag "/*PRG# 3357*/"): the active accounts of the entity
    // register, then the owner's own supplier bank data ("J") unless an account already holds
    // it, numbered by "Seq"; %1 stands for the owner's key. The advance editor lists "Seq" first
    // and the entity's document; the payee window lists the account's document and its id,
    // with the supplier data once for each active account, and "Seq" last (column 13).
    enum class ListaContas { Adiantamento, Favorecido };
    static QString sqlContasDoDono(ListaContas lista);
};
