#pragma once

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/GridInput.h"
#include "../support/MainFormProbe.h"
#include "../support/Rgb.h"
#include "Unit1.h"

using TKeys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
using TBytes = std::vector<std::uint8_t>;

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

    // What the window shows now at the top left of the grid, without painting it again.
    std::string Shown(int cols = 10, int rows = 10) const {
        return ShownCells(Screen(), GridClientOrigin(), cols, rows);
    }

    // Every byte of the field, the hidden cells and the border ring included.
    TBytes WholeField() const {
        const TCellField& cells = TMainFormProbe::Cells(*form);
        return TBytes(&cells[0][0], &cells[0][0] + sizeof(TCellField));
    }

    void Click(TBitBtn* button) {
        QWidget* widget = Native(button);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    std::string Line() const { return form->StatusBar->SimpleText(); }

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
