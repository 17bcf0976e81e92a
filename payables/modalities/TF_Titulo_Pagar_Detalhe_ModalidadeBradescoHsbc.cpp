// The modality window's Bradesco own-layout and HSBC tabs: built into their bank pages, with what
// those pages held of the slip entry moved onto their slip sub-tabs, and presented again whenever
// the bank page changes.
#include "payables/modalities/AbasBradescoHsbc.h"
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QTabWidget>

void TF_Titulo_Pagar_Detalhe_Modalidade::criaAbasBradescoHsbc()
{
    abasBradescoHsbc = new modalidade::AbasBradescoHsbc(aba("TabBradesco"), aba("TabHSBC"), m_registros, edtValor);
    abasBradescoHsbc->pesquisaCodigo = &PesquisaCodigoPagamentoInss;
    abasBradescoHsbc->levaBoletoParaSubAba(false);
    abasBradescoHsbc->levaBoletoParaSubAba(true);
    connect(pgcBancos, &QTabWidget::currentChanged, this, [this] { runAction([this] { ajustaAbasDoBanco(); }); });
    // a form of launch or an FGTS mark chosen on any tab changes what the tax sub-tab shows
    connect(m_registros, &db::DataSource::dataChanged, this, [this](db::Field *campo) {
        if (!campo || campo->name() == QLatin1String("MODALIDADE_PAGAMENTO") || campo->name() == QLatin1String("PAGAMENTO_FGTS"))
            runAction([this] { ajustaSubAbasTributo(); });
    });
}

// Called when the paying bank's tab is shown and when the bank page changes.
void TF_Titulo_Pagar_Detalhe_Modalidade::ajustaAbasDoBanco()
{
    abasBradescoHsbc->AjustaFormaLancamento();
    ajustaSubAbasTributo();
}

// The own-layout and HSBC payee-name rule holds on the look-up-list banks' name edits too.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaPessoaFavorecido()
{
    for (const char *aba : {"tabSofisa", "tabBanrisul", "tabSafra"}) {
        auto *nome = findChild<widgets::DBEdit *>(QStringLiteral("edtRAZAO_SOCIAL_FAVORECIDO") + QLatin1String(aba));
        if (nome && !nome->onExit)
            nome->onExit = [this](QObject *) {
                if (MainTable && MainTable->isActive())
                    modalidade::pessoaDoFavorecidoPadrao(*MainTable);
            };
    }
}
