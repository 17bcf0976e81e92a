/*
 * Turns order data into what the calendar shows: item colours, the plain text of an item, and the
 * look of the four state buttons. The functions keep no state of their own beyond a constant
 * colour table, and their results depend on the arguments alone. numeroCurto is the shared number
 * formatter, also used by the order rules to compare values as text, so a change in its output
 * affects those comparisons too.
 */
#include "purchase_orders/order/OrdemCompraCalendario.h"

#include "platform/db/Variant.h"
#include "purchase_orders/planner/PlannerNotes.h"

#include <QHash>
#include <QStyle>

namespace OrdemCompraCalendario {

QColor corSituacao(const QString &situacao)
{
    static const QHash<QString, QString> cores{
        {QStringLiteral("PE"), QStringLiteral("clBlack")},  {QStringLiteral("FE"), QStringLiteral("clRed")},
        {QStringLiteral("RE"), QStringLiteral("clGreen")},  {QStringLiteral("AP"), QStringLiteral("clBlue")},
        {QStringLiteral("AC"), QStringLiteral("clPurple")}, {QStringLiteral("CA"), QStringLiteral("clFuchsia")},
    };
    const auto it = cores.constFind(situacao);
    // An unknown situation gives an invalid QColor, which pintaItem still assigns as the font
    // colour.
    return it == cores.constEnd() ? QColor() : planner::namedColor(*it);
}

QColor corPrevisaoFechada()
{
    return planner::namedColor(QStringLiteral("clBtnFace"));
}

void pintaItem(const planner::RowView &row, planner::Item &item, bool utilizaFechamentoPrevisao)
{
    item.fontColor = corSituacao(row.value(QStringLiteral("Situação")).toString());
    if (utilizaFechamentoPrevisao && row.value(QStringLiteral("SITUACAO_ESCALA_OC")).toString() == u"F")
        item.color = corPrevisaoFechada();
}

QString numeroCurto(const QVariant &value)
{
    if (db::isNull(value))
        return QString();
    // The exact type is tested besides convertibility, so that a double or a string does not take
    // the Decimal branch.
    if (value.canConvert<db::Decimal>() && value.metaType() == QMetaType::fromType<db::Decimal>()) {
        QString text = value.value<db::Decimal>().toString();
        // Zeros are cut only after a decimal point: 12.50 becomes 12.5 and 12.00 becomes 12, while
        // 100 has no point and stays 100.
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        return text;
    }
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints as 0.3.
    if (value.metaType().id() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QString textoSimples(const QVariant &numero, const QString &pecuarista, const QString &assessor, const QVariant &cabeca)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("O.C: Nº ") + numeroCurto(numero) + crlf + QStringLiteral("Pec: ") + pecuarista.left(20) + crlf
        + QStringLiteral("Ass: ") + assessor.left(20) + crlf + QStringLiteral("Cabeças: ") + numeroCurto(cabeca);
}

std::optional<EstadoBotoes> estadoBotoes(const QString &situacao, bool direitoAprovar)
{
    using I = Imagem;
    // These are the disabled faces; each situation below replaces only the buttons it treats
    // differently.
    const EstadoBotao fecharOff{false, I::Fechar, "Fecha Ordem Compra"};
    const EstadoBotao cancelarOff{false, I::Cancelar, "Cancela Aprovação"};
    const EstadoBotao calcularOff{false, I::Calcular, "Calcula Ordem Compra"};
    const EstadoBotao aprovarOff{false, I::Aprovar, "Aprova Ordem Compra"};
    if (situacao == u"PE")
        return EstadoBotoes{EstadoBotao{true, I::Fechar, "Fecha Ordem Compra"}, EstadoBotao{true, I::Cancelar, "Cancela Aprovação"},
                            calcularOff, aprovarOff};
    // A closed order can be reopened by anyone, but approving it depends on direitoAprovar.
    if (situacao == u"FE")
        return EstadoBotoes{EstadoBotao{true, I::Retorna, "Desfazer fechamento"}, cancelarOff, calcularOff,
                            EstadoBotao{direitoAprovar, I::Aprovar, "Aprova Ordem Compra"}};
    if (situacao == u"CA")
        return EstadoBotoes{fecharOff, EstadoBotao{true, I::Retorna, "Desfazer cancelamento"}, calcularOff, aprovarOff};
    // The calculate button changes picture and hint here while nullopt leaves its enabled state to
    // whoever set it before.
    if (situacao == u"AC")
        return EstadoBotoes{fecharOff, cancelarOff, EstadoBotao{std::nullopt, I::Retorna, "Desfazer calculo de acerto"}, aprovarOff};
    if (situacao == u"AP")
        return EstadoBotoes{fecharOff, cancelarOff, calcularOff,
                            EstadoBotao{direitoAprovar, I::Retorna, "Desfazer aprovação"}};
    if (situacao == u"RE")
        return EstadoBotoes{fecharOff, cancelarOff, EstadoBotao{std::nullopt, I::Calcular, "Calcula Ordem Compra"}, aprovarOff};
    return std::nullopt;
}

QIcon icone(Imagem imagem, const QStyle *style)
{
    using I = Imagem;
    // Retorna is the value that falls through to the back arrow.
    const QStyle::StandardPixmap pixmap = imagem == I::Fechar ? QStyle::SP_DialogCloseButton
        : imagem == I::Cancelar                               ? QStyle::SP_DialogCancelButton
        : imagem == I::Calcular                               ? QStyle::SP_FileDialogDetailedView
        : imagem == I::Aprovar                                ? QStyle::SP_DialogApplyButton
                                                              : QStyle::SP_ArrowBack;
    return style->standardIcon(pixmap);
}

} // namespace OrdemCompraCalendario
