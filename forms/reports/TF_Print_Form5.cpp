/*
 * Builds a fixed-size dialog around a text-only tool bar and keeps its view and print actions from
 * overlapping. Their clicks go through replaceable handlers, which FormCreate moves behind
 * clickGuard; a descendant must assign its own before that, or it replaces the guard. The moved
 * handler then runs under a busy flag that both buttons share. Creation also translates the texts,
 * and the first show centres the window.
 */
#include "forms/reports/TF_Print_Form5.h"

#include "forms/dialogs/EnterKey.h"
#include "forms/reports/TF_Preview.h"
#include "frame/LanguageDispatcher.h"
#include "frame/LibraryApplication.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window's own translation table: Portuguese (design), Spanish, English.
struct Translation
{
    const char *name;
    const char *caption[3];
    const char *hint[3];
};

// The row with the empty name is the window title; the others are looked up by object name, so
// renaming a button means renaming its row.
const Translation translations[] = {
    {"", {"Relatorio", "Reporte", "Report"}, {"", "", ""}},
    {"B_Visualiza", {"&Visualiza", "&Ver", "&View"},
     {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"}},
    {"B_Imprime", {"&Imprime", "&Imprime", "&Print"}, {"Imprimir o relatório", "Imprimir el informe", "Print the report"}},
    {"B_Envia", {"&Envia", "&Envia", "&Send"}, {"Enviar E-mail", "Enviar correo", "Send E-mail"}},
    {"B_Sair", {"&Sair", "&Salir", "E&xit"}, {"Fechar a janela", "Cierre la ventana", "Close the window"}},
};

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget *owner) : ui::Form(owner)
{
    setObjectName("F_Print_Form5");
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    keyPreview = true;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tlbBotoes = new QToolBar(this);
    tlbBotoes->setObjectName("ToolBar1");
    tlbBotoes->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(tlbBotoes);
    layout->addStretch();

    auto button = [this](const char *name, const QString &caption, const QString &hint, bool visible) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(hint);
        // A click leaves the focus in the editor, which is why clickGuard has to clear it itself.
        b->setFocusPolicy(Qt::NoFocus);
        // The tool bar shows a widget through the action it wraps it in, so visibility is set on
        // that action and not on the button.
        tlbBotoes->addWidget(b)->setVisible(visible);
        return b;
    };
    B_Visualiza = button("B_Visualiza", QStringLiteral("&Visualiza"), QStringLiteral("Exibir o relatório em vídeo"), true);
    B_Imprime = button("B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"), true);
    B_Exportar = button("B_Exportar", QStringLiteral("E&xportar"), QStringLiteral("Exportar"), false);
    B_Envia = button("B_Envia", QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"), false);
    B_Sair = button("B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), true);

    B_VisualizaOnClick = [this](QObject *) { B_VisualizaClick(); };
    B_ImprimeOnClick = [this](QObject *) { B_ImprimeClick(); };
    // Takes the member by reference and reads it at click time, so handlers swapped after
    // connecting still apply. An empty one, as B_EnviaOnClick is by default, makes the click do
    // nothing.
    auto run = [](const ClickEvent &handler, QObject *sender) {
        if (handler)
            ui::guarded([&] { handler(sender); });
    };
    connect(B_Visualiza, &QToolButton::clicked, this, [this, run] { run(B_VisualizaOnClick, B_Visualiza); });
    connect(B_Imprime, &QToolButton::clicked, this, [this, run] { run(B_ImprimeOnClick, B_Imprime); });
    connect(B_Envia, &QToolButton::clicked, this, [this, run] { run(B_EnviaOnClick, B_Envia); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_SairClick(); }); });

    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onKeyPress = [this](QChar &key) { FormKeyPress(key); };
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::FormCreate()
{
    QCoreApplication::processEvents();
    // Must run once per window: a second pass would store the guard as its own inner handler, and
    // each click would then find the flag set and abort.
    EventoVisualizaFilho = std::exchange(B_VisualizaOnClick, [this](QObject *sender) { clickGuard(EventoVisualizaFilho, sender); });
    EventoImprimeFilho = std::exchange(B_ImprimeOnClick, [this](QObject *sender) { clickGuard(EventoImprimeFilho, sender); });
    BotaoClicado = false;
    translate();
}

void TF_Print_Form5::clickGuard(const ClickEvent &moved, QObject *sender)
{
    // the focused editor's exit handler runs before the report reads its value
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // A click that arrives while a handler is still running, for example because it serves events,
    // ends here; the first run goes on.
    if (BotaoClicado)
        throw db::SilentAbort();
    BotaoClicado = true;
    // Resets the flag on return and on an exception alike, or one failed report would block both
    // buttons from then on. It is built after the test above, so a refused click leaves the
    // running one's flag set.
    struct Clear
    {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{BotaoClicado};
    if (moved)
        moved(sender);
}

// Only texts still as the base designed them are translated: a descendant's own caption stays.
void TF_Print_Form5::translate()
{
    const int language = LanguageDispatcher::main().activeLanguage();
    // Languages 1 to 3 become columns 0 to 2, and other values fall back to Portuguese. With
    // language 2, "&Sair" becomes "&Salir"; a later run with language 3 still recognizes "&Salir"
    // and gives "E&xit".
    const int column = language >= 1 && language <= 3 ? language - 1 : 0;
    auto translated = [column](const QString &current, const char *const (&texts)[3]) -> QString {
        for (const char *text : texts)
            if (*text && current == QString::fromUtf8(text))
                return QString::fromUtf8(texts[column]);
        return current;
    };
    for (const Translation &t : translations) {
        if (!*t.name) {
            setWindowTitle(translated(windowTitle(), t.caption));
            continue;
        }
        if (auto *b = findChild<QToolButton *>(QString::fromLatin1(t.name))) {
            b->setText(translated(b->text(), t.caption));
            b->setToolTip(translated(b->toolTip(), t.hint));
        }
    }
}

void TF_Print_Form5::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, such as a restore after minimizing; skipping
    // them and later shows keeps the place the user moved the window to.
    if (!m_centred && !event->spontaneous()) {
        m_centred = true;
        if (QScreen *screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    ui::Form::showEvent(event);
}

void TF_Print_Form5::FormShow() {}
void TF_Print_Form5::B_VisualizaClick() {}
void TF_Print_Form5::B_ImprimeClick() {}

void TF_Print_Form5::B_SairClick()
{
    closeForm();
}

void TF_Print_Form5::onFecharClick()
{
    closeForm();
}

void TF_Print_Form5::B_ConfiguraClick()
{
    QPrinter printer;
    QPrintDialog printDialog(&printer, this);
    printDialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    ui::dialogs().execModal(&printDialog);
}

void TF_Print_Form5::FormKeyPress(QChar &key)
{
    enterMovesOn(this, key, MemoEnter::NewLine);
}

void TF_Print_Form5::Preview(QObject *, report::Report &Report)
{
    TF_Preview::run(Application().owner(), Report);
}
