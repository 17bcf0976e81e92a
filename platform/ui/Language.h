#pragma once
// Qt's own texts (the standard buttons of message boxes, the print and file dialogs) and the
// titles of message boxes in the library's language: 1 Portuguese, 2 Spanish, 3 English. The
// library's language dispatcher sets it at start-up and whenever the language changes.

namespace ui {

void setLanguage(int language);                        // anything but 1..3 gives Portuguese
int language();
void releaseLanguage();                                // removes Qt's translation (shut-down)

} // namespace ui
