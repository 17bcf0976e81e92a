/*
 * Checks the field rows a bank keeps in kelmo_fin.config_boleto: adding, changing and deleting
 * them from the bank editor, and copying them from one bank to another. A row has a type, 0 for
 * the bar code and 1 for the typeable line, and the copy works type by type. The dialogs are
 * reached through the bank list and the editor, with handlers registered before the click that
 * opens the form. Tests that add a trigger, drop the sequence or empty the table put things back
 * themselves, since such changes reach beyond their own banks.
 */
#include "BancoFixture.h"

#include "payables/banks/CopiaConfigBoleto.h"
#include "payables/banks/TF_BancoConfigBoleto.h"
#include "payables/banks/TF_BancoCopiaConfigBoleto.h"
#include "payables/banks/TF_BancoDetalheCheque.h"

// Extends the bank fixture with two ways of reading a bank's field rows as text, so one comparison
// covers a whole set of rows, and with the walk from list to copy dialog.
class ConfigBoletoTest : public BancoTest
{
protected:
    // Gives type:name pairs joined by commas, such as 0:DATA_VENCIMENTO,1:VALOR, and an empty
    // string for a bank without rows. Sorting by type and name makes the text independent of the
    // order in which the rows were stored.
    QString fieldsOf(int banco)
    {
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
    // Every column the copy carries, of a bank's rows of one type.
    QString rowsOf(int banco, int tipo)
    {
        // Bank code and key are left out because they differ between a row and its copy, so the
        // texts of two banks can be compared directly. CONCAT_WS skips a null column together with
        // its slash, and without rows GROUP_CONCAT gives NULL, which becomes an empty string.
        return session->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', ordem, nome_campo, posicao, tamanho, descricao) "
                                             "ORDER BY ordem, nome_campo SEPARATOR ' ') FROM kelmo_fin.config_boleto "
                                             "WHERE codigo_banco = %1 AND tipo = %2").arg(banco).arg(tipo)).toString();
    }
    // Runs the copy dialog from the editor of the bank with the steps given.
    void copyFrom(int origem, std::function<void(TF_BancoCopiaConfigBoleto *)> dialogSteps)
    {
        showList();
        gotoBank(origem);
        // The steps must close the dialog themselves, as its Ok leaves it open. The B_Copia click
        // returns after that, and the editor is then left with B_Sair.
        onModal<TF_BancoCopiaConfigBoleto>("F_BancoCopiaConfigBoleto", dialogSteps);
        onModal<TF_BancoDetalhe>("F_BancoDetalhe", [](TF_BancoDetalhe *e) {
            e->B_Copia->click();
            e->B_Sair->click();
        });
        list->B_Altera->click();
    }
};

// A field row needs the code of its bank, so adding one while the bank is still being typed stores
// the bank first and carries on with it in edit state. Answering No when the editor closes does
// not take the field row back.
TEST_F(ConfigBoletoTest, FieldRowOfABankBeingTypedStoresTheBankFirst)
{
    // Read over all banks, because a new row gets the highest order of the whole table plus one:
    // if 7 is stored, the dialog opens with 8.
    const int highest = db(QStringLiteral("SELECT MAX(ordem) FROM kelmo_fin.config_boleto")).toInt();
    showList();
    onModal<TF_BancoConfigBoleto>("F_BancoConfigBoleto", [&](TF_BancoConfigBoleto *f) {
        // The bank is already in the database while the field dialog is open, before any field
        // value has been typed.
        EXPECT_EQ(db(QStringLiteral("SELECT nome FROM kelmo_fin.banco WHERE codigo_banco = 9001")).toString(), QStringLiteral("NOVO"));
        auto &q = F_BancoDetalhe->Q_Config_Boleto;
        EXPECT_EQ(q.fieldByName(QStringLiteral("ORDEM"))->asInteger(), highest + 1);
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_BANCO"))->asInteger(), 9001);
        EXPECT_EQ(q.fieldByName(QStringLiteral("TIPO"))->asInteger(), 0);
        EXPECT_FALSE(q.fieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))->isNull());
        // The field name keeps its lower case while the description is turned into capitals, and
        // the stored text checked at the end shows both.
        type(f->E_Campo, QStringLiteral("data_vencimento"));
        type(f->E_Descricao, QStringLiteral("vencimento"));
        EXPECT_EQ(f->E_Descricao->text(), QStringLiteral("VENCIMENTO"));
        type(f->E_Posicao, QStringLiteral("6"));
        type(f->E_Tamanho, QStringLiteral("4"));
        f->B_Grava->click();
    });
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        type(e->E_Codigo, QStringLiteral("9001"));
        type(e->E_Nome, QStringLiteral("novo"));
        e->B_Adiciona->click();
        EXPECT_EQ(list->MainTable.state(), db::DataSetState::Edit);
        EXPECT_EQ(e->Q_Config_Boleto.recordCount(), 1);   // the grid shows the stored row
        answers = {ui::mrNo};
        e->B_Sair->click();
    });
    list->B_Novo->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The lower-case data_vencimento counts as a valid column name, so neither leaving the field
    // nor saving reports it.
    EXPECT_TRUE(messages(ui::MessageKind::Error).isEmpty());
    EXPECT_EQ(db(QStringLiteral("SELECT nome_campo || '/' || descricao || '/' || posicao || '/' || tamanho || '/' || ordem"
                                " FROM kelmo_fin.config_boleto WHERE codigo_banco = 9001"))
                  .toString(),
              QStringLiteral("data_vencimento/VENCIMENTO/6/4/%1").arg(highest + 1));
}

TEST_F(ConfigBoletoTest, FieldNameMustBeAColumnOfTheTitleTable)
{
    struct NameCase { const char *tag; const char *name; bool valid; };
    // The whole text must be the name of a column, in either case. VALOR + 1 fails although it
    // contains one, and NUMERO_CONTA fails because it belongs to another table.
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
        // Leaving the field with an invalid name reports it and brings the focus back to the
        // field.
        leave(f->E_Descricao);
        EXPECT_EQ(messages(ui::MessageKind::Error), QStringList{QStringLiteral("Nome de Campo Inválido!")});
        EXPECT_TRUE(f->E_Campo->hasFocus());
        f->B_Grava->click();                                 // told again, and the save goes on
        // Two in all: one from leaving the field and one from the save.
        EXPECT_EQ(messages(ui::MessageKind::Error).size(), 2);
        EXPECT_FALSE(f->isVisible());
    });
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        e->B_Modifica->click();
        e->B_Sair->click();
    });
    list->B_Altera->click();
    // The message does not block the save: the name that campoValido rejects has replaced VALOR in
    // the same row.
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
        // Puts the cursor on VALOR, the row of order 1, because the delete takes the current row;
        // NUMERO_TITULO is then the one left.
        e->Q_Config_Boleto.first();
        answers = {ui::mrNo};
        e->B_ExcluiConfig->click();
        answers = {ui::mrYes};
        e->B_ExcluiConfig->click();
        // One row left of two after both clicks: the No removed nothing and the Yes a single row.
        EXPECT_EQ(e->Q_Config_Boleto.recordCount(), 1);
        e->B_Sair->click();
    });
    list->B_Altera->click();
    EXPECT_EQ(fieldsOf(9001), QStringLiteral("1:NUMERO_TITULO"));
}

// One run of the copy dialog from bank 9001 to 9002: the boxes to check, the replies to give, and
// the rows and questions expected.
struct CopyCase
{
    const char *tag;
    bool barras, linha;
    // With no reply queued the question still appears and the copy goes through, so an empty queue
    // marks the cases that copy.
    std::deque<int> answers;
    const char *destination;                                 // fields of 9002 afterwards
    // Compared as a whole list, so an additional or repeated question fails the case.
    QStringList questions;
};

// For a checked type the destination's rows are replaced by the origin's; an unchecked type stays
// as it was. In the first case 9002 holds ANTIGO_BARRA and ANTIGO_LINHA and type 1 alone is
// checked, so it ends with ANTIGO_BARRA and VALOR.
TEST_F(ConfigBoletoTest, CopyReplacesTheCheckedTypesOfTheDestination)
{
    const QString noBarras = QStringLiteral("O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo assim?");
    const QString regravar = QStringLiteral("O Banco Destino já possui configurações! Deseja regravá-las?");
    // The second case overwrites rows of both types and still expects the question once, for the
    // copy as a whole.
    const CopyCase cases[] = {
        {"only-typeable-line-leaves-bar-codes", false, true, {}, "0:ANTIGO_BARRA,1:VALOR", {regravar}},
        {"both-asks-once-and-replaces-both", true, true, {}, "0:DATA_VENCIMENTO,1:VALOR", {regravar}},
        {"answer-no-to-overwrite-changes-nothing", true, true, {ui::mrNo}, "0:ANTIGO_BARRA,1:ANTIGO_LINHA", {regravar}},
    };
    addBank(9001, QStringLiteral("ORIGEM"));
    addBank(9002, QStringLiteral("DESTINO"));
    addBank(9003, QStringLiteral("OUTRO"));
    addField(9001, 0, QStringLiteral("DATA_VENCIMENTO"), 3);
    addField(9001, 1, QStringLiteral("VALOR"), 2);
    // The two types get different positions and lengths, so a value left out or taken from the
    // wrong row shows up in rowsOf.
    session->exec(QStringLiteral("UPDATE kelmo_fin.config_boleto SET posicao = 20, tamanho = 8 WHERE codigo_banco = 9001 AND tipo = 0"));
    session->exec(QStringLiteral("UPDATE kelmo_fin.config_boleto SET posicao = 37, tamanho = 10 WHERE codigo_banco = 9001 AND tipo = 1"));
    // a bank the copy neither reads nor writes
    addField(9003, 0, QStringLiteral("OUTRO_BARRA"));
    addField(9003, 1, QStringLiteral("OUTRO_LINHA"));
    for (const CopyCase &c : cases) {
        SCOPED_TRACE(c.tag);
        // Gives each pass the same two old rows to start from, as the pass before may have
        // replaced them.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.config_boleto WHERE codigo_banco = 9002"));
        addField(9002, 0, QStringLiteral("ANTIGO_BARRA"));
        addField(9002, 1, QStringLiteral("ANTIGO_LINHA"));
        ui::dialogs().clearShown();
        copyFrom(9001, [&](TF_BancoCopiaConfigBoleto *d) {
            EXPECT_EQ(d->L_BancoOrigem->text(), QStringLiteral("9001"));
            EXPECT_EQ(d->L_NomeBancoOrigem->text(), QStringLiteral("ORIGEM"));
            EXPECT_TRUE(d->CB_CodigoBarras->isChecked() && d->CB_LinhaDigitavel->isChecked());
            d->CB_CodigoBarras->setChecked(c.barras);
            d->CB_LinhaDigitavel->setChecked(c.linha);
            type(d->E_BancoDestino, QStringLiteral("9002"));
            // The destination's name is looked up when the focus leaves its code.
            leave(d->CB_CodigoBarras);
            EXPECT_EQ(d->L_NomeBancoDestino->text(), QStringLiteral("DESTINO"));
            answers = c.answers;
            d->B_Ok->click();
            // Ok leaves the dialog open whether or not it copied. The cancel click that follows
            // closes it and takes no copied row back.
            EXPECT_TRUE(d->isVisible());
            d->B_Cancela->click();
        });
        EXPECT_EQ(fieldsOf(9002), QString::fromLatin1(c.destination));
        EXPECT_EQ(messages(ui::MessageKind::Confirmation), c.questions);
        const bool copied = c.answers.empty();
        EXPECT_EQ(messages(ui::MessageKind::Information), copied ? QStringList{QStringLiteral("Copia Efetuada!")} : QStringList{});
        // fieldsOf covers type and name; this also compares order, position, length and
        // description with the origin, for the checked types.
        if (copied)
            for (int tipo : {0, 1})
                if (tipo == 0 ? c.barras : c.linha)
                    EXPECT_EQ(rowsOf(9002, tipo), rowsOf(9001, tipo)) << "type " << tipo;
        EXPECT_EQ(fieldsOf(9003), QStringLiteral("0:OUTRO_BARRA,1:OUTRO_LINHA"));
    }
    // Read after all three passes: copying has left the origin's own rows unchanged.
    EXPECT_EQ(rowsOf(9001, 0), QStringLiteral("3/DATA_VENCIMENTO/20/8/CAMPO DATA_VENCIMENTO"));
    EXPECT_EQ(rowsOf(9001, 1), QStringLiteral("2/VALOR/37/10/CAMPO VALOR"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The server refuses the second row of the copy: the destination's deleted rows come back and
// the first row copied goes, and the user is told the error, not "Copia Efetuada!".
TEST_F(ConfigBoletoTest, CopyFailingMidwayLeavesTheDestinationAsItWas)
{
    addBank(9001, QStringLiteral("ORIGEM"));
    addBank(9002, QStringLiteral("DESTINO"));
    addField(9001, 0, QStringLiteral("DATA_VENCIMENTO"), 1);
    addField(9001, 1, QStringLiteral("RECUSADO"), 2);
    addField(9002, 0, QStringLiteral("ANTIGO_BARRA"));
    addField(9002, 1, QStringLiteral("ANTIGO_LINHA"));
    // The condition names the destination bank, so rows of other banks can still be inserted.
    // SQLSTATE 45000 is the general state for errors raised by SQL code, and raising it before the
    // insert makes that insert fail.
    session->exec(QStringLiteral("CREATE TRIGGER kelmo_fin.tg_teste_copia_config BEFORE INSERT ON kelmo_fin.config_boleto"
                                 " FOR EACH ROW BEGIN"
                                 " IF :NEW.codigo_banco = 9002 AND :NEW.nome_campo = 'RECUSADO' THEN"
                                 " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ORA-20001: linha recusada pelo teste';"
                                 " END IF; END"));
    // Drops the trigger whichever way the test body is left, including by the ASSERT near its end;
    // otherwise it would stay in the schema for later tests. The session belongs to the fixture
    // and outlives this local object.
    struct DropTrigger
    {
        testdb::Session *s;
        ~DropTrigger() { s->exec(QStringLiteral("DROP TRIGGER IF EXISTS kelmo_fin.tg_teste_copia_config")); }
    } drop{session.get()};
    copyFrom(9001, [&](TF_BancoCopiaConfigBoleto *d) {
        type(d->E_BancoDestino, QStringLiteral("9002"));
        answers = {ui::mrYes};
        d->B_Ok->click();
        EXPECT_TRUE(d->isVisible());
        d->B_Cancela->click();
    });
    // The failed copy has to end its transaction; the rows read next are then the restored ones
    // and not an unfinished state.
    EXPECT_FALSE(session->database().inTransaction());
    EXPECT_EQ(fieldsOf(9002), QStringLiteral("0:ANTIGO_BARRA,1:ANTIGO_LINHA"));
    EXPECT_EQ(messages(ui::MessageKind::Confirmation),
              QStringList{QStringLiteral("O Banco Destino já possui configurações! Deseja regravá-las?")});
    EXPECT_TRUE(messages(ui::MessageKind::Information).isEmpty());
    // An ASSERT, because the next line reads errors[0] and needs it to exist.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("linha recusada pelo teste"))) << errors[0].toStdString();
}

TEST_F(ConfigBoletoTest, CopyFromABankWithoutBarCodesGoesOnWithTheTypeableLine)
{
    addBank(9001, QStringLiteral("ORIGEM"));
    addBank(9002, QStringLiteral("DESTINO"));
    addField(9001, 1, QStringLiteral("VALOR"));
    addField(9002, 0, QStringLiteral("ANTIGO_BARRA"));
    // Registered ahead of copyFrom, since the look-up opens from inside the dialog's steps.
    onModal<TF_PesquisaGlobal5>(lookup->objectName(), [&](TF_PesquisaGlobal5 *l) {
        ASSERT_TRUE(l->Query.locate(QStringLiteral("CÓDIGO"), 9002));
        l->B_OKClick();
    });
    copyFrom(9001, [&](TF_BancoCopiaConfigBoleto *d) {
        d->b_banco->click();
        EXPECT_EQ(d->E_BancoDestino->text(), QStringLiteral("9002"));
        EXPECT_EQ(d->L_NomeBancoDestino->text(), QStringLiteral("DESTINO"));
        // Yes goes on without the missing type: the bar code box is cleared, and the destination's
        // old type 0 row is neither deleted nor replaced.
        answers = {ui::mrYes};
        d->B_Ok->click();
        EXPECT_FALSE(d->CB_CodigoBarras->isChecked());
        d->B_Cancela->click();
    });
    // The overwrite question does not follow, because 9002 has rows of type 0 alone and that type
    // is out of the copy by then.
    EXPECT_EQ(messages(ui::MessageKind::Confirmation),
              QStringList{QStringLiteral("O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo assim?")});
    EXPECT_EQ(fieldsOf(9002), QStringLiteral("0:ANTIGO_BARRA,1:VALOR"));
}

TEST_F(ConfigBoletoTest, CopyRefusedToTheSameBankOrWithNoTypeLeft)
{
    addBank(9001, QStringLiteral("ORIGEM"));
    addField(9001, 1, QStringLiteral("VALOR"));
    copyFrom(9001, [&](TF_BancoCopiaConfigBoleto *d) {
        type(d->E_BancoDestino, QStringLiteral("9001"));
        d->B_Ok->click();
        // Copying a bank onto itself is refused with an error, and the focus returns to the
        // destination code so that it can be typed again.
        EXPECT_TRUE(d->E_BancoDestino->hasFocus());
        // no bar codes at the origin and the typeable line unchecked: nothing is left to copy
        type(d->E_BancoDestino, QStringLiteral("9002"));
        d->CB_LinhaDigitavel->setChecked(false);
        // Yes drops the bar codes, and with the typeable line unchecked no type remains, so the
        // second Ok ends in the warning.
        answers = {ui::mrYes};
        d->B_Ok->click();
        d->B_Cancela->click();
    });
    EXPECT_EQ(messages(ui::MessageKind::Error), QStringList{QStringLiteral("Não é permitido fazer a copia para o mesmo banco!")});
    EXPECT_EQ(messages(ui::MessageKind::Warning), QStringList{QStringLiteral("Nenhum tipo de configuração para copiar!")});
    EXPECT_EQ(fieldsOf(9001), QStringLiteral("1:VALOR"));
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.config_boleto WHERE codigo_banco = 9002")).toInt(), 0);
}

TEST_F(ConfigBoletoTest, FirstRowOfAnEmptyTableHasNoOrderAndAMissingSequenceAddsNoRow)
{
    // the field table of every bank is put aside for the test and given back afterwards
    session->exec(QStringLiteral("CREATE TEMPORARY TABLE kelmo.tmp_config_boleto AS SELECT * FROM kelmo_fin.config_boleto"));
    // Emptying the rows of 9001 would not do: the order comes from the highest of the whole table,
    // and that is null, with null plus one still null, when no row exists at all.
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.config_boleto"));
    struct Restore
    {
        testdb::Session *s;
        ~Restore()
        {
            // The test's rows go first, the saved ones come back next, and the temporary table is
            // dropped last. The same session has to do it, because a temporary table is visible
            // solely to the connection that created it.
            s->exec(QStringLiteral("DELETE FROM kelmo_fin.config_boleto"));
            s->exec(QStringLiteral("INSERT INTO kelmo_fin.config_boleto SELECT * FROM kelmo.tmp_config_boleto"));
            s->exec(QStringLiteral("DROP TEMPORARY TABLE kelmo.tmp_config_boleto"));
        }
    } restore{session.get()};
    addBank(9001, QStringLiteral("PRIMEIRO"));
    showList();
    gotoBank(9001);
    // Starts as 0 and not null, so the isNull check fails if the dialog did not open.
    QVariant ordem = 0;
    onModal<TF_BancoConfigBoleto>("F_BancoConfigBoleto", [&](TF_BancoConfigBoleto *f) {
        ordem = F_BancoDetalhe->Q_Config_Boleto.fieldByName(QStringLiteral("ORDEM"))->value();
        type(f->E_Campo, QStringLiteral("VALOR"));
        f->B_Grava->click();
    });
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        e->B_Adiciona->click();
        EXPECT_TRUE(ordem.isNull());
        EXPECT_EQ(e->Q_Config_Boleto.recordCount(), 1);

        // Draws a value to learn where the sequence stands. The new sequence starts one higher, so
        // if 41 comes out here it begins at 42 and does not repeat a key already handed out.
        const qint64 next = db(QStringLiteral("SELECT kelmo_fin.sq_config_boleto.NEXTVAL FROM DUAL")).toLongLong();
        // The column default calls the sequence, so it is removed before the sequence is dropped;
        // on the way back the sequence is created first and the default set after it.
        session->exec(QStringLiteral("ALTER TABLE kelmo_fin.config_boleto ALTER COLUMN sequencial_config_boleto DROP DEFAULT"));
        session->exec(QStringLiteral("DROP SEQUENCE kelmo_fin.sq_config_boleto"));
        e->B_Adiciona->click();
        // Put back straight after the click, ahead of the checks on what the click did.
        session->exec(QStringLiteral("CREATE SEQUENCE kelmo_fin.sq_config_boleto START WITH %1 INCREMENT BY 1").arg(next + 1));
        session->exec(QStringLiteral("ALTER TABLE kelmo_fin.config_boleto ALTER COLUMN sequencial_config_boleto"
                                     " SET DEFAULT (NEXTVAL(kelmo_fin.sq_config_boleto))"));
        EXPECT_EQ(errors, QStringList{QStringLiteral("Sequence KELMO_FIN.SQ_CONFIG_BOLETO não existe!")});
        // Browse state shows that no half-begun row is left behind, and the count is still the one
        // row stored earlier.
        EXPECT_EQ(e->Q_Config_Boleto.state(), db::DataSetState::Browse);
        EXPECT_EQ(e->Q_Config_Boleto.recordCount(), 1);
        e->B_Sair->click();
    });
    list->B_Altera->click();
    // The first row was stored with its null order, and a count of 1 confirms that the second add
    // stored nothing.
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.config_boleto WHERE codigo_banco = 9001 AND ordem IS NULL")).toInt(), 1);
}

TEST_F(ConfigBoletoTest, FieldLookUpListsTheTitleColumns)
{
    addBank(9001, QStringLiteral("PRIMEIRO"));
    addField(9001, 0, QStringLiteral("VALOR"));
    showList();
    gotoBank(9001);
    QStringList listed;
    onModal<TF_PesquisaGlobal5>(lookup->objectName(), [&](TF_PesquisaGlobal5 *l) {
        // The walk leaves the cursor past the last row, so locate must follow it to choose the row
        // that B_OKClick takes.
        for (l->Query.first(); !l->Query.eof(); l->Query.next())
            listed << l->Query.field(0)->asString();
        ASSERT_TRUE(l->Query.locate(QStringLiteral("Nome do Campo"), QStringLiteral("NUMERO_TITULO")));
        l->B_OKClick();
    });
    onModal<TF_BancoConfigBoleto>("F_BancoConfigBoleto", [&](TF_BancoConfigBoleto *f) {
        f->B_Campo->click();
        EXPECT_EQ(f->E_Campo->text(), QStringLiteral("NUMERO_TITULO"));
        f->B_Grava->click();
    });
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        e->B_Modifica->click();
        e->B_Sair->click();
    });
    list->B_Altera->click();
    EXPECT_TRUE(listed.contains(QStringLiteral("VALOR")));
    EXPECT_TRUE(listed.contains(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    // The same column name that campoValido refuses is missing from the look-up, since it is no
    // column of the title table.
    EXPECT_FALSE(listed.contains(QStringLiteral("NUMERO_CONTA")));
    // One row and not two: the name picked replaced VALOR in the row being changed.
    EXPECT_EQ(fieldsOf(9001), QStringLiteral("0:NUMERO_TITULO"));
    // A name taken from the look-up passes the check made on saving, so the invalid-name message
    // does not appear.
    EXPECT_TRUE(messages(ui::MessageKind::Error).isEmpty());
}
