/*
 * Builds the window that shows one note read only; FormCreate empties the text when the creation
 * hook runs, so the note has to be put into mObservacao after that.
 */
#include "payables/occurrences/TF_Titulo_Pagar_Ocorrencia.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TF_Titulo_Pagar_Ocorrencia *F_Titulo_Pagar_Ocorrencia = nullptr;

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget *owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    setWindowTitle(QStringLiteral("Observação"));
    mObservacao = new QPlainTextEdit(this);
    mObservacao->setObjectName(QStringLiteral("mObservacao"));
    mObservacao->setReadOnly(true);
    (new QVBoxLayout(this))->addWidget(mObservacao);
    onCreate = [this] { FormCreate(); };
}

TF_Titulo_Pagar_Ocorrencia::~TF_Titulo_Pagar_Ocorrencia()
{
    // The global pointer is cleared only if it still points here, so another instance's pointer
    // survives.
    if (F_Titulo_Pagar_Ocorrencia == this)
        F_Titulo_Pagar_Ocorrencia = nullptr;
}

void TF_Titulo_Pagar_Ocorrencia::FormCreate()
{
    mObservacao->clear();
}
