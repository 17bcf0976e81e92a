/*
 * Shows a report in a modal window and steers the viewer from a page box, buttons, a zoom list and
 * a shortcut menu. Execute attaches the report and zoom, then shows the window; FormShow focuses
 * the page box, and its first entry generates the report. From then on control goes both ways: the
 * box and buttons move the viewer, and the viewer's signals write the page number and status back.
 * The Executed flag keeps later returns of the focus to the box from generating again.
 */
#include "forms/reports/TF_Preview.h"

#include "forms/numedit/TNumEdit.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

TF_Preview *F_Preview = nullptr;

namespace {

QToolButton *toolButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Clicking a button leaves the focus in the page box, so its exit handler does not run and the
    // paging keys go on working.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel *captionAbove(QWidget *parent, QVBoxLayout *column, const QString &text)
{
    auto *label = new QLabel(text, parent);
    column->addWidget(label);
    return label;
}

} // namespace

TF_Preview::TF_Preview(QWidget *owner) : ui::Form(owner)
{
    setObjectName("F_Preview");
    setWindowTitle(QStringLiteral("Visualização"));
    // where no window manager maximizes it (a bare X session), it still opens at a readable size
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        resize(tela->availableGeometry().size() * 0.9);
    setWindowState(Qt::WindowMaximized);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *toolBar = new QHBoxLayout;
    layout->addLayout(toolBar);

    B_Sair = toolButton(this, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = toolButton(this, "B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    btnPrimeiraPagina = toolButton(this, "SpeedButton3", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    btnPaginaAnterior = toolButton(this, "SpeedButton4", QStringLiteral("<"), QStringLiteral("Página anterior"));
    btnProximaPagina = toolButton(this, "SpeedButton5", QStringLiteral(">"), QStringLiteral("Próxima página"));
    btnUltimaPagina = toolButton(this, "SpeedButton6", QStringLiteral(">|"), QStringLiteral("Última página"));

    // the page box comes first in tab order, so it gets the focus when the window shows
    auto *pageColumn = new QVBoxLayout;
    captionAbove(this, pageColumn, QStringLiteral("Paginação"));
    edtPagina = new TNumEdit(this);
    edtPagina->setObjectName("NumEdit1");
    edtPagina->setToolTip(QStringLiteral("Ir para a página ..."));
    edtPagina->setAlignment(Qt::AlignHCenter);
    edtPagina->setDecimals(0);
    edtPagina->setShowSeparator(true);
    edtPagina->setValue(1);
    edtPagina->setMaximumWidth(80);
    pageColumn->addWidget(edtPagina);

    auto *zoomColumn = new QVBoxLayout;
    captionAbove(this, zoomColumn, QStringLiteral("Zoom"));
    cbxZoom = new QComboBox(this);
    cbxZoom->setObjectName("AdrockComboBox1");
    cbxZoom->setToolTip(QStringLiteral("Zoom"));
    cbxZoom->setEditable(false);
    // The order and the texts both matter: FormShow selects the first two by index, while
    // onZoomChange compares the three names and reads any other item as a percentage.
    cbxZoom->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), "10%", "25%", "50%", "75%", "100%", "150%"});
    zoomColumn->addWidget(cbxZoom);

    toolBar->addWidget(B_Sair);
    toolBar->addWidget(B_Imprime);
    toolBar->addWidget(btnPrimeiraPagina);
    toolBar->addWidget(btnPaginaAnterior);
    toolBar->addLayout(pageColumn);
    toolBar->addWidget(btnProximaPagina);
    toolBar->addWidget(btnUltimaPagina);
    toolBar->addLayout(zoomColumn);
    toolBar->addStretch();

    vwrRelatorio = new report::Viewer(this);
    vwrRelatorio->setObjectName("ppViewer1");
    vwrRelatorio->deadSpace = 30;
    layout->addWidget(vwrRelatorio, 1);

    L_Status = new QLabel(QStringLiteral("..."), this);
    L_Status->setObjectName("L_Status");
    layout->addWidget(L_Status);

    mnuJanela = new QMenu(this);
    actImprime = mnuJanela->addAction(QStringLiteral("Imprime"));
    actImprime->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    actIrParaPagina = mnuJanela->addAction(QStringLiteral("Ir para página ..."));
    actIrParaPagina->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    actZoom = mnuJanela->addAction(QStringLiteral("Zoom"));
    actZoom->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    actSair = mnuJanela->addAction(QStringLiteral("Sair"));
    actSair->setShortcut(QKeySequence(Qt::Key_Escape));
    // Actions that live only in a popup menu would not answer their shortcuts while it is closed,
    // so each is also added to the window.
    for (QAction *action : mnuJanela->actions()) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { mnuJanela->popup(mapToGlobal(at)); });

    // Wraps a handler so that it runs through ui::guarded; the inner lambda copies it, as the
    // connection outlives this constructor.
    auto slot = [](auto fn) { return [fn] { ui::guarded(fn); }; };
    connect(B_Sair, &QToolButton::clicked, this, slot([this] { B_SairClick(); }));
    connect(B_Imprime, &QToolButton::clicked, this, slot([this] { B_ImprimeClick(); }));
    connect(btnPrimeiraPagina, &QToolButton::clicked, this, slot([this] { vwrRelatorio->firstPage(); }));
    connect(btnPaginaAnterior, &QToolButton::clicked, this, slot([this] { vwrRelatorio->priorPage(); }));
    connect(btnProximaPagina, &QToolButton::clicked, this, slot([this] { vwrRelatorio->nextPage(); }));
    connect(btnUltimaPagina, &QToolButton::clicked, this, slot([this] { vwrRelatorio->lastPage(); }));
    // Goes through the button, so the menu and shortcut share its guarded handler and do nothing
    // while the button is disabled.
    connect(actImprime, &QAction::triggered, this, [this] { B_Imprime->click(); });
    connect(actIrParaPagina, &QAction::triggered, this, [this] { edtPagina->setFocus(Qt::ShortcutFocusReason); });
    connect(actZoom, &QAction::triggered, this, [this] { cbxZoom->setFocus(Qt::ShortcutFocusReason); });
    connect(actSair, &QAction::triggered, this, [this] { B_Sair->click(); });
    // The activated signal comes from the user's choice only, not from an index set in code.
    connect(cbxZoom, &QComboBox::activated, this, slot([this] { onZoomChange(); }));
    connect(vwrRelatorio, &report::Viewer::pageChanged, this, [this] { onRelatorioPageChange(); });
    connect(vwrRelatorio, &report::Viewer::statusChanged, this, [this] { onRelatorioStatusChange(); });
    edtPagina->onEnter = [this](QObject *) { onPaginaEnter(); };
    edtPagina->onExit = [this](QObject *) { onPaginaExit(); };
    edtPagina->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers shift) { onPaginaKeyDown(key, shift); };
    onShow = [this] { FormShow(); };
}

TF_Preview::~TF_Preview()
{
    // Another window may have taken the global pointer meanwhile, so it is cleared only if it
    // still points here.
    if (F_Preview == this)
        F_Preview = nullptr;
}

// The report belongs to the caller and has to live until this returns; the viewer is detached from
// it once the modal window closes.
void TF_Preview::Execute(report::Report &Report)
{
    vwrRelatorio->setReport(&Report);
    vwrRelatorio->setZoomMode(initialZoom == ZoomWholePage ? report::Viewer::ZoomMode::WholePage
                                                        : report::Viewer::ZoomMode::PageWidth);
    showModal();
    vwrRelatorio->setReport(nullptr);
}

void TF_Preview::run(QWidget *owner, report::Report &report, InitialZoom zoom)
{
    // The window is destroyed on leaving, also when Execute throws. The zoom must be set before
    // Execute, which reads it for the viewer and again, through FormShow, for the list.
    std::unique_ptr<TF_Preview> preview(ui::Form::create(F_Preview, owner));
    preview->initialZoom = zoom;
    preview->Execute(report);
}

void TF_Preview::FormShow()
{
    // Cleared at each showing, so a window shown again generates its report anew.
    Executed = false;
    const QSignalBlocker quiet(cbxZoom);
    cbxZoom->setCurrentIndex(initialZoom == ZoomWholePage ? 1 : 0);
    // When this delivers a focus event at once, onPaginaEnter has already run and set Executed by
    // the next test.
    edtPagina->setFocus(Qt::OtherFocusReason);
    // a window shown without activation (as on a screenless session) gets no focus event
    if (!Executed)
        ui::guarded([this] { onPaginaEnter(); });
}

void TF_Preview::B_SairClick()
{
    closeForm();
}

void TF_Preview::B_ImprimeClick()
{
    vwrRelatorio->print(true);
}

void TF_Preview::onPaginaEnter()
{
    if (Executed)
        return;
    // Set before generating, so that a focus change during the work cannot start a second run. If
    // generating throws, it is not tried again until the next showing.
    Executed = true;
    vwrRelatorio->generate();
}

// Serves both leaving the box and pressing Enter in it. The number is read back from the viewer,
// so the box shows the page really reached and not the one typed.
void TF_Preview::onPaginaExit()
{
    vwrRelatorio->gotoPage(int(edtPagina->Value()));
    edtPagina->setValue(vwrRelatorio->absolutePageNo());
}

// Setting key to 0 marks it as used up; keys not handled here return early and reach the box
// unchanged.
void TF_Preview::onPaginaKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    QScrollBar *vertical = vwrRelatorio->verticalScrollBar();
    QScrollBar *horizontal = vwrRelatorio->horizontalScrollBar();
    const int increment = vertical->singleStep();
    // An exact match: with Ctrl+Shift, Home and End scroll within the page instead of changing it.
    const bool ctrlAlone = shift == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onPaginaExit();
        break;
    case Qt::Key_PageUp:
        // Scrolls first and turns the page only from the very top. With a single step of 20 a
        // press moves 200, and from 150 the scroll bar stops at 0, so the next press goes to the
        // prior page.
        if (vertical->value() > 0) {
            vertical->setValue(vertical->value() - 10 * increment);
        } else if (vwrRelatorio->absolutePageNo() > 1) {
            vwrRelatorio->priorPage();
            // Shows the bottom of the prior page, so reading backwards continues where it left
            // off. The maximum is read after the turn, not before.
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_PageDown:
        // A page that fits the window has a maximum of 0, so this holds at once and each press
        // turns a page. On the last page nothing moves.
        if (vertical->value() >= vertical->maximum()) {
            if (vwrRelatorio->absolutePageNo() < vwrRelatorio->pageCount()) {
                vwrRelatorio->nextPage();
                vertical->setValue(0);
            }
        } else {
            vertical->setValue(vertical->value() + 10 * increment);
        }
        break;
    case Qt::Key_End:
        if (ctrlAlone)
            vwrRelatorio->lastPage();
        else
            vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Home:
        if (ctrlAlone)
            vwrRelatorio->firstPage();
        else
            vertical->setValue(0);
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - increment);
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + increment);
        break;
    default:
        return;
    }
    // the page keys move the viewer, not the caret in the box
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        key = 0;
}

void TF_Preview::onRelatorioPageChange()
{
    // Keeps the box in step when the page changes by button, key or scrolling in the viewer.
    edtPagina->setValue(vwrRelatorio->absolutePageNo());
}

void TF_Preview::onRelatorioStatusChange()
{
    L_Status->setText(vwrRelatorio->status());
}

// The three named items are matched by text; the others lose their percent sign and are read as a
// number, so "75%" gives 75.
void TF_Preview::onZoomChange()
{
    const QString item = cbxZoom->currentText();
    if (item == QStringLiteral("Largura da Página"))
        vwrRelatorio->setZoomMode(report::Viewer::ZoomMode::PageWidth);
    else if (item == QStringLiteral("Página Inteira"))
        vwrRelatorio->setZoomMode(report::Viewer::ZoomMode::WholePage);
    else if (item == QStringLiteral("Tamanho Normal"))
        vwrRelatorio->setZoomPercentage(100);
    else
        vwrRelatorio->setZoomPercentage(QString(item).remove('%').toInt());
    // Hands the keyboard back to the page box so the paging keys work at once; Executed is already
    // set, so entering it does not generate again.
    edtPagina->setFocus(Qt::OtherFocusReason);
}
