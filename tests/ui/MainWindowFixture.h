#pragma once

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "../support/MainFormProbe.h"
#include "../support/Rgb.h"
#include "Unit1.h"

// The main window as the program builds it, shown and ready for input.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        form = MakeOwned<TMainForm>(nullptr);
        form->Load();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }

    QWidget* Window() const { return TMainFormProbe::NativeWidget(*form); }
    static QWidget* Native(const TControl* control) {
        return TMainFormProbe::NativeWidget(*control);
    }

    TComponent* Find(const std::string& name) const {
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (form->Components(i)->Name() == name) return form->Components(i);
        return nullptr;
    }

    // The window as it is on screen, at one device pixel per layout pixel.
    QImage Grab() const { return Window()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // What the window shows now, without painting it again: a repaint that did not happen shows.
    QImage Screen() const {
        return Window()
            ->screen()
            ->grabWindow(Window()->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The cells shown at the top left of the grid in an image of the window, rows separated by
    // '/': '#' live, '.' dead, '?' other. Cells repeat every 11 pixels; the middle is at 5.
    static std::string ShownCells(const QImage& image, QPoint origin, int cols, int rows,
                                  TColor live = clBlack) {
        std::string picture;
        for (int row = 0; row < rows; ++row) {
            if (row > 0) picture += '/';
            for (int col = 0; col < cols; ++col) {
                const QRgb pixel = image.pixel(origin + QPoint(11 * col + 5, 11 * row + 5));
                picture += pixel == Rgb(live) ? '#' : pixel == Rgb(clWindow) ? '.' : '?';
            }
        }
        return picture;
    }

    QWidget* GridViewport() const {
        return static_cast<QAbstractScrollArea*>(Native(form->LifeGrid))->viewport();
    }

    // Where a grid cell's interior starts, in window coordinates.
    QPoint CellOrigin(int col, int row) const {
        const TRect cell = form->LifeGrid->CellRect(col, row);
        return GridClientOrigin() + QPoint(cell.Left, cell.Top);
    }
    // The grid's client area, inside its border, in window coordinates.
    QPoint GridClientOrigin() const {
        const auto* grid = static_cast<const QAbstractScrollArea*>(Native(form->LifeGrid));
        return grid->viewport()->mapTo(Window(), QPoint(0, 0));
    }

    TOwned<TMainForm> form;
};

// The same window, active, as a user's window is once they start using it.
class ActiveMainWindow : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    }
};

// The same with the grid focused, so that its keys reach it as a user's would.
class FocusedGridWindow : public ActiveMainWindow {
protected:
    void SetUp() override {
        ActiveMainWindow::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        form->LifeGrid->SetFocus();
        ASSERT_TRUE(Grid()->hasFocus());
    }
    QWidget* Grid() const { return Native(form->LifeGrid); }
};
