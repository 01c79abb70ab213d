/*
 * Shows cell pictures with captions under bold group headings, and raises OnChoose when an enabled
 * item is double-clicked or Enter is pressed on it. Headings and items share the Qt list's rows,
 * while callers count items alone. rows_ holds the row of each item, in step with items_: a
 * heading with two items, then a heading with one, give 1, 2, 4. Moving the selection does not
 * raise OnChoose.
 */
#include "PictureList.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "QtBridge.h"

namespace {

constexpr int kPictureSide = 40;  // the box every picture is fitted into, in layout pixels
constexpr int kLargestCell = 8;
constexpr int kPageItems = 8;  // Page Up and Page Down move by this many items

// The cells as squares of one size, as large as fit the box, on the window colour.
QPixmap Picture(const TPictureItem& item, TColor live, qreal ratio) {
    // The pixmap has the screen's real pixels; with the ratio set on it, the painting below still
    // counts in layout pixels.
    QPixmap pixmap(QSize(kPictureSide, kPictureSide) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    // The 1 keeps an empty picture from dividing by zero.
    const int longest = std::max({item.Width, item.Height, 1});
    // A 3 by 3 picture could have cells of 13 but gets 8, and starts at (40 - 24) / 2 = 8. One 60
    // wide gets cells of 1 and starts at -10, so only its middle 40 columns show.
    const int cell = std::clamp(kPictureSide / longest, 1, kLargestCell);
    const int left = (kPictureSide - cell * item.Width) / 2;
    const int top = (kPictureSide - cell * item.Height) / 2;
    QPainter painter(&pixmap);
    painter.fillRect(QRect(left, top, cell * item.Width, cell * item.Height), ToQColor(clWindow));
    const QColor colour = ToQColor(item.Enabled ? live : clGrayText);
    // Cells holds the rows one after another, so it must have at least Width * Height entries:
    // with Width 3, row 1, column 2 is entry 5.
    for (int r = 0; r < item.Height; ++r)
        for (int c = 0; c < item.Width; ++c)
            if (item.Cells[static_cast<size_t>(r) * item.Width + c])
                painter.fillRect(QRect(left + c * cell, top + r * cell, cell, cell), colour);
    return pixmap;
}

}  // namespace

class TPictureListWidget : public QListWidget {
public:
    explicit TPictureListWidget(TPictureList* list) : list_(list) {
        setIconSize(QSize(kPictureSide, kPictureSide));
        setSelectionMode(QAbstractItemView::SingleSelection);
        setUniformItemSizes(false);
        setWordWrap(false);
        setTextElideMode(Qt::ElideRight);
        connect(this, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { list_->Chosen(row(item)); });
    }

protected:
    // The items' own moves, so that a heading is never current.
    void keyPressEvent(QKeyEvent* event) override {
        const int count = list_->Count();
        const int at = list_->ItemIndex();
        int to = at;
        switch (event->key()) {
            case Qt::Key_Up:
                to = at - 1;
                break;
            case Qt::Key_Down:
                to = at + 1;
                break;
            case Qt::Key_PageUp:
                to = at - kPageItems;
                break;
            case Qt::Key_PageDown:
                to = at + kPageItems;
                break;
            case Qt::Key_Home:
                to = 0;
                break;
            case Qt::Key_End:
                to = count - 1;
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (at >= 0) list_->Chosen(list_->rows_[at]);
                return;
            default:
                QListWidget::keyPressEvent(event);
                return;
        }
        // With nothing current, at is -1: Down gives 0, and Up gives -2, which is clamped to 0
        // too. An empty list is left out because clamp needs its upper bound, here -1, not to lie
        // below the lower.
        if (count > 0) list_->SetItemIndex(std::clamp(to, 0, count - 1));
    }

private:
    TPictureList* list_;
};

TPictureList::TPictureList(TComponent* Owner) : TControl(Owner) {
    auto* widget = new TPictureListWidget(this);
    widget->setGeometry(0, 0, 200, 200);
    // The other methods cast the native widget to QListWidget, which holds because this is the
    // widget attached.
    AttachNative(*this, widget);
}

void TPictureList::Clear() {
    items_.clear();
    rows_.clear();
    static_cast<QListWidget*>(NativeWidget(*this))->clear();
}

void TPictureList::AddGroup(const std::string& caption) {
    auto* heading = new QListWidgetItem(QString::fromStdString(caption));
    QFont bold = NativeWidget(*this)->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setFlags(Qt::ItemIsEnabled);  // read, never current
    heading->setData(Qt::AccessibleTextRole, QString::fromStdString(caption));
    static_cast<QListWidget*>(NativeWidget(*this))->addItem(heading);
}

void TPictureList::AddItem(const TPictureItem& item) {
    auto* widget = static_cast<QListWidget*>(NativeWidget(*this));
    auto* row = new QListWidgetItem(QString::fromStdString(item.Caption + "\n" + item.Description));
    // The same picture when selected: the cells keep their colour, not one tinted by the
    // selection's.
    const QPixmap picture = Picture(item, cellColor_, widget->devicePixelRatioF());
    QIcon icon(picture);
    icon.addPixmap(picture, QIcon::Selected);
    row->setIcon(icon);
    row->setData(Qt::AccessibleTextRole, QString::fromStdString(item.Caption));
    row->setData(Qt::AccessibleDescriptionRole, QString::fromStdString(item.Description));
    if (!item.Enabled) row->setForeground(ToQColor(clGrayText));
    // Taken before the row is added, the count is the very number the new row will get.
    rows_.push_back(widget->count());
    items_.push_back(item);
    widget->addItem(row);
}

// Gives -1 when no row is current, since -1 is never in rows_.
int TPictureList::ItemIndex() const {
    const int row = static_cast<QListWidget*>(NativeWidget(*this))->currentRow();
    const auto found = std::find(rows_.begin(), rows_.end(), row);
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

void TPictureList::SetItemIndex(int index) {
    auto* widget = static_cast<QListWidget*>(NativeWidget(*this));
    if (index < 0 || index >= Count()) {
        widget->setCurrentRow(-1);
        return;
    }
    widget->setCurrentRow(rows_[index]);
    // The group's heading shows above its first item.
    if (index == 0 || rows_[index - 1] != rows_[index] - 1)
        widget->scrollToItem(widget->item(rows_[index] - 1));
    // Scrolled to last, so that the item itself ends up in view even where its heading and it do
    // not both fit.
    widget->scrollToItem(widget->item(rows_[index]));
}

// Pictures are painted in AddItem, so a new colour shows only in items added afterwards.
void TPictureList::SetCellColor(TColor value) {
    cellColor_ = value;
}

// Takes a row of the Qt list, not an item's index. A double-clicked heading is not found in rows_
// and is ignored; a disabled item can be current, but is refused here.
void TPictureList::Chosen(int row) {
    const auto found = std::find(rows_.begin(), rows_.end(), row);
    if (found == rows_.end() || !items_[found - rows_.begin()].Enabled) return;
    Raise(onChoose_, this);
}

bool TPictureList::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "CellColor")
        SetCellColor(value.AsColor());
    else
        return TControl::SetProperty(name, value);
    return true;
}

bool TPictureList::SetEvent(std::string_view name, const THandler& handler) {
    return BindEvent(name, "OnChoose", onChoose_, handler) || TControl::SetEvent(name, handler);
}
