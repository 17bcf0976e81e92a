/*
 * Drives the windows that edit and copy a bank's config_boleto rows, then reads the table back
 * with SQL. Each test registers the steps for the inner window first and for the bank editor
 * second, and only then clicks the list button that sets them off. Replies to questions are put in
 * answers just before the click that asks. The copy tests work on two banks, 9001 as origin and
 * 9002 as destination.
 */
#include "BancoFixture.h"

#include "payables/CopiaConfigBoleto.h"
#include "payables/TF_BancoConfigBoleto.h"
#include "payables/TF_BancoCopiaConfigBoleto.h"
#include "payables/TF_BancoDetalheCheque.h"

// Adds two helpers to the bank tests: one sums up a bank's rows as text, the other reaches the
// copy dialog through the editor.
class ConfigBoletoTest : public BancoTest
{
protected:
    QString fieldsOf(int banco)
    {
        // Gives one string such as "0:ANTIGO_BARRA,1:VALOR", type before field name, and an empty
        // one for a bank with no rows. The ORDER BY makes it fit for a plain comparison.
        db::Query q;
        q.setSql(QStringLiteral("SELECT tipo || ':' || nome_campo FROM kelmo_fin.config_boleto WHERE codigo_banco = :banco"
                                " ORDER BY tipo, nome_campo"));
        q.paramByName(QStringLiteral("banco")).setValue(banco);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field(0)->asString();
        return out.join(QLatin1Char(','));
    }
    // Runs the copy dialog from the editor of the bank with the steps given.
    void copyFrom(int origem, std::function<void(TF_BancoCopiaConfigBoleto *)> dialogSteps)
    {
        showList();
        gotoBank(origem);
        // Both sets of steps must be in place before B_Altera is clicked. The dialog steps have to
        // end by closing the dialog, as B_Ok leaves it open; the callers do so with B_Cancela.
        onModal<TF_BancoCopiaConfigBoleto>("F_BancoCopiaConfigBoleto", dialogSteps);
        onModal<TF_BancoDetalhe>("F_BancoDetalhe", [](TF_BancoDetalhe *e) {
            e->B_Copia->click();
            e->B_Sair->click();
        });
        list->B_Altera->click();
    }
};

TEST_F(ConfigBoletoTest, FieldRowOfABankBeingTypedStoresTheBankFirst)
{
    // Read before any window opens, because the new row is expected to get the next number after
    // it.
    const int highest = db(QStringLiteral("SELECT MAX(ordem) FROM kelmo_fin.config_boleto")).toInt();
    showList();
    onModal<TF_BancoConfigBoleto>("F_BancoConfigBoleto", [&](TF_BancoConfigBoleto *f) {
        // The bank is already in the table while its field row is still being typed, though nobody
        // has saved it in the editor; the typed "novo" is stored in upper case.
        EXPECT_EQ(db(QStringLiteral("SELECT nome FROM kelmo_fin.banco WHERE codigo_banco = 9001")).toString(), QStringLiteral("NOVO"));
        auto &q = F_BancoDetalhe->Q_Config_Boleto;
        // The new row comes with its order, bank, type and key filled in before anything is typed.
        EXPECT_EQ(q.fieldByName(QStringLiteral("ORDEM"))->asInteger(), highest + 1);
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_BANCO"))->asInteger(), 9001);
        EXPECT_EQ(q.fieldByName(QStringLiteral("TIPO"))->asInteger(), 0);
        EXPECT_FALSE(q.fieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))->isNull());
        type(f->E_Campo, QStringLiteral("data_vencimento"));
        type(f->E_Descricao, QStringLiteral("vencimento"));
        // The description turns to upper case, while the field name keeps the case it was typed
        // in, as the last check of this test confirms.
        EXPECT_EQ(f->E_Descricao->text(), QStringLiteral("VENCIMENTO"));
        type(f->E_Posicao, QStringLiteral("6"));
        type(f->E_Tamanho, QStringLiteral("4"));
        f->B_Grava->click();
    });
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        type(e->E_Codigo, QStringLiteral("9001"));
        type(e->E_Nome, QStringLiteral("novo"));
        e->B_Adiciona->click();
        // Storing the field row also stored the bank, so the table behind the editor is now
        // editing an existing record.
        EXPECT_EQ(list->MainTable.state(), db::DataSetState::Edit);
        EXPECT_EQ(e->Q_Config_Boleto.recordCount(), 1);   // the grid shows the stored row
        // Even with No as the reply on leaving, the field row must still be in the table
        // afterwards.
        answers = {ui::mrNo};
        e->B_Sair->click();
    });
    list->B_Novo->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(messages(ui::MessageKind::Error).isEmpty());
    EXPECT_EQ(db(QStringLiteral("SELECT nome_campo || '/' || descricao || '/' || posicao || '/' || tamanho || '/' || ordem"
                                " FROM kelmo_fin.config_boleto WHERE codigo_banco = 9001"))
                  .toString(),
              QStringLiteral("data_vencimento/VENCIMENTO/6/4/%1").arg(highest + 1));
}

TEST_F(ConfigBoletoTest, FieldNameMustBeAColumnOfTheTitleTable)
{
    struct NameCase { const char *tag; const char *name; bool valid; };
    // Case does not matter, but the text must be a bare column name: neither an expression around
    // a real column nor a column of some other table passes.
    const NameCase cases[] = {
        {"column-upper", "VALOR", true},
        {"column-lower", "numero_titulo", true},
        {"expression", "VALOR + 1", false},
        {"no-such-column", "VALOR_INEXISTENTE", false},
        {"other-table-column", "NUMERO_CONTA", false},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(TF_BancoConfigBoleto::campoValido(QString::fromLatin1(c.name)), c.valid) << c.tag;

    addBank(9001, QStringLiteral("PRIMEIRO"));
    addField(9001, 1, QStringLiteral("VALOR"));
    showList();
    gotoBank(9001);
    onModal<TF_BancoConfigBoleto>("F_BancoConfigBoleto", [&](TF_BancoConfigBoleto *f) {
        type(f->E_Campo, QStringLiteral("VALOR + 1"));
        // Moving the focus away triggers the check; a refused name brings the message and puts the
        // focus back in the field.
        leave(f->E_Descricao);
        EXPECT_EQ(messages(ui::MessageKind::Error), QStringList{QStringLiteral("Nome de Campo Inválido!")});
        EXPECT_TRUE(f->E_Campo->hasFocus());
        f->B_Grava->click();                                 // told again, and the save goes on
        // The count is cumulative: one message from leaving the field and one from saving.
        EXPECT_EQ(messages(ui::MessageKind::Error).size(), 2);
        EXPECT_FALSE(f->isVisible());
    });
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        e->B_Modifica->click();
        e->B_Sair->click();
    });
    list->B_Altera->click();
    // An invalid name is a warning in effect, not a bar: the expression was stored as typed, still
    // under type 1.
    EXPECT_EQ(fieldsOf(9001), QStringLiteral("1:VALOR + 1"));
}

TEST_F(ConfigBoletoTest, FieldRowDeletedOnYes)
{
    addBank(9001, QStringLiteral("PRIMEIRO"));
    addField(9001, 0, QStringLiteral("VALOR"), 1);
    addField(9001, 1, QStringLiteral("NUMERO_TITULO"), 2);
    showList();
    gotoBank(9001);
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        ASSERT_EQ(e->Q_Config_Boleto.recordCount(), 2);
        e->Q_Config_Boleto.first();
        // No first, then Yes, on the same row. Had the No deleted as well, the count below would
        // be 0 instead of 1.
        answers = {ui::mrNo};
        e->B_ExcluiConfig->click();
        answers = {ui::mrYes};
        e->B_ExcluiConfig->click();
        EXPECT_EQ(e->Q_Config_Boleto.recordCount(), 1);
        e->B_Sair->click();
    });
    list->B_Altera->click();
    EXPECT_EQ(fieldsOf(9001), QStringLiteral("1:NUMERO_TITULO"));
}

// One run of the copy: which of the two types are ticked, the replies, and what the destination
// and the questions should be. Type 0 goes with barras and type 1 with linha.
struct CopyCase
{
    const char *tag;
    bool barras, linha;
    std::deque<int> answers;
    const char *destination;                                 // fields of 9002 afterwards
    QStringList questions;
};

TEST_F(ConfigBoletoTest, CopyReplacesTheCheckedTypesOfTheDestination)
{
    const QString noBarras = QStringLiteral("O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo assim?");
    const QString regravar = QStringLiteral("O Banco Destino já possui configurações! Deseja regravá-las?");
    // The destination starts as 0:ANTIGO_BARRA,1:ANTIGO_LINHA each time. With only linha ticked,
    // type 1 becomes VALOR and type 0 stays; with both ticked, one question covers the two; with
    // No, neither changes.
    const CopyCase cases[] = {
        {"only-typeable-line-leaves-bar-codes", false, true, {}, "0:ANTIGO_BARRA,1:VALOR", {regravar}},
        {"both-asks-once-and-replaces-both", true, true, {}, "0:DATA_VENCIMENTO,1:VALOR", {regravar}},
        {"answer-no-to-overwrite-changes-nothing", true, true, {ui::mrNo}, "0:ANTIGO_BARRA,1:ANTIGO_LINHA", {regravar}},
    };
    addBank(9001, QStringLiteral("ORIGEM"));
    addBank(9002, QStringLiteral("DESTINO"));
    addField(9001, 0, QStringLiteral("DATA_VENCIMENTO"));
    addField(9001, 1, QStringLiteral("VALOR"));
    for (const CopyCase &c : cases) {
        SCOPED_TRACE(c.tag);
        // The case before may have replaced these rows, so the destination is built afresh, and
        // the messages are cleared so that each case counts only its own.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.config_boleto WHERE codigo_banco = 9002"));
        addField(9002, 0, QStringLiteral("ANTIGO_BARRA"));
        addField(9002, 1, QStringLiteral("ANTIGO_LINHA"));
        ui::dialogs().clearShown();
        copyFrom(9001, [&](TF_BancoCopiaConfigBoleto *d) {
            EXPECT_EQ(d->L_BancoOrigem->text(), QStringLiteral("9001"));
            EXPECT_EQ(d->L_NomeBancoOrigem->text(), QStringLiteral("ORIGEM"));
            // Both types are ticked when the dialog opens, so a case has to set each box itself.
            EXPECT_TRUE(d->CB_CodigoBarras->isChecked() && d->CB_LinhaDigitavel->isChecked());
            d->CB_CodigoBarras->setChecked(c.barras);
            d->CB_LinhaDigitavel->setChecked(c.linha);
            type(d->E_BancoDestino, QStringLiteral("9002"));
            // The name of the destination bank is expected only after the focus has left its code
            // field.
            leave(d->CB_CodigoBarras);
            EXPECT_EQ(d->L_NomeBancoDestino->text(), QStringLiteral("DESTINO"));
            answers = c.answers;
            d->B_Ok->click();
            // The dialog stays open after a copy and after a refusal alike, which is why B_Cancela
            // follows.
            EXPECT_TRUE(d->isVisible());
            d->B_Cancela->click();
        });
        EXPECT_EQ(fieldsOf(9002), QString::fromLatin1(c.destination));
        EXPECT_EQ(messages(ui::MessageKind::Confirmation), c.questions);
        // Takes an empty answers list to mean that the copy went through. A case that queues an
        // explicit Yes would need another way to tell.
        const bool copied = c.answers.empty();
        EXPECT_EQ(messages(ui::MessageKind::Information), copied ? QStringList{QStringLiteral("Copia Efetuada!")} : QStringList{});
    }
    // After three rounds the origin still has its own rows: copying never moves them.
    EXPECT_EQ(fieldsOf(9001), QStringLiteral("0:DATA_VENCIMENTO,1:VALOR"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ConfigBoletoTest, CopyFromABankWithoutBarCodesGoesOnWithTheTypeableLine)
{
    addBank(9001, QStringLiteral("ORIGEM"));
    addBank(9002, QStringLiteral("DESTINO"));
    addField(9001, 1, QStringLiteral("VALOR"));
    addField(9002, 0, QStringLiteral("ANTIGO_BARRA"));
    copyFrom(9001, [&](TF_BancoCopiaConfigBoleto *d) {
        type(d->E_BancoDestino, QStringLiteral("9002"));
        // One Yes is enough. The origin lacks type 0, which brings the question; the destination
        // has no type 1 row to lose, so the overwrite question does not follow.
        answers = {ui::mrYes};
        d->B_Ok->click();
        // Going on without bar codes unticks their box, and the destination keeps its old type 0
        // row.
        EXPECT_FALSE(d->CB_CodigoBarras->isChecked());
        d->B_Cancela->click();
    });
    EXPECT_EQ(messages(ui::MessageKind::Confirmation),
              QStringList{QStringLiteral("O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo assim?")});
    EXPECT_EQ(fieldsOf(9002), QStringLiteral("0:ANTIGO_BARRA,1:VALOR"));
}

TEST_F(ConfigBoletoTest, CopyRefusedToTheSameBankOrWithNoTypeLeft)
{
    addBank(9001, QStringLiteral("ORIGEM"));
    addField(9001, 1, QStringLiteral("VALOR"));
    copyFrom(9001, [&](TF_BancoCopiaConfigBoleto *d) {
        // The origin itself as destination is refused with an error, and the focus returns to the
        // code field for another try.
        type(d->E_BancoDestino, QStringLiteral("9001"));
        d->B_Ok->click();
        EXPECT_TRUE(d->E_BancoDestino->hasFocus());
        // no bar codes at the origin and the typeable line unchecked: nothing is left to copy
        type(d->E_BancoDestino, QStringLiteral("9002"));
        d->CB_LinhaDigitavel->setChecked(false);
        // The Yes accepts going on without bar codes, which drops the only type still ticked.
        answers = {ui::mrYes};
        d->B_Ok->click();
        d->B_Cancela->click();
    });
    // Exactly one message of each kind: the first click stops at the bank check and never gets as
    // far as the types, and the second passes that check.
    EXPECT_EQ(messages(ui::MessageKind::Error), QStringList{QStringLiteral("Não é permitido fazer a copia para o mesmo banco!")});
    EXPECT_EQ(messages(ui::MessageKind::Warning), QStringList{QStringLiteral("Nenhum tipo de configuração para copiar!")});
    EXPECT_EQ(fieldsOf(9001), QStringLiteral("1:VALOR"));
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.config_boleto WHERE codigo_banco = 9002")).toInt(), 0);
}
