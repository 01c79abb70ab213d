#include "ColorBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyledItemDelegate>

#include "Colors.h"
#include "QtBridge.h"

namespace {

constexpr int kColorRole = Qt::UserRole + 1;

// Swatches are painted from the colour itself, so system colours follow the palette.
void PaintSwatch(QPainter& painter, const QRect& box, TColor colour) {
    painter.fillRect(box, ToQColor(colour));
    painter.setPen(ToQColor(clBlack));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

class TColorItemDelegate : public QStyledItemDelegate {
public:
    TColorItemDelegate(QObject* parent, const int* itemHeight)
        : QStyledItemDelegate(parent), itemHeight_(itemHeight) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(size.width() + *itemHeight_ + 6);
        size.setHeight(*itemHeight_);
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, ToQColor(selected ? clHighlight : clWindow));
        const QRect swatch(option.rect.left() + 2, option.rect.top() + 2, option.rect.height() + 6,
                           option.rect.height() - 4);
        PaintSwatch(*painter, swatch, static_cast<TColor>(index.data(kColorRole).toUInt()));
        painter->setPen(ToQColor(selected ? clHighlightText : clWindowText));
        const QRect text = option.rect.adjusted(swatch.width() + 6, 0, -2, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
    }

private:
    const int* itemHeight_;
};

// Some styles open a combo box's list over the box with every entry showing: 50 colours make
// that taller than the window. This one drops the list below the box (above it when there is
// no room), with a scroll bar after maxVisibleItems rows.
class TDropDownStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The closed box shows the chosen entry the way the list does.
class TColorComboBox : public QComboBox {
public:
    TColorComboBox() {
        // The proxy takes the application's style; the combo box owns it.
        auto* style = new TDropDownStyle();
        style->setParent(this);
        setStyle(style);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QComboBox::paintEvent(event);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        QPainter painter(this);
        const bool focused = hasFocus();
        painter.fillRect(field, ToQColor(focused ? clHighlight : clWindow));
        const QRect swatch(field.left() + 1, field.top() + 2, field.height() + 4,
                           field.height() - 4);
        PaintSwatch(painter, swatch, static_cast<TColor>(currentData(kColorRole).toUInt()));
        painter.setPen(ToQColor(focused ? clHighlightText : clWindowText));
        // A name longer than the box ends in an ellipsis rather than being cut.
        const QRect text = field.adjusted(swatch.width() + 4, 0, 0, 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(currentText(), Qt::ElideRight, text.width()));
    }
};

QComboBox* Combo(QWidget* widget) {
    return static_cast<QComboBox*>(widget);
}

}  // namespace

TColorBox::TColorBox(TComponent* Owner) : TControl(Owner) {
    auto* combo = new TColorComboBox;
    combo->setGeometry(0, 0, 145, 22);
    combo->setFocusPolicy(Qt::StrongFocus);
    combo->setMaxVisibleItems(8);
    combo->setItemDelegate(new TColorItemDelegate(combo, &itemHeight_));
    for (const TColorIdent& entry : StandardColorList()) {
        combo->addItem(QString::fromLatin1(entry.Ident));
        combo->setItemData(combo->count() - 1, static_cast<unsigned>(entry.Color), kColorRole);
    }
    combo->setCurrentIndex(0);
    // Long identifiers such as clGradientInactiveCaption must fit the open list.
    combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 24);
    // The choice is kept at hand: the field asks for it once for every live cell it paints.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this, combo] {
        selected_ = static_cast<TColor>(combo->currentData(kColorRole).toUInt());
        Raise(onChange_, this);
    });
    AttachNative(*this, combo);
}

void TColorBox::SetSelected(TColor value) {
    for (int i = 0; i < ItemCount(); ++i) {
        if (ItemColor(i) == value) {
            const TMuted quiet(*this);
            Combo(NativeWidget(*this))->setCurrentIndex(i);
            return;
        }
    }
}

int TColorBox::ItemIndex() const {
    return Combo(NativeWidget(*this))->currentIndex();
}
int TColorBox::ItemCount() const {
    return Combo(NativeWidget(*this))->count();
}

std::string TColorBox::ItemText(int index) const {
    return Combo(NativeWidget(*this))->itemText(index).toStdString();
}

TColor TColorBox::ItemColor(int index) const {
    return static_cast<TColor>(Combo(NativeWidget(*this))->itemData(index, kColorRole).toUInt());
}

void TColorBox::SetItemHeight(int value) {
    itemHeight_ = value;
    Combo(NativeWidget(*this))->view()->doItemsLayout();
}

bool TColorBox::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "ItemHeight")
        SetItemHeight(value.AsInt(8, 64));
    else if (name == "Selected")
        SetSelected(value.AsColor());
    else
        return TControl::SetProperty(name, value);
    return true;
}

bool TColorBox::SetEvent(std::string_view name, const THandler& handler) {
    return BindEvent(name, "OnChange", onChange_, handler) || TControl::SetEvent(name, handler);
}
