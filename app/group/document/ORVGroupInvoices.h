#pragma once
// The group's business documents: the invoices its store holds, as the
// document answers for them and announces their changes.
//
// An invoice is addressed by its position in the store (its number); a
// number the store does not hold answers false.

#include <functional>

class Facture;
struct FactureHeader;
class ORVGroupContext;
class ORVSmallNoteHandler;
class ORVUserStore;

// The data of the group's 'USER' 17 to 19: the invoice's number, the
// invoice (the former one for a change) and, for a change, the new one.
struct ORVUserFactureChange {
    unsigned int number = 0;
    Facture* facture = nullptr;
    Facture* newFacture = nullptr;
};

class ORVGroupInvoices {
public:
    // What the invoices ask their group document.
    struct Answers {
        // Sends the group's 'USER' message `code`.
        std::function<void(unsigned int code, void* data)> broadcast;
        // The document's replacement of a stored invoice by another, which
        // the file class overrides to store it.
        std::function<void(unsigned int number, Facture& oldFacture, Facture& newFacture)> modify;
    };

    // None of `store`, `notes` and `context` is owned. The invoices' note
    // windows are those the context's application object keeps for `notes`
    // (the group).
    ORVGroupInvoices(ORVUserStore& store, ORVSmallNoteHandler& notes, ORVGroupContext& context, Answers answers);
    ORVGroupInvoices(const ORVGroupInvoices&) = delete;
    ORVGroupInvoices& operator=(const ORVGroupInvoices&) = delete;

    // The header alone of the stored invoice at `number`, read with the
    // whole invoice (a file class may read only its header block).
    bool GetFacture(unsigned int number, FactureHeader* out);
    // Replaces the stored invoice at `number` by `facture`: the stored one
    // is read and both go to the document's replacement; no invoice there
    // throws CPException -50.
    void ModifyFacture(unsigned int number, Facture& facture);
    // The announcements ('USER' 17, 18 and 19 with an ORVUserFactureChange)
    // that follow a change the store made; the deletion reads the invoice
    // first and announces nothing when there is none.
    void AnnounceAdded(Facture& facture, unsigned int* position);
    void AnnounceModified(unsigned int position, Facture& oldFacture, Facture& newFacture);
    void AnnounceDeleted(unsigned int position);
    // For an invoice about to be deleted: removes its note's records (when
    // it has a note) and closes its note window (when the application
    // object is there), without rewriting the invoice.
    void KillFactureNote(unsigned int position);
    // The invoice whose data id is `id` (0 never matches): true with the
    // position of the first such header in store order; false, `position`
    // untouched, when there is none.
    bool FindFacture(unsigned int id, unsigned int* position);

private:
    ORVUserStore& mStore;
    ORVSmallNoteHandler& mNotes;
    ORVGroupContext& mContext;
    Answers mAnswers;
};
