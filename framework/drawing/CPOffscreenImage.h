#pragma once
// An image in memory with a drawing environment over it: what a chart is
// drawn into before it is shown, printed or saved. The drawing platform
// makes them (CPDrawingPlatform::MakeOffscreenImage).

#include "framework/drawing/CPDrawingTypes.h"

#include <memory>

class CPGraphicEnv;

class CPOffscreenImage {
public:
    virtual ~CPOffscreenImage() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The environment that draws on the image: its frame is (0, 0, height,
    // width), vertical axis downwards. It lives as long as the image.
    virtual CPGraphicEnv& Environment() = 0;
    // Rows from the top, each pixel one 32-bit word in the machine's byte
    // order, 0xAARRGGBB (alpha in the high byte, the colours premultiplied
    // by it); what has been drawn so far. A new image is transparent.
    virtual const unsigned char* Pixels() = 0;
    virtual long BytesPerRow() const = 0;

    // The source rectangle of this image scaled into the destination of
    // another environment.
    void DrawInto(CPGraphicEnv& target, const CPFloatRect& destination, const CPFloatRect& source, double opacity,
                  CPImageCompositing compositing);
};

// Sides from 1 to kCPOffscreenImageMaxSide and at most
// kCPOffscreenImageMaxPixels in all; null for other sizes, when the memory
// cannot be had, or without a drawing platform that makes images.
inline constexpr int kCPOffscreenImageMaxSide = 32767;
inline constexpr long long kCPOffscreenImageMaxPixels = 1LL << 27;
std::unique_ptr<CPOffscreenImage> CPMakeOffscreenImage(int width, int height);
