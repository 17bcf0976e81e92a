// The modality window's forms of launch on each bank tab: the forms a bank offers, the code and
// defaults a choice writes and the sub-tab, panels and controls it presents.
#include "JanelaModalidadeFixture.h"

#include "payables/modalities/ChavePix.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Edits.h"
#include "support/DeadControls.h"

#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTableWidget>

#include <algorithm>

using namespace modalidade;

class JanelaFormasTest : public JanelaModalidadeTest
{
};

// One stored record per bank family: the bank's tab shows its launch-form control with the bank's
// forms, and choosing one (as the user picks it from the list) writes its code and presents its
// sub-tab with the slip entry, PIX panel and payee panels where they belong.
TEST_F(JanelaFormasTest, LaunchFormChoicePresentsItsSubTabPerBankFamily)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *aba, *controle;
        int itens;                              // forms offered
        const char *item;                       // chosen
        const char *codigo;                     // written
        const char *subAbas;                    // visible sub-tabs after the choice
        const char *dentro;                     // a control that stands on the active sub-tab, "" none
        bool identidade;                        // the payee's identity panel is shown
        const char *desabilitado;               // a control the form disables, "" none
        bool grava = true;                      // false: the PIX save refuses the record without its key or code
    };
    const Caso casos[] = {
        {"bb-own-slip-moves-the-entry-in", 1, "TabBrasil", "dbFormaLancamento", 16, "Liquidação de Títulos do próprio Banco",
         "30", "TabDupBancariaBB", "edtCodBarBB", true, "rgTipoServicoDupBB"},
        {"santander-transfer-asks-account-type-and-clearing-house", 33, "TabSantander", "dbFormaLancamentoSantander", 18,
         "Transferências para outros bancos (DOC, TED CIP e TED STR)", "03", "TabCreditoCCSantander", "rgTipoContaSantander", true,
         ""},
        {"santander-utilities-caption-the-item", 33, "TabSantander", "dbFormaLancamentoSantander", 18,
         "Pagamento de Contas e Tributos com Código de Barras", "11", "TabContasTributosComCodigoBarrasSantander", "", true, ""},
        {"itau-pix-panel-is-the-pix-sub-tab", 341, "TabItau", "dbFormaLancamentoItau", 23, "PIX TRANSFERÊNCIA", "45", "tbPIX",
         "memoChave", true, "memoQRCode", false},
        {"real-tax-hides-the-payee", 356, "TabReal", "dbFormaLancamentoReal", 19, "Tributo - DARF Normal", "16",
         "TabTributoReal", "", false, ""},
        {"unibanco-darf-name-panel-only", 409, "TabUnibanco", "dbFormaLancamentoUnb", 9, "Tributo - DARF Normal", "06",
         "TabTributoUnb", "", false, "rgTipoServicoUnb:1"},
        {"citibank-ficha-de-compensacao", 745, "TabCitibank", "dbFormaLancamentoCtb", 5,
         "Pagamento de título bancário (Ficha de Compensação)", "081", "TabDupBancariaCtb", "edtCodBarCtb", true, ""},
        {"bradesco-cnab240-cheque-takes-no-account", 237, "TabBradescoCNAB240", "DBCBFormaLancamentoBradesco", 33,
         "Cheque Pagamento / Administrativo\t", "02", "TabCreditoCCBradesco", "", true, "dbCcFornBradesco"},
        {"bradesco-cnab240-qr-code", 237, "TabBradescoCNAB240", "DBCBFormaLancamentoBradesco", 33, "Pix QR-CODE", "47",
         "TabPix", "DBM_pix_qrcode", true, "DBM_chave_pix", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        registro(QStringLiteral("codigo_banco_modalidade"), QString::number(c.banco));
        QStringList abas, subAbas;
        QString dentroDe, escrito, legenda;
        bool identidade = false;
        int itens = -1;
        passos = [&] {
            abas << abasVisiveis();
            auto *combo = janela->findChild<widgets::DBComboBox *>(QString::fromLatin1(c.controle));
            ASSERT_NE(combo, nullptr);
            itens = combo->count();
            const int item = combo->findText(QString::fromUtf8(c.item), Qt::MatchExactly);
            combo->setCurrentIndex(item);
            emit combo->activated(item);
            escrito = campo("MODALIDADE_PAGAMENTO");
            auto *paginas = janela->aba(c.aba)->findChild<QTabWidget *>();
            ASSERT_NE(paginas, nullptr);
            for (int i = 0; i < paginas->count(); ++i)
                if (paginas->isTabVisible(i))
                    subAbas << paginas->widget(i)->objectName();
            if (*c.dentro)
                if (QWidget *w = janela->findChild<QWidget *>(QString::fromLatin1(c.dentro)))
                    dentroDe = paginas->currentWidget()->isAncestorOf(w) && w->isVisibleTo(paginas->currentWidget())
                                   ? paginas->currentWidget()->objectName()
                                   : QString();
            for (QWidget *w : paginas->parentWidget()->findChildren<QWidget *>())
                if (w->objectName().startsWith(QLatin1String("pnlDadosFavorecido")))
                    identidade = !w->isHidden();
            // A slip sub-tab's layout choice captions its code.
            const QList<QLabel *> rotulos =
                paginas->currentWidget()->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^lblCodBar")));
            QLabel *rotulo = rotulos.value(0);
            auto *leiaute = rotulo ? rotulo->parentWidget()->findChild<widgets::RadioGroup *>() : nullptr;
            if (leiaute && rotulo) {
                leiaute->findChildren<QRadioButton *>().at(1)->click();
                legenda = rotulo->text();
            }
            EXPECT_EQ(testsupport::deadControls(janela), QStringList());   // shown, the choice made
            janela->B_Grava->click();
            if (!c.grava)
                janela->B_Sair->click();
        };
        ASSERT_TRUE(registros.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 958012));
        if (c.banco == 237)
            session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237"));
        janela->AlteraRegistro(&registros);
        EXPECT_EQ(abas.join(',').toStdString(), c.aba);
        EXPECT_EQ(itens, c.itens);
        EXPECT_EQ(escrito.toStdString(), c.codigo);
        if (c.grava)
            EXPECT_EQ(session->value(QStringLiteral("SELECT modalidade_pagamento FROM kelmo_fin.titulo_pagar_modalidade"
                                                    " WHERE id_titulo_pagar_modalidade = 958012")).toString().toStdString(),
                      c.codigo) << "the chosen form is saved";
        EXPECT_EQ(subAbas.join(',').toStdString(), c.subAbas);
        if (*c.dentro)
            EXPECT_EQ(dentroDe.toStdString(), c.subAbas);
        if (QByteArray(c.dentro).startsWith("edtCodBar"))
            EXPECT_EQ(legenda.toStdString(), "Linha Digitável");
        EXPECT_EQ(identidade, c.identidade);
        if (*c.desabilitado) {
            const QString nome = QString::fromLatin1(c.desabilitado).section(QLatin1Char(':'), 0, 0);
            QWidget *w = janela->findChild<QWidget *>(nome);
            ASSERT_NE(w, nullptr);
            if (QString::fromLatin1(c.desabilitado).contains(QLatin1Char(':')))
                w = w->findChildren<QRadioButton *>().value(0);
            EXPECT_FALSE(w->isEnabled());
            if (auto *form = qobject_cast<QFormLayout *>(w->parentWidget()->layout()); form && form->labelForField(w))
                EXPECT_FALSE(form->labelForField(w)->isEnabled()) << "the caption goes with its edit";
        }
    }
}

// The banks whose forms come from their view: the tab lists the bank's rows and the account
// sub-tab its transfer vocabularies; a form chosen writes its code and description and shows its
// sub-tab; Banrisul's PIX clearing house is refused for a non-PIX form.
TEST_F(JanelaFormasTest, LookUpListBanksOfferTheirViewsFormsAndPresentThem)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *aba, *controle;
        int itens;                              // the bank's rows of the view
        const char *item, *codigo;
        const char *subAba;                     // visible after the choice
        const char *dentro;                     // a control on that sub-tab, "" none
        const char *tituloAba;                  // "" any
    };
    const Caso casos[] = {
        {"banrisul-utilities", 41, "tabBanrisul", "cmbBanrisulModalidade", 14,
         "Pagamento de Contas e Tributos com Código de Barras", "11", "tabBanrisulContasTributosComCodigoBarras", "", ""},
        {"banrisul-account-holds-the-pix-panel", 41, "tabBanrisul", "cmbBanrisulModalidade", 14, "Transferências via PIX",
         "45", "tabBanrisulContaCorrente", "edt_Banrisul_chave_pix", ""},
        {"safra-cheque", 422, "tabSafra", "cmbSafraModalidade", 6, "Cheque Administrativo", "CHQ", "tabSafraContaCorrente",
         "rgSafraTipoDocumento", "Cheque Administrativo"},
        {"sofisa-pix", 637, "tabSofisa", "cmbSofisaModalidade", 11, "Pix Transferência", "45", "tabSofisaPIX",
         "edt_Sofisa_chave_pix", ""},
        {"sicoob-slip", 756, "TbSSicoob", "DBLkC_ModalidadeSicoob", 8, "Liquidação de Títulos do Próprio Banco", "30",
         "TbSDupBancariaSicoob", "EdtCodBarraSicoob", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        registro(QStringLiteral("codigo_banco_modalidade"), QString::number(c.banco));
        QString abas, subAbas, dentroDe, titulo, codigo, descricao, recusa, compensacaoAntes, compensacaoDepois;
        int itens = -1, finalidades = -1, indiceDepois = -1;
        bool pixAberto = true;
        passos = [&] {
            abas = abasVisiveis().join(',');
            auto *combo = janela->findChild<widgets::DBLookupComboBox *>(QString::fromLatin1(c.controle));
            ASSERT_NE(combo, nullptr);
            itens = combo->count();
            if (auto *f = janela->aba(c.aba)->findChild<widgets::DBLookupComboBox *>(QStringLiteral("cmbFINALIDADE_DOC")
                                                                                      + QString::fromLatin1(c.controle)))
                finalidades = f->count();
            const int item = combo->findText(QString::fromUtf8(c.item), Qt::MatchExactly);
            ASSERT_GE(item, 0);
            registros.edit();
            combo->setCurrentIndex(item);
            emit combo->activated(item);
            codigo = campo("MODALIDADE_PAGAMENTO");
            descricao = campo("DESCRICAO_MODALIDADE");
            auto *paginas = janela->aba(c.aba)->findChild<QTabWidget *>();
            ASSERT_NE(paginas, nullptr);
            QStringList visiveis;
            for (int i = 0; i < paginas->count(); ++i)
                if (paginas->isTabVisible(i))
                    visiveis << paginas->widget(i)->objectName();
            subAbas = visiveis.join(',');
            titulo = paginas->tabText(paginas->currentIndex());
            if (QWidget *w = janela->findChild<QWidget *>(QString::fromLatin1(c.dentro)))
                dentroDe = paginas->currentWidget()->isAncestorOf(w) ? paginas->currentWidget()->objectName() : QString();
            if (c.banco == 41 && QByteArray(c.codigo) != "45") {
                auto *radio = janela->findChild<widgets::DBRadioGroup *>(QStringLiteral("rgpBanrisulCamaraCompensacao"));
                const qsizetype antes = ui::dialogs().shown().size();
                compensacaoAntes = campo("CODIGO_COMPENSACAO");
                radio->findChildren<QRadioButton *>().at(2)->click();
                if (ui::dialogs().shown().size() > antes)
                    recusa = ui::dialogs().shown().last().text;
                compensacaoDepois = campo("CODIGO_COMPENSACAO");
                indiceDepois = radio->itemIndex();
                pixAberto = janela->findChild<QWidget *>(QStringLiteral("pnlBanrisulPix"))->isEnabled();
            }
            janela->B_Sair->click();
        };
        alteraRegistro();
        EXPECT_EQ(abas.toStdString(), c.aba);
        EXPECT_EQ(itens, c.itens);
        EXPECT_EQ(finalidades, 3) << "the account sub-tab lists the bank's service types";
        EXPECT_EQ(codigo.toStdString(), c.codigo);
        EXPECT_EQ(descricao.toStdString(), c.item);
        EXPECT_EQ(subAbas.toStdString(), c.subAba);
        if (*c.dentro)
            EXPECT_EQ(dentroDe.toStdString(), c.subAba);
        if (*c.tituloAba)
            EXPECT_EQ(titulo.toStdString(), c.tituloAba);
        if (c.banco == 41 && QByteArray(c.codigo) != "45") {
            EXPECT_EQ(recusa.toStdString(),
                      "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
            EXPECT_NE(compensacaoDepois, QStringLiteral("009")) << "the refused PIX clearing house is not kept";
            EXPECT_EQ(compensacaoDepois, compensacaoAntes);
            EXPECT_NE(indiceDepois, 2) << "the radio shows the clearing house kept";
            EXPECT_FALSE(pixAberto);
        }
    }
}

// A paying bank without electronic payments hides every bank tab and keeps its code; a stored
// Bradesco CNAB 240 description without its trailing tab selects no form.
TEST_F(JanelaFormasTest, UnknownPayingBankHidesEveryTabAndStoredDescriptionsMatchExactly)
{
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237"));
    registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade"),
             QStringLiteral("237, '25', 'Tributo - IPVA'"));
    QStringList vistas, mensagens;
    int item = 0;
    QString subAba;
    passos = [&] {
        auto *combo = janela->findChild<widgets::DBComboBox *>(QStringLiteral("DBCBFormaLancamentoBradesco"));
        item = combo->findText(combo->currentText(), Qt::MatchExactly);
        subAba = janela->findChild<QTabWidget *>(QStringLiteral("pgFormaLancBradesco"))->currentWidget()->objectName();
        registros.edit();
        registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(104);
        EXPECT_THROW(janela->bancoModalidadeExit(), db::SilentAbort);
        vistas << abasVisiveis().join(',');
        for (const ui::ShownMessage &m : ui::dialogs().shown())
            mensagens << m.text;
        janela->B_Sair->click();
    };
    ASSERT_TRUE(registros.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 958012));
    janela->AlteraRegistro(&registros);
    EXPECT_EQ(item, -1) << "the stored text lacks the item's tab";
    EXPECT_EQ(subAba.toStdString(), "TabIpvaBradeco") << "the stored code still presents its sub-tab";
    EXPECT_EQ(vistas, QStringList{QString()});
    EXPECT_EQ(mensagens.join('|').toStdString(), "Banco não Localizado! Por favor, verifique!");
}

// An account bank's search may change only what its edit lets the user change: it follows the edit
// a form disables, and a favored party's lock outlasts any later choice of form.
TEST_F(JanelaFormasTest, AccountBankSearchFollowsItsEditAndTheFavoredLock)
{
    struct Caso
    {
        const char *tag;
        int banco;
        int favorecido;
        const char *controle, *pesquisa;
        QList<QPair<const char *, bool>> escolhas; // form chosen, search enabled afterwards
    };
    const Caso casos[] = {
        {"brasil-op-closes-the-bank", 1, 0, "dbFormaLancamento", "psqBancoBB1",
         {{"OP à disposição", false}, {"DOC/TED - Documento de Crédito", true}}},
        {"real-own-account-closes-the-bank", 356, 0, "dbFormaLancamentoReal", "psqBancoReal1",
         {{"Crédito em Conta Corrente", false}, {"DOC / TED", true}}},
        {"santander-favored-stays-locked", 33, 5, "dbFormaLancamentoSantander", "psqBancoSantander1",
         {{"Crédito em Conta Corrente", false}, {"Transferências para outros bancos (DOC, TED CIP e TED STR)", false}}},
        {"real-favored-stays-locked", 356, 5, "dbFormaLancamentoReal", "psqBancoReal1",
         {{"Crédito em Conta Corrente", false}, {"DOC / TED", false}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        registro(QStringLiteral("codigo_banco_modalidade"), QString::number(c.banco));
        favorecido = c.favorecido;
        QList<bool> habilitada;
        passos = [&] {
            auto *combo = janela->findChild<widgets::DBComboBox *>(QString::fromLatin1(c.controle));
            auto *pesquisa = janela->findChild<QWidget *>(QString::fromLatin1(c.pesquisa));
            ASSERT_NE(combo, nullptr);
            ASSERT_NE(pesquisa, nullptr);
            for (const auto &[forma, esperado] : c.escolhas) {
                const int item = combo->findText(QString::fromUtf8(forma), Qt::MatchExactly);
                ASSERT_GE(item, 0) << forma;
                combo->setCurrentIndex(item);
                emit combo->activated(item);
                habilitada << pesquisa->isEnabled();
            }
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        alteraRegistro();
        QList<bool> esperada;
        for (const auto &escolha : c.escolhas)
            esperada << escolha.second;
        EXPECT_EQ(habilitada, esperada);
    }
    favorecido = 0;
}

// Every bank tab's "Cadastrar Bancos" button opens the bank register.
TEST_F(JanelaFormasTest, EveryBankTabsRegisterButtonOpensTheBankRegister)
{
    registro(QStringLiteral("codigo_banco_modalidade"), QStringLiteral("341"));
    QStringList botoes;
    passos = [&] {
        for (auto *b : janela->findChildren<widgets::SpeedButton *>())
            if (b->toolTip() == QLatin1String("Cadastrar Bancos")) {
                botoes << b->objectName();
                b->click();
            }
        janela->B_Sair->click();
    };
    ASSERT_TRUE(registros.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 958012));
    janela->AlteraRegistro(&registros);
    botoes.sort();
    EXPECT_EQ(botoes.join(',').toStdString(),
              "SpeedButton11,SpeedButton14,SpeedButton15,SpeedButton17,SpeedButton19,SpeedButton21,SpeedButton25,SpeedButton31,"
              "SpeedButton35,SpeedButton36,SpeedButton5,SpeedButton7,btnCadastraBancoSafra,cadBanco");
    QStringList esperadas;
    for (qsizetype i = 0; i < botoes.size(); ++i)
        esperadas << QStringLiteral("F_Banco");
    EXPECT_EQ(abertas, esperadas);
}

// Banrisul's payee bank data may be typed for its account forms and, on the PIX form, only while
// the key type is 'Dados Bancários' or none is chosen.
TEST_F(JanelaFormasTest, BanrisulPayeeBankDataFollowsTheFormAndTheKeyType)
{
    struct Caso
    {
        const char *tag, *codigo, *tipoChave;
        bool editavel;
        int clique;                             // the key type then chosen, -1 none
        bool editavelDepois;
    };
    const Caso casos[] = {
        {"account-form", "01", "", true, -1, true},
        {"pix-with-a-key-type-then-bank-data", "45", "02", false, ChaveDadosBancarios, true},
        {"pix-without-a-key-type-then-email", "45", "", true, ChaveEmail, false},
        {"pix-bank-data-then-cpf", "45", "05", true, ChaveCpfCnpj, false},
    };
    const char *const contas[] = {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
                                  "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor"};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, tipo_chave, codigo_banco_fornecedor"),
                 QStringLiteral("41, '%1', NULLIF('%2', ''), 1").arg(QLatin1String(c.codigo), QLatin1String(c.tipoChave)));
        // "E" or "R" per account edit, then the bank search button's "E" or "D"; a locked edit looks locked.
        auto estados = [&] {
            QString s;
            for (const char *nome : contas) {
                auto *edit = janela->findChild<widgets::DBEdit *>(QString::fromLatin1(nome));
                s += !edit ? QLatin1Char('?') : edit->controlReadOnly() ? QLatin1Char('R') : QLatin1Char('E');
                if (edit)
                    EXPECT_EQ(edit->palette().color(QPalette::Base),
                              edit->controlReadOnly() ? widgets::lockedColor() : widgets::editableColor()) << nome;
            }
            return s + (janela->findChild<QWidget *>(QStringLiteral("btnBanrisulBancoFornecedor"))->isEnabled() ? u'E' : u'D');
        };
        QString antes, depois;
        passos = [&] {
            antes = estados();
            auto *tipo = janela->findChild<widgets::DBRadioGroup *>(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
            if (c.clique >= 0) {
                EXPECT_TRUE(tipo->isEnabled());
                tipo->findChildren<QRadioButton *>().at(c.clique)->click();
            }
            depois = estados();
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        alteraRegistro();
        EXPECT_EQ(antes.toStdString(), c.editavel ? "EEEEEE" : "RRRRRD");
        EXPECT_EQ(depois.toStdString(), c.editavelDepois ? "EEEEEE" : "RRRRRD");
    }
}

// Banco do Brasil's and Real's utilities form offers the FGTS payment mark; marking it brings the
// FGTS fields of the tax sub-tab.
TEST_F(JanelaFormasTest, UtilitiesFormOffersTheFgtsMark)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *codigo, *marca, *painel;
        bool oferecida;
    };
    const Caso casos[] = {
        {"bb-utilities", 1, "11", "ckPagFGTSBB", "pnlFGTSBB", true},
        {"real-utilities", 356, "11", "ckPagFGTSReal", "pnlFGTSReal", true},
        {"bb-slip-has-none", 1, "30", "ckPagFGTSBB", "pnlFGTSBB", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, pagamento_fgts"),
                 QStringLiteral("%1, '%2', 0").arg(c.banco).arg(QLatin1String(c.codigo)));
        bool oferecida = false, campos = false;
        QString marcado;
        passos = [&] {
            auto *marca = janela->findChild<widgets::DBCheckBox *>(QString::fromLatin1(c.marca));
            ASSERT_NE(marca, nullptr);
            oferecida = marca->isVisible();
            if (oferecida) {
                registros.edit();
                marca->click();
                marcado = campo("PAGAMENTO_FGTS");
                QWidget *painel = janela->findChild<QWidget *>(QString::fromLatin1(c.painel));
                ASSERT_NE(painel, nullptr);
                campos = !painel->isHidden();
            }
            janela->B_Sair->click();
        };
        alteraRegistro();
        EXPECT_EQ(oferecida, c.oferecida);
        if (c.oferecida) {
            EXPECT_EQ(marcado.toStdString(), "1");
            EXPECT_TRUE(campos) << "the FGTS fields come with the mark";
        }
    }
}

// A stored utility payment shown again after the user switched its entry to the typeable line:
// Santander's, Bradesco's and SICOOB's entries start every showing on the bar code, open to typing.
TEST_F(JanelaFormasTest, UtilityEntryStartsEveryShowingOnTheBarCode)
{
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237"));
    struct Caso
    {
        const char *tag;
        int banco;
    };
    const Caso casos[] = {{"santander", 33}, {"bradesco-cnab240", 237}, {"sicoob", 756}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento"), QStringLiteral("%1, '11'").arg(c.banco));
        TF_Titulo_Pagar_Detalhe_Modalidade::EntradaTributo *entrada = nullptr;
        for (auto &e : janela->entradasTributo)
            if (e.banco->banco == c.banco)
                entrada = &e;
        ASSERT_NE(entrada, nullptr);
        int leiaute = -1;
        bool codigoAberto = false, blocoTravado = false;
        for (int vez = 0; vez < 2; ++vez) {
            passos = [&] {
                if (vez == 0) {
                    entrada->leiaute->setItemIndex(1);
                    janela->AjustaEntradaCodBarTributo('L');
                } else {
                    leiaute = entrada->leiaute->itemIndex();
                    codigoAberto = !entrada->codigo->controlReadOnly();
                    blocoTravado = entrada->blocos[0]->controlReadOnly();
                }
                janela->B_Sair->click();
            };
            alteraRegistro();
        }
        EXPECT_EQ(leiaute, 0);
        EXPECT_TRUE(codigoAberto);
        EXPECT_TRUE(blocoTravado);
    }
}

// A record refused for its amounts sends the focus where it can be mended: the value edit for a
// total over the title, the old Bradesco layout's form of launch for a slip value that matches
// none of the title's values.
TEST_F(JanelaFormasTest, RefusedAmountsFocusTheControlToMend)
{
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 400' WHERE codigo_banco = 237"));
    struct Caso
    {
        const char *tag;
        double valor, valorDocumento;
        QString mensagem;
        const char *foco;
    };
    const Caso casos[] = {
        {"over-the-title", 1000.01, 0, QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"), "DBEdit1"},
        {"slip-value-differs", 100, 99,
         QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!"),
         "DBComboBox1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade, codigo_banco_fornecedor,"
                                " valor_documento"),
                 QStringLiteral("237, '01', 'Crédito em Conta Corrente', 237, %1").arg(c.valorDocumento), c.valor);
        QString foco;
        passos = [&] {
            // the focus starts elsewhere, so only the rule can put it where it ends
            janela->findChild<QWidget *>(QStringLiteral("DBEdit2"))->setFocus(Qt::OtherFocusReason);
            janela->B_Grava->click();
            if (QWidget *w = janela->focusWidget())
                foco = w->objectName();
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        alteraRegistro();
        ASSERT_FALSE(ui::dialogs().shown().isEmpty());
        EXPECT_TRUE(std::any_of(ui::dialogs().shown().cbegin(), ui::dialogs().shown().cend(),
                                [&](const ui::ShownMessage &m) { return m.text == c.mensagem; }));
        EXPECT_EQ(foco.toStdString(), c.foco);
    }
}

// A PIX form's sub-tab shows its page, also when the record already was a PIX payment and when a
// second PIX form follows the first; a form the bank's block does not list takes the PIX sub-tab
// away and leaves the other sub-tabs as they were; Itaú's credit sub-tab comes back with a credit
// form.
TEST_F(JanelaFormasTest, PixSubTabShowsItsPageAndLeavesWithTheNextForm)
{
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237"));
    struct Passo
    {
        const char *item;                       // nullptr: the record as shown
        const char *codigo;
        const char *subAbas;                    // visible sub-tabs
        bool paginaVisivel;                     // the current sub-tab's page shows
    };
    struct Caso
    {
        const char *tag;
        int banco;
        const char *codigo, *descricao, *aba, *controle;
        QList<Passo> passos;
    };
    const Caso casos[] = {
        {"bradesco-cnab240", 237, "47", "Pix QR-CODE", "TabBradescoCNAB240", "DBCBFormaLancamentoBradesco",
         {{nullptr, "47", "TabPix", true},
          {"Pix Transferência", "45", "TabPix", true},
          {"Débito em Conta Corrente\t", "50", "", false},
          {"Tributo - DARF Normal\t", "16", "TabTributoBradesco", true}}},
        {"itau", 341, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ", "TabItau", "dbFormaLancamentoItau",
         {{"PIX TRANSFERÊNCIA", "45", "tbPIX", true},
          {"PIX QR-CODE", "47", "tbPIX", true},
          {"DOC \"C\"", "03", "TabCreditoCCItau", true}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade"),
                 QStringLiteral("%1, '%2', '%3'").arg(c.banco).arg(QLatin1String(c.codigo), QString::fromUtf8(c.descricao)));
        QStringList vistos, esperados;
        passos = [&] {
            auto *combo = janela->findChild<widgets::DBComboBox *>(QString::fromLatin1(c.controle));
            auto *paginas = janela->aba(c.aba)->findChild<QTabWidget *>();
            ASSERT_NE(combo, nullptr);
            ASSERT_NE(paginas, nullptr);
            for (const Passo &p : c.passos) {
                if (p.item) {
                    const int item = combo->findText(QString::fromUtf8(p.item), Qt::MatchExactly);
                    ASSERT_GE(item, 0) << p.item;
                    combo->setCurrentIndex(item);
                    emit combo->activated(item);
                }
                QStringList visiveis;
                for (int i = 0; i < paginas->count(); ++i)
                    if (paginas->isTabVisible(i))
                        visiveis << paginas->widget(i)->objectName();
                const bool pagina = paginas->isTabVisible(paginas->currentIndex()) && paginas->currentWidget()->isVisible();
                vistos << QStringLiteral("%1|%2|%3").arg(campo("MODALIDADE_PAGAMENTO"), visiveis.join(u','),
                                                         pagina ? QStringLiteral("page") : QStringLiteral("none"));
                esperados << QStringLiteral("%1|%2|%3").arg(QLatin1String(p.codigo), QLatin1String(p.subAbas),
                                                            p.paginaVisivel ? QStringLiteral("page") : QStringLiteral("none"));
            }
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        alteraRegistro();
        EXPECT_EQ(vistos.join(u'\n').toStdString(), esperados.join(u'\n').toStdString());
    }
}

// On a new record the payee follows what each form shows: a form that hides the payee's panels
// drops the supplier's name and document, a form that shows them brings them back.
TEST_F(JanelaFormasTest, NewRecordPayeeFollowsThePanelsEachFormShows)
{
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237"));
    tituloCampos = {{QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("FORNECEDOR MODALIDADE")},
                    {QStringLiteral("TIPO_PESSOA_FORNECEDOR"), QStringLiteral("J")},
                    {QStringLiteral("CGC_FORNECEDOR"), QStringLiteral("11222333000181")}};
    struct Caso
    {
        const char *tag;
        int banco;
        const char *controle;
        QList<QPair<const char *, const char *>> escolhas;  // form chosen, payee "name|person type|document" after it
    };
    const Caso casos[] = {
        {"bb-tax-pays-no-payee", 1, "dbFormaLancamento",
         {{nullptr, "FORNECEDOR MODALIDADE|J|11222333000181"},
          {"Tributo - DARF Normal", "||"},
          {"Crédito em Conta Corrente", "FORNECEDOR MODALIDADE|J|11222333000181"}}},
        {"bradesco-cnab240-darf-keeps-the-name-panel-but-not-the-identity", 237, "DBCBFormaLancamentoBradesco",
         {{nullptr, "FORNECEDOR MODALIDADE|J|11222333000181"},
          {"Tributo - DARF Normal\t", "||"},
          {"DOC/TED\t", "FORNECEDOR MODALIDADE|J|11222333000181"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        QStringList vistos, esperados;
        passos = [&] {
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(c.banco);
            janela->bancoModalidadeExit();
            auto *combo = janela->findChild<widgets::DBComboBox *>(QString::fromLatin1(c.controle));
            ASSERT_NE(combo, nullptr);
            for (const auto &[forma, esperado] : c.escolhas) {
                if (forma) {
                    const int item = combo->findText(QString::fromUtf8(forma), Qt::MatchExactly);
                    ASSERT_GE(item, 0) << forma;
                    combo->setCurrentIndex(item);
                    emit combo->activated(item);
                }
                vistos << QStringLiteral("%1: %2|%3|%4").arg(QString::fromUtf8(forma ? forma : "-"), campo("RAZAO_SOCIAL_FAVORECIDO"),
                                                            campo("TIPO_PESSOA_FAVORECIDO"), campo("CNPJ_CPF_FAVORECIDO"));
                esperados << QStringLiteral("%1: %2").arg(QString::fromUtf8(forma ? forma : "-"), QString::fromUtf8(esperado));
            }
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        janela->NovoRegistro(&registros);
        EXPECT_EQ(vistos.join(u'\n').toStdString(), esperados.join(u'\n').toStdString());
    }
}

// Santander's forms as the user picks them on a stored record whose title carries a note typed
// for the electronic payment (not yet saved): the account credit makes the payee's bank Santander
// and names it after its box; a form that cannot send the note warns of it; the transfer takes
// the payee's bank back from the stored record.
TEST_F(JanelaFormasTest, SantanderChoiceTellsOfThePayeeBankAndTheTitlesNote)
{
    tituloCampos[QStringLiteral("OBSERVACAO_PAGFOR")] = QStringLiteral("PAGAR SO APOS CONFERENCIA");
    registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, codigo_banco_fornecedor, banco_credito"),
             QStringLiteral("33, '03', 341, 'ITAU UNIBANCO'"));
    struct Passo
    {
        const char *item;
        const char *mensagem;                   // "caption: text" shown by the choice, "" none
        const char *banco;                      // payee bank "code name" after it
        const char *titulo;                     // the caption of the sub-tab shown
    };
    const Passo escolhas[] = {
        {"Crédito em Conta Corrente",
         ".:: Somente Transferência Bancária ::.: Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco "
         "Santander para efetuar o pagamento!!",
         "33 BANCO SANTANDER", "Crédito em Conta Corrente"},
        {"Tributo - DARF Normal",
         ".:: Advertência ::.: Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite "
         "o envio.\r\nPor Favor verificar.",
         "341 ITAU UNIBANCO", "Tributos e Impostos SEM código de barras - Tributo - DARF Normal"},
        {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "", "341 ITAU UNIBANCO",
         "Transferências para outros bancos (DOC, TED CIP e TED STR)"},
    };
    QStringList vistos, esperados;
    passos = [&] {
        auto *combo = janela->findChild<widgets::DBComboBox *>(QStringLiteral("dbFormaLancamentoSantander"));
        auto *paginas = janela->findChild<QTabWidget *>(QStringLiteral("pgFormaLancSantander"));
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(paginas, nullptr);
        for (const Passo &p : escolhas) {
            const qsizetype antes = ui::dialogs().shown().size();
            const int item = combo->findText(QString::fromUtf8(p.item), Qt::MatchExactly);
            ASSERT_GE(item, 0) << p.item;
            combo->setCurrentIndex(item);
            emit combo->activated(item);
            QStringList mensagens;
            for (qsizetype i = antes; i < ui::dialogs().shown().size(); ++i)
                mensagens << ui::dialogs().shown().at(i).caption + QStringLiteral(": ") + ui::dialogs().shown().at(i).text;
            vistos << QStringLiteral("%1 | %2 | %3 %4 | %5").arg(QString::fromUtf8(p.item), mensagens.join(u'+'),
                                                                 campo("CODIGO_BANCO_FORNECEDOR"), campo("BANCO_CREDITO"),
                                                                 paginas->tabText(paginas->currentIndex()));
            esperados << QStringLiteral("%1 | %2 | %3 | %4").arg(QString::fromUtf8(p.item), QString::fromUtf8(p.mensagem),
                                                                 QString::fromUtf8(p.banco), QString::fromUtf8(p.titulo));
        }
        janela->B_Sair->click();
    };
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    alteraRegistro();
    EXPECT_EQ(vistos.join(u'\n').toStdString(), esperados.join(u'\n').toStdString());
}

// Citibank's account sub-tab names the record's branch each time it is shown: a stored cashier's
// cheque opens with its branch's city, a form that drops the branch empties it.
TEST_F(JanelaFormasTest, CitibankAccountSubTabNamesTheRecordsBranch)
{
    registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade, codigo_filial"),
             QStringLiteral("745, '073', 'Cheque administrativo', '016'"));
    QStringList cidades;
    passos = [&] {
        cidades << janela->lblFilialCitiBank->text();
        auto *combo = janela->findChild<widgets::DBComboBox *>(QStringLiteral("dbFormaLancamentoCtb"));
        ASSERT_NE(combo, nullptr);
        const int item = combo->findText(QStringLiteral("DOC COMPE"), Qt::MatchExactly);
        combo->setCurrentIndex(item);
        emit combo->activated(item);
        cidades << janela->lblFilialCitiBank->text() + QLatin1Char('/') + campo("CODIGO_FILIAL");
        janela->B_Sair->click();
    };
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    alteraRegistro();
    EXPECT_EQ(cidades.join(u'|').toStdString(), "RIBEIRÃO PRETO|/");
}

// A fixed list's form is chosen, never typed: keys that would write text leave the record's form
// and description alone, the arrow keys step to the next form and write it.
TEST_F(JanelaFormasTest, FixedListFormIsChosenNotTyped)
{
    registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade"),
             QStringLiteral("1, '01', 'Crédito em Conta Corrente'"));
    QStringList vistos;
    passos = [&] {
        auto *combo = janela->findChild<widgets::DBComboBox *>(QStringLiteral("dbFormaLancamento"));
        ASSERT_NE(combo, nullptr);
        combo->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(combo, QStringLiteral("xy"));
        QTest::keyClick(combo, Qt::Key_Backspace);
        combo->clearFocus();
        vistos << campo("MODALIDADE_PAGAMENTO") + QLatin1Char('|') + campo("DESCRICAO_MODALIDADE") + QLatin1Char('|')
                      + combo->currentText();
        combo->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(combo, Qt::Key_Down);
        vistos << campo("MODALIDADE_PAGAMENTO") + QLatin1Char('|') + campo("DESCRICAO_MODALIDADE");
        janela->B_Sair->click();
    };
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    alteraRegistro();
    EXPECT_EQ(vistos.join(u'\n').toStdString(),
              "01|Crédito em Conta Corrente|Crédito em Conta Corrente\n02|Crédito Administrativo");
}

// The paying bank given and left: a new record keeps a payee bank already given and takes the
// supplier's for an empty one; a stored record takes back its stored payee bank (else the
// supplier's); the payee bank's and the paying bank's names follow, and the paying bank's tab.
TEST_F(JanelaFormasTest, PayingBankLeftTakesThePayeeBankByItsFallBacks)
{
    struct Caso
    {
        const char *tag;
        bool novo;
        QVariant armazenado;                    // the stored record's payee bank
        QVariant digitado;                      // the payee bank in the record before the paying bank is left
        int pagador;
        const char *esperado;                   // "payee bank name|paying bank name|tab"
    };
    const Caso casos[] = {
        {"new-record-empty-takes-the-suppliers", true, {}, QVariant(), 341, "1 BANCO DO BRASIL|ITAU UNIBANCO|TabItau"},
        {"new-record-keeps-the-one-given", true, {}, 237, 341, "237 BRADESCO|ITAU UNIBANCO|TabItau"},
        {"stored-record-takes-its-stored-one", false, 341, 237, 356, "341 ITAU UNIBANCO|BANCO REAL|TabReal"},
        {"stored-record-without-one-takes-the-suppliers", false, QVariant(), 237, 1, "1 BANCO DO BRASIL|BANCO DO BRASIL|TabBrasil"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        if (!c.novo)
            registro(QStringLiteral("codigo_banco_modalidade, codigo_banco_fornecedor"),
                     QStringLiteral("745, %1").arg(c.armazenado.isNull() ? QStringLiteral("NULL") : c.armazenado.toString()));
        QString visto;
        passos = [&] {
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->setValue(c.digitado);
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(c.pagador);
            janela->bancoModalidadeExit();
            visto = QStringLiteral("%1 %2|%3|%4").arg(campo("CODIGO_BANCO_FORNECEDOR"), campo("BANCO_CREDITO"),
                                                     campo("BANCO_MODALIDADE"), abasVisiveis().join(u','));
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        if (c.novo)
            janela->NovoRegistro(&registros);
        else
            alteraRegistro();
        EXPECT_EQ(visto.toStdString(), c.esperado);
    }
}


// A stored slip payment opens with its field grid built from the record, on the bar code's fields,
// also after an earlier showing switched the slip entry to the typeable line.
TEST_F(JanelaFormasTest, StoredSlipOpensWithItsBarCodeFieldGrid)
{
    registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, codigo_banco_fornecedor, id_tipo_codbar, digito_codigo_barra"),
             QStringLiteral("1, '30', 1, 55001, '7'"));
    TF_Titulo_Pagar_Detalhe_Modalidade::PainelBoleto *painel = nullptr;
    for (auto &p : janela->paineisBoleto)
        if (p.entrada->banco->banco == 1)
            painel = &p;
    ASSERT_NE(painel, nullptr);
    QStringList grades[2];
    for (int vez = 0; vez < 2; ++vez) {
        passos = [&] {
            for (int i = 0; i < painel->grade->rowCount(); ++i)
                grades[vez] << painel->grade->item(i, 0)->text() + QLatin1Char('=') + painel->grade->item(i, 1)->text();
            if (vez == 0) {
                painel->entrada->leiaute->setItemIndex(1);
                janela->MontaGradeCamposBoleto();
            }
            janela->B_Sair->click();
        };
        alteraRegistro();
    }
    EXPECT_TRUE(grades[0].contains(QStringLiteral("DIGITO GERAL=7"))) << grades[0].join(u',').toStdString();
    EXPECT_EQ(grades[1], grades[0]);
}

// A new record of a look-up-list bank keeps the clearing house its form fixes, with the radio
// closed, also when the user picks the same form again; an account form that fixes none leaves
// the radio open and empty.
TEST_F(JanelaFormasTest, LookUpListNewRecordKeepsTheClearingHouseItsFormFixes)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *controle, *radio, *item;
        const char *compensacao;
        bool aberto;
    };
    const Caso casos[] = {
        {"sofisa-doc", 637, "cmbSofisaModalidade", "rgpSofisaCamaraCompensacao", "DOC", "700", false},
        {"sicoob-ted", 756, "DBLkC_ModalidadeSicoob", "cxDBRadioGroup28", "TED - Outra Titularidade", "018", false},
        {"banrisul-pix", 41, "cmbBanrisulModalidade", "rgpBanrisulCamaraCompensacao", "Transferências via PIX", "009", false},
        {"banrisul-credit", 41, "cmbBanrisulModalidade", "rgpBanrisulCamaraCompensacao", "Crédito em Conta Corrente", "", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        QStringList vistos;
        passos = [&] {
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(c.banco);
            janela->bancoModalidadeExit();
            auto *combo = janela->findChild<widgets::DBLookupComboBox *>(QString::fromLatin1(c.controle));
            auto *radio = janela->findChild<QWidget *>(QString::fromLatin1(c.radio));
            ASSERT_NE(combo, nullptr);
            ASSERT_NE(radio, nullptr);
            const int item = combo->findText(QString::fromUtf8(c.item), Qt::MatchExactly);
            ASSERT_GE(item, 0);
            for (int vez = 0; vez < 2; ++vez) {
                combo->setCurrentIndex(item);
                emit combo->activated(item);
                vistos << campo("CODIGO_COMPENSACAO") + (radio->isEnabled() ? QStringLiteral("|open") : QStringLiteral("|closed"));
            }
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        janela->NovoRegistro(&registros);
        const QString esperado = QString::fromLatin1(c.compensacao) + (c.aberto ? QStringLiteral("|open") : QStringLiteral("|closed"));
        EXPECT_EQ(vistos, (QStringList{esperado, esperado}));
    }
}

// A new Banrisul record changing from a slip to an account form starts the account clean: the
// slip's bar-code type and labels are cleared and its field grid closed.
TEST_F(JanelaFormasTest, BanrisulNewAccountFormAfterASlipClosesTheSlipsFieldGrid)
{
    QStringList vistos;
    passos = [&] {
        registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(41);
        janela->bancoModalidadeExit();
        auto *combo = janela->findChild<widgets::DBLookupComboBox *>(QStringLiteral("cmbBanrisulModalidade"));
        ASSERT_NE(combo, nullptr);
        TF_Titulo_Pagar_Detalhe_Modalidade::PainelBoleto *painel = nullptr;
        for (auto &p : janela->paineisBoleto)
            if (p.entrada->banco->banco == 41)
                painel = &p;
        ASSERT_NE(painel, nullptr);
        registros.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->setValue(1);
        for (const char *item : {"Liquidação de Títulos do Próprio Banco", "Crédito em Conta Corrente"}) {
            const int i = combo->findText(QString::fromUtf8(item), Qt::MatchExactly);
            ASSERT_GE(i, 0);
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            vistos << QStringLiteral("%1|%2|%3").arg(campo("ID_TIPO_CODBAR"), painel->descricaoTipo->text(),
                                                     QString::number(painel->grade->rowCount() > 0));
        }
        janela->B_Sair->click();
    };
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    janela->NovoRegistro(&registros);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("55001|BOLETO PADRAO BB|1"), QStringLiteral("||0")}));
}
