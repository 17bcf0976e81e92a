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

    report::Viewer *ppViewer1;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    QToolButton *SpeedButton3;                              // first page
    QToolButton *SpeedButton4;                              // prior page
    QToolButton *SpeedButton5;                              // next page
    QToolButton *SpeedButton6;                              // last page
    TNumEdit *NumEdit1;
    QComboBox *AdrockComboBox1;
    QLabel *L_Status;
    QMenu *PopupMenu1;
    QAction *Imprime1;
    QAction *Irparapgina1;
    QAction *Zoom1;
    QAction *Sair1;

    // The zoom the viewer starts with ("Largura da Página" unless a caller asks for the whole page).
    enum InitialZoom { ZoomPageWidth, ZoomWholePage };
    InitialZoom initialZoom = ZoomPageWidth;

    // Shows the report modally; returns when the window closes. The caller keeps the report and
    // releases the window.
    void Execute(report::Report &Report);
    bool executed() const { return Executed; }

    void FormShow();
    void B_SairClick();
    void B_ImprimeClick();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int &key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void AdrockComboBox1Change();

private:
    bool Executed = false;
};

extern TF_Preview *F_Preview;
