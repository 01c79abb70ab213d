#pragma once

#include "Unit1.h"

// What tests and benchmarks read and set of the window's own state, through the one friend the
// window declares for them: the field to seed or check, the painting flag and the counter.
struct TMainFormProbe {
    static TCellField& Cells(TMainForm& form) { return form.Cells; }
    static const TCellField& Cells(const TMainForm& form) { return form.Cells; }
    static bool Painting(const TMainForm& form) { return form.Painting; }
    static int Generation(const TMainForm& form) { return form.Generation; }
    static void SetGeneration(TMainForm& form, int value) { form.Generation = value; }
};
