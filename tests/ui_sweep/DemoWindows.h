#pragma once
// The windows of the libraries opened on the demo's data as a user of company 1 finds them: the
// calendar on a slaughter line around today, an order's detail window from it and the editors and
// windows it opens, the payables title list and a title's detail, the bank list and a bank's
// detail with its account look-up, the settlement list and a settlement's detail, the balance
// report window. Every message is answered No (nothing is saved); the demo's rows are only read.

#include "support/HandledErrors.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

class QWidget;
class TF_OrdemCompra;
class TF_OrdemCompraDetalhe;
class TF_Banco;
class TF_RSaldoDisponivelVencimento;
class TF_PesquisaGlobal5;
class TF_Titulo_Pagar;
class TF_Acerto;

class DemoWindows : public ::testing::Test
{
protected:
    DemoWindows();
    ~DemoWindows() override;                                // the windows' types are complete there
    void SetUp() override;
    void TearDown() override;

    // A slaughter line of the demo: the plant's first line or the branch's.
    struct Line { int id; const char *name; };
    static constexpr Line plant{11, "Abate Bovinos - Linha 1"};
    static constexpr Line branch{21, "Abate Araguaína"};

    // The calendar on the line around today (a calendar open before is closed).
    TF_OrdemCompra *openCalendar(const Line &line = plant);
    // The line's approved order around today with rows on every page.
    qint64 fullOrder(const Line &line = plant);
    // Runs `inside` while the order's detail window is open from its line's calendar, then closes
    // it without saving.
    void inDetail(const Line &line, qint64 order, const std::function<void(TF_OrdemCompraDetalhe *)> &inside);
    TF_Titulo_Pagar *openTitleList();
    // Runs `inside` while the detail window of the title list's first title is open from the list.
    void inTitleDetail(const std::function<void(QWidget *)> &inside);
    // The balance-by-due-date report window of the second library.
    QWidget *openBalanceReport();
    // Runs `inside` while the detail window of the demo's first bank is open from the bank list.
    void inBankDetail(const std::function<void(QWidget *)> &inside);

    // Runs `inside` in turn while each window the open detail window opens for its current rows
    // is open (the item editor, the advance editor, the daily budget of the payment forms, the
    // lots' slaughter schedule); each
    // closes without saving. `name` says which.
    using Visit = std::function<void(const char *name, QWidget *window)>;
    void eachWindowOfDetail(TF_OrdemCompraDetalhe *d, const Visit &inside);
    // The same over the windows opened from the other lists: the bank detail's account look-up,
    // the settlement list on a settled demo order and that settlement's detail.
    void eachWindowOfLists(const Visit &inside);

    std::unique_ptr<testdb::Session> session;
    HandledErrors errors;

private:
    std::unique_ptr<TF_Titulo_Pagar> m_titles;
    std::unique_ptr<TF_Banco> m_banks;
    std::unique_ptr<TF_RSaldoDisponivelVencimento> m_balance;
    std::unique_ptr<TF_PesquisaGlobal5> m_lookup;
    std::unique_ptr<TF_Acerto> m_settlements;
};
