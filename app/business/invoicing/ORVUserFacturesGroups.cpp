// Expanding and collapsing the groups of the invoices list. A collapsed
// group's line stays shown; a copy of it, followed by its documents' lines
// in list order, waits in the held-back lines until it is expanded.

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPException.h"

namespace {

bool IsGroupLine(const FacturesDataItem& item)
{
    return item.kind == kFacturesGroup;
}

}  // namespace

void ORVUserFactures::RememberGroup(unsigned int index, bool expanded)
{
    if (index >= mLines.GetNumItems())
        return;
    FacturesDataItem next;
    mLines.GetArrayItem(index + 1, &next);
    FactureHeader header;
    if (next.kind != kFacturesDocument || !GetUserPrefs().GetFacture(next.facture, &header))
        return;
    const ORVFacturesGroupPref key(mPrefs.classement1, header, expanded);
    unsigned int found = 0;
    if (mGroupStates.Search(key, nullptr, &ORVFacturesGroupPref::sEqualItems, &found))
        mGroupStates.SetArrayItem(found, key);
    else
        mGroupStates.AddItem(key);
}

void ORVUserFactures::ExpandGroup(unsigned int index, bool remember)
{
    CPStackArrayLoad batch(mLines);
    FacturesDataItem line;
    mLines.GetArrayItem(index, &line);
    if (!IsGroupLine(line) || IsExpanded(line))
        return;
    if (remember) {
        SetExpanded(line, true);
        mLines.SetArrayItem(index, line);
    }
    unsigned int copy = 0;
    if (mHeldBack.Search(line, nullptr, &FacturesDataItem::sEqualItems, &copy)) {
        mHeldBack.DeleteItem(copy);
        unsigned int at = index;
        while (copy <= mHeldBack.GetNumItems()) {
            FacturesDataItem held;
            mHeldBack.GetArrayItem(copy, &held);
            if (IsGroupLine(held))
                break;
            mHeldBack.DeleteItem(copy);
            mLines.InsertItem(++at, held);
        }
    }
    if (remember)
        RememberGroup(index, true);
}

void ORVUserFactures::CollapseGroup(unsigned int index, bool remember)
{
    CPStackArrayLoad batch(mLines);
    FacturesDataItem line;
    mLines.GetArrayItem(index, &line);
    if (!IsGroupLine(line) || (remember && !IsExpanded(line)))
        return;
    mHeldBack.AddItem(line);
    if (remember) {
        SetExpanded(line, false);
        mLines.SetArrayItem(index, line);
        RememberGroup(index, false);
    }
    while (index < mLines.GetNumItems()) {
        FacturesDataItem next;
        mLines.GetArrayItem(index + 1, &next);
        if (IsGroupLine(next))
            break;
        mHeldBack.AddItem(next);
        mLines.DeleteItem(index + 1);
    }
}
