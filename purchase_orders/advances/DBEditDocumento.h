#pragma once
// The payee's document (CNPJ or CPF) typed over the configuration's mask: shown with its
// punctuation, stored as its digits only, so the column never holds separators.

#include "platform/widgets/Edits.h"

class DBEditDocumento : public widgets::DBEdit
{
public:
    using DBEdit::DBEdit;
    // The configuration's mask ("99.999.999/9999-99", optionally with its ";save;blank" parts);
    // an empty one shows the digits as they are.
    void setMascara(const QString &mascara);
    // The system's mask in the line edit's terms: its 9 is an optional digit, its 0 a required one.
    static QString mascaraDeEdicao(const QString &mascara);
    static QString digitos(const QString &texto);

protected:
    QString fieldText(db::Field *field) const override;
    void setFieldText(db::Field *field, const QString &text) override;
};
