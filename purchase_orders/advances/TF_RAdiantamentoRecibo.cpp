/*
 * Prints the receipt of one advance as two copies on one page. The constructor lays out both
 * copies with blank labels for the variable texts, imprime opens the company query and starts the
 * preview, and preenche, run by the report's beforePrint hook, writes the values into the labels
 * it finds by name. Each element name ends in the copy number, and that suffix ties copia to
 * preenche. The advance and order data are read when the report prints, so both data sets must
 * still be open and on the right row by then.
 */
#include "purchase_orders/advances/TF_RAdiantamentoRecibo.h"

#include "forms/reports/TF_Preview.h"
#include "frame/SharedRoutines.h"
#include "platform/report/Format.h"

using report::Band;
using report::HAlign;

namespace {

const QString formatoValor = QStringLiteral("#,##0.00");
// Two copies take 2 x 135 = 270 mm of the 297 mm page height, which leaves 27 mm for the margins.
constexpr double alturaCopia = 135;                         // in mm: two copies on one A4 page

} // namespace

TF_RAdiantamentoRecibo::TF_RAdiantamentoRecibo(db::DataSet &adiantamento, db::DataSet &ordem)
    : m_adiantamento(adiantamento), m_ordem(ordem)
{
    // There is no comma between FONE and FAX: the phone column is returned under the name FAX, and
    // preenche asks for it by that name. The :empresa parameter is bound in imprime.
    Q_Empresa.setSql(QStringLiteral("SELECT RAZAO_SOCIAL, NOME_FANTASIA \"Filial\", ENDERECO, NUMERO, BAIRRO, CIDADE, UF,\n"
                                    "       INSCRICAO_ESTADUAL, FONE FAX, CGC\n"
                                    "  FROM KELMO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"));
    relatorio.title = QStringLiteral("Recibo de Adiantamento");
    relatorio.printIfEmpty = true;
    // no rows of its own: the first copy prints in the title band, the second in the summary
    relatorio.body.title.height = alturaCopia;
    // Title and summary follow each other directly because no detail rows come between them.
    relatorio.body.summary.height = alturaCopia;
    copia(relatorio.body.title, 1);
    copia(relatorio.body.summary, 2);
    // The values are filled in late because the company query is not open yet at construction. The
    // hook holds this, so the object must stay alive and in place as long as its report can print.
    relatorio.beforePrint = [this] { preenche(); };
}

// A field that the order's data set does not have gives an empty text, so the receipt prints with
// a gap instead of failing.
QString TF_RAdiantamentoRecibo::daOrdem(const char *campo) const
{
    db::Field *f = m_ordem.findField(QString::fromUtf8(campo));
    return f ? f->asString() : QString();
}

QString TF_RAdiantamentoRecibo::daEmpresa(const char *campo) const
{
    // A closed query or an unknown company also gives empty texts; the captions around them still
    // print.
    db::Field *f = Q_Empresa.isActive() && !Q_Empresa.isEmpty() ? Q_Empresa.findField(QString::fromUtf8(campo)) : nullptr;
    return f ? f->asString() : QString();
}

// The words come from the same Valor field as the figure in preenche, so both amounts on the
// receipt rest on one value.
QString TF_RAdiantamentoRecibo::valorPorExtenso() const
{
    return QLatin1Char('(') + Extenso.Texto(m_adiantamento.fieldByName(QStringLiteral("Valor"))->asFloat()).toUpper() + QLatin1Char(')');
}

void TF_RAdiantamentoRecibo::copia(Band &b, int via)
{
    const QString s = QString::number(via);
    // Appends the copy number to the name, so "lblValor" becomes lblValor1 and lblValor2 and each
    // copy can be found separately. The label is returned so that the caller can set its font or
    // wrapping.
    auto rotulo = [&](const char *nome, const QRectF &r, const QString &texto, HAlign a = HAlign::Left, bool negrito = false) {
        auto *l = b.addLabel(QString::fromLatin1(nome) + s, r, texto, a, negrito);
        return l;
    };
    auto *logo = b.add<report::ImageElement>(QStringLiteral("QRImage") + s, QRectF(0, 0, 30, 15));
    logo->keepAspect = true;
    rotulo("lblRecibo", QRectF(35, 0, 50, 8), QStringLiteral("Recibo"), HAlign::Left, true)->font.pointSize = 14;
    rotulo("lblValorRecebido", QRectF(110, 0, 30, 5), QStringLiteral("Valor Recebido"), HAlign::Left, true);
    rotulo("lblRS", QRectF(140, 0, 8, 5), QStringLiteral("R$"));
    // Labels created with an empty text are placeholders that preenche fills by name.
    rotulo("lblValor", QRectF(148, 0, 42, 5), QString(), HAlign::Right, true);
    rotulo("lblEmpresa", QRectF(35, 16, 155, 5), QString());
    rotulo("lblFilial", QRectF(35, 21, 155, 5), QString());
    rotulo("lblEndereco", QRectF(35, 26, 155, 5), QString());
    rotulo("lblDocumentosEmpresa", QRectF(35, 31, 155, 5), QString());
    rotulo("lblDeclaro", QRectF(0, 42, 190, 5), QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma"));
    rotulo("lblNomeEmpresa", QRectF(0, 47, 190, 5), QString(), HAlign::Left, true);
    rotulo("lblImportancia", QRectF(0, 53, 190, 5), QString());
    // The amount in words can be long, so it gets 10 mm, twice the usual row, and wraps.
    auto *extenso = rotulo("lblExtenso", QRectF(0, 58, 190, 10), QString());
    extenso->wordWrap = true;
    rotulo("lblReferente", QRectF(0, 69, 190, 5),
           QStringLiteral("referente ao pagamento de: adiantamento para compras futuras"));
    rotulo("lblNegocio", QRectF(0, 74, 190, 5), QString());
    auto *quitacao = rotulo("lblQuitacao", QRectF(0, 80, 190, 10),
                            QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, "
                                           "nada mais tendo a receber."));
    quitacao->wordWrap = true;
    rotulo("lblCidadeData", QRectF(0, 92, 190, 5), QString());
    b.addLine(QStringLiteral("linAssinatura") + s, QRectF(60, 106, 80, 0));
    rotulo("lblAssinatura", QRectF(60, 107, 80, 5), QStringLiteral("Assinatura"), HAlign::Center);
    rotulo("lblNome", QRectF(0, 113, 190, 5), QString());
    rotulo("lblEnderecoPecuarista", QRectF(0, 118, 190, 5), QString());
    // This lowest row ends at 123 + 5 = 128 mm, which leaves 7 mm of the 135 mm band for anything
    // added below it.
    rotulo("lblCidadeDocumento", QRectF(0, 123, 190, 5), QString());
    // The copy mark is the one text that depends on the copy number.
    rotulo("lblVia", QRectF(150, 8, 40, 5), via == 1 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via - Cópia"), HAlign::Right, true);
}

void TF_RAdiantamentoRecibo::preenche()
{
    const QImage logo = LogotipoEmpresa();                  // none: both copies print without an image
    const QString valor = report::formatNumber(formatoValor, m_adiantamento.fieldByName(QStringLiteral("Valor"))->asFloat());
    const QString extenso = valorPorExtenso();
    // A name without a matching label is skipped silently, so a misspelt name shows up only as a
    // blank on the paper. Renaming a label in copia means renaming it here too.
    auto poe = [this](const QString &nome, const QString &texto) {
        if (auto *l = relatorio.findAs<report::Label>(nome))
            l->text = texto;
    };
    // The numbers must be the same ones the constructor passes to copia, or a copy stays blank.
    for (int via = 1; via <= 2; ++via) {
        const QString s = QString::number(via);
        if (auto *imagem = relatorio.findAs<report::ImageElement>(QStringLiteral("QRImage") + s))
            imagem->image = logo;
        poe(QStringLiteral("lblValor") + s, valor);
        poe(QStringLiteral("lblEmpresa") + s, QStringLiteral("Empresa: ") + daEmpresa("RAZAO_SOCIAL"));
        poe(QStringLiteral("lblFilial") + s, QStringLiteral("Filial: ") + daEmpresa("Filial"));
        poe(QStringLiteral("lblEndereco") + s, QStringLiteral("Endereço: ") + daEmpresa("ENDERECO") + QLatin1Char(' ') + daEmpresa("NUMERO")
                                                   + QStringLiteral(" - ") + daEmpresa("CIDADE") + QLatin1Char('/') + daEmpresa("UF"));
        poe(QStringLiteral("lblDocumentosEmpresa") + s, QStringLiteral("Inscr. Est. ") + daEmpresa("INSCRICAO_ESTADUAL")
                                                            + QStringLiteral("   Fone/Fax ") + daEmpresa("FAX") + QStringLiteral("   CNPJ ")
                                                            + daEmpresa("CGC"));
        poe(QStringLiteral("lblNomeEmpresa") + s, daEmpresa("RAZAO_SOCIAL"));
        poe(QStringLiteral("lblImportancia") + s, QStringLiteral("a importância líquida de R$ ") + valor);
        poe(QStringLiteral("lblExtenso") + s, extenso);
        poe(QStringLiteral("lblNegocio") + s, QStringLiteral("relativo ao negócio de compra de gado de ") + daOrdem("Pecuarista")
                                                  + QStringLiteral("   I.E. Nº ") + daOrdem("RG_INSCRICAO") + QStringLiteral("   UF ")
                                                  + daOrdem("UF"));
        // The date beside the company's city is the order's Emissão, not the day of printing.
        poe(QStringLiteral("lblCidadeData") + s, daEmpresa("CIDADE") + QStringLiteral(", ") + daOrdem("Emissão"));
        poe(QStringLiteral("lblNome") + s, QStringLiteral("Nome: ") + daOrdem("Pecuarista"));
        poe(QStringLiteral("lblEnderecoPecuarista") + s, QStringLiteral("Endereço: ") + daOrdem("Propriedade Rural"));
        poe(QStringLiteral("lblCidadeDocumento") + s, QStringLiteral("Cidade: ") + daOrdem("Cidade") + QStringLiteral("   CPF/CNPJ: ")
                                                          + daOrdem("CPF_CNPJ"));
    }
}

// The company is the one recorded in the order, and its parameter must be set before the query
// opens. The receipt is a local object, so its report and query end with this call, after the
// preview has returned.
void TF_RAdiantamentoRecibo::imprime(QWidget *owner, db::DataSet &adiantamento, db::DataSet &ordem)
{
    TF_RAdiantamentoRecibo recibo(adiantamento, ordem);
    recibo.Q_Empresa.paramByName(QStringLiteral("empresa")).setValue(ordem.fieldByName(QStringLiteral("Empresa"))->value());
    recibo.Q_Empresa.open();
    TF_Preview::run(owner, recibo.relatorio);
}
