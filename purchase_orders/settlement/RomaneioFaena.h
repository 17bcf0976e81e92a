#pragma once
// The slaughter romaneio the settlement e-mail attaches when the plant's romaneio layout is
// "LAYOUT_H": every carcass weighing of the order's chosen lots with its two halves, then the
// carcasses summarised by species, class, typification and finish, and by species. Needs no
// window: the e-mail writes it to a PDF file.

#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QImage>
#include <functional>

class RomaneioFaena
{
public:
    RomaneioFaena();
    RomaneioFaena(const RomaneioFaena &) = delete;
    RomaneioFaena &operator=(const RomaneioFaena &) = delete;

    db::Query Q_RomaneioAbate;                              // one row per carcass weighing
    db::Query Q_ResumoRomaneioAbate;                        // per species, class, typification and finish
    db::Query Q_ResumoRomaneioAbate2;                       // per species
    report::Report rbRelatorioRomaneioAbate;

    std::function<QImage()> logotipo;                       // the company logo, read at each print

    // Opens the carcasses of the order's lots (only the chosen ones with the filter) and their
    // summaries, which cover the same carcasses; answers the report.
    report::Report &prepara(qint64 ordemCompra, bool filtraLoteAbate);

private:
    void monta();
    void abre(db::Query &q, qint64 ordemCompra, bool filtraLoteAbate);
    report::DataSetRowSource m_carcacas{&Q_RomaneioAbate};
    report::DataSetRowSource m_resumo{&Q_ResumoRomaneioAbate};
    report::DataSetRowSource m_resumoEspecie{&Q_ResumoRomaneioAbate2};
};
