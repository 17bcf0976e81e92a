/*
 * Lays out and fills the printed list of payables titles. The constructor builds the fixed parts
 * once: header, columns, totals and footer, with the rows coming from the dataset it is given.
 * prepara then writes the texts that change between printings into elements found by name, so it
 * has to run before each production and its names must match those given in the constructor.
 */
#include "payables/list/ListagemTitulosPagar.h"

#include "payables/list/ColunasRelatorio.h"

using report::Band;
using report::HAlign;

namespace {

using titulos::ColunaRelatorio;
const QString &formatoValor = titulos::formatoValorRelatorio;

// Left edge and width in millimetres: each column starts where the one before it ends (8 + 13 =
// 21) and the last ends at 177 + 20 = 197, just inside the page width. A column with a format also
// gets a total in the summary.
const ColunaRelatorio colunas[] = {
    {"Emp.", "CODIGO_EMPRESA", 0, 8},          {"Chave", "SEQUENCIAL_TITULO_PAGAR", 8, 13},
    {"Esp.", "CODIGO_ESPECIE", 21, 9},         {"Número", "NUMERO_TITULO", 30, 18},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 48, 40}, {"Emissão", "DATA_EMISSAO", 88, 16},
    {"Vencimento", "DATA_VENCIMENTO", 104, 17}, {"Vr. Original", "VALOR", 121, 19, formatoValor},
    {"Vr. Aberto", "VALOR_ABERTO", 140, 17, formatoValor},    {"Vr. Atualizado", "VALOR_ATUALIZADO", 157, 20, formatoValor},
    {"Vr.Pago", "VALOR_PAGO", 177, 20, formatoValor},
};
// 210 - 2 x 6.35 = 197.3.
constexpr double largura = 197.3;                           // A4 less the 6.35 mm margins

struct Marca
{
    const char *nome;
    const char *texto;
};
// prepara pairs these by position with its array of states, so a change of order or number here
// needs the same change there.
const Marca marcas[] = {{"ppAbertos", "Abertos"}, {"ppLiquidados", "Liquidados"}, {"ppVencidos", "Vencidos"}, {"ppPagFor", "PagFor"}};

QString marca(const char *texto, bool marcada)
{
    return (marcada ? QStringLiteral("[X] ") : QStringLiteral("[  ] ")) + QString::fromUtf8(texto);
}

} // namespace

ListagemTitulosPagar::ListagemTitulosPagar(db::DataSet *titulos) : ppDBTitulos(titulos)
{
    report::Report &r = ppRelatorio;
    titulos::paginaTitulos(r, QStringLiteral("Listagem de Títulos a Pagar"), &ppDBTitulos, 30);
    Band &header = r.pageHeader;
    header.addLabel(QStringLiteral("ppRotuloEmpresa"), QRectF(32, 10, 16, 4.5), QStringLiteral("Empresa:"), HAlign::Left, true);
    header.addLabel(QStringLiteral("ppEmpresa"), QRectF(48, 10, 117, 4.5), QString());
    // The boxes start at 32, 62, 92 and 122 mm; each is 28 mm wide, which leaves 2 mm between
    // them.
    double esquerda = 32;
    for (const Marca &m : marcas) {
        header.addLabel(QString::fromLatin1(m.nome), QRectF(esquerda, 16, 28, 4.5), marca(m.texto, false));
        esquerda += 30;
    }
    header.addLine(QStringLiteral("ppLinhaTopo"), QRectF(0, 22, largura, 0));
    header.addLine(QStringLiteral("ppLinhaCabecalho"), QRectF(0, 28.5, largura, 0));
    r.body.detail.height = 4.5;
    titulos::adicionaColunas(header, 23.5, r.body.detail, colunas, 7);

    Band &summary = r.body.summary;
    summary.height = 7;
    summary.addLine(QStringLiteral("ppLinhaTotal"), QRectF(0, 1, largura, 0));
    summary.addLabel(QStringLiteral("ppTotal"), QRectF(0, 2, 30, 4), QStringLiteral("Total"), HAlign::Left, true);
    for (const ColunaRelatorio &c : colunas)
        if (!c.formato.isEmpty()) {
            // The total reaches 4 mm further left than its column, since a sum can be wider than
            // the values, and keeps the same right edge: VALOR runs from 121 to 140, its total
            // from 117 to 140.
            auto *total = summary.addCalc(QStringLiteral("ppTotal_") + QLatin1String(c.campo),
                                          QRectF(c.x - 4, 2, c.w + 4, 4), QString::fromLatin1(c.campo), formatoValor);
            total->alignment = HAlign::Right;
            total->font.bold = true;
            total->font.pointSize = 7;
        }

    Band &footer = r.pageFooter;
    footer.height = 8;
    footer.addLine(QStringLiteral("ppLinhaRodape"), QRectF(0, 1, largura, 0));
    footer.addLabel(QStringLiteral("ppSistema"), QRectF(0, 2.5, 50, 4), QStringLiteral("KELMO - Sistemas Corporativos"));
    footer.addLabel(QStringLiteral("ppRotuloEmissao"), QRectF(52, 2.5, 15, 4), QStringLiteral("Emissão:"));
    footer.addSystem(QStringLiteral("ppEmissao"), QRectF(67, 2.5, 35, 4), report::SystemText::Variable::PrintDateTime,
                     QStringLiteral("mm/dd/yyyy h:nn:ss"));
    footer.addLabel(QStringLiteral("ppUsuario"), QRectF(104, 2.5, 60, 4), QString());
    footer.addSystem(QStringLiteral("ppPagina"), QRectF(167, 2.5, 30, 4), report::SystemText::Variable::PageOfPages,
                     QStringLiteral("Página %1 de %2"), HAlign::Right);
}

void ListagemTitulosPagar::prepara(const Cabecalho &cabecalho, const std::function<QImage()> &logotipo)
{
    ppRelatorio.findAs<report::Label>(QStringLiteral("ppEmpresa"))->text = cabecalho.empresa;
    const bool estados[] = {cabecalho.abertos, cabecalho.liquidados, cabecalho.vencidos, cabecalho.pagFor};
    for (int i = 0; i < 4; ++i)
        ppRelatorio.findAs<report::Label>(QString::fromLatin1(marcas[i].nome))->text = marca(marcas[i].texto, estados[i]);
    ppRelatorio.findAs<report::Label>(QStringLiteral("ppUsuario"))->text = QStringLiteral("Usuário: ") + cabecalho.usuario;
    auto *logo = ppRelatorio.findAs<report::ImageElement>(QStringLiteral("ppImagemLogo"));
    if (!m_logoCarregado && logo->visible) {
        // Set before the attempt, so a logo that fails to load is not tried again at each
        // printing. While the picture is hidden nothing is loaded and the flag stays clear.
        m_logoCarregado = true;
        try {
            logo->image = logotipo ? logotipo() : QImage();
        } catch (...) {
            // the list prints without the logo
        }
    }
}
