#pragma once
// The company's daily purchase cash budget for the next seven business days from a base date,
// opened by the cash-availability button of the order's payment forms.

#include "forms/reports/TF_Consult_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/BandedGrid.h"
#include "platform/widgets/Edits.h"

class TF_DisponibilidadeCaixaDetalhe : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_DisponibilidadeCaixaDetalhe(QWidget *owner = nullptr);

    int vCodigoEmpresa = 0;
    widgets::ExDateEdit *cxDatalInicioVigencia;             // "Data Base"
    widgets::BandedGrid *grdAlcadaCompraDiaria;
    db::Query Q_AlcadaCompraDiaria;
    db::DataSource DS_AlcadaCompraDiaria;

    void B_LocalizaClick();

private:
    // A base date before the server's day goes back to that day, with a warning.
    void dataBaseMudou();
};

extern TF_DisponibilidadeCaixaDetalhe *F_DisponibilidadeCaixaDetalhe;
