#pragma once
// The weighing slip of the lot-price panel's print button, in the layout the system's
// configuration names (kelmo.config_kelmo.layout_romaneio_ordem_compra, compared in upper case):
// the text slips print through RDprint1; the page reports and the slaughter-romaneio window are
// handed in by the window that holds them. Window-free apart from its messages.

#include "platform/db/Query.h"
#include "weighing/slips/RomaneioPesagem.h"
#include "weighing/textprint/TRDprint.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

enum class SaidaRomaneio {
    RelatorioH,         // page report on A4
    RelatorioM,         // page report on letter paper
    JanelaN,            // the slaughter-romaneio window
    LayoutI,
    LayoutJ,
    SemDestino,         // "LAYOUT_K"
    LayoutL,
    LayoutG,
    Padrao,             // any other value, also none
    SemDados,           // the lot has no weighing to print
};

// Which slip a configured value chooses.
SaidaRomaneio saidaRomaneio(const QString &layout);

class DespachoRomaneio : public QObject
{
    Q_OBJECT
public:
    explicit DespachoRomaneio(QObject *parent = nullptr);

    // The lot's carcass weighings; with "LAYOUT_I" only those with a slaughter record.
    db::Query *Q_Principal;
    TRDprint RDprint1;
    QDate data_abate;
    FaixaRomaneio faixa;                                    // primeira_cabeca, ultima_cabeca

    // Set by the window that holds them; each answers after its own no-data message. An unset
    // one tells the user its layout is not available here.
    using Saida = std::function<void(qint64 idLoteAbate, bool doBotao)>;
    Saida relatorioH, relatorioM, janelaN;

    // Prints the lot's slip in the configured layout. doBotao: started by the print button
    // itself (the page reports preview only then).
    SaidaRomaneio imprime(qint64 idLoteAbate, qint64 codigoEmpresa, const QDate &dataAbate, bool doBotao = true);

    static const QString kSemDados;

private:
    static QString layout();
    void porSaida(const Saida &saida, const char *nome, qint64 idLoteAbate, bool doBotao);
    // Page set-up A (90 columns) or B (80), open, the routine, the printer set-up, close; closed
    // also when the routine fails.
    void textoComSetup(int colunas, const std::function<void()> &rotina);
};
