/*
 * Checks that ending a form destroys a component's native widget while the form object is still
 * complete, with the component's events silenced. The probe's widget does the looking: its
 * destructor reaches the form through the component's Owner(), reads the form's flag and raises
 * OnChange. What it finds goes into a global, which the tests read once the form is gone and reset
 * before they start.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "Form.h"
#include "QtBridge.h"

namespace {

// What the probe saw, kept outside every component so it outlives them.
struct TSeen {
    int handlerRuns = 0;
    bool formWholeWhenWidgetDied = false;
    bool widgetDied = false;
};
TSeen seen;

class TProbe;

// A widget that reports through its component while it is being destroyed, as a focused edit
// does when it corrects its text on losing the focus.
class TProbeWidget : public QWidget {
public:
    explicit TProbeWidget(TProbe* probe) : probe_(probe) {}
    ~TProbeWidget() override;

private:
    TProbe* probe_;
};

class TProbe : public TControl {
public:
    static constexpr const char* KindName = "TProbe";
    explicit TProbe(TComponent* Owner) : TControl(Owner) {
        AttachNative(*this, new TProbeWidget(this));
    }
    const char* ClassName() const override { return KindName; }
    TNotifyEvent OnChange;
    void Report() { Raise(OnChange, this); }

protected:
    ~TProbe() override = default;
};

class TWatchedForm : public TForm {
public:
    explicit TWatchedForm() : TForm(nullptr) {
        Probe = new TProbe(this);
        Probe->SetParent(this);
        Probe->OnChange = [this](TObject*) { ProbeChange(); };
    }
    bool Whole() const { return whole_; }
    TProbe* Probe = nullptr;

protected:
    // This body runs before the form's members and its TForm base are destroyed, so Whole() turns
    // false at the first moment the form stops being complete.
    ~TWatchedForm() override { whole_ = false; }

private:
    void ProbeChange() {
        ++seen.handlerRuns;
        history_.push_back(seen.handlerRuns);  // touches the form's own member
    }
    std::vector<int> history_;
    bool whole_ = true;
};

TProbeWidget::~TProbeWidget() {
    seen.widgetDied = true;
    const auto* form = static_cast<const TWatchedForm*>(probe_->Owner());
    seen.formWholeWhenWidgetDied = form->Whole();
    // If the handler were still live, this would reach ProbeChange, which raises handlerRuns and
    // pushes into the form's vector.
    probe_->Report();
}

TEST(Lifetime, FreeingAFormEndsEachWidgetWhileTheFormIsWholeAndSilencesTheirEvents) {
    seen = {};
    auto* form = new TWatchedForm();
    form->Probe->Report();
    ASSERT_EQ(seen.handlerRuns, 1) << "a living form hears its components";

    form->Free();
    EXPECT_TRUE(seen.widgetDied);
    EXPECT_TRUE(seen.formWholeWhenWidgetDied) << "widgets go before the form's own members";
    // The one run is the Report() made while the form was alive; a call from the widget's
    // destructor would make it 2.
    EXPECT_EQ(seen.handlerRuns, 1) << "no handler of a form being ended runs";
}

TEST(Lifetime, AFormHeldByTOwnedIsFreedTheSameWayWhenItGoesOutOfScope) {
    seen = {};
    { TOwned<TWatchedForm> form(new TWatchedForm()); }
    EXPECT_TRUE(seen.formWholeWhenWidgetDied);
    EXPECT_EQ(seen.handlerRuns, 0);
}

}  // namespace
