/*
 * Gathers the options of the settlement statement and passes them to the preview, the printer or
 * the e-mail. The caller fills some of the public values before showing the window, and the others
 * are copied from the controls; parametros() turns them into the one set that all three outputs
 * use. FormShow resets the advance and loads the recorded amount, so the order must be set before
 * it runs.
 */
#include "purchase_orders/settlement/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "forms/numedit/TNumEdit.h"
#include "forms/reports/TF_Preview.h"
#include "platform/db/DatabaseError.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_OrdemCompraDetalheRelAdiantamento *F_OrdemCompraDetalheRelAdiantamento = nullptr;

TF_OrdemCompraDetalheRelAdiantamento::TF_OrdemCompraDetalheRelAdiantamento(QWidget *owner) : TF_Print_Form5(owner)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalheRelAdiantamento"));
    buildControls();
    B_VisualizaOnClick = [this](QObject *sender) { B_VisualizaClick(sender); };
    B_ImprimeOnClick = [this](QObject *sender) { B_VisualizaClick(sender); };
    B_EnviaOnClick = [this](QObject *) { B_EnviaClick(); };
    // A widget placed on a toolbar is shown and hidden through its action, so the action that
    // carries B_Envia is searched for and made visible.
    for (QAction *acao : tlbBotoes->actions()) {
        if (tlbBotoes->widgetForAction(acao) == B_Envia)
            acao->setVisible(true);
    }
    // This replaces the inherited handler, so FormShow calls the base version itself.
    onShow = [this] { FormShow(); };
    // The inherited handler is captured before the assignment and runs first, so the title set
    // here is the one that remains.
    onCreate = [this, inherited = onCreate] {
        if (inherited)
            inherited();
        setWindowTitle(QStringLiteral("Relatório de Acerto"));
    };
}

TF_OrdemCompraDetalheRelAdiantamento::~TF_OrdemCompraDetalheRelAdiantamento()
{
    // Another window stored in the global since then is left alone.
    if (F_OrdemCompraDetalheRelAdiantamento == this)
        F_OrdemCompraDetalheRelAdiantamento = nullptr;
}

void TF_OrdemCompraDetalheRelAdiantamento::buildControls()
{
    auto *panel = new QWidget(this);
    auto *form = new QFormLayout(panel);
    ckbInformaValorAdiantamento = new QCheckBox(QStringLiteral("Valor do Adiantamento"), panel);
    ckbInformaValorAdiantamento->setObjectName(QStringLiteral("ckbInformaValorAdiantamento"));
    edtValorAdiantamento = new TNumEdit(panel);
    edtValorAdiantamento->setObjectName(QStringLiteral("edtValorAdiantamento"));
    edtValorAdiantamento->setDecimals(2);
    edtValorAdiantamento->setShowSeparator(true);
    edtValorAdiantamento->setAlignment(Qt::AlignRight);
    edtValorAdiantamento->setToolTip(QStringLiteral("Informe o Valor do Adiantamento"));
    form->addRow(ckbInformaValorAdiantamento, edtValorAdiantamento);
    ckbImprimirGraxaria = new QCheckBox(QStringLiteral("Imprimir Graxaria"), panel);
    ckbImprimirGraxaria->setObjectName(QStringLiteral("ckbImprimirGraxaria"));
    form->addRow(ckbImprimirGraxaria);
    ckbImprimirContasBancarias = new QCheckBox(QStringLiteral("Imprimir Contas Bancárias do Pecuarista no Cabeçalho"), panel);
    ckbImprimirContasBancarias->setObjectName(QStringLiteral("ckbImprimirContasBancarias"));
    form->addRow(ckbImprimirContasBancarias);
    chkRomaneioDoAbate = new QCheckBox(QStringLiteral("Enviar o Romaneio do Abate por e-mail"), panel);
    chkRomaneioDoAbate->setObjectName(QStringLiteral("chkRomaneioDoAbate"));
    form->addRow(chkRomaneioDoAbate);

    // The clicked signal comes from the user and not from setChecked, which is why FormShow calls
    // the handler itself.
    connect(ckbInformaValorAdiantamento, &QCheckBox::clicked, this, [this] { ckbInformaValorAdiantamentoClick(); });
    connect(edtValorAdiantamento, &QLineEdit::textChanged, this, [this] { vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value(); });
    // Index 1 puts the options right after the first item of the inherited layout.
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->insertWidget(1, panel);
}

void TF_OrdemCompraDetalheRelAdiantamento::FormShow()
{
    TF_Print_Form5::FormShow();
    ckbInformaValorAdiantamento->setChecked(true);
    // Called by hand because setChecked sends no clicked signal; it makes the amount editable and
    // sets vINFORMA_ADTO to 1.
    ckbInformaValorAdiantamentoClick();
    ckbImprimirGraxaria->setChecked(false);
    // The amount starts as the advance recorded for the order in vORDEM_COMPRA, replacing whatever
    // was typed at an earlier showing.
    edtValorAdiantamento->setValue(m_relatorio.adiantamentoGravado(qint64(vORDEM_COMPRA)));
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
    // File names kept from an earlier showing are emptied, so they cannot carry over to another
    // order.
    m_email.nomeArquivoRomaneio.clear();
    m_email.nomeArquivoRomaneioLotes.clear();
}

void TF_OrdemCompraDetalheRelAdiantamento::ckbInformaValorAdiantamentoClick()
{
    const bool informa = ckbInformaValorAdiantamento->isChecked();
    // Unchecking sets the amount to 0, and the textChanged connection carries that to
    // vVALOR_ADIANTAMENTO. Checking the box again only unlocks the field and does not bring the
    // earlier amount back.
    if (!informa)
        edtValorAdiantamento->setValue(0);
    edtValorAdiantamento->setReadOnly(!informa);
    // The colour is taken from the window's palette, since the edit's own may still hold the grey
    // of an earlier call.
    QPalette cores = edtValorAdiantamento->palette();
    cores.setColor(QPalette::Base, palette().color(informa ? QPalette::Base : QPalette::Button));
    edtValorAdiantamento->setPalette(cores);
    vINFORMA_ADTO = informa ? 1 : 0;
}

// The numeric flags count as set only when they are exactly 1. The bank account option is read
// straight from its box, but the advance and graxaria come from fields, so the button handlers
// must refresh those first.
RelatorioAcerto::Parametros TF_OrdemCompraDetalheRelAdiantamento::parametros() const
{
    RelatorioAcerto::Parametros p;
    p.ordemCompra = qint64(vORDEM_COMPRA);
    p.filtraLoteAbate = vFILTRA_LOTE_ABATE == 1;
    p.reciboUnico = vIMPRIME_RECIBO_UNICO == 1;
    p.informaAdiantamento = vINFORMA_ADTO == 1;
    p.valorAdiantamento = vVALOR_ADIANTAMENTO;
    p.graxaria = vIMPRIME_GRAXARIA == 1;
    p.aliquotaFunrural = vALIQUOTA_FUNRURAL;
    p.contasBancariasCabecalho = ckbImprimirContasBancarias->isChecked();
    return p;
}

void TF_OrdemCompraDetalheRelAdiantamento::B_EnviaClick()
{
    // The graxaria box has no change handler; without this copy the e-mail would use the setting
    // of the previous output.
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->isChecked() ? 1 : 0;
    EnviarEmail();
}

void TF_OrdemCompraDetalheRelAdiantamento::EnviarEmail()
{
    if (!ui::dialogs().askYesNo(QStringLiteral("Deseja enviar o acerto para o email do Pecuarista?"), QStringLiteral("Atenção")))
        return;
    m_email.enviar(parametros(), chkRomaneioDoAbate->isChecked());
}

void TF_OrdemCompraDetalheRelAdiantamento::B_VisualizaClick(QObject *Sender)
{
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->isChecked() ? 1 : 0;
    report::Report *relatorio = m_relatorio.PreparaRelatorio(parametros());
    if (!relatorio) {
        // a company without a statement layout has nothing to print
        ui::dialogs().showWarning(QStringLiteral("Layout do Acerto não informado nos parâmetros da empresa."));
        // Thrown after the warning so that the caller does not go on as if a report existed.
        throw db::SilentAbort();
    }
    // Only B_Imprime prints; a call with another sender, or with none, opens the preview.
    if (Sender == static_cast<QObject *>(B_Imprime)) {
        report::printReport(*relatorio, this, true);
        return;
    }
    TF_Preview::run(this, *relatorio);
}
