// The three single-choice look-up windows, run modally against the stand-in.
#include "LookupFixture.h"

#include "forms/lookup/OrdenaGridPorTitulo.h"
#include "forms/lookup/TF_PesquisaGlobal.h"
#include "forms/lookup/TF_PesquisaGlobal2.h"
#include "forms/lookup/TF_PesquisaGlobal5.h"

#include <QHeaderView>
#include <algorithm>

namespace {

// The second argument of Open picks the returned column of this list, counting from 1: 1 gives the
// id, 2 the name.
const QString listSql = QStringLiteral("select id \"Código\", nome \"Nome\" from kelmo.tst_lookup");

// The window is created without an owner, so the returned pointer is what deletes it.
template <class T>
std::unique_ptr<T> make()
{
    return std::unique_ptr<T>(ui::Form::create<T>(nullptr));   // its controls are checked when it runs
}

// Moves the cursor to the first row, so a caller that needs the current row has to read it
// beforehand.
QString firstName(db::Query &q)
{
    q.first();
    return q.fieldByName("NOME")->asString();
}

// The quote in the typed text must reach the server as part of the value. The stored name is
// "d'Ávila" with a capital, so the match also disregards case. As one row is left, the window has
// closed by the time click() returns, and Open gives its id, 3.
TEST_F(LookupTest, SearchValueWithQuoteFindsExactlyThatRowAndChoosesIt)
{
    auto f = make<TF_PesquisaGlobal5>();
    bool stillOpen = true;
    whileOpen(f.get(), [&] {
        f->Word_Search->setText(QString::fromUtf8("d'á"));
        f->B_Localiza->click();                             // one row: chosen at once
        stillOpen = f->isVisible();
    });
    const QVariant result = f->Open(listSql, 1, 2, 3, pgWordSearch, QString());
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(result.toLongLong(), 3);
    EXPECT_FALSE(f->Query.isActive());                      // closed before returning
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(LookupTest, SeveralHitsStayOpenOnTheFirstRowAndNoHitStaysOpenToo)
{
    auto f = make<TF_PesquisaGlobal5>();
    int rows = 0, current = 0, noHitRows = -1;
    bool stillOpen = false, stillOpenWithoutHit = false;
    whileOpen(f.get(), [&] {
        f->cbxOperador->setCurrentText("Iniciado");
        f->Word_Search->setText("b");
        // Leaves the cursor on the last row, so that a current row of 1 afterwards proves the
        // search put it on the first.
        f->Query.last();
        f->B_Localiza->click();
        rows = f->Query.recordCount();
        current = f->Query.recNo();
        stillOpen = f->isVisible();
        f->Word_Search->setText("zz");                      // no row: nothing is chosen either
        f->B_Localiza->click();
        noHitRows = f->Query.recordCount();
        stillOpenWithoutHit = f->isVisible();
        // Neither search chose a row, so the window has to be closed here; cancelling makes Open
        // return null.
        f->B_CancelaClick();
    });
    EXPECT_TRUE(db::isNull(f->Open(listSql, 1, 2, 3, pgWordSearch, QString())));
    EXPECT_EQ(rows, 2);                                     // "Boi Gordo", "Bezerro"
    EXPECT_EQ(current, 1);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(noHitRows, 0);
    EXPECT_TRUE(stillOpenWithoutHit);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(LookupTest, CancelReturnsNullAndAChoiceReturnsTheResultColumn)
{
    auto f = make<TF_PesquisaGlobal5>();
    whileOpen(f.get(), [&] { f->B_Cancela->click(); });
    EXPECT_TRUE(db::isNull(f->Open(listSql, 1, 2, 3, pgWordSearch, QString())));

    whileOpen(f.get(), [&] {
        // Fields are found under the upper-case form of the alias, so "Código" is looked up as
        // "CÓDIGO". Row 4 is Bezerro, which is what result column 2 returns below.
        ASSERT_TRUE(f->Query.locate("CÓDIGO", 4));
        f->B_OK->click();
    });
    EXPECT_EQ(f->Open(listSql, 2, 2, 3, pgSingle, QString()).toString(), "Bezerro");
    EXPECT_FALSE(f->pnlPesquisa->isVisible());
}

// The ROWID column is taken out of the search list and hidden in the grid, yet it still counts in
// the positions given to Open. Result column 1 is therefore the ROWID, and choosing Vaca returns
// 2.
TEST_F(LookupTest, RowidColumnIsHiddenNotSearchableButReturned)
{
    auto f = make<TF_PesquisaGlobal5>();
    QStringList columns;
    QString preselected;
    bool rowidHidden = false;
    whileOpen(f.get(), [&] {
        for (int i = 0; i < f->cbxColuna->count(); ++i)
            columns << f->cbxColuna->itemText(i);
        preselected = f->cbxColuna->currentText();
        rowidHidden = f->grdLista->isColumnHidden(0);
        ASSERT_TRUE(f->Query.locate("NOME", "Vaca"));
        f->B_OKClick();
    });
    // the stand-in has no ROWID pseudo-column: a look-up gets one by naming the key so
    const QVariant r = f->Open("select id ROWID, nome \"Nome\", id * 10 \"Dez\" from kelmo.tst_lookup", 1, 2, 3,
                               pgWordSearch, "Nome");
    EXPECT_EQ(columns, (QStringList{"NOME", "DEZ"}));
    EXPECT_EQ(preselected, "NOME");                         // DefaultField counts ROWID as the SQL lists it
    EXPECT_TRUE(rowidHidden);
    EXPECT_EQ(r.toLongLong(), 2);
}

TEST_F(LookupTest, OrderFieldAndTitleClickSortAscending)
{
    auto f = make<TF_PesquisaGlobal5>();
    QString byOrderField, afterClick, afterSecondClick, lastLine;
    whileOpen(f.get(), [&] {
        byOrderField = firstName(f->Query);
        // Emitting the header's signal has the effect of a click on that title without needing
        // mouse coordinates.
        emit f->grdLista->horizontalHeader()->sectionClicked(0);  // "Código"
        afterClick = firstName(f->Query);
        emit f->grdLista->horizontalHeader()->sectionClicked(0);
        afterSecondClick = firstName(f->Query);
        lastLine = f->Query.sql().last();
    });
    // The order field is given with spaces around it and in mixed case and still sorts by name, so
    // Bezerro comes first. A click on the first title then sorts by id, which puts Boi Gordo (1)
    // on top.
    f->Open(listSql, 1, 2, 3, pgWordSearch, " Nome ");
    EXPECT_EQ(byOrderField, "Bezerro");
    EXPECT_EQ(afterClick, "Boi Gordo");
    EXPECT_EQ(afterSecondClick, "Boi Gordo");               // always ascending
    EXPECT_EQ(lastLine, QString::fromUtf8("ORDER BY \"CÓDIGO\""));
}

// A sort the server refuses (the statement names its column "Straße", the field reads "STRASSE")
// goes to the error window and leaves the list open as it was.
TEST_F(LookupTest, ARefusedTitleSortLeavesTheListOpenAsItWas)
{
    auto f = make<TF_PesquisaGlobal5>();
    QString before, after;
    int rows = 0, current = 0;
    bool active = false;
    whileOpen(f.get(), [&] {
        before = f->Query.sqlText();
        // A row other than the first is made current, to tell a restored position from a list that
        // was just reopened.
        f->Query.setRecNo(2);
        emit f->grdLista->horizontalHeader()->sectionClicked(1);
        after = f->Query.sqlText();
        active = f->Query.isActive();
        // A closed query leaves rows and current at 0, so the checks below fail plainly and
        // nothing is read from it.
        rows = active ? f->Query.recordCount() : 0;
        current = active ? f->Query.recNo() : 0;
    });
    f->Open(QString::fromUtf8("select id \"Código\", nome \"Straße\" from kelmo.tst_lookup"), 1, 2, 3, pgWordSearch, QString());
    // The list has to be emptied after this check, because TearDown expects no errors to be left.
    EXPECT_EQ(errors.size(), 1);
    errors.clear();                                         // the refusal this test provokes
    EXPECT_TRUE(active);
    EXPECT_EQ(after, before);
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(current, 2);
}

// The letter "o" occurs in Boi Gordo, Bezerro and Novilho, whose ids are 1, 4 and 5. The names are
// expected alphabetically, not in the order of the ids, so the sort chosen before the search must
// survive the new statement.
TEST_F(LookupTest, SearchKeepsTheTitleSort)
{
    auto f = make<TF_PesquisaGlobal5>();
    QStringList names;
    whileOpen(f.get(), [&] {
        emit f->grdLista->horizontalHeader()->sectionClicked(1);  // "Nome"
        f->RadioIdentico->setChecked(true);
        f->cbxOperador->setCurrentText("Contendo");
        f->Word_Search->setText("o");
        f->B_Localiza->click();
        for (f->Query.first(); !f->Query.eof(); f->Query.next())
            names << f->Query.fieldByName("NOME")->asString();
    });
    f->Open(listSql, 1, 2, 3, pgWordSearch, QString());
    EXPECT_EQ(names, (QStringList{"Bezerro", "Boi Gordo", "Novilho"}));
}

// Both windows are opened with operator number 3 and preselect different ones. The number is a
// position in the window's own list, so it cannot be carried from one window to the other.
TEST_F(LookupTest, DefaultOperatorIndexesEachWindowsOwnList)
{
    auto f5 = make<TF_PesquisaGlobal5>();
    auto f2 = make<TF_PesquisaGlobal2>();
    QString op5, op2;
    whileOpen(f5.get(), [&] { op5 = f5->cbxOperador->currentText(); });
    f5->Open(listSql, 1, 2, 3, pgWordSearch, QString());
    whileOpen(f2.get(), [&] { op2 = f2->cbxOperador->currentText(); });
    f2->Open(listSql, 1, 2, 3, pgWordSearch);
    EXPECT_EQ(op5, "Contendo");
    EXPECT_EQ(op2, "Finalizado");
}

// The search leaves one row, which TF_PesquisaGlobal5 would choose at once. This window stays open
// until Return is pressed in the grid, which returns the id of Vaca, 2.
TEST_F(LookupTest, SecondWindowNeverChoosesOnItsOwnAndEnterInTheGridChooses)
{
    auto f = make<TF_PesquisaGlobal2>();
    bool stillOpen = false;
    whileOpen(f.get(), [&] {
        f->cbxOperador->setCurrentText("=");
        f->RadioIdentico->setChecked(true);
        f->Word_Search->setText("Vaca");
        f->B_Pesquisa->click();
        stillOpen = f->isVisible();
        f->grdLista->setFocus();
        QTest::keyClick(f->grdLista, Qt::Key_Return);
    });
    EXPECT_EQ(f->Open(listSql, 1, 2, 1, pgWordSearch).toLongLong(), 2);
    EXPECT_TRUE(stillOpen);
}

// With an empty text the button is disabled, but Return in the edit still searches. The pattern
// becomes '%%', which matches every name that is not null.
TEST_F(LookupTest, EnterInTheSearchTextSearchesEvenWhenEmpty)
{
    auto f = make<TF_PesquisaGlobal5>();
    QString sqlAfterEnter;
    bool buttonEnabled = true;
    whileOpen(f.get(), [&] {
        f->Word_Search->clear();
        buttonEnabled = f->B_Localiza->isEnabled();
        f->Word_Search->setFocus();
        QTest::keyClick(f->Word_Search, Qt::Key_Return);
        sqlAfterEnter = f->Query.sqlText();
    });
    f->Open(listSql, 1, 2, 3, pgWordSearch, QString());
    EXPECT_FALSE(buttonEnabled);
    EXPECT_TRUE(sqlAfterEnter.contains("WHERE Upper(\"NOME\") LIKE '%%' ")) << sqlAfterEnter.toStdString();
}

// The column nada does not exist in the table. The error leaves Open and is the caller's to catch;
// it does not go to the application's handler, where TearDown would find it.
TEST_F(LookupTest, CallersBadStatementFailsTheOpen)
{
    auto f = make<TF_PesquisaGlobal5>();
    EXPECT_THROW(f->Open("select nada from kelmo.tst_lookup", 1, 1, 3, pgWordSearch, QString()), db::DatabaseError);
}

// A number or date column compared by "=", "<" ... takes the text as a value of its kind, bound
// as that kind: a text that only begins with a number or a date says so and searches nothing,
// where the server would have turned it into that number's row.
class TypedLookupTest : public FormDbTest
{
protected:
    void SetUp() override
    {
        // The values resemble one another as text: id 12 begins with id 1, and 12.50 and 120.00
        // both begin with 12. A comparison by text would therefore give other rows than one by
        // value.
        setUpWith(QStringLiteral("kelmo.tst_lookup_tipo"),
                  QStringLiteral("CREATE TABLE kelmo.tst_lookup_tipo (id NUMBER(10) PRIMARY KEY, valor NUMBER(12,2), data DATE,"
                                 " nome VARCHAR2(40))"),
                  QStringLiteral("INSERT INTO kelmo.tst_lookup_tipo VALUES (1, 12.50, DATE '2025-02-01', 'Boi'),"
                                 " (12, 3.00, DATE '2025-02-11', 'Vaca'), (2, 120.00, DATE '2025-12-01', 'Novilho')"));
    }
};

const QString tipoSql = QStringLiteral("select id, valor, data, nome from kelmo.tst_lookup_tipo");

TEST_F(TypedLookupTest, NumbersAndDatesAreComparedAsTheirKindAndOtherTextsRefused)
{
    // ids holds the rows expected after the search, in ascending order. Where a message is
    // expected it names all three rows, since a refused text leaves the full list in place.
    struct Case { const char *tag; const char *column; const char *op; bool identico; QString text; QList<qint64> ids; QString message; };
    // Comma and point both work as the decimal sign: "12,5" equals the 12.50 of row 1, and ">
    // 12.5" leaves the 120.00 of row 2. Dates are read day first, so "<= 1/2/2025" means 1
    // February and finds row 1 but not row 12, dated 11 February.
    const Case cases[] = {
        {"number-exact", "ID", "=", true, "12", {12}, {}},
        {"text-beginning-with-a-number", "ID", "=", true, "12abc", {1, 2, 12}, "'12abc' não é um valor numérico válido"},
        {"number-whatever-the-case-radio", "ID", "=", false, " 2 ", {2}, {}},
        {"decimal-comma", "VALOR", "=", true, "12,5", {1}, {}},
        {"greater-than", "VALOR", ">", false, "12.5", {2}, {}},
        {"not-a-number", "VALOR", ">", true, "nan", {1, 2, 12}, "'nan' não é um valor numérico válido"},
        {"exponent", "VALOR", "<", true, "1e3", {1, 2, 12}, "'1e3' não é um valor numérico válido"},
        {"date-exact", "DATA", "=", true, "11/02/2025", {12}, {}},
        {"date-before", "DATA", "<=", true, "1/2/2025", {1}, {}},
        {"text-beginning-with-a-date", "DATA", "=", true, "01/02/2025x", {1, 2, 12}, "'01/02/2025x' não é uma data válida"},
        {"text-column-stays-a-text", "NOME", "=", true, "Vaca", {12}, {}},
    };
    auto f = std::unique_ptr<TF_PesquisaGlobal2>(ui::Form::create<TF_PesquisaGlobal2>(nullptr));
    int run = 0;
    whileOpen(f.get(), [&] {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.tag);
            ++run;
            // Messages add up over the run, so they are cleared to let messages() return those of
            // this case.
            ui::dialogs().clearShown();
            f->cbxColuna->setCurrentText(QString::fromLatin1(c.column));
            f->cbxOperador->setCurrentText(QString::fromLatin1(c.op));
            (c.identico ? f->RadioIdentico : f->RadioMaiuscula)->setChecked(true);
            f->Word_Search->setText(c.text);
            f->B_Pesquisa->click();
            QList<qint64> ids;
            for (f->Query.first(); !f->Query.eof(); f->Query.next())
                ids << f->Query.fieldByName("ID")->asInteger();
            // Sorted because the cases say which rows are found, not in which order the server
            // returns them.
            std::sort(ids.begin(), ids.end());
            EXPECT_EQ(ids, c.ids);
            EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
            EXPECT_TRUE(f->isVisible());
            // the list is shown again in full for the next case
            f->cbxColuna->setCurrentText("NOME");
            // A text column with this operator accepts an empty text, which a number or date
            // comparison could not take as a value.
            f->cbxOperador->setCurrentText("Contendo");
            f->Word_Search->clear();
            f->Word_Search->setFocus();
            QTest::keyClick(f->Word_Search, Qt::Key_Return);
        }
        f->B_CancelaClick();
    });
    f->Open(tipoSql, 1, 1, 1, pgWordSearch);
    // The checks above sit inside the modal handler and would pass unnoticed if it had not run.
    // The count proves that the loop went through the whole table.
    EXPECT_EQ(run, int(std::size(cases)));

    // the newer window would choose the one row the server's conversion found
    auto f5 = std::unique_ptr<TF_PesquisaGlobal5>(ui::Form::create<TF_PesquisaGlobal5>(nullptr));
    bool stillOpen = false;
    whileOpen(f5.get(), [&] {
        ui::dialogs().clearShown();
        f5->cbxColuna->setCurrentText("ID");
        f5->cbxOperador->setCurrentText("=");
        f5->RadioIdentico->setChecked(true);
        // Begins with 12, which is an existing id. Had the leading number been used, one row would
        // be left and this window would have chosen it; with the text refused, the three rows stay
        // listed and the window stays open.
        f5->Word_Search->setText("12 cabeças");
        f5->B_Localiza->click();
        stillOpen = f5->isVisible();
        EXPECT_EQ(f5->Query.recordCount(), 3);
        f5->B_CancelaClick();
    });
    EXPECT_TRUE(db::isNull(f5->Open(tipoSql, 1, 1, 4, pgWordSearch, QString())));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("'12 cabeças' não é um valor numérico válido")});
}

// --- the older look-up ---------------------------------------------------------------------

class OlderLookupTest : public LookupTest
{
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it uses the window and the query.
        if (IsSkipped())
            return;
        f = make<TF_PesquisaGlobal>();
        f->Query.clearSql();
        f->Query.addSql("select id, nome from kelmo.tst_lookup");
        // This window takes its statement from the caller. The typed text enters through the
        // :WordSearch parameter, so the name and its position in the statement have to be kept.
        f->Query.addSql("where upper(nome) like :WordSearch");
        f->ResultField = 1;
        f->WordSearch = true;
    }
    std::unique_ptr<TF_PesquisaGlobal> f;
};

// The spaces around "lho" are dropped and the text is matched at the end of the name, which leaves
// Novilho. GetResults still answers after Open has returned: column 2 is the name, and column 3,
// beyond the two selected, gives null.
TEST_F(OlderLookupTest, TypedTextIsBoundAndEveryColumnKept)
{
    whileOpen(f.get(), [&] {
        EXPECT_EQ(f->Query.recordCount(), 5);               // the empty text lists everything
        f->RadioFinalizado->setChecked(true);
        f->Word_Search->setText(" lho ");
        f->B_Pesquisa->click();
        EXPECT_EQ(f->Query.recordCount(), 1);
        f->B_OKClick();
    });
    EXPECT_EQ(f->Open().toLongLong(), 5);
    EXPECT_EQ(f->GetResults(2).toString(), "Novilho");
    EXPECT_TRUE(db::isNull(f->GetResults(3)));
}

// "d'" finds the one name that holds it. The second text is compared as a whole with the names,
// none of which matches, so the count is 0 and not 5.
TEST_F(OlderLookupTest, QuoteAndPatternCharactersAreJustText)
{
    whileOpen(f.get(), [&] {
        f->Word_Search->setText("d'");
        f->B_Pesquisa->click();
        EXPECT_EQ(f->Query.recordCount(), 1);
        f->Word_Search->setText("' or '1'='1");
        f->B_Pesquisa->click();
        EXPECT_EQ(f->Query.recordCount(), 0);
    });
    EXPECT_TRUE(db::isNull(f->Open()));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The search for "o" leaves Bezerro, Boi Gordo and Novilho. Clicks on the name title sort them up,
// down and up again, so the first row alternates between Bezerro and Novilho, whereas
// TF_PesquisaGlobal5 sorts upwards on the second click too.
TEST_F(OlderLookupTest, TitleClickTogglesAscendingAndDescending)
{
    QStringList firsts;
    whileOpen(f.get(), [&] {
        f->Word_Search->setText("o");
        f->B_Pesquisa->click();
        for (int i = 0; i < 3; ++i) {
            emit f->grdLista->horizontalHeader()->sectionClicked(1);
            firsts << firstName(f->Query);
        }
        EXPECT_EQ(f->Query.recordCount(), 3);               // the search condition and its value stay
    });
    f->Open();
    EXPECT_EQ(firsts, (QStringList{"Bezerro", "Novilho", "Bezerro"}));
}

// A column the statement does not hold is not offered a sort; a sort the database refuses puts
// the statement back, the list open as it was, after "Erro no filtro!".
TEST_F(OlderLookupTest, RejectedSortRestoresTheStatement)
{
    f->Query.addSql("for update");                          // the server refuses an ORDER BY after it
    QString before, afterBogus, afterRefused;
    int rows = 0;
    bool open = false;
    QStringList afterBogusMessages;
    whileOpen(f.get(), [&] {
        before = f->Query.sqlText();
        // A column built by hand, with a field name the query does not have. Sorting by it must
        // change neither the statement nor the messages.
        widgets::GridColumn bogus;
        bogus.fieldName = "SEM_CAMPO";
        OrdenaGridPorTitulo(f->grdLista, bogus);
        afterBogus = f->Query.sqlText();
        // Copied now, because the refused sort below adds a message of its own.
        afterBogusMessages = messages();
        // Row 3 is made current, so that finding it again after the refusal shows the position
        // restored and not merely the list reopened.
        f->Query.setRecNo(3);
        OrdenaGridPorTitulo(f->grdLista, f->grdLista->columns().at(1));    // NOME
        afterRefused = f->Query.sqlText();
        rows = f->Query.recordCount();
        open = f->Query.isActive() && f->Query.recNo() == 3;
    });
    f->Open();
    EXPECT_EQ(afterBogus, before);
    EXPECT_TRUE(afterBogusMessages.isEmpty());
    EXPECT_EQ(afterRefused, before);
    EXPECT_EQ(rows, 5);
    EXPECT_TRUE(open) << "open again on the row it was on";
    // The refusal is reported by this one message and does not reach the application's handler,
    // which TearDown expects to have received nothing.
    EXPECT_EQ(messages(), QStringList{"Erro no filtro!"});
}

} // namespace
