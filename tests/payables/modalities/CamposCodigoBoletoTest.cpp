// Spreading a slip code into a modality record by the bank register's field rows, the field grid
// built from them and the copy of grid edits back, on the stand-in's modality table.
#include "BoletosFixture.h"
#include "ModalidadeFixture.h"

#include "payables/modalities/CamposCodigoBoleto.h"

using namespace modalidade;

namespace {

// Spreads payment codes into a modality record by field rows that each test writes for bank 9551,
// then checks the record's columns, the grid built from them and the edits copied back. campos()
// must run before SetarCodBarraBoleto, which picks the rows by layout and by the record's type.
// The record starts with known old values, so a column left alone can be told from one cleared or
// overwritten. This 44-digit code reads as bank 001, currency 9, general digit 5, due factor 9842,
// value 0000123456 (1234.56) and 25 digits of free field.
const QString kCodigo = QStringLiteral("00195984200001234560000002845678900012345617");

} // namespace

// Owns the rows of test bank 9551: type 955101, which the record uses, and type 955102, flagged as
// the bank's default. Both are inserted before the record is opened on the first.
class CamposCodigoBoletoTest : public ModalidadeTest
{
protected:
    void cleanUp() override
    {
        // Field rows name a type, so they are deleted before the types. Selecting by bank and not
        // by type also removes rows whose type is NULL, such as the MOEDA row of the grid test.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.config_boleto WHERE codigo_banco = 9551"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.tipo_codbar WHERE codigo_banco = 9551"));
        ModalidadeTest::cleanUp();
    }
    void SetUp() override
    {
        ModalidadeTest::SetUp();
        if (IsSkipped())
            return;
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.tipo_codbar (id_tipo_codbar, descricao, codigo_banco, codigo_barra_padrao)"
                                     " VALUES (955101, 'TESTE', 9551, 0), (955102, 'TESTE PADRAO', 9551, 1)"));
        // 'ANTIGO' and 7.5 are the stored values that cancel() and a refused code must bring back.
        abreRegistro(QStringLiteral("id_tipo_codbar, nosso_numero, valor_documento"), QStringLiteral("955101, 'ANTIGO', 7.5"));
    }
    // Field rows of the test bank: (ordem, tipo, campo, posicao, tamanho, id_tipo_codbar or NULL).
    void campos(const QString &values)
    {
        // values is a chain of SELECTs used as the derived table x. Only the first SELECT needs
        // the aliases o, t, c, p, n and i; the UNION ALL rows after it match by position. The
        // field name is stored as the description as well.
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.config_boleto (ordem, tipo, nome_campo, posicao, tamanho,"
                                     " id_tipo_codbar, codigo_banco, descricao) SELECT o, t, c, p, n, i, 9551, c FROM (%1) x")
                          .arg(values));
    }
};

TEST_F(CamposCodigoBoletoTest, BarCodeAndLineSpreadIntoTheSameColumns)
{
    // Tipo 0 rows cut the bar code and tipo 1 rows the typeable line. In the line the free field
    // comes in three pieces, 5 digits from position 5, 10 from 11 and 10 from 22, which skip the
    // check digits at 10, 21 and 32 and add up to the same 25 digits.
    campos(QStringLiteral(
        "SELECT 1 o, 0 t, 'CODIGO_BANCO' c, 1 p, 3 n, 955101 i FROM dual"
        " UNION ALL SELECT 2, 0, 'DIGITO_CODIGO_BARRA', 5, 1, 955101 FROM dual"
        " UNION ALL SELECT 3, 0, 'FATOR_VENCIMENTO', 6, 4, 955101 FROM dual"
        " UNION ALL SELECT 4, 0, 'VALOR_DOCUMENTO', 10, 10, 955101 FROM dual"
        " UNION ALL SELECT 5, 0, 'CAMPO_LIVRE', 20, 25, 955101 FROM dual"
        " UNION ALL SELECT 6, 1, 'CODIGO_BANCO', 1, 3, 955101 FROM dual"
        " UNION ALL SELECT 7, 1, 'CAMPO_LIVRE', 5, 5, 955101 FROM dual"
        " UNION ALL SELECT 8, 1, 'CAMPO_LIVRE', 11, 10, 955101 FROM dual"
        " UNION ALL SELECT 9, 1, 'CAMPO_LIVRE', 22, 10, 955101 FROM dual"
        " UNION ALL SELECT 10, 1, 'DIGITO_CODIGO_BARRA', 33, 1, 955101 FROM dual"
        " UNION ALL SELECT 11, 1, 'FATOR_VENCIMENTO', 34, 4, 955101 FROM dual"
        " UNION ALL SELECT 12, 1, 'VALOR_DOCUMENTO', 38, 10, 955101 FROM dual"));
    // Every bank's slip, by its bar code and by its typeable line: the same columns, read from the
    // bar code's positions (bank 1-3, general digit 5, due factor 6-9, value 10-19, free field 20-44).
    for (const Boleto &b : kBoletos) {
        const QString codigo = QString::fromLatin1(b.codigo);
        for (const auto &[leiaute, texto] : {std::pair{Leiaute::CodigoBarra, codigo},
                                             std::pair{Leiaute::LinhaDigitavel, QString::fromLatin1(b.linha)}}) {
            SCOPED_TRACE(std::string(b.tag) + (leiaute == Leiaute::CodigoBarra ? " bar code" : " line"));
            // The line fills CAMPO_LIVRE from three joined pieces. An old value here shows that
            // the first piece replaces the content and that nothing is appended to an earlier
            // spread.
            registro.fieldByName(QStringLiteral("CAMPO_LIVRE"))->setAsString(QStringLiteral("VELHO"));
            SetarCodBarraBoleto(registro, leiaute, texto);
            EXPECT_EQ(registro.fieldByName(QStringLiteral("CODIGO_BANCO"))->asInteger(), codigo.left(3).toInt());
            EXPECT_EQ(campo("DIGITO_CODIGO_BARRA"), codigo.mid(4, 1));
            EXPECT_EQ(campo("FATOR_VENCIMENTO"), codigo.mid(5, 4));
            // The ten digits are cents: 0000123456 becomes 1234.56. mid() counts from 0, so mid(9,
            // 10) is positions 10 to 19.
            EXPECT_DOUBLE_EQ(registro.fieldByName(QStringLiteral("VALOR_DOCUMENTO"))->asFloat(), codigo.mid(9, 10).toDouble() / 100);
            EXPECT_EQ(campo("CAMPO_LIVRE"), codigo.mid(19));
            EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("ANTIGO"));   // not configured: untouched
        }
    }
}

TEST_F(CamposCodigoBoletoTest, CodeShorterThanTheConfigurationChangesNothing)
{
    // The furthest row decides the length a code needs: 25 characters from position 20 end at 20 +
    // 25 - 1 = 44. The last two rows are odd on purpose, with position 0 and size -1.
    campos(QStringLiteral("SELECT 1 o, 0 t, 'NOSSO_NUMERO' c, 20 p, 25 n, 955101 i FROM dual"
                          " UNION ALL SELECT 2, 0, 'VALOR_DOCUMENTO', 10, 10, 955101 FROM dual"
                          " UNION ALL SELECT 3, 0, 'CAMPO_LIVRE', 0, 3, 955101 FROM dual"
                          " UNION ALL SELECT 4, 0, 'DIGITO_CODIGO_BARRA', 5, -1, 955101 FROM dual"));
    SetarCodBarraBoleto(registro, Leiaute::CodigoBarra, kCodigo);             // up to position 44: accepted
    EXPECT_EQ(campo("NOSSO_NUMERO"), kCodigo.mid(19));
    // a row set up from position 0 reads from the first character, one without a size reads nothing
    EXPECT_EQ(campo("CAMPO_LIVRE"), kCodigo.left(3));
    EXPECT_EQ(campo("DIGITO_CODIGO_BARRA"), QString());
    // Brings back the stored 'ANTIGO' and 7.5, then reopens the record for editing, so the
    // refusals below start from known values.
    registro.cancel();
    registro.edit();
    // Written as try and catch because the message is checked too: it must name both the furthest
    // configured position, 44, and the 43 characters received.
    try {
        SetarCodBarraBoleto(registro, Leiaute::CodigoBarra, kCodigo.left(43));
        ADD_FAILURE() << "a 43-digit code was spread";
    } catch (const CodigoRecusado &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                                               "parametrização desse banco!\rExistem campos parametrizados que vão até a "
                                               "posição 44 e o código de barras informado possui apenas 43 posições."));
    }
    EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("ANTIGO"));
    // A value piece that is not digits in cents is refused and the cleared fields come back.
    for (const auto &[posicao, caractere] : {std::pair{12, u'X'}, std::pair{9, u'-'}, std::pair{17, u'e'}, std::pair{14, u'.'}}) {
        // Positions count from 0, and the value piece is 9 to 18. The pieces become 000X123456,
        // -000123456, 00001234e6 and 00001.3456. The last three would pass as numbers in an
        // ordinary conversion, so the check has to be for digits only.
        SCOPED_TRACE(posicao);
        EXPECT_THROW(SetarCodBarraBoleto(registro, Leiaute::CodigoBarra, QString(kCodigo).replace(posicao, 1, caractere)),
                     CodigoRecusado);
        EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("ANTIGO"));
        EXPECT_DOUBLE_EQ(registro.fieldByName(QStringLiteral("VALOR_DOCUMENTO"))->asFloat(), 7.5);
    }
    // An empty code and "!" are ignored.
    SetarCodBarraBoleto(registro, Leiaute::CodigoBarra, QStringLiteral("!"));
    // Neither call throws or clears a column, unlike a short code, which is refused.
    SetarCodBarraBoleto(registro, Leiaute::CodigoBarra, QString());
    EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("ANTIGO"));
}

TEST_F(CamposCodigoBoletoTest, GridShowsRecordValuesAndCopiesEditsBack)
{
    // NOSSO_NUMERO is cut in two, positions 20 to 24 and 25 to 30. The MOEDA row has no type, so
    // it must reach neither the record nor the grid.
    campos(QStringLiteral("SELECT 1 o, 0 t, 'NOSSO_NUMERO' c, 20 p, 5 n, 955101 i FROM dual"
                          " UNION ALL SELECT 2, 0, 'NOSSO_NUMERO', 25, 6, 955101 FROM dual"
                          " UNION ALL SELECT 3, 0, 'VALOR_DOCUMENTO', 10, 10, 955101 FROM dual"
                          " UNION ALL SELECT 4, 0, 'CAMPO_LIVRE', 1, 1, 955101 FROM dual"
                          " UNION ALL SELECT 5, 0, 'MOEDA', 4, 1, NULL FROM dual"));
    // A field named twice takes its pieces joined in order; a row without a type is never cut.
    const QString codigo = QStringLiteral("0019598420000123456") + QStringLiteral("ABCDE") + QStringLiteral("FGHIJK")
        + QString(14, u'0');
    // The letters pass because only the value piece has to be digits; the check digits are not
    // looked at when spreading. The code is 19 + 5 + 6 + 14 = 44 characters long.
    SetarCodBarraBoleto(registro, Leiaute::CodigoBarra, codigo);
    EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("ABCDEFGHIJK"));
    // Position 4 of the code is 9, so a cut by the row without a type would show here.
    EXPECT_TRUE(registro.fieldByName(QStringLiteral("MOEDA"))->isNull());
    // An empty field and a value with three decimals, to see how the grid shows them: a single
    // blank, and 2,35 for 2.345.
    registro.fieldByName(QStringLiteral("CAMPO_LIVRE"))->clear();
    registro.fieldByName(QStringLiteral("VALOR_DOCUMENTO"))->setValue(2.345);

    auto grade = MontaGradeCamposBoleto(registro, Leiaute::CodigoBarra);
    // Dereferencing an empty optional is undefined, so the test has to stop here if there is no
    // grid.
    ASSERT_TRUE(grade.has_value());
    QStringList mostrados;
    for (const CampoGrade &l : *grade)
        mostrados << l.nome + u'=' + l.valor;
    // Sorted so that the comparison does not rest on the order of the grid's rows. NOSSO_NUMERO
    // has two field rows but appears once.
    mostrados.sort();
    EXPECT_EQ(mostrados, QStringList({QStringLiteral("CAMPO_LIVRE= "), QStringLiteral("NOSSO_NUMERO=ABCDEFGHIJK"),
                                      QStringLiteral("VALOR_DOCUMENTO=2,35")}));

    // A record without a type leaves the grid as it is.
    registro.fieldByName(QStringLiteral("ID_TIPO_CODBAR"))->clear();
    EXPECT_FALSE(MontaGradeCamposBoleto(registro, Leiaute::CodigoBarra).has_value());

    // The third member names the column that is written. The first does not matter for the copy:
    // here it has a blank in place of the underscore, and below it is empty.
    SetaValorCampoBoleto(registro, {QStringLiteral("NOSSO NUMERO"), QStringLiteral("12345"), QStringLiteral("NOSSO_NUMERO")});
    SetaValorCampoBoleto(registro, {QString(), QStringLiteral("0"), QStringLiteral("VALOR_DOCUMENTO")});
    EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(registro.fieldByName(QStringLiteral("VALOR_DOCUMENTO"))->asFloat(), 0);
    registro.cancel();
    // After cancel() the record is no longer being edited, so the edit is dropped without an
    // error.
    SetaValorCampoBoleto(registro, {QString(), QStringLiteral("NAO"), QStringLiteral("NOSSO_NUMERO")});   // not editing
    EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("ANTIGO"));
}

TEST_F(CamposCodigoBoletoTest, DefaultTypeOfABank)
{
    // The flagged type wins although 955101 has the lower id. A bank without types gives 0.
    EXPECT_EQ(TipoCodBarPadrao(9551), 955102);
    EXPECT_EQ(TipoCodBarPadrao(9552), 0);
}
