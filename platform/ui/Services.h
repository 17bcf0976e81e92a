#pragma once
// The process-wide objects of the user-interface layer: the message boxes and the dialog service
// above them. A plug-in library makes them at its start-up and frees them at its shut-down,
// explicitly, the dialog service first: left to static destruction they would die around the
// library's unload in an order the library does not choose, some of them before the shut-down
// code that still uses them. A program that never calls startServices() (a test) has them made
// at their first use and kept until it ends.

namespace ui {

void startServices();                                  // makes them; nothing when they exist
void stopServices();                                   // frees them; safe to call more than once

} // namespace ui
