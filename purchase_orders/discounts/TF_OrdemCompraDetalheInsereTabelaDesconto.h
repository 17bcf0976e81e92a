#pragma once
// Copies rows of the company's discount table that an order lacks into the order's table,
// filtered by species, weighing classification, typification and carcass quality (0: all). Run
// by the discount page of the order detail window, which passes the order and its company.

#include "forms/dialogs/TF_Single_Form5.h"
#include "forms/numedit/TNumEdit.h"
#include "platform/db/Query.h"
#include "platform/widgets/Choices.h"

#include <QLabel>
#include <QProgressBar>
#include <array>

class QToolButton;

class TF_OrdemCompraDetalheInsereTabelaDesconto : public TF_Single_Form5
{
    Q_OBJECT
public:
    TF_OrdemCompraDetalheInsereTabelaDesconto(QWidget *owner, const QVariant &ordem, const QVariant &empresa);

    // One filter box with its look-up button and description label.
    struct Filtro
    {
        TNumEdit *edit;
        widgets::SpeedButton *botao;
        QLabel *descricao;
    };
    enum { Especie, Classificacao, Tipificacao, Qualidade };   // as OrdemCompraTabelaDesconto::Codigo
    std::array<Filtro, 4> filtros;
    TNumEdit *nedtEspecie, *nedtClassificacao, *nedtTipificacao, *nedtQualidade;
    widgets::SpeedButton *btnEspecie, *btnClassificacao, *btnTipificacao, *btnQualidade;
    QLabel *txtEspecie, *txtClassificacao, *txtTipificacao, *txtQualidade, *txtEmpresa;
    QToolButton *btnConfirma;
    QProgressBar *barraDeProgresso;

    db::Query Q_Empresa;
    db::Query Q_Consulta;

    void FormShow();
    // The description of a filter's code; an unknown code puts the focus back into its box.
    void filtroExit(int qual);
    void filtroPesquisa(int qual);
    void btnConfirmaClick();

private:
    QVariant m_ordem;
    QVariant m_empresa;
};

extern TF_OrdemCompraDetalheInsereTabelaDesconto *F_OrdemCompraDetalheInsereTabelaDesconto;
