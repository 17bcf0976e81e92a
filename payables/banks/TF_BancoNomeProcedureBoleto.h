#pragma once
// The name of the procedure that prints the bank's slips, typed on the bank editor's row.
#include "payables/banks/LinhaBanco.h"
#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

class TF_BancoNomeProcedureBoleto : public ui::Form
{
    Q_OBJECT
public:
    TF_BancoNomeProcedureBoleto(QWidget *owner, banco::LinhaBanco linha);

    widgets::DBEdit *E_Procedure;
    widgets::Button *B_Ok;
    widgets::Button *B_Cancela;

    void B_OkClick();

private:
    banco::LinhaBanco m_banco;
};
