/*
 * Collects the user's choices for a request and leaves them in the dialog for the caller to read
 * after it closes. Each showing reloads the property query and refills the box from it in the same
 * order, so that a box index maps straight to a record number. The request button just raises the
 * confirmation flag and closes; sending the request is left to the caller.
 */
#include "integration/TF_OrdemCompraDetalhePrioridadeMonitoramento.h"

#include "frame/ControlState.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/Control.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_OrdemCompraDetalhePrioridadeMonitoramento::TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget *owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalhePrioridadeMonitoramento"));
    setWindowTitle(QStringLiteral("Prioridade Solicitação Monitoramento"));

    btnSolicitar = addToolButton(QStringLiteral("btnSolicitar"), QStringLiteral("&Solicitar"), QStringLiteral("Solicitar"));
    widgets::setTag(btnSolicitar, 1);
    B_Sair->setText(QStringLiteral("&Cancelar"));
    widgets::setTag(B_Sair, 2);

    Q_Propriedade.cachedUpdates = true;
    // preencheCombo reads this result by position: column 0 is the key stored with each item and
    // column 1 the text shown. Keep these two first when changing the list.
    Q_Propriedade.setSql(QStringList{
        QStringLiteral("SELECT id_propriedade_rural, descricao \"Descrição\", cep \"Cep\","),
        QStringLiteral("       endereco || ' ' || numero \"Endereço\", telefone \"Telefone\""),
        QStringLiteral("  FROM kelmo_pec.propriedade_rural"),
        QStringLiteral(" WHERE id_propriedade_rural IN (SELECT numero FROM kelmo.clausula_in WHERE chave = 26)"),
        QStringLiteral(" ORDER BY id_propriedade_rural"),
    });

    pnlPropriedade = new QFrame(clientArea());
    auto *linha = new QHBoxLayout(pnlPropriedade);
    linha->addWidget(new QLabel(QStringLiteral("Propriedade Rural"), pnlPropriedade));
    cmbPropriedade = new QComboBox(pnlPropriedade);
    cmbPropriedade->setObjectName(QStringLiteral("cmbPropriedade"));
    linha->addWidget(cmbPropriedade, 1);
    clientLayout()->addWidget(pnlPropriedade);

    rdgPrioridade = new QGroupBox(QStringLiteral("Prioridade da Consulta"), clientArea());
    auto *opcoes = new QHBoxLayout(rdgPrioridade);
    rdgPrioridadeNormal = new QRadioButton(QStringLiteral("Normal"), rdgPrioridade);
    rdgPrioridadeUrgente = new QRadioButton(QStringLiteral("Urgente"), rdgPrioridade);
    rdgPrioridadeNormal->setChecked(true);
    opcoes->addWidget(rdgPrioridadeNormal);
    opcoes->addWidget(rdgPrioridadeUrgente);
    clientLayout()->addWidget(rdgPrioridade);

    auto *grupoObservacao = new QGroupBox(QStringLiteral("Observação"), clientArea());
    auto *obs = new QVBoxLayout(grupoObservacao);
    edtObservacao = new QPlainTextEdit(grupoObservacao);
    obs->addWidget(edtObservacao);
    clientLayout()->addWidget(grupoObservacao);

    // choosing a property in the box makes it the current row of the query
    connect(cmbPropriedade, &QComboBox::currentIndexChanged, this, [this](int index) {
        ui::guarded([this, index] {
            // Box indexes start at 0 and record numbers at 1, so the third item, index 2, selects
            // record 3. The tests skip the -1 of an empty box and a query that is closed or
            // shorter than the box.
            if (index >= 0 && Q_Propriedade.isActive() && index < Q_Propriedade.recordCount())
                Q_Propriedade.setRecNo(index + 1);
        });
    });
    connect(btnSolicitar, &QToolButton::clicked, this, [this] { ui::guarded([this] { btnSolicitarClick(); }); });

    onShow = [this] { FormShow(); };
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow()
{
    TF_Single_Form5::FormShow();
    // Lowered at each showing, so closing the dialog without the request button cannot be read as
    // the confirmation of an earlier use. The priority is not reset here, so a reused dialog keeps
    // the last choice.
    vConfirmaSolicitacao = false;
    OrdenaToolBar(tlbBotoes);
    edtObservacao->clear();
    // Closing first makes the open run the query again, which picks up the keys the caller has
    // just written.
    Q_Propriedade.close();
    Q_Propriedade.open();
    preencheCombo();
    // With one property there is nothing to choose, and with none nothing to show; the panel
    // appears from two records on.
    pnlPropriedade->setVisible(Q_Propriedade.recordCount() > 1);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::preencheCombo()
{
    // Clearing and filling the box would emit index changes and move the query's row midway. As
    // the signals are blocked, the row is set by hand below to match index 0.
    const QSignalBlocker bloqueio(cmbPropriedade);
    cmbPropriedade->clear();
    for (int row = 0; row < Q_Propriedade.recordCount(); ++row)
        cmbPropriedade->addItem(Q_Propriedade.valueAt(row, 1).toString(), Q_Propriedade.valueAt(row, 0));
    if (Q_Propriedade.isEmpty()) {
        cmbPropriedade->setCurrentIndex(-1);
        return;
    }
    Q_Propriedade.first();
    cmbPropriedade->setCurrentIndex(0);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick()
{
    vConfirmaSolicitacao = true;
    closeForm();
}

// Anything other than a checked urgent button counts as normal, so the result is 0 or 1.
int TF_OrdemCompraDetalhePrioridadeMonitoramento::prioridade() const
{
    return rdgPrioridadeUrgente->isChecked() ? 1 : 0;
}
