#pragma once
// The register's line order over many lines at once: each operation is read
// once and its sort keys made once, then the lines are sorted on those keys,
// stably. The order is the one ORVCompteList::sCompareItems gives pair by
// pair: the first key, the second key (each in its direction), the date,
// the record's data ID; then, within one operation, its group title, its
// line, its split lines by id and its remainder line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"

#include "app/records/ORVListItems.h"
#include "app/records/ORVOperation.h"

class ORVCompte;

// The operation a line belongs to: its own, its split line's or its group's.
inline OpRefnum ORVLineOperation(const ListDataItem& line)
{
    return line.type == kListSousOperation || line.type == kListRemainder ? line.data.sousOp.op : line.data.op.op;
}

// A folded operation line.
inline ListDataItem ORVOperationLine(OpRefnum id)
{
    ListDataItem line;
    line.type = kListOperation;
    line.data.op.op = id;
    line.data.op.extended = 0;
    return line;
}

// What the register compares its lines with: the account and the two sort
// keys with their directions.
struct OperationCompareData {
    ORVCompte* compte = nullptr;
    Classement classement1 = kClassementDate;
    bool ascendant1 = true;
    Classement classement2 = kClassementDate;
    bool ascendant2 = true;
    // When set, the record compared for operation `recordId` instead of the
    // account's (the state before a change, to find where its line stands).
    OpRefnum recordId = 0;
    const Operation* record = nullptr;
};

class ORVCompteLineOrder {
public:
    explicit ORVCompteLineOrder(const OperationCompareData& data);

    // Adds a line; `op`, when given, is the record of its operation, which
    // is then not read from the account. Answers the line's entry number
    // (0 for the first).
    std::size_t Add(const ListDataItem& line, const Operation* op = nullptr);
    std::size_t Size() const { return mLines.size(); }
    const ListDataItem& Line(std::size_t entry) const { return mLines[entry].item; }

    // The entries in the register's order; equal entries keep the order
    // they were added in.
    std::vector<std::size_t> Order();
    // The place of an entry's operation among all operations added (valid
    // after Order); lines of invalid types answer 0.
    std::size_t OperationRank(std::size_t entry) const;

    // The lines, sorted.
    void SortedLines(std::vector<ListDataItem>& out);
    // The lines, sorted, in place of what `lines` held.
    void SortInto(CPArray_T<ListDataItem, CPBroadcastArray>& lines);

private:
    struct Keys {
        std::string first;
        std::string second;
        std::string date;
        std::uint32_t dataID = 0;
    };
    struct Entry {
        ListDataItem item;
        std::uint8_t kind = 1;  // 0 and 2: a type below 1 or above 4, before and after the others
        std::size_t operation = 0;
        std::uint8_t inner = 0;  // the place of the line's kind within its operation
        std::uint32_t value = 0;
    };
    std::size_t OperationEntry(std::uint32_t id, const Operation* op);
    void RankOperations();

    OperationCompareData mData;
    std::unordered_map<std::uint32_t, std::size_t> mIndex;
    std::vector<Keys> mKeys;
    std::vector<std::size_t> mRanks;
    std::vector<Entry> mLines;
};

// `items` in place of what `lines` held.
void ORVReplaceLines(CPArray_T<ListDataItem, CPBroadcastArray>& lines, const std::vector<ListDataItem>& items);
