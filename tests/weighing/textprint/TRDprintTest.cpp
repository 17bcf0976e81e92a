/*
 * Exercises a text-page printer through its three outputs: the page text and files it writes, the
 * spool copies in the private folder, and the paper path. A test opens a document of a chosen size
 * on the fixture's own printer object, writes at one-based rows and columns, and reads the result
 * back as strings, bytes or text extracted from a PDF. Paper output needs Setup to be confirmed
 * before Fechar, and a handler or a scripted dialog gives that answer. Both hooks outlive a single
 * test, so the fixture clears them after each one.
 */
#include "weighing/textprint/TRDprint.h"

#include "platform/files/PrivateFolder.h"
#include "platform/ui/Dialogs.h"
#include "support/PdfText.h"
#include "support/QtApp.h"

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a test comparing
// two files must first make sure that one of them has content.
QByteArray leArquivo(const QString &nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TRDprintTest : public ::testing::Test
{
protected:
    // A fatal failure here makes the framework skip the test body, so no test writes into a folder
    // that was not created.
    void SetUp() override
    {
        ensureQtApp();
        ASSERT_TRUE(m_dir.isValid());
    }
    // The handlers capture locals of the test by reference; left in place, they would refer to
    // variables that are gone when the next test runs.
    void TearDown() override
    {
        TRDprint::setSetupHandler({});
        ui::dialogs().reset();
    }
    QString caminho(const QString &nome) const { return m_dir.filePath(nome); }

    // The sizes go in before Abrir because that call is where a page size is checked and refused.
    void abrePequena(int linhas = 6, int colunas = 20)
    {
        m_rd.TamanhoQteLinhas = linhas;
        m_rd.TamanhoQteColunas = colunas;
        m_rd.Abrir();
    }

    // Declared before the printer so that it is destroyed after it: the folder still exists while
    // the printer object is torn down.
    QTemporaryDir m_dir;
    TRDprint m_rd;
};

// Two 6-line pages of 20 columns: overwriting, clipping at the width, accents transliterated and
// the padding of every page to its lines, byte for byte.
TEST_F(TRDprintTest, smallDocumentMatchesGoldenFileByteForByte)
{
    abrePequena();
    m_rd.Imp(1, 1, QStringLiteral("PECUARISTA:"));
    m_rd.Imp(1, 14, QStringLiteral("João"));
    // The first twenty characters end exactly with "250,00", so " BOI" is what gets lost.
    m_rd.Imp(2, 1, QStringLiteral("0001 123,50 = 250,00 BOI"));   // cut at column 20
    m_rd.Imp(3, 5, QStringLiteral("XXXX"));
    // Columns 5 to 8 hold "XXXX" and the two letters land on columns 6 and 7, which leaves "XabX".
    m_rd.Imp(3, 6, QStringLiteral("ab"));                          // overwrites in place
    m_rd.ImpF(4, 3, QStringLiteral("AÇÃO"), negrito | expandido);
    m_rd.Novapagina();
    m_rd.Imp(1, 1, QString());
    m_rd.Imp(2, 18, QStringLiteral("fim"));
    const QString nome = caminho(QStringLiteral("pequena.txt"));
    m_rd.gerarTXT(nome);
    m_rd.Fechar();

    const QByteArray esperado = leArquivo(QStringLiteral(WEIGHING_GOLDEN_DIR "/pagina_pequena.txt"));
    // Without this check a missing golden file and a missing output would both read as empty and
    // compare equal.
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(leArquivo(nome), esperado);
    EXPECT_FALSE(m_rd.aberto());
}

// One write on a page of 3 lines by 10 columns and the line it must leave; the tag names the case
// in a failure message.
struct EscritaCase
{
    const char *tag;
    int linha;
    int coluna;
    QString texto;
    TAcentuacao acentuacao;
    QString linhaEsperada;
};

// Expected lines carry no trailing blanks. "Espécie Ñ ç" has eleven characters, so the cut at ten
// leaves "Especie N" plus a blank, and the blank is gone in the page text. Starting at column -1,
// the characters for columns -1 and 0 are lost and "345" fills columns 1 to 3.
TEST_F(TRDprintTest, writingPlacesClipsAndCleansText)
{
    const EscritaCase casos[] = {
        {"column-is-1-based", 1, 3, QStringLiteral("AB"), TAcentuacao::Transliterate, QStringLiteral("  AB")},
        {"cut-at-page-width", 1, 9, QStringLiteral("12345"), TAcentuacao::Transliterate, QStringLiteral("        12")},
        {"before-column-1-cut", 1, -1, QStringLiteral("12345"), TAcentuacao::Transliterate, QStringLiteral("345")},
        {"control-chars-become-blanks", 1, 1, QStringLiteral("A\nB\tC"), TAcentuacao::Transliterate,
         QStringLiteral("A B C")},
        {"accents-transliterated", 1, 1, QStringLiteral("Espécie Ñ ç"), TAcentuacao::Transliterate,
         QStringLiteral("Especie N")},
        {"accents-kept-without-transliteration", 1, 1, QStringLiteral("Cabeças"), TAcentuacao::Normal,
         QStringLiteral("Cabeças")},
        {"line-past-the-page-lengthens-it", 5, 1, QStringLiteral("X"), TAcentuacao::Transliterate,
         QStringLiteral("X")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tag);
        m_rd.Acentuacao = c.acentuacao;
        abrePequena(3, 10);
        m_rd.Imp(c.linha, c.coluna, c.texto);
        const QStringList pagina = m_rd.textoPagina(1);
        // Fatal on purpose: the next check indexes the list at this line.
        ASSERT_GE(pagina.size(), c.linha);
        EXPECT_EQ(pagina.at(c.linha - 1), c.linhaEsperada);
        EXPECT_EQ(m_rd.paginas().first().size(), std::max(3, c.linha));
        m_rd.Fechar();
    }
}

TEST_F(TRDprintTest, textFileUsesLatin1WhenAccentsAreKept)
{
    m_rd.Acentuacao = TAcentuacao::Normal;
    abrePequena(1, 10);
    m_rd.Imp(1, 1, QStringLiteral("ção€"));
    const QString nome = caminho(QStringLiteral("latin1.txt"));
    m_rd.gerarTXT(nome);
    // The euro sign has no Latin-1 code and becomes a question mark, while ç and ã take one byte
    // each. The one-line page gives a single line ended by CR LF.
    EXPECT_EQ(leArquivo(nome), QByteArray("\xE7\xE3o?\r\n"));
}

// The slip the library spools for an e-mail goes to the private folder under its readable name,
// the same bytes as a file the user names; a file of that name in the current folder stays.
TEST_F(TRDprintTest, spoolFileGoesToThePrivateFolderUnderItsName)
{
    const QString nome = QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC12LOTE_3.txt");
    const QString atual = QDir::currentPath();
    // A bare file name now resolves inside the test's folder, where the old file is planted, so a
    // spool written to the current folder would overwrite it and be noticed.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    {
        QFile antigo(nome);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    abrePequena();
    m_rd.Imp(1, 1, QStringLiteral("LOTE 3"));
    m_rd.gerarTXT(caminho(QStringLiteral("escolhido.txt")));
    const QString primeiro = m_rd.gerarTXTPrivado(nome);
    const QString segundo = m_rd.gerarTXTPrivado(nome);
    m_rd.Fechar();
    // The current folder belongs to the whole process; later tests would otherwise run in a folder
    // that is deleted with this fixture.
    QDir::setCurrent(atual);

    EXPECT_EQ(leArquivo(caminho(nome)), "antigo");
    ASSERT_TRUE(leArquivo(caminho(QStringLiteral("escolhido.txt"))).startsWith("LOTE 3\r\n"));
    // Both spools keep the same file name, so differing paths mean that each went to its own
    // folder and the second did not replace the first.
    EXPECT_NE(primeiro, segundo);
    for (const QString &spool : {primeiro, segundo}) {
        EXPECT_TRUE(spool.startsWith(files::privateFolder().path() + QLatin1Char('/'))) << spool.toStdString();
        EXPECT_EQ(QFileInfo(spool).fileName(), nome);
        EXPECT_EQ(leArquivo(spool), leArquivo(caminho(QStringLiteral("escolhido.txt"))));
    }
}

// Writing or starting a page without an open document throws, whereas closing one is harmless.
TEST_F(TRDprintTest, misuseAndFailedWritesReportClearly)
{
    EXPECT_THROW(m_rd.Imp(1, 1, QStringLiteral("x")), std::logic_error);
    EXPECT_THROW(m_rd.Novapagina(), std::logic_error);
    EXPECT_NO_THROW(m_rd.Fechar());

    abrePequena();
    EXPECT_THROW(m_rd.Imp(0, 1, QStringLiteral("x")), std::out_of_range);
    // The parent folders do not exist, so the file cannot be created; the failed write must leave
    // the document open for another try.
    const QString semPasta = caminho(QStringLiteral("nao/existe/romaneio.txt"));
    EXPECT_THROW(m_rd.gerarTXT(semPasta), std::runtime_error);
    EXPECT_FALSE(QFile::exists(semPasta));
    EXPECT_TRUE(m_rd.aberto());
    m_rd.Fechar();

    m_rd.TamanhoQteLinhas = 0;
    EXPECT_THROW(m_rd.Abrir(), std::invalid_argument);
}

// Abrir on an open document drops its pages without a Fechar in between, and the page size set
// earlier still applies, hence six empty lines.
TEST_F(TRDprintTest, reopeningStartsAgainOnAnEmptyFirstPage)
{
    abrePequena();
    m_rd.Imp(1, 1, QStringLiteral("velho"));
    m_rd.Novapagina();
    m_rd.Abrir();
    EXPECT_EQ(m_rd.paginaAtual(), 1);
    EXPECT_EQ(m_rd.textoPagina(1), QStringList(6, QString()));
}

// The paper path, with a PDF file in place of the printer chosen in the dialog.
QString textoDoPdf(const QString &pdf) { return reporttest::pdfText(pdf); }

TEST_F(TRDprintTest, confirmedSetupPrintsEveryPageOnClose)
{
    const QString pdf = caminho(QStringLiteral("papel.pdf"));
    // Returning true stands for a confirmed dialog; the printer it received is redirected to a PDF
    // file first.
    TRDprint::setSetupHandler([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    m_rd.TamanhoQteLinhas = 66;
    m_rd.TamanhoQteColunas = 90;
    m_rd.Abrir();
    m_rd.Imp(2, 1, QStringLiteral("PECUARISTA:"));
    m_rd.Imp(2, 14, QStringLiteral("FAZENDA BOA VISTA"));
    m_rd.Imp(3, 1, QStringLiteral("0001"));
    m_rd.Imp(3, 49, QStringLiteral("250,00"));
    m_rd.Novapagina();
    m_rd.Imp(2, 1, QStringLiteral("SEGUNDA PAGINA"));
    ASSERT_TRUE(m_rd.Setup());
    EXPECT_FALSE(QFile::exists(pdf));   // nothing goes out before the document ends
    m_rd.Fechar();

    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("PECUARISTA:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("FAZENDA BOA VISTA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SEGUNDA PAGINA")));
    // The extracted text carries one form feed for each page, the last one included.
    EXPECT_EQ(texto.count(QLatin1Char('\f')), 2);   // two pages
    // fixed pitch: the value at column 49 stays well right of the label at column 1
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // The two values are 48 columns apart on the page; more than 30 characters must separate them
    // in the extracted text.
    for (const QString &l : linhas) {
        if (l.contains(QStringLiteral("250,00")))
            EXPECT_GT(l.indexOf(QStringLiteral("250,00")) - l.indexOf(QStringLiteral("0001")), 30);
    }
}

// With no setup handler installed, Setup goes through the real print dialog, which the modal
// handler answers.
TEST_F(TRDprintTest, cancelledPrintDialogPrintsNothing)
{
    const QString pdf = caminho(QStringLiteral("cancelado.pdf"));
    bool dialogoVisto = false;
    ui::dialogs().setModalHandler([&](QWidget *w) {
        auto *dialogo = qobject_cast<QPrintDialog *>(w);
        // A fatal assertion inside the lambda leaves only the lambda, so the flag set after it is
        // what tells the test that the right dialog appeared.
        ASSERT_NE(dialogo, nullptr);
        dialogoVisto = true;
        // The file is named before rejecting so that a document printed in spite of the refusal
        // would show up at this path.
        dialogo->printer()->setOutputFileName(pdf);
        dialogo->reject();
    });
    abrePequena();
    m_rd.Imp(1, 1, QStringLiteral("nada"));
    EXPECT_FALSE(m_rd.Setup());
    m_rd.Fechar();
    EXPECT_TRUE(dialogoVisto);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(TRDprintTest, printDialogConfirmedPrintsToTheChosenFile)
{
    const QString pdf = caminho(QStringLiteral("dialogo.pdf"));
    ui::dialogs().setModalHandler([&](QWidget *w) {
        auto *dialogo = qobject_cast<QPrintDialog *>(w);
        ASSERT_NE(dialogo, nullptr);
        dialogo->accept();
        // no printer here: after the dialog set up its choices, its printer writes a PDF file
        dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialogo->printer()->setOutputFileName(pdf);
    });
    abrePequena();
    m_rd.Imp(1, 1, QStringLiteral("ROMANEIO"));
    ASSERT_TRUE(m_rd.Setup());
    m_rd.Fechar();
    EXPECT_TRUE(textoDoPdf(pdf).contains(QStringLiteral("ROMANEIO")));
}

} // namespace

namespace {

// Compressed text at a page column on a line that begins with compressed text: on paper it stands
// under that column (as a normal-pitch mark on the line above does), in the text it follows the
// line's compressed text at its own pitch, the line growing past the page width.
TEST_F(TRDprintTest, compressedTextAtItsPaperColumnFollowsTheLinesCompressedText)
{
    // The 46 characters on the left plus 22 blanks put the second text after 68 compressed
    // characters, the width of 40 normal columns at 1.7 compressed characters per column. With
    // nothing compressed before it, the text simply starts after 40 blanks.
    const QString pdf = caminho(QStringLiteral("passo.pdf"));
    TRDprint::setSetupHandler([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    m_rd.TamanhoQteLinhas = 66;
    m_rd.TamanhoQteColunas = 80;
    m_rd.Abrir();
    const QString esquerda = QStringLiteral("001  BOI GORDO PESADO    120,5 + 130,0 = 250,5");   // 46 characters
    m_rd.Imp(1, 1, QStringLiteral("M"));
    m_rd.Imp(1, 41, QStringLiteral("N"));
    m_rd.ImpF(2, 1, esquerda, comp17);
    m_rd.ImpFNoPasso(2, 41, QStringLiteral("005  VACA"), comp17);
    m_rd.ImpFNoPasso(3, 41, QStringLiteral("solo"), comp17);      // nothing compressed before it: as ImpF
    EXPECT_EQ(m_rd.textoPagina(1).at(1), esquerda + QString(22, QLatin1Char(' ')) + QStringLiteral("005  VACA"));
    EXPECT_EQ(m_rd.textoPagina(1).at(2), QString(40, QLatin1Char(' ')) + QStringLiteral("solo"));
    ASSERT_TRUE(m_rd.Setup());
    m_rd.Fechar();

    const QStringList linhas = textoDoPdf(pdf).split(QLatin1Char('\n'));
    // Gives the first extracted line holding the mark, or an empty string when none does, which is
    // why both results are checked before their positions are used. "M" occurs in the first row
    // only.
    const auto em = [&](const QString &marca) {
        for (const QString &l : linhas)
            if (l.contains(marca))
                return l;
        return QString();
    };
    const QString normal = em(QStringLiteral("M")), comprimida = em(QStringLiteral("VACA"));
    ASSERT_FALSE(normal.isEmpty());
    ASSERT_FALSE(comprimida.isEmpty());
    // the compressed row starts where the normal mark of column 41 stands, measured from the
    // lines' first characters
    const double escalaNormal = double(normal.indexOf(QLatin1Char('N')) - normal.indexOf(QLatin1Char('M'))) / 40;
    // Turns the distance between the two compressed texts into page columns. If "N" stood 80
    // characters after "M", the scale would be 2 and "005" would have to start about 80 characters
    // after "001", give or take 3.
    const double direita = (comprimida.indexOf(QStringLiteral("005")) - comprimida.indexOf(QStringLiteral("001"))) / escalaNormal;
    EXPECT_NEAR(direita, 40, 1.5) << normal.toStdString() << "\n" << comprimida.toStdString();
}

} // namespace
