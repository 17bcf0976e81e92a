// The print button's slip in each configured layout, on the stand-in's weighed lot: the routine
// the value chooses (the document it writes compared with that routine's own), the page reports
// and window handed in, and the no-data message.

#include "purchase_orders/weighings/DespachoRomaneio.h"

#include "platform/ui/Dialogs.h"
#include "weighing/slips/LotePesado.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lote_pesado;

namespace {

// The document the print dialog was offered; the dialog is cancelled, so nothing prints.
QString capturado;

// The handler is set on the class, not on one document, so each call replaces the one before. It
// holds rd by reference and must be replaced or cleared before a dialog is offered after rd is
// gone.
void capturaSetup(TRDprint &rd)
{
    TRDprint::setSetupHandler([&rd](QPrinter &) {
        capturado = rd.textoDocumento();
        return false;
    });
}

// What a routine writes on its own, set up as the print button sets it up.
QString textoDe(int colunas, const std::function<void(TRDprint &, FaixaRomaneio &)> &rotina)
{
    // The page size is set before Abrir, and no dialog is involved: the routine writes into the
    // open document and its text is read straight from it.
    TRDprint rd;
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = colunas;
    rd.Abrir();
    FaixaRomaneio faixa;
    faixa.ultimaCabeca = 9600015;                           // the lot's last weighing
    rotina(rd, faixa);
    return rd.textoDocumento();
}

// For routines that open their own document and offer the dialog themselves. The text arrives
// through the setup handler, so it is there only once the routine has reached the dialog.
QString textoProprio(const std::function<void(TRDprint &)> &rotina)
{
    TRDprint rd;
    capturaSetup(rd);
    rotina(rd);
    return capturado;
}

class DespachoRomaneioTest : public TesteLotePesado
{
protected:
    void SetUp() override
    {
        TesteLotePesado::SetUp();
        if (IsSkipped())
            return;
        // Both keepers take the session and cover every configuration row ("1 = 1"). They are made
        // before the first UPDATE, so that they see the values the database had.
        layout = std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo.config_kelmo"),
                                                     QStringLiteral("layout_romaneio_ordem_compra"), QStringLiteral("1 = 1"));
        subLayout = std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo.config_kelmo"),
                                                        QStringLiteral("layout_pesagem_carcaca"), QStringLiteral("1 = 1"));
        // The carcass-weighing layout is fixed too, so that the slips do not vary with whatever
        // the database holds there.
        session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET layout_pesagem_carcaca = 'LAYOUT_A'"));
        ui::dialogs().reset();
        ui::dialogs().setResponder([](const ui::ShownMessage &) { return ui::mrOk; });
    }
    void TearDown() override
    {
        // The handler may still refer to a document local to the finished test, so it is removed
        // first. The keepers then go before the base tear-down, as they work on its session.
        TRDprint::setSetupHandler({});
        ui::dialogs().reset();
        subLayout.reset();
        layout.reset();
        TesteLotePesado::TearDown();
    }
    // An empty value is written as NULL, which is how a case states that no layout is configured;
    // other values are quoted as they are, case included.
    void configura(const char *valor)
    {
        session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET layout_romaneio_ordem_compra = %1")
                          .arg(*valor ? QStringLiteral("'%1'").arg(QLatin1String(valor)) : QStringLiteral("NULL")));
    }
    // The texts shown since the last clearShown or reset, in order.
    QStringList mensagens() const
    {
        QStringList r;
        for (const ui::ShownMessage &m : ui::dialogs().shown())
            r << m.text;
        return r;
    }

    std::unique_ptr<testdb::KeepValue> layout, subLayout;
};

// One configured value with what must follow from it: the result, the report or window called, the
// document offered to the dialog and the messages. The unused outcomes stay empty, so a wrong
// extra call or message fails as well.
struct DespachoCase
{
    const char *tag;
    const char *valor;
    qint64 lote;
    SaidaRomaneio saida;
    QString chamada;                                        // the page report or window called, with its lot
    std::function<QString()> documento;                     // what the dialog is offered; null: nothing
    QStringList mensagens;
};

} // namespace

TEST_F(DespachoRomaneioTest, eachConfiguredLayoutRunsItsOwnSlip)
{
    const QString semDados = QStringLiteral("Não há dados para impressão do relatório!");
    const QString todo = QString::number(lote);
    // The lot without weighings separates two orders of work: M and N are refused with the no-data
    // message before their report or window is called, while H is called all the same and shows no
    // message from here. The lower-case values show that case does not matter.
    const DespachoCase casos[] = {
        {"unset-prints-the-default-slip", "", lote, SaidaRomaneio::Padrao, {},
         [] { return textoDe(90, [](TRDprint &rd, FaixaRomaneio &f) { ImprimeRomaneioPesagem(rd, empresa, lote, f); }); }, {}},
        {"unknown-value-prints-the-default-slip", "LAYOUT_Z", lote, SaidaRomaneio::Padrao, {},
         [] { return textoDe(90, [](TRDprint &rd, FaixaRomaneio &f) { ImprimeRomaneioPesagem(rd, empresa, lote, f); }); }, {}},
        {"k-compared-in-upper-case", "layout_k", lote, SaidaRomaneio::SemDestino, {},
         [] { return textoDe(90, [](TRDprint &rd, FaixaRomaneio &f) { ImprimeRomaneioSemDestino(rd, empresa, lote, f); }); }, {}},
        {"l-arrobas", "LAYOUT_L", lote, SaidaRomaneio::LayoutL, {},
         [] { return textoDe(90, [](TRDprint &rd, FaixaRomaneio &f) { ImprimeRomaneioLayoutL(rd, empresa, lote, f); }); }, {}},
        {"g-on-80-columns", "LAYOUT_G", lote, SaidaRomaneio::LayoutG, {},
         [] { return textoDe(80, [](TRDprint &rd, FaixaRomaneio &) { ImprimeRomaneioLayoutG(rd, lote); }); }, {}},
        {"j-its-own-document", "LAYOUT_J", lote, SaidaRomaneio::LayoutJ, {},
         [] { return textoProprio([](TRDprint &rd) { ImprimeRomaneioLayoutJ(rd, true, QString(), lote); }); }, {}},
        {"i-registered-weighings-only", "LAYOUT_I", lote, SaidaRomaneio::LayoutI, {},
         [] { return textoProprio([](TRDprint &rd) { ImprimeRomaneioLayoutI(rd, true, QString(), lote); }); }, {}},
        {"m-lower-case-report", "layout_m", lote, SaidaRomaneio::RelatorioM, "M " + todo, nullptr, {}},
        {"n-window", "LAYOUT_N", lote, SaidaRomaneio::JanelaN, "N " + todo, nullptr, {}},
        {"h-checks-its-own-data", "LAYOUT_H", loteVazio, SaidaRomaneio::RelatorioH, "H " + QString::number(loteVazio), nullptr, {}},
        {"default-lot-without-weighings", "", loteVazio, SaidaRomaneio::SemDados, {}, nullptr, {semDados}},
        {"m-lot-without-weighings-before-the-report", "LAYOUT_M", loteVazio, SaidaRomaneio::SemDados, {}, nullptr, {semDados}},
        {"n-lot-without-weighings-before-the-window", "LAYOUT_N", loteVazio, SaidaRomaneio::SemDados, {}, nullptr, {semDados}},
    };
    for (const DespachoCase &c : casos) {
        configura(c.valor);
        const QString esperado = c.documento ? c.documento() : QString();
        ui::dialogs().clearShown();
        capturado.clear();
        DespachoRomaneio despacho;
        QString chamada;
        // A false doBotao adds a question mark to the call, so the expected "H" or "M" with its
        // lot also proves that the flag was passed as true.
        despacho.relatorioH = [&](qint64 l, bool doBotao) { chamada = QStringLiteral("H %1").arg(l) + (doBotao ? "" : "?"); };
        despacho.relatorioM = [&](qint64 l, bool doBotao) { chamada = QStringLiteral("M %1").arg(l) + (doBotao ? "" : "?"); };
        despacho.janelaN = [&](qint64 l, bool) { chamada = QStringLiteral("N %1").arg(l); };
        capturaSetup(despacho.RDprint1);
        EXPECT_EQ(despacho.imprime(c.lote, empresa, QDate(2026, 3, 2)), c.saida) << c.tag;
        EXPECT_EQ(chamada, c.chamada) << c.tag;
        EXPECT_EQ(capturado, esperado) << c.tag;
        EXPECT_FALSE(despacho.RDprint1.aberto()) << c.tag;
        EXPECT_EQ(mensagens(), c.mensagens) << c.tag;
        // Two empty texts would compare equal above, so a case that expects a document must really
        // have one.
        if (c.documento)
            EXPECT_FALSE(esperado.isEmpty()) << c.tag;
    }
}

TEST_F(DespachoRomaneioTest, layoutIWithoutSlaughterRecordsHasNothingToPrint)
{
    configura("LAYOUT_I");
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.registro_abate WHERE id_lote_abate = %1").arg(lote));
    DespachoRomaneio despacho;
    capturaSetup(despacho.RDprint1);
    EXPECT_EQ(despacho.imprime(lote, empresa, QDate(2026, 3, 2)), SaidaRomaneio::SemDados);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Não há dados para impressão do relatório!")});
    EXPECT_TRUE(capturado.isEmpty());
}

TEST_F(DespachoRomaneioTest, printerFailureClosesTheDocumentAndReachesTheCaller)
{
    configura("LAYOUT_K");
    DespachoRomaneio despacho;
    // The exception is thrown from inside the dialog step, when the slip is already written. It
    // must pass through imprime unchanged and still leave RDprint1 closed.
    TRDprint::setSetupHandler([](QPrinter &) -> bool { throw std::runtime_error("impressora desligada"); });
    EXPECT_THROW(despacho.imprime(lote, empresa, QDate(2026, 3, 2)), std::runtime_error);
    EXPECT_FALSE(despacho.RDprint1.aberto());
}

TEST_F(DespachoRomaneioTest, layoutWithoutItsReportSaysSo)
{
    configura("LAYOUT_N");
    // No janelaN is assigned here. The result still names the layout's branch, and the message is
    // what tells the user that nothing opened.
    DespachoRomaneio despacho;
    EXPECT_EQ(despacho.imprime(lote, empresa, QDate(2026, 3, 2)), SaidaRomaneio::JanelaN);
    EXPECT_EQ(mensagens(), QStringList{"O romaneio no LAYOUT_N não está disponível nesta versão."});
}
