#pragma once

// Frames in, the bytes of an animated GIF out, through giflib: no window code. A frame is a
// picture of 0xRRGGBB pixels; each is stored as only the rectangle where it differs from the
// frame before, the pixels there that did not change left transparent, shown for the same
// delay, and the animation loops for ever.

#include <cstdint>
#include <string>
#include <vector>

class TGifAnimation {
public:
    // The most colours the frames may have between them: a GIF's 256, less the transparent one.
    static constexpr std::size_t MaxColours = 255;

    // Width x Height pixels (1 to 65535 each), each frame shown for DelayMs, taken in
    // hundredths of a second and at least two: a viewer shows a frame of one or none for a
    // tenth of a second.
    TGifAnimation(int Width, int Height, int DelayMs);
    ~TGifAnimation();
    TGifAnimation(const TGifAnimation&) = delete;
    TGifAnimation& operator=(const TGifAnimation&) = delete;

    // Width * Height pixels, row after row; the top byte is not looked at. False once anything
    // failed (a frame of another size, more than MaxColours, giflib's refusal, memory); the
    // frames after that are not taken.
    bool Add(std::vector<std::uint32_t> Pixels);
    // The whole animation; empty after a failure or without a frame.
    std::string Finish();

private:
    bool Start();
    bool Put(std::vector<std::uint32_t>& Pixels);
    // The index of Colour in the palette, which it joins when new; -1 when the palette is full.
    int IndexOf(std::uint32_t Colour);

    int width_, height_;
    int delay_;  // hundredths of a second
    struct GifFileType* gif_ = nullptr;
    std::string bytes_;
    std::vector<std::uint32_t> palette_;  // every colour seen so far, in the order seen
    std::size_t screenColours_ = 0;       // how many of them the screen's own table holds
    std::vector<std::uint32_t> last_;     // the frame before, to compare with
    bool failed_ = false;
};
