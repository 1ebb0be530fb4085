#pragma once
// The base of every window that shows data of the whole account group. It
// is bound to the group (deleted with it when the group closes), follows
// the member accounts that take part in its kind, relays the group's
// invoice changes as 'UMOD' messages, answers the status-filter commands
// and passes the others to the module base, the group, then the
// application.

#include <cstdint>

#include "app/application/ORVModule.h"
#include "app/group/document/ORVGroupInvoices.h"
#include "app/group/document/ORVGroupMembers.h"
#include "framework/core/CPLifeControler.h"
#include "framework/core/CPModelObject.h"

class CPPrintPreviewBase;
class CPResourceSet;
class ORVUserPreferences;
class ORVGroupCompteInterface;
class Facture;

inline constexpr unsigned int kORVUserModuleMessage = 'UMOD';
enum ORVUserModuleCode : unsigned int {
    kORVUserModuleReset = 1,  // no data, as all of them
    kORVUserModulePreloaded = 2,
    kORVUserModuleFactureAdded = 3,
    kORVUserModuleFactureModified = 4,
    kORVUserModuleFactureDeleted = 5,
};

class ORVUserModule : public ORVModule, public CPLifeDependant {
public:
    static constexpr unsigned long kSaveCommand = 18;

    // Joins the group's list of open modules.
    ORVUserModule(ORVUserPreferences& group, ModuleGlobal kind, short printFormat);
    ~ORVUserModule() override;

    // Listens to the application, the group, its currencies and its member
    // accounts, then resets and preloads.
    virtual void IUserModule(CPWindow* window);
    // The counter back to 0, then 'UMOD' 1.
    virtual void Reset();
    // Each member taking part that is open goes to PreloadCompte; then
    // 'UMOD' 2.
    virtual void Preload();
    virtual void PreloadCompte(ORVGroupCompteInterface& /*compte*/) {}
    // A member taking part in the module's kind opened, or is closing.
    virtual void CompteOpened(ORVGroupCompteInterface& /*compte*/) {}
    virtual void CompteClosed(ORVGroupCompteInterface& /*compte*/) {}
    // The order of the accounts list, which alone has one (ORVUserComptes).
    virtual void SetSortOrder(unsigned char /*order*/) {}
    // The members taking part in the module's kind, and the position of the
    // n-th of them (1-based).
    virtual short GetNbOfComptes();
    virtual bool GetNthCompte(short n, short* position);
    bool GetObjectIndex(unsigned int* index) const override;
    // Through the installed preview maker, titled as the module's window.
    CPPrintPreviewBase* MakePrintPreview(CPPrintable& printable, CPPrintFormat& format) override;
    // The invoice hooks: each sends its 'UMOD'; AddFacture also counts.
    virtual void AddFacture(unsigned int number, Facture& facture);
    virtual void ModifyFacture(unsigned int number, Facture& facture, Facture& newFacture);
    virtual void DeleteFacture(unsigned int number, Facture& facture);

    void UserPrefsChanged() override;
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

    ORVUserPreferences& GetUserPrefs() const { return *mGroup; }
    ModuleGlobal GetKind() const { return mKind; }
    std::uint64_t GetFacturesCount() const { return mFactures; }

protected:
    // 'UMOD' 2, for a module that finds its open members its own way.
    void AnnouncePreloaded();

private:
    ORVUserPreferences* mGroup;  // not owned
    CPResourceSet* mComptes;     // the group's 'CPTE', not owned
    ModuleGlobal mKind;
    std::uint64_t mFactures = 0;
};

// The scripting object through which the object model asks the group for
// one of its analysis windows: its 'Type' property names the kind.
class ORVUserModuleCreatorObject : public CPCustomModelObject {
public:
    explicit ORVUserModuleCreatorObject(ORVUserPreferences& group);

    // Shows the group's module of the kind asked and answers its object;
    // null for another kind, a kind never set, or a module that is not made.
    CPNullObject* GetPlatformModelObject() const override;
    // Keeps 'Type'; answers false for every property.
    bool SetObjectProperty(unsigned int property, const long& value) override;

private:
    ORVUserPreferences* mGroup;  // not owned
    unsigned int mKind = 0;
};
