/*
 * Edits a document number under a mask while the field keeps bare digits. setMascara translates
 * the configured mask into Qt's notation; fieldText and setFieldText pass the text through digitos
 * on its way in and out.
 */
#include "purchase_orders/advances/DBEditDocumento.h"

#include "platform/db/Field.h"

void DBEditDocumento::setMascara(const QString &mascara)
{
    const QString edicao = mascaraDeEdicao(mascara);
    // Setting the same mask again would empty the line and lose what is being typed.
    if (edicao == inputMask())
        return;
    setInputMask(edicao);
    // a new mask empties the line: the stored digits are placed into it again
    showField();
}

QString DBEditDocumento::mascaraDeEdicao(const QString &mascara)
{
    // The parts after the first semicolon are dropped; the blank character is fixed as an
    // underscore at the end.
    const QString molde = mascara.section(QLatin1Char(';'), 0, 0);
    if (molde.isEmpty())
        return QString();
    static const QString especiais = QStringLiteral("AaNnXx90DdHhBb#><![]{}\\");
    QString out;
    // The meanings of 9 and 0 are the reverse of Qt's, so the two are swapped: 99.999.999/9999-99
    // becomes 00.000.000/0000-00;_. Other characters that Qt would read as mask codes get a
    // backslash and stay literal.
    for (const QChar c : molde) {
        if (c == QLatin1Char('9'))
            out += QLatin1Char('0');
        else if (c == QLatin1Char('0'))
            out += QLatin1Char('9');
        else if (c == QLatin1Char('#'))
            out += c;
        else if (especiais.contains(c))
            out += QLatin1Char('\\') + c;
        else
            out += c;
    }
    return out + QStringLiteral(";_");
}

QString DBEditDocumento::digitos(const QString &texto)
{
    QString out;
    for (const QChar c : texto)
        if (c.isDigit())
            out += c;
    return out;
}

QString DBEditDocumento::fieldText(db::Field *field) const
{
    return digitos(field->asString());
}

void DBEditDocumento::setFieldText(db::Field *field, const QString &text)
{
    // With no digits left, as when just separators remain, the field becomes null instead of an
    // empty text.
    const QString d = digitos(text);
    if (d.isEmpty())
        field->clear();
    else
        field->setAsString(d);
}
