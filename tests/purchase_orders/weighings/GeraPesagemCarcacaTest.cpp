// The carcass-weighing window on the stand-in's weighed lot: a run and its undo through the
// window's questions, and the refusals it shows.

#include "purchase_orders/weighings/TF_GeraPesagemCarcaca.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"

#include "platform/ui/Dialogs.h"
#include "support/DeadControls.h"
#include "support/QtApp.h"
#include "weighing/slips/LotePesado.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace lote_pesado;

namespace {

// The answers in respostas are used up one per question, from the front; when none are left, mrOk
// is given. A test fills the queue just before the click that raises the questions.
class GeraPesagemJanela : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        session = std::make_unique<testdb::Session>();
        fixture = std::make_unique<LotePesado>(*session);
        ui::dialogs().setResponder([this](const ui::ShownMessage &) { return respostas.isEmpty() ? ui::mrOk : respostas.takeFirst(); });
    }
    void TearDown() override
    {
        ui::dialogs().reset();
        // The fixture was built on the session, so it is released before it.
        fixture.reset();
        session.reset();
    }
    // Opens the window for a lot with the planned head count and the given user. The caller owns
    // the result, and the controls are checked only after show, because its handler is part of
    // setting them up.
    std::unique_ptr<TF_GeraPesagemCarcaca> abre(qint64 idLote, const QString &usuario)
    {
        LoteGeracaoPesagem l{idLote, ordem, QDate(2026, 3, 2), QStringLiteral("FRIGORIFICO PESAGEM"), cabecasPrevistas};
        std::unique_ptr<TF_GeraPesagemCarcaca> j(ui::Form::create<TF_GeraPesagemCarcaca>(nullptr, l, usuario, 11u));
        j->show();                                          // as the user gets it: its show handler has run
        EXPECT_EQ(testsupport::deadControls(j.get()), QStringList());
        return j;
    }
    // Counts all weighings of the lot, whether generated or from the scale.
    int linhas(qint64 idLote)
    {
        return session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.carcaca_pesagem WHERE id_lote_abate = %1").arg(idLote)).toInt();
    }
    QStringList textos()
    {
        QStringList r;
        for (const ui::ShownMessage &m : ui::dialogs().shown())
            r.append(m.text);
        return r;
    }

    QList<int> respostas;
    std::unique_ptr<testdb::Session> session;
    std::unique_ptr<LotePesado> fixture;
};

TEST_F(GeraPesagemJanela, runAsksThenGeneratesAndUndoRemovesWhatItGenerated)
{
    auto j = abre(loteVazio, QStringLiteral("GERADOR"));
    EXPECT_EQ(j->lblLote->text(), QString::number(loteVazio));
    // The head count starts at the number planned for the lot; the test then lowers it to 10, so
    // the 10 rows expected later can only come from the edit.
    EXPECT_EQ(j->edtCabecas->Value(), cabecasPrevistas);
    j->edtCabecas->setValue(10);
    j->edtEspecie->setValue(double(boi));
    // Setting the value in code does not move the focus, so the exit handler that looks up the
    // description is called directly.
    j->onEspecieExit();
    EXPECT_EQ(j->lblEspecie->text(), QStringLiteral("BOI GORDO"));
    j->edtMedia->setValue(125);
    j->edtInicioAbate->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(6, 15)));
    respostas = {ui::mrYes};
    j->B_Sair->click();
    EXPECT_EQ(linhas(loteVazio), 10);
    EXPECT_EQ(textos(), (QStringList{"Deseja Gerar Pesagens para o Lote selecionado?", "Processamento Concluído com Sucesso! "}));
    EXPECT_TRUE(j->btnDesfazer->isEnabled());
    // The start time typed in the window is saved on the lot itself, not just used for the
    // weighings.
    EXPECT_EQ(session->value(QStringLiteral("SELECT TO_CHAR(data_inicio, 'HH24:MI') FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1")
                                 .arg(loteVazio)).toString(), QStringLiteral("06:15"));

    // The run's messages are cleared so that the next comparison sees the undo's alone. The blanks
    // at the end of these texts belong to the messages.
    ui::dialogs().clearShown();
    respostas = {ui::mrYes};
    j->btnDesfazer->click();
    EXPECT_EQ(linhas(loteVazio), 0);
    EXPECT_EQ(textos(), (QStringList{"Deseja Desfazer o Processo? ", "Processamento Concluído com Sucesso! "}));
    EXPECT_FALSE(j->btnDesfazer->isEnabled());
}

// What is typed in the window, the answers given and the exact messages expected. A species of 0
// stands for none entered.
struct RecusaCase
{
    const char *tag;
    qint64 lote;
    double cabecas;
    qint64 especie;
    const char *usuario;
    QList<int> respostas;
    QStringList mensagens;
};

TEST_F(GeraPesagemJanela, refusalsShowTheirMessageAndWriteNoWeighing)
{
    // The message lists also fix the order of the checks: a missing species is refused before any
    // question, whereas the head count and the user's right are looked at only after the user
    // confirms. The last lot already has weighings, but none generated, so agreeing to replace
    // them still ends in a refusal.
    const RecusaCase casos[] = {
        {"missing-species", loteVazio, 5, 0, "GERADOR", {}, {"É necessário informar os parâmetros!"}},
        {"more-heads-than-planned", loteVazio, 25, boi, "GERADOR", {ui::mrYes},
         {"Deseja Gerar Pesagens para o Lote selecionado?", "Valor ultrapassa a Quantidade de Cabeças existente no Lote!"}},
        {"confirmed-user-without-right", loteVazio, 5, boi, "SEMDIREITO", {ui::mrYes},
         {"Deseja Gerar Pesagens para o Lote selecionado?", "Usuário sem permissão para gerar pesagens de carcaças!"}},
        {"overlay-of-scale-weighings-only", lote, 5, boi, "GERADOR", {ui::mrYes, ui::mrYes},
         {"Deseja Gerar Pesagens para o Lote selecionado?", "Já existem Pesagens para o Lote selecionado, deseja substituí-las?",
          "Não há pesagens geradas no Lote selecionado para substituir!"}},
    };
    for (const RecusaCase &c : casos) {
        SCOPED_TRACE(c.tag);
        // The lot of the last case already has rows, so the count is compared with the one before
        // the click rather than with zero.
        const int antes = linhas(c.lote);
        auto j = abre(c.lote, QString::fromLatin1(c.usuario));
        j->edtCabecas->setValue(c.cabecas);
        j->edtEspecie->setValue(double(c.especie));
        j->edtMedia->setValue(120);
        ui::dialogs().clearShown();
        respostas = c.respostas;
        j->B_Sair->click();
        EXPECT_EQ(textos(), c.mensagens);
        EXPECT_EQ(linhas(c.lote), antes);
    }
}

// The species look-up offers the description to search first; the code it returns fills the edit.
TEST_F(GeraPesagemJanela, speciesLookUpSearchesTheDescriptionFirst)
{
    auto j = abre(loteVazio, QStringLiteral("GERADOR"));
    TF_PesquisaGlobal5 *lookup = ui::Form::create(F_PesquisaGlobal5, nullptr);
    // The look-up form is reached through a global pointer. The guard clears the handler, deletes
    // the form and nulls the pointer however the test ends, so no later test meets a deleted form.
    const auto libera = qScopeGuard([&] {
        ui::dialogs().setModalHandler({});
        delete lookup;
        F_PesquisaGlobal5 = nullptr;
    });
    QString coluna;
    // The handler plays the user inside the look-up. It notes the preselected column before
    // searching; if the look-up never opens, coluna stays empty and the first check fails.
    ui::dialogs().setModalHandler([&](QWidget *w) {
        auto *l = qobject_cast<TF_PesquisaGlobal5 *>(w);
        if (!l)
            return;
        coluna = l->cbxColuna->currentText();
        l->Word_Search->setText(QStringLiteral("SUINO"));
        l->B_Localiza->click();                             // one row: chosen at once
    });
    j->btnPesquisaEspecie->click();
    EXPECT_EQ(coluna, QStringLiteral("DESCRIÇÃO"));        // the box shows the column names upper-cased
    EXPECT_EQ(j->edtEspecie->Value(), double(suino));
    EXPECT_EQ(j->lblEspecie->text(), QStringLiteral("SUINO"));
}

} // namespace
