// The account's preferences dialog over an account in memory, opened as the
// account opens it: the tab of each pane id, the remembered pane, what OK,
// "Annuler" and "Par défaut" store, and the identity, list defaults,
// internet and schedule panes; the window variant's tab fitting and the
// flat form's boxes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/settings/ORVComptePrefsCompteFormView.h"
#include "app/account/settings/ORVComptePrefsPanes.h"
#include "app/account/settings/ORVComptePrefsTabFormView.h"
#include "framework/core/CPBridge.h"
#include "tests/app/account/settings/ComptePrefsTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// Opens the dialog as the program's services do, keeping it at hand.
class KeptDialogServices : public RecordingCompteServices {
public:
    void EditComptePrefs(ORVCompte& compte, short* pane, void* data) override
    {
        // The raw pointer is this fixture's only hold on the dialog. It is simply overwritten, so
        // a dialog still at hand must be ended before the next one opens.
        last = new ORVComptePrefsTabFormDialog(compte, pane, data);
    }
    ORVComptePrefsTabFormDialog* last = nullptr;
};

// Tab numbers count from 1 in the order the titles are shown. They are not the pane ids the
// account remembers: tab 1 goes with pane 2, and tab 4 with pane 13.
constexpr short kCompteTab = 1;
constexpr short kBanqueTab = 2;
constexpr short kIdentityTab = 3;
constexpr short kListeTab = 4;
constexpr short kInternetTab = 5;
constexpr short kEcheancierTab = 6;

// A test runs in rounds: Open() brings the dialog up through the account, the helpers read or
// change its form, and End() sends the closing command. Form(), SelectedTab(), PaneOf() and
// Enabled() all go through services->last, so they may be used only between Open() and End().
class ComptePrefsDialog : public ComptePrefsFixture {
protected:
    void SetUp() override
    {
        ComptePrefsFixture::SetUp();
        services = std::make_unique<KeptDialogServices>();
    }
    void TearDown() override
    {
        // Deletes the dialog of a test that stopped before End(); after End() the pointer is null
        // and the delete does nothing. The dialog goes first because it was built on the account,
        // which the base fixture looks after.
        delete services->last;
        services.reset();
        ComptePrefsFixture::TearDown();
    }

    ORVComptePrefsTabFormDialog& Open()
    {
        // Goes through the account rather than building the dialog here, so the pane pointer the
        // dialog receives is the one the account passes to its services.
        compte->EditParametres(nullptr);
        EXPECT_NE(services->last, nullptr);
        return *services->last;
    }
    void End(unsigned long command)
    {
        ORVComptePrefsTabFormDialog* dialog = services->last;
        // Let go of before the command runs: OK and "Annuler" end the dialog, and TearDown must
        // not delete it a second time. A command that leaves the dialog open, such as "Par
        // défaut", is therefore sent straight to services->last instead.
        services->last = nullptr;
        dialog->DoCommand(command);
    }
    ORVComptePrefsTabForDialogFormView& Form() { return *services->last->GetForm(); }
    short SelectedTab() { return static_cast<short>(Form().GetTab()->GetSelectedTabItem()); }
    template <class Pane>
    Pane& PaneOf(short tab)
    {
        // Pane must be the class of the form held by that tab, or one of its bases, because the
        // result of the cast is used directly. The tab need not be the selected one.
        return *dynamic_cast<Pane*>(Form().GetTabSubForm(tab)->GetSubForm());
    }
    bool Enabled(unsigned long command)
    {
        bool enabled = false;
        bool mark = false;
        // Both flags are filled by the call, but only the enabled state matters to these tests.
        services->last->GetCommandState(command, &enabled, &mark);
        return enabled;
    }

    std::unique_ptr<KeptDialogServices> services;
};

TEST_F(ComptePrefsDialog, TheDialogOpensOnTheRememberedPaneAndKeepsTheOneShownAtOK)
{
    ORVComptePrefsTabFormDialog& dialog = Open();
    unsigned char title[256] = {0};
    dialog.GetWindow()->GetName(title);
    EXPECT_EQ(CPPStringToUtf8(title), "Préférences de Courant");
    EXPECT_EQ(SelectedTab(), kCompteTab);
    auto* host = dynamic_cast<CPRecordingTabViewHost*>(CPRecordingHostOf(*Form().GetTab()));
    ASSERT_NE(host, nullptr);
    const std::vector<std::string> titles = {"Compte", "Banque", "Identité", "Liste", "Relevé Internet", "Echéancier"};
    // Tabs count from 1 and the vector from 0, so tab 1 is compared with titles[0].
    for (short tab = 1; tab <= 6; ++tab)
        EXPECT_EQ(CPPStringToUtf8(PStr(host->TabItemTitle(tab)).bytes), titles[static_cast<std::size_t>(tab - 1)]);
    // Nothing has been edited yet, so OK has nothing to save, while cancelling and asking for the
    // defaults are possible from the start.
    EXPECT_FALSE(Enabled(kCPFormOKCommand));
    EXPECT_TRUE(Enabled(kCPFormCancelCommand));
    EXPECT_TRUE(Enabled(kCPFormDefaultCommand));
    End(kCPFormCancelCommand);

    // Each tab with the pane id stored when OK is given on it. The ids follow no order, so the
    // pairs are spelled out: "Identité" is tab 3 but pane 1.
    struct Case {
        short tab;
        short pane;
    } const cases[] = {{1, 2}, {2, 3}, {3, 1}, {4, 13}, {5, 14}, {6, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Open();
        Form().GetTab()->SelectTabItem(c.tab);
        // No field was touched, so the pane id is the only thing this OK has to store.
        End(kCPFormOKCommand);
        EXPECT_EQ(compte->GetDefaultPrefsPane(), c.pane);
        // The second opening reads the id back the other way: pane 13, stored from tab 4, must
        // select tab 4 again.
        Open();
        EXPECT_EQ(SelectedTab(), c.tab);
        // "Annuler" keeps the pane id.
        Form().GetTab()->SelectTabItem(c.tab == 1 ? 2 : 1);
        // Another tab was selected just before, so a cancel that stored the tab on show would
        // change the id checked next.
        End(kCPFormCancelCommand);
        EXPECT_EQ(compte->GetDefaultPrefsPane(), c.pane);
    }
    // Panes without a tab open on "Compte".
    for (short pane : {4, 5, 7, 8, 15}) {
        // Set directly on the account, since no tab of the dialog stores these ids.
        compte->SetDefaultPrefsPane(pane);
        Open();
        EXPECT_EQ(SelectedTab(), kCompteTab) << pane;
        End(kCPFormCancelCommand);
    }
    // Covers the whole test, including the six OKs in the loop: changing tabs and remembering the
    // pane must not write the bank, address or schedule records.
    EXPECT_EQ(compte->banqueWrites + compte->addressWrites + compte->echeancierWrites, 0);
}

TEST_F(ComptePrefsDialog, OKStoresOnlyThePaneChangedAndDefaultsThenCancelStoreNothing)
{
    Open();
    Type(PaneOf<ORVComptePrefsIdentityFormView>(kIdentityTab), kORVIdentityVille, "Lyon");
    CompteMessages messages;
    // Listening starts after the typing, so the codes gathered are those of the save. The single
    // code 3 then shows that the other five panes sent nothing.
    compte->AddListener(&messages, true);
    End(kCPFormOKCommand);
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{3});
    EXPECT_EQ(compte->addressWrites, 1);
    // The listener is a local of the test while the account lives until TearDown, so it has to be
    // removed before the test returns.
    compte->RemoveListener(&messages);

    Open();
    // Sent without End() because the dialog stays open after "Par défaut"; the cancel further down
    // is what closes it.
    services->last->DoCommand(kCPFormDefaultCommand);
    EXPECT_TRUE(Enabled(kCPFormOKCommand));
    compte->AddListener(&messages, true);
    messages.codes.clear();
    End(kCPFormCancelCommand);
    EXPECT_TRUE(messages.codes.empty());
    ORVUserAddress address;
    compte->GetUserAddress(&address);
    // The town saved by the first half is still there: the defaults had only reached the items on
    // screen.
    EXPECT_EQ(Bytes(address.town), "Lyon");
    compte->RemoveListener(&messages);
}

TEST_F(ComptePrefsDialog, TheIdentityExchangesTheAddressWithTheGroup)
{
    // The account and the group get different company numbers, so that each copy shows whose
    // numbers were kept.
    ORVUserAddress own;
    SetPascal(own.lastName, "Compte");
    SetPascal(own.siren, "111111111");
    SetPascal(own.codeAPE, "1111Z");
    compte->SetUserAddress(own);
    ORVUserAddress groupAddress;
    SetPascal(groupAddress.lastName, "Groupe");
    SetPascal(groupAddress.town, "Paris");
    SetPascal(groupAddress.email, "groupe@exemple.fr");
    SetPascal(groupAddress.siren, "999999999");
    SetPascal(groupAddress.etablissement, "99999");
    group->SetUserAddress(groupAddress);
    // The address set above counts as a write too, so the counter restarts here to count only what
    // the dialog stores.
    compte->addressWrites = 0;

    // From the group, then cancelled: nothing stored.
    Open();
    auto* identity = &PaneOf<ORVComptePrefsIdentityFormView>(kIdentityTab);
    ItemOf<CPFormViewButton>(*identity, kORVIdentityFromGroup).Push();
    // Field 1 holds the last name. The group's value is already on screen at this point, although
    // the account has not been written.
    EXPECT_EQ(identity->GetField(1)->GetText(), "Groupe");
    End(kCPFormCancelCommand);
    ORVUserAddress stored;
    compte->GetUserAddress(&stored);
    EXPECT_EQ(Bytes(stored.lastName), "Compte");
    EXPECT_EQ(compte->addressWrites, 0);

    // From the group, then OK: the group's fields, the account's numbers.
    Open();
    // The pane is looked up again after each Open(), since the earlier pointer belonged to a
    // dialog that has been ended.
    identity = &PaneOf<ORVComptePrefsIdentityFormView>(kIdentityTab);
    ItemOf<CPFormViewButton>(*identity, kORVIdentityFromGroup).Push();
    identity->GetField(3)->EnterText(PStr(std::string(40, 'C')).bytes);  // trade name
    identity->GetField(11)->EnterText(PStr(std::string(63, 'e')).bytes);
    End(kCPFormOKCommand);
    compte->GetUserAddress(&stored);
    EXPECT_EQ(Bytes(stored.lastName), "Groupe");
    EXPECT_EQ(Bytes(stored.town), "Paris");
    // The 40 letters typed are cut to the 31 the company field holds, and the 63 of the e-mail
    // below to 62, rather than running past the record.
    EXPECT_EQ(Bytes(stored.company), std::string(31, 'C'));
    EXPECT_EQ(Bytes(stored.email), std::string(62, 'e'));
    // The group has 999999999 here, so this value can only be the account's own: the copy leaves
    // the company number out.
    EXPECT_EQ(Bytes(stored.siren), "111111111");
    EXPECT_EQ(Bytes(stored.codeAPE), "1111Z");

    // To the group, at once: the group keeps its own numbers.
    Open();
    identity = &PaneOf<ORVComptePrefsIdentityFormView>(kIdentityTab);
    identity->GetField(1)->EnterText(PStr("Durand").bytes);
    ItemOf<CPFormViewButton>(*identity, kORVIdentityToGroup).Push();
    // Cancelled on purpose: the button has already stored the address, so closing this way must
    // not take it back.
    End(kCPFormCancelCommand);
    ORVUserAddress groupNow;
    group->GetUserAddress(&groupNow);
    EXPECT_EQ(Bytes(groupNow.lastName), "Durand");
    // The trade name the account saved in the previous step reaches the group with the rest of the
    // pane, not just the name typed now.
    EXPECT_EQ(Bytes(groupNow.company), std::string(31, 'C'));
    EXPECT_EQ(Bytes(groupNow.siren), "999999999");
    EXPECT_EQ(Bytes(groupNow.etablissement), "99999");
    compte->GetUserAddress(&stored);
    // The same push also stored the pane in the account, which is why "Durand" is here in spite of
    // the cancel.
    EXPECT_EQ(Bytes(stored.lastName), "Durand");
    EXPECT_EQ(Bytes(stored.siren), "111111111");
}

TEST_F(ComptePrefsDialog, TheListPaneShowsAndStoresTheMonthRuleAndStatus)
{
    ORVCompteDefaultValues values;
    // Month 0 is not among the values the menu gives back: it is shown as "Mois courant", which
    // reads as -2.
    values.mois = 0;
    values.status = kOpPointee;
    compte->SetDefaultValues(values);
    ORVCompteListPrefs prefs;
    prefs.saisieRapide = 0;
    prefs.printTotaux = 1;
    prefs.rupture1 = 1;
    compte->SetPrefs(prefs);

    Open();
    auto& liste = PaneOf<ORVComptePrefsListeFormView>(kListeTab);
    auto& mois = ItemOf<ORVComptePrefsListeMonthPopUpButton>(liste, kORVListeMois);
    auto& status = ItemOf<CPFormViewPopUpButton>(liste, kORVListeStatus);
    // The qualified call skips the month rule and returns the raw menu position, which
    // GetMenuItemText needs. The plain GetValue() on the next line returns the month value to
    // store.
    EXPECT_EQ(mois.GetMenuItemText(static_cast<short>(mois.CPPopUpButton::GetValue())), "Mois courant");
    EXPECT_EQ(mois.GetValue(), -2);
    EXPECT_EQ(status.GetMenuItemText(static_cast<short>(status.GetValue())), "poinT\x8E");
    // Menu positions and the values they stand for. The months start at item 4, which gives 1, and
    // end at item 15, which gives 12; the items before them give negative rules, item 1 giving -3
    // and item 3 giving -1.
    struct Choice {
        short item;
        short stored;
    } const choices[] = {{15, 12}, {1, -3}, {3, -1}, {4, 1}};
    // The user picks a menu item, which the month rule translates.
    auto pick = [&mois](short item) {
        // The base setter places the raw item, as a click would. HandleMenuChanged() then has to
        // run for the button to take the new choice into account.
        mois.CPFormViewPopUpButton::SetValue(item);
        mois.HandleMenuChanged();
    };
    for (const Choice& c : choices) {
        pick(c.item);
        EXPECT_EQ(mois.GetValue(), c.stored) << c.item;
    }
    // The loop ended on item 4, so December is picked again to be the month that OK saves.
    pick(15);  // "Décembre"
    status.Choose(1);  // "Prévu"
    End(kCPFormOKCommand);
    compte->GetDefaultValues(&values);
    EXPECT_EQ(values.mois, 12);
    // The status menu counts from 1 and the stored status from 0, so its first item is saved as 0.
    EXPECT_EQ(values.status, 0);

    // The defaults, then OK; the printing options stay as shown.
    Open();
    services->last->DoCommand(kCPFormDefaultCommand);
    End(kCPFormOKCommand);
    compte->GetDefaultValues(&values);
    EXPECT_EQ(values.debCred, kMontantDebit);
    EXPECT_EQ(values.status, kOpEngagee);
    EXPECT_EQ(values.mois, -2);
    EXPECT_EQ(values.categorie, 0);
    EXPECT_EQ(values.mode, 0);
    compte->GetPrefs(&prefs);
    EXPECT_TRUE(prefs.saisieRapide);
    EXPECT_TRUE(prefs.dateParDefautPassee);
    EXPECT_FALSE(prefs.controleDatePointage);
    // Both printing options were set to 1 at the start. The defaults change the entry options
    // beside them in the same record but leave these two alone.
    EXPECT_TRUE(prefs.printTotaux);
    EXPECT_TRUE(prefs.rupture1);
}

TEST_F(ComptePrefsDialog, TheInternetPaneKeepsTheSiteAndItsPasswordUnlessDefaulted)
{
    compte->file = CPFileSpec(root / "Courant.cpt");
    ORVComptePointagePrefs web;
    SetPascal(web.url, "https://banque.example");
    SetPascal(web.login, "moi");
    SetPascal(web.script, "script");
    SetPascal(web.params[0], "param");
    SetPascal(web.password, "motdepasse");
    // Marks the password as given in clear. The stored form may differ, so it is later read back
    // with the version stored beside it.
    web.crypt = kCPCryptPlain;
    compte->SetPrefs(web);
    // The values are chosen opposite to what the saves should leave, so each one has to change:
    // pending amounts off, American dates on, the balance question off and a date set.
    ORVCompteInternetPrefs import;
    import.showPrevu = 0;
    import.americanDates = 1;
    import.askImportSolde = 0;
    import.importDate = CPGetDate(1, 3, 2024);
    compte->SetPrefs(import);

    // Any save brings the pending amounts back; the password stays.
    Open();
    auto* internet = &PaneOf<ORVComptePrefsInternetFormView>(kInternetTab);
    EXPECT_EQ(ItemOf<CPFormViewTextField>(*internet, kORVInternetURL).GetText(), "https://banque.example");
    // One unrelated box is enough of a change for the pane to be saved on OK.
    ItemOf<CPFormViewCheckBox>(*internet, kORVInternetDeleteFile).Click();
    End(kCPFormOKCommand);
    compte->GetPrefs(&import);
    EXPECT_TRUE(import.showPrevu);
    EXPECT_TRUE(import.deleteImportFile);
    ORVComptePointagePrefs stored;
    ASSERT_TRUE(compte->GetPrefs(&stored));
    unsigned char clear[256] = {0};
    CPUncryptString(stored.password, stored.crypt, clear);
    EXPECT_EQ(Bytes(clear), "motdepasse");
    EXPECT_EQ(Bytes(stored.script), "script");

    // The defaults: the manual balance on, the rest off, no date; the site
    // and identifier kept, the script, parameters and password gone.
    Open();
    internet = &PaneOf<ORVComptePrefsInternetFormView>(kInternetTab);
    services->last->DoCommand(kCPFormDefaultCommand);
    EXPECT_TRUE(ItemOf<CPFormViewCheckBox>(*internet, kORVInternetAskSolde).IsTicked());
    EXPECT_FALSE(ItemOf<CPFormViewCheckBox>(*internet, kORVInternetAmericanDates).IsTicked());
    // This box was ticked and saved in the first half, so finding it off is the work of the
    // defaults.
    EXPECT_FALSE(ItemOf<CPFormViewCheckBox>(*internet, kORVInternetDeleteFile).IsTicked());
    EXPECT_EQ(ItemOf<CPFormViewDateField>(*internet, kORVInternetDate).GetText(), "");
    EXPECT_EQ(ItemOf<CPFormViewTextField>(*internet, kORVInternetLogin).GetText(), "moi");
    End(kCPFormOKCommand);
    ASSERT_TRUE(compte->GetPrefs(&stored));
    EXPECT_EQ(Bytes(stored.url), "https://banque.example");
    EXPECT_EQ(Bytes(stored.login), "moi");
    EXPECT_EQ(Bytes(stored.script), "");
    EXPECT_EQ(Bytes(stored.params[0]), "");
    CPUncryptString(stored.password, stored.crypt, clear);
    EXPECT_EQ(Bytes(clear), "");
}

TEST_F(ComptePrefsDialog, TheSchedulePaneRefusesANegativeThresholdAndStoresItsDefaults)
{
    ORVCompteEcheancierPrefs alerts;
    alerts.hasSeuilOpNegatif = 0;
    alerts.seuilOpPositif = 50;
    compte->SetPrefs(alerts);
    // Setting the starting thresholds counted as a write; from here only the saves of the dialog
    // are counted.
    compte->echeancierWrites = 0;

    Open();
    auto& echeancier = PaneOf<ORVComptePrefsEcheancierFormView>(kEcheancierTab);
    // The id plus 1 is the text field of the threshold. An operation threshold must not be
    // negative, so "-5" blocks OK until it is replaced by "5".
    Type(echeancier, kORVEcheancierOpNegatif + 1, "-5");
    EXPECT_FALSE(Enabled(kCPFormOKCommand));
    Type(echeancier, kORVEcheancierOpNegatif + 1, "5");
    // A balance can be below zero, so the low balance threshold accepts -500 where the operation
    // threshold refused -5.
    Type(echeancier, kORVEcheancierSoldeNegatif + 1, "-500");
    EXPECT_TRUE(Enabled(kCPFormOKCommand));
    End(kCPFormOKCommand);
    compte->GetPrefs(&alerts);
    const double low = alerts.seuilSoldeNegatif;
    EXPECT_EQ(low, -500.0);

    Open();
    services->last->DoCommand(kCPFormDefaultCommand);
    End(kCPFormOKCommand);
    compte->GetPrefs(&alerts);
    // In the order negative operation, positive operation, low balance, high balance. The defaults
    // are thus 20 for both operations, and 0 and 1500 for the balance.
    const double thresholds[] = {alerts.seuilOpNegatif, alerts.seuilOpPositif, alerts.seuilSoldeNegatif,
                                 alerts.seuilSoldePositif};
    EXPECT_EQ(std::vector<double>(std::begin(thresholds), std::end(thresholds)),
              (std::vector<double>{20.0, 20.0, 0.0, 1500.0}));
    EXPECT_TRUE(alerts.hasSeuilOpNegatif && alerts.hasSeuilOpPositif && alerts.hasSeuilSoldeNegatif &&
                alerts.hasSeuilSoldePositif);
    // One write for the -500 save and one for the defaults; neither save wrote the record twice.
    EXPECT_EQ(compte->echeancierWrites, 2);

    // Already at the defaults: "Par défaut" changes nothing there.
    Open();
    services->last->DoCommand(kCPFormDefaultCommand);
    End(kCPFormOKCommand);
    EXPECT_EQ(compte->echeancierWrites, 2);
}

TEST_F(ComptePrefsDialog, TheWindowVariantFitsEachTabAndTheDialogKeepsOneSize)
{
    // Built directly on the account instead of through the services, as a form without the dialog
    // around it.
    ORVComptePrefsTabForWindowFormView form(*compte, nullptr, nullptr, 1, 0, 0, -1, -1, 14, nullptr);
    form.AdjustSize(true);
    form.BeginEdition();
    CPFormViewItem* save = form.GetNthItem(2);
    CPFormViewItem* defaults = form.GetNthItem(3);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(dynamic_cast<CPFormViewButton*>(save)->GetTitle(), "Enregistrer");
    // Starts at 2 because the form opens on tab 1. Each pass measures the tab and button before
    // the change and compares them with the new layout.
    for (short tab = 2; tab <= 6; ++tab) {
        SCOPED_TRACE(tab);
        const short tabBottom = form.GetTab()->GetBottom();
        const short buttonBottom = save->GetBottom();
        form.GetTab()->SelectTabItem(tab);
        Rect content;
        form.GetTab()->GetContainerFrame(&content);
        Rect pane;
        form.GetTabSubForm(tab)->GetPosition(&pane);
        EXPECT_EQ(content.bottom - content.top, pane.bottom - pane.top);
        // The button must move by exactly as much as the bottom edge of the tab, up or down, so
        // the gap between them stays the same from pane to pane.
        EXPECT_EQ(save->GetBottom() - buttonBottom, form.GetTab()->GetBottom() - tabBottom);
        EXPECT_EQ(save->GetTop(), defaults->GetTop());
    }

    // "Enregistrer" waits for a change and is disabled again once applied.
    bool enabled = true;
    bool mark = false;
    form.GetCommandState(kCPFormApplyCommand, &enabled, &mark);
    EXPECT_FALSE(enabled);
    // The loop left tab 6 selected, yet the account pane can still be changed, and its change
    // counts for the whole form.
    ItemOf<CPFormViewCheckBox>(*form.GetTabSubForm(kCompteTab)->GetSubForm(), kORVCompteTitres).Click();
    form.GetCommandState(kCPFormApplyCommand, &enabled, &mark);
    EXPECT_TRUE(enabled);
    form.DoCommand(kCPFormApplyCommand);
    EXPECT_TRUE(compte->hasTitres);
    form.GetCommandState(kCPFormApplyCommand, &enabled, &mark);
    EXPECT_FALSE(enabled);

    Open();
    // Measured once on the tab first shown; unlike the window above, the dialog must keep this
    // height for all six.
    const short bottom = Form().GetTab()->GetBottom();
    for (short tab = 1; tab <= 6; ++tab) {
        Form().GetTab()->SelectTabItem(tab);
        EXPECT_EQ(Form().GetTab()->GetBottom(), bottom) << tab;
    }
    End(kCPFormCancelCommand);
}

TEST_F(ComptePrefsDialog, TheFlatFormStacksTheSixPanesInBoxes)
{
    ORVComptePrefsFlatFormView form(*compte, nullptr, nullptr, 1, 0, 0, -1, -1, 12, nullptr);
    EXPECT_EQ(form.GetNbOfItems(), 6u);
    EXPECT_EQ(form.GetNbOfSubForms(), 6u);
    // Items count from 1, so the second box is the first with one above it. Boxes may touch but
    // not overlap.
    for (unsigned int box = 2; box <= 6; ++box)
        EXPECT_GE(form.GetNthItem(box)->GetTop(), form.GetNthItem(box - 1)->GetBottom()) << box;
}

}  // namespace
