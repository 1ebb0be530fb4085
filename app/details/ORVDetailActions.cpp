/*
 * Runs note and enclosure work on the lines selected in a detail. The base constructor copies
 * those lines when the action is made, and each DoAction walks the copy through ForEachRecord,
 * which gives a lambda the account and the record's positions. A split position of 0 means the
 * operation itself, and the lambdas choose the matching account call from it. UndoAction hands the
 * same copied lines back to the list.
 */
#include "app/details/ORVDetailActions.h"

#include "app/account/actions/ORVCompteListNoteActions.h"
#include "app/account/document/ORVCompte.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailListView.h"
#include "framework/core/CPDialogs.h"
#include "framework/persistence/CPFileUtils.h"

#include <vector>

ORVDetailAction::ORVDetailAction(short undoList, short undoIndex, short redoList, short redoIndex, ORVDetail& detail)
    : CPAction(undoList, undoIndex, redoList, redoIndex), mDetail(detail)
{
    ORVDetailListView* list = detail.GetListView();
    if (!list)
        return;
    std::vector<long> rows;
    list->GetSelection(rows);
    for (long row : rows) {
        // List rows count from 0 and detail items from 1, so row 0 reads item 1. A row out of
        // range is left out of both arrays, which keeps entry n of one matched to entry n of the
        // other.
        if (row < 0 || static_cast<unsigned long>(row) >= detail.GetNbOfItems())
            continue;
        DetailItem line;
        detail.GetDetailItem(static_cast<unsigned int>(row + 1), &line);
        mSelection.AddItem(row);
        mLines.AddItem(line);
    }
}

bool ORVDetailAction::UndoAction()
{
    // The list is asked for again because the detail may have none by now; the undo still reports
    // success then.
    if (ORVDetailListView* list = mDetail.GetListView())
        list->SetUserSelection(mLines);
    return true;
}

template <typename Apply>
void ORVDetailAction::ForEachRecord(Apply apply)
{
    const unsigned int count = mLines.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        DetailItem line;
        mLines.GetArrayItem(i, &line);
        if (!line.compte)
            continue;
        // VAT lines match neither test and are passed over, although the delete command accepts
        // them.
        if (line.type == kORVDetailOperation)
            apply(*line.compte, line.opPosition, 0u);
        else if (line.type == kORVDetailSousOperation)
            apply(*line.compte, line.opPosition, line.sousOpPosition);
    }
}

namespace {

bool GetEnclosureOf(ORVCompte& compte, unsigned int op, unsigned int sousOp, CPFileSpec* file)
{
    if (sousOp == 0)
        return compte.GetEnclosure(op, file, false, nullptr, nullptr, -1);
    return compte.GetEnclosure(op, sousOp, file, false, nullptr, nullptr, -1);
}

}  // namespace

bool ORVDetailShowNoteAction::DoAction()
{
    ForEachRecord([](ORVCompte& compte, unsigned int op, unsigned int sousOp) {
        if (sousOp == 0)
            compte.EditNote(op);
        else
            compte.EditNote(op, sousOp);
    });
    return false;
}

bool ORVDetailRemoveNoteAction::DoAction()
{
    ForEachRecord([](ORVCompte& compte, unsigned int op, unsigned int sousOp) {
        // Asks first, so that ClearNote is called only for a record that has a note.
        if (sousOp == 0 ? compte.HasNote(op) : compte.HasNote(op, sousOp))
            compte.ClearNote(sousOp == 0 ? 'repo' : 'poss', op, sousOp);
    });
    return false;
}

bool ORVDetailSetEnclosureAction::DoAction()
{
    CPFileSpec chosen;
    // Asked once, before the loop, so every kept record gets the same file. Capturing it by
    // reference holds because ForEachRecord finishes with the lambda before this method returns.
    if (!CPStandardChooseFile(nullptr, nullptr, nullptr, 0, false, nullptr, &chosen, nullptr))
        return false;
    ForEachRecord([&chosen](ORVCompte& compte, unsigned int op, unsigned int sousOp) {
        if (sousOp == 0)
            compte.SetEnclosure(op, chosen);
        else
            compte.SetEnclosure(op, sousOp, chosen);
    });
    return false;
}

bool ORVDetailShowEnclosureAction::DoAction()
{
    ForEachRecord([](ORVCompte& compte, unsigned int op, unsigned int sousOp) {
        CPFileSpec file;
        if (GetEnclosureOf(compte, op, sousOp, &file))
            CPShowFile(file);
    });
    return false;
}

bool ORVDetailOpenEnclosureAction::DoAction()
{
    ForEachRecord([](ORVCompte& compte, unsigned int op, unsigned int sousOp) {
        CPFileSpec file;
        // Leaves the lambda only: the next kept line is still handled.
        if (!GetEnclosureOf(compte, op, sousOp, &file))
            return;
        if (ORVEnclosureIsRunnable(file))
            CPShowFile(file);
        else
            CPOpenFile(file, false, true);
    });
    return false;
}

bool ORVDetailRemoveEnclosureAction::DoAction()
{
    ForEachRecord([](ORVCompte& compte, unsigned int op, unsigned int sousOp) {
        if (sousOp == 0 ? compte.HasEnclosure(op) : compte.HasEnclosure(op, sousOp)) {
            if (sousOp == 0)
                compte.ClearEnclosure(op);
            else
                compte.ClearEnclosure(op, sousOp);
        }
    });
    return false;
}
