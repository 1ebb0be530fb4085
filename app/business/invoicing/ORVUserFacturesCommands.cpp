// The invoices module's commands that change its documents: each posts an
// undoable action to the module's action handler, which keeps the last one
// for the Undo command (11).

#include <memory>

#include "app/business/invoicing/ORVUserFacturesActions.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListView.h"

namespace {

enum : unsigned long {
    kFacturesCmdCopy = 13,
    kFacturesCmdPaste = 14,
    kFacturesCmdDelete = 15,
    kFacturesCmdImport = 500,
    kFacturesCmdExport = 501,
    kFacturesCmdNew = 6100,
    kFacturesCmdEdit = 6101,
    kFacturesCmdDuplicate = 6102,
    kFacturesCmdOpenDocument = 6105,   // to 6108: own kind, quote, delivery note, invoice
    kFacturesCmdPrintDocument = 6109,  // to 6112
    kFacturesCmdHide = 6115,
    kFacturesCmdDocumentsFolder = 6116,  // to 6119
    kFacturesCmdRelancesFolder = 6120,
    kFacturesCmdRelancer = 6125,
    kFacturesCmdSendByEmail = 6126,
    kFacturesCmdDivide = 6133,
    kFacturesCmdBook = 6135,
    kFacturesCmdSetEnclosure = 6151,
    kFacturesCmdShowEnclosure = 6152,
    kFacturesCmdOpenEnclosure = 6153,
    kFacturesCmdRemoveEnclosure = 6154,
    kFacturesCmdNotesPopUp = 6155,
    kFacturesCmdShowNote = 6156,
    kFacturesCmdRemoveNote = 6157,
};

constexpr unsigned short kFacturesCmdOptionKey = 0x0800;
constexpr short kFacturesCmdTexts = 606;
constexpr short kFacturesCmdDeleteQuestion = 25;  // "Supprimer les factures, BL ou devis sélectionnés ?"

}  // namespace

bool ORVUserFactures::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    long first = 0;
    const bool selection = mListView && mListView->GetFirstSelectedLine(&first);
    switch (command) {
        case kFacturesCmdNew:
        case kFacturesCmdImport:
        case kFacturesCmdExport:
        case kFacturesCmdDocumentsFolder:
        case kFacturesCmdDocumentsFolder + 1:
        case kFacturesCmdDocumentsFolder + 2:
        case kFacturesCmdDocumentsFolder + 3:
        case kFacturesCmdRelancesFolder: *enabled = true; return true;
        case kFacturesCmdPaste: *enabled = CPScrapAvailable('TEXT'); return true;
        case kFacturesCmdOpenDocument:
        case kFacturesCmdOpenDocument + 1:
        case kFacturesCmdOpenDocument + 2:
        case kFacturesCmdOpenDocument + 3:
        case kFacturesCmdPrintDocument:
        case kFacturesCmdPrintDocument + 1:
        case kFacturesCmdPrintDocument + 2:
        case kFacturesCmdPrintDocument + 3:
        case kFacturesCmdRelancer:
        case kFacturesCmdSendByEmail: *enabled = selection; return true;
        case kFacturesCmdDivide: {
            // Exactly one line, of any kind.
            long next = first + 1;
            *enabled = selection && !mListView->GetNextSelectedLine(&next);
            return true;
        }
        case kFacturesCmdCopy:
        case kFacturesCmdDelete:
        case kFacturesCmdEdit:
        case kFacturesCmdDuplicate:
        case kFacturesCmdHide:
        case kFacturesCmdBook:
        case kFacturesCmdSetEnclosure:
        case kFacturesCmdShowEnclosure:
        case kFacturesCmdOpenEnclosure:
        case kFacturesCmdRemoveEnclosure:
        case kFacturesCmdNotesPopUp:
        case kFacturesCmdShowNote:
        case kFacturesCmdRemoveNote: *enabled = selection; return true;
        default: return ORVUserModule::GetCommandState(command, enabled, checked);
    }
}

bool ORVUserFactures::DoCommand(unsigned long command)
{
    switch (command) {
        case kFacturesCmdCopy: DoUserCopySelection(); return true;
        case kFacturesCmdPaste: DoUserPasteFactures(); return true;
        case kFacturesCmdImport: DoUserImport(); return true;
        case kFacturesCmdExport: DoUserExport(); return true;
        case kFacturesCmdDelete: DoUserDelete(); return true;
        case kFacturesCmdNew: DoUserAddFacture(); return true;
        case kFacturesCmdOpenDocument:
        case kFacturesCmdOpenDocument + 1:
        case kFacturesCmdOpenDocument + 2:
        case kFacturesCmdOpenDocument + 3:
            DoUserOpenPrintDoc(static_cast<EtatFacture>(command - kFacturesCmdOpenDocument), false);
            return true;
        case kFacturesCmdPrintDocument:
        case kFacturesCmdPrintDocument + 1:
        case kFacturesCmdPrintDocument + 2:
        case kFacturesCmdPrintDocument + 3:
            DoUserOpenPrintDoc(static_cast<EtatFacture>(command - kFacturesCmdPrintDocument), true);
            return true;
        case kFacturesCmdDocumentsFolder:
        case kFacturesCmdDocumentsFolder + 1:
        case kFacturesCmdDocumentsFolder + 2:
        case kFacturesCmdDocumentsFolder + 3:
            DoUserOpenDocFolder(static_cast<EtatFacture>(command - kFacturesCmdDocumentsFolder));
            return true;
        case kFacturesCmdRelancesFolder: DoUserOpenRelancesFolder(); return true;
        case kFacturesCmdRelancer: DoUserRelancer(); return true;
        case kFacturesCmdSendByEmail: DoUserSendByEmail(); return true;
        case kFacturesCmdEdit: DoUserEdit(); return true;
        case kFacturesCmdDuplicate: DoUserDuplicate(); return true;
        case kFacturesCmdHide: DoUserHide(); return true;
        case kFacturesCmdDivide: DoUserDivide(); return true;
        case kFacturesCmdBook: DoUserGenerateOperation(); return true;
        case kFacturesCmdSetEnclosure: DoUserSetEnclosure(); return true;
        case kFacturesCmdShowEnclosure: DoUserShowEnclosure(); return true;
        case kFacturesCmdOpenEnclosure: DoUserOpenEnclosure(); return true;
        case kFacturesCmdRemoveEnclosure: DoUserRemoveEnclosure(); return true;
        case kFacturesCmdNotesPopUp: DoUserNoteAction(); return true;
        case kFacturesCmdShowNote: DoUserShowNote(); return true;
        case kFacturesCmdRemoveNote: DoUserRemoveNote(); return true;
        default: return ORVUserModule::DoCommand(command);
    }
}

void ORVUserFactures::DoUserAddFacture()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesAddFactureAction>(*this));
}

void ORVUserFactures::DoUserEdit()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesEditFactureAction>(*this));
}

void ORVUserFactures::DoUserDuplicate()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesDuplicateAction>(*this));
}

void ORVUserFactures::DoUserDivide()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesDivideAction>(*this));
}

void ORVUserFactures::DoUserGenerateOperation()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesGenerateOperationAction>(*this));
}

void ORVUserFactures::DoUserHide()
{
    const bool inverted = (CPGetKeyModifiers() & kFacturesCmdOptionKey) != 0;
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesHideAction>(*this, inverted));
}

void ORVUserFactures::DoUserDelete()
{
    if (!CPConfirmDialog(kFacturesCmdTexts, kFacturesCmdDeleteQuestion))
        return;
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesDeleteAction>(*this));
}

void ORVUserFactures::DoUserShowNote()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesShowNoteAction>(*this));
}

void ORVUserFactures::DoUserRemoveNote()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesRemoveNoteAction>(*this));
}

void ORVUserFactures::DoUserSetEnclosure()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesSetEnclosureAction>(*this));
}

void ORVUserFactures::DoUserShowEnclosure()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesShowEnclosureAction>(*this));
}

void ORVUserFactures::DoUserOpenEnclosure()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesOpenEnclosureAction>(*this));
}

void ORVUserFactures::DoUserRemoveEnclosure()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesRemoveEnclosureAction>(*this));
}

void ORVUserFactures::DoUserNoteAction()
{
    switch (GetNotesPopUpAction()) {
        case 1: DoUserShowNote(); break;
        case 2: DoUserRemoveNote(); break;
        default: break;
    }
}
