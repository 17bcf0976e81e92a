#pragma once
// The cheque print layout of the bank editor's row: a drawn cheque whose elements open a dialog
// of their line and column, and the form's line count and width. Everything edits the bank row
// in memory; the bank editor stores it.
#include "forms/dialogs/TF_Single_Form5.h"
#include "payables/banks/LinhaBanco.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

// The dialog of one element's line and column. Neither button stores nor reverts the row.
class TCF_BancoDetalheChequeValores : public ui::Form
{
    Q_OBJECT
public:
    TCF_BancoDetalheChequeValores(QWidget *owner, banco::LinhaBanco linhaBanco, const QString &caption,
                                  const QString &linha, const QString &coluna);

    widgets::DBEdit *SE_Linha;
    widgets::DBEdit *SE_Coluna;
    widgets::Button *B_Ok;
    widgets::Button *B_Cancela;
};

#define BANCO_CHEQUE_DIALOG(Name)                                                                  \
    class Name : public TCF_BancoDetalheChequeValores                                              \
    {                                                                                              \
    public:                                                                                        \
        Name(QWidget *owner, banco::LinhaBanco linhaBanco);                                        \
    };
BANCO_CHEQUE_DIALOG(TF_BancoDetalheChequeValores)
BANCO_CHEQUE_DIALOG(TF_BancoDetalheChequeExtenso1)
BANCO_CHEQUE_DIALOG(TF_BancoDetalheChequeExtenso2)
BANCO_CHEQUE_DIALOG(TF_BancoDetalheChequeNominal)
BANCO_CHEQUE_DIALOG(TF_BancoDetalheChequeData)
BANCO_CHEQUE_DIALOG(TF_BancoDetalheChequeAno)
#undef BANCO_CHEQUE_DIALOG

class TF_BancoDetalheCheque : public TF_Single_Form5
{
    Q_OBJECT
public:
    TF_BancoDetalheCheque(QWidget *owner, banco::LinhaBanco linha);

    widgets::Button *B_Valor;
    widgets::Button *B_Extenso1;
    widgets::Button *B_Extenso2;
    widgets::Button *B_Nominal;
    widgets::Button *B_Data;
    widgets::Button *B_Ano;
    widgets::DBEdit *SE_QuantidadeLinhas;
    widgets::DBEdit *SE_Largura;

    void B_SairClick();

private:
    banco::LinhaBanco m_banco;
};
