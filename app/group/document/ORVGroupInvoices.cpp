// The group's business documents: its stored invoices as the document
// answers for them.

#include "app/group/document/ORVGroupInvoices.h"

#include <utility>

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVResourceSets.h"
#include "app/group/document/ORVGroupContext.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSet.h"

// Invoices are read from the store by number, and changes leave through two callbacks: `modify`
// receives the former and the new invoice, `broadcast` carries the announcements. Nothing here
// writes an invoice itself. AnnounceDeleted and KillFactureNote read the invoice by its position,
// so both must run while the store still holds it. The store, the note handler and the context are
// kept by reference and must outlive this object.
ORVGroupInvoices::ORVGroupInvoices(ORVUserStore& store, ORVSmallNoteHandler& notes, ORVGroupContext& context,
                                   Answers answers)
    : mStore(store), mNotes(notes), mContext(context), mAnswers(std::move(answers))
{
}

bool ORVGroupInvoices::GetFacture(unsigned int number, FactureHeader* out)
{
    Facture stored;
    if (!mStore.GetFacture(number, &stored))
        return false;
    *out = stored.header;
    // Reached only after a successful read, so a failed one leaves `out` untouched.
    return true;
}

void ORVGroupInvoices::ModifyFacture(unsigned int number, Facture& facture)
{
    Facture stored;
    if (!mStore.GetFacture(number, &stored))
        throw CPException(short(-50));  // no invoice there
    // `stored` is a local copy: the callback may use it only during the call.
    mAnswers.modify(number, stored, facture);
}

void ORVGroupInvoices::AnnounceAdded(Facture& facture, unsigned int* position)
{
    ORVUserFactureChange change;
    // A caller without a position announces number 0.
    change.number = position ? *position : 0;
    change.facture = &facture;
    mAnswers.broadcast(kORVUserFactureAdded, &change);
}

void ORVGroupInvoices::AnnounceModified(unsigned int position, Facture& oldFacture, Facture& newFacture)
{
    ORVUserFactureChange change;
    change.number = position;
    change.facture = &oldFacture;
    change.newFacture = &newFacture;
    mAnswers.broadcast(kORVUserFactureModified, &change);
}

void ORVGroupInvoices::AnnounceDeleted(unsigned int position)
{
    Facture facture;
    if (!mStore.GetFacture(position, &facture))
        return;
    ORVUserFactureChange change;
    change.number = position;
    change.facture = &facture;
    mAnswers.broadcast(kORVUserFactureDeleted, &change);
}

void ORVGroupInvoices::KillFactureNote(unsigned int position)
{
    Facture facture;
    if (!mStore.GetFacture(position, &facture) || facture.header.note == 0)
        return;
    const short note = facture.header.note;
    // The note's text, style and infos share one ID; each set is tested because it may lack that
    // record.
    for (CPResourceSet* set : {&mStore.GetSmallNotesText(), &mStore.GetSmallNotesStyle(),
                               static_cast<CPResourceSet*>(&mStore.GetSmallNotesInfos())})
        if (set->ResourceExists(note))
            set->RemoveResource(note, set->GetResourceIndex(note));
    // The window is found by the invoice's position, not by the note's ID.
    if (ORVContainer* container = mContext.Container())
        container->KillSmallNote(mNotes, kORVNoteFacture, position, 0);
}

bool ORVGroupInvoices::FindFacture(unsigned int id, unsigned int* position)
{
    // Without this test, 0 would match the first header whose dataID is 0.
    if (id == 0)
        return false;
    FactureHeader header;
    unsigned int at = 0;
    // With data ids 7, 9, 9, a search for 9 stops at the second header.
    for (bool found = mStore.GetFirstFacture(&header, &at); found; found = mStore.GetNextFacture(&header, &at))
        if (header.header.dataID == id) {
            // A null `position` merely asks whether the invoice exists.
            if (position)
                *position = at;
            return true;
        }
    return false;
}
