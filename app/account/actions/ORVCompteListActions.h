/*
 * Declares the maker that turns register commands into undoable actions. It implements the
 * ORVCompteListActionMaker interface, and each call hands back its action in a unique_ptr, so the
 * caller owns the result. ORVGetCompteListActions gives access to the single instance.
 */
#pragma once
// The maker through which the register makes its undoable actions.

#include "app/account/register/ORVCompteListActionMaker.h"

class ORVCompteListActions : public ORVCompteListActionMaker {
public:
    std::unique_ptr<CPAction> MakeApplyRecordAction(ORVCompteRegister& list, const ApplyRecord& record) override;
    std::unique_ptr<CPAction> MakeListAction(ORVCompteListActionKind kind, ORVCompteRegister& list) override;
    // For the actions that add records, `predefined` is 0 when no predefined entry is to be
    // applied.
    std::unique_ptr<CPAction> MakeAddOperationsAction(ORVCompteRegister& list, bool titres, short predefined) override;
    std::unique_ptr<CPAction> MakeAddSsOperationAction(ORVCompteRegister& list, short predefined) override;
    std::unique_ptr<CPAction> MakeDropAction(ORVCompteRegister& list, CPHandleStream& text) override;
    std::unique_ptr<CPAction> MakeImportFileAction(ORVCompteRegister& list, const CPFileSpec& file,
                                                   bool flag) override;
    std::unique_ptr<CPAction> MakeMoveSousOpsAction(ORVCompteRegister& list, const CPArray_T<ListDataItem>& lines,
                                                    unsigned int targetOperation) override;
    // The editing and adjusting calls take the account itself, with record numbers where one
    // record is meant, so they depend on no register and no selected line.
    std::unique_ptr<CPAction> MakeEditOperationAction(ORVCompte& compte, unsigned int opId, short* step) override;
    std::unique_ptr<CPAction> MakeEditSsOperationAction(ORVCompte& compte, unsigned int opId,
                                                        unsigned int sousOpId) override;
    std::unique_ptr<CPAction> MakeAdjustDatesPointageAction(ORVCompte& compte) override;
    std::unique_ptr<CPAction> MakeAdjustOpPrevuesAction(ORVCompte& compte) override;
};

// The program's one maker.
ORVCompteListActions& ORVGetCompteListActions();
