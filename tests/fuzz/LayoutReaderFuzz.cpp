// Any bytes as the main window's layout. The reader either builds the whole form or throws
// ELayoutError whose text begins "Unit1.layout:<line>: " with a line the text has. Any other
// way out (another exception, a crash, a sanitizer report, a leak, a hang) is a fault.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Fonts.h"
#include "Unit1.h"

namespace {

// The window's own form, members and handlers, read from the bytes it is given.
class TFuzzedForm : public TMainForm {
public:
    explicit TFuzzedForm(std::string_view text) : TMainForm(nullptr), text_(text) {}

protected:
    ~TFuzzedForm() override = default;
    std::string_view LayoutText() const override { return text_; }

private:
    std::string_view text_;
};

// The number of lines the reader can name: each '\n' ends one, and text after the last
// '\n' is one more. Even an empty text has its first line.
long LineCount(std::string_view text) {
    long lines = 0;
    for (char c : text)
        lines += c == '\n';
    if (text.empty() || text.back() != '\n') ++lines;
    return lines;
}

// The line an error names, or 0 when it names none.
long NamedLine(const std::string& message) {
    static const std::string source = "Unit1.layout:";
    if (message.compare(0, source.size(), source) != 0) return 0;
    size_t i = source.size();
    long line = 0;
    for (; i < message.size() && message[i] >= '0' && message[i] <= '9' && line < 1'000'000'000;
         ++i)
        line = line * 10 + (message[i] - '0');
    if (i == source.size() || message.compare(i, 2, ": ") != 0) return 0;
    return line;
}

}  // namespace

// Leaks are looked for after each input. At exit Qt is still up (see below) and its font
// cache goes with the process unfreed, which is no fault of an input.
extern "C" const char* __asan_default_options() {
    return "leak_check_at_exit=0";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Kept to the end of the process: a QApplication cannot be ended once main has returned,
    // and libFuzzer ends the process from inside.
    static QApplication* application = new QApplication(*argc, *argv);
    (void)application;
    RegisterWindowFont();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        auto form = MakeOwned<TFuzzedForm>(text);
        try {
            form->Load();
            if (!form->LifeGrid || !form->StatusBar || !form->LifeTimer) {
                std::fprintf(stderr, "a form was built without all its members\n");
                std::abort();
            }
        } catch (const ELayoutError& error) {
            const long line = NamedLine(error.what());
            if (line < 1 || line > LineCount(text)) {
                std::fprintf(stderr, "the error names no line of the text (%ld lines): %s\n",
                             LineCount(text), error.what());
                std::abort();
            }
        }
    }
    // Widgets let go of later are gone before the next input, so each input starts alike.
    QCoreApplication::sendPostedEvents();
    return 0;
}
