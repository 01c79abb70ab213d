#include "GifAnimation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// giflib hands each piece it writes to this; a piece that finds no memory is refused, which
// giflib takes as a failed write.
int Written(GifFileType* gif, const GifByteType* data, int length) {
    try {
        static_cast<std::string*>(gif->UserData)
            ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
        return length;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// The rectangle of the pixels where two frames differ, as left, top, right, bottom (past the
// end); empty (right == left) when none do.
struct TChanged {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

TChanged ChangedBetween(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                        int width, int height) {
    TChanged c{width, height, 0, 0};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* ra = a.data() + static_cast<std::size_t>(y) * width;
        const std::uint32_t* rb = b.data() + static_cast<std::size_t>(y) * width;
        if (std::memcmp(ra, rb, rowBytes) == 0) continue;
        int left = 0, right = width;
        while (ra[left] == rb[left])
            ++left;
        while (ra[right - 1] == rb[right - 1])
            --right;
        c.Left = std::min(c.Left, left);
        c.Right = std::max(c.Right, right);
        c.Top = std::min(c.Top, y);
        c.Bottom = y + 1;
    }
    if (c.Right == 0) return TChanged{};
    return c;
}

// The colours, with a transparent one after them, as a table of a power of two entries.
ColorMapObject* MapOf(const std::vector<std::uint32_t>& colours, std::size_t count) {
    int bits = 1;
    while ((std::size_t{1} << bits) < count + 1)
        ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) return nullptr;
    for (int k = 0; k < map->ColorCount; ++k) {
        const std::uint32_t rgb = static_cast<std::size_t>(k) < count ? colours[k] : 0;
        map->Colors[k] =
            GifColorType{static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8),
                         static_cast<GifByteType>(rgb)};
    }
    return map;
}

// Where a pixel that did not change goes until its frame's transparent index is known.
constexpr std::uint8_t kUnchanged = 0xFF;

}  // namespace

TGifAnimation::TGifAnimation(int Width, int Height, int DelayMs)
    : width_(Width), height_(Height), delay_(std::clamp((DelayMs + 5) / 10, 2, 65535)) {}

TGifAnimation::~TGifAnimation() {
    if (gif_) EGifCloseFile(gif_, nullptr);
}

int TGifAnimation::IndexOf(std::uint32_t Colour) {
    const auto at = std::find(palette_.begin(), palette_.end(), Colour);
    if (at != palette_.end()) return static_cast<int>(at - palette_.begin());
    if (palette_.size() == MaxColours) return -1;
    palette_.push_back(Colour);
    return static_cast<int>(palette_.size() - 1);
}

// The screen, whose table holds the first frame's colours, and the loop, before the first
// frame.
bool TGifAnimation::Start() {
    if (width_ < 1 || height_ < 1 || width_ > 65535 || height_ > 65535) return false;
    int error = 0;
    gif_ = EGifOpen(&bytes_, Written, &error);
    if (!gif_) return false;
    EGifSetGifVersion(gif_, true);
    ColorMapObject* map = MapOf(palette_, palette_.size());
    if (!map) return false;
    screenColours_ = palette_.size();
    const bool put = EGifPutScreenDesc(gif_, width_, height_, map->BitsPerPixel, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    if (!put) return false;
    // Netscape's loop block: a count of 0 loops for ever.
    static const GifByteType kApplication[] = "NETSCAPE2.0";
    static const GifByteType kLoop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif_, 11, kApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif_, 3, kLoop) == GIF_OK &&
           EGifPutExtensionTrailer(gif_) == GIF_OK;
}

bool TGifAnimation::Add(std::vector<std::uint32_t> Pixels) {
    if (failed_) return false;
    try {
        failed_ = !Put(Pixels);
    } catch (const std::bad_alloc&) {
        failed_ = true;
    }
    return !failed_;
}

// Takes the frame's pixels, which become the frame before for the next one.
bool TGifAnimation::Put(std::vector<std::uint32_t>& frame) {
    if (frame.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        return false;
    for (std::uint32_t& pixel : frame)
        pixel &= 0xFFFFFFu;
    // The first frame whole; then what changed, or one pixel where nothing did, as a frame
    // stands for a generation however alike it is to the one before.
    TChanged c = last_.empty() ? TChanged{0, 0, width_, height_}
                               : ChangedBetween(last_, frame, width_, height_);
    if (c.Right == c.Left) c = TChanged{0, 0, 1, 1};
    const int w = c.Right - c.Left, h = c.Bottom - c.Top;
    std::vector<GifPixelType> indices(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    bool anyUnchanged = false;
    // Runs of one colour are the most of a frame: the colour before is looked up once.
    std::uint32_t colour = 0;
    int found = -1;
    for (int y = 0; y < h; ++y) {
        const std::size_t at = static_cast<std::size_t>(c.Top + y) * width_ + c.Left;
        const std::uint32_t* now = frame.data() + at;
        const std::uint32_t* before = last_.empty() ? nullptr : last_.data() + at;
        GifPixelType* row = indices.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            if (before && before[x] == now[x]) {
                row[x] = kUnchanged;
                anyUnchanged = true;
                continue;
            }
            if (found < 0 || now[x] != colour) {
                colour = now[x];
                found = IndexOf(colour);
                if (found < 0) return false;
            }
            row[x] = static_cast<GifPixelType>(found);
        }
    }
    if (!gif_ && !Start()) return false;
    // A frame with a colour the screen's table lacks brings a table of its own, of every
    // colour so far. The transparent index follows the colours of the table in force.
    const bool ownTable = palette_.size() > screenColours_;
    const std::size_t transparent = ownTable ? palette_.size() : screenColours_;
    if (anyUnchanged)
        std::replace(indices.begin(), indices.end(), kUnchanged,
                     static_cast<GifPixelType>(transparent));
    GraphicsControlBlock control{
        DISPOSE_DO_NOT, false, delay_,
        anyUnchanged ? static_cast<int>(transparent) : NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const int length = static_cast<int>(EGifGCBToExtension(&control, extension));
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, length, extension) != GIF_OK) return false;
    ColorMapObject* map = ownTable ? MapOf(palette_, palette_.size()) : nullptr;
    if (ownTable && !map) return false;
    const bool described = EGifPutImageDesc(gif_, c.Left, c.Top, w, h, false, map) == GIF_OK;
    if (map) GifFreeMapObject(map);
    if (!described) return false;
    for (int y = 0; y < h; ++y)
        if (EGifPutLine(gif_, indices.data() + static_cast<std::size_t>(y) * w, w) != GIF_OK)
            return false;
    last_ = std::move(frame);
    return true;
}

std::string TGifAnimation::Finish() {
    if (!gif_) return {};
    const bool closed = EGifCloseFile(gif_, nullptr) == GIF_OK;
    gif_ = nullptr;
    if (failed_ || !closed) return {};
    return std::move(bytes_);
}
