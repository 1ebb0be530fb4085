#pragma once
// What the group document asks of the subsystems built above it: its totals
// engine, the sole-trader scales check, the small notes of its budget values
// and invoices, the copy of a group into another, and the booking of its
// business documents into member accounts, the history of those documents
// in the customers' address books and the fitting of the categories and
// articles to the sole trader's activities. Each of those
// subsystems installs its implementation at start-up; tests install
// doubles. Without one installed the group has a totals engine with nothing
// to set up, runs no scales check, stores no note, and refuses to copy or
// to book a document.

#include <cstdint>
#include <memory>

#include "app/group/document/ORVUserTotaux.h"
#include "app/records/ORVRecordLayout.h"

class CPDialDialog;
class CPText;
class Facture;
class ORVGroupCompteInterface;
class ORVUserPreferences;
struct ORVUserAutoEntActivitePrefs;
struct ORVSmallNoteInfos;

class ORVUserServices {
public:
    virtual ~ORVUserServices() = default;

    // The totals engine of a group being built (the group is not usable yet).
    virtual std::unique_ptr<ORVUserTotaux> MakeUserTotaux(ORVUserPreferences& group) = 0;
    // The sole-trader scales check, last step of the group's initialiser.
    virtual void CheckBareme(ORVUserPreferences& group, bool isNew) = 0;
    // The small notes of the group ('budg' and 'fact' kinds).
    virtual bool SetNote(ORVUserPreferences& group, std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID,
                         CPText& text, ORVSmallNoteInfos& infos) = 0;
    virtual bool GetNote(ORVUserPreferences& group, std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID,
                         CPText& text, ORVSmallNoteInfos& infos) = 0;
    virtual void ClearNote(ORVUserPreferences& group, std::uint32_t kind, std::uint32_t firstID,
                           std::uint32_t secondID) = 0;
    // Copies `source` into `target`, advancing `progress` when given.
    virtual void CopyUserPrefs(ORVUserPreferences& source, ORVUserPreferences& target, CPDialDialog* progress,
                               long options) = 0;
    // Books the document `facture` into the open account `compte` as one
    // operation with a split line for each pair of category and VAT rate
    // after the first (the group's FactureToOperation, with the same
    // arguments): with `payment` the invoice's payment mode, with `partial`
    // only `amount` of it. True once booked, with the operation's data id
    // in `operation`; an account that refuses the booking leaves nothing of it.
    virtual bool FactureToOperation(ORVUserPreferences& group, Facture& facture, ORVGroupCompteInterface& compte,
                                    unsigned* operation, OpStatus status, bool payment, bool partial,
                                    double amount) = 0;
    // Records an invoice's document event (`document`) or a payment of
    // `amount` (`payment`, with `settled`) on the customer's entries of the
    // directory it is linked to, with the user's consent (the group's
    // FactureToAddressBook, with the same arguments). True when every event
    // asked for was recorded; a service that keeps no history answers false.
    virtual bool FactureToAddressBook(ORVUserPreferences&, Facture&, bool, bool, bool, double) { return false; }
    // Fits the group's categories and articles to the activities of
    // `activite`, stored already, where they differ from `previous`; a
    // service that fits nothing leaves the lists as they are.
    virtual void UpdateActiviteLists(ORVUserPreferences&, const ORVUserAutoEntActivitePrefs& previous,
                                     const ORVUserAutoEntActivitePrefs& activite)
    {
        (void)previous;
        (void)activite;
    }
};

// Installs `services` (not owned; null removes them) and returns the
// previous ones.
ORVUserServices* ORVSetUserServices(ORVUserServices* services);
// The installed services, or null.
ORVUserServices* ORVGetUserServices();
