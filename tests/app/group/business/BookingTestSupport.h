#pragma once
// The group's bookings of its business documents, their address-book
// history, the activities' lists and the scales check forwarded to the
// business data, as the program installs them.

#include <cstdint>
#include <memory>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/group/business/ORVFactureToOperation.h"
#include "app/group/business/ORVUserAddressBook.h"
#include "app/group/business/ORVUserAutoEntActivite.h"
#include "app/group/business/ORVUserBareme.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserServices.h"

class BookingServices : public ORVUserServices {
public:
    std::unique_ptr<ORVUserTotaux> MakeUserTotaux(ORVUserPreferences&) override { return nullptr; }
    void CheckBareme(ORVUserPreferences& group, bool isNew) override { ORVCheckBareme(group, isNew); }
    bool SetNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override
    {
        return false;
    }
    bool GetNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override
    {
        return false;
    }
    void ClearNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void CopyUserPrefs(ORVUserPreferences&, ORVUserPreferences&, CPDialDialog*, long) override {}
    bool FactureToOperation(ORVUserPreferences& group, Facture& facture, ORVGroupCompteInterface& compte,
                            unsigned* operation, OpStatus status, bool payment, bool partial, double amount) override
    {
        return ORVFactureToOperation(group, facture, ORVCompteRef(compte), operation, status, payment, partial, amount);
    }
    bool FactureToAddressBook(ORVUserPreferences& group, Facture& facture, bool document, bool payment, bool settled,
                              double amount) override
    {
        return ORVFactureToAddressBook(group, facture, document, payment, settled, amount);
    }
    void UpdateActiviteLists(ORVUserPreferences& group, const ORVUserAutoEntActivitePrefs& previous,
                             const ORVUserAutoEntActivitePrefs& activite) override
    {
        ORVUpdateActiviteLists(group, previous, activite);
    }
};
