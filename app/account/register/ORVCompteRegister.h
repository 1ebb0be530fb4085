#pragma once
// What the register's undoable actions need of the register: its account,
// its lines and the selection of its list view. The register and its view
// implement it; tests use a fake over an array of lines.

#include <cstdint>

#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVListItems.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/persistence/CPFileUtils.h"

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

    // Adds a settled operation's amount to the register's running total of
    // settled amounts.
    virtual void AddReglement(double amount) = 0;
    // The register's settings; the reconciliation dialog writes its date,
    // statement and hide option here.
    virtual ORVCompteListPrefs& GetPrefs() = 0;
    // Takes the operation's lines out of the register when they are shown;
    // the account keeps the operation.
    virtual void Hide(unsigned int opPosition) = 0;
    // Fills `record` from `lines`: each value from the first operation or
    // split line, each flag set when every line shares the value. False
    // when the lines hold no operation or split line.
    virtual bool GetApplyRecord(const CPArray_T<ListDataItem>& lines, ApplyRecord* record) = 0;
    // The payment files and e-mails of the operation lines of `lines` (kind:
    // 1 credit transfers, 2 direct debits, 3 bills of exchange; sequence of
    // a direct debit, 1 first to 4 one-off): the check shows the first
    // problem when `alert`; each writer answers whether the file was
    // written.
    virtual bool CheckForTeletransmission(const CPArray_T<ListDataItem>& lines, std::uint8_t kind, bool alert) = 0;
    virtual bool GenerateVirementsFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                                       const unsigned char* reference, CPDate date) = 0;
    virtual bool GeneratePrelevementsFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                                          const unsigned char* reference, CPDate date, std::uint8_t sequence) = 0;
    virtual bool GenerateLCRFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                                 const unsigned char* reference, CPDate date, CPDate dueDate) = 0;
    virtual bool DisplaySendReglementsEmailsDialog(const CPArray_T<ListDataItem>& lines) = 0;

    // (end of settling)

    // Deposits and payment files -------------------------------------------------

    // Lets the user choose the model of a deposit document (a file, or a
    // package folder); false when cancelled.
    virtual bool GetRemiseFileSpec(CPFileSpec* model) = 0;

    // (end of deposits)

    // Grouping, down payments and instalments ----------------------------------

    // Selects the line at 0-based `position` and deselects every other; a
    // position outside the lines leaves none selected.
    virtual void SelectOneLine(std::int64_t position) = 0;
    // Scrolls the list view so that the selection is in view.
    virtual void ShowSelection() = 0;

    // (end of grouping)

    // Display, predefined and automatic operations, cheques ---------------------

    // Puts the operation's line back, read from the account, when it is not
    // shown (`unfold`: with its split lines); the account is not changed.
    virtual void Show(unsigned int opPosition, bool unfold) = 0;
    // The 1-based place of the operation's line, or of the title line of a
    // group by its number; false, `line` untouched, when it is not shown.
    virtual bool FindOperation(unsigned int opPosition, unsigned int* line) = 0;
    virtual bool FindGroup(unsigned int group, unsigned int* line) = 0;
    // Folds the operation line at 1-based `line` (its split and remainder
    // lines go) and, with `unfold`, unfolds it again with the lines of its
    // split lines, then a remainder line when they do not add up to its
    // split totals. Only lines after `line` move.
    virtual void ExtendOperation(unsigned int line, bool unfold) = 0;
    // The same for every operation line.
    virtual void ExtendOperations(bool unfold) = 0;
    // Moves the lines of the group whose title is at 1-based `line` out of
    // the shown lines, up to the next title (collapse), or puts them back
    // after it (expand). With `remember` only a group in the other state is
    // changed, and its title and the saved group states keep the new state.
    // True when the group changed. Only lines after `line` move.
    virtual bool CollapseGroup(unsigned int line, bool remember) = 0;
    virtual bool ExpandGroup(unsigned int line, bool remember) = 0;
    // Inserts (true) or removes the group title lines; answers the setting
    // in force before.
    virtual bool ShowGroups(bool show) = 0;
    // Selects exactly the shown lines equal to one of `items` (same type and
    // identity); the others are deselected.
    virtual void SetUserSelection(const CPArray_T<ListDataItem>& items) = 0;
    // The 0-based place of the first selected line; false when none is.
    virtual bool GetFirstSelectedLine(std::int64_t* index) = 0;
    // Copies the line at 1-based `line`; false outside the lines.
    virtual bool GetListItem(unsigned int line, ListDataItem* item) = 0;

    // (end of display)

    // Paste, drop, import, notes and enclosures ---------------------------------

    // (end of paste)
};

// Switches the register's group titles on or off for one scope and puts
// back the setting in force before when the scope ends, however it ends.
class ORVStackShowGroups {
public:
    ORVStackShowGroups(ORVCompteRegister* list, bool show);
    // A failure to restore is kept for the user (CPKeepFailure), unless the
    // scope already ends on an exception; nothing is thrown.
    virtual ~ORVStackShowGroups();
    ORVStackShowGroups(const ORVStackShowGroups&) = delete;
    ORVStackShowGroups& operator=(const ORVStackShowGroups&) = delete;

private:
    ORVCompteRegister* mList;  // not owned
    bool mShown;
    int mExceptions;
};
