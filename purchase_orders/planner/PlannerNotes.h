#pragma once
// The notes of planner items: plain text lines, or the small HTML dialect of the calendar
// (paragraphs with align and bgcolor, B, FONT color) whose colours may be named as the desktop
// palette names them ("clGreen", "clSilver") or written "#RRGGBB". Turned into Qt rich text for
// drawing.

#include <QColor>
#include <QString>

namespace planner {

// A palette name ("clRed", case-insensitive) or "#RRGGBB"; invalid when neither.
QColor namedColor(const QString &name);
// A colour stored as the desktop's 0x00BBGGRR integer (8454143 is light yellow).
QColor fromBgr(int value);

bool isHtmlNote(const QString &notes);
// Rich text for a QTextDocument: palette names replaced by their RGB, paragraph backgrounds as
// styles; plain notes escaped, one line per CR LF (or LF).
QString toRichText(const QString &notes);

} // namespace planner
