// Spreading a slip code into a modality record by the bank register's field rows, the field grid
// built from them and the copy of grid edits back, on the stand-in's modality table.
#include "ModalidadeFixture.h"

#include "payables/modalities/CamposCodigoBoleto.h"

using namespace modalidade;

namespace {

const QString kCodigo = QStringLiteral("00195984200001234560000002845678900012345617");
const QString kLinha = QStringLiteral("00190000090284567890900123456170598420000123456");

} // namespace

class CamposCodigoBoletoTest : public ModalidadeTest
{
protected:
    void cleanUp() override
    {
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
        abreRegistro(QStringLiteral("id_tipo_codbar, nosso_numero, valor_documento"), QStringLiteral("955101, 'ANTIGO', 7.5"));
    }
    // Field rows of the test bank: (ordem, tipo, campo, posicao, tamanho, id_tipo_codbar or NULL).
    void campos(const QString &values)
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.config_boleto (ordem, tipo, nome_campo, posicao, tamanho,"
                                     " id_tipo_codbar, codigo_banco, descricao) SELECT o, t, c, p, n, i, 9551, c FROM (%1) x")
                          .arg(values));
    }
};

TEST_F(CamposCodigoBoletoTest, BarCodeAndLineSpreadIntoTheSameColumns)
{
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
    struct Case { const char *tag; QString codigo; Leiaute leiaute; };
    const Case cases[] = {{"bar-code", kCodigo, Leiaute::CodigoBarra}, {"typeable-line-pieces", kLinha, Leiaute::LinhaDigitavel}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        registro.fieldByName(QStringLiteral("CAMPO_LIVRE"))->setAsString(QStringLiteral("VELHO"));
        SetarCodBarraBoleto(registro, c.leiaute, c.codigo);
        EXPECT_EQ(registro.fieldByName(QStringLiteral("CODIGO_BANCO"))->asInteger(), 1);
        EXPECT_EQ(campo("DIGITO_CODIGO_BARRA"), QStringLiteral("5"));
        EXPECT_EQ(campo("FATOR_VENCIMENTO"), QStringLiteral("9842"));
        EXPECT_DOUBLE_EQ(registro.fieldByName(QStringLiteral("VALOR_DOCUMENTO"))->asFloat(), 1234.56);
        EXPECT_EQ(campo("CAMPO_LIVRE"), QStringLiteral("0000002845678900012345617"));
        EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("ANTIGO"));   // not configured: untouched
    }
}

TEST_F(CamposCodigoBoletoTest, CodeShorterThanTheConfigurationChangesNothing)
{
    campos(QStringLiteral("SELECT 1 o, 0 t, 'NOSSO_NUMERO' c, 20 p, 25 n, 955101 i FROM dual"
                          " UNION ALL SELECT 2, 0, 'VALOR_DOCUMENTO', 10, 10, 955101 FROM dual"));
    SetarCodBarraBoleto(registro, Leiaute::CodigoBarra, kCodigo);             // up to position 44: accepted
    EXPECT_EQ(campo("NOSSO_NUMERO"), kCodigo.mid(19));
    registro.cancel();
    registro.edit();
    try {
        SetarCodBarraBoleto(registro, Leiaute::CodigoBarra, kCodigo.left(43));
        ADD_FAILURE() << "a 43-digit code was spread";
    } catch (const CodigoRecusado &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                                               "parametrização desse banco!\rExistem campos parametrizados que vão até a "
                                               "posição 44 e o código de barras informado possui apenas 43 posições."));
    }
    EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("ANTIGO"));
    // A value piece that is no number is refused and the cleared fields come back.
    EXPECT_THROW(SetarCodBarraBoleto(registro, Leiaute::CodigoBarra, QString(kCodigo).replace(12, 1, u'X')), CodigoRecusado);
    EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("ANTIGO"));
    EXPECT_DOUBLE_EQ(registro.fieldByName(QStringLiteral("VALOR_DOCUMENTO"))->asFloat(), 7.5);
    // An empty code and "!" are ignored.
    SetarCodBarraBoleto(registro, Leiaute::CodigoBarra, QStringLiteral("!"));
    SetarCodBarraBoleto(registro, Leiaute::CodigoBarra, QString());
    EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("ANTIGO"));
}

TEST_F(CamposCodigoBoletoTest, GridShowsRecordValuesAndCopiesEditsBack)
{
    campos(QStringLiteral("SELECT 1 o, 0 t, 'NOSSO_NUMERO' c, 20 p, 5 n, 955101 i FROM dual"
                          " UNION ALL SELECT 2, 0, 'NOSSO_NUMERO', 25, 6, 955101 FROM dual"
                          " UNION ALL SELECT 3, 0, 'VALOR_DOCUMENTO', 10, 10, 955101 FROM dual"
                          " UNION ALL SELECT 4, 0, 'CAMPO_LIVRE', 1, 1, 955101 FROM dual"
                          " UNION ALL SELECT 5, 0, 'MOEDA', 4, 1, NULL FROM dual"));
    // A field named twice takes its pieces joined in order; a row without a type is never cut.
    const QString codigo = QStringLiteral("0019598420000123456") + QStringLiteral("ABCDE") + QStringLiteral("FGHIJK")
        + QString(14, u'0');
    SetarCodBarraBoleto(registro, Leiaute::CodigoBarra, codigo);
    EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("ABCDEFGHIJK"));
    EXPECT_TRUE(registro.fieldByName(QStringLiteral("MOEDA"))->isNull());
    registro.fieldByName(QStringLiteral("CAMPO_LIVRE"))->clear();
    registro.fieldByName(QStringLiteral("VALOR_DOCUMENTO"))->setValue(2.345);

    auto grade = MontaGradeCamposBoleto(registro, Leiaute::CodigoBarra);
    ASSERT_TRUE(grade.has_value());
    QStringList mostrados;
    for (const CampoGrade &l : *grade)
        mostrados << l.nome + u'=' + l.valor;
    mostrados.sort();
    EXPECT_EQ(mostrados, QStringList({QStringLiteral("CAMPO_LIVRE= "), QStringLiteral("NOSSO_NUMERO=ABCDEFGHIJK"),
                                      QStringLiteral("VALOR_DOCUMENTO=2,35")}));

    // A record without a type leaves the grid as it is.
    registro.fieldByName(QStringLiteral("ID_TIPO_CODBAR"))->clear();
    EXPECT_FALSE(MontaGradeCamposBoleto(registro, Leiaute::CodigoBarra).has_value());

    SetaValorCampoBoleto(registro, {QStringLiteral("NOSSO NUMERO"), QStringLiteral("12345"), QStringLiteral("NOSSO_NUMERO")});
    SetaValorCampoBoleto(registro, {QString(), QStringLiteral("0"), QStringLiteral("VALOR_DOCUMENTO")});
    EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(registro.fieldByName(QStringLiteral("VALOR_DOCUMENTO"))->asFloat(), 0);
    registro.cancel();
    SetaValorCampoBoleto(registro, {QString(), QStringLiteral("NAO"), QStringLiteral("NOSSO_NUMERO")});   // not editing
    EXPECT_EQ(campo("NOSSO_NUMERO"), QStringLiteral("ANTIGO"));
}

TEST_F(CamposCodigoBoletoTest, DefaultTypeOfABank)
{
    EXPECT_EQ(TipoCodBarPadrao(9551), 955102);
    EXPECT_EQ(TipoCodBarPadrao(9552), 0);
}
