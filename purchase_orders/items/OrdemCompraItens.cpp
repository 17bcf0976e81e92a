/*
 * Keeps the items of a cattle purchase order: it loads them into a cached query, checks them,
 * writes them and refreshes the order's totals. Posting an item runs validaItem, which fills in
 * derived fields, sets the price situation and leaves two notes for the write: m_quota and
 * m_descontos. When the cached change is applied, aplicaItem writes the row, uses m_quota to check
 * the price again under a lock, and uses m_descontos to bring the discount tables in line with the
 * species. Because each post clears both notes, an item has to be applied before the next one is
 * posted. The order row and the parameters are read from data sets handed over in the context.
 */
#include "purchase_orders/items/OrdemCompraItens.h"
#include "purchase_orders/discounts/OrdemCompraTabelaDesconto.h"
#include "purchase_orders/items/CotaCompra.h"
#include "purchase_orders/order/Comandos.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"

namespace {

// The quoted aliases become the field names used throughout the code, so renaming one here breaks
// the lookups by name. The left join keeps items whose breed is not set.
const char *const sqlItem =
    "SELECT /*PRG# 3362*/ E.ID_ESPECIE_GADO \"Código\", E.DESCRICAO \"Espécie do Gado\", I.QUANTIDADE \"Quantidade\",\n"
    "       I.PESO_MEDIO \"Média de Peso\", I.VALOR_PAUTA \"Valor Pauta\", I.VALOR_ARROBA \"Valor Arroba\",\n"
    "       I.ID_ITEM_ORDEM_COMPRA_GADO, I.ID_ORDEM_COMPRA_GADO, I.OBSERVACAO, I.FORMA_PAGAMENTO, I.ID_RACA,\n"
    "       I.JUSTIFICATIVA, I.USUARIO_CRIACAO, I.DATA_CRIACAO, RA.CODIGO_RACA, RA.DESCRICAO DESCRICAO_RACA,\n"
    "       NVL(I.SITUACAO, 'O') SITUACAO,\n"
    "       CASE I.SITUACAO WHEN 'O' THEN 'Ok' WHEN 'L' THEN 'Liberado' WHEN 'A' THEN 'Ag. Liberação'\n"
    "                       WHEN 'PO' THEN 'Preço Ok' WHEN 'DM' THEN 'Preço Dentro da Margem'\n"
    "                       WHEN 'AM' THEN 'Preço Acima da Margem' END DESCRICAO_SITUACAO,\n"
    "       I.ALIQUOTA_COMISSAO\n"
    "  FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO I\n"
    "  JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
    "  LEFT JOIN KELMO_PEC.RACA RA ON RA.ID_RACA = I.ID_RACA\n"
    " WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    "/* Clausula ORDER BY */\n"
    "ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO";

// Marked noreturn because it ends by throwing; the checks below call it without a return of their
// own, and the exception stops the post or write in progress.
[[noreturn]] void recusa(const QString &texto)
{
    ui::dialogs().showWarning(texto);
    throw db::SilentAbort();
}

// Text made only of blanks counts as empty.
bool vazio(db::DataSet &ds, const char *campo) { return ds.fieldByName(QString::fromUtf8(campo))->asString().trimmed().isEmpty(); }

// Knows only the situations of the quota check, and every value other than "O" and "L" reads as
// awaiting release. The price table situations "PO", "DM" and "AM" must therefore get their text
// elsewhere, as situacaoPreco does.
const char *descricaoSituacao(const QString &situacao)
{
    if (situacao == u"O")
        return "Ok";
    if (situacao == u"L")
        return "Liberado";
    return "Ag. Liberação";
}

} // namespace

OrdemCompraItens::OrdemCompraItens(Contexto contexto, QObject *parent) : QObject(parent), m_ctx(std::move(contexto))
{
    Q_Item_Ordem_Compra_Gado = comandos::consulta(this, "Q_Item_Ordem_Compra_Gado", QString::fromUtf8(sqlItem));
    DS_Item_Ordem_Compra_Gado = comandos::fonte(this, "DS_Item_Ordem_Compra_Gado", Q_Item_Ordem_Compra_Gado);

    UpdItem.insertSql = {QStringLiteral(
        "INSERT INTO KELMO_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO,\n"
        "       QUANTIDADE, PESO_MEDIO, VALOR_ARROBA, OBSERVACAO, FORMA_PAGAMENTO, VALOR_PAUTA, ID_RACA, SITUACAO,\n"
        "       ALIQUOTA_COMISSAO, JUSTIFICATIVA, USUARIO_CRIACAO, DATA_CRIACAO)\n"
        "VALUES (:ID_ITEM_ORDEM_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO, :ID_ESPECIE_GADO, :QUANTIDADE, :PESO_MEDIO, :VALOR_ARROBA,\n"
        "        :OBSERVACAO, :FORMA_PAGAMENTO, :VALOR_PAUTA, :ID_RACA, :SITUACAO, :ALIQUOTA_COMISSAO, :JUSTIFICATIVA,\n"
        "        :USUARIO_CRIACAO, :DATA_CRIACAO)")};
    // The order id, the creating user and the creation date are left out, so an edit keeps what
    // the insert stored.
    UpdItem.modifySql = {QStringLiteral(
        "UPDATE KELMO_PEC.ITEM_ORDEM_COMPRA_GADO SET ID_ESPECIE_GADO = :ID_ESPECIE_GADO, QUANTIDADE = :QUANTIDADE,\n"
        "       PESO_MEDIO = :PESO_MEDIO, VALOR_ARROBA = :VALOR_ARROBA, OBSERVACAO = :OBSERVACAO, FORMA_PAGAMENTO = :FORMA_PAGAMENTO,\n"
        "       VALOR_PAUTA = :VALOR_PAUTA, ID_RACA = :ID_RACA, SITUACAO = :SITUACAO, ALIQUOTA_COMISSAO = :ALIQUOTA_COMISSAO,\n"
        "       JUSTIFICATIVA = :JUSTIFICATIVA\n"
        " WHERE ID_ITEM_ORDEM_COMPRA_GADO = :OLD_ID_ITEM_ORDEM_COMPRA_GADO")};
    UpdItem.deleteSql = {
        QStringLiteral("DELETE FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ITEM_ORDEM_COMPRA_GADO = :OLD_ID_ITEM_ORDEM_COMPRA_GADO")};
    // These statement parameters have the column names while the query's fields have the quoted
    // aliases, so each pair tells which field supplies the value.
    UpdItem.paramFields = {{QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("Código")},
                           {QStringLiteral("PESO_MEDIO"), QStringLiteral("Média de Peso")},
                           {QStringLiteral("VALOR_ARROBA"), QStringLiteral("Valor Arroba")},
                           {QStringLiteral("VALOR_PAUTA"), QStringLiteral("Valor Pauta")}};

    db::Query *q = Q_Item_Ordem_Compra_Gado;
    // Posts stay in the cache until applyUpdates, which is when onUpdateRecord runs. That
    // separates the checks in beforePost from the write in aplicaItem.
    q->cachedUpdates = true;
    q->updateObject = &UpdItem;
    // The display settings are applied on every open, because they belong to the fields of the
    // open query.
    q->afterOpen = [this](db::DataSet &item) {
        const std::pair<const char *, const char *> formatos[] = {
            {"Média de Peso", "##,###,##0.0000"}, {"Valor Pauta", "##,###,##0.00"},
            {"Valor Arroba", "##,###,##0.0000"}, {"ALIQUOTA_COMISSAO", "##,###,##0.00"}};
        for (const auto &[campo, formato] : formatos)
            item.fieldByName(QString::fromUtf8(campo))->displayFormat = QString::fromUtf8(formato);
        item.fieldByName(QStringLiteral("Valor Arroba"))->displayLabel = QStringLiteral("Valor Unitário");
        item.fieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->displayLabel = QStringLiteral("Situação Preço");
        item.fieldByName(QStringLiteral("ALIQUOTA_COMISSAO"))->displayLabel = QStringLiteral("Comissão (%)");
        for (const char *oculto : {"ID_ITEM_ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO", "OBSERVACAO", "FORMA_PAGAMENTO", "ID_RACA",
                                   "JUSTIFICATIVA", "USUARIO_CRIACAO", "DATA_CRIACAO", "CODIGO_RACA", "DESCRICAO_RACA", "SITUACAO"})
            item.fieldByName(QString::fromUtf8(oculto))->visible = false;
        // The flag remembers what AtualizaComissaoItens decided, so the choice also holds when the
        // query was closed at that moment or is opened again.
        item.fieldByName(QStringLiteral("ALIQUOTA_COMISSAO"))->visible = m_comissaoVisivel;
    };
    q->afterInsert = [this](db::DataSet &item) { afterInsert(item); };
    q->beforePost = [this](db::DataSet &item) { validaItem(item); };
    q->afterPost = [this](db::DataSet &) { CalculaTotais(); };
    q->afterDelete = [this](db::DataSet &) { CalculaTotais(); };
    q->onUpdateRecord = [this](db::DataSet &item, db::UpdateKind kind) {
        aplicaItem(item, kind);
        return true;
    };
}

// The data set must be open and have a row before its field is read, and the short-circuit keeps
// that order. Without parameters, discount control counts as off.
bool OrdemCompraItens::controlaDesconto() const
{
    return m_ctx.parametroCompra->isActive() && !m_ctx.parametroCompra->isEmpty()
        && parametroCompra("CONTROLE_DESCONTO")->asInteger() == 1;
}

// Copies what the quota check needs out of the item and the order, so that confirmaQuota can
// repeat the check during the write without reading the item again.
OrdemCompraItens::QuotaItem OrdemCompraItens::quotaDoItem(db::DataSet &item) const
{
    auto campo = [&item](const char *nome) { return item.fieldByName(QString::fromUtf8(nome)); };
    QuotaItem q;
    q.metodo = parametroCompra("VALIDAR_COTA_METODO")->asString().trimmed();
    // The parameter picks the date whose quota applies: nonzero takes the order's "Data", zero its
    // "Data Abate".
    q.data = daOrdem(parametroCompra("COTA_ABATE_DATA_DIGITACAO")->asInteger() != 0 ? "Data" : "Data Abate")->value().toDate();
    q.empresa = daOrdem("Empresa")->value();
    q.uf = daOrdem("UF")->value();
    q.ordem = campo("ID_ORDEM_COMPRA_GADO")->value();
    q.item = campo("ID_ITEM_ORDEM_COMPRA_GADO")->value();
    q.especie = campo("Código")->value();
    q.formaPagamento = campo("FORMA_PAGAMENTO")->asString();
    q.preco = campo("Valor Arroba")->asFloat();
    q.situacao = campo("SITUACAO")->asString();
    return q;
}

// Inside the item's transaction, with the quota row locked until the commit: a quota another
// buyer changed since the item was checked decides, and nobody changes it before this commits.
void OrdemCompraItens::confirmaQuota()
{
    // Empty unless situacaoPreco checked the item against a quota, so the other validation modes
    // have nothing to confirm here.
    if (!m_quota)
        return;
    // Taking the note also clears it, so one check is confirmed once and cannot be applied to a
    // later item.
    const QuotaItem q = *std::exchange(m_quota, std::nullopt);
    const cota::Situacao s = cota::situacaoItem(q.metodo, q.formaPagamento, q.preco, cota::valorCota(q.data, q.empresa, q.uf, q.especie, true),
                                                cota::liberacaoCota(q.empresa, q.ordem, q.especie, q.formaPagamento, q.data));
    // A refusal at this point comes after the row was written, and the exception is what keeps the
    // write from going through as a success.
    if (!s.recusa.isEmpty())
        recusa(s.recusa);
    if (s.situacao != q.situacao)
        comandos::executa(QStringLiteral("UPDATE KELMO_PEC.ITEM_ORDEM_COMPRA_GADO SET SITUACAO = :SITUACAO\n"
                                         " WHERE ID_ITEM_ORDEM_COMPRA_GADO = :ID_ITEM_ORDEM_COMPRA_GADO"),
                          {{"SITUACAO", s.situacao}, {"ID_ITEM_ORDEM_COMPRA_GADO", q.item}});
}

void OrdemCompraItens::aplicaItem(db::DataSet &item, db::UpdateKind kind)
{
    // The row is written first because confirmaQuota updates it by its id, and for a new item that
    // row would not exist yet.
    UpdItem.apply(item, kind);
    // A deleted item has no price left to confirm.
    if (kind != db::UpdateKind::Delete)
        confirmaQuota();
    if (!controlaDesconto())
        return;
    if (kind == db::UpdateKind::Delete) {
        // The discount rows belong to the species stored before the deletion, so the old values
        // are used and not the current ones.
        auto anterior = [&item](const char *nome) { return item.fieldByName(QString::fromUtf8(nome))->oldValue(); };
        OrdemCompraTabelaDesconto::ExcluiTabelaDescontoEspecie(anterior("ID_ITEM_ORDEM_COMPRA_GADO"), anterior("ID_ORDEM_COMPRA_GADO"),
                                                               anterior("Código"), daOrdem("Empresa")->value());
        return;
    }
    // A failed write is rolled back and its item posted (and so checked) again before a retry.
    const std::vector<MudancaDesconto> mudancas = std::exchange(m_descontos, {});
    // Changing an item from species 5 to 7 removes the discount table of 5 and inserts that of 7.
    // A new item has a null especieAnterior and only inserts.
    for (const MudancaDesconto &m : mudancas) {
        if (!db::isNull(m.especieAnterior))
            OrdemCompraTabelaDesconto::ExcluiTabelaDescontoEspecie(m.item, m.ordem, m.especieAnterior, m.empresa);
        OrdemCompraTabelaDesconto::InsereTabelaDescontoEspecie(m.ordem, m.especie, m.empresa);
    }
}

// The field names contain accents, so they are converted as UTF-8; the caller must make sure that
// the order data set has the field.
db::Field *OrdemCompraItens::daOrdem(const char *nome) const
{
    return m_ctx.ordem->fieldByName(QString::fromUtf8(nome));
}

db::Field *OrdemCompraItens::parametroCompra(const char *nome) const
{
    return m_ctx.parametroCompra->fieldByName(QString::fromUtf8(nome));
}

// The id is drawn from the sequence at once and not at the write, since validaItem already needs
// it to leave the item itself out of the duplicate search and to note discount changes. The
// situation starts as "O" and keeps that value if no price validation is configured.
void OrdemCompraItens::afterInsert(db::DataSet &item)
{
    auto campo = [&item](const char *nome) { return item.fieldByName(QString::fromUtf8(nome)); };
    campo("ID_ITEM_ORDEM_COMPRA_GADO")->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_PEC.SQ_ITEM_ORDEM_COMPRA_GADO"))));
    campo("ID_ORDEM_COMPRA_GADO")->setValue(daOrdem("Número Ordem Compra")->value());
    campo("FORMA_PAGAMENTO")->setValue(QStringLiteral("VI"));
    campo("USUARIO_CRIACAO")->setValue(UsuarioBanco());
    campo("DATA_CRIACAO")->setValue(DataHoraServidor());
    campo("SITUACAO")->setValue(QStringLiteral("O"));
}

// The order must be in situation "AP" or "RE", and in addition either quota validation has the
// value 1 or the negotiated species check is on. The second parameter set may be closed, which
// counts as off.
bool OrdemCompraItens::habilitaBotaoInclui() const
{
    const QString situacao = daOrdem("Situação")->asString();
    if (situacao != u"AP" && situacao != u"RE")
        return false;
    if (parametroCompra("VALIDAR_COTA_OC")->asInteger() == 1)
        return true;
    db::DataSet *parametros = m_ctx.parametros;
    return parametros->isActive() && parametros->fieldByName(QStringLiteral("VALIDAR_ESPECIE_NEGOCIADA_OC"))->asInteger() == 1;
}

// Reads the commission rules through the advisor's entity code. A blank code or an advisor without
// a commission type returns the struct as it was constructed, so callers look at utiliza before
// the other fields.
TComissaoEspecie OrdemCompraItens::ComissaoEspecie(const QString &codigoAssessor)
{
    TComissaoEspecie c;
    if (codigoAssessor.trimmed().isEmpty())
        return c;
    auto q = comandos::abre(QStringLiteral(
                          "SELECT DECODE(T.METODO_CALCULO || T.TIPO_VALOR_PERCENTUAL, 'PE', 1, 0) UTILIZA,\n"
                          "       T.ALTERAR_ALIQUOTA_NEGOCIACAO, T.ID_TIPO_COMISSAO\n"
                          "  FROM KELMO_PEC.TIPO_COMISSAO T, KELMO_PEC.ASSESSOR_PECUARIO A, KELMO_VEN.ENTIDADE E\n"
                          " WHERE T.ID_TIPO_COMISSAO = A.ID_TIPO_COMISSAO\n"
                          "   AND A.ID_ENTIDADE = E.ID_ENTIDADE\n"
                          "   AND E.CODIGO_ENTIDADE = :CODIGO"),
                      {{"CODIGO", codigoAssessor.trimmed().toLongLong()}});
    if (!q->isEmpty()) {
        c.utiliza = int(q->field(0)->asInteger());
        c.permite_alterar_aliquota = int(q->field(1)->asInteger());
        // Holds the id of the commission type, not of a species; aliquotaComissaoEspecie expects
        // it as its first argument.
        c.idEspecieComissao = int(q->field(2)->asInteger());
    }
    return c;
}

// A missing rate is an error and not 0, so an item cannot silently end up without commission when
// the advisor's type works by species.
double OrdemCompraItens::aliquotaComissaoEspecie(int idTipoComissao, int idEspecie)
{
    auto q = comandos::abre(QStringLiteral("SELECT ALIQUOTA_COMISSAO FROM KELMO_PEC.TIPO_COMISSAO_ESPECIE\n"
                                     " WHERE ID_TIPO_COMISSAO = :TIPO AND ID_ESPECIE_GADO = :ESPECIE"),
                      {{"TIPO", idTipoComissao}, {"ESPECIE", idEspecie}});
    if (q->isEmpty())
        throw db::Error(QStringLiteral("Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as Espécies "
                                       "informadas nos itens no Tipo de Comissão [%1]").arg(idTipoComissao));
    return q->field(0)->asFloat();
}

// Runs before each post and throws at the first problem, so later steps can rely on earlier ones:
// the species is known to exist before its prices are looked up, and the discount change is noted
// only once nothing can refuse the item any more.
void OrdemCompraItens::validaItem(db::DataSet &item)
{
    m_descontos.clear();                                    // each item is written right after its post
    // A note left by an item whose write failed must not be confirmed against this one.
    m_quota.reset();
    auto campo = [&item](const char *nome) { return item.fieldByName(QString::fromUtf8(nome)); };
    const TComissaoEspecie comissao = ComissaoEspecie(daOrdem("Código Assessor")->asString());

    // The order of the list decides which message appears when several fields are missing, because
    // the first empty one ends the check.
    const std::pair<const char *, const char *> obrigatorios[] = {
        {"CODIGO_RACA", "ATENÇÃO: Raça não informada! "},
        {"Código", "ATENÇÃO: Espécie não informada! "},
        {"Quantidade", "ATENÇÃO: Quantidade não informada! "},
        {"Média de Peso", "ATENÇÃO: Média de peso não informada! "},
        {"Valor Arroba", "ATENÇÃO: Valor unitário não informado! "}};
    for (const auto &[nome, texto] : obrigatorios)
        if (vazio(item, nome))
            recusa(QString::fromUtf8(texto));

    if (BuscaCampo(QStringLiteral("KELMO_PEC.RACA"), QStringLiteral("ID_RACA"), QStringLiteral("CODIGO_RACA"),
                   campo("CODIGO_RACA")->asString().trimmed()).isNull())
        recusa(QStringLiteral("Atenção: Raça não cadastrada!"));
    const qint64 especie = campo("Código")->asInteger();
    if (BuscaCampo(QStringLiteral("KELMO_PEC.ESPECIE_GADO"), QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("ID_ESPECIE_GADO"),
                   especie).isNull())
        recusa(QStringLiteral("Atenção: Espécie não cadastrada!"));

    const bool novo = item.state() == db::DataSetState::Insert;
    // For a new item the old value is not used to decide anything, as novo already forces both
    // species checks.
    const qint64 especieAnterior = campo("Código")->oldValue().toLongLong();
    // An order may hold a species only once. If item 20 changes from species 5 to 7 while item 21
    // already has 7, the count is 1 and the post is refused. An edit that keeps its species skips
    // the query.
    if (novo || especieAnterior != especie) {
        auto q = comandos::abre(QStringLiteral("SELECT COUNT(*) FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO\n"
                                         " WHERE ID_ORDEM_COMPRA_GADO = :ORDEM AND ID_ESPECIE_GADO = :ESPECIE\n"
                                         "   AND ID_ITEM_ORDEM_COMPRA_GADO <> :ITEM"),
                          {{"ORDEM", campo("ID_ORDEM_COMPRA_GADO")->value()}, {"ESPECIE", especie},
                           {"ITEM", campo("ID_ITEM_ORDEM_COMPRA_GADO")->value()}});
        if (q->field(0)->asInteger() > 0) {
            ui::dialogs().showError(QStringLiteral("Atenção: A espécie informada já foi cadastrada para esta ordem de compra."));
            throw db::SilentAbort();
        }
    }

    // The user works with the breed code while the table stores the breed id; the lookup above has
    // already shown that the code exists.
    campo("ID_RACA")->setValue(BuscaCampo(QStringLiteral("KELMO_PEC.RACA"), QStringLiteral("ID_RACA"), QStringLiteral("CODIGO_RACA"),
                                          campo("CODIGO_RACA")->asString().trimmed()));

    auto pauta = comandos::abre(QStringLiteral("SELECT DISTINCT P.VALOR FROM KELMO_PEC.PAUTA_COMPRA_GADO P\n"
                                         "  JOIN KELMO_MAT.ESTADO E ON E.UF = P.UF\n"
                                         " WHERE P.UF = :UF AND P.ID_ESPECIE_GADO = :ESPECIE"),
                          {{"UF", daOrdem("UF")->value()}, {"ESPECIE", especie}});
    // With no schedule price for the state and species, the item keeps the value it has.
    if (!pauta->isEmpty())
        campo("Valor Pauta")->setValue(pauta->field(0)->value());

    situacaoPreco(item);

    // Both callbacks are optional, so each is tested before it is called. While the order is being
    // released for billing no justification is demanded.
    if (m_ctx.justificativaExigida && m_ctx.justificativaExigida()
        && !(m_ctx.liberandoFaturamento && m_ctx.liberandoFaturamento()) && vazio(item, "JUSTIFICATIVA"))
        recusa(QStringLiteral("É necessário informar uma Justificativa para a inclusão do item!"));

    auto classificacao = comandos::abre(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.classificacao_pesagem\n"
                                                 " WHERE id_especie_gado = :ESPECIE AND codigo_empresa = :EMPRESA"),
                                  {{"ESPECIE", especie}, {"EMPRESA", daOrdem("Empresa")->value()}});
    if (classificacao->field(0)->asInteger() == 0)
        recusa(QStringLiteral("Atenção! Não existe classificação pesagem para a Espécie Informada!"));

    // Only an empty rate is filled in, so a rate entered by hand is kept, even 0.
    if (comissao.utiliza == 1 && campo("ALIQUOTA_COMISSAO")->isNull())
        campo("ALIQUOTA_COMISSAO")->setValue(aliquotaComissaoEspecie(comissao.idEspecieComissao, int(especie)));

    // The previous species is read now, while the field still knows its old value, and stays null
    // for a new item to tell aplicaItem that there is nothing to remove.
    if (controlaDesconto() && (novo || especieAnterior != especie))
        m_descontos.push_back({campo("ID_ITEM_ORDEM_COMPRA_GADO")->value(), campo("ID_ORDEM_COMPRA_GADO")->value(),
                               daOrdem("Empresa")->value(), especie, novo ? QVariant() : campo("Código")->oldValue()});
}

// The parameter chooses the rule: 2 compares the price with the order's origination price table, 1
// with the quota, and any other value leaves the situation as it is and only refreshes its
// description.
void OrdemCompraItens::situacaoPreco(db::DataSet &item)
{
    auto campo = [&item](const char *nome) { return item.fieldByName(QString::fromUtf8(nome)); };
    const qint64 validar = parametroCompra("VALIDAR_COTA_OC")->asInteger();
    const double preco = campo("Valor Arroba")->asFloat();
    if (validar == 2) {
        const QVariant tabela = daOrdem("ID_PRECO_ORIGINACAO")->value();
        auto q = comandos::abre(QStringLiteral("SELECT valor_base, valor_margem_negociacao FROM kelmo_pec.preco_originacao_item\n"
                                         " WHERE id_preco_originacao = :TABELA AND id_especie_gado = :ESPECIE"),
                          {{"TABELA", tabela}, {"ESPECIE", campo("Código")->value()}});
        if (q->isEmpty())
            recusa(QStringLiteral("Atenção! Espécie ") + campo("Código")->asString() + QStringLiteral("-")
                   + campo("Espécie do Gado")->asString() + QStringLiteral(" não localizada na Tabela de Preço Originação ")
                   + daOrdem("ID_PRECO_ORIGINACAO")->asString() + QStringLiteral(" - ")
                   + BuscaCampo(QStringLiteral("kelmo_pec.preco_originacao"), QStringLiteral("descricao"),
                                QStringLiteral("id_preco_originacao"), tabela).toString());
        const double base = q->field(0)->asFloat();
        const double margem = q->field(1)->asFloat();
        // With a base of 300 and a margin of 10, a price of 300 gives "PO", 305 and 310 give "DM",
        // and 312 gives "AM". Both limits are inclusive, and a price above the margin is marked
        // but not refused.
        const char *situacao = base >= preco ? "PO" : base + margem >= preco ? "DM" : "AM";
        const char *texto = base >= preco ? "Preço Ok" : base + margem >= preco ? "Preço Dentro da Margem" : "Preço Acima da Margem";
        campo("SITUACAO")->setValue(QString::fromUtf8(situacao));
        campo("DESCRICAO_SITUACAO")->setValue(QString::fromUtf8(texto));
        // Leaves before the last line, where descricaoSituacao would describe all three of these
        // situations as awaiting release.
        return;
    }
    if (validar == 1) {
        const QuotaItem q = quotaDoItem(item);
        // This check reads the quota without a lock, so that nobody is blocked while the item is
        // still being edited; the locked check follows in confirmaQuota.
        const cota::Situacao s = cota::situacaoItem(q.metodo, q.formaPagamento, preco,
                                                    cota::valorCota(q.data, q.empresa, q.uf, q.especie),
                                                    cota::liberacaoCota(q.empresa, q.ordem, q.especie, q.formaPagamento, q.data));
        if (!s.recusa.isEmpty())
            recusa(s.recusa);
        campo("SITUACAO")->setValue(s.situacao);
        m_quota = q;
    }
    campo("DESCRICAO_SITUACAO")->setValue(QString::fromUtf8(descricaoSituacao(campo("SITUACAO")->asString())));
}

// Recalculates the commission of every item when the order's advisor changes. assessorAnterior is
// both input and output: it holds the advisor of the last recalculation, and a call with the same
// one changes no item.
void OrdemCompraItens::AtualizaComissaoItens(int &assessorAnterior)
{
    const QString assessor = daOrdem("Código Assessor")->asString();
    const TComissaoEspecie comissao = ComissaoEspecie(assessor);
    db::Query *q = Q_Item_Ordem_Compra_Gado;
    m_comissaoVisivel = comissao.utiliza == 1;
    if (q->isActive())
        q->fieldByName(QStringLiteral("ALIQUOTA_COMISSAO"))->visible = m_comissaoVisivel;
    const bool modificacao = daOrdem("Situação")->asString() == u"FE" && daOrdem("ID_MODIFICA_OC")->asInteger() > 0;
    // Since the negotiated species check must be 0 here, habilitaBotaoInclui can only have
    // returned true through quota validation with the value 1.
    const bool extensao = habilitaBotaoInclui() && m_ctx.parametros->isActive()
        && m_ctx.parametros->fieldByName(QStringLiteral("VALIDAR_ESPECIE_NEGOCIADA_OC"))->asInteger() == 0;
    // The previous advisor stays unchanged on this exit, so a change made while the items are
    // closed or empty is still noticed by a later call.
    if (!(modificacao || extensao) || assessor.trimmed().toInt() == assessorAnterior || !q->isActive() || q->isEmpty())
        return;
    assessorAnterior = assessor.trimmed().toInt();
    for (q->first(); !q->eof(); q->next()) {
        q->edit();
        q->fieldByName(QStringLiteral("ALIQUOTA_COMISSAO"))->setValue(
            comissao.utiliza == 1
                ? aliquotaComissaoEspecie(comissao.idEspecieComissao, int(q->fieldByName(QStringLiteral("Código"))->asInteger()))
                : 0.0);
        q->post();
        // Applied inside the loop because the next post clears m_quota and m_descontos; posting
        // all items first would leave only the notes of the last one. Each post also runs the full
        // validaItem, so an item can be refused here although only its commission changed.
        q->applyUpdates();
        q->commitUpdates();
    }
}

void OrdemCompraItens::CalculaTotais()
{
    // ICMS and Funrural per group of state rate, property rate and schedule discount
    auto q = comandos::abre(QStringLiteral(
                          "SELECT NVL(SUM(valor_total), 0), NVL(SUM(valor_pauta), 0), NVL(SUM(cabecas), 0),\n"
                          "       NVL(SUM(ROUND(valor_pauta * aliquota_icms_gado / 100 * DECODE(desconto_icms, 0, 1, desconto_icms / 100), 2)), 0),\n"
                          "       NVL(SUM(ROUND(valor_pauta * aliquota_funrural / 100, 2)), 0)\n"
                          "  FROM (SELECT ES.ALIQUOTA_ICMS_GADO aliquota_icms_gado, PR.ALIQUOTA_FUNRURAL aliquota_funrural,\n"
                          "               P.DESCONTO_ICMS desconto_icms,\n"
                          "               SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE) valor_total,\n"
                          "               SUM(I.QUANTIDADE * NVL(P.VALOR, NVL(I.VALOR_PAUTA, 0))) valor_pauta,\n"
                          "               SUM(I.QUANTIDADE) cabecas\n"
                          "          FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO I\n"
                          "          JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = I.ID_ORDEM_COMPRA_GADO\n"
                          "          LEFT JOIN KELMO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
                          "          LEFT JOIN KELMO_MAT.ESTADO ES ON ES.UF = :UF\n"
                          "          LEFT JOIN KELMO_PEC.PAUTA_COMPRA_GADO P ON P.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO AND P.UF = :UF\n"
                          "         WHERE I.ID_ORDEM_COMPRA_GADO = :ORDEM\n"
                          "         GROUP BY ES.ALIQUOTA_ICMS_GADO, PR.ALIQUOTA_FUNRURAL, P.DESCONTO_ICMS) T"),
                      {{"ORDEM", daOrdem("Número Ordem Compra")->value()}, {"UF", daOrdem("UF")->value()}});
    db::DataSet &row = *m_ctx.ordem;
    // Fields can be set only while the row is being edited, and a row already in edit or insert
    // must not be put into edit again.
    if (row.state() != db::DataSetState::Edit && row.state() != db::DataSetState::Insert)
        row.edit();
    // Only the amounts carry the taxes; the rate fields are set to 0, so the amounts cannot be
    // worked out again from the order row.
    daOrdem("ALIQUOTA_FUNRURAL")->setValue(0);
    daOrdem("VALOR_FUNRURAL")->setValue(q->field(4)->value());
    daOrdem("ALIQUOTA_ICMS")->setValue(0);
    daOrdem("REDUCAO_ICMS")->setValue(0);
    daOrdem("VALOR_ICMS")->setValue(q->field(3)->value());
    // The result columns are read by position and not in the order of the select list, so a column
    // added to the query must not shift the existing ones.
    daOrdem("Valor Total")->setValue(q->field(0)->value());
    daOrdem("CABECA")->setValue(q->field(2)->value());
    daOrdem("TOTAL_PAUTA")->setValue(q->field(1)->value());
}
