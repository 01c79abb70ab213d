#include "TrackBar.h"

#include <QSlider>

namespace {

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
    QObject::connect(slider, &QSlider::valueChanged, [this] {
        if (onChange_ && !settingPosition_ && !Loading()) onChange_(this);
    });
    AttachWidget(slider);
}

int TTrackBar::Min() const {
    return Slider(Widget())->minimum();
}
void TTrackBar::SetMin(int value) {
    Slider(Widget())->setMinimum(value);
}
int TTrackBar::Max() const {
    return Slider(Widget())->maximum();
}
void TTrackBar::SetMax(int value) {
    Slider(Widget())->setMaximum(value);
}
int TTrackBar::Position() const {
    return Slider(Widget())->value();
}

void TTrackBar::SetPosition(int value) {
    settingPosition_ = true;
    Slider(Widget())->setValue(value);
    settingPosition_ = false;
}

int TTrackBar::Frequency() const {
    return Slider(Widget())->tickInterval();
}
void TTrackBar::SetFrequency(int value) {
    Slider(Widget())->setTickInterval(value);
}
int TTrackBar::LineSize() const {
    return Slider(Widget())->singleStep();
}
void TTrackBar::SetLineSize(int value) {
    Slider(Widget())->setSingleStep(value);
}
int TTrackBar::PageSize() const {
    return Slider(Widget())->pageStep();
}
void TTrackBar::SetPageSize(int value) {
    Slider(Widget())->setPageStep(value);
}

bool TTrackBar::SetProperty(std::string_view name, const TLayoutValue& value) {
    constexpr int kLimit = 1'000'000'000;
    if (name == "Min")
        SetMin(value.AsInt(-kLimit, kLimit));
    else if (name == "Max")
        SetMax(value.AsInt(-kLimit, kLimit));
    else if (name == "Position")
        SetPosition(value.AsInt(-kLimit, kLimit));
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
