/*
 * Lists the due titles of one entry note in a read-only grid. The constructor wires query, data
 * source and grid together but reads nothing. FormShow closes and opens the query, and beforeOpen
 * then copies pb_Sequencial_Nota_Entrada into its parameter. The caller therefore has to set that
 * key before showing the form; a later change is only seen at the next opening.
 */
#include "payables/origin/TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "payables/origin/DocumentosOrigem.h"
#include "platform/widgets/GridTable.h"

#include <QVBoxLayout>

TF_Titulo_Pagar_Vencimentos_Notas_Entrada *F_Titulo_Pagar_Vencimentos_Notas_Entrada = nullptr;

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget *owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    setWindowTitle(QStringLiteral("Vencimentos da Nota de Entrada"));
    Q_VencimentosNotaEntrada.setSql(origem::sql::vencimentosNotaEntrada);
    // Bound at opening time, so the query uses the key held at that moment; a key nobody set goes
    // in as 0.
    Q_VencimentosNotaEntrada.beforeOpen = [this](db::DataSet &) {
        Q_VencimentosNotaEntrada.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(pb_Sequencial_Nota_Entrada);
    };
    // Runs on every opening, so the three amounts keep their thousands separator and two decimals
    // after a reload.
    Q_VencimentosNotaEntrada.afterOpen = [this](db::DataSet &) {
        for (const char *campo : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
            Q_VencimentosNotaEntrada.fieldByName(QString::fromLatin1(campo))->displayFormat = QStringLiteral(",0.00");
    };
    DS_VencimentosNotaEntrada.setDataSet(&Q_VencimentosNotaEntrada);
    grdVencimentos = new widgets::DBGrid(clientArea());
    grdVencimentos->setObjectName(QStringLiteral("DBGrid1"));
    grdVencimentos->setDataSource(&DS_VencimentosNotaEntrada);
    grdVencimentos->setGridReadOnly(true);
    // Money columns share one width and are right-aligned so that the decimals line up.
    auto dinheiro = [](const char *campo, const char *caption) {
        widgets::GridColumn c = widgets::gridColumn(QString::fromLatin1(campo), QString::fromLatin1(caption), 90);
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return c;
    };
    grdVencimentos->setColumns({widgets::gridColumn(QStringLiteral("ORIGEM"), QStringLiteral("Origem"), 110),
                         widgets::gridColumn(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("Chave"), 60),
                         widgets::gridColumn(QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 50),
                         widgets::gridColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número Título"), 100),
                         widgets::gridColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 75),
                         widgets::gridColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 75),
                         dinheiro("VALOR", "Valor"), dinheiro("VALOR_ABERTO", "Aberto"), dinheiro("VALOR_LIQUIDADO", "Liquidado")});
    clientLayout()->addWidget(grdVencimentos, 1);
    resize(760, 320);
    onShow = [this] { FormShow(); };
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow()
{
    TF_Single_Form5::FormShow();
    // Closing first makes a second showing read the rows again, for the note key now held.
    Q_VencimentosNotaEntrada.close();
    Q_VencimentosNotaEntrada.open();
}
