/*
 * Turns an exception into a message the user can read and shows it in one modal window, with a
 * technical text kept beside it for copying. Mostra chooses the route: a failed posting goes to
 * contabilizacaoInconsistente, a condition that describeError recognises is told at once, and the
 * rest is translated by a query on the server. The routes meet in mostra, except when the list of
 * inconsistencies was shown and cleared without trouble. MostraFalha is the entry for callers that
 * cannot be sure F_Erro exists.
 */
#include "forms/errors/TF_Erro.h"
#include "forms/errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "frame/LanguageDispatcher.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TF_Erro *F_Erro = nullptr;

namespace {

// The bytes of what() are read as UTF-8, so accents come out right when the exception's text is
// encoded that way.
QString textOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// An empty contexto adds no blank first line: "" with "B" gives "B", while "A" with "B" gives the
// two on separate lines.
QString comContexto(const QString &contexto, const QString &texto)
{
    return contexto.isEmpty() ? texto : contexto + QStringLiteral("\r\n") + texto;
}

// Lets the query's exceptions through; contabilizacaoInconsistente catches them, in a different
// way for each of its two calls.
void executa(const QString &sql)
{
    db::Query query(QStringLiteral("Data_Base"));
    query.setSql(sql);
    query.execSQL();
}

} // namespace

TF_Erro::TF_Erro(QWidget *owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(460, 220);

    auto *layout = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    auto *icon = new QLabel(this);                         // decorative
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    body->addWidget(icon);
    memMensagem = new QPlainTextEdit(this);
    memMensagem->setObjectName(QStringLiteral("Memo1"));
    memMensagem->setReadOnly(true);
    memMensagem->setFrameShape(QFrame::NoFrame);
    body->addWidget(memMensagem, 1);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    auto *logo = new QLabel(this);                         // decorative
    logo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    buttons->addWidget(logo);
    buttons->addStretch();
    btnOK = new QToolButton(this);
    btnOK->setObjectName(QStringLiteral("SpeedButton1"));
    btnOK->setText(QStringLiteral("&OK"));
    btnOK->setMinimumWidth(80);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);

    mnuMensagem = new QMenu(this);
    actCopiarInformacoesTecnicas = mnuMensagem->addAction(QStringLiteral("Copiar informações técnicas"));
    actCopiarInformacoesTecnicas->setObjectName(QStringLiteral("CopiarInformacoesTecnicas1"));
    actFechar = mnuMensagem->addAction(QStringLiteral("Fechar"));
    actFechar->setObjectName(QStringLiteral("Fechar1"));
    actFechar->setShortcut(QKeySequence(Qt::Key_Return));
    actFechar->setShortcutContext(Qt::WindowShortcut);
    // Added to the window as well, because a shortcut whose action sits only in a popup menu would
    // not fire while that menu is closed.
    addAction(actFechar);
    memMensagem->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memMensagem, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { mnuMensagem->popup(memMensagem->mapToGlobal(at)); });

    connect(actCopiarInformacoesTecnicas, &QAction::triggered, this, [this] { CopiarInformacoesTecnicasClick(); });
    connect(actFechar, &QAction::triggered, this, [this] { setModalResult(ui::mrOk); });
    connect(btnOK, &QToolButton::clicked, this, [this] { setModalResult(ui::mrOk); });
}

void TF_Erro::Translate(QObject *, const std::exception &error)
{
    Mostra(QString(), error);
}

void TF_Erro::Mostra(const QString &contexto, const std::exception &error)
{
    const QString mensagem = textOf(error);
    try {
        // Tested before describeError, so a posting failure takes its own route whatever condition
        // describeError would find in it.
        if (mensagem.contains(QLatin1String("CTB_ONLINE"))) {
            contabilizacaoInconsistente(mensagem);
            return;
        }
        const db::ErrorText texto = db::describeError(error, LanguageDispatcher::main().activeLanguage());
        // a known condition needs no round trip to the server, which may well be gone
        if (texto.condition != db::ServerCondition::Other) {
            mostra(comContexto(contexto, texto.shown), texto.technical);
            return;
        }
        QString traduzida;
        // Has its own try: without it a failed translation would fall to the outer catch, and the
        // user would see nothing at all.
        try {
            db::Query query(QStringLiteral("Data_Base"));
            query.setSql(QStringLiteral("select kelmo.pkg_erro.mensagem_erro(:1) mensagem from dual"));
            // Bound rather than pasted into the statement, so quotes in the message cannot break
            // the SQL.
            query.paramByName(QStringLiteral("1")).setValue(mensagem);
            query.open();
            traduzida = query.fieldByName(QStringLiteral("mensagem"))->asString();
        } catch (const std::exception &) {
            // without a translation (the connection lost, say) the user still sees what happened
            traduzida = mensagem;
        }
        // The technical text stays the raw message even when the translation succeeded.
        mostra(comContexto(contexto, traduzida), mensagem);
    } catch (...) {
        // the error window must never raise from the handler of errors
    }
}

// Works in three steps: record the inconsistencies, list them in a modal window, clear them. The
// plain message follows only if the list was empty or something failed; a list that was shown and
// then cleared leaves nothing more to say.
void TF_Erro::contabilizacaoInconsistente(const QString &mensagem)
{
    try {
        executa(QStringLiteral("BEGIN  KELMO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    } catch (const std::exception &e) {
        // Without the recording there is nothing to list or clear, so the method ends here. The
        // second error goes to the technical text and the user reads the posting's own message.
        mostra(mensagem, mensagem + QStringLiteral("\r\n") + textOf(e));
        return;
    }

    bool listou = false;
    QString falha;
    try {
        TF_ProcessarContabilizacaoInconsistencia *janela =
            ui::Form::create(F_ProcessarContabilizacaoInconsistencia, nullptr);
        // Frees the window when the try block ends, also when opening the query or showing the
        // window throws.
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> dono(janela);
        // FormCreate opens this query too; closing it first makes open() read the rows afresh.
        janela->Q_Inconsistencia->close();
        janela->Q_Inconsistencia->open();
        if (!janela->Q_Inconsistencia->isEmpty()) {
            listou = true;
            janela->showModal();
        }
    } catch (const std::exception &e) {
        falha = textOf(e);
    }
    // The window is gone by now on both paths, so the global must not keep its address.
    F_ProcessarContabilizacaoInconsistencia = nullptr;

    try {
        // the recorded inconsistencies are cleared whatever happened to their listing
        executa(QStringLiteral("BEGIN  KELMO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                               "DELETE FROM KELMO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    } catch (const std::exception &e) {
        // Joined to an earlier listing failure on a new line, so neither text is lost.
        falha += (falha.isEmpty() ? QString() : QStringLiteral("\r\n")) + textOf(e);
    }

    // a posting that failed without recorded inconsistencies, or whose list could not be shown,
    // still tells the user that it failed
    if (!listou || !falha.isEmpty())
        mostra(mensagem, falha.isEmpty() ? mensagem : mensagem + QStringLiteral("\r\n") + falha);
}

void TF_Erro::mostra(const QString &texto, const QString &tecnica)
{
    // Both texts are replaced before the visibility test, so a second error also refreshes an open
    // window and what it would copy.
    sMensagemTecnica = tecnica;
    memMensagem->setPlainText(texto);
    if (isVisible())
        return;                                            // an error while the window is up: refilled, not nested
    showModal();
}

QString TF_Erro::informacoesTecnicas() const
{
    // The shown text is read back from the memo, so the copy matches what is on screen, context
    // line included.
    const QStringList linhas = {
        QStringLiteral("****** Mensagem Exibida ******"),
        memMensagem->toPlainText(),
        QString(),
        QStringLiteral("****** Mensagem Técnica ******"),
        sMensagemTecnica,
    };
    QString texto;
    for (const QString &linha : linhas)
        texto += linha + QStringLiteral("\r\n");
    return texto;
}

void TF_Erro::CopiarInformacoesTecnicasClick()
{
    QApplication::clipboard()->setText(informacoesTecnicas());
}

void MostraFalha(const QString &contexto, const std::exception &error)
{
    // Relies on F_Erro being null whenever the window does not exist; a stale pointer would be
    // used here.
    if (F_Erro) {
        F_Erro->Mostra(contexto, error);
        return;
    }
    // Without the window no translation is asked of the server, and a posting failure is told like
    // any other error. Details are passed for recognised conditions; for Other they stay empty.
    try {
        const db::ErrorText texto = db::describeError(error, LanguageDispatcher::main().activeLanguage());
        ui::dialogs().showError(comContexto(contexto, texto.shown), {},
                                texto.condition == db::ServerCondition::Other ? QString() : texto.technical);
    } catch (...) {
        // shown from error paths: nothing may escape
    }
}
