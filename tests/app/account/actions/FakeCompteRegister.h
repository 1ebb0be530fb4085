#pragma once
// A register for the tests of the register actions: the lines of one
// account in an array and a selection of 0-based line positions, as the
// register's list view keeps them.

#include <cstdint>
#include <set>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteRegister.h"
#include "app/records/ORVOperation.h"

class FakeCompteRegister : public ORVCompteRegister {
public:
    explicit FakeCompteRegister(ORVCompte& compte) : mCompte(&compte) {}

    ORVCompte& GetCompte() const override { return *mCompte; }
    CPBroadcastArray_T<ListDataItem>& GetLines() override { return lines; }

    void GetSelection(CPArray_T<std::int64_t>& positions) override
    {
        positions.Clear();
        for (const std::int64_t position : selection)
            positions.AddItem(position);
    }
    void GetInvertedSelection(CPArray_T<std::int64_t>& positions) override
    {
        positions.Clear();
        for (std::int64_t position = 0; position < std::int64_t(lines.GetNumItems()); ++position)
            if (!selection.contains(position))
                positions.AddItem(position);
    }
    void SelectAllLines(bool select) override
    {
        selection.clear();
        if (select)
            for (std::int64_t position = 0; position < std::int64_t(lines.GetNumItems()); ++position)
                selection.insert(position);
    }
    void SelectLine(std::int64_t position, bool select) override
    {
        if (position < 0 || position >= std::int64_t(lines.GetNumItems()))
            return;
        if (select)
            selection.insert(position);
        else
            selection.erase(position);
    }

    // The lines as the register builds them: each operation of the account
    // in its order, followed by a line for each of its split lines. The
    // selection is emptied.
    void Load()
    {
        lines.Clear();
        selection.clear();
        Operation op;
        unsigned int position = 0;
        for (bool found = mCompte->GetFirstOperation(&op, &position); found;
             found = mCompte->GetNextOperation(&op, &position)) {
            lines.AddItem(OperationLine(position, op.sousOpsNbr > 0));
            std::vector<unsigned int> linePositions;
            SousOperation line;
            unsigned int linePosition = 0;
            for (bool more = mCompte->GetFirstSousOperation(op, &line, &linePosition); more;
                 more = mCompte->GetNextSousOperation(op, &line, &linePosition))
                linePositions.push_back(linePosition);
            for (const unsigned int each : linePositions)
                lines.AddItem(SousOperationLine(position, each));
        }
    }

    // The 0-based position of a line equal to `line` (ListDataItem::
    // sEqualItems); -1 when none.
    std::int64_t Find(const ListDataItem& line) const
    {
        unsigned int index = 0;
        return lines.Search(line, nullptr, &ListDataItem::sEqualItems, &index) ? std::int64_t(index) - 1 : -1;
    }
    // Selects the lines equal to those given (and only those).
    void Select(const std::vector<ListDataItem>& chosen)
    {
        selection.clear();
        for (const ListDataItem& line : chosen)
            SelectLine(Find(line), true);
    }
    // Takes a line out of the shown lines (as hiding it does).
    void Remove(const ListDataItem& line)
    {
        const std::int64_t position = Find(line);
        if (position >= 0)
            lines.DeleteItem(static_cast<unsigned int>(position + 1));
    }

    static ListDataItem OperationLine(unsigned int position, bool unfolded = false)
    {
        ListDataItem line;
        line.type = kListOperation;
        line.data.op.op = position;
        line.data.op.extended = unfolded;
        return line;
    }
    static ListDataItem SousOperationLine(unsigned int opPosition, unsigned int linePosition)
    {
        ListDataItem line;
        line.type = kListSousOperation;
        line.data.sousOp.sousOp = linePosition;
        line.data.sousOp.op = opPosition;
        return line;
    }
    static ListDataItem RemainderLine(unsigned int opPosition)
    {
        ListDataItem line;
        line.type = kListRemainder;
        line.data.sousOp.op = opPosition;
        return line;
    }
    static ListDataItem GroupLine(unsigned int group)
    {
        ListDataItem line;
        line.type = kListGroup;
        line.data.op.op = group;
        return line;
    }

    // Settling, reconciling, deleting, transfers and applying ------------------

    // (end of settling)

    // Display, predefined and automatic operations, cheques ---------------------

    // (end of display)

    // Paste, drop, import, notes and enclosures ---------------------------------

    // (end of paste)

    CPBroadcastArray_T<ListDataItem> lines{5};
    std::set<std::int64_t> selection;

private:
    ORVCompte* mCompte;  // not owned
};
