#pragma once
// The settlement statement of one purchase order for the chosen slaughter lots, in the layout
// the order's company prints ("A": one line per species, typification and price with the
// deductions under the totals; "B": one statement per lot sequence, or one for all lots). Needs
// no window: the statement window and the tests drive it.

#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QImage>
#include <functional>

class RelatorioAcerto
{
public:
    // What one statement prints, as the statement window's fields hold it.
    struct Parametros
    {
        qint64 ordemCompra = 0;
        bool filtraLoteAbate = false;                       // only the lots under key 1 of the IN-list table
        bool reciboUnico = false;                           // layout B: one statement for all lots
        bool informaAdiantamento = false;                   // the typed advance replaces the stored ones
        double valorAdiantamento = 0;
        bool graxaria = false;                              // rendering typifications included
        double aliquotaFunrural = 0;                        // in %, the order's rate
        bool contasBancariasCabecalho = false;              // layout A: the producer's accounts in the header
    };

    RelatorioAcerto();
    RelatorioAcerto(const RelatorioAcerto &) = delete;
    RelatorioAcerto &operator=(const RelatorioAcerto &) = delete;

    db::Query Q_Parametros;                                 // the order's company parameters
    db::Query Q_Adiantamento;                               // sum of the order's stored advances
    db::Query Q_RelatorioA;
    db::Query Q_RelatorioB;
    db::Query Q_AcertoFormaPagamento;                       // due dates of the settlements (layout A)
    db::Query Q_ResumoQualidadeB;                           // layout B: a statement's prices per carcass finish
    db::Query Q_ResumoIdadeB;                               // layout B: a statement's slaughter records per age
    db::Query Q_PesagemFeto;                                // the foetuses weighed in one lot's slaughter
    db::Query Q_Lotes;                                      // numbers of the chosen lots (layout A's header)
    db::Query Q_Parametro_Compra;                           // the company's purchase-order parameters
    db::Query Q_ContasBancariasEntidade;                    // the producer's accounts, layout A's header
    db::Query Q_AcertoContasBancarias;                      // the payee accounts chosen for the order
    db::Query Q_AllContasBancarias2;                        // the producer's accounts, when none was chosen
    report::Report ppReportA;
    report::Report ppReportB;

    std::function<QImage()> logotipo;                       // the company logo, read at the first print

    // Opens the parameters and the chosen layout's statement; the report of that layout, or none
    // when the company's layout is neither "A" nor "B".
    report::Report *PreparaRelatorio(const Parametros &p);
    // The advance the window presets: the sum of the order's non-cancelled stored advances.
    double adiantamentoGravado(qint64 ordemCompra);
    QString layout() const;                                 // the company's LAYOUT_ACERTO, upper case

private:
    void montaLayoutA();
    void montaLayoutB();
    void preencheCabecalhoA();
    void abreContasBancarias(const Parametros &p);
    void abreResumosB();
    void abrePesagemFeto(const QVariant &lote);
    void resumoA();
    void carregaLogotipo(report::Report &r);
    report::DataSetRowSource m_linhasA{&Q_RelatorioA};
    report::DataSetRowSource m_linhasB{&Q_RelatorioB};
    report::DataSetRowSource m_contasCabecalho{&Q_ContasBancariasEntidade};
    report::DataSetRowSource m_contasAcerto{&Q_AcertoContasBancarias};
    report::DataSetRowSource m_contasTodas{&Q_AllContasBancarias2};
    report::DataSetRowSource m_resumoQualidade{&Q_ResumoQualidadeB};
    report::DataSetRowSource m_resumoIdade{&Q_ResumoIdadeB};
    report::DataSetRowSource m_pesagemFeto{&Q_PesagemFeto};
    // The lines under layout A's totals, laid out one under the other from the visible ones.
    struct LinhaResumo { QString chave; QList<report::Element *> elementos; };
    QList<LinhaResumo> m_resumoA;
    QImage m_logotipo;
    bool m_logotipoCarregado = false;
};
