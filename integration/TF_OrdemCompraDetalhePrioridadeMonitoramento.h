#pragma once
// The dialog in which the user confirms a new monitoring request of a purchase order: the rural
// property (when the order offers more than one), the priority and an observation.
//
// The caller writes the candidate properties under key 26 of KELMO.CLAUSULA_IN, shows the
// dialog modally and then reads vConfirmaSolicitacao, the chosen priority, the observation and
// ID_PROPRIEDADE_RURAL of Q_Propriedade's current row (choosing in the box moves that row).

#include "forms/dialogs/TF_Single_Form5.h"
#include "platform/db/Query.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

class TF_OrdemCompraDetalhePrioridadeMonitoramento : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget *owner = nullptr);

    void FormShow();
    void btnSolicitarClick();

    // The value of the chosen priority item: 0 "Normal", 1 "Urgente".
    int prioridade() const;

    bool vConfirmaSolicitacao = false;
    db::Query Q_Propriedade;

    QToolButton *btnSolicitar = nullptr;
    QFrame *pnlPropriedade = nullptr;
    QComboBox *cmbPropriedade = nullptr;
    QGroupBox *rdgPrioridade = nullptr;
    QRadioButton *rdgPrioridadeNormal = nullptr;
    QRadioButton *rdgPrioridadeUrgente = nullptr;
    QPlainTextEdit *edtObservacao = nullptr;

private:
    void preencheCombo();
};
