/*
 * Shows the accounting inconsistencies in a read-only grid with a row total below it. The
 * constructor builds the query, the grid and the label but leaves the query closed; FormCreate,
 * run through the onCreate hook, opens it. From then on the query's layoutChanged signal drives
 * both the model reset and the total, so grid and label follow the same data set. The model keeps
 * no copy of the rows and asks the data set for each cell.
 */
#include "frame/TF_ProcessarContabilizacaoInconsistencia.h"
#include "frame/SharedRoutines.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

// The order here is the grid's column order. The first text is looked up as a field name in the
// query, the second is the heading. The model's column count is fixed at 6, so a new entry needs
// that number and the array size changed as well.
const TF_ProcessarContabilizacaoInconsistencia::Coluna TF_ProcessarContabilizacaoInconsistencia::colunas[6] = {
    {"CODIGO_EMPRESA", "Empresa"}, {"DATA", "Data"}, {"CHAVE", "Chave"},
    {"ESPECIE", "Espécie"}, {"DOCUMENTO", "Documento"}, {"DESCRICAO", "Descrição"},
};

namespace {

// The rows of the inconsistency query, read in place.
class InconsistenciaModel : public QAbstractTableModel
{
public:
    // The data set is held by reference and not owned, so it must be alive whenever the view reads
    // a cell.
    explicit InconsistenciaModel(db::DataSet &dataSet, QObject *parent) : QAbstractTableModel(parent), m_data(dataSet)
    {
        // The data set changes its rows without the model's insert and remove notices, so the
        // whole model is reset and the view drops its stale indexes and row count.
        connect(&m_data, &db::DataSet::layoutChanged, this, [this] { beginResetModel(); endResetModel(); });
    }
    int rowCount(const QModelIndex &parent) const override
    {
        // A table has no child rows, hence 0 for a valid parent; a closed data set also counts as
        // empty.
        return parent.isValid() || !m_data.isActive() ? 0 : m_data.recordCount();
    }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !m_data.isActive())
            return {};
        // Looked up by name because "select i.*" leaves the field positions to the table's own
        // column order. A field that is not found gives an empty cell.
        db::Field *field = m_data.findField(QString::fromLatin1(TF_ProcessarContabilizacaoInconsistencia::colunas[index.column()].campo));
        if (!field)
            return {};
        const QVariant value = m_data.valueAt(index.row(), field->index());
        // Only the day is shown; a time of day in the value is dropped from the text.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Views cannot display a type foreign to Qt by themselves, so the decimal is turned into
        // text here. The exact type test keeps other values that merely convert to a decimal out
        // of this branch.
        if (value.canConvert<db::Decimal>() && value.userType() == qMetaTypeId<db::Decimal>())
            return value.value<db::Decimal>().toString();
        return value;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromUtf8(TF_ProcessarContabilizacaoInconsistencia::colunas[section].titulo);
        return {};
    }

private:
    db::DataSet &m_data;
};

} // namespace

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
    // The alias descricao feeds the last grid column with at most the first 250 characters of the
    // error text.
    Q_Inconsistencia->setSql(QStringList{
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from kelmo_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
    });

    cxGrid1 = new QTableView(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setModel(new InconsistenciaModel(*Q_Inconsistencia, cxGrid1));
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    clientLayout()->addWidget(cxGrid1, 1);
    lbTotal = new QLabel(clientArea());
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    clientLayout()->addWidget(lbTotal);
    // Connected after lbTotal exists, because atualizaTotal writes to it.
    connect(Q_Inconsistencia.get(), &db::DataSet::layoutChanged, this, [this] { atualizaTotal(); });

    onCreate = [this] { FormCreate(); };
}

// Defined here, where db::Query is a complete type, as the unique_ptr must be able to delete it.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // With no company chosen EmpresaAtual is Null, which converts to 0, and the name becomes
    // "<Todas>".
    sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual().toLongLong());
    const QString de = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
    const QString ate = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
    // Both ends are the server's current day. The text does not restrict the grid, whose query
    // takes no parameters.
    sPeriodoContabil = de + QStringLiteral(" a ") + ate;
    Q_Inconsistencia->open();
    // Fills the label even if opening the query emitted no layoutChanged.
    atualizaTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::atualizaTotal()
{
    const int total = Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0;
    lbTotal->setText(QStringLiteral("Total: %1").arg(total));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
}
