/*
 * Opens the application's windows on demo data for the tests and clears them away afterwards. A
 * modal window holds up the click that opens it, so the work to do inside is handed over
 * beforehand as a function, which the dialogs' modal handler calls once a window of the expected
 * type appears. Windows are reached through global pointers; some are also owned by the fixture,
 * others by the global alone, and both kinds must be freed before the database session goes.
 */
#include "DemoWindows.h"

#include "CalendarWindow.h"

#include "balance_report/report/TF_RSaldoDisponivelVencimento.h"
#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "payables/banks/TF_Banco.h"
#include "payables/banks/TF_BancoDetalhe.h"
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"
#include "payables/list/TF_Titulo_Pagar.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/calendar/TF_OrdemCompra.h"
#include "purchase_orders/advances/TF_OrdemCompraAdiantamento.h"
#include "purchase_orders/cash/TF_DisponibilidadeCaixaDetalhe.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/items/TF_OrdemCompraItens.h"
#include "purchase_orders/schedule/TF_OrdemCompraAlteraEscalaAbate.h"
#include "purchase_orders/settlement/TF_Acerto.h"
#include "purchase_orders/settlement/TF_AcertoDetalhe.h"
#include "support/DeadControls.h"
#include "support/QtApp.h"

namespace {

// Runs `inside` in the modal run of the window of that type that `open` starts; false when none
// started. Afterwards a modal window that opens is closed as it comes (the runs may nest).
template <class Window>
bool inModal(const std::function<void()> &open, const std::function<void(Window *)> &inside)
{
    // Set by the handler below, so a caller can tell a window that never opened from one whose
    // checks passed.
    bool ran = false;
    // A modal window of another type is passed over: `inside` is not called for it and `ran` stays
    // as it was.
    ui::dialogs().setModalHandler([&](QWidget *window) {
        if (auto *w = qobject_cast<Window *>(window)) {
            ran = true;
            inside(w);
        }
    });
    open();
    // The handler above refers to this call's locals, so it must be replaced before the function
    // returns.
    ui::dialogs().setModalHandler([](QWidget *) {});
    return ran;
}

// Creates the window through its global, shows it and keeps it in `owner` (a window kept there
// before is freed first).
template <class Window>
Window *showOwned(std::unique_ptr<Window> &owner, Window *&global)
{
    // The former window goes before create fills the global again, so afterwards `owner` and
    // `global` name the same window.
    owner.reset();
    ui::Form::create(global, nullptr);
    owner.reset(global);
    owner->show();
    // A failure here is recorded but does not stop the test, and the window is still returned.
    EXPECT_EQ(testsupport::deadControls(owner.get()), QStringList());
    return owner.get();
}

} // namespace

// The constructor is defined here too, because it must be able to destroy the unique_ptr members
// if construction throws.
DemoWindows::DemoWindows() = default;
DemoWindows::~DemoWindows() = default;

void DemoWindows::SetUp()
{
    ensureQtApp();
    BRELVEX_REQUIRE_DB();
    session = std::make_unique<testdb::Session>();
    session->database().setParams({QStringLiteral("SERVER NAME=") + qEnvironmentVariable("BRELVEX_ODBC_BASE")});
    ui::dialogs().reset();
    // The starting answer for each test; one that needs a Yes puts its own responder in place.
    ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrNo); });
}

void DemoWindows::TearDown()
{
    errors.expectNone();
    // Here and below each window is freed first and its global cleared next, so the next test
    // finds no pointer to a dead window.
    m_titles.reset();
    F_Titulo_Pagar = nullptr;
    m_banks.reset();
    F_Banco = nullptr;
    m_balance.reset();
    F_RSaldoDisponivelVencimento = nullptr;
    m_lookup.reset();
    F_PesquisaGlobal5 = nullptr;
    m_settlements.reset();
    F_Acerto = nullptr;
    // These two windows have no owner in the fixture, only their globals, hence the plain delete,
    // which does nothing on null. The detail window goes before the calendar it was opened from.
    delete F_OrdemCompraDetalhe;
    F_OrdemCompraDetalhe = nullptr;
    delete F_OrdemCompra;
    F_OrdemCompra = nullptr;
    // TearDown also runs when SetUp ended early, for example when a derived fixture skips the test
    // first, and then there is no session. Otherwise the rollback comes after the windows are gone
    // and before the session is freed.
    if (session)
        session->rollbackOpen();
    session.reset();
    ui::dialogs().reset();
}

TF_OrdemCompra *DemoWindows::openCalendar(const Line &line)
{
    delete F_OrdemCompraDetalhe;
    F_OrdemCompraDetalhe = nullptr;
    delete F_OrdemCompra;
    F_OrdemCompra = nullptr;
    // The name is decoded as UTF-8 because a line's name may carry accents, as Abate Araguaína
    // does.
    return openCalendarOn(QString::fromUtf8(line.name));
}

qint64 DemoWindows::fullOrder(const Line &line)
{
    // EXISTS asks for at least one row in each table without multiplying the order's own row. When
    // no order qualifies, MIN gives NULL and the result is 0, so callers check for a value above
    // 0.
    return session->value(QStringLiteral(
        "SELECT MIN(o.id_ordem_compra_gado) FROM kelmo_pec.ordem_compra_gado o"
        " WHERE o.id_linha_producao = %1 AND o.situacao = 'AP'"
        "   AND EXISTS (SELECT 1 FROM kelmo_pec.lote_abate l WHERE l.id_ordem_compra_gado = o.id_ordem_compra_gado)"
        "   AND EXISTS (SELECT 1 FROM kelmo_pec.recebimento_gado r WHERE r.id_ordem_compra_gado = o.id_ordem_compra_gado)"
        "   AND EXISTS (SELECT 1 FROM kelmo_pec.adiantamento_compra_gado a WHERE a.id_ordem_compra_gado = o.id_ordem_compra_gado)"
        "   AND EXISTS (SELECT 1 FROM kelmo_pec.forma_pagamento_ordem_compra f WHERE f.id_ordem_compra_gado = o.id_ordem_compra_gado)"
        "   AND EXISTS (SELECT 1 FROM kelmo_pec.acerto_conta_bancaria c WHERE c.id_ordem_compra_gado = o.id_ordem_compra_gado)")
        .arg(line.id)).toLongLong();
}

void DemoWindows::inDetail(const Line &line, qint64 order, const std::function<void(TF_OrdemCompraDetalhe *)> &inside)
{
    TF_OrdemCompra *w = openCalendar(line);
    // A failed ASSERT leaves only this function: `inside` never runs, and the calling test goes on
    // with its next statement.
    ASSERT_TRUE(w->MainTable.locate(QStringLiteral("Número Ordem Compra"), order)) << order;
    const bool ran = inModal<TF_OrdemCompraDetalhe>([w] { w->B_Altera->click(); }, [&](TF_OrdemCompraDetalhe *d) {
        inside(d);
        // Called even when `inside` has already left the window through its own button.
        d->closeForm();
    });
    EXPECT_TRUE(ran) << "the detail window of " << order << " did not open";
}

TF_Titulo_Pagar *DemoWindows::openTitleList()
{
    return showOwned(m_titles, F_Titulo_Pagar);
}

void DemoWindows::inBankDetail(const std::function<void(QWidget *)> &inside)
{
    m_banks.reset();                                        // a list open before goes with its detail window
    m_lookup.reset();
    // The look-up window is made before the bank list, so it exists by the time `inside` presses
    // the account button in the bank's detail window.
    m_lookup.reset(ui::Form::create(F_PesquisaGlobal5, nullptr));
    showOwned(m_banks, F_Banco);
    ASSERT_TRUE(m_banks->MainTable.locate(QStringLiteral("CODIGO_BANCO"), 1));
    EXPECT_TRUE(inModal<TF_BancoDetalhe>([this] { m_banks->B_Altera->click(); }, inside))
        << "the bank's detail window did not open";
}

void DemoWindows::inTitleDetail(const std::function<void(QWidget *)> &inside)
{
    TF_Titulo_Pagar *list = openTitleList();
    ASSERT_GT(list->Q_TituloPagar.recordCount(), 0);
    // Record numbers start at 1, and the check above makes sure that there is such a record.
    list->Q_TituloPagar.setRecNo(1);
    EXPECT_TRUE(inModal<TF_Titulo_Pagar_Detalhe>([list] { list->B_AlteraClick(); }, inside))
        << "the title's detail window did not open";
}

QWidget *DemoWindows::openBalanceReport()
{
    return showOwned(m_balance, F_RSaldoDisponivelVencimento);
}

void DemoWindows::eachWindowOfDetail(TF_OrdemCompraDetalhe *d, const Visit &inside)
{
    // The editors work on the current row, so an empty item list ends the function here and the
    // later windows are not visited.
    ASSERT_FALSE(d->Q_Item_Ordem_Compra_Gado->isEmpty());
    {
        // Frees an item editor left in the global before createScoped is given that same global.
        // The braces end the new editor's scope before the advance editor opens.
        delete F_OrdemCompraItens;
        const auto editor = ui::createScoped(F_OrdemCompraItens, d, *d->Itens);
        EXPECT_TRUE(inModal<TF_OrdemCompraItens>([&] { editor->AlteraRegistro(d->Q_Item_Ordem_Compra_Gado); },
                                                 [&](TF_OrdemCompraItens *e) { inside("item editor", e); }))
            << "the item editor did not open";
    }
    ASSERT_FALSE(d->Adiantamento->Q_Adiantamento->isEmpty());
    EXPECT_TRUE(inModal<TF_OrdemCompraAdiantamento>(
        [&] { d->editorAdiantamento(OrdemCompraAdiantamento::Acao::Altera, d->Adiantamento->Q_Adiantamento); },
        [&](TF_OrdemCompraAdiantamento *e) { inside("advance editor", e); }))
        << "the advance editor did not open";
    EXPECT_TRUE(inModal<TF_DisponibilidadeCaixaDetalhe>([d] { d->btnDisponibilidadeCaixaClick(); },
                                                        [&](TF_DisponibilidadeCaixaDetalhe *w) { inside("daily budget", w); }))
        << "the daily budget window did not open";
    // made as the lots page makes it, without the page's save of the order row being edited
    const auto schedule = ui::createScoped(F_OrdemCompraAlteraEscalaAbate, d, d->contexto(), d->Q_LoteAbate);
    // The window is shown from within inModal because showModal returns only after the modal run,
    // when it would be too late to visit it.
    EXPECT_TRUE(inModal<TF_OrdemCompraAlteraEscalaAbate>([&] { schedule->showModal(); },
                                                         [&](TF_OrdemCompraAlteraEscalaAbate *w) { inside("lots' slaughter schedule", w); }))
        << "the lots' slaughter schedule did not open";
}

void DemoWindows::eachWindowOfLists(const Visit &inside)
{
    inBankDetail([&](QWidget *bank) {
        // The cast holds because inBankDetail calls its function only for a window that passed the
        // qobject_cast to TF_BancoDetalhe.
        auto *detail = static_cast<TF_BancoDetalhe *>(bank);
        // This modal run nests in the bank detail's own; the outer handler is already at work and
        // has set its `ran`, so replacing it here does not spoil the outer result.
        EXPECT_TRUE(inModal<TF_PesquisaGlobal5>([detail] { detail->b_conta->click(); },
                                                [&](TF_PesquisaGlobal5 *l) { inside("account look-up", l); }))
            << "the account look-up did not open";
    });
    const qint64 settled = session->value(QStringLiteral("SELECT MIN(id_ordem_compra_gado) FROM kelmo_pec.acerto WHERE cancelado = 0 AND situacao_acerto = 'C'"))
                               .toLongLong();
    // Without a matching settlement MIN gives NULL, which reads as 0 and stops here.
    ASSERT_GT(settled, 0) << "no settled demo order";
    m_settlements.reset();
    ui::Form::create(F_Acerto, nullptr);
    m_settlements.reset(F_Acerto);
    // The order must be set between creating the window and showing it, a point at which showOwned
    // gives no access, so its steps are written out here.
    m_settlements->FIdOrdemCompraGado = settled;
    m_settlements->show();
    EXPECT_EQ(testsupport::deadControls(m_settlements.get()), QStringList());
    // The list is shown without a modal run, so it is visited directly; only its detail window
    // below needs inModal.
    inside("settlement list", m_settlements.get());
    ASSERT_FALSE(m_settlements->MainTable.isEmpty());
    EXPECT_TRUE(inModal<TF_AcertoDetalhe>([this] { m_settlements->B_Altera->click(); },
                                          [&](TF_AcertoDetalhe *d) { inside("settlement detail", d); }))
        << "the settlement's detail window did not open";
}
