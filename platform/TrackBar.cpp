/*
 * Puts a control's range, position and step settings on a horizontal QSlider, which holds all of
 * them, so the getters and setters read and write the widget directly. Slider movements come back
 * through valueChanged and the Raise gate to the OnChange handler; layout values enter through
 * SetProperty and reach the same setters.
 */
#include "TrackBar.h"

#include <QSlider>
#include "QtBridge.h"

namespace {

// The cast is unchecked; it holds because the constructor attaches a QSlider.
QSlider* Slider(QWidget* widget) {
    return static_cast<QSlider*>(widget);
}

}  // namespace

TTrackBar::TTrackBar(TComponent* Owner) : TControl(Owner) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setGeometry(0, 0, 150, 45);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setRange(0, 10);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setSingleStep(1);
    slider->setPageStep(2);
    // Reads onChange_ when the signal fires, so a handler bound later is still called.
    QObject::connect(slider, &QSlider::valueChanged, [this] { Raise(onChange_, this); });
    AttachNative(*this, slider);
}

int TTrackBar::Min() const {
    return Slider(NativeWidget(*this))->minimum();
}
// Qt keeps the range ordered: a minimum of 20 over a maximum of 10 makes both 20.
void TTrackBar::SetMin(int value) {
    Slider(NativeWidget(*this))->setMinimum(value);
}
int TTrackBar::Max() const {
    return Slider(NativeWidget(*this))->maximum();
}
void TTrackBar::SetMax(int value) {
    Slider(NativeWidget(*this))->setMaximum(value);
}
int TTrackBar::Position() const {
    return Slider(NativeWidget(*this))->value();
}

void TTrackBar::SetPosition(int value) {
    // setValue emits valueChanged before it returns, so the mute must outlive that call to keep
    // OnChange silent.
    const TMuted quiet(*this);
    Slider(NativeWidget(*this))->setValue(value);
}

int TTrackBar::Frequency() const {
    return Slider(NativeWidget(*this))->tickInterval();
}
void TTrackBar::SetFrequency(int value) {
    Slider(NativeWidget(*this))->setTickInterval(value);
}
int TTrackBar::LineSize() const {
    return Slider(NativeWidget(*this))->singleStep();
}
void TTrackBar::SetLineSize(int value) {
    Slider(NativeWidget(*this))->setSingleStep(value);
}
int TTrackBar::PageSize() const {
    return Slider(NativeWidget(*this))->pageStep();
}
void TTrackBar::SetPageSize(int value) {
    Slider(NativeWidget(*this))->setPageStep(value);
}

// Position is read against the current Min and Max, so those must be set first: until Max is
// raised, the range passed is 0 to 10.
bool TTrackBar::SetProperty(std::string_view name, const TLayoutValue& value) {
    constexpr int kLimit = 1'000'000'000;
    if (name == "Min")
        SetMin(value.AsInt(-kLimit, kLimit));
    else if (name == "Max")
        SetMax(value.AsInt(-kLimit, kLimit));
    else if (name == "Position")
        SetPosition(value.AsInt(Min(), Max()));
    else if (name == "Frequency")
        SetFrequency(value.AsInt(1, kLimit));
    else if (name == "LineSize")
        SetLineSize(value.AsInt(1, kLimit));
    else if (name == "PageSize")
        SetPageSize(value.AsInt(1, kLimit));
    else
        return TControl::SetProperty(name, value);
    return true;
}

bool TTrackBar::SetEvent(std::string_view name, const THandler& handler) {
    return BindEvent(name, "OnChange", onChange_, handler) || TControl::SetEvent(name, handler);
}
