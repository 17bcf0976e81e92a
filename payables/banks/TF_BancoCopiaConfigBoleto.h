#pragma once
// Copies the bank-slip field grid of the bank list's current bank to another bank, straight to
// the database, one statement at a time.
#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include <QLabel>

class TF_BancoCopiaConfigBoleto : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_BancoCopiaConfigBoleto(QWidget *owner = nullptr);

    QLabel *L_BancoOrigem;
    QLabel *L_NomeBancoOrigem;
    widgets::CheckBox *CB_CodigoBarras;
    widgets::CheckBox *CB_LinhaDigitavel;
    widgets::Edit *E_BancoDestino;
    widgets::SpeedButton *b_banco;
    QLabel *L_NomeBancoDestino;
    widgets::Button *B_Ok;
    widgets::Button *B_Cancela;

    void b_bancoClick();
    void E_BancoDestinoExit();
    void B_OkClick();
};
