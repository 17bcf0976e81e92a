#pragma once
// Base of the report dialogs: view, print and exit buttons (export and send hidden), the view and
// print actions guarded against a second click while one runs, and the preview of a report.

#include "platform/ui/Form.h"

#include <functional>

class QToolBar;
class QToolButton;

namespace report { class Report; }

class TF_Print_Form5 : public ui::Form
{
    Q_OBJECT
public:
    using ClickEvent = std::function<void(QObject *sender)>;

    explicit TF_Print_Form5(QWidget *owner = nullptr);
    ~TF_Print_Form5() override;

    QToolBar *tlbBotoes;
    QToolButton *B_Visualiza;
    QToolButton *B_Imprime;
    QToolButton *B_Exportar;
    QToolButton *B_Envia;
    QToolButton *B_Sair;

    // What the design binds to the buttons; a descendant replaces them before creation ends.
    ClickEvent B_VisualizaOnClick;
    ClickEvent B_ImprimeOnClick;
    ClickEvent B_EnviaOnClick;

    void FormCreate();
    void FormShow();
    void FormKeyPress(QChar &key);
    void B_VisualizaClick();
    void B_ImprimeClick();
    void B_SairClick();
    void onFecharClick();
    void B_ConfiguraClick();
    // Shows a report in the library's preview window and releases the window, also on failure.
    void Preview(QObject *Sender, report::Report &Report);

    bool botaoClicado() const { return BotaoClicado; }

protected:
    void showEvent(QShowEvent *event) override;        // centred on the screen the first time

private:
    void clickGuard(const ClickEvent &moved, QObject *sender);
    void translate();

    bool BotaoClicado = false;
    bool m_centred = false;
    ClickEvent EventoVisualizaFilho;
    ClickEvent EventoImprimeFilho;
};
