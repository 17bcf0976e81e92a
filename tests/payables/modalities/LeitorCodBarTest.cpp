// The serial bar-code reader against a pseudo-terminal pair: the test writes to the master side
// what a reader would send, the reader opens the slave side named in the stand-in's settings row.
#include "PayablesFixture.h"

#include "payables/modalities/LeitorCodBar.h"
#include "platform/db/Query.h"
#include "support/SerialPty.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using namespace modalidade;

namespace {

// Forty-four digits; the cases cut it by position, so its length matters to them.
const QByteArray kCodigo = "00195984200001234560000002845678900012345617";

} // namespace

// Each test gets a fresh terminal pair and a settings row that names its slave side. The replaced
// port list is static, shared by all readers, so TearDown has to restore it.
class LeitorCodBarTest : public PayablesTest
{
protected:
    // The prefix pattern covers every station the tests insert, including those with a suffix such
    // as TESTE-LEITOR-PORTA.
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
        // Both descriptors stay open in the test: the master to write as the device would, the
        // slave so that envia can check that the data was taken.
        ASSERT_EQ(openpty(&m_master, &m_escravo, nome, nullptr, nullptr), 0);
        m_nomeEscravo = QString::fromLocal8Bit(nome);
        linha(QStringLiteral("TESTE-LEITOR"), m_nomeEscravo);
        // the system does not list a pseudo-terminal: the test lists its own with the real ports
        m_portasDoSistema = LeitorCodBar::portasDoSistema;
        // Calls the saved function and adds to its result, so the machine's real ports remain
        // listed beside the two added names.
        LeitorCodBar::portasDoSistema = [this] { return m_portasDoSistema() << m_nomeEscravo << QStringLiteral("/dev/ttyS9"); };
    }
    void TearDown() override
    {
        // Empty when SetUp stopped before saving it; assigning it then would wipe out the real
        // list function.
        if (m_portasDoSistema)
            LeitorCodBar::portasDoSistema = m_portasDoSistema;
        // A descriptor of -1 was not opened or is already closed, as in the hang-up test, and must
        // not be closed again.
        if (m_master >= 0)
            ::close(m_master);
        if (m_escravo >= 0)
            ::close(m_escravo);
        PayablesTest::TearDown();
    }
    // Resto goes into the SQL as it is and must give the last five columns in order: speed, data
    // bits, stop bits, parity and flow control, with text already quoted.
    void linha(const QString &estacao, const QString &porta, const QString &resto = QStringLiteral("9600, 8, 1, 'Nenhum', 'Nenhum'"))
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor,"
                                     " bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor,"
                                     " controle_fluxo_leitor) VALUES (1, '%1', '%2', %3)")
                          .arg(estacao, porta, resto));
    }
    // The reader under test waits so long for the rest of a line that no pause of a busy machine
    // between two chunks passes for silence; an empty read stands for the reader falling silent:
    // its wait is cut short and the test waits until it has dropped the piece it held.
    static constexpr int kSemSilencio = 3600 * 1000;
    void envia(LeitorCodBar &leitor, const QByteArray &dados)
    {
        if (dados.isEmpty()) {
            // The spy is in place before the wait is shortened; otherwise the signal could come
            // before anything listened for it.
            QSignalSpy esquecidos(&leitor, &LeitorCodBar::fragmentoEsquecido);
            leitor.defineSilencio(1);
            EXPECT_TRUE(esquecidos.wait(10000)) << "the reader kept its piece of line through the silence";
            // Back to an hour, so that the pieces that follow are joined however slowly they
            // arrive.
            leitor.defineSilencio(kSemSilencio);
            return;
        }
        // Watches from before the write, so that a read notification raised quickly is not missed.
        QSignalSpy leituras(&leitor.porta(), &QIODevice::readyRead);
        // The length comes from the array and not from a terminator, so chunks with zero bytes are
        // sent whole.
        ASSERT_EQ(::write(m_master, dados.constData(), size_t(dados.size())), dados.size());
        // each chunk arrives as a read of its own: the next is written once the reader took this one
        EXPECT_TRUE(testsupport::waitTillRead(leitor.porta(), m_escravo, leituras));
    }

    // The device's end of the line; closing it is what the slave side sees as a hang-up.
    int m_master = -1;
    int m_escravo = -1;
    QString m_nomeEscravo;
    // The list function that was in force before SetUp replaced it.
    std::function<QStringList()> m_portasDoSistema;
};

// Feeds each case chunk by chunk to a new reader and compares the codes delivered and the number
// of lines refused. Delivery does not depend on the code being valid: the reader splits, trims and
// limits length, and leaves the rest to the edit that receives the code.
TEST_F(LeitorCodBarTest, LinesAreSplitTrimmedAndBounded)
{
    struct Case {
        const char *tag;
        // One entry per read; an empty entry is a silence, as envia takes it.
        QList<QByteArray> leituras;
        QStringList codigos;
        int recusadas;
    };
    // Forty bytes past the limit, while noLimite below sits exactly on it, so the two sides of the
    // boundary are both tried.
    const QByteArray longa(LeitorCodBar::kTamanhoMaximoLinha + 40, '7');
    const QByteArray noLimite(LeitorCodBar::kTamanhoMaximoLinha, '7');
    // The explicit lengths 3 and 5 are needed because the literals hold zero bytes, at which a
    // plain conversion would stop.
    QByteArray ruido = QByteArray("\x00\x01 ", 3) + kCodigo + QByteArray(" \x00\x1b\r\n", 5);
    QByteArray nulNoMeio = kCodigo;
    // In the middle of the code, where trimming the ends does not reach it.
    nulNoMeio[20] = '\0';
    QByteArray digitoErrado = kCodigo;
    // Changes the fifth digit from 5 to 6 and keeps the length, so the check digit alone is wrong.
    digitoErrado[4] = '6';
    // The split case cuts the 44 digits into 7, 20 and 17 and expects them back as one code. A
    // piece followed by silence is forgotten without counting as refused, unless it had already
    // passed the limit: the over-long piece counts once, and the code after the silence is still
    // delivered.
    const Case cases[] = {
        {"one-read", {kCodigo + "\r\n"}, {QString::fromLatin1(kCodigo)}, 0},
        {"split-across-three-reads", {kCodigo.left(7), kCodigo.mid(7, 20), kCodigo.mid(27) + "\r\n"},
         {QString::fromLatin1(kCodigo)}, 0},
        {"cr-and-lf-in-different-reads", {kCodigo + "\r", "\n"}, {QString::fromLatin1(kCodigo)}, 0},
        {"two-codes-in-one-read", {"  123\r\n" + kCodigo + "\r\n"}, {QStringLiteral("123"), QString::fromLatin1(kCodigo)}, 0},
        {"no-line-end-then-silence-dropped", {kCodigo, "", "\r\n"}, {}, 0},
        {"piece-then-silence-spoils-not-the-next-code", {QByteArray("\x00\xff", 2) + kCodigo.left(20), "", kCodigo + "\r\n"},
         {QString::fromLatin1(kCodigo)}, 0},
        {"over-long-piece-then-silence-next-kept", {longa, "", kCodigo + "\r\n"}, {QString::fromLatin1(kCodigo)}, 1},
        {"noise-around-the-code-trimmed", {ruido}, {QString::fromLatin1(kCodigo)}, 0},
        {"embedded-nul-kept-for-the-edit-to-refuse", {nulNoMeio + "\r\n"}, {QString::fromLatin1(nulNoMeio)}, 0},
        {"over-long-line-dropped-next-kept", {longa.left(100), longa.mid(100) + "\r\n" + kCodigo + "\r\n"},
         {QString::fromLatin1(kCodigo)}, 1},
        {"line-at-the-limit-kept", {noLimite + "\r\n"}, {QString::fromLatin1(noLimite)}, 0},
        {"one-byte-over-the-limit-refused", {noLimite + "7\r\n"}, {}, 1},
        {"bad-check-digit-delivered-as-read", {digitoErrado + "\r\n"}, {QString::fromLatin1(digitoErrado)}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // A new reader per case, so that no piece of a line carries over from the one before.
        LeitorCodBar leitor;
        // From the start the wait is an hour, so a piece is dropped just where a case asks for
        // silence.
        leitor.defineSilencio(kSemSilencio);
        QSignalSpy lidos(&leitor, &LeitorCodBar::codigoLido);
        QSignalSpy recusadas(&leitor, &LeitorCodBar::linhaRecusada);
        // The row was stored as TESTE-LEITOR, so this also requires the station to be found
        // whatever its letter case.
        ASSERT_TRUE(leitor.configura(1, QStringLiteral("teste-leitor")));
        EXPECT_TRUE(leitor.conectado());
        for (const QByteArray &leitura : c.leituras)
            envia(leitor, leitura);
        // every chunk was taken and handled: what the reader delivered is all it will deliver
        QStringList codigos;
        for (const QList<QVariant> &sinal : lidos)
            codigos << sinal.at(0).toString();
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_EQ(recusadas.size(), c.recusadas);
    }
}

// Separates the two ways of not opening: a station without a settings row returns false quietly,
// while a row whose port cannot be used throws. Neither announces a connection change.
TEST_F(LeitorCodBarTest, MissingRowOrPortLeavesTheReaderClosed)
{
    LeitorCodBar leitor;
    QSignalSpy conexao(&leitor, &LeitorCodBar::conexaoMudou);
    EXPECT_FALSE(leitor.configura(1, QStringLiteral("TESTE-LEITOR-SEM-LINHA")));
    EXPECT_FALSE(leitor.conectado());

    linha(QStringLiteral("TESTE-LEITOR-SEM-PORTA"), QStringLiteral("/dev/brelvex-nenhuma-porta"));
    try {
        leitor.configura(1, QStringLiteral("TESTE-LEITOR-SEM-PORTA"));
        // Reached when nothing was thrown; it records the failure and lets the remaining checks
        // run.
        ADD_FAILURE() << "a port that does not exist opened";
    } catch (const LeitorIndisponivel &e) {
        EXPECT_EQ(QString::fromStdString(e.what()), QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as "
                                                                   "suas configurações no cadastro de parâmetros ou no botão "
                                                                   "\"Leitor\" desta Tela!"));
    }
    EXPECT_FALSE(leitor.conectado());
    // No port was opened in either attempt, so there was no change to report.
    EXPECT_EQ(conexao.size(), 0);

    // The reader is still usable: the stored port opens, and showing again closes and reopens it.
    ASSERT_TRUE(leitor.configura(1, QStringLiteral("TESTE-LEITOR")));
    // The second call on an open reader closes it first, which makes three signals in all: open,
    // closed, open.
    ASSERT_TRUE(leitor.configura(1, QStringLiteral("TESTE-LEITOR")));
    EXPECT_EQ(conexao.size(), 3);
    EXPECT_TRUE(conexao.last().at(0).toBool());
}

// Only a port the system lists is opened, named as the system names it or by its device path;
// any other path is refused before it is opened, a terminal of this machine among them, and
// the reader says it is unavailable.
TEST_F(LeitorCodBarTest, OnlyAPortTheSystemListsIsOpened)
{
    // A second pair, left out of the port list. It exists and could be opened, so its refusal has
    // to come from the list and not from a failed open.
    int master = -1, escravo = -1;
    char nome[256] = {};
    ASSERT_EQ(openpty(&master, &escravo, nome, nullptr, nullptr), 0);
    const QString naoListado = QString::fromLocal8Bit(nome);
    struct Case { const char *tag; QString porta; bool abre; };
    // With a slave named /dev/pts/3, mid(5) gives the name pts/3, and mid(1) gives dev/pts/3 for
    // the climbing paths. "/dev/../dev/pts/3" leads to the listed terminal and is still refused:
    // the text is compared, not the place it leads to.
    const Case cases[] = {
        {"listed-by-device-path", m_nomeEscravo, true},
        {"listed-by-name", m_nomeEscravo.mid(5), true},
        {"listed-padded-with-blanks", QStringLiteral("  ") + m_nomeEscravo + QStringLiteral(" "), true},
        {"unlisted-terminal", naoListado, false},
        {"listed-one-reached-by-another-path", QStringLiteral("/dev/../") + m_nomeEscravo.mid(1), false},
        {"relative-path-climbing-out", QStringLiteral("../") + m_nomeEscravo.mid(1), false},
        {"file-path", QStringLiteral("/etc/passwd"), false},
        {"windows-name", QStringLiteral("COM2"), false},
        {"empty", QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // Every case reuses the same station, so the previous row goes first and the lookup finds
        // just this case's port.
        session->exec(QStringLiteral("DELETE FROM kelmo_pcp.parametro_balanca WHERE estacao = 'TESTE-LEITOR-PORTA'"));
        linha(QStringLiteral("TESTE-LEITOR-PORTA"), c.porta);
        LeitorCodBar leitor;
        // Stays empty when the port opens, which is what the comparison below expects of the
        // accepted cases.
        QString mensagem;
        try {
            EXPECT_TRUE(leitor.configura(1, QStringLiteral("TESTE-LEITOR-PORTA")));
        } catch (const LeitorIndisponivel &e) {
            mensagem = QString::fromStdString(e.what());
        }
        EXPECT_EQ(leitor.conectado(), c.abre);
        EXPECT_EQ(mensagem, c.abre ? QString() : LeitorIndisponivel::mensagem());
        // A refused name must not remain set on the port object, where a later open could use it.
        if (!c.abre)
            EXPECT_EQ(leitor.porta().portName(), QString()) << "the reader button must not open it either";
    }
    ::close(master);
    ::close(escravo);
}

// The reader's line hung up (a reader unplugged): the port closes and its lamps go out, instead of
// an error on every turn of the event loop.
TEST_F(LeitorCodBarTest, HungUpReaderClosesThePort)
{
    // Expects two connection changes, the open and the close caused by the hang-up, with no
    // repeated errors after them.
    LeitorCodBar leitor;
    QSignalSpy conexao(&leitor, &LeitorCodBar::conexaoMudou);
    ASSERT_TRUE(leitor.configura(1, QStringLiteral("TESTE-LEITOR")));
    int erros = 0;
    QObject::connect(&leitor.porta(), &QSerialPort::errorOccurred, [&](QSerialPort::SerialPortError e) {
        // QSerialPort also emits this signal with NoError, which is no failure and is not counted.
        if (e != QSerialPort::NoError)
            ++erros;
    });
    ::close(m_master);
    // The descriptor was just closed by hand; -1 keeps TearDown from closing a number that may
    // belong to something else by then.
    m_master = -1;
    // Returns as soon as the port is closed; the ten seconds are an upper bound for a busy
    // machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !leitor.conectado(); }, 10000));
    // Gives an error that repeats on each turn the chance to show itself; fifty turns would push
    // the count far beyond the two allowed.
    for (int volta = 0; volta < 50; ++volta)           // turns of the event loop, not a time
        QCoreApplication::processEvents();
    EXPECT_LE(erros, 2);
    ASSERT_EQ(conexao.size(), 2);
    EXPECT_FALSE(conexao.last().at(0).toBool());
}

// Checks how a settings row is applied to the port object, without opening anything, so ttyS9 need
// not exist.
TEST_F(LeitorCodBarTest, SettingsRowBecomesThePortsSettings)
{
    struct Case {
        const char *tag; const char *valores; qint32 baud; QSerialPort::DataBits dados; QSerialPort::StopBits parada;
        QSerialPort::Parity paridade; QSerialPort::FlowControl fluxo;
        bool novo;                                     // a new reader (the design's settings) or the previous row's
    };
    // The order matters: the third case goes on with the second one's reader, so 115200 and the
    // nulls leave its 2400, five data bits and no flow control, while stop bits and parity change.
    // The fourth starts anew and falls back to 9600, eight bits and hardware control; there
    // 'Impar' without the accent gives space parity, unlike 'Ímpar'.
    const Case cases[] = {
        {"listed-values", "19200, 7, 1.5, 'Par', 'Software'", 19200, QSerialPort::Data7,
         QSerialPort::OneAndHalfStop, QSerialPort::EvenParity, QSerialPort::SoftwareControl, true},
        {"odd-one-stop-no-flow", "2400, 5, 1, 'Ímpar', 'Nenhum'", 2400, QSerialPort::Data5, QSerialPort::OneStop,
         QSerialPort::OddParity, QSerialPort::NoFlowControl, true},
        {"unlisted-keep-the-previous-row", "115200, NULL, 2, 'Marca', NULL", 2400, QSerialPort::Data5,
         QSerialPort::TwoStop, QSerialPort::MarkParity, QSerialPort::NoFlowControl, false},
        {"unlisted-keep-design-two-stops-space", "115200, 9, NULL, 'Impar', 'Outro'", 9600, QSerialPort::Data8,
         QSerialPort::TwoStop, QSerialPort::SpaceParity, QSerialPort::HardwareControl, true},
    };
    std::unique_ptr<LeitorCodBar> leitor;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // When false, the reader of the previous case is kept together with the settings it has.
        if (c.novo)
            leitor = std::make_unique<LeitorCodBar>();
        QSerialPort &porta = leitor->porta();
        db::Query q;
        // Cuts at comma and blank, so each case must hold exactly five values and none may contain
        // that pair.
        const QStringList v = QString::fromUtf8(c.valores).split(QStringLiteral(", "));
        // Builds the row from constants under the settings table's column names, so values such as
        // a speed of 115200 are tried without storing them.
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

// Needs no database or port, hence no fixture: both functions choose from bank, modality and
// layout alone.
TEST(LeitorCodBarDestino, CodeGoesToThePayingBanksEdit)
{
    // An empty edit means that the code has nowhere to go; tributo tells whether the edit is the
    // separate one for utility bills and taxes.
    struct Case { const char *tag; int banco; const char *modalidade; const char *leiaute; const char *edit; bool tributo; };
    // Modality 11 changes the edit just for banks with a separate utility edit: bank 33 has one,
    // while bank 1 sends 11 and 30 to the same place. Bank 237 also depends on the layout, since
    // "CNAB 240" has two edits and an empty layout or "CNAB 400" shares one. Bank 104 and bank 0
    // have no edit.
    const Case cases[] = {
        {"bb-utility-uses-the-slip-edit", 1, "11", "", "edtCodBarBB", false},
        {"bb-slip", 1, "30", "", "edtCodBarBB", false},
        {"santander-utility", 33, "11", "", "edtCodBarraSantanderCtaTriComCodigoBarra", true},
        {"santander-slip", 33, "31", "", "edtCodBarSantander", false},
        {"banrisul-utility", 41, "11", "", "EdtCodBarraBanrisulCtaTriComCodigoBarra", true},
        {"banrisul-slip", 41, "31", "", "edtBanrisulCodBarraTT", false},
        {"bradesco-cnab240-utility", 237, "11", "CNAB 240", "edtCodBarraBradescoCtaTriComCodigoBarra", true},
        {"bradesco-cnab240-slip", 237, "31", "CNAB 240", "edtCodBarBradesco", false},
        {"bradesco-old-utility", 237, "11", "", "ed_Codigo_Barra", false},
        {"bradesco-old-slip", 237, "31", "CNAB 400", "ed_Codigo_Barra", false},
        {"itau-utility-uses-slip-edit", 341, "11", "", "edtCodBarItau", false},
        {"itau-slip", 341, "30", "", "edtCodBarItau", false},
        {"real-utility", 356, "11", "", "edtCodBarReal", false},
        {"real-slip", 356, "31", "", "edtCodBarReal", false},
        {"hsbc-utility", 399, "11", "", "edtCodBarHSBC", false},
        {"hsbc-slip", 399, "31", "", "edtCodBarHSBC", false},
        {"unibanco-utility", 409, "11", "", "edtCodBarUnb", false},
        {"unibanco-slip", 409, "31", "", "edtCodBarUnb", false},
        {"safra-utility", 422, "11", "", "edtSafraCodBarraTT", false},
        {"safra-slip", 422, "31", "", "edtSafraCodBarraTT", false},
        {"sofisa-utility", 637, "11", "", "EdtCodBarraSofisaCtaTriComCodigoBarra", true},
        {"sofisa-slip", 637, "31", "", "edtSofisaCodBarraTT", false},
        {"citibank-utility", 745, "11", "", "edtCodBarCtb", false},
        {"citibank-slip", 745, "081", "", "edtCodBarCtb", false},
        {"sicoob-utility", 756, "11", "", "EdtCodBarraSicoobCtaTriComCodigoBarra", true},
        {"sicoob-slip", 756, "30", "", "EdtCodBarraSicoob", false},
        {"unknown-bank", 104, "31", "", "", false},
        {"unknown-bank-utility", 104, "11", "", "", false},
        {"no-bank", 0, "", "", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(EditCodigoLido(c.banco, QString::fromLatin1(c.modalidade), QString::fromLatin1(c.leiaute)),
                  QString::fromLatin1(c.edit));
        // Checked beside the edit name because both answers must agree: in this table true goes
        // with the separate utility edits and with no other.
        EXPECT_EQ(CodigoLidoTributo(c.banco, QString::fromLatin1(c.modalidade), QString::fromLatin1(c.leiaute)), c.tributo);
    }
    // The text for when no bank has been chosen, the case where the edit name above comes back
    // empty.
    EXPECT_EQ(MensagemBancoLeitor(), QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"));
}
