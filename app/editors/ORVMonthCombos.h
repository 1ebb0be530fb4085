#pragma once
// The month combos of the schedule, template, bank-label and simulation
// editors: three fixed entries (the month before, the reference month, the
// month after) in front of the twelve months of menu 14. Each class
// translates between its record's month encoding and the entry shown.

#include "framework/core/CPGeometry.h"
#include "framework/dialogs/CPDialogPopUpItems.h"

class ORVRelativeMonthComboItem : public CPDialogComboItem {
public:
    // Removes the three fixed entries it put in front.
    ~ORVRelativeMonthComboItem() override;

    // The record's month, translated by the class.
    void SetValue(short value) override;
    short GetValue() const override;

protected:
    // `middle` is the entry of string list 375 that names the reference
    // month. The menu id is not used: the months come from menu 14.
    ORVRelativeMonthComboItem(CPDialog* dialog, short item, short popUp, Point* where, bool flag, short middle);
    // Shows `value` as the initial choice, the item unchanged by the user;
    // called by the constructors of the classes below, whose translation
    // must be in place.
    void Start(short value);

    virtual short EntryOf(short value) const = 0;
    virtual short ValueOf(short entry) const = 0;
};

// The budget month of a scheduled operation: -3, -2, -1 the month before,
// of, after the next date; 1 to 12 that month. 0 reads as -2.
class ORVOpAutoMonthComboItem : public ORVRelativeMonthComboItem {
public:
    ORVOpAutoMonthComboItem(CPDialog* dialog, short item, short popUp, short menuID, short value, Point* where,
                            bool flag);

protected:
    short EntryOf(short value) const override;
    short ValueOf(short entry) const override;
};

// A predefined operation's: as above, but 0 reads as the month after.
class ORVOpPredMonthComboItem : public ORVRelativeMonthComboItem {
public:
    ORVOpPredMonthComboItem(CPDialog* dialog, short item, short popUp, short menuID, short value, Point* where,
                            bool flag);

protected:
    ORVOpPredMonthComboItem(CPDialog* dialog, short item, short popUp, short value, Point* where, bool flag,
                            short middle);
    short EntryOf(short value) const override;
    short ValueOf(short entry) const override;
};

// A predefined split line's, relative to the operation's month.
class ORVSsOpPredMonthComboItem : public ORVOpPredMonthComboItem {
public:
    ORVSsOpPredMonthComboItem(CPDialog* dialog, short item, short popUp, short menuID, short value, Point* where,
                              bool flag);
};

// A bank-label rule's: -2, -1, 0 the month before, of, after the line's
// date; 1 to 12 that month.
class ORVCompteTelLibMonthItem : public ORVRelativeMonthComboItem {
public:
    ORVCompteTelLibMonthItem(CPDialog* dialog, short item, short popUp, short menuID, short value, Point* where,
                             bool flag);

protected:
    short EntryOf(short value) const override;
    short ValueOf(short entry) const override;
};

// The scheduled operation's encoding, for a simulation line.
class ORVSimulationMonthComboItem : public ORVOpAutoMonthComboItem {
public:
    using ORVOpAutoMonthComboItem::ORVOpAutoMonthComboItem;
};
