/*
 * Computes the geometry of host views and carries platform events to panes and views. Resizing
 * shares a superview's change of size along each axis, and the visible rectangle is found by
 * climbing the superviews. The event functions run their calls inside CPDroppingErrors, so what
 * those throw stays out of the platform's event loop. The installed factory is shared state:
 * CPSetHostFactory has to set it before CPGetHostFactory is called.
 */
#include "framework/ui/CPPaneHost.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"

#include "framework/ui/CPDroppingErrors.h"
#include "framework/ui/CPView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

struct Axis {
    double leading;  // the margin before the view
    double size;
    double trailing;  // the margin after it
};

// Shares `delta` among the flexible parts of one axis.
Axis Distribute(Axis axis, bool leadingFlexible, bool sizeFlexible, bool trailingFlexible, double delta)
{
    const bool flexible[3] = {leadingFlexible, sizeFlexible, trailingFlexible};
    double* parts[3] = {&axis.leading, &axis.size, &axis.trailing};
    int count = 0;
    double total = 0;
    for (int i = 0; i < 3; ++i) {
        if (flexible[i]) {
            ++count;
            // A negative length, such as the trailing margin of a view that sticks out of its
            // superview, counts as empty.
            total += std::max(0.0, *parts[i]);
        }
    }
    if (count == 0)
        return axis;
    for (int i = 0; i < 3; ++i) {
        if (!flexible[i])
            continue;
        // The shares add up to 1, so the parts together change by delta. For 10, 80 and 10 with
        // size and trailing flexible and a delta of 18, the total is 90: size gets 16, trailing 2.
        const double share = total > 0 ? std::max(0.0, *parts[i]) / total : 1.0 / count;
        *parts[i] += delta * share;
    }
    return axis;
}

CPHostFactory* gHostFactory = nullptr;

}  // namespace

short CPHostCoordinate(double value)
{
    // NaN passes through clamp unchanged, and converting it to short is undefined.
    if (std::isnan(value))
        return 0;
    // Limiting comes before the cast because an out-of-range double has no defined short value:
    // 40000.7 gives 32767, -3.9 gives -3.
    const double limited = std::clamp(std::trunc(value), double(std::numeric_limits<short>::min()),
                                      double(std::numeric_limits<short>::max()));
    return static_cast<short>(limited);
}

CPHostRect CPAutoresizeFrame(CPHostRect frame, unsigned int mask, double oldWidth, double oldHeight, double newWidth,
                             double newHeight)
{
    // A frame holds no trailing margin, so it is what the old superview size leaves over.
    const Axis horizontal =
        Distribute(Axis{frame.x, frame.width, oldWidth - frame.x - frame.width}, mask & kCPViewMinXMargin,
                   mask & kCPViewWidthSizable, mask & kCPViewMaxXMargin, newWidth - oldWidth);
    const Axis vertical =
        Distribute(Axis{frame.y, frame.height, oldHeight - frame.y - frame.height}, mask & kCPViewMinYMargin,
                   mask & kCPViewHeightSizable, mask & kCPViewMaxYMargin, newHeight - oldHeight);
    frame.x = horizontal.leading;
    // A width of 30, alone flexible in a superview that gets 50 narrower, comes out as -20 and
    // becomes 0.
    frame.width = std::max(0.0, horizontal.size);
    frame.y = vertical.leading;
    frame.height = std::max(0.0, vertical.size);
    return frame;
}

CPHostFactory* CPSetHostFactory(CPHostFactory* factory)
{
    // The caller gets the old factory back and can reinstall it later. Only the pointer is kept,
    // so the factory must outlive its installation.
    CPHostFactory* previous = gHostFactory;
    gHostFactory = factory;
    return previous;
}

CPHostFactory& CPGetHostFactory()
{
    // A program that forgets its host must fail here, not run unseen.
    if (gHostFactory == nullptr)
        throw std::logic_error("no pane host installed");
    return *gHostFactory;
}

std::unique_ptr<CPListViewHost> CPHostFactory::MakeListViewHost(CPPane&, CPListViewClient&, const CPHostRect&, bool)
{
    // Thrown unless a factory overrides this. The first byte is the Pascal string's length, 0x1B
    // for 27 characters, and must change with the text.
    throw CPException(reinterpret_cast<const unsigned char*>("\x1Bno line list on this screen"));
}

std::unique_ptr<CPOutlineViewHost> CPHostFactory::MakeOutlineViewHost(CPPane&, CPOutlineViewClient&, const CPHostRect&)
{
    throw CPException(reinterpret_cast<const unsigned char*>("\x19no outline on this screen"));
}

void CPHostDrawView(CPView& view, CPGraphicEnv* env, short frameWidth, short frameHeight)
{
    // No dialog runs while the view draws (CPDialogMayRun).
    const CPPaintScope painting;
    CPDroppingErrors([&] {
        short width = frameWidth;
        short height = frameHeight;
        view.GetImageSize(&width, &height);
        // Rect lists top, left, bottom, right, hence height before width.
        const Rect image{0, 0, height, width};
        view.DrawContents(env, image, image);
        return true;
    });
}

bool CPHostClickInside(CPView& view, CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers)
{
    return CPDroppingErrors([&] { return view.ClickInside(env, where, kind, clickCount, modifiers); });
}

bool CPHostKeyDown(CPView& view, unsigned char key, short modifiers)
{
    return CPDroppingErrors([&] { return view.HandleKeyDown(key, modifiers); });
}

void CPHostMouseDragged(CPView& view, CPGraphicEnv* env, Point where, short modifiers)
{
    CPDroppingErrors([&] {
        view.MouseDragged(env, where, modifiers);
        // The constant only gives the callback a result; nothing here reads it.
        return true;
    });
}

void CPHostMouseUp(CPView& view, CPGraphicEnv* env, Point where, short modifiers)
{
    CPDroppingErrors([&] {
        view.MouseUp(env, where, modifiers);
        return true;
    });
}

void CPHostSizeChanged(CPPane& pane, double width, double height)
{
    CPDroppingErrors([&] {
        pane.SizeChanged(CPHostCoordinate(width), CPHostCoordinate(height));
        return true;
    });
}

void CPHostSpendIdleTime(CPPane& pane)
{
    CPDroppingErrors([&] {
        pane.SpendIdleTime();
        return true;
    });
}

void CPHostMouseWheel(CPPane& pane, Point where, bool vertical, long delta, short modifiers)
{
    CPDroppingErrors([&] {
        pane.MouseWheel(nullptr, where, vertical, delta, modifiers);
        return true;
    });
}

CPHostRect CPHostVisibleRect(const CPHostView& view)
{
    // Walks up in the coordinates of each superview, clipping, then comes
    // back down by the same offsets.
    CPHostRect visible = view.Bounds();
    double offsetX = 0, offsetY = 0;  // from the view's coordinates to the current ancestor's
    const CPHostView* current = &view;
    while (const CPHostView* super = current->Superview()) {
        const CPHostRect frame = current->Frame();
        const CPHostRect bounds = current->Bounds();
        // The frame places the view's bounds origin in the superview, so a shift of the bounds is
        // taken off.
        offsetX += frame.x - bounds.x;
        offsetY += frame.y - bounds.y;
        const CPHostRect clip = super->Bounds();
        const double left = std::max(visible.x + offsetX, clip.x);
        const double top = std::max(visible.y + offsetY, clip.y);
        const double right = std::min(visible.x + offsetX + visible.width, clip.x + clip.width);
        const double bottom = std::min(visible.y + offsetY + visible.height, clip.y + clip.height);
        // Stored in the view's own coordinates, ready for the next offset. With frame x -30 and
        // width 200 in a superview 100 wide, left is 0 and right 100, giving x 30 and width 100.
        // Without overlap the size becomes 0 and stays so in later rounds.
        visible = CPHostRect{left - offsetX, top - offsetY, std::max(0.0, right - left), std::max(0.0, bottom - top)};
        current = super;
    }
    return visible;
}
