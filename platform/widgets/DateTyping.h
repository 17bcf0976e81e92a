#pragma once
// How every date box of the libraries takes a typed date: "dd/mm/aaaa" over a mask
// ("dd/mm/aaaa hh:mm" when it holds a time). The cursor stays where the user clicked, but the
// first digit typed after a click or after the focus came in starts the date from its first
// position, so "01122026" (or "01/12/2026") gives 01/12/2026 wherever the click landed. Once the
// user moves the cursor with a key (arrows, Home, End, Backspace, Delete), digits go where the
// cursor is, to mend one part of the date.

#include <QDateTime>
#include <QString>

class QLineEdit;

namespace widgets {

// The mask of a date box, with or without its time.
QString dateBoxMask(bool withTime);
// Puts the mask on the edit and the typing rule above in it.
void makeDateBox(QLineEdit *edit, bool withTime = false);

// The date (and time) of a date box's text; invalid when the text is no date or time. `empty`
// says whether no digit was typed at all.
QDateTime dateBoxValue(const QString &text, bool withTime, bool *empty = nullptr);
QString dateBoxText(const QDateTime &value, bool withTime);

} // namespace widgets
