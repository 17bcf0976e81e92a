#pragma once
// The payee bank accounts of a cattle order and the sale contracts it serves, without a window.
// A payee row points at an account of the entity account register; saving it creates that
// account when the owner does not have it yet, hands the bank data to the owner's supplier
// record and makes the row's person type that of all the owner's accounts.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QObject>

// The owner's supplier bank data (KELMO_MAT.FORNECEDOR by id_entidade), written as soon as it is
// posted or deleted.
class FornecedorBancario : public QObject
{
    Q_OBJECT
public:
    explicit FornecedorBancario(QObject *parent = nullptr);
    db::Query *Q_Fornecedor;
    db::UpdateSQL UpdFornecedor;
};

class OrdemCompraContaBancaria : public QObject
{
    Q_OBJECT
public:
    struct Contexto
    {
        db::DataSet *ordem = nullptr;                       // the calendar's row being edited
    };

    explicit OrdemCompraContaBancaria(Contexto contexto, QObject *parent = nullptr);

    db::Query *Q_AcertoContasBancarias, *Q_ContratoVenda;
    db::DataSource *DS_AcertoContasBancarias, *DS_ContratoVenda;
    db::UpdateSQL UpdAcertoContasBancarias, UpdContratoVenda;

    void abre();                                            // the order's payee rows
    void abreContratos();                                   // the order's sale contracts
    // btn_ExcluiContaBancariaClick: the current payee row, after the question; the register
    // account stays.
    void exclui();
    QVariant dono() const;                                  // the order owner's entity


    // False when the entity's register holds that bank, agency and account marked inactive.
    static bool ValidaContaFavorecido(const QString &agencia, const QString &conta, const QVariant &banco,
                                      const QVariant &entidade);
    // The contract value in the currency's mask (",0.00" when the currency has none).
    static QString ValorContratoGetText(const QVariant &valor, const QString &mascara);

    static const QString msgExclui;

private:
    void afterInsert(db::DataSet &set);
    void beforePost(db::DataSet &set);
    QVariant contaCadastro(db::DataSet &set, const QVariant &dono);
    void dadosFornecedor(db::DataSet &set, const QVariant &dono);
    QVariant ordemId() const;
    db::Field *daOrdem(const char *nome) const;

    Contexto m_ctx;
    FornecedorBancario *m_fornecedor;
    qint64 m_idContaCorrente = 0;                           // the register account until the row takes it
};
