#include "purchase_orders/settlement/RelatorioAcerto.h"

#include "frame/SharedRoutines.h"

#include <QStringList>
#include <initializer_list>

using report::HAlign;

namespace {

const QString kMoeda = QStringLiteral("#,##0.00");
const QString kPeso = QStringLiteral("#,##0.000");

// The order's lots the statement covers: all, or those under key 1 of the IN-list table.
const QString kFiltroLote = QStringLiteral(
    "   AND (:FILTRA_LOTE_ABATE = 0 OR la.id_lote_abate IN (SELECT c.numero FROM kelmo.clausula_in c WHERE c.chave = 1)) ");

// The typed advance, or the order's non-cancelled stored ones.
const QString kAdiantamento = QStringLiteral(
    "CASE WHEN :INFORMA_ADTO = 1 THEN :ADIANTAMENTO "
    "     ELSE (SELECT NVL(SUM(a.valor_adiantamento), 0) FROM kelmo_pec.acerto a "
    "            WHERE a.id_ordem_compra_gado = o.id_ordem_compra_gado AND NVL(a.cancelado, 0) = 0) END");

// The order's header texts both layouts print.
const QString kCabecalho = QStringLiteral(
    "       o.id_ordem_compra_gado, ace.nome assessor, pec.nome pecuarista, pr.descricao propriedade_rural, "
    "       pr.uf nomeuf, ind.descricao descricao_moeda, o.data_abate data_abate_ordem, pec.id_entidade id_pecuarista, "
    "       emp.nome_fantasia nome_fantasia_empresa, emp.cidade cidade_empresa, emp.uf uf_empresa, emp.e_mail_comprador, ");

const QString kJuncoes = QStringLiteral(
    "  FROM kelmo_pec.ordem_compra_gado o "
    "  JOIN kelmo_pec.lote_abate la ON la.id_ordem_compra_gado = o.id_ordem_compra_gado "
    "  JOIN kelmo_pec.lote_abate_preco lap ON lap.id_lote_abate = la.id_lote_abate "
    "  JOIN kelmo_pec.tipificacao_gado tip ON tip.id_tipificacao_gado = lap.id_tipificacao_gado "
    "  LEFT JOIN kelmo_pec.especie_gado esp ON esp.id_especie_gado = tip.id_especie_gado "
    "  LEFT JOIN kelmo_ven.entidade ace ON ace.id_entidade = o.id_entidade_acessor "
    "  LEFT JOIN kelmo_ven.entidade pec ON pec.id_entidade = NVL(la.id_entidade_pecuarista, o.id_entidade_proprietario) "
    "  LEFT JOIN kelmo_pec.propriedade_rural pr ON pr.id_propriedade_rural = NVL(la.id_propriedade_rural, o.id_propriedade_rural) "
    "  LEFT JOIN kelmo_fin.indice ind ON ind.codigo_indice = o.codigo_indice "
    "  LEFT JOIN kelmo_pec.parametro_ordem_compra_gado poc ON poc.codigo_empresa = o.codigo_empresa "
    "  LEFT JOIN kelmo_fis.empresa emp ON emp.codigo_empresa = o.codigo_empresa "
    " WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO ");

void rotulo(report::Band &b, const QString &nome, double x, double y, double w, const QString &texto, bool negrito = true,
            HAlign a = HAlign::Left)
{
    b.addLabel(nome, {x, y, w, 4.5}, texto, a, negrito);
}

struct Coluna { const char *titulo; const char *campo; double x, w; const QString *formato; };

void colunas(report::Band &titulos, double top, report::Band &detalhe, const Coluna *cs, int n)
{
    titulos.addLine(QStringLiteral("ppLineTitulos"), {0, top, 190, 0});
    detalhe.height = 5;
    for (int i = 0; i < n; ++i) {
        const Coluna &c = cs[i];
        const HAlign a = c.formato ? HAlign::Right : HAlign::Left;
        const QString campo = QString::fromLatin1(c.campo);
        titulos.addLabel(QStringLiteral("ppTitulo") + campo, {c.x, top + 0.5, c.w, 4.5}, QString::fromUtf8(c.titulo), a, true);
        detalhe.addData(QStringLiteral("ppDB") + campo, {c.x, 0.5, c.w, 4.5}, campo, c.formato ? *c.formato : QString(), a);
    }
}

struct Valor { const char *nome; const char *rotulo; const char *campo; };

// Captioned amounts one under the other from y (in mm), caption at 100 mm and the amount
// right-aligned at 146 mm; answers where the next line goes.
double valores(report::Band &b, double y, double largura, std::initializer_list<Valor> linhas)
{
    for (const Valor &v : linhas) {
        rotulo(b, QStringLiteral("ppLabel") + QLatin1String(v.nome), 100, y, 45, QString::fromUtf8(v.rotulo));
        b.addData(QStringLiteral("ppDB") + QLatin1String(v.campo), {146, y, largura, 4.5}, QLatin1String(v.campo), kMoeda,
                  HAlign::Right);
        y += 5;
    }
    return y;
}

void rodape(report::Report &r)
{
    r.pageFooter.height = 7;
    r.pageFooter.addLine(QStringLiteral("ppLineRodape"), {0, 0.5, 190, 0});
    r.pageFooter.addLabel(QStringLiteral("ppLabelSistema"), {0, 1.5, 45, 4.5}, QStringLiteral("KORVANTA Software"));
    r.pageFooter.addLabel(QStringLiteral("ppLabelEmissao"), {50, 1.5, 15, 4.5}, QStringLiteral("Emissão:"));
    r.pageFooter.addSystem(QStringLiteral("ppSystemEmissao"), {66, 1.5, 35, 4.5}, report::SystemText::Variable::PrintDateTime);
    r.pageFooter.addLabel(QStringLiteral("ppLabelUsuario"), {105, 1.5, 45, 4.5}, QString());
    r.pageFooter.addSystem(QStringLiteral("ppSystemPagina"), {155, 1.5, 35, 4.5}, report::SystemText::Variable::PageNumber,
                           QStringLiteral("Pag.: %1"), HAlign::Right);
}

void titulo(report::Report &r)
{
    r.pageHeader.height = 12;
    r.pageHeader.add<report::ImageElement>(QStringLiteral("ppImageLogo"), {0, 0, 30, 11});
    r.pageHeader.addLabel(QStringLiteral("ppLabelTitulo"), {40, 2, 110, 7}, QStringLiteral("Acerto"), HAlign::Center, true);
}

} // namespace

RelatorioAcerto::RelatorioAcerto() : logotipo(&LogotipoEmpresa)
{
    Q_Parametros.setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros.setSql(QStringList{
        QStringLiteral("SELECT p.codigo_empresa, p.descricao_funrural, NVL(p.imprime_inss, 0) imprime_inss, "),
        QStringLiteral("       NVL(p.impr_frete_comiss_despesa_gta, 0) impr_frete_comiss_despesa_gta, p.descricao_campo_fundepec, "),
        QStringLiteral("       p.layout_acerto, NVL(p.digita_funrural_ordem_compra, 0) digita_funrural_ordem_compra "),
        QStringLiteral("  FROM kelmo_pec.parametros p "),
        QStringLiteral("  JOIN kelmo_pec.ordem_compra_gado o ON o.codigo_empresa = p.codigo_empresa "),
        QStringLiteral(" WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO ")});
    Q_Adiantamento.setObjectName(QStringLiteral("Q_Adiantamento"));
    Q_Adiantamento.setSql(QStringList{
        QStringLiteral("SELECT SUM(valor_adiantamento) valor_adiantamento "),
        QStringLiteral("  FROM kelmo_pec.acerto "),
        QStringLiteral(" WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO "),
        QStringLiteral("   AND cancelado = 0 ")});

    // One line per species, typification, discount and price of the lots' prices of the order's
    // weight kind; rendering typifications of dead weight only when asked. Totals per arroba
    // when the company buys by the arroba (15 kg), each line's rounded to 4 decimals.
    Q_RelatorioA.setObjectName(QStringLiteral("Q_RelatorioA"));
    Q_RelatorioA.setSql(QStringLiteral(
        "/*PRG# 3362*/ "
        "WITH linhas AS ( "
        "SELECT esp.descricao especie, tip.descricao tipificacao_normal, tip.sigla, "
        "       NVL(lap.desconto, tip.desconto) desconto_efetuado, lap.valor_unitario, lap.quantidade, lap.peso, lap.peso_liquido, "
        "       ROUND(lap.peso_liquido * lap.valor_unitario / DECODE(poc.unidade_compra, '@', 15, 1), 4) total, "
        "       DECODE(poc.unidade_compra, '@', 15, 1) divisor, o.funrural_livre, la.data_inicio, la.id_lote_abate, "
        "       la.observacoes_acerto, ")
        + kCabecalho + kAdiantamento + QStringLiteral(" valor_adiantamento, "
        "       (SELECT NVL(SUM(a.valor_despesas), 0) FROM kelmo_pec.acerto a "
        "         WHERE a.id_ordem_compra_gado = o.id_ordem_compra_gado AND NVL(a.cancelado, 0) = 0) despesas ")
        + kJuncoes + kFiltroLote + QStringLiteral(
        "   AND lap.tipo_peso = DECODE(o.peso_morto, 1, 'M', 'V') "
        "   AND (lap.tipo_peso = 'V' OR :GRAXARIA = 1 OR NVL(tip.graxaria, 0) <> 1) "
        "   AND NVL(lap.quantidade, 0) <> 0 "
        "), grupos AS ( "
        "SELECT especie, tipificacao_normal, sigla, desconto_efetuado, valor_unitario, "
        "       SUM(quantidade) quantidade, SUM(peso) peso, SUM(peso_liquido) peso_liquido, SUM(total) total, "
        "       MAX(divisor) divisor, MAX(funrural_livre) funrural_livre, MIN(data_inicio) data_inicio, "
        "       MIN(id_lote_abate) id_lote_abate, MAX(observacoes_acerto) observacoes_acerto, "
        "       MAX(id_ordem_compra_gado) id_ordem_compra_gado, MAX(assessor) assessor, MAX(pecuarista) pecuarista, "
        "       MAX(propriedade_rural) propriedade_rural, MAX(nomeuf) nomeuf, MAX(descricao_moeda) descricao_moeda, "
        "       MAX(valor_adiantamento) valor_adiantamento, MAX(despesas) despesas, MAX(data_abate_ordem) data_abate, "
        "       MAX(id_pecuarista) id_pecuarista, MAX(nome_fantasia_empresa) nome_fantasia_empresa, "
        "       MAX(cidade_empresa) cidade_empresa, MAX(uf_empresa) uf_empresa, MAX(e_mail_comprador) e_mail_comprador "
        "  FROM linhas "
        " GROUP BY especie, tipificacao_normal, sigla, desconto_efetuado, valor_unitario "
        "), somas AS ( "
        "SELECT g.*, "
        "       SUM(g.total) OVER () total_geral, SUM(g.quantidade) OVER () quantidade_total, "
        "       SUM(g.peso_liquido) OVER () peso_liquido_total, "
        "       SUM(CASE WHEN NVL(g.funrural_livre, 0) = 1 THEN 0 ELSE ROUND(g.total * :ALIQUOTA_FUNRURAL / 100, 2) END) OVER () "
        "         valor_funrural, "
        "       MAX(g.observacoes_acerto) OVER () observacoes, MIN(g.data_inicio) OVER () data_inicio_lotes, MIN(g.id_lote_abate) OVER () primeiro_lote "
        "  FROM grupos g "
        ") "
        "SELECT s.*, "
        "       s.total_geral - s.despesas - s.valor_adiantamento - DECODE(:IMPRIME_INSS, 1, s.valor_funrural, 0) valor_total_geral, "
        "       ROUND(s.total_geral / NULLIF(s.peso_liquido_total, 0), 4) * s.divisor valor_unitario_medio "
        "  FROM somas s "
        " ORDER BY s.sigla, s.tipificacao_normal, s.especie DESC "));

    // One line per lot price; a statement per lot sequence, or one (sequence 0) for all lots.
    Q_RelatorioB.setObjectName(QStringLiteral("Q_RelatorioB"));
    Q_RelatorioB.setSql(QStringLiteral(
        "WITH linhas AS ( "
        "SELECT DECODE(:IMPRIME_RECIBO_UNICO, 1, 0, la.sequencia) sequencia, "
        "       DECODE(:IMPRIME_RECIBO_UNICO, 1, la.numero_lote, la.numero_lote || ' / ' || la.sequencia) lote, "
        "       esp.descricao especie, tip.descricao tipificacao, tip.sigla, NVL(lap.desconto, tip.desconto) percentual_desconto, "
        "       lap.quantidade, lap.peso_liquido, lap.valor_unitario, "
        "       ROUND(lap.peso_liquido / 15, 2) arroba, ROUND(lap.peso_liquido / 15 / NULLIF(lap.quantidade, 0), 2) arroba_media, "
        "       ROUND(lap.peso_liquido / 15 * lap.valor_unitario, 4) valor_total, "
        "       la.id_lote_abate, la.data_inicio data_abate, la.observacoes_acerto observacao, ")
        + kCabecalho + kAdiantamento + QStringLiteral(" adiantamento ")
        + kJuncoes + kFiltroLote + QStringLiteral(
        "   AND (:GRAXARIA = 1 OR NVL(tip.graxaria, 0) <> 1) "
        "   AND NVL(lap.quantidade, 0) <> 0 "
        "), somas AS ( "
        "SELECT l.*, "
        "       SUM(l.valor_total) OVER (PARTITION BY l.sequencia) total_sequencia, "
        "       ROUND(SUM(l.valor_total) OVER (PARTITION BY l.sequencia) * :ALIQUOTA_FUNRURAL / 100, 2) funrural, "
        "       ROUND(SUM(l.peso_liquido) OVER (PARTITION BY l.sequencia) "
        "             / NULLIF(SUM(l.quantidade) OVER (PARTITION BY l.sequencia), 0) / 15, 2) total_arroba, "
        "       ROUND(SUM(l.valor_total) OVER (PARTITION BY l.sequencia) "
        "             / NULLIF(SUM(l.peso_liquido) OVER (PARTITION BY l.sequencia) / 15, 0), 4) media_valor_unitario "
        "  FROM linhas l "
        ") "
        "SELECT s.*, s.total_sequencia - s.funrural - s.adiantamento valor_liquido "
        "  FROM somas s "
        " ORDER BY s.sequencia, s.lote, s.especie, s.tipificacao "));

    Q_AcertoFormaPagamento.setObjectName(QStringLiteral("Q_AcertoFormaPagamento"));
    Q_AcertoFormaPagamento.setSql(QStringList{
        QStringLiteral("SELECT DISTINCT f.data "),
        QStringLiteral("  FROM kelmo_pec.acerto a "),
        QStringLiteral("  JOIN kelmo_pec.acerto_forma_pagamento f ON f.id_acerto = a.id_acerto "),
        QStringLiteral(" WHERE a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO "),
        QStringLiteral("   AND NVL(a.cancelado, 0) = 0 "),
        QStringLiteral(" ORDER BY f.data ")});
    Q_Lotes.setObjectName(QStringLiteral("Q_Lotes"));
    Q_Lotes.setSql(QStringLiteral("SELECT DISTINCT la.numero_lote FROM kelmo_pec.lote_abate la "
                                  " WHERE la.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO ")
                   + kFiltroLote + QStringLiteral(" ORDER BY la.numero_lote "));

    montaLayoutA();
    montaLayoutB();
}

QString RelatorioAcerto::layout() const
{
    if (!Q_Parametros.isActive() || Q_Parametros.isEmpty())
        return {};
    return Q_Parametros.fieldByName(QStringLiteral("LAYOUT_ACERTO"))->asString().trimmed().left(1).toUpper();
}

double RelatorioAcerto::adiantamentoGravado(qint64 ordemCompra)
{
    Q_Adiantamento.close();
    Q_Adiantamento.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(ordemCompra);
    Q_Adiantamento.open();
    const double valor = Q_Adiantamento.isEmpty() ? 0 : Q_Adiantamento.fieldByName(QStringLiteral("valor_adiantamento"))->asFloat();
    Q_Adiantamento.close();
    return valor;
}

report::Report *RelatorioAcerto::PreparaRelatorio(const Parametros &p)
{
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(p.ordemCompra);
    Q_Parametros.open();
    const QString l = layout();
    if (l != QLatin1String("A") && l != QLatin1String("B"))
        return nullptr;
    db::Query &q = l == QLatin1String("A") ? Q_RelatorioA : Q_RelatorioB;
    q.close();
    q.paramByName(QStringLiteral("ADIANTAMENTO")).setValue(p.valorAdiantamento);
    q.paramByName(QStringLiteral("INFORMA_ADTO")).setValue(p.informaAdiantamento ? 1 : 0);
    q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(p.ordemCompra);
    q.paramByName(QStringLiteral("FILTRA_LOTE_ABATE")).setValue(p.filtraLoteAbate ? 1 : 0);
    q.paramByName(QStringLiteral("GRAXARIA")).setValue(p.graxaria ? 1 : 0);
    q.paramByName(QStringLiteral("ALIQUOTA_FUNRURAL")).setValue(p.aliquotaFunrural);
    if (l == QLatin1String("A")) {
        q.paramByName(QStringLiteral("IMPRIME_INSS")).setValue(Q_Parametros.fieldByName(QStringLiteral("IMPRIME_INSS"))->asInteger());
        q.open();
        Q_AcertoFormaPagamento.close();
        Q_AcertoFormaPagamento.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(p.ordemCompra);
        Q_AcertoFormaPagamento.open();
        Q_Lotes.close();
        Q_Lotes.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(p.ordemCompra);
        Q_Lotes.paramByName(QStringLiteral("FILTRA_LOTE_ABATE")).setValue(p.filtraLoteAbate ? 1 : 0);
        Q_Lotes.open();
        preencheCabecalhoA();
        return &ppReportA;
    }
    q.paramByName(QStringLiteral("IMPRIME_RECIBO_UNICO")).setValue(p.reciboUnico ? 1 : 0);
    q.open();
    return &ppReportB;
}

void RelatorioAcerto::carregaLogotipo(report::Report &r)
{
    if (!m_logotipoCarregado) {
        m_logotipoCarregado = true;
        if (logotipo)
            m_logotipo = logotipo();                        // a logo that cannot be read stays empty
    }
    r.findAs<report::ImageElement>(QStringLiteral("ppImageLogo"))->image = m_logotipo;
    r.findAs<report::Label>(QStringLiteral("ppLabelUsuario"))->text = UsuarioBanco();
}

void RelatorioAcerto::montaLayoutA()
{
    report::Report &r = ppReportA;
    r.title = QStringLiteral("Acerto");
    titulo(r);
    r.body.source = &m_linhasA;
    report::Band &cab = r.body.title;
    cab.height = 28;
    struct Texto { const char *nome; const char *rotulo; double x, y, w; };
    static const Texto textos[] = {
        {"Ordem", "Ordem Compra:", 0, 0, 25},       {"Data", "Data:", 120, 0, 30},
        {"Assessor", "Assessor Pecuário:", 0, 5, 90}, {"Hora", "Hora:", 120, 5, 30},
        {"Pecuarista", "Pecuarista:", 0, 10, 90},   {"Lote", "Lote:", 120, 10, 60},
        {"Propriedade", "Propriedade:", 0, 15, 90},  {"UF", "UF:", 120, 15, 20},
    };
    for (const Texto &t : textos) {
        const QString rot = QString::fromUtf8(t.rotulo);
        const double w = rot.size() * 2.1;                  // in mm, bold 8 pt
        rotulo(cab, QStringLiteral("ppLabel") + QLatin1String(t.nome), t.x, t.y, w, rot);
        rotulo(cab, QStringLiteral("ppTexto") + QLatin1String(t.nome), t.x + w + 1, t.y, t.w, QString(), false);
    }
    static const Coluna cs[] = {
        {"Espécie", "ESPECIE", 0, 22, nullptr},           {"Tipificação", "TIPIFICACAO_NORMAL", 23, 40, nullptr},
        {"Qtde.", "QUANTIDADE", 64, 12, &kPeso},          {"Desconto(%)", "DESCONTO_EFETUADO", 77, 22, &kMoeda},
        {"Bruto", "PESO", 100, 22, &kPeso},               {"Líquido", "PESO_LIQUIDO", 123, 22, &kPeso},
        {"Unitário", "VALOR_UNITARIO", 146, 18, &kMoeda}, {"Total", "TOTAL", 165, 25, &kMoeda},
    };
    colunas(cab, 22, r.body.detail, cs, int(std::size(cs)));
    static_cast<report::DataText *>(r.body.detail.find(QStringLiteral("ppDBQUANTIDADE")))->displayFormat = QStringLiteral("#,##0");

    report::Band &s = r.body.summary;
    s.height = 62;
    s.addLine(QStringLiteral("ppLineTotais"), {0, 0.5, 190, 0});
    rotulo(s, QStringLiteral("ppLabelTotais"), 0, 1.5, 30, QStringLiteral("Totais"));
    s.addCalc(QStringLiteral("ppCalcQuantidade"), {64, 1.5, 12, 4.5}, QStringLiteral("QUANTIDADE"), QStringLiteral("#,##0"));
    s.addCalc(QStringLiteral("ppCalcPeso"), {100, 1.5, 22, 4.5}, QStringLiteral("PESO"), kPeso);
    s.addCalc(QStringLiteral("ppCalcPesoLiquido"), {123, 1.5, 22, 4.5}, QStringLiteral("PESO_LIQUIDO"), kPeso);
    s.addData(QStringLiteral("ppDBTOTAL_GERAL"), {146, 1.5, 44, 4.5}, QStringLiteral("TOTAL_GERAL"), kMoeda, HAlign::Right);
    double y = valores(s, 8, 44, {{"Despesas", "Despesas", "DESPESAS"},
                                  {"Adiantamento", "Adiantamento", "VALOR_ADIANTAMENTO"},
                                  {"Funrural", "Funrural", "VALOR_FUNRURAL"}});
    rotulo(s, QStringLiteral("ppLabelTotalGeral"), 100, y, 45, QStringLiteral("Total Geral"));
    s.addData(QStringLiteral("ppDBVALOR_TOTAL_GERAL"), {146, y, 44, 4.5}, QStringLiteral("VALOR_TOTAL_GERAL"), kMoeda, HAlign::Right);
    y += 5;
    rotulo(s, QStringLiteral("ppLabelUnitarioMedio"), 100, y, 45, QStringLiteral("Valor Unitário Médio"));
    s.addData(QStringLiteral("ppDBVALOR_UNITARIO_MEDIO"), {146, y, 44, 4.5}, QStringLiteral("VALOR_UNITARIO_MEDIO"),
              QStringLiteral("#,##0.0000"), HAlign::Right);
    y += 7;
    rotulo(s, QStringLiteral("ppLabelVencimentos"), 0, y, 30, QStringLiteral("Vencimento(s):"));
    rotulo(s, QStringLiteral("ppTextoVencimentos"), 31, y, 159, QString(), false);
    y += 5;
    rotulo(s, QStringLiteral("ppLabelObservacoes"), 0, y, 30, QStringLiteral("Observações:"));
    s.addData(QStringLiteral("ppDBOBSERVACOES"), {31, y, 159, 4.5}, QStringLiteral("OBSERVACOES"));
    rodape(r);
    r.beforePrint = [this] { carregaLogotipo(ppReportA); };
}

void RelatorioAcerto::preencheCabecalhoA()
{
    report::Report &r = ppReportA;
    const auto texto = [&r](const char *nome, const QString &valor) {
        r.findAs<report::Label>(QStringLiteral("ppTexto") + QLatin1String(nome))->text = valor;
    };
    const auto campo = [this](const char *nome) { return Q_RelatorioA.fieldByName(QLatin1String(nome)); };
    QStringList lotes;
    for (Q_Lotes.first(); !Q_Lotes.eof(); Q_Lotes.next())
        lotes << Q_Lotes.fieldByName(QStringLiteral("numero_lote"))->asString();
    QStringList vencimentos;
    for (Q_AcertoFormaPagamento.first(); !Q_AcertoFormaPagamento.eof(); Q_AcertoFormaPagamento.next())
        vencimentos << Q_AcertoFormaPagamento.fieldByName(QStringLiteral("data"))->asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    const bool vazio = Q_RelatorioA.isEmpty();
    Q_RelatorioA.first();
    const QDateTime inicio = vazio ? QDateTime() : campo("DATA_INICIO_LOTES")->asDateTime();
    texto("Ordem", vazio ? QString() : campo("ID_ORDEM_COMPRA_GADO")->asString());
    texto("Assessor", vazio ? QString() : campo("ASSESSOR")->asString());
    texto("Pecuarista", vazio ? QString() : campo("PECUARISTA")->asString());
    texto("Propriedade", vazio ? QString() : campo("PROPRIEDADE_RURAL")->asString());
    texto("UF", vazio ? QString() : campo("NOMEUF")->asString());
    texto("Data", inicio.isValid() ? inicio.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    texto("Hora", inicio.isValid() ? inicio.toString(QStringLiteral("hh:mm:ss")) : QString());
    texto("Lote", lotes.join(QLatin1Char(',')).left(200));
    r.findAs<report::Label>(QStringLiteral("ppTextoVencimentos"))->text = vencimentos.join(QLatin1Char(',')).left(1000);

    const bool inss = Q_Parametros.fieldByName(QStringLiteral("IMPRIME_INSS"))->asInteger() == 1;
    auto *funrural = r.findAs<report::Label>(QStringLiteral("ppLabelFunrural"));
    const QString descricao = Q_Parametros.fieldByName(QStringLiteral("DESCRICAO_FUNRURAL"))->asString();
    funrural->text = descricao.isEmpty() ? QStringLiteral("Funrural") : descricao;
    funrural->visible = inss;
    r.find(QStringLiteral("ppDBVALOR_FUNRURAL"))->visible = inss;
    r.findAs<report::Label>(QStringLiteral("ppLabelDespesas"))->text =
        Q_Parametros.fieldByName(QStringLiteral("DIGITA_FUNRURAL_ORDEM_COMPRA"))->asInteger() == 1 ? QStringLiteral("Descontos")
                                                                                                 : QStringLiteral("Despesas");
}

void RelatorioAcerto::montaLayoutB()
{
    report::Report &r = ppReportB;
    r.title = QStringLiteral("Acerto");
    titulo(r);
    r.body.source = &m_linhasB;
    report::Group &g = r.body.addGroup(QStringLiteral("SEQUENCIA"));
    g.startNewPage = true;
    report::Band &cab = g.header;
    cab.height = 22;
    struct Texto { const char *rotulo; const char *campo; double x, y, w; };
    static const Texto textos[] = {
        {"Ordem Compra:", "ID_ORDEM_COMPRA_GADO", 0, 0, 25}, {"Data:", "DATA_ABATE", 120, 0, 30},
        {"Assessor Pecuário:", "ASSESSOR", 0, 5, 80},        {"Lote / Sequencia:", "LOTE", 120, 5, 35},
        {"Pecuarista:", "PECUARISTA", 0, 10, 90},            {"UF:", "NOMEUF", 120, 10, 20},
        {"Propriedade:", "PROPRIEDADE_RURAL", 0, 15, 90},
    };
    for (const Texto &t : textos) {
        const QString rot = QString::fromUtf8(t.rotulo);
        const double w = rot.size() * 2.1;                  // in mm, bold 8 pt
        rotulo(cab, QStringLiteral("ppLabel") + QLatin1String(t.campo), t.x, t.y, w, rot);
        cab.addData(QStringLiteral("ppDBCab") + QLatin1String(t.campo), {t.x + w + 1, t.y, t.w, 4.5}, QLatin1String(t.campo),
                    t.campo == std::string_view("DATA_ABATE") ? QStringLiteral("dd/MM/yyyy") : QString());
    }
    static const QString kArroba = QStringLiteral("#,##0.00");
    static const Coluna cs[] = {
        {"Espécie", "ESPECIE", 0, 20, nullptr},            {"Tipificação", "TIPIFICACAO", 21, 35, nullptr},
        {"Desc.", "PERCENTUAL_DESCONTO", 57, 14, &kMoeda}, {"Qtde.", "QUANTIDADE", 72, 12, &kMoeda},
        {"Líquido", "PESO_LIQUIDO", 85, 22, &kPeso},       {"Unitário", "VALOR_UNITARIO", 108, 18, &kMoeda},
        {"@ Total", "ARROBA", 127, 18, &kArroba},          {"Total", "VALOR_TOTAL", 146, 26, &kMoeda},
        {"@ Média", "ARROBA_MEDIA", 173, 17, &kArroba},
    };
    colunas(cab, 21, r.body.detail, cs, int(std::size(cs)));
    cab.height = 27;
    static_cast<report::DataText *>(r.body.detail.find(QStringLiteral("ppDBQUANTIDADE")))->displayFormat = QStringLiteral("#,##0");

    report::Band &f = g.footer;
    f.height = 32;
    f.addLine(QStringLiteral("ppLineTotais"), {0, 0.5, 190, 0});
    f.addCalc(QStringLiteral("ppCalcQuantidade"), {72, 1.5, 12, 4.5}, QStringLiteral("QUANTIDADE"), QStringLiteral("#,##0"));
    f.addCalc(QStringLiteral("ppCalcPesoLiquido"), {85, 1.5, 22, 4.5}, QStringLiteral("PESO_LIQUIDO"), kPeso);
    f.addCalc(QStringLiteral("ppCalcArroba"), {127, 1.5, 18, 4.5}, QStringLiteral("ARROBA"), kArroba);
    f.addCalc(QStringLiteral("ppCalcValorTotal"), {146, 1.5, 26, 4.5}, QStringLiteral("VALOR_TOTAL"), kMoeda);
    f.addData(QStringLiteral("ppDBTOTAL_ARROBA"), {173, 1.5, 17, 4.5}, QStringLiteral("TOTAL_ARROBA"), kArroba, HAlign::Right);
    rotulo(f, QStringLiteral("ppLabelMedia"), 100, 7, 45, QStringLiteral("Média Unitário:"));
    f.addData(QStringLiteral("ppDBMEDIA_VALOR_UNITARIO"), {146, 7, 26, 4.5}, QStringLiteral("MEDIA_VALOR_UNITARIO"),
              QStringLiteral("#,##0.0000"), HAlign::Right);
    const double y = valores(f, 12, 26, {{"FUNRURAL", "Funrural:", "FUNRURAL"},
                                         {"ADIANTAMENTO", "Adiantamento", "ADIANTAMENTO"},
                                         {"VALOR_LIQUIDO", "Valor Líquido:", "VALOR_LIQUIDO"}});
    rotulo(f, QStringLiteral("ppLabelObservacoes"), 0, y, 30, QStringLiteral("Observações:"));
    f.addData(QStringLiteral("ppDBOBSERVACAO"), {31, y, 159, 4.5}, QStringLiteral("OBSERVACAO"));
    rodape(r);
    r.beforePrint = [this] { carregaLogotipo(ppReportB); };
}
