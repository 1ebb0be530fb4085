/*
 * Opens the totals years of categories, budget items and filters, the filters of a filter sheet,
 * and the file, open state and document of a member account. The year methods come from one macro
 * that passes the node's engine and record identifier to shared helpers, which check the request
 * and then make the year node. Filter sheets make filter nodes over the same engine, so a request
 * can go from sheet to filter to year. Member accounts go through the current group, looked up at
 * each call.
 */
#include "app/properties/nodes/ORVResourceModelObjects.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/properties/nodes/ORVPeriodModelObjects.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Years run to 65535: a year is any unsigned 16-bit number.
constexpr unsigned int kYearsCount = 65535;

// The year a name spells in decimal digits; false for anything else.
bool ReadYear(const unsigned char* name, unsigned int* year)
{
    // The first byte is the length. Five digits hold any year up to 65535 and keep the sum at
    // 99999 or less, so it can't overflow; the upper limit itself is checked in YearNode.
    if (!name || name[0] == 0 || name[0] > 5)
        return false;
    unsigned int value = 0;
    for (unsigned int i = 1; i <= name[0]; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
        // "1998" goes 1, 19, 199, 1998. Leading zeros are accepted, so "0012" reads as 12.
        value = value * 10 + (name[i] - '0');
    }
    *year = value;
    return true;
}

// Callers test the result for null before using it.
ORVUserPreferences* CurrentGroup()
{
    return ORVUserPreferencesOf(gUserPrefs);
}

// Years of totals: years of kind `yearType` for the record `id`.

bool YearsCount(unsigned int type, unsigned int yearType, const ORVTotaux* totaux, unsigned int* count)
{
    // The count is the fixed upper limit and the engine is not read, so it says nothing about
    // which years have amounts.
    if (type != yearType || !totaux)
        return false;
    *count = kYearsCount;
    return true;
}

bool YearNode(CPModelObject* parent, unsigned int type, unsigned int yearType, ORVTotaux* totaux, CPResID id,
              unsigned int year, CPModelObject** out)
{
    // A year past 65535 would wrap into another year.
    if (type != yearType || !totaux || year > kYearsCount)
        return false;
    // The position is the year itself, not a rank: position 2003 opens 2003. The cast loses
    // nothing after the check above.
    const auto held = static_cast<unsigned short>(year);
    switch (yearType) {
        case kORVBilanYearType: *out = new ORVBilanYearModelObject(parent, held, id, totaux); return true;
        case kORVBudgetYearType: *out = new ORVBudgetYearModelObject(parent, held, id, totaux); return true;
        case kORVFiltresYearType: *out = new ORVFiltresYearModelObject(parent, held, id, totaux); return true;
        default: return false;
    }
}

// A name such as "70000" passes ReadYear but is refused by YearNode, which also checks the type
// and the engine.
bool YearNodeByName(CPModelObject* parent, unsigned int type, unsigned int yearType, ORVTotaux* totaux, CPResID id,
                    const unsigned char* name, CPModelObject** out)
{
    unsigned int year = 0;
    if (!ReadYear(name, &year))
        return false;
    return YearNode(parent, type, yearType, totaux, id, year, out);
}

}  // namespace

// The record identifier goes on unchecked, which is why a node of no record still opens years,
// with identifier 0.
#define ORV_YEAR_BRANCH(Class, yearType)                                                                     \
    bool Class::GetSubModelCount(unsigned int type, unsigned int* count)                                     \
    {                                                                                                        \
        return YearsCount(type, yearType, mTotaux, count);                                                   \
    }                                                                                                        \
    bool Class::GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) \
    {                                                                                                        \
        return YearNode(this, type, yearType, mTotaux, GetResourceID(), position, out);                      \
    }                                                                                                        \
    bool Class::GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out)               \
    {                                                                                                        \
        return YearNodeByName(this, type, yearType, mTotaux, GetResourceID(), name, out);                    \
    }

ORV_YEAR_BRANCH(ORVCategorieModelObject, kORVBilanYearType)
ORV_YEAR_BRANCH(ORVSubPosteModelObject, kORVBilanYearType)
ORV_YEAR_BRANCH(ORVPosteModelObject, kORVBudgetYearType)
ORV_YEAR_BRANCH(ORVFiltreModelObject, kORVFiltresYearType)

#undef ORV_YEAR_BRANCH

// Filters of a filter sheet -----------------------------------------------------

// Sheet 0 is the base sheet, which holds the filters of no other sheet; a
// sheet that is gone holds none.
static bool SheetHoldsFilters(CPResourceSet& sheets, CPResID sheet)
{
    // Identifier 0 must be let through before the set is asked, since it stands for no record.
    return sheet == 0 || sheets.ResourceExists(sheet);
}

bool ORVFiltresSetModelObject::GetSubModelCount(unsigned int type, unsigned int* count)
{
    if (type != kORVFiltreType || !SheetHoldsFilters(*CPResourceModelObject::mSet, mID))
        return false;
    // A negative count becomes 0 here; converted directly, -1 would become a huge unsigned number.
    const short filters = CPResourceModelObject::mSet->GetSubResourcesCount(mID);
    *count = filters > 0 ? static_cast<unsigned int>(filters) : 0;
    return true;
}

// The position must stay an unsigned int: a short would select the constructor that takes a record
// identifier. It isn't checked against the count, so a position past the end still returns true,
// with a node of no record.
bool ORVFiltresSetModelObject::GetSubModelByAbsolutePosition(unsigned int type, unsigned int position,
                                                             CPModelObject** out)
{
    if (type != kORVFiltreType || !SheetHoldsFilters(*CPResourceModelObject::mSet, mID))
        return false;
    *out = new ORVFiltreModelObject(this, mTotaux, CPResourceModelObject::mSet, mID, mFilters, position);
    return true;
}

// As with positions, true doesn't mean that a filter has this name: an unknown name gives a node
// of no record.
bool ORVFiltresSetModelObject::GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out)
{
    if (type != kORVFiltreType || !name || !SheetHoldsFilters(*CPResourceModelObject::mSet, mID))
        return false;
    *out = new ORVFiltreModelObject(this, mTotaux, CPResourceModelObject::mSet, mID, mFilters, name);
    return true;
}

// Member accounts ---------------------------------------------------------------

bool ORVCompteRefModelObject::GetObjectProperty(unsigned int property, long& value)
{
    ORVUserPreferences* group = CurrentGroup();
    if (group && RecordExists()) {
        // The group's interfaces find members by place, not identifier. The place is worked out at
        // each call, so it stays right when the set's order changes.
        const short place = CPResourceModelObject::mSet->GetResourceIndex(mID);
        if (property == kORVCompteFileProperty) {
            CPFileSpec file;
            auto* out = CPModelCellAddress<CPFileSpec>(value);
            // The cell brings in the caller's address, and the file is copied there only once
            // found. Otherwise the request falls through to the base class and the caller's file
            // is left as it was.
            if (out && ORVUserDocumentOf(*group).GetNthCompte(place, &file, false)) {
                *out = file;
                return true;
            }
        } else if (property == kORVCompteOpenProperty) {
            ORVGroupCompteInterface* compte = nullptr;
            // The conditional applies to the whole test: 1 needs both a successful call and a
            // non-null account. A closed member is a valid answer of 0, not a failure.
            value = ORVGroupMembersOf(*group).GetNthCompte(place, &compte, false) && compte ? 1 : 0;
            return true;
        }
    }
    return CPResourceModelObject::GetObjectProperty(property, value);
}

bool ORVCompteRefModelObject::GetObjectProperty(unsigned int property, CPModelObject** out)
{
    ORVUserPreferences* group = CurrentGroup();
    if (property != kORVCompteDocumentProperty || !group || !RecordExists())
        return CPResourceModelObject::GetObjectProperty(property, out);
    ORVGroupCompteInterface* compte = nullptr;
    // Unlike a missing group or record, which hands the request to the base class, a member that
    // isn't open ends it here with false and leaves the output unset.
    if (!ORVGroupMembersOf(*group).GetNthCompte(CPResourceModelObject::mSet->GetResourceIndex(mID), &compte, false) ||
        !compte)
        return false;
    *out = &compte->GetModelObject();
    return true;
}
