#pragma once

#include <memory>
#include <string>

class TForm;

// Long work done in steps, which the user can watch and stop. Once it has gone on for
// ShowAfterMs on the layer's clock, a dialog over the owner's window shows how far it has got:
// its «Отмена», Escape and closing it cancel. Each step lets the program's events run, its
// timers included; no key or click reaches the owner's window meanwhile, and those made before
// the dialog shows wait until the work is done.
class TProgress {
public:
    static constexpr int ShowAfterMs = 500;

    // Title: the dialog's caption; Text: what it says above the bar, which counts Total steps.
    TProgress(TForm& Owner, const std::string& Title, const std::string& Text, int Total);
    ~TProgress();  // closes the dialog
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    // Done of the Total steps are done. False once the user has cancelled.
    bool Step(int Done);

private:
    struct TDialog;
    std::unique_ptr<TDialog> dialog_;
};
