#pragma once
// What the dialog tests share: building dialog descriptions, comparing
// rectangles and reading back the entries of a recording item.

#include "framework/core/CPGeometry.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"

#include <string>
#include <utility>
#include <vector>

inline CPDialogItemDescription Item(short index, short type, short left, short top, short width, short height,
                                    std::string title = {})
{
    CPDialogItemDescription item;
    item.index = index;
    item.type = type;
    item.left = left;
    item.top = top;
    item.width = width;
    item.height = height;
    item.title = std::move(title);
    return item;
}

// The described question of CPAskLongDialog and its kin (dialog 901): OK,
// Annuler, the question, the field of `fieldType`, the icon.
inline CPDialogDescription QuestionDescription(const char* title, short fieldType)
{
    CPDialogDescription d;
    d.title = title;
    d.count = 5;
    d.width = 435;
    d.height = 157;
    d.items = {Item(1, kItemTypeDefaultButton, 287, 80, 100, 20, "OK"),
               Item(2, kItemTypeButton, 174, 80, 100, 20, "Annuler"), Item(3, kItemTypeStaticText, 78, 13, 312, 15),
               Item(4, fieldType, 83, 41, 294, 16), Item(5, kItemTypeIcon, 23, 13, 32, 32)};
    return d;
}

inline bool SameRect(const Rect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// The titles of a pop-up's or combo box's entries, "-" for a separator.
inline std::vector<std::string> EntryTitles(const CPRecordingDialogItem& control)
{
    std::vector<std::string> titles;
    for (const CPRecordingDialogItem::Entry& entry : control.entries)
        titles.push_back(entry.separator ? "-" : entry.title);
    return titles;
}
