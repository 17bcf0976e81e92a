// Reclassification of the stand-in's weighed lot and the check of its dead-animal counts: each
// refusal's message, the inclusive class bounds, and what a failure midway leaves written.

#include "purchase_orders/weighings/ConferenciaMortosLote.h"
#include "purchase_orders/weighings/ReclassificacaoPesagens.h"
#include "purchase_orders/weighings/TF_LoteAbateQuantidadeMortos.h"
#include "purchase_orders/weighings/TF_ReclassificacaoPesagens.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "support/DeadControls.h"
#include "support/QtApp.h"
#include "weighing/slips/LotePesado.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace lote_pesado;

namespace {

// Apart from 9600001 and 9600002, which pesagem() uses for ordinary grading, so a death is never
// mistaken for a graded carcass.
constexpr qint64 mortoViagem = 9600004, mortoSequestro = 9600005;

// The company's parameters name the two death typifications; the fourth carcass died in
// transport, the fifth in sequestration; the pen received 5 heads and 1 dead on arrival.
class Reclassificacao : public TesteLotePesado
{
protected:
    void SetUp() override
    {
        TesteLotePesado::SetUp();
        if (IsSkipped())
            return;
        // Clears a row that an interrupted run may have left, which would otherwise clash with or
        // double the insert.
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.parametros WHERE codigo_empresa = 96"));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.parametros (codigo_empresa, tipificacao_mortos, tipificacao_sequestro, "
                                     "utiliza_desclassificacao_banda) VALUES (96, %1, %2, 1)").arg(mortoViagem).arg(mortoSequestro));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao) "
                                     "VALUES (%1, 'V', 'MORTO VIAGEM'), (%2, 'S', 'MORTO SEQUESTRO')").arg(mortoViagem).arg(mortoSequestro));
        // Exactly one carcass gets each death typification. The expected counts of 1 and 1 in the
        // tests below rest on this.
        session->exec(QStringLiteral("UPDATE kelmo_pec.carcaca_pesagem SET id_tipificacao_gado = %1 WHERE id_carcaca_pesagem = 9600014")
                          .arg(mortoViagem));
        session->exec(QStringLiteral("UPDATE kelmo_pec.carcaca_pesagem SET id_tipificacao_gado = %1 WHERE id_carcaca_pesagem = 9600015")
                          .arg(mortoSequestro));
        // Received heads are the sum of both columns, 5 + 1 = 6, which is the limit the weighed
        // count is checked against.
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate_curral SET quantidade = 5, quantidade_morto = 1 "
                                     "WHERE id_lote_abate_curral = 9600001"));
    }
    void TearDown() override
    {
        // The session may be missing when the base setup did not finish.
        if (session)
            session->exec(QStringLiteral("DELETE FROM kelmo_pec.parametros WHERE codigo_empresa = 96"));
        TesteLotePesado::TearDown();
    }
    QVariant valor(const QString &sql) { return session->value(sql); }
};

// Builds a fully graded weighing. Side A gets 9600002 and side B 9600001, so a value read back
// from the database tells which side it came from. The description serves the error text, and the
// class depends on species and weight.
PesagemReclassificada pesagem(qint64 id, qint64 especie, const char *descricao, double peso)
{
    PesagemReclassificada p;
    p.idCarcacaPesagem = id;
    p.especie = especie;
    // Read as Latin-1, so the descriptions passed in must be plain ASCII; accented text from a
    // UTF-8 source would come out garbled.
    p.descricaoEspecie = QString::fromLatin1(descricao);
    p.tipificacaoA = qint64(9600002);
    p.qualidadeA = qint64(9600002);
    p.tipificacaoB = qint64(9600001);
    p.qualidadeB = qint64(9600001);
    p.pesoTotal = peso;
    return p;
}

// Starts from a complete weighing and blanks one field per case, so the message can come only from
// that field.
TEST(ReclassificacaoCampos, eachMissingGradingHasItsMessageAndSideBOnlyWhenGraded)
{
    // vazio is a position in the campos array below, and -1 blanks nothing. An empty mensagem
    // means that no field is reported missing.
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
        // The order must match the numbers in the table: species, typification A, quality A,
        // typification B, quality B. Case 3 therefore clears typification B, which is reported
        // with side B on and ignored with it off.
        QVariant *campos[] = {&p.especie, &p.tipificacaoA, &p.qualidadeA, &p.tipificacaoB, &p.qualidadeB};
        if (c.vazio >= 0)
            *campos[c.vazio] = QVariant();
        // The texts are compared exactly, including the wording of typification B, which differs
        // slightly from that of side A.
        EXPECT_EQ(reclassificacao::campoObrigatorioFaltando(p, c.bandaB), QString::fromUtf8(c.mensagem));
    }
}

TEST_F(Reclassificacao, classIsTheActiveOneWhoseInclusiveRangeHoldsTheWeight)
{
    // 240 is the lower bound of class 9600001 and still belongs to it; 239.99 falls to class
    // 9600003.
    EXPECT_EQ(reclassificacao::classificacao(pesagem(0, boi, "9600001-BOI GORDO", 240), empresa), 9600001);
    EXPECT_EQ(reclassificacao::classificacao(pesagem(0, boi, "9600001-BOI GORDO", 239.99), empresa), 9600003);
    try {
        reclassificacao::classificacao(pesagem(0, suino, "9600003-SUINO", 90.5), empresa);
        FAIL() << "a species without classes has no class";
    } catch (const db::Error &e) {
        // The message writes the weight with a decimal comma, 90.5 as 90,5, and takes the species
        // from the description and not from its id.
        EXPECT_STREQ(e.what(), "Atenção! Classificação Pesagem não localizada! Espécie: 9600003-SUINO Peso: 90,5 Empresa: 96");
    }
    // Comes from the 1 that SetUp stores in utiliza_desclassificacao_banda for this company.
    EXPECT_TRUE(reclassificacao::utilizaBandaB(empresa));
}

// The first weighing becomes a cow, so its class comes from the cow's table; the second has a
// species without classes: it fails and stays as it was, the first stays written.
TEST_F(Reclassificacao, eachWeighingIsWrittenInItsOwnTransactionWithItsSlaughterRecord)
{
    // Ties a slaughter record to the first weighing; without the link there would be no record to
    // follow the new grading.
    session->exec(QStringLiteral("UPDATE kelmo_pec.registro_abate SET id_carcaca_pesagem = 9600011 WHERE id_registro_abate = 9600001"));
    // The valid weighing has to come first. With the failing one ahead, nothing would show that
    // earlier weighings stay written.
    const QList<PesagemReclassificada> pesagens{pesagem(9600011, vaca, "9600002-VACA", 250.5),
                                                pesagem(9600012, suino, "9600003-SUINO", 222.5)};
    try {
        reclassificacao::grava(pesagens, empresa, false);
        // Records the failure without leaving the test, so the database checks below still run.
        ADD_FAILURE() << "the second weighing has no class";
    } catch (const db::Error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Espécie: 9600003-SUINO"))) << QString::fromUtf8(e.what()).toStdString();
    }
    // Species, class, typification and quality all read 9600002, the zero stands for a null side
    // B, and the 1 marks the row as modified.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('/', id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado, "
                                   "id_qualidade_carcaca, NVL(id_tipificacao_gado_b, 0), modificado) "
                                   "FROM kelmo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 9600011")).toString(),
              QStringLiteral("9600002/9600002/9600002/9600002/0/1"));   // side B hidden: left as it was
    // The slaughter record repeats species, typification and quality of side A.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('/', id_especie, id_tipificacao, id_qualidade) FROM kelmo_pec.registro_abate "
                                   "WHERE id_carcaca_pesagem = 9600011")).toString(),
              QStringLiteral("9600002/9600002/9600002"));
    // Still the original species and not marked as modified, so the failed weighing left no
    // partial write.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('/', id_especie_gado, NVL(modificado, 0)) FROM kelmo_pec.carcaca_pesagem "
                                   "WHERE id_carcaca_pesagem = 9600012")).toString(),
              QStringLiteral("9600001/0"));

    // The same weighing again, now with side B on: its two columns take the 9600001 values that
    // the first call left out.
    reclassificacao::grava({pesagem(9600011, vaca, "9600002-VACA", 250.5)}, empresa, true);
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('/', id_tipificacao_gado_b, id_qualidade_carcaca_b) FROM kelmo_pec.carcaca_pesagem "
                                   "WHERE id_carcaca_pesagem = 9600011")).toString(),
              QStringLiteral("9600001/9600001"));
    // Read after one call that threw and one that finished; the replication mode must be back at
    // 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT kelmo.pkg_rpl.replication_mode() FROM DUAL")).toInt(), 0);
}

// Each case changes one thing against the seeded lot, which has one transport death, one
// sequestration death and 6 heads received. A refusal must leave the lot's two count columns
// empty.
TEST_F(Reclassificacao, deadCountsAreCheckedAgainstTheWeighingsAndTheHeadsReceived)
{
    // parametros is a piece of an SQL SET clause laid over the normal parameters; an empty one
    // keeps them. The three numbers are the typed transport and sequestration deaths and the
    // weighed count.
    struct Caso { const char *tag; const char *parametros; int viagem, sequestro, pesadas; const char *aviso; };
    // A null and a zero typification are both refused as not configured, although the counts 1, 1
    // and 5 would pass. Next, 0 against one weighed sequestration and 2 against one weighed
    // transport death are refused. Of the weighed totals, 7 exceeds the 6 received, while 6 is
    // accepted. The quote that opens some of the messages is part of their text.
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
        // Puts back what the case before may have changed, so the cases do not depend on their
        // order.
        session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET tipificacao_mortos = %1, tipificacao_sequestro = %2 "
                                     "WHERE codigo_empresa = 96").arg(mortoViagem).arg(mortoSequestro));
        if (*c.parametros)
            session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET %1 WHERE codigo_empresa = 96").arg(QLatin1String(c.parametros)));
        // Emptied in each round, so that the counts read at the end can come only from this case.
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET qtde_mortos_viagem = NULL, qtde_mortos_sequestro = NULL "
                                     "WHERE id_lote_abate = %1").arg(lote));
        const MortosLote m{lote, empresa, c.viagem, c.sequestro, c.pesadas};
        EXPECT_EQ(mortos_lote::grava(m).toStdString(), std::string(c.aviso));
        // CONCAT_WS skips nulls, so a refused case reads as an empty text and the accepted one as
        // 1/1.
        EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('/', qtde_mortos_viagem, qtde_mortos_sequestro) FROM kelmo_pec.lote_abate "
                                       "WHERE id_lote_abate = %1").arg(lote)).toString(),
                  *c.aviso ? QString() : QStringLiteral("1/1"));
    }
}

} // namespace

namespace {

// The windows over the same lot: the detail window's current lot price and company parameters
// stand in as one-row queries; questions are answered from `respostas`, then with Yes.
class ReclassificacaoJanela : public Reclassificacao
{
protected:
    // Prepares what the window needs from outside: scripted answers and an open one-row query that
    // names the lot.
    void SetUp() override
    {
        Reclassificacao::SetUp();
        if (IsSkipped())
            return;
        ui::dialogs().reset();
        // Answers are used up from the front of the list, and an empty list means Yes. A test
        // therefore queues only the answers that differ, in the order the questions come up.
        ui::dialogs().setResponder([this](const ui::ShownMessage &) { return respostas.isEmpty() ? ui::mrYes : respostas.takeFirst(); });
        lotePreco.setSql(QStringLiteral("SELECT %1 ID_LOTE_ABATE FROM DUAL").arg(lote));
        lotePreco.open();
    }
    void TearDown() override
    {
        // The responder holds a pointer to this fixture, so it is removed before the fixture goes
        // away.
        ui::dialogs().reset();
        Reclassificacao::TearDown();
    }
    // Opens the window on the lot lotePreco names. The caller owns the window, which works on this
    // fixture's queries and so must not outlive them. informarMortos sets whether closing the lot
    // asks for the dead-animal counts.
    std::unique_ptr<TF_ReclassificacaoPesagens> abre(int informarMortos = 0)
    {
        // Closed first because a test may open a second window, and the query then gets new text.
        parametros.close();
        parametros.setSql(QStringLiteral("SELECT %1 INFORMAR_ANIMAIS_MORTOS FROM DUAL").arg(informarMortos));
        parametros.open();
        std::unique_ptr<TF_ReclassificacaoPesagens> j(ui::Form::create<TF_ReclassificacaoPesagens>(nullptr, &lotePreco, &parametros));
        j->show();
        EXPECT_EQ(testsupport::deadControls(j.get()), QStringList());
        return j;
    }
    QStringList mensagens() const
    {
        QStringList r;
        for (const ui::ShownMessage &m : ui::dialogs().shown())
            r << m.text;
        return r;
    }
    // Edits one field of one weighing as the grid would. It moves only if another row is current,
    // and starts an edit only if none is in progress, so the change stays pending in the dataset
    // until the window confirms it.
    static void define(TF_ReclassificacaoPesagens &j, qint64 pesagem, const char *campo, const QVariant &v)
    {
        if (j.Q_Pesagens->fieldByName(QStringLiteral("ID_CARCACA_PESAGEM"))->asInteger() != pesagem)
            ASSERT_TRUE(j.Q_Pesagens->locate(QStringLiteral("ID_CARCACA_PESAGEM"), pesagem));
        if (!j.Q_Pesagens->isEditing())
            j.Q_Pesagens->edit();
        j.Q_Pesagens->fieldByName(QLatin1String(campo))->setValue(v);
    }

    QList<int> respostas;
    db::Query lotePreco, parametros;
};

} // namespace

TEST_F(ReclassificacaoJanela, confirmWritesEachWeighingWithItsClassAndAMissingGradingStopsIt)
{
    auto j = abre();
    // The window opens ready for typing, with no separate edit step.
    EXPECT_EQ(j->Q_Pesagens->state(), db::DataSetState::Edit);
    QList<qint64> ordem;
    // Record numbers start at 1, so the loop includes recordCount().
    for (int i = 1; i <= j->Q_Pesagens->recordCount(); ++i) {
        j->Q_Pesagens->setRecNo(i);
        ordem << j->Q_Pesagens->fieldByName(QStringLiteral("ID_CARCACA_PESAGEM"))->asInteger();
    }
    EXPECT_EQ(ordem, (QList<qint64>{9600011, 9600012, 9600013, 9600015, 9600014}));   // the registered carcass at its sequence 12
    EXPECT_EQ(j->CXG_Pesagens->column(j->CXG_Pesagens->columnIndex(QStringLiteral("TIPIFICACAO_B"))).visible, j->bandaB());

    // A valid change on one weighing and a missing typification on the next. The confirmation has
    // to refuse both together.
    define(*j, 9600012, "QUALIDADE_A", qint64(9600002));
    define(*j, 9600013, "TIPIFICACAO_A", QVariant());
    j->B_Confirma->click();
    EXPECT_EQ(mensagens(), QStringList{"Tipificação é um campo obrigatório. Por favor, verifique!"});
    // Weighing 9600012 comes before the faulty one and is still unwritten, so the fields of all
    // rows are checked before the first write.
    EXPECT_EQ(valor(QStringLiteral("SELECT NVL(modificado, 0) FROM kelmo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 9600012")).toInt(), 0);

    ui::dialogs().clearShown();
    define(*j, 9600013, "TIPIFICACAO_A", qint64(9600001));
    j->B_Confirma->click();
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join('\n').toStdString();
    // The new quality, the modified mark and the class chosen again by weight: 222.50 lies below
    // the 240 where class 9600001 starts.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_qualidade_carcaca || '/' || modificado || '/' || id_classificacao_pesagem "
                                   "FROM kelmo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 9600012")).toString(),
              "9600002/1/9600003");                         // 222.50 kg: MEDIO
    EXPECT_FALSE(j->Q_Pesagens->updatesPending());          // read again from the database
}

TEST_F(ReclassificacaoJanela, leavingWithUnsavedChangesAsksFirst)
{
    auto j = abre();
    define(*j, 9600011, "QUALIDADE_A", qint64(9600002));
    // Only the first question gets No. The second closing finds the list empty, is answered Yes
    // and goes through.
    respostas = {ui::mrNo};
    j->closeForm();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList{"As alterações realizadas não serão salvas. Deseja realmente sair?"});
    j->closeForm();                                         // Yes
    EXPECT_FALSE(j->isVisible());
}

// Runs through a refusal at the question, a wrong count, a right count and a second attempt on the
// closed lot, each starting from what the step before left in the database.
TEST_F(ReclassificacaoJanela, closingTheLotChecksTheDeadAnimalCountsAndHappensOnce)
{
    const QString encerrado = QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1 "
                                             "AND data_encerramento IS NOT NULL").arg(lote);
    auto j = abre(1);
    respostas = {ui::mrNo};
    j->btnEncerrarLote->click();
    EXPECT_EQ(mensagens(), QStringList{"Deseja Encerrar o Lote?"});
    EXPECT_EQ(valor(encerrado).toInt(), 0);

    // a count the weighings do not confirm keeps the dead-animal window open and the lot open
    int sequestro = 0;
    bool mostrada = false;
    // Serves both attempts below. It reads sequestro by reference, so changing the variable is
    // enough to type another count.
    ui::dialogs().setModalHandler([&](QWidget *w) {
        auto *m = qobject_cast<TF_LoteAbateQuantidadeMortos *>(w);
        if (!m)
            return;
        mostrada = true;
        EXPECT_EQ(testsupport::deadControls(m), QStringList());
        EXPECT_EQ(m->MainTable_->fieldByName(QStringLiteral("QTDE_MORTOS_VIAGEM"))->asInteger(), 1);   // the pen's dead on arrival
        EXPECT_EQ(m->MainTable_->fieldByName(QStringLiteral("QTDE_PESADAS"))->asInteger(), 5);
        // One carcass is weighed as a sequestration death, so 0 is refused on the first attempt
        // and 1 accepted on the second.
        m->MainTable_->fieldByName(QStringLiteral("QTDE_MORTOS_SEQUESTRO"))->setValue(sequestro);
        m->B_Grava->click();
        // Still visible means the count was refused; after an accepted count the window has closed
        // itself and this part is skipped.
        if (m->isVisible()) {
            respostas = {ui::mrNo};                         // do not save on the way out
            m->closeForm();
        }
    });
    ui::dialogs().clearShown();
    j->btnEncerrarLote->click();
    EXPECT_TRUE(mostrada);
    // Message 0 is the question about closing the lot, so the warning is at 1. value() gives an
    // empty text when there is no such message, and the test fails without crashing.
    EXPECT_EQ(mensagens().value(1), "\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens cadastradas "
                                    "para este Lote! Verifique!");
    EXPECT_EQ(valor(encerrado).toInt(), 0);
    EXPECT_TRUE(j->isVisible());

    sequestro = 1;
    ui::dialogs().clearShown();
    j->btnEncerrarLote->click();
    EXPECT_EQ(valor(encerrado).toInt(), 1);
    // Closing the lot also stores both counts, the transport one being the value the window
    // proposed.
    EXPECT_EQ(valor(QStringLiteral("SELECT qtde_mortos_viagem || '/' || qtde_mortos_sequestro FROM kelmo_pec.lote_abate "
                                   "WHERE id_lote_abate = %1").arg(lote)).toString(), "1/1");
    EXPECT_FALSE(j->isVisible());

    // A new window on the lot just closed, with the dead-animal step off, so only the closing date
    // can stop it.
    auto outra = abre(0);
    EXPECT_FALSE(outra->btnEncerrarLote->isEnabled());
    ui::dialogs().clearShown();
    // Called directly because click() does nothing on a disabled button. The handler must refuse
    // by itself, and it does so only after asking the question.
    outra->btnEncerrarLoteClick();
    EXPECT_EQ(mensagens(), (QStringList{"Deseja Encerrar o Lote?", "Atenção!\rEste Lote já foi encerrado."}));
}

TEST_F(ReclassificacaoJanela, lotWithoutWeighingsOpensEmptyAndConfirmWritesNothing)
{
    // SetUp has already opened this query on the weighed lot, so it is pointed at the empty lot
    // before the window is created.
    lotePreco.close();
    lotePreco.setSql(QStringLiteral("SELECT %1 ID_LOTE_ABATE FROM DUAL").arg(loteVazio));
    lotePreco.open();
    auto j = abre();
    EXPECT_TRUE(j->Q_Pesagens->isEmpty());
    // Browse and not Edit: with no row there is nothing to edit, and opening must not start a
    // blank record.
    EXPECT_EQ(j->Q_Pesagens->state(), db::DataSetState::Browse);
    j->B_Confirma->click();
    EXPECT_TRUE(mensagens().isEmpty());
}
