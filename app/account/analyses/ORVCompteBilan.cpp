/*
 * Builds an account's balance sheet of one kind, ties it to the account's slot for that kind, and
 * carries its settings between the two. Construction wires the table to its headers and loads the
 * stored settings; ICompteBilan then titles the window and gives untyped categories a kind.
 * ModuleEnding hands the settings back to the account, and the destructor just releases the slot.
 */
#include "app/account/analyses/ORVCompteBilan.h"

#include <array>

#include "app/account/analyses/ORVCompteBilanTable.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/account/document/ORVViewSettings.h"

namespace {

constexpr short kFirstKindTitle = 5;  // entries 5 to 8 of list 360: kinds 0 to 3
// Indexed by kind. The ids skip 2003, so they can't be computed as 2000 plus the kind.
constexpr std::array<long, 4> kKindViewIDs = {2000, 2001, 2002, 2004};

}  // namespace

ORVCompteBilan::ORVCompteBilan(ORVCompte& compte, TypeOfBilan kind, CPResourceSet_T<Categorie>& rows, bool registered)
    : ORVBilanSheet_T<ORVCompteModule>(kind, rows, ORVCompteModuleHostOf(compte), kModuleID),
      mCompte(&compte),
      mTable(std::make_unique<ORVCompteBilanTable>(compte, *this)),
      mTopLeft(std::make_unique<ORVCompteBilanTopLeft>(*mTable)),
      mColumns(std::make_unique<ORVCompteBilanColumns>(*mTable, *this)),
      mRows(std::make_unique<ORVCompteBilanRows>(*mTable, rows)),
      mRegistered(registered)
{
    InstallFrame(*mTable, *mColumns, *mRows);
    ORVCompteBilanPrefs prefs;
    ORVViewSettingsOf(compte).Get(&prefs);
    UsePrefs(prefs);
    if (mRegistered && KnownKind())
        ORVCompteViewsOf(compte).Set(static_cast<ORVCompteViewSlot>(kind), this, this);
}

ORVCompteBilan::~ORVCompteBilan()
{
    if (mRegistered) {
        ORVCompteViews& views = ORVCompteViewsOf(*mCompte);
        // Another sheet of the same kind may have taken the slot since; clearing it then would
        // drop that sheet instead of this one.
        if (KnownKind() && views.Get<ORVCompteBilan>(static_cast<ORVCompteViewSlot>(mType)) == this)
            views.Clear(static_cast<ORVCompteViewSlot>(mType));
    }
}

// The settings go to the account as the module ends, before the account's
// closing writes them; the destructor writes nothing.
void ORVCompteBilan::ModuleEnding()
{
    if (mRegistered)
        ORVViewSettingsOf(*mCompte).Set(PrefsToSave());
}

void ORVCompteBilan::ICompteBilan(CPWindow* window)
{
    ICompteModule(window);
    unsigned char name[256] = {0};
    ORVCompteStoreOf(*mCompte).GetName(name);
    TitleWindow(kFirstKindTitle, name, kKindViewIDs, window == nullptr);
    CheckCategories();
    // Looks redundant, but it sends the stored mode through the setter once the window is bound.
    SetDisplayMode(GetDisplayMode());
}

bool ORVCompteBilan::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // For 1104 and 1116 to 1118 this returns false with enabled already set, so the sheet still
    // has its say.
    if (GetCategorieCommandState(command, enabled, checked))
        return true;
    return ORVBilanSheet_T<ORVCompteModule>::GetCommandState(command, enabled, checked);
}

bool ORVCompteBilan::DoCommand(unsigned long command)
{
    if (DoCategorieCommand(command))
        return true;
    return ORVBilanSheet_T<ORVCompteModule>::DoCommand(command);
}

// The sheets of one kind of category ------------------------------------------------------

namespace {

CPResourceSet_T<Categorie>& CategoriesOf(ORVCompte& compte)
{
    // A reference cast throws std::bad_cast if the account's set is of another type.
    return dynamic_cast<CPResourceSet_T<Categorie>&>(ORVCompteStoreOf(compte).GetCategories());
}

}  // namespace

ORVCompteSubBilan::ORVCompteSubBilan(ORVCompte& compte, TypeOfBilan kind, bool registered)
    : ORVSubBilan_T<ORVCompteBilan>(CategoriesOf(compte), compte, kind, registered)
{
}
