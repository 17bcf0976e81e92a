#pragma once
// The look shared by the plain dialog bases: a white tool-bar panel at the top with a bottom
// line, the client area below it, the caption "<Inserir um Título>", centred on the screen.

#include "platform/ui/Form.h"

class QFrame;
class QToolBar;
class QToolButton;
class QVBoxLayout;

class GlobalFormBase : public ui::Form
{
    Q_OBJECT
public:
    QFrame *Panel_ToolBar = nullptr;
    QFrame *Panel_TopToolBar = nullptr;
    QToolBar *tlbBotoes = nullptr;
    QFrame *pnlSeparador = nullptr;                        // the newer bases only
    QFrame *Bevel_Panel = nullptr;

    QWidget *clientArea() const { return m_client; }       // descendants put their controls here
    QVBoxLayout *clientLayout() const { return m_clientLayout; }

    // A tool button of the white tool bar, as the designs place them (before the separator panel).
    QToolButton *addToolButton(const QString &name, const QString &caption, const QString &hint);

protected:
    GlobalFormBase(QWidget *owner, bool withSeparator, bool fixedBorder);
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_client = nullptr;
    QVBoxLayout *m_clientLayout = nullptr;
    QAction *m_separatorAction = nullptr;
    bool m_centred = false;
};
