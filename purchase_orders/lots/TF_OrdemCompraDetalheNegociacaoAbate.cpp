/*
 * Builds three data-bound controls on the window's general tab and reacts to them. The two radio
 * groups and the check box share the order's data source, so a choice reaches the order row
 * through the field each is bound to. A click on the slaughter type also sets the field itself,
 * switches the responsible panel and then runs a rule that can abort, while a click on the weight
 * basis just shows or hides a price tab. aoExibir reads the order row and the parameters, so both
 * have to be loaded before it is called.
 */
#include "purchase_orders/lots/TF_OrdemCompraDetalheNegociacaoAbate.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/lots/LoteFaturamentoRegras.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/OrdemCompraRegras.h"

#include <QFormLayout>

TF_OrdemCompraDetalheNegociacaoAbate::TF_OrdemCompraDetalheNegociacaoAbate(TF_OrdemCompraDetalhe *janela, QTabWidget *precos,
                                                                           QWidget *pesoVivo, QObject *dono)
    : QObject(dono), m_janela(janela), m_precos(precos), m_pesoVivo(pesoVivo)
{
    setObjectName(QStringLiteral("NegociacaoAbate"));
    QWidget *geral = janela->TabGeral;
    db::DataSource *ds = janela->contexto().fonteOrdem;

    // Captions and stored values are paired by position, so itens and valores must keep the same
    // length and order.
    auto grupo = [&](const char *legenda, const char *nome, const QStringList &itens, const QStringList &valores, const char *campo) {
        auto *g = new widgets::DBRadioGroup(QString::fromUtf8(legenda), geral);
        g->setObjectName(QLatin1String(nome));
        g->setItems(itens);
        g->values = valores;
        g->setDataSource(ds);
        g->setDataField(QString::fromUtf8(campo));
        return g;
    };
    cxDBRadioGroup1 = grupo("Tipo de Abate", "cxDBRadioGroup1", {QStringLiteral("Próprio"), QStringLiteral("Terceiros")},
                            {QStringLiteral("P"), QStringLiteral("T")}, "TIPO_ABATE");
    cxDBRadioGroup1->onClick = [this](QObject *) { ui::guarded([this] { cxDBRadioGroup1Click(); }); };
    // Index 1 is live weight although the field then holds 0. mostraPesoVivo tests the index, so
    // swapping the options would invert the tab's visibility.
    cxDBRadioGroupNegociacao = grupo("Negociação", "cxDBRadioGroupNegociacao",
                                     {QStringLiteral("Peso de Carcaça (Morto)"), QStringLiteral("Peso Vivo")},
                                     {QStringLiteral("1"), QStringLiteral("0")}, "Peso Morto");
    cxDBRadioGroupNegociacao->onClick = [this](QObject *) { ui::guarded([this] { cxDBRadioGroupNegociacaoClick(); }); };

    DBCheckDesconsideraDespesaAcessoria = new widgets::DBCheckBox(QStringLiteral("Desconsidera Despesas Acessórias"), geral);
    DBCheckDesconsideraDespesaAcessoria->setObjectName(QStringLiteral("DBCheckDesconsideraDespesaAcessoria"));
    DBCheckDesconsideraDespesaAcessoria->valueChecked = QStringLiteral("1");
    DBCheckDesconsideraDespesaAcessoria->valueUnchecked = QStringLiteral("0");
    DBCheckDesconsideraDespesaAcessoria->setDataSource(ds);
    DBCheckDesconsideraDespesaAcessoria->setDataField(QStringLiteral("DESCONSIDERA_DESPESA_ACESSORIA"));
    DBCheckDesconsideraDespesaAcessoria->hide();            // shown where the company prints the expenses

    // The rows are added only when the tab has a form layout; with another layout the controls
    // still exist as children of the tab but get no row.
    if (auto *layout = qobject_cast<QFormLayout *>(geral->layout())) {
        layout->addRow(cxDBRadioGroup1);
        layout->addRow(cxDBRadioGroupNegociacao);
        layout->addRow(DBCheckDesconsideraDespesaAcessoria);
    }
}

void TF_OrdemCompraDetalheNegociacaoAbate::cxDBRadioGroup1Click()
{
    db::DataSet &linha = *m_janela->MainTable;
    const auto estado = linha.state();
    // Outside edit and insert a click changes neither the order nor the panel, and the rule below
    // does not run.
    if (estado != db::DataSetState::Edit && estado != db::DataSetState::Insert)
        return;
    // Any index other than 1, including no selection, counts as "P".
    const QString tipo = cxDBRadioGroup1->itemIndex() == 1 ? QStringLiteral("T") : QStringLiteral("P");
    db::Field *campo = linha.fieldByName(QStringLiteral("TIPO_ABATE"));
    if (campo->asString() != tipo)
        campo->setValue(tipo);
    // The responsible is set up only for an order being inserted; on an existing order a change of
    // type just shows or hides the panel.
    if (estado == db::DataSetState::Insert)
        m_janela->AtivaResponsavelAbate(tipo);
    m_janela->PNL_ResponsavelAbate->setVisible(tipo == u"T");
    // The check runs for both types and after the field and the panel have changed, so the abort
    // stops the click but does not put the former type back.
    if (m_janela->contexto().regras && !m_janela->contexto().regras->validarOCTerceiro()) {
        ui::dialogs().showWarning(QStringLiteral("É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" para o Pecuarista ")
                                  + linha.fieldByName(QStringLiteral("Código Pecuarista"))->asString() + QStringLiteral(" - ")
                                  + linha.fieldByName(QStringLiteral("Pecuarista"))->asString());
        throw db::SilentAbort();
    }
}

void TF_OrdemCompraDetalheNegociacaoAbate::cxDBRadioGroupNegociacaoClick()
{
    mostraPesoVivo();
}

void TF_OrdemCompraDetalheNegociacaoAbate::mostraPesoVivo()
{
    m_precos->setTabVisible(m_precos->indexOf(m_pesoVivo), cxDBRadioGroupNegociacao->itemIndex() == 1);
}

void TF_OrdemCompraDetalheNegociacaoAbate::aoExibir()
{
    const QVariant ordem = comandos::campo(m_janela->MainTable, "Número Ordem Compra");
    // A null parameter converts to 0 and keeps the box hidden.
    DBCheckDesconsideraDespesaAcessoria->setVisible(comandos::campo(m_janela->Q_Parametros, "IMPRIME_DESPESAS_ACESSORIAS_OC").toInt() != 0);
    DBCheckDesconsideraDespesaAcessoria->setEnabled(LoteFaturamentoRegras::HabilitaDesconsideraDespesa(ordem));
    mostraPesoVivo();
}
