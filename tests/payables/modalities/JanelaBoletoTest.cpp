// The slip part of a bank tab in the modality window: the slip's bank and its default bar-code
// type, the type's field grid, the searches, and the banks whose code needs the slip's bank.
#include "JanelaModalidadeFixture.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "platform/widgets/Edits.h"
#include "support/DeadControls.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTest>

using namespace modalidade;

namespace {

const QString kCodigo = QStringLiteral("00193373700000001000500940144816060680935031");
const QString kLinha = QStringLiteral("00190500954014481606906809350314337370000000100");
const QString kCodigoIncorreto =
    QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
const QString kLinhaIncorreta = QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");

} // namespace

class JanelaBoletoTest : public JanelaModalidadeTest
{
protected:
    void cleanUp() override
    {
        JanelaModalidadeTest::cleanUp();
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.config_boleto WHERE codigo_banco IN (9552, 9553)"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.tipo_codbar WHERE codigo_banco IN (9552, 9553)"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.banco WHERE codigo_banco IN (9552, 9553)"));
    }
    void SetUp() override
    {
        JanelaModalidadeTest::SetUp();
        if (!session)
            return;
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico)"
                                     " VALUES (9552, 'BANCO SLIP TESTE', 'PAGFOR'), (9553, 'BANCO SLIP SEM PADRAO', NULL)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.tipo_codbar (id_tipo_codbar, descricao, codigo_banco, codigo_barra_padrao)"
                                     " VALUES (955201, 'COBRANCA SIMPLES', 9552, 0), (955202, 'COBRANCA PADRAO', 9552, 1),"
                                     " (955301, 'OUTRO BANCO', 9553, 0)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.config_boleto (ordem, tipo, nome_campo, posicao, tamanho, id_tipo_codbar,"
                                     " codigo_banco, descricao) VALUES (1, 0, 'CODIGO_BANCO', 1, 3, 955202, 9552, 'Banco'),"
                                     " (2, 0, 'VALOR_DOCUMENTO', 10, 10, 955202, 9552, 'Valor'),"
                                     " (3, 0, 'NOSSO_NUMERO', 20, 25, 955202, 9552, 'Nosso Número'),"
                                     " (4, 1, 'NOSSO_NUMERO', 22, 10, 955202, 9552, 'Nosso Número')"));
    }
    TF_Titulo_Pagar_Detalhe_Modalidade::PainelBoleto *painel(int banco)
    {
        for (auto &p : janela->paineisBoleto)
            if (p.entrada->banco->banco == banco)
                return &p;
        return nullptr;
    }
    // The record paid by Banco do Brasil under modality "31": the slip part of its tab.
    TF_Titulo_Pagar_Detalhe_Modalidade::PainelBoleto *pagaPeloBB()
    {
        registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(1);
        registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QStringLiteral("31"));
        janela->bancoModalidadeExit();
        return painel(1);
    }
    QStringList grade(const TF_Titulo_Pagar_Detalhe_Modalidade::PainelBoleto &p) const
    {
        QStringList linhas;
        for (int i = 0; i < p.grade->rowCount(); ++i)
            linhas << p.grade->item(i, 0)->text() + QLatin1Char('=') + p.grade->item(i, 1)->text();
        return linhas;
    }
    QString ultimaMensagem(qsizetype antes) const
    {
        return ui::dialogs().shown().size() > antes ? ui::dialogs().shown().last().text : QString();
    }
};

// Leaving the slip's bank: a bank other than the last one brings its default type, the same bank
// keeps the type chosen, a bank without a default keeps the type; no bank stops at the warning.
TEST_F(JanelaBoletoTest, SlipBankBringsItsDefaultTypeAndTheTypeItsFieldGrid)
{
    struct Passo
    {
        const char *tag;
        QVariant banco;
        QVariant tipoAntes;                     // written before leaving the edit; invalid: kept
        const char *nomeBanco;
        int tipo;
        const char *descricaoTipo;
        const char *mensagem;
    };
    const Passo passos_[] = {
        {"no-bank-warns", QVariant(), QVariant(), "", 0, "", "Informe o banco do fornecedor/pagamento para continuar!"},
        {"new-bank-takes-its-default", 9552, QVariant(), "BANCO SLIP TESTE", 955202, "COBRANCA PADRAO", ""},
        {"same-bank-keeps-the-chosen-type", 9552, 955201, "BANCO SLIP TESTE", 955201, "COBRANCA SIMPLES", ""},
        {"bank-without-default-keeps-the-type", 9553, QVariant(), "BANCO SLIP SEM PADRAO", 955201, "", ""},
        {"back-to-the-first-bank-defaults-again", 9552, QVariant(), "BANCO SLIP TESTE", 955202, "COBRANCA PADRAO", ""},
    };
    QStringList vistos, esperados, grades;
    passos = [&] {
        registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(1);
        registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QStringLiteral("31"));
        janela->bancoModalidadeExit();
        EXPECT_EQ(testsupport::deadControls(janela), QStringList());
        TF_Titulo_Pagar_Detalhe_Modalidade::PainelBoleto *p = painel(1);
        ASSERT_NE(p, nullptr);
        for (const Passo &passo : passos_) {
            const qsizetype antes = ui::dialogs().shown().size();
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->setValue(passo.banco);
            if (passo.tipoAntes.isValid())
                registros.fieldByName(QStringLiteral("ID_TIPO_CODBAR"))->setValue(passo.tipoAntes);
            p->banco->onExit(p->banco);                     // the user leaves the edit
            vistos << QStringLiteral("%1|%2|%3|%4|%5").arg(QString::fromLatin1(passo.tag), p->nomeBanco->text(),
                                                          QString::number(registros.fieldByName(QStringLiteral("ID_TIPO_CODBAR"))->asInteger()),
                                                          p->descricaoTipo->text(), ultimaMensagem(antes));
            esperados << QStringLiteral("%1|%2|%3|%4|%5").arg(QString::fromLatin1(passo.tag), QString::fromUtf8(passo.nomeBanco),
                                                             QString::number(passo.tipo), QString::fromUtf8(passo.descricaoTipo),
                                                             QString::fromUtf8(passo.mensagem));
        }
        grades << grade(*p).join(QLatin1Char(';'));
        p->entrada->codigo->setText(kCodigo);
        janela->codigoBoletoEnter(*p->entrada);
        grades << grade(*p).join(QLatin1Char(';'));
        // A value the grid has not handed over yet reaches the record when it is posted.
        p->grade->setFocus(Qt::OtherFocusReason);           // leaving the bank edit rebuilds the grid
        {
            const QSignalBlocker trava(p->grade);
            p->grade->item(1, 1)->setText(QStringLiteral("1000"));
        }
        p->grade->item(2, 1)->setText(QStringLiteral("NOSSO-1"));   // a user's edit, at once
        grades << campo("NOSSO_NUMERO");
        janela->B_Grava->click();
    };
    janela->NovoRegistro(&registros);
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(grades, (QStringList{QStringLiteral("Banco= ;Valor=0;Nosso Número= "),
                                   QStringLiteral("Banco=1;Valor=1;Nosso Número=0500940144816060680935031"),
                                   QStringLiteral("NOSSO-1")}));
    EXPECT_EQ(armazenado("valor_documento").toDouble(), 1000.0) << "the grid's value copied before the post";
    EXPECT_EQ(armazenado("nosso_numero").toString(), QStringLiteral("NOSSO-1"));
    EXPECT_EQ(armazenado("id_tipo_codbar").toInt(), 955202);
}

// The searches of the paying bank (banks that take payment files only), of the slip's bank and
// of its type put the chosen code into the record and leave the edit; the banks whose code needs
// the slip's bank refuse a code without it.
TEST_F(JanelaBoletoTest, SearchesFillTheRecordAndACodeNeedsTheSlipBankFirst)
{
    QStringList escolhas;
    QString mensagem;
    int listados = -1;
    QString tipoSemBanco;
    ui::dialogs().setModalHandler([&](QWidget *w) {
        if (w == janela) {
            activate(w);
            int f3 = Qt::Key_F3;
            janela->edtBancoModalidade->onKeyDown(janela->edtBancoModalidade, f3, Qt::NoModifier);
            escolhas << campo("CODIGO_BANCO_MODALIDADE") << campo("BANCO_MODALIDADE");
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(756);
            registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QStringLiteral("30"));
            janela->bancoModalidadeExit();
            TF_Titulo_Pagar_Detalhe_Modalidade::PainelBoleto *p = painel(756);
            // the form's set-up ran the slip bank's exit on the payee's bank: no slip bank, no type
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->clear();
            registros.fieldByName(QStringLiteral("ID_TIPO_CODBAR"))->clear();
            p->entrada->codigo->setText(kCodigo);
            const qsizetype antes = ui::dialogs().shown().size();
            p->entrada->codigo->onExit(p->entrada->codigo);
            mensagem = ultimaMensagem(antes);
            p->pesquisaTipo->click();                       // no slip bank: no look-up, its edit to fill
            tipoSemBanco = QStringLiteral("%1|%2").arg(campo("ID_TIPO_CODBAR"),
                                                      janela->focusWidget() == p->banco ? u"banco" : u"outro");
            p->pesquisaBanco->click();
            escolhas << campo("CODIGO_BANCO_FORNECEDOR") << p->nomeBanco->text() << campo("ID_TIPO_CODBAR");
            registros.fieldByName(QStringLiteral("ID_TIPO_CODBAR"))->clear();
            f3 = Qt::Key_F3;
            p->tipo->onKeyDown(p->tipo, f3, Qt::NoModifier);
            escolhas << campo("ID_TIPO_CODBAR") << p->descricaoTipo->text() << p->pesquisaTipo->toolTip();
            janela->B_Sair->click();
        } else if (auto *pesquisa = qobject_cast<TF_PesquisaGlobal *>(w)) {
            const QString sql = pesquisa->Query.sql().join(QLatin1Char(' '));
            pesquisa->Word_Search->setText(sql.contains(QStringLiteral("TIPO_CODBAR")) ? QStringLiteral("SIMPLES")
                                           : sql.contains(QStringLiteral("REMESSA"))   ? QStringLiteral("BANCO SLIP")
                                                                                       : QStringLiteral("SLIP TESTE"));
            pesquisa->B_Pesquisa->click();
            if (sql.contains(QStringLiteral("REMESSA")))
                listados = pesquisa->Query.recordCount();
            pesquisa->B_OKClick();
        }
    });
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    janela->NovoRegistro(&registros);
    EXPECT_EQ(mensagem, QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"));
    EXPECT_EQ(listados, 1) << "a bank without payment files is not offered";
    EXPECT_EQ(tipoSemBanco, QStringLiteral("|banco"));
    EXPECT_EQ(escolhas, (QStringList{QStringLiteral("9552"), QStringLiteral("BANCO SLIP TESTE"),
                                     QStringLiteral("9552"), QStringLiteral("BANCO SLIP TESTE"), QStringLiteral("955202"),
                                     QStringLiteral("955201"), QStringLiteral("COBRANCA SIMPLES"), QStringLiteral("Pesquisa Banco")}));
}


// A slip code on Banco do Brasil's tab as the user gives it, with real keys: Enter checks the code
// of a checked modality before it spreads it and then moves on; a refused code is said once,
// spreads nothing and keeps the focus; leaving the edit checks, and spreads in line layout only.
TEST_F(JanelaBoletoTest, SlipCodeIsCheckedBeforeAnythingIsSpread)
{
    QString digitoErrado = kCodigo, geralErrado = kLinha, campoErrado = kLinha;
    digitoErrado[4] = u'6';
    geralErrado[32] = u'1';
    campoErrado[9] = u'0';
    enum Saida { Enter, Sai };
    struct Caso
    {
        const char *tag;
        const char *modalidade;
        int leiaute;
        QString codigo;
        Saida saida;
        QString mensagem;                       // the only message shown, empty when none
        QString nossoNumero;                    // spread into NOSSO_NUMERO
        bool focoFica;                          // the focus stays in the code edit
        int banco = 1;                          // the paying bank
    };
    const QString comBrancos = u' ' + kCodigo + u' ';
    const Caso casos[] = {
        {"bar-code-enter-spreads-and-moves-on", "31", 0, kCodigo, Enter, {}, kCodigo.mid(19), false},
        {"bar-code-wrong-digit-enter-said-once", "31", 0, digitoErrado, Enter, kCodigoIncorreto, {}, true},
        {"bar-code-wrong-digit-left", "31", 0, digitoErrado, Sai, kCodigoIncorreto, {}, true},
        {"bar-code-left-spreads-nothing", "31", 0, kCodigo, Sai, {}, {}, false},
        {"unchecked-modality-spreads-unchecked", "01", 0, digitoErrado, Enter, {}, digitoErrado.mid(19), false},
        {"line-left-spreads", "30", 1, kLinha, Sai, {}, kLinha.mid(21, 10), false},
        {"line-general-digit-not-checked", "30", 1, geralErrado, Sai, {}, kLinha.mid(21, 10), false},
        {"line-field-digit-wrong-enter", "30", 1, campoErrado, Enter, kLinhaIncorreta, {}, true},
        {"bang-never-spread", "01", 1, QStringLiteral("!"), Enter, {}, {}, false},
        // Citibank takes its code without the blanks around it, at Enter and on leaving alike
        {"citibank-blanks-trimmed-enter", "081", 0, comBrancos, Enter, {}, kCodigo.mid(19), false, 745},
        {"citibank-blanks-trimmed-left", "081", 0, comBrancos, Sai, {}, {}, false, 745},
    };
    QStringList vistos, esperados;
    passos = [&] {
        TF_Titulo_Pagar_Detalhe_Modalidade::PainelBoleto *p = nullptr;
        for (const Caso &c : casos) {
            if (!p || p->entrada->banco->banco != c.banco) {
                registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(c.banco);
                janela->bancoModalidadeExit();
                p = painel(c.banco);
                ASSERT_NE(p, nullptr);
                registros.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->setValue(9552);
                p->banco->onExit(p->banco);                 // brings type 955202 and its fields
            }
            widgets::Edit *edit = p->entrada->codigo;
            registros.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QString::fromLatin1(c.modalidade));
            registros.fieldByName(QStringLiteral("NOSSO_NUMERO"))->clear();
            p->entrada->leiaute->setItemIndex(c.leiaute);
            edit->setFocus(Qt::OtherFocusReason);
            edit->clear();
            QTest::keyClicks(edit, c.codigo);
            const qsizetype antes = ui::dialogs().shown().size();
            if (c.saida == Enter)
                QTest::keyClick(edit, Qt::Key_Return);
            else
                p->grade->setFocus(Qt::OtherFocusReason);   // the mouse elsewhere
            QStringList mensagens;
            for (qsizetype i = antes; i < ui::dialogs().shown().size(); ++i)
                mensagens << ui::dialogs().shown().at(i).text;
            vistos << QStringLiteral("%1|%2|%3|%4").arg(QString::fromLatin1(c.tag), mensagens.join(u'+'), campo("NOSSO_NUMERO"),
                                                       QApplication::focusWidget() == edit ? u"fica" : u"sai");
            esperados << QStringLiteral("%1|%2|%3|%4").arg(QString::fromLatin1(c.tag), c.mensagem, c.nossoNumero,
                                                          c.focoFica ? u"fica" : u"sai");
        }
        janela->B_Sair->click();
    };
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    janela->NovoRegistro(&registros);
    EXPECT_EQ(vistos, esperados);
}

// A slip code edit takes 47 typed characters; a pasted code arrives whole and is checked whole:
// longer than can be typed it is taken back with the layout's length message, never cut to fit.
// A line one short of its length gets the length message too, not the check-digit one.
TEST_F(JanelaBoletoTest, PastedCodesAreCheckedWholeAndNeverCut)
{
    const QString tamanhoLinha = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
    const QString tamanhoCodigo = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    enum Como { Digita, Cola, ColaNoFim };
    struct Caso
    {
        const char *tag;
        int leiaute;
        QString antes;                          // the edit's text before
        Como como;
        QString texto;                          // typed or pasted
        bool sai;                               // the user then leaves the edit
        QString mensagem;                       // the messages shown, empty when none
        QString depois;                         // the edit's text afterwards
    };
    const Caso casos[] = {
        {"typing-stops-at-47", 1, {}, Digita, kLinha + QStringLiteral("99"), false, {}, kLinha},
        {"pasted-line-at-the-limit-kept", 1, QStringLiteral("123"), Cola, kLinha, true, {}, kLinha},
        {"pasted-line-one-over-taken-back", 1, QStringLiteral("123"), Cola, kLinha + u'9', false, tamanhoLinha, QStringLiteral("123")},
        {"paste-making-the-text-over-long", 1, QStringLiteral("00"), ColaNoFim, kLinha, false, tamanhoLinha, QStringLiteral("00")},
        {"pasted-bar-code-over-long", 0, {}, Cola, kCodigo + QStringLiteral("0000"), false, tamanhoCodigo, {}},
        {"line-one-short-left", 1, {}, Digita, kLinha.left(46), true, tamanhoLinha, kLinha.left(46)},
        {"bar-code-one-over-left", 0, {}, Cola, kCodigo + u'0', true, tamanhoCodigo, kCodigo + u'0'},
    };
    QStringList vistos, esperados;
    passos = [&] {
        TF_Titulo_Pagar_Detalhe_Modalidade::PainelBoleto *p = pagaPeloBB();
        ASSERT_NE(p, nullptr);
        registros.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->setValue(9552);
        p->banco->onExit(p->banco);
        widgets::Edit *edit = p->entrada->codigo;
        for (const Caso &c : casos) {
            p->entrada->leiaute->setItemIndex(c.leiaute);
            edit->setFocus(Qt::OtherFocusReason);
            edit->setText(c.antes);
            const qsizetype antes = ui::dialogs().shown().size();
            if (c.como == Digita) {
                QTest::keyClicks(edit, c.texto);
            } else {
                QApplication::clipboard()->setText(c.texto);
                if (c.como == Cola)
                    edit->selectAll();
                else
                    edit->end(false);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            }
            if (c.sai)
                p->grade->setFocus(Qt::OtherFocusReason);
            QStringList mensagens;
            for (qsizetype i = antes; i < ui::dialogs().shown().size(); ++i)
                mensagens << ui::dialogs().shown().at(i).text;
            vistos << QStringLiteral("%1|%2|%3").arg(QString::fromLatin1(c.tag), mensagens.join(u'+'), edit->text());
            esperados << QStringLiteral("%1|%2|%3").arg(QString::fromLatin1(c.tag), c.mensagem, c.depois);
        }
        janela->B_Sair->click();
    };
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    janela->NovoRegistro(&registros);
    EXPECT_EQ(vistos, esperados);
}

// A save with a refused slip code still in the edit stops at the message: nothing is stored and
// the code stays typed in the edit for the user to mend.
TEST_F(JanelaBoletoTest, SaveWithARefusedCodeInTheEditStopsAtItsMessage)
{
    QString digitoErrado = kCodigo;
    digitoErrado[4] = u'6';
    QString mensagem, texto;
    bool aberta = false;
    passos = [&] {
        TF_Titulo_Pagar_Detalhe_Modalidade::PainelBoleto *p = pagaPeloBB();
        ASSERT_NE(p, nullptr);
        p->entrada->codigo->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(p->entrada->codigo, digitoErrado);
        const qsizetype antes = ui::dialogs().shown().size();
        janela->B_Grava->click();
        mensagem = ultimaMensagem(antes);
        aberta = janela->isVisible() && registros.isEditing();
        texto = p->entrada->codigo->text();
        janela->B_Sair->click();
    };
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    janela->NovoRegistro(&registros);
    EXPECT_EQ(mensagem, kCodigoIncorreto);
    EXPECT_TRUE(aberta) << "the refused code kept the window open on the record";
    EXPECT_EQ(texto, digitoErrado);
    EXPECT_TRUE(db::isNull(armazenado("id_titulo_pagar_modalidade"))) << "nothing was stored";
}
