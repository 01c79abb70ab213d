/*
 * Draws a captioned group frame and tells the layout which area inside it is free for child
 * controls. The widget holds no caption of its own: each paint asks the box for it, so a new
 * caption needs only a repaint. Painting and the client area both measure the widget's font, which
 * keeps children below the caption line.
 */
#include "GroupBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "QtBridge.h"

namespace {

class TGroupBoxWidget : public QWidget {
public:
    explicit TGroupBoxWidget(TGroupBox* box) : box_(box) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QString caption = QString::fromStdString(box_->Caption());
        // The top edge runs through the middle of the caption's height.
        const int top = metrics.height() / 2;
        const QColor shadow = ToQColor(clBtnShadow);
        const QColor light = ToQColor(clBtnHighlight);
        // One pixel is spare on each side of the text: a caption 40 wide gets columns 8 to 49 and
        // is drawn from 9. An empty one gets no width, so the top edge stays whole.
        const QRect textRect(8, 0, caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption) + 2,
                             metrics.height());
        // An etched frame: a shadow line with a highlight line just inside and below it. The
        // caption interrupts the top edge, so the parent's background shows behind it.
        painter.save();
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(textRect)));
        const QRect frame(0, top, width() - 1, height() - top - 1);
        painter.setPen(light);
        painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
        painter.setPen(shadow);
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        // Lifts the clip, which would otherwise cut away the caption itself.
        painter.restore();
        if (!caption.isEmpty()) {
            painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                           QPalette::WindowText));
            painter.drawText(textRect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption);
        }
    }

private:
    TGroupBox* box_;
};

}  // namespace

TGroupBox::TGroupBox(TComponent* Owner) : TControl(Owner) {
    auto* widget = new TGroupBoxWidget(this);
    widget->setGeometry(0, 0, 185, 105);
    AttachNative(*this, widget);
}

void TGroupBox::SetCaption(const std::string& value) {
    caption_ = value;
    AccessibleNameChanged();
    NativeWidget(*this)->update();
}

TRect TGroupBox::ClientRect() const {
    const int captionHeight = QFontMetrics(NativeWidget(*this)->font()).height();
    // The maxima keep a very small box from giving an inverted rectangle.
    return TRect{2, captionHeight, std::max(2, Width() - 2), std::max(captionHeight, Height() - 2)};
}

bool TGroupBox::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "Caption") {
        SetCaption(value.AsString());
        return true;
    }
    return TControl::SetProperty(name, value);
}
