#pragma once

// Inside the component layer only: the short note a control shows when it refuses something.

#include <QLabel>
#include <QPointer>
#include <memory>

#include "Clock.h"

// A note in the look of a tooltip, shown inside the owner's window below the part of the owner
// it is about, for a few seconds of the layer's clock. Its text is always plain: what it says
// often quotes text from outside (a pasted rule, a file's name), and Qt's own tooltip would
// take text that looks like markup for rich text, and load the images and files it names.
// Being part of the window, it never reaches past it, wraps a text too long for it, and lets
// every click through to what lies below. Any key but a modifier, a press or a turn of the wheel
// anywhere in the program, or the window changing size or going away, takes the note down.
class TNotice : public QLabel {
public:
    // Shows text below area, the part of owner it is about (in the owner's pixels), or above it
    // where below it would reach past the owner (over the controls beneath) or the window, for
    // ms milliseconds, in place of any note before.
    static void Show(QWidget* owner, const QRect& area, const QString& text, int ms);
    // The note on screen, or none.
    static TNotice* Visible();
    // The widget the note is about.
    const QWidget* Owner() const { return owner_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit TNotice(QWidget* window);
    void Place(const QRect& area, const QRect& owner);  // in the window's pixels

    std::unique_ptr<TAlarm> alarm_;  // on the layer's clock, as the timers are
    QPointer<QWidget> owner_;
};
