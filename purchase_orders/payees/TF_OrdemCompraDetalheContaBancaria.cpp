// The detail window's "Contas Bancárias" page: the order's payee accounts, whose rules live in
// OrdemCompraContaBancaria, and the payee account window that enters a new one.

#include "purchase_orders/payees/OrdemCompraContaBancaria.h"
#include "purchase_orders/payees/TF_OrdemCompraContaFavorecido.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

// Builds the page. The rule object comes first because the grid takes its data source from it; as
// a child of the detail window it is deleted by Qt together with it. The order's pointer is copied
// here, so m_contexto.ordem has to be set before this call. No rows are read yet: that is left to
// abre().
void TF_OrdemCompraDetalhe::ligaContaBancaria()
{
    OrdemCompraContaBancaria::Contexto ctx;
    ctx.ordem = m_contexto.ordem;
    ContaBancaria = new OrdemCompraContaBancaria(std::move(ctx), this);
    DS_AcertoContasBancarias = ContaBancaria->DS_AcertoContasBancarias;

    auto *layout = new QVBoxLayout(tabContaBancaria);
    auto *botoes = new QHBoxLayout;
    btn_NovoContaBancaria = new widgets::SpeedButton(QStringLiteral("+"), tabContaBancaria);
    btn_NovoContaBancaria->setObjectName(QStringLiteral("btn_NovoContaBancaria"));
    btn_NovoContaBancaria->setToolTip(QStringLiteral("Inclui Conta Bancária na Ordem de Compra"));
    btn_ExcluiContaBancaria = new widgets::SpeedButton(QStringLiteral("-"), tabContaBancaria);
    btn_ExcluiContaBancaria->setObjectName(QStringLiteral("btn_ExcluiContaBancaria"));
    btn_ExcluiContaBancaria->setToolTip(QStringLiteral("Exclui Conta Bancária da Ordem de Compra"));
    botoes->addWidget(btn_NovoContaBancaria);
    botoes->addWidget(btn_ExcluiContaBancaria);
    botoes->addStretch(1);
    layout->addLayout(botoes);

    grdContasBancarias = new widgets::DBGrid(tabContaBancaria);
    grdContasBancarias->setObjectName(QStringLiteral("cxGrid3DBBandedTableView1"));
    grdContasBancarias->setDataSource(DS_AcertoContasBancarias);
    // Rows are entered through the payee window alone, so typing in the grid cannot pass by the
    // account check made in its save.
    grdContasBancarias->setGridReadOnly(true);
    auto coluna = [](const char *campo, const char *titulo) {
        widgets::GridColumn c;
        c.fieldName = QString::fromUtf8(campo);
        c.caption = QString::fromUtf8(titulo);
        c.readOnly = true;
        return c;
    };
    grdContasBancarias->setColumns({
        coluna("CODIGO_BANCO", "Banco"),
        coluna("DESCRICAO", "Descrição"),
        coluna("AGENCIA", "Agência"),
        coluna("DIGITO_AGENCIA", "DV"),
        coluna("CONTA", "Conta"),
        coluna("TIPO_CONTA", "Tipo"),
        coluna("CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"),
        coluna("FAVORECIDO", "Favorecido"),
    });
    layout->addWidget(grdContasBancarias, 1);

    btn_NovoContaBancaria->onClick = [this](QObject *) { ui::guarded([this] { btn_NovoContaBancariaClick(); }); };
    btn_ExcluiContaBancaria->onClick = [this](QObject *) { ui::guarded([this] { btn_ExcluiContaBancariaClick(); }); };
}

// The button's enabled state is tested here too, so it also governs a direct call of this method.
void TF_OrdemCompraDetalhe::btn_NovoContaBancariaClick()
{
    if (!btn_NovoContaBancaria->isEnabled())
        return;
    db::Query *q = ContaBancaria->Q_AcertoContasBancarias;
    // the payee list comes back from the table whatever the window did
    const auto reabre = qScopeGuard([this] { ui::guarded([this] { ContaBancaria->abre(); }); });
    // A row already in edit or insert is taken up again instead of adding a second one. The row
    // must exist before the window is built, since the window's edits show the current row.
    if (q->state() != db::DataSetState::Edit && q->state() != db::DataSetState::Insert)
        q->append();
    // Declared after reabre and therefore destroyed before it: the list is reloaded once the
    // window is gone and can no longer cancel or save the row.
    const auto janela = ui::createScoped(F_OrdemCompraContaFavorecido, this, ContaBancaria);
    janela->showModal();
}

// The question and the removal both belong to the rule object, so nothing is asked here.
void TF_OrdemCompraDetalhe::btn_ExcluiContaBancariaClick()
{
    ContaBancaria->exclui();
}
