/*
 * Lets code that knows only ORVUserDocumentInterface work with an ORVUserPreferences. A virtual
 * call arrives here, goes to the document through the reference bound at construction, and its
 * result is returned unchanged. Nothing is cached, so an answer is as current as the document
 * itself. The calls cover settings, resource sets, currencies, accounts and the providers used for
 * commands and formulas. DeleteGroup must be the last call, because it ends the life of this
 * object as well.
 */
#pragma once
// The group document as the application container and the windows see it: a
// member of the document that answers each question of
// ORVUserDocumentInterface with the document's own answer (its overrides
// included), so that the current group (gUserPrefs) is one object, the same
// for as long as the document lives. Releasing it (DeleteGroup) deletes the
// document it belongs to.

#include "app/application/ORVDocumentInterfaces.h"

// Declaring the name is enough for a reference member. The definition is needed where the calls
// are made, where the group is deleted and where its address is converted to a base class.
class ORVUserPreferences;

class ORVGroupUserDocument final : public ORVUserDocumentInterface {
public:
    // Stores the reference without calling the group, which may still be under construction when
    // it creates this member.
    explicit ORVGroupUserDocument(ORVUserPreferences& group) : mGroup(group) {}
    // Two copies would both refer to the same group, and DeleteGroup on one would leave the other
    // with a dangling reference.
    ORVGroupUserDocument(const ORVGroupUserDocument&) = delete;
    ORVGroupUserDocument& operator=(const ORVGroupUserDocument&) = delete;
    // Destroying this object leaves the group alone, because a reference member owns nothing. It
    // runs as part of the group's own destruction, so deleting the group from here would recurse.
    ~ORVGroupUserDocument() override = default;

    // The document this interface belongs to.
    ORVUserPreferences& GetGroup() const { return mGroup; }
    // Callers holding only the interface release the group this way rather than by deleting the
    // interface pointer, which points at a member and not at a separate allocation.
    void DeleteGroup() override;

    // ORVUserInterface
    short GetDecimals() const override;
    bool GetThousands() const override;
    short GetArticlesPUDecimals() const override;
    void GetUserAddress(ORVUserAddress* out) const override;
    bool GetFirstFacture(FactureHeader* out, unsigned* position) override;
    bool GetNextFacture(FactureHeader* out, unsigned* position) override;
    CPResourceSet& GetTiers() const override;
    CPResourceSet& GetModes() const override;
    CPResourceSet& GetComptes() const override;
    CPResourceSet& GetAffaires() const override;
    CPResourceSet& GetAffectations() const override;
    CPResourceSet& GetDevises() const override;
    CPResourceSet& GetArticles() const override;
    CPResourceSet& GetTVAs() const override;
    CPResourceSet& GetCategories() const override;
    CPResourceSet& GetExternLinks() const override;
    // Unlike the other sets of this interface, this one comes back typed by its element, so
    // callers can work with ORVExternID records without a cast.
    CPResourceSet_T<ORVExternID>& GetExternIDs() const override;
    bool GetColor(short id, RGBColor* color, unsigned char* name) override;
    ORVUserCalculTVAPrefs* GetCalculTVAPrefs(ORVUserCalculTVAPrefs* prefs) const override;
    Point* GetOperationDialogPos() override;
    bool GetFileSecretKey(const char* prefix, unsigned char* key) const override;

    // ORVUserDocumentInterface
    void IUserPreferences(bool created, bool imported, bool flag3, bool remember, bool flag5) override;
    void BringToFront() override;
    bool CloseFile() override;
    void GetFileSpec(CPFileSpec* out) const override;
    void LoadDefaultData(ModelsFolder kind, const unsigned char* name, CPResourceSet* set,
                         CPResourceStructure& structure) override;
    Point GetEnumerationPos() const override;
    short AddCompte(CPFileSpec& file, short id) override;
    void SetDefaultPrefsPane(short pane) override;
    void EditParametres(void* data) override;
    void ImportQIFFiles(CPFileSpecArray& files) override;
    void ImportXMD(CPFileSpec& file) override;
    CPModelObject& GetModelObject() override;
    ORVModuleDisplayPrefsSet& GetModuleDisplayPrefs() const override;
    CPResourceSet& GetFiltersSets() const override;
    ORVGraphViewPrefs* GetPrefs(ORVGraphViewPrefs* prefs) const override;
    void SetPrefs(const ORVGraphViewPrefs& prefs) override;
    ORVWindowPosSet& GetWindowPos() const override;
    void OpenAllComptes(unsigned char kind, bool show) override;
    DeviseCode GetDeviseRef() const override;
    short DeviseCodeToId(DeviseCode code) const override;
    DeviseCode DeviseIdToCode(short id) const override;
    unsigned char* GetDeviseName(DeviseCode code, unsigned char* text) const override;
    double DeviseToMontant(DeviseCode code, double amount) const override;
    double MontantToDevise(DeviseCode code, double amount) const override;
    // These pointers stay the property of the group. Whoever keeps one has to drop it before the
    // group is deleted.
    CPBroadcaster* GetUserBroadcaster() override;
    CPCommandHandler* GetUserCommandHandler() override;
    CPFunctionsProvider* GetUserFunctionsProvider() override;
    CPVariablesProvider* GetUserVariablesProvider() override;
    unsigned char* GetName(unsigned char* name) const override;
    short GetTitresQtyDecimals() const override;
    short GetResultsDecimals() const override;
    bool HasTVA() const override;
    bool GetColumnsSep() const override;
    bool GetLinesSep() const override;
    bool GetLinesListing() const override;
    short GetNbOfComptes() override;
    bool GetNthCompte(short position, short* id) override;
    bool GetNthCompte(short position, CPFileSpec* file, bool ask) override;
    bool GetNthCompte(short position, ORVCompteDocumentInterface** compte, bool ask) override;
    bool GetCompteIndex(short id, short* position) override;
    bool GetCompteID(ORVCompteDocumentInterface& compte, short* id) override;
    ORVCompteDocumentInterface* OpenCompte(short position, bool show, bool flag) override;
    bool CanDeleteCompte(short id) override;
    void RemoveCompte(short position, bool detachInvoices) override;

private:
    // A reference cannot be null or rebound, which is why the methods use it without a check. It
    // also lets the const getters return modifiable sets.
    ORVUserPreferences& mGroup;
};
