#include "StatusBar.h"

#include <QPainter>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QWidget>

#include "Fonts.h"
#include "QtBridge.h"

class TStatusBarWidget : public QWidget {
public:
    explicit TStatusBarWidget(TStatusBar* bar) : bar_(bar), grip_(new QSizeGrip(this)) {
        // The desktop's status-bar font (9 points at 96 dpi), not the window's.
        setFont(MakeFont("Segoe UI", 12));
        // The bar fills all of itself: nothing under it is painted first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QSizeGrip* Grip() const { return grip_; }
    // Where the simple text is drawn, and the part of the bar a new text paints again: all but
    // the grip, which stays as it is.
    QRect TextRect() const { return rect().adjusted(4, 2, -GripWidth() - 2, 0); }
    QRect BesideGrip() const { return rect().adjusted(0, 0, -GripWidth(), 0); }
    // Kept as Qt's string: converted once for each new text, not at every paint.
    void SetText(const std::string& value) {
        text_ = QString::fromStdString(value);
        if (bar_->SimplePanel()) update(BesideGrip());
    }

protected:
    void resizeEvent(QResizeEvent*) override { PlaceGrip(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(bar_->Color()));
        if (!bar_->SimplePanel()) return;
        painter.setPen(ToQColor(clBtnText));
        painter.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
    }

private:
    int GripWidth() const { return grip_->isVisible() ? grip_->width() : 0; }
    void PlaceGrip() {
        const QSize hint = grip_->sizeHint();
        const int side = std::min(hint.height(), height());
        grip_->setGeometry(width() - side, height() - side, side, side);
    }

    TStatusBar* bar_;
    QSizeGrip* grip_;
    QString text_;
};

TStatusBar::TStatusBar(TComponent* Owner) : TControl(Owner) {
    auto* widget = new TStatusBarWidget(this);
    widget->setGeometry(0, 0, 200, 19);
    AttachNative(*this, widget);
    SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool value) {
    simplePanel_ = value;
    NativeWidget(*this)->update();
}

// A game running at full speed sets a new text a hundred times a second: the text's room is
// painted again, and nothing at all for the same text.
void TStatusBar::SetSimpleText(const std::string& value) {
    if (value == simpleText_) return;
    simpleText_ = value;
    AccessibleNameChanged();
    static_cast<TStatusBarWidget*>(NativeWidget(*this))->SetText(value);
}

void TStatusBar::SetSizeGrip(bool value) {
    sizeGrip_ = value;
    static_cast<TStatusBarWidget*>(NativeWidget(*this))->Grip()->setVisible(value);
    NativeWidget(*this)->update();
}

bool TStatusBar::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "SimplePanel")
        SetSimplePanel(value.AsBool());
    else if (name == "SimpleText")
        SetSimpleText(value.AsString());
    else if (name == "SizeGrip")
        SetSizeGrip(value.AsBool());
    else
        return TControl::SetProperty(name, value);
    return true;
}
