/*
 * Closes or reopens the slaughter forecast of one production line for the day shown in the date
 * field. The button's caption at the moment of the click chooses the direction; each direction
 * asks for confirmation, checks the day's orders in the database and then calls its package
 * procedure through executa. The opener must set the line and the initial date before showing the
 * window. A refusal, a declined question or a database error leaves the window open, and only a
 * completed call ends it with mrOk.
 */
#include "purchase_orders/forecast/TF_OrdemCompraFecharPrevisaoEscala.h"
#include "forms/errors/TF_Erro.h"

#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// Compared character by character with the button's text, ampersand and accents included. Changing
// it here without changing the text the opener sets would turn a close into a reopen.
const QString kCaptionFechar = QStringLiteral("&Fechar Previsão Abate");
const QString kSemOrdem = QStringLiteral("Não possui ordem de compra para esta data informada!");

// The situations in which an order no longer changes the day's forecast.
bool situacaoFechada(const QString &situacao)
{
    return situacao == u"AP" || situacao == u"FE" || situacao == u"RE" || situacao == u"CA";
}

} // namespace

TF_OrdemCompraFecharPrevisaoEscala::TF_OrdemCompraFecharPrevisaoEscala(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_OrdemCompraFecharPrevisaoEscala"));
    setWindowTitle(QStringLiteral("Fechar Previsão de Abate"));
    btnFechar = addToolButton(QStringLiteral("btnFechar"), QStringLiteral("&Fechar Escala"), {});

    auto *linha = new QWidget(clientArea());
    auto *layout = new QHBoxLayout(linha);
    layout->addWidget(new QLabel(QStringLiteral("Data Abate"), linha));
    edtDataAbate = new widgets::ExDateEdit(linha);
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    layout->addWidget(edtDataAbate);
    layout->addStretch();
    clientLayout()->addWidget(linha);
    clientLayout()->addStretch();

    connect(btnFechar, &QToolButton::clicked, this, [this] { ui::guarded([this] { btnFecharClick(); }); });
    onShow = [this] { FormShow(); };
    resize(360, 130);
}

void TF_OrdemCompraFecharPrevisaoEscala::FormShow()
{
    TF_Single_Form5::FormShow();
    // Only the starting value: the user may change the date, and the click reads the field, not
    // vDataAbate.
    edtDataAbate->setDate(vDataAbate);
}

void TF_OrdemCompraFecharPrevisaoEscala::btnFecharClick()
{
    const QDate data = edtDataAbate->date();
    // An empty or unreadable date stops here, before any question or query.
    if (!data.isValid()) {
        ui::dialogs().showWarning(QStringLiteral("É Necessário informar a Data do Abate!"));
        return;
    }
    // Any caption other than kCaptionFechar takes the reopening path, including the "&Fechar
    // Escala" given in the constructor.
    const bool feito = btnFechar->text() == kCaptionFechar ? fechar(data) : reabrir(data);
    if (feito)
        setModalResult(ui::mrOk);
}

bool TF_OrdemCompraFecharPrevisaoEscala::fechar(const QDate &data)
{
    if (!ui::dialogs().askYesNo(QStringLiteral("Deseja Fechar a Previsão da Escala de Abate?")))
        return false;
    db::Query ordens;
    ordens.setSql(QStringList{
        QStringLiteral("SELECT SITUACAO FROM KELMO_PEC.ORDEM_COMPRA_GADO"),
        QStringLiteral(" WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO AND DATA_ABATE = :DATA_ABATE"),
    });
    ordens.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(vIdLinhaProducao);
    ordens.paramByName(QStringLiteral("DATA_ABATE")).setValue(data);
    ordens.open();
    // The empty case needs its own test, because the loop below would pass over zero orders and
    // let the close go ahead.
    if (ordens.isEmpty()) {
        ui::dialogs().showWarning(kSemOrdem);
        return false;
    }
    // A single open order is enough to refuse. With situations FE, AP and one outside the four
    // accepted codes, the third row stops the close.
    for (int row = 0; row < ordens.recordCount(); ++row) {
        if (!situacaoFechada(ordens.valueAt(row, 0).toString())) {
            ui::dialogs().showWarning(
                QStringLiteral("É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! "));
            return false;
        }
    }
    return executa(QStringLiteral("fechar_previsao_escala"), data);
}

bool TF_OrdemCompraFecharPrevisaoEscala::reabrir(const QDate &data)
{
    if (!ui::dialogs().askYesNo(QStringLiteral("Deseja Reabrir a Previsão da Escala de Abate?")))
        return false;
    // Both counts come from one statement. An aggregate without GROUP BY returns one row even when
    // no order matches, so the fields can be read without an isEmpty test.
    db::Query situacao;
    situacao.setSql(QStringList{
        QStringLiteral("SELECT COUNT(*) ORDENS,"),
        QStringLiteral("       (SELECT COUNT(*) FROM KELMO_PEC.LOTE_ABATE L, KELMO_PEC.ORDEM_COMPRA_GADO O"),
        QStringLiteral("         WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("           AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO AND O.DATA_ABATE = :DATA_ABATE"),
        QStringLiteral("           AND L.DATA_FECHAMENTO IS NOT NULL) LOTES_FECHADOS"),
        QStringLiteral("  FROM KELMO_PEC.ORDEM_COMPRA_GADO"),
        QStringLiteral(" WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO AND DATA_ABATE = :DATA_ABATE"),
    });
    // Line and date each occur twice in the statement, in the inner and the outer count, and are
    // set once by name.
    situacao.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(vIdLinhaProducao);
    situacao.paramByName(QStringLiteral("DATA_ABATE")).setValue(data);
    situacao.open();
    // One closed lot among the day's orders blocks the reopening, however many other lots are
    // still open.
    if (situacao.fieldByName(QStringLiteral("LOTES_FECHADOS"))->asInteger() > 0) {
        ui::dialogs().showWarning(
            QStringLiteral("Não é permitido reabrir a previsão de abate, pois a escala já está fechada! "));
        return false;
    }
    // Zero orders shows up as a count of 0, not as an empty result, hence the different test from
    // fechar.
    if (situacao.fieldByName(QStringLiteral("ORDENS"))->asInteger() == 0) {
        ui::dialogs().showWarning(kSemOrdem);
        return false;
    }
    return executa(QStringLiteral("reabrir_previsao_escala"), data);
}

bool TF_OrdemCompraFecharPrevisaoEscala::executa(const QString &procedimento, const QDate &data)
{
    // The failure is shown here and turned into false, so the caller only has to keep the window
    // open for another try.
    try {
        db::Query bloco;
        // A procedure name cannot be a bind parameter, so it is spliced into the text. It comes
        // from the two literals in fechar and reabrir and must never come from user input; the
        // line and the date are bound. Because the block commits on the server, the call must not
        // be placed inside a wider client transaction.
        bloco.setSql(QStringList{
            QStringLiteral(" BEGIN"),
            QStringLiteral("   kelmo_pec.pkg_escala_ordem_compra.%1( :id_linha_producao,:data_abate ) ; ").arg(procedimento),
            QStringLiteral("   COMMIT ;"),
            QStringLiteral(" END ;"),
        });
        bloco.paramByName(QStringLiteral("id_linha_producao")).setValue(vIdLinhaProducao);
        bloco.paramByName(QStringLiteral("data_abate")).setValue(data);
        bloco.execSQL();
        return true;
    } catch (const std::exception &e) {
        MostraFalha(QStringLiteral("Erro ao Fechar Escala:"), e);
        return false;
    }
}
