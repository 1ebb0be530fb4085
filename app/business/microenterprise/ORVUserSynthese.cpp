/*
 * Works out the yearly summary of a micro-enterprise for the current year N and for N-1: turnover
 * and expenses by month, contributions due, the period to declare and the turnover ceilings. One
 * SyntheseCalculation does a whole run, writing into the result its caller passes; its steps build
 * on each other and keep a fixed order. ORVUserSynthese holds the last good result and runs the
 * calculation again when it is stale. Broadcast changes only mark the result stale and start a
 * timer, so the work is done later by UpdateInfos, or sooner by a caller of GetInfos. A running
 * flag keeps those two from starting a second run inside the first.
 */
#include "app/account/document/ORVCompteSides.h"
#include "app/business/microenterprise/ORVUserSynthese.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/microenterprise/ORVAutoEntDeclarationSite.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/internet/CPWebBrowser.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPPane.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr ModuleGlobal kSyntheseComptes = 12;  // the professional accounts

// Where an operation's amount goes, by its category.
enum class SyntheseClass : std::uint8_t {
    // Used only as the start value of the per-account cache; ClassOf does not return it.
    kUnknown,  // not looked up yet
    kNone,
    kVentes,
    kPrestationsBIC,
    kPrestationsBNC,
    kHonoraires,
    kAchats,
    kCotisationsSociales,
    kTaxeChambre,
    kFormationProfessionnelle,
    kPrelevementLiberatoire,
    // Any expense category without a fixed number; a receipt category without one is kNone and is
    // left out of the turnover.
    kAutresDepenses,
};

// The fixed numbers of the classes, tested in this order. The number is
// read in any case, with or without accents, as the users write it; the
// category's own tests take the exact number only.
struct SyntheseNumber {
    // Must match along with the number: an expense category numbered "700VEN" is not a sale and
    // falls to the other expenses.
    TypeOfCategorie type;
    const char* number;
    SyntheseClass kind;
};
constexpr SyntheseNumber kSyntheseNumbers[] = {
    {kCategorieRecette, "700VEN", SyntheseClass::kVentes},
    {kCategorieRecette, "706BIC", SyntheseClass::kPrestationsBIC},
    {kCategorieRecette, "706BNC", SyntheseClass::kPrestationsBNC},
    {kCategorieRecette, "706HON", SyntheseClass::kHonoraires},
    {kCategorieDepense, "600ACH", SyntheseClass::kAchats},
    {kCategorieDepense, "646SOC", SyntheseClass::kCotisationsSociales},
    {kCategorieDepense, "635TCH", SyntheseClass::kTaxeChambre},
    {kCategorieDepense, "631FOR", SyntheseClass::kFormationProfessionnelle},
    {kCategorieDepense, "630PRE", SyntheseClass::kPrelevementLiberatoire},
};

SyntheseClass ClassOf(const Categorie& categorie)
{
    for (const SyntheseNumber& fixed : kSyntheseNumbers) {
        // CPStrEqual is given a string with its length in the first byte: "700VEN" becomes 6
        // followed by its six characters. The buffer holds numbers of at most seven characters, so
        // a longer one in the table needs a larger buffer.
        unsigned char number[8];
        number[0] = static_cast<unsigned char>(std::strlen(fixed.number));
        std::memcpy(number + 1, fixed.number, number[0]);
        if (categorie.type == fixed.type && CPStrEqual(categorie.noCompte, number, false, false))
            return fixed.kind;
    }
    return categorie.type == kCategorieDepense ? SyntheseClass::kAutresDepenses : SyntheseClass::kNone;
}

// The one rounding of the calculation. It is applied to each product of turnover and rate before
// they are added, so a contribution is a sum of rounded parts and not a rounded sum.
double R(double value)
{
    return CPArrondi(value, 0, false);
}

// (month, year) pairs.
struct MonthYear {
    unsigned short month = 0;
    unsigned short year = 0;
};

// The count may be negative, which is how the previous period is found: 2/2015 moved by -3 gives
// 11/2014.
MonthYear AddMonths(MonthYear period, long count)
{
    MonthYear moved;
    CPAddMonthsToMonthYear(period.month, period.year, count, &moved.month, &moved.year);
    return moved;
}

// The year of budget month `mois` for an operation of (month, year), as
// MonthDateToYear places it: from five months before to six after.
unsigned short BudgetYear(unsigned short mois, unsigned short month, unsigned short year)
{
    // The 17 keeps the dividend positive, since mois - month can be as low as -11, and centres the
    // window on the operation's month. Budget month 1 on a December operation gives 6 + 12 - 5 =
    // 13, so the next year; budget month 12 on a January one gives 4 + 1 - 5 = 0, so the previous
    // year.
    const int k = ((mois - month + 17) % 12) + month - 5;
    if (k > 12)
        return static_cast<unsigned short>(year + 1);
    if (k <= 0)
        return static_cast<unsigned short>(year - 1);
    return year;
}

// The five social contribution rates of a month.
struct SocialRates {
    // Percentages, divided by 100 where they are applied. Both liberal rates are carried, and
    // Contributions picks one by the pension scheme of the activity.
    double commerciale;
    double bic;
    double bnc;
    double liberaleRSI;
    double liberaleCIPAV;
};

// Each list must follow the field order of SocialRates (BIC before BNC): the values are all
// doubles, so the compiler would accept two rates exchanged. Step 0, which ReducedStep gives
// outside the reduced periods, falls to the normal rates.
SocialRates RatesOfStep(const ORVUserAutoEntBaremePrefs& s, int step)
{
    switch (step) {
        case 1:
            return {s.cotSocACCRE1ActiviteCommerciale, s.cotSocACCRE1PrestationsServicesBIC,
                    s.cotSocACCRE1PrestationsServicesBNC, s.cotSocACCRE1ActiviteLiberaleRSI,
                    s.cotSocACCRE1ActiviteLiberaleCIPAV};
        case 2:
            return {s.cotSocACCRE2ActiviteCommerciale, s.cotSocACCRE2PrestationsServicesBIC,
                    s.cotSocACCRE2PrestationsServicesBNC, s.cotSocACCRE2ActiviteLiberaleRSI,
                    s.cotSocACCRE2ActiviteLiberaleCIPAV};
        case 3:
            return {s.cotSocACCRE3ActiviteCommerciale, s.cotSocACCRE3PrestationsServicesBIC,
                    s.cotSocACCRE3PrestationsServicesBNC, s.cotSocACCRE3ActiviteLiberaleRSI,
                    s.cotSocACCRE3ActiviteLiberaleCIPAV};
        default:
            return {s.cotSocActiviteCommerciale, s.cotSocPrestationsServicesBIC, s.cotSocPrestationsServicesBNC,
                    s.cotSocActiviteLiberaleRSI, s.cotSocActiviteLiberaleCIPAV};
    }
}

// Adds amounts only. The paid, to-declare and with-receipts flags belong to a single period and
// are not carried into a year's total.
void AddAmounts(ORVAutoEntSynthesePeriodItem& total, const ORVAutoEntSynthesePeriodItem& item)
{
    total.ventes += item.ventes;
    total.prestationsBNC += item.prestationsBNC;
    total.prestationsBIC += item.prestationsBIC;
    total.honoraires += item.honoraires;
    total.achats += item.achats;
    total.autresDepenses += item.autresDepenses;
    total.cotisationsSociales += item.cotisationsSociales;
    total.taxeChambre += item.taxeChambre;
    total.formationProfessionnelle += item.formationProfessionnelle;
    total.prelevementLiberatoire += item.prelevementLiberatoire;
}

// One calculation: the settings, the year of today and the periods that
// the steps share.
class SyntheseCalculation {
public:
    SyntheseCalculation(ORVUserPreferences& group, CPDate today, bool calculerTout, ORVAutoEntSyntheseInfos& infos,
                        bool& nonPointees)
        : mGroup(group), mCalculerTout(calculerTout), mInfos(infos), mNonPointees(nonPointees)
    {
        // The year of today is fixed here once, because Month and Quarter decide by mN which array
        // an item comes from.
        unsigned short day = 0;
        CPGetDayMonthYear(today, &day, &mToday.month, &mToday.year);
        mN = mToday.year;
        // The caller's result is cleared before anything is read, so the sums start from zero and
        // nothing is left from an earlier run.
        mInfos = ORVAutoEntSyntheseInfos();
        mNonPointees = false;
        mInfos.annee = static_cast<std::int16_t>(mN);
        ORVGroupPreferenceBlocks& blocks = ORVGroupPreferenceBlocksOf(group);
        blocks.Get(&mActivite);
        blocks.Get(&mBareme);
        // Only 2 means quarterly. Other values follow the monthly path, but FillDeclaration
        // declares nothing unless the value is 1 or 2.
        mQuarterly = mActivite.periodiciteDeclaration == 2;
        mStep = mQuarterly ? 3 : 1;
    }

    // With `tellFailuresOnce` a member that could not be opened is not
    // tried again before its file changes (OpenAllComptesSkippingFailures).
    void Run(CPListener* listener, bool tellFailuresOnce)
    {
        // The order matters: reading the accounts marks the months paid, FindLastPaid turns those
        // marks into a limit, the choice of period and the computed months depend on that limit,
        // and the declaration copies amounts that ComputeMonths has to have filled.
        SetUpCreation();
        Accumulate(listener, tellFailuresOnce);
        FindLastPaid();
        FindPeriodToDeclare();
        ComputeMonths();
        FillDeclaration();
        // Summed after FillDeclaration, which sets the three parts.
        mInfos.declPrestations = mInfos.declPrestationsBIC + mInfos.declPrestationsBNC + mInfos.declHonoraires;
        SetCeilings(mN, &mInfos.caMaxiPrestationsN, &mInfos.caMaxiTotalN);
        SetCeilings(static_cast<unsigned short>(mN - 1), &mInfos.caMaxiPrestationsN_1, &mInfos.caMaxiTotalN_1);
    }

private:
    // Points into the result itself, so writing through it changes the summary. Null for a month
    // outside 1 to 12 or a year other than N and N-1, which is how operations too old or too late
    // drop out.
    ORVAutoEntSynthesePeriodItem* Month(unsigned short year, unsigned short month)
    {
        if (month < 1 || month > 12)
            return nullptr;
        if (year == mN)
            return &mInfos.moisN[month - 1];
        if (year == mN - 1)
            return &mInfos.moisN_1[month - 1];
        return nullptr;
    }
    // The quarter must be 1 to 4; only the year is checked here.
    ORVAutoEntSynthesePeriodItem* Quarter(unsigned short year, unsigned short quarter)
    {
        if (year == mN)
            return &mInfos.trimestresN[quarter - 1];
        if (year == mN - 1)
            return &mInfos.trimestresN_1[quarter - 1];
        return nullptr;
    }
    bool InTheTwoYears(MonthYear period) const { return period.year == mN || period.year == mN - 1; }
    // False also for a period outside the two years, so callers that need to tell the cases apart
    // test InTheTwoYears first.
    bool IsPaid(MonthYear period)
    {
        const ORVAutoEntSynthesePeriodItem* item = Month(period.year, period.month);
        return item && item->cotisationsPayees;
    }

    // Step 2.
    void SetUpCreation()
    {
        unsigned short day = 0;
        CPGetDayMonthYear(mActivite.dateCreation, &day, &mCreation.month, &mCreation.year);
        mCreationQuarter = CPGetQuarterForMonth(mCreation.month);
        // The first full period comes one step after the creation. A quarterly activity created in
        // 2/2014 gets 5/2014, so quarter 2; a monthly one gets 3/2014.
        mFirst = AddMonths(mCreation, mStep);
        mFirstQuarter = CPGetQuarterForMonth(mFirst.month);
        const unsigned short q0 = CPGetQuarterForMonth(mToday.month);
        // The first declaration covers the period of the creation and the one after it, so it is
        // still the first one while today falls in either. The year is compared as well, because
        // the same quarter or month comes back every year.
        if (mQuarterly)
            mFirstDeclaration =
                (mN == mCreation.year && q0 == mCreationQuarter) || (mN == mFirst.year && q0 == mFirstQuarter);
        else
            mFirstDeclaration = (mN == mCreation.year && mToday.month == mCreation.month) ||
                                (mN == mFirst.year && mToday.month == mFirst.month);
    }

    // Step 3.
    void Accumulate(CPListener* listener, bool tellFailuresOnce)
    {
        ORVGroupMembers& members = ORVGroupMembersOf(mGroup);
        if (tellFailuresOnce)
            members.OpenAllComptesSkippingFailures(kSyntheseComptes);
        else
            ORVUserDocumentOf(mGroup).OpenAllComptes(kSyntheseComptes, false);
        // Counted after the opening, so the loop sees the accounts as the opening left them.
        const short count = members.GetNbOfComptes(kSyntheseComptes);
        for (short n = 1; n <= count; ++n) {
            short position = 0;
            ORVGroupCompteInterface* compte = nullptr;
            // Two lookups: the rank among the selected accounts gives a member position, and the
            // position gives the account. One that yields no account is skipped, and the summary
            // is made from the others.
            if (!members.GetNthCompte(n, kSyntheseComptes, &position) ||
                !members.GetNthCompte(position, &compte, false) || !compte)
                continue;
            auto* walk = ORVTotauxSideOf(compte);
            if (!walk)
                continue;
            CPResourceSet& categories = compte->GetCategories();
            // The account tells of changes to operations and its category set of changes to
            // categories; ListenTo makes the result stale on both. A calculation without a
            // listener leaves no subscription behind.
            if (listener) {
                compte->GetBroadcaster().AddListener(listener, true);
                categories.AddListener(listener, true);
            }
            AccumulateCompte(*walk, categories);
        }
    }

    void AccumulateCompte(ORVTotauxCompteInterface& walk, CPResourceSet& categories)
    {
        // Each category of the account is looked up once.
        std::vector<SyntheseClass> classes(65536, SyntheseClass::kUnknown);
        auto classOf = [&](short id) {
            // Ids are signed, so the cast maps them onto 0 to 65535: id -1 uses entry 65535, the
            // last of the table.
            SyntheseClass& known = classes[static_cast<std::uint16_t>(id)];
            if (known == SyntheseClass::kUnknown) {
                // Set before the lookup, so a category that does not exist is remembered as
                // counting nowhere and is not searched for again.
                known = SyntheseClass::kNone;
                Categorie record;
                if (categories.ResourceExists(id)) {
                    categories.GetResource(id, &record, sizeof record);
                    known = ClassOf(record);
                }
            }
            return known;
        };
        // What the split lines of the operation just read share with it.
        bool counted = false;
        // Set by the operation callback and read by the split-line callback, so an operation has
        // to be visited before its own lines.
        ORVAutoEntSynthesePeriodItem* cashItem = nullptr;
        auto classify = [&](double amount, short categorie, ORVAutoEntSynthesePeriodItem* budgetItem) {
            // Near-zero amounts are dropped before Add, so they cannot mark a month as having
            // receipts or as paid.
            if (std::fabs(amount) < 0.0001 || categorie == 0)
                return;
            Add(classOf(categorie), amount, cashItem, budgetItem);
        };
        walk.ForEachOperation(
            ORVWalkFields::kWhole,
            [&](const Operation& op) {
                // Operations in any other status are ignored, and their split lines with them.
                counted = op.status == kOpEngagee || op.status == kOpPointee;
                if (!counted)
                    return;
                unsigned short day = 0;
                MonthYear cash;
                CPGetDayMonthYear(op.GetDatePointe(), &day, &cash.month, &cash.year);
                // The cash month comes from the reconciliation date, while the budget month is
                // placed around the operation's own date, which has to be stored before BudgetItem
                // is called.
                cashItem = Month(cash.year, cash.month);
                CPGetDayMonthYear(op.date, &day, &mOperationDate.month, &mOperationDate.year);
                ORVAutoEntSynthesePeriodItem* budgetItem = BudgetItem(op.mois);
                // Tested before the flag below, so an unreconciled operation that touches neither
                // year does not raise it.
                if (!cashItem && !budgetItem)
                    return;
                if (op.status != kOpPointee)
                    mNonPointees = true;
                // An operation with split lines counts here only for what they leave over: 100
                // with 80 in split lines puts 20 in its own category, and the 80 arrives line by
                // line. Taking the full amount would count the 80 twice.
                classify(op.sousOpsNbr > 0 ? op.montant - op.montantSousOp : op.montant, op.categorie, budgetItem);
            },
            [&](const Operation&, const SousOperation& line) {
                if (!counted)
                    return;
                // A split line has its own budget month but shares the date and the cash month of
                // its operation.
                ORVAutoEntSynthesePeriodItem* budgetItem = BudgetItem(line.mois);
                if (cashItem || budgetItem)
                    classify(line.montant, line.categorie, budgetItem);
            });
    }

    // The month of N or N-1 that budget month `mois` of the operation just
    // read stands for; none for a month outside 1 to 12.
    ORVAutoEntSynthesePeriodItem* BudgetItem(unsigned short mois)
    {
        if (mois < 1 || mois > 12)
            return nullptr;
        return Month(BudgetYear(mois, mOperationDate.month, mOperationDate.year), mois);
    }

    // Turnover, purchases and other expenses go to the month the money moved; the contributions
    // and taxes go to the budget month, which tells the period they pay for. Either item may be
    // null, and the amount is then left out.
    static void Add(SyntheseClass kind, double amount, ORVAutoEntSynthesePeriodItem* cash,
                    ORVAutoEntSynthesePeriodItem* budget)
    {
        auto turnover = [&](double ORVAutoEntSynthesePeriodItem::*field) {
            if (cash) {
                cash->*field += amount;
                // Set by any receipt, whatever the month's sum, so a month whose receipts and
                // refunds cancel out still counts as having turnover.
                cash->avecRecettes = true;
            }
        };
        auto expense = [&](ORVAutoEntSynthesePeriodItem* item, double ORVAutoEntSynthesePeriodItem::*field) {
            if (item)
                item->*field += -amount;
        };
        switch (kind) {
            case SyntheseClass::kVentes: turnover(&ORVAutoEntSynthesePeriodItem::ventes); break;
            case SyntheseClass::kPrestationsBIC: turnover(&ORVAutoEntSynthesePeriodItem::prestationsBIC); break;
            case SyntheseClass::kPrestationsBNC: turnover(&ORVAutoEntSynthesePeriodItem::prestationsBNC); break;
            case SyntheseClass::kHonoraires: turnover(&ORVAutoEntSynthesePeriodItem::honoraires); break;
            case SyntheseClass::kAchats: expense(cash, &ORVAutoEntSynthesePeriodItem::achats); break;
            case SyntheseClass::kAutresDepenses: expense(cash, &ORVAutoEntSynthesePeriodItem::autresDepenses); break;
            case SyntheseClass::kCotisationsSociales:
                expense(budget, &ORVAutoEntSynthesePeriodItem::cotisationsSociales);
                // Only a social contribution marks the period as paid; the other taxes do not.
                if (budget)
                    budget->cotisationsPayees = true;
                break;
            case SyntheseClass::kTaxeChambre: expense(budget, &ORVAutoEntSynthesePeriodItem::taxeChambre); break;
            case SyntheseClass::kFormationProfessionnelle:
                expense(budget, &ORVAutoEntSynthesePeriodItem::formationProfessionnelle);
                break;
            case SyntheseClass::kPrelevementLiberatoire:
                expense(budget, &ORVAutoEntSynthesePeriodItem::prelevementLiberatoire);
                break;
            case SyntheseClass::kUnknown:
            case SyntheseClass::kNone: break;
        }
    }

    // Step 4.
    void FindLastPaid()
    {
        // During the first declaration no last payment is looked for. The last paid year stays 0,
        // and Computed then accepts every month.
        if (mFirstDeclaration)
            return;
        for (unsigned short year : {mN, static_cast<unsigned short>(mN - 1)}) {
            // Searches backwards from December of N to January of N-1. The test on the year found
            // stops both loops at the first hit, so the latest paid month wins.
            for (unsigned short month = 12; month >= 1 && mInfos.derniereAnneePayee == 0; --month) {
                if (Month(year, month)->cotisationsPayees) {
                    mInfos.dernierMoisPaye = month;
                    mInfos.derniereAnneePayee = year;
                }
            }
        }
        // A quarterly payment covers its whole quarter: a contribution budgeted in month 4 gives
        // quarter 2, so paid up to month 6.
        if (mInfos.derniereAnneePayee != 0 && mQuarterly)
            mInfos.dernierMoisPaye = static_cast<std::uint16_t>(CPGetQuarterForMonth(mInfos.dernierMoisPaye) * 3);
        const unsigned short lastYear = mInfos.derniereAnneePayee;
        const unsigned short lastMonth = mInfos.dernierMoisPaye;
        // Rewrites the marks as one unbroken run: every month up to the last paid one is paid,
        // even those without a contribution of their own. With March of N as the last one, all of
        // N-1 and January to March of N are paid. When nothing was paid the year is 0 and every
        // mark is cleared.
        for (unsigned short year : {static_cast<unsigned short>(mN - 1), mN}) {
            for (unsigned short month = 1; month <= 12; ++month)
                Month(year, month)->cotisationsPayees = lastYear > year || (lastYear == year && month <= lastMonth);
        }
    }

    bool HadTurnover(MonthYear period)
    {
        // For a quarter the period is named by its last month, so the scan goes back from it: 6,
        // then 5, then 4.
        const int months = mQuarterly ? 3 : 1;
        for (int back = 0; back < months; ++back) {
            const ORVAutoEntSynthesePeriodItem* item =
                Month(period.year, static_cast<unsigned short>(period.month - back));
            if (item && item->avecRecettes)
                return true;
        }
        return false;
    }

    // Step 5.
    void FindPeriodToDeclare()
    {
        MonthYear period;
        if (mFirstDeclaration)
            period = mQuarterly ? MonthYear{static_cast<unsigned short>(mFirstQuarter * 3), mFirst.year} : mFirst;
        else
            period = mQuarterly ? MonthYear{static_cast<unsigned short>(CPGetQuarterForMonth(mToday.month) * 3), mN}
                                : mToday;
        // Both neighbours are taken from the starting period, before it can be moved.
        const MonthYear prev = AddMonths(period, -mStep);
        const MonthYear next = AddMonths(period, mStep);
        // A period that has ended, had turnover and is unpaid comes first. On a day in May with
        // quarterly declarations the period starts as June, and goes back to March if quarter 1
        // had receipts and no payment.
        if (!mFirstDeclaration && InTheTwoYears(prev) && !IsPaid(prev) && HadTurnover(prev))
            period = prev;
        // A period already paid gives way to the next one. After the step back above this test
        // fails, since that period is known to be unpaid. From December of N the next one falls in
        // N+1, for which no amounts are held.
        if (InTheTwoYears(period) && IsPaid(period))
            period = next;
        mInfos.moisDeclaration = period.month;
        mInfos.anneeDeclaration = period.year;
        // The last day of the month after.
        const CPDate firstOfSecondMonth = period.month <= 10
                                              ? CPGetDate(1, static_cast<unsigned short>(period.month + 2), period.year)
                                              : CPGetDate(1, static_cast<unsigned short>(period.month - 10),
                                                          static_cast<unsigned short>(period.year + 1));
        // Dates count seconds, so this goes back one day from the first of the second month after.
        // Period 12/2014 takes 1 February 2015 and gives 31 January; period 10/2014 takes 1
        // December and gives 30 November.
        mInfos.dateDeclaration = firstOfSecondMonth - 86400;
    }

    // Step 6.
    double TrainingRate() const
    {
        // A percentage of turnover chosen by the kind of activity; for a liberal one the pension
        // scheme decides as well. Any other value gives 0, so no training contribution is
        // computed.
        switch (mActivite.formationProfessionnelle) {
            case 1: return mBareme.formationProCommercant;
            case 2: return mBareme.formationProArtisanHorsAlsace;
            case 3: return mBareme.formationProArtisanAlsace;
            case 4:
                return mActivite.assuranceVieillesse == 0 ? mBareme.formationProLiberalRSI
                                                          : mBareme.formationProLiberalCIPAV;
            default: return 0;
        }
    }

    // Step 7: the reduced step (1 to 3) of month `month` of `year`, 0 for
    // the normal rates.
    int ReducedStep(unsigned short year, unsigned short month) const
    {
        if (!mActivite.accre)
            return 0;
        const unsigned short cm = mCreation.month;
        // Each reduced step ends with a quarter, the first one at the end of the quarter before
        // the first anniversary. A creation in 5/2014 gives month 3 and first year 2015: step 1
        // runs to 3/2015, step 2 to 3/2016, step 3 to 3/2017, and the normal rates apply from
        // 4/2017.
        const unsigned short stepMonth = cm <= 3 ? 12 : cm <= 6 ? 3 : cm <= 9 ? 6 : 9;
        const int first = cm <= 3 ? mCreation.year : mCreation.year + 1;
        for (int step = 1; step <= 3; ++step) {
            const int last = first + step - 1;
            // The steps are tried in order, so the first end date not yet passed decides.
            if (year < last || (year == last && month <= stepMonth))
                return step;
        }
        return 0;
    }

    // The contributions of one item of `year`; `roundTurnover` rounds each
    // turnover before the training and flat-rate taxes.
    void Contributions(ORVAutoEntSynthesePeriodItem& item, unsigned short year, const SocialRates& social,
                       bool roundTurnover) const
    {
        const double liberal = mActivite.assuranceVieillesse == 0 ? social.liberaleRSI : social.liberaleCIPAV;
        // Replaces the amount gathered from the operations, so it may run only for periods that
        // Computed accepts. The turnover is rounded here whatever roundTurnover says, and each
        // product is rounded again before the sum.
        item.cotisationsSociales = R(R(item.ventes) * social.commerciale / 100) +
                                   R(R(item.prestationsBNC) * social.bnc / 100) +
                                   R(R(item.prestationsBIC) * social.bic / 100) + R(R(item.honoraires) * liberal / 100);
        auto base = [roundTurnover](double turnover) { return roundTurnover ? R(turnover) : turnover; };
        // For earlier years the field is not written and keeps what the operations put there; the
        // chamber tax below has its own starting year and works the same way.
        if (year >= 2011) {
            const double t = TrainingRate();
            item.formationProfessionnelle = R(base(item.ventes) * t / 100) + R(base(item.prestationsBNC) * t / 100) +
                                            R(base(item.prestationsBIC) * t / 100) + R(base(item.honoraires) * t / 100);
        }
        if (year >= 2015) {
            // Sales take the craftsman's resale rate when services are the main activity (1) and
            // trade the secondary one (2), else the trade rate. Fees bear no chamber tax.
            const double sales = mActivite.prestationServicesBIC == 1 && mActivite.activiteCommerciale == 2
                                     ? mBareme.taxeFraisChambreArtisansAchatRevente
                                     : mBareme.taxeFraisChambreActiviteCommerciale;
            item.taxeChambre = R(item.ventes * sales / 100) +
                               R(item.prestationsBNC * mBareme.taxeFraisChambrePrestationsServicesBNC / 100) +
                               R(item.prestationsBIC * mBareme.taxeFraisChambrePrestationsServicesBIC / 100);
        }
        const double liberalFlat = mActivite.assuranceVieillesse == 0 ? mBareme.preLibActiviteLiberaleRSI
                                                                      : mBareme.preLibActiviteLiberaleCIPAV;
        item.prelevementLiberatoire = R(base(item.ventes) * mBareme.preLibActiviteCommerciale / 100) +
                                      R(base(item.prestationsBNC) * mBareme.preLibPrestationsServicesBNC / 100) +
                                      R(base(item.prestationsBIC) * mBareme.preLibPrestationsServicesBIC / 100) +
                                      R(base(item.honoraires) * liberalFlat / 100);
    }

    bool Computed(unsigned short year, unsigned short month) const
    {
        // Periods already paid keep the amounts really paid, and only later ones are estimated.
        // With March of N as the last paid month, April of N is computed and March is not, unless
        // everything is asked for.
        return mCalculerTout || mInfos.derniereAnneePayee < year ||
               (mInfos.derniereAnneePayee == year && month > mInfos.dernierMoisPaye);
    }

    void ComputeMonth(unsigned short year, unsigned short month)
    {
        if (!Computed(year, month))
            return;
        // The step is that of the month. As the steps end on a quarter's last month, the rates
        // found at month 3, 6, 9 or 12 hold for the whole quarter computed below.
        const SocialRates social = RatesOfStep(mBareme, ReducedStep(year, month));
        Contributions(*Month(year, month), year, social, year == mN);
        // A quarter is filled when its last month is reached, and the early return above leaves a
        // paid quarter without amounts.
        if (month % 3 != 0)
            return;
        ORVAutoEntSynthesePeriodItem& quarter = *Quarter(year, static_cast<unsigned short>(month / 3));
        // Points at the first of three months that lie next to each other in the year's array; for
        // month 6 these are 4, 5 and 6.
        const ORVAutoEntSynthesePeriodItem* first = Month(year, static_cast<unsigned short>(month - 2));
        auto sum = [first](double ORVAutoEntSynthesePeriodItem::*field) {
            return R(first[0].*field + first[1].*field + first[2].*field);
        };
        quarter.ventes = sum(&ORVAutoEntSynthesePeriodItem::ventes);
        quarter.prestationsBNC = sum(&ORVAutoEntSynthesePeriodItem::prestationsBNC);
        quarter.prestationsBIC = sum(&ORVAutoEntSynthesePeriodItem::prestationsBIC);
        quarter.honoraires = sum(&ORVAutoEntSynthesePeriodItem::honoraires);
        // Computed from the quarter's turnover rather than by adding the months' contributions, as
        // rounding can make the two differ. The sums above are already rounded, hence false.
        Contributions(quarter, year, social, false);
    }

    // Step 8.
    void ComputeMonths()
    {
        const auto previous = static_cast<unsigned short>(mN - 1);
        // A month is added to its year's total right after it is computed, so the total takes the
        // estimate for unpaid months and the amounts paid for the others.
        for (unsigned short month = 1; month <= 12; ++month) {
            ComputeMonth(previous, month);
            AddAmounts(mInfos.totalN_1, *Month(previous, month));
            ComputeMonth(mN, month);
            AddAmounts(mInfos.totalN, *Month(mN, month));
        }
    }

    // Step 9.
    void Take(ORVAutoEntSynthesePeriodItem* item)
    {
        if (!item)
            return;
        // Adds rather than assigns, because the first declaration takes two periods.
        mInfos.declVentes += item->ventes;
        mInfos.declPrestationsBIC += item->prestationsBIC;
        mInfos.declPrestationsBNC += item->prestationsBNC;
        mInfos.declHonoraires += item->honoraires;
        mInfos.declCotisationsSociales += item->cotisationsSociales;
        mInfos.declTaxeChambre += item->taxeChambre;
        mInfos.declFormationProfessionnelle += item->formationProfessionnelle;
        mInfos.declPrelevementLiberatoire += item->prelevementLiberatoire;
        item->aDeclarer = true;
    }
    void TakeQuarter(unsigned short year, unsigned short quarter)
    {
        ORVAutoEntSynthesePeriodItem* item = Quarter(year, quarter);
        if (!item)
            return;
        // The amounts come from the quarter's item alone; its months are only marked, since taking
        // them as well would double the declaration. Quarter 2 marks months 4 to 6.
        Take(item);
        for (unsigned short month = quarter * 3 - 2; month <= quarter * 3; ++month)
            Month(year, month)->aDeclarer = true;
    }
    // A month or quarter of N-1 is taken only when it is the last one.
    void TakeMonthOf(MonthYear period)
    {
        if (period.year == mN || (period.year == mN - 1 && period.month == 12))
            Take(Month(period.year, period.month));
    }
    void TakeQuarterOf(unsigned short year, unsigned short quarter)
    {
        if (year == mN || (year == mN - 1 && quarter == 4))
            TakeQuarter(year, quarter);
    }

    void FillDeclaration()
    {
        const int periodicity = mActivite.periodiciteDeclaration;
        if (periodicity != 1 && periodicity != 2)
            return;
        // Gathers the period of the creation and the one after it into one declaration. Either is
        // left out if its year is not within reach.
        if (mFirstDeclaration) {
            if (periodicity == 1) {
                TakeMonthOf(mCreation);
                TakeMonthOf(mFirst);
            } else {
                TakeQuarterOf(mCreation.year, mCreationQuarter);
                TakeQuarterOf(mFirst.year, mFirstQuarter);
            }
            return;
        }
        if (periodicity == 1)
            TakeMonthOf({mInfos.moisDeclaration, mInfos.anneeDeclaration});
        else
            TakeQuarterOf(mInfos.anneeDeclaration, CPGetQuarterForMonth(mInfos.moisDeclaration));
    }

    // Steps 10 and 11.
    void SetCeilings(unsigned short year, double* prestations, double* total) const
    {
        *prestations = 0;
        *total = 0;
        // A year before the creation has no ceiling: both values stay 0.
        if (mCreation.year > year)
            return;
        const ORVUserAutoEntActivitePrefs& a = mActivite;
        const ORVUserAutoEntBaremePrefs& s = mBareme;
        // In the activity settings 1 is tested as the main activity and 2 as the secondary one. A
        // main service activity has one ceiling for both values; trade with secondary services has
        // the trade ceiling for the total and the lower-level service ceiling for that part.
        if (a.prestationServicesBIC == 1) {
            *prestations = *total = s.caMaxiPrestationServicesBIC;
        } else if (a.prestationServicesBNC == 1) {
            *prestations = *total = s.caMaxiPrestationServicesBNC;
        } else if (a.activiteCommerciale == 1 && a.prestationServicesBIC == 2) {
            *prestations = s.caMaxiPrestationServicesBIC;
            *total = s.caMaxiActiviteCommerciale;
        } else if (a.activiteCommerciale == 1 && a.prestationServicesBNC == 2) {
            *prestations = s.caMaxiPrestationServicesBNC;
            *total = s.caMaxiActiviteCommerciale;
        }
        if (mCreation.year == year) {
            // The ceilings of the creation year are reduced to the months left, the creation month
            // included: a creation in October gives (12 - 10 + 1) / 12 = 0.25. The divisor is a
            // double, as an integer division would give 0 for any creation after January.
            const double share = (12 - mCreation.month + 1) / 12.0;
            *prestations *= share;
            *total *= share;
        }
    }

    ORVUserPreferences& mGroup;
    const bool mCalculerTout;
    // The caller's own structure, filled in place; it and the flag below must outlive the
    // calculation.
    ORVAutoEntSyntheseInfos& mInfos;
    bool& mNonPointees;
    ORVUserAutoEntActivitePrefs mActivite;
    ORVUserAutoEntBaremePrefs mBareme;
    MonthYear mToday;
    unsigned short mN = 0;
    bool mQuarterly = false;
    // Months in a declaration period, 1 or 3. It is signed because it is negated to go back one
    // period.
    long mStep = 1;
    MonthYear mCreation;
    unsigned short mCreationQuarter = 0;
    MonthYear mFirst;
    unsigned short mFirstQuarter = 0;
    bool mFirstDeclaration = false;
    MonthYear mOperationDate;  // (month, year) of the operation being read
};

// Clears the running flag however the calculation ends.
class CalculationScope {
public:
    // While the flag is set GetInfos refuses and UpdateInfos returns at once. The destructor
    // clears it even when an exception leaves the scope; a flag left set would block every later
    // calculation.
    explicit CalculationScope(bool& running) : mRunning(running) { mRunning = true; }
    ~CalculationScope() { mRunning = false; }
    CalculationScope(const CalculationScope&) = delete;
    CalculationScope& operator=(const CalculationScope&) = delete;

private:
    bool& mRunning;
};

}  // namespace

void ORVUserSynthese::sCalculate(ORVUserPreferences& preferences, CPListener* listener, CPDate today, bool calculerTout,
                                 ORVAutoEntSyntheseInfos* infos, bool* nonPointees)
{
    // Works straight on the caller's variables and lets exceptions through, so after a failure
    // they may hold a partly filled result.
    SyntheseCalculation(preferences, today, calculerTout, *infos, *nonPointees).Run(listener, false);
}

ORVUserSynthese::ORVUserSynthese(ORVUserPreferences& group)
    : CPWindowOwner(ORVGroupWindowOwnerOf(group)), preferences(&group)
{
    ORVGroupBroadcasterOf(group).AddListener(this, true);
    // The first calculation is left to the timer, so building the object does not open the
    // accounts.
    ScheduleUpdate();
}

ORVUserSynthese::~ORVUserSynthese()
{
    // A pending update must not fire on an object that is gone.
    mUpdate.StopTimer();
}

bool ORVUserSynthese::IsStale() const
{
    // The day counts as well as the changes: the period to declare, and N itself, depend on today,
    // so yesterday's result is out of date even if nothing was modified.
    return !infosValides || CPGetDayNumber(CPGetDate()) != mInfosDay;
}

bool ORVUserSynthese::Calculate(bool calculerTout)
{
    CalculationScope scope(calculEnCours);
    const CPDate now = CPGetDate();
    // Calculated apart and copied only on success, so a failure leaves the last good figures in
    // place.
    ORVAutoEntSyntheseInfos computed;
    bool unreconciled = false;
    bool done = true;
    try {
        // Run again after each change: a member that cannot be read is
        // told of once, not at every calculation.
        SyntheseCalculation(*preferences, now, calculerTout, computed, unreconciled).Run(this, true);
        infos = computed;
        nonPointees = unreconciled;
        mHeld = true;
    } catch (...) {
        done = false;
        CPReportCurrentException();
    }
    // A failure is not tried again before the next change.
    infosValides = true;
    // Uses the date read before the run, the one the figures were made for; a run that passes
    // midnight is therefore stale at once.
    mInfosDay = CPGetDayNumber(now);
    return done;
}

bool ORVUserSynthese::GetInfos(bool calculerTout, ORVAutoEntSyntheseInfos* out, bool* outNonPointees)
{
    // False means a calculation is under way and nothing was written. After a failed calculation
    // the answer is still true, with the figures held before it.
    if (calculEnCours)
        return false;
    if (IsStale())
        Calculate(calculerTout);
    *out = infos;
    *outNonPointees = nonPointees;
    return true;
}

// Does not calculate: it hands out the last good figures even when they are out of date, and asks
// for an update in that case. False until a first calculation has succeeded.
bool ORVUserSynthese::GetHeldInfos(ORVAutoEntSyntheseInfos* out, bool* outNonPointees)
{
    if (IsStale())
        ScheduleUpdate();
    if (!mHeld)
        return false;
    *out = infos;
    *outNonPointees = nonPointees;
    return true;
}

void ORVUserSynthese::UpdateInfos()
{
    // GetInfos may have brought the figures up to date since the timer was started, and there is
    // then nothing to do.
    if (calculEnCours || !IsStale())
        return;
    Calculate(false);
    if (view)
        view->Refresh();
}

void ORVUserSynthese::ScheduleUpdate()
{
    // At the next turn of the loop; a modal run holds it until it ends.
    mUpdate.StartTimer(0, false);
}

void ORVUserSynthese::SetWindow(CPWindow* shown)
{
    CPWindowOwner::SetWindow(shown);
    window = shown;
}

void ORVUserSynthese::DoGoToDeclaration()
{
    // An empty address does not reach the browser; that case and a browser that fails to open both
    // end in a beep.
    const std::string address = ORVAutoEntDeclarationSiteAddress();
    if (address.empty() || !CPDisplayWebBrowser(address))
        CPBeep();
}

void ORVUserSynthese::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    bool stale = false;
    // Only this group's own broadcaster counts for group messages, and only for the codes that can
    // change the settings or the set of accounts read.
    if (message == kORVUserMessage)
        stale = from == &ORVGroupBroadcasterOf(*preferences) &&
                (code == kORVUserActivitePrefsChanged || code == kORVUserBaremePrefsChanged ||
                 code == kORVUserCompteAdded || code == kORVUserCompteRemoved || code == kORVUserModuleChecked);
    else if (message == kORVCompteMessage)
        stale = code >= kORVCompteOperationAdded && code <= kORVCompteSousOpDeleted;
    else if (message == kCPResourceMessage)
        stale = code == kCPResourceChanged;
    if (!stale)
        return;
    // Marked first, since UpdateInfos does nothing while the figures count as valid. Several
    // changes before the timer fires cost a single calculation.
    infosValides = false;
    ScheduleUpdate();
}

bool ORVUserSynthese::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // The window owner is asked first, then the group's command handler, then the application
    // container if there is one. DoCommand has to keep the same order, so that the handler giving
    // a command's state is the one that runs it.
    if (CPWindowOwner::GetCommandState(command, enabled, checked))
        return true;
    if (ORVUserDocumentOf(*preferences).GetUserCommandHandler()->GetCommandState(command, enabled, checked))
        return true;
    return gContainer && gContainer->GetCommandState(command, enabled, checked);
}

bool ORVUserSynthese::DoCommand(unsigned long command)
{
    if (CPWindowOwner::DoCommand(command))
        return true;
    if (ORVUserDocumentOf(*preferences).GetUserCommandHandler()->DoCommand(command))
        return true;
    return gContainer && gContainer->DoCommand(command);
}
