/*
 * Asks for the name of the procedure that prints the bank's slips, in an edit bound to the bank
 * row, and posts the row on OK.
 */
#include "payables/banks/TF_BancoNomeProcedureBoleto.h"

#include "payables/banks/BancoControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_BancoNomeProcedureBoleto::TF_BancoNomeProcedureBoleto(QWidget *owner, banco::LinhaBanco linha)
    : ui::Form(owner), m_banco(linha)
{
    setObjectName(QStringLiteral("F_BancoNomeProcedureBoleto"));
    setWindowTitle(QStringLiteral("Impressão de Boletos"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Nome do procedimento que imprimirá os Boletos"), this));
    E_Procedure = new widgets::DBEdit(this);
    E_Procedure->setObjectName(QStringLiteral("E_Procedure"));
    E_Procedure->setDataSource(&m_banco.fonte);
    E_Procedure->setDataField(QStringLiteral("PROCEDURE_IMPRIME_BOLETO"));
    layout->addWidget(E_Procedure);
    const banco::OkCancela buttons = banco::addOkCancela(this, layout);
    B_Ok = buttons.ok;
    B_Cancela = buttons.cancela;
    B_Ok->onClick = [this](QObject *) { ui::guarded([this] { B_OkClick(); }); };
}

// The edit is committed first so that text still being typed is part of the post. A row only being
// browsed has nothing to post. Calling edit() afterwards leaves the row open, so the bank editor
// can go on changing it and save it later.
void TF_BancoNomeProcedureBoleto::B_OkClick()
{
    // into the list's cache only: the bank editor's save stores it
    db::DataSet &bank = m_banco.dados;
    E_Procedure->commitEdit();
    if (bank.state() == db::DataSetState::Insert || bank.state() == db::DataSetState::Edit)
        bank.post();
    bank.edit();
    setModalResult(ui::mrOk);
}
