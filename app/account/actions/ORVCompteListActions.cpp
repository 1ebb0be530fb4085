/*
 * Requests made on the register or the account become action objects here. Each factory method
 * builds one concrete action and returns it as a std::unique_ptr<CPAction>, so the caller owns it
 * and decides when to run it. Requests described by a kind alone go through the switch in
 * MakeListAction; those that carry more data have a method of their own, and the edit and adjust
 * methods take the account in place of the register. The methods use no member state, which lets
 * one shared instance serve the whole program.
 */
#include "app/account/actions/ORVCompteListActions.h"

#include "app/account/actions/ORVCompteListAddActions.h"
#include "app/account/actions/ORVCompteListApplyActions.h"
#include "app/account/actions/ORVCompteListDisplayActions.h"
#include "app/account/actions/ORVCompteListGrouperActions.h"
#include "app/account/actions/ORVCompteListImportActions.h"
#include "app/account/actions/ORVCompteListNoteActions.h"
#include "app/account/actions/ORVCompteListPredefinirActions.h"
#include "app/account/actions/ORVCompteListReglerActions.h"
#include "app/account/actions/ORVCompteListRemiserActions.h"
#include "app/account/actions/ORVCompteOperationActions.h"

namespace {

// The kind of payment file asked of the user first.
constexpr ORVTeletransmissionType kAskedTeletransmission = 0;

// Action is named by the caller and the argument types are deduced. A register passed as an lvalue
// is forwarded as a reference, so the action's constructor receives the caller's own register and
// not a copy. Action must derive from CPAction for the returned pointer to convert.
template <class Action, class... Args>
std::unique_ptr<CPAction> MakeOne(Args&&... args)
{
    return std::make_unique<Action>(std::forward<Args>(args)...);
}

}  // namespace

// Takes values already present in record, where kApplyDialog below is given just the register.
std::unique_ptr<CPAction> ORVCompteListActions::MakeApplyRecordAction(ORVCompteRegister& list,
                                                                      const ApplyRecord& record)
{
    return std::make_unique<ORVCompteListApplyRecordAction>(list, record);
}

// The moment of the call matters for actions built on ORVCompteListAction: their constructor
// captures the selected lines, so a selection changed between building and running the action does
// not change what was captured.
std::unique_ptr<CPAction> ORVCompteListActions::MakeListAction(ORVCompteListActionKind kind, ORVCompteRegister& list)
{
    using K = ORVCompteListActionKind;
    // There is no default label, so a compiler that warns about unhandled enumerators can point at
    // a kind added to the enum but not here.
    switch (kind) {
        case K::kApplyDialog: return MakeOne<ORVCompteListApplyDialogAction>(list);
        case K::kRegler: return MakeOne<ORVCompteListReglerAction>(list);
        case K::kPointer: return MakeOne<ORVCompteListPointerAction>(list);
        case K::kPaste: return MakeOne<ORVCompteListPasteAction>(list);
        case K::kDelete: return MakeOne<ORVCompteListDeleteAction>(list);
        case K::kDuplicate: return MakeOne<ORVCompteListDuplicateAction>(list);
        case K::kAjustTotal: return MakeOne<ORVCompteListAjustTotalAction>(list);
        case K::kGrouper: return MakeOne<ORVCompteListGrouperAction>(list);
        case K::kAcompte: return MakeOne<ORVCompteListAcompteAction>(list);
        case K::kEchelonnement: return MakeOne<ORVCompteListEchelonnementAction>(list);
        case K::kVirement: return MakeOne<ORVCompteListVirementAction>(list);
        case K::kPredefinir: return MakeOne<ORVCompteListPredefinirAction>(list);
        case K::kAutomatiser: return MakeOne<ORVCompteListAutomatiserAction>(list);
        case K::kRemiser: return MakeOne<ORVCompteListRemiserAction>(list);
        // The one kind whose action takes a second argument.
        case K::kTeletransmission: return MakeOne<ORVCompteListTeletransmissionAction>(list, kAskedTeletransmission);
        case K::kMasquerSelection: return MakeOne<ORVCompteListMasquerSelectionAction>(list);
        case K::kMasquerOthers: return MakeOne<ORVCompteListMasquerOthersAction>(list);
        case K::kDeployer: return MakeOne<ORVCompteListDeployerAction>(list);
        case K::kDeployerAll: return MakeOne<ORVCompteListDeployerAllAction>(list);
        case K::kContracter: return MakeOne<ORVCompteListContracterAction>(list);
        case K::kContracterAll: return MakeOne<ORVCompteListContracterAllAction>(list);
        case K::kExpandGroup: return MakeOne<ORVCompteListExpandGroupAction>(list);
        case K::kExpandAllGroups: return MakeOne<ORVCompteListExpandAllGroupsAction>(list);
        case K::kCollapseGroup: return MakeOne<ORVCompteListCollapseGroupAction>(list);
        case K::kCollapseAllGroups: return MakeOne<ORVCompteListCollapseAllGroupsAction>(list);
        case K::kFindOriginalMontant: return MakeOne<ORVCompteListFindOriginalMontantAction>(list);
        case K::kChequeAnnule: return MakeOne<ORVCompteListChequeAnnuleAction>(list);
        case K::kShowNote: return MakeOne<ORVCompteListShowNoteAction>(list);
        case K::kRemoveNote: return MakeOne<ORVCompteListRemoveNoteAction>(list);
        case K::kSetEnclosure: return MakeOne<ORVCompteListSetEnclosureAction>(list);
        case K::kShowEnclosure: return MakeOne<ORVCompteListShowEnclosureAction>(list);
        case K::kOpenEnclosure: return MakeOne<ORVCompteListOpenEnclosureAction>(list);
        case K::kRemoveEnclosure: return MakeOne<ORVCompteListRemoveEnclosureAction>(list);
    }
    // Reached only with a value that matches no case, such as a number cast to the enum. The
    // result is then null, so a caller that can pass one has to test it.
    return nullptr;
}

std::unique_ptr<CPAction> ORVCompteListActions::MakeAddOperationsAction(ORVCompteRegister& list, bool titres,
                                                                        short predefined)
{
    return std::make_unique<ORVCompteListAddOperationsAction>(list, titres, predefined);
}

std::unique_ptr<CPAction> ORVCompteListActions::MakeAddSsOperationAction(ORVCompteRegister& list, short predefined)
{
    return std::make_unique<ORVCompteListAddSsOperationAction>(list, predefined);
}

// The stream is forwarded as an lvalue: no copy is made here and it stays the caller's.
std::unique_ptr<CPAction> ORVCompteListActions::MakeDropAction(ORVCompteRegister& list, CPHandleStream& text)
{
    return std::make_unique<ORVCompteListDropAction>(list, text);
}

// The lines come from the caller as a list, separate from whatever the register has selected.
std::unique_ptr<CPAction> ORVCompteListActions::MakeMoveSousOpsAction(ORVCompteRegister& list,
                                                                      const CPArray_T<ListDataItem>& lines,
                                                                      unsigned int targetOperation)
{
    return std::make_unique<ORVCompteListMoveSousOpsAction>(list, lines, targetOperation);
}

std::unique_ptr<CPAction> ORVCompteListActions::MakeImportFileAction(ORVCompteRegister& list, const CPFileSpec& file,
                                                                     bool flag)
{
    return std::make_unique<ORVCompteListImportFileAction>(list, file, flag);
}

// The step pointer is passed on as it is, null included; what it points to stays with the caller.
std::unique_ptr<CPAction> ORVCompteListActions::MakeEditOperationAction(ORVCompte& compte, unsigned int opId,
                                                                        short* step)
{
    return std::make_unique<ORVCompteEditOperationAction>(compte, opId, step);
}

// The operation comes first and its split line second. Both are unsigned int, so swapping them
// would still compile.
std::unique_ptr<CPAction> ORVCompteListActions::MakeEditSsOperationAction(ORVCompte& compte, unsigned int opId,
                                                                          unsigned int sousOpId)
{
    return std::make_unique<ORVCompteEditSsOperationAction>(compte, opId, sousOpId);
}

// Only the account is passed, so no register selection is handed to this action or to the next
// one.
std::unique_ptr<CPAction> ORVCompteListActions::MakeAdjustDatesPointageAction(ORVCompte& compte)
{
    return std::make_unique<ORVCompteAdjustDatesPointageAction>(compte);
}

std::unique_ptr<CPAction> ORVCompteListActions::MakeAdjustOpPrevuesAction(ORVCompte& compte)
{
    return std::make_unique<ORVCompteAdjustOpPrevuesAction>(compte);
}

ORVCompteListActions& ORVGetCompteListActions()
{
    // Built on the first call, once even if several threads arrive together, and kept until the
    // program ends. Callers share it by reference and must not delete it.
    static ORVCompteListActions actions;
    return actions;
}
