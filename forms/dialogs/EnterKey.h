#pragma once
// Enter moves on instead of pressing a default button: in a data grid to its next column (the
// first after the last, the key goes on to the grid), elsewhere to the next control in tab
// order (the key is swallowed). Whether a memo keeps its Enter as a new line differs by base.

#include <QChar>

class QWidget;

enum class MemoEnter { NewLine, MovesOn };

// Called from a window's key-press handler; sets key to 0 when it swallowed it.
void enterMovesOn(QWidget *window, QChar &key, MemoEnter memo);
