// The group's preference blocks, display settings, open modules, extra
// budget values, reports and settings dialog.

#include "app/group/document/ORVGroupContext.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"

#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVGroupInvoices.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserPreferencesFacets.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/document/ORVUserReports.h"

namespace {

// Upper bounds for the registry lookups in GetUserBilan and GetUserTiers at the end of this file.
// Neither may exceed the length of the registry array it guards, so a new type means changing the
// array and the bound together.
constexpr TypeOfBilan kBilanTypes = 4;
constexpr TypeOfTiers kTiersTypes = 6;

// Items sort by year, then month.
std::int64_t CompareMonths(const PosteExtraItem& key, const PosteExtraItem& item, unsigned int, void*)
{
    // The year decides first: December 2023 against January 2024 gives -1 without the months being
    // looked at.
    if (key.year != item.year)
        return key.year < item.year ? -1 : 1;
    if (key.month != item.month)
        return key.month < item.month ? -1 : 1;
    // Only year and month count, so two items with different amounts for the same month compare as
    // equal. This is what lets SetBudgetExtra replace a month instead of storing it twice.
    return 0;
}

// The place of the item of that month: true with `exact` when there is one,
// else the place it goes (0 past the end).
unsigned int FindMonth(const CPArray_T<PosteExtraItem>& items, unsigned short month, unsigned short year, bool* exact)
{
    unsigned int position = 0;
    *exact = false;
    // The temporary item is only a search key; CompareMonths reads nothing but its month and year.
    // The search relies on the items already being in CompareMonths order.
    if (!items.FindSortedItem(PosteExtraItem(month, year), nullptr, &CompareMonths, &position, exact))
        return 0;
    // Positions start at 1, which leaves 0 free to mean past the end. With January and March 2024
    // stored, February gives 2 with exact false, March gives 2 with exact true, and April gives 0.
    return position;
}

}  // namespace

// Display settings

short ORVUserPreferences::GetDecimals() const
{
    return mHeader.display.decimales;
}

bool ORVUserPreferences::GetThousands() const
{
    // Any non-zero stored value reads as on, though SetThousands itself writes only 0 or 1. The
    // other on/off settings below work the same way.
    return mHeader.display.milliers != 0;
}

short ORVUserPreferences::GetTitresQtyDecimals() const
{
    return mHeader.display.titresQtyDecimals;
}

short ORVUserPreferences::GetResultsDecimals() const
{
    return mHeader.display.resultDecimals;
}

bool ORVUserPreferences::GetColumnsSep() const
{
    return mHeader.display.columnsSep != 0;
}

bool ORVUserPreferences::GetLinesSep() const
{
    return mHeader.display.linesSep != 0;
}

bool ORVUserPreferences::GetLinesListing() const
{
    return mHeader.display.linesListing != 0;
}

void ORVUserPreferences::SetDecimals(short decimals)
{
    // The value is stored before the broadcast, so a listener that asks the group for it gets the
    // new one. There is no test for an unchanged value: setting the same count again still
    // broadcasts.
    mHeader.display.decimales = decimals;
    BroadcastMessage(kORVUserMessage, kORVUserDecimalsChanged, &mHeader);
}

void ORVUserPreferences::SetThousands(bool thousands)
{
    mHeader.display.milliers = thousands ? 1 : 0;
    BroadcastMessage(kORVUserMessage, kORVUserThousandsChanged, &mHeader);
}

void ORVUserPreferences::SetTitresQtyDecimals(short decimals)
{
    mHeader.display.titresQtyDecimals = decimals;
    // The same message as SetDecimals and SetResultsDecimals send, with the same header as its
    // data. A listener can't tell which of the three counts changed and has to read them all
    // again.
    BroadcastMessage(kORVUserMessage, kORVUserDecimalsChanged, &mHeader);
}

void ORVUserPreferences::SetResultsDecimals(short decimals)
{
    mHeader.display.resultDecimals = decimals;
    BroadcastMessage(kORVUserMessage, kORVUserDecimalsChanged, &mHeader);
}

void ORVUserPreferences::SetColumnsSep(bool separators)
{
    mHeader.display.columnsSep = separators ? 1 : 0;
    // Here the message data points to the bool argument, not to the header as in the decimals and
    // thousands messages. The pointer dies when this setter returns, so a listener must copy the
    // value and not keep the address.
    BroadcastMessage(kORVUserMessage, kORVUserColumnsSepChanged, &separators);
}

void ORVUserPreferences::SetLinesSep(bool separators)
{
    mHeader.display.linesSep = separators ? 1 : 0;
    BroadcastMessage(kORVUserMessage, kORVUserLinesSepChanged, &separators);
}

void ORVUserPreferences::SetLinesListing(bool listing)
{
    mHeader.display.linesListing = listing ? 1 : 0;
    BroadcastMessage(kORVUserMessage, kORVUserLinesListingChanged, &listing);
}

// Preference blocks

#define ORV_DEFINE_BLOCK(Record)                              \
    Record* ORVUserPreferences::GetPrefs(Record* prefs) const \
    {                                                         \
        return mPrefs->Get(prefs);                            \
    }                                                         \
    void ORVUserPreferences::SetPrefs(const Record& prefs)    \
    {                                                         \
        mPrefs->Set(prefs);                                   \
    }
// Expands to one GetPrefs and SetPrefs pair per record of the list, each picked by overload on the
// record type. Records whose accessors are written by hand below with the same signatures, such as
// ORVGraphViewPrefs, must stay out of the list, or they would be defined twice.
ORV_USER_PREFERENCE_BLOCKS(ORV_DEFINE_BLOCK)
#undef ORV_DEFINE_BLOCK

ORVUserCalculTVAPrefs* ORVUserPreferences::GetCalculTVAPrefs(ORVUserCalculTVAPrefs* prefs) const
{
    return GetPrefs(prefs);
}

const ORVUserPrefsBlocks& ORVUserPreferences::GetBlocks() const
{
    return mPrefs->Blocks();
}

ORVUserPrefsBlocks& ORVUserPreferences::GetBlocks()
{
    return mPrefs->Blocks();
}

ORVGraphViewPrefs* ORVUserPreferences::GetPrefs(ORVGraphViewPrefs* prefs) const
{
    return mPrefs->Get(prefs);
}

void ORVUserPreferences::SetPrefs(const ORVGraphViewPrefs& prefs)
{
    mPrefs->Set(prefs);
}

// The type is not passed on: asking for type 0 or type 3 reads the same record, and the matching
// SetPrefs changes it for all of them.
ORVCompteBilanPrefs* ORVUserPreferences::GetPrefs(TypeOfBilan, ORVCompteBilanPrefs* prefs) const
{
    return mPrefs->GetBilan(prefs);
}

void ORVUserPreferences::SetPrefs(TypeOfBilan, const ORVCompteBilanPrefs& prefs)
{
    mPrefs->SetBilan(prefs);
}

void ORVUserPreferences::SetPrefs(ORVUserAutoEntActivitePrefs& prefs, bool update)
{
    // A copy, not a reference: Blocks() gives access to the live block, and after the Set below a
    // reference would show the new values, leaving the services nothing to compare.
    const ORVUserAutoEntActivitePrefs previous = mPrefs->Blocks().autoEntActivite;
    mPrefs->Set(static_cast<const ORVUserAutoEntActivitePrefs&>(prefs));
    if (!update)
        return;
    // The new block is already stored at this point. Without services the setting is kept all the
    // same and only the update of the activity lists is skipped.
    if (ORVUserServices* services = Context().Services())
        services->UpdateActiviteLists(*this, previous, prefs);
}

bool ORVUserPreferences::GetPrefs(ORVExportComptableInfos* infos)
{
    // These settings have no field in ORVUserPrefsBlocks, hence Read and Write in place of Get and
    // Set. The caller must check the result, as for the import settings below.
    return mPrefs->Read(infos);
}

void ORVUserPreferences::SetPrefs(const ORVExportComptableInfos& infos)
{
    mPrefs->Write(infos);
}

bool ORVUserPreferences::GetPrefs(ORVImportComptableInfos* infos)
{
    return mPrefs->Read(infos);
}

void ORVUserPreferences::SetPrefs(const ORVImportComptableInfos& infos)
{
    mPrefs->Write(infos);
}

// Extra budget values

bool ORVUserPreferences::GetBudgetExtra(short posteID, unsigned short month, unsigned short year, PosteExtraItem* item)
{
    ORVUserPostesExtraSet& extras = GetPostesExtra();
    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    if (!extras.ReadResource(posteID, &header, items))
        return false;
    bool exact = false;
    const unsigned int position = FindMonth(items, month, year, &exact);
    // Without an exact match the position may be that of a later month, so it must not be read. On
    // either false return the caller's item is left untouched.
    if (!exact)
        return false;
    items.GetArrayItem(position, item);
    return true;
}

void ORVUserPreferences::SetBudgetExtra(short posteID, unsigned short month, unsigned short year,
                                        const PosteExtraItem& item)
{
    ORVUserPostesExtraSet& extras = GetPostesExtra();
    ORVUserPostesSet& postes = GetPostes();
    // Tested before anything is written, so an unknown poste gets no extra record. The exception
    // is a plain short, which a handler has to catch by that type.
    if (!postes.ResourceExists(posteID))
        throw short(1);

    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    if (!extras.ResourceExists(posteID)) {
        // The first extra value of a poste creates its record, under the poste's own name and with
        // a default header and no items. The item itself is added further down, in the path shared
        // with existing records.
        unsigned char name[256] = {0};
        postes.GetResourceName(posteID, name);
        extras.AddResource(posteID, name, header, items, nullptr);
    } else {
        extras.GetResource(posteID, &header, items);
    }

    // The item is stored under the month and year it is filed at.
    PosteExtraItem stored = item;
    // The arguments win over whatever month and year the caller's item carries; otherwise the item
    // could sit at a place that doesn't match its own date and break the sort order FindMonth
    // needs.
    stored.month = month;
    stored.year = year;
    bool exact = false;
    // With January and March 2024 stored, setting March replaces item 2, February is inserted at 2
    // ahead of March, and April gets 0 and is appended. Each case keeps the list sorted.
    const unsigned int position = FindMonth(items, month, year, &exact);
    if (exact)
        items.SetArrayItem(position, stored);
    else if (position != 0)
        items.InsertItem(position, stored);
    else
        items.AddItem(stored);
    // The steps above changed only the local list, so nothing is kept until this call writes it
    // back, together with the header as it was read.
    extras.SetResource(posteID, header, items);
}

// Settings and reports

void ORVUserPreferences::EditParametres(void* data)
{
    // Passes the address of the member, so the pane the user ends on is remembered for the next
    // opening.
    ORVUserPrefsTabFormDialog(*this, &mDefaultPrefsPane, data);
}

#define ORV_REPORT_MAKER(Maker, Infos)                                                          \
    std::unique_ptr<CPPrintable> ORVUserPreferences::Maker(Infos& infos, CPPrintFormat& format) \
    {                                                                                           \
        ORVUserReportMaker* maker = ORVGetUserReportMaker();                                    \
        return maker ? maker->Maker(*this, infos, format) : nullptr;                            \
    }

// Each maker forwards to the service method of the same name, looked up again at every call, so a
// service swapped at run time takes effect at once. The caller must handle a null report.
ORV_REPORT_MAKER(MakeDossierComptable, ORVDossierComptableInfos)
ORV_REPORT_MAKER(MakeJournaux, ORVExportComptableInfos)
ORV_REPORT_MAKER(MakeGrandLivre, ORVExportComptableInfos)
ORV_REPORT_MAKER(MakeBalance, ORVExportComptableInfos)
ORV_REPORT_MAKER(MakeCategoriesReport, ORVCategoriesReportInfos)
ORV_REPORT_MAKER(MakeTiersReport, ORVTiersReportInfos)
ORV_REPORT_MAKER(MakeTVAReport, ORVTVAReportInfos)
ORV_REPORT_MAKER(MakeHonorairesReport, ORVHonorairesReportInfos)

#undef ORV_REPORT_MAKER

// Open modules

void ORVUserPreferences::AddModule(ORVModule* module)
{
    // A null module is ignored, and adding one that is already listed leaves a single entry, so
    // one RemoveModule is enough.
    if (module)
        mFacets->modules.AddUniqueObject(module);
}

void ORVUserPreferences::RemoveModule(ORVModule* module)
{
    mFacets->modules.RemoveObject(module);
}

bool ORVUserPreferences::GetModuleIndex(ORVModule* module, unsigned* position) const
{
    unsigned index = 0;
    if (!module || !mFacets->modules.FindObject(module, &index))
        return false;
    // The position is optional: a caller may pass null just to learn whether the module is open.
    // It is written only when the module is found.
    if (position)
        *position = index;
    return true;
}

// A const document still gives a modifiable part here and in the three accessors below.
ORVGroupPreferenceBlocks& ORVUserPreferences::PreferenceBlocks() const
{
    return *mPrefs;
}

ORVGroupCurrencies& ORVUserPreferences::Currencies() const
{
    return *mCurrencies;
}

ORVGroupMembers& ORVUserPreferences::Members() const
{
    return *mMembers;
}

ORVGroupInvoices& ORVUserPreferences::Invoices() const
{
    return *mInvoices;
}

// Gives the registry itself, not a copy: a slot changed through it shows at once in the GetUser
// getters below.
ORVUserModuleRegistry& ORVUserPreferences::GetModuleRegistry()
{
    return mFacets->registry;
}

// Entries put straight into this array bypass the null and duplicate checks of AddModule.
CPObjectArray_T<ORVModule>& ORVUserPreferences::GetModules()
{
    return mFacets->modules;
}

ORVUserModule* ORVUserPreferences::GetUserComptes() const
{
    return mFacets->registry.comptes;
}

ORVUserModule* ORVUserPreferences::GetUserSoldes() const
{
    return mFacets->registry.soldes;
}

ORVUserModule* ORVUserPreferences::GetUserAffectations() const
{
    return mFacets->registry.affectations;
}

ORVUserModule* ORVUserPreferences::GetUserBilanCroise() const
{
    return mFacets->registry.bilanCroise;
}

ORVUserModule* ORVUserPreferences::GetUserFiltres() const
{
    return mFacets->registry.filtres;
}

ORVUserModule* ORVUserPreferences::GetUserTresor() const
{
    return mFacets->registry.tresor;
}

ORVUserModule* ORVUserPreferences::GetUserTitres() const
{
    return mFacets->registry.titres;
}

ORVUserModule* ORVUserPreferences::GetUserBudget() const
{
    return mFacets->registry.budget;
}

ORVUserModule* ORVUserPreferences::GetUserAffaires() const
{
    return mFacets->registry.affaires;
}

ORVUserModule* ORVUserPreferences::GetUserImmos() const
{
    return mFacets->registry.immos;
}

ORVUserModule* ORVUserPreferences::GetUserPlan() const
{
    return mFacets->registry.plan;
}

ORVUserModule* ORVUserPreferences::GetUserTdB() const
{
    return mFacets->registry.tdb;
}

ORVUserModule* ORVUserPreferences::GetUserFactures() const
{
    return mFacets->registry.factures;
}

ORVUserModule* ORVUserPreferences::GetUserVentesParArticles() const
{
    return mFacets->registry.ventesParArticles;
}

ORVUserModule* ORVUserPreferences::GetUserVentesParClients() const
{
    return mFacets->registry.ventesParClients;
}

ORVUserModule* ORVUserPreferences::GetUserTVA() const
{
    return mFacets->registry.tva;
}

ORVUserModule* ORVUserPreferences::GetUserBilan(TypeOfBilan type) const
{
    // Type 3 reads the last slot and type 4 gives null instead of reading past the array.
    return type < kBilanTypes ? mFacets->registry.bilans[type] : nullptr;
}

ORVUserModule* ORVUserPreferences::GetUserTiers(TypeOfTiers type) const
{
    return type < kTiersTypes ? mFacets->registry.tiers[type] : nullptr;
}
