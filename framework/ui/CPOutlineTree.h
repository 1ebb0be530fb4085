#pragma once
// The tree of an outline's entries, as every outline host keeps it: entries
// by ref (1, 2, ... in order of insertion, never handed out twice), ref 0
// the top level. Hosts keep what they show (expansion, selection) apart.

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <string>
#include <vector>

class CPOutlineTree {
public:
    struct Node {
        CPOutlineKind kind = CPOutlineKind::item;
        CPOutlineEntry entry;
        int spaceHeight = 0;
        long parent = 0;
        bool alive = true;
        std::vector<long> children;
    };

    CPOutlineTree();

    // Null for an unknown or deleted ref.
    const Node* Find(long ref) const;
    // The number of refs handed out so far, the top level's included.
    long RefCount() const { return static_cast<long>(mNodes.size()); }
    // Where Insert would put an entry into the group (0-based among its
    // children): `index` counts from 1, and 0 or an index past the children
    // appends. -1 when `groupRef` names no group.
    int InsertionRow(long groupRef, long index) const;
    // The new ref; 0 when `groupRef` names no group. A space is never
    // selectable and keeps only its height.
    long Insert(long groupRef, long index, CPOutlineKind kind, const CPOutlineEntry& entry, int spaceHeight);
    // Takes the entry away with everything under it; false for the top
    // level and unknown refs.
    bool Delete(long ref);
    bool Rename(long ref, const std::string& name);
    // The entry's position among its siblings (0-based); -1 when unknown.
    int RowAmongSiblings(long ref) const;
    // Depth first, each entry before its children; `descend` says whether
    // to go into a group. `visit` answers false to stop.
    void Walk(long ref, const std::function<bool(long)>& descend, const std::function<bool(long)>& visit) const;

    // The queries every outline host answers the same way.
    // The entry's depth, 0 at the top level; -1 for an unknown ref.
    int Level(long ref) const;
    // -1 when `groupRef` names no group.
    long NumberOfChildren(long groupRef) const;
    // The child at 1-based `index`; 0 when there is no such group or child.
    long NthChild(long groupRef, long index) const;
    // The first entry that matches, depth first in display order and inside
    // collapsed groups too; 0 for none.
    long FindFirst(const std::function<bool(const CPOutlineEntry&)>& matches) const;
    // The refs of the rows shown, in order: a group's entries show when
    // `expanded` says it is open.
    std::vector<long> ShownRows(const std::function<bool(long)>& expanded) const;

private:
    std::vector<Node> mNodes;
};

// The ref of `row` among the rows shown (CPOutlineTree::ShownRows); 0 when
// there is no such row.
long CPOutlineRefAtRow(const std::vector<long>& rows, long row);
// The row of `ref` among the rows shown; -1 when it is not shown.
long CPOutlineRowOfRef(const std::vector<long>& rows, long ref);
