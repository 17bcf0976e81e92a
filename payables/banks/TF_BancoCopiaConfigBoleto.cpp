/*
 * Copies the bank-slip configuration of the current bank to another one chosen here by code or
 * through the search window. B_OkClick settles the questions in order: whether the banks differ,
 * whether the origin has rows of each ticked type, whether a type is left, and whether the
 * destination's rows may be replaced. Only then does it call CopiaConfigBoleto::copia, so nothing
 * is written while a question is open. A check that fails or a refusal leaves B_OkClick by
 * db::SilentAbort, which the button's handler swallows.
 */
#include "payables/banks/TF_BancoCopiaConfigBoleto.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "payables/banks/CopiaConfigBoleto.h"
#include "payables/banks/BancoControls.h"
#include "platform/db/DatabaseError.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

namespace {
// Hands the box's layout back through the pointer. The constructor uses one row variable for all
// three groups, so the widgets of a group must be added before the next call moves it on. Adding
// them also makes the box their parent in place of the dialog.
QGroupBox *group(QWidget *parent, const QString &caption, QLayout **layout)
{
    auto *box = new QGroupBox(caption, parent);
    *layout = new QHBoxLayout(box);
    return box;
}
} // namespace

TF_BancoCopiaConfigBoleto::TF_BancoCopiaConfigBoleto(QWidget *owner, banco::LinhaBanco linha)
    : ui::Form(owner), m_banco(linha)
{
    setObjectName(QStringLiteral("F_BancoCopiaConfigBoleto"));
    setWindowTitle(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    auto *layout = new QVBoxLayout(this);
    QLayout *row = nullptr;

    layout->addWidget(group(this, QStringLiteral("Banco Origem"), &row));
    // B_OkClick reads the origin's code back from this text, so it must hold the number alone:
    // with a name beside it the conversion would give 0.
    L_BancoOrigem = new QLabel(this);
    L_BancoOrigem->setObjectName(QStringLiteral("L_BancoOrigem"));
    L_NomeBancoOrigem = new QLabel(this);
    L_NomeBancoOrigem->setObjectName(QStringLiteral("L_NomeBancoOrigem"));
    row->addWidget(L_BancoOrigem);
    row->addWidget(L_NomeBancoOrigem);

    layout->addWidget(group(this, QStringLiteral("Tipo Origem"), &row));
    CB_CodigoBarras = new widgets::CheckBox(QStringLiteral("Código de Barras"), this);
    CB_CodigoBarras->setObjectName(QStringLiteral("CB_CodigoBarras"));
    CB_LinhaDigitavel = new widgets::CheckBox(QStringLiteral("Linha Digitável"), this);
    CB_LinhaDigitavel->setObjectName(QStringLiteral("CB_LinhaDigitavel"));
    // Both types start ticked, so unless the user changes something the copy covers the whole
    // configuration.
    CB_CodigoBarras->setChecked(true);
    CB_LinhaDigitavel->setChecked(true);
    row->addWidget(CB_CodigoBarras);
    row->addWidget(CB_LinhaDigitavel);

    layout->addWidget(group(this, QStringLiteral("Banco Destino"), &row));
    E_BancoDestino = new widgets::Edit(this);
    E_BancoDestino->setObjectName(QStringLiteral("E_BancoDestino"));
    // Keeps the typing to whole numbers from 0 to 99999. An empty edit is still possible and is
    // read as 0 further on.
    E_BancoDestino->setValidator(new QIntValidator(0, 99999, E_BancoDestino));
    b_banco = new widgets::SpeedButton(QStringLiteral("..."), this);
    b_banco->setObjectName(QStringLiteral("b_banco"));
    b_banco->setFocusPolicy(Qt::NoFocus);
    L_NomeBancoDestino = new QLabel(this);
    L_NomeBancoDestino->setObjectName(QStringLiteral("L_NomeBancoDestino"));
    row->addWidget(E_BancoDestino);
    row->addWidget(b_banco);
    row->addWidget(L_NomeBancoDestino);

    const banco::OkCancela buttons = banco::addOkCancela(this, layout);
    B_Ok = buttons.ok;
    B_Cancela = buttons.cancela;

    b_banco->onClick = [this](QObject *) { ui::guarded([this] { b_bancoClick(); }); };
    // Called bare because E_BancoDestinoExit has its own guard; b_bancoClick has none, so its
    // handler supplies one.
    E_BancoDestino->onExit = [this](QObject *) { E_BancoDestinoExit(); };
    E_BancoDestino->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            b_banco->click();
        }
    };
    B_Ok->onClick = [this](QObject *) {
        ui::guarded([this] {
            // The inner catch ends a silent stop before the guard can see it. Other errors, such
            // as a failed statement, pass through to the guard.
            try {
                B_OkClick();
            } catch (const db::SilentAbort &) {
            }
        });
    };
    onShow = [this] { CB_CodigoBarras->setFocus(Qt::OtherFocusReason); };
}

void TF_BancoCopiaConfigBoleto::b_bancoClick()
{
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"CÓDIGO\" FROM KELMO_FIN.Banco"), 2, 1, 1, pgWordSearch,
        QStringLiteral("Nome"));
    // Nothing was picked, so the code typed before stays.
    if (codigo.isNull())
        return;
    E_BancoDestino->setText(codigo.toString());
    // Setting the text from code is not an exit from the edit, so the name beside it is refreshed
    // by hand.
    E_BancoDestinoExit();
}

void TF_BancoCopiaConfigBoleto::E_BancoDestinoExit()
{
    ui::guarded([this] {
        const qint64 codigo = E_BancoDestino->text().toLongLong();
        // An empty edit converts to 0 and clears the name without a query, so the name of an
        // earlier choice does not linger.
        L_NomeBancoDestino->setText(codigo == 0 ? QString()
                                                : BuscaCampo(QStringLiteral("KELMO_FIN.BANCO"), QStringLiteral("NOME"),
                                                             QStringLiteral("CODIGO_BANCO"), codigo)
                                                      .toString());
    });
}

void TF_BancoCopiaConfigBoleto::B_OkClick()
{
    auto &dialogs = ui::dialogs();
    const qint64 destino = E_BancoDestino->text().toLongLong();
    // Numbers are compared, not texts, so "033" and "33" are the same bank. The copy relies on
    // this test, since replacing the rows of the same bank would delete them before they are read.
    if (L_BancoOrigem->text().trimmed().toLongLong() == destino) {
        dialogs.showError(QStringLiteral("Não é permitido fazer a copia para o mesmo banco!"));
        E_BancoDestino->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
    const qint64 origem = m_banco.dados.fieldByName(QStringLiteral("CODIGO_BANCO"))->asInteger();
    struct Tipo { widgets::CheckBox *box; int tipo; const char *question; };
    const Tipo tipos[] = {
        {CB_CodigoBarras, 0, "O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo assim?"},
        {CB_LinhaDigitavel, 1, "O Banco Origem não possui configurações para Linha Digitável! Deseja continuar mesmo assim?"},
    };
    for (const Tipo &t : tipos) {
        // An unticked type is skipped without a query, and a type with rows at the origin needs no
        // question.
        if (!t.box->isChecked() || CopiaConfigBoleto::contaLinhas(origem, t.tipo) > 0)
            continue;
        if (!dialogs.askYesNo(QString::fromUtf8(t.question)))
            throw db::SilentAbort();
        // Going on without rows unticks the type, which also keeps the destination's rows of that
        // type from being deleted. If the origin has only bar code rows and both boxes were
        // ticked, the copy goes on with type 0 alone. The box stays unticked even if a later
        // question stops the run.
        t.box->setChecked(false);
    }
    // with no type left the destination's rows would be replaced by nothing
    if (!CB_CodigoBarras->isChecked() && !CB_LinhaDigitavel->isChecked()) {
        dialogs.showWarning(QStringLiteral("Nenhum tipo de configuração para copiar!"));
        throw db::SilentAbort();
    }
    // Both boxes give 99, the bar code alone 0 and the typeable line alone 1. A box still ticked
    // here has rows at the origin.
    const int tipo = CB_CodigoBarras->isChecked() && CB_LinhaDigitavel->isChecked()
                         ? CopiaConfigBoleto::todosTipos
                         : (CB_CodigoBarras->isChecked() ? 0 : 1);
    // Counts with the same type the copy will use, so the question is about exactly the rows that
    // would be deleted. With both types, rows of either one are enough to ask. With none the copy
    // only inserts.
    const bool substitui = CopiaConfigBoleto::contaLinhas(destino, tipo) > 0;
    if (substitui && !dialogs.askYesNo(QStringLiteral("O Banco Destino já possui configurações! Deseja regravá-las?")))
        throw db::SilentAbort();
    // A failure here throws past the message below, so success is reported only after the commit.
    CopiaConfigBoleto::copia(origem, destino, tipo, substitui);
    dialogs.showInformation(QStringLiteral("Copia Efetuada!"));
}
