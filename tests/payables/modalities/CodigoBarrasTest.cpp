// Payment codes of a modality: slip bar codes and typeable lines of several banks, utility and tax
// codes of both moduli, and the per-bank rows that decide which codes are checked.
#include "BoletosFixture.h"

#include "payables/modalities/BancosBoleto.h"
#include "payables/modalities/CodigoBarras.h"

#include <gtest/gtest.h>

#include <functional>

using namespace modalidade;

namespace {

// Checks slip codes, utility and tax codes and the per-bank rows against fixed tables, with no
// database. This helper runs one check and returns the refusal text, or an empty string if nothing
// was refused, so accepted and refused cases can share a table. Other exceptions pass through and
// fail the test. Slip lines are converted to their bar codes and both forms are verified, while
// tax codes are decoded to a line, a value and a due date and then rebuilt from the line's four
// blocks.
std::string mensagem(const std::function<void()> &f)
{
    try {
        f();
    } catch (const CodigoRecusado &e) {
        return e.mensagem().toStdString();
    }
    return {};
}

// These texts are compared whole, with the \r, against the UTF-8 that toStdString() returns, so
// the source must stay in UTF-8.
const char *kCodigoIncorreto = "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!";
const char *kLinhaIncorreta = "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!";

} // namespace

TEST(CodigoBoleto, LineConvertsToItsBarCodeAndBothPassTheirChecks)
{
    for (const Boleto &b : kBoletos) {
        SCOPED_TRACE(b.tag);
        EXPECT_EQ(ConverteLinhaDigitavelCodBarra(QString::fromLatin1(b.linha)), QString::fromLatin1(b.codigo));
        EXPECT_EQ(mensagem([&] { VerificaCodigoBoleto(QString::fromLatin1(b.codigo), Leiaute::CodigoBarra); }), "");
        EXPECT_EQ(mensagem([&] { VerificaCodigoBoleto(QString::fromLatin1(b.linha), Leiaute::LinhaDigitavel); }), "");
        // any other general digit, any other field digit of the line is refused
        const auto outro = [](QString texto, int posicao) {
            texto[posicao - 1] = QLatin1Char(char('0' + (texto[posicao - 1].unicode() - '0' + 1) % 10));
            return texto;
        };
        EXPECT_EQ(mensagem([&] { VerificaCodigoBoleto(outro(QString::fromLatin1(b.codigo), 5), Leiaute::CodigoBarra); }),
                  kCodigoIncorreto);
        // Positions 10, 21 and 32 hold the check digits of the line's three fields.
        for (int posicao : {10, 21, 32})
            EXPECT_EQ(mensagem([&] { VerificaCodigoBoleto(outro(QString::fromLatin1(b.linha), posicao), Leiaute::LinhaDigitavel); }),
                      kLinhaIncorreta)
                << posicao;
    }
}

TEST(CodigoBoleto, RefusedCodesGetTheirLayoutsMessage)
{
    // The cases below put fixed digits into this slip. They work only while those differ from the
    // digits it has there, so choosing another slip means checking them again.
    const QString codigo = QString::fromLatin1(kBoletos[1].codigo);
    const QString linha = QString::fromLatin1(kBoletos[1].linha);
    struct Case { const char *tag; QString texto; Leiaute leiaute; std::string esperado; };
    // Length is judged before content: 43 or 45 characters get the length message, while a letter
    // or a NUL inside 44 characters gets the check digit message. In a line only the three field
    // digits are checked, so a changed position 33 passes.
    const Case cases[] = {
        {"bar-general-digit-wrong", QString(codigo).replace(4, 1, u'6'), Leiaute::CodigoBarra, kCodigoIncorreto},
        {"bar-value-digit-changed", QString(codigo).replace(12, 1, u'9'), Leiaute::CodigoBarra, kCodigoIncorreto},
        {"bar-too-long", codigo + u'0', Leiaute::CodigoBarra,
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
        {"bar-one-short-gets-the-length-message", codigo.left(43), Leiaute::CodigoBarra,
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
        {"bar-letter-refused-as-digit", QString(codigo).replace(20, 1, u'A'), Leiaute::CodigoBarra, kCodigoIncorreto},
        {"bar-nul-byte-refused", QString(codigo).replace(20, 1, QChar(0)), Leiaute::CodigoBarra, kCodigoIncorreto},
        {"line-field1-digit-wrong", QString(linha).replace(9, 1, u'0'), Leiaute::LinhaDigitavel, kLinhaIncorreta},
        {"line-field3-digit-wrong", QString(linha).replace(31, 1, u'9'), Leiaute::LinhaDigitavel, kLinhaIncorreta},
        {"line-general-digit-not-checked", QString(linha).replace(32, 1, u'1'), Leiaute::LinhaDigitavel, ""},
        {"line-too-long", linha + u'0', Leiaute::LinhaDigitavel,
         "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"},
        {"line-one-short-gets-the-length-message", linha.left(46), Leiaute::LinhaDigitavel,
         "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"},
        {"line-empty-gets-the-length-message", QString(), Leiaute::LinhaDigitavel,
         "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"},
        {"line-read-as-bar-code", linha, Leiaute::CodigoBarra,
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mensagem([&] { VerificaCodigoBoleto(c.texto, c.leiaute); }), c.esperado) << c.tag;
}

TEST(CodigoTributo, DecodesBlocksValueAndDueDate)
{
    struct Case {
        const char *tag; const char *codigo; const char *linha; double valor; QDate vencimento; QDate emissao;
    };
    // The value is the 11 digits from position 5: 00000012345 gives 123.45. The due date is looked
    // for at position 20, as 20261231 in the first code, or at 24, as 20270115 in the second,
    // where position 20 would read 12342027, which is no date. The last case repeats the first
    // code with a later issue date, so the date found is dropped.
    const Case cases[] = {
        {"segment-2-modulus-10-date-at-20", "82650000001234501232026123112345678901234567",
         "826500000011234501232024612311234563789012345672", 123.45, QDate(2026, 12, 31), QDate(2026, 12, 1)},
        {"segment-6-modulus-11-date-at-24", "86860000009876500011234202701151234567890123",
         "868600000095876500011231420270115129345678901235", 987.65, QDate(2027, 1, 15), QDate()},
        {"modulus-10-by-identifier-7", "85750000000500004562026010100000000000000000",
         "857500000008500004562020601010000003000000000000", 50.00, QDate(2026, 1, 1), QDate(2025, 12, 31)},
        {"government-segment-5-modulus-11-by-identifier-8", "85890000158007500642026032000000000000001234",
         "858900001588007500642025603200000007000000012343", 15800.75, QDate(2026, 3, 20), QDate()},
        {"identifier-9-modulus-11-no-date-in-free-field", "81970000000421201239999139900011122233344445",
         "819700000005421201239998913990001112222333444454", 42.12, QDate(), QDate()},
        {"date-before-issue-not-taken", "82650000001234501232026123112345678901234567",
         "826500000011234501232024612311234563789012345672", 123.45, QDate(), QDate(2027, 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        const QString codigo = QString::fromLatin1(c.codigo);
        const TCodBarFEBRABAN r = DecompoeCodBarFEBRABAN(codigo, c.emissao);
        EXPECT_EQ(r.linhaDigitavel(), QString::fromLatin1(c.linha));
        EXPECT_DOUBLE_EQ(r.Valor, c.valor);
        EXPECT_EQ(r.DataVencimento, c.vencimento);
        // Must agree with the decoding above: it is true exactly when a due date was found for the
        // same code and issue date.
        EXPECT_EQ(CodBarFEBRABANTemVencimento(codigo, c.emissao), c.vencimento.isValid());
        // The typeable line converts back to the same code, block by block.
        const QString l = QString::fromLatin1(c.linha);
        // Each block is 11 digits of the code plus its own check digit, so dropping four check
        // digits takes 48 digits back to 44.
        EXPECT_EQ(CodigoDosBlocos(l.mid(0, 12), l.mid(12, 12), l.mid(24, 12), l.mid(36, 12)), codigo);
    }
}

TEST(CodigoTributo, RefusedCodesAndBlocks)
{
    const QString codigo = QStringLiteral("82650000001234501232026123112345678901234567");
    const QString linha = QStringLiteral("826500000011234501232024612311234563789012345672");
    const std::string digito = "Atenção! Dígito Verificador não confere!";
    // Index 3 is position 4, the general check digit, changed here from 5 to 1.
    EXPECT_EQ(mensagem([&] { DecompoeCodBarFEBRABAN(QString(codigo).replace(3, 1, u'1'), {}); }), digito);
    EXPECT_EQ(mensagem([&] { DecompoeCodBarFEBRABAN(codigo + u'1', {}); }),
              "Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    // Only a code that is too long gets the length message; one cut to 40 digits is refused by its
    // check digit.
    EXPECT_EQ(mensagem([&] { DecompoeCodBarFEBRABAN(codigo.left(40), {}); }), digito);
    // The date at positions 20 to 27 is still complete, but a code one digit short answers false
    // and does not throw.
    EXPECT_FALSE(CodBarFEBRABANTemVencimento(codigo.left(43), {}));

    const QString b1 = linha.left(12), b2 = linha.mid(12, 12);
    struct Case { const char *tag; QString bloco; QString bloco1; std::string esperado; };
    // Block 2 starts with 23450123202. Under modulus 10 its check digit is 4, as in the line, and
    // under modulus 11 it would be 5, so the same block fails once block 1 carries identifier 8.
    const Case cases[] = {
        {"block-ok", b2, b1, ""},
        {"block-empty-passes", QString(), QString(), ""},
        {"block-11-chars", b2.left(11), b1, "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."},
        {"block-1-incomplete", b2, b1.left(11),
         "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique."},
        {"block-digit-wrong", b2.left(11) + u'0', b1, "Atenção! Dígito Verificardo não confere!"},
        // block 1's identifier 6 means modulus 10 for every block; with 8 it would be modulus 11
        {"modulus-from-block-1", b2, QStringLiteral("868600000095"), "Atenção! Dígito Verificardo não confere!"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mensagem([&] { VerificaBlocoTributo(c.bloco, c.bloco1); }), c.esperado) << c.tag;
    // A last block of 11 characters gives an empty code, not a partial one.
    EXPECT_EQ(CodigoDosBlocos(b1, b2, linha.mid(24, 12), linha.mid(36, 11)), QString());
}

TEST(BancosBoleto, TabAndCheckedModalitiesByBank)
{
    struct Case { const char *tag; int banco; const char *leiaute; const char *modalidade; const char *edit; bool checado; };
    // Bank 237 has two rows, and the layout text picks the field and the modalities. Banks 422 and
    // 756 test whether the modality is contained in their list, so "0, 3" passes although it is no
    // single entry; an empty one does not. At 341 the modality must be a whole entry, so "3"
    // fails.
    const Case cases[] = {
        {"bb-30", 1, "", "30", "edtCodBarBB", true},
        {"bb-11-not-listed", 1, "", "11", "edtCodBarBB", false},
        {"santander-11", 33, "", "11", "edtCodBarSantander", true},
        {"bradesco-old-31", 237, "CNAB 400", "31", "ed_Codigo_Barra", true},
        {"bradesco-old-30", 237, "", "30", "ed_Codigo_Barra", false},
        {"bradesco-cnab240-19", 237, "CNAB 240", "19", "edtCodBarBradesco", true},
        {"itau-28", 341, "", "28", "edtCodBarItau", true},
        {"safra-cab-contained", 422, "", "CAB", "edtSafraCodBarraTT", true},
        {"safra-30-not", 422, "", "30", "edtSafraCodBarraTT", false},
        {"sicoob-empty-not-contained", 756, "", "", "EdtCodBarraSicoob", false},
        {"sicoob-part-contained", 756, "", "0, 3", "EdtCodBarraSicoob", true},
        {"citibank-081", 745, "", "081", "edtCodBarCtb", true},
        {"exact-list-no-substring", 341, "", "3", "edtCodBarItau", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        const BancoBoleto *b = bancoBoleto(c.banco, QString::fromLatin1(c.leiaute));
        ASSERT_NE(b, nullptr);
        // Both sides are C strings, and EXPECT_EQ would compare their addresses.
        EXPECT_STREQ(b->editCodigo, c.edit);
        EXPECT_EQ(modalidadeChecada(*b, QString::fromLatin1(c.modalidade)), c.checado);
    }
    // A bank without a row gives null, so callers must check before using the result.
    EXPECT_EQ(bancoBoleto(104, QString()), nullptr);
    EXPECT_NE(bancoBoleto(41, QString())->editBancoFornecedor, nullptr);
    EXPECT_TRUE(bancoBoleto(33, QString())->gravaCodigoBarra);
    for (int banco : {33, 41, 237, 637, 756})
        EXPECT_NE(bancoTributo(banco), nullptr) << banco;
    // Tax codes have their own bank table: bank 1 has a slip row but none here.
    EXPECT_EQ(bancoTributo(1), nullptr);
}

TEST(CodigoBoleto, FormatsValuesWithTwoDecimalsAtMost)
{
    struct Case { const char *tag; double valor; const char *texto; };
    // The decimal sign is a comma, thousands get no separator, and trailing zeros are dropped:
    // 19.9 gives 19,9 and 500 gives 500.
    const Case cases[] = {
        {"cents", 1234.56, "1234,56"}, {"whole", 500, "500"}, {"one-decimal", 19.9, "19,9"},
        {"rounded", 2.345678, "2,35"}, {"zero", 0, "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormataValor(c.valor), QString::fromUtf8(c.texto)) << c.tag;
}
