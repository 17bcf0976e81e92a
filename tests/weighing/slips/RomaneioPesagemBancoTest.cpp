/*
 * These tests build weighing slips from rows in a test database and check them against golden
 * files, fixed figures or SQL results. Most of them follow one path: change the rows or the
 * sub-layout setting, generate the slip, read the text file whose path comes back, compare it and
 * delete it. A few ask FonteRomaneioBanco directly for totals, typifications or the header,
 * without printing anything. The sub-layout is a database setting and not an argument, so a test
 * that depends on it must set it before generating.
 */
#include "weighing/slips/FonteRomaneioBanco.h"
#include "weighing/slips/RomaneioPesagem.h"

#include "weighing/slips/Golden.h"
#include "weighing/slips/LotePesado.h"
#include "support/QtApp.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

using namespace lote_pesado;

namespace {

using golden::comparaComGolden;
using golden::leArquivo;

// Adds two ways to produce a slip to the base fixture. Both return the path of a text file, and
// the calling test has to remove that file.
class RomaneioPesagemBanco : public TesteLotePesado
{
protected:
    void SetUp() override
    {
        TesteLotePesado::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the next line would still run and dereference session.
        if (IsSkipped())
            return;
        subLayout = std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo.config_kelmo"),
                                                        QStringLiteral("layout_pesagem_carcaca"), QStringLiteral("1 = 1"));
    }
    void TearDown() override
    {
        // The object was built on *session, so it goes before the base class starts its own
        // tear-down; left to the member's destructor, it would go only afterwards. After a skipped
        // SetUp the pointer is null and the reset does nothing.
        subLayout.reset();
        TesteLotePesado::TearDown();
    }
    void defineSubLayout(const QString &valor)
    {
        // An empty value is stored as an unquoted NULL, any other as a quoted literal, so LAYOUT_B
        // becomes 'LAYOUT_B'. There is no WHERE clause: every row of the table changes, which
        // matches the 1 = 1 condition given to subLayout.
        session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET layout_pesagem_carcaca = %1")
                          .arg(valor.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + valor + QLatin1Char('\'')));
    }
    QString geraArquivo()
    {
        TRDprint rd;
        const QString caminho = GeraArquivoRomaneioPesagem(rd, false, nomeArquivoRomaneio(ordem, lote_pesado::lote), empresa,
                                                           lote_pesado::lote);
        // This function never opens rd, so the generator has to close whatever it opened before it
        // returns the path.
        EXPECT_FALSE(rd.aberto());
        return caminho;
    }
    // Prints on a page of 66 lines by 90 columns and returns the printed text as a file. layoutL
    // takes precedence over forma, and a forma other than SemDestino ends in the ordinary paper
    // slip, so file output has to go through geraArquivo instead. The slip writes the bounds it
    // used into faixa, where the caller can read them.
    QString imprime(FaixaRomaneio &faixa, FormaRomaneio forma = FormaRomaneio::Papel, bool layoutL = false)
    {
        TRDprint rd;
        rd.TamanhoQteLinhas = 66;
        rd.TamanhoQteColunas = 90;
        rd.Abrir();
        if (layoutL)
            ImprimeRomaneioLayoutL(rd, empresa, lote_pesado::lote, faixa);
        else if (forma == FormaRomaneio::SemDestino)
            ImprimeRomaneioSemDestino(rd, empresa, lote_pesado::lote, faixa);
        else
            ImprimeRomaneioPesagem(rd, empresa, lote_pesado::lote, faixa);
        // The text is taken from rd before Fechar ends the document.
        const QString caminho = rd.gerarTXTPrivado(QStringLiteral("papel.txt"));
        rd.Fechar();
        return caminho;
    }

    std::unique_ptr<testdb::KeepValue> subLayout;
};

// One slip to generate and the golden file it must equal. layoutL is last and has a default, so
// rows for the other forms can leave it out.
struct GoldenCase
{
    const char *tag;
    FormaRomaneio forma;
    const char *subLayout;
    const char *golden;
    bool layoutL = false;
};

// Sub-layouts recur under different forms, such as LAYOUT_D as file and as paper, because each
// pairing has its own expected text. A new row needs its own golden file.
const GoldenCase goldenCases[] = {
    {"file-two-per-line-with-company", FormaRomaneio::Arquivo, "LAYOUT_A", "arquivo_layout_a.txt"},
    {"file-short-blocks-and-sides", FormaRomaneio::Arquivo, "LAYOUT_B", "arquivo_layout_b.txt"},
    {"file-combined-table", FormaRomaneio::Arquivo, "LAYOUT_D", "arquivo_layout_d.txt"},
    {"paper-full-blocks-half-sides", FormaRomaneio::Papel, "LAYOUT_C", "papel_layout_c.txt"},
    {"paper-combined-table", FormaRomaneio::Papel, "LAYOUT_D", "papel_layout_d.txt"},
    {"paper-no-sub-layout", FormaRomaneio::Papel, "", "papel_sem_sublayout.txt"},
    {"k-full-blocks-without-separators", FormaRomaneio::SemDestino, "LAYOUT_C", "sem_destino_layout_c.txt"},
    {"k-short-blocks-whole-class-counts", FormaRomaneio::SemDestino, "LAYOUT_B", "sem_destino_layout_b.txt"},
    // the sub-layout does not change layout L; PESADO has a price row, MEDIO and LEVE have none
    {"l-arrobas-and-priced-classes", FormaRomaneio::Papel, "LAYOUT_A", "layout_l.txt", true},
};

TEST_F(RomaneioPesagemBanco, eachFormAndSubLayoutMatchesItsGoldenFileByteForByte)
{
    for (const GoldenCase &c : goldenCases) {
        SCOPED_TRACE(c.tag);
        defineSubLayout(QString::fromLatin1(c.subLayout));
        // A fresh range for each case: the slip writes its bounds into it, and ultimaCabeca also
        // limits what is printed, so a reused object would carry one case's limit into the next.
        FaixaRomaneio faixa;
        const QString caminho = c.forma == FormaRomaneio::Arquivo ? geraArquivo() : imprime(faixa, c.forma, c.layoutL);
        comparaComGolden(leArquivo(caminho), c.golden);
        QFile::remove(caminho);
    }
}

// Two more carcasses: a steer condemned with a discount (sequestered: its product, class and
// typification in the list, its own line in the sequestered animals) and one of quality REGULAR.
TEST_F(RomaneioPesagemBanco, layoutGListsByQualityAndSumsSequesteredAnimalsApart)
{
    // The typification is inserted before the carcass that refers to it. Carcass 9600016 uses it
    // and weighs 101.5 + 100.0 = 201.5; carcass 9600017 weighs 99.0 + 98.5 = 197.5 and differs in
    // quality, 9600002 instead of 9600001, so the list has a second quality to group by.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao, condenacao, desconto) "
                                 "VALUES (9600003, 'T', 'TF', 1, 10)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, "
                                 "peso1, carcaca2, peso2, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca) VALUES "
                                 "(9600016, %1, %2, 11, 101.5, 12, 100.0, 9600003, 9600003, 9600001), "
                                 "(9600017, %1, %2, 13, 99.0, 14, 98.5, 9600003, 9600001, 9600002)").arg(lote_pesado::lote).arg(boi));
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET id_entidade_acessor = 9600001 WHERE id_ordem_compra_gado = %1")
                      .arg(ordem));
    TRDprint arquivo;
    const QString caminho = GeraArquivoRomaneioLayoutG(arquivo, false, nomeArquivoRomaneio(ordem, lote_pesado::lote), lote_pesado::lote);
    comparaComGolden(leArquivo(caminho), "layout_g_arquivo.txt");
    QFile::remove(caminho);

    TRDprint papel;
    papel.TamanhoQteLinhas = 66;
    papel.TamanhoQteColunas = 80;
    papel.Abrir();
    // The paper version is compared straight from the open document, so it must be read before
    // Fechar and there is no file to delete. Converting it to Latin-1 gives bytes comparable with
    // those of a generated file.
    ImprimeRomaneioLayoutG(papel, lote_pesado::lote);
    // paper and file differ only in the summary's head counts
    comparaComGolden(papel.textoDocumento().toLatin1(), "layout_g_papel.txt");
    papel.Fechar();
}

TEST_F(RomaneioPesagemBanco, textFileIsNamedAfterOrderAndLotInThePrivateFolder)
{
    EXPECT_EQ(nomeArquivoRomaneio(1234, 56), QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC1234LOTE_56.txt"));
    defineSubLayout(QString());
    const QString caminho = geraArquivo();
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC9600001LOTE_9600001.txt"));
    // The inner path() yields the folder that holds the file. The mask keeps only the read bits
    // for group and others, so a folder with mode 0700 passes while 0750 or 0755 fails.
    EXPECT_EQ(QFileInfo(QFileInfo(caminho).path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QFile::remove(caminho);
}

// The second carcass's side B has its own typification: the text file counts the carcass once
// under side A's, the printed slip half under each; the sanitary slaughter counts 1 in both.
TEST_F(RomaneioPesagemBanco, fileCountsWholeCarcassesWherePaperCountsSides)
{
    struct Caso { const char *tag; FormaRomaneio forma; double normal, pesoNormal, castrado, pesoCastrado; };
    // Both forms add up to 6 head and 1295.5 kg; only the split differs. Side B of the second
    // carcass weighs 112.5 kg: in the file it stays with side A under CASTRADO (2 head, 422.0), on
    // paper it moves to the other row with half a head, leaving 1.5 and 309.5 here and raising the
    // other from 4 and 873.5 to 4.5 and 986.0.
    const Caso casos[] = {
        {"file-side-a-whole", FormaRomaneio::Arquivo, 4, 873.5, 2, 422.0},
        {"paper-half-per-side", FormaRomaneio::Papel, 4.5, 986.0, 1.5, 309.5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        FonteRomaneioBanco fonte(empresa, lote_pesado::lote, c.forma);
        // Species 0 means no species filter, so the rows cover the whole lot.
        const QList<LinhaResumoRomaneio> t = fonte.tipificacoes(0);
        ASSERT_EQ(t.size(), 2);
        EXPECT_EQ(t.at(0).descricao, QStringLiteral("CASTRADO"));
        EXPECT_DOUBLE_EQ(t.at(0).quantidade.toDouble(), c.castrado);
        EXPECT_DOUBLE_EQ(t.at(0).peso.toDouble(), c.pesoCastrado);
        EXPECT_DOUBLE_EQ(t.at(1).quantidade.toDouble(), c.normal);
        EXPECT_DOUBLE_EQ(t.at(1).peso.toDouble(), c.pesoNormal);
    }
}

TEST_F(RomaneioPesagemBanco, rangeEndsAtTheCallersLastWeighingAndSanitarySlaughtersCountOnce)
{
    FaixaRomaneio faixa;
    // Only the upper bound is set, at the third carcass. The expected primeiraCabeca has to be
    // written by the slip itself, while ultimaCabeca must come back unchanged.
    faixa.ultimaCabeca = primeiraPesagem + 2;
    QFile::remove(imprime(faixa));
    EXPECT_EQ(faixa.primeiraCabeca, double(primeiraPesagem));
    EXPECT_EQ(faixa.ultimaCabeca, double(primeiraPesagem + 2));

    FonteRomaneioBanco fonte(empresa, lote_pesado::lote, FormaRomaneio::Papel, faixa.ultimaCabeca);
    const TotaisRomaneio todas = fonte.totais(0);
    EXPECT_EQ(todas.qtdeCabecas.toInt(), 4);                       // three carcasses and the sanitary one
    EXPECT_DOUBLE_EQ(todas.totalFinal.toDouble(), 250.5 + 222.5 + 192.5 + 180);
    // The item figures leave the sanitary animal out, unlike the totals above. Had it been
    // included, the average below would be 845.5 / 4 / 15 = 14.09 instead of 14.79.
    EXPECT_DOUBLE_EQ(todas.qtdeCabecasItens.toDouble(), 3);
    EXPECT_DOUBLE_EQ(todas.mediaArrobaItem.toDouble(), 14.79);     // 665.5 kg / 3 / 15
    // One weighed cow plus the sanitary slaughter, which is also a VACA, as the next test shows.
    EXPECT_EQ(fonte.totais(vaca).qtdeCabecas.toInt(), 2);
    EXPECT_EQ(fonte.totais(suino).qtdeCabecas.toInt(), 0);
}

TEST_F(RomaneioPesagemBanco, lotWithoutWeighingsShowsItsSanitarySlaughterButNoSummary)
{
    // Only the weighings are deleted. The sanitary slaughter stays, which is why a total and a
    // count of 1 are still expected below.
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.carcaca_pesagem WHERE id_lote_abate = %1").arg(lote_pesado::lote));
    defineSubLayout(QStringLiteral("LAYOUT_C"));
    const QString caminho = geraArquivo();
    const QString texto = QString::fromLatin1(leArquivo(caminho));
    QFile::remove(caminho);
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL GERAL")));
    // The line breaks on both sides require a line holding nothing but VACA, so the word inside a
    // longer line would not satisfy the check.
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\nVACA\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("QUANT. DE ANIMAIS:   00001")));
    EXPECT_FALSE(texto.contains(QStringLiteral("RESUMO")));
}

TEST_F(RomaneioPesagemBanco, singleWeighingSpeciesNumbersItsItemsAndCountsWholePieces)
{
    // carcaca2 and peso2 are left out: each pig is weighed once, as a single piece.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, "
                                 "peso1, id_tipificacao_gado, id_qualidade_carcaca) VALUES (9600016, %1, %2, 51, 90.0, 9600002, 9600001), "
                                 "(9600017, %1, %2, 52, 88.0, 9600002, 9600001)").arg(lote_pesado::lote).arg(suino));
    defineSubLayout(QString());
    FaixaRomaneio faixa;
    const QString caminho = imprime(faixa);
    const QStringList linhas = QString::fromLatin1(leArquivo(caminho)).split(QStringLiteral("\r\n"));
    QFile::remove(caminho);
    // Index 14 is the fifteenth printed line. The pig is stored as carcass 51 but prints as 0001,
    // because single weighings show a running item number instead of the carcass number.
    EXPECT_EQ(linhas.at(14), QStringLiteral("0001    090,00") + QString(32, QLatin1Char(' '))
                                 + QStringLiteral("= 090,00   SUINO     C  0000"));   // not registered at slaughter
    EXPECT_EQ(linhas.at(15).left(4), QStringLiteral("0002"));
    const QList<LinhaResumoRomaneio> t = FonteRomaneioBanco(empresa, lote_pesado::lote, FormaRomaneio::Papel).tipificacoes(suino);
    ASSERT_EQ(t.size(), 1);
    // Two pieces count as 2 even on paper, where the sides of a carcass weighed in two count as
    // halves.
    EXPECT_DOUBLE_EQ(t.at(0).quantidade.toDouble(), 2);
}

// The header names the supplier of the settlement's entry invoice and the settlement's property;
// a cancelled invoice or settlement is left out and the receipt's owner and property are named.
TEST_F(RomaneioPesagemBanco, headerFollowsTheSettlementsInvoiceElseTheReceipt)
{
    struct Caso { const char *tag; bool acertado; char situacaoNota; bool cancelado; const char *pecuarista, *propriedade; };
    const Caso casos[] = {
        {"no-settlement-receipt-owner", false, 'N', false, "JOAO DA BALANCA", "FAZENDA BOA PESAGEM"},
        {"settlement-invoice-supplier", true, 'N', false, "MARIA DA NOTA", "SITIO DO ACERTO"},
        {"cancelled-invoice-left-out", true, 'C', false, "JOAO DA BALANCA", "FAZENDA BOA PESAGEM"},
        {"cancelled-settlement-left-out", true, 'N', true, "JOAO DA BALANCA", "FAZENDA BOA PESAGEM"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        // The first case runs without a settlement, so its invoice status and cancelled flag are
        // not used.
        if (c.acertado)
            fixture->acerta(c.situacaoNota, c.cancelado);
        const CabecalhoRomaneio cab = FonteRomaneioBanco(empresa, lote_pesado::lote, FormaRomaneio::Arquivo).cabecalho();
        // The header has already been fetched by value, so undoing the settlement cannot alter the
        // checks below, and the next case starts without one.
        fixture->desfazAcerto();
        EXPECT_EQ(cab.pecuarista, QString::fromLatin1(c.pecuarista));
        EXPECT_EQ(cab.propriedade, QString::fromLatin1(c.propriedade));
        EXPECT_EQ(cab.cidade, QStringLiteral("CAMPO GRANDE"));
    }

    // The loop ended by undoing its settlement, so a valid one is made again for the complete
    // file.
    fixture->acerta('N', false);
    defineSubLayout(QStringLiteral("LAYOUT_C"));
    const QString caminho = geraArquivo();
    comparaComGolden(leArquivo(caminho), "arquivo_acertado_layout_c.txt");
    QFile::remove(caminho);
}

// The romaneio of layouts J and I: the third carcass loses 2.5 % of its weight, the fourth is the
// only one registered at slaughter (sequence 12) and comes first; the others print "000". The
// print date is the server's, so the file shows it as ##/##/####.
TEST_F(RomaneioPesagemBanco, slaughterRomaneioOfLayoutsJAndIMatchesItsGoldenFiles)
{
    session->exec(QStringLiteral("UPDATE kelmo_pec.carcaca_pesagem SET percentual_desconto_peso = 2.5 WHERE id_carcaca_pesagem = %1")
                      .arg(primeiraPesagem + 2));
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET id_entidade_acessor = 9600001 WHERE id_ordem_compra_gado = %1")
                      .arg(ordem));
    fixture->acerta('N', false);
    // Both layout functions share this signature, which lets a plain function pointer select the
    // layout.
    struct Caso { const char *tag; QString (*imprime)(TRDprint &, bool, const QString &, qint64); const char *golden; };
    const Caso casos[] = {
        {"j-discounted-sides-and-net-summary", ImprimeRomaneioLayoutJ, "layout_j.txt"},
        {"i-gross-weights-and-settlement-producer", ImprimeRomaneioLayoutI, "layout_i.txt"},
    };
    // The date is taken from this machine while the slip prints the server's, so the replacement
    // below finds it only while both are on the same day.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        TRDprint rd;
        const QString caminho = c.imprime(rd, false, nomeArquivoRomaneio(ordem, lote_pesado::lote), lote_pesado::lote);
        EXPECT_FALSE(rd.aberto());
        QByteArray texto = leArquivo(caminho);
        QFile::remove(caminho);
        // The mask has ten characters, like the date it replaces, so the columns after it keep
        // their positions in the golden file.
        texto.replace(hoje.toLatin1(), "##/##/####");
        comparaComGolden(texto, c.golden);
    }
}

// 54 carcasses fill page 1 (lines 10 to 63); the 55th goes on line 8 of page 2, under the header.
TEST_F(RomaneioPesagemBanco, slaughterRomaneioContinuesOnLine8UnderTheRepeatedHeader)
{
    // The fifty rows join the lot's own five carcasses to make 55, one more than page 1 holds.
    // They get ids 9600101 to 9600150 and carcass numbers from 22 and 23 up to 120 and 121, each
    // weighing 100 + 101 kg.
    session->exec(QStringLiteral(
        "INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1, carcaca2, peso2, "
        "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca) "
        "WITH RECURSIVE n (i) AS (SELECT 1 FROM DUAL UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
        "SELECT 9600100 + i, %1, %2, 2 * i + 20, 100, 2 * i + 21, 101, 9600001, 9600001, 9600001 FROM n")
                      .arg(lote_pesado::lote).arg(boi));
    TRDprint rd;
    const QString caminho = ImprimeRomaneioLayoutJ(rd, false, nomeArquivoRomaneio(ordem, lote_pesado::lote), lote_pesado::lote);
    const QStringList linhas = QString::fromLatin1(leArquivo(caminho)).split(QStringLiteral("\r\n"));
    QFile::remove(caminho);
    EXPECT_TRUE(linhas.at(62).startsWith(QStringLiteral("000 BOI GORDO"))) << linhas.at(62).toStdString();
    EXPECT_TRUE(linhas.at(63).trimmed().isEmpty());
    EXPECT_TRUE(linhas.at(66 + 1).contains(QStringLiteral("ROMANEIO DE ABATE")));
    EXPECT_TRUE(linhas.at(66 + 7).startsWith(QStringLiteral("000 BOI GORDO"))) << linhas.at(66 + 7).toStdString();
    EXPECT_TRUE(linhas.at(66 + 8).startsWith(QString(90, QLatin1Char('-'))));
}

} // namespace

namespace {

// A weight and a discount percentage whose discount ends on half a cent, or next to it.
struct EmpateCase
{
    const char *tag;
    double peso1, peso2, percentual;
};

// Each percentage may occur only once here. The summary has one group per percentage, and the test
// below finds its rows and the totals line by counting these entries; a repeated percentage would
// merge two groups and shift the lines.
const EmpateCase empates[] = {
    {"half-cent-of-a-side-rounds-up", 100.5, 100.0, 1},        // 1.005: 99.49, where a double gave 99.50
    {"half-cent-of-the-carcass-rounds-up", 60.25, 60.25, 2},   // 120.50 x 2 % = 2.41 on 120.5 of the whole
    {"both-sides-on-the-tie", 50.5, 150.5, 3},                 // 1.515 and 4.515
    {"tie-a-double-already-rounds-up", 101.0, 99.0, 0.5},      // 0.505 is a little over half in binary
    {"no-tie", 120.0, 118.0, 2.5},
    {"no-discount", 97.3, 96.8, 0},
};

// Formats a number as the slip prints it, with inteiros digits before the comma: 99.49 with 3
// gives "099,49". Padding does not truncate, so a value with more digits comes out longer and
// fails against a fixed-width column.
QString reais(const QVariant &v, int inteiros)
{
    const QString texto = QString::number(v.toDouble(), 'f', 2);
    return texto.rightJustified(inteiros + 3, QLatin1Char('0')).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// Every discounted weight, arroba and summary figure of layout J (and the arrobas and averages of
// layout I) is the one the statements give when the stand-in runs them, ties included.
TEST_F(RomaneioPesagemBanco, slaughterRomaneioWeightsAgreeWithTheServerToTheCent)
{
    const QString campos = QStringLiteral(
        "INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1, carcaca2, peso2, "
        "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto_peso) "
        "VALUES (%1, %2, %3, %4, %5, %6, %7, 9600001, 9600001, 9600001, %8)");
    int n = 0;
    for (const EmpateCase &c : empates) {
        // n is raised before use, so the first carcass gets id 9600200 + 2 * 1 + 0 = 9600202 and
        // the ids run on without gaps. The list check below relies on that. The second carcass of
        // each pair weighs 0.25 more on side 1.
        ++n;
        // two carcasses of each percentage, so each group sums two of them
        for (int k = 0; k < 2; ++k)
            session->exec(campos.arg(9600200 + 2 * n + k).arg(loteVazio).arg(boi).arg(4 * n + 2 * k).arg(c.peso1 + k * 0.25)
                              .arg(4 * n + 2 * k + 1).arg(c.peso2).arg(c.percentual));
    }
    // Has the database evaluate an expression over the lot, narrowed by a condition to one
    // carcass, one percentage or everything. The expected figures thus come from SQL rounding and
    // not from doubles computed in the test.
    auto servidor = [&](const QString &expressao, const QString &onde) {
        return session->value(QStringLiteral("SELECT %1 FROM kelmo_pec.carcaca_pesagem WHERE id_lote_abate = %2 AND %3")
                                  .arg(expressao).arg(loteVazio).arg(onde));
    };
    using Imprime = QString (*)(TRDprint &, bool, const QString &, qint64);
    for (const auto &[imprime, completo] : {std::pair<Imprime, bool>{ImprimeRomaneioLayoutJ, true}, std::pair<Imprime, bool>{ImprimeRomaneioLayoutI, false}}) {
        SCOPED_TRACE(completo ? "layout J" : "layout I");
        TRDprint rd;
        const QString caminho = imprime(rd, false, nomeArquivoRomaneio(ordem, loteVazio), loteVazio);
        const QStringList linhas = QString::fromLatin1(leArquivo(caminho)).split(QStringLiteral("\r\n"));
        QFile::remove(caminho);
        // Stops here if the slip is too short for the fixed indexes below: six cases give twelve
        // carcasses, read at indexes 9 to 20.
        ASSERT_GT(linhas.size(), 10 + 2 * int(std::size(empates)));
        // Columns count from 1, so column 36 with width 6 takes indexes 35 to 40.
        auto coluna = [](const QString &linha, int inicio, int largura) { return linha.mid(inicio - 1, largura); };
        // the carcass list, in weighing order from line 10
        for (int i = 0; i < 2 * int(std::size(empates)); ++i) {
            const QString &linha = linhas.at(9 + i);
            // Ids follow insertion order, two per case, which is also why i / 2 picks the right
            // tag.
            const QString onde = QStringLiteral("id_carcaca_pesagem = %1").arg(9600202 + i);
            SCOPED_TRACE(empates[i / 2].tag);
            SCOPED_TRACE(linha.toStdString());
            // The discount is rounded once on the whole carcass, so the net sides need not add up
            // to it. With 60.25 + 60.25 at 2 %, the carcass loses 2.41 and nets 118.09, while each
            // side loses 1.21 and nets 59.04, together 118.08.
            const QString liquido = QStringLiteral("peso1 + peso2 - ROUND((peso1 + peso2) * percentual_desconto_peso / 100, 2)");
            if (completo) {
                EXPECT_EQ(coluna(linha, 36, 6), reais(servidor(QStringLiteral("peso1 - ROUND(peso1 * percentual_desconto_peso / 100, 2)"), onde), 3));
                EXPECT_EQ(coluna(linha, 43, 6), reais(servidor(QStringLiteral("peso2 - ROUND(peso2 * percentual_desconto_peso / 100, 2)"), onde), 3));
                EXPECT_EQ(coluna(linha, 50, 6), reais(servidor(liquido, onde), 3));
            }
            // Arrobas come from the rounded net weight: 118.09 / 15 gives 7.87, printed as
            // "07,87".
            EXPECT_EQ(coluna(linha, completo ? 57 : 36, 5), reais(servidor(QStringLiteral("ROUND((%1) / 15, 2)").arg(liquido), onde), 2));
        }
        // the summary: one group per percentage, in the order of the percentages
        const int titulo = int(linhas.indexOf(QRegularExpression(QStringLiteral(".*RESUMO DO ROMANEIO.*"))));
        // indexOf returns -1 when nothing matches, and the summary rows are found by offset from
        // this line. The pattern has .* at both ends because it must match an entire line.
        ASSERT_GT(titulo, 0);
        QList<double> percentuais;
        for (const EmpateCase &c : empates)
            percentuais << c.percentual;
        // The cases are not listed in order of percentage; sorted they run 0, 0.5, 1, 2, 2.5, 3,
        // as the groups are printed.
        std::sort(percentuais.begin(), percentuais.end());
        const QString bruto = QStringLiteral("SUM(peso1 + peso2)");
        // A group's discount is rounded once on its summed weight. At 1 %, 401.25 kg loses 4.01,
        // whereas rounding its two carcasses separately would take 2.01 twice, or 4.02. MAX merely
        // turns the percentage, equal across the group, into an aggregate.
        const QString quebra = QStringLiteral("ROUND(SUM(peso1 + peso2) * MAX(percentual_desconto_peso) / 100, 2)");
        const QString mediaKg = QStringLiteral("ROUND((%1 - %2) / COUNT(*), 2)").arg(bruto, quebra);
        for (int g = 0; g < percentuais.size(); ++g) {
            const QString &linha = linhas.at(titulo + 2 + g);
            const QString onde = QStringLiteral("percentual_desconto_peso = %1").arg(percentuais.at(g));
            SCOPED_TRACE(linha.toStdString());
            if (completo) {
                EXPECT_EQ(coluna(linha, 54, 6), reais(servidor(quebra, onde), 3));
                EXPECT_EQ(coluna(linha, 62, 7), reais(servidor(QStringLiteral("%1 - %2").arg(bruto, quebra), onde), 4));
                EXPECT_EQ(coluna(linha, 76, 6), reais(servidor(mediaKg, onde), 3));
                // The average in arrobas starts from the kilo average already rounded to the cent:
                // at 1 %, 397.24 / 2 = 198.62, then 198.62 / 15 = 13.24.
                EXPECT_EQ(coluna(linha, 84, 5), reais(servidor(QStringLiteral("ROUND(%1 / 15, 2)").arg(mediaKg), onde), 2));
            } else {
                EXPECT_EQ(coluna(linha, 54, 6), reais(servidor(mediaKg, onde), 3));
                EXPECT_EQ(coluna(linha, 62, 5), reais(servidor(QStringLiteral("ROUND(%1 / 15, 2)").arg(mediaKg), onde), 2));
            }
        }
        // the totals: the net weight is the sum of the groups' net weights
        const QString &totais = linhas.at(titulo + 3 + int(percentuais.size()));
        SCOPED_TRACE(totais.toStdString());
        // Each group's discount is rounded before the sum, so the total agrees with the group rows
        // printed above it. A single rounding over the lot could differ by cents.
        const QVariant liquidoTotal = session->value(
            QStringLiteral("SELECT SUM(liq) FROM (SELECT SUM(peso1 + peso2) - ROUND(SUM(peso1 + peso2) * percentual_desconto_peso / 100, 2) liq "
                           "FROM kelmo_pec.carcaca_pesagem WHERE id_lote_abate = %1 GROUP BY percentual_desconto_peso) g").arg(loteVazio));
        // The net total goes back to the server as a literal, so the division by the twelve
        // carcasses is also rounded there.
        const QVariant mediaTotal = session->value(QStringLiteral("SELECT ROUND(%1 / %2, 2) FROM DUAL")
                                                       .arg(liquidoTotal.toString()).arg(2 * std::size(empates)));
        if (completo) {
            EXPECT_EQ(coluna(totais, 62, 7), reais(liquidoTotal, 4));
            // The total discount is the gross weight minus the net total, not a percentage worked
            // out afresh.
            EXPECT_EQ(coluna(totais, 54, 6), reais(servidor(QStringLiteral("SUM(peso1 + peso2) - %1").arg(liquidoTotal.toString()), QStringLiteral("1 = 1")), 3));
            EXPECT_EQ(coluna(totais, 76, 6), reais(mediaTotal, 3));
        } else {
            EXPECT_EQ(coluna(totais, 54, 6), reais(mediaTotal, 3));
        }
    }
}
