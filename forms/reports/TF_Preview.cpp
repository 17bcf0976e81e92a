#include "forms/reports/TF_Preview.h"

#include "forms/numedit/TNumEdit.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_Preview *F_Preview = nullptr;

namespace {

QToolButton *toolButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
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
    setWindowState(Qt::WindowMaximized);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *toolBar = new QHBoxLayout;
    layout->addLayout(toolBar);

    B_Sair = toolButton(this, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = toolButton(this, "B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    SpeedButton3 = toolButton(this, "SpeedButton3", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    SpeedButton4 = toolButton(this, "SpeedButton4", QStringLiteral("<"), QStringLiteral("Página anterior"));
    SpeedButton5 = toolButton(this, "SpeedButton5", QStringLiteral(">"), QStringLiteral("Próxima página"));
    SpeedButton6 = toolButton(this, "SpeedButton6", QStringLiteral(">|"), QStringLiteral("Última página"));

    // the page box comes first in tab order, so it gets the focus when the window shows
    auto *pageColumn = new QVBoxLayout;
    captionAbove(this, pageColumn, QStringLiteral("Paginação"));
    NumEdit1 = new TNumEdit(this);
    NumEdit1->setObjectName("NumEdit1");
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    NumEdit1->setMaximumWidth(80);
    pageColumn->addWidget(NumEdit1);

    auto *zoomColumn = new QVBoxLayout;
    captionAbove(this, zoomColumn, QStringLiteral("Zoom"));
    AdrockComboBox1 = new QComboBox(this);
    AdrockComboBox1->setObjectName("AdrockComboBox1");
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->setEditable(false);
    AdrockComboBox1->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), "10%", "25%", "50%", "75%", "100%", "150%"});
    zoomColumn->addWidget(AdrockComboBox1);

    toolBar->addWidget(B_Sair);
    toolBar->addWidget(B_Imprime);
    toolBar->addWidget(SpeedButton3);
    toolBar->addWidget(SpeedButton4);
    toolBar->addLayout(pageColumn);
    toolBar->addWidget(SpeedButton5);
    toolBar->addWidget(SpeedButton6);
    toolBar->addLayout(zoomColumn);
    toolBar->addStretch();

    ppViewer1 = new report::Viewer(this);
    ppViewer1->setObjectName("ppViewer1");
    ppViewer1->deadSpace = 30;
    layout->addWidget(ppViewer1, 1);

    L_Status = new QLabel(QStringLiteral("..."), this);
    L_Status->setObjectName("L_Status");
    layout->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    Imprime1 = PopupMenu1->addAction(QStringLiteral("Imprime"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Irparapgina1 = PopupMenu1->addAction(QStringLiteral("Ir para página ..."));
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(QStringLiteral("Zoom"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Sair1 = PopupMenu1->addAction(QStringLiteral("Sair"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction *action : PopupMenu1->actions()) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });

    auto slot = [](auto fn) { return [fn] { ui::guarded(fn); }; };
    connect(B_Sair, &QToolButton::clicked, this, slot([this] { B_SairClick(); }));
    connect(B_Imprime, &QToolButton::clicked, this, slot([this] { B_ImprimeClick(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, slot([this] { ppViewer1->firstPage(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, slot([this] { ppViewer1->priorPage(); }));
    connect(SpeedButton5, &QToolButton::clicked, this, slot([this] { ppViewer1->nextPage(); }));
    connect(SpeedButton6, &QToolButton::clicked, this, slot([this] { ppViewer1->lastPage(); }));
    connect(Imprime1, &QAction::triggered, this, [this] { B_Imprime->click(); });
    connect(Irparapgina1, &QAction::triggered, this, [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    connect(Zoom1, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    connect(Sair1, &QAction::triggered, this, [this] { B_Sair->click(); });
    connect(AdrockComboBox1, &QComboBox::activated, this, slot([this] { AdrockComboBox1Change(); }));
    connect(ppViewer1, &report::Viewer::pageChanged, this, [this] { ppViewer1PageChange(); });
    connect(ppViewer1, &report::Viewer::statusChanged, this, [this] { ppViewer1StatusChange(); });
    NumEdit1->onEnter = [this](QObject *) { NumEdit1Enter(); };
    NumEdit1->onExit = [this](QObject *) { NumEdit1Exit(); };
    NumEdit1->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(key, shift); };
    onShow = [this] { FormShow(); };
}

TF_Preview::~TF_Preview()
{
    if (F_Preview == this)
        F_Preview = nullptr;
}

void TF_Preview::Execute(report::Report &Report)
{
    ppViewer1->setReport(&Report);
    ppViewer1->setZoomMode(initialZoom == ZoomWholePage ? report::Viewer::ZoomMode::WholePage
                                                        : report::Viewer::ZoomMode::PageWidth);
    showModal();
    ppViewer1->setReport(nullptr);
}

void TF_Preview::FormShow()
{
    Executed = false;
    const QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(initialZoom == ZoomWholePage ? 1 : 0);
    NumEdit1->setFocus(Qt::OtherFocusReason);
    // a window shown without activation (as on a screenless session) gets no focus event
    if (!Executed)
        ui::guarded([this] { NumEdit1Enter(); });
}

void TF_Preview::B_SairClick()
{
    closeForm();
}

void TF_Preview::B_ImprimeClick()
{
    ppViewer1->print(true);
}

void TF_Preview::NumEdit1Enter()
{
    if (Executed)
        return;
    Executed = true;
    ppViewer1->generate();
}

void TF_Preview::NumEdit1Exit()
{
    ppViewer1->gotoPage(int(NumEdit1->Value()));
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::NumEdit1KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    QScrollBar *vertical = ppViewer1->verticalScrollBar();
    QScrollBar *horizontal = ppViewer1->horizontalScrollBar();
    const int increment = vertical->singleStep();
    const bool ctrlAlone = shift == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        if (vertical->value() > 0) {
            vertical->setValue(vertical->value() - 10 * increment);
        } else if (ppViewer1->absolutePageNo() > 1) {
            ppViewer1->priorPage();
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_PageDown:
        if (vertical->value() >= vertical->maximum()) {
            if (ppViewer1->absolutePageNo() < ppViewer1->pageCount()) {
                ppViewer1->nextPage();
                vertical->setValue(0);
            }
        } else {
            vertical->setValue(vertical->value() + 10 * increment);
        }
        break;
    case Qt::Key_End:
        if (ctrlAlone)
            ppViewer1->lastPage();
        else
            vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Home:
        if (ctrlAlone)
            ppViewer1->firstPage();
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

void TF_Preview::ppViewer1PageChange()
{
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange()
{
    L_Status->setText(ppViewer1->status());
}

void TF_Preview::AdrockComboBox1Change()
{
    const QString item = AdrockComboBox1->currentText();
    if (item == QStringLiteral("Largura da Página"))
        ppViewer1->setZoomMode(report::Viewer::ZoomMode::PageWidth);
    else if (item == QStringLiteral("Página Inteira"))
        ppViewer1->setZoomMode(report::Viewer::ZoomMode::WholePage);
    else if (item == QStringLiteral("Tamanho Normal"))
        ppViewer1->setZoomPercentage(100);
    else
        ppViewer1->setZoomPercentage(QString(item).remove('%').toInt());
    NumEdit1->setFocus(Qt::OtherFocusReason);
}
