/*
 * Draws a set of simple panes and drives two platform ones. The drawn views paint from their
 * current state at each DrawContents, and the bars and the placard ask for a Refresh when
 * activation changes. The box and the tab view instead attach a host in their constructor, before
 * they are placed, forward their calls to it, and unbind it in their destructor. Tab changes
 * travel back from the host through a callback to HandleSelectionChanged.
 */
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPDroppingErrors.h"

#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPCopyTextOrEmpty.h"
#include "framework/ui/CPHostFrame.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr unsigned char kReturn = 13;
constexpr unsigned short kSmallestMessageSize = 14;

// The picture stretched from (0, 0) to the size of r.
void DrawPictureOver(CPGraphicEnv* env, const unsigned char* name, const Rect& r)
{
    if (name[0] == 0)
        return;
    // Only the size of r is kept: a top of 10, left of 20, bottom of 40 and right of 220 give a
    // picture 30 high and 200 wide at the origin.
    Rect whole{0, 0, static_cast<short>(r.bottom - r.top), static_cast<short>(r.right - r.left)};
    env->DrawPicture(name, whole);
}

// Line 1 up to the first return, line 2 up to the next, line 3 the rest.
int SplitMessage(const unsigned char* message, unsigned char lines[3][256])
{
    unsigned char rest[256];
    CPStrCopy(message, rest);
    int count = 0;
    // At most two cuts are made, which leaves the last of the three lines for the rest. Without a
    // return, even an empty message counts as one line.
    while (count < 2) {
        const short position = CPStrPos(rest, kReturn, false);
        if (position == 0)
            break;
        // The position is 1-based: a return at 3 leaves two characters for the line, and the rest
        // begins at 4; a return at 1 gives an empty line.
        CPStrCopy(rest, 1, lines[count++], static_cast<short>(position - 1));
        CPStrCopy(rest, static_cast<short>(position + 1), rest);
    }
    CPStrCopy(rest, lines[count++]);
    return count;
}

}  // namespace

// ---------------------------------------------------------------------------

void CPWindowHeaderView::Activated()
{
    Refresh();
}

void CPWindowHeaderView::Deactivated()
{
    Refresh();
}

void CPWindowHeaderView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    env->Draw3DWindowHeaderBackground(imageRect, IsColorPane(env), IsActive());
}

void CPWindowBottomView::Activated()
{
    Refresh();
}

void CPWindowBottomView::Deactivated()
{
    Refresh();
}

void CPWindowBottomView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    unsigned char name[256];
    // Makes the length-prefixed form: 18 in the first byte, then the 18 characters without a
    // terminating zero. The name must not pass 255 characters.
    name[0] = static_cast<unsigned char>(std::strlen(kCPWindowBottomPicture));
    std::memcpy(name + 1, kCPWindowBottomPicture, name[0]);
    DrawPictureOver(env, name, imageRect);
}

void CPPlacardView::Activated()
{
    Refresh();
}

void CPPlacardView::Deactivated()
{
    Refresh();
}

void CPPlacardView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    env->Draw3DPlacardBackground(imageRect, IsColorPane(env), IsActive(), IsPrinting());
}

// ---------------------------------------------------------------------------

CPImageView::CPImageView(const unsigned char* name, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                         long left, long top, long width, long height, long resizing)
    : CPView(window, parent, paneId, left, top, width, height, resizing)
{
    CPCopyTextOrEmpty(name, mName);
    // The picture is read now: its drawing paints what is held.
    CPHoldPicture(mName);
}

void CPImageView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    DrawPictureOver(env, mName, imageRect);
}

// ---------------------------------------------------------------------------

CPMessageView::CPMessageView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                             long width, long height, long resizing, unsigned short textSize, short referenceWidth,
                             const unsigned char* message)
    : CPView(window, parent, paneId, left, top, width, height, resizing),
      mTextSize(textSize),
      mReferenceWidth(referenceWidth)
{
    CPCopyTextOrEmpty(message, mMessage);
}

void CPMessageView::SizeChanged(short width, short height)
{
    // Nothing else to update: DrawContents works out the text size from the width it is given each
    // time.
    CPView::SizeChanged(width, height);
}

void CPMessageView::SetMessage(const unsigned char* message)
{
    CPCopyTextOrEmpty(message, mMessage);
}

unsigned short CPMessageView::TextSizeForWidth(short width) const
{
    // A reference width of 0 or less turns shrinking off, which also keeps a zero divisor out of
    // the division below.
    if (mReferenceWidth <= 0 || width >= mReferenceWidth)
        return mTextSize;
    // A narrow panel never gets a larger text than a wide one.
    const long shrunk = long(mTextSize) * width / mReferenceWidth;
    // At 24 points and a reference of 400, a width of 300 gives 18, and a width of 200 gives 12,
    // raised to 14. A nominal size of 12 stays 12 at any width, as the floor never exceeds the
    // nominal size.
    const long smallest = std::min<long>(mTextSize, kSmallestMessageSize);
    return static_cast<unsigned short>(std::max(shrunk, smallest));
}

void CPMessageView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    const Rect& r = imageRect;
    unsigned char lines[3][256];
    const int count = SplitMessage(mMessage, lines);

    env->SetForeColor(kCPLightGrayColor);
    env->PaintRect(r);

    const unsigned short size = TextSizeForWidth(static_cast<short>(r.right - r.left));
    env->SetForeColor(kCPWhiteColor);
    env->SetTextStyle(0, size, 0, 1);

    // Each line centred on its own height: one on the middle, two a line
    // and a half apart, three at a line and a half from one another.
    const int c = (r.top + r.bottom) / 2;
    // In units of the text size: at size 20 around 100, two lines fall on 85 and 115, three on 70,
    // 100 and 130.
    double offsets[3] = {0, 0, 0};
    if (count == 2) {
        offsets[0] = -0.75;
        offsets[1] = 0.75;
    } else if (count == 3) {
        offsets[0] = -1.5;
        offsets[2] = 1.5;
    }
    for (int i = 0; i < count; ++i) {
        const short y = static_cast<short>(c + offsets[i] * size);
        env->DrawJustifString(kCPHJustifCenter, r.left, r.right, kCPVJustifCenter, y, y, lines[i]);
    }
    env->ClearGraphicMode();
}

// ---------------------------------------------------------------------------

CPBoxView::CPBoxView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                     long height, long resizing, CPBoxType type, const unsigned char* title)
{
    AttachHost(CPGetHostFactory().MakeBoxViewHost(*this, CPHostFrame(left, top, width, height), type));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
    if (title) {
        unsigned char copy[256];
        // SetTitle takes a writable string, hence the copy. Called from the constructor, it runs
        // this class's version, not an override in a derived class. An empty title still goes
        // through and removes the title line.
        SetTitle(CPStrCopy(title, copy));
    }
}

CPBoxView::~CPBoxView()
{
    // Unbound before the base parts go, so that the host no longer reaches a pane being destroyed.
    if (CPPaneHost* host = GetCocoaController())
        host->SetCPPane(nullptr);
}

CPBoxViewHost* CPBoxView::Host() const
{
    return static_cast<CPBoxViewHost*>(GetCocoaController());
}

void CPBoxView::GetContainerFrame(Rect* frame)
{
    const CPHostView* content = GetPlatformPane();
    *frame = content ? CPHostFrameToRect(content->Frame()) : Rect{};
}

void CPBoxView::SetTitle(unsigned char* title)
{
    Host()->SetTitle(CPPascalBytes(title));
}

void CPBoxView::SetTextSize(unsigned short size)
{
    Host()->SetFontSize(size);
}

// ---------------------------------------------------------------------------

CPTabView::CPTabView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                     long height, long resizing)
{
    // The callback holds a bare pointer to this pane, so the destructor must unbind the host
    // first. What HandleSelectionChanged throws is dropped here and does not pass into the host's
    // code.
    AttachHost(CPGetHostFactory().MakeTabViewHost(*this, CPHostFrame(left, top, width, height), [this] {
        CPDroppingErrors([this] { HandleSelectionChanged(); });
    }));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

CPTabView::~CPTabView()
{
    // Tabs may change while the sub-panes leave: no report reaches a pane
    // that is going away.
    if (CPPaneHost* host = GetCocoaController())
        host->SetCPPane(nullptr);
}

CPTabViewHost* CPTabView::Host() const
{
    return static_cast<CPTabViewHost*>(GetCocoaController());
}

void CPTabView::GetContainerFrame(Rect* frame)
{
    *frame = CPHostFrameToRect(Host()->ContentRect());
}

CPHostView* CPTabView::GetContainerPlatformPane(unsigned int paneId)
{
    return Host()->TabItemViewWithID(static_cast<int>(paneId));
}

void CPTabView::AddSubPane(CPPane* pane, unsigned int paneId, long left, long top, long width, long height,
                           long resizing)
{
    if (!pane)
        return;
    // The tab comes first: until it exists, GetContainerPlatformPane has no page to answer for
    // this id.
    Host()->AddTabItem(std::string(), static_cast<int>(paneId));
    CPPane::AddSubPane(pane, paneId, left, top, width, height, resizing);
}

void CPTabView::AddTabItem(long id, unsigned char* title)
{
    // Ids are narrowed to int here and in the other tab calls, so they must fit that range.
    Host()->AddTabItem(CPPascalBytes(title), static_cast<int>(id));
}

bool CPTabView::InsertTabItem(long id, long beforeId, unsigned char* title)
{
    return Host()->InsertTabItem(CPPascalBytes(title), static_cast<int>(id), static_cast<int>(beforeId));
}

bool CPTabView::RemoveTabItem(long id)
{
    return Host()->RemoveTabItemWithID(static_cast<int>(id));
}

unsigned char* CPTabView::SetTabItemTitle(long id, unsigned char* title)
{
    Host()->SetTabItemTitle(CPPascalBytes(title), static_cast<int>(id));
    // The caller's own pointer comes back, also when no tab has the id.
    return title;
}

short CPTabView::GetNbOfTabItems()
{
    return static_cast<short>(Host()->NbOfTabItems());
}

long CPTabView::GetNthTabItem(short n)
{
    return Host()->NthTabItemID(n);
}

short CPTabView::GetTabItemIndex(long id)
{
    return static_cast<short>(Host()->TabItemIndexWithID(static_cast<int>(id)));
}

void CPTabView::SelectTabItem(long id)
{
    Host()->SelectTabItemWithID(static_cast<int>(id));
}

long CPTabView::GetSelectedTabItem()
{
    // 0 means no tab, so a tab with id 0 could not be told from none.
    return Host()->SelectedTabItemID();
}

void CPTabView::HandleSelectionChanged() {}
