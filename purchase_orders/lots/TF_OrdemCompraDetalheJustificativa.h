#pragma once
// "Justificativa": the reason for changing the unit price of a lot price, chosen from the
// reclassification reasons and written on the lot price when confirmed. The caller's
// transaction holds the write until the price itself is saved.

#include "forms/dialogs/TFilter5.h"

#include <QComboBox>
#include <QLabel>
#include <QVariant>

class TF_OrdemCompraDetalheJustificativa : public TFilter5
{
    Q_OBJECT
public:
    TF_OrdemCompraDetalheJustificativa(QWidget *owner, const QVariant &idLoteAbatePreco);

    QLabel *lblMotivo;
    QComboBox *cbxMotivo;                                   // the reasons; none chosen at first

    void FormShow();                                        // (re)reads the reasons
    void OKClick();

private:
    QVariant m_idLoteAbatePreco;
};
