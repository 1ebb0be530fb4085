/*
 * Builds a small tree of periods in which a year node makes month nodes on demand. The year keeps
 * a totals engine and the identifier of a category, filter or budget item; for a month it asks the
 * engine for the amounts and gives them to the new node. Month amounts are therefore fixed when
 * the node is made, except the budget figure, which is read from and written to the engine at each
 * call. The treasury date node stands apart and holds the amounts it was given.
 */
#include "app/properties/nodes/ORVPeriodModelObjects.h"

#include "app/totals/ORVTotaux.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The shared year code accepts all three kinds. Each derived year then narrows this to its own
// kind when it makes a month.
bool IsMonthKind(unsigned int type)
{
    return type == kORVBilanMonthType || type == kORVFiltresMonthType || type == kORVBudgetMonthType;
}

// A month is used as given, but one that does not fit its 16 bits would
// wrap into another month.
bool FitsMonth(unsigned int position)
{
    // Without this test 65537 would be cut to 1 and answer for the first month. Values such as 0
    // or 13 do pass and reach the engine unchanged.
    return position <= 0xFFFF;
}

}  // namespace

// Years ---------------------------------------------------------------------

ORVYearModelObject::ORVYearModelObject(CPModelObject* parent, unsigned int type, unsigned short year)
    : CPTempModelObject(parent, type), mYear(year)
{
}

unsigned char* ORVYearModelObject::GetObjectName(unsigned char* name)
{
    return CPLongToString(mYear, name);
}

// The index is the year number itself, such as 2004, not a place counted from 1 among the parent's
// years.
bool ORVYearModelObject::GetObjectIndex(unsigned int* index) const
{
    *index = mYear;
    return true;
}

bool ORVYearModelObject::GetSubModelCount(unsigned int type, unsigned int* count)
{
    if (!IsMonthKind(type))
        return false;
    *count = 12;
    return true;
}

bool ORVYearModelObject::GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out)
{
    if (!IsMonthKind(type))
        return false;
    unsigned char monthName[256];
    // Tries the twelve names in order and hands the number of the first match to the derived
    // class's GetSubModelByAbsolutePosition. A match on the fourth name asks for position 4, so a
    // search by name and one by place give the same month node.
    for (unsigned short month = 1; month <= 12; ++month) {
        CPGetMonthName(month, monthName);
        if (CPStrEqual(monthName, name, false))
            return GetSubModelByAbsolutePosition(type, month, out);
    }
    return false;
}

bool ORVYearModelObject::GetObjectProperty(unsigned int property, long& value)
{
    if (property != kORVYearProperty)
        return false;
    value = mYear;
    return true;
}

ORVBilanYearModelObject::ORVBilanYearModelObject(CPModelObject* parent, unsigned short year, CPResID categorie,
                                                 ORVTotaux* totaux)
    : ORVYearModelObject(parent, kORVBilanYearType, year), mTotaux(totaux), mCategorie(categorie)
{
}

bool ORVBilanYearModelObject::GetSubModelByAbsolutePosition(unsigned int type, unsigned int position,
                                                            CPModelObject** out)
{
    // A year made without an engine still answers its name, index and month count, but makes no
    // months.
    if (type != kORVBilanMonthType || !mTotaux || !FitsMonth(position))
        return false;
    const auto month = static_cast<unsigned short>(position);
    ExtMontantSet amounts;
    // The engine fills amounts for this category and month, and the new node copies them. A month
    // node made earlier keeps its old figures when the totals change; asking the year again gives
    // fresh ones.
    mTotaux->GetCategorieTotaux(mCategorie, month, GetYear(), &amounts);
    *out = new ORVBilanMonthModelObject(this, month, GetYear(), amounts);
    return true;
}

ORVFiltresYearModelObject::ORVFiltresYearModelObject(CPModelObject* parent, unsigned short year, CPResID filtre,
                                                     ORVTotaux* totaux)
    : ORVYearModelObject(parent, kORVFiltresYearType, year), mTotaux(totaux), mFiltre(filtre)
{
}

bool ORVFiltresYearModelObject::GetSubModelByAbsolutePosition(unsigned int type, unsigned int position,
                                                              CPModelObject** out)
{
    if (type != kORVFiltresMonthType || !mTotaux || !FitsMonth(position))
        return false;
    const auto month = static_cast<unsigned short>(position);
    ExtMontantSet amounts;
    // Same path as for a category, with the engine's filter query and the filter's identifier.
    mTotaux->GetFiltreMonthTotaux(mFiltre, month, GetYear(), &amounts);
    *out = new ORVFiltresMonthModelObject(this, month, GetYear(), amounts);
    return true;
}

ORVBudgetYearModelObject::ORVBudgetYearModelObject(CPModelObject* parent, unsigned short year, CPResID poste,
                                                   ORVTotaux* totaux)
    : ORVYearModelObject(parent, kORVBudgetYearType, year), mTotaux(totaux), mPoste(poste)
{
}

bool ORVBudgetYearModelObject::GetSubModelByAbsolutePosition(unsigned int type, unsigned int position,
                                                             CPModelObject** out)
{
    if (type != kORVBudgetMonthType || !mTotaux || !FitsMonth(position))
        return false;
    const auto month = static_cast<unsigned short>(position);
    ExtMontantSet amounts;
    // Unlike the other two kinds, the budget month is also given the item and the engine, because
    // it goes back to the engine for its budget value.
    mTotaux->GetPosteTotaux(mPoste, month, GetYear(), &amounts);
    *out = new ORVBudgetMonthModelObject(this, month, GetYear(), mPoste, mTotaux, amounts);
    return true;
}

// Months --------------------------------------------------------------------

ORVMonthModelObject::ORVMonthModelObject(CPModelObject* parent, unsigned int type, unsigned short month,
                                         unsigned short year, const ExtMontantSet& amounts)
    : ORVMontantDepRecPrevEngPointe(parent, type, amounts), mYear(year), mMonth(month)
{
}

unsigned char* ORVMonthModelObject::GetObjectName(unsigned char* name)
{
    return CPGetMonthName(mMonth, name);
}

// The month number equals the position the year was asked for, so it can be passed back to
// GetSubModelByAbsolutePosition.
bool ORVMonthModelObject::GetObjectIndex(unsigned int* index) const
{
    *index = mMonth;
    return true;
}

bool ORVMonthModelObject::GetObjectProperty(unsigned int property, long& value)
{
    // Year and month are put in the cell itself, while the amounts handled by the base go to the
    // double whose address the cell holds. A caller must prepare the cell according to the code it
    // asks for.
    switch (property) {
        case kORVYearProperty: value = mYear; return true;
        case kORVMonthProperty: value = mMonth; return true;
        default: return ORVMontantDepRecPrevEngPointe::GetObjectProperty(property, value);
    }
}

ORVBilanMonthModelObject::ORVBilanMonthModelObject(CPModelObject* parent, unsigned short month, unsigned short year,
                                                   const ExtMontantSet& amounts)
    : ORVMonthModelObject(parent, kORVBilanMonthType, month, year, amounts)
{
}

ORVFiltresMonthModelObject::ORVFiltresMonthModelObject(CPModelObject* parent, unsigned short month, unsigned short year,
                                                       const ExtMontantSet& amounts)
    : ORVMonthModelObject(parent, kORVFiltresMonthType, month, year, amounts)
{
}

ORVBudgetMonthModelObject::ORVBudgetMonthModelObject(CPModelObject* parent, unsigned short month, unsigned short year,
                                                     CPResID poste, ORVTotaux* totaux, const ExtMontantSet& amounts)
    : ORVMonthModelObject(parent, kORVBudgetMonthType, month, year, amounts), mPoste(poste), mTotaux(totaux)
{
}

bool ORVBudgetMonthModelObject::GetObjectProperty(unsigned int property, long& value)
{
    if (property != kORVBudgetProperty)
        return ORVMonthModelObject::GetObjectProperty(property, value);
    // The buffer is checked before the engine is asked, so a read that has nowhere to put its
    // answer costs no budget lookup.
    if (!mTotaux || !CPModelCellAddress<double>(value))
        return false;
    // Asked anew at each read, so a value just written with SetObjectProperty is looked up again,
    // while the node's other amounts stay as they were at construction.
    return ORVPutAmountInCell(mTotaux->GetBudgetValue(mPoste, GetMonth(), GetYear()), value);
}

bool ORVBudgetMonthModelObject::SetObjectProperty(unsigned int property, const long& value)
{
    const double* given = CPModelCellAddress<double>(value);
    // For a write the cell must hold the address of a double. Another code, no engine or no
    // address sends the call to the base class instead.
    if (property != kORVBudgetProperty || !mTotaux || !given)
        return ORVMonthModelObject::SetObjectProperty(property, value);
    mTotaux->SetBudgetValue(mPoste, GetMonth(), GetYear(), *given);
    return true;
}

// Treasury date -------------------------------------------------------------

ORVTresorDateModelObject::ORVTresorDateModelObject(CPModelObject* parent, CPDate date, const MontantSet& amounts)
    : ORVMontantPrevEngPointe(parent, kORVTresorDateType, amounts), mDate(date)
{
}

// The date value itself serves as the index.
bool ORVTresorDateModelObject::GetObjectIndex(unsigned int* index) const
{
    *index = mDate;
    return true;
}

bool ORVTresorDateModelObject::GetObjectProperty(unsigned int property, long& value)
{
    if (property != kORVDateProperty)
        return ORVMontantPrevEngPointe::GetObjectProperty(property, value);
    // The date goes straight into the cell, with no buffer needed, unlike the amounts answered by
    // the base.
    value = mDate;
    return true;
}
