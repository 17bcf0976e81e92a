// The modality window's bar-code reader against a pseudo-terminal pair named in the settings row
// of this company and workstation: the lamps, where a read code goes, and the reader button.
#include "JanelaModalidadeFixture.h"

#include "frame/SharedRoutines.h"
#include "payables/modalities/DialogoPortaLeitor.h"
#include "payables/modalities/LeitorCodBar.h"
#include "platform/db/Database.h"
#include "platform/widgets/Edits.h"
#include "support/DeadControls.h"
#include "support/SerialPty.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <pty.h>
#include <unistd.h>

using namespace modalidade;

namespace {

// The 44 digits of a slip's bar code. The overlong case appends one digit to it, and the check
// digit case changes its fifth digit.
const QByteArray kCodigo = "00193373700000001000500940144816060680935031";
const QByteArray kUtilidade = "82650000001234501232026123112345678901234567";
// Differs from kUtilidade only in the fourth digit, 7 instead of 5, so a refusal can come only
// from the check digit and not from length or layout.
const QByteArray kUtilidadeErrada = "82670000001234501232026123112345678901234567";
// The same slip as kCodigo in its typed form, 47 digits. The digits are regrouped and three field
// check digits (5, 9 and 4) are added, so this line is three digits longer than the bar code and
// does not fit where only a bar code is allowed.
const QByteArray kLinha = "00190500954014481606906809350314337370000000100";

} // namespace

class JanelaLeitorTest : public JanelaModalidadeTest
{
protected:
    // Besides the base clean-up, removes this workstation's rows whose reader port lies under
    // /dev/, which is the kind guardaPorta stores here. Rows with another port, or none, are kept.
    void cleanUp() override
    {
        JanelaModalidadeTest::cleanUp();
        session->exec(QStringLiteral("DELETE FROM kelmo_pcp.parametro_balanca WHERE estacao = %1 AND porta_leitor LIKE '/dev/%'")
                          .arg(db::quoteLiteral(NomeEstacao())));
    }
    void SetUp() override
    {
        JanelaModalidadeTest::SetUp();
        // A return from the base SetUp does not end this one. Without a session the fixture stops
        // here, which leaves both descriptors at -1 and m_portasDoSistema empty, and TearDown
        // relies on those values.
        if (!session)
            return;
        char nome[256] = {};
        // The test writes to the master as the reader device would, and the window opens the slave
        // by its name. The test keeps its own slave descriptor too, so the pair stays up while the
        // window closes and reopens its port.
        ASSERT_EQ(openpty(&m_master, &m_escravo, nome, nullptr, nullptr), 0);
        m_porta = QString::fromLocal8Bit(nome);
        // the system does not list a pseudo-terminal: the test lists its own with the real ports
        m_portasDoSistema = LeitorCodBar::portasDoSistema;
        // The original function must be saved before this assignment, because the new one calls
        // the saved copy and appends the test's port to its list.
        LeitorCodBar::portasDoSistema = [this] { return m_portasDoSistema() << m_porta; };
    }
    void TearDown() override
    {
        // The hook is static and the replacement captures this fixture, so it must be put back
        // before the fixture goes away. The saved function is empty when SetUp ended before
        // replacing the hook, and then there is nothing to restore.
        if (m_portasDoSistema)
            LeitorCodBar::portasDoSistema = m_portasDoSistema;
        JanelaModalidadeTest::TearDown();
        // The descriptors are closed last, after the base teardown. A value of -1 means the pair
        // was never opened.
        for (int fd : {m_master, m_escravo})
            if (fd >= 0)
                ::close(fd);
    }
    // Stores the settings row that the window reads when it is shown. The speed of 9600 matters to
    // the reader button test, which expects it back on the second show. The two quoted texts go
    // into one arg call, so a percent sign inside either of them is not taken for a placeholder.
    void guardaPorta(const QString &porta)
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor,"
                                     " bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor,"
                                     " controle_fluxo_leitor) VALUES (%1, %2, %3, 9600, 8, 1, 'Nenhum', 'Nenhum')")
                          .arg(EmpresaAtual().toLongLong())
                          .arg(db::quoteLiteral(NomeEstacao()), db::quoteLiteral(porta)));
    }
    // Sends the bytes as the device would and waits until the port has read them. A failed ASSERT
    // leaves only this helper and not the calling test, so the caller's later steps still run and
    // the window still gets closed.
    void le(const QByteArray &dados)
    {
        ASSERT_NE(janela->ComPortLeitor, nullptr);
        // The spy must exist before the write, or a readyRead that comes early would not be
        // counted.
        QSignalSpy leituras(&janela->ComPortLeitor->porta(), &QIODevice::readyRead);
        ASSERT_EQ(::write(m_master, dados.constData(), size_t(dados.size())), dados.size());
        EXPECT_TRUE(testsupport::waitTillRead(janela->ComPortLeitor->porta(), m_escravo, leituras));
    }
    QString rotulo(const char *nome) const { return janela->findChild<QLabel *>(QString::fromLatin1(nome))->text(); }

    int m_master = -1, m_escravo = -1;
    QString m_porta;
    std::function<QStringList()> m_portasDoSistema;
};

// A code read goes into the code edit of the record's paying bank and modality, replacing what
// it held, and is checked as a typed code is: a utility code at once, a slip code when the edit
// is left. An unknown paying bank gets the message and the code is dropped.
TEST_F(JanelaLeitorTest, ReadCodeGoesIntoThePayingBanksEdit)
{
    guardaPorta(m_porta);
    QByteArray digitoErrado = kCodigo, nulNoMeio = kCodigo;
    // The fifth digit of the slip code goes from 3 to 9, while the length stays at 44.
    digitoErrado[4] = '9';
    // The NUL replaces one digit inside the code, so the array still holds 44 bytes. The read must
    // carry the whole code past the NUL into the edit, and only the check on leaving refuses it.
    nulNoMeio[20] = '\0';
    const QString incorreto = QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
    struct Caso
    {
        const char *tag;
        int banco;
        const char *modalidade;
        const char *edit;                       // "" when the code has nowhere to go
        QByteArray codigo;                      // what the reader sends, the code between blanks
        QByteArray codigoBarra;                 // CODIGO_BARRA_BOLETO afterwards
        QString mensagem;                       // after the read (and the edit left), "" none
        bool sai = false;                       // the user then leaves the edit
    };
    // The first three rows do not leave the edit, so the edit holds the code while
    // CODIGO_BARRA_BOLETO is still empty. The last row sends the same kCodigo and leaves the edit,
    // and only then does the field hold it. The utility row fills the field without leaving.
    const Caso casos[] = {
        {"santander-slip", 33, "31", "edtCodBarSantander", kCodigo, "", ""},
        {"itau-utility-uses-the-slip-edit", 341, "11", "edtCodBarItau", kCodigo, "", ""},
        {"sicoob-slip", 756, "30", "EdtCodBarraSicoob", kCodigo, "", ""},
        {"unknown-bank", 104, "31", "", kCodigo, "", MensagemBancoLeitor()},
        {"santander-utility-decoded", 33, "11", "edtCodBarraSantanderCtaTriComCodigoBarra", kUtilidade, kUtilidade, ""},
        {"utility-bad-digit-refused", 33, "11", "edtCodBarraSantanderCtaTriComCodigoBarra", kUtilidadeErrada, "",
         QStringLiteral("Atenção! Dígito Verificador não confere!")},
        {"slip-bad-check-digit-refused-when-left", 341, "31", "edtCodBarItau", digitoErrado, "", incorreto, true},
        {"slip-embedded-nul-refused-when-left", 341, "31", "edtCodBarItau", nulNoMeio, "", incorreto, true},
        {"santander-slip-kept-as-bar-code-when-left", 33, "31", "edtCodBarSantander", kCodigo, kCodigo, "", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        QString lido, mensagem, lampada, lampadaContas, codigoBarra;
        // These steps run while NovoRegistro has the window open, and the click on B_Sair ends
        // them. They only collect values into the locals above, which are compared once
        // NovoRegistro has returned.
        passos = [&] {
            EXPECT_EQ(testsupport::deadControls(janela), QStringList());
            lampada = rotulo("lblCodBarraSantander");
            lampadaContas = rotulo("Label269");
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(c.banco);
            registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QString::fromLatin1(c.modalidade));
            try {
                janela->bancoModalidadeExit();
            } catch (const db::SilentAbort &) {
                // a paying bank without electronic payments is refused when left
            }
            auto *edit = *c.edit ? janela->findChild<QLineEdit *>(QString::fromLatin1(c.edit)) : nullptr;
            // Old text makes a replacement visible: a code appended to it would read "antigo"
            // followed by the digits and fail the comparison.
            if (edit)
                edit->setText(QStringLiteral("antigo"));
            // Counted after the bank was left, so a message from that refusal is not mistaken for
            // the reader's answer.
            const qsizetype antes = ui::dialogs().shown().size();
            // The blanks and the line end are sent on purpose. The expected text is the bare code,
            // so they must be gone by the time it reaches the edit.
            le("  " + c.codigo + "\r\n");
            if (edit)
                lido = edit->text();
            // Calls the exit handler directly instead of moving the focus. The text was copied to
            // lido before this, so whatever the check does to the edit does not affect that
            // comparison.
            if (auto *controle = dynamic_cast<widgets::Edit *>(edit); controle && c.sai)
                controle->onExit(controle);
            mensagem = ui::dialogs().shown().size() > antes ? ui::dialogs().shown().last().text : QString();
            codigoBarra = registros.fieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->asString();
            janela->B_Sair->click();
        };
        // Messages with only an OK button are confirmed and every other question is answered No,
        // so no dialog waits for a user.
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        janela->NovoRegistro(&registros);
        EXPECT_EQ(lampada.toStdString(), "Leitor CodBar ativado");
        EXPECT_EQ(lampadaContas.toStdString(), "Leitor CodBar ativado");
        EXPECT_EQ(lido, *c.edit ? QString::fromLatin1(c.codigo) : QString());
        EXPECT_EQ(codigoBarra, QString::fromLatin1(c.codigoBarra));
        EXPECT_EQ(mensagem.toStdString(), c.mensagem.toStdString());
    }
}

// A slip code read longer than its layout allows gets the layout's length message and leaves the
// edit as it was, never cut to fit; a line the reader drops as over-long is told the same way,
// by the edit it was meant for.
TEST_F(JanelaLeitorTest, OverLongReadsAreToldNeverCut)
{
    guardaPorta(m_porta);
    const QString tamanhoLinha = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
    const QString tamanhoCodigo = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    // Twenty characters above the reader's own limit, so the reader drops the line itself and no
    // edit receives it.
    const QByteArray descartada(LeitorCodBar::kTamanhoMaximoLinha + 20, '7');
    struct Caso
    {
        const char *tag;
        int banco;
        const char *modalidade;
        int leiaute;
        QByteArray codigo;                      // what the reader sends before its line end
        QString mensagem;                       // "" none
        QString depois;                         // the Itaú slip edit's text afterwards
    };
    const QString antigo = QStringLiteral("antigo");
    // Layout 1 takes the 47-digit line and layout 0 the 44-digit bar code. The rows sit at each
    // limit and just above it: 47 and 48 digits in layout 1, 44 and 45 in layout 0, and the
    // 47-digit line is also too long for layout 0. In the rows for banks 33 and 104 the Itaú edit
    // is not the target and must simply stay untouched.
    const Caso casos[] = {
        {"line-at-the-limit-taken", 341, "31", 1, kLinha, "", QString::fromLatin1(kLinha)},
        {"line-one-over-not-cut", 341, "31", 1, kLinha + "9", tamanhoLinha, antigo},
        {"line-read-in-bar-code-layout", 341, "31", 0, kLinha, tamanhoCodigo, antigo},
        {"bar-code-at-the-limit-taken", 341, "31", 0, kCodigo, "", QString::fromLatin1(kCodigo)},
        {"bar-code-one-over-unchecked-modality", 341, "01", 0, kCodigo + "0", tamanhoCodigo, antigo},
        {"dropped-line-for-a-line", 341, "31", 1, descartada, tamanhoLinha, antigo},
        {"dropped-line-for-a-bar-code", 341, "31", 0, descartada, tamanhoCodigo, antigo},
        {"dropped-line-for-a-utility-code", 33, "11", 0, descartada, tamanhoCodigo, antigo},
        {"dropped-line-without-a-paying-bank", 104, "31", 0, descartada, MensagemBancoLeitor(), antigo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        QStringList mensagens;
        QString depois;
        passos = [&] {
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(c.banco);
            registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QString::fromLatin1(c.modalidade));
            try {
                janela->bancoModalidadeExit();
            } catch (const db::SilentAbort &) {
            }
            auto *itau = janela->findChild<QLineEdit *>(QStringLiteral("edtCodBarItau"));
            itau->setText(antigo);
            // Each entry gets the layout, so a row need not know which entry its bank and modality
            // lead to.
            for (auto &entrada : janela->entradasBoleto)
                entrada.leiaute->setItemIndex(c.leiaute);
            const qsizetype antes = ui::dialogs().shown().size();
            le("  " + c.codigo + "\r\n");
            // Each row ends in one of two ways, a message or a changed edit, and the wait stops at
            // whichever comes first, after two seconds at most.
            EXPECT_TRUE(QTest::qWaitFor([&] { return ui::dialogs().shown().size() > antes || itau->text() != antigo; }, 2000));
            // Collects all messages since the read, not just the last one, so the same message
            // shown twice would fail against the one-entry list.
            for (qsizetype i = antes; i < ui::dialogs().shown().size(); ++i)
                mensagens << ui::dialogs().shown().at(i).text;
            depois = itau->text();
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        janela->NovoRegistro(&registros);
        EXPECT_EQ(mensagens, c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        EXPECT_EQ(depois, c.depois);
    }
}

// A stored port that does not exist: the message, unlit lamps, and the window opens all the same.
// No row for the workstation: no message, the port stays closed.
TEST_F(JanelaLeitorTest, PortThatCannotOpenLeavesTheWindowUsable)
{
    struct Caso
    {
        const char *tag;
        const char *porta;                      // nullptr: no settings row
        // Only empty or not empty counts here: a non-empty value stands for the full text in
        // indisponivel.
        const char *mensagem;
    };
    const QString indisponivel = QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
                                                "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");
    const Caso casos[] = {
        {"port-does-not-exist", "/dev/brelvex-nenhuma-porta", "indisponivel"},
        {"no-settings-row", nullptr, ""},
    };
    for (const Caso &c : casos) {
        // Removes the previous case's row. Without this the second case would still find the port
        // stored by the first and would not test a missing row.
        session->exec(QStringLiteral("DELETE FROM kelmo_pcp.parametro_balanca WHERE estacao = %1 AND porta_leitor LIKE '/dev/%'")
                          .arg(db::quoteLiteral(NomeEstacao())));
        if (c.porta)
            guardaPorta(QString::fromLatin1(c.porta));
        ui::dialogs().clearShown();
        bool aberta = false;
        QString lampada;
        passos = [&] {
            aberta = true;
            // The lamp's own text is joined to the label's, so the single comparison also requires
            // the lamp to carry no text.
            lampada = rotulo("ComLed1") + rotulo("lblCodBarBrd");
            janela->B_Sair->click();
        };
        janela->NovoRegistro(&registros);
        EXPECT_TRUE(aberta) << c.tag;
        EXPECT_FALSE(janela->ComPortLeitor->conectado()) << c.tag;
        EXPECT_EQ(lampada, QStringLiteral("Leitor CodBar desativado")) << c.tag;
        QStringList mensagens;
        // Only error messages are compared, so notices of another kind do not disturb the result.
        for (const ui::ShownMessage &m : ui::dialogs().shown())
            if (m.kind == ui::MessageKind::Error)
                mensagens << m.text;
        EXPECT_EQ(mensagens, *c.mensagem ? QStringList{indisponivel} : QStringList{}) << c.tag;
    }
}

// The reader button offers the port's settings; OK applies the choice, cancel keeps the settings,
// and either way the port ends open again. The next show applies the stored row again.
TEST_F(JanelaLeitorTest, ReaderButtonReopensThePortWithTheChosenSettings)
{
    guardaPorta(m_porta);
    QList<qint32> velocidades;
    QStringList portas;
    bool aceita = true;
    // One handler serves both modal widgets. The click on B_Leitor opens the dialog inside the
    // window's own branch, so the handler is entered a second time and has closed the dialog
    // before the click returns. That is why aceita is set before the click and the speed is read
    // right after it.
    ui::dialogs().setModalHandler([&](QWidget *w) {
        if (w == janela) {
            activate(w);
            // The first pass accepts and moves the port from the stored 9600 to 19200. The second
            // cancels, and the port must reopen at 19200, the speed already in use, not at the
            // stored one.
            for (bool a : {true, false}) {
                aceita = a;
                janela->B_Leitor->click();
                velocidades << janela->ComPortLeitor->porta().baudRate();
                EXPECT_TRUE(janela->ComPortLeitor->conectado());
            }
            janela->B_Sair->click();
        } else if (auto *dialogo = qobject_cast<DialogoPortaLeitor *>(w)) {
            EXPECT_FALSE(janela->ComPortLeitor->conectado()) << "the port is closed while it is set up";
            EXPECT_EQ(testsupport::deadControls(dialogo), QStringList());
            portas << dialogo->cbPorta->currentText();
            dialogo->cbVelocidade->setCurrentText(QStringLiteral("19200"));
            if (aceita)
                dialogo->accept();
            else
                dialogo->reject();
        }
    });
    janela->NovoRegistro(&registros);
    // For a port such as /dev/pts/3 this gives pts/3, the form in which the dialog lists it.
    const QString porta = m_porta.mid(5);                 // the port name without "/dev/"
    EXPECT_EQ(portas, (QStringList{porta, porta})) << "the stored port is offered";
    EXPECT_EQ(velocidades, (QList<qint32>{19200, 19200}));
    EXPECT_EQ(rotulo("lblCodBarraItau"), QStringLiteral("Leitor CodBar ativado"));

    // The second show must not press the reader button again, so this handler only closes the
    // window. The speed is then 9600 once more, which shows that the accepted 19200 was not
    // written to the settings row.
    ui::dialogs().setModalHandler([&](QWidget *w) {
        if (w == janela)
            janela->B_Sair->click();
    });
    janela->NovoRegistro(&registros);
    EXPECT_EQ(janela->ComPortLeitor->porta().baudRate(), 9600);
}

// Each lamp and its label stand on the sub-tab where codes are read, lit while the port is open;
// before the port first opens the labels read as designed.
TEST_F(JanelaLeitorTest, LampsStandOnTheSubTabsWhereCodesAreRead)
{
    // In each row the first pair names the lamp and its label, and the second pair starts with the
    // sub-tab that must contain them. The order matters, because the texts collected below are
    // compared by position.
    const std::pair<const char *, const char *> lugares[][2] = {
        {{"ComLed1", "lblCodBarBrd"}, {"TabSheet_terceiro", ""}},
        {{"ComLed2", "lblCodBarHSBC"}, {"TabSheet2", ""}},
        {{"ComLed3", "lblCodBarBrasil"}, {"TabDupBancariaBB", ""}},
        {{"ComLed4", "lblCodBarraReal"}, {"TabDupBancariaReal", ""}},
        {{"ComLed5", "lblCodBarraUnb"}, {"TabDupBancariaUnb", ""}},
        {{"ComLed6", "lblCodBarraCtb"}, {"TabDupBancariaCtb", ""}},
        {{"ComLed7", "lblCodBarraItau"}, {"TabDupBancariaItau", ""}},
        {{"ComLed8", "lblCodBarraSantander"}, {"TabDupBancariaSantander", ""}},
        {{"ComLed9", "Label235"}, {"TabDupBancariaBradesco", ""}},
        {{"ComLed10", "Label263"}, {"TabContasTributosComCodigoBarras", ""}},
        {{"ComLed11", "Label269"}, {"TabContasTributosComCodigoBarrasSantander", ""}},
        {{"ComLed12", "lblSofisaLeitorCodBarraDesativado"}, {"tabSofisaTT", ""}},
        {{"ComLed13", "lblBanrisulLeitorCodBarraDesativado"}, {"tabBanrisulTT", ""}},
        {{"ComLed14", "lblSafraLeitorCodBarraDesativado"}, {"tabSafraTitulo", ""}},
        {{"ComLedSicoob", "LblCodBarSicoob"}, {"TbSDupBancariaSicoob", ""}},
        {{"ComLedCtoSicoob", "LblCodBarCtoSicoob"}, {"TbSContasTributosComCodigoBarrasSicoob", ""}},
    };
    QStringList lugaresErrados, desenho;
    for (const auto &l : lugares) {
        const QString led = QString::fromLatin1(l[0].first), nome = QString::fromLatin1(l[0].second);
        QWidget *lampada = janela->findChild<QWidget *>(led);
        auto *legenda = janela->findChild<QLabel *>(nome);
        auto *sub = janela->findChild<QWidget *>(QString::fromLatin1(l[1].first));
        // The lamp may sit at any depth inside the sub-tab, but the label must have the same
        // direct parent as the lamp. A missing widget counts as a wrong place and is reported by
        // the lamp's name.
        if (!lampada || !legenda || !sub || !sub->isAncestorOf(lampada) || legenda->parentWidget() != lampada->parentWidget())
            lugaresErrados << led;
        else
            desenho << legenda->text();
    }
    EXPECT_EQ(lugaresErrados.join(','), QString());
    // One entry for each of the 16 rows above. Index 0 is lblCodBarBrd, the one label whose
    // designed text already says the reader is off, so reordering the rows would move this
    // exception.
    QStringList esperado(16, QStringLiteral("Leitor CodBar"));
    esperado[0] = QStringLiteral("Leitor CodBar desativado");
    EXPECT_EQ(desenho.join('|'), esperado.join('|')) << "no port opened yet";

    guardaPorta(m_porta);
    QStringList acesas;
    passos = [&] {
        for (const auto &l : lugares)
            acesas << rotulo(l[0].second);
        janela->B_Sair->click();
    };
    janela->NovoRegistro(&registros);
    EXPECT_EQ(acesas.join('|'), QStringList(16, QStringLiteral("Leitor CodBar ativado")).join('|'));
    // A later show without a settings row closes the port: every label says so.
    session->exec(QStringLiteral("DELETE FROM kelmo_pcp.parametro_balanca WHERE estacao = %1 AND porta_leitor LIKE '/dev/%'")
                      .arg(db::quoteLiteral(NomeEstacao())));
    // The same steps run again on the next show and append to the list. Without clearing, it would
    // hold 32 texts, the first 16 from the open port.
    acesas.clear();
    janela->NovoRegistro(&registros);
    EXPECT_EQ(acesas.join('|'), QStringList(16, QStringLiteral("Leitor CodBar desativado")).join('|'));
}
