// The modality records of a title through the title window's tab "Modalidade Pagamento": a
// record added through the modality window, listed, modified and deleted, with the title's
// portfolio value and the add button following what the records leave of the title.
#include "AbaTituloFixture.h"

#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/GridTable.h"
#include "support/DeadControls.h"

#include <QAction>

// Drives the real title window and the modality window it opens, both of them modal, so a test
// queues its actions first and then starts them with one click in the title list. The steps in
// passosTitulo run while the title window is up. A click there that opens the modality window
// takes the next entry of passosJanela, which fills and saves the record before control comes
// back. What the screens and the table showed is gathered in locals during those steps and
// compared after the click has returned.
class JanelaAbaTest : public AbaTituloTest<TF_Titulo_Pagar_Detalhe_Modalidade>
{
protected:
    void SetUp() override
    {
        AbaTituloTest::SetUp();
        // A skip in the base set-up returns just from the base, so it has to be tested here before
        // session is used.
        if (IsSkipped())
            return;
        // Built before the UPDATE below, so that it meets the setting as it was and not the 0
        // written for the test.
        validar = std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo.config_kelmo"),
                                                      QStringLiteral("validar_cnpj_cpf"), QStringLiteral("1 = 1"));
        session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET validar_cnpj_cpf = 0"));
        addTitulo(990001, QStringLiteral("M-1"), 99501, 5, 100);
        abreTitulo(990001, &TF_Titulo_Pagar_Detalhe::tabModalidade);
    }
    void TearDown() override
    {
        // Released ahead of the base tear-down, while the session it was given is still in place.
        validar.reset();
        AbaTituloTest::TearDown();
    }
    void cleanUp() override
    {
        // Covers the whole test range, so it also removes the record that a test files under title
        // 990009. The modality rows go before the base clean-up runs.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar >= 990000"));
        TituloPagarTest::cleanUp();
    }
    // The stored records: bank/modality/value, in key order.
    QString gravados()
    {
        db::Query q;
        // A record of 60 at bank 341 reads "341/01/60.00". The key order keeps the joined text
        // stable when there are several rows.
        q.setSql(QStringLiteral("SELECT codigo_banco_modalidade || '/' || modalidade_pagamento || '/' || valor"
                                " FROM kelmo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 990001"
                                " ORDER BY id_titulo_pagar_modalidade"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0)->asString();
        // With no rows this is an empty string, which is what the tests expect after a delete.
        return out.join(QLatin1Char(' '));
    }
    // The global pointer is dereferenced unchecked, so call this from a title step, when the
    // window exists.
    static TF_Titulo_Pagar_Detalhe_Modalidade &janela() { return *F_Titulo_Pagar_Detalhe_Modalidade; }
    // What the tab shows: the records listed, the portfolio value, and whether Adiciona is enabled.
    QString aba(TF_Titulo_Pagar_Detalhe &d)
    {
        // The window's edit and the list's dataset must agree on the portfolio value, since the
        // text below reports the dataset's alone.
        EXPECT_EQ(janela().edtValorCarteira->field()->asFloat(), list->Q_TituloPagar.fieldByName(QStringLiteral("VALOR_CARTEIRA"))->asFloat());
        EXPECT_EQ(d.btnFavorecido->isEnabled(), d.edtFavorecido->isEnabled());
        return QStringLiteral("%1 registro(s), carteira %2, adiciona %3, favorecido %4")
            .arg(d.Q_Titulo_Modalidade.recordCount())
            .arg(list->Q_TituloPagar.fieldByName(QStringLiteral("VALOR_CARTEIRA"))->asFloat())
            .arg(janela().btnAdicionaModalidade->isEnabled() ? QStringLiteral("sim") : QStringLiteral("não"))
            .arg(d.edtFavorecido->isEnabled() ? QStringLiteral("sim") : QStringLiteral("não"));
    }

    std::unique_ptr<testdb::KeepValue> validar;
};

TEST_F(JanelaAbaTest, RecordAddedModifiedAndDeletedThroughTheTab)
{
    passosJanela.push_back([](TF_Titulo_Pagar_Detalhe_Modalidade &j) {
        j.MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(341);
        // Setting a field from code does not leave the edit, so the exit handler is called by
        // hand. The step gives no modality, yet the record is stored with "01".
        j.bancoModalidadeExit();
        j.MainTable->fieldByName(QStringLiteral("VALOR"))->setValue(60);
        j.B_Grava->click();
    });
    passosJanela.push_back([](TF_Titulo_Pagar_Detalhe_Modalidade &j) {
        // The second opening must edit the existing record, not insert another one.
        EXPECT_EQ(j.MainTable->state(), db::DataSetState::Edit);
        j.MainTable->fieldByName(QStringLiteral("VALOR"))->setValue(100);
        j.B_Grava->click();
    });
    QStringList vistos, armazenados;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &d) {
        d.onPaginaChange();
        EXPECT_EQ(testsupport::deadControls(&d), QStringList());
        vistos << aba(d);
        // Returns after the first queued step has saved 60 of the title's 100, so the next reading
        // shows a portfolio of 40.
        janela().btnAdicionaModalidade->click();
        vistos << aba(d);
        armazenados << gravados();
        // Raising the record from 60 to 100 takes the remaining 40: the portfolio drops to 0 and
        // the add button goes off.
        janela().btnModificaModalidade->click();
        vistos << aba(d);
        armazenados << gravados();
        // The pop-up's Adiciona with nothing left to assign starts no record.
        d.grdModalidades->findChild<QAction *>(QStringLiteral("MenuItem1"))->trigger();
        janela().btnExcluiModalidade->click();
        vistos << aba(d);
        armazenados << gravados();
    };
    // Runs the steps above before it returns, which is why they may capture the locals by
    // reference.
    list->B_AlteraClick();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("0 registro(s), carteira 100, adiciona sim, favorecido sim"),
                                   QStringLiteral("1 registro(s), carteira 40, adiciona sim, favorecido não"),
                                   QStringLiteral("1 registro(s), carteira 0, adiciona não, favorecido não"),
                                   QStringLiteral("0 registro(s), carteira 100, adiciona sim, favorecido sim")}));
    EXPECT_EQ(armazenados, (QStringList{QStringLiteral("341/01/60.00"), QStringLiteral("341/01/100.00"), QString()}));
    EXPECT_TRUE(passosJanela.empty()) << "the window was not opened for every step";
    EXPECT_EQ(mensagens().filter(QStringLiteral("Deseja excluir")).size(), 1);
}

// A title whose records take all of it, though its net value comes out of a subtraction that
// leaves a trace below one cent: nothing is left to add and the portfolio is zero.
TEST_F(JanelaAbaTest, FullyAssignedTitleLeavesNothingToAddBelowOneCent)
{
    // The net value is 100.7 - 0.1, to be matched by a record of 100.6.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET valor = 100.7, abatimento = 0.1 WHERE sequencial_titulo_pagar = 990001"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                                 " codigo_banco_modalidade, modalidade_pagamento, valor) VALUES (990011, 990001, 341, '01', 100.6)"));
    // SetUp made this call before the two statements above changed the data, so it is repeated
    // here.
    abreTitulo(990001, &TF_Titulo_Pagar_Detalhe::tabModalidade);
    QString visto;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &d) {
        d.onPaginaChange();
        visto = aba(d);
    };
    list->B_AlteraClick();
    // The portfolio is formatted from a double, so a leftover trace would print as a tiny number
    // in place of the 0.
    EXPECT_EQ(visto.toStdString(), "1 registro(s), carteira 0, adiciona não, favorecido não");
}

// The title's portfolio value is stored with every record added or deleted: a title closed
// without saving still matches its stored records.
TEST_F(JanelaAbaTest, AddingOrDeletingARecordStoresTheTitlesPortfolioValue)
{
    // Reads the table and not the list's dataset, so an unsaved value on screen cannot pass for a
    // stored one.
    const auto carteiraGravada = [this] {
        return session->value(QStringLiteral("SELECT valor_carteira FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 990001"))
            .toDouble();
    };
    passosJanela.push_back([](TF_Titulo_Pagar_Detalhe_Modalidade &j) {
        j.MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(341);
        j.bancoModalidadeExit();
        j.MainTable->fieldByName(QStringLiteral("VALOR"))->setValue(60);
        j.B_Grava->click();
    });
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &d) {
        d.onPaginaChange();
        janela().btnAdicionaModalidade->click();
        // Set after the add has finished, so the No meets the title's closing question and not the
        // saving of the record.
        resposta = ui::mrNo;                                // the title itself closed unsaved
    };
    list->B_AlteraClick();
    EXPECT_EQ(gravados(), QStringLiteral("341/01/60.00"));
    // 100 less the record's 60, stored although the title was closed with No.
    EXPECT_DOUBLE_EQ(carteiraGravada(), 40);

    // another title's record, which the delete must leave
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                                 " codigo_banco_modalidade, modalidade_pagamento, valor) VALUES (990019, 990009, 341, '01', 10)"));
    // Puts the list back on the title before it is opened a second time.
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    // The first run left the answer at No, which would refuse the delete. It turns to No again
    // once the record is gone.
    resposta = ui::mrYes;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &d) {
        d.onPaginaChange();
        janela().btnExcluiModalidade->click();
        resposta = ui::mrNo;
    };
    list->B_AlteraClick();
    EXPECT_EQ(gravados(), QString());
    // The deleted 60 returns to the stored 40.
    EXPECT_DOUBLE_EQ(carteiraGravada(), 100);
    EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = 990019"))
                  .toInt(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
