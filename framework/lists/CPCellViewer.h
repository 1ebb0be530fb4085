#pragma once
// What a table opens behind one of its cells: the description of the cell
// that a table view hands to whatever shows the cell's contents (the
// application's detail filters derive from it). It has no data of its own.

class CPCellViewer {
public:
    CPCellViewer() = default;
    CPCellViewer(const CPCellViewer&) = delete;
    CPCellViewer& operator=(const CPCellViewer&) = delete;
    virtual ~CPCellViewer() = default;
};
