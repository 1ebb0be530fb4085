/*
 * Builds the bank pane and its three contact forms, and moves their texts between the fields and a
 * bank record. The pane copies the account's record first, because each contact form is built from
 * a contact of that copy. Loading spreads a record over the pane's fields and the contact forms.
 * Saving goes the other way: it rereads the account's record, lets the pane and then each contact
 * form write their parts into it, and stores the result once. The two classes at the end differ
 * only in how the contacts are laid out.
 */
#include "app/account/settings/ORVComptePrefsBanqueFormView.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/settings/ORVComptePrefsSupport.h"
#include "framework/core/CPStringUtils.h"
#include "framework/forms/CPFormTextItems.h"

#include <string>

namespace {

constexpr long kBanqueResizing = kORVComptePrefsItemResizing;

// The record fields' lengths.
constexpr short kBanqueNameLength = 50;
constexpr short kBanqueAdresseLength = 70;
// These limits are applied on saving only; the fields themselves accept up to 255 characters.
constexpr short kBanqueCPLength = 8;
constexpr short kBanqueVilleLength = 30;
constexpr short kBanqueHorairesLength = 100;
constexpr short kContactNameLength = 30;
constexpr short kContactFunctionLength = 40;
constexpr short kContactPhoneLength = 20;

// Gives null when the id is unknown or belongs to an item that is not a text field. The callers
// use the result untested, so the ids they pass must be those of fields the constructor created.
CPFormViewTextField* BanqueField(CPFormView& form, unsigned int id)
{
    return dynamic_cast<CPFormViewTextField*>(form.GetItemByID(id));
}

void ShowBanqueText(CPFormViewTextField* field, const unsigned char* text)
{
    // 256 bytes hold the longest Pascal string, a length byte and 255 characters.
    unsigned char shown[256] = {0};
    CPStrCopy(text, shown);
    // The whole field may be typed into; the save cuts it to its record.
    field->SetText(shown, 255, false);
}

// A label at the margin (or after the previous item) and its field.
CPFormViewTextField* LabelledField(CPFormView& form, const char* label, unsigned int labelID, long labelLeft,
                                   long labelTop, unsigned int fieldID, long fieldLeft, long fieldWidth)
{
    // The label comes first because the field is placed on the line of the item before it;
    // `labelTop` alone decides whether the pair starts a new line.
    new CPFormViewStaticText(&form, &form, ORVComptePrefsText(label), labelID, labelLeft, labelTop, kCPSizeDefault,
                             kCPSizeDefault, kBanqueResizing);
    return new CPFormViewTextField(&form, &form, nullptr, fieldID, fieldLeft, kCPTopSameLine, fieldWidth,
                                   kCPSizeDefault, kBanqueResizing);
}

// Counts from 1, as the user sees it: ContactTitle(2) gives "Contact 2", the title of contacts[1].
std::string ContactTitle(int n)
{
    return "Contact " + std::to_string(n);
}

}  // namespace

// Contact -------------------------------------------------------------------------------

ORVComptePrefsBanqueContactFormView::ORVComptePrefsBanqueContactFormView(ORVCompteBanqueContact& contact,
                                                                         CPWindow* window, CPPane* parentPane,
                                                                         unsigned int paneID, long left, long top,
                                                                         long width, long height, long resizing,
                                                                         CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(contact, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    // A copy, so later changes to the caller's contact do not show in this form's data.
    mData = contact;
    LabelledField(*this, "Nom", 201, kCPLeftMargin, kCPTopFirstLineToo, kORVContactName, 120, kCPWidthToRightMargin);
    LabelledField(*this, "Fonction", 203, kCPLeftMargin, kCPTopNextLine, kORVContactFunction, 120,
                  kCPWidthToRightMargin);
    LabelledField(*this, "Téléphone", 205, kCPLeftMargin, kCPTopNextLine, kORVContactPhone, 120,
                  kCPWidthToRightMargin);
    // Comes after the last item, so that the size takes all three rows into account.
    AdjustSize(true);
}

// Shows the contact it is given, which need not be mData: the bank pane passes the contacts of the
// record it is loading.
void ORVComptePrefsBanqueContactFormView::LoadData(ORVCompteBanqueContact& contact)
{
    ShowBanqueText(BanqueField(*this, kORVContactName), contact.Name);
    ShowBanqueText(BanqueField(*this, kORVContactFunction), contact.Function);
    ShowBanqueText(BanqueField(*this, kORVContactPhone), contact.Phone);
}

// Writes into the caller's contact only. The bank pane relies on this to store the three contacts
// together with the rest of its record.
void ORVComptePrefsBanqueContactFormView::SaveData(ORVCompteBanqueContact* contact)
{
    ORVComptePrefsGetField(*BanqueField(*this, kORVContactName), contact->Name, kContactNameLength);
    ORVComptePrefsGetField(*BanqueField(*this, kORVContactFunction), contact->Function, kContactFunctionLength);
    ORVComptePrefsGetField(*BanqueField(*this, kORVContactPhone), contact->Phone, kContactPhoneLength);
}

// Bank ----------------------------------------------------------------------------------

ORVComptePrefsBanqueFormView::ORVComptePrefsBanqueFormView(ORVCompte& account, bool withTabs, CPWindow* window,
                                                           CPPane* parentPane, unsigned int paneID, long left,
                                                           long top, long width, long height, long resizing,
                                                           CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(account, window, parentPane, paneID, left, top, width, height, resizing, parentForm),
      mCompte(account)
{
    // Must come before the contact forms are built: each receives a contact of mData and copies it
    // at once.
    account.GetBanqueInfos(&mData);
    // Places are relative to the items already made, so the order of creation is the layout.
    // Moving a statement moves its item and those that follow.
    mName = LabelledField(*this, "Banque", 301, kCPLeftMargin, kCPTopFirstLineToo, kORVBanqueName, 120,
                          kCPWidthToRightMargin);
    mAdresse = LabelledField(*this, "Adresse", 303, kCPLeftMargin, kCPTopNextLine, kORVBanqueAdresse, 120,
                             kCPWidthToRightMargin);
    mCP = LabelledField(*this, "CP", 305, kCPLeftMargin, kCPTopNextLine, kORVBanqueCP, 120, 60);
    // Stays on the line of the CP field: label, town field and then the copy button follow one
    // another, while the fields of the other rows start at 120.
    mVille = LabelledField(*this, "Ville", 307, kCPLeftAfterPrevious, kCPTopSameLine, kORVBanqueVille,
                           kCPLeftAfterPrevious, 400);
    mCopy = new CPFormViewButton(this, this, kCPPushButton, ORVComptePrefsText("Copier"), kORVBanqueCopy,
                                 kCPLeftAfterPrevious, kCPTopSameLine, kCPWidthToItemsRight, kCPSizeDefault,
                                 kBanqueResizing);
    mHoraires = LabelledField(*this, "Horaires", 310, kCPLeftMargin, kCPTopNextLine, kORVBanqueHoraires, 120,
                              kCPWidthToItemsRight);
    new CPFormViewStaticText(this, this, ORVComptePrefsText("Contacts"), 312, kCPLeftMargin, kCPTopNextLine,
                             kCPSizeDefault, kCPSizeDefault, kBanqueResizing);
    // mContactsTab is set in this branch only and stays null with boxes, so users of
    // GetContactsTab must test it.
    if (withTabs) {
        mContactsTab = new CPFormViewTab(this, this, 1, 120, kCPTopSameLine, kCPWidthToItemsRight, 100,
                                         kBanqueResizing);
        for (int n = 1; n <= 3; ++n) {
            // Tabs count from 1 and the arrays from 0: tab 3 holds contacts[2], and its form is
            // stored in mContacts[2].
            mContacts[static_cast<std::size_t>(n - 1)] = new ORVComptePrefsContactSubForm(
                mData.contacts[n - 1], this, mContactsTab, static_cast<unsigned int>(n), 0, 0, -1, 100, kBanqueResizing);
            // The tab view takes its title as a Pascal string, hence the conversion through a
            // buffer.
            unsigned char title[256] = {0};
            ORVComptePrefsText(ContactTitle(n).c_str()).GetString(title);
            mContactsTab->SetTabItemTitle(n, title);
        }
        // Done once the three forms exist; the height of 100 given above is only a starting value.
        mContactsTab->AdjustHeight(false);
    } else {
        for (int n = 1; n <= 3; ++n) {
            // Each box, fitted to its contact, moves the current line to its
            // bottom: the next box starts there.
            auto* box = new CPFormViewBox(this, this, ORVComptePrefsText(ContactTitle(n).c_str()),
                                          kORVBanqueContactBox1 + static_cast<unsigned int>(n - 1), 120,
                                          kCPTopSameLine, kCPWidthToItemsRight, kCPSizeDefault, kBanqueResizing);
            // The same form as in the tabs, with the box as its parent. For n = 3 the box has id
            // 315 and the form shows contacts[2].
            mContacts[static_cast<std::size_t>(n - 1)] =
                new ORVComptePrefsContactSubForm(mData.contacts[n - 1], this, box, 1, 0, 0, -1, 100, kBanqueResizing);
            box->AdjustHeight(false);
        }
    }
    AdjustSize(true);
}

// The record's other members, such as the bank identifiers, have no field here and are not shown.
void ORVComptePrefsBanqueFormView::LoadData(ORVCompteBanqueInfos& record)
{
    ShowBanqueText(mName, record.banque);
    ShowBanqueText(mAdresse, record.adresse);
    ShowBanqueText(mCP, record.cp);
    ShowBanqueText(mVille, record.ville);
    ShowBanqueText(mHoraires, record.horaires);
    // mContacts was filled in the order of the record's contacts, so one index serves both. Both
    // layouts fill all three entries, which is why none is tested for null.
    for (std::size_t n = 0; n < mContacts.size(); ++n)
        mContacts[n]->GetTemplateSubForm()->LoadData(record.contacts[n]);
}

void ORVComptePrefsBanqueFormView::SaveData(ORVCompteBanqueInfos* record)
{
    // The identifiers and card numbers stay as the account has them.
    mCompte.GetBanqueInfos(record);
    // This and the lines below must follow the reread above, which would otherwise overwrite what
    // was typed.
    ORVComptePrefsGetField(*mName, record->banque, kBanqueNameLength);
    ORVComptePrefsGetField(*mAdresse, record->adresse, kBanqueAdresseLength);
    ORVComptePrefsGetField(*mCP, record->cp, kBanqueCPLength);
    ORVComptePrefsGetField(*mVille, record->ville, kBanqueVilleLength);
    ORVComptePrefsGetField(*mHoraires, record->horaires, kBanqueHorairesLength);
    // Each contact form writes its three texts into its own entry of the record and stores
    // nothing.
    for (std::size_t n = 0; n < mContacts.size(); ++n)
        mContacts[n]->GetTemplateSubForm()->SaveData(&record->contacts[n]);
    // Stored last, when the pane's fields and all the contacts are in the record, so the account
    // never receives a half-filled one.
    mCompte.SetBanqueInfos(*record);
}

void ORVComptePrefsBanqueFormView::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    if (item == mCopy && event == kCPFormEventButtonClicked) {
        const char cr = '\r';
        // Takes what the fields show now, saved or not. "Ma Banque", "1 rue Haute", "75001" and
        // "Paris" give four pieces on three lines, each ended by a carriage return, with a space
        // between code and town. Empty fields keep their separators: with nothing typed the text
        // is two returns, a space and a return.
        std::string text = mName->GetText() + cr + mAdresse->GetText() + cr + mCP->GetText() + ' ' +
                           mVille->GetText() + cr;
        ORVComptePrefsPutText(text);
    }
    // Reached after a copy too, so the base class sees every event, including the button's click.
    CPFormViewWithDataOwner_T::HandleItemEvent(form, item, event);
}

// Adds nothing but `withTabs` set to true; loading, saving and copying are the base pane's.
ORVComptePrefsBanqueWithTabsFormView::ORVComptePrefsBanqueWithTabsFormView(ORVCompte& account, CPWindow* window,
                                                                           CPPane* parentPane, unsigned int paneID,
                                                                           long left, long top, long width,
                                                                           long height, long resizing,
                                                                           CPFormView* parentForm)
    : ORVComptePrefsBanqueFormView(account, true, window, parentPane, paneID, left, top, width, height, resizing,
                                   parentForm)
{
}

// The same pane with `withTabs` false, so GetContactsTab gives null here.
ORVComptePrefsBanqueFlatFormView::ORVComptePrefsBanqueFlatFormView(ORVCompte& account, CPWindow* window,
                                                                   CPPane* parentPane, unsigned int paneID, long left,
                                                                   long top, long width, long height, long resizing,
                                                                   CPFormView* parentForm)
    : ORVComptePrefsBanqueFormView(account, false, window, parentPane, paneID, left, top, width, height, resizing,
                                   parentForm)
{
}
