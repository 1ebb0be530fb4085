#pragma once
// The 2035 import's target over a group document: its lists take the
// file's records, and each new account is made beside the group's file
// through the container, made a member, filled in one bulk change and
// closed as the container closes an account.

#include "app/business/records/ORVProImportTarget.h"

class CPResourceSet;
class ORVUserPreferences;

class ORVUserABC2035Target : public ORVProImportTarget {
public:
    // `immobilisations` is the group's fixed assets (the file class keeps
    // them); without it an asset of the file stops the import.
    ORVUserABC2035Target(ORVUserPreferences& group, CPResourceSet* immobilisations)
        : mGroup(group), mImmobilisations(immobilisations)
    {
    }

    // Asked of the group's file (and the payees' own, when they keep one):
    // refused with one message when the additions do not fit with what the
    // group writes later.
    bool HasRoomFor(const ORVProGroupAdditions& additions) override;
    short AddCategorie(const unsigned char* name, const Categorie& record) override;
    short FindFamily(const unsigned char* name) override;
    short AddFamily(const unsigned char* name) override;
    void MoveIntoFamily(short categorie, short family) override;
    short AddTiers(const unsigned char* name, const UserTiers& record) override;
    short AddTauxTVA(const unsigned char* name, const TauxTVA& record) override;
    short AddImmobilisation(const unsigned char* name, const Immobilisation& record) override;
    bool FileNameTaken(const std::string& fileName) override;
    std::unique_ptr<ORVProImportCompte> CreateCompte(const std::string& fileName, bool prive) override;

private:
    ORVUserPreferences& mGroup;
    CPResourceSet* mImmobilisations;  // not owned
};
