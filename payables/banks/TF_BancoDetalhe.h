#pragma once
// The record editor of one bank: name, web page and default account on the bank list's current
// row (given by the list that creates the editor), the bank-slip field grid of the bank, and the
// way into the cheque layout, the bank-slip procedure and the copy of the field grid to another
// bank, each of which gets the same row.
#include "forms/editors/TF_DetailGrid5.h"
#include "payables/banks/LinhaBanco.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/Edits.h"
#include <QLabel>
#include <QTabWidget>

class TF_BancoConfigBoleto;

class TF_BancoDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    TF_BancoDetalhe(QWidget *owner, banco::LinhaBanco linha);
    ~TF_BancoDetalhe() override;

    widgets::DBEdit *E_Codigo;
    widgets::DBEdit *E_Nome;
    widgets::DBEdit *E_HomePage;
    widgets::DBEdit *E_NumeroConta;
    widgets::SpeedButton *b_conta;
    widgets::DBEdit *E_NomeConta;
    QTabWidget *pgcBanco;
    QWidget *TS_PagamentoEletronico;
    QWidget *TS_Modelos;
    widgets::DBGrid *grdCamposBoleto;
    widgets::SpeedButton *B_Adiciona;
    widgets::SpeedButton *B_Modifica;
    widgets::SpeedButton *B_ExcluiConfig;
    widgets::SpeedButton *B_Copia;
    widgets::Button *B_Cheque;
    widgets::Button *B_Boleto;

    db::Query Q_Config_Boleto;
    db::UpdateSQL Upd_Config_Boleto;
    db::DataSource DS_Config_Boleto;

    TF_BancoConfigBoleto *F_BancoConfigBoleto = nullptr;

    void FormCreate();
    void FormShow();
    void b_contaClick();
    void E_NumeroContaExit();
    void B_AdicionaClick();
    void B_ModificaClick();
    void B_ExcluiConfigClick();
    void B_CopiaClick();
    void B_BoletoClick();
    void B_GravaClick();
    void Q_Config_BoletoAfterInsert(db::DataSet &dataSet);
    void reopenConfigBoleto();

private:
    banco::LinhaBanco m_banco;
    // A bank still being typed is stored first, then put back into edit mode.
    void storeBankBeingTyped();
};

extern TF_BancoDetalhe *F_BancoDetalhe;
