#include "GifAnimation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace {

int Written(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
}

// The rectangle of the pixels where two frames differ, as left, top, right, bottom (past the
// end); empty (right == left) when none do.
struct TChanged {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

TChanged ChangedBetween(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                        int width, int height) {
    TChanged c{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* ra = a.data() + static_cast<std::size_t>(y) * width;
        const std::uint8_t* rb = b.data() + static_cast<std::size_t>(y) * width;
        if (std::memcmp(ra, rb, static_cast<std::size_t>(width)) == 0) continue;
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

}  // namespace

TGifAnimation::TGifAnimation(int Width, int Height, std::vector<std::uint32_t> Palette, int DelayMs)
    : width_(Width),
      height_(Height),
      palette_(std::move(Palette)),
      delay_(std::max(1, (DelayMs + 5) / 10)) {}

TGifAnimation::~TGifAnimation() {
    if (gif_) EGifCloseFile(gif_, nullptr);
}

// The screen of the colours, and the loop, before the first frame.
bool TGifAnimation::Start() {
    if (width_ < 1 || height_ < 1 || width_ > 65535 || height_ > 65535 || palette_.empty() ||
        palette_.size() > 256)
        return false;
    int error = 0;
    gif_ = EGifOpen(&bytes_, Written, &error);
    if (!gif_) return false;
    EGifSetGifVersion(gif_, true);
    int bits = 1;
    while ((1u << bits) < palette_.size())
        ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) return false;
    for (int k = 0; k < map->ColorCount; ++k) {
        const std::uint32_t rgb = k < static_cast<int>(palette_.size()) ? palette_[k] : 0;
        map->Colors[k] =
            GifColorType{static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8),
                         static_cast<GifByteType>(rgb)};
    }
    const bool put = EGifPutScreenDesc(gif_, width_, height_, bits, 0, map) == GIF_OK;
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

bool TGifAnimation::Add(const std::vector<std::uint8_t>& Pixels) {
    if (failed_) return false;
    failed_ = Pixels.size() != static_cast<std::size_t>(width_) * height_ ||
              std::any_of(Pixels.begin(), Pixels.end(),
                          [&](std::uint8_t p) { return p >= palette_.size(); }) ||
              (!gif_ && !Start());
    if (failed_) return false;
    // The first frame whole; then what changed, or one pixel where nothing did, as a frame
    // stands for a generation however alike it is to the one before.
    TChanged c = last_.empty() ? TChanged{0, 0, width_, height_}
                               : ChangedBetween(last_, Pixels, width_, height_);
    if (c.Right == c.Left) c = TChanged{0, 0, 1, 1};
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay_, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const int length = static_cast<int>(EGifGCBToExtension(&control, extension));
    failed_ = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, length, extension) != GIF_OK ||
              EGifPutImageDesc(gif_, c.Left, c.Top, c.Right - c.Left, c.Bottom - c.Top, false,
                               nullptr) != GIF_OK;
    std::vector<GifPixelType> row(static_cast<std::size_t>(c.Right - c.Left));
    for (int y = c.Top; y < c.Bottom && !failed_; ++y) {
        const std::uint8_t* from = Pixels.data() + static_cast<std::size_t>(y) * width_ + c.Left;
        std::copy(from, from + row.size(), row.begin());
        failed_ = EGifPutLine(gif_, row.data(), static_cast<int>(row.size())) != GIF_OK;
    }
    if (!failed_) last_ = Pixels;
    return !failed_;
}

std::string TGifAnimation::Finish() {
    if (!gif_) return {};
    const bool closed = EGifCloseFile(gif_, nullptr) == GIF_OK;
    gif_ = nullptr;
    if (failed_ || !closed) return {};
    return std::move(bytes_);
}
