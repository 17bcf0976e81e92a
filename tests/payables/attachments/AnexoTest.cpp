// Attachments of a title through the title window's "Anexos" tab on the stand-in: a file added
// with its bytes, the rules of a save, a description changed without touching the bytes, a
// stored file opened for viewing in the private folder (a hostile stored name stays inside it,
// a program is never handed over), and a deletion.
#include "AbaTituloFixture.h"

#include "payables/attachments/AnexoTituloPagar.h"
#include "payables/attachments/DocumentoArmazenado.h"
#include "payables/attachments/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/files/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using anexos::AnexoTituloPagar;

// The stored name only gives the type of the file written for viewing: the last part's, when it
// is a document's. The name as a whole must be a file's name: no control character anywhere, a
// last part of at most 255 bytes.
TEST(DocumentoArmazenado, TheStoredNameGivesTheTypeAndMustBeAFilesName)
{
    struct Caso
    {
        const char *tag;
        QString armazenado;
        const char *tipo;
        const char *problema;                   // "" none
    };
    const char *controle = "O nome do arquivo contém caracteres de controle.";
    const char *longo = "O nome do arquivo é longo demais para o sistema de arquivos.";
    const QString cedilhas(125, QChar(0xE7));   // two bytes each
    // Type and problem are judged apart, so a refused name can still give "pdf". The byte limits
    // work out as 251 + 4 = 255 for plain letters and 125 * 2 + 5 = 255 for the two-byte ones; one
    // more two-byte letter makes 257. A folder's length does not count, as the 300-letter one
    // shows, but a control character in it does.
    const Caso casos[] = {
        {"plain-pdf", QStringLiteral("nota.pdf"), "pdf", ""},
        {"windows-path-upper-case", QStringLiteral("C:\\Users\\x\\Scans\\nota.PDF"), "pdf", ""},
        {"climbs-out-to-a-hidden-file", QStringLiteral("../../../home/user/.bashrc.pdf"), "", ""},
        {"climbs-out-to-a-document", QStringLiteral("../../etc/recibo.jpg"), "jpg", ""},
        {"program", QStringLiteral("instala.exe"), "", ""},
        {"no-suffix", QStringLiteral("LEIAME"), "", ""},
        {"dots-only", QStringLiteral(".."), "", ""},
        {"empty", QString(), "", ""},
        {"nul-before-the-type", QStringLiteral("nota") + QChar(0) + QStringLiteral(".exe.pdf"), "pdf", controle},
        {"line-feed", QStringLiteral("nota\n.pdf"), "pdf", controle},
        {"delete-character", QStringLiteral("nota\x7f.pdf"), "pdf", controle},
        {"c1-control-in-the-folder", QStringLiteral("pasta") + QChar(0x85) + QStringLiteral("/nota.pdf"), "pdf", controle},
        {"254-bytes", QString(250, u'a') + QStringLiteral(".pdf"), "pdf", ""},
        {"255-bytes", QString(251, u'a') + QStringLiteral(".pdf"), "pdf", ""},
        {"256-bytes", QString(252, u'a') + QStringLiteral(".pdf"), "pdf", longo},
        {"255-bytes-in-130-characters", cedilhas + QStringLiteral("a.pdf"), "pdf", ""},
        {"257-bytes-in-131-characters", cedilhas + QStringLiteral("ca.pdf").replace(0, 1, QChar(0xE7)), "pdf", longo},
        {"long-folder-short-name", QString(300, u'd') + QStringLiteral("/nota.pdf"), "pdf", ""},
    };
    // The types admitted are passed in, so "exe" gives no type simply because it is not in this
    // list.
    const QStringList tipos{QStringLiteral("pdf"), QStringLiteral("jpg")};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(documentos::tipoDocumento(c.armazenado, tipos).toStdString(), std::string(c.tipo));
        EXPECT_EQ(documentos::problemaNome(c.armazenado).toStdString(), std::string(c.problema));
    }
}

// Replaces the file chooser and the viewer with functions of the fixture, so a test runs without
// outside windows. Tests queue their work in passosTitulo and passosJanela and then start it with
// the list's B_AlteraClick().
class AnexoTest : public AbaTituloTest<TF_Titulo_Pagar_Detalhe_Anexos>
{
protected:
    void SetUp() override
    {
        AbaTituloTest::SetUp();
        if (IsSkipped())
            return;
        addTitulo(990001, "A-1", 99501, 5, 100);
        ASSERT_TRUE(pasta.isValid());
        // A real file on disk, because the tests compare the bytes stored in the database with
        // what is written here.
        escolhido = pasta.filePath(QStringLiteral("recibo.pdf"));
        QFile f(escolhido);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        // The hook reads escolhido at each call, so a test may point it at another file after
        // SetUp().
        TF_Titulo_Pagar_Detalhe_Anexos::escolheArquivo = [this](QWidget *) { return escolhido; };
        // Records the path in place of starting a viewer; returning true reports the document as
        // opened.
        anexos::abreDocumento = [this](const QString &caminho) {
            abertos << caminho;
            return true;
        };
        // Comes last, since the title and both hooks must be in place before a title window is
        // used.
        abreTitulo(990001, &TF_Titulo_Pagar_Detalhe::tabAnexos);
    }
    void TearDown() override
    {
        // The hook is static and its lambda holds this fixture's pointer, so it must not outlive
        // the test.
        TF_Titulo_Pagar_Detalhe_Anexos::escolheArquivo = nullptr;
        AbaTituloTest::TearDown();
    }
    void cleanUp() override
    {
        // Attachments go before the titles they belong to. Rows from insereAnexo() are caught as
        // well, because they hang on title 990001.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_anexos WHERE sequencial_titulo_pagar >= 990000"));
        TituloPagarTest::cleanUp();
    }
    // The stored attachments: name:description:bytes, in key order.
    QString gravados()
    {
        // Uses a query of its own, so the cursor and unsaved edits of the window's query are left
        // alone. No rows give an empty text. All three values go through a single arg() call, so
        // the percent sign that starts the file's content is not read as a marker.
        db::Query q;
        q.setSql(QStringLiteral("SELECT NOME_ARQUIVO, DESCRICAO, ARQUIVO FROM KELMO_FIN.TITULO_PAGAR_ANEXOS"
                                " WHERE SEQUENCIAL_TITULO_PAGAR = 990001 ORDER BY ID_TITULO_PAGAR_ANEXOS"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1:%2:%3").arg(q.field(0)->asString(), q.field(1)->asString(),
                                                 QString::fromLatin1(q.field(2)->asBytes()));
        return out.join(QLatin1Char(' '));
    }
    // Both helpers dereference globals of the open windows, so they belong inside the queued
    // steps, not before B_AlteraClick().
    static db::Query &anexosDoTitulo() { return F_Titulo_Pagar_Detalhe->Q_TituloPagarAnexos; }
    static TF_Titulo_Pagar_Detalhe_Anexos &janela() { return *F_Titulo_Pagar_Detalhe_Anexos; }
    void insereAnexo(int id, const QString &nome, const QByteArray &bytes)
    {
        db::Query q;
        q.setSql(QStringLiteral("INSERT INTO KELMO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR,"
                                " DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (:id, 990001, 'ANEXO', :nome, :bytes)"));
        // Bound values carry the backslashes, null characters and raw bytes of the test names,
        // which text pasted into the SQL would not do reliably.
        q.paramByName(QStringLiteral("id")).setValue(id);
        q.paramByName(QStringLiteral("nome")).setValue(nome);
        q.paramByName(QStringLiteral("bytes")).setValue(bytes);
        q.execSQL();
        // Ends the insert's transaction, so the row is stored before the title window opens and no
        // work is left pending.
        q.database()->commit();
    }

    QTemporaryDir pasta;
    QString escolhido;
    const QByteArray conteudo = QByteArrayLiteral("%PDF-1.4 recibo de teste");
    QStringList abertos;
};

TEST_F(AnexoTest, AFileIsStoredWithItsRowAndItsRulesComeFirst)
{
    // Three saves in one showing: the first lacks a file, the second a description, and the third
    // has both. The ASSERT between them stops the step if the window closed on an incomplete row.
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Anexos &j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Título Pagar Detalhe Anexos"));
        j.B_Grava->click();                                 // neither file nor description
        j.B_Anexo->click();
        j.B_Grava->click();                                 // a file, no description
        ASSERT_TRUE(j.isVisible());
        anexosDoTitulo().fieldByName(QStringLiteral("DESCRICAO"))->setValue(QStringLiteral("Recibo do frete"));
        j.B_Grava->click();
    });
    // The second showing edits the stored row. It saves with no file chosen, so the rule that
    // demands one must not apply to a row that already has its bytes.
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Anexos &j) {
        EXPECT_TRUE(j.arquivoAnexado.isEmpty()) << "a new showing starts without a chosen file";
        anexosDoTitulo().fieldByName(QStringLiteral("DESCRICAO"))->setValue(QStringLiteral("Recibo conferido"));
        j.B_Grava->click();
    });
    // Adding enables the modify button, which is why the list's state is checked again before the
    // second click.
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &) {
        EXPECT_FALSE(janela().B_ModificaAnexos->isEnabled()) << "nothing to modify in an empty list";
        janela().B_AdicionaAnexos->click();
        ASSERT_TRUE(janela().B_ModificaAnexos->isEnabled());
        janela().B_ModificaAnexos->click();
    };
    // The steps run inside this call, so they must all be queued before it, and the checks below
    // see the finished result.
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // An empty queue proves that both showings took place; without this, a window that never
    // opened would skip its checks unnoticed.
    EXPECT_TRUE(passosJanela.empty());
    const QStringList m = mensagens();
    ASSERT_GE(m.size(), 2);
    // The exact positions 0 and 1 matter: the missing file is reported before the missing
    // description, and no other message comes ahead of them.
    EXPECT_EQ(m.indexOf(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor "
                                       "verifique.")), 0) << m.join('|').toStdString();
    EXPECT_EQ(m.indexOf(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor "
                                       "verifique.")), 1) << m.join('|').toStdString();
    EXPECT_EQ(gravados().toStdString(), "recibo.pdf:Recibo conferido:%PDF-1.4 recibo de teste")
        << "a changed description keeps the stored bytes";
}

// The server refuses the commit after the row and its bytes were written: nothing is stored, the
// window stays open with the row, and the next save stores the row with the file's bytes.
TEST_F(AnexoTest, AFailedCommitKeepsTheChosenFileForTheRetry)
{
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Anexos &j) {
        j.B_Anexo->click();
        anexosDoTitulo().fieldByName(QStringLiteral("DESCRICAO"))->setValue(QStringLiteral("Recibo do frete"));
        // Armed just before the save, so that it is this save's commit that fails and not an
        // earlier one.
        anexosDoTitulo().database()->failNextCommit(db::DatabaseError(QStringLiteral("commit recusado"), QStringLiteral("40001"), 1213));
        j.B_Grava->click();
        ASSERT_TRUE(j.isVisible());
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("commit recusado"))) << errors[0].toStdString();
        EXPECT_EQ(gravados(), QString()) << "the refused commit stored nothing";
        // The window must still hold the chosen path, as the retry below does not click B_Anexo
        // again.
        EXPECT_EQ(j.arquivoAnexado, escolhido);
        j.B_Grava->click();
        EXPECT_FALSE(j.isVisible());
    });
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &) { janela().B_AdicionaAnexos->click(); };
    list->B_AlteraClick();
    EXPECT_TRUE(passosJanela.empty());
    EXPECT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    // The one expected error has been checked; the inherited TearDown() would otherwise fail the
    // test for it.
    errors.clear();
    EXPECT_EQ(gravados().toStdString(), "recibo.pdf:Recibo do frete:%PDF-1.4 recibo de teste");
}

TEST_F(AnexoTest, StoredFilesOpenInsideThePrivateFolderAndProgramsNever)
{
    // One name for each outcome: a path that climbs out but ends in a document, a program, a
    // control character, and a last part too long at 126 * 2 + 5 = 257 bytes.
    insereAnexo(990001, QStringLiteral("../../../../tmp/recibo.pdf"), conteudo);
    insereAnexo(990002, QStringLiteral("C:\\Temp\\instala.exe"), QByteArrayLiteral("MZ"));
    insereAnexo(990003, QStringLiteral("recibo") + QChar(0) + QStringLiteral(".pdf"), conteudo);
    insereAnexo(990004, QString(126, QChar(0xE7)) + QStringLiteral("a.pdf"), conteudo);   // 257 bytes
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &) {
        for (int id : {990001, 990002, 990003, 990004}) {
            ASSERT_TRUE(anexosDoTitulo().locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), id));
            janela().B_AbreAnexo->click();
        }
        // The loop ends on 990004, so the program's row has to be located again before it is
        // deleted.
        ASSERT_TRUE(anexosDoTitulo().locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), 990002));
        janela().B_ExcluiAnexos->click();
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // An ASSERT, because the lines below read the first entry. That entry must come from 990001,
    // the only row whose name passes both checks.
    ASSERT_EQ(abertos.size(), 1) << "neither the program nor a name that is no file's name is handed to the viewer";
    // Both sides are made canonical, so a temporary folder reached through a symbolic link still
    // compares equal.
    const QString privada = QDir(files::privateFolder().path()).canonicalPath();
    const QFileInfo aberto(QFileInfo(abertos[0]).canonicalFilePath());
    EXPECT_EQ(aberto.path(), privada) << "written in the private folder itself, under a name of its own";
    EXPECT_TRUE(aberto.fileName().startsWith(QStringLiteral("ANEXO_"))) << aberto.fileName().toStdString();
    EXPECT_EQ(aberto.suffix(), QStringLiteral("pdf"));
    // Only warnings are gathered, which leaves out the question asked by the deletion. Their order
    // follows the clicks: 990002, 990003, 990004.
    QStringList avisos;
    for (const ui::ShownMessage &m : ui::dialogs().shown())
        if (m.kind == ui::MessageKind::Warning)
            avisos << m.text;
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("O anexo não é um documento (PDF, imagem, texto ou planilha) e não será aberto: C:\\Temp\\instala.exe"),
                                   QStringLiteral("O anexo não será aberto. O nome do arquivo contém caracteres de controle."),
                                   QStringLiteral("O anexo não será aberto. O nome do arquivo é longo demais para o sistema de arquivos.")}));
    // The viewer's copy must hold the stored bytes unchanged, not just carry the right name.
    QFile f(aberto.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), conteudo);
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Deseja excluir registro?")));
    // The stored name keeps its climbing path; only the file written for viewing gets another. The
    // space at the end of the prefix is the separator before the next row.
    EXPECT_TRUE(gravados().startsWith(QStringLiteral("../../../../tmp/recibo.pdf:ANEXO:%PDF-1.4 recibo de teste ")));
    EXPECT_EQ(session->value(QStringLiteral("SELECT GROUP_CONCAT(id_titulo_pagar_anexos ORDER BY 1) FROM kelmo_fin.titulo_pagar_anexos "
                                            "WHERE id_titulo_pagar_anexos BETWEEN 990000 AND 999999")).toString(),
              QStringLiteral("990001,990003,990004")) << "the other attachments stay";
}

} // namespace
