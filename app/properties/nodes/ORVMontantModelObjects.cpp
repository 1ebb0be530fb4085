/*
 * Answers amount queries from values copied into the node's own base at construction. A node's
 * switch picks the amount or computes a total, and ORVPutAmountInCell delivers it through the
 * caller's cell. The two-level node also hands out its halves as further nodes, through the
 * overload that takes an object pointer.
 */
#include "app/properties/nodes/ORVMontantModelObjects.h"

bool ORVPutAmountInCell(double amount, long& value)
{
    double* out = CPModelCellAddress<double>(value);
    if (!out)
        return false;
    *out = amount;
    return true;
}

// Passes on the plain type code; the constructor that takes a type lets derived nodes, such as the
// treasury date, reuse these amounts under their own code.
ORVMontantPrevEngPointe::ORVMontantPrevEngPointe(CPModelObject* parent, const MontantSet& amounts)
    : ORVMontantPrevEngPointe(parent, kORVMontantPrevEngPointeType, amounts)
{
}

ORVMontantPrevEngPointe::ORVMontantPrevEngPointe(CPModelObject* parent, unsigned int type, const MontantSet& amounts)
    : CPTempModelObject(parent, type), MontantSet(amounts)
{
}

bool ORVMontantPrevEngPointe::GetObjectProperty(unsigned int property, long& value)
{
    switch (property) {
        case kORVPrevuProperty: return ORVPutAmountInCell(prevu, value);
        case kORVEngageProperty: return ORVPutAmountInCell(engage, value);
        case kORVPointeProperty: return ORVPutAmountInCell(pointe, value);
        // The sum is computed at each read, so a part changed by a derived node shows in the next
        // sum.
        case kORVPrevEngPointeSumProperty: return ORVPutAmountInCell(Total(), value);
        default: return false;
    }
}

ORVMontantDepRec::ORVMontantDepRec(CPModelObject* parent, const ExtMontant& amounts)
    : CPTempModelObject(parent, kORVMontantDepRecType), ExtMontant(amounts)
{
}

bool ORVMontantDepRec::GetObjectProperty(unsigned int property, long& value)
{
    switch (property) {
        case kORVDepenseProperty: return ORVPutAmountInCell(depense, value);
        case kORVRecetteProperty: return ORVPutAmountInCell(recette, value);
        // With a receipt of 50 and an expense of 80 this gives -30.
        case kORVDepRecTotalProperty: return ORVPutAmountInCell(static_cast<double>(*this), value);
        default: return false;
    }
}

ORVMontantDepRecPrevEngPointe::ORVMontantDepRecPrevEngPointe(CPModelObject* parent, const ExtMontantSet& amounts)
    : ORVMontantDepRecPrevEngPointe(parent, kORVMontantDepRecPrevEngPointeType, amounts)
{
}

ORVMontantDepRecPrevEngPointe::ORVMontantDepRecPrevEngPointe(CPModelObject* parent, unsigned int type,
                                                             const ExtMontantSet& amounts)
    : CPTempModelObject(parent, type), ExtMontantSet(amounts)
{
}

bool ORVMontantDepRecPrevEngPointe::GetObjectProperty(unsigned int property, long& value)
{
    if (property == kORVDepRecSetTotalProperty)
        return ORVPutAmountInCell(static_cast<double>(static_cast<const ExtMontantSet&>(*this)), value);
    return false;
}

bool ORVMontantDepRecPrevEngPointe::GetObjectProperty(unsigned int property, CPModelObject** out)
{
    // The new node has this one as parent but its own copy of three amounts. An unknown code
    // leaves out untouched.
    switch (property) {
        case kORVDepRecSetDepensesProperty: *out = new ORVMontantPrevEngPointe(this, depense); return true;
        case kORVDepRecSetRecettesProperty: *out = new ORVMontantPrevEngPointe(this, recette); return true;
        default: return false;
    }
}
