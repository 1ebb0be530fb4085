/*
 * Decides which operations of one account belong to a detail, and supplies the names, summary
 * lines and updates that go with them. The account filter at the base compares the account before
 * applying the general tests, and derived classes narrow the choice by period, list entry, cheque
 * book, statement, register or security. Some also inherit an add-on that holds a selection, a
 * category, a saved filter or dates, and plug it in with SetFilterAddOn. Preload brings the first
 * content; afterwards broadcasts received by ListenTo keep the detail current, until the account
 * closes and the filter ends.
 */
#include "app/details/ORVCompteDetailFilters.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVContainer.h"
#include "app/details/ORVDetail.h"
#include "framework/core/CPStringUtils.h"

#include <cstdint>
#include <limits>

namespace {

constexpr int kCompteFilterStrings = 350;
constexpr int kFinalEntry = 31;     // "Final"
constexpr int kReelEntry = 34;      // "Réel"
constexpr int kEnBanqueEntry = 37;  // "En banque"
// Quantities strictly between -0.0001 and 0.0001 count as zero in IsGoodQuantity, which absorbs
// the rounding a double may carry.
constexpr double kSmallestQuantity = 0.0001;

// The account the module shows.
ORVCompte& CompteOfModule(ORVCompteModule& module)
{
    // Constructors below call this while initialising their bases, when no member of the filter
    // can be used yet, so it works from the module alone.
    return ORVCompteRef(module.GetCompte());
}

// The name of record `id` of `set` (what the set answers for an absent one).
unsigned char* RecordName(CPResourceSet& set, short id, unsigned char* name)
{
    // Emptied first, so the buffer is a valid string of length 0 even if the set writes nothing
    // into it.
    name[0] = 0;
    return set.GetResourceName(id, name);
}

// The value of `text` from position `from` (1-based): blanks, a sign, then
// digits up to the first other character. False when the digits do not fit
// 32 bits.
bool ChequeNumber(const unsigned char* text, int from, std::int64_t* value)
{
    // Byte 0 holds the length and the characters start at 1. For " -12a" read from 1, the blank is
    // skipped, the sign is noted, 1 and 2 give 12, the letter stops the loop and the value is -12.
    // Text without digits gives 0 and still counts as a success.
    const int length = text[0];
    int i = from;
    while (i <= length && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i <= length && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t result = 0;
    for (; i <= length && text[i] >= '0' && text[i] <= '9'; ++i) {
        result = result * 10 + (text[i] - '0');
        // The limit is 2147483647, or 2147483648 after a minus sign, the two ends of a signed
        // 32-bit number. Testing after each digit keeps the 64-bit result far from overflow
        // however long the text is. On failure *value is left unwritten.
        if (result > std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0))
            return false;
    }
    *value = negative ? -result : result;
    return true;
}

// Months counted from year 0, to compare (year, month) pairs.
long MonthNumber(unsigned short year, unsigned short month)
{
    // Neighbouring months differ by 1 across a year end too: December 2023 gives 2023 * 12 + 12 =
    // 24288 and January 2024 gives 2024 * 12 + 1 = 24289.
    return long(year) * 12 + month;
}

}  // namespace

unsigned char* ORVStatusMaskName(unsigned short statusMask, unsigned char* name)
{
    name[0] = 0;
    // The mask has to match a case exactly. Other combinations, kORVStatusPrevu alone for
    // instance, give an empty name.
    switch (statusMask) {
        case kORVStatusAll: return CPStrGet(kCompteFilterStrings, kFinalEntry, name);
        case kORVStatusEngage | kORVStatusPointe: return CPStrGet(kCompteFilterStrings, kReelEntry, name);
        case kORVStatusPointe: return CPStrGet(kCompteFilterStrings, kEnBanqueEntry, name);
        default: return name;
    }
}

// The account filter -----------------------------------------------------------------

ORVCompteDetailFilter::ORVCompteDetailFilter(ORVCompte& filterCompte, bool ht, bool sousOpsSeparees,
                                             unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter)
    : ORVDetailFilter(ht, sousOpsSeparees, statusMask, montantType, tvaFilter), compte(filterCompte)
{
    // The base constructor has already run, so this value replaces the one it may have set.
    // Derived constructors overwrite it in the same way, and a class that sets none keeps the kind
    // of its base.
    filterKind = kORVCompteFilterKind;
    compte.AddListener(this, true);
    // The closing of an account is announced by the container and not by the account, hence the
    // second subscription. It is skipped when no container exists.
    if (gContainer)
        gContainer->AddListener(this, true);
}

bool ORVCompteDetailFilter::IsCompteClosing(CPBroadcaster* from, unsigned int message, unsigned int code,
                                            void* data) const
{
    // Testing gContainer itself keeps a null sender from matching a null container. The account is
    // recognised by address, and the cast matters: with several bases, the address of the document
    // interface can differ from that of the account object, and data is compared with the former.
    return message == kORVContainerMessage && code == kORVCompteClosed && from == gContainer && gContainer &&
           data == static_cast<ORVCompteDocumentInterface*>(&compte.AsDocument());
}

void ORVCompteDetailFilter::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // Closing is tested before account changes, and the return keeps the filter from doing further
    // work on an account that is going away.
    if (IsCompteClosing(from, message, code, data)) {
        MustDie();
        return;
    }
    if (message == kORVCompteMessage && from == static_cast<CPBroadcaster*>(&compte))
        RouteCompteChange(compte, code, data);
}

unsigned char* ORVCompteDetailFilter::GetOwnerName(unsigned char* name)
{
    compte.GetName(name);
    return name;
}

void ORVCompteDetailFilter::Preload()
{
    // A single account is loaded, the one given at construction. Derived classes add their summary
    // lines by overriding PreloadCompte, and the register's filter replaces this method
    // altogether.
    PreloadCompte(compte);
}

DeviseCode ORVCompteDetailFilter::GetDevise(ORVCompte&)
{
    return 0;
}

bool ORVCompteDetailFilter::OperationIsConcerned(ORVCompte& of, unsigned int index, const Operation& op)
{
    // Accounts are compared by address. The test comes first, so an operation of another account
    // never reaches the general tests. The three methods below follow the same pattern for tax
    // parts and sub-operations.
    return &of == &compte && ORVDetailFilter::OperationIsConcerned(of, index, op);
}

bool ORVCompteDetailFilter::OperationTvaIsConcerned(ORVCompte& of, unsigned int index, const Operation& op)
{
    return &of == &compte && ORVDetailFilter::OperationTvaIsConcerned(of, index, op);
}

bool ORVCompteDetailFilter::SousOperationIsConcerned(ORVCompte& of, unsigned int index, const Operation& op,
                                                     unsigned int sousIndex, const SousOperation& sousOp)
{
    return &of == &compte && ORVDetailFilter::SousOperationIsConcerned(of, index, op, sousIndex, sousOp);
}

bool ORVCompteDetailFilter::SousOperationTvaIsConcerned(ORVCompte& of, unsigned int index, const Operation& op,
                                                        unsigned int sousIndex, const SousOperation& sousOp)
{
    return &of == &compte && ORVDetailFilter::SousOperationTvaIsConcerned(of, index, op, sousIndex, sousOp);
}

CPResourceSet& ORVCompteDetailFilter::GetColumns()
{
    return compte.GetListColumns();
}

namespace {

// The statuses of the summary lines, reconciled first: the mask's bit, the
// status and the place of the line after the first type.
struct SummaryStatus {
    unsigned short bit;
    OpStatus status;
    // Added to the first type of a group to get the line's type, so the report types and the gain
    // types must each stay consecutive in the order pointe, engage, prevu.
    DetailItemType offset;
    // Names the amount of this status inside a MontantSet, which lets one loop serve report values
    // and gains alike.
    Montant MontantSet::*value;
};
// For the second row and a first type of kORVDetailReportPointe, the line gets type
// kORVDetailReportPointe + 1, status kOpEngagee and the amount in the engage member.
constexpr SummaryStatus kSummaryStatuses[] = {
    {kORVStatusPointe, kOpPointee, 0, &MontantSet::pointe},
    {kORVStatusEngage, kOpEngagee, 1, &MontantSet::engage},
    {kORVStatusPrevu, kOpPrevue, 2, &MontantSet::prevu},
};

}  // namespace

// Adds up to two lines for each status in the mask: the report value, and the gain when gains is
// given. A null gains leaves the report lines alone. Without a detail there is nothing to fill.
void ORVCompteDetailFilter::AddSummaryLines(const MontantSet& reports, const MontantSet* gains)
{
    if (!detail)
        return;
    // The batch object lives to the end of the method, so it spans all the additions made by the
    // loop.
    CPStackArrayLoad batch(GetDetailArray());
    for (const SummaryStatus& s : kSummaryStatuses) {
        if (!(statusMask & s.bit))
            continue;
        // Amounts are converted to the detail's main currency before they enter it, and
        // ReplaceSummaryLines converts in the same way so that the line it removes carries the
        // amount added here.
        detail->AddItemToDetail(static_cast<DetailItemType>(kORVDetailReportPointe + s.offset), &compte, 0, 0, 0,
                                detail->ToMainDevise(compte, reports.*s.value), s.status, false, false);
        if (gains)
            detail->AddItemToDetail(static_cast<DetailItemType>(kORVDetailPlusValuePointe + s.offset), &compte, 0, 0,
                                    0, detail->ToMainDevise(compte, gains->*s.value), s.status, false, false);
    }
}

// firstType selects the group, report values or gains, and the table gives the place within it.
// previous must hold the values now shown, because the old lines are removed by their amounts.
void ORVCompteDetailFilter::ReplaceSummaryLines(DetailItemType firstType, const MontantSet& previous,
                                                const MontantSet& values)
{
    if (!detail)
        return;
    for (const SummaryStatus& s : kSummaryStatuses) {
        if (!(statusMask & s.bit))
            continue;
        const auto type = static_cast<DetailItemType>(firstType + s.offset);
        // The old line goes out before the new one comes in. If the pointe value moves from 100 to
        // 130, the line of 100 is removed and one of 130 is added, leaving the other statuses'
        // lines to their own turn in the loop.
        detail->RemoveItemFromDetail(type, &compte, 0, 0, 0, detail->ToMainDevise(compte, previous.*s.value),
                                     s.status, false);
        detail->AddItemToDetail(type, &compte, 0, 0, 0, detail->ToMainDevise(compte, values.*s.value), s.status,
                                false, false);
    }
}

// Sums, totals and balances ---------------------------------------------------------

ORVCompteSumDetailFilter::ORVCompteSumDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees,
                                                   unsigned short statusMask, MontantType montantType)
    : ORVCompteDetailFilter(compte, ht, sousOpsSeparees, statusMask, montantType, kTvaFilterTTC)
{
    filterKind = kORVCompteSumFilterKind;
}

ORVCompteTotalDetailFilter::ORVCompteTotalDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees,
                                                       unsigned short statusMask, MontantType montantType)
    : ORVCompteSumDetailFilter(compte, ht, sousOpsSeparees, statusMask, montantType)
{
    // Runs after the sum filter's constructor and replaces the kind set there. The balance filter
    // below does the same once more.
    filterKind = kORVCompteTotalFilterKind;
}

void ORVCompteTotalDetailFilter::PreloadCompte(ORVCompte& of)
{
    // The summary lines go in before the operations that the base loads next. The address test
    // keeps another account from adding this account's values.
    if (&of == &compte) {
        MontantSet reports;
        MontantSet gains;
        compte.GetReportValues(&reports);
        compte.GetPlusValues(&gains);
        AddSummaryLines(reports, &gains);
    }
    ORVCompteSumDetailFilter::PreloadCompte(of);
}

void ORVCompteTotalDetailFilter::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // Both codes handled here carry a data pointer that is read, so a message without data goes on
    // to the base instead.
    if (message == kORVCompteMessage && from == static_cast<CPBroadcaster*>(&compte) && data) {
        if (code == kORVCompteReportValuesChanged) {
            const auto* change = static_cast<ReportValuesChangeData*>(data);
            // A change without new values leaves the lines alone. The message still ends here,
            // since the return does not depend on values.
            if (change->values)
                ReplaceSummaryLines(kORVDetailReportPointe, change->previous, *change->values);
            return;
        }
        if (code == kORVComptePlusValuesChanged) {
            const auto* change = static_cast<PlusValuesChangeData*>(data);
            if (change->values)
                ReplaceSummaryLines(kORVDetailPlusValuePointe, change->previous, *change->values);
            return;
        }
    }
    ORVCompteSumDetailFilter::ListenTo(from, message, code, data);
}

ORVCompteSoldeDetailFilter::ORVCompteSoldeDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees,
                                                       unsigned short statusMask, MontantType montantType)
    : ORVCompteTotalDetailFilter(compte, ht, sousOpsSeparees, statusMask, montantType)
{
    filterKind = kORVCompteSoldeFilterKind;
}

unsigned char* ORVCompteSoldeDetailFilter::GetFilterName(unsigned char* name)
{
    return ORVStatusMaskName(statusMask, name);
}

// Periods ----------------------------------------------------------------------------

bool ORVComptePeriodDetailFilter::IsAttributed(ORVCompte& of, CPMonth mois, CPDate date) const
{
    // An operation stores a month and a date but no attribution year, so the year is worked out
    // from the two before the period is asked. IsInPeriod is the one part that the month and
    // months filters define for themselves.
    return &of == &compte && IsInPeriod(mois, MonthDateToYear(mois, date));
}

bool ORVComptePeriodDetailFilter::OperationIsConcerned(ORVCompte& of, unsigned int index, const Operation& op)
{
    return IsAttributed(of, op.mois, op.date) && ORVCompteDetailFilter::OperationIsConcerned(of, index, op);
}

bool ORVComptePeriodDetailFilter::OperationTvaIsConcerned(ORVCompte& of, unsigned int index, const Operation& op)
{
    return IsAttributed(of, op.mois, op.date) && ORVCompteDetailFilter::OperationTvaIsConcerned(of, index, op);
}

bool ORVComptePeriodDetailFilter::SousOperationIsConcerned(ORVCompte& of, unsigned int index, const Operation& op,
                                                           unsigned int sousIndex, const SousOperation& sousOp)
{
    // The month is the sub-operation's own while the date is its parent's, so the parts of one
    // operation can fall in different periods. The parent's month is not consulted here.
    return IsAttributed(of, sousOp.mois, op.date) &&
           ORVCompteDetailFilter::SousOperationIsConcerned(of, index, op, sousIndex, sousOp);
}

bool ORVComptePeriodDetailFilter::SousOperationTvaIsConcerned(ORVCompte& of, unsigned int index, const Operation& op,
                                                              unsigned int sousIndex, const SousOperation& sousOp)
{
    return IsAttributed(of, sousOp.mois, op.date) &&
           ORVCompteDetailFilter::SousOperationTvaIsConcerned(of, index, op, sousIndex, sousOp);
}

ORVCompteMonthDetailFilter::ORVCompteMonthDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees,
                                                       unsigned short statusMask, MontantType montantType,
                                                       TvaFilter tvaFilter, unsigned short month, unsigned short year)
    : ORVComptePeriodDetailFilter(compte, ht, sousOpsSeparees, statusMask, montantType, tvaFilter),
      month(month),
      year(year)
{
    filterKind = kORVCompteMonthFilterKind;
}

unsigned char* ORVCompteMonthDetailFilter::GetFilterName(unsigned char* name)
{
    // The base writes the name first and the month is then added to it, so the order of the two
    // calls matters. The months filter builds its name in the same way.
    ORVCompteDetailFilter::GetFilterName(name);
    return AddMonthToFilterName(name, month, year);
}

bool ORVCompteMonthDetailFilter::IsInPeriod(CPMonth mois, unsigned short attributionYear) const
{
    return mois == month && attributionYear == year;
}

ORVCompteMonthsDetailFilter::ORVCompteMonthsDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees,
                                                         unsigned short statusMask, MontantType montantType,
                                                         TvaFilter tvaFilter, unsigned short firstMonth,
                                                         unsigned short firstYear, unsigned short lastMonth,
                                                         unsigned short lastYear)
    : ORVComptePeriodDetailFilter(compte, ht, sousOpsSeparees, statusMask, montantType, tvaFilter),
      firstMonth(firstMonth),
      firstYear(firstYear),
      lastMonth(lastMonth),
      lastYear(lastYear)
{
    filterKind = kORVCompteMonthsFilterKind;
}

unsigned char* ORVCompteMonthsDetailFilter::GetFilterName(unsigned char* name)
{
    ORVCompteDetailFilter::GetFilterName(name);
    return AddMonthsToFilterName(name, firstMonth, firstYear, lastMonth, lastYear);
}

bool ORVCompteMonthsDetailFilter::IsInPeriod(CPMonth mois, unsigned short attributionYear) const
{
    // Both ends are included. For November 2023 to February 2024 the bounds are 24287 and 24290:
    // January 2024, 24289, is inside and March 2024, 24291, is outside. A first month later than
    // the last matches nothing.
    const long attributed = MonthNumber(attributionYear, mois);
    return MonthNumber(firstYear, firstMonth) <= attributed && attributed <= MonthNumber(lastYear, lastMonth);
}

// Stored selections --------------------------------------------------------------------

ORVCompteSelectionDetailFilter::ORVCompteSelectionDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask,
                                                               MontantType montantType, Handle selection,
                                                               const CPDataEncoding& encoding,
                                                               const unsigned char* name)
    : ORVSelectionFilterAddOn(name, selection, encoding),
      ORVCompteDetailFilter(compte, ht, ORVSelectionFilterAddOn::sousOpsSeparees, statusMask, montantType,
                            kTvaFilterTTC)
{
    filterKind = kORVCompteSelectionFilterKind;
    // The add-on is a base of this same object, so it lives exactly as long as the filter. Its
    // sousOpsSeparees is read while the account filter is being initialised, so the add-on has to
    // stay ahead of that base in the class declaration, which sets the order of construction.
    SetFilterAddOn(this);
}

// Both restrictions apply: the selection comes through the add-on and the month through the base
// filter. The kind is the one of the selection filter without a period, as it is for the months
// version below.
ORVCompteSelectionMonthDetailFilter::ORVCompteSelectionMonthDetailFilter(
    ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType, Handle selection,
    const CPDataEncoding& encoding, const unsigned char* name, unsigned short month, unsigned short year)
    : ORVSelectionFilterAddOn(name, selection, encoding),
      ORVCompteMonthDetailFilter(compte, ht, ORVSelectionFilterAddOn::sousOpsSeparees, statusMask, montantType,
                                 kTvaFilterTTC, month, year)
{
    filterKind = kORVCompteSelectionFilterKind;
    SetFilterAddOn(this);
}

ORVCompteSelectionMonthsDetailFilter::ORVCompteSelectionMonthsDetailFilter(
    ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType, Handle selection,
    const CPDataEncoding& encoding, const unsigned char* name, unsigned short firstMonth, unsigned short firstYear,
    unsigned short lastMonth, unsigned short lastYear)
    : ORVSelectionFilterAddOn(name, selection, encoding),
      ORVCompteMonthsDetailFilter(compte, ht, ORVSelectionFilterAddOn::sousOpsSeparees, statusMask, montantType,
                                  kTvaFilterTTC, firstMonth, firstYear, lastMonth, lastYear)
{
    filterKind = kORVCompteSelectionFilterKind;
    SetFilterAddOn(this);
}

// Entries of the account's lists ---------------------------------------------------------

ORVCompteEntryDetailFilter::ORVCompteEntryDetailFilter(ORVCompte& compte, EntrySet entries,
                                                       CPResID Operation::*field, short entryID)
    : ORVCompteDetailFilter(compte, false, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC),
      mEntries(entries),
      mField(field),
      mEntryID(entryID)
{
}

unsigned char* ORVCompteEntryDetailFilter::GetFilterName(unsigned char* name)
{
    // mEntries is a pointer to a getter of the account, called each time a name is wanted. The
    // name is therefore looked up in the set at that moment and not kept in the filter.
    return RecordName((compte.*mEntries)(), mEntryID, name);
}

bool ORVCompteEntryDetailFilter::OperationIsConcerned(ORVCompte&, unsigned int, const Operation& op)
{
    // mField is a pointer to a member of Operation, so this one comparison serves modes, automatic
    // operations and transfer targets. The derived classes only choose the getter and the field,
    // which must refer to the same kind of record.
    return op.*mField == mEntryID;
}

ORVCompteModeDetailFilter::ORVCompteModeDetailFilter(ORVCompte& compte, short modeID)
    : ORVCompteEntryDetailFilter(compte, &ORVCompte::GetModes, &Operation::mode, modeID), modeID(modeID)
{
}

ORVCompteAutomatiqueDetailFilter::ORVCompteAutomatiqueDetailFilter(ORVCompte& compte, short automatiqueID)
    : ORVCompteEntryDetailFilter(compte, &ORVCompte::GetOpAutomatiques, &Operation::automatique, automatiqueID),
      automatiqueID(automatiqueID)
{
}

ORVCompteDestinationDetailFilter::ORVCompteDestinationDetailFilter(ORVCompte& compte, short destinationID)
    : ORVCompteEntryDetailFilter(compte, &ORVCompte::GetTargets, &Operation::virementId, destinationID),
      destinationID(destinationID)
{
}

// Cheque books ---------------------------------------------------------------------------

bool ORVChequeIsInChequier(const unsigned char* noCheque, const Chequier& chequier)
{
    // An empty text would be read as number 0 further down and could match a book that starts at
    // 0, so it is refused here.
    if (noCheque[0] == 0)
        return false;
    const int prefixLength = chequier.prefix[0];
    if (prefixLength > 0) {
        // A text shorter than the prefix cannot begin with it, and leaving now keeps the loop
        // below from copying bytes beyond the text's length.
        if (noCheque[0] < prefixLength)
            return false;
        unsigned char start[256];
        // Builds a string out of the leading characters so that it can be compared with the prefix
        // as a whole. A prefix holds at most 255 characters, which fits the buffer with its length
        // byte.
        start[0] = static_cast<unsigned char>(prefixLength);
        for (int i = 1; i <= prefixLength; ++i)
            start[i] = noCheque[i];
        if (!CPStrEqual(start, chequier.prefix, false))
            return false;
    }
    std::int64_t number = 0;
    // Reading starts just after the prefix, or at 1 when the prefix is empty. A text made of the
    // prefix alone yields 0, and a number beyond 32 bits is refused.
    if (!ChequeNumber(noCheque, prefixLength + 1, &number))
        return false;
    // The book covers first up to, but not including, first + number. With prefix "AB", first 100
    // and number 25, "AB110" gives 110 and is inside, while "AB125" is the first one outside. The
    // sum is made in 64 bits, so a book near the 32-bit limit does not overflow.
    return chequier.first <= number && number < std::int64_t{chequier.first} + chequier.number;
}

ORVCompteChequierDetailFilter::ORVCompteChequierDetailFilter(ORVCompte& compte, short chequierID)
    : ORVCompteDetailFilter(compte, false, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC), chequierID(chequierID)
{
    CPResourceSet& chequiers = compte.GetChequiers();
    // The record is read once, at construction. When it is absent or cannot be read, hasChequier
    // is false and OperationIsConcerned refuses everything without looking at chequier.
    hasChequier = chequiers.ResourceExists(chequierID) && chequiers.ReadResource(chequierID, &chequier, sizeof chequier);
}

unsigned char* ORVCompteChequierDetailFilter::GetFilterName(unsigned char* name)
{
    return RecordName(compte.GetChequiers(), chequierID, name);
}

bool ORVCompteChequierDetailFilter::OperationIsConcerned(ORVCompte&, unsigned int, const Operation& op)
{
    return hasChequier && ORVChequeIsInChequier(op.noCheque, chequier);
}

// Statements -----------------------------------------------------------------------------

ORVCompteReleveDetailFilter::ORVCompteReleveDetailFilter(ORVCompte& compte, MontantType, const unsigned char* text)
    : ORVCompteDetailFilter(compte, false, false, kORVStatusPointe, kMontantBoth, kTvaFilterTTC)
{
    // The limit is one less than the array because byte 0 holds the length.
    CPStrCopy(text, releve, static_cast<short>(sizeof releve - 1));
}

unsigned char* ORVCompteReleveDetailFilter::GetFilterName(unsigned char* name)
{
    return CPStrCopy(releve, name);
}

bool ORVCompteReleveDetailFilter::OperationIsConcerned(ORVCompte& of, unsigned int index, const Operation& op)
{
    // The operation must be reconciled, not fictive, and carry the same statement text. These
    // tests use the operation alone and run before the base compares the account and applies its
    // own conditions.
    return op.status == kOpPointee && !op.fictive && CPSameBytes(op.releve, releve) &&
           ORVCompteDetailFilter::OperationIsConcerned(of, index, op);
}

ORVCompteReleveDateDetailFilter::ORVCompteReleveDateDetailFilter(ORVCompte& compte, MontantType montantType,
                                                                 const unsigned char* text, CPDate firstDate,
                                                                 CPDate lastDate, short modeID)
    : ORVCompteDetailFilter(compte, false, false, kORVStatusPointe, montantType, kTvaFilterTTC),
      firstDate(firstDate),
      lastDate(lastDate),
      modeID(modeID)
{
    CPStrCopy(text, releve, static_cast<short>(sizeof releve - 1));
}

unsigned char* ORVCompteReleveDateDetailFilter::GetFilterName(unsigned char* name)
{
    CPStrCopy(releve, name);
    // A modeID of 0 stands for no particular mode and leaves the statement text alone as the name.
    // Otherwise statement "12" and a mode named "Cheque" give "12 Cheque".
    if (modeID != 0) {
        CPStrConcat(name, ' ');
        unsigned char mode[256];
        CPStrConcat(name, RecordName(compte.GetModes(), modeID, mode));
    }
    return name;
}

bool ORVCompteReleveDateDetailFilter::OperationIsConcerned(ORVCompte& of, unsigned int index, const Operation& op)
{
    // Both dates are included and are compared with the reconciliation date, not with the
    // operation's own date. A modeID of 0 lets every mode pass.
    return op.status == kOpPointee && !op.fictive && (modeID == 0 || op.mode == modeID) &&
           firstDate <= op.datePointe && op.datePointe <= lastDate && CPSameBytes(op.releve, releve) &&
           ORVCompteDetailFilter::OperationIsConcerned(of, index, op);
}

// A module and the register ----------------------------------------------------------------

ORVCompteModuleDetailFilter::ORVCompteModuleDetailFilter(ORVCompteModule& module, bool ht, bool sousOpsSeparees,
                                                         unsigned short statusMask, MontantType montantType,
                                                         TvaFilter tvaFilter)
    : ORVCompteDetailFilter(CompteOfModule(module), ht, sousOpsSeparees, statusMask, montantType, tvaFilter),
      module(module)
{
    // The base constructor has already subscribed to the account and the container. This adds the
    // module, whose messages are the ones that feed the detail.
    module.AddListener(this, true);
}

void ORVCompteModuleDetailFilter::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // This method does not call the base version, so the closing test has to be repeated here. It
    // also comes before the test on detail, so that the filter ends even when it has no detail.
    if (IsCompteClosing(from, message, code, data)) {
        MustDie();
        return;
    }
    // Changes broadcast by the account itself stop here. The same change reaches the filter
    // through the module, and handling both would apply it twice.
    if (message != kORVCompteModuleMessage || from != static_cast<CPBroadcaster*>(&module) || !detail)
        return;
    switch (code) {
        case kORVCompteModuleReset: detail->Reset(); return;
        case kORVCompteModulePreloaded:
            // A module may preload without resetting first, or after feeding
            // its operations one by one: the lines are made afresh.
            detail->Reset();
            detail->Preload();
            return;
        case kORVCompteModuleOperationAdded:
        case kORVCompteModuleOperationModified:
        case kORVCompteModuleOperationDeleted: {
            const auto* record = static_cast<ORVCompteModuleOperation*>(data);
            // The type of data depends on the code, which is why the cases are grouped by record
            // type. A record without its operation gives nothing to apply and is dropped.
            if (!record || !record->operation)
                return;
            // An addition and a deletion need one state of the operation, a modification needs
            // two. When changed is null the modification is passed over.
            if (code == kORVCompteModuleOperationAdded)
                AddOperation(compte, record->id, *record->operation, false);
            else if (code == kORVCompteModuleOperationDeleted)
                DeleteOperation(compte, record->id, *record->operation);
            else if (record->changed)
                ModifyOperation(compte, record->id, *record->operation, *record->changed);
            return;
        }
        case kORVCompteModuleSousOpAdded:
        case kORVCompteModuleSousOpModified:
        case kORVCompteModuleSousOpDeleted: {
            const auto* record = static_cast<ORVCompteModuleSousOperation*>(data);
            // A sub-operation is handled together with its parent, since the tests on it read
            // fields of both. Both pointers are therefore required.
            if (!record || !record->operation || !record->sousOperation)
                return;
            if (code == kORVCompteModuleSousOpAdded)
                AddSousOperation(compte, record->operationID, *record->operation, record->sousOperationID,
                                 *record->sousOperation, false);
            else if (code == kORVCompteModuleSousOpDeleted)
                DeleteSousOperation(compte, record->operationID, *record->operation, record->sousOperationID,
                                    *record->sousOperation);
            else if (record->changed)
                ModifySousOperation(compte, record->operationID, *record->operation, record->sousOperationID,
                                    *record->sousOperation, *record->changed);
            return;
        }
        default: return;
    }
}

// The third parameter is unnamed and true goes to the base, so the register's detail keeps
// sub-operations separate whatever the caller passes. The list is handed to the base as the module
// to listen to.
ORVCompteListDetailFilter::ORVCompteListDetailFilter(ORVCompteList& list, bool ht, bool, unsigned short statusMask,
                                                     MontantType montantType, TvaFilter tvaFilter)
    : ORVCompteModuleDetailFilter(list, ht, true, statusMask, montantType, tvaFilter), list(list)
{
    filterKind = kORVCompteListFilterKind;
}

void ORVCompteListDetailFilter::Preload()
{
    // The lines come from the list instead of from PreloadCompte, so the starting content is the
    // register's and matches the module messages that follow.
    PreloadCompteList(list);
}

// Zero fails in all three cases: -50 passes as a debit and for both signs, 50 passes as a credit
// and for both signs, and 0 is shown by none of them.
bool ORVCompteListDetailFilter::IsGoodOperationSign(const Operation& op) const
{
    switch (montantType) {
        case kMontantDebit: return op.montant < 0;
        case kMontantCredit: return op.montant > 0;
        default: return op.montant != 0;
    }
}

bool ORVCompteListDetailFilter::OperationIsConcerned(ORVCompte& of, unsigned int index, const Operation& op)
{
    // This method answers for the part without tax, so it accepts the HT and TTC filters. The Tva
    // methods answer for the tax and accept TVA and TTC. Under TTC both parts can enter, while
    // under TVA this method refuses everything.
    return ORVCompteModuleDetailFilter::OperationIsConcerned(of, index, op) && IsGoodOperationSign(op) &&
           (tvaFilter == kTvaFilterHT || tvaFilter == kTvaFilterTTC);
}

bool ORVCompteListDetailFilter::OperationTvaIsConcerned(ORVCompte& of, unsigned int index, const Operation& op)
{
    return ORVCompteModuleDetailFilter::OperationTvaIsConcerned(of, index, op) && IsGoodOperationSign(op) &&
           (tvaFilter == kTvaFilterTVA || tvaFilter == kTvaFilterTTC);
}

bool ORVCompteListDetailFilter::SousOperationIsConcerned(ORVCompte& of, unsigned int index, const Operation& op,
                                                         unsigned int sousIndex, const SousOperation& sousOp)
{
    // The sign tested here is the parent operation's. The sub-operation's own amount is left to
    // the base call made first.
    return ORVCompteModuleDetailFilter::SousOperationIsConcerned(of, index, op, sousIndex, sousOp) &&
           IsGoodOperationSign(op) && (tvaFilter == kTvaFilterHT || tvaFilter == kTvaFilterTTC);
}

bool ORVCompteListDetailFilter::SousOperationTvaIsConcerned(ORVCompte& of, unsigned int index, const Operation& op,
                                                            unsigned int sousIndex, const SousOperation& sousOp)
{
    return ORVCompteModuleDetailFilter::SousOperationTvaIsConcerned(of, index, op, sousIndex, sousOp) &&
           IsGoodOperationSign(op) && (tvaFilter == kTvaFilterTVA || tvaFilter == kTvaFilterTTC);
}

// The balance sheet --------------------------------------------------------------------------

ORVCompteBilanMonthDetailFilter::ORVCompteBilanMonthDetailFilter(ORVCompteModule& bilan, bool ht,
                                                                 unsigned short statusMask, MontantType montantType,
                                                                 unsigned short month, unsigned short year,
                                                                 TvaFilter tvaFilter)
    : ORVCompteMonthDetailFilter(CompteOfModule(bilan), ht, true, statusMask, montantType, tvaFilter, month, year)
{
    // The module is used here just to find the account. Unlike the module filter, this class does
    // not subscribe to it and follows the account's own messages through the account filter.
    filterKind = kORVCompteBilanFilterKind;
}

ORVCompteBilanMonthsDetailFilter::ORVCompteBilanMonthsDetailFilter(ORVCompteModule& bilan, bool ht,
                                                                   unsigned short statusMask, MontantType montantType,
                                                                   unsigned short firstMonth, unsigned short firstYear,
                                                                   unsigned short lastMonth, unsigned short lastYear,
                                                                   TvaFilter tvaFilter)
    : ORVCompteMonthsDetailFilter(CompteOfModule(bilan), ht, true, statusMask, montantType, tvaFilter, firstMonth,
                                  firstYear, lastMonth, lastYear)
{
    filterKind = kORVCompteBilanFilterKind;
}

// The category goes to the add-on and the period to the balance sheet filter. The body leaves
// filterKind alone, so the kind stays the one set by that base. Note the argument order: the
// category comes before the month here, but after the last year in the months version. These are
// integer types that convert silently, so a swap would compile.
ORVCompteBilanCatMonthDetailFilter::ORVCompteBilanCatMonthDetailFilter(ORVCompteModule& bilan, bool ht,
                                                                       unsigned short statusMask,
                                                                       MontantType montantType, short categorieID,
                                                                       unsigned short month, unsigned short year,
                                                                       TvaFilter tvaFilter)
    : ORVCompteCategorieFilterAddOn(CompteOfModule(bilan), categorieID),
      ORVCompteBilanMonthDetailFilter(bilan, ht, statusMask, montantType, month, year, tvaFilter)
{
    SetFilterAddOn(this);
}

ORVCompteBilanCatMonthsDetailFilter::ORVCompteBilanCatMonthsDetailFilter(
    ORVCompteModule& bilan, bool ht, unsigned short statusMask, MontantType montantType, unsigned short firstMonth,
    unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear, short categorieID,
    TvaFilter tvaFilter)
    : ORVCompteCategorieFilterAddOn(CompteOfModule(bilan), categorieID),
      ORVCompteBilanMonthsDetailFilter(bilan, ht, statusMask, montantType, firstMonth, firstYear, lastMonth, lastYear,
                                       tvaFilter)
{
    SetFilterAddOn(this);
}

// Restricts by a type of category instead of by one category; the add-on is the sole difference
// from the class for one category and one month.
ORVCompteBilanCatsMonthDetailFilter::ORVCompteBilanCatsMonthDetailFilter(ORVCompteModule& bilan, bool ht,
                                                                         unsigned short statusMask,
                                                                         MontantType montantType,
                                                                         TypeOfCategorie typeOfCategorie,
                                                                         unsigned short month, unsigned short year,
                                                                         TvaFilter tvaFilter)
    : ORVCompteTypeOfCategorieFilterAddOn(CompteOfModule(bilan), typeOfCategorie),
      ORVCompteBilanMonthDetailFilter(bilan, ht, statusMask, montantType, month, year, tvaFilter)
{
    SetFilterAddOn(this);
}

ORVCompteBilanCatsMonthsDetailFilter::ORVCompteBilanCatsMonthsDetailFilter(
    ORVCompteModule& bilan, bool ht, unsigned short statusMask, MontantType montantType, unsigned short firstMonth,
    unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear, TypeOfCategorie typeOfCategorie,
    TvaFilter tvaFilter)
    : ORVCompteTypeOfCategorieFilterAddOn(CompteOfModule(bilan), typeOfCategorie),
      ORVCompteBilanMonthsDetailFilter(bilan, ht, statusMask, montantType, firstMonth, firstYear, lastMonth, lastYear,
                                       tvaFilter)
{
    SetFilterAddOn(this);
}

// Saved filters ------------------------------------------------------------------------------

ORVCompteFiltresFiltreDetailFilter::ORVCompteFiltresFiltreDetailFilter(ORVCompteModule& filtres, bool ht,
                                                                       unsigned short statusMask,
                                                                       MontantType montantType, short filtreID,
                                                                       TvaFilter tvaFilter)
    : ORVCompteFiltreFilterAddOn(CompteOfModule(filtres), filtreID),
      ORVCompteDetailFilter(CompteOfModule(filtres), ht, ORVCompteFiltreFilterAddOn::sousOpsSeparees, statusMask,
                            montantType, tvaFilter)
{
    filterKind = kORVCompteFiltresFilterKind;
    // Whether sub-operations are separate is taken from the saved filter, which the add-on must
    // have read before the account filter is initialised. The month and months versions below
    // depend on the same order.
    SetFilterAddOn(this);
}

ORVCompteFiltresFiltreMonthDetailFilter::ORVCompteFiltresFiltreMonthDetailFilter(
    ORVCompteModule& filtres, bool ht, unsigned short statusMask, MontantType montantType, short filtreID,
    unsigned short month, unsigned short year, TvaFilter tvaFilter)
    : ORVCompteFiltreFilterAddOn(CompteOfModule(filtres), filtreID),
      ORVCompteMonthDetailFilter(CompteOfModule(filtres), ht, ORVCompteFiltreFilterAddOn::sousOpsSeparees,
                                 statusMask, montantType, tvaFilter, month, year)
{
    filterKind = kORVCompteFiltresFilterKind;
    SetFilterAddOn(this);
}

// Here the period is checked by the months filter and the saved criteria by the add-on, so an
// operation has to satisfy both. The kind is shared by the three saved filter classes.
ORVCompteFiltresFiltreMonthsDetailFilter::ORVCompteFiltresFiltreMonthsDetailFilter(
    ORVCompteModule& filtres, bool ht, unsigned short statusMask, MontantType montantType, short filtreID,
    unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear,
    TvaFilter tvaFilter)
    : ORVCompteFiltreFilterAddOn(CompteOfModule(filtres), filtreID),
      ORVCompteMonthsDetailFilter(CompteOfModule(filtres), ht, ORVCompteFiltreFilterAddOn::sousOpsSeparees,
                                  statusMask, montantType, tvaFilter, firstMonth, firstYear, lastMonth, lastYear)
{
    filterKind = kORVCompteFiltresFilterKind;
    SetFilterAddOn(this);
}

// The treasury -------------------------------------------------------------------------------

ORVCompteTresorDetailFilter::ORVCompteTresorDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees,
                                                         unsigned short statusMask, MontantType montantType,
                                                         CPDate date, bool oneDay)
    : ORVDatesFilterAddOn(oneDay ? date : 0, date),
      ORVCompteSumDetailFilter(compte, ht, sousOpsSeparees, statusMask, montantType)
{
    filterKind = kORVTresorFilterKind;
    // With oneDay the dates are date to date. Without it the first date is 0, which marks a period
    // with no start, and this is the case in which report lines are shown.
    SetFilterAddOn(this);
}

// Takes the two dates as they are. A firstDate of 0 has the same meaning as in the other
// constructor and brings the report lines with it.
ORVCompteTresorDetailFilter::ORVCompteTresorDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees,
                                                         unsigned short statusMask, MontantType montantType,
                                                         CPDate firstDate, CPDate lastDate)
    : ORVDatesFilterAddOn(firstDate, lastDate),
      ORVCompteSumDetailFilter(compte, ht, sousOpsSeparees, statusMask, montantType)
{
    filterKind = kORVTresorFilterKind;
    SetFilterAddOn(this);
}

unsigned char* ORVCompteTresorDetailFilter::GetFilterName(unsigned char* name)
{
    // The status name is written first, and the add-on then extends the same buffer with its part.
    ORVStatusMaskName(statusMask, name);
    return AddToFilterName(name);
}

void ORVCompteTresorDetailFilter::PreloadCompte(ORVCompte& of)
{
    // Report values belong to what came before the operations, so they are added when the period
    // has no start. A period that begins on a given date, a single day included, shows its
    // operations without them.
    if (&of == &compte && firstDate == 0) {
        MontantSet reports;
        compte.GetReportValues(&reports);
        AddSummaryLines(reports, nullptr);
    }
    ORVCompteSumDetailFilter::PreloadCompte(of);
}

void ORVCompteTresorDetailFilter::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // Report value changes end here even when no report line is shown, so the base does not see
    // them. Other messages, changes of gains included, go to the sum filter, as this detail has no
    // gain lines.
    if (message == kORVCompteMessage && code == kORVCompteReportValuesChanged &&
        from == static_cast<CPBroadcaster*>(&compte)) {
        const auto* change = static_cast<ReportValuesChangeData*>(data);
        // The condition on firstDate repeats the one in PreloadCompte. Without it, a change would
        // put report lines into a detail that never had any.
        if (firstDate == 0 && change && change->values)
            ReplaceSummaryLines(kORVDetailReportPointe, change->previous, *change->values);
        return;
    }
    ORVCompteSumDetailFilter::ListenTo(from, message, code, data);
}

// Securities ------------------------------------------------------------------------------------

ORVCompteTitresDetailFilter::ORVCompteTitresDetailFilter(ORVCompte& compte, bool ht, bool, unsigned short statusMask,
                                                         MontantType montantType, short titreID)
    : ORVCompteDetailFilter(compte, ht, true, statusMask, montantType, kTvaFilterTTC), titreID(titreID)
{
    filterKind = kORVCompteTitresFilterKind;
}

unsigned char* ORVCompteTitresDetailFilter::GetFilterName(unsigned char* name)
{
    ORVCompteDetailFilter::GetFilterName(name);
    CPResourceSet& titres = compte.GetTitres();
    // A titreID of 0 means every security and adds nothing to the name, and neither does an id
    // whose record is gone.
    if (titreID != 0 && titres.ResourceExists(titreID)) {
        // The comma is a separator, so it is written only after existing text: "A" and a security
        // named "B" give "A,B", while an empty start gives "B".
        if (name[0] > 0)
            CPStrConcat(name, ',');
        unsigned char titre[256];
        CPStrConcat(name, RecordName(titres, titreID, titre));
    }
    return name;
}

bool ORVCompteTitresDetailFilter::IsGoodMontant(double)
{
    // Accepts any amount, zero included. The choice by sign is made in IsGoodType and
    // IsGoodQuantity, where zero counts as a credit.
    return true;
}

bool ORVCompteTitresDetailFilter::IsGoodType(double amount)
{
    switch (montantType) {
        case kMontantDebit: return amount < 0;
        // Zero goes with the credits, so an amount of 0 is refused for debits and accepted in the
        // two other cases. The register's filter differs here, as it refuses zero altogether.
        case kMontantCredit: return amount >= 0;
        default: return true;
    }
}

bool ORVCompteTitresDetailFilter::IsGoodQuantity(const Operation& op) const
{
    switch (montantType) {
        case kMontantDebit: return op.montant < 0;
        case kMontantCredit:
            // A negative amount also passes as a credit when a quantity moves. An amount of -100
            // with quantity 5 satisfies both the debit and the credit case, while -3 with quantity
            // 0 satisfies the debit case alone.
            return op.montant >= 0 || op.quantity <= -kSmallestQuantity || op.quantity >= kSmallestQuantity;
        default: return true;
    }
}

bool ORVCompteTitresDetailFilter::IsTheTitre(const Operation& op) const
{
    // isATitre is tested first, so a titreID of 0 takes every security but no ordinary operation.
    return op.isATitre && (titreID == 0 || op.titre == titreID) && IsGoodQuantity(op);
}

bool ORVCompteTitresDetailFilter::OperationIsConcerned(ORVCompte& of, unsigned int index, const Operation& op)
{
    return IsTheTitre(op) && ORVCompteDetailFilter::OperationIsConcerned(of, index, op);
}

bool ORVCompteTitresDetailFilter::SousOperationIsConcerned(ORVCompte& of, unsigned int index, const Operation& op,
                                                           unsigned int sousIndex, const SousOperation& sousOp)
{
    // The security, the quantity and the sign are read from the parent operation, so its
    // sub-operations pass or fail this test together. The base then judges each one separately.
    return IsTheTitre(op) && ORVCompteDetailFilter::SousOperationIsConcerned(of, index, op, sousIndex, sousOp);
}
