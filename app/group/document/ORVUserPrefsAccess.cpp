// The group's preference blocks, display settings, open modules, extra
// budget values, reports and settings dialog.

#include "app/group/document/ORVGroupContext.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/document/ORVUserReports.h"

namespace {

constexpr TypeOfBilan kBilanTypes = 4;
constexpr TypeOfTiers kTiersTypes = 6;

// Items sort by year, then month.
std::int64_t CompareMonths(const PosteExtraItem& key, const PosteExtraItem& item, unsigned int, void*)
{
    if (key.year != item.year)
        return key.year < item.year ? -1 : 1;
    if (key.month != item.month)
        return key.month < item.month ? -1 : 1;
    return 0;
}

// The place of the item of that month: true with `exact` when there is one,
// else the place it goes (0 past the end).
unsigned int FindMonth(const CPArray_T<PosteExtraItem>& items, unsigned short month, unsigned short year, bool* exact)
{
    unsigned int position = 0;
    *exact = false;
    if (!items.FindSortedItem(PosteExtraItem(month, year), nullptr, &CompareMonths, &position, exact))
        return 0;
    return position;
}

}  // namespace

// Display settings

void ORVUserPreferences::SetDecimals(short decimals)
{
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

ORVGraphViewPrefs* ORVUserPreferences::GetPrefs(ORVGraphViewPrefs* prefs) const
{
    return mPrefs->Get(prefs);
}

void ORVUserPreferences::SetPrefs(const ORVGraphViewPrefs& prefs)
{
    mPrefs->Set(prefs);
}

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
    const ORVUserAutoEntActivitePrefs previous = mPrefs->Blocks().autoEntActivite;
    mPrefs->Set(static_cast<const ORVUserAutoEntActivitePrefs&>(prefs));
    if (!update)
        return;
    if (ORVUserServices* services = Context().Services())
        services->UpdateActiviteLists(*this, previous, prefs);
}

bool ORVUserPreferences::GetPrefs(ORVExportComptableInfos* infos)
{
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
    if (!postes.ResourceExists(posteID))
        throw short(1);

    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    if (!extras.ResourceExists(posteID)) {
        unsigned char name[256] = {0};
        postes.GetResourceName(posteID, name);
        extras.AddResource(posteID, name, header, items, nullptr);
    } else {
        extras.GetResource(posteID, &header, items);
    }

    // The item is stored under the month and year it is filed at.
    PosteExtraItem stored = item;
    stored.month = month;
    stored.year = year;
    bool exact = false;
    const unsigned int position = FindMonth(items, month, year, &exact);
    if (exact)
        items.SetArrayItem(position, stored);
    else if (position != 0)
        items.InsertItem(position, stored);
    else
        items.AddItem(stored);
    extras.SetResource(posteID, header, items);
}

// Settings and reports

void ORVUserPreferences::EditParametres(void* data)
{
    ORVUserPrefsTabFormDialog(*this, &mDefaultPrefsPane, data);
}

#define ORV_REPORT_MAKER(Maker, Infos)                                                          \
    std::unique_ptr<CPPrintable> ORVUserPreferences::Maker(Infos& infos, CPPrintFormat& format) \
    {                                                                                           \
        ORVUserReportMaker* maker = ORVGetUserReportMaker();                                    \
        return maker ? maker->Maker(*this, infos, format) : nullptr;                            \
    }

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
    if (module)
        mModules.AddUniqueObject(module);
}

void ORVUserPreferences::RemoveModule(ORVModule* module)
{
    mModules.RemoveObject(module);
}

bool ORVUserPreferences::GetModuleIndex(ORVModule* module, unsigned* position) const
{
    unsigned index = 0;
    if (!module || !mModules.FindObject(module, &index))
        return false;
    if (position)
        *position = index;
    return true;
}

ORVUserModule* ORVUserPreferences::GetUserBilan(TypeOfBilan type) const
{
    return type < kBilanTypes ? mRegistry.bilans[type] : nullptr;
}

ORVUserModule* ORVUserPreferences::GetUserTiers(TypeOfTiers type) const
{
    return type < kTiersTypes ? mRegistry.tiers[type] : nullptr;
}
