// Attachments of a title through the title window's "Anexos" tab on the stand-in: a file added
// with its bytes, the rules of a save, a description changed without touching the bytes, a
// stored file opened for viewing in the private folder (a hostile stored name stays inside it,
// a program is never handed over), and a deletion.
#include "AbaTituloFixture.h"

#include "payables/attachments/AnexoTituloPagar.h"
#include "payables/attachments/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/files/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using anexos::AnexoTituloPagar;

TEST(NomeDocumento, OnlyTheLastPartOfADocumentsNameIsKept)
{
    struct Caso
    {
        const char *tag, *armazenado, *esperado;
    };
    const Caso casos[] = {
        {"plain-pdf", "nota.pdf", "nota.pdf"},
        {"windows-path", "C:\\Users\\x\\Scans\\nota.PDF", "nota.PDF"},
        {"climbs-out-to-a-hidden-file", "../../../home/user/.bashrc.pdf", ""},
        {"climbs-out-to-a-document", "../../etc/recibo.jpg", "recibo.jpg"},
        {"program", "instala.exe", ""},
        {"script", "limpa.sh", ""},
        {"desktop-entry", "abre.desktop", ""},
        {"no-suffix", "LEIAME", ""},
        {"dots-only", "..", ""},
        {"empty", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(anexos::nomeDocumento(QString::fromLatin1(c.armazenado)).toStdString(), std::string(c.esperado));
    }
}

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
        escolhido = pasta.filePath(QStringLiteral("recibo.pdf"));
        QFile f(escolhido);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        TF_Titulo_Pagar_Detalhe_Anexos::escolheArquivo = [this](QWidget *) { return escolhido; };
        anexos::abreDocumento = [this](const QString &caminho) {
            abertos << caminho;
            return true;
        };
        abreTitulo(990001, &TF_Titulo_Pagar_Detalhe::tabAnexos);
    }
    void TearDown() override
    {
        TF_Titulo_Pagar_Detalhe_Anexos::escolheArquivo = nullptr;
        AbaTituloTest::TearDown();
    }
    void cleanUp() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_anexos WHERE sequencial_titulo_pagar >= 990000"));
        TituloPagarTest::cleanUp();
    }
    // The stored attachments: name:description:bytes, in key order.
    QString gravados()
    {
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
    static db::Query &anexosDoTitulo() { return F_Titulo_Pagar_Detalhe->Q_TituloPagarAnexos; }
    static TF_Titulo_Pagar_Detalhe_Anexos &janela() { return *F_Titulo_Pagar_Detalhe_Anexos; }
    void insereAnexo(int id, const QString &nome, const QByteArray &bytes)
    {
        db::Query q;
        q.setSql(QStringLiteral("INSERT INTO KELMO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR,"
                                " DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (:id, 990001, 'ANEXO', :nome, :bytes)"));
        q.paramByName(QStringLiteral("id")).setValue(id);
        q.paramByName(QStringLiteral("nome")).setValue(nome);
        q.paramByName(QStringLiteral("bytes")).setValue(bytes);
        q.execSQL();
        q.database()->commit();
    }

    QTemporaryDir pasta;
    QString escolhido;
    const QByteArray conteudo = QByteArrayLiteral("%PDF-1.4 recibo de teste");
    QStringList abertos;
};

TEST_F(AnexoTest, AFileIsStoredWithItsRowAndItsRulesComeFirst)
{
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Anexos &j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Título Pagar Detalhe Anexos"));
        j.B_Grava->click();                                 // neither file nor description
        j.B_Anexo->click();
        j.B_Grava->click();                                 // a file, no description
        ASSERT_TRUE(j.isVisible());
        anexosDoTitulo().fieldByName(QStringLiteral("DESCRICAO"))->setValue(QStringLiteral("Recibo do frete"));
        j.B_Grava->click();
    });
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Anexos &j) {
        EXPECT_TRUE(j.arquivoAnexado.isEmpty()) << "a new showing starts without a chosen file";
        anexosDoTitulo().fieldByName(QStringLiteral("DESCRICAO"))->setValue(QStringLiteral("Recibo conferido"));
        j.B_Grava->click();
    });
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &) {
        EXPECT_FALSE(janela().B_ModificaAnexos->isEnabled()) << "nothing to modify in an empty list";
        janela().B_AdicionaAnexos->click();
        ASSERT_TRUE(janela().B_ModificaAnexos->isEnabled());
        janela().B_ModificaAnexos->click();
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(passosJanela.empty());
    const QStringList m = mensagens();
    ASSERT_GE(m.size(), 2);
    EXPECT_EQ(m.indexOf(AnexoTituloPagar::msgSemArquivo), 0) << m.join('|').toStdString();
    EXPECT_EQ(m.indexOf(AnexoTituloPagar::msgSemDescricao), 1) << m.join('|').toStdString();
    EXPECT_EQ(gravados().toStdString(), "recibo.pdf:Recibo conferido:%PDF-1.4 recibo de teste")
        << "a changed description keeps the stored bytes";
}

TEST_F(AnexoTest, StoredFilesOpenInsideThePrivateFolderAndProgramsNever)
{
    insereAnexo(990001, QStringLiteral("../../../../tmp/recibo.pdf"), conteudo);
    insereAnexo(990002, QStringLiteral("C:\\Temp\\instala.exe"), QByteArrayLiteral("MZ"));
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &) {
        for (int id : {990001, 990002}) {
            ASSERT_TRUE(anexosDoTitulo().locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), id));
            janela().B_AbreAnexo->click();
        }
        ASSERT_TRUE(anexosDoTitulo().locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), 990002));
        janela().B_ExcluiAnexos->click();
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(abertos.size(), 1) << "the program is not handed to the viewer";
    const QString privada = QDir(files::privateFolder().path()).canonicalPath();
    const QString aberto = QFileInfo(abertos[0]).canonicalFilePath();
    EXPECT_TRUE(aberto.startsWith(privada + QLatin1Char('/'))) << aberto.toStdString();
    EXPECT_EQ(QFileInfo(aberto).fileName(), QStringLiteral("recibo.pdf"));
    QFile f(aberto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), conteudo);
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Deseja excluir registro?")));
    EXPECT_EQ(gravados().toStdString(), "../../../../tmp/recibo.pdf:ANEXO:%PDF-1.4 recibo de teste");
}

} // namespace
