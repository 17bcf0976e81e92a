/*
 * Lays out and fills the printed payment history: a header on the title, a line for each history
 * row and a summary of totals. The constructor places the elements once, in mm, and leaves the
 * value labels empty. prepara() then finds those labels by name and writes the caller's figures
 * into them, so the names must agree in both places. The history rows come from the data set given
 * to the constructor, which this code does not open.
 */
#include "payables/history/RelatorioHistoricoPagamento.h"

#include "payables/list/ColunasRelatorio.h"
#include "platform/report/Format.h"

using report::Band;
using report::HAlign;

namespace historico {

namespace {

using titulos::ColunaRelatorio;

// The section after the semicolon is for negative amounts, which print with a minus sign.
const QString formatoDinheiro = QStringLiteral("#,0.00;-#,0.00");
const QString &formatoValor = titulos::formatoValorRelatorio;
// Caption, field, left edge and width, then a format for the value columns. No column starts
// before the previous one ends, and the last ends at 183 + 14 = 197, just inside `largura`, so
// widening one means narrowing another.
const ColunaRelatorio colunas[] = {
    {"Conc.", "CONCILIADO", 0, 9},        {"Data", "DATA", 9, 17},
    {"Tipo", "CODIGO_TIPO_BAIXA", 26, 9}, {"Moeda", "CIFRA", 35, 11},
    {"Bruto", "VALOR_BRUTO", 46, 19, formatoValor},      {"Acréscimos", "ACRESCIMOS", 65, 17, formatoValor},
    {"Descontos", "DESCONTOS", 82, 16, formatoValor},    {"Líquido", "VALOR_LIQUIDO", 98, 19, formatoValor},
    {"Banco", "CODIGO_BANCO", 119, 10},   {"Agência", "CODIGO_AGENCIA", 129, 12},
    {"Conta", "NUMERO_CONTA", 141, 15},   {"Documento", "DOCUMENTO", 156, 27},
    {"Usuário", "USUARIO", 183, 14},
};
constexpr double largura = 197.3;                           // A4 less the 6.35 mm margins

// The summary lines: caption, value label, top in mm.
struct Linha
{
    const char *rotulo, *valor, *texto;
    double topo;
};
// prepara() picks the fourth and fifth entries by position, so a line inserted before them would
// shift its choice.
const Linha linhas[] = {{"ppRotuloOriginal", "ppOriginal", "Original", 9.26},
                        {"ppRotuloAtualizado", "ppAtualizado", "Atualizado", 13.49},
                        {"ppRotuloLiquidado", "ppLiquidado", "Liquidado", 17.73},
                        {"ppRotuloLiquidadoEstrangeiro", "ppLiquidadoEstrangeiro", "Liquidado", 21.96},
                        {"ppRotuloEmAberto", "ppEmAberto", "Em Aberto", 26.19}};

} // namespace

RelatorioHistoricoPagamento::RelatorioHistoricoPagamento(db::DataSet *baixa) : ppDBBaixa(baixa)
{
    report::Report &r = RB_Relatorio;
    titulos::paginaTitulos(r, QStringLiteral("Histórico Pagamento"), &ppDBBaixa, 36);
    Band &header = r.pageHeader;
    const struct
    {
        const char *rotulo, *nome, *texto;
        double esquerda, topo;
    } cabecalho[] = {{"ppRotuloEmpresa", "ppEmpresa", "Empresa:", 32, 10}, {"ppRotuloFornecedor", "ppFornecedor", "Fornecedor:", 32, 15},
                     {"ppRotuloVencimento", "ppVencimento", "Vencimento:", 32, 20}, {"ppRotuloNumero", "ppNumero", "N° Título:", 90, 20},
                     {"ppRotuloValor", "ppValor", "Valor:", 145, 20}};
    for (const auto &c : cabecalho) {
        header.addLabel(QString::fromLatin1(c.rotulo), QRectF(c.esquerda, c.topo, 20, 4.5), QString::fromUtf8(c.texto), HAlign::Left, true);
        // Company and supplier, the entries at left 32 above 20, get 140 mm for their names, the
        // others 33. The due date thus runs from 53 to 86 and ends before the next caption at 90.
        header.addLabel(QString::fromLatin1(c.nome), QRectF(c.esquerda + 21, c.topo, c.esquerda == 32 && c.topo < 20 ? 140 : 33, 4.5),
                        QString());
    }
    header.addLine(QStringLiteral("ppLinhaTopo"), QRectF(0, 26, largura, 0));
    header.addLine(QStringLiteral("ppLinhaCabecalho"), QRectF(0, 33, largura, 0));
    r.body.detail.height = 4.5;
    titulos::adicionaColunas(header, 27.5, r.body.detail, colunas, 7);
    // A format in the table only marks a value column here; what it prints with is
    // formatoDinheiro. The element is looked up as "pp" plus the field, such as ppVALOR_BRUTO, so
    // adicionaColunas has to run first.
    for (const ColunaRelatorio &c : colunas)
        if (!c.formato.isEmpty())
            r.findAs<report::DataText>(QStringLiteral("pp") + QLatin1String(c.campo))->displayFormat = formatoDinheiro;

    Band &summary = r.body.summary;
    // Leaves room for the lowest line, which ends at 26.19 + 4 = 30.19.
    summary.height = 32;
    summary.addLine(QStringLiteral("ppLinhaResumo"), QRectF(0, 7, largura, 0));
    for (const Linha &l : linhas) {
        summary.addLabel(QString::fromLatin1(l.rotulo), QRectF(120, l.topo, 40, 4), QString::fromUtf8(l.texto), HAlign::Left, true);
        summary.addLabel(QString::fromLatin1(l.valor), QRectF(160, l.topo, 37, 4), QString(), HAlign::Right);
    }

    Band &footer = r.pageFooter;
    footer.height = 8;
    footer.addLine(QStringLiteral("ppLinhaRodape"), QRectF(0, 1, largura, 0));
    footer.addLabel(QStringLiteral("ppSistema"), QRectF(0, 2.5, 60, 4), QStringLiteral("KELMO - Sistemas Corporativos (RB)"));
    footer.addLabel(QStringLiteral("ppRotuloEmissao"), QRectF(62, 2.5, 15, 4), QStringLiteral("Emissão :"));
    footer.addSystem(QStringLiteral("ppEmissao"), QRectF(77, 2.5, 35, 4), report::SystemText::Variable::PrintDateTime,
                     QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    footer.addSystem(QStringLiteral("ppPagina"), QRectF(167, 2.5, 30, 4), report::SystemText::Variable::PageNumber, QString(),
                     HAlign::Right);
}

void RelatorioHistoricoPagamento::prepara(const Dados &dados, const std::function<QImage()> &logotipo)
{
    report::Report &r = RB_Relatorio;
    // The pointer from findAs is used unchecked, so each name must be that of a label the
    // constructor added.
    auto texto = [&r](const char *nome, const QString &valor) { r.findAs<report::Label>(QString::fromLatin1(nome))->text = valor; };
    auto dinheiro = [](double valor) { return report::formatNumber(formatoDinheiro, valor); };
    texto("ppEmpresa", dados.empresa);
    texto("ppFornecedor", dados.fornecedor);
    texto("ppVencimento", dados.vencimento);
    texto("ppNumero", dados.numero);
    texto("ppValor", dinheiro(dados.valor));
    texto("ppOriginal", dinheiro(dados.valor));
    texto("ppAtualizado", dinheiro(dados.atualizado));
    texto("ppLiquidado", dinheiro(dados.liquidadoNacional));
    texto("ppLiquidadoEstrangeiro", dinheiro(dados.liquidadoEstrangeiro));
    texto("ppEmAberto", dinheiro(dados.aberto));
    // Replaces the caption "Liquidado" set in the constructor with the caller's own.
    texto("ppRotuloLiquidado", dados.rotuloNacional);
    // without the foreign line the open value takes its place
    const Linha &estrangeira = linhas[3];
    // The open value sits at 26.19 with the foreign line shown and at 21.96 without it. Position
    // and visibility are set on every call, whichever case applies, so a second call for another
    // title does not keep the first one's layout.
    const double topoAberto = dados.mostraEstrangeiro ? linhas[4].topo : estrangeira.topo;
    for (const char *nome : {estrangeira.rotulo, estrangeira.valor})
        r.find(QString::fromLatin1(nome))->visible = dados.mostraEstrangeiro;
    for (const char *nome : {linhas[4].rotulo, linhas[4].valor})
        r.find(QString::fromLatin1(nome))->rect.moveTop(topoAberto);
    auto *logo = r.findAs<report::ImageElement>(QStringLiteral("ppImagemLogo"));
    // Without a callback the image is cleared, so a logo from an earlier call does not stay. An
    // exception from the callback stops here and does not reach the caller.
    try {
        logo->image = logotipo ? logotipo() : QImage();
    } catch (...) {
        logo->image = QImage();                             // printed without the logo
    }
}

} // namespace historico
