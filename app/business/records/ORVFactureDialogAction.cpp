#include "app/business/records/ORVFactureDialogAction.h"

#include "app/records/ORVFactureObject.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The numbers hold at most 12 characters after their length byte.
constexpr short kNumeroMaxLength = sizeof(NumeroFacture) - 1;

}  // namespace

ORVFactureDialogAction::ORVFactureDialogAction(const Facture& facture)
{
    const FactureHeader& header = facture.header;
    oldEtat = header.etat;
    // A length byte past the field's room is cut to it.
    CPStrCopy(header.numero, oldNumero, kNumeroMaxLength);
    CPStrCopy(header.no_devis, oldNoDevis, kNumeroMaxLength);
    CPStrCopy(header.no_bl, oldNoBL, kNumeroMaxLength);
    oldPrevu = header.prevu != 0;
    oldTotalTTC = header.total_ttc;
    oldSoldee = header.soldee != 0;
    oldMode = header.mode;
    oldMois = static_cast<short>(header.mois);
    oldAffaire = header.affaire;
    oldAffectation = header.affectation;
}
