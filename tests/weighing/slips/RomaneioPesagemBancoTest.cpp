#include "weighing/slips/FonteRomaneioBanco.h"
#include "weighing/slips/RomaneioPesagem.h"

#include "weighing/slips/LotePesado.h"
#include "support/QtApp.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace lote_pesado;

namespace {

QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares with the golden file; BRELVEX_UPDATE_GOLDEN=1 writes it instead (then review the diff).
void comparaComGolden(const QByteArray &produzido, const char *nome)
{
    const QString golden = QStringLiteral(WEIGHING_SLIPS_GOLDEN_DIR "/") + QString::fromLatin1(nome);
    if (qEnvironmentVariableIntValue("BRELVEX_UPDATE_GOLDEN") == 1) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(produzido);
    }
    const QByteArray esperado = leArquivo(golden);
    ASSERT_FALSE(esperado.isEmpty()) << nome;
    EXPECT_EQ(produzido.toStdString(), esperado.toStdString()) << nome;
}

class RomaneioPesagemBanco : public TesteLotePesado
{
protected:
    void SetUp() override
    {
        TesteLotePesado::SetUp();
        if (IsSkipped())
            return;
        subLayout = std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo.config_kelmo"),
                                                        QStringLiteral("layout_pesagem_carcaca"), QStringLiteral("1 = 1"));
    }
    void TearDown() override
    {
        subLayout.reset();
        TesteLotePesado::TearDown();
    }
    void defineSubLayout(const QString &valor)
    {
        session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET layout_pesagem_carcaca = %1")
                          .arg(valor.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + valor + QLatin1Char('\'')));
    }
    QString geraArquivo()
    {
        TRDprint rd;
        const QString caminho = GeraArquivoRomaneioPesagem(rd, false, nomeArquivoRomaneio(ordem, lote_pesado::lote), empresa,
                                                           lote_pesado::lote);
        EXPECT_FALSE(rd.aberto());
        return caminho;
    }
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
        const QString caminho = rd.gerarTXTPrivado(QStringLiteral("papel.txt"));
        rd.Fechar();
        return caminho;
    }

    std::unique_ptr<testdb::KeepValue> subLayout;
};

struct GoldenCase
{
    const char *tag;
    FormaRomaneio forma;
    const char *subLayout;
    const char *golden;
    bool layoutL = false;
};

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
        FaixaRomaneio faixa;
        const QString caminho = c.forma == FormaRomaneio::Arquivo ? geraArquivo() : imprime(faixa, c.forma, c.layoutL);
        comparaComGolden(leArquivo(caminho), c.golden);
        QFile::remove(caminho);
    }
}

// Two more carcasses: a steer condemned with a discount (sequestered) and one of quality REGULAR.
TEST_F(RomaneioPesagemBanco, layoutGListsByQualityAndSumsSequesteredAnimalsApart)
{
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
    ImprimeRomaneioLayoutG(papel, lote_pesado::lote);
    const QStringList linhas = papel.textoPagina(1);
    papel.Fechar();
    // paper and file differ only in the summary's head counts
    const QStringList doArquivo =
        QString::fromLatin1(leArquivo(QStringLiteral(WEIGHING_SLIPS_GOLDEN_DIR "/layout_g_arquivo.txt"))).split(QStringLiteral("\r\n"));
    int diferentes = 0;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.at(i) != doArquivo.value(i))
            ++diferentes;
    EXPECT_EQ(diferentes, 8);   // five product rows, two block totals and the grand total
}

TEST_F(RomaneioPesagemBanco, textFileIsNamedAfterOrderAndLotInThePrivateFolder)
{
    EXPECT_EQ(nomeArquivoRomaneio(1234, 56), QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC1234LOTE_56.txt"));
    defineSubLayout(QString());
    const QString caminho = geraArquivo();
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC9600001LOTE_9600001.txt"));
    EXPECT_EQ(QFileInfo(QFileInfo(caminho).path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QFile::remove(caminho);
}

// The second carcass's side B has its own typification: the text file counts the carcass once
// under side A's, the printed slip half under each; the sanitary slaughter counts 1 in both.
TEST_F(RomaneioPesagemBanco, fileCountsWholeCarcassesWherePaperCountsSides)
{
    struct Caso { const char *tag; FormaRomaneio forma; double normal, pesoNormal, castrado, pesoCastrado; };
    const Caso casos[] = {
        {"file-side-a-whole", FormaRomaneio::Arquivo, 4, 873.5, 2, 422.0},
        {"paper-half-per-side", FormaRomaneio::Papel, 4.5, 986.0, 1.5, 309.5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        FonteRomaneioBanco fonte(empresa, lote_pesado::lote, c.forma);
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
    faixa.ultimaCabeca = primeiraPesagem + 2;
    QFile::remove(imprime(faixa));
    EXPECT_EQ(faixa.primeiraCabeca, double(primeiraPesagem));
    EXPECT_EQ(faixa.ultimaCabeca, double(primeiraPesagem + 2));

    FonteRomaneioBanco fonte(empresa, lote_pesado::lote, FormaRomaneio::Papel, faixa.ultimaCabeca);
    const TotaisRomaneio todas = fonte.totais(0);
    EXPECT_EQ(todas.qtdeCabecas.toInt(), 4);                       // three carcasses and the sanitary one
    EXPECT_DOUBLE_EQ(todas.totalFinal.toDouble(), 250.5 + 222.5 + 192.5 + 180);
    EXPECT_DOUBLE_EQ(todas.qtdeCabecasItens.toDouble(), 3);
    EXPECT_DOUBLE_EQ(todas.mediaArrobaItem.toDouble(), 14.79);     // 665.5 kg / 3 / 15
    EXPECT_EQ(fonte.totais(vaca).qtdeCabecas.toInt(), 2);
    EXPECT_EQ(fonte.totais(suino).qtdeCabecas.toInt(), 0);
}

TEST_F(RomaneioPesagemBanco, lotWithoutWeighingsShowsItsSanitarySlaughterButNoSummary)
{
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.carcaca_pesagem WHERE id_lote_abate = %1").arg(lote_pesado::lote));
    defineSubLayout(QStringLiteral("LAYOUT_C"));
    const QString caminho = geraArquivo();
    const QString texto = QString::fromLatin1(leArquivo(caminho));
    QFile::remove(caminho);
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL GERAL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\nVACA\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("QUANT. DE ANIMAIS:   00001")));
    EXPECT_FALSE(texto.contains(QStringLiteral("RESUMO")));
}

TEST_F(RomaneioPesagemBanco, singleWeighingSpeciesNumbersItsItemsAndCountsWholePieces)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, "
                                 "peso1, id_tipificacao_gado, id_qualidade_carcaca) VALUES (9600016, %1, %2, 51, 90.0, 9600002, 9600001), "
                                 "(9600017, %1, %2, 52, 88.0, 9600002, 9600001)").arg(lote_pesado::lote).arg(suino));
    defineSubLayout(QString());
    FaixaRomaneio faixa;
    const QString caminho = imprime(faixa);
    const QStringList linhas = QString::fromLatin1(leArquivo(caminho)).split(QStringLiteral("\r\n"));
    QFile::remove(caminho);
    EXPECT_EQ(linhas.at(14), QStringLiteral("0001    090,00") + QString(32, QLatin1Char(' '))
                                 + QStringLiteral("= 090,00   SUINO     C"));
    EXPECT_EQ(linhas.at(15).left(4), QStringLiteral("0002"));
    const QList<LinhaResumoRomaneio> t = FonteRomaneioBanco(empresa, lote_pesado::lote, FormaRomaneio::Papel).tipificacoes(suino);
    ASSERT_EQ(t.size(), 1);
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
        if (c.acertado)
            fixture->acerta(c.situacaoNota, c.cancelado);
        const CabecalhoRomaneio cab = FonteRomaneioBanco(empresa, lote_pesado::lote, FormaRomaneio::Arquivo).cabecalho();
        fixture->desfazAcerto();
        EXPECT_EQ(cab.pecuarista, QString::fromLatin1(c.pecuarista));
        EXPECT_EQ(cab.propriedade, QString::fromLatin1(c.propriedade));
        EXPECT_EQ(cab.cidade, QStringLiteral("CAMPO GRANDE"));
    }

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
    struct Caso { const char *tag; QString (*imprime)(TRDprint &, bool, const QString &, qint64); const char *golden; };
    const Caso casos[] = {
        {"j-discounted-sides-and-net-summary", ImprimeRomaneioLayoutJ, "layout_j.txt"},
        {"i-gross-weights-and-settlement-producer", ImprimeRomaneioLayoutI, "layout_i.txt"},
    };
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        TRDprint rd;
        const QString caminho = c.imprime(rd, false, nomeArquivoRomaneio(ordem, lote_pesado::lote), lote_pesado::lote);
        EXPECT_FALSE(rd.aberto());
        QByteArray texto = leArquivo(caminho);
        QFile::remove(caminho);
        texto.replace(hoje.toLatin1(), "##/##/####");
        comparaComGolden(texto, c.golden);
    }
}

// 54 carcasses fill page 1 (lines 10 to 63); the 55th goes on line 8 of page 2, under the header.
TEST_F(RomaneioPesagemBanco, slaughterRomaneioContinuesOnLine8UnderTheRepeatedHeader)
{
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
