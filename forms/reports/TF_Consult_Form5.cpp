/*
 * Sets up the toolbar of a consult window and the actions its descendants share. Of the four
 * buttons only the locate one is connected here, through a handler that can be replaced; sorting
 * by title works by rewriting the order in the query's SQL.
 */
#include "forms/reports/TF_Consult_Form5.h"
#include "forms/lookup/OrdenaGridPorTitulo.h"

#include "platform/db/Query.h"
#include "platform/sql/SqlText.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/GridTable.h"
#include "platform/widgets/ToolBarButton.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget *owner) : TF_Single_Form5(owner)
{
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    tlbBotoes->addSeparator();
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    b_detalhe = addToolButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                              QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = addToolButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = addToolButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                              QStringLiteral("Exibir o gráfico da consulta"));
    widgets::setToolBarButtonVisible(tlbBotoes, b_grafico, false);
    onB_LocalizaClick = [this] { B_LocalizaClick(); };
    // The handler is looked up at each click, so a descendant may assign another one after
    // construction, or an empty one to make the button do nothing.
    connect(B_Localiza, &QToolButton::clicked, this, [this] {
        if (onB_LocalizaClick)
            ui::guarded(onB_LocalizaClick);
    });
}

void TF_Consult_Form5::B_LocalizaClick()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(widgets::GridTable *grid, const widgets::GridColumn &Column)
{
    // A grid over another kind of data set, or over none, keeps its order, since only a query has
    // SQL to rewrite.
    if (auto *query = qobject_cast<db::Query *>(grid->dataSet()))
        ReordenaPorTitulo(*query, Column, [&](const QStringList &sql) { return sqltext::withEditorOrder(sql, Column.fieldName); });
}

void TF_Consult_Form5::B_ConfiguraClick()
{
    QPrinter printer;
    QPrintDialog printDialog(&printer, this);
    ui::dialogs().execModal(&printDialog);
}
