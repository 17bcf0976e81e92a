#pragma once
// "Romaneio Abate": the slaughter romaneio of one lot in layout N, shown in the preview window:
// each slaughter record with its carcass, the lot's farm and plant weights with its yields and
// loss, the lot prices summarised and the quality occurrences with their kilo discount. The
// caller creates the window, calls visualizarRomaneio and releases it; the window is never shown.

#include "forms/reports/TF_Print_Form5.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QImage>
#include <functional>

class TF_OrdemCompraDetalheRomaneioAbate : public TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRomaneioAbate(QWidget *owner = nullptr);
    ~TF_OrdemCompraDetalheRomaneioAbate() override;

    db::Query QRelatorio;                                   // one row per slaughter record
    db::Query Q_ResumoAbate;                                // the lot's dead-weight prices summarised
    db::Query Q_Ocorrencias;                                // occurrences with a kilo discount
    db::Query Q_Negociacao;                                 // the prices by species and unit value
    report::Report rbRelatorio;

    std::function<QImage()> logotipo;                       // the company logo, read at each print

    void visualizarRomaneio(qint64 idLoteAbate);
    // Opens the lot's queries (what visualizarRomaneio previews).
    void abre(qint64 idLoteAbate);

private:
    void monta();
    report::DataSetRowSource m_registros{&QRelatorio};
    report::DataSetRowSource m_resumo{&Q_ResumoAbate};
    report::DataSetRowSource m_ocorrencias{&Q_Ocorrencias};
    report::DataSetRowSource m_negociacao{&Q_Negociacao};
};
