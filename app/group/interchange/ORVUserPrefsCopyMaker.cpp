#include "app/group/interchange/ORVUserPrefsCopyMaker.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <utility>

#include "app/application/ORVCopySteps.h"
#include "app/application/ORVResourceSets.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/document/ORVUserPrefsBlocks.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetExchange.h"

namespace {

constexpr short kGroupCopyMessages = 351;
constexpr short kGroupCopyProblem = 31;
constexpr short kGroupCopyTexts = 425;
constexpr short kTemporaryName = 39;  // "Temp"
constexpr short kReferenceDeviseID = 1;

// The raw records of the preference set that go across as they are: the
// window settings and column layouts of the group's list editors.
constexpr short kRawPrefsIDs[] = {
    1046,  1047,  1048,  1049,  1050,  1051,  1052,  1053,  1054,  1055,  1056,  1057,  1058,  1087,
    10000, 10006, 10007, 10008, 10009, 10010, 10011, 10012, 10013, 10014, 10015, 10016, 10017, 10018,
    10019, 10020, 10021, 10022, 10040, 10023, 10024, 10025, 10026, 10027, 10028, 10029, 10037, 10038,
};

// A preference record of the source given to the target.
template <class Record>
void CarryUserPrefs(const ORVUserPreferences& source, ORVUserPreferences& target)
{
    Record record;
    source.GetPrefs(&record);
    target.SetPrefs(record);
}

// Each record of `set`, in stored order, changed by `change` and written
// back under its id.
template <class Record, class Change>
void ConvertEach(CPResourceSet& set, Change change)
{
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        const short id = set.GetNthResource(n, false);
        if (id == 0)
            continue;
        Record record;
        set.GetResource(id, &record, sizeof record);
        change(record);
        set.SetResource(id, &record, sizeof record);
    }
}

}  // namespace

int UserCopyDataItem::CompareItems(const UserCopyDataItem& a, const UserCopyDataItem& b)
{
    if (!CPAreSameDates(a.date, b.date, false))
        return CPCompareDates(a.date, b.date, false) < 0 ? -1 : 1;
    if (a.position != b.position)
        return a.position < b.position ? -1 : 1;
    return 0;
}

ORVUserPrefsCopyMaker::ORVUserPrefsCopyMaker(ORVUserPreferences& source, CPDialDialog* progress)
    : mSource(source), mProgress(progress)
{
}

ORVUserPrefsCopyMaker::~ORVUserPrefsCopyMaker() = default;

void ORVUserPrefsCopyMaker::Progress(short value)
{
    if (mProgress)
        mProgress->SetValue(value);
}

void ORVUserPrefsCopyMaker::NextCursor()
{
    if (mProgress)
        mProgress->NextCursor();
}

void ORVUserPrefsCopyMaker::Copy(ORVUserPreferences& target, std::uint32_t devise, std::uint32_t)
{
    mTarget = &target;
    mDevise = devise;
    ORVRunCopySteps([&] {
        // A currency the copy cannot be re-based on is refused before
        // anything is written.
        CheckDevise();
        CopyInfos();
        Progress(10);
        CopyPrefs();
        Progress(30);
        CopyResources();
        Progress(70);
        CopyData();
        Progress(100);
    });
}

void ORVUserPrefsCopyMaker::CheckDevise() const
{
    if (mDevise == 0)
        return;
    const short id = mSource.DeviseCodeToId(mDevise);
    if (id == 0)
        throw CPException(kGroupCopyMessages, kGroupCopyProblem);
    Devise devise;
    mSource.GetDevises().GetResource(id, &devise);
    if (devise.taux == 0 || devise.base == 0)
        throw CPException(kGroupCopyMessages, kGroupCopyProblem);
}

double ORVUserPrefsCopyMaker::ConvertToDevise(double amount) const
{
    const DeviseCode reference = mSource.GetDeviseRef();
    if (mDevise == 0 || mDevise == reference)
        return amount;
    return mTarget->DeviseToMontant(reference, amount);
}

namespace {

// The group's number settings: decimals, separators and listing lines.
void CopyNumberSettings(const ORVUserPreferences& s, ORVUserPreferences& t)
{
    t.SetDecimals(s.GetDecimals());
    t.SetThousands(s.GetThousands());
    t.SetColumnsSep(s.GetColumnsSep());
    t.SetLinesSep(s.GetLinesSep());
    t.SetLinesListing(s.GetLinesListing());
    t.SetTitresQtyDecimals(s.GetTitresQtyDecimals());
    t.SetResultsDecimals(s.GetResultsDecimals());
}

}  // namespace

void ORVUserPrefsCopyMaker::CopyInfos()
{
    const ORVUserPreferences& s = mSource;
    ORVUserPreferences& t = *mTarget;
    CopyNumberSettings(s, t);
    ORVUserAddress address{};
    s.GetUserAddress(&address);
    t.SetUserAddress(address);
    // The stored form goes across as it is: no clear password is ever had.
    unsigned char stored[256] = {0};
    CPCryptStringVersion version{};
    const bool hasPassword = s.GetStoredPassword(stored, &version);
    t.SetStoredPassword(hasPassword, stored, version);
}

void ORVUserPrefsCopyMaker::CopyPrefs()
{
    const ORVUserPreferences& s = mSource;
    ORVUserPreferences& t = *mTarget;
    CopyNumberSettings(s, t);

    CarryUserPrefs<ORVEuroConverterPrefs>(s, t);
    CarryUserPrefs<ORVUserSendSoldesPrefs>(s, t);
    CarryUserPrefs<ORVUserBackupPrefs>(s, t);
    CarryUserPrefs<ORVGraphViewPrefs>(s, t);
    CarryUserPrefs<ORVUserComptesPrefs>(s, t);
    CarryUserPrefs<ORVUserSoldesPrefs>(s, t);
    ORVCompteBilanPrefs bilan;
    for (TypeOfBilan type = 0; type <= 3; ++type) {
        s.GetPrefs(type, &bilan);
        t.SetPrefs(type, bilan);
    }
    CarryUserPrefs<ORVCompteBilanCroisePrefs>(s, t);
    CarryUserPrefs<ORVCompteAffectationsPrefs>(s, t);
    CarryUserPrefs<ORVCompteFiltresPrefs>(s, t);
    CarryUserPrefs<ORVCompteTresorPrefs>(s, t);
    CarryUserPrefs<ORVCompteTitresPrefs>(s, t);
    CarryUserPrefs<ORVUserBudgetPrefs>(s, t);
    CarryUserPrefs<ORVUserEcheancierPrefs>(s, t);
    CarryUserPrefs<ORVUserTiersPrefs>(s, t);
    CarryUserPrefs<ORVUserAffairesPrefs>(s, t);
    CarryUserPrefs<ORVUserCalculTVAPrefs>(s, t);
    CarryUserPrefs<ORVUserPlanPrefs>(s, t);
    CarryUserPrefs<ORVUserTdBPrefs>(s, t);
    CarryUserPrefs<ORVUserAchatsPrefs>(s, t);
    CarryUserPrefs<ORVUserFacturesPrefs>(s, t);
    CarryUserPrefs<ORVUserVentesParArticlesPrefs>(s, t);
    CarryUserPrefs<ORVUserVentesParClientsPrefs>(s, t);

    for (const short id : kRawPrefsIDs)
        CPResourceSetCopyResource(s.GetPreferences(), id, t.GetPreferences());
    CopyOtherPrefs();
}

void ORVUserPrefsCopyMaker::CopyOtherPrefs()
{
    ORVUserPreferences& s = mSource;
    ORVUserPreferences& t = *mTarget;
    // The blocks held in memory go across as they are: the target's save
    // writes them.
    const ORVUserPrefsBlocks& from = s.GetBlocks();
    ORVUserPrefsBlocks& to = t.GetBlocks();
    to.dossierComptable = from.dossierComptable;
    to.categoriesReport = from.categoriesReport;
    to.tiersReport = from.tiersReport;
    to.tvaReport = from.tvaReport;
    to.honorairesReport = from.honorairesReport;
    to.immos = from.immos;
    to.synchro = from.synchro;
    to.autoEntActivite = from.autoEntActivite;
    to.autoEntBareme = from.autoEntBareme;
    to.livreComptes = from.livreComptes;
    // The web-shop key is not in the block: it goes with the settings, to
    // the copy's keyring entry at its save.
    CarryUserPrefs<ORVUserSiteMarchandPrefs>(s, t);

    // The records stored as they are (the accounting export and import
    // settings among them), but for those the blocks replace at the save and
    // those already copied.
    ORVUserPreferencesSet& prefs = s.GetPreferences();
    for (short n = 1, count = prefs.GetResourcesCount(); n <= count; ++n) {
        const short id = prefs.GetNthResource(n, false);
        if (id == 0 || ORVUserPreferences::IsPreferenceBlockID(id) ||
            std::find(std::begin(kRawPrefsIDs), std::end(kRawPrefsIDs), id) != std::end(kRawPrefsIDs))
            continue;
        CPResourceSetCopyResource(prefs, id, t.GetPreferences());
    }
}

void ORVUserPrefsCopyMaker::CopyResources()
{
    const ORVUserPreferences& s = mSource;
    ORVUserPreferences& t = *mTarget;
    const std::pair<CPResourceSet*, CPResourceSet*> lists[] = {
        {&s.GetColors(), &t.GetColors()},
        {&s.GetComptes(), &t.GetComptes()},
        {&s.GetComptesEvents(), &t.GetComptesEvents()},
        {&s.GetDevises(), &t.GetDevises()},
        {&s.GetCategories(), &t.GetCategories()},
        {&s.GetAffectations(), &t.GetAffectations()},
        {&s.GetModes(), &t.GetModes()},
        {&s.GetPostes(), &t.GetPostes()},
        {&s.GetPostesExtra(), &t.GetPostesExtra()},
        {&s.GetFilters(), &t.GetFilters()},
        {&s.GetFiltersSets(), &t.GetFiltersSets()},
        {&s.GetOpSelections(), &t.GetOpSelections()},
        {&s.GetUserColumns(), &t.GetUserColumns()},
        {&s.GetListColumns(), &t.GetListColumns()},
        {&s.GetTVAs(), &t.GetTVAs()},
        {&s.GetDeclarationsTVA(), &t.GetDeclarationsTVA()},
        {&s.GetTiers(), &t.GetTiers()},
        {&s.GetAffaires(), &t.GetAffaires()},
        {&s.GetArticles(), &t.GetArticles()},
        {&s.GetCatFamilies(), &t.GetCatFamilies()},
        {&s.GetExternLinks(), &t.GetExternLinks()},
        {&s.GetExternIDs(), &t.GetExternIDs()},
        {&s.GetFacSelections(), &t.GetFacSelections()},
        {&s.GetFacturesColumns(), &t.GetFacturesColumns()},
        {&s.GetTablePrefs(), &t.GetTablePrefs()},
        {&s.GetWindowPos(), &t.GetWindowPos()},
        {&s.GetDialogPos(), &t.GetDialogPos()},
        {&s.GetPageSetup(), &t.GetPageSetup()},
        // The label dictionary too: a copy that lost it would lose the
        // labels the group offers as the user types.
        {&s.GetDico(), &t.GetDico()},
    };
    for (const auto& [from, to] : lists) {
        CPResourceSetCopyResources(*from, *to, false);
        NextCursor();
    }

    // The display orders set by the user: stored by the source's lists,
    // carried by the order set, taken up by the target's.
    const std::pair<CPResourceSet*, CPResourceSet*> ordered[] = {
        {&s.GetColors(), &t.GetColors()},
        {&s.GetComptes(), &t.GetComptes()},
        {&s.GetDevises(), &t.GetDevises()},
        {&s.GetCategories(), &t.GetCategories()},
        {&s.GetAffectations(), &t.GetAffectations()},
        {&s.GetModes(), &t.GetModes()},
        {&s.GetPostes(), &t.GetPostes()},
        {&s.GetFilters(), &t.GetFilters()},
        {&s.GetFiltersSets(), &t.GetFiltersSets()},
        {&s.GetOpSelections(), &t.GetOpSelections()},
        {&s.GetUserColumns(), &t.GetUserColumns()},
        {&s.GetListColumns(), &t.GetListColumns()},
        {&s.GetTVAs(), &t.GetTVAs()},
        {&s.GetDeclarationsTVA(), &t.GetDeclarationsTVA()},
        {&s.GetTiers(), &t.GetTiers()},
        {&s.GetAffaires(), &t.GetAffaires()},
        {&s.GetArticles(), &t.GetArticles()},
        {&s.GetCatFamilies(), &t.GetCatFamilies()},
        {&s.GetFacSelections(), &t.GetFacSelections()},
        {&s.GetFacturesColumns(), &t.GetFacturesColumns()},
    };
    for (const auto& list : ordered)
        list.first->SaveIndex();
    CPResourceSetCopyResources(s.GetResourcesIndexes(), t.GetResourcesIndexes(), false);
    NextCursor();
    for (const auto& list : ordered)
        list.second->LoadIndex();

    if (mDevise != 0) {
        RebaseDevises();
        ConvertResources();
    }
}

void ORVUserPrefsCopyMaker::RebaseDevises()
{
    ORVUserDevisesSet& devises = mTarget->GetDevises();
    const short newID = mSource.DeviseCodeToId(mDevise);
    Devise reference;
    devises.GetResource(newID, &reference);

    // Each coefficient (rate over base) divided by the new reference's; a
    // base of 0 counts as 1, as the group's coefficients take it.
    for (short n = 1, count = devises.GetResourcesCount(); n <= count; ++n) {
        const short id = devises.GetNthResource(n, true);
        if (id == 0)
            continue;
        Devise devise;
        devises.GetResource(id, &devise);
        const double base = devise.base == 0 ? 1.0 : double(devise.base);
        if (id == newID) {
            devise.taux = 1.0;
            devise.base = 1.0;
        } else if (base == reference.base) {
            devise.taux = devise.taux / reference.taux;
            devise.base = 1.0;
        } else if (base < reference.base) {
            devise.taux = (devise.taux / reference.taux) * (reference.base / base);
            devise.base = 1.0;
        } else {
            devise.taux = devise.taux / reference.taux;
            devise.base = base / reference.base;
        }
        devises.SetResource(id, devise);
    }
    if (newID == kReferenceDeviseID)
        return;

    // The new reference takes ID 1 and the former one its ID, each with its
    // own name; the temporary name keeps both names exact.
    Devise former;
    devises.GetResource(kReferenceDeviseID, &former);
    unsigned char formerName[256] = {0};
    devises.GetResourceName(kReferenceDeviseID, formerName);
    Devise chosen;
    devises.GetResource(newID, &chosen);
    unsigned char chosenName[256] = {0};
    devises.GetResourceName(newID, chosenName);
    unsigned char temporary[256];
    CPStrGet(kGroupCopyTexts, kTemporaryName, temporary);
    devises.SetResourceName(newID, temporary);
    devises.SetResource(kReferenceDeviseID, chosen);
    devises.SetResourceName(kReferenceDeviseID, chosenName);
    devises.SetResource(newID, former);
    devises.SetResourceName(newID, formerName);
}

void ORVUserPrefsCopyMaker::ConvertAt(unsigned char* amount) const
{
    Montant value = 0;
    std::memcpy(&value, amount, sizeof value);
    value = ConvertToDevise(value);
    std::memcpy(amount, &value, sizeof value);
}

void ORVUserPrefsCopyMaker::ConvertResources()
{
    ORVUserPreferences& t = *mTarget;
    auto objectif = [this](auto& record) { record.objectif = ConvertToDevise(record.objectif); };
    ConvertEach<Categorie>(t.GetCategories(), objectif);
    ConvertEach<Affectation>(t.GetAffectations(), objectif);

    ORVUserPostesSet& postes = t.GetPostes();
    for (short n = 1, count = postes.GetResourcesCount(); n <= count; ++n) {
        const short id = postes.GetNthResource(n, false);
        if (id == 0)
            continue;
        Poste poste;
        CPArray_T<BudgetItem> items;
        postes.GetResource(id, &poste, items);
        for (unsigned int i = 1; i <= items.GetNumItems(); ++i) {
            BudgetItem item;
            items.GetArrayItem(i, &item);
            item.montant = ConvertToDevise(item.montant);
            items.SetArrayItem(i, item);
        }
        postes.SetResource(id, poste, items);
    }

    ConvertEach<UserTiers>(t.GetTiers(), objectif);
    ConvertEach<UserAffaire>(t.GetAffaires(), objectif);
    // The overseas bases and taxes and the credit carried forward keep their
    // values. The record is packed: its amounts are reached by offset.
    static constexpr std::size_t kConvertedTVA[] = {
        offsetof(DeclarationTVA, ventes),
        offsetof(DeclarationTVA, livraisonCEE),
        offsetof(DeclarationTVA, exportHorsCEE),
        offsetof(DeclarationTVA, autreOpNonImposable),
        offsetof(DeclarationTVA, baseN),
        offsetof(DeclarationTVA, tvaN),
        offsetof(DeclarationTVA, baseR),
        offsetof(DeclarationTVA, tvaR),
        offsetof(DeclarationTVA, acquisitionCEE),
        offsetof(DeclarationTVA, tvaAcquisitionCEE),
        offsetof(DeclarationTVA, achatPrestationCEE),
        offsetof(DeclarationTVA, tvaAchatPrestationCEE),
        offsetof(DeclarationTVA, tvaDedImmo),
        offsetof(DeclarationTVA, tvaDed),
        offsetof(DeclarationTVA, tvaCredit),
        offsetof(DeclarationTVA, tvaDue),
        offsetof(DeclarationTVA, tvaAReverser),
        offsetof(DeclarationTVA, tvaDemandeRemboursement),
        offsetof(DeclarationTVA, tvaReversee),
        offsetof(DeclarationTVA, tvaRemboursee),
    };
    ConvertEach<DeclarationTVA>(t.GetDeclarationsTVA(), [this](DeclarationTVA& declaration) {
        auto* bytes = reinterpret_cast<unsigned char*>(&declaration);
        for (const std::size_t offset : kConvertedTVA)
            ConvertAt(bytes + offset);
    });

    // Articles are of variable size: each keeps its stored length.
    CPResourceSet& articles = t.GetArticles();
    for (short n = 1, count = articles.GetResourcesCount(); n <= count; ++n) {
        const short id = articles.GetNthResource(n, false);
        if (id == 0)
            continue;
        const unsigned int size = articles.GetResourceSize(id);
        if (size < offsetof(Article, pu) + sizeof(Montant))
            continue;
        std::vector<unsigned char> bytes(std::max<std::size_t>(size, sizeof(Article)));
        articles.GetResource(id, bytes.data(), size);
        ConvertAt(bytes.data() + offsetof(Article, pu));
        articles.SetResource(id, bytes.data(), size);
    }
}

void ORVUserPrefsCopyMaker::CopyData()
{
    MakeDataArray();
    CopyDataArray();
}

void ORVUserPrefsCopyMaker::MakeDataArray()
{
    mData.clear();
    FactureHeader header;
    unsigned position = 0;
    for (bool more = GetFirstFacture(&header, &position); more; more = GetNextFacture(&header, &position)) {
        // The header's date is the invoice's: the invoice is read whole
        // only once, in the second pass.
        AddDataFacture(header.GetDate(), position);
        NextCursor();
    }
}

bool ORVUserPrefsCopyMaker::GetFirstFacture(FactureHeader* header, unsigned* position)
{
    return mSource.GetFirstFacture(header, position);
}

bool ORVUserPrefsCopyMaker::GetNextFacture(FactureHeader* header, unsigned* position)
{
    return mSource.GetNextFacture(header, position);
}

void ORVUserPrefsCopyMaker::AddDataFacture(unsigned date, unsigned position)
{
    mData.push_back({date, position});
}

void ORVUserPrefsCopyMaker::CopyDataArray()
{
    // The order of CompareItems, on each date's calendar day taken once:
    // the day of a date is the time zone's, too dear to ask per comparison.
    std::vector<std::pair<long, UserCopyDataItem>> keyed;
    keyed.reserve(mData.size());
    for (const UserCopyDataItem& item : mData)
        keyed.emplace_back(CPGetDayNumber(item.date), item);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, a.second.position) < std::tie(b.first, b.second.position);
    });
    for (std::size_t n = 0; n < keyed.size(); ++n)
        mData[n] = keyed[n].second;

    ORVInUserPrefsLoad(*mTarget, [&] {
        for (const UserCopyDataItem& item : mData) {
            Facture facture;
            if (!GetFacture(item.position, &facture))
                throw CPException(kGroupCopyMessages, kGroupCopyProblem);
            unsigned added = 0;
            AddFacture(facture, &added);
            NextCursor();
        }
    });
}

bool ORVUserPrefsCopyMaker::GetFacture(unsigned position, Facture* facture)
{
    return mSource.GetFacture(position, facture);
}

void ORVUserPrefsCopyMaker::AddFacture(Facture& facture, unsigned* position)
{
    mTarget->AddFacture(facture, position, true);
}
