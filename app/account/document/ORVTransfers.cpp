// Transfers between accounts: the mirror of a transfer operation in its
// target account, the transfer keys, the targets of the 'DEST' set and the
// event text that carries a transfer to an account that is closed.

#include "app/account/document/ORVTransfers.h"

#include <cstring>
#include <random>
#include <unordered_set>

#include "app/account/datasets/ORVCompteFileType.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVReferenceLists.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVMessageLists.h"
#include "app/properties/ORVOpDataStructure.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// The mirror's category, assignment, VAT rate, third party and deal: the
// source's, found or made in the target's lists.
template <class Record>
void MapMirrorReferences(ORVTransferPeer& source, const Record& from, Record* mirror, ORVTransferPeer& target)
{
    // The ids copied straight from the source mean nothing in another account's lists, so this
    // runs after the conversion that copied them and overwrites them with ids of the target.
    mirror->categorie = source.CopyReferenceTo(ORVReferenceFamily::Categories, from.categorie, target, true);
    mirror->affectation = source.CopyReferenceTo(ORVReferenceFamily::Affectations, from.affectation, target, true);
    mirror->tva = source.CopyReferenceTo(ORVReferenceFamily::TauxTVA, from.tva, target, true);
    mirror->tiers = source.CopyReferenceTo(ORVReferenceFamily::Tiers, from.tiers, target, true);
    mirror->affaire = source.CopyReferenceTo(ORVReferenceFamily::Affaires, from.affaire, target, true);
}

// The questions come in two runs of four in the same order: create, update, delete, convert for a
// mirror in an open account, then the same for an event to a closed one.
constexpr short kCreateQuestion = 31;
constexpr short kUpdateQuestion = 32;
constexpr short kDeleteQuestion = 33;
constexpr short kConvertQuestion = 34;
constexpr short kCreateEventQuestion = 35;
constexpr short kUpdateEventQuestion = 36;
constexpr short kDeleteEventQuestion = 37;
constexpr short kConvertEventQuestion = 38;

// "Indiquez où se trouve “^1”" (270, 15), used when the list lacks it.
constexpr short kLocateList = 270;
constexpr short kLocatePrompt = 15;
// The bytes \x9D, \xD2 and \xD3 are the accented u and the curly quotes in Mac Roman. A hex escape
// swallows the hex digits that follow it, so keep a character that is not one right after each.
constexpr const char* kLocateFallback = "Indiquez o\x9D se trouve \xD2^1\xD3";

// Being a static inside a function, the source is built on first use and shared by all
// ORVTransfers objects, not kept per account.
std::function<std::uint32_t()>& KeySource()
{
    static std::function<std::uint32_t()> source;
    return source;
}

std::uint32_t DrawKey()
{
    // An empty std::function tests false, which is how clearing the source brings the system
    // device back.
    if (KeySource())
        return KeySource()();
    static std::random_device device;
    return static_cast<std::uint32_t>(device());
}

// Question `entry` of the account questions with the operation's label and
// the other account's name.
unsigned char* Question(short entry, const unsigned char* label, const unsigned char* name, unsigned char* text)
{
    // The text is built in the caller's buffer and returned for convenience; the callers here pass
    // 256 bytes. The label fills variable 1 and the account name variable 2.
    CPStrGet(kQuestionsList, entry, text);
    CPStrInsertVar(text, 1, label);
    CPStrInsertVar(text, 2, name);
    return text;
}

// The operation's label as a length-prefixed text of its own.
const unsigned char* LabelOf(const Operation& op, unsigned char* text)
{
    return CPStrCopy(op.libelle, text, 99);
}

}  // namespace

// Targets -------------------------------------------------------------------

bool ORVTransfers::ResolveTarget(short targetId, bool open, ORVVirementTarget* out)
{
    // Each step feeds the next: target record, name, file, open account. A failure part way may
    // leave some of *out filled, so callers read it only after true. True with a null peer means
    // that the target is valid but closed.
    if (targetId == 0)
        return false;
    CPResourceSet& targets = mStore.GetTargets();
    CompteTarget target;
    if (!targets.ResourceExists(targetId) || !targets.ReadResource(targetId, &target, sizeof target))
        return false;
    targets.GetResourceName(targetId, out->name);
    // The flag `open` goes in as LocateTarget's `ask`, so a caller that must not open the target
    // does not prompt for its location either.
    if (!mAccount.LocateTarget(target, out->name, &out->file, open))
        return false;
    // The file is compared before OpenPeer, so that a target leading back here is dropped without
    // opening anything. The pointer test after it catches the same case when the file comparison
    // did not.
    if (mStore.IsTheSameCompte(out->file))
        return false;
    out->peer = mAccount.OpenPeer(out->file, open);
    if (out->peer == &mAccount)
        return false;
    return true;
}

bool ORVTransfers::CompteTargetToCompteID(CompteTarget& target, unsigned char* name, CPFileSpec* file, bool ask)
{
    // A zero aliasID means that no file was ever attached to the target, so there is nothing to
    // resolve.
    if (target.aliasID == 0)
        return false;
    unsigned char prompt[256];
    CPStrGet(kLocateList, kLocatePrompt, prompt);
    if (prompt[0] == 0)
        CPStrCopy(CPString(kLocateFallback), prompt);
    // The name goes in after the fallback has been chosen, so both texts get it. The account's own
    // file is then passed along as the one the alias is resolved from.
    CPStrInsertVar(prompt, 1, name);
    CPFileSpec own;
    mStore.GetFileSpec(&own);
    unsigned int types[1] = {kCompteFileType};
    return mAccount.ResolveAlias(target.aliasID, ask, prompt, types, 1, &own, file);
}

bool ORVTransfers::GetVirementTarget(short modeId, short* targetId, Point* where, bool ask)
{
    CPResourceSet& modes = mStore.GetModes();
    Mode mode;
    // Returning here leaves *targetId as the caller had it. Mode 0 and a mode that is gone are
    // treated alike.
    if (modeId == 0 || !modes.ResourceExists(modeId) || !modes.ReadResource(modeId, &mode, sizeof mode))
        return false;
    // The user is asked in two cases: the mode says so, or it names a target that was removed. For
    // example, a mode with virementID 12 and no target 12 leads to the chooser, which starts from
    // 12.
    if (mode.askForVirement || (mode.virementID != 0 && !mStore.GetTargets().ResourceExists(mode.virementID))) {
        // The choice is made on a copy, so a cancelled one does not disturb *targetId.
        short id = mode.virementID;
        if (!mAccount.ChooseTarget(&id, where, ask))
            return false;
        *targetId = id;
        return true;
    }
    // A mode that neither asks nor names a target implies no transfer.
    if (mode.virementID == 0)
        return false;
    *targetId = mode.virementID;
    return true;
}

// This form starts from no mode. It clears *targetId first, so a call without `ask` ends with 0
// and false.
bool ORVTransfers::GetVirementTarget(short* targetId, Point* where, bool ask)
{
    *targetId = 0;
    if (!ask)
        return false;
    unsigned char name[256] = {0};
    CompteTarget other;
    if (!ORVCompteChooseVirementDialog(&mDialogs, false, targetId, name, &other, where))
        return false;
    // A confirmed dialog with a non-zero id picked an existing target. An id still 0 means that a
    // new name was given, and a target is added under it.
    if (*targetId != 0)
        return true;
    short position = 0;
    return mStore.GetTargets().AddNewResource(targetId, name, &position);
}

bool ORVTransfers::AddCompteTarget(CPFileSpec& file, unsigned char* name, short* targetId, CompteTarget* target)
{
    // The alias is made before the record is added, because the record stores its id. If the alias
    // fails, the set gains no target that leads nowhere.
    CPFileSpec own;
    mStore.GetFileSpec(&own);
    if (!mAccount.MakeAlias(&own, file, &target->aliasID))
        return false;
    CPResourceSet& targets = mStore.GetTargets();
    const short id = targets.GetUniqueID();
    short position = 0;
    targets.AddResource(id, name, target, sizeof *target, &position);
    *targetId = id;
    return true;
}

bool ORVTransfers::CompteIDToTargetID(short compteId, short* targetId, bool ask)
{
    // Member numbers belong to the group, so an account outside a group finds no match.
    ORVUserPreferences* group = mContext.Group();
    if (!group)
        return false;
    CPResourceSet& targets = mStore.GetTargets();
    // Resource positions count from 1. The first target that matches wins, and *targetId is
    // written only then.
    for (short i = 1; i <= targets.GetResourcesCount(); ++i) {
        const short id = targets.GetNthResource(i, true);
        CompteTarget target;
        if (!targets.ReadResource(id, &target, sizeof target))
            continue;
        unsigned char name[256] = {0};
        targets.GetResourceName(id, name);
        CPFileSpec file;
        short position = 0, memberId = 0;
        // The order matters, as each call uses what the one before it filled in: the target gives
        // a file, the file a position in the group, the position a member id. With `ask`, a target
        // that cannot be located may prompt before the search goes on to the next.
        if (mAccount.LocateTarget(target, name, &file, ask) &&
            ORVGroupMembersOf(*group).GetCompteIndex(file, &position) &&
            ORVUserDocumentOf(*group).GetNthCompte(position, &memberId) && memberId == compteId) {
            *targetId = id;
            return true;
        }
    }
    return false;
}

// Keys ----------------------------------------------------------------------

std::function<std::uint32_t()> ORVTransfers::SetKeySource(std::function<std::uint32_t()> source)
{
    // The former source is moved out before the new one replaces it, so a caller can put it back
    // later by passing the returned value to this function.
    std::function<std::uint32_t()> previous = std::move(KeySource());
    KeySource() = std::move(source);
    return previous;
}

VirementKey ORVTransfers::GetNewVirementKey(ORVTransferPeer* target)
{
    // Keys are random rather than counted, so that a restart never hands out
    // a key already in use; the keys in use are gathered once.
    std::unordered_set<VirementKey> used;
    // Two different fields are gathered: the keys given out by this account and the keys held by
    // mirrors in the target. A clash in the second would make FindTargetOperation stop at another
    // transfer's mirror.
    Operation op;
    unsigned int position = 0;
    for (bool more = mStore.GetFirstOperation(&op, &position); more; more = mStore.GetNextOperation(&op, &position))
        if (op.virementKey != 0)
            used.insert(op.virementKey);
    if (target && target != &mAccount) {
        ORVCompteStore& other = target->Store();
        for (bool more = other.GetFirstOperation(&op, &position); more; more = other.GetNextOperation(&op, &position))
            if (op.virementTargetKey != 0)
                used.insert(op.virementTargetKey);
    }
    // If this account uses 5 and 9 and the target's mirrors 9 and 12, draws of 0 and 12 are
    // refused and 7 is returned. The loop has no other exit, so a source set through SetKeySource
    // must sooner or later give a free non-zero number.
    for (;;) {
        const VirementKey key = DrawKey();
        if (key != 0 && !used.contains(key))
            return key;
    }
}

// Mirrors -------------------------------------------------------------------

bool ORVTransfers::HandleOperationVirement(unsigned int position, Operation* op, bool opposite, bool convert, bool ask,
                                           bool open)
{
    // An open target is changed directly and a closed one through an event. Within each, an
    // existing key leads to an update or a conversion, and a missing one to a creation. Only a
    // creation returns true, since it alone has the caller store the operation again.
    const VirementKey formerKey = op->virementKey;
    ORVVirementTarget target;
    if (!ResolveTarget(op->virementId, open, &target)) {
        op->virementKey = formerKey;
        return false;
    }
    unsigned char label[256];
    LabelOf(*op, label);
    unsigned char text[256];

    if (ORVTransferPeer* other = target.peer) {
        ORVCompteStore& otherStore = other->Store();
        unsigned char otherName[256] = {0};
        otherStore.GetName(otherName);
        unsigned int mirrorPosition = 0;
        Operation mirror;
        // A key alone is not enough: the mirror may have been deleted in the target. Then control
        // falls through to the creation below, even with `convert`.
        if (op->virementKey != 0 && other->FindTargetOperation(op->virementKey, &mirrorPosition, &mirror)) {
            if (convert) {
                Question(kConvertQuestion, label, otherName, text);
                // The status is tested first, so no question appears for a mirror that is not
                // planned and has nothing to convert.
                if (mirror.status == kOpPrevue && (!ask || CPConfirmDialog(text))) {
                    mirror.status = kOpEngagee;
                    other->ModifyOperation(mirrorPosition, mirror);
                }
            } else {
                Question(kUpdateQuestion, label, otherName, text);
                if (!ask || CPYesOrNotDialog(text)) {
                    // The stored mirror is passed in and overwritten field by field. Its
                    // virementTargetKey is not among the fields converted, so the link survives
                    // the update.
                    other->UpdateTargetOperation(mAccount, *op, &mirror, opposite);
                    other->ModifyOperation(mirrorPosition, mirror);
                }
            }
            op->virementKey = formerKey;
            return false;
        }
        Question(kCreateQuestion, label, otherName, text);
        if (ask && !CPConfirmDialog(text)) {
            op->virementKey = formerKey;
            return false;
        }
        mirror = Operation();
        other->CreateTargetOperation(mAccount, *op, &mirror, opposite);
        // The source takes its key only once the mirror is stored: a mirror
        // that T refuses leaves the source as it was.
        const VirementKey key = op->virementKey != 0 ? op->virementKey : GetNewVirementKey(other);
        // A key the operation already had is reused here, so a mirror made to replace a lost one
        // answers to the same number.
        mirror.virementTargetKey = key;
        const DeviseCode otherDevise = otherStore.GetCompteDevise();
        // An origin in the target's own currency adds nothing to the amount, so it is cleared;
        // currency 0 stands for no origin.
        if (mirror.deviseOrigine == otherDevise) {
            mirror.deviseOrigine = 0;
            mirror.montantOrigine = 0;
        }
        other->AddOperation(mirror, &mirrorPosition, false);
        op->virementKey = key;
        if (op->sousOpsNbr > 0) {
            // Split lines hang on the operation's data number here and on the mirror's position
            // there, so the mirror has to be added before its lines.
            const auto number = static_cast<unsigned int>(op->header.dataID);
            SousOperation line;
            unsigned int linePosition = 0;
            for (bool more = mStore.GetFirstSousOperation(number, &line, &linePosition); more;
                 more = mStore.GetNextSousOperation(number, &line, &linePosition)) {
                SousOperation mirrorLine;
                other->CreateTargetSousOperation(mAccount, line, &mirrorLine, opposite);
                // FillMirrorLine records the source currency as the origin without comparing it.
                // Between two accounts in the same currency the line therefore arrives with a
                // redundant origin, which is dropped here.
                if (mirrorLine.deviseOrigine == otherDevise) {
                    mirrorLine.deviseOrigine = 0;
                    mirrorLine.montantOrigine = 0;
                }
                unsigned int mirrorLinePosition = 0;
                other->AddSousOperation(mirrorPosition, mirrorLine, &mirrorLinePosition);
            }
        }
        return true;
    }

    // T is closed: an event may be posted to it.
    if (op->virementKey != 0) {
        // The operation keeps its key whether or not the event is posted, so there is nothing to
        // store again and the answer is false.
        Question(convert ? kConvertEventQuestion : kUpdateEventQuestion, label, target.name, text);
        if (!ask || CPYesOrNotDialog(text)) {
            if (convert)
                mAccount.PostConvertEvent(target.file, *op, opposite);
            else
                mAccount.PostUpdateEvent(target.file, position, *op, opposite);
        }
        op->virementKey = formerKey;
        return false;
    }
    Question(kCreateEventQuestion, label, target.name, text);
    if (!ask || CPYesOrNotDialog(text)) {
        // The key is set before posting because the event is made from *op and has to carry it. If
        // the post fails, the former key comes back. A closed account has no operations to scan,
        // hence the null target.
        op->virementKey = GetNewVirementKey(nullptr);
        if (mAccount.PostCreateEvent(target.file, position, *op, opposite))
            return true;
    }
    op->virementKey = formerKey;
    return false;
}

bool ORVTransfers::HandleOperationVirementDelete(unsigned int, Operation& op, bool ask, bool open)
{
    // Without a key no mirror was ever linked, so there is nothing to delete or to announce.
    if (op.virementId == 0 || op.virementKey == 0)
        return false;
    ORVVirementTarget target;
    if (!ResolveTarget(op.virementId, open, &target))
        return false;
    unsigned char label[256];
    LabelOf(op, label);
    unsigned char text[256];
    if (ORVTransferPeer* other = target.peer) {
        unsigned int mirrorPosition = 0;
        Operation mirror;
        // A pointed mirror stays: it is part of a bank statement of T.
        if (!other->FindTargetOperation(op.virementKey, &mirrorPosition, &mirror) || mirror.status == kOpPointee)
            return false;
        unsigned char otherName[256] = {0};
        other->Store().GetName(otherName);
        Question(kDeleteQuestion, label, otherName, text);
        // A refusal answers false, like a mirror that was not found: the result tells whether
        // something was done, not whether the operation may be deleted.
        if (ask && !CPYesOrNotDialog(text))
            return false;
        other->DeleteOperation(mirrorPosition);
        return true;
    }
    Question(kDeleteEventQuestion, label, target.name, text);
    if (ask && !CPYesOrNotDialog(text))
        return false;
    return mAccount.PostDeleteEvent(target.file, op);
}

void ORVTransfers::KillOperationVirement(Operation& op, bool ask)
{
    if (op.virementId == 0 || op.virementKey == 0)
        return;
    ORVVirementTarget target;
    // Passing false for `open` also keeps LocateTarget from asking. A target that cannot be found
    // is left alone without a word.
    if (!ResolveTarget(op.virementId, false, &target))
        return;
    unsigned char label[256];
    LabelOf(op, label);
    unsigned char text[256];
    if (ORVTransferPeer* other = target.peer) {
        unsigned int mirrorPosition = 0;
        Operation mirror;
        // Unlike HandleOperationVirementDelete, only a missing mirror stops the work here; its
        // status is not looked at.
        if (!other->FindTargetOperation(op.virementKey, &mirrorPosition, &mirror))
            return;
        unsigned char otherName[256] = {0};
        other->Store().GetName(otherName);
        Question(kDeleteQuestion, label, otherName, text);
        if (!ask || CPConfirmDialog(text))
            other->DeleteOperation(mirrorPosition);
        return;
    }
    Question(kDeleteEventQuestion, label, target.name, text);
    if (!ask || CPYesOrNotDialog(text))
        mAccount.PostKillEvent(target.file, op);
}

bool ORVTransfers::CreateTargetOperation(ORVTransferPeer& source, Operation& op, Operation* mirror, bool opposite)
{
    // The conversion takes its source by non-const reference, so it gets a copy and the caller's
    // operation stays as it is. The call goes through mAccount, which lets the account class
    // answer in place of this object.
    Operation copy = op;
    mAccount.ConvertVirementToOperation(copy, mirror, source.Store().GetCompteDevise());
    // The sign is turned after the conversion and on all three amounts together, so the origin
    // agrees with the converted amount: 100 leaving the source as -100 arrives as +100.
    if (opposite) {
        mirror->montant = -mirror->montant;
        mirror->montantTva = -mirror->montantTva;
        mirror->montantOrigine = -mirror->montantOrigine;
    }
    // The mode is mapped apart from the other references because MapMirrorReferences also serves
    // split lines, which are given no mode here.
    mirror->mode = source.CopyReferenceTo(ORVReferenceFamily::Modes, op.mode, mAccount, true);
    MapMirrorReferences(source, op, mirror, mAccount);
    return true;
}

bool ORVTransfers::UpdateTargetOperation(ORVTransferPeer& source, Operation& op, Operation* mirror, bool opposite)
{
    // Read before the mirror is remade, since the conversion overwrites the status.
    const OpStatus formerStatus = mirror->status;
    const bool made = mAccount.CreateTargetOperation(source, op, mirror, opposite);
    // A pointed mirror stays pointed, and pointing the source never points
    // the mirror.
    if (op.status != kOpPointee && formerStatus == kOpPointee)
        mirror->status = kOpPointee;
    // The conversion gives a non-cash mirror of a pointed source the committed status. For a
    // mirror that was only planned that would be a step forward nobody asked for, so planned is
    // put back.
    if (op.status == kOpPointee && formerStatus != kOpPointee)
        mirror->status = formerStatus;
    return made;
}

bool ORVTransfers::CreateTargetSousOperation(ORVTransferPeer& source, SousOperation& line, SousOperation* mirror,
                                             bool opposite)
{
    SousOperation copy = line;
    ConvertVirementToSousOperation(copy, mirror, source.Store().GetCompteDevise());
    if (opposite) {
        mirror->montant = -mirror->montant;
        mirror->montantTva = -mirror->montantTva;
    }
    // Runs last, because the conversion has just filled these fields with the source's ids.
    MapMirrorReferences(source, line, mirror, mAccount);
    return true;
}

namespace {

// A mirror split line from a split line or an operation of another
// account: its label, its amounts converted into `own` (the source's kept as
// the origin) and its references.
template <class Record, class Convert>
void FillMirrorLine(const Record& from, SousOperation* to, DeviseCode fromCurrency, DeviseCode own,
                    const Convert& convert)
{
    CPStrCopy(from.libelle, to->libelle, 99);
    // The origin is the amount in the source account's currency, even where `from` has an origin
    // of its own. It is kept unconverted, beside the converted amount.
    to->montantOrigine = from.montant;
    to->deviseOrigine = fromCurrency;
    to->montant = convert(fromCurrency, own, from.montant);
    to->montantTva = convert(fromCurrency, own, from.montantTva);
    to->categorie = from.categorie;
    to->affectation = from.affectation;
    to->mois = from.mois;
    to->tva = from.tva;
    to->affaire = from.affaire;
    to->tiers = from.tiers;
}

}  // namespace

double ORVTransfers::ConvertAmount(DeviseCode from, DeviseCode to, double amount) const
{
    // Equal currencies skip the trip through the reference currency, which spares the amount any
    // rounding and needs no group.
    if (from == to)
        return amount;
    ORVUserPreferences* group = mContext.Group();
    if (!group)
        return amount;
    ORVUserDocumentInterface& document = ORVUserDocumentOf(*group);
    // If one unit of the first currency is worth 2 in the reference and one of the second 4, then
    // 100 becomes 200 in the reference and 50 in the result. Without a group there are no rates,
    // and the amount passes unchanged.
    return document.MontantToDevise(to, document.DeviseToMontant(from, amount));
}

double ORVTransfers::ToReference(DeviseCode from, double amount) const
{
    ORVUserPreferences* group = mContext.Group();
    return group ? ORVUserDocumentOf(*group).DeviseToMontant(from, amount) : amount;
}

void ORVTransfers::ConvertVirementToOperation(Operation& from, Operation* to, unsigned int fromCurrency)
{
    const DeviseCode own = mStore.GetCompteDevise();
    CPStrCopy(from.libelle, to->libelle, 99);
    // Cleared first because *to may be a stored mirror being updated, which would otherwise keep
    // an origin that no longer applies.
    to->montantOrigine = 0;
    to->deviseOrigine = 0;
    // Take a source account in euros. An operation with an origin of 120 dollars keeps that origin
    // in a mirror held in pounds, but gets none in a mirror held in dollars. Without an origin,
    // 100 euros become the origin of the pound mirror, and a euro mirror has none.
    if (from.deviseOrigine != 0 && from.deviseOrigine != own) {
        to->deviseOrigine = from.deviseOrigine;
        to->montantOrigine = from.montantOrigine;
    } else if (from.deviseOrigine == 0 && fromCurrency != 0 && fromCurrency != own) {
        to->montantOrigine = from.montant;
        to->deviseOrigine = fromCurrency;
    }
    to->montant = ConvertAmount(fromCurrency, own, from.montant);
    to->montantTva = ConvertAmount(fromCurrency, own, from.montantTva);
    to->date = from.date;
    to->fictive = from.fictive;
    to->mode = from.mode;
    to->categorie = from.categorie;
    to->affectation = from.affectation;
    to->mois = from.mois;
    // A mirror is never pointed by copying, except in a cash account.
    if (mStore.GetType() == 5 && (from.status == kOpEngagee || from.status == kOpPointee))
        to->status = kOpPointee;
    else
        to->status = from.status == kOpPointee ? OpStatus(kOpEngagee) : from.status;
    to->datePointe = from.datePointe;
    // These marks concern the source alone and are not passed on. Fields not assigned in this
    // method, the transfer id and both keys among them, keep what *to held, which an update relies
    // on.
    to->isATitre = 0;
    to->automatique = 0;
    to->tva = from.tva;
    to->affaire = from.affaire;
    to->tiers = from.tiers;
    std::memcpy(to->noPiece, from.noPiece, sizeof to->noPiece);
    to->facture = 0;
}

void ORVTransfers::ConvertVirementToSousOperation(SousOperation& from, SousOperation* to, unsigned int fromCurrency)
{
    // FillMirrorLine is a free function and cannot reach the private ConvertAmount, so the
    // conversion is handed to it as a lambda.
    FillMirrorLine(from, to, fromCurrency, mStore.GetCompteDevise(),
                   [this](DeviseCode a, DeviseCode b, double amount) { return ConvertAmount(a, b, amount); });
}

void ORVTransfers::ConvertVirementToSousOperation(Operation& from, SousOperation* to, unsigned int fromCurrency)
{
    FillMirrorLine(from, to, fromCurrency, mStore.GetCompteDevise(),
                   [this](DeviseCode a, DeviseCode b, double amount) { return ConvertAmount(a, b, amount); });
}

bool ORVTransfers::FindTargetOperation(unsigned int key, unsigned int* position, Operation* mirror)
{
    // Operations that are no mirror carry 0 in virementTargetKey, so a search for 0 would return
    // the first ordinary one.
    if (key == 0)
        return false;
    Operation op;
    unsigned int at = 0;
    // The scan reads every operation until a match, and both outputs are written only on that
    // match.
    for (bool more = mStore.GetFirstOperation(&op, &at); more; more = mStore.GetNextOperation(&op, &at))
        if (op.virementTargetKey == key) {
            *mirror = op;
            *position = at;
            return true;
        }
    return false;
}

// The event text ------------------------------------------------------------

bool ORVTransfers::ConvertVirementToEvent(unsigned int, Operation& op, bool opposite, CPStream& stream)
{
    const DeviseCode own = mStore.GetCompteDevise();
    Operation copy = op;
    ORVOpDataStructure structure(mDialogs);
    CPImExStructure mapping(&structure, true);
    CPTabCrStream records(&stream, true);
    const double sign = opposite ? -1.0 : 1.0;
    // The origin amount changes sign but is not converted, because it is stated in its own
    // currency.
    if (opposite)
        copy.montantOrigine = -copy.montantOrigine;
    // With `opposite`, -100 is written as +100, or as 200 if one unit is worth 2 in the reference.
    // The text is thus independent of this account's currency, and its reader needs only the
    // reference currency.
    copy.montant = ToReference(own, sign * op.montant);
    copy.montantTva = ToReference(own, sign * op.montantTva);
    stream.SetMarker(0, kCPFromStart);
    // Split lines make no sense without their operation, so a row that is not written ends the
    // text there.
    if (!mAccount.WriteOperation(copy, mapping, records))
        return true;
    const auto number = static_cast<unsigned int>(op.header.dataID);
    SousOperation line;
    unsigned int linePosition = 0;
    for (bool more = mStore.GetFirstSousOperation(number, &line, &linePosition); more;
         more = mStore.GetNextSousOperation(number, &line, &linePosition)) {
        // The line is the copy filled by the store's iteration, so changing it in place does not
        // touch the stored one.
        if (opposite)
            line.montantOrigine = -line.montantOrigine;
        line.montant = ToReference(own, sign * line.montant);
        line.montantTva = ToReference(own, sign * line.montantTva);
        mAccount.WriteSousOperation(line, mapping, records);
    }
    return true;
}

bool ORVTransfers::ConvertEventToVirement(CPStream& stream, Operation* op)
{
    ORVOpDataStructure structure(mDialogs);
    CPImExStructure mapping(&structure, true);
    CPTabCrStream records(&stream, true);
    Operation read;
    // An empty text holds no record, whatever the record count says of it.
    if (stream.GetLength() == 0)
        return false;
    // Writing leaves the marker after the last record, so reading has to go back to the start.
    stream.SetMarker(0, kCPFromStart);
    // Only the first record is read, which is the operation; the split lines that follow it are
    // not used here.
    if (records.GetNbOfRecords(true) == 0 || !records.GoToRecord(1))
        return false;
    bool endOfStream = false;
    const unsigned int fields = records.GetNbOfFields(true, &endOfStream);
    for (unsigned int field = 1; field <= fields; ++field) {
        unsigned char text[256] = {0};
        bool endOfRecord = false;
        // The field is read even when no column is mapped to it, because each read moves the
        // stream on to the next field.
        records.ReadField(text, &endOfRecord);
        unsigned char column[256] = {0};
        bool selected = false;
        mapping.GetRubrique(field, column, &selected);
        unsigned int property = 0;
        // A field whose column has no name, or one that matches no property, is skipped and leaves
        // the default value.
        if (column[0] != 0 && structure.FindPropertyIndex(column, &property))
            structure.SetProperty(&read, static_cast<short>(property), text);
        // The end of the record wins over the field count, so a short record never runs on into
        // the next.
        if (endOfRecord)
            break;
    }
    // The amounts were written in the reference currency, which is therefore the currency to
    // convert from: 200 in the reference becomes 50 in an account whose unit is worth 4. Without a
    // group the account's own currency is passed, so the amounts stay as read. The sign was
    // settled on writing and is not turned again.
    ORVUserPreferences* group = mContext.Group();
    mAccount.ConvertVirementToOperation(read, op,
                                        group ? ORVUserDocumentOf(*group).GetDeviseRef() : mStore.GetCompteDevise());
    return true;
}
