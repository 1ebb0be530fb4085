/*
 * Shows the due events of an account and marks the selected ones until the user confirms or
 * leaves. The list draws from the same array that the buttons change, so marks take effect at once
 * and leaving does not undo them. A mark also spreads over occurrences of the same scheduled
 * record: postponing one puts off those after it, while activating or deleting one brings back
 * postponed ones before it.
 */
#include "app/editors/ORVCompteEventsDialog.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/records/ORVCompteInterface.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"

namespace {

// Two events come from the same scheduled operation or transfer record.
bool SameEventRecord(const ORVOpenEvent& a, const ORVOpenEvent& b)
{
    // The ID alone is not enough: record 12 of one kind is not record 12 of another.
    return a.kind == b.kind && static_cast<CPResID>(a.sourceID) == static_cast<CPResID>(b.sourceID);
}

ORVOpenEvent EventAt(const CPArray_T<ORVOpenEvent>& events, std::int64_t row)
{
    ORVOpenEvent event;
    // Rows count from 0 and the array from 1, so row 0 reads item 1. The result is a copy, and a
    // change to it must go back through StoreEvent.
    events.GetArrayItem(static_cast<unsigned int>(row + 1), &event);
    return event;
}

void StoreEvent(CPArray_T<ORVOpenEvent>& events, std::int64_t row, const ORVOpenEvent& event, CPDialogListItem* list)
{
    events.SetArrayItem(static_cast<unsigned int>(row + 1), event);
    // Without a list the marks can be set with no dialog open.
    if (list != nullptr)
        list->RefreshCell(row);
}

}  // namespace

// The list ------------------------------------------------------------------------

ORVOpenEventsListItem::ORVOpenEventsListItem(CPDialog* dialog, short item, CPArray_T<ORVOpenEvent>& events, bool focus)
    : CPDialogListItem(dialog, item, 0, 12, false, false, true, focus), mEvents(events)
{
    SetCellHeight(kRowHeight);
}

ORVOpenEventsListItem::~ORVOpenEventsListItem() = default;

bool ORVOpenEventsListItem::RowColor(CPGraphicEnv* env, const ORVOpenEvent& event, bool selected,
                                     ORVUserPreferences* group, RGBColor* colour)
{
    // Tested before the selection, so in dark mode a selected row also takes the default text
    // colour.
    if (event.kind == kOpenEventQuotes || env->IsDarkMode()) {
        *colour = env->GetDefaultTextColor();
        return true;
    }
    if (selected) {
        *colour = env->GetDefaultHilitedTextColor();
        return true;
    }
    if (group == nullptr || event.status > 2)
        return false;
    // Status 0, 1 and 2 give the group's colours 3, 4 and 5; a higher status was turned away
    // above.
    return ORVUserDocumentOf(*group).GetColor(static_cast<short>(3 + event.status), colour, nullptr);
}

void ORVOpenEventsListItem::DrawLine(CPGraphicEnv* env, std::int64_t row, Rect rect, bool selected)
{
    const ORVOpenEvent event = EventAt(mEvents, row);
    env->ClearGraphicMode();
    env->SetTextStyle(0, 12, 0, 1);
    unsigned char text[256];
    // The date column is as wide as today's date plus 5, the same for all rows. It is measured
    // after the text style is set, because the width depends on the font.
    const short dateWidth = static_cast<short>(env->GetStringWidth(CPDateToStr(CPGetDate(), text)) + 5);

    RGBColor colour{};
    if (RowColor(env, event, selected, ORVCurrentGroup(), &colour))
        env->SetForeColor(colour);

    const short baseline = static_cast<short>(rect.top + 12);
    env->DrawRightString(static_cast<short>(rect.left + dateWidth), baseline, CPDateToStr(event.date, text));
    // One buffer serves all three strings, so each is drawn before the next is fetched.
    event.GetLineText(text);
    // In a row 400 wide with a date column of 65, the text gets 400 - 65 - 60 = 275. It starts at
    // 75 and ends by 350, which leaves 45 for the state that ends at 395.
    CPImplSizeOnWidthString(env, text, static_cast<short>(rect.right - rect.left - dateWidth - 60), false, true);
    env->DrawLeftString(static_cast<short>(rect.left + dateWidth + 10), baseline, text);
    env->DrawRightString(static_cast<short>(rect.right - 5), baseline, event.GetStateText(text));

    CPDialogListItem::DrawLine(env, row, rect, selected);
}

// The marks -----------------------------------------------------------------------

void ORVMarkOpenEvent(CPArray_T<ORVOpenEvent>& events, std::int64_t row, short button, CPDialogListItem* list)
{
    const auto count = static_cast<std::int64_t>(events.GetNumItems());
    if (row < 0 || row >= count)
        return;
    ORVOpenEvent event = EventAt(events, row);
    // The activate button matches neither test, so both flags go off, and that is the active
    // state.
    event.postponed = button == kORVEventsPostpone;
    event.deleted = button == kORVEventsDelete;
    StoreEvent(events, row, event, list);

    if (button == kORVEventsPostpone) {
        // Every later occurrence of the same record is postponed with it.
        for (std::int64_t below = row + 1; below < count; ++below) {
            ORVOpenEvent other = EventAt(events, below);
            if (!SameEventRecord(other, event))
                continue;
            // An occurrence that does not follow the earlier ones starts a new run. If four rows
            // of one record have `follows` false, true, true, false, postponing row 1 also
            // postpones row 2 and stops before row 3.
            if (!other.follows)
                break;
            other.postponed = true;
            // Postponing replaces an earlier deletion here, unlike the walk upwards.
            other.deleted = false;
            StoreEvent(events, below, other, list);
        }
        return;
    }
    // Reached by both activate and delete. An event that does not follow others has no earlier
    // occurrence to bring back.
    if (!event.follows)
        return;
    // The earlier occurrences come back, deleted ones staying deleted.
    for (std::int64_t above = row - 1; above >= 0; --above) {
        ORVOpenEvent other = EventAt(events, above);
        if (!SameEventRecord(other, event))
            continue;
        if (!other.deleted) {
            other.postponed = false;
            StoreEvent(events, above, other, list);
        }
        // Tested after the change, so the first occurrence of the run is included: with the same
        // four rows, activating row 2 brings back rows 1 and 0 and stops there.
        if (!other.follows)
            break;
    }
}

// The dialog ----------------------------------------------------------------------

bool ORVRunCompteEventsDialog(const ORVCompteInterface* compte, CPArray_T<ORVOpenEvent>& events)
{
    CPDialog dialog(kORVEventsDialogID, nullptr, nullptr, kORVEventsOK, kORVEventsLater, 0, 0, 0);
    ORVOpenEventsListItem list(&dialog, kORVEventsList, events, true);
    list.SetSelectionMode(0);
    list.AddRows(events.GetNumItems());

    unsigned char title[256];
    unsigned char name[256] = {0};
    compte->GetName(name);
    dialog.GetTitle(title);
    dialog.SetTitle(CPStrInsertVar(title, 1, name));
    dialog.Show();

    for (;;) {
        std::int64_t row = 0;
        // The three mark buttons are enabled only while a row is selected; the row number itself
        // is not used here.
        dialog.SetItemsEnable(kORVEventsPostpone, kORVEventsActivate, list.GetFirstSelectedRow(&row));
        const short hit = dialog.WaitForAction();
        switch (hit) {
            case kORVEventsPostpone:
            case kORVEventsDelete:
            case kORVEventsActivate:
                // Each selected row spreads its mark in turn, so rows outside the selection can
                // change too.
                for (bool more = list.GetFirstSelectedRow(&row); more; more = list.GetNextSelectedRow(&row))
                    ORVMarkOpenEvent(events, row, hit, &list);
                break;
            case kORVEventsOK:
                if (dialog.IsValidDialog())
                    return true;
                break;
            default:
                // A hit of 0 or less is no item and just leads to another wait.
                if (hit > 0 && dialog.HandleDefaultAction(hit))
                    return false;
                break;
        }
    }
}
