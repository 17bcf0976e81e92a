#pragma once
// A user typing dates: on every page of a shown window, every date box that takes typing gets a
// click in its middle and "dd/mm/aaaa" typed from the keyboard, then Esc (or its former text
// back) so the window keeps what it had.

#include <QStringList>

class QWidget;

namespace look {

// The boxes that did not show the date typed: `name "typed" shows "text"`; `typed` counts the
// boxes typed into.
QStringList typeIntoDateBoxes(QWidget *window, int *typed);

} // namespace look
