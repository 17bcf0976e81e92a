/*
 * Shows a data set as a table whose current cell and the data set's current record follow each
 * other. GridDelegate chooses the cell editor from the column's settings and moves values between
 * editor and model. A model reset leads to applyColumns(), which sets visibility and widths and
 * then places the cursor through followDataSet(); m_following keeps that move from being sent back
 * to the data set. Row keys go through rowKey() before the table view sees them, and actions that
 * may throw run inside ui::guarded. DBGrid adds a commit of the open editor that reports a refusal
 * to its caller.
 */
#include "platform/widgets/GridTable.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/ColumnTitle.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace widgets {

// --- delegate ------------------------------------------------------------------------------

GridDelegate::GridDelegate(GridTable *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// The order of the tests sets the priority: a look-up column gets a combo box even when
// buttonColumn is set, and fixed pairs win over a look-up source. Each combo item shows the text
// and carries the key as its data, which setEditorData() and setModelData() rely on.
QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const GridColumn &c = m_grid->columns().at(index.column());
    if (c.isLookup()) {
        auto *box = new QComboBox(parent);
        if (!c.pickList.isEmpty()) {
            for (const auto &pair : c.pickList)
                box->addItem(pair.second, pair.first);
        } else if (db::DataSet *list = c.lookupSource ? c.lookupSource->dataSet() : nullptr;
                   list && list->isActive()) {
            db::Field *key = list->findField(c.lookupKeyField);
            db::Field *text = list->findField(c.lookupListField);
            // Values are read by row number, so the loop does not step the list's current record.
            // If either field is missing the box stays empty.
            for (int r = 0; key && text && r < list->recordCount(); ++r)
                box->addItem(list->valueAt(r, text->index()).toString(), list->valueAt(r, key->index()));
        }
        return box;
    }
    if (c.buttonColumn) {
        auto *frame = new QWidget(parent);
        auto *layout = new QHBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *edit = new QLineEdit(frame);
        auto *button = new QToolButton(frame);
        button->setText(QStringLiteral("..."));
        layout->addWidget(edit);
        layout->addWidget(button);
        // Focus given to the frame lands in the line edit, so typing works as soon as the editor
        // opens.
        frame->setFocusProxy(edit);
        GridTable *grid = m_grid;
        // The number is captured instead of the index, which is not meant to be kept beyond this
        // call. The handler checks it against the list again, as the columns may have changed by
        // the time of the click.
        const int column = index.column();
        connect(button, &QToolButton::clicked, grid, [grid, column] {
            if (grid->onEditButtonClick && column < grid->columns().size())
                ui::guarded([&] { grid->onEditButtonClick(grid, grid->columns().at(column)); });
        });
        return frame;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // Keys are compared as text, so a number 5 in the field finds an item keyed "5". With
        // duplicate keys the last item wins; with no match the index is -1 and the box shows no
        // choice.
        const QString key = index.data(Qt::EditRole).toString();
        int found = -1;
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i).toString() == key)
                found = i;
        box->setCurrentIndex(found);
        return;
    }
    // The button editor is a plain frame, so its line edit is looked up among the children. An
    // editor that is itself a QLineEdit is left to the base class.
    if (auto *edit = editor->findChild<QLineEdit *>(); edit && !qobject_cast<QLineEdit *>(editor)) {
        edit->setText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // Writes the key, not the text shown; a box without a choice writes an invalid QVariant.
        model->setData(index, box->currentIndex() >= 0 ? box->currentData() : QVariant(), Qt::EditRole);
        return;
    }
    if (auto *edit = editor->findChild<QLineEdit *>(); edit && !qobject_cast<QLineEdit *>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

// --- grid ----------------------------------------------------------------------------------

GridTable::GridTable(QWidget *parent) : QTableView(parent), m_model(new DataSetModel(this))
{
    // Must come before the connections below: setModel() gives the view a new selection model, and
    // the currentChanged handler is tied to that object.
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (onTitleClick && section >= 0 && section < columns().size())
            ui::guarded([&] { onTitleClick(this, columns().at(section)); });
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridTable::applyColumns);
    connect(m_model, &DataSetModel::currentRowChanged, this, &GridTable::followDataSet);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // Moves made by followDataSet() and moves within one row leave the record alone.
                if (m_following || !current.isValid() || current.row() == previous.row())
                    return;
                db::DataSet *ds = dataSet();
                // Records count from 1 and model rows from 0: row 4 is record 5. When both already
                // agree there is nothing to move.
                if (!ds || ds->recNo() - 1 == current.row())
                    return;
                const bool moved = ui::guarded([&] { ds->setRecNo(current.row() + 1); });
                if (!moved)                                 // the row could not be left (a rule refused the post)
                    followDataSet(ds->recNo() - 1);
            });
}

void GridTable::setDataSource(db::DataSource *source)
{
    m_model->setDataSource(source);
}

void GridTable::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
}

void GridTable::columnsChanged()
{
    m_model->columnsChanged();
}

int GridTable::columnIndex(const QString &fieldName) const
{
    // Case is ignored, and the first of several columns over the same field is returned.
    for (int i = 0; i < columns().size(); ++i)
        if (columns().at(i).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void GridTable::applyColumns()
{
    for (int i = 0; i < columns().size(); ++i) {
        setColumnHidden(i, !columns().at(i).visible);
        // The column's own width acts as a minimum: with 64 set, a title of 90 and contents of
        // 120, the column gets 120. This runs at each model reset, so a width the user dragged is
        // replaced then.
        setColumnWidth(i, std::max({columns().at(i).width, titleWidth(i), contentWidth(i)}));
    }
    db::DataSet *ds = dataSet();
    // Row -1 makes followDataSet() clear the cursor, for a closed set or one without a current
    // record.
    followDataSet(ds && ds->isActive() && ds->recNo() > 0 ? ds->recNo() - 1 : -1);
    emit layoutApplied();
}

int GridTable::titleWidth(int column) const
{
    // a column is never narrower than its title: "Forma de Pagamento", not "Forma de"
    const QString title = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    return horizontalHeader()->fontMetrics().horizontalAdvance(title) + 2 * margin + 4;
}

int GridTable::contentWidth(int column) const
{
    if (!columns().at(column).visible)
        return 0;
    // the item's text margins on each side and the grid line
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + (showGrid() ? 1 : 0);
    const QFontMetrics plain = fontMetrics();
    int widest = 0;
    QSet<QString> measured;                                 // in the grid's own font: a status or a
                                                            // city comes back on many rows
    const int rows = std::min(m_model->rowCount(), rowsMeasured);
    for (int r = 0; r < rows; ++r) {
        const QString text = m_model->displayText(r, column);
        if (text.isEmpty())
            continue;
        const QVariant font = m_model->data(m_model->index(r, column), Qt::FontRole);
        int width = 0;
        // A cell with its own font is measured each time and kept out of the set, because the same
        // text can have another width in the grid's font.
        if (font.isValid()) {
            width = QFontMetrics(font.value<QFont>()).horizontalAdvance(text);
        } else if (measured.contains(text)) {
            continue;
        } else {
            measured.insert(text);
            width = plain.horizontalAdvance(text);
        }
        widest = std::max(widest, width + margins);
    }
    constexpr int widestColumn = 480;                       // in pixels: a longer text is cut, as a note's
    // The limit holds for contents only; applyColumns() still takes a larger set width or title,
    // so a column set to 600 stays at 600.
    return std::min(widest, widestColumn);
}

QString GridTable::noDataText()
{
    return gridText(QStringLiteral("scxGridNoDataInfoText"), QStringLiteral("<Sem dados para exibir>"));
}

void GridTable::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // A grid without columns stays blank; the line is drawn only when there are columns but no
    // rows.
    if (m_model->rowCount() > 0 || m_model->columnCount() == 0)
        return;
    // a user tells an empty result from a page that never loaded
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop, noDataText());
}

void GridTable::followDataSet(int row)
{
    // Set around the whole move, since setCurrentIndex() and clearCurrentIndex() emit
    // currentChanged at once and its handler would otherwise call setRecNo() in the middle of a
    // data set move.
    m_following = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
    } else if (selectionMode() != QAbstractItemView::SingleSelection && currentIndex().isValid()
               && currentIndex().row() == row) {
        // the row the user just clicked among others he picked: the others stay picked
        scrollTo(currentIndex());
    } else {
        // Keeps the user's column and steps right past hidden ones. If the search runs off the
        // end, the std::min below falls back to the last column; with no columns it gives -1, an
        // invalid index, and nothing is selected.
        int column = currentIndex().isValid() ? currentIndex().column() : 0;
        while (column < columns().size() && isColumnHidden(column))
            ++column;
        const QModelIndex target = m_model->index(row, std::min(column, int(columns().size()) - 1));
        if (target.isValid()) {
            QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
            if (selectionBehavior() == QAbstractItemView::SelectRows)
                flags |= QItemSelectionModel::Rows;
            selectionModel()->setCurrentIndex(target, flags);
            scrollTo(target);
        }
    }
    m_following = false;
}

int GridTable::selectedIndex() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void GridTable::setSelectedIndex(int column)
{
    if (column < 0 || column >= columns().size())
        return;
    // Without a current cell the first row is used, which also moves the data set to record 1
    // through the currentChanged handler.
    const int row = currentIndex().isValid() ? currentIndex().row() : (m_model->rowCount() > 0 ? 0 : -1);
    if (row < 0)
        return;
    selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::ClearAndSelect);
}

void GridTable::setGridReadOnly(bool readOnly)
{
    m_model->readOnly = readOnly;
}

void GridTable::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class goes first, so a cell editor may already be open when the handler runs. The
    // handler is called wherever in the viewport the click fell, even outside the cells.
    QTableView::mouseDoubleClickEvent(event);
    if (onDblClick)
        ui::guarded([this] { onDblClick(this); });
}

const char *const GridTable::deleteQuestion = "Delete record?";

bool GridTable::canChangeRows() const
{
    db::DataSet *ds = dataSet();
    return ds && ds->isActive() && !m_model->readOnly && !ds->readOnly;
}

// Callers check canChangeRows() first, so the data set exists here. The values are copied after
// the row is started, so whatever defaults it then holds are part of the copy.
void GridTable::startRow(bool atEnd)
{
    db::DataSet *ds = dataSet();
    if (atEnd)
        ds->append();
    else
        ds->insert();
    m_newRow = ds->bookmark();
    m_newRowValues.clear();
    for (int i = 0; i < ds->fieldCount(); ++i)
        m_newRowValues << ds->field(i)->value();
}

bool GridTable::newRowUntouched() const
{
    db::DataSet *ds = dataSet();
    if (!ds || ds->state() != db::DataSetState::Insert)
        return false;
    // The copy counts only for the row it was taken from; the size test also keeps at(i) in range.
    // In a row started by startRow(), a default such as "A" is untouched while it still reads "A";
    // in a row inserted by other code, one non-null field is enough to count as touched.
    const bool started = m_newRow == ds->bookmark() && m_newRowValues.size() == ds->fieldCount();
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const QVariant v = ds->field(i)->value();
        if (started ? v != m_newRowValues.at(i) : !db::isNull(v))
            return false;
    }
    return true;
}

// True means the key is used up, even if the guarded action failed or was declined; false passes
// it on to the table view. While a cell editor is open its keys are left alone.
bool GridTable::rowKey(QKeyEvent *event)
{
    db::DataSet *ds = dataSet();
    if (!ds || !ds->isActive() || state() == QAbstractItemView::EditingState)
        return false;
    // Keys of the numeric pad carry an extra modifier, which would make the comparisons below
    // fail.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool editing = ds->state() == db::DataSetState::Edit || ds->state() == db::DataSetState::Insert;
    const bool lastRow = ds->recNo() == ds->recordCount();
    if (mods == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Insert:
            if (!allowInsert || !canChangeRows())
                return false;
            ui::guarded([this] { startRow(false); });
            return true;
        case Qt::Key_Escape:
            if (!editing)
                return false;
            ui::guarded([ds] { ds->cancel(); });            // Esc drops the row's pending change
            return true;
        case Qt::Key_Down:
            if (!lastRow || !allowInsert || !canChangeRows())
                return false;
            // an untouched new row at the end stays the one new row
            if (!newRowUntouched())
                ui::guarded([this] { startRow(true); });
            return true;
        case Qt::Key_Up:
            if (!newRowUntouched())
                return false;
            // No cursor move follows: the key is consumed and the data set's cancel decides which
            // row becomes current.
            ui::guarded([ds] { ds->cancel(); });            // leaving a row nobody filled drops it
            return true;
        default:
            return false;
        }
    }
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_Delete) {
        if (!allowDelete || !canChangeRows() || ds->isEmpty())
            return false;
        // The return inside leaves only the lambda, so a declined question still consumes the key.
        // With confirmDelete off, the dialog is not opened at all.
        ui::guarded([&] {
            if (confirmDelete
                && ui::dialogs().message(ui::MessageKind::Confirmation, QString::fromLatin1(deleteQuestion),
                                         ui::Buttons::OkCancel, QStringLiteral("Confirm")) == ui::mrCancel)
                return;
            ds->deleteRecord();
        });
        return true;
    }
    return false;
}

void GridTable::keyPressEvent(QKeyEvent *event)
{
    if (!rowKey(event))
        QTableView::keyPressEvent(event);
}

DBGrid::DBGrid(QWidget *parent) : EventControl<GridTable>(parent) {}

void DBGrid::commitEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // the open cell editor is the child of the viewport that holds the focus
    QWidget *editor = QApplication::focusWidget();
    // Focus may sit deeper than the editor itself, as in the line edit of a button column, so the
    // search climbs to the viewport's direct child. It ends at null when the focus is outside the
    // viewport, and nothing is committed.
    while (editor && editor->parentWidget() != viewport())
        editor = editor->parentWidget();
    if (!editor)
        return;
    // commitData() returns nothing, so a refusal comes back through this sink. The sink points to
    // a local variable and has to be taken off before the function ends.
    std::exception_ptr refused;
    dataModel()->setRefusalSink(&refused);
    commitData(editor);
    dataModel()->setRefusalSink(nullptr);
    if (refused)
        std::rethrow_exception(refused);                    // the editor stays open with the typed text
}

} // namespace widgets
