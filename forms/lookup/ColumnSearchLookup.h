#pragma once
// The look-up windows that search one chosen column of the caller's statement
// (TF_PesquisaGlobal5, TF_PesquisaGlobal2 and the multi-select one): a list-only box of the
// query's columns, an operator box, the case radios, and the search condition put after the
// WHERE marker of the wrapped statement.

#include "forms/lookup/LookupForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>
#include <optional>

class ColumnSearchLookup : public LookupForm
{
    Q_OBJECT
public:
    QLineEdit *Word_Search;
    QComboBox *cbxColuna;                                   // the columns of the list
    QComboBox *cbxOperador;                                 // the operator
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    widgets::SpeedButton *searchButton() const { return m_searchButton; }
    QAction *searchAction() const { return m_searchAction; }

    // The comparison that follows the column in the search condition.
    QString Predicado(const QString &operador, const QString &valor) const;
    bool searching() const { return m_searching; }

protected:
    ColumnSearchLookup(QWidget *owner, const QStringList &operators, const char *buttonName, const QString &buttonCaption,
                       const QString &menuCaption);

    // Fills the column box with the query's fields, preselects defaultField - 1 of that list,
    // then drops removedField (upper case) so the preselection still counts it; preselects the
    // operator defaultOperator - 1.
    void fillSearchBoxes(int defaultField, int defaultOperator, const QStringList &removedFields);
    void setSearching(bool searching);
    // The operator list of TF_PesquisaGlobal5 and of the multi-select look-up.
    static QStringList newerOperators();
    // The search condition from the column box, the operator, the case radios and the typed text:
    // a text column compares a literal; a number or date column compared by "=", "<" ... binds
    // the text as a value of its kind (a text that is not one shows why and ends silently, the
    // list left as it was).
    struct SearchCondition
    {
        QString text;
        std::optional<QVariant> bound;                      // the value of sqltext::SearchParam
    };
    SearchCondition currentCondition() const;
    // The lines given to the query with the condition's value bound (the query is closed).
    void setSearchSql(const QStringList &lines, const SearchCondition &condition);
    // Puts the search condition after the WHERE marker of the current text and reopens.
    void runSearch();
    // Ascending sort by a clicked title; the ORDER BY part is replaced.
    void sortByTitle(const widgets::GridColumn &column);
    // One row chooses it at once; several go back to the first row and end silently.
    void chooseSingleHit();

    virtual void search() = 0;                              // what the search button, F3 and Enter do

private:
    widgets::SpeedButton *m_searchButton;
    QAction *m_searchAction;
    bool m_searching = false;
};
