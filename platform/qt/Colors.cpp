/*
 * Translates colour values to and from their identifiers and resolves them to real RGB. One name
 * table serves both directions of the lookup. Resolving splits on the system-colour marker: marked
 * values are looked up in the application's palette at the time of the call, and the others carry
 * their RGB in themselves. A resolved system colour therefore goes stale when the palette changes.
 */
#include "Colors.h"

#include <QApplication>
#include <QPalette>
#include <cstdio>

#include "QtBridge.h"

const std::vector<TColorIdent>& StandardColorList() {
    static const std::vector<TColorIdent> list = {
#define QUELLAR_COLOR_IDENT(name, value) {name, #name},
        QUELLAR_COLORS(QUELLAR_COLOR_IDENT)
#undef QUELLAR_COLOR_IDENT
    };
    return list;
}

// The match is exact, case included; an unknown name gives nullopt, not a default colour.
std::optional<TColor> ColorFromIdent(std::string_view ident) {
    for (const TColorIdent& entry : StandardColorList())
        if (ident == entry.Ident) return entry.Color;
    return std::nullopt;
}

std::string ColorToIdent(TColor colour) {
    // If two identifiers share a value, the earlier one in the list is the answer.
    for (const TColorIdent& entry : StandardColorList())
        if (entry.Color == colour) return entry.Ident;
    char text[16];
    // A colour without a name becomes a dollar sign and eight hex digits, so 0xFF8040 gives
    // $00FF8040: nine characters and the terminator, well within the buffer.
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
    return text;
}

namespace {

// Title-bar colours have no palette role; these are the classic desktop values.
QColor SystemColor(TColor colour, const QPalette& palette) {
    switch (colour) {
        case clScrollBar:
            return palette.color(QPalette::Button);
        case clBackground:
            return palette.color(QPalette::Dark);
        case clActiveCaption:
            // Naming the Active group keeps the result independent of the palette's current group.
            return palette.color(QPalette::Active, QPalette::Highlight);
        case clInactiveCaption:
            return palette.color(QPalette::Midlight);
        case clMenu:
        case clMenuBar:
            return palette.color(QPalette::Window);
        case clWindow:
            return palette.color(QPalette::Base);
        case clWindowFrame:
            return palette.color(QPalette::Shadow);
        case clMenuText:
            return palette.color(QPalette::WindowText);
        case clWindowText:
            return palette.color(QPalette::Text);
        case clCaptionText:
            return palette.color(QPalette::Active, QPalette::HighlightedText);
        case clActiveBorder:
        case clInactiveBorder:
            return palette.color(QPalette::Window);
        case clAppWorkSpace:
            return palette.color(QPalette::Mid);
        case clHighlight:
        case clMenuHighlight:
            return palette.color(QPalette::Active, QPalette::Highlight);
        case clHighlightText:
            return palette.color(QPalette::Active, QPalette::HighlightedText);
        case clBtnFace:
            return palette.color(QPalette::Button);
        case clBtnShadow:
            return palette.color(QPalette::Dark);
        case clGrayText:
            return palette.color(QPalette::Disabled, QPalette::Text);
        case clBtnText:
            return palette.color(QPalette::ButtonText);
        case clInactiveCaptionText:
            return palette.color(QPalette::Disabled, QPalette::WindowText);
        case clBtnHighlight:
            return palette.color(QPalette::Light);
        case cl3DDkShadow:
            return palette.color(QPalette::Shadow);
        case cl3DLight:
            return palette.color(QPalette::Midlight);
        case clInfoText:
            return palette.color(QPalette::ToolTipText);
        case clInfoBk:
            return palette.color(QPalette::ToolTipBase);
        case clHotLight:
            return palette.color(QPalette::Link);
        case clGradientActiveCaption:
            return QColor(0xB9, 0xD1, 0xEA);
        case clGradientInactiveCaption:
            return QColor(0xD7, 0xE4, 0xF2);
        default:
            // A system colour with no case of its own looks like the window background.
            return palette.color(QPalette::Window);
    }
}

}  // namespace

QColor ToQColor(TColor colour) {
    // Every bit of the marker must be set; sharing some of them does not make a system colour.
    if ((colour & clSystemColor) == clSystemColor)
        return SystemColor(colour, QApplication::palette());
    // The low three bytes are read as red, green, blue: 0xFF8040 is red 255, green 128, blue 64.
    return QColor::fromRgb(static_cast<QRgb>(colour & 0xFFFFFF));
}

std::uint32_t ColorToRGB(TColor colour) {
    // rgb() fills the top byte with alpha; masking it off turns 0xFFFF8040 into 0xFF8040.
    return ToQColor(colour).rgb() & 0xFFFFFF;
}
