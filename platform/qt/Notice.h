#pragma once

// Inside the component layer only: the short note a control shows when it refuses something.

#include <QLabel>
#include <QPointer>
#include <memory>

#include "Clock.h"

// A note in the look of a tooltip, shown below a point of its owner for a few seconds of the
// layer's clock. Its text is always plain: what it says often quotes text from outside (a
// pasted rule, a file's name), and Qt's own tooltip would take text that looks like markup for
// rich text, and load the images and files it names. Any key but a modifier, a press or a turn of
// the wheel anywhere in the program, or its window going away or moving, takes the note down.
class TNotice : public QLabel {
public:
    // Shows text below global point at, for ms milliseconds, in place of any note before.
    static void Show(QWidget* owner, const QPoint& at, const QString& text, int ms);
    // The note on screen, or none.
    static TNotice* Visible();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit TNotice(QWidget* owner);
    void Place(const QPoint& at);

    QPointer<QWidget> window_;       // the owner's window, whose moves take the note down
    std::unique_ptr<TAlarm> alarm_;  // on the layer's clock, as the timers are
};
