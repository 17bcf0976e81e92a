/*
 * Turns a typed condition and a chosen sort order into a new statement for a list query. Filtro
 * copies the query's parameters and fills the field lists, the operator buttons append pieces to
 * MemoWhere, and B_OKClick parses that text, wraps SQL_MAINTABLE with it and test-opens the result
 * in qryTeste. SQL_MAINTABLE and CONDICAO_EXTRA are read there but not set here, so the caller
 * fills them before Filtro. The list query itself is not changed: the caller gets the statement
 * back and finds the parameter values in ParametersValues. A refusal shows its message and throws
 * SilentAbort.
 */
#include "forms/browse/TF_FiltroGlobal.h"
#include "frame/LanguageDispatcher.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ErrorText.h"
#include "platform/sql/CriteriaParser.h"
#include "platform/sql/FilterCriteria.h"
#include "platform/sql/SqlText.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/ColumnTitle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QVBoxLayout>

TF_FiltroGlobal *F_FiltroGlobal = nullptr;

namespace {

const QString descSuffix = QStringLiteral(" desc");

// Cuts the five characters of the suffix in either letter case: "NOME desc" and "NOME DESC" both
// give "NOME", and "NOME" comes back unchanged.
QString withoutDesc(const QString &item)
{
    return item.endsWith(descSuffix, Qt::CaseInsensitive) ? item.left(item.size() - descSuffix.size()) : item;
}

// One comparison button: caption is its face, title the heading of the input box, and op the text
// written to the memo between field and value.
struct ComparisonButton
{
    const char *caption;
    const char *title;
    const char *op;
};

const ComparisonButton comparisons[] = {
    {"=", "Valor igual a", "="},      {"<>", "Diferente de", "<>"}, {"<", "Menor que", "<"},
    {">", "Maior que", ">"},          {"<=", "Menor ou igual a", "<="}, {">=", "Maior ou igual a", ">="},
};

// The stored name an item of the field lists stands for (with " desc" on the sort side).
QString nameOf(const QListWidgetItem *item)
{
    return item->data(Qt::UserRole).toString();
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget *owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowTitle(QStringLiteral("Filtro"));
    setWindowFlags(Qt::Dialog);
    auto *layout = new QVBoxLayout(this);
    tlbBotoes = new QToolBar(this);
    B_OK = new QToolButton(tlbBotoes);
    B_OK->setText(QStringLiteral("&OK"));
    B_Cancela = new QToolButton(tlbBotoes);
    B_Cancela->setText(QStringLiteral("&Cancela"));
    tlbBotoes->addWidget(B_OK);
    tlbBotoes->addWidget(B_Cancela);
    layout->addWidget(tlbBotoes);
    pgcFiltro = new QTabWidget(this);
    layout->addWidget(pgcFiltro, 1);

    auto *wherePage = new QWidget;
    auto *whereLayout = new QGridLayout(wherePage);
    whereLayout->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), wherePage), 0, 0);
    whereLayout->addWidget(new QLabel(QStringLiteral("Critério"), wherePage), 0, 1);
    ListFieldWhere = new QListWidget(wherePage);
    ListFieldWhere->setSortingEnabled(true);
    MemoWhere = new QPlainTextEdit(wherePage);
    whereLayout->addWidget(ListFieldWhere, 1, 0);
    whereLayout->addWidget(MemoWhere, 1, 1);
    B_Limpar = new QPushButton(QStringLiteral("&Limpar"), wherePage);
    B_Restaurar = new QPushButton(QStringLiteral("&Restaurar"), wherePage);
    auto *memoButtons = new QHBoxLayout;
    memoButtons->addWidget(B_Limpar);
    memoButtons->addWidget(B_Restaurar);
    whereLayout->addLayout(memoButtons, 2, 1);
    auto *operadores = new QGroupBox(QStringLiteral("Operadores"), wherePage);
    auto *opLayout = new QGridLayout(operadores);
    whereLayout->addWidget(operadores, 3, 0, 1, 2);
    pgcFiltro->addTab(wherePage, QStringLiteral("Critério de Seleção"));

    // Position in a grid of seven columns: slot 9 (Período) lands in row 9 / 7 = 1, column 9 % 7 =
    // 2. The number also goes into the object name, so inserting a button renames those after it.
    int slot = 0;
    auto addOperator = [&](const QString &caption, std::function<void()> action) {
        auto *button = new QPushButton(caption, operadores);
        button->setObjectName(QStringLiteral("B_Op_") + QString::number(slot));
        opLayout->addWidget(button, slot / 7, slot % 7);
        ++slot;
        // The action is captured by value because the click comes long after this constructor has
        // ended. It runs through ui::guarded since the expression methods report some failures by
        // throwing, and an exception must not leave a Qt slot.
        connect(button, &QPushButton::clicked, this, [action] { ui::guarded(action); });
    };
    for (const ComparisonButton &c : comparisons)
        addOperator(QString::fromLatin1(c.caption), [this, c] {
            Expressao(QString::fromUtf8(c.title), QString::fromLatin1(c.op));
        });
    addOperator(QStringLiteral("Iniciado por"), [this] { ExpressaoLike(1); });
    addOperator(QStringLiteral("Contendo"), [this] { ExpressaoLike(2); });
    addOperator(QStringLiteral("Finalizado por"), [this] { ExpressaoLike(3); });
    addOperator(QStringLiteral("Período"), [this] { Periodo(); });
    addOperator(QStringLiteral("E"), [this] { appendToMemo(QStringLiteral(" AND ")); });
    addOperator(QStringLiteral("OU"), [this] { appendToMemo(QStringLiteral(" OR ")); });
    addOperator(QStringLiteral("("), [this] { appendToMemo(QStringLiteral(" ( ")); });
    addOperator(QStringLiteral(")"), [this] { appendToMemo(QStringLiteral(" ) ")); });

    auto *orderPage = new QWidget;
    auto *orderLayout = new QGridLayout(orderPage);
    orderLayout->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), orderPage), 0, 0);
    orderLayout->addWidget(new QLabel(QStringLiteral("Classificar por"), orderPage), 0, 2);
    ListFieldOrder = new QListWidget(orderPage);
    ListFieldOrder->setSortingEnabled(true);
    ListFieldOrderSelect = new QListWidget(orderPage);
    B_adiciona = new QPushButton(QStringLiteral("&Adiciona >>"), orderPage);
    B_Remove = new QPushButton(QStringLiteral("<< &Remove"), orderPage);
    ckDesc = new QCheckBox(QStringLiteral("Decrescente"), orderPage);
    auto *moveButtons = new QVBoxLayout;
    moveButtons->addWidget(B_adiciona);
    moveButtons->addWidget(B_Remove);
    moveButtons->addWidget(ckDesc);
    orderLayout->addWidget(ListFieldOrder, 1, 0);
    orderLayout->addLayout(moveButtons, 1, 1);
    orderLayout->addWidget(ListFieldOrderSelect, 1, 2);
    pgcFiltro->addTab(orderPage, QStringLiteral("Classificação"));

    // The result tells a cancel from an empty answer given with OK; the callers treat the two
    // differently. Being a member, the function can be replaced without opening a real box.
    inputBox = [this](const QString &caption, QString &value) {
        bool ok = false;
        value = QInputDialog::getText(this, caption, caption, QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    connect(B_OK, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    connect(B_Limpar, &QPushButton::clicked, this, [this] { MemoWhere->clear(); });
    // StrWhere is the text Filtro found when this run began, so this undoes the edits of the
    // current run and nothing earlier.
    connect(B_Restaurar, &QPushButton::clicked, this, [this] { MemoWhere->setPlainText(StrWhere); });
    connect(B_adiciona, &QPushButton::clicked, this, [this] { B_adicionaClick(); });
    connect(B_Remove, &QPushButton::clicked, this, [this] { B_RemoveClick(); });
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { B_adicionaClick(); });
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, [this] { B_RemoveClick(); });
}

QString TF_FiltroGlobal::invalidDateMessage()
{
    return QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
}

// The order from top to bottom is the order of the sort keys that B_OKClick passes to sortList.
QStringList TF_FiltroGlobal::sortItems() const
{
    QStringList items;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        items << nameOf(ListFieldOrderSelect->item(i));
    return items;
}

void TF_FiltroGlobal::setSortItems(const QStringList &items)
{
    ListFieldOrderSelect->clear();
    for (const QString &item : items)
        addFieldItem(ListFieldOrderSelect, item);
}

// The suffix is taken off for the field lookup and put back on the visible title, while the item's
// data keeps the full name. With a field NOME titled "Nome", "NOME desc" is shown as "Nome desc"
// and stored as it was. MTable is null until the first Filtro, hence the test.
void TF_FiltroGlobal::addFieldItem(QListWidget *list, const QString &name) const
{
    const QString field = withoutDesc(name);
    QString text = widgets::fieldTitle(MTable ? MTable->findField(field) : nullptr, field);
    if (field != name)
        text += descSuffix;
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, name);
    list->addItem(item);
}

// A list can have a current item that is not selected, so both are required; otherwise a condition
// could be written for a field the user does not see marked.
QString TF_FiltroGlobal::selectedField() const
{
    const QListWidgetItem *item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? nameOf(item) : QString();
}

// The text goes to the end wherever the cursor stands, and setPlainText discards the memo's undo
// history.
void TF_FiltroGlobal::appendToMemo(const QString &text)
{
    MemoWhere->setPlainText(MemoWhere->toPlainText() + text);
}

// A field that is not found counts as a String, so its value is quoted. The callers build the
// whole condition before they append it, so a refused value leaves the memo as it was.
QString TF_FiltroGlobal::valueLiteral(const QString &field, const QString &value) const
{
    const db::Field *f = MTable ? MTable->findField(field) : nullptr;
    const db::FieldKind kind = f ? f->kind() : db::FieldKind::String;
    if (kind == db::FieldKind::String || kind == db::FieldKind::Memo)
        return db::quoteLiteral(value);
    if (kind == db::FieldKind::Date || kind == db::FieldKind::DateTime) {
        const QDate date = sqltext::FilterCriteria::readDate(value);
        if (!date.isValid()) {
            ui::dialogs().showError(invalidDateMessage());
            throw db::SilentAbort();
        }
        // The date is written again in one fixed form whatever the user typed: 5 March 2024
        // becomes TO_DATE('05/03/2024', 'DD-MM-YYYY'). A DateTime field loses its time part here,
        // as the value was read as a date.
        return QStringLiteral("TO_DATE('") + date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("', 'DD-MM-YYYY')");
    }
    if (sqltext::FilterCriteria::isNumberKind(kind)) {
        // a text that only begins with a number would otherwise reach the memo as it stands
        const QString number = sqltext::FilterCriteria::numberText(value);
        if (number.isEmpty()) {
            ui::dialogs().showError(sqltext::FilterCriteria::invalidNumberText(value.trimmed()));
            throw db::SilentAbort();
        }
        return number;
    }
    // the memo holds the user's own condition text; the parser reads it before it reaches SQL
    return value;
}

// The value is asked for before the field is checked, so a cancelled box ends without a message
// even when no field is selected. An empty answer adds nothing. The leading blank keeps the new
// condition apart from an AND or a parenthesis already in the memo.
void TF_FiltroGlobal::Expressao(const QString &titulo, const QString &operador)
{
    QString value;
    if (!inputBox(titulo, value))
        return;
    const QString field = selectedField();
    if (field.isEmpty()) {
        ui::dialogs().showError(QStringLiteral("Selecione um campo disponível!"));
        return;
    }
    if (value.isEmpty())
        return;
    appendToMemo(QLatin1Char(' ') + sqltext::quoteIdentifier(field) + QLatin1Char(' ') + operador + QLatin1Char(' ')
                 + valueLiteral(field, value));
}

void TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    const QString field = selectedField();
    if (field.isEmpty())
        throw db::Error(QStringLiteral("Nenhum campo foi selecionado !"));
    static const char *const titles[] = {"Iniciado por", "Contendo", "Finalizado por"};
    QString value;
    // The range test stands first because titles is indexed with opcao - 1; an option outside 1 to
    // 3 must end the condition before that read.
    if (opcao < 1 || opcao > 3 || !inputBox(QString::fromLatin1(titles[opcao - 1]), value) || value.isEmpty())
        return;
    const QString v = value.trimmed();
    // For "ana" the patterns are "ana%" for 1, "%ana%" for 2 and "%ana" for 3. The pattern is
    // quoted as text whatever the field's kind, without going through valueLiteral.
    const QString pattern = opcao == 1 ? v + QLatin1Char('%') : opcao == 2 ? QLatin1Char('%') + v + QLatin1Char('%')
                                                                          : QLatin1Char('%') + v;
    appendToMemo(QLatin1Char(' ') + sqltext::quoteIdentifier(field) + QStringLiteral(" like ") + db::quoteLiteral(pattern));
}

// Writes one BETWEEN condition, which includes both limits. Cancelling either box writes nothing,
// and both literals are converted before the append, so a bad final value does not leave half a
// condition behind.
void TF_FiltroGlobal::Periodo()
{
    const QString field = selectedField();
    if (field.isEmpty()) {
        ui::dialogs().showError(QStringLiteral("Selecione um campo disponível!"));
        return;
    }
    QString first, last;
    if (!inputBox(QStringLiteral("Valor Inicial"), first) || !inputBox(QStringLiteral("Valor Final"), last))
        return;
    appendToMemo(QLatin1Char(' ') + sqltext::quoteIdentifier(field) + QStringLiteral(" BETWEEN ")
                 + valueLiteral(field, first) + QStringLiteral(" AND ") + valueLiteral(field, last));
}

// Moves a field to the end of the sort list, as its last key; with ckDesc ticked, NOME is stored
// as "NOME desc". The new item is made first because nameOf still reads the old one. takeItem
// hands over ownership, so the old item has to be deleted here.
void TF_FiltroGlobal::B_adicionaClick()
{
    QListWidgetItem *item = ListFieldOrder->currentItem();
    if (!item)
        return;
    addFieldItem(ListFieldOrderSelect, nameOf(item) + (ckDesc->isChecked() ? descSuffix : QString()));
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
}

void TF_FiltroGlobal::B_RemoveClick()
{
    QListWidgetItem *item = ListFieldOrderSelect->currentItem();
    if (!item)
        return;
    // The list of available fields holds plain names; a suffix left on would be doubled if the
    // field were chosen again with ckDesc ticked.
    addFieldItem(ListFieldOrder, withoutDesc(nameOf(item)));
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
}

// Returns the filtered statement, or the query's present text when the dialog is cancelled. MTable
// keeps pointing to MainTable afterwards, so the query must still exist if the dialog is used
// again.
QString TF_FiltroGlobal::Filtro(db::Query &MainTable, bool Oculto)
{
    MTable = &MainTable;
    ParametersValues.clear();
    for (int i = 0; i < MainTable.paramCount(); ++i) {
        const db::Param &p = MainTable.param(i);
        ParametersValues.append({p.value, p.name, p.nullKind});
    }
    // Marks where the list's own parameters end, so that B_OKClick can drop the criteria values of
    // an earlier attempt.
    ParametersCount = int(ParametersValues.size());

    ListFieldWhere->clear();
    for (const QString &name : MainTable.fieldNames())
        addFieldItem(ListFieldWhere, name);
    ListFieldOrder->clear();
    const QStringList sorted = sortItems();
    setSortItems(sorted); // titled now that the list's fields are known
    // A field stands on one side only: with "NOME desc" in the sort list, NOME is left out of the
    // available ones, so it cannot be picked as a second key.
    for (const QString &name : MainTable.fieldNames()) {
        bool used = false;
        for (const QString &item : sorted)
            used = used || item == name || item == name + descSuffix;
        if (!used)
            addFieldItem(ListFieldOrder, name);
    }
    StrWhere = MemoWhere->toPlainText();

    // A hidden run has no dialog result to look at: a failure leaves B_OKClick as an exception, so
    // reaching the return means the statement passed its test.
    if (Oculto) {
        B_OKClick();
        return ResultCommand;
    }
    return showModal() == ui::mrOk ? ResultCommand : MainTable.sqlText();
}

void TF_FiltroGlobal::B_OKClick()
{
    // Starts each attempt from the list's parameters. With two of them and three criteria values
    // from a refused attempt, the five entries are cut back to two before new values are appended.
    ParametersValues = ParametersValues.mid(0, ParametersCount);
    const QString erroNoFiltro = QStringLiteral("Erro no filtro!");
    const QString verifique = QStringLiteral("Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.");
    // Does not return: the exception ends B_OKClick, so code after a call may rely on the check
    // having passed and the dialog stays open.
    auto refuse = [&](const QString &why) {
        ui::dialogs().showError(erroNoFiltro + QLatin1Char('\r') + verifique + QLatin1Char('\r') + why);
        throw db::SilentAbort();
    };

    QString memo;
    if (!MemoWhere->toPlainText().trimmed().isEmpty()) {
        // only the wrapped text's own parameters count: those of an earlier filter are replaced
        const QStringList reserved = db::Query::parseParamNames(SQL_MAINTABLE + QLatin1Char('\n') + CONDICAO_EXTRA);
        // Field names are checked against the list's own, and the reserved names are handed over
        // because the criteria's parameters share one statement with those of the wrapped text.
        const sqltext::ParsedCriteria parsed = sqltext::CriteriaParser::parse(
            MemoWhere->toPlainText(), MTable ? MTable->fieldNames() : QStringList(), reserved);
        if (!parsed.ok)
            refuse(parsed.error);
        memo = parsed.sql;
        for (const sqltext::BoundValue &v : parsed.values)
            ParametersValues.append({v.value, v.name, db::FieldKind::String});
    }
    const QString condition = sqltext::combinedCondition(memo, CONDICAO_EXTRA);
    const QString sort = sqltext::sortList(sortItems());
    ResultCommand = sqltext::wrappedFilterCommand(SQL_MAINTABLE, condition, sort);

    qryTeste.close();
    qryTeste.setSql(sqltext::wrappedFilterCommand(SQL_MAINTABLE, condition, sort, true));
    // Values are matched by name, and an entry whose parameter does not occur in the test
    // statement is skipped.
    for (const FilterParameter &p : ParametersValues)
        if (db::Param *param = qryTeste.findParam(p.name)) {
            param->value = p.value;
            param->nullKind = p.type;
        }
    try {
        qryTeste.open();
        qryTeste.close();
    } catch (const std::exception &e) {
        qryTeste.close();
        // a condition of the server (locked, connection lost...) is no fault of the criteria; the
        // server's own text is for support, behind the box's details
        const db::ErrorText texto = db::describeError(e, LanguageDispatcher::main().activeLanguage());
        ui::dialogs().showError(erroNoFiltro + QLatin1Char('\r')
                                    + (texto.condition == db::ServerCondition::Other ? verifique : texto.shown),
                                {}, texto.technical);
        throw db::SilentAbort();
    }
    // Reached after a successful trial open; ResultCommand was already set before the trial, so
    // its content alone does not show that the statement works.
    setModalResult(ui::mrOk);
}
