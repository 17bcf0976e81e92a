// Titles made from the database's column names, and what counts as such a name.
#include "frame/GridLocalizer.h"
#include "platform/widgets/ColumnTitle.h"
#include "platform/widgets/GridTable.h"
#include "support/QtApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both strings are UTF-8, accents included, so the tests decode them with fromUtf8; `tag` is
// printed only when a check fails.
struct TitleCase { const char *tag; const char *name; const char *title; };
// ID_TIPIFICACA must lose its ID_ and gain its missing ending to read Tipificação, while the last
// two rows must come back exactly as given.
const TitleCase titleCases[] = {
    {"words-with-accents",         "NUMERO_LOTE",         "Número Lote"},
    {"mixed-case-name",            "Numero_Titulo",       "Número Título"},
    {"digits-apart",               "VALOR1",              "Valor 1"},
    {"cut-words-spelt-out",        "ID_TIPIFICACA",       "Tipificação"},
    {"key-prefix-dropped",         "ID_RECEBIMEN",        "Recebimento"},
    {"joining-word-small",         "DATA_DE_ABATE",       "Data de Abate"},
    {"single-long-capital-word",   "SEQUENC",             "Sequência"},
    {"acronym-kept",               "VALOR_ICMS",          "Valor ICMS"},
    {"readable-name-untouched",    "Número Ordem Compra", "Número Ordem Compra"},
    {"short-acronym-untouched",    "UF",                  "UF"},
};

TEST(ColumnTitle, RawNamesReadAsPortugueseWords)
{
    for (const TitleCase &c : titleCases)
        EXPECT_EQ(widgets::readableTitle(QString::fromUtf8(c.name)), QString::fromUtf8(c.title)) << c.tag;
}

TEST(ColumnTitle, TitlesItMakesNoLongerLookRaw)
{
    // Feeds each made title back in: a title must not be taken for a raw name again, and Valor
    // ICMS and UF pass in spite of their capitals.
    for (const TitleCase &c : titleCases)
        EXPECT_FALSE(widgets::looksRaw(widgets::readableTitle(QString::fromUtf8(c.name)))) << c.tag;
    // A raw name must still answer true, or a looksRaw that always said no would pass the loop
    // above.
    EXPECT_TRUE(widgets::looksRaw(QStringLiteral("ID_ITEM_ORDEM")));
    EXPECT_FALSE(widgets::looksRaw(QStringLiteral("CNPJ/CPF")));
}

TEST(ColumnTitle, GridTextsFollowTheLoadedSourceAndFallBackWithout)
{
    EXPECT_EQ(widgets::gridText(QStringLiteral("k"), QStringLiteral("padrão")), "padrão");
    // Answers one key and hands back the fallback otherwise, so `outro` still gives padrão while a
    // source is set.
    widgets::setGridTextSource([](const QString &key, const QString &fallback) {
        return key == QLatin1String("k") ? QStringLiteral("traduzido") : fallback;
    });
    EXPECT_EQ(widgets::gridText(QStringLiteral("k"), QStringLiteral("padrão")), "traduzido");
    EXPECT_EQ(widgets::gridText(QStringLiteral("outro"), QStringLiteral("padrão")), "padrão");
    // The source outlives this test unless it is taken away.
    widgets::setGridTextSource(nullptr);
    EXPECT_EQ(widgets::gridText(QStringLiteral("k"), QStringLiteral("padrão")), "padrão");
}

// The data module's translation file reaches the grids: its second language's empty-grid line.
TEST(ColumnTitle, AnEmptyGridSaysSoInTheLoadedLanguage)
{
    ensureQtApp();
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("traducaodevexpress.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The same key stands in both sections with different texts, so the line shown tells which
    // section was read.
    file.write("[English]\nscxGridNoDataInfoText=<No data to display>\n"
               "[Espanol]\nscxGridNoDataInfoText=<No hay datos para mostrar>\n");
    file.close();
    GridLocalizer localizer;
    localizer.loadFromFile(file.fileName());
    GridLocalizer::setMain(&localizer);
    EXPECT_EQ(widgets::GridTable::noDataText(), "<No hay datos para mostrar>");
    // The localizer is a local object, so it is unset before it goes out of scope.
    GridLocalizer::setMain(nullptr);
    EXPECT_EQ(widgets::GridTable::noDataText(), "<Sem dados para exibir>");
}

} // namespace
