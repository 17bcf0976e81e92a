// Reclassification of the stand-in's weighed lot and the check of its dead-animal counts: each
// refusal's message, the inclusive class bounds, and what a failure midway leaves written.

#include "purchase_orders/weighings/ConferenciaMortosLote.h"
#include "purchase_orders/weighings/ReclassificacaoPesagens.h"

#include "platform/db/DatabaseError.h"
#include "support/QtApp.h"
#include "weighing/slips/LotePesado.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace lote_pesado;

namespace {

constexpr qint64 mortoViagem = 9600004, mortoSequestro = 9600005;

// The company's parameters name the two death typifications; the fourth carcass died in
// transport, the fifth in sequestration; the pen received 5 heads and 1 dead on arrival.
class Reclassificacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        session = std::make_unique<testdb::Session>();
        fixture = std::make_unique<LotePesado>(*session);
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.parametros WHERE codigo_empresa = 96"));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.parametros (codigo_empresa, tipificacao_mortos, tipificacao_sequestro, "
                                     "utiliza_desclassificacao_banda) VALUES (96, %1, %2, 1)").arg(mortoViagem).arg(mortoSequestro));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao) "
                                     "VALUES (%1, 'V', 'MORTO VIAGEM'), (%2, 'S', 'MORTO SEQUESTRO')").arg(mortoViagem).arg(mortoSequestro));
        session->exec(QStringLiteral("UPDATE kelmo_pec.carcaca_pesagem SET id_tipificacao_gado = %1 WHERE id_carcaca_pesagem = 9600014")
                          .arg(mortoViagem));
        session->exec(QStringLiteral("UPDATE kelmo_pec.carcaca_pesagem SET id_tipificacao_gado = %1 WHERE id_carcaca_pesagem = 9600015")
                          .arg(mortoSequestro));
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate_curral SET quantidade = 5, quantidade_morto = 1 "
                                     "WHERE id_lote_abate_curral = 9600001"));
    }
    void TearDown() override
    {
        if (session)
            session->exec(QStringLiteral("DELETE FROM kelmo_pec.parametros WHERE codigo_empresa = 96"));
        fixture.reset();
        session.reset();
        QLocale::setDefault(QLocale::c());
    }
    QVariant valor(const QString &sql) { return session->value(sql); }

    std::unique_ptr<testdb::Session> session;
    std::unique_ptr<LotePesado> fixture;
};

PesagemReclassificada pesagem(qint64 id, qint64 especie, const char *descricao, double peso)
{
    PesagemReclassificada p;
    p.idCarcacaPesagem = id;
    p.especie = especie;
    p.descricaoEspecie = QString::fromLatin1(descricao);
    p.tipificacaoA = qint64(9600002);
    p.qualidadeA = qint64(9600002);
    p.tipificacaoB = qint64(9600001);
    p.qualidadeB = qint64(9600001);
    p.pesoTotal = peso;
    return p;
}

TEST(ReclassificacaoCampos, eachMissingGradingHasItsMessageAndSideBOnlyWhenGraded)
{
    struct Caso { const char *tag; int vazio; bool bandaB; const char *mensagem; };
    const Caso casos[] = {
        {"species", 0, false, "Espécie é um campo obrigatório. Por favor, verifique!"},
        {"typification-a", 1, false, "Tipificação é um campo obrigatório. Por favor, verifique!"},
        {"quality-a", 2, false, "Qualidade é um campo obrigatório. Por favor, verifique!"},
        {"typification-b", 3, true, "Tipificação é campo obrigatório. Por favor, verifique!"},
        {"quality-b", 4, true, "Qualidade é um campo obrigatório. Por favor, verifique!"},
        {"side-b-hidden-not-checked", 3, false, ""},
        {"complete", -1, true, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        PesagemReclassificada p = pesagem(1, 1, "1-BOI", 250);
        QVariant *campos[] = {&p.especie, &p.tipificacaoA, &p.qualidadeA, &p.tipificacaoB, &p.qualidadeB};
        if (c.vazio >= 0)
            *campos[c.vazio] = QVariant();
        EXPECT_EQ(reclassificacao::campoObrigatorioFaltando(p, c.bandaB), QString::fromUtf8(c.mensagem));
    }
}

TEST_F(Reclassificacao, classIsTheActiveOneWhoseInclusiveRangeHoldsTheWeight)
{
    EXPECT_EQ(reclassificacao::classificacao(pesagem(0, boi, "9600001-BOI GORDO", 240), empresa), 9600001);
    EXPECT_EQ(reclassificacao::classificacao(pesagem(0, boi, "9600001-BOI GORDO", 239.99), empresa), 9600003);
    try {
        reclassificacao::classificacao(pesagem(0, suino, "9600003-SUINO", 90.5), empresa);
        FAIL() << "a species without classes has no class";
    } catch (const db::Error &e) {
        EXPECT_STREQ(e.what(), "Atenção! Classificação Pesagem não localizada! Espécie: 9600003-SUINO Peso: 90,5 Empresa: 96");
    }
    EXPECT_TRUE(reclassificacao::utilizaBandaB(empresa));
}

// The first weighing becomes a cow, so its class comes from the cow's table; the second has a
// species without classes: it fails and stays as it was, the first stays written.
TEST_F(Reclassificacao, eachWeighingIsWrittenInItsOwnTransactionWithItsSlaughterRecord)
{
    session->exec(QStringLiteral("UPDATE kelmo_pec.registro_abate SET id_carcaca_pesagem = 9600011 WHERE id_registro_abate = 9600001"));
    const QList<PesagemReclassificada> pesagens{pesagem(9600011, vaca, "9600002-VACA", 250.5),
                                                pesagem(9600012, suino, "9600003-SUINO", 222.5)};
    try {
        reclassificacao::grava(pesagens, empresa, false);
        ADD_FAILURE() << "the second weighing has no class";
    } catch (const db::Error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Espécie: 9600003-SUINO"))) << QString::fromUtf8(e.what()).toStdString();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('/', id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado, "
                                   "id_qualidade_carcaca, NVL(id_tipificacao_gado_b, 0), modificado) "
                                   "FROM kelmo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 9600011")).toString(),
              QStringLiteral("9600002/9600002/9600002/9600002/0/1"));   // side B hidden: left as it was
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('/', id_especie, id_tipificacao, id_qualidade) FROM kelmo_pec.registro_abate "
                                   "WHERE id_carcaca_pesagem = 9600011")).toString(),
              QStringLiteral("9600002/9600002/9600002"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('/', id_especie_gado, NVL(modificado, 0)) FROM kelmo_pec.carcaca_pesagem "
                                   "WHERE id_carcaca_pesagem = 9600012")).toString(),
              QStringLiteral("9600001/0"));

    reclassificacao::grava({pesagem(9600011, vaca, "9600002-VACA", 250.5)}, empresa, true);
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('/', id_tipificacao_gado_b, id_qualidade_carcaca_b) FROM kelmo_pec.carcaca_pesagem "
                                   "WHERE id_carcaca_pesagem = 9600011")).toString(),
              QStringLiteral("9600001/9600001"));
    EXPECT_EQ(valor(QStringLiteral("SELECT kelmo.pkg_rpl.replication_mode() FROM DUAL")).toInt(), 0);
}

TEST_F(Reclassificacao, deadCountsAreCheckedAgainstTheWeighingsAndTheHeadsReceived)
{
    struct Caso { const char *tag; const char *parametros; int viagem, sequestro, pesadas; const char *aviso; };
    const Caso casos[] = {
        {"no-transport-typification", "tipificacao_mortos = NULL", 1, 1, 5,
         "Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de Compra Gado! Verifique!"},
        {"no-sequestration-typification", "tipificacao_sequestro = 0", 1, 1, 5,
         "Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros de Compra Gado! Verifique!"},
        {"sequestration-count-differs", "", 1, 0, 5,
         "\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens cadastradas para este Lote! Verifique!"},
        {"transport-count-differs", "", 2, 1, 5,
         "\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas para este Lote! Verifique!"},
        {"weighed-above-received", "", 1, 1, 7,
         "\"Operação não permitida! Quantidade de animais Pesadas(7) ultrapassou a quantidade Recebida(6)!"},
        {"received-dead-count-too", "", 1, 1, 6, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET tipificacao_mortos = %1, tipificacao_sequestro = %2 "
                                     "WHERE codigo_empresa = 96").arg(mortoViagem).arg(mortoSequestro));
        if (*c.parametros)
            session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET %1 WHERE codigo_empresa = 96").arg(QLatin1String(c.parametros)));
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET qtde_mortos_viagem = NULL, qtde_mortos_sequestro = NULL "
                                     "WHERE id_lote_abate = %1").arg(lote));
        const MortosLote m{lote, empresa, c.viagem, c.sequestro, c.pesadas};
        EXPECT_EQ(mortos_lote::grava(m).toStdString(), std::string(c.aviso));
        EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('/', qtde_mortos_viagem, qtde_mortos_sequestro) FROM kelmo_pec.lote_abate "
                                       "WHERE id_lote_abate = %1").arg(lote)).toString(),
                  *c.aviso ? QString() : QStringLiteral("1/1"));
    }
}

} // namespace
