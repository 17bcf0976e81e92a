#pragma once
// The calendar window opened on the fixture's line, with every message answered and recorded.

#include "OrdemCompraFixture.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "purchase_orders/calendar/TF_OrdemCompra.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "support/DeadControls.h"
#include "support/HandledErrors.h"
#include "support/QtApp.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

// Opens the calendar window and lists the production line of that name around today.
inline TF_OrdemCompra *openCalendarOn(const QString &line)
{
    auto *w = ui::Form::create(F_OrdemCompra, nullptr);
    w->show();
    const int index = w->cboLinhaProducao->findText(line);
    EXPECT_GE(index, 0) << line.toStdString();
    w->cboLinhaProducao->setCurrentIndex(index);
    w->Q_Empresa->setRecNo(index + 1);
    w->B_LocalizaClick();
    EXPECT_EQ(testsupport::deadControls(w), QStringList());
    return w;
}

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
        m_direitos = std::make_unique<testdb::KeepRows>(*session, QStringLiteral("kelmo.direito_usuario"),
                                                        QStringLiteral("usuario = kelmo.usuario_sessao()"));
        limpa();
    }
    void TearDown() override
    {
        if (session) {
            session->rollbackOpen();                        // a failed save must not take the clean-up with it
            limpa();
            while (!m_kept.empty())
                m_kept.pop_back();                          // the last change first
            m_direitos.reset();
        }
        errors.expectNone();
        delete F_OrdemCompraDetalhe;
        F_OrdemCompraDetalhe = nullptr;
        delete F_OrdemCompra;
        F_OrdemCompra = nullptr;
        plant.reset();
        session.reset();
        ui::dialogs().reset();
    }

    // Removes the test's own rows (the order's rows go with the fixture): after the fixture is
    // installed, in case an earlier run stopped half-way, and before it is removed.
    virtual void limpa() {}
    // A setting of the demo's data the test changes, written back when the test ends.
    void keep(const char *table, const char *column, const char *where = "codigo_empresa = 1")
    {
        m_kept.push_back(std::make_unique<testdb::KeepValue>(*session, QLatin1String(table), QLatin1String(column), QLatin1String(where)));
    }

    // Opens the window and lists the fixture's line around today.
    TF_OrdemCompra *open() { return openCalendarOn(QStringLiteral("ZZ Linha de Teste")); }
    // A detail window of the open calendar, as the calendar makes them; freed by TearDown.
    TF_OrdemCompraDetalhe *detail() { return ui::Form::create(F_OrdemCompraDetalhe, nullptr, F_OrdemCompra->contexto()); }
    bool locate(qint64 id) { return F_OrdemCompra->MainTable.locate(QStringLiteral("Número Ordem Compra"), id); }
    QString lastMessage() const
    {
        const auto &shown = ui::dialogs().shown();
        return shown.isEmpty() ? QString() : shown.last().text;
    }
    // Opens an order (the pending one unless told) through the calendar's change button and runs
    // `dentro` inside the detail window's modal run; `fecha` closes the window after it,
    // answering No to saving.
    void naJanelaDetalhe(const std::function<void(TF_OrdemCompraDetalhe *)> &dentro, bool fecha = true,
                         qint64 ordem = orders_test::pendente)
    {
        TF_OrdemCompra *w = open();
        ASSERT_TRUE(locate(ordem));
        bool rodou = false;
        ui::dialogs().setModalHandler([&](QWidget *window) {
            if (auto *d = qobject_cast<TF_OrdemCompraDetalhe *>(window)) {
                rodou = true;
                EXPECT_EQ(testsupport::deadControls(d), QStringList());
                dentro(d);
                if (fecha) {
                    answer = ui::mrNo;
                    d->closeForm();
                }
            }
        });
        w->B_Altera->click();
        EXPECT_TRUE(rodou);
    }
    // Rows of the pending order in a table.
    int linhasDoPendente(const char *tabela)
    {
        return session->value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_ordem_compra_gado = %2")
                                  .arg(QLatin1String(tabela)).arg(orders_test::pendente))
            .toInt();
    }
    // One column of a data set's rows, in their order.
    template <typename T>
    static QList<T> coluna(db::DataSet &dados, const char *campo)
    {
        QList<T> valores;
        const int indice = dados.fieldByName(QString::fromUtf8(campo))->index();
        for (int i = 0; i < dados.recordCount(); ++i)
            valores << dados.valueAt(i, indice).template value<T>();
        return valores;
    }

    std::unique_ptr<testdb::Session> session;
    std::unique_ptr<orders_test::Plant> plant;
    int answer = ui::mrOk;
    HandledErrors errors;

private:
    std::vector<std::unique_ptr<testdb::KeepValue>> m_kept;
    std::unique_ptr<testdb::KeepRows> m_direitos;           // the session user's rights, which tests change
};
