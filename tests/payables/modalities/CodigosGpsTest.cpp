// Unibanco's GPS payment codes: the constant list as the stand-in runs it, and the tax sub-tab's two
// look-ups over it (the code and the document type), with F3 only while the button is shown.
#include "ModalidadeFixture.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "payables/modalities/CodigosGps.h"
#include "payables/modalities/SubAbaTributo.h"
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QTest>
#include <map>
#include <set>

using namespace modalidade;

// Runs the GPS code query on the database and drives the tax sub-tab with a shown page and real
// key presses. SetUp opens one record for bank 409 with form '07' and binds it to fonte; the
// sub-tab is built on that source, so what a look-up writes can be read back from the record with
// campo().
class CodigosGpsTest : public ModalidadeTest
{
protected:
    void SetUp() override
    {
        ModalidadeTest::SetUp();
        // A skip raised in the base SetUp only leaves the base method, so this one must return by
        // itself before it opens a record.
        if (IsSkipped())
            return;
        abreRegistro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento"), QStringLiteral("409, '07'"));
        fonte.setDataSet(&registro);
    }
    db::DataSource fonte;
};

TEST_F(CodigosGpsTest, ListRunsOnTheDatabaseWithEveryCodeUnderItsKindInKindOrder)
{
    // The sets hold 4 + 13 + 30 + 12 + 12 + 3 + 2 = 76 codes, the row count expected below; a code
    // added to the query has to be added here and to that count.
    const std::map<QString, std::set<int>> esperado = {
        {QStringLiteral("1"), {1201, 3204, 4006, 6440}},
        {QStringLiteral("2"), {6009, 6106, 6203, 6300, 8001, 8109, 8133, 8141, 8150, 8168, 8176, 8206, 8257}},
        {QStringLiteral("3"), {2003, 2011, 2020, 2100, 2119, 2305, 2402, 2437, 2445, 2500, 2607, 2615, 2631, 2640, 2909,
                               2917, 3000, 4103, 4316, 5037, 5045, 5053, 5061, 5088, 5096, 5100, 5118, 5126, 5134, 6408}},
        {QStringLiteral("6"), {2208, 2216, 2321, 2429, 2658, 2682, 2704, 2712, 2801, 2810, 3107, 6432}},
        {QStringLiteral("7"), {1007, 1104, 1120, 1147, 1406, 1457, 1503, 1554, 1600, 1651, 1708, 6467}},
        {QStringLiteral("8"), {6459, 9008, 9016}},
        {QStringLiteral("9"), {4200, 4308}},
    };
    db::Query q;
    q.setSql(sqlCodigosGps());
    q.open();
    EXPECT_EQ(q.recordCount(), 76);
    std::map<QString, std::set<int>> achados;
    std::map<int, QString> descricoes;
    QString anterior;
    for (q.first(); !q.eof(); q.next()) {
        const QString tipo = q.fieldByName(QStringLiteral("Tipo documento"))->asString();
        const int codigo = int(q.fieldByName(QStringLiteral("Código"))->asInteger());
        // Kinds compare as text, which works while each is a single digit: "10" would sort before
        // "2". The null start value passes the first row.
        EXPECT_LE(anterior, tipo) << "out of kind order at " << codigo;
        anterior = tipo;
        // second is false when the kind already holds the code. A code repeated under another kind
        // gets past this line and fails the whole-map comparison.
        EXPECT_TRUE(achados[tipo].insert(codigo).second) << "listed twice: " << codigo;
        descricoes[codigo] = q.fieldByName(QStringLiteral("Descrição"))->asString();
        EXPECT_FALSE(descricoes[codigo].trimmed().isEmpty()) << codigo;
    }
    EXPECT_EQ(achados, esperado);
    EXPECT_EQ(descricoes[1007], QStringLiteral("Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"));
    EXPECT_EQ(descricoes[2100], QStringLiteral("Empresas em Geral CNPJ"));
}

// Each look-up writes its own column of the chosen row; cancelling writes nothing; F3 follows the
// button, which only the GPS form shows for the code.
TEST_F(CodigosGpsTest, SearchesWriteTheCodeAndTheDocumentTypeOfTheChosenRow)
{
    int abertas = 0;
    bool cancela = false;
    // Plays the user for the modal look-up; it captures abertas and cancela by reference, so the
    // test steers it between openings.
    ui::dialogs().setModalHandler([&](QWidget *w) {
        auto *p = qobject_cast<TF_PesquisaGlobal *>(w);
        if (!p)
            return;
        ++abertas;
        EXPECT_TRUE(p->pnlPesquisa->isHidden()) << "the list has no word search";
        if (cancela) {
            p->B_CancelaClick();
            return;
        }
        // A failed ASSERT leaves only the lambda: OK is not pressed and the test runs on to its
        // field checks.
        ASSERT_TRUE(p->Query.locate(QStringLiteral("Código"), 2208));
        p->B_OKClick();
    });
    QWidget pagina;
    SubAbaTributo aba(&pagina, 409, QString(), &fonte);
    // The sub-tab reaches the look-up through this member, so it is set before the first F3.
    aba.pesquisaGps = &TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoGps;
    pagina.show();
    // isVisible() on a child needs its parents shown as well, hence the wait before the button
    // checks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pagina));

    aba.apresenta(QStringLiteral("05"));
    EXPECT_TRUE(aba.psqCodPagGPSUnb->isHidden());
    QTest::keyClick(aba.codigoReceita, Qt::Key_F3);
    EXPECT_EQ(abertas, 0) << "F3 does nothing while the GPS button is hidden";

    aba.apresenta(QStringLiteral("07"));
    ASSERT_TRUE(aba.psqCodPagGPSUnb->isVisible());
    ASSERT_TRUE(aba.psqTipoDocUnb->isVisible());
    // Both look-ups pick the row of 2208, which is of kind 6: the first writes 2208 as the code,
    // the second writes 6 as the document type.
    QTest::keyClick(aba.codigoReceita, Qt::Key_F3);
    QTest::keyClick(aba.tipoDocumento, Qt::Key_F3);
    EXPECT_EQ(abertas, 2);
    EXPECT_EQ(campo("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("2208"));
    EXPECT_EQ(campo("TIPO_DOCUMENTO"), QStringLiteral("6"));

    // The count going from 2 to 4 proves that the clicks opened the list, so the unchanged fields
    // come from the cancel and not from a dead button.
    cancela = true;
    aba.psqCodPagGPSUnb->click();
    aba.psqTipoDocUnb->click();
    EXPECT_EQ(abertas, 4);
    EXPECT_EQ(campo("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("2208"));
    EXPECT_EQ(campo("TIPO_DOCUMENTO"), QStringLiteral("6"));
}
