// The register's changes of single lines: an operation added or deleted,
// hidden or shown again, unfolded or folded, a group collapsed or expanded.

#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteList.h"

namespace {

constexpr double kRemainderTolerance = 0.0001;

bool IsSplitOrRemainder(ListDataType type)
{
    return type == kListSousOperation || type == kListRemainder;
}

bool Differs(double a, double b)
{
    const double d = a - b;
    return d >= kRemainderTolerance || d <= -kRemainderTolerance;
}

}  // namespace

// The lines of an unfolded operation: one per split line of the account,
// then a remainder line when they do not add up to the operation.
void ORVCompteList::AppendSplitLines(unsigned int opId, std::vector<ListDataItem>& out)
{
    Operation op;
    if (!mCompte->GetOperation(opId, &op) || op.sousOpsNbr <= 0)
        return;
    double sum = 0;
    double sumTva = 0;
    SousOperation sousOp;
    unsigned int position = 0;
    for (bool more = mCompte->GetFirstSousOperation(op, &sousOp, &position); more;
         more = mCompte->GetNextSousOperation(op, &sousOp, &position)) {
        ListDataItem line;
        line.type = kListSousOperation;
        line.data.sousOp.sousOp = position;
        line.data.sousOp.op = opId;
        out.push_back(line);
        sum += sousOp.montant;
        sumTva += sousOp.montantTva;
    }
    if (Differs(sum, op.montant) || Differs(sumTva, op.montantTva)) {
        ListDataItem remainder;
        remainder.type = kListRemainder;
        remainder.data.sousOp.sousOp = 0;
        remainder.data.sousOp.op = opId;
        out.push_back(remainder);
    }
}

unsigned int ORVCompteList::OperationLineAtOrAbove(unsigned int line) const
{
    if (line > mLines.GetNumItems())
        line = mLines.GetNumItems();
    for (; line >= 1; --line) {
        ListDataItem item;
        mLines.GetArrayItem(line, &item);
        if (item.type == kListOperation)
            return line;
    }
    return 0;
}

void ORVCompteList::ExtendOperation(unsigned int line, bool unfold)
{
    line = OperationLineAtOrAbove(line);
    if (line == 0)
        return;
    CPStackArrayLoad load(mLines);
    ListDataItem item;
    mLines.GetArrayItem(line, &item);
    if (item.data.op.extended) {
        while (line < mLines.GetNumItems()) {
            ListDataItem next;
            mLines.GetArrayItem(line + 1, &next);
            if (!IsSplitOrRemainder(next.type))
                break;
            mLines.DeleteItem(line + 1);
        }
    }
    item.data.op.extended = unfold;
    mLines.SetArrayItem(line, item);
    if (!unfold)
        return;
    std::vector<ListDataItem> split;
    AppendSplitLines(item.data.op.op, split);
    for (std::size_t i = 0; i < split.size(); ++i)
        mLines.InsertItem(line + 1 + static_cast<unsigned int>(i), split[i]);
}

void ORVCompteList::ExtendOperations(bool unfold)
{
    // One pass into a new array: inserting and deleting line by line would
    // move the whole array each time.
    std::vector<ListDataItem> rebuilt;
    rebuilt.reserve(mLines.GetNumItems());
    for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem item;
        mLines.GetArrayItem(index, &item);
        if (IsSplitOrRemainder(item.type))
            continue;
        if (item.type == kListOperation) {
            item.data.op.extended = unfold;
            rebuilt.push_back(item);
            if (unfold)
                AppendSplitLines(item.data.op.op, rebuilt);
            continue;
        }
        rebuilt.push_back(item);
    }
    CPStackArrayLoad load(mLines);
    ORVReplaceLines(mLines, rebuilt);
}

void ORVCompteList::AddOperation(std::uint32_t id, Operation& op)
{
    if (!FindOperation(id, nullptr)) {
        OperationCompareData data = GetCompareData();
        unsigned int line = 0;
        {
            CPStackArrayLoad load(mLines);
            mLines.InsertSortedItem(ORVOperationLine(id), &data, &ORVCompteList::sCompareItems, &line);
            TvaMontant tva = mTvaTotaux;
            tva.Add(op.montant - op.montantTva, op.montantTva);
            SetTvaTotaux(tva);
        }
        if (FindOperation(id, &line)) {
            SelectOneLine(std::int64_t(line) - 1);
            ShowSelection();
        }
    }
    ORVCompteModule::AddOperation(id, op);
}

void ORVCompteList::DeleteOperation(std::uint32_t id, Operation& op)
{
    {
        CPStackArrayLoad load(mLines);
        unsigned int line = 0;
        while (FindOperation(id, &line)) {
            ExtendOperation(line, false);
            mLines.DeleteItem(line);
            TvaMontant tva = mTvaTotaux;
            tva.Add(-(op.montant - op.montantTva), -op.montantTva);
            SetTvaTotaux(tva);
        }
    }
    ORVCompteModule::DeleteOperation(id, op);
}

void ORVCompteList::Hide(unsigned int opPosition)
{
    Operation op;
    if (!FindOperation(opPosition, nullptr) || !mCompte->GetOperation(opPosition, &op))
        return;
    DeleteOperation(opPosition, op);
    mShowAll = false;
}

void ORVCompteList::Show(unsigned int opPosition, bool unfold)
{
    Operation op;
    if (FindOperation(opPosition, nullptr) || !mCompte->GetOperation(opPosition, &op))
        return;
    AddOperation(opPosition, op);
    unsigned int line = 0;
    if (unfold && FindOperation(opPosition, &line))
        ExtendOperation(line, true);
}

// Groups ----------------------------------------------------------------------------

bool ORVCompteList::FindGroup(unsigned int group, unsigned int* line)
{
    ListDataItem title;
    title.type = kListGroup;
    title.data.op.op = group;
    unsigned int index = 0;
    if (!mLines.Search(title, nullptr, &ListDataItem::sEqualItems, &index))
        return false;
    if (line)
        *line = index;
    return true;
}

// The state of the group whose title is at `line`, for the first sort key.
void ORVCompteList::RecordGroupState(unsigned int line, bool extended)
{
    ListDataItem first;
    Operation op;
    if (line >= mLines.GetNumItems())
        return;
    mLines.GetArrayItem(line + 1, &first);
    if (first.type != kListOperation || !mCompte->GetOperation(first.data.op.op, &op))
        return;
    const ORVCompteListGroupPref state(mPrefs.classement1, op, extended);
    unsigned int index = 0;
    if (mGroupPrefs.Search(state, nullptr, &ORVCompteListGroupPref::sEqualItems, &index))
        mGroupPrefs.SetArrayItem(index, state);
    else
        mGroupPrefs.AddItem(state);
}

bool ORVCompteList::FindStoredGroup(const ListDataItem& title, unsigned int* stored, unsigned int* last) const
{
    if (!mCollapsedLines.Search(title, nullptr, &ListDataItem::sEqualItems, stored))
        return false;
    *last = *stored;
    while (*last < mCollapsedLines.GetNumItems()) {
        ListDataItem next;
        mCollapsedLines.GetArrayItem(*last + 1, &next);
        if (next.type == kListGroup)
            break;
        ++*last;
    }
    return true;
}

void ORVCompteList::SpliceLines(unsigned int after, unsigned int removed, const std::vector<ListDataItem>& inserted)
{
    std::vector<ListDataItem> tail(inserted);
    for (unsigned int index = after + removed + 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem each;
        mLines.GetArrayItem(index, &each);
        tail.push_back(each);
    }
    mLines.SetNumItems(after);
    if (!tail.empty())
        mLines.LoadItems(static_cast<unsigned int>(tail.size()), tail.data());
}

bool ORVCompteList::CollapseGroup(unsigned int line, bool remember)
{
    ListDataItem title;
    if (!GetListItem(line, &title) || title.type != kListGroup || (remember && !title.data.op.extended))
        return false;
    CPStackArrayLoad load(mLines);
    mCollapsedLines.AddItem(title);
    if (remember) {
        title.data.op.extended = 0;
        mLines.SetArrayItem(line, title);
        RecordGroupState(line, false);
    }
    unsigned int end = line;
    while (end < mLines.GetNumItems()) {
        ListDataItem next;
        mLines.GetArrayItem(end + 1, &next);
        if (next.type == kListGroup)
            break;
        mCollapsedLines.AddItem(next);
        ++end;
    }
    SpliceLines(line, end - line, {});
    return true;
}

bool ORVCompteList::ExpandGroup(unsigned int line, bool remember)
{
    ListDataItem title;
    if (!GetListItem(line, &title) || title.type != kListGroup || title.data.op.extended)
        return false;
    CPStackArrayLoad load(mLines);
    if (remember) {
        title.data.op.extended = 1;
        mLines.SetArrayItem(line, title);
    }
    unsigned int stored = 0;
    unsigned int end = 0;
    if (FindStoredGroup(title, &stored, &end)) {
        std::vector<ListDataItem> group;
        std::vector<ListDataItem> kept;
        for (unsigned int index = 1; index <= mCollapsedLines.GetNumItems(); ++index) {
            ListDataItem each;
            mCollapsedLines.GetArrayItem(index, &each);
            if (index > stored && index <= end)
                group.push_back(each);
            else if (index != stored)
                kept.push_back(each);
        }
        mCollapsedLines.Clear();
        if (!kept.empty())
            mCollapsedLines.LoadItems(static_cast<unsigned int>(kept.size()), kept.data());
        SpliceLines(line, 0, group);
    }
    if (remember)
        RecordGroupState(line, true);
    return true;
}

bool ORVCompteList::ShowGroups(bool show)
{
    const bool previous = mPrefs.displayGroups != 0;
    if (show && !previous)
        InsertGroups();
    else if (!show && previous)
        RemoveGroups();
    mPrefs.displayGroups = show;
    return previous;
}

void ORVCompteList::InsertGroups()
{
    // The group titles come with the grouping of the lines by their first
    // key; until then the register shows none.
    mCollapsedLines.Clear();
}

void ORVCompteList::RemoveGroups()
{
    std::vector<ListDataItem> rebuilt;
    rebuilt.reserve(mLines.GetNumItems());
    for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem item;
        mLines.GetArrayItem(index, &item);
        if (item.type != kListGroup) {
            rebuilt.push_back(item);
            continue;
        }
        unsigned int stored = 0;
        unsigned int last = 0;
        if (item.data.op.extended || !FindStoredGroup(item, &stored, &last))
            continue;
        for (unsigned int each = stored + 1; each <= last; ++each) {
            ListDataItem line;
            mCollapsedLines.GetArrayItem(each, &line);
            rebuilt.push_back(line);
        }
    }
    CPStackArrayLoad load(mLines);
    ORVReplaceLines(mLines, rebuilt);
    mCollapsedLines.Clear();
}

// What the register's actions reach through other floors -----------------------------

bool ORVCompteList::GetApplyRecord(const CPArray_T<ListDataItem>&, ApplyRecord*)
{
    return false;
}

bool ORVCompteList::CheckForTeletransmission(const CPArray_T<ListDataItem>&, std::uint8_t, bool)
{
    return false;
}

bool ORVCompteList::GenerateVirementsFile(const CPFileSpec&, const CPArray_T<ListDataItem>&, const unsigned char*,
                                          CPDate)
{
    return false;
}

bool ORVCompteList::GeneratePrelevementsFile(const CPFileSpec&, const CPArray_T<ListDataItem>&, const unsigned char*,
                                             CPDate, std::uint8_t)
{
    return false;
}

bool ORVCompteList::GenerateLCRFile(const CPFileSpec&, const CPArray_T<ListDataItem>&, const unsigned char*, CPDate,
                                    CPDate)
{
    return false;
}

bool ORVCompteList::DisplaySendReglementsEmailsDialog(const CPArray_T<ListDataItem>&)
{
    return false;
}

bool ORVCompteList::GetRemiseFileSpec(CPFileSpec*)
{
    return false;
}
