#pragma once
// Browse windows over a scratch table of the stand-in, with the user's rights set per test and
// the dialog service answering for the user.

#include "forms/lookup/FormDbTest.h"

class BrowseTest : public FormDbTest
{
protected:
    void SetUp() override
    {
        setUpWith(QStringLiteral("kelmo.tst_browse"),
                  QStringLiteral("CREATE TABLE kelmo.tst_browse (id NUMBER(10) PRIMARY KEY, nome VARCHAR2(40),"
                                 " valor NUMBER(12,2), data DATE, empresa NUMBER(5))"),
                  QString::fromUtf8("INSERT INTO kelmo.tst_browse VALUES"
                                    " (1, 'Boi Gordo', 10.50, DATE '2024-01-05', 1), (2, 'Vaca', 20.00, DATE '2024-01-31', 1),"
                                    " (3, 'd''Ávila', 30.25, DATE '2024-02-01', 1), (4, 'Bezerro', 5.00, NULL, 1),"
                                    " (5, 'Novilho', 7.75, DATE '2023-12-31', 2)"));
    }

    void setRights(int noInsert, int noUpdate, int noDelete)
    {
        session->exec(QStringLiteral("DELETE FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao()"));
        session->exec(QStringLiteral("INSERT INTO kelmo.direito_usuario (usuario, no_insert, no_update, no_delete)"
                                     " VALUES (kelmo.usuario_sessao(), %1, %2, %3)")
                          .arg(noInsert)
                          .arg(noUpdate)
                          .arg(noDelete));
    }

    // Runs the steps inside the next modal run of a window of class T.
    template <class T>
    void inNextModal(std::function<void(T *)> steps)
    {
        ui::dialogs().setModalHandler([steps](QWidget *w) {
            if (auto *window = qobject_cast<T *>(w))
                steps(window);
        });
    }
};

// A browse window of class W over the scratch table, created for each test.
template <class W>
class BrowseWindowTest : public BrowseTest
{
protected:
    void SetUp() override
    {
        BrowseTest::SetUp();
        if (IsSkipped())
            return;
        w.reset(ui::Form::create<W>(nullptr));
    }
    void TearDown() override
    {
        w.reset();
        BrowseTest::TearDown();
    }
    void show()
    {
        w->show();
        ASSERT_TRUE(w->MainTable.isActive()) << errors.join('\n').toStdString();
        // the test lists add no rows of their own: Novo is the descendant's to bind
        EXPECT_EQ(testsupport::deadControls(w.get(), {QStringLiteral("B_Novo")}), QStringList());
    }
    QStringList ids()
    {
        QStringList out;
        for (int r = 0; r < w->MainTable.recordCount(); ++r)
            out << w->MainTable.valueAt(r, 0).toString();
        return out;
    }
    std::unique_ptr<W> w;
};
