#pragma once
// Numbered dialog descriptions: what a dialog shows, item by item, in
// description units. The application installs its tables through a
// provider; tests install fixtures.
//
// Every field reads as absent (0, false, empty) unless a table sets it, as
// the dialog's reader expects, except the scales: a description without one
// reads it as 1.0, so items keep their described size.

#include <map>
#include <optional>
#include <string>
#include <vector>

// Item kinds, the value of an item's "type".
enum CPDialogItemType : short {
    kItemTypeDefaultButton = 1,
    kItemTypeCancelButton = 2,
    kItemTypeButton = 3,
    kItemTypeCheckBox = 4,
    kItemTypeRadioButton = 5,
    kItemTypeStaticText = 6,
    kItemTypeEditText = 7,
    kItemTypePicture = 8,
    kItemTypeIcon = 9,
    kItemTypePopUpItem = 10,
    kItemTypeComboItem = 11,
    kItemTypeProgressBar = 12,
    kItemTypeList = 13,
    kItemTypeTabView = 14,
    kItemTypeTabItemBegin = 15,  // opens a tab page
    kItemTypeTabItemEnd = 16,    // closes a tab page and stands for it
    kItemTypeBoxItem = 17,
    kItemTypeBoxItemBegin = 18,  // opens the box's contents
    kItemTypeBoxItemEnd = 19,    // closes them
    kItemTypeUserItem = 20,      // drawn by its wrapper
    kItemTypePasswordText = 21,
};

// One described item. Rectangles are {top, left, top + height, left + width}.
struct CPDialogItemDescription {
    short index = 0;  // item number; page-begin records carry none
    short type = 0;   // CPDialogItemType
    short left = 0;
    short top = 0;
    short width = 0;
    short height = 0;
    std::string title;  // UTF-8
    // Pop-up with a title: the x (description units) where the label ends
    // and the menu starts.
    short offset = 0;
    bool marks = false;  // a list with a check-mark column
    short tab = 0;       // page records: the item number of the tab view
    // Page-begin records: the move applied to the page's items.
    short hOffset = 0;
    short vOffset = 0;

    bool operator==(const CPDialogItemDescription&) const = default;
};

struct CPDialogDescription {
    std::string title;  // UTF-8
    short count = 0;    // number of item slots; not derived from `items`
    // Only the width and height are used: the window size, not scaled.
    short left = 0;
    short top = 0;
    short width = 0;
    short height = 0;
    // Read as single-precision values; absent reads as 1.0.
    std::optional<float> hScale;
    std::optional<float> vScale;
    // An edit field with a user item right beside it becomes a combo box.
    bool convert = false;
    std::vector<CPDialogItemDescription> items;

    bool operator==(const CPDialogDescription&) const = default;
};

class CPDialogDescriptionProvider {
public:
    virtual ~CPDialogDescriptionProvider() = default;
    // Nothing when no dialog has that number.
    virtual std::optional<CPDialogDescription> Description(int dialogID) const = 0;
};

// A provider over a table held in memory.
class CPDialogDescriptionTable : public CPDialogDescriptionProvider {
public:
    // Replaces any description of the same number.
    void Add(int dialogID, CPDialogDescription description);
    std::optional<CPDialogDescription> Description(int dialogID) const override;

private:
    std::map<int, CPDialogDescription> mDescriptions;
};

// Not owned; null leaves no provider (every dialog number then reads as
// having no description). Answers the previous one.
CPDialogDescriptionProvider* CPSetDialogDescriptionProvider(CPDialogDescriptionProvider* provider);

// The description of that number from the installed provider; nothing when
// there is none.
std::optional<CPDialogDescription> GetCocoaDialogDescription(int dialogID);
