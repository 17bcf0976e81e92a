// Writing a modality's payee account or PIX key back to the supplier register, on the stand-in.
#include "ModalidadeFixture.h"

#include "payables/modalities/AtualizaFornecedor.h"
#include "payables/modalities/CodigoBarras.h"

using namespace modalidade;

// Checks how a modality record is written back to one throwaway supplier, 955101, over a database
// session. The tests fill the record with set(), call AtualizaCadastroFornecedor and then compare
// the supplier row, and mostly its audit text too, since the two must change together or not at
// all. SetUp inserts the supplier, sets the session user's rights rows aside and opens the record
// last. TearDown undoes this in the opposite direction, and cleanUp deletes by supplier code
// whatever an interrupted run may have left.
class AtualizaFornecedorTest : public ModalidadeTest
{
protected:
    void cleanUp() override
    {
        // A run that stops between creating and dropping the trigger would leave it refusing this
        // supplier's audit rows in later tests, so it is dropped here if it is still there.
        session->exec(QStringLiteral("DROP TRIGGER IF EXISTS kelmo.log_kelmo_recusa"));
        session->exec(QStringLiteral("DELETE FROM kelmo.log_kelmo WHERE form = 'TF_Titulo_Pagar_Detalhe_Modalidade'"
                                     " AND observacao LIKE 'Fornecedor: 955101;%'"));
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = 955101"));
        ModalidadeTest::cleanUp();
    }
    void SetUp() override
    {
        ModalidadeTest::SetUp();
        // A skip raised in the base SetUp returns only from that method. Without this check the
        // inserts below would still run.
        if (IsSkipped())
            return;
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, razao_social, codigo_banco, codigo_agencia,"
                                     " digito_agencia, conta_corrente_fornecedor, digito_conta_corrente, tipo_chave, chave_pix)"
                                     " VALUES (955101, 'FORNECEDOR TESTE', 1, '100', '1', '2000', '2', '01', '+5567999990000')"));
        // the session user's rights row, as the ERP keeps it: this test writes its own
        m_direitos = std::make_unique<testdb::KeepRows>(*session, QStringLiteral("kelmo.direito_usuario"),
                                                        QStringLiteral("usuario = kelmo.usuario_sessao()"));
        semAlteracao(QStringLiteral("0"));
        abreRegistro();
    }
    void TearDown() override
    {
        // TearDown runs after a skipped SetUp too, hence the null check. An open transaction is
        // ended first, so that putting the rights rows back does not become part of it.
        if (session)
            session->rollbackOpen();
        // KeepRows was built on *session, so it is released before the base TearDown.
        m_direitos.reset();
        ModalidadeTest::TearDown();
    }
    // The user's update right (NO_UPDATE: 1 not allowed; NULL, 0 or no row allowed).
    void semAlteracao(const QString &valor)
    {
        // Deleting first leaves the user with at most one row, and with none for "sem-linha". The
        // value goes into the INSERT unquoted, so "NULL" arrives as an SQL NULL and not as text.
        session->exec(QStringLiteral("DELETE FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao()"));
        if (valor != QLatin1String("sem-linha"))
            session->exec(QStringLiteral("INSERT INTO kelmo.direito_usuario (usuario, no_update) VALUES (kelmo.usuario_sessao(), %1)")
                              .arg(valor));
    }
    QString fornecedor(const char *colunas)
    {
        // colunas is any SQL expression, so one call can join several columns with || and compare
        // them as one text. A NULL in one of them makes the whole text NULL, which reads back as
        // an empty string.
        return session->value(QStringLiteral("SELECT %1 FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = 955101")
                                  .arg(QString::fromLatin1(colunas)))
            .toString();
    }
    // The write-backs' audit rows: user, then what changed.
    QString auditoria()
    {
        // Rows come in id order with '|' between them, so a second audit row would show up in the
        // comparison. With no row GROUP_CONCAT gives NULL, which equals the empty QString the
        // refusal test expects.
        return session->value(QStringLiteral("SELECT GROUP_CONCAT(usuario || ' ' || action || ' ' || observacao ORDER BY id_log_kelmo"
                                             " SEPARATOR '|') FROM kelmo.log_kelmo WHERE form = 'TF_Titulo_Pagar_Detalhe_Modalidade'"
                                             " AND observacao LIKE 'Fornecedor: 955101;%'"))
            .toString();
    }

    std::unique_ptr<testdb::KeepRows> m_direitos;
};

TEST_F(AtualizaFornecedorTest, BankAccountKeepsStoredValuesForEmptyFieldsAndIsAudited)
{
    set("CODIGO_BANCO_MODALIDADE", 1);
    set("MODALIDADE_PAGAMENTO", QStringLiteral("45"));   // PIX, but not at a bank that writes the key
    set("CODIGO_BANCO_FORNECEDOR", 237);
    set("CODIGO_AGENCIA_FORNECEDOR", 3456);
    set("CONTA_CORRENTE_FORNECEDOR", 2000);               // unchanged: no audit row
    set("DIGITO_CONTA_FORNECEDOR", QStringLiteral(" "));  // blank: the stored digit stays
    // Four fields are set but only two differ from what is stored: bank 1 to 237 and agency 100 to
    // 3456. The result 2 matches these two columns.
    EXPECT_EQ(AtualizaCadastroFornecedor(registro, 955101), 2);
    EXPECT_EQ(fornecedor("codigo_banco || '/' || codigo_agencia || '-' || digito_agencia || '/' || conta_corrente_fornecedor"
                         " || '-' || digito_conta_corrente || '/' || chave_pix"),
              QStringLiteral("237/3456-1/2000-2/+5567999990000"));
    // Both changes share a single audit row, each as "column: old > new".
    EXPECT_EQ(auditoria(), QStringLiteral("COMPRAS Atualiza Fornecedor Fornecedor: 955101; CODIGO_BANCO: 1 > 237; CODIGO_AGENCIA: 100 > 3456"));
}

TEST_F(AtualizaFornecedorTest, PixKeyIsCheckedUpperCasedAndWrittenAtItsBanks)
{
    set("CODIGO_BANCO_MODALIDADE", 341);
    set("MODALIDADE_PAGAMENTO", QStringLiteral("45"));
    set("CODIGO_BANCO_FORNECEDOR", 237);
    set("TIPO_CHAVE", QStringLiteral("02"));
    set("CHAVE_PIX", QStringLiteral("pagamentos.boavista"));
    // Type 02 is the e-mail type and this key has no @, so the call throws before anything is
    // stored.
    EXPECT_THROW(AtualizaCadastroFornecedor(registro, 955101), CodigoRecusado);
    EXPECT_EQ(fornecedor("chave_pix"), QStringLiteral("+5567999990000"));

    set("CHAVE_PIX", QStringLiteral("pagamentos@boavista.com.br"));
    // The two changes are now the key type and the key. Bank 237 is still set on the record, yet
    // at bank 341 modality 45 writes the key and leaves the stored bank 1 alone.
    EXPECT_EQ(AtualizaCadastroFornecedor(registro, 955101), 2);
    EXPECT_EQ(fornecedor("tipo_chave || ' ' || chave_pix || ' ' || codigo_banco"),
              QStringLiteral("02 PAGAMENTOS@BOAVISTA.COM.BR 1"));   // the bank account is not touched
    EXPECT_EQ(auditoria(), QStringLiteral("COMPRAS Atualiza Fornecedor Fornecedor: 955101; TIPO_CHAVE: 01 > 02;"
                                          " CHAVE_PIX: +5567999990000 > PAGAMENTOS@BOAVISTA.COM.BR"));
}

// The right is the ERP's own update right, read as every base window reads it: no column of the
// stand-in alone decides it.
TEST_F(AtualizaFornecedorTest, RefusedWithoutTheUpdateRightAndForAnUnknownSupplier)
{
    // Counts only columns outside the list, so it catches an added column but not a missing one.
    EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = 'kelmo'"
                                            " AND table_name = 'direito_usuario' AND column_name NOT IN"
                                            " ('usuario', 'no_insert', 'no_update', 'no_delete')")).toInt(),
              0) << "the rights table has the ERP's columns only";
    set("CODIGO_BANCO_MODALIDADE", 1);
    set("CODIGO_BANCO_FORNECEDOR", 237);
    semAlteracao(QStringLiteral("1"));
    EXPECT_FALSE(PodeManterFornecedor());
    EXPECT_THROW(AtualizaCadastroFornecedor(registro, 955101), AtualizacaoRecusada);
    EXPECT_EQ(fornecedor("codigo_banco"), QStringLiteral("1"));
    EXPECT_EQ(auditoria(), QString());
    for (const char *comDireito : {"0", "NULL", "sem-linha"}) {
        semAlteracao(QString::fromLatin1(comDireito));
        EXPECT_TRUE(PodeManterFornecedor()) << comDireito;
    }
    // The loop ended on "sem-linha", which allows updates, so this error comes from supplier
    // 955199 having no row and not from the right.
    EXPECT_THROW(AtualizaCadastroFornecedor(registro, 955199), db::Error);
}

// The update and its audit row are one transaction: a failing audit row leaves the supplier as it was.
TEST_F(AtualizaFornecedorTest, AFailedAuditRowLeavesTheSupplierAsItWas)
{
    set("CODIGO_BANCO_MODALIDADE", 1);
    set("CODIGO_BANCO_FORNECEDOR", 237);
    // The LIKE condition limits the refusal to this supplier's audit rows; other inserts into the
    // log still pass.
    session->exec(QStringLiteral("CREATE TRIGGER kelmo.log_kelmo_recusa BEFORE INSERT ON kelmo.log_kelmo FOR EACH ROW"
                                 " BEGIN IF NEW.observacao LIKE 'Fornecedor: 955101;%' THEN"
                                 " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'log recusado'; END IF; END"));
    EXPECT_THROW(AtualizaCadastroFornecedor(registro, 955101), db::DatabaseError);
    // Dropped before the checks, as they need only the supplier row. If the test stops earlier,
    // cleanUp drops it.
    session->exec(QStringLiteral("DROP TRIGGER kelmo.log_kelmo_recusa"));
    EXPECT_EQ(fornecedor("codigo_banco"), QStringLiteral("1"));
    EXPECT_FALSE(session->database().inTransaction());
}
