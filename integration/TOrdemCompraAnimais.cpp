/*
 * Reads one cattle purchase order with three queries that share the order's id, writes it as a
 * JSON document and hands that document to TConexao for sending. The order's own row goes under
 * "dados", with its payment terms and items nested inside as arrays. Posting first asks whether
 * the resource is enabled, so a disabled webhook runs none of the three queries. Failures while
 * building or sending come back as text, and two scope guards report how far the delivery got.
 */
#include "integration/TOrdemCompraAnimais.h"

#include "integration/DataSetJson.h"
#include "integration/TConexao.h"
#include "platform/db/Query.h"
#include "platform/http/JsonWriter.h"

#include <QScopeGuard>
#include <memory>

const QString TOrdemCompraAnimais::nomeApi = QStringLiteral("KorvantaWebhooks");
const QString TOrdemCompraAnimais::nomeRecurso = QStringLiteral("OrdemCompraAnimais");

namespace {

// Of several monitoring requests of an order the latest number counts.
const char *const kDados =
    "SELECT o.codigo_empresa,\n"
    "       o.id_ordem_compra_gado || '' documento,\n"
    "       e.cpf_cnpj cnpj,\n"
    "       o.id_propriedade_rural,\n"
    "       o.data_emissao,\n"
    "       o.data_embarque,\n"
    "       o.data_abate,\n"
    "       o.tipo_abate,\n"
    "       NVL(o.rastreado, 0) rastreado,\n"
    "       d.id_destino_abate id_procedencia,\n"
    "       o.peso_morto,\n"
    "       o.pesar_balanca pesar_balancao,\n"
    "       o.funrural_livre,\n"
    "       m.id_monitoramento\n"
    "  FROM kelmo_pec.ordem_compra_gado o\n"
    "  JOIN kelmo_pec.parametros p ON p.codigo_empresa = o.codigo_empresa\n"
    "  LEFT JOIN kelmo_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario\n"
    "  LEFT JOIN kelmo_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate\n"
    "  LEFT JOIN (SELECT id_ordem_compra_gado, MAX(id_monitoramento) id_monitoramento\n"
    "               FROM kelmo_pec.ordem_compra_monitoramento\n"
    "              GROUP BY id_ordem_compra_gado) m ON m.id_ordem_compra_gado = o.id_ordem_compra_gado\n"
    " WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO";

// The second sort key keeps the array in a steady order when several payments fall on one date.
const char *const kFormasPagamento =
    "SELECT f.codigo_forma_pagamento,\n"
    "       f.sequencial_especie_titulo codigo_especie_titulo,\n"
    "       f.data data_pagamento,\n"
    "       f.porcentagem\n"
    "  FROM kelmo_pec.forma_pagamento_ordem_compra f\n"
    " WHERE f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO\n"
    " ORDER BY f.data, f.codigo_forma_pagamento";

// The total is worked out here: 10 head averaging 18.5 at 300.00 give 55500.00. A null weight,
// price or quantity makes the total null. The inner join drops an item whose species has no row in
// especie_gado.
const char *const kItens =
    "SELECT i.id_raca,\n"
    "       g.codigo_material_recebimento codigo_produto,\n"
    "       i.quantidade,\n"
    "       i.peso_medio media_peso,\n"
    "       i.valor_arroba valor_unitario,\n"
    "       ROUND(i.peso_medio * i.valor_arroba * i.quantidade, 2) valor_total\n"
    "  FROM kelmo_pec.item_ordem_compra_gado i\n"
    "  JOIN kelmo_pec.especie_gado g ON g.id_especie_gado = i.id_especie_gado\n"
    " WHERE i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO\n"
    " ORDER BY g.codigo_material_recebimento, i.id_raca, i.quantidade";

// The SQL must contain the parameter ID_ORDEM_COMPRA_GADO. The query comes back already open and
// belongs to the caller.
std::unique_ptr<db::Query> abre(const char *sql, qint64 id)
{
    auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    q->setSql(QString::fromUtf8(sql));
    q->paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(id);
    q->open();
    return q;
}

} // namespace

QByteArray TOrdemCompraAnimais::MontaDocumento(const QString &AId_OrdemCompraAnimais, const QString &operacao)
{
    bool numero = false;
    // " 123 " is trimmed and gives 123; "12a" leaves numero false, and the queries then look for
    // order 0.
    const qint64 id = AId_OrdemCompraAnimais.trimmed().toLongLong(&numero);
    const auto dados = abre(kDados, numero ? id : 0);
    // Checked before the other two queries are opened, so an unknown order stops after one
    // statement.
    if (dados->isEmpty())
        throw db::Error(QStringLiteral("Ordem de Compra Animais não foi encontrada, Verifique."));
    const auto formas = abre(kFormasPagamento, numero ? id : 0);
    const auto itens = abre(kItens, numero ? id : 0);

    http::JsonWriter w;
    w.beginObject().member("documento", "OrdemCompraAnimais").member("operacao", operacao).key("id_integracao");
    // the caller's own characters, when they form a JSON number
    if (http::JsonWriter::isNumber(AId_OrdemCompraAnimais.toUtf8()))
        w.rawNumber(AId_OrdemCompraAnimais.toUtf8());
    else
        w.value(id);
    w.key("dados").beginObject();
    DataSetJson::writeMembers(w, *dados);
    // Without payment terms the key is left out altogether, not written as an empty array; the
    // items below follow the same rule.
    if (!formas->isEmpty()) {
        w.key("forma_pagamento").beginArray();
        DataSetJson::writeRows(w, *formas);
        w.endArray();
    }
    if (!itens->isEmpty()) {
        w.key("itens").beginArray();
        DataSetJson::writeRows(w, *itens);
        w.endArray();
    }
    // The first call closes "dados", the second the whole document.
    w.endObject().endObject();
    return w.text();
}

QString TOrdemCompraAnimais::Post_OrdemCompraAnimais(const QString &AId_OrdemCompraAnimais, const QString &AOperacao,
                                                     const QString &AJsonRetorno, TConexao::Entrega *entrega)
{
    TConexao::Entrega ate = TConexao::Entrega::NaoEnviada;
    // Declared outside the try block, so it runs on each way out, the catch included, and copies
    // the final state to the caller.
    const auto informa = qScopeGuard([&] {
        if (entrega)
            *entrega = ate;
    });
    try {
        // Built inside the try block, so a failure to connect also ends as returned text.
        TConexao conexao;
        if (!conexao.RecursoHabilitado(nomeApi, nomeRecurso))
            return QStringLiteral("OK");
        // If this throws, the guard below does not exist yet and the state stays NaoEnviada.
        const QByteArray documento = MontaDocumento(AId_OrdemCompraAnimais, TConexao::RetornaOperacao(AOperacao));
        const QString servico = conexao.RetornaNomeServico(nomeApi, nomeRecurso);
        int status = 0;
        // always a POST; the log records the operation of AOperacao
        const auto segue = qScopeGuard([&] { ate = conexao.ultimaEntrega(); });
        return conexao.RequestJson(nomeApi, QStringLiteral("I"), servico, AId_OrdemCompraAnimais, documento, status,
                                   AOperacao, AJsonRetorno);
    } catch (const std::exception &e) {
        // The caller tells failure from success by comparing the text with "OK".
        return QString::fromUtf8(e.what());
    }
}
