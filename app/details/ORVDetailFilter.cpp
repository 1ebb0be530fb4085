/*
 * Turns operations and their split lines into the lines of a detail, and builds the detail's title
 * from the same settings. Preloading walks an account or a register and passes each record to the
 * add methods; later changes come in through the add, modify and delete methods. Both paths meet
 * in ChangeLines, which asks ListsLine about the record before and after the change and then adds,
 * moves or removes the line. The filter keeps no list of its own, so a removal depends on the
 * caller handing over the old record as it was. Loading and line changes do nothing until
 * SetDetail has supplied a detail.
 */
#include "app/details/ORVDetailFilter.h"

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/register/ORVCompteList.h"
#include "app/details/ORVDetail.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr int kTitleStrings = 360;
constexpr int kTitleEntry = 70;        // "^1 (^2)^3"
constexpr int kTitleFilterEntry = 71;  // " {Détail : ^1}"
constexpr int kFilterNameStrings = 375;
constexpr int kDepenseEntry = 8;
constexpr int kRecetteEntry = 9;
constexpr int kFirstStatusEntry = 29;  // "Prévu", "Engagé", "Pointé"
constexpr int kHTEntry = 48;           // then "TVA" and "TTC"
constexpr int kSubNameStrings = 376;
constexpr int kSubNameOffset = 21;
// Subtracting split amounts from an operation in floating point can leave a tiny residue instead
// of 0; amounts closer to 0 than this count as nothing left to list.
constexpr double kSmallestMontant = 0.0001;

// Appends `text` after a comma when `name` holds something already.
void AppendWithComma(unsigned char* name, const unsigned char* text)
{
    // Names are length-prefixed, so byte 0 is the length and a caller must set it to 0 before the
    // first append.
    if (name[0] > 0)
        CPStrConcat(name, ',');
    CPStrConcat(name, text);
}

void AppendEntry(unsigned char* name, int entry)
{
    unsigned char text[256];
    AppendWithComma(name, CPStrGet(kFilterNameStrings, entry, text));
}

void AppendMonthYear(unsigned char* name, unsigned short month, unsigned short year)
{
    unsigned char text[256];
    CPStrConcat(name, CPGetMonthName(month, text));
    // Tested after the month has been appended, so the space separates month from year even when
    // the name was empty on entry.
    if (name[0] > 0)
        CPStrConcat(name, ' ');
    CPStrConcat(name, CPGetShortYear(year, text));
}

void AppendSeparator(unsigned char* name)
{
    if (name[0] > 0) {
        // The first byte is the length of the two characters that follow. In such a literal the
        // character after \x02 must not be a hexadecimal digit, or it would be read as part of the
        // escape.
        unsigned char separator[] = "\x02, ";
        CPStrConcat(name, separator);
    }
}

}  // namespace

ORVDetailFilter::ORVDetailFilter(bool ht, bool sousOpsSeparees, unsigned short statusMask, MontantType montantType,
                                 TvaFilter tvaFilter)
    : ht(ht), sousOpsSeparees(sousOpsSeparees), statusMask(statusMask), montantType(montantType), tvaFilter(tvaFilter)
{
}

void ORVDetailFilter::ListenTo(CPBroadcaster*, unsigned int, unsigned int, void*) {}

void ORVDetailFilter::SetDetail(ORVDetail* newDetail)
{
    detail = newDetail;
    // A null detail only clears the pointer; from then on the preloads and ChangeLines return at
    // once.
    if (detail)
        detail->AddListener(this, true);
}

void ORVDetailFilter::MustDie()
{
    // Must stay the last statement: the detail may destroy this filter during the call.
    if (detail)
        detail->FilterMustDie();
}

// Names ----------------------------------------------------------------------

unsigned char* ORVDetailFilter::GetOwnerName(unsigned char* name)
{
    name[0] = 0;
    return name;
}

unsigned char* ORVDetailFilter::GetSubName(unsigned char* name)
{
    // For example, kind 4 reads entry 25 of the list, so a new kind needs its text at the matching
    // place.
    return CPStrGet(kSubNameStrings, filterKind + kSubNameOffset, name);
}

unsigned char* ORVDetailFilter::GetFilterName(unsigned char* name)
{
    // The parts come in a fixed order: statuses, sign, VAT, then the add-on's text. A mask listing
    // all statuses adds nothing, while mask 5 has bits 0 and 2 set and gives entries 29 and 31,
    // "Prévu,Pointé".
    name[0] = 0;
    if (statusMask != kORVStatusAll)
        for (int bit = 0; bit < 3; ++bit)
            if (statusMask & (1 << bit))
                AppendEntry(name, kFirstStatusEntry + bit);
    if (montantType == kMontantDebit)
        AppendEntry(name, kDepenseEntry);
    else if (montantType == kMontantCredit)
        AppendEntry(name, kRecetteEntry);
    // A value above kTvaFilterTTC adds no VAT text; otherwise the value is the offset from the
    // first entry, so 2 gives entry 50, "TTC".
    if (tvaFilter <= kTvaFilterTTC)
        AppendEntry(name, kHTEntry + tvaFilter);
    if (addOn)
        addOn->AddToFilterName(name);
    return name;
}

unsigned char* ORVDetailFilter::GetName(unsigned char* name)
{
    unsigned char part[256];
    CPStrGet(kTitleStrings, kTitleEntry, name);
    // The same buffer serves for each part in turn, which works because its text is inserted into
    // the name before the next call overwrites it.
    CPStrInsertVar(name, 1, GetOwnerName(part));
    CPStrInsertVar(name, 2, GetSubName(part));
    unsigned char filterName[256];
    GetFilterName(filterName);
    // AddFilterNamePart appends, so the buffer still holding the sub-name has to be emptied first.
    // With no filter name it stays empty and variable 3 disappears from the title: owner A,
    // sub-name B and filter C give "A (B) {Détail : C}", without a filter "A (B)".
    part[0] = 0;
    AddFilterNamePart(part, filterName);
    return CPStrInsertVar(name, 3, part);
}

unsigned char* ORVDetailFilter::AddEntryToFilterName(unsigned char* name, int entry)
{
    AppendEntry(name, entry);
    return name;
}

unsigned char* ORVDetailFilter::AddFilterNamePart(unsigned char* name, const unsigned char* filterName)
{
    if (filterName[0] == 0)
        return name;
    unsigned char part[256];
    CPStrGet(kTitleStrings, kTitleFilterEntry, part);
    CPStrInsertVar(part, 1, filterName);
    return CPStrConcat(name, part);
}

unsigned char* ORVDetailFilter::AddMonthToFilterName(unsigned char* name, unsigned short month, unsigned short year)
{
    AppendSeparator(name);
    AppendMonthYear(name, month, year);
    return name;
}

unsigned char* ORVDetailFilter::AddMonthToFilterName(unsigned char* name, unsigned short month)
{
    AppendSeparator(name);
    unsigned char text[256];
    CPStrConcat(name, CPGetMonthName(month, text));
    return name;
}

unsigned char* ORVDetailFilter::AddMonthsToFilterName(unsigned char* name, unsigned short firstMonth,
                                                      unsigned short firstYear, unsigned short lastMonth,
                                                      unsigned short lastYear)
{
    AppendSeparator(name);
    AppendMonthYear(name, firstMonth, firstYear);
    // Both month and year are compared, so the same month of two different years still gives a
    // range, and a single month is written once.
    if (firstMonth != lastMonth || firstYear != lastYear) {
        unsigned char range[] = "\x02..";
        CPStrConcat(name, range);
        AppendMonthYear(name, lastMonth, lastYear);
    }
    return name;
}

// Lines ----------------------------------------------------------------------

CPBroadcastArray_T<DetailItem>& ORVDetailFilter::GetDetailArray()
{
    // Requires a detail to be set, as the pointer is used directly.
    return detail->GetLines();
}

void ORVDetailFilter::Preload() {}

namespace {

// Sorts the lines of a batch before the batch ends, whatever ends it.
class SettledBatch {
public:
    explicit SettledBatch(ORVDetail& detail) : mDetail(detail), mLoad(detail.GetLines()) {}
    // The destructor body runs before the members are destroyed, so the lines are sorted while
    // mLoad still holds the array's load open. Moving the sort after the end of the load would
    // announce unsorted lines.
    ~SettledBatch() { mDetail.SettleLines(); }
    SettledBatch(const SettledBatch&) = delete;
    SettledBatch& operator=(const SettledBatch&) = delete;

private:
    ORVDetail& mDetail;
    CPStackArrayLoad mLoad;
};

}  // namespace

void ORVDetailFilter::PreloadCompte(ORVCompte& compte)
{
    if (!detail)
        return;
    // Created only after the null test because it takes a reference to the detail, and kept alive
    // for the whole walk so that the additions form one batch.
    SettledBatch batch(*detail);
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    Operation op;
    unsigned int index = 0;
    for (bool more = store.GetFirstOperation(&op, &index); more; more = store.GetNextOperation(&op, &index)) {
        PreloadOperation(compte, index, op);
    }
}

void ORVDetailFilter::PreloadCompteList(ORVCompteList& list)
{
    if (!detail)
        return;
    SettledBatch batch(*detail);
    ORVCompte& compte = list.GetCompte();
    Operation op;
    unsigned int index = 0;
    // The register needs its own cursor besides the operation's index in the account; only the
    // index is passed on, since lines are identified by it.
    unsigned int at = 0;
    for (bool more = list.GetFirstOperation(&op, &index, &at); more; more = list.GetNextOperation(&op, &index, &at)) {
        PreloadOperation(compte, index, op);
    }
}

void ORVDetailFilter::PreloadOperation(ORVCompte& compte, unsigned int index, Operation& op)
{
    // Goes through the virtual add methods, so a subclass that overrides them also sees the
    // preloaded records. The operation comes first, then its split lines; these are walked even
    // when they are not listed separately, and ListsLine then turns them down.
    AddOperation(compte, index, op, true);
    if (op.sousOpsNbr <= 0)
        return;
    SousOperation sousOp;
    unsigned int sousIndex = 0;
    ORVTotauxCompteInterface& walked = ORVCompteTotauxInterfaceOf(compte);
    for (bool line = walked.GetFirstSousOperation(op, &sousOp, &sousIndex); line;
         line = walked.GetNextSousOperation(op, &sousOp, &sousIndex))
        AddSousOperation(compte, index, op, sousIndex, sousOp, true);
}

DeviseCode ORVDetailFilter::GetDevise(ORVCompte&)
{
    return 0;
}

double ORVDetailFilter::LineAmountInMainDevise(ORVCompte& compte, double amount)
{
    // Without a detail there is no main currency to convert to, and the amount comes back
    // unchanged.
    return detail ? detail->ToMainDevise(compte, amount) : amount;
}

bool ORVDetailFilter::OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op)
{
    return !addOn || addOn->OperationIsConcerned(ORVCompteTotauxInterfaceOf(compte), index, op);
}

bool ORVDetailFilter::OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op)
{
    // Asks the add-on directly and not OperationIsConcerned, so a subclass that narrows only the
    // plain test leaves the VAT lines unfiltered by it; it has to override both. The same holds
    // for the split-line pair below.
    return !addOn || addOn->OperationTvaIsConcerned(ORVCompteTotauxInterfaceOf(compte), index, op);
}

bool ORVDetailFilter::SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                               unsigned int sousIndex, const SousOperation& sousOp)
{
    return !addOn || addOn->SousOperationIsConcerned(ORVCompteTotauxInterfaceOf(compte), index, op, sousIndex, sousOp);
}

bool ORVDetailFilter::SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                                  unsigned int sousIndex, const SousOperation& sousOp)
{
    return !addOn ||
           addOn->SousOperationTvaIsConcerned(ORVCompteTotauxInterfaceOf(compte), index, op, sousIndex, sousOp);
}

double ORVDetailFilter::OperationLineAmount(const Operation& op) const
{
    // Example with both settings on: an amount of -120 including -20 VAT gives -100; split lines
    // totalling -60 including -10 VAT take away -50, and the operation's own line shows -50. With
    // split lines not separated it would show -100.
    double amount = ht ? op.montant - op.montantTva : op.montant;
    if (sousOpsSeparees)
        amount -= ht ? op.montantSousOp - op.montantTvaSousOp : op.montantSousOp;
    return amount;
}

double ORVDetailFilter::OperationTvaAmount(const Operation& op) const
{
    // With -20 VAT of which -10 belongs to split lines, the operation's VAT line keeps -10 when
    // those are listed on their own, and -20 otherwise.
    return sousOpsSeparees ? op.montantTva - op.montantTvaSousOp : op.montantTva;
}

double ORVDetailFilter::SousOperationLineAmount(const SousOperation& sousOp) const
{
    return ht ? sousOp.montant - sousOp.montantTva : sousOp.montant;
}

bool ORVDetailFilter::ListsLine(DetailItemType type, ORVCompte& compte, unsigned int index, const Operation& op,
                                unsigned int sousIndex, const SousOperation* sousOp, double* amount)
{
    // The cheap tests first, the criteria last. Split lines are only tested
    // against exactly 0.
    switch (type) {
        // The amount is written in each case before the tests, so it is set even when the answer
        // is false. The two operation cases never read sousOp, which may be null there; the two
        // split cases need it, and take their status from the parent operation. VAT lines exist
        // only when `ht` is on, as the plain amounts otherwise include the VAT.
        case kORVDetailOperation:
            *amount = OperationLineAmount(op);
            return IsGoodStatus(op.status) && IsGoodMontant(*amount) && tvaFilter != kTvaFilterTVA &&
                   IsGoodType(*amount) && OperationIsConcerned(compte, index, op);
        case kORVDetailOperationTVA:
            *amount = OperationTvaAmount(op);
            return IsGoodStatus(op.status) && ht && IsGoodMontant(*amount) && tvaFilter != kTvaFilterHT &&
                   IsGoodType(*amount) && OperationTvaIsConcerned(compte, index, op);
        case kORVDetailSousOperation:
            *amount = SousOperationLineAmount(*sousOp);
            return sousOpsSeparees && IsGoodStatus(op.status) && *amount != 0 && IsGoodType(*amount) &&
                   SousOperationIsConcerned(compte, index, op, sousIndex, *sousOp) && tvaFilter != kTvaFilterTVA;
        default:
            *amount = sousOp->montantTva;
            return sousOpsSeparees && IsGoodStatus(op.status) && ht && *amount != 0 && IsGoodType(*amount) &&
                   SousOperationTvaIsConcerned(compte, index, op, sousIndex, *sousOp) && tvaFilter != kTvaFilterHT;
    }
}

void ORVDetailFilter::ChangeLines(ORVCompte& compte, unsigned int index, unsigned int sousIndex, const Records& before,
                                  const Records& after, bool quiet)
{
    if (!detail)
        return;
    const DetailItemType operationTypes[] = {kORVDetailOperation, kORVDetailOperationTVA};
    const DetailItemType sousOperationTypes[] = {kORVDetailSousOperation, kORVDetailSousOperationTVA};
    // A split record on either side selects the split types, so a side that has an operation must
    // then carry its split line too. Both arrays need the same length, because the conditional can
    // only yield a reference to one array type.
    for (DetailItemType type : before.sousOp || after.sousOp ? sousOperationTypes : operationTypes) {
        const bool vat = type == kORVDetailOperationTVA || type == kORVDetailSousOperationTVA;
        double was = 0;
        double is = 0;
        // Both sides are judged with the current settings and criteria. If these changed while
        // lines are listed, the answer for the old record could differ from what the detail really
        // holds.
        const bool listed = before.op && ListsLine(type, compte, index, *before.op, sousIndex, before.sousOp, &was);
        const bool lists = after.op && ListsLine(type, compte, index, *after.op, sousIndex, after.sousOp, &is);
        // The line stays listed and is changed in place, with the old date, status and amount
        // given to identify and uncount it. If an amount goes from -50 to 50 in a debit-only
        // filter, only the first test holds and the line is removed instead. Sign and size were
        // tested on the filter's amount; conversion comes after.
        if (listed && lists) {
            const DetailItem oldLine{type, &compte, index, sousIndex, before.op->date, before.op->status};
            const DetailItem newLine{type, &compte, index, sousIndex, after.op->date, after.op->status};
            detail->ChangeItemInDetail(oldLine, LineAmountInMainDevise(compte, was), newLine,
                                       LineAmountInMainDevise(compte, is), vat);
        } else if (listed) {
            detail->RemoveItemFromDetail(type, &compte, index, sousIndex, before.op->date,
                                         LineAmountInMainDevise(compte, was), before.op->status, vat);
        } else if (lists) {
            detail->AddItemToDetail(type, &compte, index, sousIndex, after.op->date, LineAmountInMainDevise(compte, is),
                                    after.op->status, vat, quiet);
        }
    }
}

void ORVDetailFilter::RouteCompteChange(ORVCompte& compte, unsigned int code, void* data)
{
    ORVRouteCompteChange(*this, compte, code, data);
}

void ORVDetailFilter::AddOperation(ORVCompte& compte, unsigned int index, const Operation& op, bool preloading)
{
    ChangeLines(compte, index, 0, {}, {&op, nullptr}, preloading);
}

void ORVDetailFilter::ModifyOperation(ORVCompte& compte, unsigned int index, const Operation& oldOp,
                                      const Operation& newOp)
{
    // Both records go in one call so that a line listed before and after can be moved rather than
    // removed and added again.
    ChangeLines(compte, index, 0, {&oldOp, nullptr}, {&newOp, nullptr}, false);
}

void ORVDetailFilter::DeleteOperation(ORVCompte& compte, unsigned int index, const Operation& op)
{
    // Removes the operation's own two possible lines only; its split lines go through
    // DeleteSousOperation.
    ChangeLines(compte, index, 0, {&op, nullptr}, {}, false);
}

void ORVDetailFilter::AddSousOperation(ORVCompte& compte, unsigned int index, const Operation& op,
                                       unsigned int sousIndex, const SousOperation& sousOp, bool preloading)
{
    ChangeLines(compte, index, sousIndex, {}, {&op, &sousOp}, preloading);
}

void ORVDetailFilter::ModifySousOperation(ORVCompte& compte, unsigned int index, const Operation& op,
                                          unsigned int sousIndex, const SousOperation& oldSousOp,
                                          const SousOperation& newSousOp)
{
    // The same operation stands on both sides, so date and status cannot differ here. The
    // operation's own line, whose remainder depends on its split totals, is not touched by this
    // call.
    ChangeLines(compte, index, sousIndex, {&op, &oldSousOp}, {&op, &newSousOp}, false);
}

void ORVDetailFilter::DeleteSousOperation(ORVCompte& compte, unsigned int index, const Operation& op,
                                          unsigned int sousIndex, const SousOperation& sousOp)
{
    ChangeLines(compte, index, sousIndex, {&op, &sousOp}, {}, false);
}

// Tests ----------------------------------------------------------------------

bool ORVDetailFilter::IsGoodStatus(OpStatus status)
{
    // The bound is checked before the shift, keeping unknown statuses out. With mask 5, status 1
    // tests 5 & 2 and is refused, status 2 tests 5 & 4 and is listed.
    return status <= kOpPointee && (statusMask & (1u << status)) != 0;
}

bool ORVDetailFilter::IsGoodType(double amount)
{
    switch (montantType) {
        case kMontantDebit: return amount < 0;
        case kMontantCredit: return amount > 0;
        default: return true;
    }
}

bool ORVDetailFilter::IsGoodMontant(double amount)
{
    // The limits themselves pass: 0.0001 is listed, 0.00005 is not, whatever the sign.
    return amount <= -kSmallestMontant || amount >= kSmallestMontant;
}
