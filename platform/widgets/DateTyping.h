#pragma once
// A date box clicked into takes the date typed from its first digit: "01122026" gives
// 01/12/2026 wherever the click put the cursor, as the plant's masked date editors do. For a
// masked edit the whole text is selected; for a date-time box its first section.

class QWidget;

namespace widgets {

void typeDatesFromStart(QWidget *dateBox);

} // namespace widgets
