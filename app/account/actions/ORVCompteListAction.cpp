#include "app/account/actions/ORVCompteListAction.h"

#include <unordered_map>

#include "app/account/register/ORVCompteRegister.h"

namespace {

// What makes two register lines the same line (ListDataItem::sEqualItems):
// the type and, for a remainder line, its operation, for the others the
// value after the type. Lines of other types never match.
bool LineKey(const ListDataItem& line, std::uint64_t* key)
{
    const ListDataType type = line.type;
    OpRefnum value = 0;
    switch (type) {
        case kListOperation:
        case kListSousOperation:
        case kListGroup: value = line.data.sousOp.sousOp; break;
        case kListRemainder: value = line.data.sousOp.op; break;
        default: return false;
    }
    *key = (std::uint64_t(type) << 32) | std::uint64_t(value);
    return true;
}

}  // namespace

ORVCompteListAction::ORVCompteListAction(short undoList, short undoIndex, short redoList, short redoIndex,
                                         ORVCompteRegister& list, bool inverted)
    : ORVCompteAction(undoList, undoIndex, redoList, redoIndex, list.GetCompte()), mRegister(&list)
{
    if (inverted)
        list.GetInvertedSelection(mPositions);
    else
        list.GetSelection(mPositions);
    const CPBroadcastArray_T<ListDataItem>& lines = list.GetLines();
    const unsigned int count = lines.GetNumItems();
    for (unsigned int index = 1; index <= mPositions.GetNumItems(); ++index) {
        std::int64_t position = 0;
        mPositions.GetArrayItem(index, &position);
        // A view that reports a line the register does not hold captures
        // nothing for it.
        if (position < 0 || position >= std::int64_t(count))
            continue;
        ListDataItem line;
        lines.GetArrayItem(static_cast<unsigned int>(position + 1), &line);
        mLines.AddItem(line);
    }
}

bool ORVCompteListAction::UndoAction()
{
    const bool result = ORVCompteAction::UndoAction();
    mRegister->SelectAllLines(false);
    if (mLines.GetNumItems() == 0)
        return result;
    // Where each line is now, the first of equal lines winning, read in one
    // pass: a large register and a large selection stay linear.
    const CPBroadcastArray_T<ListDataItem>& lines = mRegister->GetLines();
    std::unordered_map<std::uint64_t, unsigned int> shown;
    shown.reserve(lines.GetNumItems());
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem line;
        lines.GetArrayItem(index, &line);
        std::uint64_t key = 0;
        if (LineKey(line, &key))
            shown.emplace(key, index);
    }
    for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem captured;
        mLines.GetArrayItem(index, &captured);
        std::uint64_t key = 0;
        if (!LineKey(captured, &key))
            continue;
        const auto found = shown.find(key);
        if (found != shown.end())
            mRegister->SelectLine(std::int64_t(found->second) - 1, true);
    }
    return result;
}
