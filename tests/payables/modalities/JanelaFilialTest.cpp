// Citibank's branch on the modality window: the city of a code from the constant branch list on
// the stand-in, and the branch panel of the cashier's-cheque form with its search and exit.
#include "JanelaModalidadeFixture.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "payables/modalities/FiliaisCitibank.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "support/DeadControls.h"

#include <QLabel>
#include <QTest>

using namespace modalidade;

class JanelaFilialTest : public JanelaModalidadeTest
{
};

TEST_F(JanelaFilialTest, BranchCodeGivesItsCityOrNothing)
{
    struct Caso
    {
        QVariant codigo;
        const char *cidade;
    };
    const Caso casos[] = {
        {QStringLiteral("010"), "CURITUBA"},
        {QStringLiteral("016"), "RIBEIRÃO PRETO"},
        {QStringLiteral("999"), ""},
        {QStringLiteral("10"), ""},                              // codes are texts: no number match
        {QStringLiteral("001' OR '1'='1"), ""},                  // a bound value, never part of the text
        {QString(), ""},
        {QVariant(), ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(cidadeFilialCitibank(c.codigo), QString::fromUtf8(c.cidade)) << c.codigo.toString().toStdString();
}

// The cashier's-cheque form shows the branch panel; the search writes the chosen code, leaving the
// edit names its city, an unknown code blanks it, and the code chosen is what the record stores.
TEST_F(JanelaFilialTest, ChequeFormSearchesTheBranchAndNamesItsCity)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                                 " valor, codigo_banco_modalidade, modalidade_pagamento) VALUES (958012, 958001, 100, 745, '073')"));
    registros.close();
    abre();
    bool painelVisivel = false;
    QString cidade, desconhecida;
    passos = [&] {
        ui::dialogs().setModalHandler([](QWidget *w) {
            if (auto *p = qobject_cast<TF_PesquisaGlobal *>(w)) {
                ASSERT_TRUE(p->Query.locate(QStringLiteral("Código"), QStringLiteral("016")));
                p->B_OKClick();
            }
        });
        painelVisivel = janela->findChild<QWidget *>(QStringLiteral("pnlFilialCCCtb"))->isVisible();
        QTest::keyClick(janela->dbeFilialCitiBank, Qt::Key_F3);
        janela->dbeFilialCitiBank->onExit(janela->dbeFilialCitiBank);
        cidade = janela->lblFilialCitiBank->text();
        EXPECT_EQ(testsupport::deadControls(janela), QStringList());
        registros.fieldByName(QStringLiteral("CODIGO_FILIAL"))->setValue(QStringLiteral("999"));
        janela->dbeFilialCitiBank->onExit(janela->dbeFilialCitiBank);
        desconhecida = janela->lblFilialCitiBank->text();
        registros.fieldByName(QStringLiteral("CODIGO_FILIAL"))->setValue(QStringLiteral("016"));
        janela->B_Grava->click();
    };
    ASSERT_TRUE(registros.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 958012));
    janela->AlteraRegistro(&registros);
    EXPECT_TRUE(painelVisivel);
    EXPECT_EQ(cidade, QStringLiteral("RIBEIRÃO PRETO"));
    EXPECT_EQ(desconhecida, QString());
    EXPECT_EQ(session->value(QStringLiteral("SELECT codigo_filial FROM kelmo_fin.titulo_pagar_modalidade"
                                            " WHERE id_titulo_pagar_modalidade = 958012")).toString(),
              QStringLiteral("016"));
}

// Each showing names the branch of the record shown: the window is shown again for other records,
// and a record without a branch finds no city left from the one before.
TEST_F(JanelaFilialTest, EachShowingNamesTheStoredBranch)
{
    QStringList cidades;
    passos = [&] {
        cidades << janela->lblFilialCitiBank->text();
        janela->B_Sair->click();
    };
    for (const char *filial : {"'016'", "NULL"}) {
        registro(QStringLiteral("codigo_banco_modalidade, modalidade_pagamento, codigo_filial"),
                 QStringLiteral("745, '073', %1").arg(QLatin1String(filial)));
        alteraRegistro();
    }
    EXPECT_EQ(cidades, (QStringList{QStringLiteral("RIBEIRÃO PRETO"), QString()}));
}
