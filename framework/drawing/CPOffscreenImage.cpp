/*
 * Checks the size of an in-memory image before asking the drawing platform for one, and leaves
 * drawing it to the target environment.
 */
#include "framework/drawing/CPOffscreenImage.h"

#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"

void CPOffscreenImage::DrawInto(CPGraphicEnv& target, const CPFloatRect& destination, const CPFloatRect& source,
                                double opacity, CPImageCompositing compositing)
{
    target.DrawOffscreenImage(*this, destination, source, opacity, compositing);
}

std::unique_ptr<CPOffscreenImage> CPMakeOffscreenImage(int width, int height)
{
    // Both limits count: 32767 by 4096 makes 134,213,632 pixels and passes, while 32767 by 4097
    // exceeds the 134,217,728 allowed.
    if (width < 1 || height < 1 || width > kCPOffscreenImageMaxSide || height > kCPOffscreenImageMaxSide ||
        static_cast<long long>(width) * height > kCPOffscreenImageMaxPixels)
        return nullptr;
    CPDrawingPlatform* platform = CPGetDrawingPlatform();
    return platform ? platform->MakeOffscreenImage(width, height) : nullptr;
}
