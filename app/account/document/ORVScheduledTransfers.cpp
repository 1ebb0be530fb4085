// Scheduled transfers between accounts: the mirror scheduled operation in
// the target account's 'AUTO' set.

#include "app/account/document/ORVScheduledTransfers.h"

#include <cstring>
#include <vector>

#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVReferenceLists.h"
#include "app/account/document/ORVTransfers.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Keeps a scheduled transfer's mirror in step with its source across two accounts. On the source
// side, the handler resolves the target account, asks the user if told to, and then has the target
// build or update the mirror before storing it in the target's set. On the target side, the create
// and update methods fill the mirror's fields, mapping references through the source account. The
// mirror's id in the source operation's virementDestID is the link between the two, so it has to
// be kept with the source.
constexpr const char* kCreateAutoOperationQuestion =
    "Créer l'opération automatique «\u00A0^1\u00A0» dans le compte ^2\u00A0?";
constexpr const char* kUpdateAutoOperationQuestion =
    "Mettre à jour l'opération automatique «\u00A0^1\u00A0» dans le compte ^2\u00A0?";
constexpr const char* kDeleteAutoOperationQuestion =
    "Supprimer l'opération automatique «\u00A0^1\u00A0» dans le compte ^2\u00A0?";
constexpr const char* kAmountsQuestion =
    "Mettre à jour le montant des opérations générées dans le compte de destination\u00A0?";

// Fills the caller's buffer, which must hold a full 256-byte string, and returns it so that the
// call can stand inside the dialog call. The account named in the question is the target, not the
// source.
unsigned char* AutoOperationQuestion(const char* utf8, const unsigned char* name, ORVTransferPeer& other,
                                     unsigned char* text)
{
    CPUtf8ToPString(utf8, text);
    unsigned char otherName[256] = {0};
    other.Store().GetName(otherName);
    CPStrInsertVar(text, 1, name);
    CPStrInsertVar(text, 2, otherName);
    return text;
}

MontantType Opposite(MontantType sense)
{
    // Whatever is not a credit gives a credit, so the result is one of the two senses.
    return sense == kMontantCredit ? kMontantDebit : kMontantCredit;
}

// The mirror's reference follows the source only while it still holds what
// the source's old value maps to; a value the user chose in T stays.
void Follow(short* mirrorValue, short mappedBefore, short mappedAfter)
{
    // For example, if the source's old mode maps to 7 in the target and its new one to 9, a mirror
    // holding 7 moves to 9, while one holding 12 is left alone.
    if (*mirrorValue == mappedBefore)
        *mirrorValue = mappedAfter;
}

}  // namespace

bool ORVScheduledTransfers::HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto* before,
                                                               OperationAuto* after, bool ask, bool open)
{
    ORVVirementTarget target;
    // A target account that cannot be reached ends the call before any question is shown, with
    // neither side changed.
    if (!after || !mTransfers.ResolveTarget(after->virement, open, &target) || !target.peer)
        return false;
    ORVTransferPeer& other = *target.peer;
    ORVCompteStore& otherStore = other.Store();
    CPResourceSet& mirrors = otherStore.GetOpAutomatiques();
    // The source's name serves for a new mirror; an update replaces it below with the mirror's own
    // name.
    unsigned char mirrorName[256];
    CPStrCopy(name, mirrorName);
    unsigned char text[256];

    // A mirror the user removed in T is made again, as for a new transfer.
    if (after->virementDestID == 0 || !mirrors.ResourceExists(after->virementDestID)) {
        if (ask && !CPYesOrNotDialog(AutoOperationQuestion(kCreateAutoOperationQuestion, name, other, text)))
            return false;
        OperationAuto mirror;
        other.CreateTargetOpAutomatique(mAccount, *after, &mirror);
        const short id = mirrors.GetUniqueID();
        short position = 0;
        mirrors.AddResource(id, mirrorName, &mirror, sizeof mirror, &position);
        // Written into the caller's record only, so the caller has to store `after` once this
        // returns. Without the id, the next call would find no mirror and make a second one.
        after->virementDestID = id;
        return true;
    }
    // With no earlier state there is nothing to tell the source's changes from the target's own,
    // so an existing mirror is left as it is.
    if (!before)
        return false;
    if (ask && !CPYesOrNotDialog(AutoOperationQuestion(kUpdateAutoOperationQuestion, name, other, text)))
        return false;

    const short mirrorId = after->virementDestID;
    OperationAuto mirror;
    mirrors.GetResource(mirrorId, &mirror, sizeof mirror);
    // A copy, because the update takes its arguments by non-const reference while `before` is
    // const here.
    OperationAuto previous = *before;
    other.UpdateTargetOpAutomatique(mAccount, previous, *after, &mirror);
    // Read back so that the write keeps the name the mirror bears in the target account, even if
    // the source has been renamed.
    mirrors.GetResourceName(mirrorId, mirrorName);
    mirrors.WriteResource(mirrorId, mirrorName, &mirror, sizeof mirror);

    // The amount is compared as text, so a rewritten amount of equal value still counts as a
    // change. Other changes, such as a new category, do not touch operations already generated.
    if (after->debCred == before->debCred && CPSameBytes(after->montant, before->montant))
        return true;
    // The unpointed operations T generated from the mirror from the next
    // date on, gathered first and then changed.
    const long fromDay = CPGetDayNumber(after->next);
    // Positions are collected in full before the first ModifyOperation, so the walk does not run
    // over a list that is being changed.
    std::vector<unsigned int> generated;
    Operation op;
    unsigned int position = 0;
    for (bool more = otherStore.GetFirstOperation(&op, &position); more;
         more = otherStore.GetNextOperation(&op, &position))
        if (op.automatique == mirrorId && op.status != kOpPointee && CPGetDayNumber(op.date) >= fromDay)
            generated.push_back(position);
    // Asked whatever `ask` says: amounts already generated are the user's.
    unsigned char question[256];
    CPUtf8ToPString(kAmountsQuestion, question);
    // The list is tested first, so the question is not shown when no operation is concerned. A
    // refusal still returns true, as the mirror itself has already been written.
    if (generated.empty() || !CPYesOrNotDialog(question))
        return true;
    for (unsigned int at : generated) {
        if (!otherStore.GetOperation(at, &op))
            continue;
        // The mirror is worked out into a scratch operation and just the amount is taken from it,
        // so the date, label and references of the generated operation stay as they are. As the
        // mirror already has the new sense, the amount comes with it.
        Operation scratch;
        // A formula that fails is reported by AutoToOperation; that
        // operation keeps its amount.
        if (!other.AutoToOperation(mirror, 0, &scratch, op.status, false))
            continue;
        op.montant = scratch.montant;
        // The tax amount depends on the amount just replaced, so it is worked out again, at the
        // operation's own rate.
        if (op.tva != 0)
            op.montantTva = other.CalculateTVA(op.montant, op.tva, false);
        other.ModifyOperation(at, op);
    }
    return true;
}

// Takes away the scheduled mirror alone: operations it has already generated stay in the target
// account. The source's virementDestID is not reset here, and false covers a missing link, an
// unreachable account, a missing mirror and a refusal alike.
bool ORVScheduledTransfers::RemoveOperationAutomatiqueVirement(const unsigned char* name, short targetId,
                                                               short mirrorId, bool ask, bool open)
{
    if (targetId == 0 || mirrorId == 0)
        return false;
    ORVVirementTarget target;
    if (!mTransfers.ResolveTarget(targetId, open, &target) || !target.peer)
        return false;
    ORVTransferPeer& other = *target.peer;
    CPResourceSet& mirrors = other.Store().GetOpAutomatiques();
    if (!mirrors.ResourceExists(mirrorId))
        return false;
    unsigned char text[256];
    if (ask && !CPYesOrNotDialog(AutoOperationQuestion(kDeleteAutoOperationQuestion, name, other, text)))
        return false;
    mirrors.RemoveResource(mirrorId, mirrors.GetResourceIndex(mirrorId));
    return true;
}

// The fields are copied one by one, which leaves out virement and virementDestID: the source's
// link names this very account, so a plain copy would make the mirror a transfer to itself.
void ORVScheduledTransfers::CreateTargetOpAutomatique(ORVTransferPeer& source, OperationAuto& from,
                                                      OperationAuto* mirror)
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
    // Reference ids belong to each account's own lists, so they cannot be copied as numbers. The
    // source finds the matching entry in this account, and may make one there.
    mirror->mode = source.CopyReferenceTo(ORVReferenceFamily::Modes, from.mode, mAccount, true);
    mirror->categorie = source.CopyReferenceTo(ORVReferenceFamily::Categories, from.categorie, mAccount, true);
    mirror->affectation = source.CopyReferenceTo(ORVReferenceFamily::Affectations, from.affectation, mAccount, true);
    mirror->tva = source.CopyReferenceTo(ORVReferenceFamily::TauxTVA, from.tva, mAccount, true);
    mirror->tiers = source.CopyReferenceTo(ORVReferenceFamily::Tiers, from.tiers, mAccount, true);
    mirror->affaire = source.CopyReferenceTo(ORVReferenceFamily::Affaires, from.affaire, mAccount, true);
}

void ORVScheduledTransfers::UpdateTargetOpAutomatique(ORVTransferPeer& source, OperationAuto& before,
                                                      OperationAuto& after, OperationAuto* mirror)
{
    // The next date moves only when the source's own has changed. If the source stands at 1 June
    // and the target has already advanced to 1 July, an edit of the source's amount leaves 1 July
    // in place, and June is not generated twice.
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
    // Unlike the references and the label, the amount and its sense are replaced without a test,
    // so an amount edited in the target account is overwritten.
    CPStrCopy(after.montant, mirror->montant);
    // Each reference as S's old value and then its new one map into T's
    // lists (in that order, since either may make an entry there).
    const auto follow = [&](short* value, ORVReferenceFamily list, short was, short is) {
        // When the source's reference has not changed, both mappings agree and the mirror keeps
        // its value whatever it is.
        const short mappedBefore = source.CopyReferenceTo(list, was, mAccount, true);
        const short mappedAfter = source.CopyReferenceTo(list, is, mAccount, true);
        Follow(value, mappedBefore, mappedAfter);
    };
    follow(&mirror->mode, ORVReferenceFamily::Modes, before.mode, after.mode);
    follow(&mirror->categorie, ORVReferenceFamily::Categories, before.categorie, after.categorie);
    follow(&mirror->affectation, ORVReferenceFamily::Affectations, before.affectation, after.affectation);
    follow(&mirror->tva, ORVReferenceFamily::TauxTVA, before.tva, after.tva);
    follow(&mirror->tiers, ORVReferenceFamily::Tiers, before.tiers, after.tiers);
    follow(&mirror->affaire, ORVReferenceFamily::Affaires, before.affaire, after.affaire);
    // The label as the other references: the source's new label only while
    // the mirror still bears the old one, so that a label edited in T stays.
    if (CPSameBytes(mirror->libelle, before.libelle))
        CPStrCopy(after.libelle, mirror->libelle);
}
