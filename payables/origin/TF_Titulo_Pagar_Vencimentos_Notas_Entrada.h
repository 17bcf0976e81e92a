#pragma once
// The titles of one entry note with what is open and paid on each: the titles created for the
// note that no note due date names, and the title each due date of the note names. Read-only;
// created, given its note, shown and released by the title window's entry-note tab.

#include "forms/dialogs/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace widgets {
class DBGrid;
}

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget *owner = nullptr);

    qint64 pb_Sequencial_Nota_Entrada = 0;
    db::Query Q_VencimentosNotaEntrada;
    db::DataSource DS_VencimentosNotaEntrada;
    widgets::DBGrid *grdVencimentos;

    void FormShow();
};

extern TF_Titulo_Pagar_Vencimentos_Notas_Entrada *F_Titulo_Pagar_Vencimentos_Notas_Entrada;
