#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPDroppingErrors.h"
#include "framework/ui/CPMenu.h"

#include "framework/core/CPMenuDescription.h"
#include "system/MacRoman.h"

#include <algorithm>

void CPMenuHost::AddDescription(const CPMenuDescription& description)
{
    for (const CPMenuDescriptionItem& entry : description.items) {
        // Platforms refuse an item without a title: such an entry, like the
        // menu bar's "sep" entries, is a separator.
        if (entry.title == "-" || entry.type == "sep" || entry.title.empty())
            AddSeparator();
        else
            AddItem(Utf8ToMacRoman(entry.title), true, false, 0, false, false, false);
    }
}

void CPHostControlAction(const CPPaneHost& host, const std::function<void()>& action)
{
    if (!host.Pane() || !action)
        return;
    // The action may delete the control, and this host with it: run a copy.
    const std::function<void()> run = action;
    CPReportingErrors(run);
}

void CPHostMenuItemAction(CPMenu& menu, short item)
{
    CPReportingErrors([&menu, item] { menu.DoMenuItemAction(item); });
}

// ---------------------------------------------------------------------------

CPSegmentSelection::CPSegmentSelection(int mode)
    : mMode(mode >= kCPSegmentMomentary && mode <= kCPSegmentSelectAny ? mode : kCPSegmentSelectOne)
{
}

void CPSegmentSelection::Resize(int count)
{
    mSelected.resize(static_cast<std::size_t>(count < 0 ? 0 : count), false);
    if (!Holds(mLast))
        mLast = -1;
}

int CPSegmentSelection::Selected() const
{
    if (IsSelected(mLast))
        return mLast;
    for (int n = 0; n < Count(); ++n)
        if (mSelected[static_cast<std::size_t>(n)])
            return n;
    return -1;
}

bool CPSegmentSelection::IsSelected(int segment) const
{
    return Holds(segment) && mSelected[static_cast<std::size_t>(segment)];
}

void CPSegmentSelection::SelectOnly(int segment)
{
    std::fill(mSelected.begin(), mSelected.end(), false);
    if (Holds(segment))
        mSelected[static_cast<std::size_t>(segment)] = true;
    mLast = Holds(segment) ? segment : -1;
}

void CPSegmentSelection::Select(int segment)
{
    if (!Holds(segment))
        return;
    if (mMode == kCPSegmentSelectAny) {
        mSelected[static_cast<std::size_t>(segment)] = true;
        mLast = segment;
    } else {
        SelectOnly(segment);
    }
}

void CPSegmentSelection::Click(int segment)
{
    if (!Holds(segment))
        return;
    if (mMode == kCPSegmentSelectAny) {
        mSelected[static_cast<std::size_t>(segment)] = !mSelected[static_cast<std::size_t>(segment)];
        mLast = segment;
    } else {
        SelectOnly(segment);
    }
}

void CPSegmentSelection::EndClick()
{
    if (mMode == kCPSegmentMomentary)
        SelectOnly(-1);
}
