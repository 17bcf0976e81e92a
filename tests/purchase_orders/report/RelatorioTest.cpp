// The order report and its PDF, the approval attachment, the acceptance PDF and the e-mail to
// the producer through a loopback SMTP server, on the fixture's pending order.

#include "CalendarWindow.h"

#include "forms/reports/TF_Preview.h"
#include "platform/files/PrivateFolder.h"
#include "platform/mail/SendMail.h"
#include "platform/mail/SmtpFake.h"
#include "support/PdfText.h"
#include "platform/report/Viewer.h"
#include "purchase_orders/report/OrdemCompraEmail.h"
#include "purchase_orders/report/OrdemCompraRelatorio.h"
#include "purchase_orders/logins/TF_AutenticaSenha.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

const qint64 ordem = orders_test::pendente;
const QByteArray chave = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

// Fills the pending order with items, an advance, a note and a carrier, so each block of the
// reports has something to print. The tests share one report object, which also feeds the e-mail,
// and read results from the PDF text, the tables and the fake mail server.
class Relatorio : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        // The base SetUp may have skipped the test, which does not end this function, and the
        // statements below need its session.
        if (IsSkipped())
            return;
        keep("kelmo_pec.parametro_ordem_compra_gado", "termo_de_aceite");
        keep("kelmo_pec.parametros", "aprovacao_ordem_compra");
        // The e-mail test writes the producer's remembered password, and SetUp and the tests
        // change the address, so these columns are registered before anything touches them.
        for (const char *c : {"email", "fone", "gravar_senha_autenticacao_mail", "senha_autenticacao_mail"})
            keep("kelmo_ven.entidade", c, "id_entidade = 3001");
        for (const char *c : {"smtp", "porta", "pop3", "possui_conexao_segura_ssl", "e_mail_comprador", "utiliza_autenticacao_servidor",
                              "gravar_senha_autenticacao", "senha_autenticacao"})
            keep("kelmo_fis.empresa", c);
        // The species come before the items that name them. Quantities, weights and both prices
        // differ between the two items, and valor_pauta differs from valor_arroba, so a swapped
        // column shows up in the printed line.
        const QString s[] = {
            "INSERT INTO kelmo_pec.especie_gado (id_especie_gado, descricao) VALUES (9900001, 'ZZ Boi Gordo'), (9900002, 'ZZ Vaca Gorda')",
            QStringLiteral("INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, "
                           "quantidade, peso_medio, valor_arroba, valor_pauta, situacao) VALUES "
                           "(9900101, %1, 9900001, 20, 18.5, 320, 300, 'O'), (9900102, %1, 9900002, 10, 14, 300, 290, 'O')").arg(ordem),
            QStringLiteral("INSERT INTO kelmo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento, "
                           "tipo, favorecido, agencia, conta_corrente, valor, deduz_acerto_final) VALUES "
                           "(9900201, %1, CURDATE(), 'Depósito', 'ZZ Favorecido Adiantamento', '1234', '98765-0', 5000, 1)").arg(ordem),
            QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET observacao = 'ZZ embarque cedo', quantidade_caminhao = 2, "
                           "sequencial_transportadora = 41, justificativa_acima_tabela = 'ZZ preço de mercado' WHERE id_ordem_compra_gado = %1").arg(ordem),
            "UPDATE kelmo_pec.parametro_ordem_compra_gado SET termo_de_aceite = 'ZZ Termo de aceite da compra' WHERE codigo_empresa = 1",
            "UPDATE kelmo_ven.entidade SET email = 'produtor@fazenda.test', fone = '6499990000' WHERE id_entidade = 3001",
        };
        for (const QString &sql : s)
            session->exec(sql);
    }
    void TearDown() override
    {
        // The report goes before the base class ends what it set up.
        m_relatorio.reset();
        CalendarWindow::TearDown();
    }
    void limpa() override
    {
        session->exec("DELETE FROM kelmo_pec.especie_gado WHERE id_especie_gado BETWEEN 9900000 AND 9999999");
        // Attachments made by the report get ids outside the test range, so they are found by
        // table 8 and the order's key. Those a test inserts itself, also for other tables, are
        // found by their id.
        session->exec("DELETE FROM kelmo_ger.workflow_anexo WHERE (id_tabela_base = 8 AND chave BETWEEN '9900000' AND '9999999') "
                      "OR id_workflow_anexo BETWEEN 9900000 AND 9999999");
    }
    OrdemCompraRelatorio &relatorio()
    {
        // Made at the first call and kept for the rest of the test, so the e-mail works with the
        // same object the test asks for its files. The empty logo and the fixed print time keep
        // the printed text the same on every run.
        if (!m_relatorio) {
            m_relatorio = std::make_unique<OrdemCompraRelatorio>();
            m_relatorio->logotipo = [] { return QImage(); };
            m_relatorio->ppReportOrdem.printTime = m_relatorio->ppReportAnexo.printTime = QDateTime(QDate(2026, 3, 11), QTime(14, 5));
        }
        return *m_relatorio;
    }
    // The e-mail as the calendar's send button makes it, the password asked in TF_AutenticaSenha.
    OrdemCompraEmail email() { return OrdemCompraEmail(relatorio(), std::bind_front(&TF_AutenticaSenha::pede, nullptr)); }
    // Prints a report into a temporary PDF and gives back its text. The order is opened and closed
    // around each print, so a second call sees rows changed in between, which the test of the
    // missing advances needs. The file is removed once its text is read.
    QString textoPdf(report::Report &r)
    {
        files::PrivateFile pdf = files::privateFolder().create(QStringLiteral("r"), QStringLiteral(".pdf"));
        relatorio().abre(ordem);
        EXPECT_TRUE(relatorio().imprimePdf(r, pdf));
        relatorio().fecha();
        const QString texto = reporttest::pdfTextFolded(pdf.path());
        pdf.remove();
        return texto;
    }
    // Points the company at the fake server on this machine. autenticar decides whether a password
    // is asked for, and lembrar whether the stored one is offered. The password is stored
    // enciphered, with the key that m_chave sets for the test.
    void configuraEmail(quint16 porta, int autenticar, int lembrar, const QString &senha)
    {
        session->exec(QStringLiteral("UPDATE kelmo_fis.empresa SET smtp = '127.0.0.1', porta = %1, pop3 = 110, possui_conexao_segura_ssl = 0, "
                                     "e_mail_comprador = 'comprador@frigorifico.test', utiliza_autenticacao_servidor = %2, "
                                     "gravar_senha_autenticacao = %3, senha_autenticacao = '%4' WHERE codigo_empresa = 1")
                          .arg(porta).arg(autenticar).arg(lembrar).arg(sendmail::Encrypt(senha)));
    }
    // Counts messages with exactly this text, so one shown twice does not pass for one.
    int mensagens(const QString &texto) const
    {
        int n = 0;
        for (const ui::ShownMessage &m : ui::dialogs().shown())
            n += m.text == texto;
        return n;
    }

    std::unique_ptr<OrdemCompraRelatorio> m_relatorio;
    const mailtest::MailKey m_chave{chave};                 // the stored passwords' key while the test runs
};

TEST_F(Relatorio, OrderReportPrintsPartiesItemsTotalsAdvancesAndTerm)
{
    const QString text = textoPdf(relatorio().ppReportOrdem);
    // The amount is quantity x average weight x arroba price: 20 x 18.5 x 320 = 118,400 and 10 x
    // 14 x 300 = 42,000, together 160,400 for 30 head. The table price (300 and 290) is printed
    // before the arroba price but takes no part in the amount.
    const char *expected[] = {
        "Ordem de Compra 9900010", "Empresa: Frigor", "Vale do Serrado Ltda", "11.222.333/0001-81 / 283445566",
        "Antônio Carlos Vasconcelos", "00003001", "00003101", "Marcos Vinícius Teixeira", "Transportes Boiadeiro Ltda",
        "A Cargo do Comprador", "ZZ embarque cedo",
        "ZZ Boi Gordo 20 18,5 300,00 320,00 118.400,00", "ZZ Vaca Gorda 10 14 290,00 300,00 42.000,00",
        "Totais 30 160.400,00", "Adiantamentos", "ZZ Favorecido Adiantamento", "5.000,00", "Total Adiantamento 5.000,00",
        "ZZ Termo de aceite da compra", "KORVANTA Software", "03/11/2026 14:05",
    };
    for (const char *e : expected)
        EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e << "\n" << text.toStdString();

    // without advances the order report leaves the block out
    session->exec("DELETE FROM kelmo_pec.adiantamento_compra_gado WHERE id_adiantamento_compra_gado = 9900201");
    const QString semAdiantamento = textoPdf(relatorio().ppReportOrdem);
    // The totals prove that the report was printed, so the missing heading below means a missing
    // block and not an empty page.
    EXPECT_TRUE(semAdiantamento.contains("Totais 30 160.400,00"));
    EXPECT_FALSE(semAdiantamento.contains("Adiantamentos"));
}

TEST_F(Relatorio, ApprovalAttachmentIsStoredOncePerOrderAndItsFileDeleted)
{
    // attachments the replacement must leave: another order's, and another table's under the same key
    session->exec("INSERT INTO kelmo_ger.workflow_anexo (id_workflow_anexo, id_tabela_base, chave, nome_anexo) "
                  "VALUES (9900901, 8, '9900005', 'outra ordem'), (9900902, 9, '9900010', 'outra tabela')");
    ASSERT_TRUE(relatorio().gerarAnexoParaAprovacao(ordem));
    ASSERT_TRUE(relatorio().gerarAnexoParaAprovacao(ordem));            // closing again replaces it
    // Two calls leave one row, so the second replaced the first. The two rows inserted above share
    // the table or the key with it, but not both, and must still be there.
    EXPECT_EQ(session->value("SELECT COUNT(*) FROM kelmo_ger.workflow_anexo WHERE id_tabela_base = 8 AND chave = '9900010'").toInt(), 1);
    EXPECT_EQ(session->value("SELECT GROUP_CONCAT(id_workflow_anexo ORDER BY 1) FROM kelmo_ger.workflow_anexo "
                             "WHERE id_workflow_anexo BETWEEN 9900000 AND 9999999").toString(), "9900901,9900902");
    EXPECT_EQ(session->value("SELECT nome_anexo FROM kelmo_ger.workflow_anexo WHERE id_tabela_base = 8 AND chave = '9900010'").toString(), "OC_MATERIA_PRIMA9900010");
    EXPECT_EQ(session->value("SELECT usuario_criacao FROM kelmo_ger.workflow_anexo WHERE id_tabela_base = 8 AND chave = '9900010'").toString(), "COMPRAS");
    // The name is searched with a wildcard, so a file with an added ending would be found too.
    EXPECT_TRUE(QDir(files::privateFolder().path()).entryList({"OC_MATERIA_PRIMA*"}, QDir::AllEntries | QDir::System).isEmpty());

    QTemporaryDir dir;
    QFile pdf(dir.filePath("anexo.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    // The text reader takes a file path, so the stored bytes go into a file first, which is closed
    // before reading so that all of them are written out.
    pdf.write(session->value("SELECT anexo FROM kelmo_ger.workflow_anexo WHERE id_tabela_base = 8 AND chave = '9900010'").toByteArray());
    pdf.close();
    const QString text = reporttest::pdfTextFolded(pdf.fileName());
    for (const char *e : {"Ordem de Compra Nº 9900010", "Valor Unitário", "Valor Tabela", "Tolerância", "ZZ preço de mercado",
                          "cativa Negociação Acima da Tolerância da Tabela de Preços", "KELMO - Sistemas Corporativos",
                          "Total Adiantamento 5.000,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e << "\n" << text.toStdString();

    // a company whose orders need no approval gets none
    limpa();
    session->exec("UPDATE kelmo_pec.parametros SET aprovacao_ordem_compra = 0 WHERE codigo_empresa = 1");
    EXPECT_FALSE(relatorio().gerarAnexoParaAprovacao(ordem));
    EXPECT_EQ(session->value("SELECT COUNT(*) FROM kelmo_ger.workflow_anexo WHERE chave = '9900010'").toInt(), 0);
}

TEST_F(Relatorio, AcceptancePdfIsStoredOnTheOrder)
{
    ASSERT_TRUE(relatorio().gravaPDFOrdemCompra(ordem));
    const QByteArray pdf = session->value(QStringLiteral("SELECT pdf_aceite_negociacao_m_futuro FROM kelmo_pec.ordem_compra_gado "
                                                         "WHERE id_ordem_compra_gado = %1").arg(ordem)).toByteArray();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // the file stays, in the private folder, holding what was stored
    const QString arquivo = relatorio().arquivoAceite();
    EXPECT_TRUE(arquivo.startsWith(files::privateFolder().path() + '/')) << arquivo.toStdString();
    // Only the start of the name is checked; the rest, after the order number, is left open.
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith("OrdemCompraGado_9900010_")) << arquivo.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte, so the file and the column hold the same print and not two prints of
    // one order.
    EXPECT_EQ(f.readAll(), pdf);
}

// Links and files planted at the names the order's files once took in the temporary folder stay as
// they were: the approval attachment, the acceptance PDF and the e-mail's PDF are made in the
// private folder, and what is stored or sent is what was written there.
TEST_F(Relatorio, NamesPlantedInTheTemporaryFolderAreLeftAlone)
{
    // a temporary folder of this test alone, so that no other run meets the planted names
    QTemporaryDir temporaria;
    ASSERT_TRUE(temporaria.isValid());
    // Kept to be put back at the end. A null value means the variable was not set, which differs
    // from set but empty.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    // The private folder may already exist below the usual temporary folder. Closing it makes the
    // next call create it where TMPDIR points now.
    files::closePrivateFolder();                                          // made again below the test's folder
    // Declared after temporaria, so it runs before that folder is removed, also when an ASSERT
    // leaves the test early. The private folder is closed first, while TMPDIR still names the
    // place it was made in.
    const auto restaura = qScopeGuard([&tmpdir] {
        files::closePrivateFolder();
        tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir);
    });
    const QDir tmp(QDir::tempPath());
    // Without this the names would be planted in the real temporary folder if the change of TMPDIR
    // had no effect.
    ASSERT_EQ(tmp.path(), QDir(temporaria.path()).path());
    // Both links lead to this file, so anything written through one of them would change its
    // content.
    const QString vitima = tmp.filePath("vitima");
    {
        QFile f(vitima);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intocado");
        QFile antigo(tmp.filePath("OrdemCompraGado_9900010.pdf"));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    const char *links[] = {"OC_MATERIA_PRIMA9900010", "ORDEM_COMPRA.PDF"};
    for (const char *link : links)
        ASSERT_TRUE(QFile::link(vitima, tmp.filePath(link))) << link;
    // Taken after the planting and before any report is made; the comparison at the end builds on
    // this list.
    const QStringList plantados = tmp.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    mailtest::SmtpFake smtp;
    // No authentication, so no password window opens and the sending needs no modal handler.
    configuraEmail(smtp.port(), 0, 0, "s3cr3t");
    answer = ui::mrYes;
    ASSERT_TRUE(relatorio().gerarAnexoParaAprovacao(ordem));
    ASSERT_TRUE(relatorio().gravaPDFOrdemCompra(ordem));
    // Held in a variable because its PDF path is asked for after the sending.
    OrdemCompraEmail envio = email();
    ASSERT_TRUE(envio.enviar(ordem));

    QFile f(vitima);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "intocado");
    // The content alone would not show a link that was deleted and replaced by a file, so the
    // targets are compared too.
    for (const char *link : links)
        EXPECT_EQ(QFileInfo(tmp.filePath(link)).symLinkTarget(), vitima) << link;
    QFile antigo(tmp.filePath("OrdemCompraGado_9900010.pdf"));
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), "antigo");
    // the private folder is the one thing added to the temporary folder
    const QString privada = files::privateFolder().path();
    QStringList esperados = QStringList(plantados) << QFileInfo(privada).fileName();
    // The folder's own name can fall anywhere among the planted ones, so the list is sorted again
    // to match the order by name asked for below.
    esperados.sort();
    EXPECT_EQ(tmp.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name), esperados);
    for (const QString &arquivo : {relatorio().arquivoAceite(), envio.arquivoPdf()})
        EXPECT_TRUE(arquivo.startsWith(privada + '/')) << arquivo.toStdString();

    const QByteArray anexo = session->value("SELECT anexo FROM kelmo_ger.workflow_anexo WHERE chave = '9900010'").toByteArray();
    EXPECT_TRUE(anexo.startsWith("%PDF"));
    // With the check of its start, this shows that the stored attachment runs from the header to
    // the end mark of a PDF and was not cut off.
    EXPECT_TRUE(anexo.trimmed().endsWith("%%EOF"));
    const auto recebidas = smtp.received();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_TRUE(recebidas.first().data.contains("filename=\"ORDEM_COMPRA.PDF\""));
    EXPECT_TRUE(recebidas.first().data.contains("JVBERi"));
}

TEST_F(Relatorio, EmailSendsThePdfAndRemembersTheEncipheredPassword)
{
    mailtest::SmtpFake smtp;
    // Authentication and remembering are both on, so the window must open with the stored password
    // deciphered and its box ticked.
    configuraEmail(smtp.port(), 1, 1, "s3cr3t");
    answer = ui::mrYes;
    // The checks inside the handler run only if the window opens, so the flag is needed to notice
    // that it did not.
    bool perguntou = false;
    ui::dialogs().setModalHandler([&](QWidget *w) {
        auto *senha = qobject_cast<TF_AutenticaSenha *>(w);
        ASSERT_NE(senha, nullptr);
        perguntou = true;
        EXPECT_EQ(senha->edtEmail->text(), "comprador@frigorifico.test");
        EXPECT_EQ(senha->edtSenha->text(), "s3cr3t");
        EXPECT_TRUE(senha->cbGravaSenha->isChecked());
        EXPECT_EQ(testsupport::deadControls(senha), QStringList());
        // Confirming closes the window and lets the sending go on; with the box still ticked the
        // password is stored for the producer.
        senha->B_Confirma->click();
    });
    OrdemCompraEmail envio = email();
    EXPECT_TRUE(envio.enviar(ordem));
    EXPECT_TRUE(perguntou);
    // The question is the only message: a successful sending reports nothing.
    ASSERT_EQ(ui::dialogs().shown().size(), 1);
    EXPECT_EQ(ui::dialogs().shown().first().text, "Deseja enviar a Ordem de Compra 9900010 por e-mail ao Fornecedor?");
    EXPECT_EQ(ui::dialogs().shown().first().caption, "Atenção");

    const auto received = smtp.received();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().rcptTo.value(0), "<produtor@fazenda.test>");
    // AUTH PLAIN carries three parts split by zero bytes: an identity, the user name and the
    // password. Index 2 is therefore the password, which must reach the server in plain form
    // although it is stored enciphered.
    EXPECT_EQ(QByteArray::fromBase64(received.first().authPlain).split('\0').value(2), "s3cr3t");
    EXPECT_TRUE(received.first().data.contains("filename=\"ORDEM_COMPRA.PDF\""));
    EXPECT_TRUE(received.first().data.contains("JVBERi"));                  // base64 of "%PDF"
    EXPECT_TRUE(envio.arquivoPdf().startsWith(files::privateFolder().path() + '/')) << envio.arquivoPdf().toStdString();
    EXPECT_TRUE(QFile::exists(envio.arquivoPdf()));

    // The choice is stored on the producer's row, not on the company's, where the offered password
    // came from.
    EXPECT_EQ(session->value("SELECT gravar_senha_autenticacao_mail FROM kelmo_ven.entidade WHERE id_entidade = 3001").toInt(), 1);
    const QString guardada = session->value("SELECT senha_autenticacao_mail FROM kelmo_ven.entidade WHERE id_entidade = 3001").toString();
    // Different from the plain text, yet deciphered to it: together these show that the column
    // holds the enciphered form.
    EXPECT_NE(guardada, "s3cr3t");
    EXPECT_EQ(sendmail::Decrypt(guardada), "s3cr3t");
}

TEST_F(Relatorio, EmailRefusalsSendNothingAndStoreNothing)
{
    mailtest::SmtpFake smtp;
    answer = ui::mrYes;
    struct Case { const char *tag; const char *sql; QStringList mensagens; };
    // The number of messages also tells how far the sending got. One message means it stopped at a
    // missing address, before a PDF was made; two mean that the server refused after the PDF was
    // written.
    const Case cases[] = {
        {"no-buyer-address", "UPDATE kelmo_fis.empresa SET e_mail_comprador = NULL WHERE codigo_empresa = 1",
         {"É necessário configurar o mail do comprador."}},
        {"no-producer-address", "UPDATE kelmo_ven.entidade SET email = NULL WHERE id_entidade = 3001",
         {"É necessário configurar o mail do fornecedor Frigorífico Vale do Serrado Ltda."}},
        {"server-refuses-recipient", "UPDATE kelmo_ven.entidade SET email = 'recusado@fazenda.test' WHERE id_entidade = 3001",
         {"Problemas no envio do e-mail...", "Problemas no envio do e-mail do fornecedor ..."}},
    };
    smtp.refuseRecipient("recusado@fazenda.test");
    for (const Case &c : cases) {
        // Each round first restores a complete setup and then spoils one thing, so a missing
        // address from one case does not cause the refusal of the next.
        configuraEmail(smtp.port(), 0, 0, "s3cr3t");
        session->exec("UPDATE kelmo_ven.entidade SET email = 'produtor@fazenda.test' WHERE id_entidade = 3001");
        session->exec(QString::fromUtf8(c.sql));
        ui::dialogs().clearShown();
        OrdemCompraEmail envio = email();
        EXPECT_THROW(envio.enviar(ordem), db::SilentAbort) << c.tag;
        // The question to the user comes first and counts as one, so the refusal by the server
        // gives 1 + 2 = 3 messages.
        ASSERT_EQ(ui::dialogs().shown().size(), 1 + c.mensagens.size()) << c.tag;
        for (const QString &m : c.mensagens) {
            EXPECT_EQ(mensagens(m), 1) << c.tag << ": " << m.toStdString();
        }
        EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Error) << c.tag;
        // The report's query must be closed on the way out through the exception as well, or the
        // next round would start on an open one.
        EXPECT_FALSE(relatorio().Q_Relatorio.isActive()) << c.tag;
        EXPECT_EQ(QFile::exists(envio.arquivoPdf()), c.mensagens.size() == 2) << c.tag;   // left after a failed send
    }
    // Checked once after all rounds; no earlier case may have let a mail through.
    EXPECT_TRUE(smtp.received().isEmpty());
    EXPECT_EQ(session->value("SELECT NVL(gravar_senha_autenticacao_mail, 0) FROM kelmo_ven.entidade WHERE id_entidade = 3001").toInt(), 0);

    // No to the question stops before anything is read
    answer = ui::mrNo;
    // Answering No is a normal end: it returns false, where the refusals above throw.
    EXPECT_FALSE(email().enviar(ordem));
}

TEST_F(Relatorio, PasswordWindowWithoutRememberStartsEmptyAndCancelSendsNothing)
{
    mailtest::SmtpFake smtp;
    // A password is stored, but remembering is off. The window must therefore not offer it and has
    // to open empty with the box clear.
    configuraEmail(smtp.port(), 1, 0, "s3cr3t");
    answer = ui::mrYes;
    ui::dialogs().setModalHandler([&](QWidget *w) {
        auto *senha = qobject_cast<TF_AutenticaSenha *>(w);
        ASSERT_NE(senha, nullptr);
        EXPECT_TRUE(senha->edtSenha->text().isEmpty());
        EXPECT_FALSE(senha->cbGravaSenha->isChecked());
        senha->B_Sair->click();
    });
    // Leaving the password window ends the sending with the same quiet abort as a refusal, not
    // with a false result as the No to the question does.
    EXPECT_THROW(email().enviar(ordem), db::SilentAbort);
    EXPECT_TRUE(smtp.received().isEmpty());
}

TEST_F(Relatorio, PrintButtonShowsTheOrderReportInThePreview)
{
    TF_OrdemCompra *w = open();
    // The print button works on the calendar's current row, so the order is located first.
    ASSERT_TRUE(locate(ordem));
    QStringList paginas;
    ui::dialogs().setModalHandler([&](QWidget *shown) {
        auto *preview = qobject_cast<TF_Preview *>(shown);
        ASSERT_NE(preview, nullptr);
        paginas << QString::number(preview->vwrRelatorio->pageCount());
        EXPECT_EQ(testsupport::deadControls(preview), QStringList());
        preview->B_SairClick();
    });
    w->B_Print->click();
    // One entry of "1" says two things: the preview opened exactly once, and the order fits on one
    // page.
    EXPECT_EQ(paginas, QStringList{"1"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The global pointer must be cleared once the preview has closed, so that nothing uses the
    // closed window.
    EXPECT_EQ(F_Preview, nullptr);
}

} // namespace
