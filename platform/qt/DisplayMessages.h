#pragma once

// Inside the component layer only: what the program says when there is no display, when the
// one it was told of cannot be opened, and when it goes away under the window.

// Ends the program with status 1 and the ways to run it where neither DISPLAY nor
// WAYLAND_DISPLAY (nor QT_QPA_PLATFORM) names a display.
void EndUnlessADisplayIsNamed();

// While Qt starts: should it find no display it can open, the program names each platform Qt
// tried and why it could not start, and ends with status 1 (Qt would abort).
void SayWhyNoDisplayOpens();
// While the window runs: a display lost ends the program with status 1, on Wayland as on X11.
void EndOnALostDisplay();
// Qt's own handling of its messages again.
void KeepQtMessages();
