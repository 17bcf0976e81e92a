#pragma once
// The older base of the modal record editors (payables). Same protocol as TF_DetailGrid5, with
// Novo and Grava replaceable by a descendant, a delete that always asks, and Grava handing the
// focused control's value over itself.

#include "forms/editors/RecordEditorBase.h"

class TF_DetailGrid2 : public RecordEditorBase
{
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget *owner = nullptr);

    virtual void Novo();
    virtual void Grava();

    void NovoRegistro(db::Query *MTable);
    void ConsultaRegistro(db::Query *MTable);
    void ExcluiRegistro(db::Query *MTable);

    void B_NovoClick(QObject *Sender);
    void B_GravaClick(QObject *Sender);
    void FormCreate();
    void FormShow();
    void FormClose(ui::CloseAction &Action);

    void applyLanguage(int language);                       // menu captions only

protected:
    void saveOnClose() override { Grava(); }
};
