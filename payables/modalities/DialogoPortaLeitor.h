#pragma once
// The set-up dialog of the bar-code reader's serial port, offered by the modality window's
// "Leitor" button. The port is chosen from a list (the port in use and the ports the system
// reports), never typed, and each setting from the values the settings table knows. What is
// chosen applies to the port until the next show of the window reads the stored row again.

#include <QDialog>

class QComboBox;
class QSerialPort;

namespace modalidade {

class DialogoPortaLeitor : public QDialog
{
    Q_OBJECT
public:
    DialogoPortaLeitor(QSerialPort &porta, QWidget *parent = nullptr);

    QComboBox *cbPorta, *cbVelocidade, *cbBitsDados, *cbBitsParada, *cbParidade, *cbFluxo;

    // Shows the dialog modally; on OK the choices go to the port (closed while it is set up).
    static bool configura(QSerialPort &porta, QWidget *parent);

private:
    void aplica();
    QSerialPort &m_porta;
};

} // namespace modalidade
