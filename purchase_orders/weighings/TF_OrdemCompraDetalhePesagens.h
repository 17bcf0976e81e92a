#pragma once
// The weighing actions of the "Lotes Abate" page of the order detail window: carcass-weighing
// generation (its button hidden until a billing login reveals it), the weighing slip in the
// configured layout, the settlement statement and the settlement list. Each action first posts
// and writes pending lot and lot-price edits.

#include "platform/db/Query.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/GridTable.h"

#include <QObject>
#include <QString>

#include <functional>

class DespachoRomaneio;
class QAction;
class QCheckBox;
class TF_OrdemCompraDetalhe;

// What the actions use of the lot page, handed over by the page that owns it.
struct BotoesPesagem
{
    TF_OrdemCompraDetalhe *janela = nullptr;
    db::Query *Q_LoteAbatePreco = nullptr;
    widgets::DBGrid *grdLotes = nullptr;
    widgets::SpeedButton *btnGeraPesagens = nullptr;        // "Gera Pesagem das Carcaças"
    widgets::SpeedButton *btnImprimeRomaneio = nullptr;        // "Imprime Romaneio de Abate"
    widgets::SpeedButton *btnReclassifica = nullptr;        // "Alterar Classificação"
    widgets::SpeedButton *btnRelatorioAcerto = nullptr;        // "Imprimir Acerto"
    widgets::SpeedButton *btnAcerto = nullptr;              // the settlement list
    QCheckBox *cbxReciboUnico = nullptr;
    const qint64 *id_lote_abate = nullptr;                  // the lot picked by the last single-row click
    // after a weighing generation: re-reads the focused lot's prices and sets its buttons
    std::function<void()> reabreLote;
};

class TF_OrdemCompraDetalhePesagens : public QObject
{
    Q_OBJECT
public:
    TF_OrdemCompraDetalhePesagens(const BotoesPesagem &botoes, QObject *parent);

    void onGeraPesagensClick();
    void Visualizar1Click();
    void onImprimeRomaneioClick();
    void onReclassificaClick();
    void onRelatorioAcertoClick();
    void btnAcertoClick();

    // The lots the settlement statement covers for the current choice of lots and single receipt.
    QList<qint64> lotesDoAcerto();

    QAction *Visualizar1;                                   // "Visualizar Tudo", Ctrl+Shift+F12
    DespachoRomaneio *despacho;
    db::Query *Q_AcertoLote;
    QString usuarioConfirmado;                              // the last billing login's user

private:
    void postaEGrava();
    QVariant ordem(const char *campo) const;
    QVariant lote(const char *campo) const;
    void adicionaLotesAcerto(qint64 idLote, QList<qint64> &lotes);

    BotoesPesagem m_b;
};
