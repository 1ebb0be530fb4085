// Scheduled transfers between accounts: a scheduled operation that names a
// transfer target has a mirror scheduled operation in the target account's
// 'AUTO' set, running the other way, so that each account generates its own
// side of the transfer. Nothing is offered for a target that stays closed.

#include <cstring>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteVirementTarget.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr const char* kCreateAutoOperationQuestion = "Créer l'opération automatique «\u00A0^1\u00A0» dans le compte ^2\u00A0?";
constexpr const char* kUpdateAutoOperationQuestion =
    "Mettre à jour l'opération automatique «\u00A0^1\u00A0» dans le compte ^2\u00A0?";
constexpr const char* kDeleteAutoOperationQuestion = "Supprimer l'opération automatique «\u00A0^1\u00A0» dans le compte ^2\u00A0?";
constexpr const char* kAmountsQuestion =
    "Mettre à jour le montant des opérations générées dans le compte de destination\u00A0?";

unsigned char* AutoOperationQuestion(const char* utf8, const unsigned char* name, const ORVCompte& other,
                                     unsigned char* text)
{
    CPUtf8ToPString(utf8, text);
    unsigned char otherName[256] = {0};
    other.GetName(otherName);
    CPStrInsertVar(text, 1, name);
    CPStrInsertVar(text, 2, otherName);
    return text;
}

MontantType Opposite(MontantType sense)
{
    return sense == kMontantCredit ? kMontantDebit : kMontantCredit;
}

// The mirror's reference follows the source only while it still holds what
// the source's old value maps to; a value the user chose in T stays.
void Follow(short* mirrorValue, short mappedBefore, short mappedAfter)
{
    if (*mirrorValue == mappedBefore)
        *mirrorValue = mappedAfter;
}

}  // namespace

bool ORVCompte::HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto* before,
                                                   OperationAuto* after, bool ask, bool open)
{
    ORVVirementTarget target;
    if (!after || !ORVResolveVirementTarget(*this, after->virement, open, &target) || !target.compte)
        return false;
    ORVCompte& other = *target.compte;
    CPResourceSet& mirrors = other.GetOpAutomatiques();
    unsigned char mirrorName[256];
    CPStrCopy(name, mirrorName);
    unsigned char text[256];

    // A mirror the user removed in T is made again, as for a new transfer.
    if (after->virementDestID == 0 || !mirrors.ResourceExists(after->virementDestID)) {
        if (ask && !CPYesOrNotDialog(AutoOperationQuestion(kCreateAutoOperationQuestion, name, other, text)))
            return false;
        OperationAuto mirror;
        other.CreateTargetOpAutomatique(*this, *after, &mirror);
        const short id = mirrors.GetUniqueID();
        short position = 0;
        mirrors.AddResource(id, mirrorName, &mirror, sizeof mirror, &position);
        after->virementDestID = id;
        return true;
    }
    if (!before)
        return false;
    if (ask && !CPYesOrNotDialog(AutoOperationQuestion(kUpdateAutoOperationQuestion, name, other, text)))
        return false;

    const short mirrorId = after->virementDestID;
    OperationAuto mirror;
    mirrors.GetResource(mirrorId, &mirror, sizeof mirror);
    OperationAuto previous = *before;
    other.UpdateTargetOpAutomatique(*this, previous, *after, &mirror);
    mirrors.GetResourceName(mirrorId, mirrorName);
    mirrors.WriteResource(mirrorId, mirrorName, &mirror, sizeof mirror);

    if (after->debCred == before->debCred && CPSameBytes(after->montant, before->montant))
        return true;
    // The unpointed operations T generated from the mirror from the next
    // date on, gathered first and then changed.
    const long fromDay = CPGetDayNumber(after->next);
    std::vector<unsigned int> generated;
    Operation op;
    unsigned int position = 0;
    for (bool more = other.GetFirstOperation(&op, &position); more; more = other.GetNextOperation(&op, &position))
        if (op.automatique == mirrorId && op.status != kOpPointee && CPGetDayNumber(op.date) >= fromDay)
            generated.push_back(position);
    // Asked whatever `ask` says: amounts already generated are the user's.
    unsigned char question[256];
    CPUtf8ToPString(kAmountsQuestion, question);
    if (generated.empty() || !CPYesOrNotDialog(question))
        return true;
    for (unsigned int at : generated) {
        if (!other.GetOperation(at, &op))
            continue;
        Operation scratch;
        // A formula that fails is reported by AutoToOperation; that
        // operation keeps its amount.
        if (!other.AutoToOperation(mirror, 0, &scratch, op.status, false))
            continue;
        op.montant = scratch.montant;
        if (op.tva != 0)
            op.montantTva = other.CalculateTVA(op.montant, op.tva, false);
        other.ModifyOperation(at, op);
    }
    return true;
}

void ORVCompte::HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto& before,
                                                   OperationAuto* after, bool ask, bool open)
{
    HandleOperationAutomatiqueVirement(name, &before, after, ask, open);
}

void ORVCompte::DeleteOperationAutomatiqueVirement(const unsigned char* name, short targetId, short mirrorId, bool ask,
                                                   bool open)
{
    RemoveOperationAutomatiqueVirement(name, targetId, mirrorId, ask, open);
}

bool ORVCompte::RemoveOperationAutomatiqueVirement(const unsigned char* name, short targetId, short mirrorId, bool ask,
                                                   bool open)
{
    if (targetId == 0 || mirrorId == 0)
        return false;
    ORVVirementTarget target;
    if (!ORVResolveVirementTarget(*this, targetId, open, &target) || !target.compte)
        return false;
    ORVCompte& other = *target.compte;
    CPResourceSet& mirrors = other.GetOpAutomatiques();
    if (!mirrors.ResourceExists(mirrorId))
        return false;
    unsigned char text[256];
    if (ask && !CPYesOrNotDialog(AutoOperationQuestion(kDeleteAutoOperationQuestion, name, other, text)))
        return false;
    mirrors.RemoveResource(mirrorId, mirrors.GetResourceIndex(mirrorId));
    return true;
}

void ORVCompte::CreateTargetOpAutomatique(ORVCompte& source, OperationAuto& from, OperationAuto* mirror)
{
    mirror->next = from.next;
    mirror->nextDay = from.nextDay;
    mirror->periode = from.periode;
    mirror->periodeUnit = from.periodeUnit;
    mirror->monthFilter = from.monthFilter;
    mirror->hasDateLimit = from.hasDateLimit;
    mirror->dateLimit = from.dateLimit;
    mirror->hasNbrLimit = from.hasNbrLimit;
    mirror->numberLimit = from.numberLimit;
    mirror->number = from.number;
    mirror->createBefore = from.createBefore;
    mirror->before = from.before;
    mirror->beforeUnit = from.beforeUnit;
    mirror->mois = from.mois;
    mirror->fictive = from.fictive;
    CPStrCopy(from.libelle, mirror->libelle);
    // The amount text is the same text: not converted between currencies.
    CPStrCopy(from.montant, mirror->montant);
    mirror->debCred = Opposite(from.debCred);
    mirror->mode = source.CompteToCompteMode(from.mode, *this, true);
    mirror->categorie = source.CompteToCompteCategorie(from.categorie, *this, true);
    mirror->affectation = source.CompteToCompteAffectation(from.affectation, *this, true);
    mirror->tva = source.CompteToCompteTauxTVA(from.tva, *this, true);
    mirror->tiers = source.CompteToCompteTiers(from.tiers, *this, true);
    mirror->affaire = source.CompteToCompteAffaire(from.affaire, *this, true);
}

void ORVCompte::UpdateTargetOpAutomatique(ORVCompte& source, OperationAuto& before, OperationAuto& after,
                                          OperationAuto* mirror)
{
    if (after.next != before.next || after.nextDay != before.nextDay) {
        mirror->next = after.next;
        mirror->nextDay = after.nextDay;
    }
    mirror->periode = after.periode;
    mirror->periodeUnit = after.periodeUnit;
    mirror->monthFilter = after.monthFilter;
    mirror->hasDateLimit = after.hasDateLimit;
    mirror->dateLimit = after.dateLimit;
    mirror->hasNbrLimit = after.hasNbrLimit;
    mirror->numberLimit = after.numberLimit;
    mirror->number = after.number;
    mirror->createBefore = after.createBefore;
    mirror->before = after.before;
    mirror->beforeUnit = after.beforeUnit;
    mirror->mois = after.mois;
    mirror->fictive = after.fictive;
    mirror->debCred = Opposite(after.debCred);
    CPStrCopy(after.montant, mirror->montant);
    Follow(&mirror->mode, source.CompteToCompteMode(before.mode, *this, true),
           source.CompteToCompteMode(after.mode, *this, true));
    Follow(&mirror->categorie, source.CompteToCompteCategorie(before.categorie, *this, true),
           source.CompteToCompteCategorie(after.categorie, *this, true));
    Follow(&mirror->affectation, source.CompteToCompteAffectation(before.affectation, *this, true),
           source.CompteToCompteAffectation(after.affectation, *this, true));
    Follow(&mirror->tva, source.CompteToCompteTauxTVA(before.tva, *this, true),
           source.CompteToCompteTauxTVA(after.tva, *this, true));
    Follow(&mirror->tiers, source.CompteToCompteTiers(before.tiers, *this, true),
           source.CompteToCompteTiers(after.tiers, *this, true));
    Follow(&mirror->affaire, source.CompteToCompteAffaire(before.affaire, *this, true),
           source.CompteToCompteAffaire(after.affaire, *this, true));
    // The label as the other references: the source's new label only while
    // the mirror still bears the old one, so that a label edited in T stays.
    if (CPSameBytes(mirror->libelle, before.libelle))
        CPStrCopy(after.libelle, mirror->libelle);
}
