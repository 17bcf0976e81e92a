// The modality records of a title on the stand-in: the records' query, the defaults of a new
// record, the amount limit and the rules a record passes when it is posted.
#include "JanelaModalidadeFixture.h"

#include "frame/TextUtils.h"
#include "payables/modalities/ChavePix.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

using namespace modalidade;

namespace {

// One field assignment of a posting case. The QVariant lets a case give a number, a text or a null
// for the field, while the name stays a plain literal that becomes a QString where it is used.
struct Coluna
{
    const char *campo;
    QVariant valor;
};

} // namespace

// Stores one returned record of 600 and reads back what the records' query adds to it. The payee
// columns come from different places: the bank from the supplier, the agency and account digit
// from the entity account.
TEST_F(RegistroModalidadeTest, RecordsShowThePayeeAccountFallBacksAndTheTitleTotals)
{
    // Return code R makes this a rejected record, which is why its 600 shows up in the assigned
    // and the rejected totals below while the liquidated total stays 0.
    gravado(600, "R");
    // The slip line has to be in the row before the query is opened, since its blocks are read as
    // columns of that query.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar_modalidade SET linha_digitavel_boleto ="
                                 " '23791234059123456789801000987600510000000050000' WHERE id_titulo_pagar_modalidade = 958011"));
    abre();
    ASSERT_EQ(registros.recordCount(), 1);
    EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("1"));        // the supplier's
    EXPECT_EQ(campo("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("4321"));   // the entity account's
    EXPECT_EQ(campo("DIGITO_CONTA_FORNECEDOR"), QStringLiteral("4"));
    EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J"));
    // Rejection does not take a record out of the assigned total: the same 600 is counted here and
    // in the rejected total on the next line.
    EXPECT_EQ(registros.fieldByName(QStringLiteral("VALOR_TOTAL_LANCADO"))->asFloat(), 600.0);
    EXPECT_EQ(registros.fieldByName(QStringLiteral("VALOR_TOTAL_REJEITADO"))->asFloat(), 600.0);
    EXPECT_EQ(registros.fieldByName(QStringLiteral("VALOR_TOTAL_LIQUIDADO"))->asFloat(), 0.0);
    // Blocks are cut twelve characters at a time, not at the printed fields of the slip: block 2
    // is characters 13 to 24 of the 47. Block 4 starts at 37 and so has just the 11 characters
    // that are left.
    EXPECT_EQ(campo("LINHA_DIGITAVEL_BLOCO2"), QStringLiteral("234567898010"));
    EXPECT_EQ(campo("LINHA_DIGITAVEL_BLOCO4"), QStringLiteral("00000050000"));
}

// The proposed value is 1000 less what the stored record still claims. With a stored 600 the new
// record gets 400 when the return code is empty or O, and the full 1000 when it is R or P.
TEST_F(RegistroModalidadeTest, NewRecordTakesWhatTheTitleStillHasOpen)
{
    struct Caso { const char *tag; const char *retorno; double esperado; };
    const Caso casos[] = {
        {"stored-record-counts", "", 400},
        {"liquidated-record-still-counts", "O", 400},
        {"rejected-record-frees-its-value", "R", 1000},
        {"paid-record-frees-its-value", "P", 1000},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        // The fixture prepares its rows once per test, so the loop removes and prepares them
        // again; otherwise the 600 of one case would still lower the open value of the next.
        cleanUp();
        SetUp();
        gravado(600, c.retorno);
        abre();
        registros.append();
        // Checked straight after the append, so the value is a default of the new record and not
        // something that posting works out.
        EXPECT_EQ(registros.fieldByName(QStringLiteral("VALOR"))->asFloat(), c.esperado);
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO"), QStringLiteral("01"));
        EXPECT_EQ(campo("DESCRICAO_MODALIDADE"), QStringLiteral("Crédito Conta Corrente"));
        EXPECT_EQ(campo("CODIGO_INDICE"), QStringLiteral("1"));
        EXPECT_EQ(campo("TIPO_CONTA"), QStringLiteral("2"));                  // the supplier's account type
        // The key is already assigned while the record is still unposted, so it can be relied on
        // before the save.
        EXPECT_GT(registros.fieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->asFloat(), 0.0);
        // Dropping the new record leaves just the stored 600 in the table, and closing lets the
        // next case open its own rows.
        registros.cancel();
        registros.close();
    }
}

// Sums the other records of the title with the value being posted and compares that with 1000. An
// insert beside the stored 600 may reach 400.00 but not 400.01. An edit leaves out its own old
// value: counting 600 twice would give 1200 and refuse a record nobody changed.
TEST_F(RegistroModalidadeTest, AssignedTotalMayNotPassTheTitlesNetValue)
{
    const QString limite = QStringLiteral("O valor a pagar não pode ser maior que o valor do título!");
    // With altera the stored record of 600 is edited, otherwise a second one is appended; valor is
    // the amount then posted.
    struct Caso { const char *tag; bool altera; double valor; bool recusado; };
    const Caso casos[] = {
        {"insert-one-cent-over", false, 400.01, true},
        {"insert-exactly-equal", false, 400.00, false},
        {"edit-keeps-its-own-value", true, 600.00, false},
        {"edit-one-cent-over", true, 1000.01, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        cleanUp();
        SetUp();
        ui::dialogs().clearShown();
        gravado(600);
        abre();
        if (c.altera)
            registros.edit();
        else
            registros.append();
        // A record without a paying bank is refused with a message of its own, so the bank is
        // filled in to let the amount rule be the one that decides.
        registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(1);
        registros.fieldByName(QStringLiteral("VALOR"))->setValue(c.valor);
        EXPECT_EQ(grava(), c.recusado ? limite : QString());
        // A refused post leaves the record in edit state, with what was entered; an accepted one
        // ends it.
        EXPECT_EQ(registros.isEditing(), c.recusado);
        // Asks the database rather than the dataset, so a value that was refused but still written
        // would show.
        const QVariant soma = session->value(QStringLiteral("SELECT SUM(valor) FROM kelmo_fin.titulo_pagar_modalidade"
                                                            " WHERE sequencial_titulo_pagar = 958001"));
        // The condition reads as (recusado or altera): a refused insert and both edits leave the
        // stored 600, while the accepted insert makes 600 + 400 = 1000.
        EXPECT_EQ(soma.toDouble(), c.recusado || c.altera ? 600.0 : 1000.0);
        if (registros.isEditing())
            registros.cancel();
        registros.close();
    }
}

// Appends one record per case, overwrites some of its defaults and posts it. The outcome is either
// a message with nothing stored, or a stored row in which one field may be checked for a value the
// posting changed.
TEST_F(RegistroModalidadeTest, PostingRulesPerPayingBank)
{
    // Bank 399 uses this text for form 01, which is what a new record has when the case sets no
    // form. Form 03 at the same bank has the opposite rule and needs a payee at another bank.
    const QString mesmoBanco = QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco");
    // Filled by position, so a new member belongs at the end with a default; the shorter cases
    // then keep their meaning.
    struct Caso
    {
        const char *tag;
        // Assigned in list order after the append, so they replace the new record's defaults. A
        // field that is not listed keeps its default, for example form 01.
        QList<Coluna> colunas;
        QString mensagem;                  // empty: stored
        // Null when the case just has to be stored. Otherwise it names a field that posting fills,
        // pads or clears, such as account type 1, which becomes 01 at PIX form 45 but stays 1 at
        // bank 1 with the default form.
        const char *campo = nullptr;       // then this field holds `valor`
        QVariant valor = {};
        // Turns the check of the payee's document off, so CPF 12345678900 is stored although it is
        // refused when the check is on.
        bool semValidacao = false;
    };
    // A default-built QVariant counts as null, which lets a case empty a field that the new record
    // had filled, such as the account type.
    const QVariant nulo;
    // The documents exercise the modulo 11 digits. For CPF 123456789 the weights 10 to 2 give 210,
    // remainder 1, digit 0; the weights 11 to 2 then give 255, remainder 2, digit 9. So
    // 12345678909 passes, with or without separators, and 12345678900 does not. The repeated
    // 11111111111 satisfies the arithmetic and therefore needs a refusal of its own. For the 237
    // account, the expected digit comes from DigitoContaBradesco, so that case shows that the
    // digit is filled in, not how it is computed.
    const Caso casos[] = {
        {"bank-required", {{"CODIGO_BANCO_MODALIDADE", nulo}}, QStringLiteral("É necessário informar o Banco! ")},
        {"399-same-bank-only", {{"CODIGO_BANCO_MODALIDADE", 399}, {"CODIGO_BANCO_FORNECEDOR", 237}}, mesmoBanco},
        {"399-different-banks-only",
         {{"CODIGO_BANCO_MODALIDADE", 399}, {"MODALIDADE_PAGAMENTO", "03"}, {"CODIGO_BANCO_FORNECEDOR", 399}},
         QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes")},
        {"409-unibanco-only", {{"CODIGO_BANCO_MODALIDADE", 409}, {"MODALIDADE_PAGAMENTO", "02"}},
         QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.")},
        {"pix-237-needs-account-type",
         {{"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "01"},
          {"CHAVE_PIX", "+5567999990000"}, {"FINALIDADE_DOC", "22"}, {"TIPO_CONTA", nulo}},
         QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a"
                        " modalidade 45.\r\nFavor Verificar!")},
        {"pix-341-without-account-type",
         {{"CODIGO_BANCO_MODALIDADE", 341}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "01"},
          {"CHAVE_PIX", "+5567999990000"}, {"FINALIDADE_DOC", "22"}, {"TIPO_CONTA", nulo}},
         {}},
        {"pix-account-type-two-digits",
         {{"CODIGO_BANCO_MODALIDADE", 341}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "01"},
          {"CHAVE_PIX", "+5567999990000"}, {"FINALIDADE_DOC", "22"}, {"TIPO_CONTA", "1"}},
         {}, "TIPO_CONTA", "01"},
        {"account-type-kept-elsewhere", {{"CODIGO_BANCO_MODALIDADE", 1}, {"TIPO_CONTA", "1"}}, {}, "TIPO_CONTA", "1"},
        {"pix-cpf-key-of-12", {{"CODIGO_BANCO_MODALIDADE", 341}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "03"},
                               {"CHAVE_PIX", "123456789012"}, {"FINALIDADE_DOC", "22"}},
         QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.")},
        {"pix-email-without-at", {{"CODIGO_BANCO_MODALIDADE", 341}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "02"},
                                  {"CHAVE_PIX", "pagar.exemplo.com"}, {"FINALIDADE_DOC", "22"}},
         QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.")},
        {"pix-key-type-without-key", {{"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "01"},
                                      {"CHAVE_PIX", nulo}},
         QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix.")},
        {"qr-code-237-required", {{"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", "47"}, {"FINALIDADE_DOC", "22"}},
         QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 47."
                        "\r\nFavor Verificar!")},
        {"cnpj-bad-check-digit", {{"CODIGO_BANCO_MODALIDADE", 1}, {"RAZAO_SOCIAL_FAVORECIDO", "PAGADOR"}, {"TIPO_PESSOA_FAVORECIDO", "J"},
                                  {"CNPJ_CPF_FAVORECIDO", "11222333000182"}},
         QStringLiteral("CNPJ do Favorecido inválido !")},
        {"cnpj-with-separators", {{"CODIGO_BANCO_MODALIDADE", 1}, {"RAZAO_SOCIAL_FAVORECIDO", "PAGADOR"}, {"TIPO_PESSOA_FAVORECIDO", "J"},
                                  {"CNPJ_CPF_FAVORECIDO", "11.222.333/0001-81"}},
         {}},
        {"cpf-bad-check-digit", {{"CODIGO_BANCO_MODALIDADE", 275}, {"TIPO_PESSOA_FAVORECIDO", "F"},
                                 {"CNPJ_CPF_FAVORECIDO", "12345678900"}},
         QStringLiteral("CPF do Favorecido inválido !")},
        {"cpf-repeated-digit", {{"CODIGO_BANCO_MODALIDADE", 275}, {"TIPO_PESSOA_FAVORECIDO", "F"},
                                {"CNPJ_CPF_FAVORECIDO", "11111111111"}},
         QStringLiteral("CPF do Favorecido inválido !")},
        {"cpf-valid", {{"CODIGO_BANCO_MODALIDADE", 275}, {"TIPO_PESSOA_FAVORECIDO", "F"}, {"CNPJ_CPF_FAVORECIDO", "123.456.789-09"}},
         {}},
        {"document-exempt-modality", {{"CODIGO_BANCO_MODALIDADE", 1}, {"MODALIDADE_PAGAMENTO", "17"},
                                      {"TIPO_PESSOA_FAVORECIDO", "F"}, {"CNPJ_CPF_FAVORECIDO", "12345678900"}},
         {}},
        {"399-service-22-skips-document", {{"CODIGO_BANCO_MODALIDADE", 399}, {"MODALIDADE_PAGAMENTO", "03"},
                                           {"FINALIDADE_DOC", "22"}, {"TIPO_PESSOA_FAVORECIDO", "F"},
                                           {"CNPJ_CPF_FAVORECIDO", "12345678900"}},
         {}},
        {"document-check-off", {{"CODIGO_BANCO_MODALIDADE", 1}, {"TIPO_PESSOA_FAVORECIDO", "F"},
                                {"CNPJ_CPF_FAVORECIDO", "12345678900"}},
         {}, nullptr, {}, true},
        {"slip-value-differs-from-title", {{"CODIGO_BANCO_MODALIDADE", 1}, {"VALOR_DOCUMENTO", 999}},
         QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!")},
        {"slip-value-equals-open-value", {{"CODIGO_BANCO_MODALIDADE", 1}, {"VALOR_DOCUMENTO", 950}}, {}},
        {"santander-drops-bar-code", {{"CODIGO_BANCO_MODALIDADE", 33}, {"CODIGO_BARRA_BOLETO", "82650000001234501232026123112345678901234567"}},
         {}, "CODIGO_BARRA_BOLETO", ""},
        {"bradesco-account-with-dash", {{"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", "31"},
                                        {"CODIGO_BANCO_FORNECEDOR", 237}, {"CONTA_CORRENTE_FORNECEDOR", "1234-5"}},
         QStringLiteral("Atenção! A Conta Corrente informada(1234-5) possui caracteres especiais. Verifique o cadastro de Entidades!")},
        {"bradesco-account-digit", {{"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", "31"},
                                    {"CODIGO_BANCO_FORNECEDOR", 237}, {"CONTA_CORRENTE_FORNECEDOR", "12345"}},
         {}, "DIGITO_CONTA_FORNECEDOR", DigitoContaBradesco(QStringLiteral("12345"))},
        {"sicoob-slip-needs-bar-code", {{"CODIGO_BANCO_MODALIDADE", 756}, {"MODALIDADE_PAGAMENTO", "11"}},
         QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.")},
        {"sicoob-clears-tax-reference", {{"CODIGO_BANCO_MODALIDADE", 756}, {"NUMERO_REFERENCIA_TRIBUTO", "REF-1"}},
         {}, "NUMERO_REFERENCIA_TRIBUTO", ""},
        {"sicoob-slip-bank-from-paying-bank", {{"CODIGO_BANCO_MODALIDADE", 756}}, {}, "CODIGO_BANCO", "756"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        cleanUp();
        SetUp();
        ui::dialogs().clearShown();
        // Set for each case, on as well as off, so the choice made for one case does not carry
        // over to the next.
        validar(c.semValidacao ? 0 : 1);
        abre();
        registros.append();
        // Ten stays far below the title's 1000, which keeps the amount limit out of these cases.
        // The slip rule does not look at it either: a slip of 950 passes and one of 999 is
        // refused, both with this same value.
        registros.fieldByName(QStringLiteral("VALOR"))->setValue(10);
        for (const Coluna &col : c.colunas)
            registros.fieldByName(QString::fromLatin1(col.campo))->setValue(col.valor);
        // An accepted case has an empty message, so this one comparison covers both a missing
        // refusal and an unexpected one.
        EXPECT_EQ(grava(), c.mensagem);
        if (c.mensagem.isEmpty()) {
            EXPECT_FALSE(armazenado("id_titulo_pagar_modalidade").isNull());
            // Both sides are compared as text, so a numeric column holding 756 matches "756", and
            // a cleared column, read as null, matches the empty string.
            if (c.campo)
                EXPECT_EQ(armazenado(c.campo).toString(), c.valor.toString());
        } else {
            // The user can correct a refused record because it is still being edited, and the next
            // line makes sure that no part of it reached the table.
            EXPECT_TRUE(registros.isEditing());
            EXPECT_TRUE(armazenado("id_titulo_pagar_modalidade").isNull());
        }
        if (registros.isEditing())
            registros.cancel();
        registros.close();
    }
}

// The bank table of the modality window: which tab a paying bank shows.
TEST(AbaBancoModalidade, PayingBankChoosesItsTab)
{
    struct Caso
    {
        const char *tag;
        // A QVariant rather than an int, so that a record whose bank is still empty can be looked
        // up too.
        QVariant banco;
        const char *leiaute;
        const char *aba;                        // nullptr: no bank tab
    };
    const Caso casos[] = {
        {"itau", 341, "", "TabItau"},
        {"bradesco-cnab240", 237, "CNAB 240", "TabBradescoCNAB240"},
        {"bradesco-own-layout", 237, "", "TabBradesco"},
        {"bradesco-other-layout", 237, "CNAB 400", "TabBradesco"},
        {"hsbc", 399, "CNAB 240", "TabHSBC"},
        {"sicoob", 756, "", "TbSSicoob"},
        {"bank-without-tab", 104, "", nullptr},
        {"no-bank", QVariant(), "", nullptr},
    };
    for (const Caso &c : casos) {
        // The result is null for a bank without a tab and for no bank, so callers have to test it
        // before reading the tab's name.
        const AbaBanco *aba = abaDoBanco(c.banco, QString::fromLatin1(c.leiaute));
        // A null result and a null expectation are both turned into an empty string, which makes
        // "no tab" comparable like a name.
        EXPECT_EQ(aba ? QString::fromLatin1(aba->aba) : QString(), QString::fromLatin1(c.aba ? c.aba : "")) << c.tag;
    }
}

// Walks through a whole new record in the window: no tab at first, the tab of bank 341 once that
// bank is entered, then the save. The steps in passos run inside NovoRegistro, so what they
// collect is checked after that call returns.
TEST_F(JanelaModalidadeTest, NewRecordTakesTheSuppliersAccountShowsItsBanksTabAndSaves)
{
    QStringList vistas;
    // Has to be assigned before NovoRegistro is called. It captures by reference, so the lists it
    // fills must outlive that call.
    passos = [&] {
        vistas << abasVisiveis().join(',');
        registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(341);
        // Setting the field from code is not the same as leaving the control, so the exit handler
        // that picks the tab is called by hand.
        janela->bancoModalidadeExit();
        vistas << abasVisiveis().join(',');
        janela->btnCadastrarBancos->click();
        // An accepted save also closes the window, so no exit button is needed after it.
        janela->B_Grava->click();
    };
    janela->NovoRegistro(&registros);
    // The first entry is an empty string, not a missing one: the tabs were looked at before a bank
    // was chosen and none was visible.
    EXPECT_EQ(vistas, (QStringList{QString(), QStringLiteral("TabItau")}));
    EXPECT_EQ(abertas, QStringList{QStringLiteral("F_Banco")}) << "Cadastrar Bancos opens the bank register";
    EXPECT_EQ(armazenado("codigo_banco_modalidade").toInt(), 341);
    EXPECT_EQ(armazenado("codigo_banco_fornecedor").toInt(), 1) << "the supplier's bank fills the empty payee bank";
    // Nothing else is assigned to the title here, so the proposed value is the full 1000.
    EXPECT_EQ(armazenado("valor").toDouble(), 1000.0);
}

// Opens a stored record that has an account, a key and a QR code at once and reads what is left
// when the window shows. Form 45 keeps the key type and key, form 47 keeps the QR code, and both
// lose the payee's bank and account.
TEST_F(JanelaModalidadeTest, EditedRecordShowsTheTabOfItsBanksLayoutAndPixClearsTheAccount)
{
    // Without this layout bank 237 would show its general tab instead of TabBradescoCNAB240.
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237"));
    struct Caso
    {
        const char *tag, *modalidade;
        const char *visto;                      // payee bank/account/QR code/key type/key at the show
    };
    const Caso casos[] = {
        {"pix-key-pays-no-account-nor-qr-code", "45", "///02/A@B.COM"},
        {"qr-code-pays-no-account-nor-key", "47", "//QR//"},
    };
    for (const Caso &c : casos) {
        // The row deliberately holds values for both PIX forms, so a field that the window fails
        // to clear shows up in the comparison.
        registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, codigo_banco_fornecedor, conta_corrente_fornecedor,"
                                " tipo_chave, chave_pix, pix_qrcode"),
                 QStringLiteral("237, '%1', 341, '98765', '02', 'A@B.COM', 'QR'").arg(QLatin1String(c.modalidade)));
        QStringList vistas, conta;
        passos = [&] {
            vistas << abasVisiveis().join(',');
            for (const char *f : {"CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "PIX_QRCODE", "TIPO_CHAVE", "CHAVE_PIX"})
                conta << campo(f);
            janela->B_Sair->click();
        };
        // A box with just an Ok button gets Ok, and one that asks something gets No, so the steps
        // can leave the window without a person answering.
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        alteraRegistro();
        EXPECT_EQ(vistas, QStringList{QStringLiteral("TabBradescoCNAB240")}) << c.tag;
        EXPECT_EQ(conta.join(QLatin1Char('/')).toStdString(), c.visto) << c.tag;
    }
}

// Banrisul's PIX clearing house and key, checked by the window's save before the record's rules.
TEST_F(JanelaModalidadeTest, BanrisulSaveNeedsPixFormAndKey)
{
    struct Caso
    {
        const char *tag;
        const char *compensacao, *modalidade, *tipoChave, *chave;
        const char *mensagem;                   // "" when the save goes through
    };
    // The e-mail key made of three blanks is refused like an empty one, so the check looks at the
    // trimmed content and not just the length.
    const Caso casos[] = {
        {"pix-clearing-needs-pix-form", "009", "01", "", "",
         "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""},
        {"pix-needs-key-type", "009", "45", "", "",
         "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique"},
        {"blank-email-key", "009", "45", "02", "   ",
         "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique"},
        {"bank-data-needs-no-key", "009", "45", "05", "", ""},
        {"ted-credit", "018", "01", "", "", ""},
    };
    for (const Caso &c : casos) {
        // Clears what the previous case left in the dialogs; the responder is then set again,
        // since the messages of this case need an answer.
        ui::dialogs().reset();
        ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrOk); });
        registros.insert();
        // Spelling out std::pair in the first entry gives the braced list its element type; the
        // entries after it are converted to that pair.
        for (const auto &[nome, valor] : {std::pair{"CODIGO_BANCO_MODALIDADE", "41"}, {"CODIGO_COMPENSACAO", c.compensacao},
                                          {"MODALIDADE_PAGAMENTO", c.modalidade}, {"TIPO_CHAVE", c.tipoChave},
                                          {"CHAVE_PIX", c.chave}, {"VALOR", "10"}})
            registros.fieldByName(QString::fromLatin1(nome))->setValue(QString::fromUtf8(valor));
        // The window was not opened through NovoRegistro here, so the dataset that Grava works on
        // has to be handed over.
        janela->MainTable = &registros;
        QString mensagem;
        try {
            // A refusal shows its message first and then leaves Grava by SilentAbort, which is why
            // the text is taken from the dialogs and not from the exception.
            janela->Grava();
        } catch (const db::SilentAbort &) {
            // The marker stands for an abort that showed nothing. No case expects it, so such a
            // save fails the test instead of passing for an accepted one.
            mensagem = ui::dialogs().shown().isEmpty() ? QStringLiteral("<silent>") : ui::dialogs().shown().last().text;
        }
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.tag;
        // Ties the two outcomes together: Browse state means the record was posted, and a message
        // must go with a record that is still open.
        EXPECT_EQ(mensagem.isEmpty(), registros.state() == db::DataSetState::Browse) << c.tag << ": a refused save keeps the record";
        if (registros.isEditing())
            registros.cancel();
        // Empties the title's records and reopens the dataset, because the next case starts with
        // an insert on an open dataset and counts on the full open value.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 958001"));
        registros.close();
        abre();
    }
}

// A slip code typed on the paying bank's tab and left: checked in the tab's layout for the
// modalities the bank checks; Santander keeps the checked code as the record's bar code.
TEST_F(JanelaModalidadeTest, SlipCodeIsCheckedWhenLeftAndSantanderKeepsItsBarCode)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *modalidade;
        // Item of the tab's layout choice: the cases use 1 with the 47-digit line and 0 with the
        // 44-digit bar code.
        int leiaute;
        const char *codigo;
        const char *mensagem;                   // "" when accepted
        const char *codigoBarra;                // CODIGO_BARRA_BOLETO afterwards
    };
    // How the line becomes the bar code: 0019 opens it, then come the overall check digit 3 and
    // 37370000000100 from the end of the line. The free parts 05009, 4014481606 and 0680935031
    // follow, without the check digits 5, 9 and 4 that close the line's three fields. In the
    // refused code the last digit is 2 instead of 1, so the modulo 11 sum no longer yields the 3
    // in fifth place. Form 01 is not checked, so even 123 is accepted.
    const Caso casos[] = {
        {"santander-line-kept-as-bar-code", 33, "31", 1, "00190500954014481606906809350314337370000000100", "",
         "00193373700000001000500940144816060680935031"},
        {"santander-bar-code-kept-as-typed", 33, "30", 0, "00193373700000001000500940144816060680935031", "",
         "00193373700000001000500940144816060680935031"},
        {"itau-wrong-check-digit", 341, "31", 0, "00193373700000001000500940144816060680935032",
         "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!", ""},
        {"itau-unchecked-modality", 341, "01", 0, "123", "", ""},
    };
    for (const Caso &c : casos) {
        QString mensagem, codigoBarra;
        // Messages pile up over the cases, so the count taken before the window opens tells
        // whether this case added one.
        qsizetype antes = 0;
        passos = [&] {
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(c.banco);
            registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QString::fromLatin1(c.modalidade));
            janela->bancoModalidadeExit();
            // The window keeps one slip entry per bank, with that bank's own layout choice and
            // code edit; the search picks the one for the bank under test.
            const auto entrada = std::find_if(janela->entradasBoleto.cbegin(), janela->entradasBoleto.cend(),
                                              [&](const auto &e) { return e.banco->banco == c.banco; });
            // Inside the lambda a failed ASSERT ends just these steps and not the test, so the
            // checks after NovoRegistro still run.
            ASSERT_NE(entrada, janela->entradasBoleto.cend());
            entrada->leiaute->setItemIndex(c.leiaute);
            QTest::keyClicks(entrada->codigo, QString::fromLatin1(c.codigo));
            // Key clicks fill the edit but do not leave it, so the exit handler that performs the
            // check is called by hand.
            entrada->codigo->onExit(entrada->codigo);           // the user leaves the edit
            mensagem = ui::dialogs().shown().size() > antes ? ui::dialogs().shown().last().text : QString();
            // Read while the window is still open, because leaving it gives up the record.
            codigoBarra = campo("CODIGO_BARRA_BOLETO");
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        antes = ui::dialogs().shown().size();
        janela->NovoRegistro(&registros);
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.tag;
        EXPECT_EQ(codigoBarra, QString::fromLatin1(c.codigoBarra)) << c.tag;
    }
}

// The PIX panel of each bank that has one: choosing a key type, typing the key, leaving it and
// saving a PIX key transfer.
TEST_F(JanelaModalidadeTest, PixPanelFiltersChecksAndUpperCasesTheKey)
{
    struct Caso
    {
        const char *tag;
        int banco;
        // Tells the banks apart: at 341 choosing a type empties an older key, while at 637 the
        // text stays and the typing continues it.
        const char *chaveAntes;                 // stored key when the type is chosen
        // Used as a position among the panel's radio buttons, so the key type constants have to
        // follow the order of those buttons.
        int tipo;                               // item clicked
        const char *digitado;
        bool salva;                             // B_Grava after leaving the key
        const char *mensagem;                   // "" when accepted
        const char *chave;                      // CHAVE_PIX afterwards
        const char *tipoChave;                  // TIPO_CHAVE afterwards
        // Pasting brings no key presses for the text, so a limit that just filtered keystrokes
        // would let a long key through.
        bool colado = false;                    // the key is pasted, not typed
    };
    const Caso casos[] = {
        {"itau-new-type-empties-phone-prefixed", 341, "OLD", ChaveTelefone, "119a8", false, "", "+551198", "01"},
        {"sofisa-type-keeps-key", 637, "x@", ChaveEmail, "y.com", false, "", "X@Y.COM", "02"},
        {"bradesco-email-without-at", 237, "", ChaveEmail, "abc", false,
         "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.", "abc", "02"},
        {"cpf-limit-and-length", 41, "", ChaveCpfCnpj, "1234567890123456", false, "", "12345678901234", "03"},
        {"pasted-key-cut-to-its-limit", 341, "", ChaveTelefone, "+55119876543210999", false, "", "+5511987654321", "01", true},
        {"save-checks-cpf-key", 341, "", ChaveCpfCnpj, "123456789012", true,
         "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.", "123456789012", "03"},
        {"save-random-key", 637, "", ChaveAleatoria, "abcdefgh-1234-5678-9abc-def012345678", true, "",
         "ABCDEFGH-1234-5678-9ABC-DEF012345678", "04"},
    };
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237"));
    for (const Caso &c : casos) {
        QString mensagem, chave, tipoChave;
        bool aberta = false;
        qsizetype antes = 0;
        passos = [&] {
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(c.banco);
            registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QStringLiteral("45"));
            janela->bancoModalidadeExit();                  // a new PIX record's defaults clear the key first
            // Placed after the exit handler on purpose: set any earlier, the older key would be
            // gone before the type is chosen.
            registros.fieldByName(QStringLiteral("CHAVE_PIX"))->setValue(QString::fromLatin1(c.chaveAntes));
            auto *painel = janela->painelPix(c.banco);
            ASSERT_NE(painel, nullptr);
            // A key typed into a hidden panel would prove nothing, so the steps stop here if form
            // 45 did not bring the panel up.
            ASSERT_TRUE(painel->pagina->isVisible()) << c.tag;
            painel->tipo->findChildren<QRadioButton *>().at(c.tipo)->click();
            painel->chave->setFocus(Qt::OtherFocusReason);
            // Typing has to continue the older key; with the cursor at the start, "x@" and "y.com"
            // would come out in the wrong order.
            painel->chave->moveCursor(QTextCursor::End);
            if (c.colado) {
                QGuiApplication::clipboard()->setText(QString::fromLatin1(c.digitado));
                painel->chave->paste();
            } else {
                QTest::keyClicks(painel->chave, QString::fromLatin1(c.digitado));
            }
            // The edit has not been left when the button is pressed, so the save itself must take
            // over and check the text still being typed.
            if (c.salva)
                janela->B_Grava->click();                   // with the focus still in the key
            else {                                          // the user leaves the key
                // The text is committed before the exit handler runs, so the handler works on the
                // key just typed and not on the one before it.
                painel->chave->commitEdit();
                painel->chave->onExit(painel->chave);
            }
            mensagem = ui::dialogs().shown().size() > antes ? ui::dialogs().shown().last().text : QString();
            chave = campo("CHAVE_PIX");
            tipoChave = campo("TIPO_CHAVE");
            aberta = janela->isVisible();
            if (aberta)
                janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        antes = ui::dialogs().shown().size();
        janela->NovoRegistro(&registros);
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.tag;
        // After an accepted save the window has closed and its record is finished, so the key is
        // then looked up in the table further down instead.
        if (!c.salva || !mensagem.isEmpty()) {
            EXPECT_EQ(chave, QString::fromLatin1(c.chave)) << c.tag;
            EXPECT_EQ(tipoChave, QString::fromLatin1(c.tipoChave)) << c.tag;
        }
        if (c.salva) {
            // The window's state and the message must agree: an accepted save closes it, a refused
            // one leaves it open with the key.
            EXPECT_EQ(aberta, !mensagem.isEmpty()) << c.tag << ": a refused key keeps the window open";
            if (mensagem.isEmpty())
                EXPECT_EQ(armazenado("chave_pix").toString(), QString::fromLatin1(c.chave)) << c.tag;
        }
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 958001"));
        registros.close();
        abre();
    }
}

// The PIX sub-tab of a bank: shown with its panel for the PIX forms, whichever form came before,
// and hidden for the others; only the active page of the bank's sub-tabs is on screen.
TEST_F(JanelaModalidadeTest, PixSubTabShowsItsPanelForThePixForms)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *aba, *controle;
        // Split at the semicolon into the code and the description, and both are stored; a
        // trailing tab in a description is stored with it.
        const char *armazenada;                 // the stored record's form (code;description)
        // Looked up by their text in the form list. An empty list checks the show alone.
        QList<const char *> escolhas;           // forms chosen one after the other
        const char *subAba, *legenda;
    };
    const Caso casos[] = {
        {"bradesco-key-then-qr-code-then-key", 237, "TabBradescoCNAB240", "DBCBFormaLancamentoBradesco",
         "45;Pix Transferência", {"Pix QR-CODE", "Pix Transferência"}, "TabPix", "PIX"},
        {"bradesco-credit-then-qr-code", 237, "TabBradescoCNAB240", "DBCBFormaLancamentoBradesco",
         "01;Crédito em Conta Corrente\t", {"Pix QR-CODE"}, "TabPix", "PIX"},
        {"itau-stored-key", 341, "TabItau", "dbFormaLancamentoItau", "45;PIX TRANSFERÊNCIA", {}, "tbPIX", "Pix"},
        {"sofisa-stored-qr-code", 637, "tabSofisa", "cmbSofisaModalidade", "47;Pix QR-CODE", {}, "tabSofisaPIX", "PIX"},
    };
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        const QStringList armazenada = QString::fromUtf8(c.armazenada).split(QLatin1Char(';'));
        // The two texts go into a single arg call, so a percent sign in the description would not
        // be taken for another place marker.
        registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade"),
                 QStringLiteral("%1, '%2', '%3'").arg(c.banco).arg(armazenada[0], armazenada[1]));
        QStringList vistas;
        QString legenda;
        passos = [&] {
            auto *paginas = janela->aba(c.aba)->findChild<QTabWidget *>();
            ASSERT_NE(paginas, nullptr);
            // The caption is looked up through the page's position in the tab widget, since a page
            // does not carry it itself.
            legenda = paginas->tabText(paginas->indexOf(janela->painelPix(c.banco)->pagina));
            // The active sub-tab and every page on screen, after the show and after each choice.
            auto tela = [&] {
                // With one page on screen the result names it twice, for example "TabPix,TabPix":
                // first as the active page, then as the visible one.
                QStringList s{paginas->currentWidget()->objectName()};
                for (int i = 0; i < paginas->count(); ++i)
                    if (paginas->widget(i)->isVisible())
                        s << paginas->widget(i)->objectName();
                vistas << s.join(',');
            };
            tela();
            auto *combo = janela->findChild<QComboBox *>(QString::fromLatin1(c.controle));   // a fixed list or a look-up list
            for (const char *escolha : c.escolhas) {
                ASSERT_NE(combo, nullptr);
                const int item = combo->findText(QString::fromUtf8(escolha), Qt::MatchExactly);
                ASSERT_GE(item, 0) << escolha;
                combo->setCurrentIndex(item);
                // Qt sends activated for a choice made by the user but not for setCurrentIndex, so
                // the signal that the window reacts to is emitted here.
                emit combo->activated(item);
                tela();
            }
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        alteraRegistro();
        const QString pix = QStringLiteral("%1,%1").arg(QLatin1String(c.subAba));
        // One view for the show plus one per choice, all on the PIX page unless the stored form
        // says otherwise.
        QStringList esperadas(c.escolhas.size() + 1, pix);
        // A record stored as credit to an account opens on the credit page, so just its first view
        // differs; choosing the QR code afterwards must bring the PIX page up.
        if (armazenada[0] == u"01")
            esperadas[0] = QStringLiteral("TabCreditoCCBradesco,TabCreditoCCBradesco");
        EXPECT_EQ(vistas.join('|').toStdString(), esperadas.join('|').toStdString());
        EXPECT_EQ(legenda.toStdString(), c.legenda);
    }
}

// "Atualizar Fornecedor": the PIX key at the PIX banks' PIX forms, the bank account otherwise,
// written at once; a refused key or write leaves the supplier as it was. Without the update right
// the button is off, and its handler reached anyway writes nothing.
TEST_F(JanelaModalidadeTest, SupplierWriteBackTakesTheKeyOrTheAccount)
{
    struct Caso
    {
        const char *tag;
        bool confirma;
        int banco;
        const char *modalidade, *tipoChave, *chave;
        // The question itself is checked apart, so this holds what followed it. A successful key
        // update adds no message, unlike the account update.
        const char *mensagens;                  // after the question, joined by '|'
        const char *fornecedor;                 // the supplier's codigo_banco/conta/tipo_chave/chave_pix
        bool direito = true;                    // the session user's update right
    };
    const Caso casos[] = {
        {"not-confirmed", false, 1, "01", "", "", "", "1/-/-/-"},
        {"account-at-other-forms", true, 1, "45", "02", "a@b.com", "Dados atualizados!", "341/777/-/-"},
        {"key-checked-first", true, 341, "45", "02", "abc",
         "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.|Não foi possível atualizar os dados no cad. do forncedor!",
         "1/-/-/-"},
        {"key-upper-cased", true, 341, "45", "02", "a@b.com", "", "1/-/02/A@B.COM"},
        {"account-without-the-update-right", true, 1, "45", "02", "a@b.com",
         "Não foi possível atualizar os dados no cad. do forncedor!", "1/-/-/-", false},
        {"key-without-the-update-right", true, 341, "45", "02", "a@b.com",
         "Não foi possível atualizar os dados no cad. do forncedor!", "1/-/-/-", false},
    };
    // Has to come before the delete below, which removes the very rows named here.
    testdb::KeepRows direitos(*session, QStringLiteral("kelmo.direito_usuario"), QStringLiteral("usuario = kelmo.usuario_sessao()"));
    session->exec(QStringLiteral("DELETE FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao()"));
    for (const Caso &c : casos) {
        // No row at all means that the user may update; the right is taken away by a row with
        // no_update set to 1, so each case starts from none.
        session->exec(QStringLiteral("DELETE FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao()"));
        if (!c.direito)
            session->exec(QStringLiteral("INSERT INTO kelmo.direito_usuario (usuario, no_update) VALUES (kelmo.usuario_sessao(), 1)"));
        QStringList mensagens;
        passos = [&] {
            for (const auto &[nome, valor] : {std::pair{"MODALIDADE_PAGAMENTO", c.modalidade}, {"TIPO_CHAVE", c.tipoChave},
                                              {"CHAVE_PIX", c.chave}, {"CODIGO_BANCO_FORNECEDOR", "341"},
                                              {"CONTA_CORRENTE_FORNECEDOR", "777"}})
                registros.fieldByName(QString::fromLatin1(nome))->setValue(QString::fromUtf8(valor));
            // The paying bank is entered last, and its exit handler then runs with the form, key
            // and account already in place.
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(c.banco);
            janela->bancoModalidadeExit();
            ASSERT_EQ(janela->B_AtualizaCadForn->isEnabled(), c.direito) << "a title without a favored party";
            const qsizetype antes = ui::dialogs().shown().size();
            // Qt ignores a click on a disabled button, so the handler is called directly to reach
            // the case without the right.
            janela->B_AtualizaCadForn->onClick(janela->B_AtualizaCadForn);
            // Guards the access by index in the next line: without a new message there would be no
            // element at that position.
            ASSERT_GT(ui::dialogs().shown().size(), antes);
            const ui::ShownMessage &pergunta = ui::dialogs().shown().at(antes);
            EXPECT_EQ(pergunta.text, QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e "
                                                    "conta-corrente no cadastro do fornecedor?"));
            EXPECT_TRUE(pergunta.kind == ui::MessageKind::Information && pergunta.buttons == ui::Buttons::YesNo)
                << "an information box with Yes and No";
            // The first new message is the question, so the outcome starts one place after it.
            for (qsizetype i = antes + 1; i < ui::dialogs().shown().size(); ++i)
                mensagens << ui::dialogs().shown().at(i).text;
            janela->B_Sair->click();
        };
        // The case decides the answer to questions, while plain Ok boxes are just acknowledged so
        // that the steps can go on.
        ui::dialogs().setResponder([&](const ui::ShownMessage &m) {
            return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(c.confirma ? ui::mrYes : ui::mrNo);
        });
        janela->NovoRegistro(&registros);
        EXPECT_EQ(mensagens.join(QLatin1Char('|')), QString::fromUtf8(c.mensagens)) << c.tag;
        EXPECT_EQ(session->value(QStringLiteral("SELECT codigo_banco || '/' || NVL(conta_corrente_fornecedor, '-') || '/'"
                                                " || NVL(tipo_chave, '-') || '/' || NVL(chave_pix, '-')"
                                                " FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = 958001"))
                      .toString(),
                  QString::fromLatin1(c.fornecedor))
            << c.tag;
        // Brings the supplier back to bank 1 without account or key, the state that the next
        // case's expectation starts from.
        session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET codigo_banco = 1, conta_corrente_fornecedor = NULL,"
                                     " tipo_chave = NULL, chave_pix = NULL WHERE codigo_fornecedor = 958001"));
        // The update leaves log entries for this supplier under the window's form name; they are
        // removed with the rest of what the case wrote.
        session->exec(QStringLiteral("DELETE FROM kelmo.log_kelmo WHERE form = 'TF_Titulo_Pagar_Detalhe_Modalidade'"
                                     " AND observacao LIKE 'Fornecedor: 958001;%'"));
    }
}

// The window's saves: a record its rules refuse stays in the open window as the user left it, with
// its transaction rolled back; the new button checks and saves a Banrisul PIX key still being
// typed and starts the next record in the same window.
TEST_F(JanelaModalidadeTest, RefusedSaveKeepsTheEditsAndTheNewButtonTakesTheKeyBeingTyped)
{
    QString mensagem, valor, estado;
    // Starts as true, so the expectation that no transaction is open also fails if the steps never
    // get that far.
    bool aberta = false, transacao = true;
    passos = [&] {
        registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(341);
        janela->bancoModalidadeExit();
        // One cent above the title's 1000, with no other record stored, is enough for the refusal.
        registros.fieldByName(QStringLiteral("VALOR"))->setValue(1000.01);
        janela->B_Grava->click();
        mensagem = ui::dialogs().shown().isEmpty() ? QString() : ui::dialogs().shown().last().text;
        aberta = janela->isVisible();
        // Taken before the window is left, to show that the refused amount is still there for the
        // user to correct.
        valor = campo("VALOR");
        estado = registros.state() == db::DataSetState::Insert ? QStringLiteral("insert") : QStringLiteral("other");
        // The refused save must not leave a transaction open behind it, for the window stays up
        // and the user may take as long as he likes.
        transacao = session->database().inTransaction();
        janela->B_Sair->click();
    };
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    janela->NovoRegistro(&registros);
    EXPECT_EQ(mensagem, QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"));
    EXPECT_TRUE(aberta) << "a refused record keeps its window";
    EXPECT_EQ(valor.toDouble(), 1000.01);
    EXPECT_EQ(estado, QStringLiteral("insert"));
    EXPECT_FALSE(transacao) << "the refused save's transaction is rolled back";
    EXPECT_TRUE(armazenado("id_titulo_pagar_modalidade").isNull());

    // The new button checks the key being typed as the save button does.
    struct Caso
    {
        const char *tag, *tipoChave, *digitado;
        // Holds the messages and then "next record" or "same record", joined by a bar; an accepted
        // key shows no message, so its text is just "next record".
        const char *visto;                      // messages and what the window holds afterwards
        const char *armazenado;                 // the stored key, "" none
    };
    const Caso casos[] = {
        {"email-key-stored-upper-case", "02", "a@b.com", "next record", "A@B.COM"},
        {"cpf-key-of-12-refused", "03", "123456789012",
         "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.|same record", ""},
    };
    for (const Caso &c : casos) {
        // The list of messages is read from its beginning in the steps, so those of the earlier
        // cases have to go first.
        ui::dialogs().clearShown();
        QStringList vistos;
        passos = [&] {
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(41);
            registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QStringLiteral("45"));
            janela->bancoModalidadeExit();
            // Set after the exit handler, which prepares a new PIX record and would otherwise undo
            // a key type given before it.
            registros.fieldByName(QStringLiteral("TIPO_CHAVE"))->setValue(QString::fromLatin1(c.tipoChave));
            auto *painel = janela->painelPix(41);
            ASSERT_NE(painel, nullptr);
            painel->chave->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(painel->chave, QString::fromLatin1(c.digitado));
            // The focus is still in the key edit, so the button has to commit and check that text
            // before it saves.
            janela->B_Novo->click();
            for (const ui::ShownMessage &m : ui::dialogs().shown())
                vistos << m.text;
            // Both outcomes are in insert state in the open window; the key tells them apart,
            // since a fresh record has none and a refused one still holds what was typed.
            if (registros.state() == db::DataSetState::Insert && janela->isVisible())
                vistos << (campo("CHAVE_PIX").isEmpty() ? QStringLiteral("next record") : QStringLiteral("same record"));
            janela->B_Sair->click();
        };
        janela->NovoRegistro(&registros);
        EXPECT_EQ(vistos.join(QLatin1Char('|')).toStdString(), c.visto) << c.tag;
        // For the refused key the lookup gives null, which reads as an empty string and matches
        // the empty expectation.
        EXPECT_EQ(armazenado("chave_pix").toString().toStdString(), c.armazenado) << c.tag;
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 958001"));
        registros.close();
        abre();
    }
}
