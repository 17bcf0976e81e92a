#pragma once
// The title window opened from the list on one of its tabs, for the tests of the windows such a
// tab opens: each showing of that window runs the next of `passosJanela`; the title window runs
// `passosTitulo` on the tab and is closed. Questions are answered by `resposta`, boxes with OK.

#include "TituloPagarFixture.h"
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"

#include <QTabWidget>
#include <deque>

template <class Janela>
class AbaTituloTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        if (IsSkipped())
            return;
        ui::dialogs().setResponder(
            [this](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : resposta; });
    }
    // Lists every title and stands on `chave`; the list's Altera then opens it on `aba`.
    void abreTitulo(int chave, QWidget *TF_Titulo_Pagar_Detalhe::*aba)
    {
        showList();
        status(true, true, true);
        ui::guarded([&] { list->B_PesquisaClick(); });
        ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave));
        onModal = [this, aba](QWidget *w) {
            if (auto *janela = qobject_cast<Janela *>(w)) {
                ASSERT_FALSE(passosJanela.empty()) << "window opened with nothing to do";
                auto passo = std::move(passosJanela.front());
                passosJanela.pop_front();
                activate(w);
                passo(*janela);
            } else if (w == F_Titulo_Pagar_Detalhe && passosTitulo) {
                activate(w);
                F_Titulo_Pagar_Detalhe->pgcTitulo->setCurrentWidget(F_Titulo_Pagar_Detalhe->*aba);
                passosTitulo(*F_Titulo_Pagar_Detalhe);
                F_Titulo_Pagar_Detalhe->B_Sair->click();
            }
        };
    }
    // The texts of the messages shown since the test began.
    static QStringList mensagens()
    {
        QStringList textos;
        for (const ui::ShownMessage &m : ui::dialogs().shown())
            textos << m.text;
        return textos;
    }

    std::deque<std::function<void(Janela &)>> passosJanela;
    std::function<void(TF_Titulo_Pagar_Detalhe &)> passosTitulo;
    int resposta = ui::mrYes;
};
