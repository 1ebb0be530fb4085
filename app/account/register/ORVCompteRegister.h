#pragma once
// What the register's undoable actions need of the register: its account,
// its lines and the selection of its list view. The register and its view
// implement it; tests use a fake over an array of lines.

#include <cstdint>

#include "app/records/ORVListItems.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"

class ORVCompte;

class ORVCompteRegister {
public:
    virtual ~ORVCompteRegister() = default;

    // The account the register shows.
    virtual ORVCompte& GetCompte() const = 0;
    // The lines shown, 1-based in the array.
    virtual CPBroadcastArray_T<ListDataItem>& GetLines() = 0;

    // The list view's selection: the 0-based positions of the selected
    // lines, or of those not selected, in line order (the array is emptied
    // first).
    virtual void GetSelection(CPArray_T<std::int64_t>& positions) = 0;
    virtual void GetInvertedSelection(CPArray_T<std::int64_t>& positions) = 0;
    // Selects (true) or deselects every line.
    virtual void SelectAllLines(bool select) = 0;
    // Adds the line at 0-based `position` to the selection (true) or takes
    // it out; a position outside the lines is ignored.
    virtual void SelectLine(std::int64_t position, bool select) = 0;

    // Settling, reconciling, deleting, transfers and applying ------------------

    // (end of settling)

    // Display, predefined and automatic operations, cheques ---------------------

    // (end of display)

    // Paste, drop, import, notes and enclosures ---------------------------------

    // (end of paste)
};
