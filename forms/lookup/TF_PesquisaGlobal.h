#pragma once
// The look-up window of most payables windows: the caller writes its own statement into Query,
// with the parameter :WordSearch where the typed text is compared, and gets back one column of
// the chosen row (every column stays readable through GetResults until the next choice).
#include "forms/lookup/LookupForm.h"

#include <QLineEdit>
#include <QRadioButton>

class TF_PesquisaGlobal : public LookupForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *owner = nullptr);

    QLineEdit *Word_Search;
    widgets::SpeedButton *B_Pesquisa;
    QRadioButton *RadioConteudo;
    QRadioButton *RadioIniciado;
    QRadioButton *RadioFinalizado;
    QAction *actPesquisar;

    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results;

    QVariant Open();
    QVariant GetResults(int column) const;                  // 1-based; Null when out of range
    void B_PesquisaClick();

    // The text bound to :WordSearch for the chosen search mode.
    QString wordSearchValue() const;

private:
    void FormShow();
    void bindWordSearch();
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;
