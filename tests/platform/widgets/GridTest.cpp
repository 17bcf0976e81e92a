/*
 * Drives the data-aware grids with real key presses, clicks and model calls, and checks that grid,
 * data set and edits agree afterwards. Changes are made from both sides: through the grid, looking
 * at the query's record, state and fields, and through the query, looking at the grid's rows,
 * cursor and footer. The tests share the three rows the fixture inserts and one column list, whose
 * positions they use as column numbers. Changes stay in the query's update cache, so a test can
 * cancel them without touching the table.
 */
#include "WidgetFixture.h"

#include "platform/widgets/BandedGrid.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/GridTable.h"

#include <QHeaderView>
#include <QToolButton>
#include <typeinfo>

using namespace widgets;

namespace {

// The tests address columns by position: 0 ID, 1 NOME, 2 TIPO, 3 VALOR, 4 ATIVO. This order
// differs from the query's SELECT, where ATIVO comes third, so a grid column number must not be
// used as a field index. Reordering the list breaks the numbers used below.
QList<GridColumn> standardColumns()
{
    GridColumn id;
    id.fieldName = QStringLiteral("ID");
    id.caption = QStringLiteral("Código");
    id.readOnly = true;
    GridColumn nome;
    nome.fieldName = QStringLiteral("NOME");
    GridColumn tipo;
    tipo.fieldName = QStringLiteral("TIPO");
    // Each pair holds the stored key first and the text shown for it second, so a row with PJ
    // displays "Jurídica".
    tipo.pickList = {{QStringLiteral("PF"), QStringLiteral("Física")}, {QStringLiteral("PJ"), QStringLiteral("Jurídica")}};
    GridColumn valor;
    valor.fieldName = QStringLiteral("VALOR");
    valor.displayFormat = QStringLiteral("#,##0.00");
    valor.alignment = Qt::AlignRight | Qt::AlignVCenter;
    valor.summary = SummaryKind::Sum;
    GridColumn hidden;
    hidden.fieldName = QStringLiteral("ATIVO");
    hidden.visible = false;
    return {id, nome, tipo, valor, hidden};
}

// Leaves the grid without a data source, so a test can still size it or attach handlers before
// openShown binds it and opens the query.
DBGrid *standardGrid(QWidget *window)
{
    auto *grid = new DBGrid(window);
    grid->setColumns(standardColumns());
    return grid;
}

} // namespace

TEST_F(WidgetTest, GridShowsRowsThroughItsColumnList)
{
    auto *grid = standardGrid(window.get());
    grid->resize(380, 200);
    openShown(grid);
    auto *model = grid->dataModel();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Código"));
    // NOME has no caption, so the header falls back to the field name.
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("NOME"));
    EXPECT_EQ(model->displayText(1, 3), QStringLiteral("1.234,25"));
    // Carla's VALOR is null: the cell stays empty instead of showing 0,00 through the mask.
    EXPECT_EQ(model->displayText(2, 3), QString());
    EXPECT_EQ(model->displayText(1, 2), QStringLiteral("Jurídica"));
    // A column that is not visible keeps its place in the model; the view hides it at the same
    // index.
    EXPECT_TRUE(grid->isColumnHidden(4));
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(WidgetTest, GridCursorAndDataSetMoveTogether)
{
    auto *grid = openShown(standardGrid(window.get()));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    query->last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    grid->setCurrentIndex(grid->dataModel()->index(1, 1));
    // recNo counts from 1 and grid rows from 0, so moving to row 1 puts the data set on record 2.
    EXPECT_EQ(query->recNo(), 2);
    EXPECT_EQ(grid->selectedIndex(), 1);
    // selectedIndex is the column of the cursor. Setting it moves sideways within the row, so the
    // record number must stay at 2.
    grid->setSelectedIndex(3);
    EXPECT_EQ(grid->selectedIndex(), 3);
    EXPECT_EQ(query->recNo(), 2);
}

TEST_F(WidgetTest, GridTitleClickColoursAndCellEdits)
{
    auto *grid = standardGrid(window.get());
    QStringList clicked;
    grid->onTitleClick = [&](GridTable *g, const GridColumn &column) {
        EXPECT_EQ(g, grid);
        clicked << column.fieldName;
    };
    // The handler is asked about a given row while the data set may stand on another, so it reads
    // through valueAt(row, ...) and not through the current record. ATIVO can be read although its
    // column is hidden, because the value comes from the query.
    grid->onRowStyle() = [&](int row, CellStyle &style) {
        if (query->valueAt(row, query->fieldByName("ATIVO")->index()).toString() == QLatin1String("N"))
            style.foreground = Qt::red;
    };
    grid->onCellStyle() = [](int, int column, CellStyle &style) {
        if (column == 3)
            style.background = Qt::yellow;
    };
    openShown(grid);
    auto *header = grid->horizontalHeader();
    // The point is in the coordinates of the header's viewport: 5 pixels inside section 1, clear
    // of its left edge, where a press could start a resize instead of a click.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(clicked, QStringList{QStringLiteral("NOME")});

    auto *model = grid->dataModel();
    EXPECT_EQ(model->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    // Ana's ATIVO is S, so no handler sets a foreground and the role answers with an invalid
    // variant rather than a default colour.
    EXPECT_FALSE(model->index(0, 0).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(model->index(0, 3).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));

    // an edited cell writes to the field of its row, which becomes current
    EXPECT_TRUE(model->setData(model->index(2, 1), QStringLiteral("Clara"), Qt::EditRole));
    // The data set was on record 1 when the cell of row 2 was written; the write has to move it to
    // record 3 first, or the text would land in Ana's record.
    EXPECT_EQ(query->recNo(), 3);
    EXPECT_EQ(query->state(), db::DataSetState::Edit);
    EXPECT_EQ(query->fieldByName("NOME")->asString(), QStringLiteral("Clara"));
    EXPECT_EQ(model->displayText(2, 1), QStringLiteral("Clara"));
    // a look-up cell stores the key of the chosen text
    EXPECT_TRUE(model->setData(model->index(2, 2), QStringLiteral("PJ"), Qt::EditRole));
    EXPECT_EQ(model->displayText(2, 2), QStringLiteral("Jurídica"));
    query->post();
    EXPECT_EQ(query->valueAt(2, query->fieldByName("NOME")->index()).toString(), QStringLiteral("Clara"));

    // The grid-wide lock wins over the column's own setting: NOME was editable at the start and
    // now is not.
    grid->setControlReadOnly(true);
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(WidgetTest, GridButtonColumnCallsItsHandler)
{
    auto *grid = new DBGrid(window.get());
    grid->setDataSource(source.get());
    auto columns = standardColumns();
    columns[1].buttonColumn = true;
    grid->setColumns(columns);
    QStringList pressed;
    grid->onEditButtonClick = [&](GridTable *, const GridColumn &column) { pressed << column.fieldName; };
    query->open();
    showWindow();
    grid->setCurrentIndex(grid->dataModel()->index(0, 1));
    grid->edit(grid->currentIndex());
    // The button belongs to the cell's editor, so it is looked up under the viewport after edit()
    // has opened the cell.
    auto *button = grid->viewport()->findChild<QToolButton *>();
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(pressed, QStringList{QStringLiteral("NOME")});
}

TEST_F(WidgetTest, BandedGridFooterSumsExactly)
{
    // The rows go in before the query opens, so they are part of what it loads. Amounts of 0.10
    // and 0.20 have no exact binary form, so a sum kept in doubles could drift from the expected
    // decimal.
    session->exec(QStringLiteral("INSERT INTO kelmo.tst_widgets (id, nome, valor) VALUES (4, 'D', 0.10), (5, 'E', 0.20)"));
    auto *grid = new BandedGrid(window.get());
    grid->setDataSource(source.get());
    auto columns = standardColumns();
    columns[0].summary = SummaryKind::Count;
    columns[1].band = 1;
    grid->setColumns(columns);
    grid->setBands({{QStringLiteral("Pessoa")}, {QStringLiteral("Valores")}});
    query->open();
    showWindow();
    EXPECT_EQ(grid->summaryValue(0).toLongLong(), 5);
    // 10.50 + 1234.25 + 0.10 + 0.20 = 1245.05; Carla's null adds nothing.
    EXPECT_EQ(grid->summaryValue(3).value<db::Decimal>(), db::Decimal::fromString(QStringLiteral("1245.05")));
    EXPECT_EQ(grid->summaryText(3), QStringLiteral("1.245,05"));
    // A column with no summary kind answers with an invalid variant, not with zero.
    EXPECT_FALSE(grid->summaryValue(1).isValid());
    // the footer follows a typed value and its cancel
    query->last();
    query->edit();
    // Decimal(100, 2) is 1.00 and replaces the 0.20 of the last row: 1245.05 - 0.20 + 1.00 =
    // 1245.85. The footer must show this before any post.
    query->fieldByName("VALOR")->setValue(QVariant::fromValue(db::Decimal(100, 2)));
    EXPECT_EQ(grid->summaryValue(3).value<db::Decimal>(), db::Decimal::fromString(QStringLiteral("1245.85")));
    query->cancel();
    EXPECT_EQ(grid->summaryValue(3).value<db::Decimal>(), db::Decimal::fromString(QStringLiteral("1245.05")));
    // the banded grid's own view is no classic grid
    for (QObject *child : grid->findChildren<QObject *>())
        EXPECT_FALSE(typeid(*child) == typeid(DBGrid));
}

TEST_F(WidgetTest, GridInsertKeyStartsARowAndEscapeDropsIt)
{
    auto *grid = openShown(standardGrid(window.get()));
    grid->setFocus();
    // Starting from the middle record shows that the grid's cursor follows the new row to wherever
    // the data set placed it, not just to the end.
    query->setRecNo(2);
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(query->state(), db::DataSetState::Insert);
    EXPECT_EQ(grid->dataModel()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), query->recNo() - 1);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(query->state(), db::DataSetState::Browse);
    EXPECT_EQ(grid->dataModel()->rowCount(), 3);

    grid->setControlReadOnly(true);
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(query->state(), db::DataSetState::Browse);
}

TEST_F(WidgetTest, GridRowsFollowEveryChangeOfTheDataSetsRows)
{
    auto *grid = openShown(standardGrid(window.get()));
    // Compares three things that can drift apart. The model's row count is asked for directly,
    // while the vertical header's count changes through the model's signals, so a missing row
    // signal shows up there. The cursor must be on recNo - 1, or on no row (-1) once the query is
    // closed.
    auto inStep = [&](const char *tag) {
        SCOPED_TRACE(tag);
        const int rows = query->isActive() ? query->recordCount() : 0;
        EXPECT_EQ(grid->dataModel()->rowCount(), rows);
        EXPECT_EQ(grid->verticalHeader()->count(), rows);
        EXPECT_EQ(grid->currentIndex().row(), query->isActive() ? query->recNo() - 1 : -1);
    };
    inStep("opened");
    query->setRecNo(2);
    query->insert();
    inStep("inserted-in-the-middle");
    query->cancel();
    inStep("insert-cancelled");
    query->append();
    query->fieldByName("ID")->setValue(9);
    query->post();
    inStep("appended-and-posted");
    query->setRecNo(1);
    query->deleteRecord();
    inStep("deleted");
    // Drops both cached changes at once, the appended record 9 and the deletion, so the grid has
    // to lose one row and regain another in the same step.
    query->cancelUpdates();
    inStep("cache-cancelled");
    query->close();
    inStep("closed");
    query->open();
    query->last();
    inStep("reopened");
}

TEST_F(WidgetTest, ControlsLetGoOfADestroyedSourceOrDataSet)
{
    auto *grid = new DBGrid(window.get());
    auto *edit = new DBEdit(window.get());
    edit->move(0, 220);
    grid->resize(380, 200);
    grid->setDataSource(source.get());
    edit->setDataSource(source.get());
    edit->setDataField(QStringLiteral("NOME"));
    query->open();
    showWindow();
    ASSERT_EQ(grid->verticalHeader()->count(), 3);

    query.reset();                                          // the data set goes; its source stays
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->verticalHeader()->count(), 0);
    EXPECT_EQ(edit->text(), QString());
    // Forces a paint at once, so drawing runs with the data set already destroyed.
    grid->repaint();

    auto second = std::make_unique<db::Query>();
    second->setSql(QStringLiteral("SELECT id, nome FROM kelmo.tst_widgets ORDER BY id"));
    // The new data set is attached while closed; the controls must pick up its rows from the later
    // open, without being bound again.
    source->setDataSet(second.get());
    second->open();
    EXPECT_EQ(grid->verticalHeader()->count(), 3);
    EXPECT_EQ(edit->text(), QStringLiteral("Ana"));

    source.reset();                                         // the source goes
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->verticalHeader()->count(), 0);
    EXPECT_EQ(edit->text(), QString());
    grid->repaint();
    // The controls are now bound to nothing. Keys sent to them must not reach the second query,
    // which is still open and has to stay in Browse.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(second->state(), db::DataSetState::Browse);
}

TEST_F(WidgetTest, GridDownOnTheLastRowAppendsAndUpDropsAnUntouchedRow)
{
    // Gives a new row a default value, so "untouched" cannot simply mean that its fields are
    // empty.
    query->afterInsert = [](db::DataSet &ds) { ds.fieldByName("ATIVO")->setValue(QStringLiteral("S")); };
    auto *grid = openShown(standardGrid(window.get()));
    grid->setFocus();
    query->last();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(query->state(), db::DataSetState::Insert);
    EXPECT_EQ(query->recNo(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    QTest::keyClick(grid, Qt::Key_Down);                    // the new row holds only its defaults
    EXPECT_EQ(query->recordCount(), 4);
    // Moving up from a row that holds nothing but defaults cancels the insert: the count falls
    // from 4 to 3 and the cursor returns to Carla.
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(query->state(), db::DataSetState::Browse);
    EXPECT_EQ(query->recordCount(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 2);

    QTest::keyClick(grid, Qt::Key_Down);
    query->fieldByName("ID")->setValue(4);
    QTest::keyClick(grid, Qt::Key_Down);                    // a filled row is posted and the next one starts
    // Three original rows, the one just posted with ID 4, and the new one begun by the same key
    // press.
    EXPECT_EQ(query->recordCount(), 5);
    EXPECT_EQ(query->valueAt(3, query->fieldByName("ID")->index()).toInt(), 4);
    query->fieldByName("ID")->setValue(5);
    QTest::keyClick(grid, Qt::Key_Up);                      // a filled row is posted by moving off it
    EXPECT_EQ(query->recordCount(), 5);
    EXPECT_EQ(query->state(), db::DataSetState::Browse);
    EXPECT_EQ(query->recNo(), 4);

    query->last();
    grid->allowInsert = false;
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(query->state(), db::DataSetState::Browse);
    grid->allowInsert = true;
    grid->setControlReadOnly(true);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(query->state(), db::DataSetState::Browse);
    EXPECT_EQ(query->recordCount(), 5);
}

TEST_F(WidgetTest, GridCtrlDeleteAsksAndDeletesTheCurrentRow)
{
    auto *grid = openShown(standardGrid(window.get()));
    grid->setFocus();
    int reply = ui::mrCancel;
    // The responder captures reply by reference, so changing the variable later changes the answer
    // to the next question.
    ui::dialogs().setResponder([&](const ui::ShownMessage &) { return reply; });
    query->setRecNo(2);

    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(ui::dialogs().shown().size(), 1);
    EXPECT_EQ(ui::dialogs().shown().at(0).text, QStringLiteral("Delete record?"));
    // The question was answered with cancel, so the row is kept.
    EXPECT_EQ(query->recordCount(), 3);

    reply = ui::mrOk;
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(query->recordCount(), 2);
    // With Bruno gone, the record after him becomes current.
    EXPECT_EQ(query->fieldByName("NOME")->asString(), QStringLiteral("Carla"));
    EXPECT_EQ(grid->dataModel()->rowCount(), 2);
    // The deletion waits in the update cache; the table still has the row.
    EXPECT_TRUE(query->updatesPending());

    grid->confirmDelete = false;
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    // Still two messages in total, so the third deletion asked nothing.
    EXPECT_EQ(ui::dialogs().shown().size(), 2);
    EXPECT_EQ(query->recordCount(), 1);

    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and the braced list could not be deduced.
    for (auto lock : {+[](DBGrid *g) { g->allowDelete = false; }, +[](DBGrid *g) { g->setControlReadOnly(true); }}) {
        lock(grid);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(query->recordCount(), 1);
    }
    query->cancelUpdates();
}

// Whatever the locale the process runs under, a grid cell and a number edit show the ERP's
// notation and take a number typed in it.
TEST_F(WidgetTest, GridCellsAndNumberEditsShowAndTakeTheErpNotation)
{
    // The C locale writes a decimal point and no thousands dots, so a grid or edit that followed
    // the default locale would fail the comparisons below.
    QLocale::setDefault(QLocale::c());
    auto *grid = standardGrid(window.get());
    grid->resize(380, 120);
    auto *number = new ExDBCalcEdit(window.get());
    number->move(0, 130);
    number->setDataField(QStringLiteral("VALOR"));
    auto *other = new QLineEdit(window.get());
    other->move(0, 170);
    number->setDataSource(source.get());
    openShown(grid);
    query->setRecNo(2);
    EXPECT_EQ(grid->dataModel()->displayText(1, 3), QStringLiteral("1.234,25"));
    EXPECT_EQ(number->text(), QStringLiteral("1.234,25"));

    // typed into the cell through its editor
    const QModelIndex cell = grid->dataModel()->index(1, 3);
    grid->setCurrentIndex(cell);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    // F2 opens the cell's editor and gives it the focus, which is how the test gets hold of it.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1.234,56"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();                      // the grid commits the closing editor queued
    EXPECT_EQ(query->fieldByName("VALOR")->asDecimal(), db::Decimal(123456, 2));
    EXPECT_EQ(grid->dataModel()->displayText(1, 3), QStringLiteral("1.234,56"));
    // The edit is bound to the same field, so a value committed in the grid must appear there too.
    EXPECT_EQ(number->text(), QStringLiteral("1.234,56"));

    // typed into the edit, the comma as the decimal separator
    focus(number);
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("9.876,5"));
    // Leaving the edit is what writes the typed text to the field; it then shows the value through
    // its mask, so 9.876,5 becomes 9.876,50.
    focus(other);
    EXPECT_EQ(query->fieldByName("VALOR")->asDecimal(), db::Decimal(987650, 2));
    EXPECT_EQ(number->text(), QStringLiteral("9.876,50"));
    EXPECT_EQ(grid->dataModel()->displayText(1, 3), QStringLiteral("9.876,50"));
    // The record is still being edited; cancelling leaves nothing open for the teardown.
    query->cancel();
}
