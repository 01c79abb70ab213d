#include "Notice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

namespace {

QPointer<TNotice> current;

bool IsModifierKey(int key) {
    return key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock;
}

}  // namespace

TNotice::TNotice(QWidget* owner)
    : QLabel(owner->window(), Qt::ToolTip | Qt::BypassGraphicsProxyWidget),
      window_(owner->window()) {
    setObjectName(QStringLiteral("quellar_notice"));
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    // The desktop's tooltip look: its colours, font, frame and margins.
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setFrameStyle(QFrame::NoFrame);
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setIndent(1);
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    qApp->installEventFilter(this);
}

void TNotice::Show(QWidget* owner, const QPoint& at, const QString& text, int ms) {
    if (current) current->close();
    current = new TNotice(owner);
    current->setText(text);
    current->adjustSize();
    current->Place(at);
    current->show();
    TClock& clock = TClock::Current();
    current->alarm_ = clock.MakeAlarm([note = current] {
        if (note) note->close();
    });
    current->alarm_->Set(clock.Now() + ms);
}

TNotice* TNotice::Visible() {
    return current && current->isVisible() ? current.data() : nullptr;
}

// Below the point, moved back onto the screen where it would leave it.
void TNotice::Place(const QPoint& at) {
    QPoint p = at + QPoint(0, 2);
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect room = screen->availableGeometry();
        p.setX(std::max(room.left(), std::min(p.x(), room.right() + 1 - width())));
        if (p.y() + height() > room.bottom() + 1) p.setY(at.y() - height() - 2);
    }
    move(p);
}

bool TNotice::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (!IsModifierKey(static_cast<QKeyEvent*>(event)->key())) close();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            close();
            break;
        case QEvent::Move:
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            if (watched == window_) close();
            break;
        default:
            break;
    }
    return false;
}

void TNotice::paintEvent(QPaintEvent* event) {
    {
        QStylePainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        painter.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
    }
    QLabel::paintEvent(event);
}
