// The forms of launch per paying bank on a stored modality record: the code and defaults a choice
// writes, what it clears, and the sub-tab, payee panels and controls the record's code presents.
#include "ModalidadeFixture.h"

#include "payables/modalities/FormasLancamento.h"

using namespace modalidade;

class FormasLancamentoTest : public ModalidadeTest
{
protected:
    static constexpr int kFornecedor = 959101;   // its title and entity share the number

    void cleanUp() override
    {
        ModalidadeTest::cleanUp();
        for (const char *sql : {"DELETE FROM kelmo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = 959101",
                                "DELETE FROM kelmo_fin.conta_corrente_entidade WHERE id_entidade = 959101",
                                "DELETE FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 959101",
                                "DELETE FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = 959101",
                                "UPDATE kelmo_fin.titulo_pagar SET observacao_pagfor = NULL WHERE sequencial_titulo_pagar = 970031"})
            session->exec(QString::fromLatin1(sql));
    }
    void SetUp() override
    {
        ModalidadeTest::SetUp();
        if (IsSkipped())
            return;
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, razao_social, tipo_chave, chave_pix)"
                                     " VALUES (%1, 'FORNECEDOR PIX', '02', 'PIX@FORNECEDOR.COM')").arg(kFornecedor));
    }
    int item(const BancoFormas &banco, const char *texto)
    {
        for (int i = 0; i < banco.formas.size(); ++i)
            if (QString::fromUtf8(banco.formas.at(i).item) == QString::fromUtf8(texto))
                return i;
        return -1;
    }
};

// One choice per bank family on a record that starts with a payee account, a contributor, an INSS
// code and a favored payee's name: each row names what the choice must have written or cleared
// ("CAMPO=valor", "CAMPO=" for empty) and the presentation that follows.
TEST_F(FormasLancamentoTest, ChoiceWritesItsCodeAndDefaultsAndPresentsItsSubTab)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *leiaute;
        const char *item;                       // nullptr: no item selected
        const char *antes;                      // extra "CAMPO=valor" set before the choice
        const char *esperado;                   // "CAMPO=valor;..." after it
        const char *abas;                       // visible sub-tabs, "" when the block leaves them
        Favorecido favorecido;
        const char *mensagem;                   // information or warning shown, "" none
        const char *desabilitado;               // a control the code disables, "" none
    };
    const Caso casos[] = {
        {"bb-credit-own-bank-clears-contributor", 1, "", "Crédito em Conta Corrente", "",
         "MODALIDADE_PAGAMENTO=01;CODIGO_BANCO_FORNECEDOR=1;TIPO_CONTRIBUINTE=;CODIGO_PARAMETRO_PAG_INSS=", "TabCreditoCCBB",
         Favorecido::Ambos, "", ""},
        {"bb-payment-order-clears-the-account", 1, "", "OP à disposição", "",
         "MODALIDADE_PAGAMENTO=10;CODIGO_BANCO_FORNECEDOR=;CONTA_CORRENTE_FORNECEDOR=;CODIGO_AGENCIA_FORNECEDOR=",
         "TabCreditoCCBB", Favorecido::Ambos, "", "dbAgFornBB"},
        {"bb-utilities-with-fgts-show-the-tax-tab", 1, "", "Pagamento de Contas e Tributos com Código de Barras",
         "PAGAMENTO_FGTS=1", "MODALIDADE_PAGAMENTO=11;FINALIDADE_DOC=01", "TabDupBancariaBB,TabTributoBB",
         Favorecido::SoNome, "", ""},
        {"bb-utilities-without-fgts-are-diverse-payments", 1, "", "Pagamento de Contas e Tributos com Código de Barras",
         "PAGAMENTO_FGTS=0", "FINALIDADE_DOC=98", "TabDupBancariaBB", Favorecido::SoNome, "", ""},
        {"santander-credit-makes-the-payee-bank-santander", 33, "", "Crédito em Conta Corrente", "",
         "MODALIDADE_PAGAMENTO=01;CODIGO_COMPENSACAO=000;CODIGO_BANCO_FORNECEDOR=33", "TabCreditoCCSantander",
         Favorecido::Ambos, "É necessário que o fornecedor, possua uma conta no Banco Santander", "pnlTipoContaSantander"},
        {"santander-credit-payee-already-santander-no-box", 33, "", "Crédito em Conta Corrente",
         "CODIGO_BANCO_FORNECEDOR=33", "CODIGO_BANCO_FORNECEDOR=33", "TabCreditoCCSantander", Favorecido::Ambos, "", ""},
        {"santander-tax-warns-of-the-titles-observation", 33, "", "Tributo - DARF Normal", "",
         "MODALIDADE_PAGAMENTO=16", "TabTributoSantander", Favorecido::Nenhum, "observação Pagamento Eletrônico", ""},
        {"itau-pix-takes-the-suppliers-key-and-clears-the-account", 341, "", "PIX TRANSFERÊNCIA", "",
         "MODALIDADE_PAGAMENTO=45;CHAVE_PIX=PIX@FORNECEDOR.COM;TIPO_CHAVE=02;CODIGO_BANCO_FORNECEDOR=;"
         "CONTA_CORRENTE_FORNECEDOR=;FINALIDADE_DOC=20;CODIGO_PARAMETRO_PAG_INSS=",
         "tbPIX", Favorecido::Ambos, "", "memoQRCode"},
        {"itau-pix-keeps-a-key-already-given", 341, "", "PIX TRANSFERÊNCIA", "CHAVE_PIX=12345678901;TIPO_CHAVE=03",
         "CHAVE_PIX=12345678901;TIPO_CHAVE=03", "tbPIX", Favorecido::Ambos, "", ""},
        {"itau-darf-keeps-the-inss-code", 341, "", "DARF NORMAL", "", "MODALIDADE_PAGAMENTO=16;CODIGO_PARAMETRO_PAG_INSS=2100",
         "TabTributoItau", Favorecido::SoNome, "", "rgTipoServicoItau:10"},
        {"real-dpvat-fills-its-installment-and-clears-the-payee-name", 356, "", "Tributo - DPVAT SP", "",
         "MODALIDADE_PAGAMENTO=27;FINALIDADE_DOC=22;NUMERO_PARCELA_NOTIFICACAO=5;RAZAO_SOCIAL_FAVORECIDO=",
         "TabIpvaReal", Favorecido::Nenhum, "", ""},
        {"unibanco-darf-is-a-company-contributor", 409, "", "Tributo - DARF Normal", "",
         "MODALIDADE_PAGAMENTO=06;TIPO_CONTRIBUINTE=1;FINALIDADE_DOC=6", "TabTributoUnb", Favorecido::SoNome, "",
         "rgTipoServicoUnb:1"},
        {"citibank-three-digit-code-clears-transfer-data", 745, "", "DOC COMPE", "CODIGO_FILIAL=12",
         "MODALIDADE_PAGAMENTO=071;CODIGO_FILIAL=;CODIGO_COMPENSACAO=;FINALIDADE_DOC=", "TabCreditoCCCtb", Favorecido::Ambos,
         "", ""},
        {"bradesco-cnab240-ipva-shows-the-vehicle-tab", 237, "CNAB 240", "Tributo - IPVA\t", "",
         "MODALIDADE_PAGAMENTO=25;DESCRICAO_MODALIDADE=Tributo - IPVA\t;CODIGO_PARAMETRO_PAG_INSS=", "TabIpvaBradeco",
         Favorecido::Nenhum, "", ""},
        {"bradesco-cnab240-dpvat-shows-the-same-tab", 237, "CNAB 240", "Tributo - DPVAT\t", "", "MODALIDADE_PAGAMENTO=27",
         "TabIpvaBradeco", Favorecido::SoNome, "", ""},
        {"bradesco-cnab240-unlisted-code-written-tabs-kept", 237, "CNAB 240", "Débito em Conta Corrente\t", "",
         "MODALIDADE_PAGAMENTO=50", "", Favorecido::Ambos, "", ""},
        {"no-item-writes-nothing", 1, "", nullptr, "", "MODALIDADE_PAGAMENTO=01;CODIGO_BANCO_FORNECEDOR=341;TIPO_CONTRIBUINTE=2",
         "TabCreditoCCBB", Favorecido::Ambos, "", ""},
    };
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET observacao_pagfor = 'ENVIAR COM URGENCIA'"
                                 " WHERE sequencial_titulo_pagar = 970031"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        ModalidadeTest::cleanUp();
        abreRegistro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, codigo_banco_fornecedor,"
                                    " codigo_agencia_fornecedor, conta_corrente_fornecedor, tipo_contribuinte,"
                                    " codigo_parametro_pag_inss, razao_social_favorecido, finalidade_doc"),
                     QStringLiteral("%1, '01', 341, 1234, 56789, '2', 2100, 'FAVORECIDO', '01'").arg(c.banco));
        for (const QString &passo : QString::fromUtf8(c.antes).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            registro.fieldByName(passo.section(QLatin1Char('='), 0, 0))->setValue(passo.section(QLatin1Char('='), 1));
        const BancoFormas *banco = formasDoBanco(c.banco, QString::fromLatin1(c.leiaute));
        ASSERT_NE(banco, nullptr);
        const QString observacao = session->value(QStringLiteral("SELECT observacao_pagfor FROM kelmo_fin.titulo_pagar"
                                                                 " WHERE sequencial_titulo_pagar = 970031")).toString();
        const Avisos avisos = escolheForma(*banco, c.item ? item(*banco, c.item) : -1, registro,
                                           {kFornecedor, observacao});
        const Apresentacao a = ajustaForma(*banco, registro);
        for (const QString &passo : QString::fromUtf8(c.esperado).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            EXPECT_EQ(campo(passo.section(QLatin1Char('='), 0, 0).toLatin1().constData()).toStdString(),
                      passo.section(QLatin1Char('='), 1).toStdString())
                << passo.toStdString();
        EXPECT_EQ(a.abasVisiveis.join(QLatin1Char(',')).toStdString(), c.abas);
        if (*c.abas) {
            EXPECT_EQ(a.abaAtiva.toStdString(), a.abasVisiveis.value(0).toStdString());
            EXPECT_EQ(a.favorecido, c.favorecido);
        }
        const QString mostrada = avisos.informacao + avisos.aviso;
        if (*c.mensagem)
            EXPECT_TRUE(mostrada.contains(QString::fromUtf8(c.mensagem))) << mostrada.toStdString();
        else
            EXPECT_TRUE(mostrada.isEmpty()) << mostrada.toStdString();
        if (*c.desabilitado)
            EXPECT_TRUE(a.desabilitados.contains(QString::fromLatin1(c.desabilitado))
                        || a.ocultos.contains(QString::fromLatin1(c.desabilitado)));
        registro.cancel();
        registro.close();
    }
}

// The defaults marked for a new record are written only while it is being inserted; the clears
// apply in edit state as well.
TEST_F(FormasLancamentoTest, NewRecordDefaultsOnlyWhileInserting)
{
    const BancoFormas *bb = formasDoBanco(1, {});
    ASSERT_NE(bb, nullptr);
    abreRegistro(QStringLiteral("codigo_banco_modalidade, finalidade_doc, tipo_pessoa_favorecido"), QStringLiteral("1, '01', 'J'"));
    escolheForma(*bb, item(*bb, "Tributo - DARF Simples"), registro, {});
    EXPECT_EQ(campo("FINALIDADE_DOC"), QStringLiteral("01")) << "a stored record keeps its service type";
    EXPECT_EQ(campo("CODIGO_RECEITA_TRIBUTO"), QString());
    EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J"));
    registro.cancel();
    registro.append();
    escolheForma(*bb, item(*bb, "Tributo - DARF Simples"), registro, {});
    EXPECT_EQ(campo("MODALIDADE_PAGAMENTO"), QStringLiteral("18"));
    EXPECT_EQ(campo("FINALIDADE_DOC"), QStringLiteral("98"));
    EXPECT_EQ(campo("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("6106"));
    EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
}

// The payee bank a record starts from: its stored one, else the supplier's, else the bank of the
// supplier entity's first active account.
TEST_F(FormasLancamentoTest, PayeeBankFallsBackFromRecordToSupplierToEntityAccount)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, numero_titulo,"
                                 " codigo_fornecedor, valor) VALUES (959101, 1, '9591/1', %1, 10)").arg(kFornecedor));
    session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET id_entidade = 959101 WHERE codigo_fornecedor = %1").arg(kFornecedor));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco,"
                                 " ativa) VALUES (959102, 959101, 756, 1), (959101, 959101, 104, 0)"));
    EXPECT_EQ(bancoFornecedorPadrao(959101, QVariant()).toInt(), 756) << "the first active account of the entity";
    session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET codigo_banco = 237 WHERE codigo_fornecedor = %1").arg(kFornecedor));
    EXPECT_EQ(bancoFornecedorPadrao(959101, QVariant()).toInt(), 237);
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                                 " codigo_banco_fornecedor) VALUES (959101, 959101, 341)"));
    EXPECT_EQ(bancoFornecedorPadrao(959101, 959101).toInt(), 341);
    EXPECT_TRUE(bancoFornecedorPadrao(959199, QVariant()).isNull()) << "no title, no default";
    EXPECT_EQ(bancoPagador(341).leiautePagfor, QStringLiteral("CNAB 240"));
    EXPECT_TRUE(bancoPagador(104).leiautePagfor.isEmpty()) << "a bank not registered for electronic payments";
}
