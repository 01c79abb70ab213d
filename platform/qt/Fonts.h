#pragma once

// Inside the component layer only: the window's fonts.

#include <QFont>
#include <QString>

// A font by family and character height in pixels. A family that is not installed is
// replaced by a sans serif, first Liberation Sans, which is built into the program; it has
// Arial's widths, not the missing family's, so texts may take a little more or less room.
QFont MakeFont(const QString& family, int pixelHeight);
// Makes the built-in font known to Qt; done once, by the first font made.
void RegisterWindowFont();
