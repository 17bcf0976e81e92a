/*
 * Keeps the payment rows of a cattle order: it loads them, checks each one before it posts and
 * works out instalment values from the order's total. Choosing a payment code fills the row's
 * type, days and due date; beforePost then refuses a wrong share, date, title kind or number of
 * days, and afterPost writes the cached row and reloads the list. A refusal shows its message and
 * throws db::SilentAbort, which stops the post. The surrounding window is reached through
 * callbacks in m_ctx, each tested before it is called, whereas the order's row is read without a
 * test and must be there.
 */
#include "purchase_orders/payments/OrdemCompraFormaPagamento.h"
#include "purchase_orders/cash/AlcadaCompraDiaria.h"
#include "purchase_orders/order/Comandos.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"

namespace {

// The accented aliases are the field names used throughout this code and the parameter names of
// the insert and update. CAIXA_DISPONIVEL is looked up for the row's date at each opening, 0 when
// the day has none, while STATUS_CX compares the two values stored in the row: an instalment of
// 500 against a stored 400 gives 'Excedido'. The left joins keep rows whose payment code or title
// kind is not found.
const char *const sqlFormaPagamento =
    "SELECT /*PRG# 3362*/ P.CODIGO_FORMA_PAGAMENTO \"Código\", F.DESCRICAO \"Descrição\", P.DATA \"Data\",\n"
    "       P.PORCENTAGEM \"Percentual\", P.ID_FORMA_PAGAMEN_ORDEM_COMPRA, P.ID_ORDEM_COMPRA_GADO,\n"
    "       P.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE ESPECIE_TITULO, P.FORMA_PAGAMENTO, F.DIAS,\n"
    "       DECODE(P.FORMA_PAGAMENTO, 'VI', 'A Vista', 'PR', 'A Prazo') DESCRICAO_FORMA_PAGAMENTO,\n"
    "       NVL(P.VALOR_PARCELA, 0) VALOR_PARCELA,\n"
    "       NVL((SELECT MAX(A.CAIXA_DISPONIVEL) FROM KELMO_PEC.ALCADA_COMPRA_DIARIA A\n"
    "             WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.DATA = P.DATA), 0) CAIXA_DISPONIVEL,\n"
    "       CASE WHEN NVL(P.VALOR_PARCELA, 0) <= NVL(P.CAIXA_DISPONIVEL, 0) THEN 'OK' ELSE 'Excedido' END STATUS_CX\n"
    "  FROM KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA P\n"
    "  LEFT JOIN KELMO_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = P.CODIGO_FORMA_PAGAMENTO\n"
    "  LEFT JOIN KELMO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_TITULO\n"
    " WHERE P.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    " ORDER BY P.DATA";

const QString msgSoma = QStringLiteral("Soma do Percentual não deve ultrapassar 100%");
const QString msgDataAbate = QStringLiteral("A Data do Pagamento não pode ser menor do que a Data do Abate !");

// Does not return, so the code after a call can rely on the condition having passed.
[[noreturn]] void recusa(const QString &texto)
{
    ui::dialogs().showWarning(texto);
    throw db::SilentAbort();
}

using comandos::consulta;
using comandos::reabre;

} // namespace

// pesquisaFormaPagamento() asks for column 1 and treats the answer as the payment code, so the
// code has to stay first.
const char *const OrdemCompraFormaPagamento::sqlPesquisaFormaPagamento =
    " select codigo_forma_pagamento \"Código\", descricao \"Descrição\", data \"Data\", dias \"Dias\", tipo \"Tipo\" "
    " from kelmo_mat.forma_pagamento  order by 2";
// Here the wanted value is the second column, CODIGO_ESPECIE, which is why pesquisaEspecie()
// passes 2. The sequence number is read afterwards by that code.
const char *const OrdemCompraFormaPagamento::sqlPesquisaEspecie =
    " SELECT SEQUENCIAL_ESPECIE_TITULO \"Sequência\", CODIGO_ESPECIE \"Código\", DESCRICAO \"Descrição\" "
    " from KELMO_FIN.ESPECIE_TITULO  order by 2";

// somaGravada is the order's total as stored, the edited row's old share included, and anterior is
// that old share, taken out again. With 40 and 60 stored, changing 60 to 50 gives 10000 - 6000 +
// 5000 = 9000 and passes; changing it to 70 gives 11000 and is refused. An empty, zero or negative
// share is refused before that.
void OrdemCompraFormaPagamento::verificaPercentual(const db::Field *percentual, double somaGravada, double anterior)
{
    const double valor = percentual->asFloat();
    if (percentual->isNull() || valor <= 0)
        recusa(QStringLiteral("Atenção, Percentual é um campo necessário"));
    // Tested on the unrounded value: 100.004 is refused here, although in hundredths it would
    // round to exactly 10000.
    if (valor > 100)
        recusa(msgSoma);
    // compared in hundredths: the stored shares carry no more than that and a float sum would
    // refuse 40 + 60 as just over 100
    auto centesimos = [](double v) { return qRound64(v * 100); };
    if (centesimos(somaGravada) - centesimos(anterior) + centesimos(valor) > 10000)
        recusa(msgSoma);
}

// A due date on the slaughter day itself passes. If either date is missing there is nothing to
// compare and the row is let through.
void OrdemCompraFormaPagamento::verificaVencimento(const QDate &abate, const QDate &vencimento)
{
    if (abate.isValid() && vencimento.isValid() && vencimento < abate)
        recusa(msgDataAbate);
}

// Only sets up queries, update statements and hooks; the methods below do the opening. The hooks
// capture this and read m_ctx when they fire, not now.
OrdemCompraFormaPagamento::OrdemCompraFormaPagamento(Contexto contexto, QObject *parent)
    : QObject(parent), m_ctx(std::move(contexto))
{
    Q_Forma_Pagamento = consulta(this, "Q_Forma_Pagamento", sqlFormaPagamento);
    // Sums the table and not the cached rows, so during a post it still holds the edited row's
    // former share.
    Q_Porcentagem = consulta(this, "Q_Porcentagem",
                             "SELECT /*PRG# 3362*/ SUM(PORCENTAGEM) TOTAL FROM KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA\n"
                             " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
    // Finds a closed and not cancelled settlement for the lot. One row is enough for beforePost to
    // refuse any change.
    Q_Consulta_Acerto = consulta(this, "Q_Consulta_Acerto",
                                 "SELECT /*PRG# 3362*/ a.encerrado FROM kelmo_pec.acerto a\n"
                                 "  JOIN kelmo_pec.acerto_lote l ON l.id_acerto = a.id_acerto\n"
                                 " WHERE l.id_lote_abate = :id_lote_abate AND a.encerrado = 1 AND a.cancelado = 0");
    Q_FormaPagamentoCodigo = consulta(this, "Q_FormaPagamentoCodigo",
                                      "SELECT codigo_forma_pagamento, descricao, data, dias, tipo FROM kelmo_mat.forma_pagamento\n"
                                      " WHERE codigo_forma_pagamento = :codigo");
    Q_Especie = consulta(this, "Q_Especie",
                         "SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO FROM KELMO_FIN.ESPECIE_TITULO\n"
                         " WHERE CODIGO_ESPECIE = :codigo");
    // Two sub-selects on DUAL give one row even when neither setting exists; a missing one comes
    // back as null, which verificaDiasMinimos tells apart from 0.
    Q_DiasMinimos = consulta(this, "Q_DiasMinimos",
                             "SELECT (SELECT p.dias_minimo_vencimento FROM kelmo_fin.parametros p WHERE p.codigo_empresa = :empresa) dias_padrao,\n"
                             "       (SELECT e.dias_minimo_vencimento FROM kelmo_fin.parametros_empenho e\n"
                             "         WHERE e.codigo_empresa = :empresa AND e.conta_contabil = :conta) dias_conta\n"
                             "  FROM DUAL");
    Qr_OrdemComprasGuia = consulta(
        this, "Qr_OrdemComprasGuia",
        "SELECT /*PRG# 3362*/ NE.CODIGO_EMPRESA, NE.NOTA_ENTRADA, EN.CODIGO_ENTIDADE CODIGO_PECUARISTA, TRIM(EN.NOME) NOME_PECUARISTA,\n"
        "       EN.UF, TRUNC(O.CODIGO_NATUREZA_OPERACAO) CFOP, NE.VALOR_ICMS, NE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA,\n"
        "       NE.ID_NOTA_FISCAL, O.ID_ORDEM_COMPRA_GUIA_REC_ICMS, O.ID_ORDEM_COMPRA_GADO, O.SEQUENCIAL_NOTA_ENTRADA,\n"
        "       O.CODIGO_NATUREZA_OPERACAO, O.NUMERO_GUIA, O.VALOR_PAGAMENTO, O.FRETE, O.ICMS_PAUTA, O.TAXA, O.APROVEITAMENTO\n"
        "  FROM KELMO_PEC.ORDEM_COMPRA_GUIA_REC_ICMS O\n"
        "  JOIN KELMO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA\n"
        "  JOIN KELMO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n"
        "  LEFT JOIN KELMO_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
        "  JOIN KELMO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = FO.ID_ENTIDADE\n"
        " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
        " ORDER BY NE.NOTA_ENTRADA");
    Qr_OrdemComprasGuia->readOnly = true;
    Qr_OrdemComprasGuia->afterOpen = [](db::DataSet &set) {
        for (const char *nome : {"VALOR_ICMS", "VALOR_PAGAMENTO", "FRETE", "ICMS_PAUTA", "TAXA", "APROVEITAMENTO"})
            set.fieldByName(QLatin1String(nome))->displayFormat = QStringLiteral("##,###,##0.00");
    };

    DS_Forma_Pagamento = comandos::fonte(this, "DS_Forma_Pagamento", Q_Forma_Pagamento);
    DS_OrdemComprasGuia = comandos::fonte(this, "DS_OrdemComprasGuia", Qr_OrdemComprasGuia);

    // The parameters carry the field names of the select, accents included, so renaming an alias
    // there means renaming it here.
    UpdForma_Pagamento.insertSql = {QStringLiteral(
        "INSERT INTO KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, ID_FORMA_PAGAMEN_ORDEM_COMPRA,\n"
        "       ID_ORDEM_COMPRA_GADO, SEQUENCIAL_ESPECIE_TITULO, FORMA_PAGAMENTO, DATA, VALOR_PARCELA, CAIXA_DISPONIVEL)\n"
        "VALUES (:Código, :Percentual, :ID_FORMA_PAGAMEN_ORDEM_COMPRA, :ID_ORDEM_COMPRA_GADO, :SEQUENCIAL_ESPECIE_TITULO,\n"
        "        :FORMA_PAGAMENTO, :Data, :VALOR_PARCELA, :CAIXA_DISPONIVEL)")};
    // The row is found by the key as it was read (OLD_), not by the value the field holds now.
    UpdForma_Pagamento.modifySql = {QStringLiteral(
        "UPDATE KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET CODIGO_FORMA_PAGAMENTO = :Código, PORCENTAGEM = :Percentual,\n"
        "       ID_FORMA_PAGAMEN_ORDEM_COMPRA = :ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO,\n"
        "       SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, FORMA_PAGAMENTO = :FORMA_PAGAMENTO, DATA = :Data,\n"
        "       VALOR_PARCELA = :VALOR_PARCELA, CAIXA_DISPONIVEL = :CAIXA_DISPONIVEL\n"
        " WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :OLD_ID_FORMA_PAGAMEN_ORDEM_COMPRA")};
    UpdForma_Pagamento.deleteSql = {QStringLiteral(
        "DELETE FROM KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :OLD_ID_FORMA_PAGAMEN_ORDEM_COMPRA")};
    // With cached updates a post or a delete changes only the memory copy. afterPost and exclui()
    // are the places that write it to the table.
    Q_Forma_Pagamento->cachedUpdates = true;
    Q_Forma_Pagamento->updateObject = &UpdForma_Pagamento;
    // Setting the company here covers every way the list is opened, including the plain close and
    // open pairs; abre() itself passes only the order.
    Q_Forma_Pagamento->beforeOpen = [this](db::DataSet &) {
        Q_Forma_Pagamento->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(daOrdem("Empresa")->value());
    };
    Q_Forma_Pagamento->afterOpen = [](db::DataSet &set) {
        set.fieldByName(QStringLiteral("Data"))->displayFormat = QStringLiteral("dd/mm/yyyy");
        set.fieldByName(QStringLiteral("Percentual"))->displayFormat = QStringLiteral("##,###,##0.00%");
        for (const char *nome : {"VALOR_PARCELA", "CAIXA_DISPONIVEL"})
            set.fieldByName(QLatin1String(nome))->displayFormat = QStringLiteral("##,###,##0.00");
    };
    // An empty list is read again just before a row goes in. The reopening passes through
    // beforeOpen, so the company is set anew.
    Q_Forma_Pagamento->beforeInsert = [this](db::DataSet &set) {
        if (set.isActive() && set.isEmpty()) {
            set.close();
            set.open();
        }
    };
    Q_Forma_Pagamento->afterInsert = [this](db::DataSet &set) { afterInsert(set); };
    Q_Forma_Pagamento->beforePost = [this](db::DataSet &set) { beforePost(set); };
    Q_Forma_Pagamento->afterPost = [this](db::DataSet &set) { afterPost(set); };
}

// The order's row must be present: the pointer is used without a test.
db::Field *OrdemCompraFormaPagamento::daOrdem(const char *nome) const
{
    return m_ctx.ordem->fieldByName(QString::fromUtf8(nome));
}

db::Field *OrdemCompraFormaPagamento::campo(const char *nome) const
{
    return Q_Forma_Pagamento->fieldByName(QString::fromUtf8(nome));
}

QVariant OrdemCompraFormaPagamento::ordemId() const
{
    return daOrdem("Número Ordem Compra")->value();
}

// The company given by the context comes first; the order's own is used when there is no callback
// or it answers null.
QVariant OrdemCompraFormaPagamento::empresaLinha() const
{
    const QVariant linha = m_ctx.empresaLinha ? m_ctx.empresaLinha() : QVariant();
    return db::isNull(linha) ? daOrdem("Empresa")->value() : linha;
}

void OrdemCompraFormaPagamento::abre()
{
    reabre(Q_Forma_Pagamento, {{"ID_ORDEM_COMPRA_GADO", ordemId()}});
}

void OrdemCompraFormaPagamento::abreGuias()
{
    reabre(Qr_OrdemComprasGuia, {{"ID_ORDEM_COMPRA_GADO", ordemId()}});
}

// A row still without a payment code is left in edit and not posted. A post from here runs all the
// checks of beforePost and may throw.
void OrdemCompraFormaPagamento::gravaPendente()
{
    const db::DataSetState s = Q_Forma_Pagamento->state();
    if (Q_Forma_Pagamento->isActive() && (s == db::DataSetState::Edit || s == db::DataSetState::Insert) && !campo("Código")->isNull())
        Q_Forma_Pagamento->post();
}

void OrdemCompraFormaPagamento::inclui()
{
    if (m_ctx.verificaSituacao && !m_ctx.verificaSituacao())
        return;
    // An order that is itself still being inserted is saved first, because afterInsert copies its
    // number into the new payment row.
    if (m_ctx.ordem->state() == db::DataSetState::Insert) {
        if (m_ctx.gravaOrdem)
            m_ctx.gravaOrdem();
    }
    Q_Forma_Pagamento->append();
}

void OrdemCompraFormaPagamento::exclui()
{
    if (m_ctx.verificaSituacao && !m_ctx.verificaSituacao())
        return;
    // Removes the row from the cached list only; the DELETE runs in applyUpdates(), and
    // commitUpdates() then clears the cache.
    Q_Forma_Pagamento->deleteRecord();
    try {
        Q_Forma_Pagamento->applyUpdates();
    } catch (...) {
        Q_Forma_Pagamento->cancelUpdates();                 // the row comes back: nothing was removed
        throw;
    }
    Q_Forma_Pagamento->commitUpdates();
}

// The key is taken from the sequence as soon as the row is created, so it is known before the
// insert is written. The two amounts start at 0 until the instalment is worked out.
void OrdemCompraFormaPagamento::afterInsert(db::DataSet &set)
{
    set.fieldByName(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"))
        ->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_PEC.SQ_FORMA_PAGAMENTO_COMPRA"))));
    set.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->setValue(ordemId());
    set.fieldByName(QStringLiteral("VALOR_PARCELA"))->setValue(0);
    set.fieldByName(QStringLiteral("CAIXA_DISPONIVEL"))->setValue(0);
}

void OrdemCompraFormaPagamento::garanteEdicao()
{
    const db::DataSetState s = Q_Forma_Pagamento->state();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert)
        Q_Forma_Pagamento->edit();
}

// Fills the row from a payment code, typed or looked up. An unknown code is not refused here: the
// row gets code 0, 0 days and an empty description and type. recalculaParcela lets the caller
// leave out the instalment's recalculation.
void OrdemCompraFormaPagamento::formaPagamentoEscolhida(const QVariant &codigo, bool recalculaParcela)
{
    reabre(Q_FormaPagamentoCodigo, {{"codigo", codigo}});
    const bool existe = !Q_FormaPagamentoCodigo->isEmpty();
    auto lido = [&](const char *coluna) { return existe ? Q_FormaPagamentoCodigo->fieldByName(QLatin1String(coluna))->value() : QVariant(); };
    // Read before DIAS is overwritten below; the comparison that decides on the due date needs the
    // former value.
    const QVariant diasAnteriores = campo("DIAS")->value();
    garanteEdicao();
    const QString tipo = lido("tipo").toString();
    const qint64 dias = existe ? Q_FormaPagamentoCodigo->fieldByName(QStringLiteral("dias"))->asInteger() : 0;
    campo("Código")->setValue(existe ? lido("codigo_forma_pagamento") : QVariant(0));
    campo("Descrição")->setValue(lido("descricao"));
    campo("FORMA_PAGAMENTO")->setValue(tipo);
    campo("DIAS")->setValue(dias);
    if (tipo == QLatin1String("VI"))
        campo("DESCRICAO_FORMA_PAGAMENTO")->setValue(QStringLiteral("A Vista"));
    else if (tipo == QLatin1String("PR"))
        campo("DESCRICAO_FORMA_PAGAMENTO")->setValue(QStringLiteral("A Prazo"));

    // When ATIVA_ALCADA_COMPRA is 1 the due date is worked out here and closed to typing;
    // otherwise the user may change it. The context is told so that the grid can follow.
    const bool alcada = comandos::campo(m_ctx.parametros, "ATIVA_ALCADA_COMPRA").toInt() == 1;
    dataEditavel = !alcada;
    if (m_ctx.aplicaDataEditavel)
        m_ctx.aplicaDataEditavel(dataEditavel);

    // A date already in the row survives a change between two codes with the same number of days.
    // It is worked out again when it is empty or the days differ: slaughter on 10 March with 30
    // days gives 9 April.
    const bool mesmosDias = !db::isNull(diasAnteriores) && diasAnteriores.toLongLong() == dias;
    if (campo("Data")->isNull() || !mesmosDias) {
        const QDate abate = daOrdem("Data Abate")->asDateTime().date();
        // Without a valid slaughter date the due date is emptied, as there is no day to count
        // from.
        QVariant vencimento = abate.isValid() ? QVariant(QDateTime(abate.addDays(dias), QTime(0, 0))) : QVariant();
        // Under the purchase limit the counted day also goes through alcada::diaUtil for the row's
        // company, and its answer replaces the plain sum.
        if (alcada && abate.isValid())
            vencimento = QDateTime(alcada::diaUtil(empresaLinha(), abate.addDays(dias)), QTime(0, 0));
        campo("Data")->setValue(vencimento);
    }
    if (recalculaParcela && m_ctx.atualizaParcelaCaixa)
        m_ctx.atualizaParcelaCaixa();
}

void OrdemCompraFormaPagamento::pesquisaFormaPagamento()
{
    const QVariant escolhido = m_ctx.pesquisa ? m_ctx.pesquisa(QString::fromUtf8(sqlPesquisaFormaPagamento), 1, 2) : QVariant();
    if (!db::isNull(escolhido))
        formaPagamentoEscolhida(escolhido, true);
}

// An unknown code first writes 0 and an empty kind and only then refuses, so the row does not keep
// the previous kind under a failed choice.
void OrdemCompraFormaPagamento::especieEscolhida(const QString &codigo)
{
    reabre(Q_Especie, {{"codigo", codigo}});
    garanteEdicao();
    if (!Q_Especie->isEmpty()) {
        campo("SEQUENCIAL_ESPECIE_TITULO")->setValue(Q_Especie->fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->value());
        campo("ESPECIE_TITULO")->setValue(Q_Especie->fieldByName(QStringLiteral("CODIGO_ESPECIE"))->value());
    } else {
        campo("SEQUENCIAL_ESPECIE_TITULO")->setValue(0);
        campo("ESPECIE_TITULO")->setValue(QVariant());
    }
    if (campo("SEQUENCIAL_ESPECIE_TITULO")->asInteger() == 0)
        recusa(QStringLiteral("Atenção, Espécie é um campo necessário"));
}

void OrdemCompraFormaPagamento::pesquisaEspecie()
{
    const QVariant escolhido = m_ctx.pesquisa ? m_ctx.pesquisa(QString::fromUtf8(sqlPesquisaEspecie), 2, 3) : QVariant();
    if (!db::isNull(escolhido))
        especieEscolhida(escolhido.toString());
}

// anterior is the column just left. Leaving the date checks it against the slaughter day at once,
// before the post does; leaving the share or the code works the instalment out again.
void OrdemCompraFormaPagamento::colunaFocadaMudou(const QString &anterior)
{
    PercentualAnterior = Q_Forma_Pagamento->isEmpty() ? 0 : campo("Percentual")->asFloat();
    if (anterior == QLatin1String("Data")) {
        verificaVencimento(daOrdem("Data Abate")->asDateTime().date(), campo("Data")->asDateTime().date());
    } else if (anterior == QLatin1String("Percentual") || anterior == QLatin1String("Código")) {
        if (m_ctx.atualizaParcelaCaixa)
            m_ctx.atualizaParcelaCaixa();
    }
}

// The last gate before a row enters the cache. Each refusal throws, so the later steps run only on
// a row that passed the earlier ones.
void OrdemCompraFormaPagamento::beforePost(db::DataSet &set)
{
    // While the context reports a status update in progress, the row passes without any check or
    // recalculation.
    if (m_ctx.atualizandoSituacao && m_ctx.atualizandoSituacao())
        return;
    if (m_ctx.loteAtual) {
        reabre(Q_Consulta_Acerto, {{"id_lote_abate", m_ctx.loteAtual()}});
        if (!Q_Consulta_Acerto->isEmpty()) {
            // Cancelled before the refusal is thrown, so the list is not left in edit on a row
            // that can no longer be saved.
            set.cancel();
            recusa(QStringLiteral("Operação não Permitida!\nOrdem de Compra Faturada!"));
        }
    }
    if (!campo("Código")->isNull()) {
        reabre(Q_Porcentagem, {{"ID_ORDEM_COMPRA_GADO", ordemId()}});
        // the changed row's share as stored, which the sum holds: by the time the focus leaves the
        // cell the grid has already written the new share into the row, so PercentualAnterior
        // would take the sum against itself
        verificaPercentual(campo("Percentual"), Q_Porcentagem->fieldByName(QStringLiteral("TOTAL"))->asFloat(),
                           set.state() == db::DataSetState::Insert ? 0 : campo("Percentual")->oldValue().toDouble());
    }
    // The description chosen in the grid is turned back into the stored code. This has to precede
    // verificaDiasMinimos, which picks the account by that code. Any other text leaves the code as
    // it was.
    const QString descricao = campo("DESCRICAO_FORMA_PAGAMENTO")->asString();
    if (descricao == QLatin1String("A Vista"))
        campo("FORMA_PAGAMENTO")->setValue(QStringLiteral("VI"));
    else if (descricao == QLatin1String("A Prazo"))
        campo("FORMA_PAGAMENTO")->setValue(QStringLiteral("PR"));
    verificaVencimento(daOrdem("Data Abate")->asDateTime().date(), campo("Data")->asDateTime().date());
    if (campo("ESPECIE_TITULO")->isNull())
        recusa(QStringLiteral("Informe a espécie corretamente !"));
    verificaDiasMinimos(set);
    // Done last, while the row is still in edit, so that the instalment written belongs to the
    // share and date that were just checked.
    if (m_ctx.atualizaParcelaCaixa)
        m_ctx.atualizaParcelaCaixa();
}

// Finds the ledger account the purchase will be charged to and compares the payment's days with
// the minimum set for it. The account's own minimum replaces the company's default, even when it
// is lower.
void OrdemCompraFormaPagamento::verificaDiasMinimos(db::DataSet &)
{
    QVariant conta;
    // A transfer purchase takes its account from the company's parameters; any other takes it from
    // the configuration, one for 'VI' and one for everything else.
    if (daOrdem("COMPRA_TRANSFERENCIA")->asInteger() == 1)
        conta = BuscaCampo(QStringLiteral("KELMO_PEC.PARAMETROS"), QStringLiteral("EMPENHO_TRANSFERENCIA"),
                           QStringLiteral("CODIGO_EMPRESA"), daOrdem("Empresa")->value());
    else
        conta = LeConfiguracao(campo("FORMA_PAGAMENTO")->asString() == QLatin1String("VI") ? QStringLiteral("EMPENHO_A_VISTA")
                                                                                             : QStringLiteral("EMPENHO_A_PRAZO"));
    // With no account configured there is no minimum to apply, not even the company's default.
    if (db::isNull(conta))
        return;
    reabre(Q_DiasMinimos, {{"empresa", daOrdem("Empresa")->value()}, {"conta", conta}});
    db::Field *padrao = Q_DiasMinimos->fieldByName(QStringLiteral("dias_padrao"));
    db::Field *daConta = Q_DiasMinimos->fieldByName(QStringLiteral("dias_conta"));
    const qint64 dias = campo("DIAS")->asInteger();
    const QString titulo = m_ctx.titulo ? m_ctx.titulo() : QString();
    auto erro = [&](const QString &texto) {
        ui::dialogs().showError(QStringLiteral("A forma de pagamento nao será gravada!\r") + texto, titulo);
        throw db::SilentAbort();
    };
    // The default counts only when the account has no minimum. With a default of 28 and 21 days
    // the row is refused; had the account a minimum of 14, the same 21 days would pass. A number
    // equal to the minimum passes.
    if (daConta->isNull() && !padrao->isNull() && padrao->asInteger() > dias)
        erro(QStringLiteral("A data informada deverá ser maior que ") + padrao->asString()
             + QStringLiteral(" dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos! "));
    if (!daConta->isNull() && daConta->asInteger() > dias)
        erro(QStringLiteral("Para a conta contabil ") + conta.toString() + QStringLiteral(" a data informada deverá ser maior que ")
             + daConta->asString() + QStringLiteral(" dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos!"));
}

// Writes the posted row at once. If applyUpdates() throws, neither the commit nor the reload
// happens and the row stays pending in the cache.
void OrdemCompraFormaPagamento::afterPost(db::DataSet &set)
{
    if (campo("Código")->isNull() && campo("Percentual")->isNull())
        set.cancelUpdates();                                // nothing worth a row: it vanishes on the reload
    else {
        set.applyUpdates();
        set.commitUpdates();
    }
    // The reload brings back what the database works out, such as the day's cash and the status,
    // and puts the rows in date order again.
    abre();
}

// Works on the row being edited and does nothing otherwise. An order of 50000 with a share of 40
// gives an instalment of 20000; against 15000 of cash the status is 'Excedido', while cash equal
// to the instalment is 'OK'. An empty answer for the day converts to 0.
void OrdemCompraFormaPagamento::AtualizaParcelaCaixa()
{
    if (!Q_Forma_Pagamento->isEditing())
        return;
    const QVariant caixa = comandos::valor(QStringLiteral("SELECT NVL(CAIXA_DISPONIVEL, 0) CAIXA_DISPONIVEL FROM KELMO_PEC.ALCADA_COMPRA_DIARIA\n"
                                                          " WHERE CODIGO_EMPRESA = :codigo_empresa AND DATA = :data"),
                                           {{"codigo_empresa", empresaLinha()}, {"data", campo("Data")->value()}});
    const double disponivel = caixa.toDouble();
    const double parcela = daOrdem("Valor Total")->asFloat() * campo("Percentual")->asFloat() / 100;
    campo("CAIXA_DISPONIVEL")->setValue(disponivel);
    campo("VALOR_PARCELA")->setValue(parcela);
    campo("STATUS_CX")->setValue(disponivel >= parcela ? QStringLiteral("OK") : QStringLiteral("Excedido"));
}

// Works out every instalment again from the order's present total. It updates the table directly,
// past the cache and the post hooks, so none of the checks run. With a row in edit it does
// nothing, as walking through the list and reopening it would disturb what is being typed.
void OrdemCompraFormaPagamento::AtualizaParcelasFormaPagamento()
{
    db::Query *q = Q_Forma_Pagamento;
    if (!q->isActive() || q->isEditing())
        return;
    const double total = daOrdem("Valor Total")->asFloat();
    // The cash value written is the one the select looked up for the row's date, which brings the
    // stored copy, used by STATUS_CX, up to date.
    for (q->first(); !q->eof(); q->next())
        comandos::executa(QStringLiteral("UPDATE KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA\n"
                                         "   SET VALOR_PARCELA = :VALOR_PARCELA, CAIXA_DISPONIVEL = :CAIXA_DISPONIVEL\n"
                                         " WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :ID_FORMA_PAGAMEN_ORDEM_COMPRA\n"
                                         "   AND ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                          {{"VALOR_PARCELA", total * campo("Percentual")->asFloat() / 100},
                           {"CAIXA_DISPONIVEL", campo("CAIXA_DISPONIVEL")->value()},
                           {"ID_FORMA_PAGAMEN_ORDEM_COMPRA", campo("ID_FORMA_PAGAMEN_ORDEM_COMPRA")->value()},
                           {"ID_ORDEM_COMPRA_GADO", ordemId()}});
    // The updates went past the list, so it still shows the old amounts until it is read again.
    // The order's parameter stays as abre() set it.
    q->close();
    q->open();
}
