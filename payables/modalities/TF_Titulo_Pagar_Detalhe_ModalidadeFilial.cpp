// The modality window's Citibank branch: its edit, search and city on the Citibank account sub-tab.
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "payables/modalities/FiliaisCitibank.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Variant.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Needs the Citibank account sub-tab to exist already under pgcBancos. Without it no branch
// control is made, and aplicaApresentacao tests dbeFilialCitiBank before it uses the branch row.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaFilialCitibank()
{
    QWidget *pagina = pgcBancos->findChild<QWidget *>(QStringLiteral("TabCreditoCCCtb"));
    if (!pagina)
        return;
    // shown by the cashier's-cheque form only
    auto *painel = new QWidget(pagina);
    painel->setObjectName(QStringLiteral("pnlFilialCCCtb"));
    auto *linha = new QHBoxLayout(painel);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Filial"), painel));
    dbeFilialCitiBank = new widgets::DBEdit(painel);
    dbeFilialCitiBank->setObjectName(QStringLiteral("dbeFilialCitiBank"));
    dbeFilialCitiBank->setDataSource(m_registros);
    dbeFilialCitiBank->setDataField(QStringLiteral("CODIGO_FILIAL"));
    dbeFilialCitiBank->setMaxLength(3);
    psqFilialCitiBank = new widgets::SpeedButton(QStringLiteral("..."), painel);
    psqFilialCitiBank->setObjectName(QStringLiteral("psqFilialCitiBank"));
    psqFilialCitiBank->setToolTip(QStringLiteral("Pesquisa Filial"));
    // A click on the button leaves the focus where it is, so the click by itself does not make the
    // edit lose it.
    psqFilialCitiBank->setFocusPolicy(Qt::NoFocus);
    lblFilialCitiBank = new QLabel(painel);
    lblFilialCitiBank->setObjectName(QStringLiteral("lblFilialCitiBank"));
    linha->addWidget(dbeFilialCitiBank);
    linha->addWidget(psqFilialCitiBank);
    linha->addWidget(lblFilialCitiBank, 1);
    // A page with no layout returns null from layout(), and the addWidget below would then have
    // nothing to act on.
    if (!pagina->layout())
        new QVBoxLayout(pagina);
    pagina->layout()->addWidget(painel);
    // Hidden on its own account, the row stays out of sight even when its sub-tab is shown, until
    // it is made visible itself.
    painel->hide();

    psqFilialCitiBank->onClick = [this](QObject *) { runAction([this] { psqFilialCitiBankClick(); }); };
    dbeFilialCitiBank->onExit = [this](QObject *) { runAction([this] { dbeFilialCitiBankExit(); }); };
    dbeFilialCitiBank->onKeyDown = [this](QObject *, int &tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3) {
            tecla = 0;
            psqFilialCitiBank->click();
        }
    };
}

// The choice is written to CODIGO_FILIAL only. The city label is renewed by dbeFilialCitiBankExit,
// which is why the edit gets the focus first: leaving it later runs that exit.
void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick()
{
    dbeFilialCitiBank->setFocus(Qt::OtherFocusReason);
    db::DataSet *r = m_registros ? m_registros->dataSet() : nullptr;
    // With no record being edited there is nowhere to store a choice, so the search window is not
    // opened.
    if (!r || !r->isEditing())
        return;
    const auto janela = ui::createScoped(F_PesquisaGlobal, this);
    janela->Query.setSql(modalidade::sqlFiliaisCitibank());
    janela->ResultField = 1;
    janela->WordSearch = false;
    const QVariant escolhido = janela->Open();
    // A null result leaves the branch as it was. The editing state is tested again because the
    // first test dates from before the window opened.
    if (!db::isNull(escolhido) && r->isEditing())
        r->fieldByName(QStringLiteral("CODIGO_FILIAL"))->setValue(escolhido.toString());
}

// Reads the record's field, not the edit's text, and changes only the label, so aplicaApresentacao
// can also call it for a record that is merely being viewed. With no active dataset the label is
// blanked.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit()
{
    db::DataSet *r = m_registros ? m_registros->dataSet() : nullptr;
    lblFilialCitiBank->setText(r && r->isActive() ? modalidade::cidadeFilialCitibank(r->fieldByName(QStringLiteral("CODIGO_FILIAL"))->value())
                                                  : QString());
}
