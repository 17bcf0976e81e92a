#pragma once
// The serial bar-code reader of the modality window: opens the port stored for the company and
// workstation (KELMO_PCP.PARAMETRO_BALANCA), splits what arrives into lines ended by carriage
// return + line feed and hands each line, trimmed, to the window on the user-interface thread.
// The port name comes only from the settings row and must name a port the system lists; a line
// is bounded in length, and what the reader sends is only text for an edit, checked like typed
// input before anything uses it.

#include <QObject>
#include <QSerialPort>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <stdexcept>

namespace db {
class DataSet;
}

namespace modalidade {

class LeitorIndisponivel : public std::runtime_error
{
public:
    LeitorIndisponivel();
    static QString mensagem();
};

class LeitorCodBar : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTamanhoMaximoLinha = 128;    // in bytes; a slip line has 47 characters
    // A reader sends a whole line at once; a piece of line followed by this much silence is
    // noise (a reader switched on, a broken read) and must not spoil the next code.
    static constexpr int kSilencioMs = 500;

    explicit LeitorCodBar(QObject *parent = nullptr);
    // The silence that drops a piece of line (kSilencioMs unless changed); a change while a
    // piece waits starts its wait again with the new length.
    void defineSilencio(int ms) { m_silencio.setInterval(ms); }
    ~LeitorCodBar() override;

    // Closes the port, reads the settings row and, when there is one, opens the port with them.
    // False when there is no row (the port stays closed, no message); throws LeitorIndisponivel
    // when the row cannot be read or the port cannot be opened.
    bool configura(const QVariant &codigoEmpresa, const QString &estacao);
    bool conectado() const { return m_porta.isOpen(); }
    // Opens the port with the settings it has now (the reader button's dialog); false when it
    // cannot be opened.
    bool abre();
    void fecha();
    QSerialPort &porta() { return m_porta; }

    // The settings row's values as port settings; a value outside its list keeps the setting.
    // The port must be one the system lists (by its name or its device path); any other value,
    // a file's path among them, leaves the port without a name and throws LeitorIndisponivel.
    static void aplicaParametros(QSerialPort &porta, const db::DataSet &linha);
    // The serial ports of the system, as device paths (/dev/ttyS0). Tests put their own, to add
    // a pseudo-terminal, which the system does not list.
    static std::function<QStringList()> portasDoSistema;

signals:
    void codigoLido(const QString &codigo);
    void linhaRecusada();                              // longer than kTamanhoMaximoLinha
    void fragmentoEsquecido();                         // a piece of line dropped after the silence
    void conexaoMudou(bool conectado);

private:
    void le();
    void recebe(const QByteArray &dados);
    void esqueceFragmento();
    void falhaPorta(QSerialPort::SerialPortError erro);

    QSerialPort m_porta;
    QTimer m_silencio;
    QByteArray m_linha;
    bool m_descartando = false;                        // inside an over-long line, until its end
};

// The edit a read code goes into, for the paying bank and the modality; empty for a bank
// without one (the window then shows MensagemBancoLeitor()).
QString EditCodigoLido(int bancoModalidade, const QString &modalidade, const QString &leiautePagfor);
QString MensagemBancoLeitor();
// A utility or tax code goes into the edits bound to CODIGO_BARRA_BOLETO.
bool CodigoLidoTributo(int bancoModalidade, const QString &modalidade, const QString &leiautePagfor);

} // namespace modalidade
