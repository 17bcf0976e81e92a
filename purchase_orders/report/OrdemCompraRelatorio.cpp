/*
 * Builds the two printed forms of a purchase order, the order itself and the attachment for its
 * approval, and stores their PDFs in the database. The constructor sets the SQL and both layouts
 * once; abre() then loads one order, the export prints from the open queries, and fecha() closes
 * them. The items query feeds the body, the page header and the footer of both reports, while the
 * advances query is opened during printing, when a group footer is reached. Layout code refers to
 * query columns by name, so an alias renamed in the SQL has to be renamed in the layout as well.
 */
#include "purchase_orders/report/OrdemCompraRelatorio.h"

#include "frame/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/report/ReportOutput.h"

#include <QScopeGuard>
#include <algorithm>

using report::HAlign;

namespace {

// Mask for the columns flagged moeda and for the totals in money; other columns pass an empty
// mask.
const QString kMoeda = QStringLiteral("#,##0.00");

// The party block both reports print in their group header, from `top` down (in mm).
double adicionaPartes(report::Band &band, double top)
{
    // One label with its field, and optionally a second field to the right of the first, such as a
    // code followed by its name. Positions and widths are in mm.
    struct Campo { const char *rotulo; const char *campo; double x, w; const char *campo2; double w2; };
    static const Campo linhas[][3] = {
        {{"Emissão:", "data_emissao", 0, 25, nullptr, 0}, {"Assessor:", "id_entidade_acessor", 45, 18, "Nome_Assessor", 80}, {}},
        {{"Pecuarista:", "id_entidade_proprietario", 0, 18, "Nome_pecuarista", 100}, {}, {}},
        {{"Propriedade:", "Id_Propriedade_Rural", 0, 18, "descricao_propriedade_rural", 100}, {}, {}},
        {{"Endereço:", "endereco", 0, 90, nullptr, 0}, {"CNPJ:", "CPF_CNPJ", 120, 50, nullptr, 0}, {}},
        {{"Cidade:", "descricao_cidade", 0, 60, "uf", 10}, {"Fone:", "fone", 120, 50, nullptr, 0}, {}},
        {{"I.E.:", "inscricao_produtor", 0, 40, nullptr, 0}, {"Cep:", "cep", 60, 30, nullptr, 0}, {"Fax:", "fax", 120, 50, nullptr, 0}},
        {{"Transportadora:", "sequencial_transportadora", 0, 18, "razao_transportadora", 60}, {"Qtde. Veículos:", "quantidade_caminhao", 125, 20, nullptr, 0}, {}},
        {{"Frete:", "TipoFrete", 0, 50, nullptr, 0}, {"Peso:", "TipoPeso", 60, 30, nullptr, 0}, {"KM Total:", "km_frete", 120, 20, nullptr, 0}},
    };
    for (const auto &linha : linhas) {
        for (const Campo &c : linha) {
            // Rows with fewer than three entries are filled up with empty ones, which have no
            // label.
            if (!c.rotulo)
                continue;
            const QString nome = QString::fromLatin1(c.campo);
            // Decoded as UTF-8 so that size() below counts letters and not bytes: "Emissão:" is 8
            // long, not 9.
            const QString rotulo = QString::fromUtf8(c.rotulo);
            // "Emissão:" would need 15.2 and gets the minimum of 18, while "Transportadora:" with
            // 15 letters gets 28.5.
            const double largura = std::max(18.0, rotulo.size() * 1.9);      // in mm, bold 8 pt
            band.addLabel(QStringLiteral("ppLabel") + nome, {c.x, top, largura, 4.5}, rotulo, HAlign::Left, true);
            // The field starts 1 mm after its label and the second one 1 mm after the first. For
            // "Transportadora:" that is 29.5 for the code, 18 wide, and 48.5 for the name.
            band.addData(QStringLiteral("ppDB") + nome, {c.x + largura + 1, top, c.w, 4.5}, nome);
            if (c.campo2)
                band.addData(QStringLiteral("ppDB") + QString::fromLatin1(c.campo2), {c.x + largura + 2 + c.w, top, c.w2, 4.5},
                             QString::fromLatin1(c.campo2));
        }
        top += 5;
    }
    return top;
}

// One column of a table: its title, the query field under it, its left edge and width in mm, and
// whether it is printed as money.
struct Coluna { const char *titulo; const char *campo; double x, w; bool moeda; };

// Column titles at `top` of the header band, one detail line per item.
void adicionaItens(report::Band &cabecalho, double top, report::Band &detalhe, const Coluna *colunas, int n)
{
    cabecalho.addLine(QStringLiteral("ppLineItens"), {0, top, 190, 0});
    detalhe.height = 5;
    for (int i = 0; i < n; ++i) {
        const Coluna &c = colunas[i];
        // Alignment goes by place here: the first column holds the description and is
        // left-aligned, the others hold figures and are right-aligned.
        const HAlign a = i == 0 ? HAlign::Left : HAlign::Right;
        const QString campo = QString::fromLatin1(c.campo);
        cabecalho.addLabel(QStringLiteral("ppTitulo") + campo, {c.x, top + 0.5, c.w, 4.5}, QString::fromUtf8(c.titulo), a, true);
        detalhe.addData(QStringLiteral("ppDB") + campo, {c.x, 0.5, c.w, 4.5}, campo, c.moeda ? kMoeda : QString(), a);
    }
}

// "Totais" and the advances block under it.
report::SubReport *adicionaTotais(report::Band &rodape, report::RowSource *adiantamentos)
{
    rodape.height = 7;
    rodape.addLine(QStringLiteral("ppLineTotais"), {0, 0.5, 190, 0});
    rodape.addLabel(QStringLiteral("ppLabelTotais"), {0, 1.5, 30, 4.5}, QStringLiteral("Totais"), HAlign::Left, true);
    rodape.addData(QStringLiteral("ppDBQuantidade_Cabecas"), {45, 1.5, 25, 4.5}, QStringLiteral("Quantidade_Cabecas"), {}, HAlign::Right);
    // Both totals are columns of the items query, worked out by its subselect and repeated on
    // every row, so nothing is summed while printing.
    rodape.addData(QStringLiteral("ppDBvalor_total"), {160, 1.5, 30, 4.5}, QStringLiteral("valor_total"), kMoeda, HAlign::Right);

    // The block is added with zero height at the top of the footer; its own bands carry the
    // heights of its title, detail lines and total.
    auto *sub = rodape.add<report::SubReport>(QStringLiteral("ppSubReportAdiantamento"), {0, 0, 190, 0});
    report::ReportBody &corpo = sub->body();
    // Gives the block its own rows, separate from the items that the enclosing report runs
    // through.
    corpo.source = adiantamentos;
    corpo.title.height = 11;
    corpo.title.addLabel(QStringLiteral("ppLabelAdiantamentos"), {0, 1, 60, 4.5}, QStringLiteral("Adiantamentos"), HAlign::Left, true);
    static const Coluna colunas[] = {
        {"Data", "DATA_PAGAMENTO", 0, 20, false},   {"Tipo", "TIPO", 21, 20, false},
        {"Favorecido", "FAVORECIDO", 42, 45, false}, {"Banco", "NOME_BANCO", 88, 30, false},
        {"Agência", "AGENCIA", 119, 15, false},     {"Conta Corrente", "CONTA_CORRENTE", 135, 25, false},
        {"Valor", "VALOR", 161, 29, true},
    };
    corpo.detail.height = 5;
    for (const Coluna &c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        // Unlike in the items table, alignment follows the money flag, since most of these columns
        // are text.
        const HAlign a = c.moeda ? HAlign::Right : HAlign::Left;
        // The titles start at 6 mm, under the heading that ends at 5.5, and end at 10.5 within the
        // band's 11.
        corpo.title.addLabel(QStringLiteral("ppTituloAdto") + campo, {c.x, 6, c.w, 4.5}, QString::fromUtf8(c.titulo), a, true);
        // The extra "Adto" in the names keeps these elements apart from those of the items table.
        corpo.detail.addData(QStringLiteral("ppDBAdto") + campo, {c.x, 0.5, c.w, 4.5}, campo, c.moeda ? kMoeda : QString(), a);
    }
    corpo.summary.height = 6;
    corpo.summary.addLabel(QStringLiteral("ppLabelTotalAdiantamento"), {100, 1, 55, 4.5}, QStringLiteral("Total Adiantamento"),
                           HAlign::Left, true);
    // This total is calculated over the VALOR of the printed advances, since their query returns
    // no total of its own. It stands at 161, under the value column.
    corpo.summary.addCalc(QStringLiteral("ppDBCalcAdiantamento"), {161, 1, 29, 4.5}, QStringLiteral("VALOR"), kMoeda);
    return sub;
}

// The system name and the date mask are parameters because the two reports print different ones;
// the rest of the footer is the same.
void adicionaRodape(report::Report &r, report::RowSource *linhas, const QString &sistema, const QString &mascaraData)
{
    r.pageFooter.height = 7;
    r.pageFooter.addLine(QStringLiteral("ppLineRodape"), {0, 0.5, 190, 0});
    r.pageFooter.addLabel(QStringLiteral("ppLabelSistema"), {0, 1.5, 60, 4.5}, sistema);
    r.pageFooter.addLabel(QStringLiteral("ppLabelEmissao"), {62, 1.5, 15, 4.5}, QStringLiteral("Emissão"));
    r.pageFooter.addSystem(QStringLiteral("ppSystemDataHora"), {78, 1.5, 35, 4.5}, report::SystemText::Variable::PrintDateTime,
                           mascaraData);
    // The page footer lies outside the report body, so this field is given its row source
    // explicitly.
    r.pageFooter.addData(QStringLiteral("ppDBusuario"), {115, 1.5, 40, 4.5}, QStringLiteral("usuario"))->source = linhas;
    r.pageFooter.addSystem(QStringLiteral("ppSystemPagina"), {160, 1.5, 30, 4.5}, report::SystemText::Variable::PageNumber,
                           QStringLiteral("Página %1"), HAlign::Right);
}

} // namespace

// Neither query is opened here. The layouts keep the address of the row sources, and their print
// hooks keep the address of this object, so it has to stay in one place for as long as its reports
// are used.
OrdemCompraRelatorio::OrdemCompraRelatorio() : logotipo(&LogotipoEmpresa)
{
    Q_Relatorio.setObjectName(QStringLiteral("Q_Relatorio"));
    Q_RelatorioAdiantamento.setObjectName(QStringLiteral("Q_RelatorioAdiantamento"));
    // One row per item, with the order, company and producer columns repeated on each. Item,
    // company, producer, property and parameters are inner joins, so an order lacking one of them
    // returns nothing; assessor, haulier, city and price table may be missing. An item of 10 head
    // with an average weight of 18 at 300 gives a ValorItem of 54000, and valor_total sums the
    // same product. The document number is the property's own if set, then depends on the kind of
    // producer. The "%1" stays in the text until abre() fills it.
    Q_Relatorio.setSql(QStringList{
        QStringLiteral("SELECT emp.razao_social fornecedor, emp.razao_social, "),
        QStringLiteral("       emp.endereco || ', ' || emp.numero EnderecoEmpresa, emp.cidade cidadeEmpresa, "),
        QStringLiteral("       emp.fone || ' / ' || emp.fax FoneFax, "),
        QStringLiteral("       emp.smtp host_smtp, emp.porta porta_smtp, emp.possui_conexao_segura_ssl, emp.smtp host_pop3, "),
        QStringLiteral("       emp.pop3 porta_pop3, emp.porta_internet, emp.e_mail_comprador, emp.utiliza_autenticacao_servidor, "),
        QStringLiteral("       emp.gravar_senha_autenticacao, emp.senha_autenticacao, "),
        QStringLiteral("       (%1) usuario, "),
        QStringLiteral("       KELMO.Formata_Cnpj(REGEXP_REPLACE(emp.cgc, '[^0-9]', '')) || ' / ' || emp.inscricao_estadual CNPJ_INSCRICAO, "),
        QStringLiteral("       o.id_ordem_compra_gado, o.data_emissao, o.data_compra, o.data_embarque, o.data_abate, o.observacao, "),
        QStringLiteral("       o.observacao_recebimento, o.quantidade_caminhao, o.justificativa_acima_tabela, "),
        QStringLiteral("       KELMO_PEC.pkg_propriedade_rural_distanc.DISTANCIA_PROPRIEDADE_RURAL(o.id_propriedade_rural, o.codigo_empresa, 'T') "),
        QStringLiteral("     + KELMO_PEC.pkg_propriedade_rural_distanc.DISTANCIA_PROPRIEDADE_RURAL(o.id_propriedade_rural, o.codigo_empresa, 'A') km_frete, "),
        QStringLiteral("       LPAD(o.id_entidade_acessor, 8, '0') id_entidade_acessor, LPAD(o.id_entidade_proprietario, 8, '0') id_entidade_proprietario, "),
        QStringLiteral("       LPAD(o.id_propriedade_rural, 8, '0') Id_Propriedade_Rural, LPAD(o.sequencial_transportadora, 8, '0') sequencial_transportadora, "),
        QStringLiteral("       ace.nome Nome_Assessor, ent.nome Nome_pecuarista, ent.email e_mail_pecuarista, ent.fone, ent.fax, "),
        QStringLiteral("       pr.descricao descricao_propriedade_rural, pr.inscricao_produtor, pr.endereco, pr.cep, "),
        QStringLiteral("       cid.descricao descricao_cidade, cid.uf, "),
        QStringLiteral("       NVL(pr.cnpj_propriedade, CASE WHEN ent.tipo_entidade = 'F' AND pec.possui_cnpj = 1 THEN pec.cnpj "),
        QStringLiteral("                                     ELSE NVL(pec.cpf_cnpj, ent.cpf_cnpj) END) CPF_CNPJ, "),
        QStringLiteral("       DECODE(o.peso_morto, 1, 'Morto', 'Vivo') TipoPeso, "),
        QStringLiteral("       tr.razao_social razao_transportadora, "),
        QStringLiteral("       DECODE(o.tipo_frete, 'C', 'A Cargo do Comprador', 'A Cargo do Produtor') TipoFrete, "),
        QStringLiteral("       esp.descricao descricao_especie, i.quantidade, i.peso_medio, i.valor_pauta, i.valor_arroba, "),
        QStringLiteral("       i.peso_medio * i.valor_arroba * i.quantidade ValorItem, "),
        QStringLiteral("       tot.valor_total, tot.Quantidade_Cabecas, "),
        QStringLiteral("       par.aprovacao_ordem_compra, poc.termo_de_aceite, "),
        QStringLiteral("       poi.valor_base valor_tabela_preco, poi.valor_margem_negociacao valor_tabela_tolerancia "),
        QStringLiteral("  FROM KELMO_PEC.ORDEM_COMPRA_GADO o "),
        QStringLiteral("  JOIN KELMO_PEC.ITEM_ORDEM_COMPRA_GADO i ON i.id_ordem_compra_gado = o.id_ordem_compra_gado "),
        QStringLiteral("  LEFT JOIN KELMO_PEC.ESPECIE_GADO esp ON esp.id_especie_gado = i.id_especie_gado "),
        QStringLiteral("  JOIN (SELECT x.id_ordem_compra_gado, SUM(x.peso_medio * x.valor_arroba * x.quantidade) valor_total, "),
        QStringLiteral("               SUM(x.quantidade) Quantidade_Cabecas "),
        QStringLiteral("          FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO x "),
        QStringLiteral("         WHERE x.id_ordem_compra_gado = :id_ordem_compra_gado "),
        QStringLiteral("         GROUP BY x.id_ordem_compra_gado) tot ON tot.id_ordem_compra_gado = o.id_ordem_compra_gado "),
        QStringLiteral("  JOIN KELMO_FIS.EMPRESA emp ON emp.codigo_empresa = o.codigo_empresa "),
        QStringLiteral("  JOIN KELMO_VEN.ENTIDADE ent ON ent.id_entidade = o.id_entidade_proprietario "),
        QStringLiteral("  LEFT JOIN KELMO_PEC.PECUARISTA pec ON pec.id_entidade = o.id_entidade_proprietario "),
        QStringLiteral("  LEFT JOIN KELMO_VEN.ENTIDADE ace ON ace.id_entidade = o.id_entidade_acessor "),
        QStringLiteral("  JOIN KELMO_PEC.PROPRIEDADE_RURAL pr ON pr.id_propriedade_rural = o.id_propriedade_rural "),
        QStringLiteral("  LEFT JOIN KELMO_FIN.CEP cep ON cep.cep = pr.cep "),
        QStringLiteral("  LEFT JOIN KELMO_FIN.CIDADE cid ON cid.id_cidade = cep.codigo_cidade "),
        QStringLiteral("  LEFT JOIN KELMO_VEN.TRANSPORTADORA tr ON tr.sequencial_transportadora = o.sequencial_transportadora "),
        QStringLiteral("  JOIN KELMO_PEC.PARAMETROS par ON par.codigo_empresa = o.codigo_empresa "),
        QStringLiteral("  LEFT JOIN KELMO_PEC.PARAMETRO_ORDEM_COMPRA_GADO poc ON poc.codigo_empresa = o.codigo_empresa "),
        QStringLiteral("  LEFT JOIN KELMO_PEC.PRECO_ORIGINACAO_ITEM poi ON poi.id_preco_originacao = o.id_preco_originacao "),
        QStringLiteral("                                             AND poi.id_especie_gado = i.id_especie_gado "),
        QStringLiteral(" WHERE o.id_ordem_compra_gado = :id_ordem_compra_gado "),
        QStringLiteral(" ORDER BY o.id_ordem_compra_gado, i.id_item_ordem_compra_gado "),
    });
    // The left join keeps advances whose bank is not registered; they print with an empty bank
    // name.
    Q_RelatorioAdiantamento.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 3362*/ a.DATA_PAGAMENTO, a.TIPO, a.FAVORECIDO, a.CODIGO_BANCO, b.NOME NOME_BANCO, "),
        QStringLiteral("       a.AGENCIA, a.CONTA_CORRENTE, a.VALOR, DECODE(a.DEDUZ_ACERTO_FINAL, 0, 'Não', 'Sim') Deduzir "),
        QStringLiteral("  FROM KELMO_PEC.ADIANTAMENTO_COMPRA_GADO a "),
        QStringLiteral("  LEFT JOIN KELMO_FIN.BANCO b ON b.CODIGO_BANCO = a.CODIGO_BANCO "),
        QStringLiteral(" WHERE a.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO "),
        QStringLiteral(" ORDER BY a.DATA_PAGAMENTO "),
    });
    // The layouts only name fields; their hooks read values when a report is printed, so no order
    // has to be loaded yet.
    montaRelatorio();
    montaAnexo();
}

void OrdemCompraRelatorio::montaRelatorio()
{
    report::Report &r = ppReportOrdem;
    r.title = QStringLiteral("Ordem de Compra");
    // Every row of the source prints one detail line, which here means one line per item of the
    // order.
    r.body.source = &m_itens;

    r.pageHeader.height = 32;
    // Added without a picture; carregaLogotipo() finds it by this name later, so the two names
    // must agree.
    auto *logo = r.pageHeader.add<report::ImageElement>(QStringLiteral("ppImageLogo"), {0, 0, 40, 20});
    logo->keepAspect = true;
    auto *titulo = r.pageHeader.addLabel(QStringLiteral("ppLabelTitulo"), {45, 0, 145, 7}, QStringLiteral("Ordem de Compra"),
                                         HAlign::Right, true);
    titulo->font.pointSize = 12;
    struct Empresa { const char *rotulo; const char *campo; };
    static const Empresa empresa[] = {
        {"Empresa:", "razao_social"}, {"Endereço:", "EnderecoEmpresa"}, {"Município:", "cidadeEmpresa"},
        {"Fone/Fax:", "FoneFax"},     {"CNPJ / I.E.", "CNPJ_INSCRICAO"},
    };
    // Five lines of 4.5 mm from 8 end at 30.5, just above the rule at 31 and within the band's 32.
    // A sixth line would need a higher band.
    double top = 8;
    for (const Empresa &e : empresa) {
        const QString campo = QString::fromLatin1(e.campo);
        r.pageHeader.addLabel(QStringLiteral("ppLabel") + campo, {45, top, 22, 4.5}, QString::fromUtf8(e.rotulo), HAlign::Left, true);
        // Page header fields get their source explicitly, as they stand outside the body.
        r.pageHeader.addData(QStringLiteral("ppDB") + campo, {68, top, 122, 4.5}, campo)->source = &m_itens;
        top += 4.5;
    }
    r.pageHeader.addLine(QStringLiteral("ppLineCabecalho"), {0, 31, 190, 0});

    // The query is limited to one order, so there is a single group; its header carries the party
    // block and its footer the totals.
    report::Group &ordem = r.body.addGroup(QStringLiteral("id_ordem_compra_gado"));
    report::Band &cabecalho = ordem.header;
    // The variable is reused: from here on it is the height below the party block, 41, and no
    // longer a position in the page header.
    top = adicionaPartes(cabecalho, 1);
    cabecalho.addLabel(QStringLiteral("ppLabelObservacoes"), {0, top, 94, 4.5}, QStringLiteral("Observações Gerais"), HAlign::Left, true);
    cabecalho.addLabel(QStringLiteral("ppLabelObsRecebimento"), {96, top, 94, 4.5}, QStringLiteral("Observações Recebimento"),
                       HAlign::Left, true);
    for (auto [nome, x] : {std::pair{"observacao", 0.0}, std::pair{"observacao_recebimento", 96.0}}) {
        auto *memo = cabecalho.addData(QStringLiteral("ppDB") + QLatin1String(nome), {x, top + 5, 94, 4.5}, QString::fromLatin1(nome));
        // Wrapping and stretching let a long remark run over several lines instead of being cut at
        // the width of half a page.
        memo->wordWrap = true;
        memo->stretch = true;
    }
    // The last column ends at 164 + 26 = 190, the width of the rules drawn across the page.
    static const Coluna itens[] = {
        {"Espécie do Gado", "descricao_especie", 0, 60, false}, {"Quantidade", "quantidade", 62, 22, false},
        {"Média de Peso", "peso_medio", 86, 24, false},       {"Valor Pauta", "valor_pauta", 112, 24, true},
        {"Valor Arroba", "valor_arroba", 138, 24, true},      {"Valor Item", "ValorItem", 164, 26, true},
    };
    // The titles start 11 mm below the party block, which leaves room for the remarks' headings
    // and one line of each remark.
    adicionaItens(cabecalho, top + 11, r.body.detail, itens, int(std::size(itens)));
    // Has to cover the column titles, which end at top + 16; with top at 41 the band is 58 high.
    cabecalho.height = top + 17;

    report::SubReport *adiantamentos = adicionaTotais(ordem.footer, &m_adiantamentos);
    // the order report shows the advances block only for an order that has advances
    ordem.footer.beforePrint = [this, adiantamentos] {
        // The advances have to be opened before the next line, which decides from their rows
        // whether the block is shown.
        abreAdiantamentos();
        adiantamentos->visible = !Q_RelatorioAdiantamento.isEmpty();
    };

    r.body.summary.height = 10;
    // Left empty here, since the acceptance text comes from the query and no order is loaded yet;
    // the hook below fills it.
    auto *termo = r.body.summary.addLabel(QStringLiteral("ppLabelTermo"), {0, 3, 190, 5}, {});
    termo->wordWrap = true;
    termo->stretch = true;
    r.body.summary.beforePrint = [this, termo] {
        // A closed or empty query gives an empty text, so a report printed without an order shows
        // no text left from an earlier one.
        termo->text = Q_Relatorio.isActive() && !Q_Relatorio.isEmpty()
            ? Q_Relatorio.fieldByName(QStringLiteral("termo_de_aceite"))->asString() : QString();
    };
    adicionaRodape(r, &m_itens, QStringLiteral("KORVANTA Software"), QStringLiteral("mm/dd/yyyy h:nn"));

    r.beforePrint = [this, titulo] {
        // Set anew for each print, because the same report object serves one order after another.
        // Without a row the title stays without a number.
        titulo->text = QStringLiteral("Ordem de Compra ")
            + (Q_Relatorio.isActive() && !Q_Relatorio.isEmpty()
                   ? Q_Relatorio.fieldByName(QStringLiteral("id_ordem_compra_gado"))->asString() : QString());
    };
}

// Differs from the order report in its shorter page header, the price table columns beside each
// item, and the justification in place of the acceptance text.
void OrdemCompraRelatorio::montaAnexo()
{
    report::Report &r = ppReportAnexo;
    r.title = QStringLiteral("Ordem de Compra");
    r.body.source = &m_itens;

    r.pageHeader.height = 20;
    r.pageHeader.add<report::ImageElement>(QStringLiteral("ppImageAnexo"), {0, 0, 40, 18})->keepAspect = true;
    r.pageHeader.addLabel(QStringLiteral("ppLabelTituloAnexo"), {45, 4, 80, 7}, QStringLiteral("Ordem de Compra Nº"), HAlign::Right, true)
        ->font.pointSize = 12;
    auto *numeroAnexo = r.pageHeader.addData(QStringLiteral("ppDBNumeroAnexo"), {127, 4, 60, 7}, QStringLiteral("id_ordem_compra_gado"));
    numeroAnexo->font.pointSize = 12;
    // Explicit for the same reason as in the other report: the page header is not part of the
    // body.
    numeroAnexo->source = &m_itens;
    r.pageHeader.addLine(QStringLiteral("ppLineCabecalhoAnexo"), {0, 19, 190, 0});

    report::Group &ordem = r.body.addGroup(QStringLiteral("id_ordem_compra_gado"));
    const double top = adicionaPartes(ordem.header, 1);
    // Narrower columns than in the order report make room for the table price and the tolerance;
    // the last one again ends at 166 + 24 = 190. Both added values stay empty for an item without
    // a price table entry.
    static const Coluna itens[] = {
        {"Espécie do Gado", "descricao_especie", 0, 40, false}, {"Quantidade", "quantidade", 41, 20, false},
        {"Média de Peso", "peso_medio", 62, 26, false},       {"Valor Unitário", "VALOR_ARROBA", 89, 24, true},
        {"Valor Item", "ValorItem", 114, 26, true},           {"Valor Tabela", "valor_tabela_preco", 141, 24, true},
        {"Tolerância", "valor_tabela_tolerancia", 166, 24, true},
    };
    adicionaItens(ordem.header, top + 1, r.body.detail, itens, int(std::size(itens)));
    // With top at 41 the titles end at 47 and the band is 48 high.
    ordem.header.height = top + 7;

    report::SubReport *adiantamentos = adicionaTotais(ordem.footer, &m_adiantamentos);
    // Whoever approves sees the advances heading even when there are none, so the hook below only
    // opens the query and leaves the visibility alone.
    adiantamentos->printWhenEmpty = true;
    ordem.footer.beforePrint = [this] { abreAdiantamentos(); };

    // the justification box only for an order that has one
    auto *justificativa = r.body.summary.add<report::SubReport>(QStringLiteral("ppRegionJustificativa"), {0, 0, 190, 0});
    // No row source is set for this block: it is a box made of a title band alone, so heading and
    // text can be hidden together.
    justificativa->body().title.height = 12;
    justificativa->body().title.addLabel(QStringLiteral("ppLabelJustificativa"), {0, 2, 190, 4.5},
                                         QStringLiteral("Justificativa Negociação Acima da Tolerância da Tabela de Preços"),
                                         HAlign::Left, true);
    auto *texto = justificativa->body().title.addLabel(QStringLiteral("ppMemoJustificativa"), {0, 7, 190, 4.5}, {});
    texto->wordWrap = true;
    texto->stretch = true;
    // The band itself is kept at 1 mm; the space for the justification comes from the box, and
    // only when it is shown.
    r.body.summary.height = 1;
    r.body.summary.beforePrint = [this, justificativa, texto] {
        texto->text = Q_Relatorio.isActive() && !Q_Relatorio.isEmpty()
            ? Q_Relatorio.fieldByName(QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA"))->asString() : QString();
        // Decided from the text just set, so a justification made only of blanks hides the box as
        // well.
        justificativa->visible = !texto->text.trimmed().isEmpty();
    };
    adicionaRodape(r, &m_itens, QStringLiteral("KELMO - Sistemas Corporativos"), QStringLiteral("dd/mm/yyyy hh:nn"));
}

// Called from the group footers while a report prints, so the items query must be open on a row.
// Which row does not matter, since all of them carry the same order number.
void OrdemCompraRelatorio::abreAdiantamentos()
{
    // Closed first so that the new order number takes effect on opening; otherwise the advances of
    // the order printed before could remain.
    Q_RelatorioAdiantamento.close();
    Q_RelatorioAdiantamento.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))
        .setValue(Q_Relatorio.fieldByName(QStringLiteral("id_ordem_compra_gado"))->value());
    Q_RelatorioAdiantamento.open();
}

// Loads one order and leaves the query open for printing. The callers in this class and the e-mail
// set a guard that calls fecha() before they call this, and a new caller has to do the same.
void OrdemCompraRelatorio::abre(qint64 idOrdemCompra)
{
    carregaLogotipo();
    // The SQL text and the parameter are changed below, so a query still open from an earlier
    // order is closed first.
    Q_Relatorio.close();
    // the session user's query is the database's own; it goes in once the alias is attached
    const int usuario = Q_Relatorio.findSqlLine(QStringLiteral("(%1) usuario,"));
    // Happens on the first call only: once replaced, the line no longer contains the placeholder
    // and is not found again.
    if (usuario >= 0)
        Q_Relatorio.replaceSqlLine(usuario, Q_Relatorio.sqlLine(usuario).arg(Q_Relatorio.database()->dialect().sessionUserSql()));
    // The SQL uses this name twice, in the totals subselect and in the main condition; both must
    // refer to the same order, or the totals would not belong to the items.
    Q_Relatorio.paramByName(QStringLiteral("id_ordem_compra_gado")).setValue(idOrdemCompra);
    Q_Relatorio.open();
}

void OrdemCompraRelatorio::fecha()
{
    Q_Relatorio.close();
    // The advances are opened by printing, not by abre(), yet they are closed here so that callers
    // need a single call for both.
    Q_RelatorioAdiantamento.close();
}

void OrdemCompraRelatorio::carregaLogotipo()
{
    if (m_logotipoCarregado)
        return;
    // Set before the picture is fetched, so there is one attempt per object: an empty result is
    // not asked for again, and a logotipo function assigned after the first abre() has no effect.
    m_logotipoCarregado = true;
    const QImage imagem = logotipo ? logotipo() : QImage();
    // Without a function or with a null picture the element simply stays empty, and the report
    // still prints.
    if (!imagem.isNull())
        ppReportOrdem.findAs<report::ImageElement>(QStringLiteral("ppImageLogo"))->image = imagem;
}

// Needs the queries open, since the export runs the report and its hooks. Success is judged by the
// size of the file alone.
bool OrdemCompraRelatorio::imprimePdf(report::Report &relatorio, files::PrivateFile &arquivo)
{
    report::exportPdf(relatorio, arquivo.device());
    // Buffered output has to be written out before the size is taken and before another reader
    // opens the file by its path.
    arquivo.flush();
    return arquivo.device().size() > 0;
}

std::optional<QByteArray> OrdemCompraRelatorio::conteudoPdf(report::Report &relatorio, files::PrivateFile &arquivo)
{
    // An empty file gives no value at all, so callers can tell a failed export from content and
    // leave the database untouched.
    if (!imprimePdf(relatorio, arquivo))
        return std::nullopt;
    return arquivo.readBack();
}

// Replaces the order's attachment in the approval workflow. False means that nothing was changed:
// the order returned no rows, its company does not use approval, or the PDF came out empty.
bool OrdemCompraRelatorio::gerarAnexoParaAprovacao(qint64 idOrdemCompra)
{
    const auto fechaConsultas = qScopeGuard([this] { fecha(); });
    abre(idOrdemCompra);
    // Emptiness is tested first because the second test reads a field of the current row.
    if (Q_Relatorio.isEmpty() || Q_Relatorio.fieldByName(QStringLiteral("aprovacao_ordem_compra"))->asInteger() != 1)
        return false;
    const QString nome = QStringLiteral("OC_MATERIA_PRIMA") + numero(idOrdemCompra);
    files::PrivateFile arquivo = files::privateFolder().create(nome);
    // Declared after the file, so it runs before the file object is destroyed. The temporary file
    // goes on every way out, as only the bytes read from it are needed.
    const auto apaga = qScopeGuard([&arquivo] { arquivo.remove(); });
    // Read completely before the delete below, so a failed export leaves the earlier attachment in
    // place.
    const std::optional<QByteArray> conteudo = conteudoPdf(ppReportAnexo, arquivo);
    if (!conteudo)
        return false;

    db::Query q;
    // Removing the old row first leaves one attachment per order however often this is called. The
    // table number 8 and the key must be the same as in the insert, or old rows would pile up.
    q.setSql(QStringList{QStringLiteral("DELETE FROM KELMO_GER.WORKFLOW_ANEXO "),
                         QStringLiteral(" WHERE id_tabela_base = 8 "),
                         QStringLiteral("   AND chave = :chave ")});
    q.paramByName(QStringLiteral("chave")).setValue(numero(idOrdemCompra));
    q.execSQL();
    // The same query object takes the next statement, so every parameter is set again, the key
    // included.
    q.setSql(QStringList{QStringLiteral("INSERT INTO KELMO_GER.WORKFLOW_ANEXO "),
                         QStringLiteral("  (id_workflow_anexo, id_tabela_base, chave, data_criacao, usuario_criacao, nome_anexo, anexo) "),
                         QStringLiteral("VALUES "),
                         QStringLiteral("  (:id_workflow_anexo, 8, :chave, :data_criacao, :usuario_criacao, :nome_anexo, :anexo) ")});
    q.paramByName(QStringLiteral("id_workflow_anexo")).setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_GER.sq_workflow_anexo"))));
    // Formatted by the same function as in the delete; the bare number could differ as text and
    // would not be matched next time.
    q.paramByName(QStringLiteral("chave")).setValue(numero(idOrdemCompra));
    q.paramByName(QStringLiteral("data_criacao")).setValue(DataHoraServidor());
    q.paramByName(QStringLiteral("usuario_criacao")).setValue(UsuarioBanco());
    // The stored name is the one the temporary file was created from, without an extension.
    q.paramByName(QStringLiteral("nome_anexo")).setValue(nome);
    q.paramByName(QStringLiteral("anexo")).setValue(*conteudo);
    q.execSQL();
    return true;
}

// Stores the order report as a PDF in the order's own row, over whatever was stored there before.
// The file is not deleted here, unlike the approval attachment, so its path can still be used
// afterwards.
bool OrdemCompraRelatorio::gravaPDFOrdemCompra(qint64 idOrdemCompra)
{
    files::PrivateFile destino =
        files::privateFolder().create(QStringLiteral("OrdemCompraGado_") + numero(idOrdemCompra), QStringLiteral(".pdf"));
    // Kept before the export, so the path is known even when false is returned.
    m_arquivoAceite = destino.path();
    // Declared outside the block so that the bytes outlive the queries.
    std::optional<QByteArray> conteudo;
    {
        // The inner block ends the guard early: the queries on the order are closed before its row
        // is updated.
        const auto fechaConsultas = qScopeGuard([this] { fecha(); });
        abre(idOrdemCompra);
        conteudo = conteudoPdf(ppReportOrdem, destino);
    }
    if (!conteudo)
        return false;
    db::Query q;
    q.setSql(QStringList{QStringLiteral("UPDATE KELMO_PEC.ORDEM_COMPRA_GADO "),
                         QStringLiteral("   SET PDF_ACEITE_NEGOCIACAO_M_FUTURO = :PDF_ACEITE_NEGOCIACAO_M_FUTURO "),
                         QStringLiteral(" WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO")});
    q.paramByName(QStringLiteral("PDF_ACEITE_NEGOCIACAO_M_FUTURO")).setValue(*conteudo);
    q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdemCompra);
    q.execSQL();
    return true;
}
