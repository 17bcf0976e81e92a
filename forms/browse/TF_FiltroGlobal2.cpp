/*
 * Lets the user build a filter as rows of connector, field, operator and two values, and applies
 * it to a list query. The edit controls and the grid share DS_Criterio over Q_Criterio, whose rows
 * exist in the update cache alone; copyCriteria carries them between the window and the dialog.
 * Filtro shows the dialog, turns the rows into SQL lines, tries them in QryTeste and then replaces
 * and reopens the list's statement. OK is set at the very end, and the calling window keeps the
 * rows on that sign.
 */
#include "forms/browse/TF_FiltroGlobal2.h"

#include "platform/sql/FilterCriteria.h"
#include "platform/sql/SqlText.h"
#include "platform/widgets/ColumnTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString conector = QStringLiteral("CONECTOR");
const QString campo = QStringLiteral("CAMPO");
const QString operador = QStringLiteral("OPERADOR");
const QString valor1 = QStringLiteral("VALOR1");
const QString valor2 = QStringLiteral("VALOR2");

// Trimmed because the criteria columns are declared with RPAD blanks; a padded "NULO" would
// otherwise fail the comparisons below.
QString text(const db::DataSet &ds, const QString &name)
{
    return ds.fieldByName(name)->asString().trimmed();
}
} // namespace

// --- list box ------------------------------------------------------------------------------

CriteriaListBox::CriteriaListBox(QWidget *parent) : widgets::DataControl<QComboBox>(parent)
{
    setEditable(false);
    // Qt emits activated for a choice by the user, not for setCurrentIndex. If editing is refused,
    // the box goes back to the field's value. The record is updated before onChange fires, because
    // onOperadorChange reads the operator from Q_Criterio and not from this box.
    connect(this, &QComboBox::activated, this, [this] {
        if (m_showing)
            return;
        if (!beginUserEdit()) {
            showField();
            return;
        }
        m_link.setModified();
        ui::guarded([this] { m_link.updateRecord(); });
        fire(onChange, this);
    });
}

// Each entry shows a title and carries the stored value as its data; a missing title falls back to
// the value itself. Clearing loses the selection, so showField restores it from the record
// afterwards.
void CriteriaListBox::setItems(const QStringList &items, const QStringList &titles)
{
    m_showing = true;
    clear();
    for (int i = 0; i < items.size(); ++i)
        addItem(titles.value(i, items.at(i)), items.at(i));
    m_showing = false;
    showField();
}

void CriteriaListBox::showField()
{
    m_showing = true;
    const db::Field *f = field();
    // findData gives -1 for a value that is not in the list, so an unknown or blank value shows as
    // no selection, as does a missing field.
    setCurrentIndex(f ? findData(f->asString().trimmed()) : -1);
    m_showing = false;
}

void CriteriaListBox::writeField()
{
    // Stores the entry's data rather than its title; no selection writes a null value.
    if (db::Field *f = field())
        f->setValue(currentIndex() >= 0 ? currentData() : QVariant());
}

// --- dialog --------------------------------------------------------------------------------

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    tlbBotoes = new QToolBar(this);
    B_OK = new QToolButton(tlbBotoes);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_OK->setText(QStringLiteral("&OK"));
    B_Cancela = new QToolButton(tlbBotoes);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Cancela->setText(QStringLiteral("&Cancela"));
    tlbBotoes->addWidget(B_OK);
    tlbBotoes->addWidget(B_Cancela);
    layout->addWidget(tlbBotoes);

    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Critério de Seleção"), this));
    B_Insere = new QToolButton(this);
    B_Insere->setObjectName(QStringLiteral("B_Insere"));
    B_Insere->setText(QStringLiteral("+"));
    B_Remove = new QToolButton(this);
    B_Remove->setObjectName(QStringLiteral("B_Remove"));
    B_Remove->setText(QStringLiteral("-"));
    header->addStretch();
    header->addWidget(B_Insere);
    header->addWidget(B_Remove);
    layout->addLayout(header);

    auto *row = new QHBoxLayout;
    cbxConector = new CriteriaListBox(this);
    cbxCampo = new CriteriaListBox(this);
    cbxOperador = new CriteriaListBox(this);
    edtValor = new widgets::DBEdit(this);
    edtValorFinal = new widgets::DBEdit(this);
    const QList<QPair<QWidget *, QString>> controls = {{cbxConector, conector}, {cbxCampo, campo},
                                                        {cbxOperador, operador}, {edtValor, valor1}, {edtValorFinal, valor2}};
    // Parallel to controls by index. The empty texts still create a label, which keeps the first
    // and last boxes level with the others.
    const QStringList labels = {QString(), QStringLiteral("Campo"), QStringLiteral("Operador"), QStringLiteral("Valor"),
                                QString()};
    for (int i = 0; i < controls.size(); ++i) {
        auto *column = new QVBoxLayout;
        column->addWidget(new QLabel(labels.at(i), this));
        column->addWidget(controls.at(i).first);
        row->addLayout(column);
    }
    cbxConector->setItems({QStringLiteral("E"), QStringLiteral("OU")});
    cbxOperador->setItems(sqltext::FilterCriteria::operators());
    layout->addLayout(row);

    grdCriterios = new widgets::DBGrid(this);
    grdCriterios->setGridReadOnly(true);
    grdCriterios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCriterios->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With a font height of 16 this is 8 * (16 + 6) + 30 = 206 pixels.
    grdCriterios->setMinimumHeight(8 * (fontMetrics().height() + 6) + 30); // eight rows in sight
    layout->addWidget(grdCriterios, 1);

    prepareCriteria(Q_Criterio, Upd_Criterio);
    Q_Criterio.setObjectName(QStringLiteral("Q_Criterio"));
    DS_Criterio.setDataSet(&Q_Criterio);
    cbxConector->setDataSource(&DS_Criterio);
    cbxConector->setDataField(conector);
    cbxCampo->setDataSource(&DS_Criterio);
    cbxCampo->setDataField(campo);
    cbxOperador->setDataSource(&DS_Criterio);
    cbxOperador->setDataField(operador);
    edtValor->setDataSource(&DS_Criterio);
    edtValor->setDataField(valor1);
    edtValorFinal->setDataSource(&DS_Criterio);
    edtValorFinal->setDataField(valor2);
    grdCriterios->setDataSource(&DS_Criterio);
    QryTeste.setObjectName(QStringLiteral("QryTeste"));

    Q_Criterio.afterInsert = [this](db::DataSet &) { Q_CriterioAfterInsert(); };
    // The value boxes depend on the operator of the current row, so moving to another row must set
    // them again.
    Q_Criterio.afterScroll = [this](db::DataSet &) { updateValueBoxes(); };
    cbxOperador->onChange = [this](QObject *) { onOperadorChange(); };
    edtValor->onClick = [this](QObject *) { onValorClick(); };
    edtValorFinal->onClick = [this](QObject *) { onValorFinalClick(); };
    edtValorFinal->onEnter = [this](QObject *) { onValorFinalClick(); };
    // Closes without checking anything: Filtro examines the rows after showModal has returned, so
    // a refused criterion is reported with the dialog already closed.
    connect(B_OK, &QToolButton::clicked, this, [this] { setModalResult(ui::mrOk); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    connect(B_Insere, &QToolButton::clicked, this, [this] { ui::guarded([this] { Q_Criterio.append(); }); });
    connect(B_Remove, &QToolButton::clicked, this, [this] {
        ui::guarded([this] {
            if (Q_Criterio.isActive() && !Q_Criterio.isEmpty())
                Q_Criterio.deleteRecord();                 // no confirmation, as the navigator does
        });
    });
}

// The condition 1 = 0 returns no row; the statement serves to give the set its five columns and
// their widths. The aliases must agree with the name constants at the top.
QString TF_FiltroGlobal2::criteriaSql()
{
    return QStringLiteral("SELECT RPAD(' ', 2) conector, RPAD(' ', 30) campo, RPAD(' ', 15) operador,"
                          " RPAD(' ', 40) valor1, RPAD(' ', 40) valor2 FROM DUAL WHERE 1 = 0");
}

// The address of update is kept in criteria, so it must not be a local of the caller.
void TF_FiltroGlobal2::prepareCriteria(db::Query &criteria, db::UpdateSQL &update)
{
    // rows live in the cache only: the statements are comments, so an apply writes nothing
    update.modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    update.insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    update.deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    criteria.setSql(criteriaSql());
    criteria.cachedUpdates = true;
    criteria.updateObject = &update;
}

// Replaces the rows of to with those of from. An inactive source leaves to open and empty. The
// source is read by row number, so its current row does not move.
void TF_FiltroGlobal2::copyCriteria(db::DataSet &from, db::Query &to)
{
    to.close();
    to.cancelUpdates();
    to.open();
    if (!from.isActive())
        return;
    // A row still being edited is posted first, so that its latest values are among those copied.
    if (from.state() != db::DataSetState::Browse)
        from.post();
    for (int row = 0; row < from.recordCount(); ++row) {
        to.append();
        // Columns are matched by position, which works because both sets come from criteriaSql.
        // When the target is the dialog's Q_Criterio, append has already filled in the defaults of
        // Q_CriterioAfterInsert, and these assignments overwrite them.
        for (int i = 0; i < to.fieldCount() && i < from.fieldCount(); ++i)
            to.field(i)->setValue(from.valueAt(row, i));
        to.post();
    }
    to.first();
}

// Gives a new row a complete start: connector E, operator IGUAL and, if no field is set, the
// list's first field. CampoDefault is filled by Filtro and is empty before that.
void TF_FiltroGlobal2::Q_CriterioAfterInsert()
{
    Q_Criterio.fieldByName(conector)->setValue(QStringLiteral("E"));
    Q_Criterio.fieldByName(operador)->setValue(QStringLiteral("IGUAL"));
    if (cbxCampo->currentIndex() < 0 || Q_Criterio.fieldByName(campo)->asString().trimmed().isEmpty())
        Q_Criterio.fieldByName(campo)->setValue(CampoDefault);
    updateValueBoxes();
}

void TF_FiltroGlobal2::updateValueBoxes()
{
    onValorClick();
    onValorFinalClick();
}

void TF_FiltroGlobal2::onValorClick()
{
    // NULO takes no value, so its box is locked; with no row at all the box counts as editable.
    const bool nulo = Q_Criterio.isActive() && !Q_Criterio.isEmpty() && text(Q_Criterio, operador) == QLatin1String("NULO");
    edtValor->setControlReadOnly(nulo);
    edtValor->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::onValorFinalClick()
{
    // The second value belongs to ENTRE alone; for other operators, and with no row, its box is
    // locked.
    const bool entre = Q_Criterio.isActive() && !Q_Criterio.isEmpty() && text(Q_Criterio, operador) == QLatin1String("ENTRE");
    edtValorFinal->setControlReadOnly(!entre);
    edtValorFinal->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

// Clears values the new operator does not use, so they cannot stay in the row behind a locked box:
// going from ENTRE to IGUAL drops VALOR2, and going to NULO drops both.
void TF_FiltroGlobal2::onOperadorChange()
{
    const QString op = text(Q_Criterio, operador);
    if (op == QLatin1String("NULO"))
        Q_Criterio.fieldByName(valor1)->clear();
    if (op != QLatin1String("ENTRE"))
        Q_Criterio.fieldByName(valor2)->clear();
    updateValueBoxes();
}

void TF_FiltroGlobal2::Filtro(db::Query &MTable)
{
    QStringList names = MTable.fieldNames();
    QList<sqltext::FilterField> fields;
    QStringList titles;
    for (int i = 0; i < MTable.fieldCount(); ++i) {
        fields.append({MTable.field(i)->name(), MTable.field(i)->kind()});
        titles << widgets::fieldTitle(MTable.field(i), MTable.field(i)->name());
    }
    cbxCampo->setItems(names, titles);
    CampoDefault = names.value(0);
    // Copied now because the list's statement is replaced later; restoreParams puts the values
    // back into the test query and into the list.
    ParametersValues.clear();
    for (int i = 0; i < MTable.paramCount(); ++i)
        ParametersValues << MTable.param(i);
    // Empties the copies on each way out, including the early returns and an exception.
    struct ClearParams { QList<db::Param> &values; ~ClearParams() { values.clear(); } } clearParams{ParametersValues};

    QStringList work = MTable.sql();
    QStringList tail;
    if (!Q_Criterio.isActive())
        Q_Criterio.open();
    Q_Criterio.first();
    updateValueBoxes();
    OK = false;

    if (showModal() != ui::mrOk)
        return;
    if (Q_Criterio.state() != db::DataSetState::Browse)
        Q_Criterio.post();

    // Splits the copied statement so that the criteria lines can go between work and tail. MTable
    // still has its old statement, which is why the returns below leave the list untouched.
    sqltext::cutFilterClauses(work, tail);
    QList<sqltext::FilterCriterion> rows;
    for (int row = 0; row < Q_Criterio.recordCount(); ++row) {
        auto at = [&](const QString &name) { return Q_Criterio.valueAt(row, Q_Criterio.fieldByName(name)->index()).toString(); };
        rows.append({at(conector), at(campo), at(operador), at(valor1), at(valor2)});
    }
    const sqltext::FilterLines built = sqltext::FilterCriteria::build(rows, fields);
    if (built.failure == sqltext::FilterFailure::InvalidDate) {
        ui::dialogs().showError(sqltext::FilterCriteria::invalidDateMessage());
        return;
    }
    work << built.lines;
    // The database trial is skipped when the lines could not be built; both failures give the same
    // message, while a bad date has its own above.
    if (built.failure != sqltext::FilterFailure::None || !TestaCriterio(work, !rows.isEmpty())) {
        ui::dialogs().showError(sqltext::FilterCriteria::invalidCriteriaMessage());
        return;
    }
    MTable.close();
    MTable.setSql(work + tail);
    // The values must be back before the open, or the new statement would run without the list's
    // own parameters.
    restoreParams(MTable);
    MTable.open();
    OK = true;
}

// Matches by position and not by name, so the rebuilt statement must keep the parameters in their
// original order. Surplus entries on either side are ignored.
void TF_FiltroGlobal2::restoreParams(db::Query &query) const
{
    for (int i = 0; i < query.paramCount() && i < ParametersValues.size(); ++i) {
        query.param(i).value = ParametersValues.at(i).value;
        query.param(i).nullKind = ParametersValues.at(i).nullKind;
    }
}

// Any standard exception from the open counts as a refusal, so a lost connection and a wrong
// condition look the same to Filtro. The clauses held in tail take no part in the trial.
bool TF_FiltroGlobal2::TestaCriterio(const QStringList &work, bool hasCriteria)
{
    QryTeste.close();
    QryTeste.setSql(sqltext::filterTestStatement(work, hasCriteria));
    restoreParams(QryTeste);
    bool opened = false;
    try {
        QryTeste.open();
        opened = true;
    } catch (const std::exception &) {
    }
    QryTeste.close();
    return opened;
}
