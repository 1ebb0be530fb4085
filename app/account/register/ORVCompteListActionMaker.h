#pragma once
// The register's undoable actions live on the floor above the register; the
// register makes them through this maker, which the program installs.

#include <memory>

#include "app/records/ORVListItems.h"
#include "framework/core/CPCollections.h"

class CPAction;
class CPFileSpec;
class CPHandleStream;
class ORVCompte;
class ORVCompteRegister;

// The actions made on the register alone.
enum class ORVCompteListActionKind {
    kApplyDialog,        // asks which common fields to change on the selection
    kRegler,             // settles the selection
    kPointer,            // reconciles the selection
    kPaste,              // operations read from the clipboard text
    kDelete,             // the selected operations and split lines
    kDuplicate,
    kAjustTotal,         // an operation's amount becomes the sum of its split lines
    kGrouper,            // the selected operations become split lines of one
    kAcompte,            // down payment and balance
    kEchelonnement,      // instalments
    kVirement,           // transfers to another account
    kPredefinir,         // a predefined operation from the selection
    kAutomatiser,        // a scheduled operation from the selection
    kRemiser,            // bank deposit list
    kTeletransmission,   // payment file, its kind asked first
    kMasquerSelection,
    kMasquerOthers,
    kDeployer,
    kDeployerAll,
    kContracter,
    kContracterAll,
    kExpandGroup,
    kExpandAllGroups,
    kCollapseGroup,
    kCollapseAllGroups,
    kFindOriginalMontant,
    kChequeAnnule,
    kShowNote,
    kRemoveNote,
    kSetEnclosure,
    kShowEnclosure,
    kOpenEnclosure,
    kRemoveEnclosure,
};

class ORVCompteListActionMaker {
public:
    virtual ~ORVCompteListActionMaker() = default;

    // Applies the values of `record` whose flags are set to the selected
    // lines of `list`.
    virtual std::unique_ptr<CPAction> MakeApplyRecordAction(ORVCompteRegister& list, const ApplyRecord& record) = 0;
    virtual std::unique_ptr<CPAction> MakeListAction(ORVCompteListActionKind kind, ORVCompteRegister& list) = 0;
    // Operations entered in the operation dialog (securities operations
    // with `titres`), from a predefined operation when not 0.
    virtual std::unique_ptr<CPAction> MakeAddOperationsAction(ORVCompteRegister& list, bool titres,
                                                              short predefined) = 0;
    // Split lines added to the selected operation.
    virtual std::unique_ptr<CPAction> MakeAddSsOperationAction(ORVCompteRegister& list, short predefined) = 0;
    // Operations read from dropped text, or imported from a file.
    virtual std::unique_ptr<CPAction> MakeDropAction(ORVCompteRegister& list, CPHandleStream& text) = 0;
    virtual std::unique_ptr<CPAction> MakeImportFileAction(ORVCompteRegister& list, const CPFileSpec& file,
                                                           bool flag) = 0;
    // The split lines among `lines` moved to the operation at `targetOperation`.
    virtual std::unique_ptr<CPAction> MakeMoveSousOpsAction(ORVCompteRegister& list,
                                                            const CPArray_T<ListDataItem>& lines,
                                                            unsigned int targetOperation) = 0;
    // One operation in the operation dialog: `step` becomes 1 when the user
    // asks for the next operation, -1 for the previous one.
    virtual std::unique_ptr<CPAction> MakeEditOperationAction(ORVCompte& compte, unsigned int opId, short* step) = 0;
    virtual std::unique_ptr<CPAction> MakeEditSsOperationAction(ORVCompte& compte, unsigned int opId,
                                                                unsigned int sousOpId) = 0;
    virtual std::unique_ptr<CPAction> MakeAdjustDatesPointageAction(ORVCompte& compte) = 0;
    virtual std::unique_ptr<CPAction> MakeAdjustOpPrevuesAction(ORVCompte& compte) = 0;
};

// The installed maker (not owned), or null.
void ORVSetCompteListActionMaker(ORVCompteListActionMaker* maker);
ORVCompteListActionMaker* ORVGetCompteListActionMaker();
