/*
 * Runs the editing of a lot's price rows: who may edit, which cells open, what is recalculated as
 * values are typed, and what is checked and written on a post. alteraPrecosClick asks for a login
 * and opens the columns; a changed cell then goes through valorDigitado to the net weight and the
 * total. antesDeGravar opens a transaction that depoisDeGravar commits, and a refusal or a cancel
 * drops it. The flag m_recalculando keeps values set by the code from being taken for typed ones,
 * and quantidade_anterior holds the row's earlier head count for the quantity limit. Most rules
 * split on pesoVivo, live weight against carcass weight.
 */
#include "purchase_orders/lots/TF_OrdemCompraDetalhePrecos.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/items/CotaCompra.h"
#include "purchase_orders/logins/TF_LoginOrdemCompra.h"
#include "purchase_orders/lots/LoteAbateRegras.h"
#include "purchase_orders/lots/LoteFaturamentoRegras.h"
#include "purchase_orders/lots/LotePrecoRegras.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheJustificativa.h"
#include "purchase_orders/order/Comandos.h"

#include <QScopeGuard>

using comandos::reabre;

namespace {

// The carcass weight of at most that many weighed carcasses of the row's keys.
const char *const kSqlBuscaPeso =
    "SELECT /*PRG# 3362*/ SUM(NVL(W.PESO1, 0) + NVL(W.PESO2, 0)) PESO\n"
    "  FROM (SELECT C.PESO1, C.PESO2, ROW_NUMBER() OVER (ORDER BY C.ID_CARCACA_PESAGEM) N\n"
    "          FROM KELMO_PEC.CARCACA_PESAGEM C\n"
    "         WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
    "           AND C.ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM\n"
    "           AND C.ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO\n"
    "           AND C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO\n"
    "           AND NVL(C.ID_QUALIDADE_CARCACA, 0) = NVL(:ID_QUALIDADE_CARCACA, 0)) W\n"
    " WHERE W.N <= :quantidade_cabecas";

// valorDigitado recalculates for these fields alone. A new input of the weight or the total has to
// be listed here to take effect while typing.
const char *const kCamposRecalculo[] = {"QUANTIDADE", "PESO", "DESCONTO EFETUADO", "QUANTIDADE_ACERTO", "VALOR_UNITARIO"};

// Tells whether the text is a whole number: "12" and " 12 " pass, while "12.5", an empty text and
// a null do not. Zero passes.
bool numero(const QVariant &v)
{
    bool ok = false;
    v.toString().trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

// Hooks into a query and a grid that the page already owns, so the handlers set here replace those
// the query had. Only the earlier afterOpen is kept and chained.
TF_OrdemCompraDetalhePrecos::TF_OrdemCompraDetalhePrecos(const PaginaLotes &pagina, QObject *dono)
    : QObject(dono), m_janela(pagina.janela), m_p(pagina)
{
    setObjectName(QStringLiteral("PrecosLote"));
    db::Query *precos = m_p.Q_LoteAbatePreco;
    // Which cells are open depends on the row, so after a login each row change applies the
    // columns again. The head count is taken here, before the new row can be edited.
    precos->afterScroll = [this](db::DataSet &preco) {
        quantidade_anterior = comandos::campo(&preco, "QUANTIDADE_ACERTO").toDouble();
        if (login_alteracao_LoteAbatePreco)
            aplicaColunas();
    };
    // opening lands on the first row: it counts as a row change
    precos->afterOpen = [this, formatos = precos->afterOpen](db::DataSet &preco) {
        // The former handler was captured before it was replaced and runs first, so what it did on
        // opening still happens.
        if (formatos)
            formatos(preco);
        quantidade_anterior = comandos::campo(&preco, "QUANTIDADE_ACERTO").toDouble();
    };
    precos->beforePost = [this](db::DataSet &preco) { antesDeGravar(preco); };
    precos->afterPost = [this](db::DataSet &preco) { depoisDeGravar(preco); };
    // Dropping the guard without a commit undoes what the checks wrote for the cancelled row.
    precos->afterCancel = [this](db::DataSet &) { m_transacao.reset(); };
    // Setting a field raises this signal again. Without the m_recalculando test each recalculated
    // value would start another recalculation.
    connect(precos, &db::DataSet::dataChanged, this, [this](db::Field *campo) {
        if (!campo || m_recalculando)
            return;
        ui::guarded([this, campo] { valorDigitado(campo); });
    });

    widgets::GridTable *grade = m_p.grdPrecosLote->table();
    // A click on the settled quantity takes the value the row has at that moment as the base for
    // the limit checked in antesDeGravar.
    connect(grade, &QAbstractItemView::clicked, this, [this, grade] {
        const int coluna = grade->selectedIndex();
        if (coluna >= 0 && grade->columns().at(coluna).fieldName == u"QUANTIDADE_ACERTO")
            quantidade_anterior = comandos::campo(m_p.Q_LoteAbatePreco, "QUANTIDADE_ACERTO").toDouble();
    });
    grade->onEditButtonClick = [this](widgets::GridTable *, const widgets::GridColumn &coluna) { lookup(coluna.fieldName); };
    // a price refused at approval shows in red
    // the selected row in white on dark blue, over the refused prices' red
    grade->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(10, 36, 106); selection-color: white; }"));
    grade->onRowStyle() = [this](int linha, widgets::CellStyle &estilo) {
        db::Query *q = m_p.Q_LoteAbatePreco;
        // findField is used because the column may be absent from the result; the row is then
        // drawn in black.
        const db::Field *f = q->findField(QStringLiteral("SITUACAO_APROVACAO"));
        estilo.foreground = f && q->valueAt(linha, f->index()).toString() == u"R" ? QColor(Qt::red) : QColor(Qt::black);
    };
    m_p.btnPrecos->onClick = [this](QObject *) { alteraPrecosClick(); };
}

QVariant TF_OrdemCompraDetalhePrecos::ordem(const char *campo) const { return comandos::campo(m_janela->MainTable, campo); }

QVariant TF_OrdemCompraDetalhePrecos::parametroCompra(const char *campo) const
{
    return comandos::campo(m_janela->contexto().parametroCompra, campo);
}

// Reads one parameter of the order's company from the table on each call, so it costs a query. The
// column name goes into the SQL text, so pass a constant from the code; the company is bound.
QVariant TF_OrdemCompraDetalhePrecos::parametro(const char *coluna) const
{
    return comandos::valor(QStringLiteral("SELECT %1 FROM KELMO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")
                               .arg(QLatin1String(coluna)),
                           {{"CODIGO_EMPRESA", ordem("Empresa")}});
}

// A null converts to 0, so an order without a chosen basis counts as live weight.
bool TF_OrdemCompraDetalhePrecos::pesoVivo() const { return ordem("Peso Morto").toInt() == 0; }

bool TF_OrdemCompraDetalhePrecos::arroba() const
{
    const QString unidade = parametroCompra("UNIDADE_COMPRA").toString();
    return unidade == u"@" || unidade == u"A";
}

// A null field reads as 0 here; where null has its own meaning, the callers read the field through
// comandos::campo instead.
double TF_OrdemCompraDetalhePrecos::valor(const char *campo) const
{
    return comandos::campo(m_p.Q_LoteAbatePreco, campo).toDouble();
}

// Raises dataChanged like typing does. Callers that set a field listed in kCamposRecalculo, or
// that compute several values, turn on m_recalculando first.
void TF_OrdemCompraDetalhePrecos::define(const char *campo, const QVariant &v)
{
    m_p.Q_LoteAbatePreco->fieldByName(QString::fromUtf8(campo))->setValue(v);
}

// Live weight first saves and rereads the rows, then both modes ask for a login. After it the
// columns open and the current row goes into edit.
void TF_OrdemCompraDetalhePrecos::alteraPrecosClick()
{
    if (!m_p.btnPrecos->isEnabled())
        return;
    db::Query *precos = m_p.Q_LoteAbatePreco;
    if (pesoVivo()) {
        m_p.pgcPrecosLote->setCurrentWidget(m_p.tabPesoVivo);
        // Lots are written before prices, and both before the reopening below, which would
        // otherwise read the table without the pending edits.
        for (db::Query *q : {m_janela->Q_LoteAbate, precos}) {
            if (q->isEditing())
                q->post();
            if (q->updatesPending()) {
                q->applyUpdates();
                q->commitUpdates();
            }
        }
        reabre(precos, {});
    }
    bool conectou = false;
    {
        TF_LoginOrdemCompra login(m_janela);
        login.showModal();
        conectou = login.conectou;
        // The name is put in upper case because it is compared with UPPER(USERNAME) below. It
        // stays empty after a failed login, and depoisDeGravar then records no user.
        usuario_alteracao = conectou ? login.current_user.trimmed().toUpper() : QString();
    }
    if (!conectou) {
        // With the flag off, moving between rows no longer opens columns.
        login_alteracao_LoteAbatePreco = false;
        return;
    }
    login_alteracao_LoteAbatePreco = true;
    if (!pesoVivo()) {
        // the right belongs to whoever typed the password, not to the workstation's user
        const QVariant permite = comandos::valor(QStringLiteral("SELECT PERMITE_ALTERAR_PRECOS_LOTE FROM KELMO_RH.FUNCIONARIO "
                                                                "WHERE UPPER(USERNAME) = :USUARIO"),
                                                 {{"USUARIO", usuario_alteracao}});
        // Both conditions are needed: the employee's own right and a company that does not use
        // discount control. An unknown user gives a null, which counts as no right.
        permite_alterar_precos_lote = permite.toInt() == 1 && parametroCompra("CONTROLE_DESCONTO").toInt() == 0;
    } else {
        quantidade_anterior = valor("QUANTIDADE_ACERTO");
    }
    aplicaColunas(true);
    if (!precos->isEmpty())
        precos->edit();
    m_p.grdPrecosLote->table()->setFocus(Qt::OtherFocusReason);
}

// Gathers the company settings, the user's right and the state of the row, and leaves the decision
// to LotePrecoRegras::colunasAbertas. entrada is true when called right after the login and takes
// its default on a row change.
void TF_OrdemCompraDetalhePrecos::aplicaColunas(bool entrada)
{
    LotePrecoRegras::Modo modo;
    modo.pesoVivo = pesoVivo();
    modo.controleDesconto = parametroCompra("CONTROLE_DESCONTO").toInt();
    modo.validarCotaOc = parametroCompra("VALIDAR_COTA_OC").toInt();
    modo.utilizaLiberacaoPreco = parametroCompra("UTILIZA_LIBERACAO_PRECO").toInt();
    modo.segmentarAcertoVivoDestino = parametroCompra("SEGMENTAR_ACERTO_VIVO_DESTINO").toInt();
    modo.pesagemItemRecebimento = comandos::campo(m_janela->contexto().empresa, "PESAGEM_ITEM_RECEBIMENTO").toInt();
    modo.permiteAlterarPrecos = permite_alterar_precos_lote;
    // The release is taken from the current row of the lots query, so that query must stand on the
    // lot whose prices are shown.
    modo.liberado = !comandos::campo(m_janela->Q_LoteAbate, "DATA_LIBERACAO_FAT").isNull();
    modo.entrada = entrada;
    LotePrecoRegras::Linha linha;
    linha.vivo = comandos::campo(m_p.Q_LoteAbatePreco, "TIPO_PESO").toString() == u"Vivo";
    linha.condenacao = !comandos::campo(m_p.Q_LoteAbatePreco, "ID_LOTE_ABATE_PRECO_CONDENACAO").isNull();
    const QStringList abertas = LotePrecoRegras::colunasAbertas(modo, linha);

    widgets::GridTable *grade = m_p.grdPrecosLote->table();
    QList<widgets::GridColumn> colunas = grade->columns();
    for (widgets::GridColumn &c : colunas) {
        // The list is a copy: the changes reach the grid with setColumns below. Columns are
        // matched by field name, so a name that differs from the rule's stays closed.
        c.readOnly = !abertas.contains(c.fieldName);
        // The button appears just for the three fields lookup handles, and only with live weight,
        // since lookup returns at once otherwise.
        c.buttonColumn = modo.pesoVivo && !c.readOnly
                         && (c.fieldName == u"CLASSIFICACAO" || c.fieldName == u"TIPIFICACAO" || c.fieldName == u"DESCRICAO");
    }
    grade->setColumns(colunas);
    grade->setGridReadOnly(false);
}

// Closes every column and the grid itself; aplicaColunas is the counterpart that opens them.
void TF_OrdemCompraDetalhePrecos::BloqueiaEdicaoPrecos()
{
    widgets::GridTable *grade = m_p.grdPrecosLote->table();
    QList<widgets::GridColumn> colunas = grade->columns();
    for (widgets::GridColumn &c : colunas) {
        c.readOnly = true;
        c.buttonColumn = false;
    }
    grade->setColumns(colunas);
    grade->setGridReadOnly(true);
}

// Recomputes the net weight of the current row. Live weight uses the typed weight and its
// discounts, carcass weight uses what the scales recorded for the settled number of heads.
void TF_OrdemCompraDetalhePrecos::AtualizaPesoLiquido()
{
    db::Query *precos = m_p.Q_LoteAbatePreco;
    if (!precos->isActive() || precos->isEmpty())
        return;
    m_recalculando = true;
    // The guard clears the flag on every way out, also when a query throws. A flag left on would
    // silence all later typing.
    const auto fim = qScopeGuard([this] { m_recalculando = false; });
    if (pesoVivo()) {
        define("PESO_LIQUIDO", LotePrecoRegras::pesoLiquidoVivo(valor("PESO"), valor("DESCONTO EFETUADO"), valor("DESCONTO")));
    } else {
        // The limit on heads makes the weight follow the settled quantity: with 10 matching
        // carcasses and a quantity of 8, the first 8 by id are summed.
        const auto busca = comandos::abre(QString::fromUtf8(kSqlBuscaPeso),
                                          {{"ID_LOTE_ABATE", comandos::campo(precos, "ID_LOTE_ABATE")},
                                           {"ID_CLASSIFICACAO_PESAGEM", comandos::campo(precos, "ID_CLASSIFICACAO_PESAGEM")},
                                           {"ID_TIPIFICACAO_GADO", comandos::campo(precos, "ID_TIPIFICACAO_GADO")},
                                           {"ID_ESPECIE_GADO", comandos::campo(precos, "ID_ESPECIE_GADO")},
                                           {"ID_QUALIDADE_CARCACA", comandos::campo(precos, "ID_QUALIDADE_CARCACA")},
                                           {"quantidade_cabecas", valor("QUANTIDADE_ACERTO")}});
        const QVariant peso = busca->field(0)->value();
        if (!peso.isNull() && precos->isEditing()) {
            const double p = peso.toDouble();
            const double d = valor("DESCONTO EFETUADO");
            // The discount is a percentage: 2400 with 5 gives 2400 - 120 = 2280. The fixed
            // DESCONTO_PESO comes off afterwards, so 30 more leaves 2250.
            define("PESO_LIQUIDO", d == 0 ? p : p - p * d / 100);
        }
    }
    define("PESO_LIQUIDO", valor("PESO_LIQUIDO") - valor("DESCONTO_PESO"));
}

// Handles one changed cell. Quantity, weight and discount first reset the settled quantity, then
// the net weight follows, and the total comes last because it is built on the net weight.
void TF_OrdemCompraDetalhePrecos::valorDigitado(db::Field *campo)
{
    db::Query *precos = m_p.Q_LoteAbatePreco;
    const QString nome = campo->name();
    // a species picked from its list is written at once
    if ((nome == u"ESPECIE_PAUTA" || nome == u"ID_ESPECIE_GADO_NOTA") && precos->isEditing()) {
        // The post goes through antesDeGravar, where reprecifica looks up the price of the new
        // species.
        precos->post();
        return;
    }
    bool conhecido = false;
    for (const char *c : kCamposRecalculo)
        conhecido = conhecido || nome.compare(QString::fromUtf8(c), Qt::CaseInsensitive) == 0;
    if (!conhecido || !precos->isEditing())
        return;
    const QVariant idLote = comandos::campo(precos, "ID_LOTE_ABATE");
    auto releTotais = [&] {
        // Besides refreshing the totals this sets the quantity that antesDeGravar later uses as
        // the upper limit. The value is shared through a pointer with the page.
        reabre(m_p.Q_TotalLoteAbatePreco, {{"ID_LOTE_ABATE", idLote}, {"ID_ORDEM_COMPRA_GADO", ordem("Número Ordem Compra")}});
        *m_p.quantidade_inicial = comandos::campo(m_p.Q_TotalLoteAbatePreco, "QUANTIDADE_TOTAL").toDouble();
    };
    {
        m_recalculando = true;
        const auto fim = qScopeGuard([this] { m_recalculando = false; });
        if (nome == u"QUANTIDADE") {
            releTotais();
            define("QUANTIDADE_ACERTO", campo->value());
        } else if (nome == u"PESO" || nome == u"DESCONTO EFETUADO") {
            releTotais();
            // A new weight or discount puts the settled quantity back to the full quantity, so a
            // smaller number typed earlier is replaced.
            define("QUANTIDADE_ACERTO", comandos::campo(precos, "QUANTIDADE"));
        }
    }
    // A new unit value does not change the weight, so the carcass query is spared.
    if (nome != u"VALOR_UNITARIO")
        AtualizaPesoLiquido();
    // After a change of quantity the total is left for the post, where antesDeGravar computes it
    // again.
    if (nome != u"QUANTIDADE")
        passoTotal();
}

// Works in edit state only; a row being inserted gets its total in antesDeGravar.
void TF_OrdemCompraDetalhePrecos::passoTotal()
{
    db::Query *precos = m_p.Q_LoteAbatePreco;
    if (precos->state() != db::DataSetState::Edit)
        return;
    m_recalculando = true;
    const auto fim = qScopeGuard([this] { m_recalculando = false; });
    // The total has to be set first, because the FUNRURAL discount below reads it back from the
    // row.
    define("TOTAL", LotePrecoRegras::total(valor("PESO_LIQUIDO"), valor("VALOR_UNITARIO"), arroba()));
    define("VALOR_DESCONTO_FUNRURAL",
           LotePrecoRegras::descontoFunrural(valor("TOTAL"), valor("VALOR_DESCONTO_FUNRURAL"), m_janela->v_aliquota_funrural,
                                             parametro("DIGITA_FUNRURAL_ORDEM_COMPRA").toInt(), ordem("Funrural").toInt() != 0));
}

// Decides whether the row may be written. The release is checked before anything else, then weight
// and total are computed, and only a changed row goes on to pricing, the quantity limit and the
// justification. An abort from any of these leaves the row unwritten.
void TF_OrdemCompraDetalhePrecos::antesDeGravar(db::DataSet &preco)
{
    const QVariant idLote = comandos::campo(&preco, "ID_LOTE_ABATE");
    // Either of the two release dates blocks the row. They are read from the table, so a release
    // made since the rows were loaded counts too.
    const QVariant liberado = comandos::valor(QStringLiteral("SELECT nvl(L.DATA_LIBERACAO_FAT,L.DATA_LIBERACAO_FAT_WF) DATA_LIBERACAO_FAT \n"
                                                             "  FROM KELMO_PEC.LOTE_ABATE L \n"
                                                             " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE "),
                                              {{"ID_LOTE_ABATE", idLote}});
    if (!liberado.isNull()) {
        ui::dialogs().showError(QStringLiteral("Atenção! Não é possivel alterar as informações pois o lote ja foi liberado para o "
                                               "Faturamento. Por favor, verifique."));
        // This refusal throws the edit away, since nothing in a released lot can be corrected. The
        // later ones leave it for the user to change.
        preco.cancel();
        throw db::SilentAbort();
    }
    // the checks below may already write (item situations, the justification): all of it
    // stays pending until the row itself is written and committed; a refusal or a cancel undoes
    // them, and only them, also inside a transaction someone else opened
    m_transacao = std::make_unique<db::TransactionGuard>(*m_p.Q_LoteAbatePreco->database());
    // From here on every exit undoes the pending writes, until dismiss at the end hands the
    // transaction over.
    auto desfaz = qScopeGuard([this] { m_transacao.reset(); });

    m_recalculando = true;
    {
        const auto fim = qScopeGuard([this] { m_recalculando = false; });
        if (pesoVivo()) {
            // a row without a yield keeps its whole weight
            const QVariant aproveitamento = comandos::campo(&preco, "PERCENTUAL_APROVEITAMENTO");
            const double rendimento = aproveitamento.isNull() ? 100 : aproveitamento.toDouble();
            // A weight of 1000 with a discount of 2 gives 980; a yield of 52 makes it 509.6, and a
            // DESCONTO_PESO of 9.6 leaves 500. The fixed discount is taken after the yield, so it
            // is not reduced by it.
            define("PESO_LIQUIDO", (valor("PESO") - valor("PESO") * valor("DESCONTO EFETUADO") / 100) * rendimento / 100 - valor("DESCONTO_PESO"));
        }
        define("TOTAL", LotePrecoRegras::total(valor("PESO_LIQUIDO"), valor("VALOR_UNITARIO"), arroba()));
    }
    // The limit below needs the lot's quantity as it stands now. quantidade_inicial is not
    // refreshed here and keeps the value read earlier.
    reabre(m_p.Q_TotalLoteAbatePreco, {{"ID_LOTE_ABATE", idLote}, {"ID_ORDEM_COMPRA_GADO", ordem("Número Ordem Compra")}});

    bool mudou = false;
    for (int i = 0; i < preco.fieldCount(); ++i)
        mudou = mudou || preco.field(i)->isModified();
    // The value 2 skips repricing, the quantity limit and the justification together.
    if (mudou && parametroCompra("VALIDAR_COTA_OC").toInt() != 2) {
        reprecifica(preco);
        // Replaces the row's old head count in the lot's total by the new one. With a total of 50
        // and a row going from 20 to 25, this is 25 + (50 - 20) = 55, refused if the limit is 50.
        const double cabecas = valor("QUANTIDADE_ACERTO")
                               + (comandos::campo(m_p.Q_TotalLoteAbatePreco, "QUANTIDADE").toDouble() - quantidade_anterior);
        if (cabecas > *m_p.quantidade_inicial) {
            ui::dialogs().showWarning(QStringLiteral("Quantidade maior que a permitida! "));
            widgets::GridTable *grade = m_p.grdPrecosLote->table();
            grade->setFocus(Qt::OtherFocusReason);
            grade->setSelectedIndex(grade->columnIndex(QStringLiteral("QUANTIDADE_ACERTO")));
            // Also undoes an item status that reprecifica may have written just before.
            throw db::SilentAbort();
        }
        const db::Field *unitario = preco.fieldByName(QStringLiteral("VALOR_UNITARIO"));
        // Asked for carcass weight only, when the company uses it and the unit value differs from
        // the one loaded. Any answer but OK refuses the post.
        if (!pesoVivo() && parametro("UTILIZA_MOTIVO_RECLASSIFICACAO").toInt() == 1 && unitario->value() != unitario->oldValue()) {
            const auto justificativa = std::make_unique<TF_OrdemCompraDetalheJustificativa>(m_janela, comandos::campo(&preco, "ID_LOTE_ABATE_PRECO"));
            if (justificativa->showModal() != ui::mrOk) {
                ui::dialogs().showError(QStringLiteral("Para alterar o Valor unitário, é necessário informar a Justificativa! "));
                throw db::SilentAbort();
            }
        }
    }
    // All checks passed, so the transaction stays open for depoisDeGravar to commit together with
    // the row.
    desfaz.dismiss();
}

// Takes a new base price from the order's items when a species changed, then marks the order's
// items if the unit value needs a release. It runs inside the transaction opened by antesDeGravar.
void TF_OrdemCompraDetalhePrecos::reprecifica(db::DataSet &preco)
{
    const db::Field *nota = preco.fieldByName(QStringLiteral("ID_ESPECIE_GADO_NOTA"));
    const db::Field *pauta = preco.fieldByName(QStringLiteral("ESPECIE_PAUTA"));
    // Comparing as numbers makes null and 0 equal, so filling an empty species with 0 is no
    // change.
    const bool notaMudou = nota->value().toLongLong() != nota->oldValue().toLongLong();
    const bool pautaMudou = pauta->value().toLongLong() != pauta->oldValue().toLongLong();
    if (notaMudou || pautaMudou) {
        // The invoice species has priority; the other one is used when the first holds no whole
        // number.
        const QVariant especie = numero(nota->value()) ? nota->value() : pauta->value();
        const QVariant arroba = comandos::valor(QStringLiteral("SELECT /*PRG# 3362*/ VALOR_ARROBA FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO\n"
                                                               " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO"),
                                                {{"ID_ORDEM_COMPRA_GADO", ordem("Número Ordem Compra")}, {"ID_ESPECIE_GADO", especie}});
        // If the order has no item or no price for that species, the row keeps its prices.
        if (!arroba.isNull()) {
            m_recalculando = true;
            const auto fim = qScopeGuard([this] { m_recalculando = false; });
            define("VALOR_UNITARIO_ORIGINAL", arroba);
            define("UNITARIO_CALCULADO", LotePrecoRegras::unitarioCalculado(arroba.toDouble(), valor("DESCONTO"),
                                                                            comandos::campo(&preco, "TIPO_BONUS").toString(),
                                                                            valor("VALOR_BONUS")));
            // Only an empty or zero unit value is filled in, and only for a new invoice species,
            // so a price already typed is not overwritten.
            if (notaMudou && valor("VALOR_UNITARIO") == 0)
                define("VALOR_UNITARIO", comandos::campo(&preco, "UNITARIO_CALCULADO"));
        }
    }
    // a unit value above the calculated one waits for a price release
    const bool liberacao = parametroCompra("VALIDAR_COTA_OC").toInt() == 1
                           && (parametroCompra("UTILIZA_LIBERACAO_PRECO").toInt() == 1 || parametroCompra("VALIDAR_COTA_METODO").toString() == u"F");
    // With 310 entered against 300 calculated the items are marked, unless this row already has a
    // release on record. An equal or lower value passes without the query.
    if (liberacao && valor("VALOR_UNITARIO") > valor("UNITARIO_CALCULADO")
        && comandos::valor(QStringLiteral("SELECT 1 FROM KELMO_PEC.LOTE_ABATE_PRECO_LIBERADO WHERE ID_LOTE_ABATE_PRECO = :ID_LOTE_ABATE_PRECO"),
                           {{"ID_LOTE_ABATE_PRECO", comandos::campo(&preco, "ID_LOTE_ABATE_PRECO")}})
               .isNull()) {
        cota::AtualizaSituacaoItens(ordem("Número Ordem Compra"), QStringLiteral("A"));
    }
}

// Writes the cached row, the user who changed it and the approval levels, then commits them as one
// unit.
void TF_OrdemCompraDetalhePrecos::depoisDeGravar(db::DataSet &preco)
{
    // Moving the guard into a local leaves the member empty for the next post, and an exception in
    // any step below undoes everything on the way out.
    auto transacao = std::move(m_transacao);
    // Covers a post that arrives without a transaction from antesDeGravar.
    if (!transacao)
        transacao = std::make_unique<db::TransactionGuard>(*m_p.Q_LoteAbatePreco->database());
    preco.applyUpdates();
    if (!usuario_alteracao.isEmpty())
        comandos::executa(QStringLiteral("UPDATE /*PRG# 3362*/ KELMO_PEC.LOTE_ABATE_PRECO SET USUARIO_ALTERACAO_PRECO = :USUARIO\n"
                                         " WHERE ID_LOTE_ABATE_PRECO = :ID_LOTE_ABATE_PRECO"),
                          {{"USUARIO", usuario_alteracao}, {"ID_LOTE_ABATE_PRECO", comandos::campo(&preco, "ID_LOTE_ABATE_PRECO")}});
    // Stands after the row's own update so that it works on the new price, and before the commit
    // so that a failure here takes the price back as well.
    LoteAbateRegras::reprocessaAlcada(comandos::campo(m_janela->Q_Parametros, "ATIVA_ALCADA_COMPRA").toInt(), ordem("Situação").toString(),
                                      ordem("Empresa"), ordem("Número Ordem Compra"), false);
    transacao->commit();
    // The cache is cleared only once the database has committed; if a step before it fails, the
    // edits are still pending. The totals are read last, to include the new row.
    preco.commitUpdates();
    m_p.reabreTotais();
}

void TF_OrdemCompraDetalhePrecos::lookup(const QString &campo)
{
    if (!pesoVivo())
        return;
    db::Query *precos = m_p.Q_LoteAbatePreco;
    // The row enters edit only after something was picked, so closing the search without a choice
    // leaves it untouched.
    auto escolhe = [&](const QString &sql) {
        const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString());
        if (!escolhido.isNull() && !precos->isEditing())
            precos->edit();
        return escolhido;
    };
    if (campo == u"CLASSIFICACAO") {
        // The list is limited to the row's species and the order's company. Converting both to
        // numbers means that only digits get into the SQL text, with 0 for a null.
        const QVariant id = escolhe(QStringLiteral("SELECT /*PRG# 3362*/ C.ID_CLASSIFICACAO_PESAGEM \"Código\", C.DESCRICAO \"Descrição\" "
                                                   "FROM KELMO_PEC.CLASSIFICACAO_PESAGEM C WHERE C.ID_ESPECIE_GADO = %1 AND C.CODIGO_EMPRESA = %2")
                                        .arg(comandos::campo(precos, "ID_ESPECIE_GADO").toLongLong())
                                        .arg(ordem("Empresa").toLongLong()));
        if (id.isNull())
            return;
        const QString tabela = QStringLiteral("KELMO_PEC.CLASSIFICACAO_PESAGEM");
        // The species is read back from the chosen classification, so the row's species id and
        // description agree with it.
        const QVariant especie = BuscaCampo(tabela, QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("ID_CLASSIFICACAO_PESAGEM"), id);
        define("ID_CLASSIFICACAO_PESAGEM", id);
        define("CLASSIFICACAO", BuscaCampo(tabela, QStringLiteral("DESCRICAO"), QStringLiteral("ID_CLASSIFICACAO_PESAGEM"), id));
        define("ID_ESPECIE_GADO", especie);
        define("ESPECIE PESAGEM", BuscaCampo(QStringLiteral("KELMO_PEC.ESPECIE_GADO"), QStringLiteral("DESCRICAO"),
                                             QStringLiteral("ID_ESPECIE_GADO"), especie));
    } else if (campo == u"TIPIFICACAO") {
        const QVariant id = escolhe(QStringLiteral("SELECT /*PRG# 3362*/ T.ID_TIPIFICACAO_GADO \"Código\", T.DESCRICAO \"Descrição\" "
                                                   "FROM KELMO_PEC.TIPIFICACAO_GADO T"));
        if (!id.isNull()) {
            const QString tabela = QStringLiteral("KELMO_PEC.TIPIFICACAO_GADO");
            define("ID_TIPIFICACAO_GADO", id);
            // Only the first three characters go into the row, so "Macho" would show as "Mac".
            define("TIPIFICACAO", BuscaCampo(tabela, QStringLiteral("DESCRICAO"), QStringLiteral("ID_TIPIFICACAO_GADO"), id).toString().left(3));
            // DESCONTO is an input of the live net weight, so it must be set before
            // AtualizaPesoLiquido runs below.
            define("DESCONTO", BuscaCampo(tabela, QStringLiteral("DESCONTO"), QStringLiteral("ID_TIPIFICACAO_GADO"), id));
        }
        AtualizaPesoLiquido();
    } else if (campo == u"DESCRICAO") {
        const QVariant id = escolhe(QStringLiteral("SELECT /*PRG# 3362*/ T.ID_QUALIDADE_CARCACA \"Código\", T.DESCRICAO \"Descrição\" "
                                                   "FROM KELMO_PEC.QUALIDADE_CARCACA T"));
        if (id.isNull())
            return;
        // The quality does not enter the live net weight, so nothing is recalculated here.
        define("ID_QUALIDADE_CARCACA", id);
        define("DESCRICAO", BuscaCampo(QStringLiteral("KELMO_PEC.QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO"),
                                       QStringLiteral("ID_QUALIDADE_CARCACA"), id));
    }
}
