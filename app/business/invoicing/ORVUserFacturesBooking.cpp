// The invoices module following the group's invoice store, and the booking
// of its documents and their payments into the member accounts.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/business/invoicing/ORVFactureAmounts.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/records/ORVFactureDialogAction.h"
#include "app/group/business/ORVUserDocuments.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

// Invoicing messages.
constexpr short kBookingTexts = 606;
constexpr short kBookedCompteNotFound = 16;     // "Impossible de trouver le compte sur lequel..."
constexpr short kTargetCompteNotOpened = 17;    // "Impossible d'ouvrir le compte où doit être créée..."
constexpr short kBookedOperationNotFound = 18;  // "Impossible de trouver l'opération sur laquelle..."
constexpr short kBookedOperationPointee = 19;   // "Impossible de modifier ou de supprimer l'opération..."
constexpr short kDeleteDevisFile = 21;
constexpr short kDeleteBLFile = 22;
constexpr short kDeleteFactureFile = 23;

// Cuts the link on the document's side only; an operation in the account is not touched. An
// operation of 0 is what lets BookFacture book the document again.
void ForgetBooking(FactureHeader& header)
{
    header.compte = 0;
    header.operation = 0;
}

}  // namespace

// Following the store.

void ORVUserFactures::AddFacture(unsigned int id, Facture& facture)
{
    // Show puts the line in itself before it announces the document.
    if (!FindFacture(id, nullptr)) {
        // The batch covers the insertion only and is closed before ShowFacture runs.
        CPStackArrayLoad batch(mLines);
        InsertFactureLine(id, facture.header);
    }
    ShowFacture(id);
    ORVUserModule::AddFacture(id, facture);
}

void ORVUserFactures::ModifyFacture(unsigned int id, Facture& before, Facture& after)
{
    {
        CPStackArrayLoad batch(mLines);
        // The line is removed by the header it was listed with and put back by the new one, so the
        // two headers must not be swapped.
        RemoveFactureLines(id, before.header);
        InsertFactureLine(id, after.header);
    }
    ShowFacture(id);
    ORVUserModule::ModifyFacture(id, before, after);
}

void ORVUserFactures::DeleteFacture(unsigned int id, Facture& facture)
{
    // Hide takes the line out itself before it announces the document.
    if (FindFacture(id, nullptr)) {
        CPStackArrayLoad batch(mLines);
        RemoveFactureLines(id, facture.header);
    }
    ORVUserModule::DeleteFacture(id, facture);
}

// Booking.

bool ORVUserFactures::FindFactureCompte(short compte, bool open, bool ask, ORVCompte** account)
{
    ORVUserPreferences& group = GetUserPrefs();
    short position = 0;
    CPFileSpec file;
    // The tests run in order, each feeding the next: the key gives a position, the position gives
    // the file. Key 0 means no account.
    if (compte == 0 || !group.GetCompteIndex(compte, &position) || !group.GetNthCompte(position, &file, ask))
        return false;
    ORVGroupCompteInterface* found = nullptr;
    // An account that is already at hand is used as it is; opening one from its file is the
    // fallback, and only when the caller allows it with `open`.
    if (!group.GetCompte(file, &found, false) || !found) {
        if (!open)
            return false;
        found = group.OpenCompte(file, false, false);
    }
    auto* member = ORVCompteOf(found);
    if (!member)
        return false;
    // `account` may be null for a caller that only wants to know whether the account can be
    // reached. It is not written on failure, so callers set it to null first.
    if (account)
        *account = member;
    return true;
}

bool ORVUserFactures::FindFactureOperation(ORVCompte* account, long operation, Operation* op, unsigned int* index)
{
    // Operation 0 means not booked, so no search is made for it.
    if (!account || operation == 0)
        return false;
    return account->FindOperation(static_cast<unsigned int>(operation), op, index);
}

void ORVUserFactures::HandleFactureAction(ORVFactureDialogAction& record, Facture& facture, bool isNew)
{
    // This must precede BookFacture, which does nothing while the document still has an operation.
    // When a total goes from 100 to 120, the old operation is deleted and unlinked here, and
    // BookFacture can then book 120 in the same pass.
    if (facture.header.operation != 0)
        HandleBookedFacture(record, facture);
    BookFacture(record, facture);
    HandleFactureFiles(record, facture);
    // The address book hears of a document when it is new, changes kind or receives a payment;
    // other edits don't reach it.
    const bool kindChanged = facture.header.etat != record.oldEtat;
    if (isNew || kindChanged || record.addReglement)
        GetUserPrefs().FactureToAddressBook(facture, isNew || kindChanged, record.addReglement, record.payBalance,
                                            record.reglementAmount);
}

void ORVUserFactures::HandleBookedFacture(const ORVFactureDialogAction& record, Facture& facture)
{
    FactureHeader& header = facture.header;
    // `mustGo` gathers the changes that can't be written into the existing operation: a return to
    // a quote, a delivery note turned invoice, a booking no longer wanted, another account, a
    // partial payment or a new total. The total is tested for near zero, not equality, so that
    // rounding in the doubles does not cost an operation.
    const double totalChange = record.oldTotalTTC - header.total_ttc;
    const bool mustGo = (header.etat == kEtatDevis && record.oldEtat != kEtatDevis) ||
                        (record.oldEtat == kEtatBonLivraison && header.etat == kEtatFacture) || !record.bookOperation ||
                        record.compte != header.compte || (record.addReglement && !record.payBalance) ||
                        !ORVFactureNearZero(totalChange);
    // These changes, by contrast, fit into the operation as it stands, as does `commit`, the
    // payment of the whole balance.
    const bool carryMode = record.addReglement || header.mode != record.oldMode;
    const bool carryAffaire = header.affaire != record.oldAffaire;
    const bool carryAffectation = header.affectation != record.oldAffectation;
    const bool commit = record.addReglement && record.payBalance;
    // Leaving here avoids opening the account, and perhaps alerting the user, for an edit that
    // doesn't concern the operation.
    if (!mustGo && !carryMode && !carryAffaire && !carryAffectation && !commit)
        return;

    ORVCompte* account = nullptr;
    if (!FindFactureCompte(header.compte, true, true, &account)) {
        CPAlertDialog(kBookingTexts, kBookedCompteNotFound);
        // A link that had to go is dropped even though the account was not found, which leaves
        // BookFacture free to book afresh. For lesser changes the link is kept.
        if (mustGo)
            ForgetBooking(header);
        return;
    }
    Operation op;
    unsigned int index = 0;
    if (!FindFactureOperation(account, header.operation, &op, &index)) {
        CPAlertDialog(kBookingTexts, kBookedOperationNotFound);
        if (mustGo)
            ForgetBooking(header);
        return;
    }
    // A reconciled operation is the bank's record: it stays as it is.
    if (op.status == kOpPointee && (mustGo || commit)) {
        // Changes of mode, `affaire` or `affectation` alone do not come here and are still written
        // to a reconciled operation.
        CPAlertDialog(kBookingTexts, kBookedOperationPointee);
        if (mustGo)
            ForgetBooking(header);
        return;
    }
    if (mustGo) {
        // `index` comes from the search just above and is used before anything else changes the
        // account.
        account->DeleteOperation(index);
        ForgetBooking(header);
        return;
    }
    ORVUserPreferences& group = GetUserPrefs();
    // The document holds the group's keys and the operation the account's own, so each value is
    // translated; 0 stays 0 and needs no translation.
    if (carryAffaire)
        op.affaire =
            header.affaire == 0 ? 0 : account->UserToCompteAffaire(group, header.affaire, nullptr, true, false);
    if (carryAffectation)
        op.affectation = header.affectation == 0
                             ? 0
                             : account->UserToCompteAffectation(group, header.affectation, nullptr, true, false);
    if (carryMode)
        op.mode = header.mode == 0 ? 0 : account->UserToCompteMode(group, header.mode, nullptr, true);
    if (commit)
        op.status = kOpEngagee;
    account->ModifyOperation(index, op);
    // The balance is cleared only after the operation has been updated, and only for a full
    // payment.
    if (commit) {
        header.solde = 0;
        header.soldee = true;
    }
}

void ORVUserFactures::BookFacture(const ORVFactureDialogAction& record, Facture& facture)
{
    FactureHeader& header = facture.header;
    // An operation still linked at this point was kept by HandleBookedFacture; going on would book
    // the document twice.
    if (header.operation != 0)
        return;
    // A payment of a document paid before editing books only when the
    // document's operation is asked for.
    if (!(record.addReglement && !record.oldSoldee) && !record.bookOperation)
        return;
    // The planned status applies only to a requested booking; the payments below are passed as
    // kOpEngagee whatever this is.
    const OpStatus status = record.bookOperation && record.opPrevu ? kOpPrevue : kOpEngagee;
    ORVCompte* account = nullptr;
    if (!FindFactureCompte(record.compte, true, true, &account)) {
        CPAlertDialog(kBookingTexts, kTargetCompteNotOpened);
        return;
    }
    ORVUserPreferences& group = GetUserPrefs();
    ORVGroupCompteInterface& member = account->AsGroupMember();
    unsigned int id = 0;
    // Called only after FactureToOperation succeeds, so a failed booking leaves no link behind.
    const auto booked = [&](unsigned int operation) {
        header.compte = record.compte;
        header.operation = static_cast<std::int32_t>(operation);
    };
    if (!record.addReglement) {
        if (group.FactureToOperation(facture, member, &id, status, false, false, 0))
            booked(id);
        return;
    }
    if (!record.payBalance) {
        // The payment stands alone; what is left is booked afresh.
        if (!group.FactureToOperation(facture, member, &id, kOpEngagee, true, true, record.reglementAmount))
            return;
        // The balance has to drop before the second booking, which is for what is left. If the
        // payment itself failed to book, this line is not reached and the balance stands.
        header.solde -= record.reglementAmount;
        header.soldee = ORVFactureNearZero(header.solde);
        if (!header.soldee && group.FactureToOperation(facture, member, &id, status, false, false, 0))
            booked(id);
        return;
    }
    // The balance is cleared only when the payment was booked.
    if (group.FactureToOperation(facture, member, &id, kOpEngagee, true, false, 0)) {
        booked(id);
        header.solde = 0;
        header.soldee = true;
    }
}

void ORVUserFactures::HandleFactureFiles(const ORVFactureDialogAction& record, const Facture& facture)
{
    // The three kinds of number are handled alike, each with its own folder and question, so one
    // edit can affect several files.
    ORVUserDocuments documents(GetUserPrefs());
    const FactureHeader& header = facture.header;
    const struct {
        bool (ORVUserDocuments::*folder)(CPFileSpec*);
        const unsigned char* before;
        const unsigned char* now;
        short question;
    } kinds[] = {
        {&ORVUserDocuments::GetDevisFolder, record.oldNoDevis, header.no_devis, kDeleteDevisFile},
        {&ORVUserDocuments::GetBLFolder, record.oldNoBL, header.no_bl, kDeleteBLFile},
        {&ORVUserDocuments::GetFacturesFolder, record.oldNumero, header.numero, kDeleteFactureFile},
    };
    for (const auto& kind : kinds) {
        // No earlier number means no earlier file, and an unchanged number leaves its file as it
        // is. The comparison is exact, so a change of case counts as a change.
        if (kind.before[0] == 0 || CPStrEqual(kind.before, kind.now, true))
            continue;
        CPFileSpec folder;
        if (!(documents.*kind.folder)(&folder))
            continue;
        // A number that was removed asks before its file is deleted; a number that merely changed
        // renames the file without a question.
        if (kind.now[0] == 0) {
            if (CPConfirmDialog(kBookingTexts, kind.question))
                documents.DeleteDocument(folder, kind.before);
        } else {
            documents.RenameDocument(folder, kind.before, kind.now, nullptr);
        }
    }
}
