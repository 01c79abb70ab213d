#pragma once

// One line of plain text drawn as QPainter::drawText(rect, Qt::AlignLeft | Qt::AlignVCenter |
// Qt::TextSingleLine, text) draws it, without laying the text out each time. A status line that
// counts generations gets a new text a hundred times a second; laying each out costs more than
// all the rest of its paint.
//
// Each character is laid out once alone, and once beside each character that has followed it,
// which gives the pair's kerning. A text of characters that need no shaping (left-to-right
// scripts, no marks or controls), each of them the same glyph beside its neighbours as alone,
// is drawn from those glyphs, kerned pair by pair. Any other text is left to drawText. The first
// text drawn from glyphs in a font is drawn both ways off the screen first: if the two pictures
// differ in any pixel, every text in that font is left to drawText.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

class TGlyphLine {
public:
    // Lays out in the owner's font, for the owner's screen.
    explicit TGlyphLine(const QWidget* owner) : owner_(owner) {}

    static constexpr int Flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

    void Draw(QPainter& painter, const QRect& rect, const QString& text);
    // The part of the owner where drawing after in rect differs from drawing before there: the
    // ink of the characters from the first that differs on. Nothing when that is not known.
    std::optional<QRect> Changed(const QRect& rect, const QString& before, const QString& after);

    // What the line did so far, for tests: texts drawn from glyphs, and by drawText.
    struct TCounts {
        int FromGlyphs = 0;
        int ByDrawText = 0;
    };
    TCounts Counts() const { return counts_; }

private:
    struct TGlyph {
        bool Usable = false;
        quint32 Index = 0;
        int Font = 0;  // in fonts_
        qreal Advance = 0;
        QRectF Ink;  // from the glyph's origin on the baseline
    };
    struct TPlaced {
        quint32 Index;
        int Font;
        qreal X;
        QRectF Ink;
    };
    enum class TProof { Unproven, Agrees, Differs };

    // Starts again when the owner's font or screen changed since the glyphs were laid out.
    void Follow();
    const TGlyph& GlyphOf(QChar c);
    std::optional<qreal> PairKerning(QChar a, QChar b);
    int FontIndex(const QRawFont& font);
    // A text's glyphs where the line puts them, and the runs that draw them, made when first
    // drawn. The last two texts are kept: a new text is compared with the one before, then drawn.
    struct TPlacement {
        QString Text;
        bool Usable = false;
        std::vector<TPlaced> Glyphs;
        qreal Width = 0;
        std::vector<QGlyphRun> Runs;
    };
    // The text placed; nothing when it is not to be drawn from glyphs in rect.
    TPlacement* Place(const QString& text, const QRect& rect);
    QPointF Origin(const QRect& rect) const;
    void DrawPlaced(QPainter& painter, const QPointF& origin, TPlacement& placement) const;
    bool Prove(const QPainter& painter, const QRect& rect, TPlacement& placement);

    const QWidget* owner_;
    QFont font_;
    qreal ratio_ = 0;
    int dpi_ = 0;
    TProof proof_ = TProof::Unproven;
    // The line every usable glyph lies on, in the layout's units.
    qreal baseline_ = 0, ascent_ = 0, descent_ = 0, height_ = 0;
    QHash<char16_t, TGlyph> glyphs_;
    QHash<quint32, std::optional<qreal>> pairs_;
    std::vector<QRawFont> fonts_;
    TPlacement placements_[2];
    TCounts counts_;
};
