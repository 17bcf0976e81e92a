/*
 * Runs a three-row query through a data source into a grid, then checks what is built from that
 * grid. Two listing reports take their titles and rows from its columns, and a consult form
 * re-sorts the query when a title is clicked. The middle column is hidden, which is where the two
 * listings differ. The rows are read from a live server, so a sort is judged by the order that
 * comes back and not by the statement text.
 */
#include "forms/reports/TF_Consult_Form5.h"
#include "forms/reports/TF_Listagem.h"
#include "forms/reports/TF_Listagem5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/BandedGrid.h"
#include "platform/widgets/GridTable.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Three suppliers read from the server, with no table of their own; by name and by value they
// come in different orders.
class ReportGridOverQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        // The session has to exist before the query is opened below.
        session = std::make_unique<testdb::Session>();
        query.setSql(QStringList{"select 'Fornecedor C' nome, 3 quantidade, 30.5 valor from dual",
                                 "union all select 'Fornecedor A', 1, 10.25 from dual",
                                 "union all select 'Fornecedor B', 2, 5 from dual"});
        query.open();
        source.setDataSet(&query);
        QList<widgets::GridColumn> columns;
        // The field names are in capitals because the server returns unquoted aliases that way.
        for (auto [field, caption, visible] : {std::tuple{"NOME", "Nome", true}, std::tuple{"QUANTIDADE", "Qtde", false},
                                               std::tuple{"VALOR", "Valor", true}}) {
            widgets::GridColumn c;
            c.fieldName = field;
            c.caption = caption;
            c.visible = visible;
            c.width = 100;
            columns << c;
        }
        gridWidget = std::make_unique<widgets::DBGrid>();
        grid().setColumns(columns);
        grid().setDataSource(&source);
    }
    QStringList titles(const report::Band &band)
    {
        QStringList out;
        // The cast is unchecked, so pass only bands that hold nothing but labels, such as the
        // title bands.
        for (const auto &e : band.elements())
            out << static_cast<const report::Label &>(*e).text;
        return out;
    }

    // Members are destroyed from the last to the first, so the grid goes before its source, the
    // source before the query, and the session last.
    std::unique_ptr<testdb::Session> session;
    db::Query query;
    db::DataSource source;
    std::unique_ptr<widgets::DBGrid> gridWidget;
    widgets::DBGrid &grid() { return *gridWidget; }
};

TEST_F(ReportGridOverQueryTest, ListingsOfAGridReadItsColumnsAndRows)
{
    TF_Listagem5 newer;
    // An empty image stands in for the logo, so the report does not depend on a logo being
    // available.
    newer.logoLoader = [] { return QImage(); };
    newer.CriaRelatorio(&grid());
    // This listing includes the hidden Qtde column; the older one below leaves it out.
    EXPECT_EQ(titles(newer.bndTitulosColunas), QStringList({"Nome", "Qtde", "Valor"}));
    EXPECT_EQ(newer.bndDetalhe.elements().at(2)->alignment, report::HAlign::Right);    // a number
    const auto doc = newer.generate();
    EXPECT_TRUE(doc->pageTexts(0).contains("Fornecedor A"));
    EXPECT_TRUE(doc->pageTexts(0).contains("10,25"));

    TF_Listagem older;
    older.logoLoader = [] { return QImage(); };
    F_Listagem = &older;
    older.CriaRelatorio(&grid());
    // The global points at a local object, so it is cleared before that object goes out of scope.
    F_Listagem = nullptr;
    EXPECT_EQ(titles(older.bndTitulosColunas), QStringList({"Nome", "Valor"}));
}

TEST_F(ReportGridOverQueryTest, ConsultSortsByTheClickedTitle)
{
    // Created without a parent, so the test deletes it itself at the end.
    TF_Consult_Form5 *consult = ui::Form::create<TF_Consult_Form5>(nullptr);
    EXPECT_EQ(consult->B_Localiza->text(), "&Localizar");
    EXPECT_EQ(consult->b_imprime->toolTip(), "Imprimir os dados da consulta");
    // the statement the click leaves runs on the server: the rows come back in the clicked order,
    // and a second click replaces the sort instead of adding one
    const auto nomes = [&] {
        QStringList r;
        for (query.first(); !query.eof(); query.next())
            r << query.fieldByName("NOME")->asString();
        return r;
    };
    const QStringList porNome{"Fornecedor A", "Fornecedor B", "Fornecedor C"};
    // By value the order is 5, 10.25, 30.5, which puts B before A; the two sorts cannot be
    // mistaken for each other.
    const QStringList porValor{"Fornecedor B", "Fornecedor A", "Fornecedor C"};
    consult->CliqueTitulo(&grid(), grid().columns().at(0));
    EXPECT_TRUE(query.isActive());
    EXPECT_EQ(nomes(), porNome);
    // Hidden columns keep their place in the list, so Valor is index 2 and not 1.
    consult->CliqueTitulo(&grid(), grid().columns().at(2));
    EXPECT_EQ(nomes(), porValor);
    consult->CliqueTitulo(&grid(), grid().columns().at(0));
    EXPECT_EQ(nomes(), porNome);
    // After three clicks the marker line is there once; wrapping the statement anew on each click
    // would repeat it.
    EXPECT_EQ(query.sql().filter("/* Clausula WHERE */").size(), 1);
    delete consult;
}

} // namespace
