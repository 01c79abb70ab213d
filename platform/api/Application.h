#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Form.h"

// The running program: it owns the forms, the first of which is the main window, and runs
// the message loop until that window is closed. The one instance, Application, lives until the
// process ends; Run ends its forms.
class TApplication : public TComponent {
public:
    static constexpr const char* KindName = "TApplication";
    TApplication();
    const char* ClassName() const override { return KindName; }

    // Connects to the display. Without one it says so and ends the program.
    void Initialize();
    std::string Title() const { return title_; }
    void SetTitle(const std::string& value);

    // Makes a form and loads it, reference pointing at it already (OnCreate may use it). Run,
    // which ends the forms, leaves reference null, so it must live as long: a global does.
    template <class TFormKind>
    void CreateForm(TFormKind*& reference) {
        auto* form = new TFormKind(this);
        reference = form;
        forgetForms_.push_back([&reference] { reference = nullptr; });
        AddForm(form);
    }

    TForm* MainForm() const { return mainForm_; }
    // Shows the main window and handles events until it closes; the program's exit status.
    int Run();
    void Terminate();

protected:
    ~TApplication() override = default;

private:
    void AddForm(TForm* form);

    std::string title_;
    TForm* mainForm_ = nullptr;
    std::vector<std::function<void()>> forgetForms_;  // null the references CreateForm set
    bool failed_ = false;
};

extern TApplication* Application;

// The platform's bell, for a refusal.
void Beep();

// The folder of the running program's executable, where it looks for its data.
std::string ProgramFolder();
