#pragma once
// An account as the group sees it: what the group caches of it when it
// closes, its currency, its place among the open documents and the lists
// that the group reconciles with its own. The account document hands it out
// (ORVCompte::AsGroupMember); the group never owns an account.

#include <cstdint>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVRecordLayout.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPCryptUtils.h"

class CPBroadcaster;
class CPDialDialog;
class CPFileSpec;
struct MontantSet;
struct ORVCompteBanqueInfos;
struct ORVCompteInternetPrefs;
struct ORVUserAddress;

class ORVGroupCompteInterface : public ORVCompteDocumentInterface {
public:
    // True while the account is closing.
    virtual bool IsBeingClosed() const = 0;
    // True once the account's data is read (a closing account that never
    // loaded leaves its cached summary alone).
    virtual bool IsLoaded() const = 0;
    virtual void BringToFront() = 0;
    void GetFileSpec(CPFileSpec* out) const override = 0;
    // What the account sends ('CPTE' messages); the group listens to it
    // while the account is open.
    virtual CPBroadcaster& GetBroadcaster() = 0;
    // Writes a copy of the open account into `file` (replacing a file of
    // that name), converted into `currency` (0: none), advancing
    // `progress` when given. Failures reach the caller.
    virtual void CopyToFile(CPFileSpec& file, CPDialDialog* progress, std::uint32_t currency, bool flag) = 0;

    // The summary the group caches.
    virtual void GetReportValues(MontantSet* report) = 0;
    virtual void GetSumsValues(MontantSet* sums) = 0;
    virtual void GetPlusValues(MontantSet* plusValues) = 0;
    virtual CPDate GetHistoriqueDate() const = 0;
    virtual ORVCompteInternetPrefs* GetPrefs(ORVCompteInternetPrefs* prefs) const = 0;
    // The account's currency code (0: the group's reference currency).
    virtual DeviseCode GetCompteDevise() const = 0;
    // Whether the account has a password; when it has, its stored form (a
    // salted hash text, or the scrambled text of an older file) and the
    // version of that form. The clear text is never handed out.
    virtual bool GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const = 0;
    virtual ORVTypeOfCompte GetType() const = 0;
    virtual void GetUserAddress(ORVUserAddress* out) const = 0;
    virtual void GetBanqueInfos(ORVCompteBanqueInfos* out) const = 0;
    virtual Montant GetEncoursCartes() const = 0;
    virtual CPDate GetLockDate() const = 0;
    // The account's due schedule events, as the group caches them.
    virtual void GetEcheancierEvents(ORVUserEcheancierHeader* header, CPArray_T<ORVUserEcheancierItem>& items) = 0;

    // The account's side of the shared lists, by the account's own IDs.
    // The tests write the account's name into `where` (256 bytes) and answer
    // whether an operation, or a split line, uses the entry (the payment-mode
    // test looks at operations only). A rename gives the entry the new name,
    // or, when another entry already bears it, moves every reference to that
    // entry and removes the renamed one; the same name in another spelling
    // respells the entry.
    virtual bool CategorieIsUsed(short id, unsigned char* where) = 0;
    virtual bool AffectationIsUsed(short id, unsigned char* where) = 0;
    virtual bool ModeIsUsed(short id, unsigned char* where) = 0;
    virtual bool TauxTVAIsUsed(short id, unsigned char* where) = 0;
    virtual bool TiersIsUsed(short id, unsigned char* where) = 0;
    virtual bool AffaireIsUsed(short id, unsigned char* where) = 0;
    virtual void RenameCategorie(short id, const unsigned char* name) = 0;
    virtual void RenameAffectation(short id, const unsigned char* name) = 0;
    virtual void RenameMode(short id, const unsigned char* name) = 0;
    virtual void RenameTauxTVA(short id, const unsigned char* name) = 0;
    virtual void RenameTiers(short id, const unsigned char* name) = 0;
    virtual void RenameAffaire(short id, const unsigned char* name) = 0;

protected:
    // Ended through Destroy, as every account document.
    ~ORVGroupCompteInterface() override = default;
};
