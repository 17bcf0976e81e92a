/*
 * Runs the window in which the user asks for the instalments of a payable title. The constructor
 * builds the controls and binds their handlers; abre keeps a copy of the title, sets the opening
 * values and shows the window, and the click handlers show the fields that fit the chosen date
 * mode and origin. B_OKClick turns what is on screen into a parcelas::Pedido and hands it to
 * GeradorParcelas::gera, which does the writing. The handlers read the title from m_titulo, so
 * abre has to fill it before they run.
 */
#include "payables/instalments/TF_GerarParcelasContasPagar.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "payables/instalments/GeradorParcelas.h"
#include "platform/db/DatabaseError.h"
#include "platform/report/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_GerarParcelasContasPagar *F_GerarParcelasContasPagar = nullptr;

using parcelas::GeradorParcelas;

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_GerarParcelasContasPagar"));
    setWindowTitle(QStringLiteral("Gerar Parcelas Contas Pagar"));
    auto *form = new QFormLayout;
    clientLayout()->addLayout(form);
    auto edit = [this](const char *nome) {
        auto *e = new widgets::Edit(clientArea());
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    edtParcelas = edit("Edit1");
    form->addRow(QStringLiteral("Parcelas"), edtParcelas);
    rdgModoData = new widgets::RadioGroup(QString(), clientArea());
    rdgModoData->setObjectName(QStringLiteral("AdrockRadioGroup1"));
    rdgModoData->setItems({QStringLiteral("Data Fixa"), QStringLiteral("Dia Fixo"), QStringLiteral("Projeção Dias")});
    form->addRow(rdgModoData);
    edtDataBase = new widgets::ExDateEdit(clientArea());
    edtDataBase->setObjectName(QStringLiteral("cxDateEdit1"));
    form->addRow(QStringLiteral("Data"), edtDataBase);
    edtPrazo = edit("Edit2");
    edtPrazo->setText(QStringLiteral("30"));
    form->addRow(QStringLiteral("Prazo"), edtPrazo);
    edtDiaFixo = edit("edtDiaFixo");
    form->addRow(QStringLiteral("Dia"), edtDiaFixo);
    rdgOrigem = new widgets::RadioGroup(QString(), clientArea());
    rdgOrigem->setObjectName(QStringLiteral("cxRadioGroup1"));
    rdgOrigem->setItems({QStringLiteral("Manter  Origem"), QStringLiteral("Previsão")});
    form->addRow(rdgOrigem);

    pnlPrevisao = new QWidget(clientArea());
    pnlPrevisao->setObjectName(QStringLiteral("Panel2"));
    auto *previsao = new QFormLayout(pnlPrevisao);
    auto *local = new QHBoxLayout;
    edtEmpresaLocal = new widgets::Edit(pnlPrevisao);
    edtEmpresaLocal->setObjectName(QStringLiteral("EditEmpresaLocal"));
    btnLocal = new widgets::SpeedButton(QStringLiteral("..."), pnlPrevisao);
    btnLocal->setObjectName(QStringLiteral("B_Local"));
    btnLocal->setFocusPolicy(Qt::NoFocus);
    lblNomeLocal = new QLabel(pnlPrevisao);
    lblNomeLocal->setObjectName(QStringLiteral("Label10"));
    local->addWidget(edtEmpresaLocal);
    local->addWidget(btnLocal);
    local->addWidget(lblNomeLocal, 1);
    previsao->addRow(QStringLiteral("Local"), local);
    edtEmissao = new widgets::ExDateEdit(pnlPrevisao);
    edtEmissao->setObjectName(QStringLiteral("cxDateEdit2"));
    previsao->addRow(QStringLiteral("Emissão"), edtEmissao);
    clientLayout()->addWidget(pnlPrevisao);
    lblValorParcela = new QLabel(clientArea());
    lblValorParcela->setObjectName(QStringLiteral("Label7"));
    form->addRow(QStringLiteral("Valor Parcela"), lblValorParcela);

    // The company lookup and the search window reach the database, so those handlers run inside
    // ui::guarded; B_OKClick puts the guard around the writing alone.
    rdgModoData->onClick = [this](QObject *) { onModoDataClick(); };
    rdgOrigem->onClick = [this](QObject *) { onOrigemClick(); };
    edtParcelas->onExit = [this](QObject *) { onParcelasExit(); };
    edtEmpresaLocal->onExit = [this](QObject *) { ui::guarded([this] { onLocalExit(); }); };
    edtEmpresaLocal->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            btnLocal->click();
        }
    };
    btnLocal->onClick = [this](QObject *) { ui::guarded([this] { btnLocalClick(); }); };
    onB_OKClick = [this] { B_OKClick(); };
    onShow = [this] { FormShow(); };
}

TF_GerarParcelasContasPagar::~TF_GerarParcelasContasPagar()
{
    // The global pointer is cleared only while it still points at this window, so destroying an
    // older instance does not lose a newer one.
    if (F_GerarParcelasContasPagar == this)
        F_GerarParcelasContasPagar = nullptr;
}

void TF_GerarParcelasContasPagar::abre(const Titulo &titulo)
{
    // The copy comes first because onModoDataClick reads m_titulo. That handler is called
    // explicitly so that the visible fields match mode 2 without relying on setItemIndex to fire
    // onClick.
    m_titulo = titulo;
    edtParcelas->setText(QStringLiteral("1"));
    lblValorParcela->setText(report::formatNumber(QStringLiteral("##,###,##0.00"), titulo.valor));
    edtDataBase->setDate(titulo.vencimentoOriginal);
    rdgModoData->setItemIndex(2);
    onModoDataClick();
    showModal();
}

void TF_GerarParcelasContasPagar::FormShow()
{
    // Rewrites the count in plain form: " 007 " becomes "7". Text that is no whole number stays as
    // typed and is refused in B_OKClick.
    bool ok = false;
    const int n = edtParcelas->text().trimmed().toInt(&ok);
    if (ok)
        edtParcelas->setText(QString::number(n));
    v_new_sequencial = 0;
    rdgOrigem->setItemIndex(0);
    pnlPrevisao->setVisible(false);
}

void TF_GerarParcelasContasPagar::onModoDataClick()
{
    const int modo = rdgModoData->itemIndex();
    edtDataBase->setVisible(modo == 0);
    edtDiaFixo->setVisible(modo == 1);
    edtPrazo->setVisible(modo == 2);
    // Choosing the fixed date again brings back the title's original due date, so a date typed
    // earlier under this mode is replaced.
    if (modo == 0)
        edtDataBase->setDate(m_titulo.vencimentoOriginal);
}

void TF_GerarParcelasContasPagar::onOrigemClick()
{
    // The forecast fields are filled from the title only when the panel goes from hidden to shown.
    // A second click on the same choice keeps what the user typed, while going back to the title's
    // origin and choosing the forecast again fills them anew.
    const bool previsao = rdgOrigem->itemIndex() == 1;
    if (previsao && !pnlPrevisao->isVisible()) {
        edtEmpresaLocal->setText(m_titulo.empresaLocal.toString());
        lblNomeLocal->setText(m_titulo.nomeLocal);
        edtEmissao->setDate(m_titulo.emissao);
    }
    pnlPrevisao->setVisible(previsao);
}

void TF_GerarParcelasContasPagar::onParcelasExit()
{
    if (edtParcelas->text().trimmed().isEmpty()) {
        ui::dialogs().showError(GeradorParcelas::msgQuantidade);
        edtParcelas->setFocus();
        return;
    }
    // Shows the title's whole value, not a share of it, because an instalment is a copy of the
    // title: 300.00 with 3 instalments still shows 300.00. It also replaces a note remainder left
    // there by an earlier run.
    lblValorParcela->setText(report::formatNumber(QStringLiteral("##,###,##0.00"), m_titulo.valor));
}

void TF_GerarParcelasContasPagar::onLocalExit()
{
    const QString codigo = edtEmpresaLocal->text().trimmed();
    // An empty code blanks the name without a query; text that is no number converts to 0 and is
    // looked up as company 0.
    lblNomeLocal->setText(codigo.isEmpty() ? QString()
                                           : BuscaCampo(QStringLiteral("KELMO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                                        QStringLiteral("CODIGO_EMPRESA"), codigo.toLongLong())
                                                 .toString());
}

void TF_GerarParcelasContasPagar::btnLocalClick()
{
    edtEmpresaLocal->setFocus();
    const QVariant empresa = F_PesquisaGlobal5->Open(
        QStringLiteral(" SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM KELMO_FIS.EMPRESA"
                       " WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KELMO.EMPRESAS_PERMITIDAS) "),
        1, 2, 1, pgWordSearch, QString());
    // A null result leaves the code and name as they were. After a choice the name is looked up
    // directly, since setting the text does not move the focus out of the field.
    if (db::isNull(empresa))
        return;
    edtEmpresaLocal->setText(empresa.toString());
    onLocalExit();
}

void TF_GerarParcelasContasPagar::B_OKClick()
{
    if (ui::dialogs().askYesNo(GeradorParcelas::msgConfirma) == false) {
        edtParcelas->setFocus();
        return;
    }
    bool ok = false;
    const QString texto = edtParcelas->text().trimmed();
    const int quantidade = texto.toInt(&ok);
    if (texto.isEmpty() || !ok) {
        ui::dialogs().showError(texto.isEmpty() ? GeradorParcelas::msgQuantidade
                                                : QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
        edtParcelas->setFocus();
        return;
    }
    parcelas::Pedido pedido;
    pedido.quantidade = quantidade;
    // An index other than 0 or 1, including -1 for no choice, falls to the projection in days.
    pedido.modo = rdgModoData->itemIndex() == 0   ? parcelas::ModoData::DataFixa
                  : rdgModoData->itemIndex() == 1 ? parcelas::ModoData::DiaFixo
                                                  : parcelas::ModoData::ProjecaoDias;
    // The date box is read in whatever mode is chosen, even while hidden. It starts as the
    // original due date, which is also the fallback when the box holds no valid date.
    pedido.dataBase = edtDataBase->date().isValid() ? edtDataBase->date() : m_titulo.vencimentoOriginal;
    // Text that is no whole number gives 0 here, and with 0 days apart the projected due dates
    // fall on the base date.
    pedido.prazo = edtPrazo->text().trimmed().toInt();
    pedido.previsao = rdgOrigem->itemIndex() == 1;
    pedido.conferirRateio = m_titulo.conferirRateio;
    if (pedido.previsao) {
        const QString local = edtEmpresaLocal->text().trimmed();
        pedido.empresaLocal = local.isEmpty() ? QVariant() : QVariant(local.toLongLong());
        pedido.emissao = edtEmissao->date();
    }
    // Cleared before the run, so that after a refusal or failure it reads 0 and not the key of an
    // earlier run.
    v_new_sequencial = 0;
    bool gerou = false;
    double restoNota = -1;                                  // set only when the last instalment took the note's remainder
    // gera has already shown the message of a refusal when it raises the silent abort, so that one
    // is swallowed here; other exceptions go on to ui::guarded. In both cases gerou stays false
    // and neither the remainder nor the success message is shown.
    ui::guarded([&] {
        try {
            v_new_sequencial = GeradorParcelas::gera(m_titulo.chave, pedido, &restoNota);
            gerou = true;
        } catch (const db::SilentAbort &) {
        }
    });
    // the last instalment's value when it took what the entry note still lacked, to eight
    // significant digits
    if (gerou && restoNota >= 0)
        lblValorParcela->setText(report::formatNumber(QStringLiteral("##,###,##0.00"), QString::number(restoNota, 'g', 8).toDouble()));
    if (gerou)
        ui::dialogs().showInformation(GeradorParcelas::msgSucesso);
    edtParcelas->setFocus();
}
