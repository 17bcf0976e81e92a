/*
 * Edits one payment form directly in the shared payment query, so what is typed here changes the
 * row the settlement window shows. Leaving the payment form, percentage or commitment field hands
 * over to the matching rule in AcertoFormaPagamento, and the look-up buttons write the chosen code
 * and then run the same exit step. The lock of the due date lives in the control and travels to
 * the rules and back through dataEditavel. FormShow must set that lock and the configuration value
 * before the user starts typing.
 */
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
    // Lays out a code, its look-up button and the name belonging to the code. The button is
    // created here and stored through the reference parameter; the name is read-only and takes no
    // focus because it follows from the code.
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
    edtFormaPagamento = edit("DBEdit1", "CODIGO_FORMA_PAGAMENTO");
    edtDescricaoFormaPagamento = edit("DBText1", "Forma Pagamento");
    codigoNome(new QLabel(QStringLiteral("Forma Pagamento"), Panel_Client), edtFormaPagamento, btnBuscaFormaPagamento,
               "SpeedButton12", edtDescricaoFormaPagamento);
    btnBuscaFormaPagamento->setToolTip(QStringLiteral("Pesquisa Forma Pagamento"));

    // The row stores SEQUENCIAL_ESPECIE_TITULO, while the user sees CODIGO_ESPECIE of the matching
    // list record.
    cboEspecieTitulo = new widgets::DBLookupComboBox(Panel_Client);
    cboEspecieTitulo->setObjectName(QStringLiteral("DBLookupComboBox1"));
    cboEspecieTitulo->setDataSource(fonte);
    cboEspecieTitulo->setDataField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"));
    cboEspecieTitulo->setListSource(pagamentos.DS_EspecieTitulo);
    cboEspecieTitulo->setKeyField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"));
    cboEspecieTitulo->setListField(QStringLiteral("CODIGO_ESPECIE"));
    form->addRow(QStringLiteral("Espécie Título"), cboEspecieTitulo);

    edtVencimento = new widgets::DBDateEdit(Panel_Client);
    edtVencimento->setObjectName(QStringLiteral("AdrockDBDateTimeEdit1"));
    edtVencimento->setDataSource(fonte);
    edtVencimento->setDataField(QStringLiteral("DATA"));
    form->addRow(QStringLiteral("Vencimento"), edtVencimento);

    edtPercentagem = edit("DBEdit3", "PERCENTAGEM");
    auto *percentagem = new QHBoxLayout;
    percentagem->addWidget(edtPercentagem);
    percentagem->addWidget(new QLabel(QStringLiteral("%"), Panel_Client));
    percentagem->addStretch(1);
    form->addRow(QStringLiteral("Porcentagem"), percentagem);
    edtValor = edit("DBEdit4", "VALOR");
    form->addRow(QStringLiteral("Valor"), edtValor);

    edtEmpenho = edit("DBEdit2", "CODIGO_EMPENHO");
    edtDescricaoEmpenho = edit("DBText2", "Empenho");
    // Kept as a member because FormShow changes this caption according to the configuration.
    lblEmpenho = new QLabel(QStringLiteral("Empenho"), Panel_Client);
    lblEmpenho->setObjectName(QStringLiteral("Label7"));
    codigoNome(lblEmpenho, edtEmpenho, btnBuscaEmpenho, "SpeedButton1", edtDescricaoEmpenho);
    btnBuscaEmpenho->setToolTip(QStringLiteral("Pesquisa Empenho"));

    FirstTabField = edtFormaPagamento;
    // F3 presses the look-up button of the field and sets the key to 0 to mark it as used; with
    // the button disabled the key passes on unchanged. The pointer is copied, so this may be
    // called only after codigoNome has created the button.
    auto f3 = [](widgets::SpeedButton *b) {
        return [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) {
                key = 0;
                b->click();
            }
        };
    };
    edtFormaPagamento->onKeyDown = f3(btnBuscaFormaPagamento);
    edtEmpenho->onKeyDown = f3(btnBuscaEmpenho);
    edtFormaPagamento->onExit = [this](QObject *) { runAction([this] { onFormaPagamentoExit(); }); };
    edtPercentagem->onExit = [this](QObject *) { runAction([this] { onPercentagemExit(); }); };
    edtEmpenho->onExit = [this](QObject *) { runAction([this] { onEmpenhoExit(); }); };
    btnBuscaFormaPagamento->onClick = [this](QObject *) { runAction([this] { onBuscaFormaPagamentoClick(); }); };
    btnBuscaEmpenho->onClick = [this](QObject *) { runAction([this] { onBuscaEmpenhoClick(); }); };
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

// Returns the shared query itself and not a copy, so its state and its current row are those of
// the settlement window.
db::DataSet &TF_AcertoDetalheItem::linha() const
{
    return *m_pagamentos.Q_FormaPagamento;
}

// Both properties change together, because onFormaPagamentoExit reads the read-only flag back as
// the state of the date.
void TF_AcertoDetalheItem::travaVencimento(bool trava)
{
    edtVencimento->setControlReadOnly(trava);
    edtVencimento->setEnabled(!trava);
}

void TF_AcertoDetalheItem::FormShow()
{
    // Closed and reopened so that the list shows the title kinds as they are stored now.
    m_pagamentos.Q_EspecieTitulo->close();
    m_pagamentos.Q_EspecieTitulo->open();
    // A row opened for change has its due date locked unless its payment form is 99: code 1 locks
    // it, 99 leaves it open. A new row starts unlocked, and leaving the payment form field then
    // decides.
    if (linha().state() == db::DataSetState::Edit)
        travaVencimento(linha().fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->asInteger() != 99);
    else
        travaVencimento(false);
    // Read on every show and copied to the rules object, so that the window and the rules work
    // with the same value. Text that is not a number converts to 0 and gives the Empenho caption.
    plano_contas_unificado = int(LeConfiguracao(QStringLiteral("plano_contas_unificado")).toLongLong());
    m_pagamentos.plano_contas_unificado = plano_contas_unificado;
    lblEmpenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
}

void TF_AcertoDetalheItem::onBuscaFormaPagamentoClick()
{
    const QVariant codigo = F_PesquisaGlobal5->Open(QString::fromUtf8(AcertoFormaPagamento::sqlPesquisaFormaPagamento), 1, 2,
                                                    1, pgSingle, QString());
    // A null code means nothing was chosen, and the row stays as it was.
    if (db::isNull(codigo))
        return;
    // A value can be set only while the row is being edited or inserted. Only Browse is switched
    // to edit, so a row being inserted stays an insertion.
    if (linha().state() == db::DataSetState::Browse)
        linha().edit();
    linha().fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->setValue(codigo);
    // Setting the value from code does not make the control lose focus, so the exit step is called
    // by hand to apply the rules to the chosen code.
    onFormaPagamentoExit();
}

void TF_AcertoDetalheItem::onBuscaEmpenhoClick()
{
    // The SQL is asked for on each click, unlike the constant text of the payment form search.
    const QVariant codigo = F_PesquisaGlobal5->Open(m_pagamentos.sqlPesquisaEmpenho(), 1, 2, 1, pgSingle, QString());
    if (db::isNull(codigo))
        return;
    if (linha().state() == db::DataSetState::Browse)
        linha().edit();
    linha().fieldByName(QStringLiteral("CODIGO_EMPENHO"))->setValue(codigo);
    onEmpenhoExit();
}

void TF_AcertoDetalheItem::onFormaPagamentoExit()
{
    db::Field *codigo = linha().fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"));
    // In Browse nothing is being edited, and null or 0 means that no payment form was given; the
    // rule is then skipped and the date keeps its lock.
    if (linha().state() == db::DataSetState::Browse || codigo->isNull() || codigo->asInteger() == 0)
        return;
    // dataEditavel goes in and out: the control's current lock is passed in, formaPagamentoSaiu
    // may change it, and the result is applied to the control. Without the first step the rule
    // could start from the value of an earlier row.
    m_pagamentos.dataEditavel = !edtVencimento->controlReadOnly();
    m_pagamentos.formaPagamentoSaiu();
    travaVencimento(!m_pagamentos.dataEditavel);
    // With the date locked, the focus moves to the title kind, provided that control is on screen.
    if (!m_pagamentos.dataEditavel && cboEspecieTitulo->isVisible())
        cboEspecieTitulo->setFocus(Qt::OtherFocusReason);
}

void TF_AcertoDetalheItem::onPercentagemExit()
{
    // Merely passing through the field of a row in Browse must not run the rule.
    if (linha().state() != db::DataSetState::Browse)
        m_pagamentos.percentagemSaiu();
}

void TF_AcertoDetalheItem::onEmpenhoExit()
{
    if (linha().state() == db::DataSetState::Browse)
        return;
    // After a SilentAbort the focus goes back to the commitment, and the exception is passed on so
    // that the caller stops too. Other exceptions leave the focus alone.
    try {
        m_pagamentos.empenhoSaiu();
    } catch (const db::SilentAbort &) {
        edtEmpenho->setFocus(Qt::OtherFocusReason);
        throw;
    }
}
