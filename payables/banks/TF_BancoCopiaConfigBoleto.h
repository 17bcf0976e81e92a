#pragma once
// Copies the bank-slip field grid of the bank editor's bank to another bank, straight to the
// database, one statement at a time.
#include "payables/banks/LinhaBanco.h"
#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include <QLabel>

class TF_BancoCopiaConfigBoleto : public ui::Form
{
    Q_OBJECT
public:
    TF_BancoCopiaConfigBoleto(QWidget *owner, banco::LinhaBanco linha);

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

private:
    banco::LinhaBanco m_banco;
};
