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
    }
    QSizeGrip* Grip() const { return grip_; }

protected:
    void resizeEvent(QResizeEvent*) override { PlaceGrip(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(bar_->Color()));
        if (!bar_->SimplePanel()) return;
        painter.setPen(ToQColor(clBtnText));
        const int gripWidth = grip_->isVisible() ? grip_->width() : 0;
        const QRect textRect = rect().adjusted(4, 2, -gripWidth - 2, 0);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromStdString(bar_->SimpleText()));
    }

private:
    void PlaceGrip() {
        const QSize hint = grip_->sizeHint();
        const int side = std::min(hint.height(), height());
        grip_->setGeometry(width() - side, height() - side, side, side);
    }

    TStatusBar* bar_;
    QSizeGrip* grip_;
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

void TStatusBar::SetSimpleText(const std::string& value) {
    simpleText_ = value;
    AccessibleNameChanged();
    NativeWidget(*this)->update();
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
