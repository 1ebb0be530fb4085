#pragma once
// The group's list editors see the account group and its member accounts
// through ORVUserListsGroup and ORVUserListsCompte; these classes answer
// them with the group document and its member accounts.
//
// Getting it: ORVGetUserListsAccess(group) answers the adapter of that group,
// made at the first call. The group owns it (one of its life dependants):
// it goes when the group announces its closing, and the editors bound to
// its life controller go with it, before it. Keep the reference no longer
// than the group.
//
// Renamed entries: an account opened here is checked against the group as
// every account is when it opens, except that a former name of a group
// entry renamed while the adapter lives is not added back to the group (the
// editors open closed members precisely to carry such renames into them).
//
// Member accounts: each account asked for (GetCompte, OpenCompte) is handed
// out as one wrapper of the adapter's, the same for as long as the account
// stays open. A wrapper goes when its account closes, however it closes,
// and with the adapter; a wrapper pointer is not to be kept past either.

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "app/group/lists/ORVUserListsGroup.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPLifeControler.h"

class CPResourceSet;
class ORVCompteDocumentInterface;
class ORVGroupCompteInterface;
class ORVUserPreferences;

// A member account's lists and renames, those of the account document.
class ORVUserListsCompteAccess : public ORVUserListsCompte {
public:
    explicit ORVUserListsCompteAccess(ORVGroupCompteInterface& compte) : mCompte(&compte) {}

    ORVGroupCompteInterface& GetCompte() const { return *mCompte; }

    CPResourceSet& GetCategories() const override;
    CPResourceSet& GetAffectations() const override;
    CPResourceSet& GetModes() const override;
    void RenameCategorie(short id, const unsigned char* name) override;
    void RenameAffectation(short id, const unsigned char* name) override;
    void RenameMode(short id, const unsigned char* name) override;

private:
    ORVGroupCompteInterface* mCompte;
};

class ORVUserListsAccess final : public ORVUserListsGroup,
                                 public CPLifeDependant,
                                 public CPLifeControler,
                                 public CPListener {
public:
    // Deletes the editors bound to it first, then drops its wrappers; the
    // accounts stay as they are.
    ~ORVUserListsAccess() override;

    ORVUserPreferences& GetGroup() const { return *mGroup; }

    // The group's sets, window owner, page setups, window positions and
    // line shading. The editors live as long as the adapter, which lives as
    // long as the group.
    ORVUserSetsOwner& GetSetsOwner() override;
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override;
    CPLifeControler& GetLifeControler() override { return *this; }
    ORVPageSetupSet& GetPageSetup() const override;
    ORVWindowPosSet& GetWindowPos() const override;
    bool GetLinesListing() const override;

    short GetComptes(CPFileSpecArray& files, bool ask) override;
    bool AllComptesOpen(unsigned char kind) override;
    void OpenAllComptes(unsigned char kind, bool show) override;
    // The open member account of that file, or null; never opens it.
    ORVUserListsCompte* GetCompte(CPFileSpec& file) override;
    // Opens the account of that file hidden through the group. An account
    // that was open already is answered as it is, and CloseCompte leaves
    // it open.
    ORVUserListsCompte* OpenCompte(CPFileSpec& file) override;
    // Closes an account OpenCompte opened (the account object is deleted,
    // as the container closes accounts); any other account stays open.
    void CloseCompte(ORVUserListsCompte* compte) override;

    // The group detail window over one category, or one assignment (every
    // status, every amount, operation and VAT lines), with its running
    // balance, through the installed command services.
    void OpenCategorieDetail(short id) override;
    void OpenAffectationDetail(short id) override;

    // Drops the wrapper of an account that is closing ('USER' 8 of the group,
    // 'CONT' 7 of the container); follows the names of the group's
    // categories, assignments and payment modes ('RSRC').
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // How many wrappers are held.
    std::size_t GetWrapperCount() const { return mComptes.size(); }

private:
    struct Wrapper {
        std::unique_ptr<ORVUserListsCompteAccess> compte;
        bool openedHere = false;
    };
    ORVUserListsCompteAccess* Wrap(ORVGroupCompteInterface& compte, bool openedHere);
    std::vector<Wrapper>::iterator Find(const ORVUserListsCompte* compte);
    void Drop(const ORVCompteDocumentInterface* compte);

    // Made by ORVGetUserListsAccess only: one per group.
    explicit ORVUserListsAccess(ORVUserPreferences& group);
    friend ORVUserListsAccess& ORVGetUserListsAccess(ORVUserPreferences& group);

    // A shared list of the group: its entries' names as last seen, and the
    // names its entries have left behind.
    using Name = std::array<unsigned char, 256>;
    struct NamedList {
        CPResourceSet* set = nullptr;
        unsigned int type = 0;
        std::map<short, Name> names;
        std::vector<Name> formerNames;
    };
    void ReadNames(NamedList& list);
    void NameSeen(NamedList& list, short id);

    ORVUserPreferences* mGroup;
    std::vector<Wrapper> mComptes;
    std::array<NamedList, 3> mLists;
};

// The adapter of `group`, made at the first call and owned by the group.
ORVUserListsAccess& ORVGetUserListsAccess(ORVUserPreferences& group);
