#pragma once

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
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
