/*
 * Lets the user pick the serial port and line settings of the bar-code reader and writes them to a
 * QSerialPort owned by the caller. The constructor fills six combo boxes and selects what the port
 * holds now; nothing reaches the port while the dialog is open. configura() runs the dialog and
 * calls aplica() after OK, so a cancelled dialog leaves the port as it was. The port is held by
 * reference and must outlive the dialog.
 */
#include "DialogoPortaLeitor.h"

#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace modalidade {

namespace {

// Stores each setting's value as item data, so aplica() can read it back without parsing the text.
// findData gives -1 for a value not offered, and max(0, -1) then selects the first item: a port at
// 115200 shows 2400.
QComboBox *combo(QWidget *pai, const char *nome, const QList<std::pair<QString, int>> &itens, int atual)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    for (const auto &[texto, valor] : itens)
        c->addItem(texto, valor);
    c->setCurrentIndex(std::max(0, c->findData(atual)));
    return c;
}

} // namespace

DialogoPortaLeitor::DialogoPortaLeitor(QSerialPort &porta, QWidget *parent) : QDialog(parent), m_porta(porta)
{
    setObjectName(QStringLiteral("DialogoPortaLeitor"));
    setWindowTitle(QStringLiteral("Leitor CodBar"));
    auto *layout = new QFormLayout(this);

    cbPorta = new QComboBox(this);
    cbPorta->setObjectName(QStringLiteral("cbPorta"));
    // The port in use goes in first, so it can be chosen even when the system does not report it
    // now.
    if (!porta.portName().isEmpty())
        cbPorta->addItem(porta.portName());
    // The findText test keeps the port added above from appearing twice.
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        if (cbPorta->findText(info.portName()) < 0)
            cbPorta->addItem(info.portName());
    // With no port name findText gives -1, which undoes the automatic selection of the first item;
    // aplica() then leaves the port name alone.
    cbPorta->setCurrentIndex(cbPorta->findText(porta.portName()));

    QList<std::pair<QString, int>> velocidades;
    for (int v : {2400, 4800, 9600, 14400, 19200, 38400})
        velocidades.append({QString::number(v), v});
    cbVelocidade = combo(this, "cbVelocidade", velocidades, porta.baudRate());
    cbBitsDados = combo(this, "cbBitsDados", {{QStringLiteral("5"), QSerialPort::Data5}, {QStringLiteral("6"), QSerialPort::Data6},
                                              {QStringLiteral("7"), QSerialPort::Data7}, {QStringLiteral("8"), QSerialPort::Data8}},
                        porta.dataBits());
    cbBitsParada = combo(this, "cbBitsParada", {{QStringLiteral("1"), QSerialPort::OneStop}, {QStringLiteral("1,5"), QSerialPort::OneAndHalfStop},
                                                {QStringLiteral("2"), QSerialPort::TwoStop}},
                         porta.stopBits());
    cbParidade = combo(this, "cbParidade", {{QStringLiteral("Nenhum"), QSerialPort::NoParity}, {QStringLiteral("Par"), QSerialPort::EvenParity},
                                            {QStringLiteral("Ímpar"), QSerialPort::OddParity}, {QStringLiteral("Marca"), QSerialPort::MarkParity},
                                            {QStringLiteral("Espaço"), QSerialPort::SpaceParity}},
                       porta.parity());
    cbFluxo = combo(this, "cbFluxo", {{QStringLiteral("Nenhum"), QSerialPort::NoFlowControl}, {QStringLiteral("Hardware"), QSerialPort::HardwareControl},
                                      {QStringLiteral("Software"), QSerialPort::SoftwareControl}},
                    porta.flowControl());

    layout->addRow(QStringLiteral("Porta"), cbPorta);
    layout->addRow(QStringLiteral("Bits por segundo"), cbVelocidade);
    layout->addRow(QStringLiteral("Bits de dados"), cbBitsDados);
    layout->addRow(QStringLiteral("Bits de parada"), cbBitsParada);
    layout->addRow(QStringLiteral("Paridade"), cbParidade);
    layout->addRow(QStringLiteral("Controle de fluxo"), cbFluxo);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The casts back to Qt's enums are exact because the item data came from those same enum values.
void DialogoPortaLeitor::aplica()
{
    if (cbPorta->currentIndex() >= 0)
        m_porta.setPortName(cbPorta->currentText());
    m_porta.setBaudRate(cbVelocidade->currentData().toInt());
    m_porta.setDataBits(QSerialPort::DataBits(cbBitsDados->currentData().toInt()));
    m_porta.setStopBits(QSerialPort::StopBits(cbBitsParada->currentData().toInt()));
    m_porta.setParity(QSerialPort::Parity(cbParidade->currentData().toInt()));
    m_porta.setFlowControl(QSerialPort::FlowControl(cbFluxo->currentData().toInt()));
}

bool DialogoPortaLeitor::configura(QSerialPort &porta, QWidget *parent)
{
    DialogoPortaLeitor dialogo(porta, parent);
    // Any result other than Accepted, closing the window included, returns before the port is
    // written.
    if (ui::dialogs().execModal(&dialogo) != QDialog::Accepted)
        return false;
    dialogo.aplica();
    return true;
}

} // namespace modalidade
