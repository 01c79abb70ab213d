#pragma once

#include <QApplication>

// The layer's bell, rung where a control refuses what the user did. It counts its rings, so
// that a test can hear a refusal, which the offscreen platform's beep does not sound.
class TBell {
public:
    static void Ring() {
        ++rings_;
        QApplication::beep();
    }
    static int Rings() { return rings_; }

private:
    static inline int rings_ = 0;
};
