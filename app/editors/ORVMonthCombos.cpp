/*
 * Puts three relative entries in front of the twelve months of a menu and translates between entry
 * numbers and the month values of the records. The base class does the menu work and sends each
 * value through EntryOf and ValueOf, which the derived classes supply. Those classes call Start
 * from their own constructors, once their translation can be reached. The variants differ in how
 * they encode the relative months, in what 0 means and in the text of the middle entry.
 */
#include "app/editors/ORVMonthCombos.h"

#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kMonthComboMenu = 14;
constexpr short kMonthEntriesList = 375;
constexpr short kPreviousMonthEntry = 1;
constexpr short kCurrentMonthEntry = 2;
constexpr short kOperationMonthEntry = 3;
constexpr short kNextMonthEntry = 4;
// Also the shift between a month and its entry: January is entry 4, December entry 15.
constexpr short kFixedMonthEntries = 3;

// Relative values -3..-1 on the first three entries, months after them.
short MonthComboEntry(short value)
{
    // -3 gives 1, -1 gives 3 and 1 gives 4. Since 0 has no entry of its own in this encoding,
    // callers settle it first.
    return static_cast<short>(value < 0 ? value + 4 : value + 3);
}

short MonthComboValue(short entry)
{
    // Skips 0 on the way back: entry 3 gives -1 and entry 4 gives 1.
    return static_cast<short>(entry <= kFixedMonthEntries ? entry - 4 : entry - 3);
}

}  // namespace

ORVRelativeMonthComboItem::ORVRelativeMonthComboItem(CPDialog* dialog, short item, short popUp, Point* where, bool flag,
                                                     short middle)
    : CPDialogComboItem(dialog, item, popUp, kMonthComboMenu, 0, where, flag)
{
    unsigned char text[256];
    // Each insertion goes to the top, so the entries are added last to first and end up as
    // previous, middle, next.
    InsertItem(1, CPStrGet(kMonthEntriesList, kNextMonthEntry, text));
    InsertItem(1, CPStrGet(kMonthEntriesList, middle, text));
    InsertItem(1, CPStrGet(kMonthEntriesList, kPreviousMonthEntry, text));
}

ORVRelativeMonthComboItem::~ORVRelativeMonthComboItem()
{
    // Deleting the first entry moves the others up, so position 1 is right each time and the
    // twelve months remain.
    for (short n = 0; n < kFixedMonthEntries; ++n)
        DeleteItem(1);
}

void ORVRelativeMonthComboItem::Start(short value)
{
    // This reaches the virtual EntryOf, which is still pure while the base constructor runs; hence
    // the separate call. The dirty flag is cleared afterwards so that the initial choice does not
    // count as an edit.
    SetValue(value);
    SetDirty(false);
}

void ORVRelativeMonthComboItem::SetValue(short value)
{
    CPDialogComboItem::SetValue(EntryOf(value));
}

short ORVRelativeMonthComboItem::GetValue() const
{
    return ValueOf(CPDialogComboItem::GetValue());
}

ORVOpAutoMonthComboItem::ORVOpAutoMonthComboItem(CPDialog* dialog, short item, short popUp, short, short value,
                                                 Point* where, bool flag)
    : ORVRelativeMonthComboItem(dialog, item, popUp, where, flag, kCurrentMonthEntry)
{
    Start(value);
}

short ORVOpAutoMonthComboItem::EntryOf(short value) const
{
    // A record holding 0 shows entry 2 and reads back as -2, so 0 is never returned.
    return MonthComboEntry(value == 0 ? short{-2} : value);
}

short ORVOpAutoMonthComboItem::ValueOf(short entry) const
{
    return MonthComboValue(entry);
}

ORVOpPredMonthComboItem::ORVOpPredMonthComboItem(CPDialog* dialog, short item, short popUp, short, short value,
                                                 Point* where, bool flag)
    : ORVOpPredMonthComboItem(dialog, item, popUp, value, where, flag, kCurrentMonthEntry)
{
}

ORVOpPredMonthComboItem::ORVOpPredMonthComboItem(CPDialog* dialog, short item, short popUp, short value, Point* where,
                                                 bool flag, short middle)
    : ORVRelativeMonthComboItem(dialog, item, popUp, where, flag, middle)
{
    // The split-line class inherits this translation unchanged, so starting here is early enough
    // for it too.
    Start(value);
}

short ORVOpPredMonthComboItem::EntryOf(short value) const
{
    // Entry 3 reads back as -1, so a 0 does not survive a round trip.
    return value == 0 ? kFixedMonthEntries : MonthComboEntry(value);
}

short ORVOpPredMonthComboItem::ValueOf(short entry) const
{
    return MonthComboValue(entry);
}

ORVSsOpPredMonthComboItem::ORVSsOpPredMonthComboItem(CPDialog* dialog, short item, short popUp, short, short value,
                                                     Point* where, bool flag)
    : ORVOpPredMonthComboItem(dialog, item, popUp, value, where, flag, kOperationMonthEntry)
{
}

ORVCompteTelLibMonthItem::ORVCompteTelLibMonthItem(CPDialog* dialog, short item, short popUp, short, short value,
                                                   Point* where, bool flag)
    : ORVRelativeMonthComboItem(dialog, item, popUp, where, flag, kCurrentMonthEntry)
{
    Start(value);
}

short ORVCompteTelLibMonthItem::EntryOf(short value) const
{
    // This encoding has no gap at 0, so one shift covers it all: -2 gives 1, 0 gives 3, 12 gives
    // 15.
    return static_cast<short>(value + kFixedMonthEntries);
}

short ORVCompteTelLibMonthItem::ValueOf(short entry) const
{
    return static_cast<short>(entry - kFixedMonthEntries);
}
