#pragma once
// Referential integrity of the shared lists.
//
// The group's categories, assignments, payment modes, VAT rates, third
// parties and deals each have a copy in every member account, matched by
// name (the same name: case and diacritics ignored), never by ID. These
// operations keep the copies and the group's own records (articles,
// invoices, third parties) consistent; they show nothing themselves.
//
// Members are visited in position order. A full scan opens the members
// that are not open (asking where a missing file is; a member the user
// does not locate is skipped) and leaves them open; an open-members scan
// skips the closed ones. An ID the group set lacks, or an entry without
// a name, makes a test answer false and the other operations do nothing.

#include <functional>
#include <vector>

#include "framework/core/CPString.h"

class Facture;
class ORVGroupMembers;
class ORVUserStore;
struct Categorie;
struct UserTiers;

class ORVGroupIntegrity {
public:
    // What integrity asks its group document: the moves of the group's own
    // records and the replacement of a stored invoice are the document's,
    // which its file class or a test may override. Integrity reaches
    // nothing beyond the group.
    struct Answers {
        // Moves the group's own records of the list `type` ('CATE', 'AFFE',
        // 'MODE', 'TVA ', 'CLFO', 'AFFA', 'ARTI') from `oldID` to `newID`.
        std::function<void(unsigned int type, short oldID, short newID)> change;
        // Replaces a stored invoice (and tells it).
        std::function<void(unsigned int number, Facture& facture)> modifyFacture;
    };

    // Neither `store` nor `members` is owned; the members are visited
    // through `members`.
    ORVGroupIntegrity(ORVUserStore& store, ORVGroupMembers& members, Answers answers);
    ORVGroupIntegrity(const ORVGroupIntegrity&) = delete;
    ORVGroupIntegrity& operator=(const ORVGroupIntegrity&) = delete;

    // False when a stored invoice names the member `id`.
    bool CanDeleteCompte(short id);

    // Whether the entry is used: by the group's own records first, then by a
    // member (full scan). The category, assignment and payment-mode tests
    // start by writing the group's name into `where`; any account asked
    // writes its own name there. The article and external-link tests look
    // at the group's records only, whether or not the entry exists.
    bool CategorieIsUsed(short id, unsigned char* where);
    bool AffectationIsUsed(short id, unsigned char* where);
    bool ModeIsUsed(short id, unsigned char* where);
    bool TauxTVAIsUsed(short id, unsigned char* where);
    bool TiersIsUsed(short id, unsigned char* where);
    bool AffaireIsUsed(short id, unsigned char* where);
    bool ArticleIsUsed(short id, unsigned char* where);
    bool ExternLinkIsUsed(short id, unsigned char* where);
    // Whether a member uses the party (the deal), whatever the group's own
    // records hold: a merge moves the invoices, never the members'
    // operations, so it asks this before it moves anything.
    bool TiersIsUsedByComptes(short id, unsigned char* where);
    bool AffaireIsUsedByComptes(short id, unsigned char* where);

    // Moves the group's own records from `oldID` to `newID` (0: none); the
    // members re-assign theirs by their own renames and removals. An invoice
    // is written back once, and only when something in it changed.
    void ChangeCategorie(short oldID, short newID);
    void ChangeAffectation(short oldID, short newID);
    void ChangeMode(short oldID, short newID);
    void ChangeTauxTVA(short oldID, short newID);
    void ChangeTiers(short oldID, short newID);
    void ChangeAffaire(short oldID, short newID);
    void ChangeArticle(short oldID, short newID);

    // Gives the entry the new name, in the group and in every member (full
    // scan). When another entry already bears that name, the entry merges
    // into it: the group's records move to it, each member merges its two
    // entries, and the old entry leaves the group last. The same name in
    // another spelling respells the entry everywhere; the identical name, or
    // an empty one, does nothing. While it runs, the old name is held out of
    // the account checks, so a member it opens cannot bring that name back.
    // The category, payment-mode and third-party renames also rename the
    // entry inside the group's saved filters and selections.
    void RenameCategorie(short id, const unsigned char* name);
    void RenameAffectation(short id, const unsigned char* name);
    void RenameMode(short id, const unsigned char* name);
    void RenameTauxTVA(short id, const unsigned char* name);
    void RenameTiers(short id, const unsigned char* name);
    void RenameAffaire(short id, const unsigned char* name);
    // Articles live in the group only: renamed in place or merged.
    void RenameArticle(short id, const unsigned char* name);

    // Run by the group set just before it removes the entry: the group's
    // records lose it, and each open member drops its copy unless it uses it.
    void CategorieToBeDeleted(short id);
    void AffectationToBeDeleted(short id);
    void ModeToBeDeleted(short id);
    void TauxTVAToBeDeleted(short id);
    void TiersToBeDeleted(short id);
    void AffaireToBeDeleted(short id);
    void ArticleToBeDeleted(short id);
    // The third parties linked to the directory lose the link and their
    // outside identifiers; those whose directory it is lose the directory.
    void ExternLinkToBeDeleted(short id);

    // Each member without an entry of that name gets a copy of `record`
    // under a new ID of its own (full scan).
    void AddCategorieToComptes(short id, const Categorie& record);
    void AddTiersToComptes(short id, const UserTiers& record);
    // Each member drops its entry of that name where its list allows it
    // (full scan).
    void RemoveCategorieFromComptes(short id);
    void RemoveTiersFromComptes(short id);

    // The budget item (or family) of the group's category of that name.
    bool GetCategoriePoste(const unsigned char* categorie, short* poste);
    bool GetCategorieFamily(const unsigned char* categorie, short* family);
    // Attaches the category to the budget item (or family) of that name; an
    // empty name, or an unknown one without `create`, attaches it to item 0
    // (no budget item). With `create` an unknown item is made first. False
    // when the group has no such category.
    bool SetCategoriePoste(const unsigned char* categorie, const unsigned char* poste, bool create);
    bool SetCategorieFamily(const unsigned char* categorie, const unsigned char* family, bool create);

    // Names held out of the account checks: while held, account entries of
    // `name` in the list of `type` ('CATE', 'AFFE', 'MODE', 'TVA ', 'CLFO',
    // 'AFFA') are not added to the group. Holds nest; the last one made is
    // the first released.
    void HoldOut(unsigned int type, const unsigned char* name);
    void ReleaseLastHold();
    bool IsHeldOutOfCheck(unsigned int type, const unsigned char* name) const;

    // While kept out (holds nest), the renames change the group's entries
    // alone and leave the member accounts' copies as they are.
    void KeepMembersOutOfRenames() { ++mMembersOutOfRenames; }
    void LetMembersIntoRenames() { --mMembersOutOfRenames; }
    bool RenamesReachMembers() const { return mMembersOutOfRenames == 0; }

    // While it lives, account entries of `name` in the list of `type` are
    // held out of the account checks (HoldOut). Guards nest.
    class HeldOut {
    public:
        HeldOut(ORVGroupIntegrity& integrity, unsigned int type, const unsigned char* name) : mIntegrity(integrity)
        {
            mIntegrity.HoldOut(type, name);
        }
        ~HeldOut() { mIntegrity.ReleaseLastHold(); }
        HeldOut(const HeldOut&) = delete;
        HeldOut& operator=(const HeldOut&) = delete;

    private:
        ORVGroupIntegrity& mIntegrity;
    };

    // While it lives, the renames of the shared lists change the group's
    // entries alone and leave the member accounts' copies as they are (a
    // list editor that renamed them itself, or a user who chose not to
    // update the members). Guards nest.
    class MembersKeptOut {
    public:
        explicit MembersKeptOut(ORVGroupIntegrity& integrity) : mIntegrity(integrity)
        {
            mIntegrity.KeepMembersOutOfRenames();
        }
        ~MembersKeptOut() { mIntegrity.LetMembersIntoRenames(); }
        MembersKeptOut(const MembersKeptOut&) = delete;
        MembersKeptOut& operator=(const MembersKeptOut&) = delete;

    private:
        ORVGroupIntegrity& mIntegrity;
    };

private:
    struct HeldOutName {
        unsigned int type;
        CPString name;
    };

    ORVUserStore& mStore;
    ORVGroupMembers& mMembers;
    Answers mAnswers;
    std::vector<HeldOutName> mHeldOutOfCheck;
    int mMembersOutOfRenames = 0;
};
