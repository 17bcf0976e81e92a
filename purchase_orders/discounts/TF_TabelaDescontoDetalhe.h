#pragma once
// The record editor of one row of an order's discount table. It edits the caller's query of
// the order's rows (OrdemCompraTabelaDesconto::Q_TabelaDesconto) through the data source it is
// given; on a row that exists only the percentage can be changed.

#include "forms/editors/TF_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <array>

class TF_TabelaDescontoDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    TF_TabelaDescontoDetalhe(QWidget *owner, db::DataSource *DS_MainTable);

    int vCodigoEmpresa = 0;                                 // the company of the edited row

    enum { Especie, Classificacao, Tipificacao, Qualidade };
    std::array<widgets::DBEdit *, 4> codigos;
    std::array<widgets::SpeedButton *, 4> botoes;
    widgets::DBEdit *edtEspecie, *edtClassificacao, *edtTipificacao, *edtQualidade, *edtDesconto;
    widgets::SpeedButton *btnEspecie, *btnClassificacao, *btnTipificacao, *btnQualidade;
    widgets::DBEdit *txtEspecie, *txtClassificacao, *txtTipificacao, *txtQualidade, *txtEmpresa, *txtPesoInicial, *txtPesoFinal;
    QAction *Grava1;                                        // the pop-up item "&Grava"

    void FormShow();
    void B_NovoClick(QObject *Sender);
    void codigoExit(int qual);
    void codigoPesquisa(int qual);

private:
    void HabilitaCamposChave(bool enabled);
    db::DataSet &linha() const;
};

extern TF_TabelaDescontoDetalhe *F_TabelaDescontoDetalhe;
