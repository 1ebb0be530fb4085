/*
 * Carries out the commands of the invoices list on a snapshot of documents taken when the command
 * object is built. Commands that create or edit a document load or make a local copy, let the
 * dialog change it, and hand it to BookAndStore, which runs the module's booking before the final
 * store. What the user asked for travels beside the document in an ORVFactureDialogAction record.
 * Hiding touches the module's list alone, so it brings its own undo and redo, while the note and
 * attached-file commands go through ORVUserNotes by document key.
 */
#include "app/business/invoicing/ORVUserFacturesActions.h"

#include <cstring>

#include "app/application/ORVSmallNotes.h"
#include "app/business/invoicing/ORVFactureAmounts.h"
#include "app/business/invoicing/ORVFactureDialogClass.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/records/ORVFactureDialogAction.h"
#include "app/group/business/ORVUserDocuments.h"
#include "app/group/business/ORVUserNotes.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

// The texts of the undo item.
constexpr short kFacturesActionTexts = 638;
// In each pair below the undo text directly follows the redo text, but the base constructor takes
// the undo index first.
constexpr short kRedoNewFacture = 1, kUndoNewFacture = 2;
constexpr short kRedoEditFacture = 3, kUndoEditFacture = 4;
constexpr short kRedoGenerateOperation = 5, kUndoGenerateOperation = 6;
constexpr short kListActionTexts = 406;
constexpr short kRedoDelete = 2, kUndoDelete = 3;
constexpr short kRedoDuplicate = 8, kUndoDuplicate = 9;
constexpr short kHideActionTexts = 409;
constexpr short kRedoHideSelection = 8, kUndoHideSelection = 9;
constexpr short kRedoHideRest = 10, kUndoHideRest = 11;

// Quote states.
constexpr EtatDevis kQuoteInProgress = 1;
constexpr EtatDevis kQuoteRefused = 3;

constexpr short kInvoicingTexts = 606;
constexpr short kDeleteDocumentFiles = 24;  // "Supprimer les documents (fichiers) associés ?"

// Taking the array by reference lets N be its full size; a bare pointer would not compile here.
// Zeroing all of it leaves no tail of the old number behind.
template <std::size_t N>
void ClearText(unsigned char (&text)[N])
{
    std::memset(text, 0, N);
}

// The line of the divided document matches the part's line: the same
// article, and the same reference and designation, exactly.
bool SameLine(const LigneFacture& a, const LigneFacture& b)
{
    // Quantity is left out of the match on purpose of use: RemoveLines compares it afterwards to
    // choose between deleting and reducing.
    return a.article == b.article && CPStrEqual(a.reference, b.reference, true) &&
           CPStrEqual(a.libelle, b.libelle, true);
}

// Refreshes the three stored totals from the document's lines. The balance and the paid flag are
// not touched, so a caller that changes lines must set them itself afterwards.
void RecomputeTotals(ORVUserPreferences& group, Facture& facture)
{
    CPArray_T<FactureTVATotal> totals{5};
    // CalculateTotal fills all five amounts; `eco` and `cost` are received here and dropped.
    double ht = 0, tva = 0, ttc = 0, eco = 0, cost = 0;
    facture.CalculateTotal(group.GetBusinessGroup(), group.GetArticles(), group.GetTVAs(), totals, false, &ht, &tva,
                           &ttc, &eco, &cost, group.GetDecimals());
    facture.header.total_ht = ht;
    facture.header.total_tva = tva;
    facture.header.total_ttc = ttc;
}

// What is still to pay once `alreadyPaid` is taken from `total`: never
// below zero.
double BalanceAfter(double total, double alreadyPaid)
{
    // With 100 to pay and 40 paid the result is 60; with 100 and 120 it is 0, not -20.
    const double balance = total - alreadyPaid;
    return balance < 0 ? 0 : balance;
}

}  // namespace

// The base: the selection snapshot.

ORVUserFacturesAction::ORVUserFacturesAction(ORVUserFactures& module, short undoList, short undoIndex,
                                             short redoList, short redoIndex, bool inverted)
    : ORVUserAction(module.GetUserPrefs(), undoList, undoIndex, redoList, redoIndex), mModule(module)
{
    // Without a list view the snapshot stays empty, and the commands that loop over it then do
    // nothing.
    CPListView* view = module.GetListView();
    if (!view)
        return;
    if (inverted)
        view->GetInvertedSelection(mSelectedLines);
    else
        view->GetSelection(mSelectedLines);
    CPBroadcastArray_T<FacturesDataItem>& lines = module.GetLines();
    for (const long line : mSelectedLines) {
        if (line < 0 || static_cast<unsigned long>(line) >= lines.GetNumItems())
            continue;
        FacturesDataItem item;
        lines.GetArrayItem(static_cast<unsigned int>(line + 1), &item);
        // Records are copied, not line numbers kept, because lines move when documents are added,
        // changed or hidden.
        if (item.kind == kFacturesDocument)
            mSelectedFactures.push_back(item);
    }
}

bool ORVUserFacturesAction::UndoAction()
{
    // The replay comes first, since it can bring back or move the very lines that are looked up
    // below.
    const bool result = ORVUserAction::UndoAction();
    CPListView* view = mModule.GetListView();
    if (!view)
        return result;
    // Clears the current selection so that the snapshot's documents end up selected alone.
    view->SelectAllLines(false);
    CPBroadcastArray_T<FacturesDataItem>& lines = mModule.GetLines();
    for (const FacturesDataItem& wanted : mSelectedFactures) {
        // Searches by record because the earlier line numbers may no longer hold. A document that
        // is not listed matches nothing and is passed over.
        for (unsigned int position = 1; position <= lines.GetNumItems(); ++position) {
            FacturesDataItem item;
            lines.GetArrayItem(position, &item);
            if (FacturesDataItem::sEqualItems(item, wanted, 0, nullptr)) {
                view->SelectLine(static_cast<long>(position) - 1, true);
                break;
            }
        }
    }
    return result;
}

bool ORVUserFacturesAction::RunDialog(Facture& facture, bool isNew, ORVFactureDialogAction& record, bool dividing,
                                      double unpaid)
{
    return ORVFactureDialog(GetGroup(), &facture, isNew, ORVUserFactures::sPrintFormat, &record, dividing, unpaid);
}

void ORVUserFacturesAction::BookAndStore(Facture& facture, ORVFactureDialogAction& record, std::uint32_t* id)
{
    // Must be read before AddFacture, which fills in `id`; afterwards a new document would look
    // like an existing one.
    const bool isNew = *id == 0;
    if (isNew) {
        AddFacture(facture, id);
        if (*id == 0)
            return;
    }
    // Booking writes the account, the operation and the balance into the header, so the store has
    // to come after it. In the other order the stored document would lose the link to its
    // operation.
    mModule.HandleFactureAction(record, facture, isNew);
    ModifyFacture(*id, facture);
}

// New document and edit.

ORVUserFacturesAddFactureAction::ORVUserFacturesAddFactureAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, kFacturesActionTexts, kUndoNewFacture, kFacturesActionTexts, kRedoNewFacture,
                            false)
{
}

bool ORVUserFacturesAddFactureAction::DoAction()
{
    Facture facture(GetGroup().GetBusinessGroup());
    // Built before the dialog runs, because HandleFactureAction later compares the record's old
    // values with the edited document.
    ORVFactureDialogAction record(facture);
    if (RunDialog(facture, true, record)) {
        // Key 0 tells BookAndStore to add the document rather than modify one.
        std::uint32_t id = 0;
        BookAndStore(facture, record, &id);
    }
    return false;
}

ORVUserFacturesEditFactureAction::ORVUserFacturesEditFactureAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, kFacturesActionTexts, kUndoEditFacture, kFacturesActionTexts, kRedoEditFacture,
                            false)
{
}

bool ORVUserFacturesEditFactureAction::DoAction()
{
    for (const FacturesDataItem& item : GetSelectedFactures()) {
        Facture facture;
        // A document that can't be read is skipped and the run goes on, whereas a cancel below
        // stops it. Documents confirmed before the cancel stay stored.
        if (!GetGroup().GetFacture(item.facture, &facture))
            continue;
        ORVFactureDialogAction record(facture);
        if (!RunDialog(facture, false, record))
            break;
        std::uint32_t id = item.facture;
        BookAndStore(facture, record, &id);
    }
    return false;
}

// Duplicate.

ORVUserFacturesDuplicateAction::ORVUserFacturesDuplicateAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, kListActionTexts, kUndoDuplicate, kListActionTexts, kRedoDuplicate, false)
{
}

// Resets what belongs to the original alone and keeps the rest, such as the lines and totals, for
// the dialog to start from.
void ORVUserFacturesDuplicateAction::MakeCopy(Facture& facture)
{
    FactureHeader& h = facture.header;
    // The copy has no key until the store gives it one.
    h.header.dataID = 0;
    h.date = 0;
    ClearText(h.numero);
    h.date_devis = 0;
    ClearText(h.no_devis);
    h.date_bl = 0;
    ClearText(h.no_bl);
    // The whole amount is due again, whatever was paid on the original: a total of 100 with 30
    // left gives a copy with 100 left.
    h.solde = h.total_ttc;
    h.soldee = false;
    // Both links must go. With the original's operation still in the header, HandleFactureAction
    // would treat it as the copy's own and could change or delete it.
    h.compte = 0;
    h.operation = 0;
    h.note = 0;
    h.pj = 0;
    // The reminders' dates go; their count stays.
    h.relance1 = h.relance2 = h.relance3 = 0;
    // Only a refused quote is put back in progress; a quote in another state, like a document of
    // another kind, keeps its state.
    if (h.etat == kEtatDevis && h.etatDevis == kQuoteRefused)
        h.etatDevis = kQuoteInProgress;
}

bool ORVUserFacturesDuplicateAction::DoAction()
{
    bool stored = false;
    for (const FacturesDataItem& item : GetSelectedFactures()) {
        Facture copy;
        if (!GetGroup().GetFacture(item.facture, &copy))
            continue;
        MakeCopy(copy);
        ORVFactureDialogAction record(copy);
        if (!RunDialog(copy, true, record))
            break;
        std::uint32_t id = 0;
        BookAndStore(copy, record, &id);
        // One stored copy is enough for a true result, even after a later cancel: with three
        // documents selected and a cancel on the second, the first copy remains and can be undone.
        stored = stored || id != 0;
    }
    return stored;
}

// Divide.

ORVUserFacturesDivideAction::ORVUserFacturesDivideAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, kListActionTexts, kUndoDuplicate, kListActionTexts, kRedoDuplicate, false)
{
}

void ORVUserFacturesDivideAction::RemoveLines(Facture& divided, const Facture& part)
{
    // A line of the divided document is reduced at most once; a reduced
    // line is never deleted. A run follows both lists in step from a first
    // match.
    CPArray_T<LigneFacture>& lines = divided.lignes;
    std::vector<bool> reduced(lines.GetNumItems(), false);
    const unsigned int partCount = part.lignes.GetNumItems();
    unsigned int j = 1;
    while (j <= partCount) {
        LigneFacture taken;
        part.lignes.GetArrayItem(j, &taken);
        unsigned int i = 1;
        while (i <= lines.GetNumItems()) {
            bool marked = reduced[i - 1];
            LigneFacture line;
            lines.GetArrayItem(i, &line);
            while (!marked && SameLine(taken, line)) {
                // Taking 5 from a line of 3 deletes the line, as does taking exactly 3; taking 2
                // from a line of 5 leaves 3.
                if (taken.quantity >= line.quantity) {
                    // `i` does not advance here, because the following line moves into the freed
                    // position.
                    lines.DeleteItem(i);
                    reduced.erase(reduced.begin() + (i - 1));
                    ++j;
                } else {
                    // The flag keeps this remainder from being reduced again by another line of
                    // the part.
                    reduced[i - 1] = true;
                    line.quantity = line.quantity - taken.quantity;
                    lines.SetArrayItem(i, line);
                    ++i;
                    ++j;
                }
                // Both positions have just moved and may be past the end, so this test has to
                // precede the reloads below.
                if (i > lines.GetNumItems() || j > partCount)
                    break;
                marked = reduced[i - 1];
                lines.GetArrayItem(i, &line);
                part.lignes.GetArrayItem(j, &taken);
            }
            ++i;
        }
        ++j;
    }
}

bool ORVUserFacturesDivideAction::DoAction()
{
    if (GetSelectedFactures().empty())
        return false;
    ORVUserPreferences& group = GetGroup();
    const std::uint32_t dividedID = GetSelectedFactures().front().facture;
    Facture divided;
    if (!group.GetFacture(dividedID, &divided))
        return false;
    // The part starts as a full copy that the user edits down; RemoveLines then takes what was
    // kept in it out of `divided`.
    Facture part = divided;
    // The paid state and the amounts are read now, since the totals and balances they come from
    // are overwritten below. A total of 100 with a balance of 60 gives 40 already paid.
    const bool paid = divided.header.soldee != 0;
    const double unpaid = divided.header.solde;
    const double alreadyPaid = divided.header.total_ttc - divided.header.solde;

    // The part keeps the number and date of its own kind and of the kinds
    // before it.
    FactureHeader& p = part.header;
    p.header.dataID = 0;
    // A quote loses the delivery note and invoice numbers, a delivery note loses only the invoice
    // number, and an invoice keeps all three.
    if (p.etat == kEtatDevis) {
        p.date_bl = 0;
        ClearText(p.no_bl);
    }
    if (p.etat == kEtatDevis || p.etat == kEtatBonLivraison) {
        p.date = 0;
        ClearText(p.numero);
    }
    p.solde = p.total_ttc;
    p.soldee = false;
    // Without its links the part counts as not booked, so its booking can't touch the operation of
    // the divided document.
    p.compte = 0;
    p.operation = 0;
    p.note = 0;
    p.pj = 0;

    ORVFactureDialogAction record(part);
    // Nothing has been stored yet, so a cancel leaves the original as it was.
    if (!RunDialog(part, true, record, true, unpaid))
        return false;

    // Lines are shared out before the totals are computed, and the totals before the balances, as
    // each step reads the result of the one before.
    RemoveLines(divided, part);
    RecomputeTotals(group, divided);
    RecomputeTotals(group, part);

    FactureHeader& d = divided.header;
    // Both halves of a paid document stay paid, whatever their new totals.
    if (paid) {
        d.solde = 0;
        d.soldee = true;
        p.solde = 0;
        p.soldee = true;
    } else if (alreadyPaid > d.total_ttc) {
        d.solde = 0;
        d.soldee = true;
        p.solde = BalanceAfter(p.total_ttc, alreadyPaid);
        p.soldee = ORVFactureNearZero(p.solde);
    } else {
        // The payment stays with the divided document when its new total can hold it. With 40 paid
        // on 100 and a part of 30, the divided document keeps 70 with 30 to pay, and the part has
        // its full 30 to pay.
        d.solde = BalanceAfter(d.total_ttc, alreadyPaid);
        d.soldee = ORVFactureNearZero(d.solde);
        p.solde = p.total_ttc;
        p.soldee = false;
    }

    // Only the part is booked; the divided document's booking stays.
    ModifyFacture(dividedID, divided);
    std::uint32_t partID = 0;
    BookAndStore(part, record, &partID);
    return true;
}

// Hide.

ORVUserFacturesHideAction::ORVUserFacturesHideAction(ORVUserFactures& module, bool inverted)
    : ORVUserFacturesAction(module, kHideActionTexts, inverted ? kUndoHideRest : kUndoHideSelection,
                            kHideActionTexts, inverted ? kRedoHideRest : kRedoHideSelection, inverted)
{
}

bool ORVUserFacturesHideAction::DoAction()
{
    if (GetSelectedFactures().empty())
        return false;
    // Spans the whole loop, so that the list changes of all the documents fall within one batch.
    CPStackArrayLoad batch(GetModule().GetLines());
    for (const FacturesDataItem& item : GetSelectedFactures())
        GetModule().Hide(item.facture);
    return true;
}

bool ORVUserFacturesHideAction::UndoAction()
{
    {
        // The inner block ends this batch before the base searches the list and selects the
        // documents that came back.
        CPStackArrayLoad batch(GetModule().GetLines());
        for (const FacturesDataItem& item : GetSelectedFactures())
            GetModule().Show(item.facture);
    }
    ORVUserFacturesAction::UndoAction();
    // The base's own result is dropped: hiding records no store change, so what counts is whether
    // there was a document to show.
    return !GetSelectedFactures().empty();
}

// Hides again from the snapshot, not from the current selection. The base's replay would have
// nothing to do, as the store was never changed.
bool ORVUserFacturesHideAction::RedoAction()
{
    return DoAction();
}

// Delete.

ORVUserFacturesDeleteAction::ORVUserFacturesDeleteAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, kListActionTexts, kUndoDelete, kListActionTexts, kRedoDelete, false)
{
}

bool ORVUserFacturesDeleteAction::DoAction()
{
    ORVUserPreferences& group = GetGroup();
    // The deletions and the questions about files run inside a single load of the group, and the
    // lambda's result becomes the action's.
    return ORVInUserPrefsLoad(group, [&] {
        ORVUserDocuments documents(group);
        // Declared outside both loops, so one yes holds for the remaining files of this document
        // and of the documents after it.
        bool deleteFiles = false;
        for (const FacturesDataItem& item : GetSelectedFactures()) {
            FactureHeader header;
            // The header is read before the deletion because its numbers are needed afterwards to
            // find the files.
            if (!group.GetFacture(item.facture, &header))
                continue;
            DeleteFacture(item.facture);
            const struct {
                bool (ORVUserDocuments::*folder)(CPFileSpec*);
                const unsigned char* number;
            } files[] = {
                {&ORVUserDocuments::GetDevisFolder, header.no_devis},
                {&ORVUserDocuments::GetBLFolder, header.no_bl},
                {&ORVUserDocuments::GetFacturesFolder, header.numero},
            };
            for (const auto& file : files) {
                // A zero first byte means the document never had a number of this kind, so there
                // is no file to look for.
                if (file.number[0] == 0)
                    continue;
                CPFileSpec folder;
                if (!(documents.*file.folder)(&folder))
                    continue;
                if (!deleteFiles) {
                    // Asked for each file until the user says yes once.
                    if (!CPConfirmDialog(kInvoicingTexts, kDeleteDocumentFiles))
                        continue;
                    deleteFiles = true;
                }
                documents.DeleteDocument(folder, file.number);
            }
        }
        return !GetSelectedFactures().empty();
    });
}

// Booking.

ORVUserFacturesGenerateOperationAction::ORVUserFacturesGenerateOperationAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, kFacturesActionTexts, kUndoGenerateOperation, kFacturesActionTexts,
                            kRedoGenerateOperation, false)
{
}

bool ORVUserFacturesGenerateOperationAction::DoAction()
{
    ORVUserPreferences& group = GetGroup();
    unsigned char title[256];
    CPStrCopy(CPString("Indiquez le compte"), title);
    // The account is chosen once and serves all the selected invoices; giving up the choice leaves
    // everything unchanged.
    short compte = 0;
    if (!group.ChooseCompte(title, &compte))
        return false;
    bool booked = false;
    for (const FacturesDataItem& item : GetSelectedFactures()) {
        Facture facture;
        if (!group.GetFacture(item.facture, &facture) || facture.header.etat != kEtatFacture)
            continue;
        ORVFactureDialogAction record(facture);
        // Sets by hand what the dialog would otherwise fill in. An invoice already booked in
        // another account has that link removed first and is then booked in the chosen one; if it
        // is already booked in the chosen account, no second operation is made.
        record.bookOperation = true;
        record.compte = compte;
        std::uint32_t id = item.facture;
        BookAndStore(facture, record, &id);
        booked = true;
    }
    return booked;
}

// Notes and attached files.

ORVUserFacturesShowNoteAction::ORVUserFacturesShowNoteAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, 0, 0, 0, 0, false)
{
}

bool ORVUserFacturesShowNoteAction::DoAction()
{
    ORVUserNotes notes(GetGroup());
    for (const FacturesDataItem& item : GetSelectedFactures())
        notes.EditFactureNote(item.facture);
    return false;
}

ORVUserFacturesRemoveNoteAction::ORVUserFacturesRemoveNoteAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, 0, 0, 0, 0, false)
{
}

bool ORVUserFacturesRemoveNoteAction::DoAction()
{
    ORVUserNotes notes(GetGroup());
    // Documents without a note are left alone, so ClearNote runs only where there is something to
    // clear.
    for (const FacturesDataItem& item : GetSelectedFactures())
        if (notes.HasFactureNote(item.facture))
            notes.ClearNote(kORVNoteFacture, item.facture, 0);
    return false;
}

ORVUserFacturesSetEnclosureAction::ORVUserFacturesSetEnclosureAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, 0, 0, 0, 0, false)
{
}

bool ORVUserFacturesSetEnclosureAction::DoAction()
{
    CPFileSpec file;
    // The file is chosen before the loop, so a cancel changes no document.
    if (!CPStandardChooseFile(nullptr, nullptr, nullptr, 0, false, nullptr, &file, nullptr))
        return false;
    ORVUserNotes notes(GetGroup());
    for (const FacturesDataItem& item : GetSelectedFactures())
        notes.SetFactureEnclosure(item.facture, file);
    return false;
}

ORVUserFacturesShowEnclosureAction::ORVUserFacturesShowEnclosureAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, 0, 0, 0, 0, false)
{
}

bool ORVUserFacturesShowEnclosureAction::DoAction()
{
    ORVUserNotes notes(GetGroup());
    for (const FacturesDataItem& item : GetSelectedFactures()) {
        CPFileSpec file;
        // Documents without an attached file are passed over and the loop continues with the next.
        if (notes.GetFactureEnclosure(item.facture, &file))
            CPShowFile(file);
    }
    return false;
}

ORVUserFacturesOpenEnclosureAction::ORVUserFacturesOpenEnclosureAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, 0, 0, 0, 0, false)
{
}

bool ORVUserFacturesOpenEnclosureAction::DoAction()
{
    ORVUserNotes notes(GetGroup());
    for (const FacturesDataItem& item : GetSelectedFactures()) {
        CPFileSpec file;
        // As when showing, only documents that yield a file are opened.
        if (notes.GetFactureEnclosure(item.facture, &file))
            CPOpenFile(file, false, true);
    }
    return false;
}

ORVUserFacturesRemoveEnclosureAction::ORVUserFacturesRemoveEnclosureAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, 0, 0, 0, 0, false)
{
}

bool ORVUserFacturesRemoveEnclosureAction::DoAction()
{
    ORVUserNotes notes(GetGroup());
    // Works through the whole snapshot, clearing only where an attached file is recorded.
    for (const FacturesDataItem& item : GetSelectedFactures())
        if (notes.HasFactureEnclosure(item.facture))
            notes.ClearFactureEnclosure(item.facture);
    return false;
}
