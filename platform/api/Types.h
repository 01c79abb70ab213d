#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "ColorList.h"
#include "EnumSet.h"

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
// Handed to every cell's OnDrawCell: a set that copies as an integer.
using TGridDrawState = TEnumSet<TGridDrawKind, gdFixed>;

enum TBrushStyle { bsSolid, bsClear };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// A turn of the wheel in eighths of a degree (a notch is 120), positive away from the user, at
// X, Y; a handler that takes it sets Handled, and the control then does nothing else with it.
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            int X, int Y, bool& Handled)>;

// Text given to the grid: pasted (Ctrl+V, Shift+Insert), asked for (Ctrl+C, Ctrl+Insert: the
// handler fills Text, and a non-empty one goes to the clipboard) or dropped. A dropped file is
// read by the layer when it is a regular file of at most the layer's limit (1 MB); pasted or
// dropped text is held to the same limit.
enum TDropKind {
    dkText,            // Text: pasted or dropped text, or a dropped file's bytes (dkFile)
    dkFile,            // FileName: the file dropped
    dkFileTooLarge,    // FileName: over Limit
    dkFileUnreadable,  // FileName: no regular file, or it could not be read
    dkTextTooLarge,    // the text offered is over Limit, and none of it is kept
    dkOutOfMemory,     // there was no memory to take it
};
struct TDropped {
    TDropKind Kind = dkText;
    std::string Text;      // the text, or the file's bytes
    std::string FileName;  // for the file kinds
    long long Limit = 0;   // for the too-large kinds: the limit passed, in bytes
    std::string Reason;    // for dkFileUnreadable: why, in words a note goes on with
    int Error = 0;         // and the system's error (errno) for it; 0: it is no regular file
};
inline TDropped OutOfMemoryDrop() {
    TDropped none;
    none.Kind = dkOutOfMemory;
    return none;
}
// What was pasted; the text is never empty for dkText, as an empty clipboard pastes nothing.
using TPasteTextEvent = std::function<void(TObject* Sender, const TDropped& What)>;
using TCopyTextEvent = std::function<void(TObject* Sender, std::string& Text)>;
// ACol, ARow: the cell under the drop point, already made current; -1, -1 when it is on none.
using TDropTextEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const TDropped& What)>;
// A cell of a grid (0-based), and the text assistive technology reads for one: the handler
// fills Text in full.
using TGridCellEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TCellTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Text)>;
