#pragma once
// The bank pane of the account's preferences: the bank's name, address,
// opening hours and three contacts, over a copy of the account's bank
// record, with a button that copies the name and address. The contacts
// stand in a tab view (the tabbed preferences) or in three boxes (the flat
// ones). The bank identifiers of the same record belong to the account
// pane: a save starts from the account's current record, so that what the
// account pane stored a moment before stays.

#include "app/records/ORVCompteRecords.h"
#include "framework/forms/CPFormContainerItems.h"
#include "framework/forms/CPFormViewWithData.h"

#include <array>

class ORVCompte;

// Item ids of the bank pane and of a contact's form.
enum ORVComptePrefsBanqueItem : unsigned int {
    kORVContactName = 202,
    kORVContactFunction = 204,
    kORVContactPhone = 206,
    kORVBanqueName = 302,
    kORVBanqueAdresse = 304,
    kORVBanqueCP = 306,
    kORVBanqueVille = 308,
    kORVBanqueCopy = 309,
    kORVBanqueHoraires = 311,
    kORVBanqueContactBox1 = 313,
};

// The form of one contact at the bank, over its own copy of the contact;
// the bank pane loads and saves it with the contacts of its record and
// stores the whole record itself.
class ORVComptePrefsBanqueContactFormView
    : public CPFormViewWithDataOwner_T<ORVCompteBanqueContact, ORVCompteBanqueContact> {
public:
    ORVComptePrefsBanqueContactFormView(ORVCompteBanqueContact& contact, CPWindow* window, CPPane* parentPane,
                                        unsigned int paneID, long left, long top, long width, long height,
                                        long resizing, CPFormView* parentForm);

    using CPFormViewWithData_T<ORVCompteBanqueContact>::LoadData;
    using CPFormViewWithData_T<ORVCompteBanqueContact>::SaveData;
    void LoadData(ORVCompteBanqueContact& contact) override;
    // The three texts into the contact, cut to its fields; nothing stored.
    void SaveData(ORVCompteBanqueContact* contact) override;
};

using ORVComptePrefsContactSubForm = CPFormViewSubForm_T<ORVCompteBanqueContact, ORVComptePrefsBanqueContactFormView>;

class ORVComptePrefsBanqueFormView : public CPFormViewWithDataOwner_T<ORVCompte, ORVCompteBanqueInfos> {
public:
    // Copies the account's bank record, then builds the items: the contacts
    // in a tab view when `withTabs`, else in boxes.
    ORVComptePrefsBanqueFormView(ORVCompte& account, bool withTabs, CPWindow* window, CPPane* parentPane,
                                 unsigned int paneID, long left, long top, long width, long height, long resizing,
                                 CPFormView* parentForm);

    using CPFormViewWithData_T<ORVCompteBanqueInfos>::LoadData;
    using CPFormViewWithData_T<ORVCompteBanqueInfos>::SaveData;
    void LoadData(ORVCompteBanqueInfos& record) override;
    // The account's current record with this pane's fields and contacts
    // written into it, stored once ('CPTE' 2).
    void SaveData(ORVCompteBanqueInfos* record) override;
    // "Copier" puts the name and address on the clipboard.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    // The tab view of the contacts; null in the boxed variant.
    CPFormViewTab* GetContactsTab() const { return mContactsTab; }
    ORVComptePrefsContactSubForm* GetContact(int n) const { return mContacts[static_cast<std::size_t>(n)]; }

private:
    ORVCompte& mCompte;  // not owned
    CPFormViewTab* mContactsTab = nullptr;
    CPFormViewTextField* mName;
    CPFormViewTextField* mAdresse;
    CPFormViewTextField* mCP;
    CPFormViewTextField* mVille;
    CPFormViewButton* mCopy;
    CPFormViewTextField* mHoraires;
    std::array<ORVComptePrefsContactSubForm*, 3> mContacts{};
};

// The bank pane of the tabbed preferences: the contacts are tabs.
class ORVComptePrefsBanqueWithTabsFormView : public ORVComptePrefsBanqueFormView {
public:
    ORVComptePrefsBanqueWithTabsFormView(ORVCompte& account, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                                         long left, long top, long width, long height, long resizing,
                                         CPFormView* parentForm);
};

// The bank pane of the flat preferences: the contacts are boxes.
class ORVComptePrefsBanqueFlatFormView : public ORVComptePrefsBanqueFormView {
public:
    ORVComptePrefsBanqueFlatFormView(ORVCompte& account, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                                     long left, long top, long width, long height, long resizing,
                                     CPFormView* parentForm);
};
