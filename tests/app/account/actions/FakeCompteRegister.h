#pragma once
// A register for the tests of the register actions: the lines of one
// account in an array and a selection of 0-based line positions, as the
// register's list view keeps them.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteRegister.h"
#include "app/records/ORVOperation.h"
#include "tests/framework/core/StringTestSupport.h"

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
    // Loads the lines and selects those of these operations.
    void SelectOperations(const std::vector<unsigned int>& operations)
    {
        Load();
        std::vector<ListDataItem> chosen;
        for (const unsigned int position : operations)
            chosen.push_back(OperationLine(position));
        Select(chosen);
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

    void AddReglement(double amount) override { reglements.push_back(amount); }
    ORVCompteListPrefs& GetPrefs() override { return prefs; }
    // Takes out the operation's line and the lines of its split lines.
    void Hide(unsigned int opPosition) override
    {
        hidden.push_back(opPosition);
        for (unsigned int index = lines.GetNumItems(); index >= 1; --index) {
            ListDataItem line;
            lines.GetArrayItem(index, &line);
            const ListDataType type = line.type;
            const unsigned int owner = type == kListOperation ? unsigned(line.data.op.op)
                                       : type == kListGroup   ? 0u
                                                              : unsigned(line.data.sousOp.op);
            if (owner == opPosition)
                lines.DeleteItem(index);
        }
    }
    // Answers `applyRecord` when the lines hold an operation or split line.
    bool GetApplyRecord(const CPArray_T<ListDataItem>& given, ApplyRecord* record) override
    {
        applyRecordLines.push_back(Copy(given));
        for (const ListDataItem& line : applyRecordLines.back()) {
            const ListDataType type = line.type;
            if (type == kListOperation || type == kListSousOperation) {
                *record = applyRecord;
                return true;
            }
        }
        return false;
    }

    // A payment-file call: which one, with what.
    struct PaymentFileCall {
        std::uint8_t kind = 0;
        CPFileSpec file;
        std::vector<ListDataItem> lines;
        std::string reference;
        CPDate date = 0;
        CPDate dueDate = 0;
        std::uint8_t sequence = 0;
    };
    // The check: the lines and kind it was given; it accepts when
    // `checkAccepts` and there is at least one line (as a SEPA file needs
    // one payment).
    bool CheckForTeletransmission(const CPArray_T<ListDataItem>& given, std::uint8_t kind, bool alert) override
    {
        checks.push_back({kind, CPFileSpec(), Copy(given), std::string(), 0, 0, 0});
        checkAlerts.push_back(alert);
        return checkAccepts && given.GetNumItems() > 0;
    }
    bool GenerateVirementsFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& given,
                               const unsigned char* reference, CPDate date) override
    {
        files.push_back({1, file, Copy(given), Text(reference), date, 0, 0});
        return filesWritten;
    }
    bool GeneratePrelevementsFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& given,
                                  const unsigned char* reference, CPDate date, std::uint8_t sequence) override
    {
        files.push_back({2, file, Copy(given), Text(reference), date, 0, sequence});
        return filesWritten;
    }
    bool GenerateLCRFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& given, const unsigned char* reference,
                         CPDate date, CPDate dueDate) override
    {
        files.push_back({3, file, Copy(given), Text(reference), date, dueDate, 0});
        return filesWritten;
    }
    bool DisplaySendReglementsEmailsDialog(const CPArray_T<ListDataItem>& given) override
    {
        emails.push_back(Copy(given));
        return true;
    }

    static std::vector<ListDataItem> Copy(const CPArray_T<ListDataItem>& given)
    {
        std::vector<ListDataItem> copy;
        for (unsigned int index = 1; index <= given.GetNumItems(); ++index) {
            ListDataItem line;
            given.GetArrayItem(index, &line);
            copy.push_back(line);
        }
        return copy;
    }
    static std::string Text(const unsigned char* text)
    {
        return text ? Bytes(text) : std::string();
    }

    std::vector<double> reglements;
    ORVCompteListPrefs prefs;
    std::vector<unsigned int> hidden;
    ApplyRecord applyRecord;
    std::vector<std::vector<ListDataItem>> applyRecordLines;
    bool checkAccepts = true;
    bool filesWritten = true;
    std::vector<PaymentFileCall> checks;
    std::vector<bool> checkAlerts;
    std::vector<PaymentFileCall> files;
    std::vector<std::vector<ListDataItem>> emails;

    // (end of settling)

    // Deposits and payment files -------------------------------------------------

    // Answers `remiseModel`; an empty one cancels. Each call is counted.
    bool GetRemiseFileSpec(CPFileSpec* model) override
    {
        ++remiseModelChoices;
        if (remiseModel.IsEmpty())
            return false;
        *model = remiseModel;
        return true;
    }

    CPFileSpec remiseModel;
    int remiseModelChoices = 0;

    // (end of deposits)

    // Grouping, down payments and instalments ----------------------------------

    void SelectOneLine(std::int64_t position) override
    {
        selection.clear();
        SelectLine(position, true);
    }
    // Counts the calls: the fake has nothing to scroll.
    void ShowSelection() override { ++selectionsShown; }

    int selectionsShown = 0;

    // (end of grouping)

    // Display, predefined and automatic operations, cheques ---------------------

    // Inserts the operation's line before the first line of a later
    // operation (the account's order), unfolded when asked.
    void Show(unsigned int opPosition, bool unfold) override
    {
        unsigned int line = 0;
        Operation op;
        if (FindOperation(opPosition, &line) || !mCompte->GetOperation(opPosition, &op))
            return;
        unsigned int at = lines.GetNumItems() + 1;
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            ListDataItem each;
            lines.GetArrayItem(index, &each);
            const ListDataType type = each.type;
            if (type == kListOperation && unsigned(each.data.op.op) > opPosition) {
                at = index;
                break;
            }
        }
        lines.InsertItem(at, OperationLine(opPosition));
        if (unfold)
            ExtendOperation(at, true);
    }
    bool FindOperation(unsigned int opPosition, unsigned int* line) override
    {
        return FindLine(kListOperation, opPosition, line);
    }
    bool FindGroup(unsigned int group, unsigned int* line) override { return FindLine(kListGroup, group, line); }
    void ExtendOperation(unsigned int line, bool unfold) override
    {
        ListDataItem item;
        if (!GetListItem(line, &item) || item.type != kListOperation)
            return;
        const unsigned int opPosition = item.data.op.op;
        while (line < lines.GetNumItems()) {
            ListDataItem next;
            lines.GetArrayItem(line + 1, &next);
            const ListDataType type = next.type;
            if (type != kListSousOperation && type != kListRemainder)
                break;
            lines.DeleteItem(line + 1);
        }
        item.data.op.extended = unfold;
        lines.SetArrayItem(line, item);
        Operation op;
        if (!unfold || !mCompte->GetOperation(opPosition, &op))
            return;
        unsigned int at = line;
        SousOperation sousOp;
        unsigned int linePosition = 0;
        std::vector<unsigned int> linePositions;
        for (bool more = mCompte->GetFirstSousOperation(op, &sousOp, &linePosition); more;
             more = mCompte->GetNextSousOperation(op, &sousOp, &linePosition))
            linePositions.push_back(linePosition);
        for (const unsigned int position : linePositions)
            lines.InsertItem(++at, SousOperationLine(opPosition, position));
        const double rest = double(op.montant) - double(op.montantSousOp);
        const double restTva = double(op.montantTva) - double(op.montantTvaSousOp);
        if (!linePositions.empty() && (rest >= 0.0001 || rest <= -0.0001 || restTva >= 0.0001 || restTva <= -0.0001))
            lines.InsertItem(++at, RemainderLine(opPosition));
    }
    void ExtendOperations(bool unfold) override
    {
        for (unsigned int index = lines.GetNumItems(); index >= 1; --index) {
            ListDataItem line;
            lines.GetArrayItem(index, &line);
            const ListDataType type = line.type;
            if (type == kListOperation)
                ExtendOperation(index, unfold);
        }
    }
    // A collapsed group's lines wait in `folded` under its number.
    bool CollapseGroup(unsigned int line, bool remember) override
    {
        ListDataItem title;
        if (!GetListItem(line, &title) || title.type != kListGroup)
            return false;
        const unsigned int group = title.data.op.op;
        if (remember && collapsedGroups.contains(group))
            return false;
        std::vector<ListDataItem>& stash = Folded(group);
        while (line < lines.GetNumItems()) {
            ListDataItem next;
            lines.GetArrayItem(line + 1, &next);
            if (next.type == kListGroup)
                break;
            stash.push_back(next);
            lines.DeleteItem(line + 1);
        }
        if (remember)
            collapsedGroups.insert(group);
        return true;
    }
    bool ExpandGroup(unsigned int line, bool remember) override
    {
        ListDataItem title;
        if (!GetListItem(line, &title) || title.type != kListGroup)
            return false;
        const unsigned int group = title.data.op.op;
        if (remember && !collapsedGroups.contains(group))
            return false;
        std::vector<ListDataItem>& stash = Folded(group);
        for (const ListDataItem& each : stash)
            lines.InsertItem(++line, each);
        stash.clear();
        if (remember)
            collapsedGroups.erase(group);
        return true;
    }
    // The title lines stay where they are: the setting is kept and each call
    // recorded.
    bool ShowGroups(bool show) override
    {
        showGroupsCalls.push_back(show);
        const bool previous = groupsShown;
        groupsShown = show;
        return previous;
    }
    void SetUserSelection(const CPArray_T<ListDataItem>& items) override
    {
        ++userSelections;
        selection.clear();
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            ListDataItem line;
            lines.GetArrayItem(index, &line);
            for (unsigned int each = 1; each <= items.GetNumItems(); ++each) {
                ListDataItem item;
                items.GetArrayItem(each, &item);
                if (ListDataItem::sEqualItems(line, item, 0, nullptr))
                    selection.insert(std::int64_t(index) - 1);
            }
        }
    }
    bool GetFirstSelectedLine(std::int64_t* index) override
    {
        if (selection.empty())
            return false;
        *index = *selection.begin();
        return true;
    }
    bool GetListItem(unsigned int line, ListDataItem* item) override
    {
        if (line == 0 || line > lines.GetNumItems())
            return false;
        lines.GetArrayItem(line, item);
        return true;
    }

    bool FindLine(ListDataType type, unsigned int id, unsigned int* line) const
    {
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            ListDataItem each;
            lines.GetArrayItem(index, &each);
            if (each.type == type && unsigned(each.data.op.op) == id) {
                *line = index;
                return true;
            }
        }
        return false;
    }
    std::vector<ListDataItem>& Folded(unsigned int group)
    {
        for (auto& [number, stash] : folded)
            if (number == group)
                return stash;
        return folded.emplace_back(group, std::vector<ListDataItem>()).second;
    }

    bool groupsShown = true;
    std::vector<bool> showGroupsCalls;
    std::set<unsigned int> collapsedGroups;
    std::vector<std::pair<unsigned int, std::vector<ListDataItem>>> folded;
    int userSelections = 0;

    // (end of display)

    // Paste, drop, import, notes and enclosures ---------------------------------

    // (end of paste)

    CPBroadcastArray_T<ListDataItem> lines{5};
    std::set<std::int64_t> selection;

private:
    ORVCompte* mCompte;  // not owned
};
