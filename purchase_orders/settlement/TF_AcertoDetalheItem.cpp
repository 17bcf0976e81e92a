#include "purchase_orders/settlement/TF_AcertoDetalheItem.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "purchase_orders/settlement/AcertoFormaPagamento.h"

#include <QFormLayout>
#include <QHBoxLayout>

TF_AcertoDetalheItem *F_AcertoDetalheItem = nullptr;

TF_AcertoDetalheItem::TF_AcertoDetalheItem(QWidget *owner, AcertoFormaPagamento &pagamentos)
    : TF_DetailGrid5(owner), m_pagamentos(pagamentos)
{
    setObjectName(QStringLiteral("F_AcertoDetalheItem"));
    setWindowTitle(QStringLiteral("Itens do Acerto Forma de Pagamento"));
    db::DataSource *fonte = pagamentos.DS_FormaPagamento;
    auto *form = new QFormLayout(Panel_Client);
    auto edit = [&](const char *nome, const char *campo) {
        auto *e = new widgets::DBEdit(Panel_Client);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(fonte);
        e->setDataField(QString::fromUtf8(campo));
        return e;
    };
    auto codigoNome = [&](QWidget *rotulo, widgets::DBEdit *codigo, widgets::SpeedButton *&b, const char *nomeBotao,
                          widgets::DBEdit *nome) {
        b = new widgets::SpeedButton(QStringLiteral("..."), Panel_Client);
        b->setObjectName(QLatin1String(nomeBotao));
        b->setFocusPolicy(Qt::NoFocus);
        nome->setControlReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        auto *linha = new QHBoxLayout;
        linha->addWidget(codigo);
        linha->addWidget(b);
        linha->addWidget(nome, 1);
        form->addRow(rotulo, linha);
    };
    DBEdit1 = edit("DBEdit1", "CODIGO_FORMA_PAGAMENTO");
    DBText1 = edit("DBText1", "Forma Pagamento");
    codigoNome(new QLabel(QStringLiteral("Forma Pagamento"), Panel_Client), DBEdit1, SpeedButton12, "SpeedButton12", DBText1);
    SpeedButton12->setToolTip(QStringLiteral("Pesquisa Forma Pagamento"));

    DBLookupComboBox1 = new widgets::DBLookupComboBox(Panel_Client);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setDataSource(fonte);
    DBLookupComboBox1->setDataField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"));
    DBLookupComboBox1->setListSource(pagamentos.DS_EspecieTitulo);
    DBLookupComboBox1->setKeyField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"));
    DBLookupComboBox1->setListField(QStringLiteral("CODIGO_ESPECIE"));
    form->addRow(QStringLiteral("Espécie Título"), DBLookupComboBox1);

    AdrockDBDateTimeEdit1 = new widgets::DBDateEdit(Panel_Client);
    AdrockDBDateTimeEdit1->setObjectName(QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->setDataSource(fonte);
    AdrockDBDateTimeEdit1->setDataField(QStringLiteral("DATA"));
    form->addRow(QStringLiteral("Vencimento"), AdrockDBDateTimeEdit1);

    DBEdit3 = edit("DBEdit3", "PERCENTAGEM");
    auto *percentagem = new QHBoxLayout;
    percentagem->addWidget(DBEdit3);
    percentagem->addWidget(new QLabel(QStringLiteral("%"), Panel_Client));
    percentagem->addStretch(1);
    form->addRow(QStringLiteral("Porcentagem"), percentagem);
    DBEdit4 = edit("DBEdit4", "VALOR");
    form->addRow(QStringLiteral("Valor"), DBEdit4);

    DBEdit2 = edit("DBEdit2", "CODIGO_EMPENHO");
    DBText2 = edit("DBText2", "Empenho");
    Label7 = new QLabel(QStringLiteral("Empenho"), Panel_Client);
    Label7->setObjectName(QStringLiteral("Label7"));
    codigoNome(Label7, DBEdit2, SpeedButton1, "SpeedButton1", DBText2);
    SpeedButton1->setToolTip(QStringLiteral("Pesquisa Empenho"));

    FirstTabField = DBEdit1;
    auto f3 = [](widgets::SpeedButton *b) {
        return [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) {
                key = 0;
                b->click();
            }
        };
    };
    DBEdit1->onKeyDown = f3(SpeedButton12);
    DBEdit2->onKeyDown = f3(SpeedButton1);
    DBEdit1->onExit = [this](QObject *) { runAction([this] { DBEdit1Exit(); }); };
    DBEdit3->onExit = [this](QObject *) { runAction([this] { DBEdit3Exit(); }); };
    DBEdit2->onExit = [this](QObject *) { runAction([this] { DBEdit2Exit(); }); };
    SpeedButton12->onClick = [this](QObject *) { runAction([this] { SpeedButton12Click(); }); };
    SpeedButton1->onClick = [this](QObject *) { runAction([this] { SpeedButton1Click(); }); };
    auto baseShow = onShow;
    onShow = [this, baseShow] {
        baseShow();
        FormShow();
    };
}

TF_AcertoDetalheItem::~TF_AcertoDetalheItem()
{
    if (F_AcertoDetalheItem == this)
        F_AcertoDetalheItem = nullptr;
}

db::DataSet &TF_AcertoDetalheItem::linha() const
{
    return *m_pagamentos.Q_FormaPagamento;
}

void TF_AcertoDetalheItem::travaVencimento(bool trava)
{
    AdrockDBDateTimeEdit1->setControlReadOnly(trava);
    AdrockDBDateTimeEdit1->setEnabled(!trava);
}

void TF_AcertoDetalheItem::FormShow()
{
    m_pagamentos.Q_EspecieTitulo->close();
    m_pagamentos.Q_EspecieTitulo->open();
    if (linha().state() == db::DataSetState::Edit)
        travaVencimento(linha().fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->asInteger() != 99);
    else
        travaVencimento(false);
    plano_contas_unificado = int(LeConfiguracao(QStringLiteral("plano_contas_unificado")).toLongLong());
    m_pagamentos.plano_contas_unificado = plano_contas_unificado;
    Label7->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
}

void TF_AcertoDetalheItem::SpeedButton12Click()
{
    const QVariant codigo = F_PesquisaGlobal5->Open(QString::fromUtf8(AcertoFormaPagamento::sqlPesquisaFormaPagamento), 1, 2,
                                                    1, pgSingle, QString());
    if (db::isNull(codigo))
        return;
    if (linha().state() == db::DataSetState::Browse)
        linha().edit();
    linha().fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->setValue(codigo);
    DBEdit1Exit();
}

void TF_AcertoDetalheItem::SpeedButton1Click()
{
    const QVariant codigo = F_PesquisaGlobal5->Open(m_pagamentos.sqlPesquisaEmpenho(), 1, 2, 1, pgSingle, QString());
    if (db::isNull(codigo))
        return;
    if (linha().state() == db::DataSetState::Browse)
        linha().edit();
    linha().fieldByName(QStringLiteral("CODIGO_EMPENHO"))->setValue(codigo);
    DBEdit2Exit();
}

void TF_AcertoDetalheItem::DBEdit1Exit()
{
    db::Field *codigo = linha().fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"));
    if (linha().state() == db::DataSetState::Browse || codigo->isNull() || codigo->asInteger() == 0)
        return;
    m_pagamentos.dataEditavel = !AdrockDBDateTimeEdit1->controlReadOnly();
    m_pagamentos.formaPagamentoSaiu();
    travaVencimento(!m_pagamentos.dataEditavel);
    if (!m_pagamentos.dataEditavel && DBLookupComboBox1->isVisible())
        DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
}

void TF_AcertoDetalheItem::DBEdit3Exit()
{
    if (linha().state() != db::DataSetState::Browse)
        m_pagamentos.percentagemSaiu();
}

void TF_AcertoDetalheItem::DBEdit2Exit()
{
    if (linha().state() == db::DataSetState::Browse)
        return;
    try {
        m_pagamentos.empenhoSaiu();
    } catch (const db::SilentAbort &) {
        DBEdit2->setFocus(Qt::OtherFocusReason);
        throw;
    }
}
