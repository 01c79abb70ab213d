#pragma once

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "../support/GridInput.h"
#include "../support/Rgb.h"
#include "DrawGrid.h"
#include "QtBridge.h"
#include "ShownHost.h"

// The grid's sunken border, inside which positions are counted.
inline constexpr int kBorder = 2;

struct TMouseCall {
    TMouseButton Button;
    TShiftState Shift;
    int X, Y;
};

// Reaches the layout reader's entry points, which only the reader may call.
class TExposedGrid : public TDrawGrid {
public:
    using TDrawGrid::SetEvent;
    using TDrawGrid::SetProperty;
    using TDrawGrid::TDrawGrid;
};

// A 5 x 4 grid of 10 x 10 cells with lines, in a shown window; every cell fits.
class DrawGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = MakeHost(200, 150);
        grid_ = new TExposedGrid(host_.get());
        grid_->SetParent(host_.get());
        grid_->SetBounds(10, 10, 150, 100);
        grid_->SetDefaultColWidth(10);
        grid_->SetDefaultRowHeight(10);
        grid_->SetColCount(5);
        grid_->SetRowCount(4);
        ASSERT_NO_FATAL_FAILURE(ShowActiveHost(*host_));
    }

    QAbstractScrollArea* Area() const {
        return static_cast<QAbstractScrollArea*>(NativeWidget(*grid_));
    }
    QWidget* Viewport() const { return Area()->viewport(); }
    // Lets the scroll area show or hide its bars, which it does after the event loop turns.
    static void Settle() { QApplication::processEvents(); }

    void Unfocus() {
        NativeWidget(*grid_)->clearFocus();
        ASSERT_FALSE(grid_->Focused());
    }
    void Focus() {
        grid_->SetFocus();
        ASSERT_TRUE(grid_->Focused());
    }

    // A fresh rendering of the grid, read in viewport coordinates.
    struct TShot {
        QImage Image;
        QRgb At(int x, int y) const { return Image.pixel(x + kBorder, y + kBorder); }
    };
    TShot Grab() const { return TShot{NativeWidget(*grid_)->grab().toImage()}; }
    // What the window shows now, without painting anything again.
    TShot Screen() const {
        QWidget* window = NativeWidget(*host_);
        const QPoint origin = Viewport()->mapTo(window, QPoint(0, 0));
        const QImage image = window->screen()->grabWindow(window->winId()).toImage();
        return TShot{image.copy(origin.x() - kBorder, origin.y() - kBorder, 150, 100)};
    }

    TOwned<TPanel> host_;
    TExposedGrid* grid_ = nullptr;
};
