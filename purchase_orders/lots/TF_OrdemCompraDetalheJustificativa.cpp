/*
 * Asks for the reason behind a changed unit value and stores it on the lot price. The constructor
 * builds the combo box, hooks OKClick() to the confirm handler and fills the list through
 * FormShow(). OKClick() refuses an empty choice and otherwise writes the key of the reason.
 */
#include "purchase_orders/lots/TF_OrdemCompraDetalheJustificativa.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/order/Comandos.h"

#include <QVBoxLayout>

TF_OrdemCompraDetalheJustificativa::TF_OrdemCompraDetalheJustificativa(QWidget *owner, const QVariant &idLoteAbatePreco)
    : TFilter5(owner), m_idLoteAbatePreco(idLoteAbatePreco)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalheJustificativa"));
    setWindowTitle(QStringLiteral("Justificativa"));
    cbxMotivo = new QComboBox(clientArea());
    cbxMotivo->setObjectName(QStringLiteral("cbxMotivo"));
    lblMotivo = new QLabel(QStringLiteral("Informe a justificativa por modificar o valor unitário"), clientArea());
    lblMotivo->setObjectName(QStringLiteral("lblMotivo"));
    lblMotivo->setBuddy(cbxMotivo);
    auto *coluna = new QVBoxLayout;
    coluna->addWidget(lblMotivo);
    coluna->addWidget(cbxMotivo);
    clientLayout()->addLayout(coluna);
    okClickHandler = [this] { OKClick(); };
    FormShow();
}

void TF_OrdemCompraDetalheJustificativa::FormShow()
{
    cbxMotivo->clear();
    const auto motivos = comandos::abre(QStringLiteral("SELECT /*PRG# 8018*/ ID_MOTIVO_RECLASSIFICACAO, DESCRICAO\n"
                                                       "  FROM KELMO_PEC.MOTIVO_RECLASSIFICACAO ORDER BY DESCRICAO"),
                                        {});
    // The description is shown and the key travels as item data, which OKClick() reads back
    // through currentData().
    for (motivos->first(); !motivos->eof(); motivos->next())
        cbxMotivo->addItem(motivos->field(1)->asString(), motivos->field(0)->value());
    // The first item added to an empty combo box becomes current by itself, so the selection is
    // cleared to make the user choose.
    cbxMotivo->setCurrentIndex(-1);
}

void TF_OrdemCompraDetalheJustificativa::OKClick()
{
    // Throwing SilentAbort skips both the update and onOKClick(), so nothing is written without a
    // reason.
    if (cbxMotivo->currentIndex() < 0) {
        ui::dialogs().showError(QStringLiteral("É necessário informar a Justificativa! "));
        throw db::SilentAbort();
    }
    comandos::executa(QStringLiteral(" update /*PRG# 8018*/ kelmo_pec.lote_abate_preco \n"
                                     "    set id_motivo_reclassificacao = :id_motivo_reclassificacao \n"
                                     "  where id_lote_abate_preco = :id_lote_abate_preco "),
                      {{"id_motivo_reclassificacao", cbxMotivo->currentData()}, {"id_lote_abate_preco", m_idLoteAbatePreco}});
    // Called last, so the confirmation is not reached when the update throws.
    onOKClick();
}
