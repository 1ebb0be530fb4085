/*
 * Carries out changes to an account while keeping a list of items from which they can be undone
 * and redone. Each recording method checks its preconditions, changes the account and appends an
 * item holding the record's other state. ReplayItems walks that list, backwards for undo and
 * forwards for redo, and rewrites each item so that it serves the opposite replay next time.
 * Records stored again may get new positions and numbers, which Replay passes on to the items that
 * follow. Only what went through an item is replayed. LetGo finally removes the notes and
 * enclosures left behind by records that are gone.
 */
#include "app/account/actions/ORVCompteAction.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>
#include <unordered_map>
#include <utility>

#include "app/account/actions/ORVCompteActionLists.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "app/application/ORVSmallNotes.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kOpAutoMontantQuestion = 94;    // "Modifier le montant de l'opération automatique ^1 ?"
constexpr short kOpAutoGeneratesQuestion = 95;  // "Modifier le montant des opérations générées par ^1 ..."
constexpr short kFacturesList = 606;
constexpr short kFactureSoldeQuestion = 44;  // "Mettre à jour le solde de la facture ^1 ?"

// Amounts closer than this are the same.
constexpr double kAmountTolerance = 0.0001;

// The operation number a split line carries: the low 16 bits.
unsigned int LineOwnerNumber(unsigned int number)
{
    // 0x12345 gives 0x2345. A full operation number must go through here before it is compared
    // with the number in a split line.
    return number & 0xFFFF;
}

// The lock-date message `entry` of list 351 naming the operation's label.
void LockedText(short entry, const Operation& op, unsigned char* text)
{
    // The error is built for its text and not thrown, so the alert uses the same wording as the
    // exception thrown while recording.
    CPException error = ORVCompte::LockedOperationError(entry, op);
    CPStrCopy(error.GetErrorStr(), text);
}

// A string-list question with ^1 replaced by `name`.
bool AskNamed(short list, short index, const unsigned char* name)
{
    unsigned char question[256];
    CPStrGet(list, index, question);
    CPStrInsertVar(question, 1, name);
    return CPYesOrNotDialog(question);
}

}  // namespace

// What one replay learns as it goes: where the records it stores again now
// are, so that the items after them reach them there.
struct ORVCompteAction::Replay {
    // The three maps lead from an old value to the one that replaced it. They last for one replay
    // only: by its end the items themselves hold the new positions.
    std::unordered_map<unsigned int, unsigned int> positions;      // operations
    std::unordered_map<unsigned int, unsigned int> numbers;        // operation numbers, 16 bits
    std::unordered_map<unsigned int, unsigned int> linePositions;  // split lines
    unsigned int lastStored = 0;                                   // the operation last stored again

    static unsigned int Follow(const std::unordered_map<unsigned int, unsigned int>& map, unsigned int key)
    {
        // A record is stored again at most once a replay; the bound only
        // guards against a cycle.
        for (std::size_t hops = 0; hops <= map.size(); ++hops) {
            // Goes from link to link until a key has no successor. With 100 to 200 and 200 to 300
            // in the map, 100 gives 300; a key that was not replaced comes back unchanged.
            const auto found = map.find(key);
            if (found == map.end())
                break;
            key = found->second;
        }
        return key;
    }
    unsigned int Position(unsigned int position) const { return Follow(positions, position); }
    unsigned int Number(unsigned int number) const { return Follow(numbers, LineOwnerNumber(number)); }
    unsigned int LinePosition(unsigned int position) const { return Follow(linePositions, position); }

    void OperationStoredAgain(unsigned int oldPosition, unsigned int oldNumber, unsigned int newPosition,
                              unsigned int newNumber)
    {
        // Zero means no position, and a record that came back to its old place needs no link: one
        // from a key to itself would keep Follow turning until its bound.
        if (oldPosition != 0 && oldPosition != newPosition)
            positions[oldPosition] = newPosition;
        if (LineOwnerNumber(oldNumber) != 0 && LineOwnerNumber(oldNumber) != LineOwnerNumber(newNumber))
            numbers[LineOwnerNumber(oldNumber)] = LineOwnerNumber(newNumber);
        // Set even when position and number are unchanged, since the split lines restored next may
        // have to find their operation through it.
        lastStored = newPosition;
    }
    void LineStoredAgain(unsigned int oldPosition, unsigned int newPosition)
    {
        if (oldPosition != 0 && oldPosition != newPosition)
            linePositions[oldPosition] = newPosition;
    }
};

// Extra steps

ORVCompteRemiseChange::ORVCompteRemiseChange(ORVCompte& compte, const RemiseInfos& settings)
    : ORVCompteActionExtra(compte), mNew(settings)
{
    // The previous settings must be read before the new ones are applied. Constructing the object
    // already makes the change, so adding it to the action only records it.
    mCompte->GetRemiseInfos(&mPrevious);
    mCompte->SetRemiseInfos(mNew);
}

void ORVCompteRemiseChange::UndoAction()
{
    mCompte->SetRemiseInfos(mPrevious);
}

void ORVCompteRemiseChange::RedoAction()
{
    mCompte->SetRemiseInfos(mNew);
}

// The action

ORVCompteAction::ORVCompteAction(short undoList, short undoIndex, short redoList, short redoIndex, ORVCompte& compte)
    : CPAction(undoList, undoIndex, redoList, redoIndex), mCompte(&compte)
{
}

ORVCompteAction::~ORVCompteAction() = default;

void ORVCompteAction::LetGo()
{
    // Must wait until no undo or redo can follow: a record brought back later would refer to a
    // note or enclosure that has been removed.
    KillResourcesOfDeletedRecords();
}

bool ORVCompteAction::DoAction()
{
    try {
        // Only an exception takes the recorded items back. When false is returned, whatever was
        // already recorded stays in the account.
        return RecordAction();
    } catch (...) {
        // Put the account back before the error is reported. Should this
        // fail in turn, its own error goes on instead.
        if (mItems.GetNumItems() > 0)
            ReplayItems(true);
        throw;
    }
}

bool ORVCompteAction::UndoAction()
{
    // Undo and redo must alternate. After each one the items hold the state the other has to put
    // back.
    ReplayItems(true);
    return true;
}

bool ORVCompteAction::RedoAction()
{
    ReplayItems(false);
    return true;
}

ORVCompteActionItem ORVCompteAction::GetItem(unsigned int index) const
{
    // A copy: changing it does not change the action. Indexes count from 1.
    ORVCompteActionItem item;
    mItems.GetArrayItem(index, &item);
    return item;
}

ORVCompteActionItem ORVCompteAction::NewItem(short kind) const
{
    // Blank records are made once: making one reads the clock.
    ORVCompteActionItem item = mBlankItem;
    // The kind decides which fields of the item mean something; the others keep their blank
    // values.
    item.kind = kind;
    return item;
}

void ORVCompteAction::Append(const ORVCompteActionItem& item)
{
    mItems.AddItem(item);
}

// Lock rules

bool ORVCompteAction::CanAddOperation(const Operation& op, bool alert)
{
    // The three lock tests work alike. With `alert` the user is told and the caller gets false.
    // The recording methods pass false and throw instead, so that DoAction takes back what the
    // action has done so far.
    const bool can = mCompte->CanAddOperation(op);
    if (!can && alert) {
        unsigned char text[256];
        LockedText(kORVLockedAdd, op, text);
        CPAlertDialog(text);
    }
    return can;
}

bool ORVCompteAction::CanModifyOperation(const Operation& stored, const Operation& changed, bool alert)
{
    // Both states are passed, as the rule may turn on the record as it is or as it would become.
    // The alert names the stored one.
    const bool can = mCompte->CanModifyOperation(stored, changed);
    if (!can && alert) {
        unsigned char text[256];
        LockedText(kORVLockedModify, stored, text);
        CPAlertDialog(text);
    }
    return can;
}

bool ORVCompteAction::CanDeleteOperation(const Operation& op, bool alert)
{
    const bool can = mCompte->CanDeleteOperation(op);
    if (!can && alert) {
        unsigned char text[256];
        LockedText(kORVLockedDelete, op, text);
        CPAlertDialog(text);
    }
    return can;
}

// Recording

void ORVCompteAction::AddOperation(Operation& op, unsigned int* position)
{
    // Tested before anything is stored, so a refusal leaves neither a change nor an item behind.
    if (!CanAddOperation(op, false))
        throw ORVCompte::LockedOperationError(kORVLockedAdd, op);
    ORVCompteActionItem item = NewItem(kORVActionAddOperation);
    // Copied before the store, which may write into `op`. Redo then stores the record as it was
    // given.
    item.operation = op;
    unsigned int at = 0;
    mCompte->AddOperation(op, &at, false);
    item.position = at;
    // The copy is the record as given; only its number is the stored one,
    // which the split lines added after it carry.
    item.operation.header.dataID = op.header.dataID;
    Append(item);
    if (position)
        *position = at;
}

void ORVCompteAction::ModifyOperation(unsigned int position, Operation& op, bool ask)
{
    ORVCompteActionItem item = NewItem(kORVActionModifyOperation);
    item.position = position;
    // The item takes the stored record, not the new one: undo puts this copy back and keeps the
    // new one for redo.
    if (!mCompte->GetOperation(position, &item.operation))
        throw CPException(short(1));
    // A separate copy, because the comparison and FollowFacture below need the former state after
    // the account has changed.
    const Operation old = item.operation;
    if (!CanModifyOperation(old, op, false))
        throw ORVCompte::LockedOperationError(kORVLockedModify, op);
    mCompte->ModifyOperation(position, op);
    // Recorded before the follow-ups it may lead to, which change the same
    // operation again: undo must take those back first.
    Append(item);

    const double difference = double(op.montant) - double(old.montant);
    // The questions come only when the amount really moved: 50 to 50.00005 stays within the
    // tolerance, 50 to 50.01 does not. FollowOpAutomatique passes `ask` as false for its own
    // changes, or each generated operation would ask again and start another round.
    if (ask && op.automatique != 0 && (difference < -kAmountTolerance || difference > kAmountTolerance))
        FollowOpAutomatique(op);
    FollowFacture(op, old);
}

void ORVCompteAction::FollowOpAutomatique(Operation& op)
{
    CPResourceSet& autos = mCompte->GetOpAutomatiques();
    const short id = op.automatique;
    // A link to a scheduled operation that no longer exists is no error: nothing is asked and the
    // change of amount stands.
    if (!autos.ResourceExists(id)) {
        // The link of the stored operation stays; the caller's goes.
        op.automatique = 0;
        return;
    }
    unsigned char name[256];
    autos.GetResourceName(id, name);
    const double montant = op.montant;
    if (AskNamed(kCompteQuestionsList, kOpAutoMontantQuestion, name)) {
        OperationAuto scheduled;
        if (autos.ReadResource(id, &scheduled, sizeof scheduled)) {
            // The schedule holds a sign and an amount without sign, as text: -25.5 is stored as a
            // debit of 25.5. Zero counts as a credit.
            scheduled.debCred = montant >= 0 ? kMontantCredit : kMontantDebit;
            MacNumToStr(std::fabs(montant), scheduled.montant, mCompte->GetDecimals(), mCompte->GetThousands());
            autos.SetResource(id, &scheduled, sizeof scheduled);
        }
    }
    // A separate question: the user may change the schedule and leave the operations already
    // generated as they are, or the reverse.
    if (!AskNamed(kCompteQuestionsList, kOpAutoGeneratesQuestion, name))
        return;
    // Gathered first: the changes are stored while nothing walks the file.
    std::vector<std::pair<unsigned int, Operation>> generated;
    Operation each;
    unsigned int at = 0;
    // Operations with the status kOpPointee keep their amount. The operation just modified is
    // already stored, so it may be among those found and is then changed a second time.
    for (bool found = mCompte->GetFirstOperation(&each, &at); found; found = mCompte->GetNextOperation(&each, &at))
        if (each.automatique == id && each.status != kOpPointee)
            generated.emplace_back(at, each);
    for (auto& [where, generatedOp] : generated) {
        generatedOp.montant = montant;
        // The VAT is worked out again from the new amount; an operation without a rate keeps the
        // VAT amount it had.
        if (generatedOp.tva != 0)
            generatedOp.montantTva = mCompte->CalculateTVA(montant, generatedOp.tva, false);
        // Goes through the recording method, so each change has its own item and undo reverses it.
        // A locked operation throws here and ends the whole action. The status does not change, so
        // FollowFacture returns at once.
        ModifyOperation(where, generatedOp, false);
    }
}

void ORVCompteAction::FollowFacture(const Operation& op, const Operation& old)
{
    // Goes on only when the operation leaves the status kOpPrevue and was linked to an invoice
    // before the change. The old link counts, even if the new record has another.
    if (old.status != kOpPrevue || op.status == kOpPrevue || old.facture == 0)
        return;
    auto* group = ORVUserPreferencesOf(gUserPrefs);
    unsigned int position = 0;
    // No group, or an invoice that cannot be found, ends the matter quietly; the operation's own
    // change is already recorded.
    if (!group || !group->FindFacture(old.facture, &position))
        return;
    Facture facture;
    if (!group->GetFacture(position, &facture))
        return;
    unsigned char label[256];
    CPStrCopy(facture.header.libelle, label, static_cast<short>(sizeof facture.header.libelle - 1));
    if (!AskNamed(kFacturesList, kFactureSoldeQuestion, label))
        return;
    const double montant = op.montant;
    // The amount keeps its sign: 50 on a balance of 120 leaves 70, and -20 on 100 leaves 120.
    double solde = double(facture.header.solde) - montant;
    // Subtracting doubles may leave a tiny remainder. Anything under the tolerance becomes a true
    // zero and marks the invoice as settled.
    if (solde > -kAmountTolerance && solde < kAmountTolerance) {
        solde = 0;
        facture.header.soldee = 1;
    }
    facture.header.solde = solde;
    group->ModifyFacture(position, facture);
    group->FactureToAddressBook(facture, false, true, facture.header.soldee != 0, montant);
}

void ORVCompteAction::DeleteOperation(unsigned int position)
{
    ORVCompteActionItem item = NewItem(kORVActionDeleteOperation);
    item.position = position;
    if (!mCompte->GetOperation(position, &item.operation))
        throw CPException(short(1));
    // Tested before the split lines go, so a locked operation loses none of them.
    if (!CanDeleteOperation(item.operation, false))
        throw ORVCompte::LockedOperationError(kORVLockedDelete, item.operation);
    // The storage would take the split lines with the operation, and undo
    // could not bring them back: they go first, each recorded.
    std::vector<unsigned int> lines;
    SousOperation line;
    unsigned int linePosition = 0;
    // The positions are gathered first and the lines deleted afterwards, so the walk does not run
    // over lines that are disappearing.
    for (bool found = mCompte->GetFirstSousOperation(item.operation, &line, &linePosition); found;
         found = mCompte->GetNextSousOperation(item.operation, &line, &linePosition))
        lines.push_back(linePosition);
    if (!lines.empty()) {
        // `true` marks the lines as belonging to an operation of this action. On undo the
        // operation may come back with another number, and the lines then follow it there.
        for (const unsigned int each : lines)
            DeleteSousOperation(position, each, true);
        // Read again because the copy must show the operation without its lines. Undo stores that
        // copy first and then adds the lines back one by one; the earlier copy would describe
        // lines that are not there yet.
        mCompte->GetOperation(position, &item.operation);
    }
    mCompte->DeleteOperation(position, true);
    // Appended after the items of the lines, so that undo, going backwards, restores the operation
    // before the lines that need it.
    Append(item);
}

void ORVCompteAction::AddSousOperation(unsigned int position, SousOperation& line, unsigned int* linePosition,
                                       bool withOperationInAction)
{
    ORVCompteActionItem item = NewItem(kORVActionAddSousOperation);
    // Tells a later replay whether the line may follow the operation last stored again when its
    // own cannot be found by position and number.
    item.withOperationInAction = withOperationInAction;
    item.position = position;
    unsigned int at = 0;
    mCompte->AddSousOperation(position, line, &at);
    item.sousOpPosition = at;
    // Copied after the store, unlike in AddOperation, so that anything the store wrote into the
    // line is kept. Replays look for the operation through the number in this copy.
    item.sousOperation = line;
    Append(item);
    if (linePosition)
        *linePosition = at;
}

void ORVCompteAction::ModifySousOperation(unsigned int position, SousOperation& line, unsigned int linePosition,
                                          bool withOperationInAction)
{
    ORVCompteActionItem item = NewItem(kORVActionModifySousOperation);
    item.withOperationInAction = withOperationInAction;
    item.position = position;
    item.sousOpPosition = linePosition;
    // The line as it was before the change, for undo; `line` itself is not kept in the item.
    if (!mCompte->GetSousOperation(linePosition, &item.sousOperation))
        throw CPException(short(1));
    mCompte->ModifySousOperation(position, line, linePosition);
    Append(item);
}

void ORVCompteAction::DeleteSousOperation(unsigned int position, unsigned int linePosition, bool withOperationInAction)
{
    ORVCompteActionItem item = NewItem(kORVActionDeleteSousOperation);
    item.withOperationInAction = withOperationInAction;
    item.position = position;
    item.sousOpPosition = linePosition;
    // This copy is all that undo has to rebuild the line from, so an unreadable line throws before
    // anything is deleted.
    if (!mCompte->GetSousOperation(linePosition, &item.sousOperation))
        throw CPException(short(1));
    mCompte->DeleteSousOperation(position, linePosition, true);
    Append(item);
}

void ORVCompteAction::AddExtraAction(std::unique_ptr<ORVCompteActionExtra> extra)
{
    if (!extra)
        return;
    ORVCompteActionItem item = NewItem(kORVActionExtra);
    // The item holds a plain pointer because items are copied in and out of the list, while
    // mExtras owns the object. The pointer has to be taken before the move empties `extra`; it
    // stays good when mExtras grows, since only the owning pointers move.
    item.extra = extra.get();
    mExtras.push_back(std::move(extra));
    Append(item);
}

void ORVCompteAction::SetRemiseInfos(RemiseInfos& settings)
{
    // The settings change while the argument is being built; should that throw, no item is added.
    AddExtraAction(std::make_unique<ORVCompteRemiseChange>(*mCompte, settings));
}

// Replays

void ORVCompteAction::ReplayItems(bool undo)
{
    // Works on the account directly and not through the recording methods: a replay asks nothing,
    // applies no lock test of this class and appends no item.
    ORVInCompteLoad(*mCompte, [&] {
        // Suppose an action modified and then deleted the operation at 100. Undo stores it again
        // at 300 and notes 100 to 300, so the modification's item finds it at 300. Both items then
        // hold 300, ready for redo.
        Replay replay;
        ORVCompte& compte = *mCompte;

        // The operation a split-line item belongs to now: where its operation
        // is, when it still carries the line's number; else, for a line of an
        // operation stored again, the one stored last; else by number. 0 when
        // none: the step is skipped.
        auto owner = [&](const ORVCompteActionItem& item) -> unsigned int {
            const unsigned int number = replay.Number(item.sousOperation.operation);
            Operation op;
            const unsigned int position = replay.Position(item.position);
            // The position alone is not enough: another operation may stand there now, so the
            // number must agree as well.
            if (position != 0 && compte.GetOperation(position, &op) && LineOwnerNumber(op.header.dataID) == number)
                return position;
            // Lines recorded with the flag off skip this step. They must not end up on whichever
            // operation happened to be stored last.
            if (item.withOperationInAction && replay.lastStored != 0 && compte.GetOperation(replay.lastStored, &op))
                return replay.lastStored;
            unsigned int found = 0;
            return compte.FindOperation(number, nullptr, &found) ? found : 0;
        };
        // Stores the item's operation again (new position and number).
        auto storeOperation = [&](ORVCompteActionItem& item) {
            Operation op = item.operation;
            // Kept aside because storing may give `op` a new number, and the split lines still
            // carry the old one.
            const unsigned int oldNumber = op.header.dataID;
            unsigned int at = 0;
            compte.AddOperation(op, &at, false);
            replay.OperationStoredAgain(item.position, oldNumber, at, op.header.dataID);
            item.position = at;
            // Only the number is taken over; the rest of the copy stays as recorded. The next
            // replay then starts from the number the record has now.
            item.operation.header.dataID = op.header.dataID;
        };
        // Exchanges the stored operation and the item's copy; the number stays
        // the stored record's.
        auto exchangeOperation = [&](ORVCompteActionItem& item) {
            item.position = replay.Position(item.position);
            Operation stored;
            if (!compte.GetOperation(item.position, &stored))
                throw CPException(short(1));
            // Set before the store, as the item's copy may date from a time when the record had
            // another number.
            item.operation.header.dataID = stored.header.dataID;
            item.operation.header.deleted = 0;
            compte.ModifyOperation(item.position, item.operation);
            // The exchange is its own inverse, so undo and redo share it. If 50 was changed to 80
            // the item holds 50; undo stores 50 and keeps 80, and redo stores 80 and keeps 50.
            item.operation = stored;
        };
        auto deleteOperation = [&](ORVCompteActionItem& item) {
            // The new position is written into the item, so a later store of the same record can
            // note where it moved from.
            item.position = replay.Position(item.position);
            compte.DeleteOperation(item.position, true);
        };
        auto storeLine = [&](ORVCompteActionItem& item) {
            const unsigned int at = owner(item);
            if (at == 0)
                return;
            SousOperation line = item.sousOperation;
            unsigned int linePosition = 0;
            compte.AddSousOperation(at, line, &linePosition);
            // Must come before the item's position is overwritten, since it needs the old one.
            replay.LineStoredAgain(item.sousOpPosition, linePosition);
            item.position = at;
            item.sousOpPosition = linePosition;
            item.sousOperation = line;
        };
        auto exchangeLine = [&](ORVCompteActionItem& item) {
            const unsigned int at = owner(item);
            if (at == 0)
                return;
            item.position = at;
            item.sousOpPosition = replay.LinePosition(item.sousOpPosition);
            SousOperation stored;
            if (!compte.GetSousOperation(item.sousOpPosition, &stored))
                throw CPException(short(1));
            // The line's number and its link to the operation stay those of the stored line. Only
            // its contents are exchanged, so a line now under a renumbered operation is not tied
            // back to the old number.
            item.sousOperation.header.dataID = stored.header.dataID;
            item.sousOperation.header.deleted = 0;
            item.sousOperation.operation = stored.operation;
            compte.ModifySousOperation(at, item.sousOperation, item.sousOpPosition);
            item.sousOperation = stored;
        };
        auto deleteLine = [&](ORVCompteActionItem& item) {
            const unsigned int at = owner(item);
            if (at == 0)
                return;
            item.position = at;
            // The line may have been stored again earlier in this replay, so its recorded position
            // is followed like that of an operation.
            item.sousOpPosition = replay.LinePosition(item.sousOpPosition);
            compte.DeleteSousOperation(at, item.sousOpPosition, true);
        };

        auto replayItem = [&](unsigned int index) {
            ORVCompteActionItem item;
            mItems.GetArrayItem(index, &item);
            // Adding and deleting mirror each other: undoing one does what redoing the other does.
            // A modification is the same exchange both ways.
            switch (item.kind) {
                case kORVActionAddOperation: undo ? deleteOperation(item) : storeOperation(item); break;
                case kORVActionModifyOperation: exchangeOperation(item); break;
                case kORVActionDeleteOperation: undo ? storeOperation(item) : deleteOperation(item); break;
                case kORVActionAddSousOperation: undo ? deleteLine(item) : storeLine(item); break;
                case kORVActionModifySousOperation: exchangeLine(item); break;
                case kORVActionDeleteSousOperation: undo ? storeLine(item) : deleteLine(item); break;
                case kORVActionExtra:
                    if (item.extra)
                        undo ? item.extra->UndoAction() : item.extra->RedoAction();
                    break;
                default: break;
            }
            // The steps work on a copy, so the new positions and the exchanged record would be
            // lost without this. A step that throws leaves its item as it was.
            mItems.SetArrayItem(index, item);
        };

        const unsigned int count = mItems.GetNumItems();
        if (!undo) {
            for (unsigned int index = 1; index <= count; ++index)
                replayItem(index);
            return;
        }
        auto kindAt = [&](unsigned int index) {
            ORVCompteActionItem item;
            mItems.GetArrayItem(index, &item);
            return item.kind;
        };
        // Backwards, except that split lines deleted one after the other come
        // back in the order they had: they are independent of each other.
        for (unsigned int index = count; index >= 1;) {
            unsigned int first = index;
            // Takes a whole run of deleted lines as one block. If item 1 modifies an operation, 2
            // to 4 delete lines and 5 deletes the operation, undo runs 5, then 2, 3, 4, then 1.
            if (kindAt(index) == kORVActionDeleteSousOperation)
                while (first > 1 && kindAt(first - 1) == kORVActionDeleteSousOperation)
                    --first;
            for (unsigned int each = first; each <= index; ++each)
                replayItem(each);
            index = first - 1;
        }
    });
}

void ORVCompteAction::KillResourcesOfDeletedRecords()
{
    // A note or enclosure that a live record of the action still refers to
    // stays: a record may hand its resources on (a split line moved whole
    // to another operation takes its note along).
    // Only records whose copies carry a resource are read: most actions
    // have none, and a bulk action may hold tens of thousands of items.
    auto carriesResource = [](const ORVCompteActionItem& item) {
        // The range tests need the modify kind to lie between add and delete in the enumeration,
        // for operations as well as for split lines.
        if (item.kind >= kORVActionAddOperation && item.kind <= kORVActionDeleteOperation)
            return item.operation.note != 0 || item.operation.pj != 0;
        if (item.kind >= kORVActionAddSousOperation && item.kind <= kORVActionDeleteSousOperation)
            return item.sousOperation.note != 0 || item.sousOperation.pj != 0;
        return false;
    };
    const unsigned int count = mItems.GetNumItems();
    bool anyResource = false;
    // Stops at the first item that carries something; without one, no record of the account is
    // read.
    for (unsigned int index = 1; index <= count && !anyResource; ++index) {
        ORVCompteActionItem item;
        mItems.GetArrayItem(index, &item);
        anyResource = carriesResource(item);
    }
    if (!anyResource)
        return;
    std::set<short> liveNotes;
    std::set<short> liveEnclosures;
    // This pass must be complete before anything is removed: the record that took over a note may
    // come later in the list than the one that gave it up.
    for (unsigned int index = 1; index <= count; ++index) {
        ORVCompteActionItem item;
        mItems.GetArrayItem(index, &item);
        if (!carriesResource(item))
            continue;
        if (item.kind >= kORVActionAddOperation && item.kind <= kORVActionDeleteOperation) {
            Operation live;
            if (mCompte->GetOperation(item.position, &live)) {
                // Taken from the stored record and not from the item, whose copy may show an
                // earlier note or enclosure.
                liveNotes.insert(live.note);
                liveEnclosures.insert(live.pj);
            }
        } else if (item.kind >= kORVActionAddSousOperation && item.kind <= kORVActionDeleteSousOperation) {
            SousOperation live;
            // A line can be read and still be flagged as deleted; it then keeps nothing alive.
            if (mCompte->GetSousOperation(item.sousOpPosition, &live) && !live.header.deleted) {
                liveNotes.insert(live.note);
                liveEnclosures.insert(live.pj);
            }
        }
    }
    auto kill = [&](short note, short enclosure, std::uint32_t kind, unsigned int position, unsigned int linePosition) {
        if (!liveNotes.contains(note))
            mCompte->KillNote(note, kind, position, linePosition);
        // A `linePosition` of 0 stands for an operation, and the enclosure is then removed under
        // the operation's position instead of the line's.
        if (!liveEnclosures.contains(enclosure))
            mCompte->KillEnclosure(enclosure, linePosition != 0 ? linePosition : position);
    };

    // An operation added and then deleted by one action has two items for the same position. These
    // sets make sure its resources are removed once.
    std::set<unsigned int> operationsDone;
    std::set<unsigned int> linesDone;
    for (unsigned int index = 1; index <= count; ++index) {
        ORVCompteActionItem item;
        mItems.GetArrayItem(index, &item);
        switch (item.kind) {
            case kORVActionAddOperation:
            case kORVActionDeleteOperation: {
                if (!mCompte->HasNote(item.operation) && !mCompte->HasEnclosure(item.operation))
                    break;
                Operation live;
                // The insertion takes place only when the operation cannot be read any more, so a
                // live one is not marked as done. An addition that was undone counts as gone too.
                if (mCompte->GetOperation(item.position, &live) || !operationsDone.insert(item.position).second)
                    break;
                kill(item.operation.note, item.operation.pj, kORVNoteOperation, item.position, 0);
                break;
            }
            case kORVActionAddSousOperation:
            case kORVActionDeleteSousOperation: {
                if (!mCompte->HasNote(item.sousOperation) && !mCompte->HasEnclosure(item.sousOperation))
                    break;
                SousOperation live;
                // The same test as for operations, with the deleted flag added, and with the
                // line's own position as the key.
                if ((mCompte->GetSousOperation(item.sousOpPosition, &live) && !live.header.deleted) ||
                    !linesDone.insert(item.sousOpPosition).second)
                    break;
                kill(item.sousOperation.note, item.sousOperation.pj, kORVNoteSousOperation, item.position,
                     item.sousOpPosition);
                break;
            }
            default: break;
        }
    }
}
