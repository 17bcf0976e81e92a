// PIX keys of a modality: limits, typing, checks per key type.
#include "payables/modalities/ChavePix.h"
#include "payables/modalities/CodigoBarras.h"

#include <gtest/gtest.h>

using namespace modalidade;

// Checks the PIX key rules without a database, through tables of cases. VerificaChavePix judges a
// finished key and returns the text to store or throws CodigoRecusado, while AceitaTeclaChave
// judges one typed character and may itself change the text typed so far. The last test ties the
// combo items to their stored codes, their length limits and whether the bank data can be edited.
// Item -1 stands for no type chosen throughout.
TEST(ChavePix, ChecksAndUpperCasingPerType)
{
    // Each case has either guardada, the text to store, or mensagem, the refusal; the other one is
    // null.
    struct Case { const char *tag; int item; const char *chave; const char *guardada; const char *mensagem; };
    // Lengths are judged on the trimmed key but the key is returned untrimmed: " 11222333000181 "
    // counts as 14 and keeps its blanks. Blank keys pass for the types that have a check, and
    // upper-casing applies to every type.
    const Case cases[] = {
        {"email-with-at-upper", ChaveEmail, "financeiro@boavista.com.br", "FINANCEIRO@BOAVISTA.COM.BR", nullptr},
        {"email-without-at", ChaveEmail, "financeiro.boavista", nullptr,
         "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."},
        {"email-empty-passes", ChaveEmail, "", "", nullptr},
        {"cpf-11", ChaveCpfCnpj, "12345678909", "12345678909", nullptr},
        {"cnpj-14-trimmed", ChaveCpfCnpj, " 11222333000181 ", " 11222333000181 ", nullptr},
        {"cpf-12", ChaveCpfCnpj, "123456789012", nullptr,
         "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."},
        {"cpf-blank-passes", ChaveCpfCnpj, "   ", "   ", nullptr},
        {"random-36-upper", ChaveAleatoria, "123e4567-e89b-12d3-a456-426614174000",
         "123E4567-E89B-12D3-A456-426614174000", nullptr},
        {"phone-not-checked", ChaveTelefone, "abc", "ABC", nullptr},
        {"email-blank-passes-as-it-is", ChaveEmail, "   ", "   ", nullptr},
        {"email-at-alone-passes", ChaveEmail, "@", "@", nullptr},
        {"cnpj-13", ChaveCpfCnpj, "1122233300018", nullptr,
         "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."},
        {"cpf-length-only-no-check-digits", ChaveCpfCnpj, "11111111112", "11111111112", nullptr},
        {"bank-data-not-checked", ChaveDadosBancarios, "ag 1234 cc 5", "AG 1234 CC 5", nullptr},
        {"no-type-not-checked", -1, "chave", "CHAVE", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        try {
            EXPECT_EQ(VerificaChavePix(c.item, QString::fromUtf8(c.chave)), QString::fromUtf8(c.guardada));
            // Catches a key that was accepted although its case expects a refusal.
            EXPECT_EQ(c.mensagem, nullptr);
        } catch (const CodigoRecusado &e) {
            // Stops the test if an accepted case was refused, and prints the reason.
            ASSERT_NE(c.mensagem, nullptr) << e.what();
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(ChavePix, TypingAPhoneKeyAddsTheCountryPrefix)
{
    // antes is the text already in the field before the first key is typed.
    struct Case { const char *tag; int item; const char *teclas; const char *resultado; const char *antes = ""; };
    // Typing 6a7 into an empty phone field: 6 puts +55 in first and gives +556, a is discarded, 7
    // gives +5567. The prefix goes only into an empty field, so a stored x stays without it, and a
    // backspace does not bring it in.
    const Case cases[] = {
        {"phone-three-digits", ChaveTelefone, "123", "+55123"},
        {"phone-letter-discarded", ChaveTelefone, "6a7", "+5567"},
        {"phone-plus-cannot-be-typed", ChaveTelefone, "+12", "+5512"},
        {"phone-stored-letter-takes-no-prefix", ChaveTelefone, "12", "x12", "x"},
        {"phone-backspace-kept", ChaveTelefone, "\b", "\b"},
        {"cpf-digits-only-no-prefix", ChaveCpfCnpj, "1x23", "123"},
        {"email-anything", ChaveEmail, "a@b", "a@b"},
        {"random-anything", ChaveAleatoria, "a-Z 9", "a-Z 9"},
        {"bank-data-anything", ChaveDadosBancarios, "x1", "x1"},
    };
    for (const Case &c : cases) {
        QString texto = QString::fromLatin1(c.antes);
        for (const char t : std::string(c.teclas)) {
            // The call can put the prefix into texto, but adding the accepted character is left to
            // the caller, so the order here matters.
            if (AceitaTeclaChave(c.item, texto, QLatin1Char(t)))
                texto += QLatin1Char(t);
        }
        EXPECT_EQ(texto, QString::fromLatin1(c.resultado)) << c.tag;
    }
    QString colada = QStringLiteral("67999990000");    // pasted: no prefix is added afterwards
    EXPECT_TRUE(AceitaTeclaChave(ChaveTelefone, colada, QLatin1Char('1')));
    // The key was accepted, yet the text has neither the prefix nor the 1, which the caller would
    // append.
    EXPECT_EQ(colada, QStringLiteral("67999990000"));
}

TEST(ChavePix, TypesLimitsAndBanrisulBankData)
{
    // codigo is tested in both directions, so each code must lead back to its own item, and an
    // empty code to -1.
    struct Case { int item; const char *codigo; int limite; bool dadosBancarios; };
    // A phone limit of 14 fits +55 and eleven digits, as in +5567999990000. With the flag passed
    // as true, the bank data can be edited only for the bank data type or when no type is chosen.
    const Case cases[] = {
        {ChaveTelefone, "01", 14, false}, {ChaveEmail, "02", 77, false}, {ChaveCpfCnpj, "03", 14, false},
        {ChaveAleatoria, "04", 40, false}, {ChaveDadosBancarios, "05", 40, true}, {-1, "", 40, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CodigoTipoChave(c.item), QString::fromLatin1(c.codigo)) << c.item;
        EXPECT_EQ(ItemTipoChave(QString::fromLatin1(c.codigo)), c.item) << c.item;
        EXPECT_EQ(TamanhoMaximoChave(c.item), c.limite) << c.item;
        EXPECT_EQ(DadosBancariosEditaveis(true, c.item), c.dadosBancarios) << c.item;
    }
    // With the flag off, an e-mail key no longer locks the bank data.
    EXPECT_TRUE(DadosBancariosEditaveis(false, ChaveEmail));
}
