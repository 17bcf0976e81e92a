/*
 * Keeps one serial port open for a bar-code reader and turns its bytes into whole codes. configura
 * closes the port, reads the settings row, applies it to the port and opens it; from then on
 * readyRead drives le, which feeds recebe and restarts or stops the silence timer according to
 * whether a piece of line is waiting. recebe and esqueceFragmento share the pending bytes and the
 * discard flag, which fecha also resets so that nothing carries over to the next connection.
 * EditCodigoLido picks the edit for a code from the paying bank, modality and layout.
 */
#include "LeitorCodBar.h"

#include "payables/modalities/BancosBoleto.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QSerialPortInfo>

namespace modalidade {

namespace {

// The cast matters where char is signed: a byte such as 0xE7 would compare as negative and count
// as blank.
bool branco(char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }

QByteArray apara(const QByteArray &linha)
{
    qsizetype inicio = 0, fim = linha.size();
    while (inicio < fim && branco(linha[inicio]))
        ++inicio;
    while (fim > inicio && branco(linha[fim - 1]))
        --fim;
    return linha.mid(inicio, fim - inicio);
}

} // namespace

std::function<QStringList()> LeitorCodBar::portasDoSistema = [] {
    QStringList portas;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        portas << info.systemLocation();
    return portas;
};

LeitorIndisponivel::LeitorIndisponivel() : std::runtime_error(mensagem().toStdString()) {}

QString LeitorIndisponivel::mensagem()
{
    return QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no "
                          "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");
}

LeitorCodBar::LeitorCodBar(QObject *parent) : QObject(parent)
{
    // The design's settings, kept for any value a settings row leaves out.
    m_porta.setBaudRate(QSerialPort::Baud9600);
    m_porta.setDataBits(QSerialPort::Data8);
    m_porta.setParity(QSerialPort::NoParity);
    m_porta.setStopBits(QSerialPort::OneStop);
    m_porta.setFlowControl(QSerialPort::HardwareControl);
    connect(&m_porta, &QSerialPort::readyRead, this, &LeitorCodBar::le);
    connect(&m_porta, &QSerialPort::errorOccurred, this, &LeitorCodBar::falhaPorta);
    // Single shot, because one silence drops one piece; start() on a running timer begins the wait
    // again, which le relies on.
    m_silencio.setSingleShot(true);
    m_silencio.setInterval(kSilencioMs);
    connect(&m_silencio, &QTimer::timeout, this, &LeitorCodBar::esqueceFragmento);
}

// Closes the port directly instead of through fecha, so no conexaoMudou goes out while the object
// is being destroyed.
LeitorCodBar::~LeitorCodBar() { m_porta.close(); }

void LeitorCodBar::fecha()
{
    // A closed port returns early, so conexaoMudou(false) is sent once per connection, however
    // often configura or falhaPorta ends up here.
    if (!m_porta.isOpen())
        return;
    m_porta.close();
    m_silencio.stop();
    m_linha.clear();
    m_descartando = false;
    emit conexaoMudou(false);
}

// A reader unplugged (or its line hung up) leaves a port that reports the same read error on
// every turn of the event loop: closed, so the lamps go out and the window stays responsive.
void LeitorCodBar::falhaPorta(QSerialPort::SerialPortError erro)
{
    // Other errors leave the port open, among them the time-out that the zero-wait poll in
    // esqueceFragmento reports.
    if (erro == QSerialPort::ReadError || erro == QSerialPort::ResourceError)
        fecha();
}

void LeitorCodBar::aplicaParametros(QSerialPort &porta, const db::DataSet &linha)
{
    auto campo = [&](const char *nome) { return linha.fieldByName(QString::fromLatin1(nome)); };
    // The serial port library opens whatever path it is given: only a port the system lists is
    // a reader, opened by the path the system gives for it.
    const QString nome = campo("PORTA_LEITOR")->asString().trimmed();
    const QString caminho = nome.startsWith(QLatin1Char('/')) ? nome : QStringLiteral("/dev/") + nome;
    if (nome.isEmpty() || !portasDoSistema().contains(caminho)) {
        // The empty name makes a later abre return false instead of opening the port of an earlier
        // row.
        porta.setPortName(QString());
        throw LeitorIndisponivel();
    }
    porta.setPortName(caminho);
    const qint64 baud = campo("BITS_SEGUNDOS_LEITOR")->asInteger();
    for (qint64 aceito : {2400, 4800, 9600, 14400, 19200, 38400})
        if (baud == aceito)
            porta.setBaudRate(qint32(baud));
    const qint64 dados = campo("BITS_DADOS_LEITOR")->asInteger();
    if (dados >= 5 && dados <= 8)
        porta.setDataBits(QSerialPort::DataBits(dados));
    const db::Field *parada = campo("BITS_PARADA_LEITOR");
    const double p = parada->isNull() ? 0 : parada->asFloat();
    porta.setStopBits(p == 1 ? QSerialPort::OneStop : p == 1.5 ? QSerialPort::OneAndHalfStop : QSerialPort::TwoStop);
    const QString paridade = campo("PARIDADE_LEITOR")->asString();
    porta.setParity(paridade == u"Nenhum" ? QSerialPort::NoParity
                    : paridade == u"Par"  ? QSerialPort::EvenParity
                    : paridade == u"Ímpar" ? QSerialPort::OddParity
                    : paridade == u"Marca" ? QSerialPort::MarkParity
                                           : QSerialPort::SpaceParity);
    const QString fluxo = campo("CONTROLE_FLUXO_LEITOR")->asString();
    if (fluxo == u"Nenhum")
        porta.setFlowControl(QSerialPort::NoFlowControl);
    else if (fluxo == u"Hardware")
        porta.setFlowControl(QSerialPort::HardwareControl);
    else if (fluxo == u"Software")
        porta.setFlowControl(QSerialPort::SoftwareControl);
}

bool LeitorCodBar::configura(const QVariant &codigoEmpresa, const QString &estacao)
{
    // Closing first means that neither a missing row nor a failure leaves the former reader
    // connected.
    fecha();
    try {
        db::Query q;
        q.setSql(QStringLiteral("SELECT /*PRG #6018 */ * FROM kelmo_pcp.parametro_balanca"
                                " WHERE codigo_empresa = :codigo_empresa AND estacao = :estacao"));
        q.paramByName(QStringLiteral("codigo_empresa")).setValue(codigoEmpresa.toLongLong());
        q.paramByName(QStringLiteral("estacao")).setValue(estacao.toUpper());
        q.open();
        if (q.eof())
            return false;
        aplicaParametros(m_porta, q);
    } catch (const db::Error &) {
        throw LeitorIndisponivel();
    }
    if (!abre())
        throw LeitorIndisponivel();
    return true;
}

bool LeitorCodBar::abre()
{
    if (m_porta.isOpen())
        return true;
    if (m_porta.portName().isEmpty() || !m_porta.open(QIODevice::ReadOnly))
        return false;
    emit conexaoMudou(true);
    return true;
}

void LeitorCodBar::le()
{
    recebe(m_porta.readAll());
    // The timer runs only while something is pending. That includes an over-long line being
    // discarded, so one whose end never comes cannot swallow the codes after it for good.
    if (m_linha.isEmpty() && !m_descartando)
        m_silencio.stop();
    else
        m_silencio.start();
}

// Runs when the silence has passed. If the poll finds bytes, readyRead has already taken them
// through le, which has set the timer again where needed, so the piece is kept.
void LeitorCodBar::esqueceFragmento()
{
    // Bytes the event loop has not delivered yet (a window busy meanwhile) still belong to the line.
    if (m_porta.isOpen() && m_porta.waitForReadyRead(0))
        return;
    // Asked again because a read error during the poll makes falhaPorta close the port.
    if (m_porta.isOpen())
        m_porta.clearError();                          // the poll's time-out is no fault of the port
    m_linha.clear();
    m_descartando = false;
    emit fragmentoEsquecido();
}

void LeitorCodBar::recebe(const QByteArray &dados)
{
    for (const char c : dados) {
        // A line ends only on the pair: a line feed without a carriage return before it is
        // ordinary data. m_linha keeps the carriage return between calls, so a pair split over two
        // reads is still recognised.
        if (c == '\n' && m_linha.endsWith('\r')) {
            m_linha.chop(1);
            const bool descartada = m_descartando;
            const QByteArray linha = apara(m_linha);
            m_linha.clear();
            m_descartando = false;
            if (!descartada && !linha.isEmpty())
                emit codigoLido(QString::fromLatin1(linha));
            continue;
        }
        if (m_descartando) {
            m_linha = c == '\r' ? QByteArray(1, c) : QByteArray();
            continue;
        }
        m_linha.append(c);
        // The extra byte is room for the carriage return: 128 characters and the return make 129
        // bytes and pass, while 129 characters and the return make 130 and are refused.
        if (m_linha.size() > kTamanhoMaximoLinha + 1) {
            // Keep only a possible carriage return so the end of the long line is still seen.
            m_descartando = true;
            m_linha = m_linha.endsWith('\r') ? QByteArray(1, '\r') : QByteArray();
            emit linhaRecusada();
        }
    }
}

bool CodigoLidoTributo(int bancoModalidade, const QString &modalidade, const QString &leiautePagfor)
{
    if (modalidade != u"11" || !bancoTributo(bancoModalidade))
        return false;
    // The old Bradesco layout has no utility tab of its own: its codes go to the slip edit.
    return bancoModalidade != 237 || leiautePagfor == kCnab240;
}

QString EditCodigoLido(int bancoModalidade, const QString &modalidade, const QString &leiautePagfor)
{
    // CodigoLidoTributo is true only when bancoTributo returned an entry, which is what allows the
    // dereference here.
    if (CodigoLidoTributo(bancoModalidade, modalidade, leiautePagfor))
        return QString::fromLatin1(bancoTributo(bancoModalidade)->editCodigo);
    const BancoBoleto *boleto = bancoBoleto(bancoModalidade, leiautePagfor);
    return boleto ? QString::fromLatin1(boleto->editCodigo) : QString();
}

QString MensagemBancoLeitor()
{
    return QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!");
}

} // namespace modalidade
