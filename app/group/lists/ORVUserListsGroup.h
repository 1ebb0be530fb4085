#pragma once
// What the group's list editors ask of the account group beyond its sets,
// and of a member account beyond its lists. The group document and the
// account document stand behind these (the group hands out its member
// accounts as ORVUserListsCompte); the editors own neither, and an account
// they open they close again through the group.

#include "framework/persistence/CPFileUtils.h"

class CPLifeControler;
class CPPlateformWindowOwnerSupervisor;
class CPResourceSet;
class ORVPageSetupSet;
class ORVUserSetsOwner;
class ORVWindowPosSet;

// A member account as the list editors see it.
class ORVUserListsCompte {
public:
    virtual ~ORVUserListsCompte() = default;

    // The account's copies of the shared lists.
    virtual CPResourceSet& GetCategories() const = 0;
    virtual CPResourceSet& GetAffectations() const = 0;
    virtual CPResourceSet& GetModes() const = 0;
    // Gives the account's entry `id` the name or, when another entry of the
    // account already bears it, moves every use of `id` onto that entry and
    // removes `id`; the same name in another spelling respells the entry.
    virtual void RenameCategorie(short id, const unsigned char* name) = 0;
    virtual void RenameAffectation(short id, const unsigned char* name) = 0;
    virtual void RenameMode(short id, const unsigned char* name) = 0;
};

// The kinds of members a group operation may cover.
inline constexpr unsigned char kORVUserEveryCompte = 1;
inline constexpr unsigned char kORVUserProComptes = 12;

class ORVUserListsGroup {
public:
    virtual ~ORVUserListsGroup() = default;

    // The group's sets, names and integrity operations.
    virtual ORVUserSetsOwner& GetSetsOwner() = 0;
    // What the group's windows are owned by and live as long as.
    virtual CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() = 0;
    virtual CPLifeControler& GetLifeControler() = 0;
    virtual ORVPageSetupSet& GetPageSetup() const = 0;
    virtual ORVWindowPosSet& GetWindowPos() const = 0;
    // Whether lists are drawn with alternating line shading.
    virtual bool GetLinesListing() const = 0;

    // The member accounts' files that resolve, in member order (`files`
    // emptied first); their count. With `ask` the user may locate a file.
    virtual short GetComptes(CPFileSpecArray& files, bool ask) = 0;
    // Whether every member of that kind is open; opening those that are not.
    virtual bool AllComptesOpen(unsigned char kind) = 0;
    virtual void OpenAllComptes(unsigned char kind, bool show) = 0;
    // The open member account of that file, or null; never opens it.
    virtual ORVUserListsCompte* GetCompte(CPFileSpec& file) = 0;
    // Opens the account of that file without showing it; null when it
    // cannot be opened. The caller closes it with CloseCompte.
    virtual ORVUserListsCompte* OpenCompte(CPFileSpec& file) = 0;
    virtual void CloseCompte(ORVUserListsCompte* compte) = 0;

    // A group detail window over the operations of one category or one
    // assignment (every status, operation and VAT lines), with a running
    // balance.
    virtual void OpenCategorieDetail(short id) = 0;
    virtual void OpenAffectationDetail(short id) = 0;
};
