#pragma once
// "Romaneio de Abate" on letter paper (configured layout "LAYOUT_M"): the carcasses of one
// slaughter lot by species in kilograms and arrobas, and per species the summaries by class (with
// the lot's prices), typification and quality, the condemned carcasses and the lot's totals.

#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QImage>
#include <QObject>

#include <functional>

class RelatorioRomaneioAbateM : public QObject
{
    Q_OBJECT
public:
    explicit RelatorioRomaneioAbateM(QObject *parent = nullptr);

    db::Query *Q_LayoutM, *Q_TotalGeral, *Q_TotalGeral_Classi, *Q_Animais_Detalhe, *Q_Condenados, *Q_Classificacao,
        *Q_Tipificacao, *Q_Qualidade;
    report::Report ppLayout_M;
    std::function<QImage()> logotipo;                       // the current company's logo

    // Opens the lot's weighings with their lot totals; false when the lot has none.
    bool abre(qint64 idLoteAbate);
    // The species totals between the lot's first and last weighing (Q_TotalGeral).
    void abreTotalGeral();

private:
    void monta();
    void montaResumo();
    QVariant principal(const char *campo) const;

    report::DataSetRowSource m_pesagens, m_totalGeral, m_totalClassi, m_animais, m_condenados, m_classificacao, m_tipificacao,
        m_qualidade;
};
