#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GifAnimation.h"
#include "LifeEngine.h"

namespace {

using TPixels = std::vector<std::uint32_t>;

// White cells, grey lines, black live ones, as a field's picture has them.
constexpr std::uint32_t kDead = 0xFFFFFF, kLine = 0xC0C0C0, kLive = 0x000000;

// A field of Rows x Cols cells of Cell pixels and a line after each.
TPixels FieldPixels(const TCellField& cells, int rows, int cols, int cell) {
    const int step = cell + 1, width = cols * step, height = rows * step;
    TPixels pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool line = x % step == cell || y % step == cell;
            pixels[static_cast<std::size_t>(y) * width + x] = line ? kLine
                                                              : cells[y / step + 1][x / step + 1]
                                                                  ? kLive
                                                                  : kDead;
        }
    return pixels;
}

// A GIF read back whole by giflib, and each frame as the screen shows it once it is drawn:
// through the frame's own colour table or the screen's, its transparent pixels leaving what
// was there.
struct TDecoded {
    int Width = 0, Height = 0, Loops = -1;
    std::vector<int> Delays;  // hundredths of a second
    std::vector<TPixels> Frames;
    std::vector<GifImageDesc> Rects;
    std::vector<bool> OwnTables;
};

TDecoded Decode(const std::string& bytes) {
    struct TSource {
        const std::string* Bytes;
        std::size_t At = 0;
    } source{&bytes};
    auto read = [](GifFileType* gif, GifByteType* into, int length) {
        auto* s = static_cast<TSource*>(gif->UserData);
        const std::size_t n = std::min(static_cast<std::size_t>(length), s->Bytes->size() - s->At);
        std::memcpy(into, s->Bytes->data() + s->At, n);
        s->At += n;
        return static_cast<int>(n);
    };
    TDecoded d;
    int error = 0;
    GifFileType* gif = DGifOpen(&source, read, &error);
    if (!gif) return d;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return d;
    }
    d.Width = gif->SWidth;
    d.Height = gif->SHeight;
    TPixels screen(static_cast<std::size_t>(d.Width) * d.Height, 0xFF000000u);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& r = image.ImageDesc;
        d.Rects.push_back(r);
        d.OwnTables.push_back(r.ColorMap != nullptr);
        const ColorMapObject* map = r.ColorMap ? r.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        const bool timed = DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK;
        d.Delays.push_back(timed ? control.DelayTime : -1);
        for (int y = 0; y < r.Height; ++y)
            for (int x = 0; x < r.Width; ++x) {
                const int index = image.RasterBits[static_cast<std::size_t>(y) * r.Width + x];
                if (timed && index == control.TransparentColor) continue;
                const GifColorType& c = map->Colors[index];
                screen[static_cast<std::size_t>(r.Top + y) * d.Width + r.Left + x] =
                    static_cast<std::uint32_t>(c.Red) << 16 | c.Green << 8 | c.Blue;
            }
        d.Frames.push_back(screen);
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& b = image.ExtensionBlocks[e];
            const ExtensionBlock& next = image.ExtensionBlocks[e + 1];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3)
                d.Loops = next.Bytes[1] | next.Bytes[2] << 8;
        }
    }
    DGifCloseFile(gif, &error);
    return d;
}

// A glider and a blinker on a wrapping field of 12 rows and 20 columns, at 4-pixel cells.
void Seed(TCellField& cells) {
    ClearField(cells);
    for (auto [row, col] :
         {std::pair{1, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {8, 14}, {8, 15}, {8, 16}})
        ToggleCell(cells, row, col);
}

TEST(GifAnimation, EachFrameDecodesToItsGenerationAndLoopsWithTheDelay) {
    TCellField cells;
    Seed(cells);
    std::vector<TPixels> generations;
    TGifAnimation gif(20 * 5, 12 * 5, 120);
    for (int g = 0; g < 30; ++g) {
        generations.push_back(FieldPixels(cells, 12, 20, 4));
        ASSERT_TRUE(gif.Add(generations.back())) << "generation " << g;
        NextGeneration(cells, 12, 20);
    }
    const TDecoded d = Decode(gif.Finish());
    EXPECT_EQ(d.Width, 100);
    EXPECT_EQ(d.Height, 60);
    ASSERT_EQ(d.Frames.size(), generations.size());
    for (std::size_t g = 0; g < generations.size(); ++g)
        EXPECT_EQ(d.Frames[g], generations[g]) << "generation " << g;
    EXPECT_EQ(d.Loops, 0) << "for ever";
    EXPECT_EQ(d.Delays, std::vector<int>(generations.size(), 12));
    EXPECT_EQ(std::count(d.OwnTables.begin(), d.OwnTables.end(), true), 0)
        << "every colour was in the first frame";
}

// A colour the first frame lacks, as live cells drawn on a blank field, comes with a table of
// the frame's own.
TEST(GifAnimation, AColourTheFirstFrameLacksComesWithTheFrame) {
    TCellField cells;
    ClearField(cells);
    std::vector<TPixels> frames;
    frames.push_back(FieldPixels(cells, 6, 6, 3));
    for (auto [row, col] : {std::pair{2, 2}, {2, 3}, {2, 4}})
        ToggleCell(cells, row, col);
    frames.push_back(FieldPixels(cells, 6, 6, 3));
    NextGeneration(cells, 6, 6);
    frames.push_back(FieldPixels(cells, 6, 6, 3));
    TPixels red = frames.back();
    std::replace(red.begin(), red.end(), kLive, 0xFF0000u);
    frames.push_back(red);
    TGifAnimation gif(6 * 4, 6 * 4, 100);
    for (const TPixels& frame : frames)
        ASSERT_TRUE(gif.Add(frame));
    const TDecoded d = Decode(gif.Finish());
    ASSERT_EQ(d.Frames.size(), frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f)
        EXPECT_EQ(d.Frames[f], frames[f]) << "frame " << f;
    EXPECT_EQ(d.OwnTables, (std::vector<bool>{false, true, true, true}));
}

// Only what changed is stored: a frame like the one before is one pixel, a change a cell wide
// only that cell.
TEST(GifAnimation, AFrameStoresOnlyTheRectangleThatChanged) {
    TCellField cells;
    ClearField(cells);
    ToggleCell(cells, 1, 1);
    TGifAnimation gif(10 * 11, 10 * 11, 10);
    ASSERT_TRUE(gif.Add(FieldPixels(cells, 10, 10, 10)));
    ASSERT_TRUE(gif.Add(FieldPixels(cells, 10, 10, 10)));
    ToggleCell(cells, 4, 7);
    ASSERT_TRUE(gif.Add(FieldPixels(cells, 10, 10, 10)));
    const TDecoded d = Decode(gif.Finish());
    ASSERT_EQ(d.Rects.size(), 3u);
    auto rect = [](const GifImageDesc& r) {
        return std::vector<int>{r.Left, r.Top, r.Width, r.Height};
    };
    EXPECT_EQ(rect(d.Rects[0]), (std::vector<int>{0, 0, 110, 110}));
    EXPECT_EQ(rect(d.Rects[1]), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(rect(d.Rects[2]), (std::vector<int>{6 * 11, 3 * 11, 10, 10}));
}

// In hundredths of a second, and never below two, which viewers would show for a tenth.
TEST(GifAnimation, TheDelayIsInHundredthsOfASecondAndAtLeastTwo) {
    for (auto [ms, hundredths] : {std::pair{10, 2}, {24, 2}, {25, 3}, {120, 12}, {500, 50}}) {
        TGifAnimation gif(2, 2, ms);
        ASSERT_TRUE(gif.Add(TPixels(4, kDead)));
        EXPECT_EQ(Decode(gif.Finish()).Delays, std::vector<int>{hundredths}) << ms << " ms";
    }
}

TEST(GifAnimation, AFrameOfAnotherSizeOrTooManyColoursFailsTheAnimation) {
    const TPixels good(16 * 16, kDead);
    TPixels manyColours(16 * 16);
    for (std::size_t k = 0; k < manyColours.size(); ++k)
        manyColours[k] = static_cast<std::uint32_t>(k * 0x010101u);
    for (const TPixels& bad : {TPixels(16 * 16 - 1, kDead), manyColours}) {
        TGifAnimation gif(16, 16, 100);
        ASSERT_TRUE(gif.Add(good));
        EXPECT_FALSE(gif.Add(bad));
        EXPECT_FALSE(gif.Add(good)) << "nothing after a failure";
        EXPECT_EQ(gif.Finish(), "");
    }
    // As many as a GIF holds besides the transparent one pass, over several frames: the
    // good frame's white and 254 greys.
    for (std::size_t k = 0; k < manyColours.size(); ++k)
        manyColours[k] =
            static_cast<std::uint32_t>((std::min<std::size_t>(k, 254) + 1) * 0x010101u);
    TGifAnimation gif(16, 16, 100);
    ASSERT_TRUE(gif.Add(good));
    ASSERT_TRUE(gif.Add(manyColours));
    const TDecoded d = Decode(gif.Finish());
    ASSERT_EQ(d.Frames.size(), 2u);
    EXPECT_EQ(d.Frames[1], manyColours);
}

// The bound a hundred generations of the largest field at 10-pixel cells keeps: a glider gun
// and its gliders on 50 rows and 100 columns. (A soup of random cells over the whole field
// takes more; bench_animation measures it.)
TEST(GifAnimation, AHundredGenerationsOfTheLargestFieldTakeAtMostAMegabyte) {
    static const char* const kGun[] = {
        "........................O...........", "......................O.O...........",
        "............OO......OO............OO", "...........O...O....OO............OO",
        "OO........O.....O...OO..............", "OO........O...O.OO....O.O...........",
        "..........O.....O.......O...........", "...........O...O....................",
        "............OO......................"};
    TCellField cells;
    ClearField(cells);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; kGun[r][c]; ++c)
            if (kGun[r][c] == 'O') ToggleCell(cells, r + 2, c + 2);
    TGifAnimation gif(100 * 11, 50 * 11, 100);
    for (int g = 0; g < 100; ++g) {
        ASSERT_TRUE(gif.Add(FieldPixels(cells, 50, 100, 10)));
        NextGeneration(cells, 50, 100);
    }
    const std::string bytes = gif.Finish();
    RecordProperty("bytes", static_cast<int>(bytes.size()));
    EXPECT_GT(bytes.size(), 0u);
    EXPECT_LE(bytes.size(), 1000000u);
}

}  // namespace
