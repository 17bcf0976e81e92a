// The modality window's serial bar-code reader: its button, lamps and where a read code goes.
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "frame/SharedRoutines.h"
#include "payables/modalities/CodigoBarras.h"
#include "payables/modalities/DialogoPortaLeitor.h"
#include "payables/modalities/LeitorCodBar.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Edits.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// The lamp and label beside each slip code edit, by the edit's name.
struct LugarLampada
{
    // All three are Qt object names: edit is compared with an existing widget's name, while led
    // and rotulo are given to the labels that adicionaLampada creates.
    const char *edit, *led, *rotulo;
};

// criaLeitor looks edits up here by exact object name. An edit with no row gets no lamp, and a row
// whose edit is not in entradasBoleto is simply never used.
const LugarLampada kLampadas[] = {
    {"ed_Codigo_Barra", "ComLed1", "lblCodBarBrd"},
    {"edtCodBarHSBC", "ComLed2", "lblCodBarHSBC"},
    {"edtCodBarBB", "ComLed3", "lblCodBarBrasil"},
    {"edtCodBarReal", "ComLed4", "lblCodBarraReal"},
    {"edtCodBarUnb", "ComLed5", "lblCodBarraUnb"},
    {"edtCodBarCtb", "ComLed6", "lblCodBarraCtb"},
    {"edtCodBarItau", "ComLed7", "lblCodBarraItau"},
    {"edtCodBarSantander", "ComLed8", "lblCodBarraSantander"},
    {"edtCodBarBradesco", "ComLed9", "Label235"},
    {"edtSofisaCodBarraTT", "ComLed12", "lblSofisaLeitorCodBarraDesativado"},
    {"edtBanrisulCodBarraTT", "ComLed13", "lblBanrisulLeitorCodBarraDesativado"},
    {"edtSafraCodBarraTT", "ComLed14", "lblSafraLeitorCodBarraDesativado"},
    {"EdtCodBarraSicoob", "ComLedSicoob", "LblCodBarSicoob"},
};

// The state is kept twice: as the "aceso" property, which can be read back from the widget, and as
// the colour the user sees. Change both together.
void acende(QLabel *led, bool aceso)
{
    led->setProperty("aceso", aceso);
    led->setStyleSheet(aceso ? QStringLiteral("background: #00c000; border: 1px solid #004000; border-radius: 6px;")
                             : QStringLiteral("background: #004000; border: 1px solid #002000; border-radius: 6px;"));
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::adicionaLampada(QFormLayout *formulario, const char *nomeLed, const char *nomeRotulo)
{
    // Created without a parent; addRow below hands it to the form's widget, which then owns it
    // along with the two labels inside.
    auto *linha = new QWidget;
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    auto *led = new QLabel(linha);
    led->setObjectName(QString::fromLatin1(nomeLed));
    led->setFixedSize(12, 12);
    auto *rotulo = new QLabel(linha);
    rotulo->setObjectName(QString::fromLatin1(nomeRotulo));
    // Until the port first opens or closes the labels read as designed: the old Bradesco
    // tab's says the reader is off, the others only name it.
    rotulo->setText(qstrcmp(nomeRotulo, "lblCodBarBrd") == 0 ? QStringLiteral("Leitor CodBar desativado")
                                                              : QStringLiteral("Leitor CodBar"));
    acende(led, false);
    h->addWidget(led);
    h->addWidget(rotulo, 1);
    formulario->addRow(linha);
    // Only lamps in this list follow the port, because ComLedChange walks it rather than searching
    // by name.
    lampadas << Lampada{led, rotulo};
}

// Needs tlbBotoes with its layout in place and entradasBoleto already filled, since lamps are
// added only for the entries found now. It must also run before ConfiguraLeitor and B_LeitorClick,
// which use ComPortLeitor unchecked.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaLeitor()
{
    ComPortLeitor = new modalidade::LeitorCodBar(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    B_Leitor = new widgets::SpeedButton(QStringLiteral("&Leitor"), tlbBotoes);
    B_Leitor->setObjectName(QStringLiteral("B_Leitor"));
    B_Leitor->setToolTip(QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    tlbBotoes->layout()->addWidget(B_Leitor);
    B_Leitor->onClick = [this](QObject *) { B_LeitorClick(); };

    for (const EntradaBoleto &entrada : std::as_const(entradasBoleto)) {
        // The cast gives null when the edit's parent is not laid out as a form; the test in the
        // inner loop then leaves that edit without a lamp.
        auto *formulario = qobject_cast<QFormLayout *>(entrada.codigo->parentWidget()->layout());
        for (const LugarLampada &lugar : kLampadas) {
            if (!formulario || entrada.codigo->objectName() != QLatin1String(lugar.edit))
                continue;
            adicionaLampada(formulario, lugar.led, lugar.rotulo);
        }
    }
    connect(ComPortLeitor, &modalidade::LeitorCodBar::conexaoMudou, this, [this](bool aceso) { ComLedChange(aceso); });
    connect(ComPortLeitor, &modalidade::LeitorCodBar::codigoLido, this, [this](const QString &codigo) {
        runAction([&] { ComDataPacketLeitorPacket(codigo); });
    });
    connect(ComPortLeitor, &modalidade::LeitorCodBar::linhaRecusada, this, [this] { runAction([this] { ComDataPacketLeitorRecusado(); }); });
}

// One port serves every tab, so all lamps change together, whichever tab is showing. The first
// call also replaces the initial label texts.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLedChange(bool aceso)
{
    for (const Lampada &l : std::as_const(lampadas)) {
        acende(l.led, aceso);
        l.rotulo->setText(aceso ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado"));
    }
}

// A missing settings row leaves the port closed without a message; a row that cannot be used
// says so, and the window opens all the same.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitor()
{
    try {
        // The settings are looked up by company and workstation, so two stations of one company
        // can have different readers.
        ComPortLeitor->configura(EmpresaAtual(), NomeEstacao());
    } catch (const std::exception &) {
        ui::dialogs().showError(modalidade::LeitorIndisponivel::mensagem());
    }
}

// The settings chosen here are not stored: the next show applies the stored row again.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick()
{
    try {
        // The port is closed while the dialog changes its settings, then opened again with
        // whatever the dialog left in it.
        ComPortLeitor->fecha();
        modalidade::DialogoPortaLeitor::configura(ComPortLeitor->porta(), this);
        ComPortLeitor->abre();
    } catch (...) {
    }
}

// Picks the target from the current record, not from the focused edit. An empty result means there
// is nowhere to put the code: silently when no table is active, or after the bank message shown
// here. Callers therefore just return and add no message of their own.
QString TF_Titulo_Pagar_Detalhe_Modalidade::editDoLeitor() const
{
    if (!MainTable || !MainTable->isActive())
        return {};
    const int banco = int(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->asInteger());
    const QString forma = MainTable->fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->asString();
    const QString nome = modalidade::EditCodigoLido(banco, forma, leiaute_pagfor);
    if (nome.isEmpty())
        ui::dialogs().showError(modalidade::MensagemBancoLeitor());
    return nome;
}

// The tax fields get the first chance at the code; only if entregaCodigoTributo returns false is
// it tried as a slip code. The empty name is tested first, so that call never receives one.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString &codigo)
{
    const QString nome = editDoLeitor();
    if (nome.isEmpty() || entregaCodigoTributo(nome, codigo))
        return;
    if (const EntradaBoleto *entrada = entradaBoleto(nome)) {
        // Only a code that is too long is refused, leaving the edit as it was. With a limit of 44,
        // 45 characters bring the message, while 44 or 43 are written to the edit.
        if (codigo.size() > modalidade::TamanhoLeiaute(entrada->tipoLeiaute())) {
            ui::dialogs().showError(modalidade::MensagemTamanho(entrada->tipoLeiaute()));
            return;
        }
        entrada->codigo->setText(codigo);
    }
}

// The refused line's text does not arrive here, so no edit is touched; the target is worked out
// only to name the right length in the message.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorRecusado()
{
    const QString nome = editDoLeitor();
    if (nome.isEmpty())
        return;
    // a utility or tax code is a bar code of 44 digits too
    const EntradaBoleto *entrada = entradaBoleto(nome);
    ui::dialogs().showError(modalidade::MensagemTamanho(entrada ? entrada->tipoLeiaute() : modalidade::Leiaute::CodigoBarra));
}
