/*
 * Gives the group's sets a fixed ORVUserSetsOwner to talk to, whose whole state is one reference
 * to the document. Through it a set can reach its sibling sets, read display settings such as
 * decimals and thousands, ask whether an id is in use, and announce a deletion or a rename. The
 * reference is bound at construction and copying is disabled, so an instance stays tied to a
 * single document and must not be used after that document is gone.
 */
#pragma once
// The group document as its sets see it: a member of the document that
// answers each question of ORVUserSetsOwner with the document's own answer
// (its overrides included), so that the sets' owner is one object, the same
// for as long as the document lives.

#include <vector>

#include "app/group/lists/ORVUserSetsOwner.h"

// A forward declaration is enough because this header only binds and returns a reference; code
// that calls into the document needs its full definition.
class ORVUserPreferences;

class ORVGroupSetsOwner final : public ORVUserSetsOwner {
public:
    // Only the reference is bound here and nothing is called on the group, so a document can pass
    // itself while it is still being constructed.
    explicit ORVGroupSetsOwner(ORVUserPreferences& group) : mGroup(group) {}
    // A copy would be a second owner of the same document, with an address of its own, while the
    // sets are meant to share one.
    ORVGroupSetsOwner(const ORVGroupSetsOwner&) = delete;
    ORVGroupSetsOwner& operator=(const ORVGroupSetsOwner&) = delete;

    // The document these sets belong to.
    ORVUserPreferences& GetGroup() const { return mGroup; }
    ORVUserDocumentInterface* GetGroupDocument() override;

    // The const on these getters covers this object only: the sets come back as modifiable
    // references, so a caller can change the document's data through them.
    ORVUserResIndexesSet& GetResourcesIndexes() const override;
    ORVUserPreferencesSet& GetPreferences() const override;
    ORVUserColorsSet& GetColors() const override;
    ORVUserComptesSet& GetComptes() const override;
    ORVUserComptesEventsSet& GetComptesEvents() const override;
    ORVUserDevisesSet& GetDevises() const override;
    ORVUserCategoriesSet& GetCategories() const override;
    ORVUserAffectationsSet& GetAffectations() const override;
    ORVUserModesSet& GetModes() const override;
    ORVUserPostesSet& GetPostes() const override;
    ORVUserPostesExtraSet& GetPostesExtra() const override;
    ORVUserFiltersSet& GetFilters() const override;
    ORVUserFiltersSetsSet& GetFiltersSets() const override;
    ORVUserTitresSet& GetTitres() const override;
    ORVUserDicoSet& GetDico() const override;
    ORVUserOpSelectionsSet& GetOpSelections() const override;
    ORVUserColumnsSet& GetUserColumns() const override;
    ORVUserListColumnsSet& GetListColumns() const override;
    CPResourceSet& GetCatFamilies() const override;
    bool GetColor(short id, RGBColor* color, unsigned char* name) override;
    bool GetThousands() const override;
    short GetDecimals() const override;
    Point GetEnumerationPos() const override;
    void GetTitresComptes(std::vector<ORVCompteInterface*>& comptes) override;
    // For each kind of id with such a pair, only the IsUsed question returns a result. The
    // ToBeDeleted call returns nothing, so a deletion can be refused only on the answer to the
    // question.
    bool CategorieIsUsed(short id, unsigned char* where) override;
    void CategorieToBeDeleted(short id) override;
    bool AffectationIsUsed(short id, unsigned char* where) override;
    void AffectationToBeDeleted(short id) override;
    bool ModeIsUsed(short id, unsigned char* where) override;
    void ModeToBeDeleted(short id) override;
    bool TauxTVAIsUsed(short id, unsigned char* where) override;
    void TauxTVAToBeDeleted(short id) override;
    bool TiersIsUsed(short id, unsigned char* where) override;
    void TiersToBeDeleted(short id) override;
    bool AffaireIsUsed(short id, unsigned char* where) override;
    void AffaireToBeDeleted(short id) override;
    bool ArticleIsUsed(short id, unsigned char* where) override;
    void ArticleToBeDeleted(short id) override;
    // External links have the deletion notice alone, with no matching IsUsed question in this
    // class.
    void ExternLinkToBeDeleted(short id) override;
    CPResourceSet& GetTiers() const override;
    CPResourceSet& GetAffaires() const override;
    void RenameTiers(short id, const unsigned char* name) override;
    void RenameAffaire(short id, const unsigned char* name) override;
    ORVExternIDResourceSet& GetExternIDs() const override;
    short GetArticlesPUDecimals() const override;
    ORVUserInterface* GetBusinessGroup() override;
    void RenameCategorie(short id, const unsigned char* name) override;
    void RenameAffectation(short id, const unsigned char* name) override;
    void RenameMode(short id, const unsigned char* name) override;
    unsigned char* GetName(unsigned char* name) const override;
    void SetDefaultPrefsPane(short pane) override;
    void EditParametres(void* data) override;

private:
    ORVUserPreferences& mGroup;
};
