// The title window's notes pages, the legacy billing's collection company, the header's colours
// and the occurrence note viewer.
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"

#include "frame/SharedRoutines.h"
#include "payables/occurrences/TF_Titulo_Pagar_Ocorrencia.h"
#include "platform/db/Variant.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/GridTable.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

void habilitaEdit(QWidget *w)
{
    w->setEnabled(true);
    widgets::setBaseColor(w, widgets::editableColor());
}

} // namespace

void TF_Titulo_Pagar_Detalhe::montaObservacoes(QFormLayout *doc, db::DataSource *fonte)
{
    pgcObservacao = new QTabWidget(tabDocumento);
    pgcObservacao->setObjectName(QStringLiteral("pgcObservacao"));
    auto pagina = [this, fonte](QWidget *&tab, widgets::DBMemo *&memo, const char *nomeTab, const char *caption,
                                const char *campo, const char *nome) {
        tab = new QWidget(pgcObservacao);
        tab->setObjectName(QString::fromLatin1(nomeTab));
        memo = new widgets::DBMemo(tab);
        memo->setObjectName(QString::fromLatin1(nome));
        memo->setDataSource(fonte);
        memo->setDataField(QString::fromLatin1(campo));
        (new QVBoxLayout(tab))->addWidget(memo);
        pgcObservacao->addTab(tab, QString::fromUtf8(caption));
    };
    pagina(tabObservacao, edmObservacao, "tbsObservacao", "Observação", "OBSERVACAO", "edmObservacao");
    pagina(tabObservacaoPagEletronico, edmObservacaoPagEletronico, "tbsObservacaoPagEletronico",
           "Observação Pagamento Eletrônico", "OBSERVACAO_PAGFOR", "edmObservacaoPagEletronico");
    doc->addRow(pgcObservacao);
    lblEmissao = qobject_cast<QLabel *>(doc->labelForField(edtEmissao));
    lblEmissao->setObjectName(QStringLiteral("Label6"));
}

// A title the legacy integration brought keeps its collection company and supplier open; one
// being changed keeps its collection company open while more than a day is left to its original
// due date or while it is still pending approval.
void TF_Titulo_Pagar_Detalhe::travaMetodoC()
{
    if (LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() != QLatin1String("METODO_C"))
        return;
    db::Query &q = titulo();
    // the server's day; the days are counted here, where a date difference means the same on every server
    auto gravado = AbreQuery(QStringLiteral("SELECT NUMERO_RECNO_DATAFLEX, SITUACAO_APROVACAO, TRUNC(SYSDATE) HOJE"
                                            "  FROM KELMO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                             {{QStringLiteral("CHAVE"), valor("SEQUENCIAL_TITULO_PAGAR")}});
    const bool existe = !gravado->isEmpty();
    const QVariant legado = existe ? gravado->fieldByName(QStringLiteral("NUMERO_RECNO_DATAFLEX"))->value() : QVariant();
    const bool temLegado = !db::isNull(legado) && !legado.toString().isEmpty();
    if (temLegado) {
        edtEmpresaLocal->setEnabled(true);
        habilitaEdit(edtFornecedor);
    }
    if (!q.isEditing())
        return;
    if (temLegado) {
        edtEmpresaLocal->setEnabled(true);
    } else if (q.state() == db::DataSetState::Edit && existe) {
        const QDate hoje = gravado->fieldByName(QStringLiteral("HOJE"))->value().toDate();
        const QDate vencimento = valor("DATA_VENCIMENTO_ORIGINAL").toDate();
        edtEmpresaLocal->setEnabled(vencimento.isValid() && hoje.daysTo(vencimento) > 1);
        if (gravado->fieldByName(QStringLiteral("SITUACAO_APROVACAO"))->asString() == QLatin1String("N"))
            edtEmpresaLocal->setEnabled(true);
    }
}

void TF_Titulo_Pagar_Detalhe::recolore()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtEmpresa, edtEspecie, edtNumero, edtVencimentoOriginal, edtVencimento,
                                                       edtValor, edtFornecedor, edtMoeda, edtEmissao})
        widgets::setBaseColor(w, w->isEnabled() ? widgets::editableColor() : widgets::lockedColor());
}

// The grid shows the first 250 characters of a note; the viewer shows it whole.
void TF_Titulo_Pagar_Detalhe::mostraObservacaoOcorrencia()
{
    db::Query &q = Q_HistoricoOcorrencia;
    if (!q.isActive() || q.isEmpty())
        return;
    db::Field *mostrar = q.findField(QStringLiteral("OBSERVACAO_MOSTRAR"));
    if (!mostrar || mostrar->asString().isEmpty())
        return;
    db::Field *inteira = q.findField(QStringLiteral("OBSERVACAO"));
    const QString texto = inteira ? inteira->asString() : mostrar->asString();
    const auto janela = ui::createScoped(F_Titulo_Pagar_Ocorrencia, nullptr);
    janela->mObservacao->appendPlainText(texto);
    janela->showModal();
}
