/*
 * Edits the counts of dead animals of one slaughter lot through a single dataset row bound to the
 * fields. abre loads the row and puts it in edit state, after which the caller can fill in the
 * weights, the company and the weighed quantity, which the query delivers as zeros. Leaving a
 * count field refreshes the total, and posting first passes through MainTableBeforePost, which can
 * refuse the values. vConfirmado tells the outcome: it is cleared on showing and stays true only
 * when the check gave no warning.
 */
#include "purchase_orders/weighings/TF_LoteAbateQuantidadeMortos.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/weighings/ConferenciaMortosLote.h"

#include <QFormLayout>
#include <QGroupBox>

TF_LoteAbateQuantidadeMortos *F_LoteAbateQuantidadeMortos = nullptr;

namespace {

// The weights and the company are filled by the caller from the weighings.
const char *const kSqlMortos =
    "SELECT ID_LOTE_ABATE, NVL(QTDE_MORTOS_VIAGEM, 0) QTDE_MORTOS_VIAGEM, NVL(QTDE_MORTOS_SEQUESTRO, 0) QTDE_MORTOS_SEQUESTRO,\n"
    "       NVL(QTDE_MORTOS_VIAGEM, 0) + NVL(QTDE_MORTOS_SEQUESTRO, 0) TOTAL_MORTOS,\n"
    "       0.00 PESO_MORTOS_VIAGEM, 0.00 PESO_MORTOS_SEQUESTRO, 0.00 PESO_TOTAL_MORTOS, 0 CODIGO_EMPRESA, 0 QTDE_PESADAS\n"
    "  FROM KELMO_PEC.LOTE_ABATE\n"
    " WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE";

} // namespace

TF_LoteAbateQuantidadeMortos::TF_LoteAbateQuantidadeMortos(QWidget *owner)
    : TF_DetailGrid5(owner), MainTable_(comandos::consulta(this, "MainTable", QString::fromUtf8(kSqlMortos))),
      DS_MainTable(comandos::fonte(this, "DS_MainTable", MainTable_))
{
    setObjectName(QStringLiteral("F_LoteAbateQuantidadeMortos"));
    setWindowTitle(QStringLiteral("Quantidade Animais Mortos Lote"));
    // The window changes a lot that already exists, so there is no new record to offer.
    B_Novo->hide();
    // With cached updates a post stays in the dataset until the updates are applied, and they then
    // go out through the statement below.
    MainTable_->cachedUpdates = true;
    // Names just the two stored counts; the total, weights, company and weighed quantity are
    // computed or constant columns of the query and have no place in the table update. The OLD_
    // parameter finds the row by the id it was read with.
    Upd_MainTable.modifySql = {QStringLiteral("UPDATE KELMO_PEC.LOTE_ABATE SET QTDE_MORTOS_VIAGEM = :QTDE_MORTOS_VIAGEM,"),
                               QStringLiteral("       QTDE_MORTOS_SEQUESTRO = :QTDE_MORTOS_SEQUESTRO"),
                               QStringLiteral(" WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE")};
    MainTable_->updateObject = &Upd_MainTable;
    MainTable_->beforePost = [this](db::DataSet &) { MainTableBeforePost(); };

    auto *form = new QFormLayout(Panel_Client);
    // Binds each field to the same data source, so a value the caller sets in the row appears here
    // without further code.
    auto edit = [&](QFormLayout *f, const char *nome, const char *rotulo, const char *campo) {
        auto *e = new widgets::DBEdit(Panel_Client);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(DS_MainTable);
        e->setDataField(QLatin1String(campo));
        f->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    edtMortosViagem = edit(form, "DBEdit1", "Mortos Viagem", "QTDE_MORTOS_VIAGEM");
    edtMortosViagem->setControlReadOnly(true);
    edtMortosSequestro = edit(form, "DBEdit9", "Mortos Sequestro", "QTDE_MORTOS_SEQUESTRO");
    edtTotalMortos = edit(form, "DBEdit2", "Total Mortos", "TOTAL_MORTOS");
    edtTotalMortos->setControlReadOnly(true);
    auto *pesos = new QGroupBox(QStringLiteral("Peso"), Panel_Client);
    auto *formPeso = new QFormLayout(pesos);
    edtPesoViagem = edit(formPeso, "DBEdit3", "Mortos Viagem", "PESO_MORTOS_VIAGEM");
    edtPesoSequestro = edit(formPeso, "DBEdit4", "Mortos Sequestro", "PESO_MORTOS_SEQUESTRO");
    edtPesoTotal = edit(formPeso, "DBEdit5", "Total Mortos", "PESO_TOTAL_MORTOS");
    for (widgets::DBEdit *e : {edtPesoViagem, edtPesoSequestro, edtPesoTotal})
        e->setControlReadOnly(true);
    form->addRow(pesos);
    for (widgets::DBEdit *e : {edtMortosViagem, edtMortosSequestro})
        e->onExit = [this](QObject *) { somaMortos(); };
    FirstTabField = edtMortosSequestro;
    onShow = [this] { FormShow(); };
    // Set again on every opening, as abre reopens the dataset for each lot. The weights get
    // grouping and two decimals, so 1234.5 shows two decimal places.
    MainTable_->afterOpen = [](db::DataSet &d) {
        for (const char *c : {"PESO_MORTOS_VIAGEM", "PESO_MORTOS_SEQUESTRO", "PESO_TOTAL_MORTOS"})
            d.fieldByName(QLatin1String(c))->displayFormat = QStringLiteral("##,###,##0.00");
    };
}

// The row must be in edit state before the caller fills in its values and before somaMortos will
// do anything.
void TF_LoteAbateQuantidadeMortos::abre(qint64 idLoteAbate)
{
    comandos::reabre(MainTable_, {{"ID_LOTE_ABATE", idLoteAbate}});
    MainTable_->edit();
}

// Clears the outcome of an earlier use, then puts the focus on the one count the user can change.
void TF_LoteAbateQuantidadeMortos::FormShow()
{
    TF_DetailGrid5::FormShow();
    vConfirmado = false;
    edtMortosSequestro->setFocus(Qt::OtherFocusReason);
}

// Does nothing outside edit state, where field values can't be assigned. With 3 dead in transit
// and 2 in the second count, the total becomes 5.
void TF_LoteAbateQuantidadeMortos::somaMortos()
{
    if (!MainTable_->isEditing())
        return;
    MainTable_->fieldByName(QStringLiteral("TOTAL_MORTOS"))
        ->setValue(MainTable_->fieldByName(QStringLiteral("QTDE_MORTOS_VIAGEM"))->asInteger()
                   + MainTable_->fieldByName(QStringLiteral("QTDE_MORTOS_SEQUESTRO"))->asInteger());
}

// An empty text from confere accepts the row. The company and weighed quantity it receives are the
// ones the caller placed in the row, so they must be filled before the post.
void TF_LoteAbateQuantidadeMortos::MainTableBeforePost()
{
    vConfirmado = true;
    const auto campo = [this](const char *nome) { return MainTable_->fieldByName(QLatin1String(nome))->asInteger(); };
    const QString aviso = mortos_lote::confere({MainTable_->fieldByName(QStringLiteral("ID_LOTE_ABATE"))->asInteger(),
                                                campo("CODIGO_EMPRESA"), int(campo("QTDE_MORTOS_VIAGEM")),
                                                int(campo("QTDE_MORTOS_SEQUESTRO")), int(campo("QTDE_PESADAS"))});
    if (aviso.isEmpty())
        return;
    ui::dialogs().showWarning(aviso);
    vConfirmado = false;
    // Leaves by exception so that the post doesn't go ahead; the silent kind is used because the
    // warning has already been shown.
    throw db::SilentAbort();
}
