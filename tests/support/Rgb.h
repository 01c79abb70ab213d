#pragma once

#include <QColor>

#include "Colors.h"

// The pixel a picture of the window holds where the colour is painted: opaque, with system
// colours resolved through the application's palette.
inline QRgb Rgb(TColor colour) {
    return 0xFF000000u | ColorToRGB(colour);
}
