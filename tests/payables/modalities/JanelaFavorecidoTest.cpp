// The payee's account on the modality window's bank tabs: the account's bank as each bank's
// layout treats an empty or unregistered bank, and the locks of a payee that is the title's
// favored party.
#include "JanelaModalidadeFixture.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "platform/widgets/Edits.h"
#include "support/DeadControls.h"

#include <QAbstractButton>
#include <QComboBox>

using namespace modalidade;

// These tests open the modality window on a new or a stored record and read what it does to the
// payee. A test puts its steps in `passos`, sets `favorecido` and `tituloCampos`, then calls
// NovoRegistro or alteraRegistro, which shows the window and runs the steps. The steps change
// fields, call exit handlers or choose a form, copy what they see into the test's locals and end
// with B_Sair; the comparisons after the call read those locals. Bank rows and the user's right
// are real database rows, so they have to be in place before the window opens.
class JanelaFavorecidoTest : public JanelaModalidadeTest
{
protected:
    // The sub-tab bank test inserts bank 9581 and has no deletion of its own; it relies on this
    // one, so the number here and the number there must stay the same.
    void cleanUp() override
    {
        JanelaModalidadeTest::cleanUp();
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.banco WHERE codigo_banco = 9581"));
    }
    void SetUp() override
    {
        JanelaModalidadeTest::SetUp();
        // A skip or a fatal failure in the base's SetUp returns from that function only, and
        // control comes back here. Without this test the next lines would use a null session.
        if (!session)
            return;
        // It has to be made before semAlteracao runs, because semAlteracao deletes the very rows
        // this condition selects. The condition is the one in kDoUsuario without its WHERE, so the
        // two must be changed together.
        m_direitos = std::make_unique<testdb::KeepRows>(*session, QStringLiteral("kelmo.direito_usuario"),
                                                        QStringLiteral("usuario = kelmo.usuario_sessao()"));
        semAlteracao(QStringLiteral("0"));                 // the write-back button is enabled with the update right
    }
    void TearDown() override
    {
        // The keeper was built on the session, so it goes before the base's tear-down. When SetUp
        // returned early the pointer is empty and the reset does nothing.
        m_direitos.reset();
        JanelaModalidadeTest::TearDown();
    }
    // The session user's update right, as the ERP keeps it (NO_UPDATE 1: not allowed).
    void semAlteracao(const QString &valor)
    {
        // Deleting first leaves the user with exactly one row whatever was there before, so the
        // value inserted next is the one that counts.
        session->exec(QStringLiteral("DELETE FROM kelmo.direito_usuario") + kDoUsuario);
        // `valor` goes into the statement without quotes, as SQL text: "1" and "0" become numbers
        // and "NULL" a real null, which the last test depends on.
        session->exec(QStringLiteral("INSERT INTO kelmo.direito_usuario (usuario, no_update) VALUES (kelmo.usuario_sessao(), %1)")
                          .arg(valor));
    }
    // The leading space matters, as the text is appended straight after the table name.
    const QString kDoUsuario = QStringLiteral(" WHERE usuario = kelmo.usuario_sessao()");
    std::unique_ptr<testdb::KeepRows> m_direitos;
    // Finds the window's payee panel for a paying bank. Bank 237 is asked for with `cnab240` true,
    // since the number alone does not say which layout is meant. The result is null when no panel
    // has both values.
    TF_Titulo_Pagar_Detalhe_Modalidade::PainelFavorecido *painel(int banco, bool cnab240 = false)
    {
        // The loop variable must be a reference: the address returned is that of the window's own
        // entry, and with a copy it would dangle.
        for (auto &p : janela->paineisFavorecido)
            if (p.banco == banco && p.cnab240 == cnab240)
                return &p;
        return nullptr;
    }
};

TEST_F(JanelaFavorecidoTest, AccountBankNamesItsBankAsEachLayoutSays)
{
    // The Bradesco case looks up its panel with `cnab240` true, so the bank's layout is set before
    // any window is opened.
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237"));
    // The expected name is read from the register, so the case holds whatever wording the database
    // has for bank 1.
    const QString bancoDoBrasil = session->value(QStringLiteral("SELECT nome FROM kelmo_fin.banco WHERE codigo_banco = 1")).toString();
    struct Caso
    {
        const char *tag;
        int bancoModalidade;
        QVariant bancoConta;
        QString nome;                           // BANCO_CREDITO afterwards; "<null>" when empty
        const char *mensagem;
        const char *compensacao;                // CODIGO_COMPENSACAO afterwards
    };
    // Bank 9999 stands for one the register does not have, and three layouts answer it
    // differently: Banrisul and Bradesco each with their own message, Itaú with none, all three
    // leaving the name null. The empty bank also splits: Santander clears the old name, Sicoob
    // keeps it. Only the Banco do Brasil case expects the clearing code to go.
    const Caso casos[] = {
        {"banrisul-unregistered-refused", 41, 9999, QStringLiteral("<null>"), "Banco do Fornecedor não Localizado! Por favor, verifique!", "018"},
        {"itau-unregistered-empty-name", 341, 9999, QStringLiteral("<null>"), "", "018"},
        {"bradesco-cnab240-unregistered-said", 237, 9999, QStringLiteral("<null>"), "Banco não encontrado. Verifique!", "018"},
        {"brasil-own-bank-clears-clearing", 1, 1, bancoDoBrasil, "", ""},
        {"santander-empty-clears-name", 33, QVariant(), QStringLiteral("<null>"), "", "018"},
        {"sicoob-empty-keeps-name", 756, QVariant(), QStringLiteral("ANTIGO"), "", "018"},
    };
    for (const Caso &c : casos) {
        QString nome, mensagem;
        passos = [&] {
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(c.bancoModalidade);
            // The paying bank is left before the fields below are filled, so its set-up cannot
            // overwrite them. "018" and "ANTIGO" are marker values: whatever remains of them later
            // shows what the exit of the account's bank kept or cleared.
            janela->bancoModalidadeExit();
            registros.fieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->setValue(QStringLiteral("018"));
            registros.fieldByName(QStringLiteral("BANCO_CREDITO"))->setValue(QStringLiteral("ANTIGO"));
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->setValue(c.bancoConta);
            auto *p = painel(c.bancoModalidade, c.bancoModalidade == 237);
            ASSERT_NE(p, nullptr) << c.tag;
            // The list of shown messages may already hold some from earlier steps. Taking its size
            // here lets the test report a message only when leaving the edit added one.
            const qsizetype antes = ui::dialogs().shown().size();
            // Setting the field's value moves no focus, so the exit handler is called directly,
            // with the edit as its sender.
            p->bancoConta->onExit(p->bancoConta);
            const db::Field *f = registros.fieldByName(QStringLiteral("BANCO_CREDITO"));
            // Null is given its own text so that a cleared name can be told from an empty string.
            nome = f->isNull() ? QStringLiteral("<null>") : f->asString();
            mensagem = ui::dialogs().shown().size() > antes ? ui::dialogs().shown().last().text : QString();
            EXPECT_EQ(campo("CODIGO_COMPENSACAO"), QString::fromLatin1(c.compensacao)) << c.tag;
            janela->B_Sair->click();
        };
        // A message with just an OK button is acknowledged and any other is answered No, so the
        // test does not agree to anything the window asks.
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        janela->NovoRegistro(&registros);
        EXPECT_EQ(nome, c.nome) << c.tag;
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.tag;
    }
}

// A favored party fixes the payee: its edits are read-only and the bank searches disabled, and the
// window's read-only edits are greyed; a title without one, shown next in the same window, finds
// them open and white again.
TEST_F(JanelaFavorecidoTest, FavoredPartyLocksThePayeeForItsTitleOnly)
{
    QStringList estados;
    passos = [&] {
        auto *p = painel(341);
        auto *conta = janela->findChild<QWidget *>(QStringLiteral("edtCONTA_CORRENTE_FORNECEDORTabItau"));
        ASSERT_NE(conta, nullptr);
        // Both conditions are needed: the role names the colour, but a widget paints it by itself
        // only when it fills its own background.
        const auto cinza = [](const QWidget *w) { return w->autoFillBackground() && w->backgroundRole() == QPalette::Button; };
        // The first two figures are read-only flags and the next two are enabled flags, so they
        // move in opposite directions: a locked payee reads 1/1/0/0 and an open one 0/0/1/1. The
        // last two tell whether the account edit and DBText2 are grey.
        estados << QStringLiteral("%1/%2/%3/%4 grey %5/%6")
                       .arg(dynamic_cast<widgets::DBEdit *>(conta)->controlReadOnly())
                       .arg(p->bancoConta->controlReadOnly())
                       .arg(p->pesquisaBanco->isEnabled())
                       .arg(janela->B_AtualizaCadForn->isEnabled())
                       .arg(cinza(conta))
                       .arg(cinza(janela->findChild<QWidget *>(QStringLiteral("DBText2"))));
        if (favorecido.toInt() == 0)
            EXPECT_EQ(testsupport::deadControls(janela), QStringList());
        janela->B_Sair->click();
    };
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    // The locked title has to come first. Shown the other way round, the open state would be the
    // starting one and would not prove that the window takes its locks off again.
    favorecido = 5;
    janela->NovoRegistro(&registros);
    favorecido = 0;
    janela->NovoRegistro(&registros);
    EXPECT_EQ(estados, (QStringList{QStringLiteral("1/1/0/0 grey 1/1"), QStringLiteral("0/0/1/1 grey 0/0")}))
        << "under the lock every read-only edit is greyed, the paying bank's name too";
}

// A new record's payee, drawer and payer: the title's supplier before a paying bank is given (the
// Itaú drawer and payer too, from the payee and the title's company), the favored party's name,
// document and account when the title has one.
TEST_F(JanelaFavorecidoTest, NewRecordTakesThePayeeFromTheSupplierOrTheFavoredParty)
{
    // The title carries the supplier's data and the favored party's data in both cases, so
    // `favorecido` alone decides which is taken.
    tituloCampos = {{QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("FORNECEDOR MODALIDADE")},
                    {QStringLiteral("TIPO_PESSOA_FORNECEDOR"), QStringLiteral("J")},
                    {QStringLiteral("CGC_FORNECEDOR"), QStringLiteral("11222333000181")},
                    {QStringLiteral("CODIGO_EMPRESA_LOCAL"), 1},
                    {QStringLiteral("CGC_FAVORECIDO"), QStringLiteral("98765432100")},
                    {QStringLiteral("RAZAO_FAVORECIDO"), QStringLiteral("FAVORECIDO TESTE")},
                    {QStringLiteral("CODIGO_BANCO_FAVORECIDO_CCE"), 237},
                    {QStringLiteral("AGENCIA_FAVORECIDO_CCE"), 1234},
                    {QStringLiteral("DIGITO_AGENCIA_CCE"), QStringLiteral("5")},
                    {QStringLiteral("CONTA_FAVORECIDO_CCE"), 67890},
                    {QStringLiteral("DIGITO_CONTA_FAVORECIDO_CCE"), QStringLiteral("1")}};
    // Company 1 is the one given in CODIGO_EMPRESA_LOCAL above; its registered name is what the
    // payer must show.
    const QString empresa = session->value(QStringLiteral("SELECT razao_social FROM kelmo_fis.empresa WHERE codigo_empresa = 1")).toString();
    struct Caso
    {
        const char *tag;
        int favorecido;
        QStringList esperado;                   // name|person type|document|bank|branch|account|drawer|payer
    };
    // With the supplier as payee the bank is expected to be 1 although no field above gives one,
    // while branch and account stay empty. With the favored party, the name, document and account
    // change, but the person type stays "J" beside an 11-digit document, and the drawer is still
    // the supplier.
    const Caso casos[] = {
        {"supplier-before-a-paying-bank", 0,
         {QStringLiteral("FORNECEDOR MODALIDADE"), QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("1"),
          QString(), QString(), QStringLiteral("FORNECEDOR MODALIDADE"), empresa}},
        {"favored-party-with-the-suppliers-person-type", 7,
         {QStringLiteral("FAVORECIDO TESTE"), QStringLiteral("J"), QStringLiteral("98765432100"), QStringLiteral("237"),
          QStringLiteral("1234"), QStringLiteral("67890"), QStringLiteral("FORNECEDOR MODALIDADE"), empresa}},
    };
    for (const Caso &c : casos) {
        favorecido = c.favorecido;
        QStringList visto;
        passos = [&] {
            // The order of these fields is the order of the expected list, since the two are
            // compared by position. No paying bank is set before they are read.
            for (const char *f : {"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO", "CODIGO_BANCO_FORNECEDOR",
                                  "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "RAZAO_SOCIAL_SACADOR", "RAZAO_SOCIAL_PAGADOR"})
                visto << campo(f);
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        janela->NovoRegistro(&registros);
        // Joining the eight values into one text makes a failure show the whole payee at once, not
        // just the first field that differs.
        EXPECT_EQ(visto.join(QLatin1Char('|')).toStdString(), c.esperado.join(QLatin1Char('|')).toStdString()) << c.tag;
    }
}

// HSBC's forms lock the account parts they do not take; a title without a favored party leaves
// those locks as the form set them, and a favored party locks the whole account.
TEST_F(JanelaFavorecidoTest, HsbcFormLocksTheAccountPartsItDoesNotTake)
{
    struct Caso
    {
        const char *tag;
        const char *codigo;
        int favorecido;
        const char *travados;                   // DBEdit7 agency, DBEdit9 its digit, DBEdit8 account, DBEdit10 its digit
    };
    // Each figure is a read-only flag. Form "02" gives 0/0/1/1, agency open and account locked,
    // and form "05" the reverse. The last case repeats form "01", which is all open in the first,
    // so its locks can come only from the favored party.
    const Caso casos[] = {
        {"credit-all-open", "01", 0, "0/0/0/0"},
        {"administrative-credit-no-account", "02", 0, "0/0/1/1"},
        {"savings-no-agency", "05", 0, "1/1/0/0"},
        {"favored-party-locks-all", "01", 5, "1/1/1/1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        // The form is stored in the record before the window opens, so the locks seen are those
        // set on showing it, with no choice made by hand.
        registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, codigo_banco_fornecedor"),
                 QStringLiteral("399, '%1', 399").arg(QLatin1String(c.codigo)));
        favorecido = c.favorecido;
        QStringList travados;
        passos = [&] {
            // The names are out of numeric order on purpose: agency and its digit come first, then
            // account and its digit, as in the expected text.
            for (const char *nome : {"DBEdit7", "DBEdit9", "DBEdit8", "DBEdit10"}) {
                auto *e = janela->findChild<widgets::DBEdit *>(QString::fromLatin1(nome));
                ASSERT_NE(e, nullptr) << nome;
                travados << QString::number(e->controlReadOnly());
            }
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        alteraRegistro();
        EXPECT_EQ(travados.join(u'/').toStdString(), c.travados);
    }
}

// A favored party's payee stays locked when the user changes the form of launch to one that opens
// the account for typing.
TEST_F(JanelaFavorecidoTest, FavoredPartyStaysLockedThroughAChangeOfForm)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *codigo, *combo, *item, *conta;
    };
    const Caso casos[] = {
        {"hsbc-administrative-to-credit", 399, "02", "DBComboBox2", "Crédito Conta Corrente", "DBEdit8"},
        {"banrisul-slip-to-account", 41, "30", "cmbBanrisulModalidade", "Crédito em Conta Corrente",
         "edtBanrisulContaCorrenteFornecedor"},
    };
    favorecido = 5;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        // `%1` stands twice and the first arg fills both places, so the payee's bank equals the
        // paying bank: the HSBC case becomes "399, '02', 399".
        registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, codigo_banco_fornecedor"),
                 QStringLiteral("%1, '%2', %1").arg(c.banco).arg(QLatin1String(c.codigo)));
        QString codigo;
        bool travadaAntes = false, travadaDepois = false;
        passos = [&] {
            auto *conta = janela->findChild<widgets::DBEdit *>(QString::fromLatin1(c.conta));
            ASSERT_NE(conta, nullptr);
            travadaAntes = conta->controlReadOnly();
            auto *combo = janela->findChild<QComboBox *>(QString::fromLatin1(c.combo));
            ASSERT_NE(combo, nullptr);
            // The item texts hold accented letters as UTF-8, so they must be converted with
            // fromUtf8 for an exact match to succeed.
            const int item = combo->findText(QString::fromUtf8(c.item), Qt::MatchExactly);
            ASSERT_GE(item, 0);
            combo->setCurrentIndex(item);
            // Qt emits `activated` only when a user picks an item, not on setCurrentIndex. Without
            // this line the selection would change but the handlers connected to that signal would
            // not run.
            emit combo->activated(item);
            codigo = registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->asString();
            travadaDepois = conta->controlReadOnly();
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        alteraRegistro();
        // This shows that the change of form took effect. Without it, an account that is still
        // locked could just mean that the old form was still in force.
        EXPECT_EQ(codigo.toStdString(), "01") << "the form was chosen";
        EXPECT_TRUE(travadaAntes);
        EXPECT_TRUE(travadaDepois);
    }
}

// Every choice of a form sets the payee defaults again after the bank's set-up: a form whose
// identity panel is hidden drops the new record's payee name and document, one that shows them
// takes the supplier's back; the PIX sub-tab stays whole from one PIX form to the other.
TEST_F(JanelaFavorecidoTest, ChoiceOfFormSetsThePayeeDefaultsOfWhatItShows)
{
    tituloCampos = {{QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("FORNECEDOR MODALIDADE")},
                    {QStringLiteral("TIPO_PESSOA_FORNECEDOR"), QStringLiteral("J")},
                    {QStringLiteral("CGC_FORNECEDOR"), QStringLiteral("11222333000181")},
                    {QStringLiteral("CODIGO_EMPRESA_LOCAL"), 1}};
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237"));
    struct Escolha
    {
        const char *tag, *item;
        const char *favorecido;                 // name|document afterwards
        bool pix;                               // the PIX sub-tab is shown
    };
    // The choices are made one after another on the same record, so their order is part of the
    // test: the tax form empties the name and document ("|"), and the credit form must then bring
    // them back. The tabs at the end of two items belong to the combo's text, and the exact search
    // needs them.
    const Escolha escolhas[] = {
        {"tax-hides-the-identity-panel", "Tributo - DARF Normal\t", "|", false},
        {"credit-takes-the-supplier-again", "Crédito em Conta Corrente\t", "FORNECEDOR MODALIDADE|11222333000181", false},
        {"pix-key", "Pix Transferência", "FORNECEDOR MODALIDADE|11222333000181", true},
        {"pix-qr-code-after-the-key", "Pix QR-CODE", "FORNECEDOR MODALIDADE|11222333000181", true},
    };
    QStringList vistos;
    passos = [&] {
        registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(237);
        janela->bancoModalidadeExit();
        auto *combo = janela->findChild<QComboBox *>(QStringLiteral("DBCBFormaLancamentoBradesco"));
        auto *pix = janela->findChild<QWidget *>(QStringLiteral("TabPix"));
        ASSERT_TRUE(combo && pix);
        for (const Escolha &e : escolhas) {
            const int item = combo->findText(QString::fromUtf8(e.item), Qt::MatchExactly);
            ASSERT_GE(item, 0) << e.tag;
            combo->setCurrentIndex(item);
            emit combo->activated(item);
            // The PIX key step gives "pix-key FORNECEDOR MODALIDADE|11222333000181 pix 1". The
            // expected lines below must be built in the same shape, since both are compared as
            // text.
            vistos << QStringLiteral("%1 %2|%3 pix %4")
                          .arg(QLatin1String(e.tag), campo("RAZAO_SOCIAL_FAVORECIDO"), campo("CNPJ_CPF_FAVORECIDO"))
                          .arg(pix->isVisible());
            if (!campo("CNPJ_CPF_FAVORECIDO").isEmpty())    // a later form's new-record "F" must not turn it into a CPF
                EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").toStdString(), "J") << e.tag << ": the supplier's person type with its document";
        }
        janela->B_Sair->click();
    };
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    janela->NovoRegistro(&registros);
    QStringList esperados;
    for (const Escolha &e : escolhas)
        esperados << QStringLiteral("%1 %2 pix %3").arg(QLatin1String(e.tag), QString::fromUtf8(e.favorecido)).arg(e.pix);
    EXPECT_EQ(vistos.join(QLatin1Char('\n')).toStdString(), esperados.join(QLatin1Char('\n')).toStdString());
}

// The old Bradesco layout's and HSBC's payee banks stand once on their credit, DOC and DDA
// sub-tabs: leaving each names its bank as its tab's layout says (the DDA sub-tab shows its
// other-bank panel for any bank but 237), its search writes the chosen bank and runs that exit,
// and a favored party disables the search with the edit.
TEST_F(JanelaFavorecidoTest, OwnLayoutAndHsbcSubTabBanksNameTheirBankAndSearch)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.banco (codigo_banco, nome) VALUES (9581, 'BANCO FAVORECIDO TESTE')"));
    // Read before the update that follows, so that the end of the test can put the bank's own
    // layout back.
    const QVariant leiaute = session->value(QStringLiteral("SELECT leiaute_pagfor FROM kelmo_fin.banco WHERE codigo_banco = 237"));
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 400' WHERE codigo_banco = 237"));
    const QString bradesco = session->value(QStringLiteral("SELECT nome FROM kelmo_fin.banco WHERE codigo_banco = 237")).toString();
    const QString itau = session->value(QStringLiteral("SELECT nome FROM kelmo_fin.banco WHERE codigo_banco = 341")).toString();
    struct Caso
    {
        const char *tag;
        int banco;
        const char *codigo, *edit, *pesquisa;
        QVariant bancoConta;
        QString nome;                           // BANCO_CREDITO after leaving, from "ANTIGO"
        int painel14;                           // Panel14 shown after leaving, then after the search; -1 not on the tab
        int favorecido;
    };
    // Empty and unregistered banks are told apart by the starting name "ANTIGO": the old Bradesco
    // layout clears it for both, HSBC keeps it for an empty bank or 0 and clears it for 9999. On
    // the DDA sub-tab both 237 and no bank expect Panel14 hidden.
    const Caso casos[] = {
        {"own-layout-credit-unregistered-empty-name", 237, "01", "DBEdit19", "SpeedButton2", 9999, QString(), -1, 0},
        {"own-layout-credit-empty-empty-name", 237, "01", "DBEdit19", "SpeedButton2", QVariant(), QString(), -1, 0},
        {"own-layout-doc-names-its-bank", 237, "03", "DBEdit26", "SpeedButton3", 341, itau, -1, 0},
        {"own-layout-dda-own-bank-hides-the-panel", 237, "30", "DBEdit115", "SpeedButton4", 237, bradesco, 0, 0},
        {"own-layout-dda-no-bank-hides-the-panel", 237, "30", "DBEdit115", "SpeedButton4", QVariant(), QString(), 0, 0},
        {"hsbc-empty-keeps-the-name", 399, "01", "DBEdit6", "SpeedButton8", QVariant(), QStringLiteral("ANTIGO"), -1, 0},
        {"hsbc-zero-keeps-the-name", 399, "01", "DBEdit6", "SpeedButton8", 0, QStringLiteral("ANTIGO"), -1, 0},
        {"hsbc-unregistered-empty-name", 399, "01", "DBEdit6", "SpeedButton8", 9999, QString(), -1, 0},
        {"hsbc-favored-party-locks-the-search", 399, "01", "DBEdit6", "SpeedButton8", 341, QString(), -1, 5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento"),
                 QStringLiteral("%1, '%2'").arg(c.banco).arg(QLatin1String(c.codigo)));
        favorecido = c.favorecido;
        passos = [&] {
            // The search opens a modal window, so the handler that acts as its user must be
            // installed before the button is clicked. It acts on that window type alone.
            ui::dialogs().setModalHandler([](QWidget *w) {
                if (auto *p = qobject_cast<TF_PesquisaGlobal *>(w)) {
                    p->Word_Search->setText(QStringLiteral("FAVORECIDO TESTE"));
                    p->B_Pesquisa->click();
                    // The text search may bring more than one row, so the row is chosen by its
                    // number before OK is pressed.
                    ASSERT_TRUE(p->Query.locate(QStringLiteral("Código"), 9581));
                    p->B_OKClick();
                }
            });
            auto *edit = dynamic_cast<widgets::DBEdit *>(janela->findChild<QWidget *>(QString::fromLatin1(c.edit)));
            auto *pesquisa = janela->findChild<QAbstractButton *>(QString::fromLatin1(c.pesquisa));
            ASSERT_NE(edit, nullptr);
            ASSERT_NE(pesquisa, nullptr);
            // isVisibleTo asks whether the edit would show if the window did, so an edit on a
            // sub-tab that is not the current one fails here.
            EXPECT_TRUE(edit->isVisibleTo(janela));
            int contas = 0;                     // the account is on the tab once
            // The window may have several edits on the same field. Counting just those visible
            // from the window leaves out the ones on hidden sub-tabs.
            for (QWidget *w : janela->findChildren<QWidget *>())
                if (auto *e = dynamic_cast<widgets::DBEdit *>(w);
                    e && e->isVisibleTo(janela) && e->dataField() == QLatin1String("CONTA_CORRENTE_FORNECEDOR"))
                    ++contas;
            EXPECT_EQ(contas, 1);
            const QWidget *painel14 = janela->findChild<QWidget *>(QStringLiteral("Panel14"));
            // The panel is looked at afresh on each call. isHidden tells the panel's own state and
            // not that of its parents, and for -1 the pointer is not used at all.
            const auto mostrado = [&] { return c.painel14 < 0 ? -1 : int(!painel14->isHidden()); };
            // A favored party ends the case here, because its search button is disabled and a
            // click on it would do nothing.
            if (c.favorecido) {
                EXPECT_TRUE(edit->controlReadOnly());
                EXPECT_FALSE(pesquisa->isEnabled());
                janela->B_Sair->click();
                return;
            }
            EXPECT_EQ(testsupport::deadControls(janela), QStringList());
            EXPECT_TRUE(pesquisa->isEnabled());
            // The marker name is set before the exit handler runs; afterwards an unchanged
            // "ANTIGO" means that the handler left the name alone.
            registros.fieldByName(QStringLiteral("BANCO_CREDITO"))->setValue(QStringLiteral("ANTIGO"));
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->setValue(c.bancoConta);
            edit->onExit(edit);
            EXPECT_EQ(campo("BANCO_CREDITO"), c.nome);
            EXPECT_EQ(mostrado(), c.painel14);
            pesquisa->click();
            EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("9581"));
            // The name proves the second half of the search: the button wrote the number, and the
            // edit's exit then looked up the name for it.
            EXPECT_EQ(campo("BANCO_CREDITO"), QStringLiteral("BANCO FAVORECIDO TESTE"));
            // Bank 9581 is not 237, so a panel that was hidden after leaving (0) must now be shown
            // (1).
            EXPECT_EQ(mostrado(), c.painel14 < 0 ? -1 : 1);
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        alteraRegistro();
    }
    favorecido = 0;
    // A null layout is written back as the bare word NULL and any other in quotes; quoting both
    // would store the text "NULL" instead of no value.
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = %1 WHERE codigo_banco = 237")
                      .arg(leiaute.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + leiaute.toString() + QLatin1Char('\'')));
}

// The write-back to the supplier register needs the update right the ERP's supplier maintenance
// window reads: without it the button is disabled on the next showing.
TEST_F(JanelaFavorecidoTest, SupplierWriteBackIsEnabledOnlyWithTheUpdateRight)
{
    QList<bool> habilitado;
    passos = [&] {
        habilitado << janela->B_AtualizaCadForn->isEnabled();
        janela->B_Sair->click();
    };
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    // The same window is shown three times, with the refusal first, so the later results also
    // prove that the right is read anew on each showing. A null NO_UPDATE counts as allowed, just
    // as 0 does.
    for (const char *valor : {"1", "NULL", "0"}) {
        semAlteracao(QString::fromLatin1(valor));
        janela->NovoRegistro(&registros);
    }
    EXPECT_EQ(habilitado, (QList<bool>{false, true, true}));
}
