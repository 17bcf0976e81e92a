// The modality window's utility and tax code entry on a bank's "Contas e Tributos com Código de
// Barras" sub-tab: a bar code or four typeable-line blocks, checked, converted and decoded into
// the record; a refused code leaves the record as it was.
#include "JanelaModalidadeFixture.h"

#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "support/DeadControls.h"

#include <QDate>
#include <QTest>

#include <algorithm>

namespace {

const QString kCodigo = QStringLiteral("82650000001234501232026123112345678901234567");
const QString kLinha = QStringLiteral("826500000011234501232024612311234563789012345672");

} // namespace

class JanelaContasTest : public JanelaModalidadeTest
{
protected:
    // Runs `acao` on Santander's utility entry of a new record of form "11"; the last message
    // shown during it, empty when none.
    QString naEntrada(const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade::EntradaTributo &)> &acao)
    {
        QString mensagem;
        passos = [&] {
            EXPECT_EQ(testsupport::deadControls(janela), QStringList());
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(33);
            registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QStringLiteral("11"));
            try {
                janela->bancoModalidadeExit();
            } catch (const db::SilentAbort &) {
            }
            for (auto &e : janela->entradasTributo)
                if (e.banco->banco == 33) {
                    const qsizetype antes = ui::dialogs().shown().size();
                    try {
                        acao(e);
                    } catch (const db::SilentAbort &) {
                    }
                    if (ui::dialogs().shown().size() > antes)
                        mensagem = ui::dialogs().shown().last().text;
                    for (const char *nome : {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO", "LINHA_DIGITAVEL_BLOCO4",
                                             "DATA_VENCIMENTO_BOLETO", "VALOR", "VALOR_DOCUMENTO"})
                        depois[QLatin1String(nome)] = registros.fieldByName(QLatin1String(nome))->value();
                }
            janela->B_Sair->click();
        };
        janela->NovoRegistro(&registros);
        return mensagem;
    }
    // The record's code fields as the action left them, before the window was closed.
    QString lido(const char *nome) const { return depois.value(QLatin1String(nome)).toString(); }
    QVariantMap depois;
};

// A bar code typed and left: checked first; a good one fills the line, its blocks, the value (and
// on Santander the document value) and the due date it carries, which then may not be typed.
TEST_F(JanelaContasTest, BarCodeIsCheckedThenDecodedIntoTheRecord)
{
    tituloCampos[QStringLiteral("DATA_EMISSAO")] = QDate(2026, 12, 1);
    struct Caso
    {
        const char *tag;
        QString codigo;
        QString mensagem;
        bool aceito;
    };
    QString digitoErrado = kCodigo;
    digitoErrado[3] = QLatin1Char('7');
    const Caso casos[] = {
        {"good", kCodigo, {}, true},
        {"bad-check-digit", digitoErrado, QStringLiteral("Atenção! Dígito Verificador não confere!"), false},
        {"too-long", kCodigo + u'1', QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"), false},
        {"too-short", kCodigo.left(43), QStringLiteral("Atenção! Dígito Verificador não confere!"), false},
        {"not-digits", kCodigo.left(40) + QStringLiteral("'; -"), QStringLiteral("Atenção! Dígito Verificador não confere!"), false},
    };
    for (const Caso &c : casos) {
        bool vencimentoTravado = false;
        const QString mensagem = naEntrada([&](auto &e) {
            janela->AjustaEntradaCodBarTributo('B');
            EXPECT_FALSE(e.codigo->isReadOnly()) << c.tag;
            EXPECT_TRUE(e.blocos[0]->isReadOnly()) << c.tag;
            e.codigo->setText(c.codigo);
            janela->codigoTributoExit(e);
            vencimentoTravado = e.vencimento->controlReadOnly();
        });
        EXPECT_EQ(mensagem, c.mensagem) << c.tag;
        EXPECT_EQ(lido("LINHA_DIGITAVEL_BOLETO"), c.aceito ? kLinha : QString()) << c.tag;
        EXPECT_EQ(lido("LINHA_DIGITAVEL_BLOCO4"), c.aceito ? kLinha.right(12) : QString()) << c.tag;
        EXPECT_EQ(depois.value(QStringLiteral("DATA_VENCIMENTO_BOLETO")).toDate(), c.aceito ? QDate(2026, 12, 31) : QDate()) << c.tag;
        if (c.aceito) {
            EXPECT_DOUBLE_EQ(depois.value(QStringLiteral("VALOR")).toDouble(), 123.45) << c.tag;
            EXPECT_DOUBLE_EQ(depois.value(QStringLiteral("VALOR_DOCUMENTO")).toDouble(), 123.45) << c.tag;
            EXPECT_TRUE(vencimentoTravado) << c.tag;
        }
    }
}

// A bar code typed with the keys and left: the edit hands it to the record before it is checked,
// so a refused one gives the record its code back while the edit keeps what was typed; a save
// with a refused code still in the edit stops at the message and stores nothing.
TEST_F(JanelaContasTest, RefusedTypedBarCodeNeverStaysInTheRecord)
{
    QString digitoErrado = kCodigo;
    digitoErrado[3] = QLatin1Char('7');
    QStringList vistos;
    bool aberta = false;
    naEntrada([&](auto &e) {
        janela->AjustaEntradaCodBarTributo('B');
        const auto digita = [&](const QString &codigo, bool grava) {
            e.codigo->setFocus(Qt::OtherFocusReason);
            e.codigo->selectAll();
            QTest::keyClicks(e.codigo, codigo);
            const qsizetype antes = ui::dialogs().shown().size();
            if (grava)
                janela->B_Grava->click();
            else
                e.valor->setFocus(Qt::OtherFocusReason);    // the mouse elsewhere
            vistos << QStringLiteral("%1|%2|%3|%4").arg(ui::dialogs().shown().size() > antes ? ui::dialogs().shown().last().text : QString(),
                                                       campo("CODIGO_BARRA_BOLETO"), campo("LINHA_DIGITAVEL_BOLETO"),
                                                       e.codigo->text());
        };
        digita(kCodigo, false);
        digita(digitoErrado, false);
        digita(digitoErrado, true);
        aberta = janela->isVisible() && registros.isEditing();
    });
    const QString recusado = QStringLiteral("Atenção! Dígito Verificador não confere!");
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("|%1|%2|%1").arg(kCodigo, kLinha),
                                   QStringLiteral("%1|%2|%3|%4").arg(recusado, kCodigo, kLinha, digitoErrado),
                                   QStringLiteral("%1|%2|%3|%4").arg(recusado, kCodigo, kLinha, digitoErrado)}));
    EXPECT_TRUE(aberta) << "the refused code kept the window open on the record";
    EXPECT_TRUE(db::isNull(armazenado("id_titulo_pagar_modalidade"))) << "nothing was stored";
}

// In line mode each block is checked as it is left (length, block 1 first, its own digit by the
// modulus of block 1); four good blocks make the bar code and the full decode.
TEST_F(JanelaContasTest, TypeableLineBlocksBuildTheBarCode)
{
    struct Caso
    {
        const char *tag;
        QString blocos[4];
        int saida;                              // the block left
        QString mensagem;
        QString codigo;                         // CODIGO_BARRA_BOLETO afterwards
    };
    const QString b1 = kLinha.mid(0, 12), b2 = kLinha.mid(12, 12), b3 = kLinha.mid(24, 12), b4 = kLinha.mid(36, 12);
    QString b2Errado = b2;
    b2Errado[11] = b2[11] == u'0' ? u'1' : u'0';
    const Caso casos[] = {
        {"four-good-blocks", {b1, b2, b3, b4}, 3, {}, kCodigo},
        {"block-digit-wrong", {b1, b2Errado, b3, b4}, 1, QStringLiteral("Atenção! Dígito Verificardo não confere!"), {}},
        {"block-1-incomplete", {b1.left(11), b2, {}, {}}, 1,
         QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique."), {}},
        {"short-block", {b1, b2.left(10), {}, {}}, 1,
         QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."), {}},
        {"three-blocks-wait", {b1, b2, b3, {}}, 2, {}, {}},
    };
    for (const Caso &c : casos) {
        bool codigoTravado = false;
        const QString mensagem = naEntrada([&](auto &e) {
            e.leiaute->setItemIndex(1);
            janela->AjustaEntradaCodBarTributo('L');
            codigoTravado = e.codigo->isReadOnly() && !e.blocos[2]->isReadOnly();
            for (int i = 0; i < 4; ++i)
                e.blocos[i]->setText(c.blocos[i]);
            janela->blocoTributoExit(e, c.saida);
        });
        EXPECT_TRUE(codigoTravado) << c.tag;
        EXPECT_EQ(mensagem, c.mensagem) << c.tag;
        EXPECT_EQ(lido("CODIGO_BARRA_BOLETO"), c.codigo) << c.tag;
        EXPECT_EQ(lido("LINHA_DIGITAVEL_BOLETO"), c.codigo.isEmpty() ? QString() : kLinha) << c.tag;
    }
}

// Santander's electronic-payment note panel: shown with the title's note only for the forms that
// send it to the bank.
TEST_F(JanelaContasTest, PaymentNotePanelShowsTheTitlesNoteForFormsThatSendIt)
{
    tituloCampos[QStringLiteral("OBSERVACAO_PAGFOR")] = QStringLiteral("PAGAR SO APOS CONFERENCIA");
    struct Caso
    {
        const char *forma;
        bool visivel;
    };
    for (const Caso &c : {Caso{"01", true}, Caso{"20", true}, Caso{"11", false}, Caso{"31", false}}) {
        bool visivel = false;
        QString texto;
        naEntrada([&](auto &) {
            registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QString::fromLatin1(c.forma));
            janela->AjustaFormaLancamento();
            visivel = janela->pnlObservacao->isVisible();
            texto = janela->edtObservacaoPagfor->text();
            EXPECT_TRUE(janela->edtObservacaoPagfor->isReadOnly()) << c.forma;
        });
        EXPECT_EQ(visivel, c.visivel) << c.forma;
        if (c.visivel)
            EXPECT_EQ(texto, QStringLiteral("PAGAR SO APOS CONFERENCIA")) << c.forma;
    }
}

// The "Pagamento de FGTS" mark as the user clicks it on a new record: marked, the payment takes
// contributor type 2 (and on Banco do Brasil and Real the tax sub-tab with the FGTS fields comes
// beside the slip's); unmarked there, the service type goes back to "Pagamentos Diversos".
TEST_F(JanelaContasTest, FgtsMarkClickedSetsItsFieldsAndPresentsTheForm)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *marca, *abaTributo;
        int cliques;
        const char *fgts, *contribuinte, *finalidade;
    };
    const Caso casos[] = {
        {"bb-marked-contributor-2-tax-tab", 1, "ckPagFGTSBB", "TabTributoBB", 1, "1", "2", nullptr},
        {"real-unmarked-miscellaneous", 356, "ckPagFGTSReal", "TabTributoReal", 2, "0", "2", "98"},
        {"sicoob-utilities-mark", 756, "CkBPgtoFGTSSicoob", nullptr, 1, "1", "2", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        QString fgts, contribuinte, finalidade;
        bool abaTributo = false, temCampos = false;
        passos = [&] {
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(c.banco);
            registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QStringLiteral("11"));
            registros.fieldByName(QStringLiteral("TIPO_CONTRIBUINTE"))->setValue(QStringLiteral("1"));
            registros.fieldByName(QStringLiteral("FINALIDADE_DOC"))->setValue(QStringLiteral("20"));
            try {
                janela->bancoModalidadeExit();
            } catch (const db::SilentAbort &) {
            }
            auto *marca = janela->findChild<widgets::DBCheckBox *>(QString::fromLatin1(c.marca));
            ASSERT_NE(marca, nullptr);
            for (int i = 0; i < c.cliques; ++i)
                marca->click();
            fgts = registros.fieldByName(QStringLiteral("PAGAMENTO_FGTS"))->asString();
            contribuinte = registros.fieldByName(QStringLiteral("TIPO_CONTRIBUINTE"))->asString();
            finalidade = registros.fieldByName(QStringLiteral("FINALIDADE_DOC"))->asString();
            if (c.abaTributo) {
                QWidget *aba = janela->findChild<QWidget *>(QString::fromLatin1(c.abaTributo));
                ASSERT_NE(aba, nullptr);
                auto *abas = qobject_cast<QTabWidget *>(aba->parentWidget()->parentWidget());
                ASSERT_NE(abas, nullptr);
                abaTributo = abas->isTabVisible(abas->indexOf(aba));
            } else {
                const auto edits = marca->parentWidget()->findChildren<widgets::DBEdit *>();
                temCampos = std::ranges::any_of(edits, [](const widgets::DBEdit *e) { return e->dataField() == u"ID_FGTS"; });
            }
            janela->B_Sair->click();
        };
        janela->NovoRegistro(&registros);
        EXPECT_EQ(fgts, QString::fromLatin1(c.fgts));
        EXPECT_EQ(contribuinte, QString::fromLatin1(c.contribuinte));
        if (c.finalidade)
            EXPECT_EQ(finalidade, QString::fromLatin1(c.finalidade));
        if (c.abaTributo)
            EXPECT_EQ(abaTributo, c.cliques % 2 == 1) << "the tax sub-tab follows the mark";
        else
            EXPECT_TRUE(temCampos) << "the FGTS fields stand beside the mark";
    }
}
