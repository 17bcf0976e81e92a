// The origin group's rules by position and the values of a new title, without a window.
#include "payables/origin/OrigemTitulo.h"

#include <gtest/gtest.h>

namespace {

using namespace origem;

// The letters of the enabled items, "-" for a disabled one.
std::string habilitados(const QList<Item> &itens, const EstadoItens &estado)
{
    // The state is read by the item's position, so it must hold at least as many entries as the
    // list.
    std::string s;
    for (int i = 0; i < itens.size(); ++i)
        s += estado.at(i) ? itens.at(i).letra.toStdString() : "-";
    return s;
}

TEST(OrigemItens, ItemsKeepTheirOrderAndTheAcademicItemOnlyWithTheModule)
{
    auto letras = [](bool academico) {
        std::string s;
        for (const Item &i : itens(academico))
            s += i.letra.toStdString();
        return s;
    };
    // The academic item goes in at position 5 and moves O and L from 5 and 6 to 6 and 7. Code that
    // uses fixed positions above 4 therefore means different items with and without the module.
    EXPECT_EQ(letras(false), "MTADPOL");
    EXPECT_EQ(letras(true), "MTADPCOL");
    EXPECT_EQ(itens(true).at(5).caption, QStringLiteral("Acadêmico"));
    // A letter that is not offered gives -1, which a caller must check before using it as an
    // index.
    EXPECT_EQ(posicao(itens(false), QStringLiteral("C")), -1);
}

TEST(OrigemItens, ShowingALooseTitleAndAConversionRestrictTheItems)
{
    struct Caso
    {
        const char *tag;
        bool academico;
        const char *origem;
        bool editando, listaVisivel;
        const char *esperado;
        bool grupo;
    };
    // Without the module the positions are M, T, A, D, P, O, L. A title of origin M being edited
    // loses A, O and L, hence "MT-DP--"; one merely viewed keeps L. In the last case the
    // restriction to other expenses leaves position 7 as it was, so L, still on because the title
    // is viewed, remains: "---D---L".
    const Caso casos[] = {
        {"new-title-no-advance-conversion-or-payroll", false, "M", true, true, "MT-DP--", true},
        {"viewed-title-may-show-payroll", false, "T", false, true, "MT-DP-L", true},
        {"conversion-title-group-off", false, "O", true, true, "MT-DPO-", false},
        {"loose-title-from-list-only-other-expenses", false, "D", true, true, "---D---", true},
        {"forecast-from-list-only-other-expenses", false, "P", false, true, "---D---", true},
        {"loose-title-without-list-keeps-items", false, "D", true, false, "MT-DP--", true},
        {"academic-payroll-stays-off-while-editing", true, "D", true, true, "---D----", true},
        {"academic-eighth-item-keeps-its-state", true, "P", false, true, "---D---L", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        const QList<Item> lista = itens(c.academico);
        // Starts with all items on, so each "-" in the result was put there by the rules.
        EstadoItens estado(lista.size(), true);
        const QString origem = QString::fromLatin1(c.origem);
        // The order matters: the general rules set the items and answer whether the group is
        // enabled, then the restriction for a loose title narrows what they left.
        EXPECT_EQ(regrasAoMostrar(lista, estado, origem, c.editando), c.grupo);
        if (tituloAvulso(origem, c.listaVisivel))
            somenteOutrasDespesas(estado);
        EXPECT_EQ(habilitados(lista, estado), c.esperado);
    }
}

// The flag, origin P and status N or V must hold together; each false case breaks one of the
// three.
TEST(OrigemItens, AForecastReopensOnlyWhilePendingOrSeen)
{
    EXPECT_TRUE(previsaoReaberta(true, QStringLiteral("P"), QStringLiteral("N")));
    EXPECT_TRUE(previsaoReaberta(true, QStringLiteral("P"), QStringLiteral("V")));
    EXPECT_FALSE(previsaoReaberta(true, QStringLiteral("P"), QStringLiteral("A")));
    EXPECT_FALSE(previsaoReaberta(false, QStringLiteral("P"), QStringLiteral("N")));
    EXPECT_FALSE(previsaoReaberta(true, QStringLiteral("D"), QStringLiteral("N")));
}

TEST(OrigemClique, APositionDecidesTheEntryNoteTabTheCompanyAndTheQuestion)
{
    struct Caso
    {
        const char *tag;
        int posicao;
        bool temNotas;
        bool aba, empresa, marca, pergunta;
    };
    // The question about unlinking needs both a position that hides the entry note tab and notes
    // to unlink: position 3 asks with notes and stays silent without them. In these rows the
    // company is enabled exactly where the tab is hidden, and the mark belongs to position 0.
    const Caso casos[] = {
        {"entry-note-marks-m", 0, true, true, false, true, false},
        {"contract-keeps-its-notes", 1, true, true, false, false, false},
        {"advance-keeps-its-notes", 2, true, true, false, false, false},
        {"other-expenses-asks-to-unlink", 3, true, false, true, false, true},
        {"forecast-asks-to-unlink", 4, true, false, true, false, true},
        {"without-notes-nothing-to-ask", 3, false, false, true, false, false},
        {"payroll-asks-to-unlink", 6, true, false, true, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        const Clique r = clique(c.posicao, c.temNotas);
        EXPECT_EQ(r.abaNotaEntrada, c.aba);
        EXPECT_EQ(r.empresaHabilitada, c.empresa);
        EXPECT_EQ(r.marcaNotaEntrada, c.marca);
        EXPECT_EQ(r.perguntaExclusaoNotas, c.pergunta);
    }
}

TEST(OrigemValor, TheGroupsValueShowsTheTabTheContractAndTheDocument)
{
    struct Caso
    {
        const char *tag, *valor;
        int contratosCambio;
        bool aba, contrato, documento;
    };
    // Two exchange contracts hide the contract of a T title but not its entry note tab, so the
    // count affects just one of the three flags.
    const Caso casos[] = {
        {"entry-note", "M", 0, true, false, false},         {"contract", "T", 0, true, true, false},
        {"exchange-contract-hides-it", "T", 2, true, false, false}, {"advance", "A", 0, true, false, false},
        {"loose", "D", 0, false, false, false},              {"academic-document", "C", 0, false, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        const Visibilidade v = visibilidade(QString::fromLatin1(c.valor), c.contratosCambio);
        EXPECT_EQ(v.abaNotaEntrada, c.aba);
        EXPECT_EQ(v.contrato, c.contrato);
        EXPECT_EQ(v.documento, c.documento);
    }
}

TEST(OrigemCotacao, TheDaysQuoteBelongsToTheFirstForeignCurrencyOnly)
{
    // The arguments are the title's currency, the national one and the first foreign one. The last
    // case gives 2 for all three: being the national currency wins over matching the foreign one.
    // A null currency matches neither.
    EXPECT_TRUE(mostraCotacaoDia(2, 1, 2));
    EXPECT_FALSE(mostraCotacaoDia(1, 1, 2)) << "national";
    EXPECT_FALSE(mostraCotacaoDia(3, 1, 2)) << "second foreign currency";
    EXPECT_FALSE(mostraCotacaoDia(QVariant(), 1, 2)) << "no currency";
    EXPECT_FALSE(mostraCotacaoDia(2, 2, 2)) << "the national one named foreign too";
}

TEST(OrigemCotacao, ANewTitlesValuesFollowItsIndex)
{
    struct Caso
    {
        const char *tag;
        qint64 indice;
        double total, titulo, atualizado, aberto;
    };
    // The value typed is 100 and the quote 5. With index 2 the total stays 100 and the title value
    // becomes 100 * 5 = 500; with index 1 the two swap. The updated value is the converted 500 and
    // the open value the typed 100 in both.
    const Caso casos[] = {
        {"foreign-index-title-value-converted", 2, 100, 500, 500, 100},
        {"index-one-total-converted", 1, 500, 100, 500, 100},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        const Valores v = valoresNovoTitulo(100, c.indice, 5);
        EXPECT_DOUBLE_EQ(v.valorTotal, c.total);
        EXPECT_DOUBLE_EQ(v.valorTitulo, c.titulo);
        EXPECT_DOUBLE_EQ(v.valorAtualizado, c.atualizado);
        EXPECT_DOUBLE_EQ(v.valorAberto, c.aberto);
    }
}

} // namespace
