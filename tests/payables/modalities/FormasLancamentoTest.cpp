// The forms of launch per paying bank on a stored modality record: the code and defaults a choice
// writes, what it clears, and the sub-tab, payee panels and controls the record's code presents.
#include "ModalidadeFixture.h"

#include "payables/modalities/FormasLancamento.h"

using namespace modalidade;

// Exercises the form-of-launch rules on a real record without any window: a test opens or appends
// a record, calls the rule functions and compares the fields they wrote and the presentation they
// return. The two large tests are tables of cases whose data are "CAMPO=valor" lists, read by the
// same parser for setting and for checking. SetUp adds one supplier with a Pix key, which the Pix
// cases expect to find copied to the record.
class FormasLancamentoTest : public ModalidadeTest
{
protected:
    static constexpr int kFornecedor = 959101;   // its title and entity share the number

    void cleanUp() override
    {
        ModalidadeTest::cleanUp();
        // The literals repeat kFornecedor, so a new number must be changed in both places. Rows
        // that refer to others go first: the modality before its title, the title before its
        // supplier. Accounts go by entity, which also catches account 959102. Title 970031 is not
        // inserted by this class, so only its observation is put back to NULL.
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
        // The key type '02' and this key are the values that Pix rows expect when the record takes
        // the supplier's key, so changing them here means changing those rows.
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, razao_social, tipo_chave, chave_pix)"
                                     " VALUES (%1, 'FORNECEDOR PIX', '02', 'PIX@FORNECEDOR.COM')").arg(kFornecedor));
    }
    // "CAMPO=valor;..." ("CAMPO=" for empty): set on the record, or expected of it.
    static QList<QPair<QString, QString>> campos(const char *lista)
    {
        QList<QPair<QString, QString>> out;
        // Empty parts are skipped, so "" gives no pairs and a trailing ';' does no harm. Each part
        // is cut at its first '=': the rest is the value, even if it holds another '=', and
        // "CODIGO_FILIAL=" gives an empty value.
        for (const QString &passo : QString::fromUtf8(lista).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            out << qMakePair(passo.section(QLatin1Char('='), 0, 0), passo.section(QLatin1Char('='), 1));
        return out;
    }
    void poeCampos(const char *lista)
    {
        // Values are handed over as text for numeric columns too, as in "PAGAMENTO_FGTS=1". A
        // field named twice keeps the later value.
        for (const auto &[nome, valor] : campos(lista))
            registro.fieldByName(nome)->setValue(valor);
    }
    void confereCampos(const char *lista)
    {
        // Fields are compared as text, so bank 33 is expected as "33", while a text code keeps its
        // zeros, as in "071". An empty expectation does not tell NULL from an empty string. EXPECT
        // lets the loop go on, so one run reports every wrong field of a case.
        for (const auto &[nome, valor] : campos(lista))
            EXPECT_EQ(registro.fieldByName(nome)->asString().toStdString(), valor.toStdString()) << nome.toStdString();
    }
    int item(const BancoFormas &banco, const char *texto)
    {
        // The label must match in full, accents and trailing tab included: "Tributo - IPVA\t" is
        // found only with its tab.
        for (int i = 0; i < banco.formas.size(); ++i)
            if (QString::fromUtf8(banco.formas.at(i).item) == QString::fromUtf8(texto))
                return i;
        // -1 is also what the no-item case passes, so a mistyped label behaves as no choice at all
        // and shows up as fields that kept their starting values.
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
        // Together with the bank this picks the list of forms; the rows for bank 237 are the ones
        // that give a layout here.
        const char *leiaute;
        const char *item;                       // nullptr: no item selected
        const char *antes;                      // extra "CAMPO=valor" set before the choice
        const char *esperado;                   // "CAMPO=valor;..." after it
        // Comma-joined and in order. With "" the returned list must be empty, and the active
        // sub-tab and the payee panels are then not compared.
        const char *abas;                       // visible sub-tabs, "" when the block leaves them
        Favorecido favorecido;
        const char *mensagem;                   // information or warning shown, "" none
        // Matched whole against the disabled and the hidden names, so a suffix such as ":10" is
        // part of the name.
        const char *desabilitado;               // a control the code disables, "" none
    };
    // Some rows differ in one starting value to show what decides the result. The barcode form of
    // bank 1 gives service type 01 and two sub-tabs with PAGAMENTO_FGTS=1, but 98 and one sub-tab
    // with 0. The Santander credit shows its message when the payee bank starts as 341, and none
    // when it is already 33. The no-item row expects the starting values themselves.
    const Caso casos[] = {
        {"bb-credit-own-bank-clears-contributor", 1, "", "Crédito em Conta Corrente", "",
         "MODALIDADE_PAGAMENTO=01;CODIGO_BANCO_FORNECEDOR=1;BANCO_CREDITO=BANCO DO BRASIL;TIPO_CONTRIBUINTE=;"
         "CODIGO_PARAMETRO_PAG_INSS=",
         "TabCreditoCCBB",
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
         "MODALIDADE_PAGAMENTO=01;CODIGO_COMPENSACAO=000;CODIGO_BANCO_FORNECEDOR=33;BANCO_CREDITO=BANCO SANTANDER",
         "TabCreditoCCSantander",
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
        {"unibanco-own-account-names-its-bank", 409, "", "Crédito em Conta Corrente do Unibanco", "",
         "MODALIDADE_PAGAMENTO=02;CODIGO_BANCO_FORNECEDOR=409;BANCO_CREDITO=UNIBANCO;FINALIDADE_DOC=01", "TabCreditoCCUnb",
         Favorecido::Ambos, "", "rgTipoServicoUnb:7"},
        {"no-item-writes-nothing", 1, "", nullptr, "",
         "MODALIDADE_PAGAMENTO=01;CODIGO_BANCO_FORNECEDOR=341;BANCO_CREDITO=ITAU UNIBANCO;TIPO_CONTRIBUINTE=2",
         "TabCreditoCCBB", Favorecido::Ambos, "", ""},
    };
    // Gives the title the text that the Santander tax row must find behind its warning; it is set
    // once, ahead of the loop.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET observacao_pagfor = 'ENVIAR COM URGENCIA'"
                                 " WHERE sequencial_titulo_pagar = 970031"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        // The qualified call runs the base clean-up only. The override would also delete the
        // supplier and blank the observation, and the later Pix and Santander tax rows would fail.
        ModalidadeTest::cleanUp();
        // The record starts with the fields that choices are expected to clear already filled, so
        // an empty expectation such as CONTA_CORRENTE_FORNECEDOR= proves a clear and not a field
        // that never had a value. Only the paying bank changes from case to case.
        abreRegistro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, codigo_banco_fornecedor,"
                                    " codigo_agencia_fornecedor, conta_corrente_fornecedor, tipo_contribuinte,"
                                    " codigo_parametro_pag_inss, razao_social_favorecido, finalidade_doc, banco_credito"),
                     QStringLiteral("%1, '01', 341, 1234, 56789, '2', 2100, 'FAVORECIDO', '01', 'ITAU UNIBANCO'").arg(c.banco));
        poeCampos(c.antes);
        const BancoFormas *banco = formasDoBanco(c.banco, QString::fromLatin1(c.leiaute));
        // ASSERT ends the whole test, not just this case, because the pointer is dereferenced
        // right after.
        ASSERT_NE(banco, nullptr);
        // Read from the table and passed in, so the rule gets the supplier and the observation as
        // plain arguments next to the record.
        const QString observacao = session->value(QStringLiteral("SELECT observacao_pagfor FROM kelmo_fin.titulo_pagar"
                                                                 " WHERE sequencial_titulo_pagar = 970031")).toString();
        // The choice comes first because it writes the code into the record, and the presentation
        // is then worked out from the record alone. A null item goes in as -1 without a label
        // search.
        const Avisos avisos = escolheForma(*banco, c.item ? item(*banco, c.item) : -1, registro,
                                           {kFornecedor, observacao});
        const Apresentacao a = ajustaForma(*banco, registro);
        confereCampos(c.esperado);
        EXPECT_EQ(a.abasVisiveis.join(QLatin1Char(',')).toStdString(), c.abas);
        if (*c.abas) {
            // The first visible sub-tab has to be the active one: for
            // "TabDupBancariaBB,TabTributoBB" that is TabDupBancariaBB.
            EXPECT_EQ(a.abaAtiva.toStdString(), a.abasVisiveis.value(0).toStdString());
            EXPECT_EQ(a.favorecido, c.favorecido);
        }
        // Joined, so a row need not say which of the two texts carries its message, and an empty
        // expectation demands that both be empty.
        const QString mostrada = avisos.informacao + avisos.aviso;
        if (*c.mensagem)
            EXPECT_TRUE(mostrada.contains(QString::fromUtf8(c.mensagem))) << mostrada.toStdString();
        else
            EXPECT_TRUE(mostrada.isEmpty()) << mostrada.toStdString();
        // Either way of closing a control counts; the row does not say whether it is greyed or
        // hidden.
        if (*c.desabilitado)
            EXPECT_TRUE(a.desabilitados.contains(QString::fromLatin1(c.desabilitado))
                        || a.ocultos.contains(QString::fromLatin1(c.desabilitado)));
        // Drops the edits of this case, so nothing it wrote reaches the table or the next record.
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
    // Starts from a stored record whose values differ from the defaults of the form chosen next:
    // 01 against 98 and J against F, so a default written by mistake would show.
    abreRegistro(QStringLiteral("codigo_banco_modalidade, finalidade_doc, tipo_pessoa_favorecido"), QStringLiteral("1, '01', 'J'"));
    // The empty context gives the rule no supplier and no observation; this form is checked only
    // for its own defaults.
    escolheForma(*bb, item(*bb, "Tributo - DARF Simples"), registro, {});
    EXPECT_EQ(campo("FINALIDADE_DOC"), QStringLiteral("01")) << "a stored record keeps its service type";
    EXPECT_EQ(campo("CODIGO_RECEITA_TRIBUTO"), QString());
    EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J"));
    registro.cancel();
    // The same choice on a record being inserted now has to write all the defaults: service type
    // 98, revenue code 6106 and person type F, besides the code 18.
    registro.append();
    escolheForma(*bb, item(*bb, "Tributo - DARF Simples"), registro, {});
    EXPECT_EQ(campo("MODALIDADE_PAGAMENTO"), QStringLiteral("18"));
    EXPECT_EQ(campo("FINALIDADE_DOC"), QStringLiteral("98"));
    EXPECT_EQ(campo("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("6106"));
    EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
    // a new record's payee that came with a company's CNPJ stays a company: "F" would have the
    // save refuse its CNPJ as a CPF
    registro.cancel();
    // A fresh insert is needed, because the previous choice left F in the person type. J and the
    // CNPJ are then set before the choice, as the rule has to find them in place.
    registro.append();
    set("TIPO_PESSOA_FAVORECIDO", QStringLiteral("J"));
    set("CNPJ_CPF_FAVORECIDO", QStringLiteral("11222333000181"));
    escolheForma(*bb, item(*bb, "Crédito em Conta Corrente"), registro, {});
    EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J"));
}

// The payee bank a record starts from: its stored one, else the supplier's, else the bank of the
// supplier entity's first active account.
TEST_F(FormasLancamentoTest, PayeeBankFallsBackFromRecordToSupplierToEntityAccount)
{
    // The links are built in steps: the title names the supplier, the supplier names entity
    // 959101, and the entity owns the accounts. The supplier has no bank yet, so the first check
    // can only be answered by an account.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, numero_titulo,"
                                 " codigo_fornecedor, valor) VALUES (959101, 1, '9591/1', %1, 10)").arg(kFornecedor));
    session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET id_entidade = 959101 WHERE codigo_fornecedor = %1").arg(kFornecedor));
    // The inactive account has the lower number and bank 104. Picking simply the first account
    // would give 104; the expected 756 proves that inactive ones are passed over.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco,"
                                 " ativa) VALUES (959102, 959101, 756, 1), (959101, 959101, 104, 0)"));
    EXPECT_EQ(bancoFornecedorPadrao(959101, QVariant()).toInt(), 756) << "the first active account of the entity";
    // Each step adds a source that must win over those before it: the supplier's 237 over the
    // account's 756, then the stored record's 341 over both.
    session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET codigo_banco = 237 WHERE codigo_fornecedor = %1").arg(kFornecedor));
    EXPECT_EQ(bancoFornecedorPadrao(959101, QVariant()).toInt(), 237);
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                                 " codigo_banco_fornecedor) VALUES (959101, 959101, 341)"));
    // The second argument is the number of the modality record. The calls above pass an empty one,
    // which leaves the supplier as the starting point.
    EXPECT_EQ(bancoFornecedorPadrao(959101, 959101).toInt(), 341);
    EXPECT_TRUE(bancoFornecedorPadrao(959199, QVariant()).isNull()) << "no title, no default";
    // The layout is the same kind of text that formasDoBanco takes as its second argument; for an
    // unregistered bank it is empty and the call still returns normally.
    EXPECT_EQ(bancoPagador(341).leiautePagfor, QStringLiteral("CNAB 240"));
    EXPECT_TRUE(bancoPagador(104).leiautePagfor.isEmpty()) << "a bank not registered for electronic payments";
}

// The banks whose forms come from the view: the set-up by the code's list and, for a new record,
// the defaults, on records that start with transfer, slip and tax data.
TEST_F(FormasLancamentoTest, LookUpListBanksSetUpAndNewRecordDefaults)
{
    struct Caso
    {
        const char *tag;
        int banco;
        // True copies the stored data into a record being inserted, where the new-record defaults
        // apply; false keeps the stored record, which gets the set-up only.
        bool novo;
        const char *anterior;                   // the code the last defaults applied
        const char *codigo;
        const char *antes;                      // "CAMPO=valor;..." set before
        // 1 expects entry mode 'L' on the barcode sub-tab, and any other value expects 'B'.
        int leiauteTributos;
        const char *esperado;                   // "CAMPO=valor;..." after
        const char *aba;                        // "" when no sub-tab is shown
        const char *tituloAba;
        bool limpaRotulos;
    };
    // Neighbouring rows show what decides. For a new Banrisul Pix, key type 05 keeps bank 341 and
    // account 56789, while 03 clears both and takes the supplier's key. Coming from form 30, form
    // 01 clears ID_TIPO_CODBAR; coming from 03 it stays 2. A stored credit keeps clearing house
    // 888 at bank 41 but loses it at 637. Form 47 after 47 leaves the typed key alone, while 47
    // after no form clears it.
    const Caso casos[] = {
        {"banrisul-pix-with-bank-data-keeps-the-account", 41, true, "", "45", "TIPO_CHAVE=05", 0,
         "CODIGO_COMPENSACAO=009;CODIGO_BANCO_FORNECEDOR=341;CONTA_CORRENTE_FORNECEDOR=56789;TIPO_CHAVE=05;"
         "CHAVE_PIX=PIX@FORNECEDOR.COM;CODIGO_BARRA_BOLETO=;FINALIDADE_DOC=01",
         "tabBanrisulContaCorrente", "", false},
        {"banrisul-pix-key-clears-the-account-takes-the-suppliers-key", 41, true, "", "45", "TIPO_CHAVE=03", 0,
         "CODIGO_COMPENSACAO=009;CODIGO_BANCO_FORNECEDOR=;CONTA_CORRENTE_FORNECEDOR=;TIPO_CHAVE=02;CHAVE_PIX=PIX@FORNECEDOR.COM",
         "tabBanrisulContaCorrente", "", false},
        {"banrisul-new-account-after-a-slip-clears-the-codbar-type", 41, true, "30", "01", "", 0,
         "ID_TIPO_CODBAR=;CODIGO_COMPENSACAO=;FINALIDADE_TED=5;COMP_TIPO_SERVICO=01;INDICATIVO_FORMA_PAGAMENTO=01;"
         "TIPO_CONTRIBUINTE=;CODIGO_BARRA_BOLETO=",
         "tabBanrisulContaCorrente", "", true},
        {"banrisul-new-account-after-a-doc-keeps-it", 41, true, "03", "01", "", 0, "ID_TIPO_CODBAR=2;FINALIDADE_DOC=01",
         "tabBanrisulContaCorrente", "", false},
        {"banrisul-stored-ted-writes-its-clearing-house", 41, false, "", "41", "", 0,
         "CODIGO_COMPENSACAO=018;ID_TIPO_CODBAR=2;CODIGO_BARRA_BOLETO=23790000000000000000000000000000000000000000",
         "tabBanrisulContaCorrente", "", false},
        {"banrisul-tax-clears-transfer-and-slip-keeps-darf-reference", 41, true, "", "16", "", 0,
         "CODIGO_COMPENSACAO=;FINALIDADE_DOC=3;ID_TIPO_CODBAR=;NUMERO_REFERENCIA_TRIBUTO=REF1;CODIGO_PARAMETRO_PAG_INSS=2100",
         "tabBanrisulTributo", "", true},
        {"banrisul-gps-clears-the-reference", 41, true, "", "17", "", 0,
         "NUMERO_REFERENCIA_TRIBUTO=;CODIGO_PARAMETRO_PAG_INSS=", "tabBanrisulTributo", "", true},
        {"sofisa-new-doc-clearing-house-by-defaults", 637, true, "", "03", "", 0,
         "CODIGO_COMPENSACAO=700;FINALIDADE_DOC=20;FINALIDADE_TED=5", "tabSofisaContaCorrente", "", false},
        {"sofisa-new-ted-investment", 637, true, "", "44", "", 0, "CODIGO_COMPENSACAO=018", "tabSofisaContaCorrente", "",
         false},
        {"sofisa-stored-ted-by-the-set-up-keeps-its-service", 637, false, "", "43", "", 0,
         "CODIGO_COMPENSACAO=018;FINALIDADE_DOC=01", "tabSofisaContaCorrente", "", false},
        {"sofisa-stored-credit-sends-no-clearing-house", 637, false, "", "01", "", 0, "CODIGO_COMPENSACAO=",
         "tabSofisaContaCorrente", "", false},
        {"sicoob-stored-savings-sends-no-clearing-house", 756, false, "", "05", "", 0, "CODIGO_COMPENSACAO=",
         "TbSCreditoCCSicoob", "", false},
        {"banrisul-stored-credit-keeps-its-clearing-house", 41, false, "", "01", "", 0, "CODIGO_COMPENSACAO=888",
         "tabBanrisulContaCorrente", "", false},
        {"sofisa-new-pix-qr-clears-account-and-key", 637, true, "", "47", "CHAVE_PIX=X@Y.COM;TIPO_CHAVE=02", 0,
         "CODIGO_BANCO_FORNECEDOR=;CHAVE_PIX=;TIPO_CHAVE=;FINALIDADE_DOC=01", "tabSofisaPIX", "", false},
        {"sicoob-utilities-in-the-typeable-line-mode", 756, false, "", "11", "", 1, "MODALIDADE_PAGAMENTO=11",
         "TbSContasTributosComCodigoBarrasSicoob", "", false},
        {"safra-cheque-caption-without-clearing-house", 422, false, "", "CHQ", "", 0,
         "CODIGO_COMPENSACAO=03;TIPO_DOCUMENTO=OUT;INDICATIVO_FORMA_PAGAMENTO=01", "tabSafraContaCorrente",
         "Cheque Administrativo", false},
        {"safra-new-collection-clears-transfer-and-codbar-type", 422, true, "", "COB", "", 0,
         "CODIGO_COMPENSACAO=;ID_TIPO_CODBAR=;FINALIDADE_DOC=;TIPO_DOCUMENTO=OUT", "tabSafraTitulo",
         "Liquidação de cobrança", true},
        {"unknown-code-shows-no-sub-tab", 756, false, "", "99", "", 0, "MODALIDADE_PAGAMENTO=99", "", "", false},
        {"sicoob-new-payee-without-a-type-is-a-person", 756, true, "", "01", "", 0, "TIPO_PESSOA_FAVORECIDO=F",
         "TbSCreditoCCSicoob", "", false},
        {"sicoob-new-company-payee-stays-a-company", 756, true, "", "01",
         "TIPO_PESSOA_FAVORECIDO=J;CNPJ_CPF_FAVORECIDO=11222333000181", 0,
         "TIPO_PESSOA_FAVORECIDO=J;CNPJ_CPF_FAVORECIDO=11222333000181", "TbSCreditoCCSicoob", "", false},
        {"same-form-again-keeps-what-was-typed", 637, true, "47", "47", "CHAVE_PIX=X@Y.COM;CODIGO_BANCO_FORNECEDOR=237", 0,
         "CHAVE_PIX=X@Y.COM;CODIGO_BANCO_FORNECEDOR=237", "tabSofisaPIX", "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        // Base clean-up only, as in the choice test: the supplier has to last through the loop for
        // the rows that take its key.
        ModalidadeTest::cleanUp();
        // Here the code is in the record from the start, since these functions take no item and
        // work from the stored code. Clearing house 888 and codbar type 2 are filled in so that a
        // clear, a rewrite and an untouched field can be told apart.
        abreRegistro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, codigo_banco_fornecedor,"
                                    " conta_corrente_fornecedor, tipo_contribuinte, codigo_parametro_pag_inss,"
                                    " numero_referencia_tributo, finalidade_doc, id_tipo_codbar, codigo_barra_boleto,"
                                    " codigo_compensacao"),
                     QStringLiteral("%1, '%2', 341, 56789, '2', 2100, 'REF1', '01', 2,"
                                    " '23790000000000000000000000000000000000000000', '888'")
                         .arg(c.banco)
                         .arg(QLatin1String(c.codigo)));
        if (c.novo) {
            // A record being inserted with the same data.
            QList<QPair<QString, QVariant>> valores;
            // The values are gathered before cancel and append, because append moves to a blank
            // record and the stored ones could no longer be read from it.
            for (int i = 0; i < registro.fieldCount(); ++i)
                valores << qMakePair(registro.field(i)->name(), registro.field(i)->value());
            registro.cancel();
            registro.append();
            for (const auto &[nome, valor] : valores)
                registro.fieldByName(nome)->setValue(valor);
        }
        // Must follow the copy above, which would otherwise overwrite the case's own values with
        // the stored ones.
        poeCampos(c.antes);
        const BancoFormas *banco = formasDoBanco(c.banco, {});
        ASSERT_NE(banco, nullptr);
        QString anterior = QString::fromLatin1(c.anterior);
        // The set-up runs for stored and new records and may write too: the stored Sofisa form 43
        // gets clearing house 018 here and keeps service type 01. The defaults run second, so on a
        // new record they have the last word on fields that both write.
        const Apresentacao a = ajustaFormaLista(*banco, registro, c.leiauteTributos);
        const PadraoLista p = padraoFormaLista(*banco, registro, anterior, {kFornecedor, {}});
        confereCampos(c.esperado);
        EXPECT_EQ(a.abasVisiveis.join(QLatin1Char(',')).toStdString(), c.aba);
        // The pages are shown exactly when a sub-tab is expected; code 99 has none, and the record
        // still keeps that code.
        EXPECT_EQ(a.paginas, *c.aba != 0);
        EXPECT_EQ(a.tituloAba.toStdString(), c.tituloAba);
        EXPECT_EQ(p.limpaRotulos, c.limpaRotulos);
        // anterior is both read and updated by the call. After a new record it holds the code just
        // applied, which is how choosing the same form again is recognised; for a stored record it
        // must stay as it was.
        EXPECT_EQ(anterior.toStdString(), c.novo ? c.codigo : c.anterior) << "the defaults record the code they applied";
        const QString radio = QString::fromLatin1(bancoLista(c.banco)->radioCompensacao);
        // Applies only when the set-up closed the clearing house control. The defaults may then
        // ask to open it only if they also ask to close it; opening alone fails.
        if (a.desabilitados.contains(radio))
            EXPECT_FALSE(p.habilitaCompensacao && !p.desabilitaCompensacao)
                << "the defaults leave a clearing house fixed by the set-up closed";
        if (QByteArray(c.aba).contains("ContasTributos"))
            EXPECT_EQ(a.modoEntrada, c.leiauteTributos == 1 ? 'L' : 'B');
        // "Contas" is excluded because the barcode sub-tab's name contains "Tributo" as well, yet
        // it is not one of the pure tax forms that this rule covers.
        if (QByteArray(c.aba).contains("Tributo") && !QByteArray(c.aba).contains("Contas"))
            EXPECT_EQ(a.favorecido, Favorecido::Nenhum) << "a tax form pays no payee";
        registro.cancel();
        registro.close();
    }
}

// Banrisul's clearing house "PIX" is refused for any form but the PIX transfer, and a non-PIX form
// drops the key.
TEST_F(FormasLancamentoTest, BanrisulPixClearingHouseOnlyForThePixForm)
{
    // Starts with form 01 and a key already stored, so the first call has both something to refuse
    // and something to drop.
    abreRegistro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, tipo_chave, chave_pix"),
                 QStringLiteral("41, '01', '02', 'A@B.COM'"));
    CompensacaoBanrisul r = compensacaoBanrisul(registro, 2);
    // The flag follows the option passed, not the outcome: it is true for option 2 even though the
    // choice is refused, and false for option 1 further down while the form is still 45.
    EXPECT_TRUE(r.pixHabilitado);
    EXPECT_EQ(r.recusa.toStdString(), "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    EXPECT_EQ(campo("CHAVE_PIX"), QString());
    set("MODALIDADE_PAGAMENTO", QStringLiteral("45"));
    set("CHAVE_PIX", QStringLiteral("A@B.COM"));
    // The same option with form 45 is accepted. The key had to be set again before this call,
    // because the refused one emptied it.
    r = compensacaoBanrisul(registro, 2);
    EXPECT_TRUE(r.recusa.isEmpty());
    EXPECT_EQ(campo("CHAVE_PIX").toStdString(), "A@B.COM");
    r = compensacaoBanrisul(registro, 1);
    EXPECT_FALSE(r.pixHabilitado);
}
