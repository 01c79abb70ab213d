#pragma once

#include <QColor>
#include <QRect>

#include "LibraryForm.h"
#include "Unit1.h"

class QAccessibleEvent;
class QLabel;
class QWidget;

// What tests and benchmarks read and set of the window's own state, through the one friend the
// window declares for them: the field to seed or check, the painting flag and the counter.
// Also the Qt side of the window's controls, which tests drive and picture: this is the only
// way they reach it, so the layer's glue stays off their include path.
struct TMainFormProbe {
    static TCellField& Cells(TMainForm& form) { return form.Cells; }
    static const TCellField& Cells(const TMainForm& form) { return form.Cells; }
    static bool Painting(const TMainForm& form) { return form.Painting; }
    static int Generation(const TMainForm& form) { return form.Generation; }
    static void SetGeneration(TMainForm& form, int value) { form.Generation = value; }
    // The pattern library's dialog, once Ctrl+L has made it; nullptr before.
    static TLibraryForm* LibraryForm(const TMainForm& form) { return form.LibraryForm; }
    // The animation Ctrl+Shift+S would save now, without the dialog; empty when cancelled.
    static std::string Animation(TMainForm& form) {
        bool cancelled = false;
        return form.Animation(form.AnimationFrames(), cancelled);
    }
    static int BellRings();  // how often the layer's bell has rung, since the offscreen one is mute
    static long long GridCellsPainted(const TMainForm& form);  // by the grid, since it was made

    static QWidget* NativeWidget(const TControl& control);
    static QLabel* Notice();                // the refusal note on screen, or nullptr
    static QColor ToQColor(TColor colour);  // system colours through the palette
    static QRect ToQRect(const TRect& rect);
    static TRect FromQRect(const QRect& rect);
    // Sees each event the grid sends assistive technology about a cell, which offscreen Qt
    // passes to no update handler; nullptr stops watching.
    static void WatchCellEvents(void (*watch)(QAccessibleEvent* event));
};
