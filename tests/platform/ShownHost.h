#pragma once

// The window a layer test puts its controls in, shown as a user would see it.

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "Panel.h"
#include "QtBridge.h"

// A panel of its own with no bevel, so that its children's positions are its pixels.
inline TOwned<TPanel> MakeHost(int width, int height) {
    TOwned<TPanel> host = MakeOwned<TPanel>(nullptr);
    host->SetBevelOuter(bvNone);
    host->SetBounds(0, 0, width, height);
    return host;
}

// Shows the host's window and waits until it is on screen; call through
// ASSERT_NO_FATAL_FAILURE, so that a window that never shows ends the test there.
inline void ShowHost(TPanel& host) {
    QWidget* window = NativeWidget(host);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
}

// The same, and then the active window, so that keys and focus reach its controls.
inline void ShowActiveHost(TPanel& host) {
    ASSERT_NO_FATAL_FAILURE(ShowHost(host));
    QWidget* window = NativeWidget(host);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// What the widget's window shows of it now, without painting anything again: its part of the
// window's backing store, in device pixels. The store is read itself where it is a picture:
// the offscreen platform's grabWindow takes a scaled window's logical size in device pixels,
// its top left corner only.
inline QImage OnScreen(const QWidget* widget) {
    QWidget* window = widget->window();
    QPaintDevice* store = window->backingStore() ? window->backingStore()->paintDevice() : nullptr;
    const QImage shot = store && store->devType() == QInternal::Image
                            ? *static_cast<const QImage*>(store)
                            : window->screen()->grabWindow(window->winId()).toImage();
    const qreal ratio = window->devicePixelRatioF();
    const QRect area(widget->mapTo(window, QPoint()) * ratio, widget->size() * ratio);
    return shot.copy(area & shot.rect()).convertToFormat(QImage::Format_RGB32);
}
