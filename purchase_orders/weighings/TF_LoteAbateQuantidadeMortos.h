#pragma once
// "Quantidade Animais Mortos Lote": the lot's counts of animals dead in transport and in
// sequestration, taken before the lot's weighing closes and checked against the weighings and
// the heads received (ConferenciaMortosLote). The caller fills the row and reads vConfirmado.

#include "forms/editors/TF_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/widgets/Edits.h"

class TF_LoteAbateQuantidadeMortos : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_LoteAbateQuantidadeMortos(QWidget *owner = nullptr);

    db::Query *MainTable_;                                  // the lot's row of KELMO_PEC.LOTE_ABATE
    db::DataSource *DS_MainTable;
    db::UpdateSQL Upd_MainTable;
    widgets::DBEdit *edtMortosViagem, *edtMortosSequestro, *edtTotalMortos, *edtPesoViagem, *edtPesoSequestro, *edtPesoTotal;
    bool vConfirmado = false;                               // the last save passed the checks

    // Opens the lot's row in edit mode for the caller to fill.
    void abre(qint64 idLoteAbate);
    void FormShow();
    void MainTableBeforePost();
    void somaMortos();
};

extern TF_LoteAbateQuantidadeMortos *F_LoteAbateQuantidadeMortos;
