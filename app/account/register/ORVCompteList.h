#pragma once
// The register of one account: its lines (operation, split-line, remainder
// and group-title lines as 10-byte ListDataItem records), the totals of the
// operations it shows by status and their VAT totals, its count of
// operations and whether every operation of the account is shown. It is
// the account's view in the register slot from its construction to its
// destruction.
//
// It selects one line at a time, and is the account's way to show an
// operation (ShowOperation) while it lives.
//
// It also keeps the copy of the lines that the payment notices were
// prepared from, which the notices' sending reads when the user sends.

#include <cstdint>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompteCallbacks.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVMontant.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"

class ORVCompte;

class ORVCompteList : public ORVCompteModule, public ORVCompteOperationView {
public:
    static constexpr short kModuleID = 1000;
    static constexpr unsigned int kModuleType = 'eLis';

    // Takes the account's register slot.
    explicit ORVCompteList(ORVCompte& compte);
    // Leaves the slot.
    ~ORVCompteList() override;

    ORVCompte& GetCompte() const { return *mCompte; }
    unsigned int GetModuleType() const override { return kModuleType; }

    // Rebuilds the lines from the account: each live operation in the
    // account's order as an operation line, unfolded when it has split
    // lines, followed by one line for each of its live split lines; then
    // the totals by status, the VAT totals and the count of those
    // operations, the view's refresh and 'CMOD' 2. No selection, sorting or
    // grouping is applied.
    void Preload() override;

    // Stores the count and broadcasts 'CMOD' 3, as every account view does;
    // every operation is shown exactly when the count is the account's
    // number of operations.
    void SetOperationsNbr(std::uint64_t count) override;
    virtual void SetTvaTotaux(const TvaMontant& totals);
    TvaMontant* GetTvaTotaux(TvaMontant* out) const;

    CPBroadcastArray_T<ListDataItem>& GetLines() { return mLines; }
    const CPBroadcastArray_T<ListDataItem>& GetLines() const { return mLines; }
    // Whether every operation of the account is shown.
    bool IsAllShown() const { return mAllShown; }

    // Selects the operation line of the operation at `position` and asks
    // the view to scroll to it. When the operation is stored but its line
    // is not shown, asks whether to show every operation and, on yes, shows
    // them all and looks again. False when no line can be selected; the
    // flag is not used.
    bool ShowOperation(unsigned int position, bool flag) override;
    // The selected line (1-based); 0 when none.
    unsigned int GetSelectedLine() const { return mSelectedLine; }

    // The lines the payment notices were prepared from; replaced by each
    // preparation.
    void SetReglementLines(const CPArray_T<ListDataItem>& lines);
    const CPArray_T<ListDataItem>& GetReglementLines() const { return mReglementLines; }

protected:
    void SetAllShown(bool shown) { mAllShown = shown; }
    // Called once the lines are rebuilt; the register's view redraws here.
    virtual void RefreshView() {}
    // Called when a line is selected to be shown; the view scrolls to it.
    virtual void ScrollToLine(unsigned int index) {}

private:
    // The index of the operation line of the operation at `position`; 0 when
    // it is not among the lines.
    unsigned int FindOperationLine(unsigned int position) const;

    ORVCompte* mCompte;  // the owner
    CPBroadcastArray_T<ListDataItem> mLines{5};
    TvaMontant mTvaTotaux;
    bool mAllShown = false;
    unsigned int mSelectedLine = 0;
    CPArray_T<ListDataItem> mReglementLines{5};
};
