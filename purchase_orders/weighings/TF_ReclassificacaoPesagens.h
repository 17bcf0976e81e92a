#pragma once
// "Reclassificação Pesagens": the buyer changes, carcass by carcass, the species, typification and
// finish of a slaughter lot's weighings; each is written with its class found again by weight
// (ReclassificacaoPesagens). "&Encerrar Lote" closes the lot's weighing, after the dead-animal
// counts when the company asks for them. The lot comes from the caller's current lot price.

#include "forms/dialogs/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/widgets/GridTable.h"

#include <QGroupBox>
#include <QToolButton>

class TF_ReclassificacaoPesagens : public TF_Single_Form5
{
    Q_OBJECT
public:
    // lotePreco: the detail window's lot prices (its current ID_LOTE_ABATE); parametros: its
    // company parameters (INFORMAR_ANIMAIS_MORTOS).
    TF_ReclassificacaoPesagens(QWidget *owner, db::DataSet *lotePreco, db::DataSet *parametros);

    db::Query *Q_Pesagens, *Q_Especie, *Q_TipificacaoA, *Q_TipificacaoB, *Q_Qualidade, *Q_Classificacao;
    db::DataSource *DS_Pesagens, *DS_Especie, *DS_TipificacaoA, *DS_TipificacaoB, *DS_Qualidade, *DS_Classificacao;
    db::UpdateSQL Upd_Pesagens;                             // holds no statement: edits are written by GravaReclassificacao
    QGroupBox *gbPesagens;
    widgets::DBGrid *CXG_Pesagens;
    QToolButton *B_Confirma;                                // "&Confirmar Alterações"
    QToolButton *btnEncerrarLote;                           // "&Encerrar Lote"

    void FormShow();
    void GravaReclassificacao();
    void btnEncerrarLoteClick();
    bool bandaB() const { return m_bandaB; }

private:
    void ConfiguraBandaB();
    void AbrePesagens();
    void validaLinha();
    QVariant loteAtual() const;

    db::DataSet *m_lotePreco, *m_parametros;
    bool m_bandaB = false;
};

extern TF_ReclassificacaoPesagens *F_ReclassificacaoPesagens;
