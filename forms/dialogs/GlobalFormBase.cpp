/*
 * Builds the frame of a dialog from top to bottom: the white panel with its tool bar, a sunken
 * line, then an empty client area that takes the remaining height. Descendants add buttons and
 * controls after this constructor has run, so both the tool bar and the client layout exist by
 * then. The first showing sizes and centres the window.
 */
#include "forms/dialogs/GlobalFormBase.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

GlobalFormBase::GlobalFormBase(QWidget *owner, bool withSeparator, bool fixedBorder) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    if (fixedBorder)
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    // The selector by object name keeps the white background to this panel; a bare rule would be
    // inherited by its children.
    Panel_ToolBar->setStyleSheet(QStringLiteral("#Panel_ToolBar { background: white; }"));
    auto *panelLayout = new QVBoxLayout(Panel_ToolBar);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    auto *topLayout = new QVBoxLayout(Panel_TopToolBar);
    topLayout->setContentsMargins(2, 2, 2, 2);
    tlbBotoes = new QToolBar(Panel_TopToolBar);
    tlbBotoes->setObjectName(QStringLiteral("ToolBar1"));
    tlbBotoes->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"));
    tlbBotoes->setToolButtonStyle(Qt::ToolButtonTextOnly);
    topLayout->addWidget(tlbBotoes);
    if (withSeparator) {
        pnlSeparador = new QFrame(tlbBotoes);
        pnlSeparador->setObjectName(QStringLiteral("Panel_Separator_1"));
        pnlSeparador->setFixedWidth(8);
        // The action stands for the separator's place in the tool bar; addToolButton needs it to
        // insert in front of the separator.
        m_separatorAction = tlbBotoes->addWidget(pnlSeparador);
    }
    panelLayout->addWidget(Panel_TopToolBar);

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    panelLayout->addWidget(Bevel_Panel);
    outer->addWidget(Panel_ToolBar);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    m_clientLayout = new QVBoxLayout(m_client);
    outer->addWidget(m_client, 1);
}

// Buttons appear in the order of the calls: each goes directly before the separator, or at the end
// of the bar when there is none.
QToolButton *GlobalFormBase::addToolButton(const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(tlbBotoes);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);                  // a tool button never takes the focus
    if (m_separatorAction)
        tlbBotoes->insertWidget(m_separatorAction, button);
    else
        tlbBotoes->addWidget(button);
    return button;
}

void GlobalFormBase::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, such as a restore after minimising, and
    // must not move the window.
    if (!m_centred && !event->spontaneous()) {
        m_centred = true;
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            // The size must be settled first, since the position is derived from it: a 400 x 300
            // window on a free area of 1920 x 1040 at the origin has the centres (199,149) and
            // (959,519) and moves to (760,370).
            adjustSize();
            move(screen->availableGeometry().center() - rect().center());
        }
    }
    ui::Form::showEvent(event);
}
