/*
 * Converts month totals to and from the byte order of an encoding, and turns a module number into
 * module flags. One field table drives the conversions of the four record types, which a macro
 * stamps out; each conversion works in place on the record it is called on. The same table backs
 * the record layouts handed out at the end, so a change to it reaches both uses.
 */
#include "app/totals/ORVTotauxRecords.h"
#include "app/totals/ORVTotalsTables.h"

namespace {

// The four month totals share one layout, so one field table serves them.
constexpr ORVField kMonthTotalFields[] = {
    ORV_FIELD(CatTotalItem, month, kORVInteger),
    ORV_FIELD(CatTotalItem, year, kORVInteger),
    ORV_FIELD(CatTotalItem, categorie, kORVInteger),
    ORV_FIELD(CatTotalItem, montant, kORVDouble),
};
static_assert(ORVFieldsFit(kMonthTotalFields, sizeof(CatTotalItem)));

}  // namespace

// The conversions reach the fields through offsets taken from CatTotalItem, so a type passed here
// must match it field for field. The assertion compares sizes only; the header checks the offsets.
#define ORV_MONTH_TOTAL_CONVERSIONS(Record)                \
    static_assert(sizeof(Record) == sizeof(CatTotalItem)); \
    void Record::Encode(const CPDataEncoding& to)          \
    {                                                      \
        ORVEncodeFields(this, kMonthTotalFields, to);      \
    }                                                      \
    void Record::Decode(const CPDataEncoding& from)        \
    {                                                      \
        ORVDecodeFields(this, kMonthTotalFields, from);    \
    }                                                      \
    void Record::ByteSwap()                                \
    {                                                      \
        ORVByteSwapFields(this, kMonthTotalFields);        \
    }

ORV_MONTH_TOTAL_CONVERSIONS(CatTotalItem)
ORV_MONTH_TOTAL_CONVERSIONS(PosteTotalItem)
ORV_MONTH_TOTAL_CONVERSIONS(TiersTotalItem)
ORV_MONTH_TOTAL_CONVERSIONS(AffaireTotalItem)

#undef ORV_MONTH_TOTAL_CONVERSIONS

ORVTotauxModules ORVTotauxModulesOf(TotauxModule module)
{
    // All nine flags are cleared explicitly because the default constructor turns every one of
    // them on. An unknown number then leaves them all off.
    ORVTotauxModules modules(false, false, false, false, false, false, false, false, false);
    switch (module) {
        case kTotauxTresor: modules.tresor = true; break;
        case kTotauxCategories: modules.categories = true; break;
        case kTotauxFiltres: modules.filtres = true; break;
        case kTotauxTitres: modules.titres = true; break;
        case kTotauxPostes: modules.postes = true; break;
        case kTotauxTiers: modules.tiers = true; break;
        case kTotauxAffaires: modules.affaires = true; break;
        case kTotauxVentes: modules.ventes = true; break;
        case kTotauxDashboard: modules.dashboard = true; break;
        default: break;
    }
    return modules;
}

ORVRecordFieldTables ORVTotauxRecordsFieldTables()
{
    // Third party and deal totals have conversions above but no entry in this list.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(CatTotalItem, kMonthTotalFields),
        ORV_RECORD_TABLE(PosteTotalItem, kMonthTotalFields),
    };
    return kTables;
}
