// deadControls on small windows: one control each, built the way the windows build theirs.
#include "support/DeadControls.h"
#include "support/QtApp.h"
#include "support/QtPrinters.h"

#include "platform/widgets/Choices.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

widgets::SpeedButton *speed(QWidget *parent, const char *name = "b")
{
    auto *b = new widgets::SpeedButton(QStringLiteral("&Faz"), parent);
    b->setObjectName(QLatin1String(name));
    parent->layout()->addWidget(b);
    return b;
}

// The second page of a tab widget whose first page is current.
QWidget *secondPage(QWidget *parent)
{
    auto *tabs = new QTabWidget(parent);
    tabs->addTab(new QWidget, QStringLiteral("um"));
    auto *page = new QWidget;
    new QVBoxLayout(page);
    tabs->addTab(page, QStringLiteral("dois"));
    return page;
}

struct DeadCase
{
    const char *tag;
    std::function<void(QWidget *window)> build;
    QStringList expected;
    QStringList allowed = {};
};

const DeadCase cases[] = {
    {"speed-button-without-handler", [](QWidget *w) { speed(w); }, {"b \"Faz\""}},
    {"speed-button-with-onClick", [](QWidget *w) { speed(w)->onClick = [](QObject *) {}; }, {}},
    {"speed-button-connected-directly",
     [](QWidget *w) { QObject::connect(speed(w), &QAbstractButton::clicked, w, [] {}); }, {}},
    {"plain-push-button-without-receiver",
     [](QWidget *w) {
         auto *b = new QPushButton(QStringLiteral("Ok"), w);
         b->setObjectName(QStringLiteral("p"));
     },
     {"p \"Ok\""}},
    {"plain-push-button-with-pressed-receiver",
     [](QWidget *w) { QObject::connect(new QPushButton(w), &QAbstractButton::pressed, w, [] {}); }, {}},
    {"hidden-button", [](QWidget *w) { speed(w)->hide(); }, {}},
    {"disabled-button", [](QWidget *w) { speed(w)->setEnabled(false); }, {}},
    {"button-in-disabled-panel",
     [](QWidget *w) {
         auto *panel = new QWidget(w);
         new QVBoxLayout(panel);
         speed(panel);
         panel->setEnabled(false);
     },
     {}},
    {"allowed-by-name", [](QWidget *w) { speed(w); }, {}, {"b"}},
    {"button-on-the-tab-not-current", [](QWidget *w) { speed(secondPage(w), "naPagina"); }, {"naPagina \"Faz\""}},
    {"button-on-a-hidden-tab",
     [](QWidget *w) {
         speed(secondPage(w));
         w->findChild<QTabWidget *>()->setTabVisible(1, false);
     },
     {}},
    {"button-on-a-tool-bar-hidden-through-its-action",
     [](QWidget *w) {
         auto *bar = new QToolBar(w);
         auto *b = new widgets::SpeedButton(QStringLiteral("Faz"), bar);
         bar->addWidget(b);
         for (QAction *a : bar->actions())
             a->setVisible(false);
     },
     {}},
    {"tool-bar-action-without-receiver-is-listed-once",
     [](QWidget *w) {
         auto *bar = new QToolBar(w);
         bar->addAction(QStringLiteral("&Imprime"))->setObjectName(QStringLiteral("acImprime"));
     },
     {"acImprime \"Imprime\""}},
    {"menu-items-bound-or-opening-a-menu",
     [](QWidget *w) {
         auto *bar = new QMenuBar(w);
         QMenu *menu = bar->addMenu(QStringLiteral("Arquivo"));
         QObject::connect(menu->addAction(QStringLiteral("Sair")), &QAction::triggered, w, [] {});
         menu->addSeparator();
         menu->addMenu(QStringLiteral("Exportar"));
     },
     {}},
    {"menu-item-without-receiver",
     [](QWidget *w) {
         auto *bar = new QMenuBar(w);
         bar->addMenu(QStringLiteral("Arquivo"))->addAction(QStringLiteral("Abrir"));
     },
     {" \"Abrir\""}},
    {"menu-nothing-opens-is-not-reached",
     [](QWidget *w) { (new QMenu(w))->addAction(QStringLiteral("Solta")); },
     {}},
    {"grouped-action-bound-through-its-group",
     [](QWidget *w) {
         auto *group = new QActionGroup(w);
         QObject::connect(group, &QActionGroup::triggered, w, [] {});
         auto *a = new QAction(QStringLiteral("Um"), w);
         group->addAction(a);
         w->addAction(a);
     },
     {}},
    {"button-bound-through-its-group",
     [](QWidget *w) {
         auto *group = new QButtonGroup(w);
         QObject::connect(group, &QButtonGroup::idClicked, w, [] {});
         group->addButton(speed(w), 1);
     },
     {}},
    {"check-boxes-and-dialog-buttons-are-not-looked-at",
     [](QWidget *w) {
         new widgets::CheckBox(QStringLiteral("Marca"), w);
         new QCheckBox(w);
         new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, w);
     },
     {}},
    {"another-windows-button",
     [](QWidget *w) {
         auto *other = new QWidget(w, Qt::Dialog);
         new QVBoxLayout(other);
         speed(other);
     },
     {}},
};

TEST(DeadControls, ListsEnabledShownControlsWithoutAHandler)
{
    ensureQtApp();
    for (const DeadCase &c : cases) {
        QWidget window;
        new QVBoxLayout(&window);
        c.build(&window);
        window.show();
        EXPECT_EQ(testsupport::deadControls(&window, c.allowed), c.expected) << c.tag;
    }
}

// A window that turns a button on in its show handler, as the look-ups and the report forms do.
class TurnsOnWhenShown : public QWidget
{
public:
    TurnsOnWhenShown()
    {
        setObjectName(QStringLiteral("janela"));
        new QVBoxLayout(this);
        speed(this, "solto");
        speed(this, "escondido")->hide();
        late = speed(this, "ligado");
        late->setEnabled(false);
    }
    widgets::SpeedButton *late;

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        late->setEnabled(true);
    }
};

// Checked before show() the button the show handler turns on would pass unseen: a window not
// shown is refused, a window or a page of one is checked as shown.
TEST(DeadControls, RefusesAWindowNotShownAndSeesWhatItsShowHandlerTurnsOn)
{
    ensureQtApp();
    TurnsOnWhenShown window;
    const QStringList refused{"janela (not shown: show it as the user gets it)"};
    EXPECT_EQ(testsupport::deadControls(&window), refused);
    auto *page = new QWidget(&window);
    window.layout()->addWidget(page);
    EXPECT_EQ(testsupport::deadControls(page), refused);
    window.show();
    EXPECT_EQ(testsupport::deadControls(&window), (QStringList{"solto \"Faz\"", "ligado \"Faz\""}));
    EXPECT_EQ(testsupport::deadControls(page), QStringList());
}

} // namespace
