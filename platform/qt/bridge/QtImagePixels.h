#pragma once
// A picture's decoded pixels, as the build writes them from its PNG for the
// pictures the first windows show (the first start's background, the main
// window's toolbar): compiled into the program, where an image refers to
// them as they are, with no inflating, no conversion and no copy. A
// toolbar's picture also ships as its icon draws it at the toolbar's size
// (named "<PNG's name>@<size>"), so that its first drawing scales nothing.
// Made by the build for the machine it runs on, so every field, and each
// pixel's 32-bit word, is in that machine's byte order.
//
//   header (24 bytes), then `height` rows of `bytesPerLine` bytes; each
//   picture's bytes start on a 64-byte boundary, so that its rows are
//   aligned as an image's must be.

#include <cstddef>
#include <cstdint>

struct QtImagePixelsHeader {
    char magic[4];  // kQtImagePixelsMagic
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bytesPerLine;  // width * 4: no padding
    std::uint32_t format;  // kQtImagePixelsRGB32, kQtImagePixelsARGB32 or (an icon's) kQtImagePixelsPremultiplied
    std::int32_t dotsPerMeter;  // both ways, as the PNG states them; 0 when it states none
};
static_assert(sizeof(QtImagePixelsHeader) == 24);
static_assert(offsetof(QtImagePixelsHeader, width) == 4);
static_assert(offsetof(QtImagePixelsHeader, format) == 16);

inline constexpr char kQtImagePixelsMagic[4] = {'O', 'P', 'X', '1'};
// QImage::Format_RGB32 and QImage::Format_ARGB32: the forms a PNG is handed
// out in by QtApplicationImage; QImage::Format_ARGB32_Premultiplied, the
// form of an icon's pixmap with transparent pixels.
inline constexpr std::uint32_t kQtImagePixelsRGB32 = 4;
inline constexpr std::uint32_t kQtImagePixelsARGB32 = 5;
inline constexpr std::uint32_t kQtImagePixelsPremultiplied = 6;
inline constexpr std::size_t kQtImagePixelsAlignment = 64;

// The pictures so compiled in, by the name of their PNG (the source the
// build writes, orv_image_pixels).
struct QtImagePixelsEntry {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
};
extern const QtImagePixelsEntry kQtImagePixels[];
extern const std::size_t kQtImagePixelsCount;
