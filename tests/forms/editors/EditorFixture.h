/*
 * Puts a record editor into a state where its editing can be tested against real rows. One
 * template adds bound controls to an editor base; the other creates a scratch table, opens a query
 * on it and hands that query to the editor's data source. Tests register their steps first and
 * then run the window, so the steps execute inside the modal run. The editor refers to the query
 * and the query to the table, so they are taken down in that order: editor, query, table, session.
 */
#pragma once
// Record editors over a scratch table of the stand-in: a caller's cached-updates query with its
// update object, an editor window whose controls are bound to it, and the dialog service
// answering for the user.

#include "forms/editors/TF_DetailGrid2.h"
#include "forms/editors/TF_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/GridTable.h"
#include "support/DeadControls.h"
#include "support/HandledErrors.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QFormLayout>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The controls a descendant puts on an editor.
template <class Base>
class ItemEditor : public Base
{
public:
    explicit ItemEditor(QWidget *owner = nullptr) : Base(owner)
    {
        // Made before the controls, which are pointed at it below. The data set is attached later
        // by the fixture, once the query is open.
        DS_MainTable = new db::DataSource(this);
        auto *form = new QFormLayout(this->Panel_Client);
        E_Id = new widgets::DBEdit(this->Panel_Client);
        E_Nome = new widgets::DBEdit(this->Panel_Client);
        E_Valor = new widgets::ExDBCalcEdit(this->Panel_Client);
        Grid = new widgets::DBGrid(this->Panel_Client);
        form->addRow(QStringLiteral("Id"), E_Id);
        form->addRow(QStringLiteral("Nome"), E_Nome);
        form->addRow(QStringLiteral("Valor"), E_Valor);
        form->addRow(Grid);
        const QList<QPair<widgets::DBLineEditBase *, const char *>> edits = {
            {E_Id, "ID"}, {E_Nome, "NOME"}, {E_Valor, "VALOR"}};
        for (const auto &[edit, field] : edits) {
            edit->setDataSource(DS_MainTable);
            edit->setDataField(QString::fromLatin1(field));
        }
        Grid->setDataSource(DS_MainTable);
        // The handler the base may have installed is copied and called after the count, so
        // counting does not replace what the editor does on show. Calling the member itself from
        // the lambda would recurse without end.
        auto base = this->onShow;
        this->onShow = [this, base] {
            ++shows;
            if (base)
                base();
        };
    }
    db::DataSource *DS_MainTable;
    widgets::DBEdit *E_Id;
    widgets::DBEdit *E_Nome;
    widgets::ExDBCalcEdit *E_Valor;
    widgets::DBGrid *Grid;
    int shows = 0;
};

// Editor has to be creatable by ui::Form::create and to have a DS_MainTable, as ItemEditor does.
template <class Editor>
class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ui::dialogs().reset();
        // A message with just an OK button gets mrOk. Other questions get the current value of
        // answer, read when they are asked, so a test can change it between two steps.
        ui::dialogs().setResponder([this](const ui::ShownMessage &m) {
            return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : answer;
        });
        session = std::make_unique<testdb::Session>();
        // the tests start from a user without a rights row of its own; the demo's is put back after
        m_direitos = std::make_unique<testdb::KeepRows>(*session, QStringLiteral("kelmo.direito_usuario"),
                                                        QStringLiteral("usuario = kelmo.usuario_sessao()"));
        session->exec(QStringLiteral("DELETE FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao()"));
        session->exec(QStringLiteral("CREATE TABLE kelmo.tst_editor ("
                                     " id NUMBER(10) PRIMARY KEY, nome VARCHAR2(30) NOT NULL,"
                                     " valor NUMBER(12,2) CHECK (valor >= 0))"));
        // The ids and the names sort in opposite orders: by id Zilda comes first, by nome Alberto.
        session->exec(QStringLiteral("INSERT INTO kelmo.tst_editor VALUES (1, 'Zilda', 10), (2, 'Alberto', 20)"));
        query = std::make_unique<db::Query>();
        query->setSql(QStringLiteral("SELECT id, nome, valor FROM kelmo.tst_editor"));
        query->cachedUpdates = true;
        // The query points at a member declared after it, which C++ destroys before it. TearDown
        // therefore resets the query explicitly while update still exists.
        query->updateObject = &update;
        update.insertSql = {QStringLiteral("INSERT INTO kelmo.tst_editor (id, nome, valor) VALUES (:ID, :NOME, :VALOR)")};
        // The row is found by the key it was read with, and id is not in the SET list, so an
        // edited id is not written by this statement.
        update.modifySql = {QStringLiteral("UPDATE kelmo.tst_editor SET nome = :NOME, valor = :VALOR WHERE id = :OLD_ID")};
        update.deleteSql = {QStringLiteral("DELETE FROM kelmo.tst_editor WHERE id = :OLD_ID")};
        query->open();
        editor = ui::Form::create<Editor>(nullptr);
        editor->DS_MainTable->setDataSet(query.get());   // its controls are checked in each run
    }
    void TearDown() override
    {
        errors.expectNone();
        delete editor;
        query.reset();
        if (session) {
            session->rollbackOpen();
            session->exec(QStringLiteral("DROP TABLE IF EXISTS kelmo.tst_editor"));
            // KeepRows was built on *session, so it has to finish its work before the session
            // goes.
            m_direitos.reset();
            session.reset();
        }
        ui::dialogs().reset();
        QLocale::setDefault(QLocale::c());
    }

    // Runs the steps inside the editor's modal run, with the window active and its controls
    // checked as the run set them.
    void whileOpen(std::function<void()> steps)
    {
        // Nothing runs yet: the steps wait for the editor's modal run, and a modal run of another
        // window returns without touching them.
        ui::dialogs().setModalHandler([this, steps](QWidget *w) {
            if (w != editor)
                return;
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            EXPECT_EQ(testsupport::deadControls(w), QStringList());
            steps();
        });
    }
    // Pending events are processed after the focus change, so that what the control does on entry
    // is over before its text is selected. The typed keys then replace the old text. The widget
    // must be a QLineEdit, as the cast does not check it.
    void type(QWidget *edit, const QString &text)
    {
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        static_cast<QLineEdit *>(edit)->selectAll();
        QTest::keyClicks(edit, text);
    }
    void gotoId(int id) { ASSERT_TRUE(query->locate(QStringLiteral("ID"), id)); }
    QVariant db(const QString &sql) { return session->value(sql); }
    bool inTransaction() { return session->database().inTransaction(); }
    QStringList questions() const
    {
        QStringList out;
        for (const auto &m : ui::dialogs().shown())
            if (m.kind == ui::MessageKind::Confirmation)
                out << m.text;
        return out;
    }
    // Relies on SetUp having removed the user's own row. Insert and delete stay permitted, their
    // flags being 0.
    void denyUpdate()
    {
        session->exec(QStringLiteral("INSERT INTO kelmo.direito_usuario (usuario, no_insert, no_update, no_delete)"
                                     " VALUES (kelmo.usuario_sessao(), 0, 1, 0)"));
    }
    void allowUpdate()
    {
        session->exec(QStringLiteral("DELETE FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao()"));
    }

    std::unique_ptr<testdb::Session> session;
    std::unique_ptr<testdb::KeepRows> m_direitos;
    std::unique_ptr<db::Query> query;
    db::UpdateSQL update;
    // Deleted by TearDown. It stays null when SetUp ends early, and deleting null does nothing.
    Editor *editor = nullptr;
    int answer = ui::mrYes;
    HandledErrors errors;
};
