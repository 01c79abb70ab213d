#pragma once

// Frames in, the bytes of an animated GIF out, through giflib: no window code. A frame is a
// picture of palette indices; each is stored as only the rectangle where it differs from the
// frame before, shown for the same delay, and the animation loops for ever.

#include <cstdint>
#include <string>
#include <vector>

class TGifAnimation {
public:
    // Width x Height pixels (1 to 65535 each), of at most 256 colours (0xRRGGBB), each frame
    // shown for DelayMs (taken in hundredths of a second, at least one).
    TGifAnimation(int Width, int Height, std::vector<std::uint32_t> Palette, int DelayMs);
    ~TGifAnimation();
    TGifAnimation(const TGifAnimation&) = delete;
    TGifAnimation& operator=(const TGifAnimation&) = delete;

    // Width * Height indices into the palette, row after row. False once anything failed (a
    // frame of another size, an index past the palette, giflib's refusal); the frames after
    // that are not taken.
    bool Add(const std::vector<std::uint8_t>& Pixels);
    // The whole animation; empty after a failure or without a frame.
    std::string Finish();

private:
    bool Start();

    int width_, height_;
    std::vector<std::uint32_t> palette_;
    int delay_;  // hundredths of a second
    struct GifFileType* gif_ = nullptr;
    std::string bytes_;
    std::vector<std::uint8_t> last_;  // the frame before, to compare with
    bool failed_ = false;
};
