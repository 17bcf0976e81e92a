#pragma once
// "Romaneio de Abate" on A4 (configured layout "LAYOUT_H"): every carcass of one slaughter lot
// with both sides numbered as halves, the class range it fell in, and the summaries by species,
// class, typification and quality.

#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QImage>
#include <QObject>

#include <functional>

class RelatorioRomaneioAbateH : public QObject
{
    Q_OBJECT
public:
    explicit RelatorioRomaneioAbateH(QObject *parent = nullptr);

    db::Query *Q_RomaneioAbate, *Q_ResumoRomaneioAbate, *Q_ResumoRomaneioAbate2;
    report::Report rbRelatorioRomaneioAbate;
    std::function<QImage()> logotipo;                       // the current company's logo

    // Opens the lot's weighings and, after them, both summaries; false when the lot has none.
    bool abre(qint64 idLoteAbate);

private:
    void monta();

    report::DataSetRowSource m_pesagens, m_resumo, m_resumo2;
};
