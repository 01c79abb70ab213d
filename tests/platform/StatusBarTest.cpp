#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <string>
#include <vector>

#include "Colors.h"
#include "Fonts.h"
#include "GlyphLine.h"
#include "QtBridge.h"
#include "ShownHost.h"
#include "StatusBar.h"

namespace {

// The status line draws its text from glyphs laid out once per character (a counter a hundred
// times a second lays out nothing), and paints again only what a new text changes. Both must
// leave exactly the pixels that drawText, on a bar painted whole, leaves.

constexpr int Flags = TGlyphLine::Flags;

QFont BarFont() {
    return MakeFont("Segoe UI", 12);
}

// The text drawn on a picture of the owner's size at the screen's scale, by drawText or by the
// line.
QImage Drawn(const QWidget& owner, const QRect& rect, const QString& text, TGlyphLine* line) {
    const qreal ratio = owner.devicePixelRatioF();
    QImage picture((QSizeF(owner.size()) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(owner.font());
    painter.setPen(Qt::black);
    if (line)
        line->Draw(painter, rect, text);
    else
        painter.drawText(rect, Flags, text);
    return picture;
}

// Only at a scale of whole device pixels are texts drawn from glyphs: at others a widget's
// place in its window may fall between device pixels, and every text is drawText's.
bool GlyphsAtThisScale() {
    const qreal ratio = qApp->devicePixelRatio();
    return ratio == std::round(ratio);
}

class GlyphLineTest : public ::testing::Test {
protected:
    GlyphLineTest() : line(&owner) {
        owner.setFont(BarFont());
        owner.resize(420, 19);
    }
    const QRect rect{4, 2, 390, 17};
    QWidget owner;
    TGlyphLine line;
};

enum class TWay { Glyphs, DrawText, Either };

struct TLineCase {
    const char* Name;
    const char16_t* Text;
    TWay Way;  // Either: a font may join or kern these letters, and another need not
};

// Texts that need shaping, reordering, tabs or clipping are left to drawText; the rest are
// drawn from glyphs. Either way the pixels are drawText's.
TEST_F(GlyphLineTest, DrawsEveryTextAsDrawTextDoes) {
    const std::vector<TLineCase> cases = {
        {"the counter at zero", u"Популяция: 0", TWay::Glyphs},
        {"the counter with every digit", u"Популяция: 1234567890", TWay::Glyphs},
        {"the largest count", u"Популяция: 2147483647", TWay::Glyphs},
        {"Latin and signs", u"Generation (x, y) = 12%; a-b/c [ok]!", TWay::Either},
        {"Greek", u"Πληθυσμός: 42", TWay::Either},
        {"pairs a font may kern", u"AV To Wa LT Yo", TWay::Either},
        {"letters a font may join", u"ffi fl office", TWay::Either},
        {"spaces alone", u"   ", TWay::Glyphs},
        {"Arabic, right to left", u"عدد السكان: 5", TWay::DrawText},
        {"Hebrew among Latin", u"abc שלום def", TWay::DrawText},
        {"a combining accent", u"Популяцие\u0301: 3", TWay::DrawText},
        {"a tab", u"a\tb", TWay::DrawText},
        {"a line break", u"a\nb", TWay::DrawText},
        {"a character outside the BMP", u"count \U0001F600 1", TWay::DrawText},
        {"a text wider than the line",
         u"Популяция: 1234567890 1234567890 1234567890 1234567890 1234567890 1234567890",
         TWay::DrawText},
        {"nothing", u"", TWay::DrawText},
    };
    // The first text proves the glyphs in this font; everything after uses them.
    (void)Drawn(owner, rect, QString::fromUtf16(cases[0].Text), &line);
    for (const TLineCase& c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        const TGlyphLine::TCounts before = line.Counts();
        const QImage fromLine = Drawn(owner, rect, text, &line);
        const QImage byDrawText = Drawn(owner, rect, text, nullptr);
        EXPECT_TRUE(fromLine == byDrawText) << c.Name;
        const TGlyphLine::TCounts after = line.Counts();
        EXPECT_EQ(after.FromGlyphs + after.ByDrawText, before.FromGlyphs + before.ByDrawText + 1)
            << c.Name;
        if (c.Way == TWay::Glyphs && GlyphsAtThisScale()) {
            EXPECT_EQ(after.FromGlyphs, before.FromGlyphs + 1) << c.Name;
        }
        if (c.Way == TWay::DrawText) {
            EXPECT_EQ(after.ByDrawText, before.ByDrawText + 1) << c.Name;
        }
    }
}

// A font that joins letters into one glyph: a text with such a pair is drawText's, whatever the
// letters alone would give.
TEST_F(GlyphLineTest, LettersAFontJoinsAreLeftToDrawText) {
    QFont joining("DejaVu Serif");
    joining.setPixelSize(12);
    if (QFontInfo(joining).family() != "DejaVu Serif") GTEST_SKIP() << "no DejaVu Serif here";
    owner.setFont(joining);
    (void)Drawn(owner, rect, "Популяция: 0", &line);
    ASSERT_EQ(line.Counts().FromGlyphs, GlyphsAtThisScale() ? 1 : 0);
    for (const char* text : {"office", "fl", "a fine flat"}) {
        const TGlyphLine::TCounts before = line.Counts();
        EXPECT_TRUE(Drawn(owner, rect, text, &line) == Drawn(owner, rect, text, nullptr)) << text;
        EXPECT_EQ(line.Counts().ByDrawText, before.ByDrawText + 1) << text;
    }
}

// The status line's own texts never need a layout once their characters are known.
TEST_F(GlyphLineTest, ACountingLineIsDrawnFromGlyphs) {
    if (!GlyphsAtThisScale()) GTEST_SKIP() << "every text is drawText's at this scale";
    for (int n = 0; n < 300; ++n)
        (void)Drawn(owner, rect, QString("Популяция: %1").arg(n), &line);
    EXPECT_EQ(line.Counts().ByDrawText, 0);
    EXPECT_EQ(line.Counts().FromGlyphs, 300);
}

// What differs between two texts lies inside the part Changed gives, and for a counter that
// goes up by one that part is about one digit wide.
TEST_F(GlyphLineTest, ChangedCoversEveryPixelThatDiffers) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"Популяция: 41", "Популяция: 42"},   {"Популяция: 9", "Популяция: 10"},
        {"Популяция: 199", "Популяция: 200"}, {"Популяция: 1000", "Популяция: 0"},
        {"Популяция: 0", "Популяция: 1000"},  {"Популяция: 7", "Популяция: 7 "},
        {"Популяция: 12", "Gen 12"},          {"", "Популяция: 0"},
        {"Популяция: 5", "Популяция: ff"},
    };
    (void)Drawn(owner, rect, "Популяция: 0", &line);
    for (const auto& [before, after] : cases) {
        const std::optional<QRect> changed = line.Changed(rect, before, after);
        // Only where a text is left to drawText is nothing known of where it differs.
        const int byDrawText = line.Counts().ByDrawText;
        (void)Drawn(owner, rect, before, &line);
        (void)Drawn(owner, rect, after, &line);
        const bool fromGlyphs = line.Counts().ByDrawText == byDrawText;
        EXPECT_EQ(changed.has_value(), fromGlyphs)
            << "«" << before.toStdString() << "» to «" << after.toStdString() << "»";
        if (!changed) continue;
        const QImage a = Drawn(owner, rect, before, nullptr),
                     b = Drawn(owner, rect, after, nullptr);
        const qreal ratio = a.devicePixelRatio();
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    const QPointF at(x / ratio, y / ratio);
                    ASSERT_TRUE(QRectF(*changed).contains(at))
                        << "«" << before.toStdString() << "» to «" << after.toStdString()
                        << "»: the pixel at " << x << ", " << y << " is outside";
                }
    }
    if (!GlyphsAtThisScale()) return;
    const QFontMetrics metrics(owner.font());
    const std::optional<QRect> step = line.Changed(rect, "Популяция: 41", "Популяция: 42");
    ASSERT_TRUE(step.has_value());
    EXPECT_LE(step->width(), metrics.horizontalAdvance("0") + 6);
    EXPECT_EQ(line.Changed(rect, "Популяция: 7", "Популяция: 7 "), QRect());
}

// The bar as it is on the screen, and a bar painted whole with drawText beside it: a plain
// widget of the same font, size and place in a window of its own.
class StatusBarScreen : public ::testing::Test {
protected:
    class TWholeBar : public QWidget {
    public:
        using QWidget::QWidget;
        QString Text;

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            painter.fillRect(rect(), ToQColor(clBtnFace));
            painter.setPen(ToQColor(clBtnText));
            painter.drawText(rect().adjusted(4, 2, -2, 0), Flags, Text);
        }
    };

    void SetUp() override {
        host = MakeHost(437, 61);
        bar = new TStatusBar(host.get());
        bar->SetParent(host.get());
        bar->SetSimplePanel(true);
        bar->SetSizeGrip(false);
        other = MakeHost(437, 61);
        whole = new TWholeBar(NativeWidget(*other));
        whole->setFont(BarFont());
        ASSERT_NO_FATAL_FAILURE(ShowHost(*host));
        whole->setGeometry(NativeWidget(*bar)->geometry());
        ASSERT_NO_FATAL_FAILURE(ShowHost(*other));
    }
    // Shows the text on both, has each window paint what it has to, as its next update request
    // would, and checks that the bar shows what the whole one does.
    void Show(const std::string& text) {
        bar->SetSimpleText(text);
        whole->Text = QString::fromStdString(text);
        whole->update();
        for (QWidget* window : {NativeWidget(*host), NativeWidget(*other)}) {
            QEvent request(QEvent::UpdateRequest);
            QApplication::sendEvent(window, &request);
        }
        const QImage shown = OnScreen(NativeWidget(*bar)), painted = OnScreen(whole);
        if (shown != painted) {
            shown.save("status-bar-shown.png");
            painted.save("status-bar-whole.png");
        }
        ASSERT_TRUE(shown == painted)
            << "after «" << text << "» (pictures saved in the test's folder)";
    }

    TOwned<TPanel> host, other;
    TStatusBar* bar = nullptr;
    TWholeBar* whole = nullptr;
};

TEST_F(StatusBarScreen, ACounterAndItsResetsLeaveTheBarAsAWholePaintWould) {
    ASSERT_NO_FATAL_FAILURE(Show("Популяция: 0"));
    for (int n = 1; n <= 120; ++n)
        ASSERT_NO_FATAL_FAILURE(Show("Популяция: " + std::to_string(n)));
    for (const char* text : {"Популяция: 0", "Популяция: 2147483647", "Популяция: 1",
                             "عدد السكان: 5", "Популяция: 11", "", "Популяция: 4"})
        ASSERT_NO_FATAL_FAILURE(Show(text));
}

// A counter that goes up by one paints a digit or two, not the whole bar.
TEST_F(StatusBarScreen, ACounterStepPaintsLittleOfTheBar) {
    if (!GlyphsAtThisScale()) GTEST_SKIP() << "every text is drawText's at this scale";
    class TPaints : public QObject {
    public:
        std::vector<QRect> Areas;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                Areas.push_back(static_cast<QPaintEvent*>(event)->region().boundingRect());
            return false;
        }
    } paints;
    ASSERT_NO_FATAL_FAILURE(Show("Популяция: 40"));
    ASSERT_NO_FATAL_FAILURE(Show("Популяция: 41"));
    NativeWidget(*bar)->installEventFilter(&paints);
    ASSERT_NO_FATAL_FAILURE(Show("Популяция: 42"));
    ASSERT_EQ(paints.Areas.size(), 1u);
    const int digit = QFontMetrics(BarFont()).horizontalAdvance("0");
    EXPECT_LE(paints.Areas[0].width(), digit + 6);
    EXPECT_GT(paints.Areas[0].left(), 4 + QFontMetrics(BarFont()).horizontalAdvance("Популяция: "));
}

}  // namespace
