/*
 * Wires the exit button, its context menu item and the Esc key to a single click path, and keeps
 * the shared state that tells which window is current. Esc triggers the action, the action clicks
 * the button, and the button runs the handler.
 */
#include "forms/dialogs/SingleFormSupport.h"
#include "forms/dialogs/GlobalFormBase.h"
#include "frame/LanguageDispatcher.h"
#include "frame/SharedRoutines.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

SairControls addSairControls(GlobalFormBase *form, const QString &hint, const QString &menuCaption,
                             const std::function<void()> *clickHandler)
{
    SairControls c;
    c.button = form->addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), hint);
    // The pointer is followed at each click, so a handler replaced later takes effect; the
    // pointed-to function must live as long as the form can be clicked. An empty one does nothing.
    QObject::connect(c.button, &QToolButton::clicked, form, [clickHandler] {
        ui::guarded([clickHandler] {
            if (*clickHandler)
                (*clickHandler)();
        });
    });

    c.menu = new QMenu(form);
    c.menu->setObjectName(QStringLiteral("PopupMenu3"));
    c.action = new QAction(menuCaption, form);
    c.action->setObjectName(QStringLiteral("Sair1"));
    c.action->setShortcut(QKeySequence(Qt::Key_Escape));
    c.action->setShortcutContext(Qt::WindowShortcut);
    c.menu->addAction(c.action);
    // A popup menu on its own does not serve its items' shortcuts; with the action added to the
    // window, Esc works while the menu is closed.
    form->addAction(c.action);
    form->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(form, &QWidget::customContextMenuRequested, form,
                     [form, menu = c.menu](const QPoint &at) { menu->popup(form->mapToGlobal(at)); });
    QObject::connect(c.action, &QAction::triggered, c.button, [button = c.button] { button->click(); });
    return c;
}

void singleFormCreate()
{
    // the window appears only after what was pending (a repaint of the opener) is done
    QCoreApplication::processEvents();
    FormCriado = true;
}

void singleFormShow(GlobalFormBase *form)
{
    // Show time is late enough for controls that descendants added in their constructors to be
    // translated too.
    LanguageDispatcher::main().translateWindow(form);
    FormAtual = form->objectName();
}

void singleFormDestroy()
{
    FormAtual.clear();
}

void clickSair(QToolButton *button)
{
    button->click();
}
