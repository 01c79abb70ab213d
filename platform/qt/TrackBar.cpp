#include "TrackBar.h"

#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>
#include <functional>

#include "QtBridge.h"

namespace {

// QSlider reports a value only when it changes; the track bar reports every move the user
// makes, even one against an end. Each key, click, drag step or repeat of a held click on the
// groove triggers one slider action; once the event that triggered it is handled (and the
// new position is in place) the move is reported. Values set in code trigger no action.
class TSlider : public QSlider {
public:
    explicit TSlider(std::function<void()> moved)
        : QSlider(Qt::Horizontal), moved_(std::move(moved)) {
        connect(this, &QAbstractSlider::actionTriggered, this, [this] { moveSeen_ = true; });
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = QSlider::event(event);
        if (moveSeen_) {
            moveSeen_ = false;
            moved_();
        }
        return handled;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionSlider option;
        initStyleOption(&option);
        // The style would put its ticks at the foot of the widget and leave out Max.
        option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
        if (tickPosition() != NoTicks) PaintTicks(painter, option);
    }

private:
    static constexpr int kTickLength = 4;
    static constexpr int kTickGap = 1;  // between the foot of the handle and the ticks

    // A tick every Frequency from Min and one at Max, each under the handle's centre as it
    // stands at that value, just below the handle.
    void PaintTicks(QPainter& painter, QStyleOptionSlider option) {
        const long long first = minimum();
        const long long last = maximum();
        const long long step = tickInterval() > 0 ? tickInterval() : 1;
        painter.setPen(palette().color(QPalette::WindowText));
        auto tickAt = [&](long long value) {
            option.sliderPosition = static_cast<int>(value);
            const QRect handle =
                style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
            const int x = handle.left() + handle.width() / 2;
            const int top = handle.bottom() + 1 + kTickGap;
            painter.drawLine(x, top, x, top + kTickLength - 1);
        };
        // More ticks than the bar has pixels would only blacken the row: then the ends only.
        if ((last - first) / step <= width()) {
            for (long long value = first; value < last; value += step)
                tickAt(value);
        } else {
            tickAt(first);
        }
        tickAt(last);
    }

    std::function<void()> moved_;
    bool moveSeen_ = false;
};

QSlider* Slider(QWidget* widget) {
    return static_cast<QSlider*>(widget);
}

}  // namespace

TTrackBar::TTrackBar(TComponent* Owner) : TControl(Owner) {
    auto* slider = new TSlider([this] { Raise(onChange_, this); });
    slider->setGeometry(0, 0, 150, 45);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setRange(0, 10);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setSingleStep(1);
    slider->setPageStep(2);
    AttachNative(*this, slider);
}

int TTrackBar::Min() const {
    return Slider(NativeWidget(*this))->minimum();
}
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
