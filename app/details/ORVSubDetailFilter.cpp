/*
 * Builds the lines of a sub-detail by going once through the parent detail's items and keeping
 * those that match a status mask, a sign and a VAT part. The constructor narrows the mask to the
 * parent filter's and remembers the parent's settings; GetFilterName then names what differs from
 * them, and Preload fills the attached detail through ItemIsConcerned. Owner name and currency are
 * asked of the parent.
 */
#include "app/details/ORVSubDetailFilter.h"

#include "app/details/ORVDetail.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr int kSubDetailDepense = 8;
constexpr int kSubDetailRecette = 9;
// The three statuses follow the order of the mask's bits: bit 0 gives entry 29, bit 1 entry 30,
// bit 2 entry 31.
constexpr int kSubDetailFirstStatus = 29;  // "Prévu", "Engagé", "Pointé"
constexpr int kSubDetailHT = 48;           // then "TVA"

}  // namespace

// The masks are intersected: bits 0 and 1 asked under a parent that shows bits 1 and 2 leave bit 1
// alone, and no common bit leaves an empty mask.
ORVSubDetailFilter::ORVSubDetailFilter(ORVDetail& parent, unsigned short statusMask, MontantType montantType,
                                       TvaFilter tvaFilter)
    : ORVDetailFilter(parent.GetFilter().ht, parent.GetFilter().sousOpsSeparees,
                      static_cast<unsigned short>(statusMask & parent.GetFilter().statusMask), montantType, tvaFilter),
      parentDetail(parent),
      mParentStatusMask(parent.GetFilter().statusMask),
      mParentMontantType(parent.GetFilter().montantType),
      mParentTvaFilter(parent.GetFilter().tvaFilter)
{
    filterKind = kORVSubDetailFilterKind;
    parent.AddListener(this, true);
}

void ORVSubDetailFilter::ListenTo(CPBroadcaster*, unsigned int, unsigned int, void*) {}

unsigned char* ORVSubDetailFilter::GetOwnerName(unsigned char* name)
{
    return parentDetail.GetOwnerName(name);
}

unsigned char* ORVSubDetailFilter::GetSubName(unsigned char* name)
{
    parentDetail.GetSubName(name);
    unsigned char filterName[256];
    return AddFilterNamePart(name, GetFilterName(filterName));
}

unsigned char* ORVSubDetailFilter::GetFilterName(unsigned char* name)
{
    name[0] = 0;
    // A mask equal to the parent's, or one with all statuses, sets nothing apart and adds no
    // entry.
    if (statusMask != mParentStatusMask && statusMask != kORVStatusAll)
        for (int bit = 0; bit < 3; ++bit)
            if (statusMask & (1 << bit))
                AddEntryToFilterName(name, kSubDetailFirstStatus + bit);
    if (montantType != mParentMontantType && montantType != kMontantBoth) {
        if (montantType == kMontantDebit)
            AddEntryToFilterName(name, kSubDetailDepense);
        else if (montantType == kMontantCredit)
            AddEntryToFilterName(name, kSubDetailRecette);
    }
    if (tvaFilter != mParentTvaFilter && tvaFilter != kTvaFilterTTC) {
        if (tvaFilter == kTvaFilterHT)
            AddEntryToFilterName(name, kSubDetailHT);
        else if (tvaFilter == kTvaFilterTVA)
            AddEntryToFilterName(name, kSubDetailHT + 1);
    }
    return name;
}

unsigned char* ORVSubDetailFilter::GetName(unsigned char* name)
{
    parentDetail.GetName(name);
    unsigned char filterName[256];
    return AddFilterNamePart(name, GetFilterName(filterName));
}

DeviseCode ORVSubDetailFilter::GetCompteDeviseCode(ORVCompte& compte)
{
    return parentDetail.GetCompteDeviseCode(compte);
}

DeviseCode ORVSubDetailFilter::GetDevise(ORVCompte& compte)
{
    return GetCompteDeviseCode(compte);
}

// An amount of 0 fails all three sign cases, so a zero line is never copied, even when both signs
// are wanted.
bool ORVSubDetailFilter::ItemIsConcerned(DetailItemType type, OpStatus status, double amount)
{
    if (!IsGoodStatus(status))
        return false;
    switch (montantType) {
        case kMontantDebit:
            if (!(amount < 0))
                return false;
            break;
        case kMontantCredit:
            if (!(amount > 0))
                return false;
            break;
        default:
            if (amount == 0)
                return false;
            break;
    }
    // VAT lines are known by their type alone, for whole operations and for split ones; TTC keeps
    // both kinds of line.
    const bool vatLine = type == kORVDetailOperationTVA || type == kORVDetailSousOperationTVA;
    switch (tvaFilter) {
        case kTvaFilterTTC: return true;
        case kTvaFilterTVA: return vatLine;
        case kTvaFilterHT: return !vatLine;
        default: return false;
    }
}

void ORVSubDetailFilter::Preload()
{
    if (!detail)
        return;
    // The batch lasts until the function returns, so it covers the whole loop and the final
    // SettleLines.
    CPStackArrayLoad load(detail->GetLines());
    const unsigned int count = parentDetail.GetNbOfItems();
    // The parent numbers its items from 1, so the last index is count itself.
    for (unsigned int i = 1; i <= count; ++i) {
        DetailItem line;
        parentDetail.GetDetailItem(i, &line);
        double amount = 0;
        bool positive = false;
        bool vat = false;
        // The filter tests the amount as the parent gives it; the conversion to the main currency
        // comes after, for kept lines only.
        parentDetail.GetDetailItemInfos(line, &amount, &positive, &vat);
        if (!ItemIsConcerned(line.type, line.status, amount))
            continue;
        // The totals are kept in the main currency, as the parent's are.
        const double main = line.compte ? parentDetail.ToMainDevise(*line.compte, amount) : amount;
        detail->AddItemToDetail(line.type, line.compte, line.opPosition, line.sousOpPosition, line.date, main,
                                line.status, vat, true);
    }
    // Sorted before the batch ends, so that the views see it in order.
    detail->SettleLines();
}
