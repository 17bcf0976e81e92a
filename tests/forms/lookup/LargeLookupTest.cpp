// A look-up over 100,000 rows opens, scrolls to its end and still finds one row by search.
#include "forms/lookup/FormDbTest.h"
#include "forms/lookup/TF_PesquisaGlobal5.h"

#include <QScrollBar>

namespace {

class LargeLookupTest : public FormDbTest
{
protected:
    void SetUp() override
    {
        // The server's sequence table yields the numbers 1 to 100000, so one INSERT fills the
        // table and row n is named "Fornecedor n".
        setUpWith(QStringLiteral("kelmo.tst_lookup_big"),
                  QStringLiteral("CREATE TABLE kelmo.tst_lookup_big (id NUMBER(10) PRIMARY KEY, nome VARCHAR2(40))"),
                  QStringLiteral("INSERT INTO kelmo.tst_lookup_big SELECT seq, CONCAT('Fornecedor ', seq) FROM seq_1_to_100000"));
    }
};

TEST_F(LargeLookupTest, OpensScrollsAndSearches)
{
    std::unique_ptr<TF_PesquisaGlobal5> f(ui::Form::create<TF_PesquisaGlobal5>(nullptr));
    f->resize(800, 600);
    int rows = 0, modelRows = 0, lastRow = 0, gridRow = -1;
    bool scrolledToEnd = false;
    // Values are copied to locals during the run, because the query is no longer open for reading
    // once Open has returned.
    ui::dialogs().setModalHandler([&](QWidget *) {
        EXPECT_EQ(testsupport::deadControls(f.get()), QStringList());   // as the user gets it
        rows = f->Query.recordCount();
        modelRows = f->grdLista->model()->rowCount();
        f->Query.last();
        // Lets the grid follow the query's cursor before its current row and scroll bar are read.
        QCoreApplication::processEvents();
        lastRow = f->Query.recNo();
        gridRow = f->grdLista->currentIndex().row();
        QScrollBar *bar = f->grdLista->verticalScrollBar();
        // A list with nothing to scroll has value and maximum both 0, which the second condition
        // rules out.
        scrolledToEnd = bar->value() == bar->maximum() && bar->maximum() > 0;
        f->cbxOperador->setCurrentText("=");
        f->RadioIdentico->setChecked(true);
        f->Word_Search->setText("Fornecedor 99999");
        f->B_Localiza->click();                             // one row: chosen at once
    });
    const QVariant chosen = f->Open("select id \"Código\", nome \"Nome\" from kelmo.tst_lookup_big", 1, 2, 3,
                                    pgWordSearch, QString());
    EXPECT_EQ(rows, 100000);
    EXPECT_EQ(modelRows, 100000);
    EXPECT_EQ(lastRow, 100000);
    // Grid rows count from 0 and records from 1, so record 100000 is row 99999.
    EXPECT_EQ(gridRow, 99999);
    EXPECT_TRUE(scrolledToEnd);
    EXPECT_EQ(chosen.toLongLong(), 99999);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace
