/*
 * Sorts register lines in two stages: operations are ranked by their sort keys, then lines are
 * compared through the rank of their operation, a plain integer. The lines have to be added before
 * Order runs, since the ranks are worked out there and OperationRank reads what it left. Entries
 * hold copies of the lines, so the array they came from can itself receive the sorted result.
 */
#include "app/account/register/ORVCompteLineOrder.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/records/ORVSortKey.h"

namespace {

// The place of a line's kind among the lines of one operation: its group
// title, its line, its split lines, its remainder.
std::uint8_t InnerPlace(ListDataType type)
{
    // The group title has the highest of the four types but must head its operation, so it becomes
    // 0; the other kinds keep their type as their place.
    return type == kListGroup ? 0 : type;
}

int CompareKeys(const std::string& a, const std::string& b, bool ascending)
{
    // std::string compares its bytes as unsigned values, as the keys are made.
    const int c = a.compare(b);
    return ascending ? c : -c;
}

}  // namespace

ORVCompteLineOrder::ORVCompteLineOrder(const OperationCompareData& data) : mData(data) {}

std::size_t ORVCompteLineOrder::OperationEntry(std::uint32_t id, const Operation* op)
{
    // The entry number is the size of mKeys before the push below, which keeps the map and the
    // keys in step. A further line of the same operation returns here with no read and no new
    // keys, and its `op` is ignored.
    const auto [found, added] = mIndex.try_emplace(id, mKeys.size());
    if (!added)
        return found->second;
    Operation read;
    if (!op) {
        // An id the account no longer holds sorts as an empty record.
        if (!ORVCompteStoreOf(*mData.compte).GetOperation(id, &read))
            read = Operation();
        op = &read;
    }
    const ORVCompteInterface& compte = ORVCompteInterfaceOf(*mData.compte);
    Keys keys;
    ORVSortKey key;
    Operation::sAddSortKey(compte, *op, mData.classement1, key);
    keys.first = key.Bytes();
    key.Clear();
    Operation::sAddSortKey(compte, *op, mData.classement2, key);
    keys.second = key.Bytes();
    key.Clear();
    Operation::sAddSortKey(compte, *op, kClassementDate, key);
    keys.date = key.Bytes();
    keys.dataID = op->header.dataID;
    mKeys.push_back(std::move(keys));
    return found->second;
}

std::size_t ORVCompteLineOrder::Add(const ListDataItem& line, const Operation* op)
{
    Entry entry;
    entry.item = line;
    if (line.type < kListOperation || line.type > kListGroup) {
        entry.kind = line.type < kListOperation ? 0 : 2;
        entry.value = line.type;
    } else {
        entry.operation = OperationEntry(ORVLineOperation(line), op);
        entry.inner = InnerPlace(line.type);
        std::uint32_t value = 0;
        std::memcpy(&value, line.data.bytes, sizeof value);
        entry.value = value;
    }
    mLines.push_back(entry);
    return mLines.size() - 1;
}

void ORVCompteLineOrder::RankOperations()
{
    std::vector<std::size_t> operations(mKeys.size());
    std::iota(operations.begin(), operations.end(), std::size_t(0));
    std::stable_sort(operations.begin(), operations.end(), [this](std::size_t a, std::size_t b) {
        const Keys& ka = mKeys[a];
        const Keys& kb = mKeys[b];
        if (const int c = CompareKeys(ka.first, kb.first, mData.ascendant1))
            return c < 0;
        if (const int c = CompareKeys(ka.second, kb.second, mData.ascendant2))
            return c < 0;
        // The date runs upwards even when both chosen keys run downwards; the data ID then settles
        // what is left.
        if (const int c = CompareKeys(ka.date, kb.date, true))
            return c < 0;
        return ka.dataID < kb.dataID;
    });
    // Turns the sorted list into a lookup by operation: a sorted list of 2, 0, 1 gives mRanks {1,
    // 2, 0}.
    mRanks.assign(mKeys.size(), 0);
    for (std::size_t rank = 0; rank < operations.size(); ++rank)
        mRanks[operations[rank]] = rank;
}

std::vector<std::size_t> ORVCompteLineOrder::Order()
{
    RankOperations();
    std::vector<std::size_t> order(mLines.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Entry& ea = mLines[a];
        const Entry& eb = mLines[b];
        if (ea.kind != eb.kind)
            return ea.kind < eb.kind;
        // Lines of invalid type have no operation, so they must leave the comparison before mRanks
        // is read.
        if (ea.kind != 1)
            return ea.value < eb.value;
        const std::size_t ra = mRanks[ea.operation];
        const std::size_t rb = mRanks[eb.operation];
        if (ra != rb)
            return ra < rb;
        if (ea.inner != eb.inner)
            return ea.inner < eb.inner;
        return ea.value < eb.value;
    });
    return order;
}

std::size_t ORVCompteLineOrder::OperationRank(std::size_t entry) const
{
    const Entry& e = mLines[entry];
    // Before the first Order mRanks is empty, and the bound makes the answer 0 instead of a read
    // past its end.
    return e.kind == 1 && e.operation < mRanks.size() ? mRanks[e.operation] : 0;
}

void ORVCompteLineOrder::SortedLines(std::vector<ListDataItem>& out)
{
    out.clear();
    out.reserve(mLines.size());
    for (const std::size_t entry : Order())
        out.push_back(mLines[entry].item);
}

void ORVCompteLineOrder::SortInto(CPArray_T<ListDataItem, CPBroadcastArray>& lines)
{
    std::vector<ListDataItem> sorted;
    SortedLines(sorted);
    ORVReplaceLines(lines, sorted);
}

void ORVReplaceLines(CPArray_T<ListDataItem, CPBroadcastArray>& lines, const std::vector<ListDataItem>& items)
{
    lines.Clear();
    // With no items the array just stays cleared.
    if (!items.empty())
        lines.LoadItems(static_cast<unsigned int>(items.size()), items.data());
}
