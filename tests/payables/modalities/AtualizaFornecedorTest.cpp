// Writing a modality's payee account or PIX key back to the supplier register, on the stand-in.
#include "ModalidadeFixture.h"

#include "payables/modalities/AtualizaFornecedor.h"
#include "payables/modalities/CodigoBarras.h"

using namespace modalidade;

class AtualizaFornecedorTest : public ModalidadeTest
{
protected:
    void cleanUp() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.fornecedor_auditoria WHERE codigo_fornecedor = 955101"));
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = 955101"));
        ModalidadeTest::cleanUp();
    }
    void SetUp() override
    {
        ModalidadeTest::SetUp();
        if (IsSkipped())
            return;
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, razao_social, codigo_banco, codigo_agencia,"
                                     " digito_agencia, conta_corrente_fornecedor, digito_conta_corrente, tipo_chave, chave_pix)"
                                     " VALUES (955101, 'FORNECEDOR TESTE', 1, '100', '1', '2000', '2', '01', '+5567999990000')"));
        // Other tests rewrite the session user's rights row: give this test its own.
        m_tinhaDireitos = session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo.direito_usuario"
                                                        " WHERE usuario = kelmo.usuario_sessao()")).toInt() > 0;
        if (!m_tinhaDireitos)
            session->exec(QStringLiteral("INSERT INTO kelmo.direito_usuario (usuario) VALUES (kelmo.usuario_sessao())"));
        m_direito = session->value(QStringLiteral("SELECT manutencao_fornecedor FROM kelmo.direito_usuario"
                                                  " WHERE usuario = kelmo.usuario_sessao()"));
        direito(QStringLiteral("1"));
        abreRegistro();
    }
    void TearDown() override
    {
        if (session) {
            session->rollbackOpen();
            if (!m_tinhaDireitos)
                session->exec(QStringLiteral("DELETE FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao()"));
            else
                direito(m_direito.isNull() ? QStringLiteral("NULL") : m_direito.toString());
        }
        ModalidadeTest::TearDown();
    }
    void direito(const QString &valor)
    {
        session->exec(QStringLiteral("UPDATE kelmo.direito_usuario SET manutencao_fornecedor = %1"
                                     " WHERE usuario = kelmo.usuario_sessao()").arg(valor));
    }
    QString fornecedor(const char *colunas)
    {
        return session->value(QStringLiteral("SELECT %1 FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = 955101")
                                  .arg(QString::fromLatin1(colunas)))
            .toString();
    }
    QString auditoria()
    {
        return session->value(QStringLiteral("SELECT GROUP_CONCAT(coluna || ':' || valor_anterior || '>' || valor_novo || ':' || usuario"
                                             " ORDER BY coluna SEPARATOR ',') FROM kelmo_mat.fornecedor_auditoria"
                                             " WHERE codigo_fornecedor = 955101"))
            .toString();
    }

    bool m_tinhaDireitos = false;
    QVariant m_direito;
};

TEST_F(AtualizaFornecedorTest, BankAccountKeepsStoredValuesForEmptyFieldsAndIsAudited)
{
    set("CODIGO_BANCO_MODALIDADE", 1);
    set("MODALIDADE_PAGAMENTO", QStringLiteral("45"));   // PIX, but not at a bank that writes the key
    set("CODIGO_BANCO_FORNECEDOR", 237);
    set("CODIGO_AGENCIA_FORNECEDOR", 3456);
    set("CONTA_CORRENTE_FORNECEDOR", 2000);               // unchanged: no audit row
    set("DIGITO_CONTA_FORNECEDOR", QStringLiteral(" "));  // blank: the stored digit stays
    EXPECT_EQ(AtualizaCadastroFornecedor(registro, 955101), 2);
    EXPECT_EQ(fornecedor("codigo_banco || '/' || codigo_agencia || '-' || digito_agencia || '/' || conta_corrente_fornecedor"
                         " || '-' || digito_conta_corrente || '/' || chave_pix"),
              QStringLiteral("237/3456-1/2000-2/+5567999990000"));
    EXPECT_EQ(auditoria(), QStringLiteral("CODIGO_AGENCIA:100>3456:COMPRAS,CODIGO_BANCO:1>237:COMPRAS"));
}

TEST_F(AtualizaFornecedorTest, PixKeyIsCheckedUpperCasedAndWrittenAtItsBanks)
{
    set("CODIGO_BANCO_MODALIDADE", 341);
    set("MODALIDADE_PAGAMENTO", QStringLiteral("45"));
    set("CODIGO_BANCO_FORNECEDOR", 237);
    set("TIPO_CHAVE", QStringLiteral("02"));
    set("CHAVE_PIX", QStringLiteral("pagamentos.boavista"));
    EXPECT_THROW(AtualizaCadastroFornecedor(registro, 955101), CodigoRecusado);
    EXPECT_EQ(fornecedor("chave_pix"), QStringLiteral("+5567999990000"));

    set("CHAVE_PIX", QStringLiteral("pagamentos@boavista.com.br"));
    EXPECT_EQ(AtualizaCadastroFornecedor(registro, 955101), 2);
    EXPECT_EQ(fornecedor("tipo_chave || ' ' || chave_pix || ' ' || codigo_banco"),
              QStringLiteral("02 PAGAMENTOS@BOAVISTA.COM.BR 1"));   // the bank account is not touched
    EXPECT_EQ(auditoria(), QStringLiteral("CHAVE_PIX:+5567999990000>PAGAMENTOS@BOAVISTA.COM.BR:COMPRAS,TIPO_CHAVE:01>02:COMPRAS"));
}

TEST_F(AtualizaFornecedorTest, RefusedWithoutTheRightAndForAnUnknownSupplier)
{
    set("CODIGO_BANCO_MODALIDADE", 1);
    set("CODIGO_BANCO_FORNECEDOR", 237);
    for (const char *semDireito : {"NULL", "0"}) {
        direito(QString::fromLatin1(semDireito));
        EXPECT_FALSE(PodeManterFornecedor()) << semDireito;
        EXPECT_THROW(AtualizaCadastroFornecedor(registro, 955101), AtualizacaoRecusada) << semDireito;
    }
    direito(QStringLiteral("1"));
    EXPECT_EQ(fornecedor("codigo_banco"), QStringLiteral("1"));
    EXPECT_EQ(auditoria(), QString());
    EXPECT_THROW(AtualizaCadastroFornecedor(registro, 955199), db::Error);
}
