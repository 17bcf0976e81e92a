// The serial bar-code reader against a pseudo-terminal pair: the test writes to the master side
// what a reader would send, the reader opens the slave side named in the stand-in's settings row.
#include "PayablesFixture.h"

#include "payables/modalities/LeitorCodBar.h"
#include "platform/db/Query.h"

#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using namespace modalidade;

namespace {

const QByteArray kCodigo = "00195984200001234560000002845678900012345617";
const std::string kCodigoIncorreto =
    "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!";

std::string confere(const QString &codigo)
{
    try {
        ConfereCodigoLido(codigo, false, Leiaute::CodigoBarra);
    } catch (const CodigoRecusado &e) {
        return e.mensagem().toStdString();
    }
    return {};
}

} // namespace

class LeitorCodBarTest : public PayablesTest
{
protected:
    void cleanUp() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_pcp.parametro_balanca WHERE estacao LIKE 'TESTE-LEITOR%'"));
    }
    void SetUp() override
    {
        PayablesTest::SetUp();
        if (IsSkipped())
            return;
        char nome[256] = {};
        ASSERT_EQ(openpty(&m_master, &m_escravo, nome, nullptr, nullptr), 0);
        m_nomeEscravo = QString::fromLocal8Bit(nome);
        linha(QStringLiteral("TESTE-LEITOR"), m_nomeEscravo);
    }
    void TearDown() override
    {
        if (m_master >= 0)
            ::close(m_master);
        if (m_escravo >= 0)
            ::close(m_escravo);
        PayablesTest::TearDown();
    }
    void linha(const QString &estacao, const QString &porta, const QString &resto = QStringLiteral("9600, 8, 1, 'Nenhum', 'Nenhum'"))
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor,"
                                     " bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor,"
                                     " controle_fluxo_leitor) VALUES (1, '%1', '%2', %3)")
                          .arg(estacao, porta, resto));
    }
    void envia(const QByteArray &dados)
    {
        ASSERT_EQ(::write(m_master, dados.constData(), size_t(dados.size())), dados.size());
        QTest::qWait(30);                              // each chunk arrives as a read of its own
    }

    int m_master = -1;
    int m_escravo = -1;
    QString m_nomeEscravo;
};

TEST_F(LeitorCodBarTest, LinesAreSplitTrimmedAndBounded)
{
    struct Case {
        const char *tag;
        QList<QByteArray> leituras;
        QStringList codigos;
        int recusadas;
        std::string conferencia;                       // of the last code delivered
    };
    const QByteArray longa(LeitorCodBar::kTamanhoMaximoLinha + 40, '7');
    QByteArray ruido = QByteArray("\x00\x01 ", 3) + kCodigo + QByteArray(" \x00\x1b\r\n", 5);
    QByteArray nulNoMeio = kCodigo;
    nulNoMeio[20] = '\0';
    QByteArray digitoErrado = kCodigo;
    digitoErrado[4] = '6';
    const Case cases[] = {
        {"one-read", {kCodigo + "\r\n"}, {QString::fromLatin1(kCodigo)}, 0, ""},
        {"split-across-three-reads", {kCodigo.left(7), kCodigo.mid(7, 20), kCodigo.mid(27) + "\r\n"},
         {QString::fromLatin1(kCodigo)}, 0, ""},
        {"cr-and-lf-in-different-reads", {kCodigo + "\r", "\n"}, {QString::fromLatin1(kCodigo)}, 0, ""},
        {"two-codes-in-one-read", {"  123\r\n" + kCodigo + "\r\n"}, {QStringLiteral("123"), QString::fromLatin1(kCodigo)},
         0, ""},
        {"no-line-end-then-silence", {kCodigo}, {}, 0, ""},
        {"noise-around-the-code-trimmed", {ruido}, {QString::fromLatin1(kCodigo)}, 0, ""},
        {"embedded-nul-refused-by-the-check", {nulNoMeio + "\r\n"}, {QString::fromLatin1(nulNoMeio)}, 0, kCodigoIncorreto},
        {"over-long-line-dropped-next-kept", {longa.left(100), longa.mid(100) + "\r\n" + kCodigo + "\r\n"},
         {QString::fromLatin1(kCodigo)}, 1, ""},
        {"bad-check-digit-refused", {digitoErrado + "\r\n"}, {QString::fromLatin1(digitoErrado)}, 0, kCodigoIncorreto},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        LeitorCodBar leitor;
        QSignalSpy lidos(&leitor, &LeitorCodBar::codigoLido);
        QSignalSpy recusadas(&leitor, &LeitorCodBar::linhaRecusada);
        ASSERT_TRUE(leitor.configura(1, QStringLiteral("teste-leitor")));
        EXPECT_TRUE(leitor.conectado());
        for (const QByteArray &leitura : c.leituras)
            envia(leitura);
        EXPECT_TRUE(QTest::qWaitFor([&] { return lidos.size() >= c.codigos.size(); }, 1000));
        QTest::qWait(50);
        QStringList codigos;
        for (const QList<QVariant> &sinal : lidos)
            codigos << sinal.at(0).toString();
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_EQ(recusadas.size(), c.recusadas);
        if (!codigos.isEmpty())
            EXPECT_EQ(confere(codigos.last()), c.conferencia);
    }
}

TEST_F(LeitorCodBarTest, MissingRowOrPortLeavesTheReaderClosed)
{
    LeitorCodBar leitor;
    QSignalSpy conexao(&leitor, &LeitorCodBar::conexaoMudou);
    EXPECT_FALSE(leitor.configura(1, QStringLiteral("TESTE-LEITOR-SEM-LINHA")));
    EXPECT_FALSE(leitor.conectado());

    linha(QStringLiteral("TESTE-LEITOR-SEM-PORTA"), QStringLiteral("/dev/brelvex-nenhuma-porta"));
    try {
        leitor.configura(1, QStringLiteral("TESTE-LEITOR-SEM-PORTA"));
        ADD_FAILURE() << "a port that does not exist opened";
    } catch (const LeitorIndisponivel &e) {
        EXPECT_EQ(QString::fromStdString(e.what()), LeitorIndisponivel::mensagem());
    }
    EXPECT_FALSE(leitor.conectado());
    EXPECT_EQ(conexao.size(), 0);

    // The reader is still usable: the stored port opens, and showing again closes and reopens it.
    ASSERT_TRUE(leitor.configura(1, QStringLiteral("TESTE-LEITOR")));
    ASSERT_TRUE(leitor.configura(1, QStringLiteral("TESTE-LEITOR")));
    EXPECT_EQ(conexao.size(), 3);
    EXPECT_TRUE(conexao.last().at(0).toBool());
}

TEST_F(LeitorCodBarTest, SettingsRowBecomesThePortsSettings)
{
    struct Case {
        const char *tag; const char *valores; qint32 baud; QSerialPort::DataBits dados; QSerialPort::StopBits parada;
        QSerialPort::Parity paridade; QSerialPort::FlowControl fluxo;
    };
    const Case cases[] = {
        {"listed-values", "19200, 7, 1.5, 'Par', 'Software'", 19200, QSerialPort::Data7,
         QSerialPort::OneAndHalfStop, QSerialPort::EvenParity, QSerialPort::SoftwareControl},
        {"odd-one-stop-no-flow", "2400, 5, 1, 'Ímpar', 'Nenhum'", 2400, QSerialPort::Data5, QSerialPort::OneStop,
         QSerialPort::OddParity, QSerialPort::NoFlowControl},
        {"unlisted-keep-design-two-stops-space", "115200, 9, NULL, 'Impar', 'Outro'", 9600, QSerialPort::Data8,
         QSerialPort::TwoStop, QSerialPort::SpaceParity, QSerialPort::HardwareControl},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        LeitorCodBar leitor;
        QSerialPort &porta = leitor.porta();
        db::Query q;
        const QStringList v = QString::fromUtf8(c.valores).split(QStringLiteral(", "));
        q.setSql(QStringLiteral("SELECT 'ttyS9' porta_leitor, %1 bits_segundos_leitor, %2 bits_dados_leitor,"
                                " %3 bits_parada_leitor, %4 paridade_leitor, %5 controle_fluxo_leitor FROM dual")
                     .arg(v[0], v[1], v[2], v[3], v[4]));
        q.open();
        LeitorCodBar::aplicaParametros(porta, q);
        EXPECT_EQ(porta.portName(), QStringLiteral("ttyS9"));
        EXPECT_EQ(porta.baudRate(), c.baud);
        EXPECT_EQ(porta.dataBits(), c.dados);
        EXPECT_EQ(porta.stopBits(), c.parada);
        EXPECT_EQ(porta.parity(), c.paridade);
        EXPECT_EQ(porta.flowControl(), c.fluxo);
    }
}

TEST(LeitorCodBarDestino, CodeGoesToThePayingBanksEdit)
{
    struct Case { const char *tag; int banco; const char *modalidade; const char *leiaute; const char *edit; bool tributo; };
    const Case cases[] = {
        {"santander-utility", 33, "11", "", "edtCodBarraSantanderCtaTriComCodigoBarra", true},
        {"santander-slip", 33, "31", "", "edtCodBarSantander", false},
        {"safra-any", 422, "11", "", "edtSafraCodBarraTT", false},
        {"itau-utility-uses-slip-edit", 341, "11", "", "edtCodBarItau", false},
        {"bradesco-cnab240-utility", 237, "11", "CNAB 240", "edtCodBarraBradescoCtaTriComCodigoBarra", true},
        {"bradesco-old-utility", 237, "11", "", "ed_Codigo_Barra", false},
        {"sicoob-slip", 756, "30", "", "EdtCodBarraSicoob", false},
        {"unknown-bank", 104, "31", "", "", false},
        {"no-bank", 0, "", "", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(EditCodigoLido(c.banco, QString::fromLatin1(c.modalidade), QString::fromLatin1(c.leiaute)),
                  QString::fromLatin1(c.edit));
        EXPECT_EQ(CodigoLidoTributo(c.banco, QString::fromLatin1(c.modalidade), QString::fromLatin1(c.leiaute)), c.tributo);
    }
    EXPECT_EQ(MensagemBancoLeitor(), QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"));
}
