#include "GlyphLine.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// A character that a text layout neither shapes with its neighbours nor reorders: a visible
// character of a left-to-right script or of the common signs and digits, or a plain space.
bool NeedsNoShaping(QChar c) {
    if (c.isSurrogate()) return false;
    switch (c.script()) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Cyrillic:
        case QChar::Script_Greek:
            break;
        default:
            return false;
    }
    switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        case QChar::Separator_Space:
            return c == u' ';
        default:
            break;
    }
    switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirON:
        case QChar::DirWS:
            return true;
        default:
            return false;
    }
}

// One glyph of a laid-out text, where the layout put it.
struct TLaidGlyph {
    QRawFont Font;
    quint32 Index;
    QPointF At;
};

struct TLaidLine {
    std::vector<TLaidGlyph> Glyphs;
    qreal Ascent = 0, Descent = 0, Height = 0, Advance = 0;
};

// The text laid out on one line as drawText lays out a single line.
TLaidLine LayOut(const QString& text, const QFont& font, const QWidget* device) {
    QTextLayout layout(text, font, const_cast<QWidget*>(device));
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setPosition(QPointF(0, 0));
    layout.endLayout();
    TLaidLine laid;
    if (!line.isValid()) return laid;
    laid.Ascent = line.ascent();
    laid.Descent = line.descent();
    laid.Height = line.height();
    laid.Advance = line.horizontalAdvance();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype k = 0; k < indexes.size() && k < positions.size(); ++k)
            laid.Glyphs.push_back({run.rawFont(), indexes[k], positions[k]});
    }
    std::sort(laid.Glyphs.begin(), laid.Glyphs.end(),
              [](const TLaidGlyph& a, const TLaidGlyph& b) { return a.At.x() < b.At.x(); });
    return laid;
}

}  // namespace

void TGlyphLine::Follow() {
    const QFont font = owner_->font();
    const qreal ratio = owner_->devicePixelRatioF();
    const int dpi = owner_->logicalDpiY();
    if (font == font_ && ratio == ratio_ && dpi == dpi_) return;
    font_ = font;
    ratio_ = ratio;
    dpi_ = dpi;
    proof_ = TProof::Unproven;
    glyphs_.clear();
    pairs_.clear();
    fonts_.clear();
    height_ = 0;
    for (TPlacement& placement : placements_)
        placement = TPlacement{};
}

int TGlyphLine::FontIndex(const QRawFont& font) {
    for (std::size_t k = 0; k < fonts_.size(); ++k)
        if (fonts_[k] == font) return static_cast<int>(k);
    fonts_.push_back(font);
    return static_cast<int>(fonts_.size() - 1);
}

const TGlyphLine::TGlyph& TGlyphLine::GlyphOf(QChar c) {
    const auto known = glyphs_.constFind(c.unicode());
    if (known != glyphs_.constEnd()) return *known;
    TGlyph glyph;
    const TLaidLine laid = NeedsNoShaping(c) ? LayOut(QString(c), font_, owner_) : TLaidLine{};
    // The first glyph sets the line's measures; a glyph of another font's measures would change
    // the line's height, and with it where drawText puts the line.
    if (laid.Glyphs.size() == 1 && laid.Glyphs[0].At.x() == 0 && laid.Height > 0) {
        if (height_ == 0) {
            baseline_ = laid.Glyphs[0].At.y();
            ascent_ = laid.Ascent;
            descent_ = laid.Descent;
            height_ = laid.Height;
        }
        if (laid.Glyphs[0].At.y() == baseline_ && laid.Ascent == ascent_ &&
            laid.Descent == descent_ && laid.Height == height_) {
            glyph.Usable = true;
            glyph.Index = laid.Glyphs[0].Index;
            glyph.Font = FontIndex(laid.Glyphs[0].Font);
            glyph.Advance = laid.Advance;
            glyph.Ink = laid.Glyphs[0].Font.boundingRect(glyph.Index);
        }
    }
    return *glyphs_.insert(c.unicode(), glyph);
}

// How a and b laid out together stand: a's glyph and then b's, b moved from where a's advance
// puts it by the pair's kerning. Nothing when they are other glyphs (a ligature, another font)
// or stand otherwise.
std::optional<qreal> TGlyphLine::PairKerning(QChar a, QChar b) {
    const quint32 key = static_cast<quint32>(a.unicode()) << 16 | b.unicode();
    const auto known = pairs_.constFind(key);
    if (known != pairs_.constEnd()) return *known;
    const TGlyph first = GlyphOf(a), second = GlyphOf(b);
    const TLaidLine laid = LayOut(QString(a) + b, font_, owner_);
    std::optional<qreal> kerning;
    if (first.Usable && second.Usable && laid.Glyphs.size() == 2 &&
        laid.Glyphs[0].Index == first.Index &&
        laid.Glyphs[0].Font == fonts_[static_cast<std::size_t>(first.Font)] &&
        laid.Glyphs[0].At == QPointF(0, baseline_) && laid.Glyphs[1].Index == second.Index &&
        laid.Glyphs[1].Font == fonts_[static_cast<std::size_t>(second.Font)] &&
        laid.Glyphs[1].At.y() == baseline_) {
        const qreal kern = laid.Glyphs[1].At.x() - first.Advance;
        if (laid.Advance == first.Advance + kern + second.Advance) kerning = kern;
    }
    pairs_.insert(key, kerning);
    return kerning;
}

TGlyphLine::TPlacement* TGlyphLine::Place(const QString& text, const QRect& rect) {
    Follow();
    // At a scale of whole device pixels a widget starts on a whole pixel of its window, and a
    // line lands on the same pixels wherever the widget is; at other scales it may not.
    if (proof_ == TProof::Differs || text.isEmpty() || ratio_ != std::round(ratio_)) return nullptr;
    if (placements_[1].Text == text) std::swap(placements_[0], placements_[1]);
    TPlacement& placement = placements_[0];
    if (placement.Text != text) {
        std::swap(placements_[0], placements_[1]);
        // The glyphs of what the text shares with the one before stand where they stood: a
        // counter places its last digit or two.
        const TPlacement& before = placements_[1];
        qsizetype shared = 0;
        if (before.Usable)
            while (shared < text.size() && shared < before.Text.size() &&
                   text[shared] == before.Text[shared])
                ++shared;
        placement = TPlacement{};
        placement.Text = text;
        placement.Glyphs.assign(before.Glyphs.begin(), before.Glyphs.begin() + shared);
        qreal x = shared > 0 ? placement.Glyphs.back().X + GlyphOf(text[shared - 1]).Advance : 0;
        placement.Usable = true;
        for (qsizetype k = shared; k < text.size() && placement.Usable; ++k) {
            const TGlyph glyph = GlyphOf(text[k]);
            std::optional<qreal> kerning = 0;
            if (k > 0) kerning = PairKerning(text[k - 1], text[k]);
            placement.Usable = glyph.Usable && kerning;
            if (!placement.Usable) break;
            x += *kerning;
            placement.Glyphs.push_back({glyph.Index, glyph.Font, x, glyph.Ink});
            x += glyph.Advance;
        }
        placement.Width = x;
    }
    // A line that does not fit is clipped by drawText; it is left to it.
    if (!placement.Usable || placement.Width > rect.width() || height_ > rect.height())
        return nullptr;
    return &placement;
}

// Where drawText puts the line's top left: a single line's height centred in rect, on the
// nearest device pixel.
QPointF TGlyphLine::Origin(const QRect& rect) const {
    const qreal top = rect.y() + (rect.height() - height_) / 2;
    return QPointF(rect.x(), std::floor(top * ratio_ + 0.5) / ratio_);
}

void TGlyphLine::DrawPlaced(QPainter& painter, const QPointF& origin, TPlacement& placement) const {
    const std::vector<TPlaced>& glyphs = placement.Glyphs;
    for (std::size_t k = 0; placement.Runs.empty() && k < glyphs.size();) {
        const int font = glyphs[k].Font;
        QList<quint32> indexes;
        QList<QPointF> positions;
        for (; k < glyphs.size() && glyphs[k].Font == font; ++k) {
            indexes.append(glyphs[k].Index);
            positions.append(QPointF(glyphs[k].X, baseline_));
        }
        QGlyphRun run;
        run.setRawFont(fonts_[static_cast<std::size_t>(font)]);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        placement.Runs.push_back(run);
    }
    for (const QGlyphRun& run : placement.Runs)
        painter.drawGlyphRun(origin, run);
}

// Draws the text both ways on a picture of rect's size at the painter's scale; true when the two
// pictures are the same.
bool TGlyphLine::Prove(const QPainter& painter, const QRect& rect, TPlacement& placement) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize size(static_cast<int>(std::ceil((rect.right() + 1) * ratio)),
                     static_cast<int>(std::ceil((rect.bottom() + 1) * ratio)));
    QImage byDrawText(size, QImage::Format_RGB32);
    byDrawText.setDevicePixelRatio(ratio);
    byDrawText.fill(Qt::white);
    QImage fromGlyphs = byDrawText;
    auto paint = [&](QImage& picture, auto&& draw) {
        QPainter p(&picture);
        p.setFont(painter.font());
        p.setPen(Qt::black);
        draw(p);
    };
    paint(byDrawText, [&](QPainter& p) { p.drawText(rect, Flags, placement.Text); });
    paint(fromGlyphs, [&](QPainter& p) { DrawPlaced(p, Origin(rect), placement); });
    return byDrawText == fromGlyphs;
}

void TGlyphLine::Draw(QPainter& painter, const QRect& rect, const QString& text) {
    TPlacement* placed = Place(text, rect);
    if (placed && proof_ == TProof::Unproven)
        proof_ = Prove(painter, rect, *placed) ? TProof::Agrees : TProof::Differs;
    if (!placed || proof_ != TProof::Agrees) {
        painter.drawText(rect, Flags, text);
        ++counts_.ByDrawText;
        return;
    }
    DrawPlaced(painter, Origin(rect), *placed);
    ++counts_.FromGlyphs;
}

std::optional<QRect> TGlyphLine::Changed(const QRect& rect, const QString& before,
                                         const QString& after) {
    qsizetype first = 0;
    while (first < before.size() && first < after.size() && before[first] == after[first])
        ++first;
    if (first == before.size() && first == after.size()) return QRect();
    QRectF ink;
    for (const QString* text : {&before, &after}) {
        const TPlacement* placed = Place(*text, rect);
        if (!placed || proof_ != TProof::Agrees) return std::nullopt;
        const QPointF origin = Origin(rect);
        for (std::size_t k = static_cast<std::size_t>(first); k < placed->Glyphs.size(); ++k) {
            const TPlaced& glyph = placed->Glyphs[k];
            ink |= glyph.Ink.translated(origin + QPointF(glyph.X, baseline_));
        }
    }
    if (ink.isEmpty()) return QRect();
    // Smoothing reaches into the pixels around the ink.
    return ink.toAlignedRect().adjusted(-2, -2, 2, 2);
}
