/*
 * Runs a caller's statement in a modal list that can be narrowed by a typed text. The caller sets
 * Query, ResultField and WordSearch before Open(), which shows the window; FormShow then opens the
 * query, and B_PesquisaClick opens it again with a new pattern. After an OK, Open() copies the
 * whole current row into Results, because the query is closed on return.
 */
#include "forms/lookup/TF_PesquisaGlobal.h"

#include "forms/lookup/OrdenaGridPorTitulo.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WaitCursor.h"

#include <QLabel>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *owner) : LookupForm(owner)
{
    addPanelRow(new QLabel(QStringLiteral("Modo de Pesquisa:"), pnlPesquisa));
    RadioConteudo = new QRadioButton(QStringLiteral("Conteúdo"), pnlPesquisa);
    RadioConteudo->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioConteudo->setChecked(true);
    RadioIniciado = new QRadioButton(QStringLiteral("Iniciado por"), pnlPesquisa);
    RadioIniciado->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioFinalizado = new QRadioButton(QStringLiteral("Finalizado por"), pnlPesquisa);
    RadioFinalizado->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    Word_Search = new QLineEdit(pnlPesquisa);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new widgets::SpeedButton(QStringLiteral("&Pesquisar"), pnlPesquisa);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    for (QWidget *w : std::initializer_list<QWidget *>{RadioConteudo, RadioIniciado, RadioFinalizado, Word_Search, B_Pesquisa})
        addPanelRow(w);

    actPesquisar = new QAction(QStringLiteral("&Pesquisar"), this);
    actPesquisar->setShortcut(Qt::Key_F3);
    actPesquisar->setShortcutContext(Qt::WidgetShortcut);
    mnuGrade->insertAction(actOK, actPesquisar);

    connect(B_Pesquisa, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_PesquisaClick(); }); });
    connect(actPesquisar, &QAction::triggered, this, [this] { ui::guarded([this] { B_PesquisaClick(); }); });
    // F3 follows the state of actPesquisar, which FormShow switches off for a run without
    // WordSearch.
    bindKeys(GridOnly, [this] { B_PesquisaClick(); }, [this] { return actPesquisar->isEnabled(); });
    grdLista->onTitleClick = [](widgets::GridTable *grid, const widgets::GridColumn &column) {
        OrdenaGridPorTitulo(grid, column);
    };
    onShow = [this] { FormShow(); };
}

QVariant TF_PesquisaGlobal::Open()
{
    // The destructor closes the query on every way out, a cancel or an exception included. It runs
    // after the return value is built, so the row can still be read below.
    struct CloseAfter { db::Query &q; ~CloseAfter() { q.close(); } } closeAfter{Query};
    if (showModal() != ui::mrOk)
        return {};
    const QVariant result = currentValue(ResultField);
    // Reached after an OK only, so a cancelled run leaves the previous choice in Results.
    Results.clear();
    for (int i = 1; i <= Query.fieldCount(); ++i)
        Results << currentValue(i);
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int column) const
{
    return column >= 1 && column <= Results.size() ? Results.at(column - 1) : QVariant();
}

// The typed text is trimmed and upper-cased, then given its wildcards: " abc " becomes "%ABC%" for
// content, "ABC%" for beginning and "%ABC" for end. An empty box gives "%%" or "%", which under
// LIKE restricts nothing but Null.
QString TF_PesquisaGlobal::wordSearchValue() const
{
    const QString text = Word_Search->text().trimmed().toUpper();
    if (RadioIniciado->isChecked())
        return text + QLatin1Char('%');
    if (RadioFinalizado->isChecked())
        return QLatin1Char('%') + text;
    return QLatin1Char('%') + text + QLatin1Char('%');
}

void TF_PesquisaGlobal::bindWordSearch()
{
    // A statement without :WordSearch is left as it is, and a search then just reads it again.
    if (db::Param *p = Query.findParam(QStringLiteral("WordSearch"))) {
        p->value = wordSearchValue();
        p->nullKind = db::FieldKind::String;
    }
}

void TF_PesquisaGlobal::FormShow()
{
    actPesquisar->setEnabled(WordSearch);
    // The box is emptied before bindWordSearch reads it, so each run starts with the unrestricted
    // pattern; the chosen radio button stays from the run before.
    Word_Search->clear();
    pnlPesquisa->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        bindWordSearch();
    }
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    ui::WaitCursor wait;
    bindWordSearch();
    // The new parameter value takes effect only when the statement runs again, hence the close and
    // open after binding.
    Query.close();
    Query.open();
}
