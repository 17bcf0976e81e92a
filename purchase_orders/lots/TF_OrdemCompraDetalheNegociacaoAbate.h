#pragma once
// The slaughter choices of the order's negotiation page: who slaughters ("Próprio" or
// "Terceiros", with the slaughter responsible of a third party), the weight basis the order is
// negotiated on (which shows or hides the live-weight prices of the lots page) and whether the
// settlement leaves out the accessory expenses (fixed once the order has a settlement).

#include "platform/widgets/Choices.h"

#include <QObject>
#include <QTabWidget>
#include <QVariant>

class TF_OrdemCompraDetalhe;

class TF_OrdemCompraDetalheNegociacaoAbate : public QObject
{
    Q_OBJECT
public:
    // Builds the controls into the window's "Geral" negotiation page; pesoVivo is the "Peso Vivo"
    // price tab of the lots page's precos.
    TF_OrdemCompraDetalheNegociacaoAbate(TF_OrdemCompraDetalhe *janela, QTabWidget *precos, QWidget *pesoVivo, QObject *dono);

    void cxDBRadioGroup1Click();
    void cxDBRadioGroupNegociacaoClick();
    // Called when the window is shown: the expenses box by the company and the order's settlements.
    void aoExibir();

    widgets::DBRadioGroup *cxDBRadioGroup1, *cxDBRadioGroupNegociacao;
    widgets::DBCheckBox *DBCheckDesconsideraDespesaAcessoria;

private:
    void mostraPesoVivo();

    TF_OrdemCompraDetalhe *m_janela;
    QTabWidget *m_precos;
    QWidget *m_pesoVivo;
};
