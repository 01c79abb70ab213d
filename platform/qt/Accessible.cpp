#include "Accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>
#include <map>
#include <optional>
#include <utility>

#include "ColorBox.h"
#include "DrawGrid.h"
#include "DrawGridWidget.h"
#include "GroupBox.h"
#include "Label.h"
#include "Panel.h"
#include "QtBridge.h"
#include "SpinEdit.h"
#include "Splitter.h"
#include "StatusBar.h"

namespace {

// A spin edit tells its number and range, as Qt's own spin boxes do.
class TSpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    TSpinEditAccessible(QWidget* widget, TSpinEdit* edit)
        : QAccessibleWidget(widget, QAccessible::SpinBox), edit_(edit) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::fromStdString(edit_->Text());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return edit_->Value(); }
    void setCurrentValue(const QVariant& value) override { edit_->SetValue(value.toInt()); }
    QVariant maximumValue() const override { return edit_->MaxValue(); }
    QVariant minimumValue() const override { return edit_->MinValue(); }
    QVariant minimumStepSize() const override { return edit_->Increment(); }

private:
    TSpinEdit* edit_;
};

// A colour box is named by its label, as the spin edits are (Qt names a combo box by its
// current entry on this desktop), and tells the chosen colour as its value.
class TColorBoxAccessible : public QAccessibleWidget {
public:
    explicit TColorBoxAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox), combo_(combo) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return combo_->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo_->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo_->view() ? 0 : -1;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo_->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }
    void doAction(const QString& name) override {
        if (name == showMenuAction())
            combo_->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QComboBox* combo_;
};

class TGridAccessible;

// One cell of the grid's table. It has no object of its own: it is the grid's cell at a place,
// and stops being valid when the counts shrink past it.
class TGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TGridCellAccessible(TGridAccessible* table, int col, int row)
        : table_(table), col_(col), row_(row) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // The grid has no selection: the current cell is only the focused one.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    TGridAccessible* table_;
    int col_;
    int row_;
};

// The grid is a table of the rows and columns in force, one child per cell, row by row; each
// cell reads as the grid's OnCellText says.
class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    TGridAccessible(TDrawGridWidget* area, TDrawGrid* grid)
        : QAccessibleWidget(area, QAccessible::Table), area_(area), grid_(grid) {}
    // The cells go with the table, as Qt's own tables drop theirs.
    ~TGridAccessible() override {
        for (const auto& [place, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int cols = columnCount();
        if (index < 0 || index >= childCount()) return nullptr;
        return cellAt(index / cols, index % cols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* face = const_cast<QAccessibleInterface*>(child);
        QAccessibleTableCellInterface* cell = face ? face->tableCellInterface() : nullptr;
        if (!cell || cell->table() != this || !face->isValid()) return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QWidget* viewport = area_->viewport();
        const QPoint p = viewport->mapFromGlobal(QPoint(x, y));
        if (!viewport->rect().contains(p)) return nullptr;
        const QPoint device = area_->DevicePosition(p);
        int col = -1, row = -1;
        grid_->MouseToCell(device.x(), device.y(), col, row);
        return cellAt(row, col);
    }
    QAccessibleInterface* focusChild() const override {
        return area_->hasFocus() ? cellAt(grid_->Row(), grid_->Col()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        auto [at, made] = cells_.try_emplace({row, column}, QAccessible::Id{});
        if (made) {
            auto* cell = new TGridCellAccessible(const_cast<TGridAccessible*>(this), column, row);
            at->second = QAccessible::registerAccessibleInterface(cell);
        }
        return QAccessible::accessibleInterface(at->second);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return grid_->ColCount(); }
    int rowCount() const override { return grid_->RowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cells are known by their place, not by a model's rows, so nothing is kept to update.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    TDrawGridWidget* Area() const { return area_; }
    TDrawGrid* Grid() const { return grid_; }

private:
    TDrawGridWidget* area_;
    TDrawGrid* grid_;
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

bool TGridCellAccessible::isValid() const {
    return row_ < table_->rowCount() && col_ < table_->columnCount();
}

QWindow* TGridCellAccessible::window() const {
    return table_->window();
}

QAccessibleInterface* TGridCellAccessible::parent() const {
    return table_;
}

QAccessibleInterface* TGridCellAccessible::table() const {
    return table_;
}

QString TGridCellAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) return {};
    return QString::fromStdString(table_->Grid()->CellText(col_, row_));
}

// On the screen, in the layout's pixels; empty while the cell is scrolled out of view.
QRect TGridCellAccessible::rect() const {
    if (!isValid()) return {};
    const std::optional<QRect> cell = table_->Area()->ShownCellInLayout(col_, row_);
    if (!cell) return {};
    return QRect(table_->Area()->viewport()->mapToGlobal(cell->topLeft()), cell->size());
}

QAccessible::State TGridCellAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const TDrawGrid* grid = table_->Grid();
    s.focusable = true;
    s.focused = table_->Area()->hasFocus() && grid->Col() == col_ && grid->Row() == row_;
    s.offscreen = !table_->Area()->ShownCell(col_, row_);
    return s;
}

// The layer's own widgets say what they are; Qt's widgets keep Qt's interfaces.
QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    TControl* control = ControlOf(object);
    if (!widget || !control || NativeWidget(*control) != widget) return nullptr;
    // A widget being destroyed is only a QWidget by now; Qt's plain interface does for it.
    if (auto* edit = dynamic_cast<TSpinEdit*>(control))
        return qobject_cast<QLineEdit*>(widget) ? new TSpinEditAccessible(widget, edit) : nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && dynamic_cast<TColorBox*>(control))
        return new TColorBoxAccessible(combo);
    if (auto* grid = dynamic_cast<TDrawGrid*>(control)) {
        auto* area = dynamic_cast<TDrawGridWidget*>(widget);
        return area ? new TGridAccessible(area, grid) : nullptr;
    }
    if (dynamic_cast<TGroupBox*>(control))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (dynamic_cast<TStatusBar*>(control))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (dynamic_cast<TLabel*>(control))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    if (dynamic_cast<TPanel*>(control)) return new QAccessibleWidget(widget, QAccessible::Pane);
    if (dynamic_cast<TSplitter*>(control))
        return new QAccessibleWidget(widget, QAccessible::Splitter);
    return nullptr;
}

}  // namespace

void ForgetAccessible(QWidget* widget) {
    // Setting a widget up (a line edit's first text) may already have made Qt's interface for
    // it, before the widget was known as the layer's; the next query makes the layer's own.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    (void)installed;
}

namespace {

TAccessibleWatch cellWatch = nullptr;

// As Qt's item views tell of theirs: the table's event, naming the cell as its child.
void TellCell(QWidget* grid, int col, int row, QAccessible::Event type) {
    // Nobody listens: no interface need be made.
    if (!QAccessible::isActive() && !cellWatch) return;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* table = face ? face->tableInterface() : nullptr;
    if (!table || !table->cellAt(row, col)) return;
    QAccessibleEvent event(grid, type);
    event.setChild(row * table->columnCount() + col);
    if (cellWatch) cellWatch(&event);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void TellCellFocused(QWidget* grid, int col, int row) {
    TellCell(grid, col, row, QAccessible::Focus);
}

void TellCellChanged(QWidget* grid, int col, int row) {
    TellCell(grid, col, row, QAccessible::NameChanged);
}

void WatchCellEvents(TAccessibleWatch watch) {
    cellWatch = watch;
}
