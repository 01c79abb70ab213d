#include "Notice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>

namespace {

QPointer<TNotice> current;

constexpr int kGap = 2;  // between the note and the part it is about, and the window's edges

bool IsModifierKey(int key) {
    return key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock;
}

}  // namespace

TNotice::TNotice(QWidget* window) : QLabel(window) {
    setObjectName(QStringLiteral("quellar_notice"));
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    // The desktop's tooltip look: its colours, font, frame and margins.
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setFrameStyle(QFrame::NoFrame);
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setIndent(1);
    qApp->installEventFilter(this);
}

void TNotice::Show(QWidget* owner, const QRect& area, const QString& text, int ms) {
    if (current) current->close();
    QWidget* window = owner->window();
    current = new TNotice(window);
    current->owner_ = owner;
    current->setText(text);
    current->Place(QRect(owner->mapTo(window, area.topLeft()), area.size()),
                   QRect(owner->mapTo(window, QPoint(0, 0)), owner->size()));
    current->show();
    current->raise();
    TClock& clock = TClock::Current();
    current->alarm_ = clock.MakeAlarm([note = current] {
        if (note) note->close();
    });
    current->alarm_->Set(clock.Now() + ms);
}

TNotice* TNotice::Visible() {
    return current && current->isVisible() ? current.data() : nullptr;
}

// Below the area, within the window: moved left where it would leave it, wrapped where it is
// wider than the window, and put above the area where below it would reach past the owner (and
// cover the controls under it) or the window, as long as there is room above.
void TNotice::Place(const QRect& area, const QRect& owner) {
    const QRect room = parentWidget()->rect().adjusted(kGap, kGap, -kGap, -kGap);
    QSize size = sizeHint();
    if (size.width() > room.width()) {
        setWordWrap(true);
        size = QSize(room.width(), heightForWidth(room.width()));
    }
    QPoint p(area.left(), area.bottom() + 1 + kGap);
    p.setX(std::max(room.left(), std::min(p.x(), room.right() + 1 - size.width())));
    const int end = p.y() + size.height();
    const int above = area.top() - kGap - size.height();
    const bool pastOwner = end > std::min(room.bottom(), owner.bottom()) + 1;
    const bool pastWindow = end > room.bottom() + 1;
    if (pastOwner && (above >= room.top() || pastWindow)) p.setY(std::max(room.top(), above));
    setGeometry(QRect(p, size));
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
        case QEvent::Resize:
        case QEvent::Hide:
            if (watched == parentWidget()) close();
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
