// The tax sub-tab of a bank's tab over a modality record on the stand-in: the panels, caption and
// limits each tax code shows, and the payment code typed, left or searched.
#include "ModalidadeFixture.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "payables/modalities/SubAbaTributo.h"
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace modalidade;

// Builds a bank's tax tab over an open modality record and checks both what the tab shows and what
// it writes back. The fixture stores one payment-code row, opens the record and attaches it to a
// data source; each test then puts a tab on a bare page over that source. The record is the
// meeting point: a test sets a field and calls the tab's exit, or clicks and types in the tab, and
// then reads the field. The set-up order matters, since the insert needs the base's session and
// the tabs need a source with a record behind it.
class SubAbaTributoTest : public ModalidadeTest
{
protected:
    void cleanUp() override
    {
        // Removes by its fixed key the row that SetUp adds, so that key is free for the next
        // insert.
        session->exec(QStringLiteral("DELETE FROM kelmo_rh.parametro_pagamento_inss WHERE id_parametro_pagamento_inss = 955111"));
        ModalidadeTest::cleanUp();
    }
    void SetUp() override
    {
        ModalidadeTest::SetUp();
        // A skip raised in the base SetUp leaves only that function, so this one must stop by
        // itself before it uses the session.
        if (IsSkipped())
            return;
        session->exec(QStringLiteral("INSERT INTO kelmo_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao)"
                                     " VALUES (955111, 955111, 'DARF TESTE SUBABA')"));
        abreRegistro();
        fonte.setDataSet(&registro);
    }
    QStringList paineisVisiveis(const SubAbaTributo &aba)
    {
        QStringList out;
        // The panel flags are single bits, so doubling walks from the first to the last, and the
        // names come out in bit order; the expected strings must keep that order. A flag for which
        // the bank has no panel gives null and is passed over. isHidden is asked because the page
        // is not shown in these cases, and isVisible would then be false for every panel.
        for (unsigned tipo = PainelExercicio; tipo <= PainelBuscaGps; tipo <<= 1)
            if (QWidget *p = aba.painel(PainelTributo(tipo)); p && !p->isHidden())
                out << p->objectName();
        return out;
    }
    db::DataSource fonte;
};

TEST_F(SubAbaTributoTest, EachTaxCodeShowsItsPanelsWithTheBanksNames)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *leiaute, *codigo;
        const char *paineis;
        const char *legenda;
        int tamanho;
        int referencia;                        // -1 hidden, 0 shown disabled, 1 shown enabled
    };
    const Caso casos[] = {
        {"bb-darf-simples", 1, "", "18", "pnlDataExercicioBB,pnlReceitaTributoBB,pnlValorOutrasEntidadesBB",
         "Exercício (MMAAAA)", 8, -1},
        {"real-gps-reference-off", 356, "", "17", "pnlDataExercicio,pnlValorOutrasEntidadesReal,pnlTipoServicoTributoReal,pnlNumReferenciaReal",
         "Exercício (\"MMAAAA\")", 8, 0},
        {"itau-darf-payment-code", 341, "", "16",
         "pnlDataExercicioItau,pnlValorOutrasEntidadesItau,pnlTipoServicoTributoItau,pnlNumReferenciaItau,pnlCodigoPagamento",
         "Exercício (DDMMAAAA)", 8, 1},
        {"bradesco-cnab240-gare-fees", 237, "CNAB 240", "22",
         "pnlDataExercicioBradesco,pnlParcelaTributoBradesco,pnlIeTributoBradesco,pnlDividaAtivaTributoBradesco,"
         "pnlTipoServicoTributoBradesco,pnlHonorarioBradesco",
         "Exercício (MMAAAA)", 8, -1},
        {"unibanco-gps-document-type", 409, "", "07",
         "pnlDataExercicioUnb,pnlValorOutrasEntidadesUnb,pnlTipoServicoTributoUnb,pnlNumReferenciaUnb,pnlTipoDocumentoTribUnb,"
         "psqCodPagGPSUnb",
         "Exercício (AAAAMM)", 8, 1},
        {"sofisa-other-tax-six-digits", 637, "", "24", "pnlDataExercicioSofisa", "Exercício (MMAAAA)", 6, -1},
        {"banrisul-darf-reference-and-code", 41, "", "16",
         "pnlDataExercicioBanrisul,pnlNumReferenciaBanrisul,pnlCodigoPagamentoBanrisul", "Exercício (DDMMAAAA)", 8, 1},
        {"no-tax-form-hides-all", 1, "", "31", "", "", 8, -1},
    };
    for (const Caso &c : casos) {
        QWidget pagina;
        // The tab is declared after its page and so is destroyed before it. A fresh pair per case
        // keeps one bank's panels out of the next.
        SubAbaTributo aba(&pagina, c.banco, QString::fromLatin1(c.leiaute), &fonte);
        aba.apresenta(QString::fromLatin1(c.codigo));
        EXPECT_EQ(paineisVisiveis(aba).join(','), QString::fromLatin1(c.paineis)) << c.tag;
        if (*c.legenda)
            EXPECT_EQ(aba.lblExercicio->text(), QString::fromUtf8(c.legenda)) << c.tag;
        // Where apresentacaoTributo gives a length of 0, as for bank 1 with code 18, the edit is
        // expected to hold 8; only a set length such as 6 for bank 637 changes that.
        EXPECT_EQ(aba.exercicio->maxLength(), c.tamanho) << c.tag;
        // The panel is used without a null test, so each bank in the table needs a reference
        // panel, even where it stays hidden.
        const int referencia = aba.painel(PainelReferencia)->isHidden() ? -1 : int(aba.referencia->isEnabled());
        EXPECT_EQ(referencia, c.referencia) << c.tag;
        if (c.banco == 356)                 // Real's reference bears the names without the bank's suffix
            EXPECT_EQ(aba.lblReferencia->objectName() + u'/' + aba.referencia->objectName(),
                      QStringLiteral("lblReferenciaTributo/dbeReferenciaTributo"));
    }
}

TEST_F(SubAbaTributoTest, ContributorTypeValuesFollowTheBank)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *cnpj;
    };
    for (const Caso &c : {Caso{"bb-cnpj-is-1", 1, "1"}, Caso{"santander-cnpj-is-2", 33, "2"}, Caso{"sicoob-cnpj-is-2", 756, "2"}}) {
        QWidget pagina;
        SubAbaTributo aba(&pagina, c.banco, QString(), &fonte);
        // The first button found is the one for a CNPJ, and its click must reach the record: bank
        // 1 stores "1" for it, banks 33 and 756 store "2".
        aba.tipoContribuinte->findChildren<QAbstractButton *>().at(0)->click();
        EXPECT_EQ(campo("TIPO_CONTRIBUINTE"), QString::fromLatin1(c.cnpj)) << c.tag;
    }
}

// The payment code left with a known, an unknown and a zero code, then chosen with F3.
TEST_F(SubAbaTributoTest, PaymentCodeIsLookedUpWithItsMessageOrSearched)
{
    // Answers each message with OK, so the unknown code's warning does not hold up the test.
    ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrOk); });
    QWidget pagina;
    SubAbaTributo aba(&pagina, 341, QString(), &fonte);
    aba.pesquisaCodigo = &TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamentoInss;
    // Bank 341 with code 16 shows the payment-code panel, which the key press further down needs.
    aba.apresenta(QStringLiteral("16"));
    struct Caso
    {
        const char *tag;
        QVariant codigo;
        const char *chave, *descricao, *mensagem;
    };
    const Caso casos[] = {
        {"found", 955111, "955111", "DARF TESTE SUBABA", ""},
        {"unknown-cleared-with-message", 955199, "", "", "Atenção! \rCódigo de Pagamento não localizado!"},
        {"zero-not-looked-up", 0, "", "", ""},
    };
    for (const Caso &c : casos) {
        // Without this the zero case would still find the unknown code's message as the last one
        // shown.
        ui::dialogs().clearShown();
        set("CODIGO_PARAMETRO_PAG_INSS", c.codigo);
        aba.codigoPagamentoExit();
        // The cases build on each other: 955111 fills key and description, 955199 has no row and
        // empties both, and 0 is not looked up, so its blanks are those left by 955199.
        EXPECT_EQ(campo("ID_PARAMETRO_PAGAMENTO_INSS"), QString::fromLatin1(c.chave)) << c.tag;
        EXPECT_EQ(campo("DESCRICAO_PARAMETRO_PAG_INSS"), QString::fromLatin1(c.descricao)) << c.tag;
        EXPECT_EQ(ui::dialogs().shown().isEmpty() ? QString() : ui::dialogs().shown().last().text, QString::fromUtf8(c.mensagem))
            << c.tag << ": the typed code stays: " << campo("CODIGO_PARAMETRO_PAG_INSS").toStdString();
    }
    EXPECT_EQ(campo("CODIGO_PARAMETRO_PAG_INSS"), QStringLiteral("0"));

    // Must be in place before F3 is pressed: the search opens as a modal window, and this handler
    // fills it in and confirms it. The words typed are the start of the stored description.
    ui::dialogs().setModalHandler([](QWidget *w) {
        if (auto *p = qobject_cast<TF_PesquisaGlobal *>(w)) {
            p->Word_Search->setText(QStringLiteral("DARF TESTE"));
            p->B_Pesquisa->click();
            p->B_OKClick();
        }
    });
    // The exits above were called directly on a hidden page, but a simulated key needs a window
    // that is really on screen.
    pagina.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pagina));
    QTest::keyClick(aba.codigoPagamento, Qt::Key_F3);
    EXPECT_EQ(campo("CODIGO_PARAMETRO_PAG_INSS"), QStringLiteral("955111"));
    EXPECT_EQ(campo("DESCRICAO_PARAMETRO_PAG_INSS"), QStringLiteral("DARF TESTE SUBABA"));
}
