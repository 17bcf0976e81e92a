#pragma once
// The preview window of a page report: the report's pages with navigation, a page box, a zoom
// list, printing and a status line. Shown modally and maximized by Execute.

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class TNumEdit;

namespace report {
class Report;
class Viewer;
}

class TF_Preview : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *owner = nullptr);
    ~TF_Preview() override;

    report::Viewer *vwrRelatorio;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    QToolButton *btnPrimeiraPagina;                         // first page
    QToolButton *btnPaginaAnterior;                         // prior page
    QToolButton *btnProximaPagina;                          // next page
    QToolButton *btnUltimaPagina;                           // last page
    TNumEdit *edtPagina;
    QComboBox *cbxZoom;
    QLabel *L_Status;
    QMenu *mnuJanela;
    QAction *actImprime;
    QAction *actIrParaPagina;
    QAction *actZoom;
    QAction *actSair;

    // The zoom the viewer starts with ("Largura da Página" unless a caller asks for the whole page).
    enum InitialZoom { ZoomPageWidth, ZoomWholePage };
    InitialZoom initialZoom = ZoomPageWidth;

    // Shows the report modally; returns when the window closes. The caller keeps the report and
    // releases the window.
    void Execute(report::Report &Report);
    // Creates the window into F_Preview, shows the report modally with the zoom asked for and
    // releases the window again, also when the run fails.
    static void run(QWidget *owner, report::Report &report, InitialZoom zoom = ZoomPageWidth);
    bool executed() const { return Executed; }

    void FormShow();
    void B_SairClick();
    void B_ImprimeClick();
    void onPaginaEnter();
    void onPaginaExit();
    void onPaginaKeyDown(int &key, Qt::KeyboardModifiers shift);
    void onRelatorioPageChange();
    void onRelatorioStatusChange();
    void onZoomChange();

private:
    bool Executed = false;
};

extern TF_Preview *F_Preview;
