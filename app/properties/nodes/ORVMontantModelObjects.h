#pragma once
// Amount nodes of the object model: snapshots of amounts, read by property
// code. Each holds its own copy, taken when it is made, and never refers
// back to where the amounts came from; every write answers false. Amounts
// travel in the value cell as the address of the caller's double
// (CPModelCellOf); a read with no buffer answers false.

#include "app/records/ORVMontant.h"
#include "framework/core/CPModelObject.h"

inline constexpr unsigned int kORVMontantPrevEngPointeType = 'mPEP';
inline constexpr unsigned int kORVMontantDepRecType = 'mDR ';
inline constexpr unsigned int kORVMontantDepRecPrevEngPointeType = 'mDRP';

// Planned, committed and reconciled amounts, and their sum; the sum's code
// ends with the Mac Roman summation sign (0xB7).
inline constexpr unsigned int kORVPrevuProperty = 'pepP';
inline constexpr unsigned int kORVEngageProperty = 'pepE';
inline constexpr unsigned int kORVPointeProperty = 'pepT';
inline constexpr unsigned int kORVPrevEngPointeSumProperty = ('p' << 24) | ('e' << 16) | ('p' << 8) | 0xB7;

inline constexpr unsigned int kORVDepenseProperty = 'drDe';
inline constexpr unsigned int kORVRecetteProperty = 'drRe';
inline constexpr unsigned int kORVDepRecTotalProperty = 'drTo';

inline constexpr unsigned int kORVDepRecSetTotalProperty = 'drpT';
inline constexpr unsigned int kORVDepRecSetDepensesProperty = 'drpD';
inline constexpr unsigned int kORVDepRecSetRecettesProperty = 'drpR';

// Writes `amount` into the double the cell points to; false without one.
bool ORVPutAmountInCell(double amount, long& value);

class ORVMontantPrevEngPointe : public CPTempModelObject, public MontantSet {
public:
    ORVMontantPrevEngPointe(CPModelObject* parent, const MontantSet& amounts);
    ORVMontantPrevEngPointe(CPModelObject* parent, unsigned int type, const MontantSet& amounts);

    using CPModelObject::GetObjectProperty;
    // 'pepP', 'pepE', 'pepT' and the sum; nothing else, not even the
    // generic codes.
    bool GetObjectProperty(unsigned int property, long& value) override;
};

// A receipt and an expense, both magnitudes.
class ORVMontantDepRec : public CPTempModelObject, public ExtMontant {
public:
    ORVMontantDepRec(CPModelObject* parent, const ExtMontant& amounts);

    using CPModelObject::GetObjectProperty;
    // 'drDe', 'drRe' and 'drTo' (receipt minus expense).
    bool GetObjectProperty(unsigned int property, long& value) override;
};

// Expenses by status, then receipts by status.
class ORVMontantDepRecPrevEngPointe : public CPTempModelObject, public ExtMontantSet {
public:
    ORVMontantDepRecPrevEngPointe(CPModelObject* parent, const ExtMontantSet& amounts);
    ORVMontantDepRecPrevEngPointe(CPModelObject* parent, unsigned int type, const ExtMontantSet& amounts);

    // 'drpT': the sum of the six amounts.
    bool GetObjectProperty(unsigned int property, long& value) override;
    // 'drpD' and 'drpR': a new three-amount node (the caller's) holding a
    // copy of the expenses or of the receipts.
    bool GetObjectProperty(unsigned int property, CPModelObject** out) override;
};
