/*
 * Turns a variable name into the text that replaces it in a mail about one document. The name is
 * searched in string list 642, and its position there decides the source: 1 to 10 come from the
 * document's header, 11 to 14 from the customer, through ORVUserTiersMailVarProvider. The
 * enumeration and the position constants therefore have to follow the order of the strings in that
 * list.
 */
#include "app/business/invoicing/ORVUserFactureMailVarProvider.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/parties/ORVUserTiersMail.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kFactureMailVariables = 642;
constexpr short kFactureMailFirstListed = 5;  // NO FACTURE
constexpr short kFactureMailLast = 14;        // EMAIL
constexpr short kFactureMailFirstTiers = 11;  // NOM

// Positions in string list 642, counted from 1: kMailNoFacture comes out as 5, the first listed
// variable, and kMailTotalTTC as 10, just below kFactureMailFirstTiers.
enum FactureMailVariable : short {
    kMailNoDevis = 1,
    kMailDateDevis,
    kMailNoBL,
    kMailDateBL,
    kMailNoFacture,
    kMailDateFacture,
    kMailNoDocument,
    kMailDateDocument,
    kMailTotalHT,
    kMailTotalTTC,
};

void FactureMailDate(CPDate date, unsigned char* value)
{
    // The length byte is cleared first, so a date of 0 gives an empty text instead of what the
    // buffer held before.
    value[0] = 0;
    if (date != 0)
        CPDateToStr(date, value);
}

}  // namespace

ORVUserFactureMailVarProvider::ORVUserFactureMailVarProvider(ORVUserPreferences* group, const FactureHeader* header)
    : CPVariablesProvider(nullptr, kFactureMailVariables, kFactureMailFirstListed, kFactureMailLast),
      mGroup(group), mHeader(header)
{
}

bool ORVUserFactureMailVarProvider::EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const
{
    if (!mHeader || !name || !value)
        return false;
    short entry = 1;
    // When no name matches, entry ends at 15, one past kFactureMailLast, which the test below
    // turns into false.
    while (entry <= kFactureMailLast && !CPVarCompare(name, kFactureMailVariables, entry))
        ++entry;
    if (entry > kFactureMailLast)
        return false;

    const FactureHeader& h = *mHeader;
    if (entry >= kFactureMailFirstTiers) {
        // The customer's fields, those of an empty party when it is gone.
        UserTiers tiers;
        if (mGroup && h.client != 0 && ORVUserStoreOf(*mGroup).GetTiers().ResourceExists(h.client))
            ORVUserStoreOf(*mGroup).GetTiers().ReadResource(h.client, &tiers, sizeof tiers);
        // The name is passed on rather than the position, as the customer's provider does its own
        // lookup.
        return ORVUserTiersMailVarProvider(mGroup, &tiers).EvaluateVariable(name, ask, value);
    }
    switch (entry) {
        case kMailNoDevis: CPStrCopy(h.no_devis, value); break;
        case kMailDateDevis: FactureMailDate(h.date_devis, value); break;
        case kMailNoBL: CPStrCopy(h.no_bl, value); break;
        case kMailDateBL: FactureMailDate(h.date_bl, value); break;
        case kMailNoFacture: CPStrCopy(h.numero, value); break;
        case kMailDateFacture: FactureMailDate(h.date, value); break;
        case kMailNoDocument:
            // Another kind leaves the value as it was.
            if (h.etat == kEtatDevis || h.etat == kEtatBonLivraison || h.etat == kEtatFacture)
                h.GetNumero(value);
            break;
        case kMailDateDocument:
            // As for the number, a document of another kind writes nothing here, yet the method
            // still returns true.
            if (h.etat == kEtatDevis)
                FactureMailDate(h.date_devis, value);
            else if (h.etat == kEtatBonLivraison)
                FactureMailDate(h.date_bl, value);
            else if (h.etat == kEtatFacture)
                FactureMailDate(h.date, value);
            break;
        case kMailTotalHT:
        case kMailTotalTTC: {
            const double total = entry == kMailTotalHT ? h.total_ht : h.total_ttc;
            // Without a group the total is written with two decimals and no thousands separators.
            const short decimals = mGroup ? ORVUserDocumentOf(*mGroup).GetDecimals() : 2;
            MacNumToStr(total, value, decimals, mGroup && ORVUserDocumentOf(*mGroup).GetThousands());
            break;
        }
        default: break;
    }
    return true;
}
