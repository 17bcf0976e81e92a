/*
 * Presents a dataset to Qt's views as a table without keeping a copy of its rows: data reads each
 * value from the dataset when a view asks for it. Signals of the data source are turned into model
 * signals, either a repaint of the current row or a full rebuild, and are held back while the
 * dataset has its controls disabled. Edits go the other way, from setData through writeCell into
 * the field. The columns come from the window or, until it sets some, are derived from the fields
 * at each rebuild.
 */
#include "platform/widgets/DataSetModel.h"
#include "platform/widgets/ColumnTitle.h"
#include "platform/widgets/DisplayFormat.h"
#include "platform/ui/Guard.h"

#include <QBrush>
#include <QFont>

namespace widgets {

DataSetModel::DataSetModel(QObject *parent)
    : QAbstractTableModel(parent), m_watch(new SourceWatch(this, [this] { rebuild(); }))
{
}

void DataSetModel::setDataSource(db::DataSource *source)
{
    // The former source's connections go first, otherwise its signals would still reset and
    // repaint this model.
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &db::DataSource::layoutChanged, this, &DataSetModel::rebuild)
                      << connect(source, &db::DataSource::dataSetChanged, this, &DataSetModel::rebuild)
                      << connect(source, &db::DataSource::dataChanged, this, [this](db::Field *) {
                             db::DataSet *ds = dataSet();
                             if (!ds || ds->controlsDisabled() || ds->recNo() < 1)
                                 return;
                             // Record numbers count from 1 and model rows from 0, so record 3 is
                             // row 2.
                             const int row = ds->recNo() - 1;
                             if (row >= rowCount()) {
                                 rebuild();
                                 return;
                             }
                             // The whole row is repainted whichever field changed. The max keeps
                             // the last column from becoming -1 when there are no columns.
                             emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
                         })
                      << connect(source, &db::DataSource::recordChanged, this, [this] {
                             db::DataSet *ds = dataSet();
                             if (ds && ds->controlsDisabled())
                                 return;
                             emit currentRowChanged(ds && ds->recNo() > 0 ? ds->recNo() - 1 : -1);
                         })
                      << connect(source, &db::DataSource::stateChanged, this, [this] {
                             // a cancelled edit shows the row's stored values again (rows that come
                             // and go arrive as layout changes)
                             db::DataSet *ds = dataSet();
                             if (ds && !ds->controlsDisabled() && ds->isActive() && ds->recNo() > 0)
                                 emit dataChanged(index(ds->recNo() - 1, 0),
                                                  index(ds->recNo() - 1, std::max(0, columnCount() - 1)));
                         });
    }
    m_watch->watch(source);
    rebuild();
}

db::DataSet *DataSetModel::dataSet() const
{
    // A disabled source counts as having no dataset, which leaves the model with no rows.
    return m_source && m_source->enabled ? m_source->dataSet() : nullptr;
}

void DataSetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    // From here on rebuild leaves the columns alone, even when another dataset is opened.
    m_ownColumns = true;
    endResetModel();
}

// Keeps the column list as it stands, marks it as the window's own so that rebuild no longer
// replaces it, and makes the views read it again.
void DataSetModel::columnsChanged()
{
    beginResetModel();
    m_ownColumns = true;
    endResetModel();
}

// Changes the column list without telling the views, so it must run between beginResetModel and
// endResetModel, as rebuild does. A closed dataset leaves the list empty.
void DataSetModel::defaultColumns()
{
    m_columns.clear();
    db::DataSet *ds = dataSet();
    if (!ds || !ds->isActive())
        return;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        db::Field *f = ds->field(i);
        GridColumn c;
        c.fieldName = f->name();
        c.visible = f->visible && !isKeyColumn(f->name());   // keys mean nothing to a user
        c.readOnly = f->readOnly;
        c.displayFormat = f->displayFormat;
        // Without a display width the field's size is used, held between 4 and 40 characters: size
        // 100 gives 40 * 8 + 8 = 328, and size 2 gives 4 * 8 + 8 = 40.
        const int chars = f->displayWidth > 0 ? f->displayWidth : std::clamp(f->size(), 4, 40);
        c.width = chars * 8 + 8;
        switch (f->kind()) {
        case db::FieldKind::Integer:
        case db::FieldKind::Float:
        case db::FieldKind::Decimal:
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            break;
        default:
            break;
        }
        m_columns << c;
    }
}

void DataSetModel::rebuild()
{
    db::DataSet *ds = dataSet();
    if (ds && ds->controlsDisabled())
        return;
    beginResetModel();
    if (!m_ownColumns)
        defaultColumns();
    endResetModel();
    // Sent after the reset because a reset makes views drop their current index; -1 means there is
    // no current row.
    emit currentRowChanged(ds && ds->isActive() && ds->recNo() > 0 ? ds->recNo() - 1 : -1);
}

// Found by name at each call, so the columns may stand in another order than the fields. Null
// means no open dataset, a column out of range or no such field, and callers must check for it.
db::Field *DataSetModel::fieldOf(int column) const
{
    db::DataSet *ds = dataSet();
    if (!ds || !ds->isActive() || column < 0 || column >= m_columns.size())
        return nullptr;
    return ds->findField(m_columns.at(column).fieldName);
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    db::DataSet *ds = dataSet();
    return parent.isValid() || !ds || !ds->isActive() ? 0 : ds->recordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::rawValue(int row, int column) const
{
    db::Field *f = fieldOf(column);
    if (!f)
        return {};
    db::DataSet *ds = f->dataSet();
    // the row being edited shows what was typed into it, not what was fetched
    if (row == ds->recNo() - 1)
        return f->value();
    return ds->valueAt(row, f->index());
}

// Keys are compared as text, so a number 5 matches a key "5". The pick list is searched before the
// look-up source, and the first match wins where keys repeat. The source is walked row by row for
// each cell drawn, so long lists cost time. A null or unknown key shows as blank.
QString DataSetModel::lookupText(const GridColumn &column, const QVariant &key) const
{
    if (db::isNull(key))
        return {};
    const QString k = key.toString();
    for (const auto &pair : column.pickList)
        if (pair.first.toString() == k)
            return pair.second;
    if (column.lookupSource && column.lookupSource->dataSet() && column.lookupSource->dataSet()->isActive()) {
        db::DataSet *list = column.lookupSource->dataSet();
        db::Field *keyField = list->findField(column.lookupKeyField);
        db::Field *listField = list->findField(column.lookupListField);
        if (keyField && listField) {
            for (int r = 0; r < list->recordCount(); ++r)
                if (list->valueAt(r, keyField->index()).toString() == k)
                    return list->valueAt(r, listField->index()).toString();
        }
    }
    return {};
}

QString DataSetModel::displayText(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const GridColumn &c = m_columns.at(column);
    const QVariant v = rawValue(row, column);
    // Look-up columns show the list's text as it is; displayFormat applies to the others.
    if (c.isLookup())
        return lookupText(c, v);
    return formatValue(v, c.displayFormat);
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const GridColumn &c = m_columns.at(index.column());
    // Check box columns are answered before the switch. The display text is empty so that no value
    // is drawn beside the box, and the box is checked when the value's text equals checkedValue.
    if (c.isCheckBox() && (role == Qt::DisplayRole || role == Qt::CheckStateRole)) {
        if (role == Qt::DisplayRole)
            return QString();
        return rawValue(index.row(), index.column()).toString() == c.checkedValue ? Qt::Checked : Qt::Unchecked;
    }
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole: {
        const QVariant v = rawValue(index.row(), index.column());
        // The editor gets the stored key and not the text shown for it, since the key is what
        // writeCell puts back in the field.
        if (c.isLookup())
            return v;
        return formatValue(v, QString());
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alignment);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        // The column's colour is the starting point, then the row handler and last the cell
        // handler, so a cell's style overrides its row's. This runs once for each of the three
        // roles, so handlers should be quick and free of side effects.
        CellStyle style;
        style.background = c.color;
        if (onRowStyle)
            onRowStyle(index.row(), style);
        if (onCellStyle)
            onCellStyle(index.row(), index.column(), style);
        if (role == Qt::BackgroundRole)
            return style.background.isValid() ? QVariant(QBrush(style.background)) : QVariant();
        if (role == Qt::ForegroundRole)
            return style.foreground.isValid() ? QVariant(QBrush(style.foreground)) : QVariant();
        if (style.bold) {
            // Only bold is set on this font; Qt's styled delegate takes family and size from the
            // view's font.
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    }
    default:
        return {};
    }
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    db::Field *field = fieldOf(index.column());
    // The model, the field, the dataset and the column must all allow changes. A check box column
    // is made checkable and not editable, so a click toggles it and no text editor opens.
    if (!readOnly && field && !field->readOnly && !field->dataSet()->readOnly
        && !m_columns.at(index.column()).readOnly)
        f |= m_columns.at(index.column()).isCheckBox() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

// Writes one cell through the field. Exceptions from the dataset or the field pass to setData,
// which decides where they are reported.
void DataSetModel::writeCell(int row, int column, const QVariant &value)
{
    db::Field *f = fieldOf(column);
    if (!f)
        return;
    db::DataSet *ds = f->dataSet();
    // A field writes to the current record, so the dataset must stand on the cell's row first: row
    // 4 is record 5.
    if (ds->recNo() - 1 != row)
        ds->setRecNo(row + 1);
    // A row already being edited or inserted skips this step. From Browse, both the dataset and
    // the source must allow automatic editing, else the cell is left unchanged.
    if (ds->state() == db::DataSetState::Browse) {
        if (!ds->autoEdit || (m_source && !m_source->autoEdit))
            return;
        ds->edit();
    }
    // Look-up keys and values that are not text are stored as they come. Text for a numeric field
    // is parsed as a typed number, and this includes the texts of a check box: "1" for an Integer
    // field takes that path.
    if (m_columns.at(column).isLookup() || value.metaType().id() != QMetaType::QString)
        f->setValue(value);
    else if (f->kind() == db::FieldKind::Integer || f->kind() == db::FieldKind::Float || f->kind() == db::FieldKind::Decimal)
        writeTypedNumber(f, value.toString());              // typed in the ERP's notation
    else
        f->setAsString(value.toString());
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::CheckStateRole && index.isValid() && index.column() < m_columns.size()
        && m_columns.at(index.column()).isCheckBox()) {
        const GridColumn &c = m_columns.at(index.column());
        // Only a full check writes checkedValue; a partly checked state counts as unchecked.
        const QString written = value.toInt() == Qt::Checked ? c.checkedValue : c.uncheckedValue;
        const int column = index.column();
        return ui::guarded([&] {
            writeCell(index.row(), column, written);
            // Runs after the write, so a refused value, which throws, does not reach the handler.
            if (onCheckWritten)
                onCheckWritten(column);
        });
    }
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // With m_refusal set, the exception is stored there for its owner to deal with and no error
    // window opens from here. Check box writes have returned above and do not use this route.
    if (m_refusal) {
        try {
            writeCell(index.row(), index.column(), value);
        } catch (...) {
            *m_refusal = std::current_exception();
            return false;
        }
        return true;
    }
    // called from Qt's editing machinery: a refused value goes to the error window here
    return ui::guarded([&] { writeCell(index.row(), index.column(), value); });
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &c = m_columns.at(section);
    if (role == Qt::DisplayRole) {
        if (!c.caption.isEmpty())
            return c.caption;
        // With the dataset closed there is no field, so the title comes from the column's name
        // alone: "NUMERO_LOTE" still reads "Número Lote".
        return fieldTitle(fieldOf(section), c.fieldName);
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

} // namespace widgets
