// The rules of the title list's row on the stand-in: the defaults of a new title, the checks
// before it is stored (one table of cases, each with its message), the issue-date window, the
// delete rules, and a value typed in the title window read back over another connection.
#include "TituloPagarFixture.h"

#include "frame/SharedRoutines.h"
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"
#include "payables/detail/TituloPagarRegras.h"
#include "support/TestDb.h"

using titulos::Regras;

class TituloPagarRegrasTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        if (IsSkipped())
            return;
        addTitulo(990001, "R-1", 99501, 5, 100);
        showList();
        status(true, true, true);
        ui::guarded([&] { list->B_PesquisaClick(); });
        ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    }
    void TearDown() override
    {
        if (session) {
            session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_aprovacao WHERE sequencial_titulo_pagar >= 990000"));
            session->exec(QStringLiteral("DELETE FROM kelmo_fis.parametro_contabil WHERE nome = 'p$dias_emissao_titulo_avulso'"));
            session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET situacao = NULL WHERE codigo_fornecedor >= 99500"));
        }
        kept.clear();
        TituloPagarTest::TearDown();
    }
    db::Query &q() { return list->Q_TituloPagar; }
    void set(const char *campo, const QVariant &valor) { q().fieldByName(QString::fromLatin1(campo))->setValue(valor); }
    QVariant get(const char *campo) { return q().fieldByName(QString::fromLatin1(campo))->value(); }
    QDate dia(int deslocamento) { return QDate::fromString(hoje, Qt::ISODate).addDays(deslocamento); }
    // A new title that passes every rule, not yet posted.
    void novoValido()
    {
        q().insert();
        set("CODIGO_EMPRESA", 1);
        set("CODIGO_EMPRESA_LOCAL", 1);
        set("CODIGO_ESPECIE", QStringLiteral("TDP"));
        set("NUMERO_TITULO", QStringLiteral("R-NOVO"));
        set("CODIGO_FORNECEDOR", 99501);
        set("CODIGO_INDICE", 1);
        set("VALOR", 10.0);
        set("DATA_EMISSAO", QDateTime(dia(0), QTime()));
        set("DATA_VENCIMENTO", QDateTime(dia(10), QTime()));
    }
    // The message of a refused post, empty when the post went through.
    QString posta()
    {
        const qsizetype antes = ui::dialogs().shown().size();
        try {
            q().post();
        } catch (const db::SilentAbort &) {
            return ui::dialogs().shown().size() > antes ? ui::dialogs().shown().last().text : QStringLiteral("<silent>");
        }
        return QString();
    }
    std::vector<std::unique_ptr<testdb::KeepValue>> kept;
};

TEST_F(TituloPagarRegrasTest, NewTitleTakesItsDefaults)
{
    // "TIT" comes before any other species released to the user ("DUP" would come first)
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
                                 " VALUES (99903, 'TIT', 'TITULO TESTE')"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo_usuario (sequencial_especie_titulo, usuario)"
                                 " VALUES (99903, '%1')").arg(usuario));
    q().insert();
    EXPECT_GT(get("SEQUENCIAL_TITULO_PAGAR").toLongLong(), 0);
    EXPECT_EQ(get("CODIGO_EMPRESA"), EmpresaAtual()) << "the company box on all companies gives the current company";
    EXPECT_EQ(get("ORIGEM").toString(), QStringLiteral("D"));
    EXPECT_EQ(get("USUARIO_CRIACAO").toString(), UsuarioBanco()) << "a user limited to his own titles sees the new one";
    EXPECT_EQ(get("CODIGO_USUARIO").toLongLong(), CodigoUsuarioBanco());
    EXPECT_EQ(get("CODIGO_ESPECIE").toString(), QStringLiteral("TIT"));
    EXPECT_EQ(get("TIPO_DESCONTO").toString(), QStringLiteral("P"));
    EXPECT_EQ(get("DESC_TIPO_DESCONTO").toString(), QStringLiteral("%"));
    for (const char *zero : {"VALOR", "VALOR_PAGO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "JUROS_MULTA", "VALOR_JUROS", "TAXA_BOLETO"})
        EXPECT_EQ(get(zero).toDouble(), 0.0) << zero;
    EXPECT_EQ(get("DATA_EMISSAO").toDate(), QDate::currentDate());
    q().cancel();
}

TEST_F(TituloPagarRegrasTest, StoreRulesRefuseWithTheirMessagesAndKeepTheRow)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_fis.parametro_contabil (nome, valor_n) VALUES ('p$dias_emissao_titulo_avulso', 5)"));
    struct Caso
    {
        const char *tag;
        std::function<void()> muda;
        QString mensagem;                                   // empty: stored
    };
    const Caso casos[] = {
        {"valid-title-is-stored", [] {}, QString()},
        {"unknown-supplier", [&] { set("CODIGO_FORNECEDOR", 99599); }, Regras::msgFornecedorInexistente},
        {"inactive-supplier",
         [&] { session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET situacao = 'I' WHERE codigo_fornecedor = 99501")); },
         Regras::msgFornecedorInativo},
        {"company-not-allowed", [&] { set("CODIGO_EMPRESA", 77); }, Regras::msgEmpresa},
        {"collecting-company-not-allowed", [&] { set("CODIGO_EMPRESA_LOCAL", 77); }, Regras::msgLocal},
        {"discount-without-its-date", [&] { set("DESCONTO", 5.0); }, Regras::msgDescontoSemData},
        {"species-not-released", [&] { set("CODIGO_ESPECIE", QStringLiteral("TNL")); }, Regras::msgEspecie},
        {"issue-date-five-days-back-is-inside", [&] { set("DATA_EMISSAO", QDateTime(dia(-5), QTime())); }, QString()},
        {"issue-date-six-days-back-is-outside", [&] { set("DATA_EMISSAO", QDateTime(dia(-6), QTime())); },
         Regras::msgDataEmissao + QLatin1Char('\r') + QStringLiteral(" Informe uma data entre ")
             + dia(-5).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ") + dia(0).toString(QStringLiteral("dd/MM/yyyy"))},
        {"advance-title-has-no-issue-window",
         [&] {
             set("ORIGEM", QStringLiteral("A"));
             set("DATA_EMISSAO", QDateTime(dia(-30), QTime()));
         },
         QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        novoValido();
        c.muda();
        EXPECT_EQ(posta(), c.mensagem);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(q().state(), db::DataSetState::Browse);
            q().cancelUpdates();
        } else {
            EXPECT_EQ(q().state(), db::DataSetState::Insert) << "the row stays for the user to mend";
            q().cancel();
        }
        session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET situacao = NULL WHERE codigo_fornecedor = 99501"));
    }
}

TEST_F(TituloPagarRegrasTest, DeleteRulesProtectOriginsAndApprovedTitles)
{
    kept.push_back(std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo.config_kelmo"), QStringLiteral("aprovacao_pagamento"),
                                                       QStringLiteral("1 = 1")));
    session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET aprovacao_pagamento = 1"));
    struct Caso
    {
        const char *tag;
        const char *origem;
        const char *aprovacao;                              // a row of this type, or none
        QString vOrigem;
        QString mensagem;
    };
    const Caso casos[] = {
        {"advance-title-only-from-its-window", "A", nullptr, QString(), Regras::msgOrigemProtegida},
        {"entry-note-title-only-from-its-window", "M", nullptr, QString(), Regras::msgOrigemProtegida},
        {"conversion-deletes-its-own", "O", nullptr, QStringLiteral("O"), QString()},
        {"approved", "D", "A", QString(), Regras::msgAprovado},
        {"endorsed", "D", "V", QString(), Regras::msgVistado},
        {"refused", "D", "R", QString(), Regras::msgReprovado},
        {"other-expenses-without-approval", "D", nullptr, QString(), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_aprovacao WHERE sequencial_titulo_pagar = 990001"));
        if (c.aprovacao)
            session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data) "
                                         "VALUES (990001, '%1', 'X', SYSDATE)").arg(QLatin1String(c.aprovacao)));
        q().edit();
        set("ORIGEM", QString::fromLatin1(c.origem));
        q().post();
        const qsizetype antes = ui::dialogs().shown().size();
        QString mensagem;
        try {
            Regras::antesDeExcluir(q(), c.vOrigem);
        } catch (const db::SilentAbort &) {
            mensagem = ui::dialogs().shown().size() > antes ? ui::dialogs().shown().last().text : QStringLiteral("<silent>");
        }
        EXPECT_EQ(mensagem, c.mensagem);
        q().cancelUpdates();
    }
}

TEST_F(TituloPagarRegrasTest, ValueTypedInTheTitleWindowIsReadBackFromAnotherConnection)
{
    onModal = [this](QWidget *w) {
        auto *d = qobject_cast<TF_Titulo_Pagar_Detalhe *>(w);
        if (!d)
            return;
        activate(d);
        d->dbdtDocumento->setFocus();
        d->dbdtDocumento->selectAll();
        QTest::keyClicks(d->dbdtDocumento, QStringLiteral("DOC-77"));
        d->edtDespesas->setFocus();
        d->edtDespesas->selectAll();
        QTest::keyClicks(d->edtDespesas, QStringLiteral("12"));
        d->B_Grava->click();
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    testdb::Session outra(QStringLiteral("Other_Base"));
    EXPECT_EQ(outra.value(QStringLiteral("SELECT documento FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 990001")).toString(),
              QStringLiteral("DOC-77"));
    EXPECT_EQ(outra.value(QStringLiteral("SELECT despesas FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 990001")).toDouble(),
              12.0);
}
