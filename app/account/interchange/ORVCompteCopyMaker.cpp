/*
 * Copies one account into another, restating its amounts in another currency when one is asked
 * for. Copy runs its steps in a fixed order: preferences, general settings with the
 * carried-forward values, whole resource sets, operations with their split lines, and last an
 * adjustment of the carried-forward values by the copied securities. The steps share the source,
 * the target and the two currency codes held in the object. Numeric amounts pass through
 * ConvertToDevise, while stored formulas are rewritten as text. Operations take two passes: the
 * first lists their dates and positions in the source, the second sorts that list and adds each
 * record to the target.
 */
#include "app/account/interchange/ORVCompteCopyMaker.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "app/application/ORVCopySteps.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVResourceSets.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPStringUtils.h"
#include "framework/accounting/CPDeviseZoneEuro.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFileUtils.h"
#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPEncodableArray.h"
#include "framework/persistence/CPResourceSetExchange.h"

namespace {

constexpr short kCopyMessages = 351;
constexpr short kCopyProblem = 31;
constexpr DeviseCode kEuro = ORVDeviseCode("EUR");

// Units of `code` per euro; false when the code has no fixed euro rate.
bool EuroRate(DeviseCode code, double* rate)
{
    // The euro is answered here with a rate of 1, so that a conversion from or to it follows the
    // same arithmetic as one between two zone currencies.
    if (code == kEuro) {
        *rate = 1;
        return true;
    }
    return CPIsDeviseZoneEuro(code, rate);
}

// A settings record of the source given to the target, when it has one
// (the records the account reads from its file answer whether it had).
template <class Record>
void CarryPrefs(ORVCompte& source, ORVCompte& target)
{
    Record record;
    // The branch is chosen at compile time by the return type of the GetPrefs overload. With bool,
    // false means nothing is set and the target keeps its own record. With another type the result
    // is ignored and the record is handed on as GetPrefs left it, so changing an overload's return
    // type also changes what is carried.
    if constexpr (std::is_same_v<decltype(source.GetPrefs(&record)), bool>) {
        if (!source.GetPrefs(&record))
            return;
    } else {
        source.GetPrefs(&record);
    }
    target.SetPrefs(record);
}

// The preference record that the register's header keeps its columns in,
// "Liste des opérations (colonnes)".
constexpr short kListColumnsPrefs = 10000;

}  // namespace

// Sorts by calendar day, then by the operation's position, then by the split line's position. An
// operation's own entry has line position 0, which puts it ahead of its lines. The result is 0
// only when all three keys match. The sort in CopyDataArray uses the same three keys and has to
// change together with this one.
int CompteCopyDataItem::CompareItems(const CompteCopyDataItem& a, const CompteCopyDataItem& b)
{
    if (!CPAreSameDates(a.date, b.date, false))
        return CPCompareDates(a.date, b.date, false) < 0 ? -1 : 1;
    if (a.opPosition != b.opPosition)
        return a.opPosition < b.opPosition ? -1 : 1;
    if (a.linePosition != b.linePosition)
        return a.linePosition < b.linePosition ? -1 : 1;
    return 0;
}

// The source is held by reference and must outlive this object. The progress dialog may be null,
// which Progress and NextCursor test for.
ORVCompteCopyMaker::ORVCompteCopyMaker(ORVCompte& source, CPDialDialog* progress) : mSource(source), mProgress(progress)
{
    mSourceDevise = source.GetCompteDevise();
    // An account with no currency of its own counts as being in the group's reference currency.
    // With no group document open, the code stays 0.
    if (mSourceDevise == 0)
        if (const ORVUserDocumentInterface* group = ORVCurrentUserDocument())
            mSourceDevise = group->GetDeviseRef();
}

ORVCompteCopyMaker::~ORVCompteCopyMaker() = default;

void ORVCompteCopyMaker::Progress(short value)
{
    if (mProgress)
        mProgress->SetValue(value);
}

void ORVCompteCopyMaker::NextCursor()
{
    if (mProgress)
        mProgress->NextCursor();
}

// A requested currency of 0 means that amounts keep the source's currency. For a source in euros,
// both 0 and the euro answer false here, and any other code answers true.
bool ORVCompteCopyMaker::Converts() const
{
    return mDevise != 0 && mDevise != mSourceDevise;
}

void ORVCompteCopyMaker::Copy(ORVCompte& target, unsigned int devise, unsigned int)
{
    // Both members are set before the steps start: the steps dereference mTarget, and mDevise
    // decides whether amounts change.
    mTarget = &target;
    mDevise = devise;
    ORVRunCopySteps([&] {
        // An unknown rate is refused before anything is written.
        ConvertToDevise(0);
        CopyPrefs();
        Progress(10);
        CopyInfos();
        Progress(30);
        CopyResources();
        Progress(70);
        CopyData();
        Progress(100);
        // Comes last because it reads the carried-forward values written by CopyInfos and the
        // securities brought by CopyResources. Both are in the target's currency by then, so they
        // can be subtracted from each other.
        SetUpReportValues();
    });
}

// Gives the amount back untouched when no conversion applies. With a group document open, the
// amount goes from the source's currency to the group's own amount and from there to the requested
// currency. Without one, the fixed euro rates are used.
double ORVCompteCopyMaker::ConvertToDevise(double amount) const
{
    if (!Converts())
        return amount;
    if (const ORVUserDocumentInterface* group = ORVCurrentUserDocument())
        return group->MontantToDevise(mDevise, group->DeviseToMontant(mSourceDevise, amount));
    double fromRate = 0;
    double toRate = 0;
    // Both currencies need a fixed euro rate here; if either has none, the exception ends the copy
    // instead of letting an amount through unconverted.
    if (!EuroRate(mSourceDevise, &fromRate) || !EuroRate(mDevise, &toRate))
        throw CPException(kCopyMessages, kCopyProblem);
    // Rates are units per euro, so dividing gives euros and multiplying gives the new currency.
    // From 6.55957 to 1.95583 per euro, 655.957 becomes 100 euros and then 195.583.
    return amount / fromRate * toRate;
}

void ORVCompteCopyMaker::CopyShownPrefs()
{
    ORVCompteListPrefs list;
    mSource.GetCurrentPrefs(&list);
    mTarget->SetPrefs(list);
    CPEncodableArray_T<ORVCompteListGroupPref> groups(5);
    mSource.GetPrefs(&groups);
    mTarget->SetPrefs(groups);
    // Each of the kinds 0 to 3 has its own record; a further kind would need this bound raised to
    // be carried.
    for (TypeOfBilan kind = 0; kind <= 3; ++kind) {
        ORVCompteBilanPrefs bilan;
        mSource.GetCurrentPrefs(kind, &bilan);
        mTarget->SetPrefs(kind, bilan);
    }
}

void ORVCompteCopyMaker::CopyPrefs()
{
    ORVCompte& source = mSource;
    ORVCompte& target = *mTarget;
    CopyShownPrefs();
    // Each record type goes through its own pair of GetPrefs and SetPrefs overloads, so a new type
    // needs its own line here to be carried.
    CarryPrefs<ORVComptePalmPrefs>(source, target);
    CarryPrefs<ORVComptePointagePrefs>(source, target);
    CarryPrefs<ORVCompteEcheancierPrefs>(source, target);
    CarryPrefs<ORVCompteBilanCroisePrefs>(source, target);
    CarryPrefs<ORVCompteAffectationsPrefs>(source, target);
    CarryPrefs<ORVCompteFiltresPrefs>(source, target);
    CarryPrefs<ORVCompteTresorPrefs>(source, target);
    CarryPrefs<ORVCompteTitresPrefs>(source, target);
    CarryPrefs<ORVCompteInternetPrefs>(source, target);
    CarryPrefs<ORVCompteNotesPrefs>(source, target);
    CarryPrefs<ORVCompteRelevesPrefs>(source, target);
    CarryPrefs<ORVExportComptableInfos>(source, target);
    CarryPrefs<ORVImportComptableInfos>(source, target);
    // The register's columns, when the source has them; the target keeps
    // its own otherwise.
    CPResourceSetCopyResource(source.GetPreferences(), kListColumnsPrefs, target.GetPreferences());
}

void ORVCompteCopyMaker::CopyInfos()
{
    ORVCompte& source = mSource;
    ORVCompte& target = *mTarget;
    // Without a requested currency the account's code is passed on as stored, 0 included, and not
    // the resolved mSourceDevise. An account that follows the group's reference currency therefore
    // goes on doing so in the copy.
    if (mDevise == 0) {
        CPFileSpec link;
        const bool linked = source.GetReportLink(&link);
        target.SetReportLink(linked, link);
        target.SetCompteDevise(source.GetCompteDevise());
    } else {
        // Once a currency is requested, the report link is not carried, even if that currency
        // equals the source's. The target gets the converted values set below.
        target.SetCompteDevise(mDevise);
    }
    target.SetType(source.GetType());
    MontantSet report;
    source.GetReportValues(&report);
    // The pointe value set here is provisional: SetUpReportValues lowers it once the securities
    // are in place.
    target.SetReportValues(MontantSet(ConvertToDevise(report.prevu),
                                      ConvertToDevise(report.engage),
                                      ConvertToDevise(report.pointe)));
    ORVUserAddress address;
    source.GetUserAddress(&address);
    target.SetUserAddress(address);
    ORVCompteBanqueInfos bank;
    source.GetBanqueInfos(&bank);
    target.SetBanqueInfos(bank);
    RemiseInfos remise;
    source.GetRemiseInfos(&remise);
    target.SetRemiseInfos(remise);
    ORVCompteDefaultValues defaults;
    source.GetDefaultValues(&defaults);
    target.SetDefaultValues(defaults);
    // The password's stored form is the file's: each file class copies it.
    target.SetHasTVA(source.HasTVA());
    target.SetHasTitres(source.HasTitres(), true);
    target.SetGenerateOpAuto(source.GetGenerateOpAuto());
    CarryPrefs<ORVComptePointagePrefs>(source, target);
    CarryPrefs<ORVComptePalmPrefs>(source, target);
    target.SetHasNoPiece(source.HasNoPiece());
    CarryPrefs<ORVExportComptableInfos>(source, target);
    CarryPrefs<ORVImportComptableInfos>(source, target);
    target.SetLockDate(source.GetLockDate());
}

namespace {

// The account's sets that a copy carries whole, in this order, and whether
// each keeps the user's order in the account's order set ('HIER').
struct CopiedSet {
    CPResourceSet& (*get)(ORVCompte&);
    bool ordered;
};
// A lambda without captures converts to the plain function pointer that the table holds, so one
// entry reaches the same set in either account.
#define ORV_COPIED_SET(getter, ordered) \
    CopiedSet { [](ORVCompte& compte) -> CPResourceSet& { return compte.getter(); }, ordered }
// ConvertResources and SetUpReportValues work on target sets filled from this table. Dropping a
// set such as GetTitres would leave them without the source's records.
const CopiedSet kCopiedSets[] = {
    ORV_COPIED_SET(GetCategories, true),         ORV_COPIED_SET(GetAffectations, true),
    ORV_COPIED_SET(GetTargets, true),            ORV_COPIED_SET(GetModes, true),
    ORV_COPIED_SET(GetChequiers, true),          ORV_COPIED_SET(GetOpAutomatiques, true),
    ORV_COPIED_SET(GetOpAutoGenerates, true),    ORV_COPIED_SET(GetOpAutoSousOps, true),
    ORV_COPIED_SET(GetOpPredefinies, true),      ORV_COPIED_SET(GetOpPredSousOps, true),
    ORV_COPIED_SET(GetSousOpPredefinies, true),  ORV_COPIED_SET(GetLibelles, true),
    ORV_COPIED_SET(GetDico, true),               ORV_COPIED_SET(GetTitres, true),
    ORV_COPIED_SET(GetFilters, true),            ORV_COPIED_SET(GetFiltersSets, true),
    ORV_COPIED_SET(GetSelections, true),         ORV_COPIED_SET(GetListColumns, false),
    ORV_COPIED_SET(GetVirementEvts, false),      ORV_COPIED_SET(GetSimulations, true),
    ORV_COPIED_SET(GetPlacementsEmprunts, true), ORV_COPIED_SET(GetCompteNotesText, false),
    ORV_COPIED_SET(GetTVAs, true),               ORV_COPIED_SET(GetTiers, true),
    ORV_COPIED_SET(GetAffaires, true),           ORV_COPIED_SET(GetWindowPos, false),
    ORV_COPIED_SET(GetPageSetup, false),
};
#undef ORV_COPIED_SET

}  // namespace

void ORVCompteCopyMaker::CopyResources()
{
    // Whole sets, each through its stored form, which carries the order the
    // source shows them in now: the target keeps that order in its own
    // order set. (The source's file is not written to: a copy leaves its
    // source as it was.)
    for (const CopiedSet& set : kCopiedSets) {
        CPResourceSetCopyResources(set.get(mSource), set.get(*mTarget), false);
        NextCursor();
    }
    for (const CopiedSet& set : kCopiedSets)
        if (set.ordered)
            set.get(*mTarget).SaveIndex();
    NextCursor();
    // Conversion works on the target's records, so it has to follow the copying loop; the source's
    // records keep their amounts.
    if (mDevise != 0)
        ConvertResources();
}

namespace {

constexpr short kFormulaTexts = 430;
constexpr short kAutoFormulaEnd = 45;     // ")/" of the scheduled operations and simulations
constexpr short kPredFormulaEnd = 46;     // of the predefined operations
constexpr short kSousPredFormulaEnd = 47; // of the predefined split lines
// The marker ^1 is replaced by the record's name. The text is copied behind a one-byte length, so
// it must stay within 255 bytes.
constexpr const char* kFormulaTooLong =
    "Impossible de convertir le montant de ^1 : sa formule d\x8Epasserait 255 caract\x8Fres.";

// Each record of `set`, in the set's order, changed by `change` and written
// back under its id.
template <class Record, class Change>
void ChangeEach(CPResourceSet& set, Change change)
{
    // Records are numbered from 1 and the count is read once, so the callback must not add or
    // remove records in the set.
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        const short id = set.GetNthResource(n, false);
        if (id == 0)
            continue;
        Record record;
        set.GetResource(id, &record, sizeof record);
        unsigned char name[256] = {0};
        set.GetResourceName(id, name);
        // The record is written back only when the callback returns true. Returning false leaves
        // the stored record alone, which also lets a caller use this loop just for reading.
        if (change(record, name))
            set.SetResource(id, &record, sizeof record);
    }
}

}  // namespace

void ORVCompteCopyMaker::ConvertResources()
{
    // One generic callback serves the four record types below, which share the field name
    // objectif.
    auto objectif = [this](auto& record, const unsigned char*) {
        record.objectif = ConvertToDevise(record.objectif);
        return true;
    };
    ChangeEach<Categorie>(mTarget->GetCategories(), objectif);
    ChangeEach<Affectation>(mTarget->GetAffectations(), objectif);
    ChangeEach<UserTiers>(mTarget->GetTiers(), objectif);
    ChangeEach<UserAffaire>(mTarget->GetAffaires(), objectif);
    ChangeEach<Titre>(mTarget->GetTitres(), [this](Titre& titre, const unsigned char*) {
        titre.initialSolde = ConvertToDevise(titre.initialSolde);
        titre.initialPAMP = ConvertToDevise(titre.initialPAMP);
        titre.coursAchat = ConvertToDevise(titre.coursAchat);
        titre.coursVente = ConvertToDevise(titre.coursVente);
        return true;
    });

    // The amount formulas are divided by the ratio of the two currencies'
    // values, written with five decimals.
    double ratio = 1;
    // With a coefficient of 1 for the source's currency and 2 for the requested one, the ratio is
    // 2 and the formulas are divided by 2. A source coefficient of 0 is not divided by.
    if (const ORVUserPreferences* group = ORVCurrentGroup()) {
        const ORVGroupCurrencies& currencies = ORVGroupCurrenciesOf(*group);
        const double from = currencies.GetDeviseCoeff(mSourceDevise);
        if (from != 0)
            ratio = currencies.GetDeviseCoeff(mDevise) / from;
    }
    unsigned char divisor[256];
    MacNumToStr(ratio, divisor, 5, false);
    // Wraps a formula in parentheses and appends the division, so that the whole expression is
    // divided and not just its last term: with a ratio of 2, 100+50 becomes (100+50)/2, which is
    // 75, where 100+50/2 would give 125. The name is needed only for the error message.
    auto rewrite = [&divisor](unsigned char* formula, short end, const unsigned char* name) {
        unsigned char tail[256];
        // The first byte of these strings is their length, so the test below adds up lengths, plus
        // one for the opening parenthesis. With a tail of 2 characters and a divisor of 7, a
        // formula of 245 characters just fits at 255, and one of 246 is refused.
        CPStrGet(kFormulaTexts, end, tail);
        // A cut formula would compute another amount: the copy stops.
        if (formula[0] + 1 + tail[0] + divisor[0] > 255) {
            unsigned char message[256];
            const std::size_t length = std::strlen(kFormulaTooLong);
            message[0] = static_cast<unsigned char>(length);
            std::memcpy(message + 1, kFormulaTooLong, length);
            CPStrInsertVar(message, 1, name);
            throw CPException(message);
        }
        // The result starts with a character that precedes the formula, so it is built in a
        // separate buffer and copied over the formula at the end.
        unsigned char text[256];
        text[0] = 1;
        text[1] = '(';
        CPStrConcat(text, formula);
        CPStrConcat(text, tail);
        CPStrConcat(text, divisor);
        CPStrCopy(text, formula);
    };
    ChangeEach<OperationAuto>(mTarget->GetOpAutomatiques(), [&](OperationAuto& op, const unsigned char* name) {
        rewrite(op.montant, kAutoFormulaEnd, name);
        return true;
    });
    ChangeEach<OpPredefinie>(mTarget->GetOpPredefinies(), [&](OpPredefinie& op, const unsigned char* name) {
        // An operation that asks for its amount keeps its stored formula as it is; the predefined
        // split lines below follow the same rule.
        if (op.askForMontant)
            return false;
        rewrite(op.montant, kPredFormulaEnd, name);
        return true;
    });
    ChangeEach<SousOpPredefinie>(mTarget->GetSousOpPredefinies(),
                                 [&](SousOpPredefinie& line, const unsigned char* name) {
                                     if (line.askForMontant)
                                         return false;
                                     rewrite(line.montant, kSousPredFormulaEnd, name);
                                     return true;
                                 });
    ChangeEach<Simulation>(mTarget->GetSimulations(), [&](Simulation& simulation, const unsigned char* name) {
        rewrite(simulation.montant, kAutoFormulaEnd, name);
        return true;
    });
}

void ORVCompteCopyMaker::CopyData()
{
    MakeDataArray();
    CopyDataArray();
}

void ORVCompteCopyMaker::SetUpReportValues()
{
    MontantSet report;
    mTarget->GetReportValues(&report);
    // Subtracts the opening balance of each security in the target: a pointe of 1000 with
    // securities of 300 and 200 leaves 500. Each call subtracts again, so it must run once per
    // copy. The callback returns false because the securities are only read.
    double pointe = report.pointe;
    ChangeEach<Titre>(mTarget->GetTitres(), [&pointe](const Titre& titre, const unsigned char*) {
        pointe -= titre.initialSolde;
        return false;
    });
    report.pointe = pointe;
    mTarget->SetReportValues(report);
}

// First pass -----------------------------------------------------------------------------

void ORVCompteCopyMaker::MakeDataArray()
{
    // Emptied first, so that a second Copy with this object does not add the earlier operations
    // again.
    mData.clear();
    Operation op;
    unsigned int position = 0;
    for (bool more = GetFirstOperation(&op, &position); more; more = GetNextOperation(&op, &position)) {
        const CPDate date = op.date;
        AddDataOperation(date, position);
        // Lines are looked up only when the operation counts some. Each is listed with its
        // operation's date and position, which keeps it next to that operation after sorting.
        if (op.sousOpsNbr > 0) {
            SousOperation line;
            unsigned int linePosition = 0;
            for (bool lines = GetFirstSousOperation(op, &line, &linePosition); lines;
                 lines = GetNextSousOperation(op, &line, &linePosition))
                AddDataSousOperation(date, position, linePosition);
        }
        NextCursor();
    }
}

bool ORVCompteCopyMaker::GetFirstOperation(Operation* op, unsigned int* position)
{
    return mSource.GetFirstOperation(op, position);
}

bool ORVCompteCopyMaker::GetNextOperation(Operation* op, unsigned int* position)
{
    return mSource.GetNextOperation(op, position);
}

void ORVCompteCopyMaker::AddDataOperation(unsigned int date, unsigned int position)
{
    // Line position 0 marks the entry as the operation itself; CopyDataArray relies on this to
    // tell operations from split lines.
    mData.push_back({date, position, 0});
}

bool ORVCompteCopyMaker::GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition)
{
    return mSource.GetFirstSousOperation(opNumber, line, linePosition);
}

bool ORVCompteCopyMaker::GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition)
{
    return mSource.GetNextSousOperation(opNumber, line, linePosition);
}

bool ORVCompteCopyMaker::GetFirstSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition)
{
    // The operation's dataID is the number under which its lines are found, so this overload ends
    // in the same source call as the one taking a number.
    return GetFirstSousOperation(static_cast<unsigned int>(op.header.dataID), line, linePosition);
}

bool ORVCompteCopyMaker::GetNextSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition)
{
    return GetNextSousOperation(static_cast<unsigned int>(op.header.dataID), line, linePosition);
}

void ORVCompteCopyMaker::AddDataSousOperation(unsigned int date, unsigned int opPosition, unsigned int linePosition)
{
    mData.push_back({date, opPosition, linePosition});
}

// Second pass ----------------------------------------------------------------------------

template <class Record>
void ORVCompteCopyMaker::SetOrigin(Record& record) const
{
    // Records the amount and currency from before the conversion. A record that already names an
    // origin currency keeps it, so an operation first entered in a third currency does not lose
    // that information.
    if (!Converts() || record.deviseOrigine != 0)
        return;
    record.deviseOrigine = mSourceDevise;
    record.montantOrigine = record.montant;
}

void ORVCompteCopyMaker::CopyDataArray()
{
    ORVInCompteLoad(*mTarget, [&] {
        // The order of CompareItems, on each date's calendar day taken once:
        // the day of a date is the time zone's, too dear to ask per comparison.
        struct Keyed {
            long day;
            CompteCopyDataItem item;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(mData.size());
        for (const CompteCopyDataItem& item : mData)
            keyed.push_back({CPGetDayNumber(item.date), item});
        // On one day, the operation at 120 comes before the one at 200, followed by the lines of
        // 200 in position order. The loop below needs this grouping.
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return std::tie(a.day, a.item.opPosition, a.item.linePosition) <
                   std::tie(b.day, b.item.opPosition, b.item.linePosition);
        });
        for (std::size_t n = 0; n < keyed.size(); ++n)
            mData[n] = keyed[n].item;

        // Position in the target of the last operation added. The split lines that follow in
        // sorted order are attached to it, so an operation must come before its own lines and no
        // other operation may fall between them.
        unsigned int added = 0;
        for (const CompteCopyDataItem& item : mData) {
            if (item.linePosition == 0) {
                Operation op;
                // The list holds only dates and positions, so the full record is read again from
                // the source. A record that cannot be read stops the copy by exception.
                if (!GetOperation(item.opPosition, &op))
                    throw CPException(kCopyMessages, kCopyProblem);
                // Must come before the conversions below, since it saves the amount as it stood in
                // the source's currency.
                SetOrigin(op);
                op.montant = ConvertToDevise(op.montant);
                op.montantTva = ConvertToDevise(op.montantTva);
                op.montantSousOp = ConvertToDevise(op.montantSousOp);
                op.montantTvaSousOp = ConvertToDevise(op.montantTvaSousOp);
                AddOperation(op, &added);
            } else {
                SousOperation line;
                if (!GetSousOperation(item.linePosition, &line))
                    throw CPException(kCopyMessages, kCopyProblem);
                SetOrigin(line);
                line.montant = ConvertToDevise(line.montant);
                line.montantTva = ConvertToDevise(line.montantTva);
                unsigned int lineAdded = 0;
                AddSousOperation(added, line, &lineAdded);
            }
            NextCursor();
        }
    });
}

bool ORVCompteCopyMaker::GetOperation(unsigned int position, Operation* op)
{
    return mSource.GetOperation(position, op);
}

void ORVCompteCopyMaker::AddOperation(Operation& op, unsigned int* position)
{
    mTarget->AddOperation(op, position, true);
}

bool ORVCompteCopyMaker::GetSousOperation(unsigned int linePosition, SousOperation* line)
{
    return mSource.GetSousOperation(linePosition, line);
}

// The operation's position here is one in the target, as returned by AddOperation, whereas
// GetSousOperation takes a position in the source. The two must not be mixed.
void ORVCompteCopyMaker::AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition)
{
    mTarget->AddSousOperation(opPosition, line, linePosition);
}
