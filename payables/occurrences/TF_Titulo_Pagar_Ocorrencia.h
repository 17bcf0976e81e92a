#pragma once
// The note of an occurrence shown whole ("Observação"), read only.

#include "platform/ui/Form.h"

class QPlainTextEdit;

class TF_Titulo_Pagar_Ocorrencia : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget *owner = nullptr);
    ~TF_Titulo_Pagar_Ocorrencia() override;

    QPlainTextEdit *mObservacao;
    void FormCreate();
};

extern TF_Titulo_Pagar_Ocorrencia *F_Titulo_Pagar_Ocorrencia;
