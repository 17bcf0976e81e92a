// The payee's account on the modality window's bank tabs: the account's bank as each bank's
// layout treats an empty or unregistered bank, and the locks of a payee that is the title's
// favored party.
#include "JanelaModalidadeFixture.h"

#include "platform/widgets/Edits.h"
#include "support/DeadControls.h"

using namespace modalidade;

class JanelaFavorecidoTest : public JanelaModalidadeTest
{
protected:
    TF_Titulo_Pagar_Detalhe_Modalidade::PainelFavorecido *painel(int banco, bool cnab240 = false)
    {
        for (auto &p : janela->paineisFavorecido)
            if (p.banco == banco && p.cnab240 == cnab240)
                return &p;
        return nullptr;
    }
};

TEST_F(JanelaFavorecidoTest, AccountBankNamesItsBankAsEachLayoutSays)
{
    session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237"));
    const QString bancoDoBrasil = session->value(QStringLiteral("SELECT nome FROM kelmo_fin.banco WHERE codigo_banco = 1")).toString();
    struct Caso
    {
        const char *tag;
        int bancoModalidade;
        QVariant bancoConta;
        QString nome;                           // BANCO_CREDITO afterwards; "<null>" when empty
        const char *mensagem;
        const char *compensacao;                // CODIGO_COMPENSACAO afterwards
    };
    const Caso casos[] = {
        {"banrisul-unregistered-refused", 41, 9999, QStringLiteral("<null>"), "Banco do Fornecedor não Localizado! Por favor, verifique!", "018"},
        {"itau-unregistered-empty-name", 341, 9999, QStringLiteral("<null>"), "", "018"},
        {"bradesco-cnab240-unregistered-said", 237, 9999, QStringLiteral("<null>"), "Banco não encontrado. Verifique!", "018"},
        {"brasil-own-bank-clears-clearing", 1, 1, bancoDoBrasil, "", ""},
        {"santander-empty-clears-name", 33, QVariant(), QStringLiteral("<null>"), "", "018"},
        {"sicoob-empty-keeps-name", 756, QVariant(), QStringLiteral("ANTIGO"), "", "018"},
    };
    for (const Caso &c : casos) {
        QString nome, mensagem;
        passos = [&] {
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->setValue(c.bancoModalidade);
            janela->bancoModalidadeExit();
            registros.fieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->setValue(QStringLiteral("018"));
            registros.fieldByName(QStringLiteral("BANCO_CREDITO"))->setValue(QStringLiteral("ANTIGO"));
            registros.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->setValue(c.bancoConta);
            auto *p = painel(c.bancoModalidade, c.bancoModalidade == 237);
            ASSERT_NE(p, nullptr) << c.tag;
            const qsizetype antes = ui::dialogs().shown().size();
            p->bancoConta->onExit(p->bancoConta);
            const db::Field *f = registros.fieldByName(QStringLiteral("BANCO_CREDITO"));
            nome = f->isNull() ? QStringLiteral("<null>") : f->asString();
            mensagem = ui::dialogs().shown().size() > antes ? ui::dialogs().shown().last().text : QString();
            EXPECT_EQ(campo("CODIGO_COMPENSACAO"), QString::fromLatin1(c.compensacao)) << c.tag;
            janela->B_Sair->click();
        };
        ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
        janela->NovoRegistro(&registros);
        EXPECT_EQ(nome, c.nome) << c.tag;
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.tag;
    }
}

// A favored party fixes the payee: its edits are read-only and the bank searches disabled; a title
// without one, shown next in the same window, finds them open again.
TEST_F(JanelaFavorecidoTest, FavoredPartyLocksThePayeeForItsTitleOnly)
{
    QStringList estados;
    passos = [&] {
        auto *p = painel(341);
        auto *conta = janela->findChild<QWidget *>(QStringLiteral("edtCONTA_CORRENTE_FORNECEDORTabItau"));
        ASSERT_NE(conta, nullptr);
        estados << QStringLiteral("%1/%2/%3/%4")
                       .arg(dynamic_cast<widgets::DBEdit *>(conta)->controlReadOnly())
                       .arg(p->bancoConta->controlReadOnly())
                       .arg(p->pesquisaBanco->isEnabled())
                       .arg(janela->B_AtualizaCadForn->isEnabled());
        if (favorecido.toInt() == 0)
            EXPECT_EQ(testsupport::deadControls(janela), QStringList());
        janela->B_Sair->click();
    };
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo); });
    favorecido = 5;
    janela->NovoRegistro(&registros);
    favorecido = 0;
    janela->NovoRegistro(&registros);
    EXPECT_EQ(estados, (QStringList{QStringLiteral("1/1/0/0"), QStringLiteral("0/0/1/1")}));
}
