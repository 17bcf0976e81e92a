#pragma once
// The record editor of one bank-slip field: where in the bar code or typeable line the field
// lies and which column of the payable title receives it. Edits the bank editor's field grid,
// which the bank editor hands it when it creates it.
#include "forms/editors/TF_DetailGrid5.h"
#include "payables/banks/CamposBoleto.h"
#include "platform/widgets/Edits.h"

class TF_BancoConfigBoleto : public TF_DetailGrid5
{
    Q_OBJECT
public:
    TF_BancoConfigBoleto(QWidget *owner, banco::CamposBoleto campos);

    widgets::DBEdit *E_Ordem;
    widgets::DBEdit *E_Campo;
    widgets::SpeedButton *B_Campo;
    widgets::DBEdit *E_Descricao;
    widgets::DBEdit *E_Posicao;
    widgets::DBEdit *E_Tamanho;
    widgets::DBRadioGroup *RG_Tipo;

    void B_CampoClick();
    void E_CampoExit();
    void FormClose(ui::CloseAction &Action);

    // Whether a name is a column of the payable title table, whatever its letter case.
    static bool campoValido(const QString &nome);

private:
    banco::CamposBoleto m_campos;
};
