/*
 * Lays out the advance slip from ready texts and formats document numbers by an edit mask. The
 * constructor places all the content in the title band, moving a running height down the page, and
 * puts the user, print time and page number in the page footer. The advance's texts are taken at
 * construction, so a changed advance needs a new object.
 */
#include "purchase_orders/advances/TF_RAdiantamentoOrdemCompra.h"

#include "frame/SharedRoutines.h"

using report::HAlign;

TF_RAdiantamentoOrdemCompra::TF_RAdiantamentoOrdemCompra(const FichaAdiantamento &f)
{
    relatorio.title = QStringLiteral("Adiantamento Ordem Compra Matéria-Prima");
    // The slip has no data rows, and this setting lets it print all the same.
    relatorio.printIfEmpty = true;
    report::Band &b = relatorio.body.title;
    b.height = 150;                                         // in mm
    auto *logo = b.add<report::ImageElement>(QStringLiteral("imgLogo"), QRectF(0, 0, 30, 15));
    logo->keepAspect = true;
    logo->image = LogotipoEmpresa();                        // none: the slip prints without it
    b.addLabel(QStringLiteral("lblTitulo"), QRectF(35, 4, 155, 8), relatorio.title, HAlign::Left, true)->font.pointSize = 14;
    double y = 22;
    // Adds a caption and its value, then moves y down 6 mm, so call order is print order. Ordem
    // stands at 22 and Local, the tenth line, at 76; the payee heading follows at 86 and Nome at
    // 93. The name becomes part of the element names, so it should differ per line, as Conta and
    // ContaCorrente do.
    auto linha = [&](const char *nome, const QString &rotulo, const QString &texto) {
        b.addLabel(QStringLiteral("lbl") + QLatin1String(nome), QRectF(0, y, 60, 5), rotulo, HAlign::Right, true);
        b.addLabel(QStringLiteral("txt") + QLatin1String(nome), QRectF(62, y, 128, 5), texto);
        y += 6;
    };
    linha("Ordem", QStringLiteral("Adiantamento da Ordem de Compra:"), f.ordem);
    linha("Assessor", QStringLiteral("Assessor Pecuário:"), f.assessor);
    linha("Pecuarista", QStringLiteral("Pecuarista:"), f.pecuarista);
    linha("Propriedade", QStringLiteral("Propriedade:"), f.propriedade);
    linha("DataPagamento", QStringLiteral("Data Pagamentoto:"), f.dataPagamento);
    linha("Tipo", QStringLiteral("Tipo:"), f.tipo);
    linha("Valor", QStringLiteral("Valor:"), f.valor);
    linha("Especie", QStringLiteral("Espécie Título:"), f.especie);
    linha("Conta", QStringLiteral("Conta Contábil:"), f.conta);
    linha("Local", QStringLiteral("Local:"), f.local);
    y += 4;
    b.addLabel(QStringLiteral("lblFavorecido"), QRectF(0, y, 190, 6), QStringLiteral("Favorecido"), HAlign::Left, true);
    y += 7;
    linha("Nome", QStringLiteral("Nome:"), f.favorecido);
    linha("Banco", QStringLiteral("Banco:"), f.banco);
    linha("Agencia", QStringLiteral("Agência:"), f.agencia + QStringLiteral("   Dígito: ") + f.digitoAgencia);
    linha("ContaCorrente", QStringLiteral("Conta:"), f.contaCorrente + QStringLiteral("   Dígito: ") + f.digitoConta);
    linha("TipoConta", QStringLiteral("Tipo:"), f.tipoConta);
    linha("Documento", QStringLiteral("CNPJ/CPF:"), f.documento);

    report::Band &r = relatorio.pageFooter;
    r.height = 7;
    r.addLine(QStringLiteral("linRodape"), {0, 0.5, 190, 0});
    r.addLabel(QStringLiteral("lblSistema"), {0, 1.5, 50, 4.5}, QStringLiteral("KELMO - Sistemas Corporativos"));
    r.addLabel(QStringLiteral("lblUsuario"), {52, 1.5, 40, 4.5}, UsuarioBanco());
    r.addLabel(QStringLiteral("lblEmissao"), {94, 1.5, 15, 4.5}, QStringLiteral("Emissão"));
    r.addSystem(QStringLiteral("sysEmissao"), {110, 1.5, 40, 4.5}, report::SystemText::Variable::PrintDateTime);
    r.addSystem(QStringLiteral("sysPagina"), {160, 1.5, 30, 4.5}, report::SystemText::Variable::PageNumber, QString(), HAlign::Right);
}

QString TF_RAdiantamentoOrdemCompra::mascara(const QString &texto, const QString &mascara)
{
    // Only the part before the first semicolon is the pattern; what follows it is not printed.
    const QString molde = mascara.section(QLatin1Char(';'), 0, 0);
    if (molde.isEmpty())
        return texto;
    QString digitos;
    // Separators already in the text are dropped, so a formatted number does not get them twice.
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    QString out;
    qsizetype i = 0;
    for (const QChar m : molde) {
        if (m == QLatin1Char('9') || m == QLatin1Char('0')) {
            // Output ends at the first place without a digit: with "99.999", "123" gives "12.3"
            // and "12" gives "12.", as the dot is written before the digits run out. Surplus
            // digits are left out, so "1234567" gives "12.345".
            if (i >= digitos.size())
                break;
            out += digitos.at(i++);
        } else {
            out += m;
        }
    }
    return out;
}
