#pragma once
// The older browse window's filter dialog: a criteria text composed with assisting buttons (or
// written by the user) and a sort order. The criteria text is read as a condition over the list's
// own fields with every literal bound (sqltext::CriteriaParser); the result wraps the list's
// initial statement and is tried against the database before the dialog closes.

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <functional>

// One parameter of the list query (or a bound value of the criteria) handed back to the window.
struct FilterParameter
{
    QVariant value;
    QString name;
    db::FieldKind type = db::FieldKind::String;
};

class TF_FiltroGlobal : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget *owner = nullptr);

    QToolBar *tlbBotoes;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QTabWidget *pgcFiltro;
    QListWidget *ListFieldWhere;
    QPlainTextEdit *MemoWhere;
    QPushButton *B_Limpar;
    QPushButton *B_Restaurar;
    QListWidget *ListFieldOrder;
    QListWidget *ListFieldOrderSelect;
    QPushButton *B_adiciona;
    QPushButton *B_Remove;
    QCheckBox *ckDesc;
    db::Query qryTeste;

    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    QString ResultCommand;
    QList<FilterParameter> ParametersValues;                // the list's parameters, then the criteria's values
    int ParametersCount = 0;

    // The text of one input box: false when the user cancelled. Tests answer it.
    std::function<bool(const QString &caption, QString &value)> inputBox;

    QString Filtro(db::Query &MainTable, bool Oculto);
    void Expressao(const QString &titulo, const QString &operador);
    void ExpressaoLike(int opcao);                          // 1 begins with, 2 contains, 3 ends with
    void Periodo();
    void B_OKClick();
    void B_adicionaClick();
    void B_RemoveClick();
    void appendToMemo(const QString &text);

    // The sort list by stored names ("NOME desc"); the items show the fields' titles.
    QStringList sortItems() const;
    void setSortItems(const QStringList &items);

    static QString invalidDateMessage();                    // "Data Inválida!" + LF CR + "Estilo válido : DD/MM/AAAA"

private:
    // The selected field of ListFieldWhere; empty when none.
    QString selectedField() const;
    // An item of a field list: the field's title shown, its stored name kept for the SQL.
    void addFieldItem(QListWidget *list, const QString &name) const;
    // The literal of a typed value for the field's kind; throws SilentAbort after the date message.
    QString valueLiteral(const QString &field, const QString &value) const;
    db::Query *MTable = nullptr;
    QString StrWhere;
};

extern TF_FiltroGlobal *F_FiltroGlobal;
