// A program whose window is closed as soon as the message loop runs, started and run as the
// real one is. Run ends the form, so the reference CreateForm filled must be null after it.
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "Application.h"

class TClosedForm : public TForm {
public:
    static constexpr const char* KindName = "TClosedForm";
    explicit TClosedForm(TComponent* Owner) : TForm(Owner) {}
    const char* ClassName() const override { return KindName; }

protected:
    ~TClosedForm() override = default;
    std::string_view LayoutText() const override {
        return "object ClosedForm: TClosedForm\n  ClientWidth = 120\nend\n";
    }
};

TClosedForm* ClosedForm = nullptr;

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Application->CreateForm(ClosedForm);
    if (!ClosedForm) return 2;
    QTimer::singleShot(0, [] { ClosedForm->Close(); });
    const int status = Application->Run();
    if (ClosedForm) {
        std::fprintf(stderr, "ClosedForm still points at the form Run ended\n");
        return 3;
    }
    return status;
}
