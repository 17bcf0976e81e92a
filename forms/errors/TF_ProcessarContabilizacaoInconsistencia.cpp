/*
 * Lists the rows of the inconsistency table in a read-only grid with a total below it, and hands
 * the same rows to the printed report. The constructor builds the query, the grid and the links
 * between them without reading data; FormCreate then fetches the header texts and opens the query.
 * The query's layoutChanged signal keeps the total in step when the rows are read again, as the
 * error window does before showing the list.
 */
#include "forms/errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/errors/ProcessarContabilizacaoInconsistenciaReport.h"
#include "frame/SharedRoutines.h"
#include "frame/TDataModule_Library.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/GridTable.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

// The field names must match what the query returns; DESCRICAO is the alias made by its substr.
// Keep that entry last, since the constructor widens the last column for it.
const TF_ProcessarContabilizacaoInconsistencia::Coluna TF_ProcessarContabilizacaoInconsistencia::colunas[6] = {
    {"CODIGO_EMPRESA", "Empresa"}, {"DATA", "Data"}, {"CHAVE", "Chave"},
    {"ESPECIE", "Espécie"}, {"DOCUMENTO", "Documento"}, {"DESCRICAO", "Descrição"},
};

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *owner)
    : TF_Single_Form5(owner), Q_Inconsistencia(std::make_unique<db::Query>(QStringLiteral("Data_Base")))
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    resize(760, 420);

    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"));
    connect(B_Imprime, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_ImprimeClick(); }); });

    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The grid shows the alias, cut to 250 characters: an error text of 400 loses its last 150
    // there, while descricao_erro, brought in by i.*, still holds it whole.
    Q_Inconsistencia->setSql(QStringList{
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from kelmo_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
    });

    DS_Inconsistencia = new db::DataSource(this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->setDataSet(Q_Inconsistencia.get());
    grdInconsistencias = new widgets::GridTable(clientArea());
    grdInconsistencias->setObjectName(QStringLiteral("cxGrid1"));
    (DataModule_Library ? DataModule_Library->Main_StyleRepository.Default : GridStyleSheet::tableView()).applyTo(grdInconsistencias);
    QList<widgets::GridColumn> columns;
    for (const Coluna &coluna : colunas) {
        widgets::GridColumn column;
        column.fieldName = QString::fromLatin1(coluna.campo);
        // Titles carry accents and are decoded as UTF-8; field names are plain ASCII, for which
        // Latin-1 is enough.
        column.caption = QString::fromUtf8(coluna.titulo);
        column.readOnly = true;
        columns.append(column);
    }
    columns.last().width = 360;
    grdInconsistencias->setColumns(columns);
    grdInconsistencias->setGridReadOnly(true);
    grdInconsistencias->setDataSource(DS_Inconsistencia);
    clientLayout()->addWidget(grdInconsistencias, 1);
    lbTotal = new QLabel(clientArea());
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    clientLayout()->addWidget(lbTotal);
    connect(Q_Inconsistencia.get(), &db::DataSet::layoutChanged, this, [this] { atualizaTotal(); });

    onCreate = [this] { FormCreate(); };
}

// Defined here because the header only forward-declares db::Query, and unique_ptr needs the
// complete type to delete it.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // Both header texts are set once here and passed on unchanged by B_ImprimeClick, so they must
    // be ready before the first print.
    sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual().toLongLong());
    const QString de = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
    const QString ate = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = de + QStringLiteral(" a ") + ate;
    Q_Inconsistencia->open();
    // Gives the label its first text without depending on a signal from the query.
    atualizaTotal();
}

// A closed query counts as 0, so recordCount() is not asked of a query that has no rows loaded.
void TF_ProcessarContabilizacaoInconsistencia::atualizaTotal()
{
    const int total = Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0;
    lbTotal->setText(QStringLiteral("Total: %1").arg(total));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // The report gets the window's own query, not a copy, so it prints from the data set the grid
    // is showing.
    ImprimeRelatorioInconsistencia(Q_Inconsistencia.get(), sEmpresaContabil, sPeriodoContabil, this);
}
