// The forecast window on the stand-in: closing and reopening a line's slaughter day with their
// refusals, and the calendar listed again once the window closes.

#include "CalendarWindow.h"

#include "purchase_orders/forecast/TF_OrdemCompraFecharPrevisaoEscala.h"

#include <QToolButton>

namespace {

// The caption picks the direction: executa passes nothing else to say whether the day is to be
// closed or reopened. The calendar tests also compare these texts with the calendar's own button,
// so the ampersand of the shortcut is part of the match.
const QString kFechar = QStringLiteral("&Fechar Previsão Abate");
const QString kReabrir = QStringLiteral("&Reabrir Previsão Abate");

class Previsao : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        // Yes is the reply every test starts with; the test of the No replaces it before running
        // the window.
        answer = ui::mrYes;
    }
    // Runs the window's button for a day (offset from today) in one direction; whether it closed.
    bool executa(const QString &caption, int offset, bool comData = true)
    {
        // Created without a parent, so the unique_ptr owns the window and destroys it once the
        // result has been read.
        auto janela = std::unique_ptr<TF_OrdemCompraFecharPrevisaoEscala>(
            ui::Form::create<TF_OrdemCompraFecharPrevisaoEscala>(nullptr));
        janela->vIdLinhaProducao = orders_test::linha;
        janela->vDataAbate = QDate::currentDate().addDays(offset);
        janela->show();                                     // as the user gets it: its show handler has run
        EXPECT_EQ(testsupport::deadControls(janela.get()), QStringList());
        // Cleared only after show(), so the show handler can no longer put a date into the edit.
        if (!comData)
            janela->edtDataAbate->clear();
        janela->btnFechar->setText(caption);
        // The handler is called directly and no modal loop runs, so the outcome is read from
        // modalResult: anything other than mrOk counts as refused.
        janela->btnFecharClick();
        return janela->modalResult() == ui::mrOk;
    }
    QString situacao(int offset)
    {
        // No row for the day gives an empty string, which is how the tests tell a day never closed
        // from one marked "F" or "P". The offset counts from the server's date here and from the
        // client's in executa, so both must be on the same day.
        return session->value(QStringLiteral("SELECT situacao FROM kelmo_pec.escala_ordem_compra WHERE id_linha_producao = %1"
                                             " AND data_abate = ADDDATE(CURDATE(), %2)").arg(orders_test::linha).arg(offset)).toString();
    }
};

TEST_F(Previsao, ClosesADayWhoseOrdersAreAllSettledAndReopensIt)
{
    // today: one approved and one received order
    ASSERT_TRUE(executa(kFechar, 0));
    EXPECT_EQ(situacao(0), QStringLiteral("F"));
    EXPECT_EQ(ui::dialogs().shown().first().text, QStringLiteral("Deseja Fechar a Previsão da Escala de Abate?"));

    // Without this, first() below would still find the question asked when closing.
    ui::dialogs().clearShown();
    ASSERT_TRUE(executa(kReabrir, 0));
    // Reopening keeps the day's row and marks it "P"; it does not delete it.
    EXPECT_EQ(situacao(0), QStringLiteral("P"));
    EXPECT_EQ(ui::dialogs().shown().first().text, QStringLiteral("Deseja Reabrir a Previsão da Escala de Abate?"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(Previsao, RefusalsKeepTheWindowOpenAndTheForecastAsItWas)
{
    // 991 has to equal orders_test::linha, because situacao(0) finds this row again by that line.
    session->exec("INSERT INTO kelmo_pec.escala_ordem_compra (id_linha_producao, data_abate, situacao) "
                  "VALUES (991, CURDATE(), 'F')");
    session->exec("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_fechamento) "
                  "VALUES (9900001, 9900005, CURDATE())");
    struct Caso { const char *tag; QString caption; int offset; bool comData; QString mensagem; };
    // All cases run on the same rows, so each refusal must leave them untouched for the next. Day
    // 5 has a pending order and day 7 has none. The trailing spaces in some messages belong to the
    // compared text.
    const Caso casos[] = {
        {"no-date", kFechar, 0, false, QStringLiteral("É Necessário informar a Data do Abate!")},
        {"pending-order-blocks-closing", kFechar, 5, true,
         QStringLiteral("É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! ")},
        {"closing-day-without-orders", kFechar, 7, true, QStringLiteral("Não possui ordem de compra para esta data informada!")},
        {"closed-lot-blocks-reopening", kReabrir, 0, true,
         QStringLiteral("Não é permitido reabrir a previsão de abate, pois a escala já está fechada! ")},
        {"reopening-day-without-orders", kReabrir, 7, true, QStringLiteral("Não possui ordem de compra para esta data informada!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        ui::dialogs().clearShown();
        EXPECT_FALSE(executa(c.caption, c.offset, c.comData));
        // Stops the test before last() is called on an empty list.
        ASSERT_FALSE(ui::dialogs().shown().isEmpty());
        EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Warning);
        EXPECT_EQ(lastMessage(), c.mensagem);
    }
    EXPECT_EQ(situacao(0), QStringLiteral("F"));
    EXPECT_EQ(situacao(5), QString());
    EXPECT_EQ(situacao(7), QString());
}

TEST_F(Previsao, ANoToTheQuestionChangesNothing)
{
    answer = ui::mrNo;
    EXPECT_FALSE(executa(kFechar, 0));
    // Empty means that no row was even created for the day.
    EXPECT_EQ(situacao(0), QString());
}

// The calendar hands the window its order's day and line and the direction of its own button,
// and lists again once the window closes, whether it did its work or not.
TEST_F(Previsao, TheCalendarListsAgainAfterTheWindowCloses)
{
    TF_OrdemCompra *w = open();
    ASSERT_TRUE(locate(9900005));
    // Called explicitly so that the button's caption follows the order just located.
    w->MainTableAfterScroll();
    ASSERT_EQ(w->btnFecharPrevisao->text(), kFechar);

    QString caption;
    QDate data;
    ui::dialogs().setModalHandler([&](QWidget *widget) {
        auto *janela = qobject_cast<TF_OrdemCompraFecharPrevisaoEscala *>(widget);
        // A failed ASSERT leaves only this lambda; caption and data then stay empty and the checks
        // after the click fail too.
        ASSERT_NE(janela, nullptr);
        caption = janela->btnFechar->text();
        data = janela->edtDataAbate->date();
        // a change made meanwhile shows only when the calendar lists again
        session->exec("UPDATE kelmo_pec.ordem_compra_gado SET cabeca = 77 WHERE id_ordem_compra_gado = 9900005");
        janela->btnFechar->click();
    });
    w->btnFecharPrevisao->click();
    EXPECT_EQ(caption, kFechar);
    EXPECT_EQ(data, QDate::currentDate());
    EXPECT_EQ(situacao(0), QStringLiteral("F"));
    ASSERT_TRUE(locate(9900005));
    EXPECT_EQ(w->MainTable.fieldByName(QStringLiteral("CABECA"))->asInteger(), 77);
    EXPECT_EQ(w->MainTable.fieldByName(QStringLiteral("SITUACAO_ESCALA_OC"))->asString(), QStringLiteral("F"));

    // refused (a closed lot) and closed without doing anything: listed again all the same
    session->exec("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_fechamento) "
                  "VALUES (9900001, 9900005, CURDATE())");
    // The day is now "F", so running the handler again for the same order must turn the caption to
    // reopening.
    w->MainTableAfterScroll();
    ASSERT_EQ(w->btnFecharPrevisao->text(), kReabrir);
    ui::dialogs().setModalHandler([&](QWidget *widget) {
        // 78 differs from the 77 already listed, so finding it later proves a second listing even
        // though the reopening was refused.
        session->exec("UPDATE kelmo_pec.ordem_compra_gado SET cabeca = 78 WHERE id_ordem_compra_gado = 9900005");
        qobject_cast<TF_OrdemCompraFecharPrevisaoEscala *>(widget)->btnFechar->click();
    });
    w->btnFecharPrevisao->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Não é permitido reabrir a previsão de abate, pois a escala já está fechada! "));
    EXPECT_EQ(situacao(0), QStringLiteral("F"));
    ASSERT_TRUE(locate(9900005));
    EXPECT_EQ(w->MainTable.fieldByName(QStringLiteral("CABECA"))->asInteger(), 78);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

} // namespace
