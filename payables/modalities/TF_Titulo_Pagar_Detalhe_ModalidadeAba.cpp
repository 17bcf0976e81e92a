// The title window's tab "Modalidade Pagamento": the buttons and pop-up menu that add, modify
// and delete the title's modality records through this window, the title's portfolio value, and
// what opening the records does to the title.
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/modalities/RegistroModalidade.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/Query.h"
#include "platform/widgets/BandedGrid.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"
#include "platform/widgets/GridTable.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QLayout>

#include <cmath>

db::Query &TF_Titulo_Pagar_Detalhe_Modalidade::registros() const
{
    return *dynamic_cast<db::Query *>(m_registros->dataSet());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaAba(QWidget *pagina, widgets::DBGrid *grade, AbaTitulo aba)
{
    m_aba = std::move(aba);
    auto *barra = new QWidget(pagina);
    auto *layout = new QHBoxLayout(barra);
    const struct
    {
        widgets::SpeedButton **membro;
        const char *nome, *texto, *item;
        QKeySequence tecla;
        void (TF_Titulo_Pagar_Detalhe_Modalidade::*acao)();
    } definicoes[] = {
        {&btnAdicionaModalidade, "SpeedButton1", "Ad&iciona", "MenuItem1", QKeySequence(Qt::Key_Insert),
         &TF_Titulo_Pagar_Detalhe_Modalidade::btnAdicionaModalidadeClick},
        {&btnModificaModalidade, "SpeedButton2", "&Modifica", "MenuItem2", QKeySequence(Qt::Key_Return),
         &TF_Titulo_Pagar_Detalhe_Modalidade::btnModificaModalidadeClick},
        {&btnExcluiModalidade, "SpeedButton3", "Excl&ui", "MenuItem3", QKeySequence(Qt::CTRL | Qt::Key_Delete),
         &TF_Titulo_Pagar_Detalhe_Modalidade::btnExcluiModalidadeClick},
    };
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto &d : definicoes) {
        *d.membro = new widgets::SpeedButton(QString::fromUtf8(d.texto), barra);
        (*d.membro)->setObjectName(QString::fromLatin1(d.nome));
        (*d.membro)->onClick = [this, acao = d.acao](QObject *) { runAction([this, acao] { (this->*acao)(); }); };
        layout->addWidget(*d.membro);
        // The pop-up's items act whether the button is enabled or not; each handler decides.
        auto *item = new QAction(QString::fromUtf8(d.texto), grade);
        item->setObjectName(QString::fromLatin1(d.item));
        item->setShortcut(d.tecla);
        item->setShortcutContext(Qt::WidgetShortcut);
        connect(item, &QAction::triggered, this, [this, acao = d.acao] { runAction([this, acao] { (this->*acao)(); }); });
        grade->addAction(item);
    }
    layout->addStretch();
    auto *carteira = new QWidget(barra);
    auto *formulario = new QFormLayout(carteira);
    formulario->setContentsMargins(0, 0, 0, 0);
    edtValorCarteira = widgets::addFieldRow<widgets::DBEdit>(formulario, QStringLiteral("Valor Carteira"), m_aba.fonteTitulo,
                                                             QStringLiteral("VALOR_CARTEIRA"), "DBText1");
    edtValorCarteira->setControlReadOnly(true);
    edtValorCarteira->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(carteira);
    pagina->layout()->addWidget(barra);
    grade->onDblClick = [this](QObject *) {
        if (btnModificaModalidade->isEnabled())
            btnModificaModalidade->click();
    };

    db::Query &q = registros();
    m_gravacao = new db::UpdateSQL;
    modalidade::preparaGravacao(*m_gravacao);
    q.cachedUpdates = true;
    q.updateObject = m_gravacao;
    auto formatos = q.afterOpen;
    q.afterOpen = [this, formatos](db::DataSet &r) {
        if (formatos)
            formatos(r);
        Q_Titulo_ModalidadeAfterOpen();
    };
}

// Every opening of the records: what the records leave of the title decides whether more can be
// added, and becomes the title's portfolio value while the title is not settled.
void TF_Titulo_Pagar_Detalhe_Modalidade::Q_Titulo_ModalidadeAfterOpen()
{
    if (m_abrindoRegistros || !m_aba.titulo)
        return;
    m_abrindoRegistros = true;
    struct Fim
    {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_abrindoRegistros};

    db::Query &r = registros();
    db::DataSet &t = m_aba.titulo();
    const bool comRegistros = !r.isEmpty();
    // In cents: a net value made by subtraction may leave a trace of a fraction of a cent.
    const double disponivel = modalidade::ArredondaValor(m_aba.valorDisponivel());
    const double lancado = comRegistros ? r.fieldByName(QStringLiteral("VALOR_TOTAL_LANCADO"))->asFloat()
                                               - r.fieldByName(QStringLiteral("VALOR_TOTAL_REJEITADO"))->asFloat()
                                        : 0.0;
    const double sobra = modalidade::ArredondaValor(disponivel - lancado);
    btnAdicionaModalidade->setEnabled(sobra > 0 && !adicaoTravada);
    btnModificaModalidade->setEnabled(comRegistros);
    btnExcluiModalidade->setEnabled(comRegistros);

    // Looking at the records changes only a title being changed, stored with the title's own save:
    // a title opened for viewing is never written by looking at its records. Once a record was
    // added, changed or deleted the title takes the new value and is stored with it at once.
    const bool aberto = t.fieldByName(QStringLiteral("DATA_BAIXA"))->isNull() && (!comRegistros || disponivel > 0);
    if (aberto && m_registrosMudaram && t.state() == db::DataSetState::Browse)
        t.edit();
    if (t.isEditing() && aberto) {
        const double carteira = std::max(0.0, comRegistros ? sobra : disponivel);
        db::Field *campo = t.fieldByName(QStringLiteral("VALOR_CARTEIRA"));
        if (campo->isNull() || std::abs(campo->asFloat() - carteira) >= 0.005) {
            campo->setValue(carteira);
            m_aba.calculaValorLiquido();
        }
        // a title still being inserted is stored by its own first save
        if (m_registrosMudaram && t.state() == db::DataSetState::Edit)
            m_aba.gravaTitulo();
    }
    m_aba.habilitaFavorecido(!comRegistros);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::reabreRegistrosAlterados()
{
    m_registrosMudaram = true;
    const auto fim = qScopeGuard([this] { m_registrosMudaram = false; });
    registros().close();
    registros().open();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::btnAdicionaModalidadeClick()
{
    db::DataSet &t = m_aba.titulo();
    if (btnAdicionaModalidade->isEnabled() && t.isEditing()) {
        m_aba.gravaTitulo();
        NovoRegistro(&registros());
    }
    if (!t.isEditing())
        t.edit();
    reabreRegistrosAlterados();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::btnModificaModalidadeClick()
{
    if (registros().isEmpty())
        return;
    if (m_aba.titulo().state() == db::DataSetState::Insert)
        m_aba.gravaTitulo();
    AlteraRegistro(&registros());
    reabreRegistrosAlterados();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::btnExcluiModalidadeClick()
{
    if (!btnExcluiModalidade->isEnabled() || registros().isEmpty())
        return;
    ExcluiRegistro(&registros());
    reabreRegistrosAlterados();
}
