/*
 * Asks for a payment date when the configured receipt layout needs one, then builds the receipt
 * report and shows it in a preview. imprimeRecibo() runs the whole course and opens this same
 * object as the modal dialog; B_OKClick() accepts it only with a valid date. A missing payment
 * ends in a warning and a SilentAbort, while a dialog left without mrOk simply returns.
 */
#include "payables/receipts/TF_Titulo_Pagar_DataPagamento.h"

#include "forms/reports/TF_Preview.h"
#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Edits.h"

#include <QLabel>
#include <QVBoxLayout>

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    setWindowTitle(QStringLiteral("Informe a data"));
    auto *label = new QLabel(QStringLiteral("Data Pagamento"), clientArea());
    data_pagamento = new widgets::ExDateEdit(clientArea());
    data_pagamento->setObjectName(QStringLiteral("data_pagamento"));
    label->setBuddy(data_pagamento);
    clientLayout()->addWidget(label);
    clientLayout()->addWidget(data_pagamento);
    onB_OKClick = [this] { B_OKClick(); };
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() = default;

void TF_Titulo_Pagar_DataPagamento::B_OKClick()
{
    // The modal result stays unset on this path, so the dialog remains open for another try.
    if (!data_pagamento->date().isValid()) {
        ui::dialogs().showError(QStringLiteral("Informe uma data válida !"));
        data_pagamento->setFocus();
        return;
    }
    setModalResult(ui::mrOk);
}

void TF_Titulo_Pagar_DataPagamento::imprimeRecibo(db::DataSet &titulos)
{
    // the layouts that ask the date offer the title's latest payment
    if (ReciboTituloPagar::perguntaData(ReciboTituloPagar::layoutConfigurado())) {
        // The date offered comes from the list's current row alone.
        const QDate ultimo = m_recibo.ultimoPagamento(titulos.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->value());
        if (!ultimo.isValid()) {
            ui::dialogs().showWarning(QStringLiteral("Não existe Pagamento nesta data!"));
            throw db::SilentAbort();
        }
        data_pagamento->setDate(ultimo);
        if (ui::dialogs().execModal(this) != ui::mrOk)
            return;
    }
    // The logo goes in as a callable, so LogotipoEmpresa() runs only if abre() calls it.
    report::Report *relatorio = m_recibo.abre(data_pagamento->date(), titulos.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value(),
                                              [] { return LogotipoEmpresa(); });
    if (!relatorio) {
        ui::dialogs().showWarning(QStringLiteral("Não existe pagamento para o título ")
                                  + titulos.fieldByName(QStringLiteral("NUMERO_TITULO"))->asString() + QStringLiteral("!"));
        throw db::SilentAbort();
    }
    // Set before the preview opens, so ultimoRelatorio() already returns this report while it is
    // shown; a cancelled or failed call leaves the earlier one in place.
    m_ultimo = relatorio;
    TF_Preview::run(this, *m_ultimo);
}
