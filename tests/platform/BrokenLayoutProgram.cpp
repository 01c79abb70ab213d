// A program whose window's layout is broken, started and run as the real one is. It must say
// which line is wrong and end with status 1, not crash on the way out.
#include <cstdlib>
#include <string_view>

#include "Application.h"

class TBrokenForm : public TForm {
public:
    static constexpr const char* KindName = "TBrokenForm";
    explicit TBrokenForm(TComponent* Owner) : TForm(Owner) {}
    const char* ClassName() const override { return KindName; }

protected:
    ~TBrokenForm() override = default;
    std::string_view LayoutText() const override {
        return "object Form1: TBrokenForm\n  Colour = clRed\nend\n";
    }
    std::string LayoutSourceName() const override { return "broken.layout"; }
};

TBrokenForm* BrokenForm = nullptr;

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Application->CreateForm(BrokenForm);
    return Application->Run();
}
