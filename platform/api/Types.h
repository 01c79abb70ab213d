#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

class TObject;

// A colour is either 0x00RRGGBB or a system colour (clSystemColor | index) that is resolved
// through the palette each time it is painted.
enum TColor : std::uint32_t {
    clBlack = 0x000000,
    clMaroon = 0x800000,
    clGreen = 0x008000,
    clOlive = 0x808000,
    clNavy = 0x000080,
    clPurple = 0x800080,
    clTeal = 0x008080,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0xFF0000,
    clLime = 0x00FF00,
    clYellow = 0xFFFF00,
    clBlue = 0x0000FF,
    clFuchsia = 0xFF00FF,
    clAqua = 0x00FFFF,
    clWhite = 0xFFFFFF,

    clMoneyGreen = 0xC0DCC0,
    clSkyBlue = 0xA6CAF0,
    clCream = 0xFFFBF0,
    clMedGray = 0xA0A0A4,

    clSystemColor = 0xFF000000,
    clScrollBar = clSystemColor | 0,
    clBackground = clSystemColor | 1,
    clActiveCaption = clSystemColor | 2,
    clInactiveCaption = clSystemColor | 3,
    clMenu = clSystemColor | 4,
    clWindow = clSystemColor | 5,
    clWindowFrame = clSystemColor | 6,
    clMenuText = clSystemColor | 7,
    clWindowText = clSystemColor | 8,
    clCaptionText = clSystemColor | 9,
    clActiveBorder = clSystemColor | 10,
    clInactiveBorder = clSystemColor | 11,
    clAppWorkSpace = clSystemColor | 12,
    clHighlight = clSystemColor | 13,
    clHighlightText = clSystemColor | 14,
    clBtnFace = clSystemColor | 15,
    clBtnShadow = clSystemColor | 16,
    clGrayText = clSystemColor | 17,
    clBtnText = clSystemColor | 18,
    clInactiveCaptionText = clSystemColor | 19,
    clBtnHighlight = clSystemColor | 20,
    cl3DDkShadow = clSystemColor | 21,
    cl3DLight = clSystemColor | 22,
    clInfoText = clSystemColor | 23,
    clInfoBk = clSystemColor | 24,
    clHotLight = clSystemColor | 26,
    clGradientActiveCaption = clSystemColor | 27,
    clGradientInactiveCaption = clSystemColor | 28,
    clMenuHighlight = clSystemColor | 29,
    clMenuBar = clSystemColor | 30,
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
