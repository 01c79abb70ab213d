#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "ColorList.h"

class TObject;

// A colour is either 0x00RRGGBB or a system colour (clSystemColor | index) that is resolved
// through the palette each time it is painted. The named ones come from ColorList.h.
enum TColor : std::uint32_t {
    clSystemColor = 0xFF000000,
#define QUELLAR_COLOR_ENUMERATOR(name, value) name = value,
    QUELLAR_COLORS(QUELLAR_COLOR_ENUMERATOR)
#undef QUELLAR_COLOR_ENUMERATOR
};

constexpr TColor RGBColor(int r, int g, int b) {
    return static_cast<TColor>((static_cast<std::uint32_t>(r & 0xFF) << 16) |
                               (static_cast<std::uint32_t>(g & 0xFF) << 8) |
                               static_cast<std::uint32_t>(b & 0xFF));
}

// Right and Bottom are exclusive, as the platform's rectangles are.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = std::set<TAnchorKind>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftKind { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = std::set<TShiftKind>;

enum TGridDrawKind { gdSelected, gdFocused, gdFixed };
using TGridDrawState = std::set<TGridDrawKind>;

enum TBrushStyle { bsSolid, bsClear };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
