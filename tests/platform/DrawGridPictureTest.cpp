#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "DrawGridFixture.h"

namespace {

// Rows of a field, 'O' live: what the owner's OnDrawCell paints in the live colour.
using TRows = std::vector<std::string>;

constexpr TColor kLive = clRed;

// The fixture's 5 x 4 grid of 10 x 10 cells (a step of 11), its owner painting a field.
class DrawGridPictureTest : public DrawGridTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawGridTest::SetUp());
        grid_->SetOnDrawCell([this](TObject*, int col, int row, TRect rect, TGridDrawState) {
            const bool live = Live(col, row);
            grid_->Canvas()->Brush()->SetColor(live ? kLive : clWindow);
            grid_->Canvas()->FillRect(rect);
        });
    }
    bool Live(int col, int row) const {
        return row < static_cast<int>(field_.size()) &&
               col < static_cast<int>(field_[row].size()) && field_[row][col] == 'O';
    }
    // Runs of live cells along each row, as {row, first col, last col}.
    std::vector<std::vector<int>> Runs() const {
        std::vector<std::vector<int>> runs;
        for (int row = 0; row < grid_->RowCount(); ++row)
            for (int col = 0; col < grid_->ColCount(); ++col)
                if (Live(col, row) && (col == 0 || !Live(col - 1, row))) {
                    int last = col;
                    while (last + 1 < grid_->ColCount() && Live(last + 1, row))
                        ++last;
                    runs.push_back({row, col, last});
                }
        return runs;
    }
    static QImage Decoded(const std::string& bytes) {
        return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                static_cast<int>(bytes.size()), "PNG");
    }
    // Every cell's inside in the live colour where the field has a cell and the window colour
    // elsewhere, with the line colour right of and below each: the current cell, focused or
    // not, is no part of a picture.
    void ExpectField(const QImage& image) const {
        ASSERT_EQ(image.size(), QSize(5 * 11, 4 * 11));
        const QRgb line = Rgb(clSilver);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col) {
                SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
                const QRgb inside = Rgb(Live(col, row) ? kLive : clWindow);
                for (int y = 0; y < 11; ++y)
                    for (int x = 0; x < 11; ++x) {
                        const QRgb want = x == 10 || y == 10 ? line : inside;
                        ASSERT_EQ(image.pixel(col * 11 + x, row * 11 + y), want)
                            << "at " << x << ", " << y;
                    }
            }
    }

    TRows field_;
};

const TRows kFields[] = {
    {},
    {".O...", "..O..", "OOO..", "....."},
    {"OOOOO", "O.O.O", ".....", "OO.OO"},
};

TEST_F(DrawGridPictureTest, PngShowsTheCellsInTheLiveColourWithTheLinesAndNoCurrentCell) {
    grid_->SetCol(1);
    grid_->SetRow(0);
    for (bool focused : {false, true}) {
        if (focused) {
            ASSERT_NO_FATAL_FAILURE(Focus());
        }
        for (const TRows& field : kFields) {
            field_ = field;
            SCOPED_TRACE(testing::Message()
                         << "field of " << field.size() << " rows, focused " << focused);
            ExpectField(Decoded(grid_->Picture(pkPng)));
        }
    }
}

// Every cell in force, also those scrolled out of view.
TEST_F(DrawGridPictureTest, PngHoldsTheCellsOutOfView) {
    grid_->SetColCount(40);
    grid_->SetRowCount(30);
    grid_->SetLeftCol(20);
    grid_->SetTopRow(10);
    field_ = {"O", "", "", ".", "", "", "", "", "", "",
              "",  "", "", "",  "", "", "", "", "", "",
              "",  "", "", "",  "", "", "", "", "", "....................................O"};
    const QImage image = Decoded(grid_->Picture(pkPng));
    ASSERT_EQ(image.size(), QSize(40 * 11, 30 * 11));
    EXPECT_EQ(image.pixel(5, 5), Rgb(kLive));
    EXPECT_EQ(image.pixel(36 * 11 + 5, 29 * 11 + 5), Rgb(kLive));
    EXPECT_EQ(image.pixel(37 * 11 + 5, 29 * 11 + 5), Rgb(clWindow));
}

// The SVG read back: one shape of the live colour a run of live cells along a row, covering the
// run's cells and not the lines between them.
TEST_F(DrawGridPictureTest, SvgHasOneShapeOfTheLiveColourForEachRunOfLiveCells) {
    for (const TRows& field : kFields) {
        field_ = field;
        SCOPED_TRACE(testing::Message() << "field of " << field.size() << " rows");
        const std::string svg = grid_->Picture(pkSvg);
        ASSERT_FALSE(svg.empty());
        QXmlStreamReader reader(QByteArray::fromStdString(svg));
        const QString live = QColor(Rgb(kLive)).name();
        std::vector<QString> fills{QString()};  // the fill in force at each depth
        int liveShapes = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement()) fills.pop_back();
            if (!reader.isStartElement()) continue;
            const QString fill = reader.attributes().value(QLatin1String("fill")).toString();
            fills.push_back(fill.isEmpty() ? fills.back() : fill);
            const QString name = reader.name().toString();
            if ((name == QLatin1String("rect") || name == QLatin1String("path")) &&
                fills.back() == live)
                ++liveShapes;
        }
        ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        EXPECT_EQ(liveShapes, static_cast<int>(Runs().size()));
        // Drawn again, the shapes are the PNG's picture.
        QSvgRenderer renderer(QByteArray::fromStdString(svg));
        ASSERT_TRUE(renderer.isValid());
        QImage drawn(renderer.viewBox().size(), QImage::Format_RGB32);
        drawn.fill(Qt::black);
        QPainter painter(&drawn);
        renderer.render(&painter);
        painter.end();
        ExpectField(drawn);
    }
}

TEST_F(DrawGridPictureTest, CopyOffersTheTextAndThePngOfTheCells) {
    field_ = kFields[1];
    grid_->SetOnCopyText([](TObject*, std::string& text) { text = "x = 1, y = 1\no!\n"; });
    ASSERT_NO_FATAL_FAILURE(Focus());
    for (bool picture : {false, true}) {
        SCOPED_TRACE(picture ? "with the picture" : "without");
        grid_->SetCopyPicture(picture);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(Area(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(offered, nullptr);
        EXPECT_EQ(offered->text().toStdString(), "x = 1, y = 1\no!\n");
        EXPECT_EQ(offered->hasFormat(QStringLiteral("image/png")), picture);
        if (picture) ExpectField(Decoded(offered->data(QStringLiteral("image/png")).toStdString()));
    }
}

}  // namespace
