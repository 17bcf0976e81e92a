#pragma once
// The calendar window opened on the fixture's line, with every message answered and recorded.

#include "OrdemCompraFixture.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "purchase_orders/calendar/TF_OrdemCompra.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "support/QtApp.h"

#include <gtest/gtest.h>
#include <memory>

class CalendarWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureQtApp();
        if (!testdb::available())
            GTEST_SKIP() << "stand-in database not configured";
        session = std::make_unique<testdb::Session>();
        session->database().setParams({QStringLiteral("SERVER NAME=") + qEnvironmentVariable("BRELVEX_ODBC_BASE")});
        plant = std::make_unique<orders_test::Plant>(*session);
        ui::dialogs().reset();
        ui::dialogs().setResponder([this](const ui::ShownMessage &) { return answer; });
        ui::setExceptionHandler([this](const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        // an error raised inside a modal window goes to the handler, not to the test: one nobody
        // looked at means a check inside that window never ran
        EXPECT_TRUE(errors.isEmpty()) << "unexpected errors: " << errors.join(QStringLiteral(" | ")).toStdString();
        delete F_OrdemCompraDetalhe;
        F_OrdemCompraDetalhe = nullptr;
        delete F_OrdemCompra;
        F_OrdemCompra = nullptr;
        plant.reset();
        session.reset();
        ui::dialogs().reset();
        ui::setExceptionHandler({});
    }

    // Opens the window and lists the fixture's line around today.
    TF_OrdemCompra *open()
    {
        auto *w = ui::Form::create(F_OrdemCompra, nullptr);
        w->show();
        const int index = w->cboLinhaProducao->findText(QStringLiteral("ZZ Linha de Teste"));
        EXPECT_GE(index, 0);
        w->cboLinhaProducao->setCurrentIndex(index);
        w->Q_Empresa->setRecNo(index + 1);
        w->B_LocalizaClick();
        return w;
    }
    // A detail window of the open calendar, as the calendar makes them; freed by TearDown.
    TF_OrdemCompraDetalhe *detail() { return ui::Form::create(F_OrdemCompraDetalhe, nullptr, F_OrdemCompra->contexto()); }
    bool locate(qint64 id) { return F_OrdemCompra->MainTable.locate(QStringLiteral("Número Ordem Compra"), id); }
    QString lastMessage() const
    {
        const auto &shown = ui::dialogs().shown();
        return shown.isEmpty() ? QString() : shown.last().text;
    }

    std::unique_ptr<testdb::Session> session;
    std::unique_ptr<orders_test::Plant> plant;
    int answer = ui::mrOk;
    QStringList errors;
};
