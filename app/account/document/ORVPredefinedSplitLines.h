#pragma once
// Split lines made from the account's predefined split lines ('SPDF'), one
// at a time or a list of them under one operation, stored directly or
// through an undoable action.

#include <functional>
#include <memory>

#include "app/account/document/ORVOperationProviders.h"
#include "framework/core/CPCollections.h"

class ORVCompteSousOpRecorder;
class ORVCompteStore;
class ORVCompteStoring;
struct Operation;
struct SousOperation;

// What the lines take from their account beyond its store: the formulas
// and labels are evaluated with the operation's functions and variables in
// front of the account's own (which chain to the group's and show numbers
// as the group does), and a line is made and stored through the account.
class ORVPredefinedLinesAccount {
public:
    virtual ~ORVPredefinedLinesAccount() = default;

    // The amount of `formula` for a line of `op`, the line being made in
    // `line` (null when none); false when the formula fails.
    virtual bool EvaluateAmount(const unsigned char* formula, Operation& op, SousOperation* line, double* amount) = 0;
    // `label` with the variables of `op` and of `line` replaced.
    virtual void ReplaceVariables(unsigned char* label, Operation& op, SousOperation& line) = 0;
    // The VAT of `amount` at rate `tvaId`, as the account computes it.
    virtual double CalculateTVA(double amount, short tvaId, bool amountExcludesVat) = 0;
    // A line from predefined line `predId`, as the account makes it, and
    // its storing under the operation at `opPosition`.
    virtual bool MakeLine(short predId, Operation& op, SousOperation* line) = 0;
    virtual void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition) = 0;
};

// The lines' account made of its parts: the operation's and the line's
// providers in front of the account's (`providers`), its storing path, and
// the VAT and the making of one line as the account answers them.
class ORVPredefinedLinesOfParts final : public ORVPredefinedLinesAccount {
public:
    using VatAnswer = std::function<double(double amount, short tvaId, bool amountExcludesVat)>;
    using LineAnswer = std::function<bool(short predId, Operation& op, SousOperation* line)>;

    // `storing` is not owned, nor is anything `providers` points to.
    ORVPredefinedLinesOfParts(const ORVOperationProvidersAccount& providers, ORVCompteStoring& storing,
                              VatAnswer vat, LineAnswer makeLine);

    bool EvaluateAmount(const unsigned char* formula, Operation& op, SousOperation* line, double* amount) override;
    void ReplaceVariables(unsigned char* label, Operation& op, SousOperation& line) override;
    double CalculateTVA(double amount, short tvaId, bool amountExcludesVat) override;
    bool MakeLine(short predId, Operation& op, SousOperation* line) override;
    void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition) override;

private:
    ORVOperationProvidersAccount mProviders;
    ORVCompteStoring& mStoring;
    VatAnswer mVat;
    LineAnswer mMakeLine;
};

class ORVPredefinedSplitLines {
public:
    // `store` is not owned.
    ORVPredefinedSplitLines(ORVCompteStore& store, std::unique_ptr<ORVPredefinedLinesAccount> account);
    ~ORVPredefinedSplitLines();
    ORVPredefinedSplitLines(const ORVPredefinedSplitLines&) = delete;
    ORVPredefinedSplitLines& operator=(const ORVPredefinedSplitLines&) = delete;

    // A new split line for `op` filled from the predefined split line
    // `predId`: references taken from `op` where the record says so, the
    // budget month relative to `op`'s, the amount formula (asked of the user
    // when the record says so, again while the answer is empty) evaluated
    // and signed by the record's direction, its VAT and its label with
    // variables replaced. False, with `line` untouched, when there is no
    // such record, the question is cancelled or the formula fails (shown in
    // an alert).
    bool SousOpPredToSousOp(short predId, Operation& op, SousOperation* line);
    // Adds to the operation at `position` one split line per predefined
    // split line of `ids`, in order; one that cannot be made is passed over.
    // The operation is read again before each line, since every addition
    // changes it. True when at least one line was added. The second form
    // adds them through `recorder` (an undoable action), passing the flag
    // on.
    bool CreateListOfSousOps(unsigned int position, CPArray_T<short>& ids);
    bool CreateListOfSousOps(ORVCompteSousOpRecorder& recorder, unsigned int position, CPArray_T<short>& ids,
                             bool withOperationInAction);

private:
    ORVCompteStore& mStore;
    std::unique_ptr<ORVPredefinedLinesAccount> mAccount;
};
