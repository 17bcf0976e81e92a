// The detail window's "Forma de Pagamento" page and its "Guia Recolhimento ICMS" page: the grids
// and buttons over the order's payment forms and collection guides, whose rules live in
// OrdemCompraFormaPagamento.

#include "purchase_orders/payments/OrdemCompraFormaPagamento.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/cash/AlcadaCompraDiaria.h"
#include "purchase_orders/cash/TF_DisponibilidadeCaixaDetalhe.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/OrdemCompraRegras.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"

#include "platform/db/Variant.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

// Builds both pages in an order that matters: first the Contexto callbacks, then the
// OrdemCompraFormaPagamento that takes them, then the grids on its data sources, and last the
// signal connections, which need the grid's selection model. The order row and Q_Parametros are
// copied as pointers, so both must be set before this runs.
void TF_OrdemCompraDetalhe::ligaFormaPagamento()
{
    OrdemCompraFormaPagamento::Contexto ctx;
    ctx.ordem = m_contexto.ordem;
    ctx.parametros = Q_Parametros;
    ctx.verificaSituacao = [this] { return m_contexto.regras->VerificaSituacao(false); };
    // Whoever calls gravaOrdem goes on writing to the order, so the table is put back in edit
    // right after the save.
    ctx.gravaOrdem = [this] {
        Grava();
        MainTable->edit();
    };
    // A closed or empty lot query has no row to read, so it answers Null instead of touching the
    // field.
    ctx.loteAtual = [this] {
        return Q_LoteAbate->isActive() && !Q_LoteAbate->isEmpty() ? Q_LoteAbate->fieldByName(QStringLiteral("ID_LOTE_ABATE"))->value()
                                                                  : QVariant();
    };
    ctx.atualizandoSituacao = [this] { return v_atualizando_situacao; };
    ctx.titulo = [this] { return windowTitle(); };
    ctx.pesquisa = [](const QString &sql, int campoResultado, int campoPadrao) {
        return F_PesquisaGlobal5->Open(sql, campoResultado, campoPadrao, 3, pgWordSearch, QString());
    };
    // FormaPagamento is read when the callback runs, not when it is made; the member gets its
    // value from the constructor call below, so this must not be called from within that
    // constructor.
    ctx.atualizaParcelaCaixa = [this] { FormaPagamento->AtualizaParcelaCaixa(); };
    ctx.empresaLinha = [this] { return comandos::campo(m_contexto.empresa, "CODIGO_EMPRESA"); };
    // in place: the choice may come from a cell being written, which a model reset would cut short
    ctx.aplicaDataEditavel = [this](bool editavel) {
        // The column is looked up by name at each call, so a new column order does not break it,
        // and a missing column is skipped. The grid is created further down, so this may run only
        // after that.
        const int data = grd_FormaPagamento->columnIndex(QStringLiteral("Data"));
        if (data >= 0)
            grd_FormaPagamento->column(data).readOnly = !editavel;
    };
    // The context is moved away here and must not be used below; as a child of the window the
    // object is destroyed with it.
    FormaPagamento = new OrdemCompraFormaPagamento(std::move(ctx), this);

    auto *layout = new QVBoxLayout(tabFormaPagamento);
    auto *botoes = new QHBoxLayout;
    btnIncluiFormaPagamento = new widgets::SpeedButton(QStringLiteral("+"), tabFormaPagamento);
    btnIncluiFormaPagamento->setObjectName(QStringLiteral("SpeedButton15"));
    btnIncluiFormaPagamento->setToolTip(QStringLiteral("Inclui Forma de Pagamento"));
    btnExcluiFormaPagamento = new widgets::SpeedButton(QStringLiteral("-"), tabFormaPagamento);
    btnExcluiFormaPagamento->setObjectName(QStringLiteral("SpeedButton16"));
    btnExcluiFormaPagamento->setToolTip(QStringLiteral("Exclui Forma de Pagamento"));
    btnDisponibilidadeCaixa = new widgets::SpeedButton(QStringLiteral("Caixa"), tabFormaPagamento);
    btnDisponibilidadeCaixa->setObjectName(QStringLiteral("btnDisponibilidadeCaixa"));
    btnDisponibilidadeCaixa->setToolTip(QStringLiteral("Disponibilidade de Caixa"));
    botoes->addWidget(btnIncluiFormaPagamento);
    botoes->addWidget(btnExcluiFormaPagamento);
    botoes->addWidget(btnDisponibilidadeCaixa);
    botoes->addStretch(1);
    layout->addLayout(botoes);

    grd_FormaPagamento = new widgets::DBGrid(tabFormaPagamento);
    grd_FormaPagamento->setObjectName(QStringLiteral("grd_FormaPagamento"));
    grd_FormaPagamento->setDataSource(FormaPagamento->DS_Forma_Pagamento);
    // New rows come from the + button, through inclui(), which holds the rules for them, and not
    // from the grid itself.
    grd_FormaPagamento->allowInsert = false;
    grd_FormaPagamento->confirmDelete = false;
    // Field names such as "Código" carry accents, hence fromUtf8: they must match the query's
    // names exactly for the comparisons below.
    auto coluna = [](const char *campo, const char *titulo, bool somenteLeitura, bool botao = false) {
        widgets::GridColumn c;
        c.fieldName = QString::fromUtf8(campo);
        c.caption = QString::fromUtf8(titulo);
        c.readOnly = somenteLeitura;
        c.buttonColumn = botao;
        return c;
    };
    // "Código" has to stay first, since onIncluiFormaPagamentoClick puts the focus on index 0.
    // "Data" starts read-only and is opened by aplicaDataEditavel.
    grd_FormaPagamento->setColumns({
        coluna("Código", "", false, true),
        coluna("Descrição", "Forma de Pagamento", true),
        coluna("ESPECIE_TITULO", "Espécie", false, true),
        coluna("Data", "Vencimento Previsto", true),
        coluna("Percentual", "", false),
        coluna("VALOR_PARCELA", "Valor da Parcela", true),
        coluna("CAIXA_DISPONIVEL", "Caixa Disponível", true),
        coluna("STATUS_CX", "Status Cx", true),
    });
    layout->addWidget(grd_FormaPagamento, 1);
    // with the daily budget an instalment the day's cash cannot pay is drawn in red
    grd_FormaPagamento->onRowStyle() = [this](int row, widgets::CellStyle &style) {
        db::DataSet *q = FormaPagamento->Q_Forma_Pagamento;
        // Painting may ask for a row outside the records, which has no status to read.
        if (!alcada::ativa(Q_Parametros) || row < 0 || row >= q->recordCount())
            return;
        // The status is read by row number because the row being drawn is seldom the current
        // record. A status other than "Excedido", an empty one included, is drawn in black.
        style.foreground = q->valueAt(row, q->fieldByName(QStringLiteral("STATUS_CX"))->index()).toString() == u"Excedido"
            ? QColor(Qt::red)
            : QColor(Qt::black);
    };

    // Refusals in the rules end in an abort; the guard stops it here, so it does not travel on
    // into Qt's event handling.
    btnIncluiFormaPagamento->onClick = [this](QObject *) { ui::guarded([this] { onIncluiFormaPagamentoClick(); }); };
    btnExcluiFormaPagamento->onClick = [this](QObject *) { ui::guarded([this] { onExcluiFormaPagamentoClick(); }); };
    btnDisponibilidadeCaixa->onClick = [this](QObject *) { ui::guarded([this] { btnDisponibilidadeCaixaClick(); }); };
    connect(pageControlItens, &QTabWidget::currentChanged, this, [this] { ui::guarded([this] { pageControlItensChange(); }); });
    grd_FormaPagamento->onEditButtonClick = [this](widgets::GridTable *, const widgets::GridColumn &c) {
        ui::guarded([this, c] {
            if (c.fieldName == QLatin1String("Código"))
                FormaPagamento->pesquisaFormaPagamento();
            else if (c.fieldName == QLatin1String("ESPECIE_TITULO"))
                FormaPagamento->pesquisaEspecie();
        });
    };
    // a code typed into the grid resolves like the look-up's choice; the guard keeps the values the
    // resolution itself writes from resolving again
    auto resolvendo = std::make_shared<bool>(false);
    connect(FormaPagamento->Q_Forma_Pagamento, &db::DataSet::dataChanged, this, [this, resolvendo](db::Field *f) {
        // Changes that name no field and fields that were just cleared have no code to resolve.
        if (!f || *resolvendo || f->isNull())
            return;
        *resolvendo = true;
        // The value is copied first because the resolution may write to the same field. Both calls
        // below are guarded, so a refusal still reaches the reset of the flag; left at true, it
        // would stop later typed codes from resolving.
        const QVariant valor = f->value();
        if (f->name().compare(QStringLiteral("Código"), Qt::CaseInsensitive) == 0)
            ui::guarded([&] { FormaPagamento->formaPagamentoEscolhida(valor, false); });
        else if (f->name().compare(QLatin1String("ESPECIE_TITULO"), Qt::CaseInsensitive) == 0)
            ui::guarded([&] { FormaPagamento->especieEscolhida(valor.toString().toUpper()); });
        *resolvendo = false;
    });
    connect(grd_FormaPagamento->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &anterior) {
                // Moving down a column is not leaving it: from "Percentual" in row 0 to
                // "Percentual" in row 1 nothing runs, while going on to "VALOR_PARCELA" reports
                // "Percentual". The size test covers an old index beyond the present columns.
                if (!anterior.isValid() || atual.column() == anterior.column() || anterior.column() >= grd_FormaPagamento->columns().size())
                    return;
                const QString campo = grd_FormaPagamento->columns().at(anterior.column()).fieldName;
                // When the check of the column just left refuses, the guard returns false and the
                // focus goes back to that column.
                if (!ui::guarded([&] { FormaPagamento->colunaFocadaMudou(campo); }))
                    grd_FormaPagamento->setSelectedIndex(anterior.column());
            });

    grdGuiasRecolhimento = new widgets::DBGrid(TbS_GuiaRecolhimentoICMS);
    grdGuiasRecolhimento->setObjectName(QStringLiteral("View_OrdemCompras"));
    grdGuiasRecolhimento->setDataSource(FormaPagamento->DS_OrdemComprasGuia);
    grdGuiasRecolhimento->setGridReadOnly(true);
    // Money columns of the guides: a read-only column as above, plus a total in the footer with
    // two decimals.
    auto soma = [&](const char *campo, const char *titulo) {
        widgets::GridColumn c = coluna(campo, titulo, true);
        c.summary = widgets::SummaryKind::Sum;
        c.summaryFormat = QStringLiteral("#,0.00");
        return c;
    };
    grdGuiasRecolhimento->setColumns({
        coluna("NOTA_ENTRADA", "Nota Entrada", true),
        coluna("CODIGO_PECUARISTA", "Pecuarista", true),
        coluna("NOME_PECUARISTA", "Nome", true),
        coluna("UF", "UF", true),
        coluna("CFOP", "CFOP", true),
        soma("VALOR_ICMS", "Valor ICMS"),
        coluna("NUMERO_GUIA", "Guia", true),
        soma("VALOR_PAGAMENTO", "Valor Pagamento"),
        soma("FRETE", "Frete"),
        soma("ICMS_PAUTA", "ICMS Pauta"),
        soma("TAXA", "Taxa"),
        soma("APROVEITAMENTO", "Aproveitamento"),
    });
    (new QVBoxLayout(TbS_GuiaRecolhimentoICMS))->addWidget(grdGuiasRecolhimento);
}

void TF_OrdemCompraDetalhe::onIncluiFormaPagamentoClick()
{
    // The grid may still be read-only from an earlier lock, and the new row has to be typed into.
    // With the daily budget the lock holds through the disabled button, not through this flag.
    grd_FormaPagamento->setGridReadOnly(false);
    FormaPagamento->inclui();
    // inclui() may return without a new row; the focus then stays where it is.
    if (FormaPagamento->Q_Forma_Pagamento->state() == db::DataSetState::Insert) {
        grd_FormaPagamento->setFocus(Qt::OtherFocusReason);
        grd_FormaPagamento->setSelectedIndex(0);
    }
}

void TF_OrdemCompraDetalhe::onExcluiFormaPagamentoClick()
{
    FormaPagamento->exclui();
}

// Runs at each change of tab and fits the page to the daily budget: the cash columns and the cash
// button show only with it, and the lock is then set again from the order's present situation.
void TF_OrdemCompraDetalhe::pageControlItensChange()
{
    const bool ativa = alcada::ativa(Q_Parametros);
    // The columns are changed in a copy and handed back in one go; the other properties, such as
    // the read-only state of "Data", travel along in that copy.
    QList<widgets::GridColumn> colunas = grd_FormaPagamento->columns();
    for (widgets::GridColumn &c : colunas)
        if (c.fieldName == u"VALOR_PARCELA" || c.fieldName == u"CAIXA_DISPONIVEL" || c.fieldName == u"STATUS_CX")
            c.visible = ativa;
    grd_FormaPagamento->setColumns(colunas);
    btnDisponibilidadeCaixa->setVisible(ativa);
    BloqueiaFormaPagamentoAlcada();
}

// With the daily budget, an order's items and payment forms change only while it is pending.
void TF_OrdemCompraDetalhe::BloqueiaFormaPagamentoAlcada()
{
    if (!alcada::ativa(Q_Parametros))
        return;
    const bool pendente = m_contexto.ordem->fieldByName(QStringLiteral("Situação"))->asString() == u"PE";
    // Grids and buttons are locked together: a read-only grid alone would not hold, because the +
    // button makes the payment grid writable again.
    grdItens->setGridReadOnly(!pendente);
    grd_FormaPagamento->setGridReadOnly(!pendente);
    for (QWidget *b : std::initializer_list<QWidget *>{btnIncluiItem, btnAlteraItem, btnExcluiItem, btnIncluiFormaPagamento,
                                                       btnExcluiFormaPagamento})
        b->setEnabled(pendente);
}

void TF_OrdemCompraDetalhe::btnDisponibilidadeCaixaClick()
{
    const auto janela = ui::createScoped(F_DisponibilidadeCaixaDetalhe, this);
    janela->vCodigoEmpresa = int(m_contexto.ordem->fieldByName(QStringLiteral("Empresa"))->asInteger());
    // Company and date have to be in place before the search is triggered, and the search before
    // the modal window takes over. A row without a due date hands over an invalid date.
    janela->cxDatalInicioVigencia->setDate(comandos::campo(FormaPagamento->Q_Forma_Pagamento, "Data").toDate());
    janela->B_LocalizaClick();
    janela->showModal();
}
