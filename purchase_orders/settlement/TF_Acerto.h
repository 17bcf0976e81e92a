#pragma once
// The closed settlements of one cattle purchase order; each is reviewed in TF_AcertoDetalhe,
// which this window creates and releases with itself. The caller sets the order and shows the
// window modally.
#include "forms/browse/TF_EntryGrid5.h"

class TF_Acerto : public TF_EntryGrid5
{
    Q_OBJECT
public:
    explicit TF_Acerto(QWidget *owner = nullptr);
    ~TF_Acerto() override;

    qint64 FIdOrdemCompraGado = 0;
    widgets::DBGrid *grdAcertos;
    db::Query Q_Parametros;                                 // the cattle parameters of the settlement's company

    void FormCreate();
    void FormShow();
    void B_AlteraClick();
    void B_LocalizaClick();

    static const QStringList mainSql;
};

extern TF_Acerto *F_Acerto;
