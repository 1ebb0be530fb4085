// The account pane and the bank pane of an account's preferences, in a form
// that holds them as the preferences hold them: the password steps and what
// a save hands to the account, the RIB check and the IBAN grouping, the
// copies to the clipboard, the defaults, the bank record stored once with
// its contacts, and the two layouts of the contacts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/settings/ORVComptePrefsBanqueFormView.h"
#include "app/account/settings/ORVComptePrefsCompteFormView.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/account/settings/ComptePrefsTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

using CompteSubForm = CPFormViewSubForm_T<ORVCompte, ORVComptePrefsCompteFormView>;
using BanqueSubForm = CPFormViewSubForm_T<ORVCompte, ORVComptePrefsBanqueWithTabsFormView>;

// The two panes one under the other, saved as the preferences save them:
// only the pane whose items changed.
class TwoPanesForm : public CPFormView {
public:
    explicit TwoPanesForm(ORVCompte& compte) : CPFormView(nullptr, nullptr, 1, 0, 0, -1, -1, 12, nullptr)
    {
        // The order matters: the bank pane is placed below the previous item, so the account pane
        // has to exist first. Each sub form is given this form as it is created, and the class
        // itself deletes neither.
        mCompte = new CompteSubForm(compte, this, this, 1, kCPLeftMargin, kCPTopFirstLine, -1, 100, 12);
        mBanque = new BanqueSubForm(compte, this, this, 2, kCPLeftMargin, kCPTopBelowPrevious, -1, 100, 12);
    }
    ORVComptePrefsCompteFormView& Compte() { return *mCompte->GetTemplateSubForm(); }
    // Returned as the base class although the pane built is the one with tabs, so tests use only
    // what both layouts of the bank pane share.
    ORVComptePrefsBanqueFormView& Banque() { return *mBanque->GetTemplateSubForm(); }

private:
    CompteSubForm* mCompte;
    BanqueSubForm* mBanque;
};

class ComptePrefsPanes : public ComptePrefsFixture {
protected:
    void TearDown() override
    {
        // The form was built on the account, so it goes before the base fixture takes its turn.
        form.reset();
        ComptePrefsFixture::TearDown();
    }

    TwoPanesForm& Open()
    {
        // The new form is built before the old one is released. A test that opens a second time
        // therefore sets form to null first, so that two forms are not alive on the same account.
        form = std::make_unique<TwoPanesForm>(*compte);
        form->BeginEdition();
        // Dialogs shown before this point are forgotten, so Messages() starts empty for the test.
        dialogs.shown.clear();
        return *form;
    }
    bool OKEnabled()
    {
        bool enabled = false;
        bool mark = false;
        form->GetCommandState(kCPFormOKCommand, &enabled, &mark);
        return enabled;
    }
    // Ticks or unticks the password box with the passwords typed, in order.
    void ClickPasswordBox(std::vector<std::string> typed)
    {
        dialogs.shown.clear();
        // The answers are queued before the click because the prompts run inside it and take them
        // in order. An empty list stands for a prompt that is cancelled.
        dialogs.passwords.assign(typed.begin(), typed.end());
        ItemOf<CPFormViewCheckBox>(form->Compte(), kORVComptePasswordBox).Click();
    }
    std::vector<std::string> Messages()
    {
        // Prompts and alerts are gathered together in the order shown, so one comparison checks
        // both the steps asked and how they ended.
        std::vector<std::string> texts;
        for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
            texts.push_back(shown.message);
        return texts;
    }
    bool BoxTicked() { return ItemOf<CPFormViewCheckBox>(form->Compte(), kORVComptePasswordBox).IsTicked(); }
    bool ButtonEnabled() { return ItemOf<CPFormViewButton>(form->Compte(), kORVComptePasswordButton).IsEnabled(); }

    std::unique_ptr<TwoPanesForm> form;
};

TEST_F(ComptePrefsPanes, ANewPasswordIsTypedTwiceAndStoredHashedAtTheSave)
{
    Open();
    EXPECT_FALSE(BoxTicked());
    EXPECT_FALSE(ButtonEnabled());
    // Nothing has changed yet, so there is nothing to save.
    EXPECT_FALSE(OKEnabled());

    // An empty password twice: nothing to protect with.
    ClickPasswordBox({"", ""});
    EXPECT_EQ(Messages(), (std::vector<std::string>{ListText(378, 5), ListText(378, 6), ListText(378, 9)}));
    // The box is unticked again by the pane itself: a box left on would announce a protection that
    // does not exist.
    EXPECT_FALSE(BoxTicked());
    // Two texts that differ.
    ClickPasswordBox({"un", "deux"});
    // Only the last message is compared, since the two prompts before it are those already checked
    // above.
    EXPECT_EQ(Messages().back(), ListText(378, 7));
    EXPECT_FALSE(BoxTicked());
    // The same text twice, in other letters: kept in memory until OK.
    ClickPasswordBox({"\x83t\x8E", "ETE"});  // "Été"
    EXPECT_EQ(Messages(), (std::vector<std::string>{ListText(378, 5), ListText(378, 6), ListText(378, 8)}));
    // The two entries differ in case and accents and are still taken as the same password.
    EXPECT_TRUE(BoxTicked());
    EXPECT_TRUE(ButtonEnabled());
    // The account is untouched until DoOK(): the new password waits in the pane, which is why OK
    // becomes available.
    EXPECT_FALSE(compte->HasPassword());
    EXPECT_TRUE(OKEnabled());
    form->DoOK();
    EXPECT_TRUE(compte->HasPassword());
    EXPECT_TRUE(compte->VerifyPassword(PStr("ete").bytes));
    // Checked in capitals with accents and, just above, in small letters without them, so the
    // stored form must not depend on how the password is typed.
    EXPECT_TRUE(compte->VerifyPassword(PStr("\x83T\x83").bytes));
    EXPECT_FALSE(compte->VerifyPassword(PStr("hiver").bytes));
    unsigned char stored[256] = {0};
    CPCryptStringVersion version{};
    ASSERT_TRUE(compte->GetStoredPassword(stored, &version));
    // What the account keeps is the hashed form, not the text typed.
    EXPECT_TRUE(CPIsHashedPassword(stored));
}

TEST_F(ComptePrefsPanes, RemovingProtectionAsksTheCurrentPassword)
{
    // Set on the account before the form opens, so the box and the button start in their protected
    // state.
    compte->SetPassword(true, PStr("secret").bytes);
    Open();
    EXPECT_TRUE(BoxTicked());
    EXPECT_TRUE(ButtonEnabled());

    // Cancelled, then wrong: the box comes back on.
    for (std::vector<std::string> typed : {std::vector<std::string>{}, std::vector<std::string>{"faux"}}) {
        ClickPasswordBox(typed);
        EXPECT_EQ(Messages(), (std::vector<std::string>{ListText(378, 4), "Mot de passe incorrect !"}));
        EXPECT_TRUE(BoxTicked());
    }
    // Both refused attempts leave the pane as it was loaded, so there is still no change to save.
    EXPECT_FALSE(OKEnabled());

    // The right one, in capitals: no more protection once saved.
    ClickPasswordBox({"SECRET"});
    EXPECT_EQ(Messages(), (std::vector<std::string>{ListText(378, 4), ListText(378, 9)}));
    EXPECT_FALSE(BoxTicked());
    EXPECT_FALSE(ButtonEnabled());
    // Unticking the box removes nothing by itself; the protection goes with the save below.
    EXPECT_TRUE(compte->HasPassword());
    form->DoOK();
    EXPECT_FALSE(compte->HasPassword());
}

TEST_F(ComptePrefsPanes, ANewPasswordIsSavedWhenTheBoxEndsAsItStarted)
{
    compte->SetPassword(true, PStr("secret").bytes);
    Open();
    // The first click gives the current password and unticks the box, so the second is a fresh
    // tick, which asks for a new password twice.
    ClickPasswordBox({"secret"});
    ClickPasswordBox({"nouveau", "nouveau"});
    EXPECT_TRUE(BoxTicked());
    // The box is ticked as it was at the start, so comparing its state alone would find no change.
    // The new password has to count as one by itself.
    EXPECT_TRUE(OKEnabled());
    form->DoOK();
    EXPECT_TRUE(compte->VerifyPassword(PStr("nouveau").bytes));
    EXPECT_FALSE(compte->VerifyPassword(PStr("secret").bytes));

    // "Mot de passe..." does not ask the current one.
    form = nullptr;
    // Opening again also empties the list of messages, so the comparison below sees only those of
    // the button.
    Open();
    // Queued by hand because ClickPasswordBox() would click the box, and this step is about the
    // button next to it.
    dialogs.passwords = {"autre", "autre"};
    ItemOf<CPFormViewButton>(form->Compte(), kORVComptePasswordButton).Push();
    EXPECT_EQ(Messages(), (std::vector<std::string>{ListText(378, 5), ListText(378, 6), ListText(378, 8)}));
    EXPECT_TRUE(OKEnabled());
    form->DoOK();
    EXPECT_TRUE(compte->VerifyPassword(PStr("autre").bytes));

    // Other settings saved alone keep the stored password.
    form = nullptr;
    Open();
    // The change concerns the securities box only. A save that handed over the pane's empty
    // password here would lose "autre".
    ItemOf<CPFormViewCheckBox>(form->Compte(), kORVCompteTitres).Click();
    form->DoOK();
    EXPECT_TRUE(compte->VerifyPassword(PStr("autre").bytes));
}

TEST_F(ComptePrefsPanes, TheRIBIsCheckedAndItsDigitsGroupedAsTyped)
{
    Open();
    ORVComptePrefsCompteFormView& pane = form->Compte();
    // With all four parts empty there is nothing to judge, so no verdict is shown, rather than an
    // error.
    EXPECT_EQ(Shown(pane, kORVCompteRIBCheck), "");
    EXPECT_EQ(Shown(pane, kORVCompteIBAN), "");

    Type(pane, kORVCompteEtablissement, "1");
    // One part filled in is enough to start the check, and an incomplete RIB counts as incorrect.
    EXPECT_EQ(Shown(pane, kORVCompteRIBCheck), "RIB incorrect !");
    Type(pane, kORVCompteEtablissement, "12345");
    // The digits are run together and cut into groups of four, whichever field they come from:
    // five digits give one full group and a rest of one.
    EXPECT_EQ(Shown(pane, kORVCompteIBAN), "1234 5");
    Type(pane, kORVCompteEtablissement, "");
    EXPECT_EQ(Shown(pane, kORVCompteRIBCheck), "");

    // A RIB whose key is right, then the one of the grouping.
    Type(pane, kORVCompteEtablissement, "30002");
    Type(pane, kORVCompteGuichet, "00550");
    Type(pane, kORVCompteNumero, "00001578459");
    Type(pane, kORVCompteCle, "02");
    // The key is 97 less the remainder by 97 of 89 x bank + 15 x branch + 3 x account. Here
    // 2670178 + 8250 + 4735377 = 7413805, whose remainder is 95, and 97 - 95 = 2, the key typed as
    // "02".
    EXPECT_EQ(Shown(pane, kORVCompteRIBCheck), "RIB correct !");

    Type(pane, kORVCompteEtablissement, "11111");
    Type(pane, kORVCompteGuichet, "22222");
    Type(pane, kORVCompteNumero, "33333333333");
    Type(pane, kORVCompteCle, "44");
    // Groups run across the fields: the fifth 1 of the bank opens the second group. The 23 digits
    // give five groups of four and a last one of three.
    EXPECT_EQ(Shown(pane, kORVCompteIBAN), "1111 1222 2233 3333 3333 344");
    // The remainder is 6 for these digits, so the right key would be 91, not 44.
    EXPECT_EQ(Shown(pane, kORVCompteRIBCheck), "RIB incorrect !");
    Type(pane, kORVComptePrefixIBAN, "AB12");
    Type(pane, kORVCompteBIC, "ABCDEFGH");
    ItemOf<CPFormViewButton>(pane, kORVCompteCopyRIB).Push();
    // The RIB is copied field by field and the IBAN in groups of four, with the prefix as a group
    // of its own in front. Lines are separated by a carriage return, with none after the last.
    EXPECT_EQ(ClipboardText(), "RIB : 11111 22222 33333333333 44\rIBAN : AB12 1111 1222 2233 3333 3333 344\r"
                           "BIC : ABCDEFGH");

    // A RIB failing its key is saved as typed.
    form->DoOK();
    ORVCompteBanqueInfos infos;
    compte->GetBanqueInfos(&infos);
    EXPECT_EQ(Bytes(infos.etablissement), "11111");
    EXPECT_EQ(Bytes(infos.numeroCompte), "33333333333");
    EXPECT_EQ(Bytes(infos.cleRIB), "44");
    EXPECT_EQ(Bytes(infos.prefixIBAN), "AB12");
    EXPECT_EQ(Bytes(infos.bic), "ABCDEFGH");

    // Edge cases of the grouping: nothing gives nothing, and a length that is an exact multiple of
    // four, as in "1234", leaves no space at the end.
    struct Grouping {
        const char* rib;
        const char* iban;
    } const groupings[] = {{"", ""}, {"1234", "1234"}, {"123456789", "1234 5678 9"}, {"1234567890", "1234 5678 90"}};
    for (const Grouping& g : groupings)
        EXPECT_EQ(ORVComptePrefsIBANText(g.rib), g.iban) << g.rib;
}

TEST_F(ComptePrefsPanes, TypesLoadAndSaveThroughTheirMenuItems)
{
    compte->type = 4;
    Open();
    auto& type = ItemOf<CPFormViewPopUpButton>(form->Compte(), kORVCompteType);
    // Menu positions are not the type numbers: type 4 is item 6, and item 2 is saved as type 5.
    // The pane has to translate both when loading and when saving.
    EXPECT_EQ(type.GetValue(), 6);
    EXPECT_EQ(type.GetMenuItemText(6), "Patrimoine");
    type.Choose(2);  // "Caisse"
    CompteMessages messages;
    // Added after the menu choice, so only the messages of the save are gathered.
    compte->AddListener(&messages, true);
    form->DoOK();
    EXPECT_EQ(compte->type, 5);
    // The setters' messages in their order; the bank pane, unchanged, sends
    // nothing.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{18, 19, 1, 12, 26, 2}));
    // The listener is a local variable and the account outlives it, so it is taken off before the
    // test ends.
    compte->RemoveListener(&messages);
}

TEST_F(ComptePrefsPanes, DefaultsKeepTheBankAndAnInvalidLockDateRefusesOK)
{
    // Every setting starts away from its default, so each check after the save shows a real change
    // and not a value that was already there.
    compte->type = 3;
    compte->hasTitres = true;
    compte->SetCompteDevise(group->DeviseIdToCode(2));
    compte->reports = MontantSet(1, 2, 3);
    compte->SetPassword(true, PStr("secret").bytes);
    compte->SetGenerateOpAuto(false);
    compte->hasNoPiece = false;
    compte->lockDate = CPGetDate(1, 1, 2024);
    ORVCompteBanqueInfos infos;
    SetPascal(infos.banque, "Banque X");
    SetPascal(infos.etablissement, "30002");
    SetPascal(infos.noEmetteur, "123456");
    SetPascal(infos.contacts[1].Name, "Durand");
    compte->SetBanqueInfos(infos);

    Open();
    // Only the account pane is reset. The bank pane is left as loaded, which is what separates the
    // fields cleared from those kept below.
    form->Compte().LoadDefault();
    Type(form->Compte(), kORVCompteLockDate, "45/45/45");
    // "45/45/45" is no date, and one invalid field is enough to refuse OK for the whole form.
    EXPECT_FALSE(OKEnabled());
    // An empty lock date is valid and means none; it is saved as 0.
    Type(form->Compte(), kORVCompteLockDate, "");
    EXPECT_TRUE(OKEnabled());
    form->DoOK();
    EXPECT_EQ(compte->type, 1);
    EXPECT_FALSE(compte->hasTitres);
    EXPECT_EQ(compte->GetCompteDevise(), group->DeviseIdToCode(1));
    const double reports[] = {compte->reports.pointe, compte->reports.engage, compte->reports.prevu};
    for (double report : reports)
        EXPECT_EQ(report, 0.0);
    // No answer was queued for a prompt: the defaults remove the protection without the current
    // password being typed.
    EXPECT_FALSE(compte->HasPassword());
    EXPECT_TRUE(compte->GetGenerateOpAuto());
    EXPECT_TRUE(compte->hasNoPiece);
    EXPECT_EQ(compte->lockDate, 0u);
    ORVCompteBanqueInfos stored;
    compte->GetBanqueInfos(&stored);
    // The bank record is shared by the two panes. The RIB and the issuer number are cleared as
    // fields of the account pane, while the bank's name and contacts belong to the other pane and
    // stay.
    EXPECT_EQ(Bytes(stored.etablissement), "");
    EXPECT_EQ(Bytes(stored.noEmetteur), "");
    EXPECT_EQ(Bytes(stored.banque), "Banque X");
    EXPECT_EQ(Bytes(stored.contacts[1].Name), "Durand");
}

TEST_F(ComptePrefsPanes, TheBankRecordIsStoredOnceWithItsContactsAndTheAccountPanesRIB)
{
    ORVCompteBanqueInfos infos;
    SetPascal(infos.contacts[0].Name, "Martin");
    SetPascal(infos.contacts[1].Phone, "0102030405");
    SetPascal(infos.oldCB1, "4970");
    compte->SetBanqueInfos(infos);
    // The record set up above counted as a write, so the count starts again before the form is
    // used.
    compte->banqueWrites = 0;

    Open();
    ORVComptePrefsBanqueFormView& banque = form->Banque();
    // Contacts are indexed from 0, so 2 is the third one, which is still empty in the record.
    ORVComptePrefsBanqueContactFormView& third = *banque.GetContact(2)->GetTemplateSubForm();
    Type(third, kORVContactPhone, "0600000000");
    CompteMessages messages;
    compte->AddListener(&messages, true);
    form->DoOK();
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{2});
    // The contact lies in a form inside the bank pane but is saved with the pane's own record, in
    // one write rather than one per contact.
    EXPECT_EQ(compte->banqueWrites, 1);
    ORVCompteBanqueInfos stored;
    compte->GetBanqueInfos(&stored);
    EXPECT_EQ(Bytes(stored.contacts[2].Phone), "0600000000");
    EXPECT_EQ(Bytes(stored.contacts[0].Name), "Martin");
    EXPECT_EQ(Bytes(stored.contacts[1].Phone), "0102030405");
    // This test types nothing in that field, so it shows that the save keeps the rest of the
    // stored record instead of starting from an empty one.
    EXPECT_EQ(Bytes(stored.oldCB1), "4970");
    compte->RemoveListener(&messages);

    // The RIB on the account pane and the address on the bank pane, saved
    // together: both stay. Texts longer than their fields are cut.
    form = nullptr;
    Open();
    Type(form->Compte(), kORVCompteEtablissement, "30002");
    Type(form->Banque(), kORVBanqueAdresse, "1 rue Y");
    Type(form->Banque(), kORVBanqueVille, std::string(40, 'V'));
    Type(form->Banque(), kORVBanqueName, std::string(60, 'B'));
    Type(*form->Banque().GetContact(0)->GetTemplateSubForm(), kORVContactFunction, std::string(45, 'F'));
    form->DoOK();
    // Both panes wrote to the same record in this save. Each must leave the other's fields alone,
    // or the later one would bring back the old RIB or address.
    compte->GetBanqueInfos(&stored);
    EXPECT_EQ(Bytes(stored.etablissement), "30002");
    EXPECT_EQ(Bytes(stored.adresse), "1 rue Y");
    // Typed longer than the record allows: 40 letters are cut to 30 here, 60 to 50 for the bank's
    // name and 45 to 40 for the contact's function.
    EXPECT_EQ(Bytes(stored.ville), std::string(30, 'V'));
    EXPECT_EQ(Bytes(stored.banque), std::string(50, 'B'));
    EXPECT_EQ(Bytes(stored.contacts[0].Function), std::string(40, 'F'));
    EXPECT_EQ(Bytes(stored.contacts[0].Name), "Martin");
}

TEST_F(ComptePrefsPanes, TheBankCopiesItsAddressAndDefaultsToAnEmptyRecord)
{
    ORVCompteBanqueInfos infos;
    SetPascal(infos.banque, "Banque X");
    SetPascal(infos.adresse, "1 rue Y");
    SetPascal(infos.cp, "75001");
    SetPascal(infos.ville, "Paris");
    SetPascal(infos.etablissement, "30002");
    SetPascal(infos.contacts[0].Name, "Martin");
    compte->SetBanqueInfos(infos);
    Open();
    ItemOf<CPFormViewButton>(form->Banque(), kORVBanqueCopy).Push();
    // The postcode and town share a line with a space between them. Unlike the copy of the RIB,
    // the text ends with a carriage return.
    EXPECT_EQ(ClipboardText(), "Banque X\r1 rue Y\r75001 Paris\r");

    // Only the bank pane is reset, the reverse of the test on the account's defaults.
    form->Banque().LoadDefault();
    EXPECT_EQ(ItemOf<CPFormViewTextField>(form->Banque(), kORVBanqueName).GetText(), "");
    form->DoOK();
    ORVCompteBanqueInfos stored;
    compte->GetBanqueInfos(&stored);
    EXPECT_EQ(Bytes(stored.banque), "");
    EXPECT_EQ(Bytes(stored.ville), "");
    EXPECT_EQ(Bytes(stored.contacts[0].Name), "");
    // The RIB lives in the same record but is edited on the account pane, so clearing the bank
    // must not take it away.
    EXPECT_EQ(Bytes(stored.etablissement), "30002");
}

TEST_F(ComptePrefsPanes, TheContactsAreTabsOrBoxesStackedWithoutOverlap)
{
    ORVComptePrefsBanqueWithTabsFormView tabbed(*compte, nullptr, nullptr, 1, 0, 0, -1, -1, 12, nullptr);
    CPFormViewTab* tab = tabbed.GetContactsTab();
    ASSERT_NE(tab, nullptr);
    auto* host = dynamic_cast<CPRecordingTabViewHost*>(CPRecordingHostOf(*tab));
    ASSERT_NE(host, nullptr);
    // Tabs are numbered from 1, and the number in the title is the position of the tab.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(tab->GetTabItemIndex(n), n);
        EXPECT_EQ(host->TabItemTitle(n), "Contact " + std::to_string(n));
    }

    ORVComptePrefsBanqueFlatFormView flat(*compte, nullptr, nullptr, 1, 0, 0, -1, -1, 12, nullptr);
    // A null tab is how the flat layout shows that its contacts are in boxes.
    EXPECT_EQ(flat.GetContactsTab(), nullptr);
    CPFormViewItem* previous = nullptr;
    // The three boxes have consecutive ids, so the loop goes from one contact to the next by
    // adding 1.
    for (unsigned int id = kORVBanqueContactBox1; id < kORVBanqueContactBox1 + 3; ++id) {
        auto* box = dynamic_cast<CPFormViewBox*>(flat.GetItemByID(id));
        ASSERT_NE(box, nullptr) << id;
        // A height above 60 shows that the box has grown around its contact; a flattened box would
        // pass the overlap check without showing anything.
        EXPECT_GT(box->GetBottom() - box->GetTop(), 60) << id;
        // The first box has none above it to be compared with.
        if (previous) {
            EXPECT_GE(box->GetTop(), previous->GetBottom()) << id;
        }
        previous = box;
    }
}

}  // namespace
