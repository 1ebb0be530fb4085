#pragma once
// The host of one kind of pane (see framework/ui/CPPaneHost.h for what
// every host is and does).

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// An outline entry as exchanged with its host. Names are Mac Roman.
struct CPOutlineEntry {
    long long id = 0;
    std::string name;
    unsigned int icon = 0;  // 1-based in the icon list; 0 for none
    bool selectable = true;
};

enum class CPOutlineKind { item, group, space };

// The pane side of an outline, called by its host.
class CPOutlineViewClient {
public:
    virtual ~CPOutlineViewClient() = default;
    // The selection moved to the entry `ref`.
    virtual void OutlineSelected(long ref) = 0;
    // A double click on a selectable entry.
    virtual void OutlineDoubleClicked(long ref, short modifiers) = 0;
    // A right click or Control-click, at `where` in the outline.
    virtual void OutlineContextClicked(long ref, Point where, short modifiers) = 0;
    // The help tag of an entry; false for none.
    virtual bool OutlineHelp(long ref, std::string* text) = 0;
};

// A one-column tree of items, groups and spaces that the host keeps. Entries
// are named by refs the host hands out (1, 2, ... never reused); ref 0 is
// the top level. Rows count from 0 over the entries shown; indexes of
// children from 1. Searches go depth first in display order, inside
// collapsed groups too.
class CPOutlineViewHost : public CPPaneHost {
public:
    // Inserts at 1-based `index` of the group (0 or past the end: appended);
    // a space has an empty name, ID 0, no icon and is not selectable.
    // Answers the new ref, or 0 (nothing inserted) when `groupRef` names no
    // group.
    virtual long Insert(long groupRef, long index, CPOutlineKind kind, const CPOutlineEntry& entry,
                        int spaceHeight) = 0;
    // A group goes with everything inside it.
    virtual bool Delete(long ref) = 0;
    virtual bool Rename(long ref, const std::string& name) = 0;
    virtual bool GetEntry(long ref, CPOutlineEntry* entry, bool* expanded, int* level) const = 0;

    virtual long NumberOfRows() const = 0;
    // 0 when there is no such row.
    virtual long RefAtRow(long row) const = 0;
    // -1 when the entry is unknown or hidden in a collapsed group.
    virtual long RowOfRef(long ref) const = 0;
    // -1 when `groupRef` names no group.
    virtual long NumberOfChildren(long groupRef) const = 0;
    // 0 when there is no such group or child.
    virtual long NthChild(long groupRef, long index) const = 0;
    // The first match; 0 for none.
    virtual long FindID(long long id) const = 0;
    virtual long FindName(const std::string& name) const = 0;

    // The entry alone, or with `all` its descendants too (ref 0: every
    // top-level entry). True when the entry exists and its own state
    // changed.
    virtual bool Expand(long ref, bool expand, bool all) = 0;
    virtual bool IsExpanded(long ref) const = 0;

    // -1 clears the selection.
    virtual void SelectRow(long row) = 0;
    // -1 when nothing is selected.
    virtual long SelectedRow() const = 0;
    virtual void ScrollRowToVisible(long row) = 0;

    // Components from 0 to 1.
    virtual void SetBackgroundColor(double red, double green, double blue, double alpha) = 0;
    virtual void SetTransparentBackground() = 0;
    virtual void SetRowHeight(short height) = 0;
    virtual void SetIconHeight(short height) = 0;
    // Alignment 0 natural, 1 left, 2 right, 3 centred, 4 justified; any
    // other value keeps the current one.
    virtual void SetHeaderTitle(const std::string& title, int alignment) = 0;
    // Image names; icon n shows name n.
    virtual void SetIconNames(std::vector<std::string> names) = 0;
    virtual void SetTextSize(double size) = 0;
};
