/*
 * Shows one settlement and lets the user add, change or delete its payment forms. The upper fields
 * are bound read-only to the data source passed in, while the grid shows the query of the
 * AcertoFormaPagamento object created here. That same object is handed to the item editor, so both
 * windows work on one shared row. The buttons, the inherited actions and the grid's double click
 * all end in FormaPagamentoClick, which saves a settlement still being inserted, opens the editor
 * and then reloads the payment forms. FormShow loads them after the base window's own show handler
 * has run.
 */
#include "purchase_orders/settlement/TF_AcertoDetalhe.h"

#include "purchase_orders/settlement/TF_AcertoDetalheItem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_AcertoDetalhe *F_AcertoDetalhe = nullptr;

TF_AcertoDetalhe::TF_AcertoDetalhe(QWidget *owner, db::DataSet *acerto, db::DataSource *fonte, db::DataSet *parametros)
    : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_AcertoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe Acerto"));
    // The two members below are only shortcuts into this object, so it must exist before the grid
    // takes DS_FormaPagamento as its source.
    pagamentos = new AcertoFormaPagamento(acerto, parametros, this);
    Q_FormaPagamento = pagamentos->Q_FormaPagamento;
    DS_FormaPagamento = pagamentos->DS_FormaPagamento;

    // The new-record entry is taken away both as a button and as an action, because hiding the
    // button alone would leave the action available.
    B_Novo->hide();
    actNovo->setVisible(false);

    auto *layout = new QVBoxLayout(Panel_Client);
    auto *topo = new QFormLayout;
    layout->addLayout(topo);
    // the settlement's own columns are shown only: the list's row is not written back
    auto mostra = [&](QWidget *pai, const char *nome, const char *campo) {
        auto *e = new widgets::DBEdit(pai);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(fonte);
        e->setDataField(QString::fromUtf8(campo));
        e->setControlReadOnly(true);
        return e;
    };
    // Puts a code and its description on one row; the stretch of 1 gives the description the width
    // the code does not need.
    auto par = [&](const char *rotulo, QWidget *a, QWidget *b) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(a);
        linha->addWidget(b, 1);
        topo->addRow(QString::fromUtf8(rotulo), linha);
    };
    topo->addRow(QStringLiteral("Data"), mostra(Panel_Client, "DBEdit1", "DATA"));
    par("Pecuarista", mostra(Panel_Client, "DBEdit2", "CODIGO_ENTIDADE"),
        mostra(Panel_Client, "DBEdit3", "PROPRIETARIO"));
    par("Propriedade Rural", mostra(Panel_Client, "DBEdit4", "ID_PROPRIEDADE_RURAL"),
        mostra(Panel_Client, "DBEdit5", "DESCRICAO"));

    auto *valores = new QHBoxLayout;
    layout->addLayout(valores);
    auto *faturamento = new QGroupBox(QStringLiteral("Faturamento"), Panel_Client);
    auto *fat = new QFormLayout(faturamento);
    fat->addRow(QStringLiteral("Valor Bruto"), mostra(faturamento, "DBEdit6", "VALOR_BRUTO"));
    fat->addRow(QStringLiteral("ICMS Origem"), mostra(faturamento, "DBEdit7", "ICMS_ORIGEM"));
    fat->addRow(QStringLiteral("NFP"), mostra(faturamento, "DBEdit8", "NFP"));
    auto *desconto = new QHBoxLayout;
    desconto->addWidget(new QLabel(QStringLiteral("2.3"), faturamento));
    desconto->addWidget(new QLabel(QStringLiteral("%"), faturamento));
    desconto->addWidget(mostra(faturamento, "DBEdit9", "VALOR_FUNRURAL"), 1);
    fat->addRow(QStringLiteral("Desconto"), desconto);
    fat->addRow(QStringLiteral("Adiantamentos"), mostra(faturamento, "DBEdit10", "VALOR_ADIANTAMENTO"));
    fat->addRow(QStringLiteral("Líquido"), mostra(faturamento, "DBEdit11", "VALOR_LIQUIDO"));
    fat->addRow(QStringLiteral("IRRF"), mostra(faturamento, "DBEdit12", "VALOR_IRRF"));
    fat->addRow(QStringLiteral("CSLL"), mostra(faturamento, "DBEdit13", "VALOR_CSLL"));
    valores->addWidget(faturamento);

    auto *icms = new QGroupBox(QStringLiteral("Demonstrativo de ICMS"), Panel_Client);
    auto *ic = new QFormLayout(icms);
    ic->addRow(QStringLiteral("Data"), mostra(icms, "DBEdit14", "DATA_ICMS"));
    ic->addRow(QStringLiteral("Cidade"), mostra(icms, "DBEdit15", "CIDADE_ICMS"));
    ic->addRow(QStringLiteral("Espécie"), mostra(icms, "DBEdit16", "ESPECIE_ICMS"));
    ic->addRow(QStringLiteral("Série"), mostra(icms, "DBEdit17", "SERIE_ICMS"));
    auto *documentos = new widgets::DBMemo(icms);
    documentos->setObjectName(QStringLiteral("DBMemo1"));
    documentos->setDataSource(fonte);
    documentos->setDataField(QStringLiteral("DOCUMENTO_ICMS"));
    documentos->setControlReadOnly(true);
    ic->addRow(QStringLiteral("Documentos"), documentos);
    valores->addWidget(icms);

    auto *pagamento = new QGroupBox(QStringLiteral("Pagamento"), Panel_Client);
    auto *pag = new QHBoxLayout(pagamento);
    grdFormasPagamento = new widgets::DBGrid(pagamento);
    grdFormasPagamento->setObjectName(QStringLiteral("DBGrid2"));
    grdFormasPagamento->setDataSource(DS_FormaPagamento);
    // Typing, inserting and deleting in the grid are all switched off, so that a payment form is
    // changed here through the item editor, whose exit handlers apply the rules of the row.
    grdFormasPagamento->setGridReadOnly(true);
    grdFormasPagamento->allowInsert = false;
    grdFormasPagamento->allowDelete = false;
    // The first argument names the field and the second the heading, as with DATA shown under
    // Vencimento.
    grdFormasPagamento->setColumns({widgets::gridColumn(QStringLiteral("Forma Pagamento"), QStringLiteral("Forma Pagamento"), 160),
                         widgets::gridColumn(QStringLiteral("Especie Titulo"), QStringLiteral("Espécie"), 60),
                         widgets::gridColumn(QStringLiteral("DATA"), QStringLiteral("Vencimento"), 80),
                         widgets::gridColumn(QStringLiteral("PERCENTAGEM"), QStringLiteral("%"), 60),
                         widgets::gridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100),
                         widgets::gridColumn(QStringLiteral("Empenho"), QStringLiteral("Empenho"), 180)});
    pag->addWidget(grdFormasPagamento, 1);
    auto *botoes = new QVBoxLayout;
    // Adds one button to the column beside the grid. It takes no focus, so a click leaves the
    // focus where it was; the "..." caption is replaced after each of the three calls.
    auto botao = [&](const char *nome, const char *dica) {
        auto *b = new widgets::SpeedButton(QStringLiteral("..."), pagamento);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(QString::fromUtf8(dica));
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
        return b;
    };
    btnIncluiFormaPagamento = botao("SpeedButton1", "Inclui Forma Pagamento");
    btnIncluiFormaPagamento->setText(QStringLiteral("+"));
    btnAlteraFormaPagamento = botao("SpeedButton5", "Altera Forma Pagamento");
    btnAlteraFormaPagamento->setText(QStringLiteral("*"));
    btnExcluiFormaPagamento = botao("SpeedButton2", "Exclui Forma Pagamento");
    btnExcluiFormaPagamento->setText(QStringLiteral("-"));
    botoes->addStretch(1);
    pag->addLayout(botoes);
    layout->addWidget(pagamento, 1);

    btnIncluiFormaPagamento->onClick = [this](QObject *) { runAction([this] { FormaPagamentoClick(Acao::Inclui); }); };
    btnAlteraFormaPagamento->onClick = [this](QObject *) { runAction([this] { FormaPagamentoClick(Acao::Altera); }); };
    btnExcluiFormaPagamento->onClick = [this](QObject *) { runAction([this] { FormaPagamentoClick(Acao::Exclui); }); };
    grdFormasPagamento->onDblClick = [this](QObject *) { runAction([this] { FormaPagamentoClick(Acao::Altera); }); };
    // The inherited actions press the buttons instead of calling the handler, so both routes share
    // one path, runAction included.
    connect(actAdiciona, &QAction::triggered, this, [this] { btnIncluiFormaPagamento->click(); });
    connect(actModifica, &QAction::triggered, this, [this] { btnAlteraFormaPagamento->click(); });
    connect(actExclui, &QAction::triggered, this, [this] { btnExcluiFormaPagamento->click(); });

    // The base handler is copied before onShow is replaced, as otherwise it would be lost. It is
    // called without a check and so relies on the base constructor having set one.
    auto baseShow = onShow;
    onShow = [this, baseShow] {
        baseShow();
        FormShow();
    };
}

TF_AcertoDetalhe::~TF_AcertoDetalhe()
{
    // The global pointer is cleared only while it still refers to this window, so that destroying
    // one instance does not drop another stored there since.
    if (F_AcertoDetalhe == this)
        F_AcertoDetalhe = nullptr;
}

// Reloading on every show matters because the window can be shown again for another row of the
// settlement list.
void TF_AcertoDetalhe::FormShow()
{
    pagamentos->abre();
}

void TF_AcertoDetalhe::FormaPagamentoClick(Acao acao)
{
    // The include button stands for all three actions: while it is disabled, change, delete and
    // the grid's double click are refused as well.
    if (!btnIncluiFormaPagamento->isEnabled())
        return;
    // A settlement still being inserted is saved before a payment form is added to it, then put
    // back into edit. If Grava throws, the editor is not opened and nothing is reloaded.
    if (MainTable->state() == db::DataSetState::Insert) {
        Grava();
        MainTable->edit();
    }
    // Closing step for success and failure alike: the grid is reloaded to show what the editor
    // left behind, and MainTable returns to edit if it has dropped to Browse.
    auto depois = [this] {
        pagamentos->abre();
        if (MainTable->state() == db::DataSetState::Browse)
            MainTable->edit();
    };
    try {
        // Created inside the try so that the editor is gone before depois() reloads the query its
        // fields are bound to, also when an exception unwinds the block.
        auto item = ui::createScoped(F_AcertoDetalheItem, this, *pagamentos);
        switch (acao) {
        case Acao::Inclui:
            item->NovoRegistro(Q_FormaPagamento);
            break;
        case Acao::Altera:
            // Without rows there is no current payment form to change, and a double click on the
            // empty grid ends here; deleting has the same guard.
            if (!Q_FormaPagamento->isEmpty())
                item->AlteraRegistro(Q_FormaPagamento);
            break;
        case Acao::Exclui:
            if (!Q_FormaPagamento->isEmpty())
                item->ExcluiRegistro(Q_FormaPagamento, true, 0);
            break;
        }
    } catch (...) {
        // The reload comes before the rethrow, so the grid is current when the error reaches the
        // caller. An exception from depois() itself would replace the original one.
        depois();
        throw;
    }
    depois();
}
