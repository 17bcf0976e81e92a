#pragma once
// The payment forms of one closed settlement, without a window: the rows the settlement window
// lists and its item editor changes, written through the update object when the editor saves.
// The settlement row (and the company's cattle parameters) come from the settlement list.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QObject>

class AcertoFormaPagamento : public QObject
{
    Q_OBJECT
public:
    AcertoFormaPagamento(db::DataSet *acerto, db::DataSet *parametros, QObject *parent = nullptr);

    db::Query *Q_FormaPagamento, *Q_EspecieTitulo;
    db::DataSource *DS_FormaPagamento, *DS_EspecieTitulo;
    db::UpdateSQL Upd_FormaPagamento;
    int plano_contas_unificado = 0;                         // 1: commitments are accounts of the chart
    bool dataEditavel = true;                               // the due date is typed only for form 99

    void abre();                                            // the current settlement's rows
    // Leaving the payment-form code: its description, the due date the form gives and the
    // commitment the purchase takes.
    void formaPagamentoSaiu();
    // Leaving the share: a value not yet typed is the share of the settlement's net value.
    void percentagemSaiu();
    // Leaving the commitment code: its description; an inactive or non-financial commitment is
    // refused with a warning and a silent abort.
    void empenhoSaiu();

    QString sqlPesquisaEmpenho() const;                     // the commitments the user may choose
    static const char *const sqlPesquisaFormaPagamento;
    static const QString msgContaInvalida;

    // The value of a share of the net value, in cents rounded half to even.
    static double valorDaPercentagem(double percentagem, double liquido);

private:
    void afterInsert(db::DataSet &set);
    void beforePost(db::DataSet &set);
    void verificaContaContabil();
    void garanteEdicao();
    QVariant empresa() const;
    db::Field *campo(const char *nome) const;
    db::Field *doAcerto(const char *nome) const;

    db::DataSet *m_acerto;
    db::DataSet *m_parametros;
};
