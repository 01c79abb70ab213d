#pragma once

// Every colour with a name, in the order a colour box offers them: the 16 standard colours,
// the 4 extended ones, then the system colours, which the palette resolves (clSystemColor |
// index). X(name, value) is expanded once for each, so that the enum and the names that the
// layout and the colour box read come from this one list.
#define QUELLAR_COLORS(X)                            \
    X(clBlack, 0x000000)                             \
    X(clMaroon, 0x800000)                            \
    X(clGreen, 0x008000)                             \
    X(clOlive, 0x808000)                             \
    X(clNavy, 0x000080)                              \
    X(clPurple, 0x800080)                            \
    X(clTeal, 0x008080)                              \
    X(clGray, 0x808080)                              \
    X(clSilver, 0xC0C0C0)                            \
    X(clRed, 0xFF0000)                               \
    X(clLime, 0x00FF00)                              \
    X(clYellow, 0xFFFF00)                            \
    X(clBlue, 0x0000FF)                              \
    X(clFuchsia, 0xFF00FF)                           \
    X(clAqua, 0x00FFFF)                              \
    X(clWhite, 0xFFFFFF)                             \
    X(clMoneyGreen, 0xC0DCC0)                        \
    X(clSkyBlue, 0xA6CAF0)                           \
    X(clCream, 0xFFFBF0)                             \
    X(clMedGray, 0xA0A0A4)                           \
    X(clActiveBorder, clSystemColor | 10)            \
    X(clActiveCaption, clSystemColor | 2)            \
    X(clAppWorkSpace, clSystemColor | 12)            \
    X(clBackground, clSystemColor | 1)               \
    X(clBtnFace, clSystemColor | 15)                 \
    X(clBtnHighlight, clSystemColor | 20)            \
    X(clBtnShadow, clSystemColor | 16)               \
    X(clBtnText, clSystemColor | 18)                 \
    X(clCaptionText, clSystemColor | 9)              \
    X(clGradientActiveCaption, clSystemColor | 27)   \
    X(clGradientInactiveCaption, clSystemColor | 28) \
    X(clGrayText, clSystemColor | 17)                \
    X(clHighlight, clSystemColor | 13)               \
    X(clHighlightText, clSystemColor | 14)           \
    X(clHotLight, clSystemColor | 26)                \
    X(clInactiveBorder, clSystemColor | 11)          \
    X(clInactiveCaption, clSystemColor | 3)          \
    X(clInactiveCaptionText, clSystemColor | 19)     \
    X(clInfoBk, clSystemColor | 24)                  \
    X(clInfoText, clSystemColor | 23)                \
    X(clMenu, clSystemColor | 4)                     \
    X(clMenuBar, clSystemColor | 30)                 \
    X(clMenuHighlight, clSystemColor | 29)           \
    X(clMenuText, clSystemColor | 7)                 \
    X(clScrollBar, clSystemColor | 0)                \
    X(cl3DDkShadow, clSystemColor | 21)              \
    X(cl3DLight, clSystemColor | 22)                 \
    X(clWindow, clSystemColor | 5)                   \
    X(clWindowFrame, clSystemColor | 6)              \
    X(clWindowText, clSystemColor | 8)
