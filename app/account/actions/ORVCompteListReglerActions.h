#pragma once
// The register actions that change the state of the selected operations:
// settling (paid on a date, with a mode and a reference, for one operation
// possibly for another amount or as a down payment, with a payment file and
// payment e-mails), reconciling, deleting (operations with their split
// lines and transfer counterparts, and split lines), and turning operations
// into transfers to another account.

#include "app/account/actions/ORVCompteListAction.h"

class ORVCompteListReglerAction : public ORVCompteListAction {
public:
    explicit ORVCompteListReglerAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

class ORVCompteListPointerAction : public ORVCompteListAction {
public:
    explicit ORVCompteListPointerAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

class ORVCompteListDeleteAction : public ORVCompteListAction {
public:
    explicit ORVCompteListDeleteAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

class ORVCompteListVirementAction : public ORVCompteListAction {
public:
    // The same-sign choice opens ticked when the option key is held now.
    explicit ORVCompteListVirementAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;

private:
    bool mSameSign;
};

// The VAT of an amount paid: `op` takes `amount` as its amount and, when
// its VAT rate is one of the account's, the VAT included in it at that rate
// (rounded to the group's decimals); otherwise its VAT amount stays.
void ORVSetPaidAmount(ORVCompte& compte, Operation& op, double amount);

// Whether the split lines of the stored operation `op` may change (a locked
// operation keeps its split totals); a refusal with `alert` is shown.
bool ORVCanChangeSousOperations(ORVCompteAction& action, const Operation& op, bool alert);
