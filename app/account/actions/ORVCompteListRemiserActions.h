#pragma once
// The register's deposit command. Without the option key it deposits the
// selected receipts: the deposit is numbered, the planned operations are
// committed, a deposit document may be written from a model, the cheque
// numbers may go in front of the labels, and the operations are either
// gathered into one deposit operation whose split lines they become, or
// given the deposit number. With the option key it writes a payment file
// for the selected operations (credit transfers, direct debits or bills of
// exchange) and may settle them.

#include <cstdint>

#include "app/account/actions/ORVCompteListAction.h"
#include "app/account/actions/ORVPaymentFiles.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPDate.h"

class ORVCompte;

class ORVCompteListRemiserAction : public ORVCompteListAction {
public:
    explicit ORVCompteListRemiserAction(ORVCompteRegister& list);

    // What the deposit variables read while the document is written.
    struct DocContext {
        ORVCompte* compte = nullptr;
        ORVCompteRegister* list = nullptr;
        RemiseInfos infos;
        CPDate date = 0;
        double total = 0;
        const CPArray_T<ListDataItem>* lines = nullptr;
        long current = 0;  // the captured line the line variables read, 1-based; 0 before the first
    };

    // The deposit variables (string list 401, names compared without regard
    // to case or accents) for CPFindAndReplaceDocVariables, `context` a
    // DocContext; any other name is the account's (ORVCompte::
    // sCompteDocVariables).
    static bool sListDocVariables(unsigned char* name, unsigned char* value, void* context, unsigned long kind);

protected:
    bool RecordAction() override;
};

class ORVCompteListTeletransmissionAction : public ORVCompteListAction {
public:
    // With kind 0 the user chooses the kind at once; a cancel keeps 0.
    ORVCompteListTeletransmissionAction(ORVCompteRegister& list, ORVTeletransmissionType kind);

    ORVTeletransmissionType GetKind() const { return mKind; }

protected:
    bool RecordAction() override;

private:
    ORVTeletransmissionType mKind;
};
