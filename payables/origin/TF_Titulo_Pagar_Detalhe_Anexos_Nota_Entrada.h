#pragma once
// The documents of one entry note: the note's own and those attached to the titles that pay it
// (created for it, paying one of its due dates or a cattle settlement of it). A document opens
// for viewing as a title's attachment does; nothing is changed here.

#include "forms/dialogs/TF_Single_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace widgets {
class DBGrid;
class SpeedButton;
}

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget *owner = nullptr);

    static const QString msgSemAnexos;

    db::Query Q_NotaEntradaAnexos;
    db::DataSource DS_NotaEntradaAnexos;
    widgets::DBGrid *grdAnexos;
    widgets::SpeedButton *B_AbreArquivo;

    // The current row's file, read from the note's table for a note document ("N") and from the
    // titles' attachments otherwise.
    void abreArquivoClick();
};

extern TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada *F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada;
