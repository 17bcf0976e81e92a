/*
 * Shows the budget of seven business days in a banded grid with a totals footer. The constructor
 * builds the filter row, the statement and the columns once; each search only binds new dates and
 * opens the query again. The opener must set vCodigoEmpresa before a search, since it starts at 0
 * and goes into both the day search and the statement.
 */
#include "purchase_orders/cash/TF_DisponibilidadeCaixaDetalhe.h"
#include "purchase_orders/cash/AlcadaCompraDiaria.h"

#include "frame/SharedRoutines.h"
#include "platform/widgets/ToolBarButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TF_DisponibilidadeCaixaDetalhe *F_DisponibilidadeCaixaDetalhe = nullptr;

TF_DisponibilidadeCaixaDetalhe::TF_DisponibilidadeCaixaDetalhe(QWidget *owner) : TF_Consult_Form5(owner)
{
    setObjectName(QStringLiteral("F_DisponibilidadeCaixaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis"));
    // a button of a tool bar hides by its bar's action: the bar shows its widgets again when laid out
    widgets::setToolBarButtonVisible(tlbBotoes, b_detalhe, false);
    widgets::setToolBarButtonVisible(tlbBotoes, b_imprime, false);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Data Base"), clientArea()));
    cxDatalInicioVigencia = new widgets::ExDateEdit(clientArea());
    cxDatalInicioVigencia->setObjectName(QStringLiteral("cxDatalInicioVigencia"));
    filtro->addWidget(cxDatalInicioVigencia);
    filtro->addStretch();
    clientLayout()->addLayout(filtro);

    Q_AlcadaCompraDiaria.setObjectName(QStringLiteral("Q_AlcadaCompraDiaria"));
    // The default day count is used here and again by diasUteis in the search, which keeps the
    // parameters and the dates equal in number.
    Q_AlcadaCompraDiaria.setSql(alcada::sqlDias());
    DS_AlcadaCompraDiaria.setDataSet(&Q_AlcadaCompraDiaria);
    grdAlcadaCompraDiaria = new widgets::BandedGrid(clientArea());
    grdAlcadaCompraDiaria->setObjectName(QStringLiteral("grdAlcadaCompraDiaria"));
    grdAlcadaCompraDiaria->setDataSource(&DS_AlcadaCompraDiaria);
    grdAlcadaCompraDiaria->setControlReadOnly(true);
    // The columns below name these bands by index: 0 for the date and forecast cash, 1 for the
    // amounts to pay, 2 for the available cash.
    grdAlcadaCompraDiaria->setBands({{QString(), true}, {QStringLiteral("Valor a Pagar"), true}, {QString(), true}});
    // Value columns get a wider cell, a money format, right alignment and a sum; the date column
    // gets none of these.
    auto coluna = [](const char *campo, const char *titulo, int band, bool valor) {
        widgets::GridColumn c = widgets::gridColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo), valor ? 110 : 80);
        c.band = band;
        c.readOnly = true;
        if (valor) {
            c.displayFormat = QStringLiteral("##,###,##0.00");
            c.summary = widgets::SummaryKind::Sum;
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        return c;
    };
    // The field names must match the column aliases of alcada::sqlDias.
    grdAlcadaCompraDiaria->setColumns({coluna("data", "Data", 0, false), coluna("caixa_previsto", "Caixa Previsto", 0, true),
                                       coluna("valor_comprado", "Valor Comprado", 1, true),
                                       coluna("valor_faturado", "Valor Faturado", 1, true),
                                       coluna("valor_total", "Total a Pagar", 1, true),
                                       coluna("caixa_disponivel", "Caixa Disponível", 2, true)});
    grdAlcadaCompraDiaria->setFooterVisible(true);
    // The stretch of 1 gives the grid the height left over by the filter row.
    clientLayout()->addWidget(grdAlcadaCompraDiaria, 1);

    onB_LocalizaClick = [this] { B_LocalizaClick(); };
    resize(720, 360);
}

void TF_DisponibilidadeCaixaDetalhe::B_LocalizaClick()
{
    TF_Consult_Form5::B_LocalizaClick();
    // An empty or invalid base date falls back to the server's day, not the workstation's.
    const QDate base = cxDatalInicioVigencia->date().isValid() ? cxDatalInicioVigencia->date() : DataHoraServidor().date();
    // Closed before binding, so that open runs the statement again with the new dates.
    Q_AlcadaCompraDiaria.close();
    alcada::vinculaDias(Q_AlcadaCompraDiaria, vCodigoEmpresa, alcada::diasUteis(vCodigoEmpresa, base));
    Q_AlcadaCompraDiaria.open();
}
