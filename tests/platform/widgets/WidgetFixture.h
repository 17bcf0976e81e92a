/*
 * SetUp builds the chain from the bottom up (session, table, query, source, window) and TearDown
 * takes it apart from the top down. A test adds its controls as children of the window, then calls
 * openShown, or binds them, opens the query and calls showWindow itself.
 */
#pragma once
// A shown window over a scratch table of the stand-in, with a cached-updates query and a data
// source, for the data-aware controls.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "support/HandledErrors.h"
#include "support/QtApp.h"
#include "support/TestDb.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        ui::dialogs().reset();
        ui::dialogs().setResponder([](const ui::ShownMessage &) { return ui::mrOk; });
        session = std::make_unique<testdb::Session>();
        session->exec(QStringLiteral("CREATE TABLE kelmo.tst_widgets ("
                                     " id NUMBER(10) PRIMARY KEY, nome VARCHAR2(20), ativo VARCHAR2(1),"
                                     " tipo VARCHAR2(2), valor NUMBER(12,2), data_base DATE)"));
        // The nulls matter to the tests: Bruno has no DATA_BASE, Carla neither TIPO nor VALOR.
        session->exec(QStringLiteral("INSERT INTO kelmo.tst_widgets VALUES"
                                     " (1, 'Ana', 'S', 'PF', 10.50, DATE '2026-01-05'),"
                                     " (2, 'Bruno', 'N', 'PJ', 1234.25, NULL),"
                                     " (3, 'Carla', 'S', NULL, NULL, DATE '2026-02-01')"));
        query = std::make_unique<db::Query>();
        query->setSql(QStringLiteral("SELECT id, nome, ativo, tipo, valor, data_base FROM kelmo.tst_widgets ORDER BY id"));
        // Posts and deletions stay in memory until applied, so cancelUpdates can undo them.
        query->cachedUpdates = true;
        source = std::make_unique<db::DataSource>();
        source->setDataSet(query.get());
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
    }
    void TearDown() override
    {
        errors.expectNone();
        // The window goes first because it owns the controls, which are still bound to the source
        // and query.
        window.reset();
        source.reset();
        query.reset();
        // The session is null if SetUp ended before creating it.
        if (session) {
            // An open transaction is rolled back before the table is dropped.
            session->rollbackOpen();
            session->exec(QStringLiteral("DROP TABLE IF EXISTS kelmo.tst_widgets"));
            session.reset();
        }
        ui::dialogs().reset();
    }
    void showWindow()
    {
        window->show();
        window->activateWindow();
        // ASSERT_TRUE needs a void function, so openShown, which returns the control, calls this
        // one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Binds a control to the fixture's source, opens the query and shows the window.
    template <class C>
    C *openShown(C *control)
    {
        // Binding comes before the open, so the control is told of it.
        control->setDataSource(source.get());
        query->open();
        showWindow();
        return control;
    }
    void focus(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the window still goes before the source, query
    // and session.
    std::unique_ptr<testdb::Session> session;
    std::unique_ptr<db::Query> query;
    std::unique_ptr<db::DataSource> source;
    std::unique_ptr<QWidget> window;
    HandledErrors errors;
};
