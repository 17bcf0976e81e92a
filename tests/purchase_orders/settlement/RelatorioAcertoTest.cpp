// The settlement statement of the fixture's pending order (dead weight, company 1 buying by the
// arroba) for two of its three lots, in both layouts, written to PDF and read with pdftotext;
// and the statement window's advance box and buttons.
#include "CalendarWindow.h"

#include "forms/numedit/TNumEdit.h"
#include "forms/reports/TF_Preview.h"
#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/files/PrivateFolder.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/Viewer.h"
#include "purchase_orders/settlement/TF_OrdemCompraDetalheRelAdiantamento.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

using namespace orders_test;

namespace {

class RelatorioAcertoTest : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        if (IsSkipped())
            return;
        keep("kelmo_pec.parametros", "layout_acerto");
        keep("kelmo_pec.parametros", "imprime_inss");
        keep("kelmo_pec.parametros", "descricao_funrural");
        keep("kelmo_pec.parametros", "digita_funrural_ordem_compra");
        keep("kelmo_pec.parametro_ordem_compra_gado", "unidade_compra");
        exec("UPDATE kelmo_pec.parametros SET imprime_inss = 1, descricao_funrural = 'ZZ Funrural', digita_funrural_ordem_compra = 0"
             " WHERE codigo_empresa = 1");
        exec("UPDATE kelmo_pec.parametro_ordem_compra_gado SET unidade_compra = '@' WHERE codigo_empresa = 1");
        exec("INSERT INTO kelmo_pec.especie_gado (id_especie_gado, descricao) VALUES (9900901, 'ZZBOI')");
        exec("INSERT INTO kelmo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, graxaria, desconto, id_especie_gado) VALUES"
             " (9900901, 'ZZNOVILHO', 'N', 0, 10, 9900901), (9900902, 'ZZVACA', 'V', 0, 5, 9900901),"
             " (9900903, 'ZZGRAXARIA', 'G', 1, 0, 9900901)");
        // lots 501 and 502 are chosen, 777 is not
        exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data_inicio,"
                            " observacoes_acerto) VALUES (9900711, %1, 501, 1, TIMESTAMP '2026-03-02 07:30:00', 'ZZ sem avarias'),"
                            " (9900712, %1, 502, 2, TIMESTAMP '2026-03-02 09:00:00', NULL), (9900713, %1, 777, 3, NULL, NULL)")
                 .arg(pendente));
        exec("INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_tipificacao_gado, tipo_peso, quantidade,"
             " peso, peso_liquido, valor_unitario) VALUES"
             " (9900711, 9900711, 9900901, 'M', 10, 3000, 2700, 300),"
             " (9900712, 9900711, 9900902, 'M', 0, 0, 0, 270),"            // no heads: never printed
             " (9900713, 9900712, 9900901, 'M', 5, 1600, 1500, 300),"
             " (9900714, 9900712, 9900902, 'M', 4, 1000, 900, 270),"
             " (9900715, 9900712, 9900903, 'M', 1, 220, 200, 100),"         // rendering
             " (9900716, 9900713, 9900901, 'M', 7, 2000, 1900, 300)");      // a lot not chosen
        // the stored advances: 500.00 of the valid settlement, the cancelled one's never counted
        exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, valor_adiantamento, valor_despesas)"
                            " VALUES (9900521, %1, 0, 500, 100), (9900522, %1, 1, 900, 50)").arg(pendente));
        LimpaClausulaIn(1);
        GravaClausulaIn(1, 9900711);
        GravaClausulaIn(1, 9900712);
    }
    void TearDown() override
    {
        delete F_OrdemCompraDetalheRelAdiantamento;
        CalendarWindow::TearDown();
    }
    void limpa() override
    {
        exec("DELETE FROM kelmo.clausula_in WHERE chave = 1");
        exec("DELETE FROM kelmo_pec.tipificacao_gado WHERE id_tipificacao_gado BETWEEN 9900000 AND 9999999");
        exec("DELETE FROM kelmo_pec.especie_gado WHERE id_especie_gado BETWEEN 9900000 AND 9999999");
    }
    void exec(const QString &sql) { session->exec(sql); }
    void exec(const char *sql) { session->exec(QString::fromUtf8(sql)); }

    void layout(const char *letra)
    {
        exec(QStringLiteral("UPDATE kelmo_pec.parametros SET layout_acerto = %1 WHERE codigo_empresa = 1")
                 .arg(letra ? QStringLiteral("'%1'").arg(QLatin1String(letra)) : QStringLiteral("NULL")));
    }

    TF_OrdemCompraDetalheRelAdiantamento *janela(bool reciboUnico = false)
    {
        auto *w = ui::Form::create(F_OrdemCompraDetalheRelAdiantamento, nullptr);
        w->vORDEM_COMPRA = pendente;
        w->vFILTRA_LOTE_ABATE = 1;
        w->vIMPRIME_RECIBO_UNICO = reciboUnico ? 1 : 0;
        w->vALIQUOTA_FUNRURAL = 1.5;
        w->show();
        EXPECT_EQ(testsupport::deadControls(w), QStringList());
        return w;
    }

    // The statement of the window's fields as pdftotext reads it, blanks folded.
    static QString pdf(TF_OrdemCompraDetalheRelAdiantamento *w)
    {
        RelatorioAcerto::Parametros p{qint64(w->vORDEM_COMPRA), true, w->vIMPRIME_RECIBO_UNICO == 1, w->vINFORMA_ADTO == 1,
                                      w->edtValorAdiantamento->Value(), w->ckbImprimirGraxaria->isChecked(), w->vALIQUOTA_FUNRURAL};
        report::Report *r = w->relatorio().PreparaRelatorio(p);
        if (!r)
            return QStringLiteral("<no report>");
        r->printTime = QDateTime(QDate(2026, 3, 11), QTime(14, 5));
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("acerto.pdf"));
        report::exportPdf(*r, arquivo);
        return reporttest::pdfTextFolded(arquivo);
    }
    static void contem(const QString &texto, const QStringList &partes, const char *tag)
    {
        for (const QString &parte : partes)
            EXPECT_TRUE(texto.contains(parte)) << tag << ": " << parte.toStdString() << "\n" << texto.toStdString();
    }
};

TEST_F(RelatorioAcertoTest, AdvanceBoxPresetsTheStoredAdvancesAndUncheckedClearsTheEdit)
{
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    EXPECT_TRUE(w->ckbInformaValorAdiantamento->isChecked());
    EXPECT_FALSE(w->ckbImprimirGraxaria->isChecked());
    EXPECT_DOUBLE_EQ(w->edtValorAdiantamento->Value(), 500.0);
    EXPECT_EQ(w->vINFORMA_ADTO, 1);
    EXPECT_FALSE(w->edtValorAdiantamento->isReadOnly());

    w->ckbInformaValorAdiantamento->click();
    EXPECT_DOUBLE_EQ(w->edtValorAdiantamento->Value(), 0.0);
    EXPECT_TRUE(w->edtValorAdiantamento->isReadOnly());
    EXPECT_EQ(w->vINFORMA_ADTO, 0);
    EXPECT_DOUBLE_EQ(w->vVALOR_ADIANTAMENTO, 0.0);

    w->ckbInformaValorAdiantamento->click();
    w->edtValorAdiantamento->setValue(2000);
    EXPECT_DOUBLE_EQ(w->vVALOR_ADIANTAMENTO, 2000.0);
}

// Layout A, per arroba: N 15 heads, 4200 kg net at 300 = 84000.0000 and V 4 heads, 900 kg at 270
// = 16200.0000; total 100200.00; Funrural 1.5 % per line 1260.00 + 243.00 = 1503.00; expenses
// 100.00 of the valid settlement; grand total 100200 - 100 - advance - 1503.
TEST_F(RelatorioAcertoTest, LayoutAPrintsTheChosenLotsGroupedWithTheirDeductions)
{
    layout("A");
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    w->edtValorAdiantamento->setValue(2000);
    const QString digitado = pdf(w);
    contem(digitado, {QStringLiteral("Acerto"), QStringLiteral("Ordem Compra: 9900010"), QStringLiteral("Lote: 501,502"),
                      QStringLiteral("Data: 02/03/2026"), QStringLiteral("Hora: 07:30:00"),
                      QStringLiteral("ZZBOI ZZNOVILHO 15 10,00 4.600,000 4.200,000 300,00 84.000,00"),
                      QStringLiteral("ZZBOI ZZVACA 4 5,00 1.000,000 900,000 270,00 16.200,00"),
                      QStringLiteral("Totais 19 5.600,000 5.100,000 100.200,00"), QStringLiteral("Despesas 100,00"),
                      QStringLiteral("Adiantamento 2.000,00"), QStringLiteral("ZZ Funrural 1.503,00"),
                      QStringLiteral("Total Geral 96.597,00"), QStringLiteral("Valor Unitário Médio 294,7065"),
                      QStringLiteral("Observações: ZZ sem avarias"), QStringLiteral("KORVANTA Software"),
                      QStringLiteral("Emissão: 11/03/2026 14:05")},
           "typed-advance");
    for (const char *fora : {"ZZGRAXARIA", "777"})
        EXPECT_FALSE(digitado.contains(QLatin1String(fora))) << fora;

    // unchecked: the stored advances (500.00) and, with rendering, its 200 kg at 100 = 1333.3333
    w->ckbInformaValorAdiantamento->click();
    w->ckbImprimirGraxaria->setChecked(true);
    exec("UPDATE kelmo_pec.parametros SET imprime_inss = 0, digita_funrural_ordem_compra = 1 WHERE codigo_empresa = 1");
    const QString gravado = pdf(w);
    contem(gravado, {QStringLiteral("ZZBOI ZZGRAXARIA 1 0,00 220,000 200,000 100,00 1.333,33"), QStringLiteral("Descontos 100,00"),
                     QStringLiteral("Adiantamento 500,00"), QStringLiteral("Totais 20 5.820,000 5.300,000 101.533,33"),
                     QStringLiteral("Total Geral 100.933,33")},
           "stored-advance");
    EXPECT_FALSE(gravado.contains(QStringLiteral("ZZ Funrural"))) << "Funrural shown only when the company prints INSS";
}

// Layout B: lot 501/1 alone (N 2700 kg = 180.00 @ at 300 = 54000.0000, Funrural 810.00) and lot
// 502/2 (N 100 @ = 30000 + V 60 @ = 16200, Funrural 693.00), each less the 500.00 advance; one
// receipt for both gives sequence 0 with 100200 - 1503 - 500.
TEST_F(RelatorioAcertoTest, LayoutBPrintsOneStatementPerSequenceOrOneForAll)
{
    layout("B");
    struct Caso { const char *tag; bool unico; QStringList partes; };
    const Caso casos[] = {
        {"one-per-sequence", false,
         {QStringLiteral("Lote / Sequencia: 501 / 1"), QStringLiteral("Lote / Sequencia: 502 / 2"),
          QStringLiteral("ZZBOI ZZNOVILHO 10,00 10 2.700,000 300,00 180,00 54.000,00 18,00"),
          QStringLiteral("Funrural: 810,00"), QStringLiteral("Valor Líquido: 52.690,00"),
          QStringLiteral("ZZBOI ZZVACA 5,00 4 900,000 270,00 60,00 16.200,00 15,00"),
          QStringLiteral("9 2.400,000 160,00 46.200,00 17,78"), QStringLiteral("Média Unitário: 288,7500"),
          QStringLiteral("Funrural: 693,00"), QStringLiteral("Adiantamento 500,00"), QStringLiteral("Valor Líquido: 45.007,00")}},
        {"single-receipt", true,
         {QStringLiteral("Lote / Sequencia: 501"), QStringLiteral("19 5.100,000 340,00 100.200,00"),
          QStringLiteral("Funrural: 1.503,00"), QStringLiteral("Valor Líquido: 98.197,00")}},
    };
    for (const Caso &c : casos) {
        TF_OrdemCompraDetalheRelAdiantamento *w = janela(c.unico);
        w->ckbInformaValorAdiantamento->click();            // the stored advances
        const QString texto = pdf(w);
        contem(texto, c.partes, c.tag);
        EXPECT_FALSE(texto.contains(QStringLiteral("ZZGRAXARIA"))) << c.tag;
        EXPECT_FALSE(texto.contains(QStringLiteral("777"))) << c.tag;
        delete w;
    }
}

TEST_F(RelatorioAcertoTest, VisualizaPreviewsTheCompanyLayoutAndRefusesWithoutOne)
{
    layout("A");
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    QStringList paginas;
    ui::dialogs().setModalHandler([&](QWidget *janelaModal) {
        if (auto *preview = qobject_cast<TF_Preview *>(janelaModal)) {
            EXPECT_EQ(testsupport::deadControls(preview), QStringList());
            if (auto documento = preview->vwrRelatorio->document())
                paginas = documento->pageTexts(0);
        }
    });
    w->B_Visualiza->click();
    EXPECT_TRUE(paginas.join(QLatin1Char(' ')).contains(QStringLiteral("84.000,00"))) << paginas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->findChildren<TF_Preview *>().isEmpty());

    layout(nullptr);
    paginas.clear();
    w->B_Visualiza->click();
    EXPECT_TRUE(paginas.isEmpty());
    EXPECT_EQ(lastMessage(), QStringLiteral("Layout do Acerto não informado nos parâmetros da empresa."));
}

} // namespace

namespace {

// The statement queued by e-mail: the notification row and its attachment read back from a
// second connection, the refusals, and a failure between the rows leaving nothing queued.
class AcertoEmailTest : public RelatorioAcertoTest
{
protected:
    void SetUp() override
    {
        RelatorioAcertoTest::SetUp();
        if (IsSkipped())
            return;
        layout("B");
        proprietario = session->value(QStringLiteral("SELECT id_entidade_proprietario FROM kelmo_pec.ordem_compra_gado "
                                                     "WHERE id_ordem_compra_gado = %1").arg(pendente)).toLongLong();
        const QByteArray onde = QStringLiteral("id_entidade = %1").arg(proprietario).toUtf8();
        keep("kelmo_ven.entidade", "email", onde.constData());
        keep("kelmo.processo_notificacao", "remetente_default", "id_processo_notificacao = 8");
        keep("kelmo.auto_texto", "assunto", "id_processo_notificacao = 8");
        keep("kelmo.auto_texto", "mensagem", "id_processo_notificacao = 8");
        keep("kelmo_fis.empresa", "nome_fantasia");
        keep("kelmo_fis.empresa", "cidade");
        keep("kelmo_fis.empresa", "uf");
        keep("kelmo_fis.empresa", "e_mail_comprador");
        padrao();
        antes = session->value(QStringLiteral("SELECT NVL(MAX(id_notificacao), 0) FROM kelmo.notificacao")).toLongLong();
    }
    void limpa() override
    {
        RelatorioAcertoTest::limpa();
        exec("DELETE FROM kelmo_ven.entidade_email WHERE id_entidade_email BETWEEN 9900000 AND 9999999");
        if (antes >= 0) {
            exec(QStringLiteral("DELETE FROM kelmo.notificacao_anexo WHERE id_notificacao > %1").arg(antes));
            exec(QStringLiteral("DELETE FROM kelmo.notificacao WHERE id_notificacao > %1").arg(antes));
        }
    }
    // The sender, template, company texts and producer e-mails every case starts from.
    void padrao()
    {
        exec("UPDATE kelmo_fis.empresa SET nome_fantasia = 'ZZ FRIGO', cidade = 'Cuiabá', uf = 'MT', e_mail_comprador = 'comprador@zz.test'"
             " WHERE codigo_empresa = 1");
        exec("UPDATE kelmo.processo_notificacao SET remetente_default = 'compras@zz.test' WHERE id_processo_notificacao = 8");
        exec("UPDATE kelmo.auto_texto SET assunto = 'Acerto <DATA_ABATE> <NOME_FANTASIA_EMPRESA>',"
             " mensagem = 'Prezado <NOME_PECUARISTA>, <CIDADE_EMPRESA>/<UF_EMPRESA>' WHERE id_processo_notificacao = 8");
        exec(QStringLiteral("UPDATE kelmo_ven.entidade SET email = ' dono@zz.test ' WHERE id_entidade = %1").arg(proprietario));
        exec("DELETE FROM kelmo_ven.entidade_email WHERE id_entidade_email BETWEEN 9900000 AND 9999999");
        exec(QStringLiteral("INSERT INTO kelmo_ven.entidade_email (id_entidade_email, id_entidade, email, tipo) VALUES"
                            " (9900901, %1, 'pessoal1@zz.test', 'PE'), (9900902, %1, 'comercial@zz.test', 'CO'),"
                            " (9900903, %1, 'pessoal2@zz.test', 'PE')").arg(proprietario));
    }
    // Rows queued since the test began, as another session sees them.
    int queued(const char *tabela)
    {
        testdb::Session outra(QStringLiteral("Outra"));
        return outra.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_notificacao > %2").arg(QLatin1String(tabela)).arg(antes))
            .toInt();
    }
    // What the libraries' private folder holds (files and the subfolders of named files).
    static QStringList arquivosPrivados()
    {
        return QDir(files::privateFolder().path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Clicks "Envia" answering the question.
    void envia(TF_OrdemCompraDetalheRelAdiantamento *w, int resposta = ui::mrYes)
    {
        answer = resposta;
        w->B_Envia->click();
        answer = ui::mrOk;
    }
    qint64 proprietario = 0;
    qint64 antes = -1;
};

TEST_F(AcertoEmailTest, QueuesOneNotificationWithTheStatementPdfReadBackFromASecondConnection)
{
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    EXPECT_TRUE(w->B_Envia->isVisible());
    const QStringList arquivosAntes = arquivosPrivados();
    envia(w);
    ASSERT_EQ(queued("kelmo.notificacao"), 1) << lastMessage().toStdString();
    EXPECT_EQ(lastMessage(), QStringLiteral("Deseja enviar o acerto para o email do Pecuarista?"));

    testdb::Session outra(QStringLiteral("Outra"));
    db::Query n(QStringLiteral("Outra"));
    n.setSql(QStringLiteral("SELECT n.id_notificacao, n.id_processo_notificacao, n.tipo, n.remetente, n.destinatario, n.assunto,"
                            " n.mensagem, n.enviado, n.tabela, n.chave, n.codigo_empresa, n.usuario_criacao,"
                            " n.data_criacao, a.nome_arquivo, a.anexo"
                            "  FROM kelmo.notificacao n JOIN kelmo.notificacao_anexo a ON a.id_notificacao = n.id_notificacao"
                            " WHERE n.id_notificacao > :antes"));
    n.paramByName(QStringLiteral("antes")).setValue(antes);
    n.open();
    ASSERT_EQ(n.recordCount(), 1);
    const auto texto = [&n](const char *campo) { return n.fieldByName(QLatin1String(campo))->asString(); };
    EXPECT_EQ(texto("id_processo_notificacao"), QStringLiteral("8"));
    EXPECT_EQ(texto("tipo"), QStringLiteral("E"));
    EXPECT_EQ(texto("remetente"), QStringLiteral("compras@zz.test"));
    EXPECT_EQ(texto("destinatario"), QStringLiteral("dono@zz.test;pessoal1@zz.test;pessoal2@zz.test"));
    EXPECT_EQ(texto("assunto"), QStringLiteral("Acerto 02/03/2026 ZZ FRIGO"));
    EXPECT_EQ(texto("mensagem"), QStringLiteral("Prezado %1, Cuiabá/MT").arg(session->value(
                                     QStringLiteral("SELECT nome FROM kelmo_ven.entidade WHERE id_entidade = %1").arg(proprietario)).toString()));
    EXPECT_EQ(texto("enviado"), QStringLiteral("0"));
    EXPECT_EQ(texto("tabela"), QStringLiteral("KELMO_PEC.LOTE_ABATE"));
    EXPECT_EQ(texto("chave"), QStringLiteral("0"));
    EXPECT_EQ(texto("codigo_empresa"), QStringLiteral("1"));
    EXPECT_EQ(texto("usuario_criacao"), qEnvironmentVariable("BRELVEX_DB_USER").toUpper());
    EXPECT_EQ(texto("nome_arquivo"), QStringLiteral("ACERTO_OC9900010.PDF"));

    // the stored bytes are the statement: pdftotext reads layout B's values from them
    QTemporaryDir dir;
    QFile arquivo(dir.filePath(QStringLiteral("lido.pdf")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    const QByteArray bytes = n.fieldByName(QStringLiteral("anexo"))->asBytes();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    arquivo.write(bytes);
    arquivo.close();
    const QString lido = reporttest::pdfTextFolded(arquivo.fileName());
    EXPECT_TRUE(lido.contains(QStringLiteral("Valor Líquido: 52.690,00"))) << lido.toStdString();
    n.close();

    // no file of the e-mail is left behind
    EXPECT_EQ(arquivosPrivados(), arquivosAntes);
}

TEST_F(AcertoEmailTest, SenderRecipientAndSubjectRules)
{
    struct Caso { const char *tag; const char *preparo; int filas; const char *campo; QString esperado; };
    const Caso casos[] = {
        {"no-subject-gets-the-fixed-one", "UPDATE kelmo.auto_texto SET assunto = NULL WHERE id_processo_notificacao = 8", 1,
         "assunto", QStringLiteral("Falha envio/estrutura Integração Safe Trace")},
        {"no-template-sender-takes-the-buyer", "UPDATE kelmo.processo_notificacao SET remetente_default = NULL"
                                               " WHERE id_processo_notificacao = 8", 1, "remetente", QStringLiteral("comprador@zz.test")},
        {"only-personal-emails", "UPDATE kelmo_ven.entidade SET email = NULL WHERE id_entidade = %1", 1, "destinatario",
         QStringLiteral("pessoal1@zz.test;pessoal2@zz.test")},
        {"own-email-alone-ends-in-semicolon", "DELETE FROM kelmo_ven.entidade_email WHERE id_entidade = %1", 1, "destinatario",
         QStringLiteral("dono@zz.test;")},
        {"no-sender-refused", "UPDATE kelmo.processo_notificacao SET remetente_default = NULL WHERE id_processo_notificacao = 8;"
                              "UPDATE kelmo_fis.empresa SET e_mail_comprador = NULL WHERE codigo_empresa = 1", 0, nullptr,
         QStringLiteral("É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> Parâmetros Internet ->  "
                        "E-Mail Setor Compras)")},
        {"no-recipient-refused", "UPDATE kelmo_ven.entidade SET email = '  ' WHERE id_entidade = %1;"
                                 "UPDATE kelmo_ven.entidade_email SET tipo = 'CO' WHERE id_entidade = %1", 0, nullptr,
         QStringLiteral("Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado\r\nnos Dados Gerais da "
                        "Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails\r\ncadastrados.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        padrao();
        for (const QString &sql : QString::fromUtf8(c.preparo).split(QLatin1Char(';')))
            exec(sql.arg(proprietario));
        TF_OrdemCompraDetalheRelAdiantamento *w = janela();
        envia(w);
        EXPECT_EQ(queued("kelmo.notificacao"), c.filas);
        EXPECT_EQ(queued("kelmo.notificacao_anexo"), c.filas);
        if (c.campo)
            EXPECT_EQ(session->value(QStringLiteral("SELECT %1 FROM kelmo.notificacao WHERE id_notificacao > %2")
                                         .arg(QLatin1String(c.campo)).arg(antes)).toString(), c.esperado);
        else
            EXPECT_EQ(lastMessage(), c.esperado);
        delete w;
        exec(QStringLiteral("DELETE FROM kelmo.notificacao_anexo WHERE id_notificacao > %1").arg(antes));
        exec(QStringLiteral("DELETE FROM kelmo.notificacao WHERE id_notificacao > %1").arg(antes));
    }
}

TEST_F(AcertoEmailTest, NoAnswerOrAFailureBetweenTheRowsQueuesNothing)
{
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    const QStringList arquivosAntes = arquivosPrivados();
    envia(w, ui::mrNo);
    EXPECT_EQ(queued("kelmo.notificacao"), 0);

    for (int quebra : {1, 2}) {                             // after the notification row, after the attachment
        SCOPED_TRACE(quebra);
        int gravadas = 0;
        w->email().aposGravarLinha = [&] {
            if (++gravadas == quebra)
                throw db::Error(QStringLiteral("falha de teste"));
        };
        envia(w);
        EXPECT_EQ(lastMessage(), QStringLiteral("Erro ao gerar Notificação. Erro: falha de teste"));
        EXPECT_EQ(queued("kelmo.notificacao"), 0);
        EXPECT_EQ(queued("kelmo.notificacao_anexo"), 0);
    }
    w->email().aposGravarLinha = {};
    envia(w);
    EXPECT_EQ(queued("kelmo.notificacao"), 1);
    EXPECT_EQ(queued("kelmo.notificacao_anexo"), 1);
    EXPECT_EQ(arquivosPrivados(), arquivosAntes);
}

} // namespace
