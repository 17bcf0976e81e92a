// The field rules of the title window on the list's row: the title number's characters, the
// local net value, the charges and discounts that exclude each other, the header exits with their
// messages, and the rules as the window runs them when an edit is left.
#include "TituloPagarFixture.h"

#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"
#include "payables/detail/TituloPagarCampos.h"
#include "payables/detail/TituloPagarRegras.h"
#include "payables/history/TF_Titulo_Pagar_Detalhe_Historico.h"
#include "support/QtPrinters.h"

#include <QLabel>

using titulos::Campos;

// The rule takes a plain string, so this case needs no fixture or row. It replaces by a fixed
// choice of characters, not by a general accent strip. In "NF$Ãç1" the dollar becomes a full stop,
// the tilde goes and the cedilla stays, giving "NF.Aç1". Likewise Å and Ñ pass unchanged in the
// last row.
TEST(TituloPagarCampos, TitleNumberLosesAccentsAndSigns)
{
    struct Caso
    {
        const char *tag;
        QString numero, esperado;
    };
    const Caso casos[] = {
        {"dollar-tilde-a-cedilla", QStringLiteral("NF$Ãç1"), QStringLiteral("NF.Aç1")},
        {"signs-become-full-stops", QStringLiteral("@^`~ªº´"), QStringLiteral(".......")},
        {"vowels-lose-accents", QStringLiteral("ÁÉÍÓÚáéíóúÂÊÔâêôÜü"), QStringLiteral("AEIOUaeiouAEOaeoUu")},
        {"kept-as-typed", QStringLiteral("ÇÅÆÐÑ×Ø-12/A"), QStringLiteral("ÇÅÆÐÑ×Ø-12/A")},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row by its
    // tag.
    for (const Caso &c : casos)
        EXPECT_EQ(Campos::limpaNumero(c.numero), c.esperado) << c.tag;
}

// Tests of single rules write values into the list's row with set, call a Campos rule on q() and
// read the outcome with get, so no window opens. The tests that need the window install onModal
// first and then call B_AlteraClick, because that call does not return until the window has
// closed.
class TituloPagarCamposTest : public TituloPagarLinhaTest
{
protected:
    // This clean-up runs before the base class's, while session and list can still be used. The
    // session check skips the statements in a test that has no connection.
    void TearDown() override
    {
        if (session) {
            // The accounts go before the entities because an account row names entities in
            // id_entidade and id_entidade_favorecido. The suppliers stay and have the three
            // columns these tests change put back to NULL.
            for (const char *limpa : {"UPDATE kelmo_mat.fornecedor SET situacao = NULL, id_entidade = NULL, bloqueado = NULL"
                                      " WHERE codigo_fornecedor >= 99500",
                                      "DELETE FROM kelmo_fin.conta_corrente_entidade WHERE id_conta_corrente_entidade >= 880000",
                                      "DELETE FROM kelmo_ven.entidade WHERE id_entidade >= 880000"})
                session->exec(QString::fromLatin1(limpa));
        }
        // An ASSERT that fails leaves the test body before its own cancel(), so a row may still be
        // in edit mode here.
        if (list && list->Q_TituloPagar.isEditing())
            list->Q_TituloPagar.cancel();
        TituloPagarLinhaTest::TearDown();
    }
    // The row in edit mode with every charge and discount cleared.
    void limpo(double valor)
    {
        // The caller must cancel() the row afterwards. DATA_VENCIMENTO_ORIGINAL is left alone: the
        // cases with a fine or daily interest set it themselves, and with those at 0 a late title
        // costs nothing more.
        q().edit();
        for (const char *campo : {"MULTA", "JUROS_MULTA", "MORA_DIARIA", "JUROS_MORA", "VALOR_JUROS", "DESCONTO", "DESCONTO_DIARIO",
                                  "ABATIMENTO", "TAXA_BOLETO"})
            set(campo, 0.0);
        set("VALOR", valor);
        set("DATA_BAIXA", QVariant());
        set("DATA_DESCONTO", QVariant());
        set("DESC_TIPO_DESCONTO", QStringLiteral("$"));
    }
    // The answer to a message that offers more than OK. The responders read it when the message
    // appears, so a callback can change it just before it clicks a button.
    int resposta = ui::mrNo;
};

// The net value depends on the day it is asked for, so the test passes a fixed Monday instead of
// relying on the current date. The weekday matters: a due date on a weekend counts as met on the
// Monday.
TEST_F(TituloPagarCamposTest, LocalNetValue)
{
    const QDate segunda(2026, 12, 14), sabado(2026, 12, 12), sexta(2026, 12, 11);
    struct Caso
    {
        const char *tag;
        std::function<void()> muda;
        double esperado;
    };
    auto data = [](QDate d) { return QVariant(QDateTime(d, QTime(0, 0))); };
    // Traced from a value of 1000: Saturday's title is on time, so it stays 1000; Friday's is
    // three days late, 1000 + 20 + 3 × 1.5 = 1024.5. With an abatement, 1000 - 10 - 5 = 985 and
    // the daily discount is left out; without it, 1000 - 5 - 3 × 1 = 992 for three days in
    // advance. The percentage is taken from the full value, 1000 - 100 - 20 = 880, where 2% of 900
    // would give 882. Without a due date the fine of 20 is ignored, but 4 + 3.5 is added.
    const Caso casos[] = {
        {"monday-after-a-saturday-due-date-no-charges",
         [&] {
             set("DATA_VENCIMENTO_ORIGINAL", data(sabado));
             set("MULTA", 20.0);
             set("MORA_DIARIA", 1.5);
         },
         1000},
        {"monday-after-a-friday-due-date-three-days-late",
         [&] {
             set("DATA_VENCIMENTO_ORIGINAL", data(sexta));
             set("MULTA", 20.0);
             set("MORA_DIARIA", 1.5);
         },
         1024.5},
        {"abatement-takes-the-discount-not-the-daily-one",
         [&] {
             set("DATA_VENCIMENTO_ORIGINAL", data(segunda.addDays(3)));
             set("ABATIMENTO", 10.0);
             set("DESCONTO", 5.0);
             set("DATA_DESCONTO", data(segunda));
             set("DESCONTO_DIARIO", 1.0);
         },
         985},
        {"without-abatement-both-discounts",
         [&] {
             set("DATA_VENCIMENTO_ORIGINAL", data(segunda.addDays(3)));
             set("DESCONTO", 5.0);
             set("DATA_DESCONTO", data(segunda));
             set("DESCONTO_DIARIO", 1.0);
         },
         992},
        {"percent-discount-of-the-value-not-the-abated-value",
         [&] {
             set("ABATIMENTO", 100.0);
             set("DESCONTO", 2.0);
             set("DESC_TIPO_DESCONTO", QStringLiteral("%"));
             set("DATA_DESCONTO", data(segunda));
         },
         880},
        {"expired-discount-not-taken",
         [&] {
             set("DESCONTO", 5.0);
             set("DATA_DESCONTO", data(sexta));
         },
         1000},
        {"no-original-due-date-no-fine-but-the-bank-fee",
         [&] {
             set("DATA_VENCIMENTO_ORIGINAL", QVariant());
             set("MULTA", 20.0);
             set("VALOR_JUROS", 4.0);
             set("TAXA_BOLETO", 3.5);
         },
         1007.5},
        {"settled-title-is-worth-nothing", [&] { set("DATA_BAIXA", data(sexta)); }, 0},
    };
    for (const Caso &c : casos) {
        // limpo must come before muda, since it clears the fields a case sets. The cancel() at the
        // end of the round drops the case's due date too, which limpo does not reset.
        limpo(1000);
        c.muda();
        EXPECT_DOUBLE_EQ(Campos::ValorLiquidoLocal(q(), segunda), c.esperado) << c.tag;
        q().cancel();
    }
}

TEST_F(TituloPagarCamposTest, ChargesAndDiscountsExcludeEachOther)
{
    limpo(1000);
    set("JUROS_MULTA", 2.0);
    // The fine comes from JUROS_MULTA and VALOR: 2% of 1000 is 20. After VALOR becomes 2000 the
    // same percentage gives 40, so the rule must run again after the value changes.
    Campos::multaPercentual(q());
    EXPECT_DOUBLE_EQ(get("MULTA").toDouble(), 20);
    set("VALOR", 2000.0);
    Campos::multaPercentual(q());
    EXPECT_DOUBLE_EQ(get("MULTA").toDouble(), 40) << "a new value recomputes the fine from its percentage";

    set("MORA_DIARIA", 3.0);
    set("JUROS_MORA", 0.1);
    set("VALOR_JUROS", 7.0);
    // A fixed interest value of 7 and interest by the day cannot stand together, so this rule sets
    // both MORA_DIARIA and JUROS_MORA to 0, the amount and the percentage it comes from.
    Campos::valorJuros(q());
    EXPECT_DOUBLE_EQ(get("MORA_DIARIA").toDouble(), 0) << "an interest value clears the daily interest";
    EXPECT_DOUBLE_EQ(get("JUROS_MORA").toDouble(), 0);
    set("JUROS_MORA", 0.1);
    // The opposite direction: 0.1% of 2000 gives 2 a day, and the 7 in VALOR_JUROS goes to 0.
    Campos::moraPercentual(q());
    EXPECT_DOUBLE_EQ(get("MORA_DIARIA").toDouble(), 2);
    EXPECT_DOUBLE_EQ(get("VALOR_JUROS").toDouble(), 0) << "an interest percentage clears the interest value";

    set("DESCONTO", 5.0);
    set("DATA_DESCONTO", QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    set("DESCONTO_DIARIO", 1.0);
    // The fixed discount is dropped together with its limit date, which becomes null and not
    // merely a past day. The next step types the fixed discount again to test the reverse.
    Campos::descontoDiario(q());
    EXPECT_DOUBLE_EQ(get("DESCONTO").toDouble(), 0) << "a daily discount clears the fixed one and its date";
    EXPECT_TRUE(db::isNull(get("DATA_DESCONTO")));
    set("DESCONTO", 5.0);
    EXPECT_TRUE(Campos::descontoFixo(q()));
    EXPECT_DOUBLE_EQ(get("DESCONTO_DIARIO").toDouble(), 0) << "a fixed discount clears the daily one";

    set("DATA_VENCIMENTO", QDateTime(QDate(2026, 12, 10), QTime(0, 0)));
    set("DATA_DESCONTO", QDateTime(QDate(2026, 12, 11), QTime(0, 0)));
    // The limit of 11 December is one day after the due date of 10 December. The rule reports that
    // by returning true, clears the limit and shows the message checked below.
    EXPECT_TRUE(Campos::descontoAposVencimento(q()));
    EXPECT_TRUE(db::isNull(get("DATA_DESCONTO")));
    EXPECT_EQ(ui::dialogs().shown().last().text, QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a "
                                                                "Data de Vencimento do Título!"));
    q().cancel();
}

TEST_F(TituloPagarCamposTest, HeaderExitsRefuseWithTheirMessages)
{
    entidadesDosFornecedores(false);
    // Both suppliers are marked active themselves, so the refusal of 99502 has to come from its
    // entity and not from the supplier row.
    session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET situacao = 'A' WHERE codigo_fornecedor IN (99501, 99502)"));
    struct Caso
    {
        const char *tag;
        // A rule puts the value in the row and then runs the exit, as leaving the edit would.
        // mensagemDe gives back the text shown, and an empty string means the exit accepted the
        // value.
        std::function<void()> regra;
        QString mensagem;
    };
    const Caso casos[] = {
        {"species-left-empty",
         [&] {
             set("CODIGO_ESPECIE", QVariant());
             Campos::especieSaida(q());
         },
         QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!")},
        {"species-not-granted",
         [&] {
             set("CODIGO_ESPECIE", QStringLiteral("TNL"));
             Campos::especieSaida(q());
         },
         QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!")},
        {"species-granted",
         [&] {
             set("CODIGO_ESPECIE", QStringLiteral("TDP"));
             Campos::especieSaida(q());
         },
         QString()},
        {"supplier-of-an-inactive-entity",
         [&] {
             set("CODIGO_FORNECEDOR", 99502);
             Campos::fornecedorSaida(q());
         },
         QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"blocked-supplier",
         [&] {
             // The block is written after the loop has started, so the rule must find it in the
             // database when the exit runs. The loop removes it after each case.
             session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET bloqueado = 1 WHERE codigo_fornecedor = 99501"));
             set("CODIGO_FORNECEDOR", 99501);
             Campos::fornecedorSaida(q());
         },
         QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado")},
        {"payee-without-an-account",
         [&] {
             set("CODIGO_FAVORECIDO", 99502);
             // No account is inserted for this payee. The next test gives 99502 an account and
             // calls entidadesDosFornecedores without false, and there the same exit shows no
             // message.
             Campos::favorecidoSaida(q());
         },
         QStringLiteral("Favorecido inválido, ou não ativo no Sistema!")},
    };
    for (const Caso &c : casos) {
        q().edit();
        EXPECT_EQ(mensagemDe(c.regra), c.mensagem) << c.tag;
        q().cancel();
        session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET bloqueado = NULL WHERE codigo_fornecedor >= 99500"));
    }
    // The exit for company 77 fails with an exception, not with a message. The edit() is inside
    // the block that throws, so the cancel() after it puts the row back.
    EXPECT_THROW(
        {
            q().edit();
            set("CODIGO_EMPRESA", 77);
            Campos::empresaSaida(q(), "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA");
        },
        db::Error);
    q().cancel();
}

TEST_F(TituloPagarCamposTest, PayeeAccountFillsItsBankDataAndDocumentMask)
{
    entidadesDosFornecedores();
    // The account's key is above 880000, which is the range TearDown deletes. The branch and
    // account numbers are stored apart from their check digits, and the exit must join them with a
    // hyphen: '4321' and '0' become 4321-0.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade,"
                                 " id_entidade_favorecido, codigo_banco, agencia, digito_agencia, conta, digito_conta, tipo_pessoa_favorecido)"
                                 " VALUES (880007, 880001, 880002, 1, '4321', '0', '55667', '8', 'J')"));
    q().edit();
    set("CODIGO_FAVORECIDO", 99502);
    EXPECT_EQ(mensagemDe([&] { Campos::favorecidoSaida(q()); }), QString());
    EXPECT_EQ(get("RAZAO_FAVORECIDO").toString(), QStringLiteral("PECUARIA OURO FINO"));
    EXPECT_EQ(get("CODIGO_AGENCIA_FAV").toString(), QStringLiteral("4321-0"));
    EXPECT_EQ(get("CONTA_CORRENTE_FAV").toString(), QStringLiteral("55667-8"));
    EXPECT_TRUE(get("BANCO_FAV").toString().startsWith(QStringLiteral("1-")));
    EXPECT_EQ(get("TIPO_PESSOA_FAVORECIDO_CCE").toString(), QStringLiteral("J"));

    TF_Titulo_Pagar_Detalhe *d = F_Titulo_Pagar_Detalhe;
    ASSERT_NE(d, nullptr);
    // The window is not open, so the test asks it to adjust the document itself. Person type J
    // gives the CNPJ label and mask; after the row changes to F, a second call gives the CPF
    // label.
    d->ajustaDocumentoFavorecido();
    EXPECT_EQ(d->lblCNPJ->text(), QStringLiteral("CNPJ"));
    EXPECT_EQ(d->edtCgcFavorecido->text(), QStringLiteral("55.666.777/0001-88"));
    set("TIPO_PESSOA_FAVORECIDO_CCE", QStringLiteral("F"));
    d->ajustaDocumentoFavorecido();
    EXPECT_EQ(d->lblCNPJ->text(), QStringLiteral("CPF"));
    q().cancel();
}

// Leaving the fine percentage in the window recomputes the fine and the net value.
TEST_F(TituloPagarCamposTest, WindowRunsTheRuleOfTheEditLeft)
{
    // The checks inside onModal run only if the window opens. Without this flag a window that
    // stays shut would let the test pass with nothing checked.
    bool aberta = false;
    onModal = [this, &aberta](QWidget *w) {
        auto *d = qobject_cast<TF_Titulo_Pagar_Detalhe *>(w);
        if (!d)
            return;
        aberta = true;
        activate(d);
        // Selecting the whole text makes the typed 2 replace it. Moving the focus to the next edit
        // is what leaves this one and starts its rule, so a fine of 2 after it also shows a title
        // worth 100.
        d->dbMultaPerc->setFocus();
        d->dbMultaPerc->selectAll();
        QTest::keyClicks(d->dbMultaPerc, QStringLiteral("2"));
        d->edtMoraDiaria->setFocus();
        EXPECT_DOUBLE_EQ(get("MULTA").toDouble(), 2);
        EXPECT_DOUBLE_EQ(get("VALOR_LIQUIDO").toDouble(), Campos::ValorLiquidoLocal(q()));
        resposta = ui::mrNo;
        d->B_Sair->click();
    };
    // The responder must be in place before the window opens, since the close question appears
    // while B_AlteraClick is still running.
    ui::dialogs().setResponder([this](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : resposta; });
    list->B_AlteraClick();
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TituloPagarCamposTest, EntryNoteTitleTakesTheUsersCollectionCompany)
{
    q().edit();
    set("ORIGEM", QStringLiteral("D"));
    // The result has three states: no value when the rule does not apply to the origin, false when
    // nothing is configured for the user, and true when a company was found.
    EXPECT_EQ(Campos::DefineLocalCobranca(q()), std::nullopt) << "only entry-note titles";
    set("ORIGEM", QStringLiteral("M"));
    EXPECT_EQ(Campos::DefineLocalCobranca(q()), std::optional<bool>(false)) << "none configured: the collection company stays open";
    // The user is written in lower case and the rule must still find the row, whatever case
    // usuario has.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.parametro_local_cobranca (codigo_empresa, usuario, codigo_empresa_local)"
                                 " VALUES (1, '%1', 3)").arg(usuario.toLower()));
    set("CODIGO_EMPRESA_LOCAL", 0);
    EXPECT_EQ(Campos::DefineLocalCobranca(q()), std::optional<bool>(true));
    EXPECT_EQ(get("CODIGO_EMPRESA_LOCAL").toInt(), 3);
    set("CODIGO_EMPRESA_LOCAL", 1);
    Campos::DefineLocalCobranca(q());
    EXPECT_EQ(get("CODIGO_EMPRESA_LOCAL").toInt(), 1) << "an edited title keeps a collection company it has";
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.parametro_local_cobranca WHERE codigo_empresa = 1"));
    q().cancel();
}

// The exchange closing is a foreign-currency title's: a national title being edited loses one it
// still carries.
TEST_F(TituloPagarCamposTest, ExchangeClosingOnlyForAForeignCurrency)
{
    const qint64 nacional = session->value(QStringLiteral("SELECT moeda_nacional FROM kelmo.config_kelmo")).toLongLong();
    // This gives the title the national currency together with a closing, a pair the window must
    // not keep. The list is then searched again so that its row carries it.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET codigo_indice = %1, data_fechamento_cambio = SYSDATE,"
                                 " valor_fechamento_cambio = 5.2 WHERE sequencial_titulo_pagar = 990001").arg(nacional));
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_TRUE(q().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    bool aberta = false;
    onModal = [&](QWidget *w) {
        auto *d = qobject_cast<TF_Titulo_Pagar_Detalhe *>(w);
        if (!d)
            return;
        aberta = true;
        EXPECT_TRUE(d->pnlFechamentoCambio->isHidden());
        // Nothing has been typed yet, so opening the title for a change is enough to clear the
        // closing.
        EXPECT_TRUE(db::isNull(get("DATA_FECHAMENTO_CAMBIO")));
        EXPECT_DOUBLE_EQ(get("VALOR_FECHAMENTO_CAMBIO").toDouble(), 0);
        EXPECT_TRUE(d->historicoPagamento->pCotacao->isHidden());
        set("CODIGO_INDICE", nacional + 1);
        d->edtMoeda->onExit(d->edtMoeda);                  // leaving the currency: the closing and the summary's panels follow
        // isHidden looks at the panel's own state, so the check holds even when the panel sits on
        // a page that is not showing.
        EXPECT_FALSE(d->pnlFechamentoCambio->isHidden());
        EXPECT_FALSE(d->historicoPagamento->pCotacao->isHidden());
        EXPECT_FALSE(d->historicoPagamento->pMoedaEstrangeira->isHidden());
        resposta = ui::mrNo;
        d->B_Sair->click();
    };
    ui::dialogs().setResponder([this](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : resposta; });
    list->B_AlteraClick();
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
