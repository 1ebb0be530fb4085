/*
 * Carries layout between the views on screen and saved records: divider and lower pane, table
 * settings, scroll position and selected rows. The functions taking an account look up its
 * preference set and pass it to their namesakes taking a set, which do the work. An account of
 * another type than ORV3Compte has no such set, so its divider is not kept and its table settings
 * live in memory.
 */
#include "app/account/displays/ORVCompteDisplaySettings.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/application/ORVResourceSets.h"
#include "app/files/ORV3Compte.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "app/records/ORVDisplayPrefs.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPMemoryResourceStorage.h"

namespace {

constexpr short kLeastDivider = 50;
constexpr unsigned int kSubView = 2;

ORVModuleDisplayPrefsSet* PrefsOf(ORVCompte& compte)
{
    // The cast gives null for another type of account; applying then answers false and storing
    // does nothing.
    auto* file = dynamic_cast<ORV3Compte*>(&compte);
    return file ? &file->GetModuleDisplayPrefs() : nullptr;
}

}  // namespace

bool ORVApplyModuleDisplayPrefs(ORVCompte& compte, short moduleID, ORVMainWindowSplitView& split, bool mayCollapse)
{
    ORVModuleDisplayPrefsSet* set = PrefsOf(compte);
    return set && ORVApplyModuleDisplayPrefs(*set, moduleID, split, mayCollapse);
}

bool ORVApplyModuleDisplayPrefs(ORVModuleDisplayPrefsSet& set, short moduleID, ORVMainWindowSplitView& split,
                                bool mayCollapse)
{
    ORVModuleDisplayPrefs prefs;
    if (!set.ReadResource(moduleID, &prefs))
        return false;
    // Within the split view, and at least 50: a position past 16 bits
    // would otherwise wrap to a negative one.
    Rect frame{};
    split.GetContainerFrame(&frame);
    const std::int32_t height = frame.bottom - frame.top;
    // A view lower than 50 cannot serve as a limit, so the largest short takes its place. At a
    // height of 400, a stored 40000 becomes 400 and a stored 20 becomes 50; at a height of 0, a
    // stored 200 stays 200.
    const std::int32_t highest = height >= kLeastDivider ? height : std::numeric_limits<short>::max();
    // The record is packed: its fields are read by value.
    const std::int32_t stored = prefs.dividerPos;
    const std::int32_t position = std::min(stored, highest);
    split.SetPosition(1, static_cast<short>(std::max<std::int32_t>(position, kLeastDivider)));
    // The pane is only ever collapsed here: a record that shows it does not reopen one already
    // collapsed.
    if (mayCollapse && prefs.showSecondPane == 0)
        split.CollapseSubView(kSubView, false);
    return true;
}

void ORVStoreModuleDisplayPrefs(ORVCompte& compte, short moduleID, ORVMainWindowSplitView& split)
{
    if (ORVModuleDisplayPrefsSet* set = PrefsOf(compte))
        ORVStoreModuleDisplayPrefs(*set, moduleID, split);
}

void ORVStoreModuleDisplayPrefs(ORVModuleDisplayPrefsSet& set, short moduleID, ORVMainWindowSplitView& split)
{
    ORVModuleDisplayPrefs prefs;
    // Must agree with the test in ORVApplyModuleDisplayPrefs, where 0 means hidden.
    prefs.showSecondPane = split.IsSubViewCollapsed(kSubView) ? 0 : 1;
    prefs.dividerPos = split.GetDividerPosition();
    // A set that keeps its names unique may write a numbered name back.
    unsigned char noName[256] = {0};
    set.WriteResource(moduleID, noName, prefs);
}

ORVCompteTableSettings::ORVCompteTableSettings(ORVCompte& compte)
{
    if (auto* file = dynamic_cast<ORV3Compte*>(&compte)) {
        // Points to the account's own set, so the account must outlive this object.
        mSet = &file->GetTablePrefs();
        return;
    }
    // The storage is made before the set built on it. As mStorage is also declared before mOwn, it
    // is destroyed after it.
    mStorage = std::make_unique<CPMemoryResourceStorage>();
    mOwn = std::make_unique<ORVTablePrefsSet>(*mStorage);
    mSet = mOwn.get();
}

// Defined here because the header only declares the types held by the unique_ptr members, and
// deleting them needs the full types.
ORVCompteTableSettings::~ORVCompteTableSettings() = default;

void ORVStoreListPlace(CPListView* list, std::int32_t* scroll, CPArray_T<long>& selection)
{
    if (!list)
        return;
    *scroll = static_cast<std::int32_t>(list->GetScrollPosition());
    std::vector<long> rows;
    list->GetSelection(rows);
    // Nothing empties `selection` first, so rows already in it remain.
    for (long row : rows)
        selection.AddItem(row);
}

void ORVRestoreListPlace(CPListView* list, std::int32_t scroll, const CPArray_T<long>* selection)
{
    if (!list)
        return;
    list->ScrollTo(scroll);
    if (!selection)
        return;
    std::vector<long> rows;
    // Items are numbered from 1, hence the inclusive end. An empty array runs no turn and sets an
    // empty selection, whereas a null one has already returned with the selection untouched.
    for (unsigned int n = 1; n <= selection->GetNumItems(); ++n) {
        long row = 0;
        selection->GetArrayItem(n, &row);
        rows.push_back(row);
    }
    list->SetSelection(rows);
}
