/*
 * Edits the header of the order on the calendar's current row. The constructor binds its controls
 * to the calendar's DS_MainTable, so typing changes that row directly. Leaving the producer or the
 * origin control runs a handler that looks up the dependent columns in the database and sets them
 * in the same row.
 */
#include "purchase_orders/TF_OrdemCompraDetalhe.h"

#include "frame/SharedRoutines.h"
#include "purchase_orders/TF_OrdemCompra.h"

#include <QFormLayout>
#include <QLabel>

TF_OrdemCompraDetalhe *F_OrdemCompraDetalhe = nullptr;

TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalhe"));
    setWindowTitle(QStringLiteral("Ordem de Compra de Matéria Prima"));
    auto *form = new QFormLayout(Panel_Client);
    // The calendar should exist before this window is made: without it the controls get a null
    // source and show no row.
    db::DataSource *source = F_OrdemCompra ? &F_OrdemCompra->DS_MainTable : nullptr;
    // Names, binds and lays out one control, then returns it with its own type so that it can be
    // assigned to its member. Field names and labels are read as UTF-8 because they hold accents,
    // as in Código Pecuarista; the object names are plain ASCII.
    auto bind = [&](auto *control, const char *name, const char *field, const char *label) {
        control->setObjectName(QLatin1String(name));
        control->setDataSource(source);
        control->setDataField(QString::fromUtf8(field));
        form->addRow(QString::fromUtf8(label), control);
        return control;
    };
    DBEdit2 = bind(new widgets::DBEdit(Panel_Client), "DBEdit2", "Código Pecuarista", "Pecuarista");
    DBEdit3 = bind(new widgets::DBEdit(Panel_Client), "DBEdit3", "ID_PROPRIEDADE_RURAL", "Propriedade Rural");
    AdrockDBDateTimeEdit2 = bind(new widgets::ExDBDateEdit(Panel_Client), "AdrockDBDateTimeEdit2", "Data Abate", "Data Abate");
    DBEdt_Procedencia = bind(new widgets::DBEdit(Panel_Client), "DBEdt_Procedencia", "ID_DESTINO_ABATE", "Procedência");
    DBEdit_Cabeca = bind(new widgets::DBEdit(Panel_Client), "DBEdit_Cabeca", "CABECA", "Cabeças");
    DBMemo_Observacao = bind(new widgets::DBMemo(Panel_Client), "DBMemo_Observacao", "Observação", "Observação");
    DBEdtNumeroTAC = bind(new widgets::DBEdit(Panel_Client), "DBEdtNumeroTAC", "NUMERO_MONITORAMENTO_TAC", "Nº. Monitoramento TAC");
    // These lookups run when the control is left, not at each keystroke, so a half-typed code
    // causes no query.
    DBEdit2->onExit = [this](QObject *) { pecuaristaExit(); };
    DBEdt_Procedencia->onExit = [this](QObject *) { procedenciaExit(); };
    resize(560, 360);
}

// Asks the database, not the row on screen, which may hold an older situation. A null result
// becomes an empty string.
QString TF_OrdemCompraDetalhe::situacao_ordem_compra(const QVariant &idOrdemCompra)
{
    return BuscaCampo(QStringLiteral("KELMO_PEC.ORDEM_COMPRA_GADO"), QStringLiteral("SITUACAO"),
                      QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompra).toString();
}

// The producer typed by code: the row takes the entity behind it.
void TF_OrdemCompraDetalhe::pecuaristaExit()
{
    db::Field *codigo = DBEdit2->field();
    // Merely passing through the control must not alter a row, so nothing happens while the table
    // is browsing, nor when the control has no field.
    if (!codigo || !MainTable || MainTable->state() == db::DataSetState::Browse)
        return;
    // Stays null for an empty code, and the fields below are then cleared, so no earlier
    // producer's data remains beside the new code.
    const QVariant id = codigo->isNull() ? QVariant()
        : BuscaCampo(QStringLiteral("KELMO_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_ENTIDADE"),
                     codigo->asInteger());
    // The same entity id goes into both columns; writing just one would leave the row naming two
    // different producers.
    MainTable->fieldByName(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"))->setValue(id);
    MainTable->fieldByName(QStringLiteral("ID_PECUARISTA"))->setValue(id);
    // The name and the type are looked up by the id just found, and the query is skipped when
    // there is no id.
    MainTable->fieldByName(QStringLiteral("Pecuarista"))->setValue(
        db::isNull(id) ? QVariant() : BuscaCampo(QStringLiteral("KELMO_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                                 QStringLiteral("ID_ENTIDADE"), id));
    MainTable->fieldByName(QStringLiteral("TIPO_ENTIDADE"))->setValue(
        db::isNull(id) ? QVariant() : BuscaCampo(QStringLiteral("KELMO_VEN.ENTIDADE"), QStringLiteral("TIPO_ENTIDADE"),
                                                 QStringLiteral("ID_ENTIDADE"), id));
}

// Keeps SIGLA in step with ID_DESTINO_ABATE: it is looked up from the destination typed, or
// cleared when that is empty. As in pecuaristaExit, a table that is browsing is left alone.
void TF_OrdemCompraDetalhe::procedenciaExit()
{
    db::Field *destino = DBEdt_Procedencia->field();
    if (!destino || !MainTable || MainTable->state() == db::DataSetState::Browse)
        return;
    MainTable->fieldByName(QStringLiteral("SIGLA"))->setValue(
        destino->isNull() ? QVariant() : BuscaCampo(QStringLiteral("KELMO_PEC.DESTINO_ABATE"), QStringLiteral("SIGLA"),
                                                    QStringLiteral("ID_DESTINO_ABATE"), destino->value()));
}
