// The business panes of the group settings over a group in memory, placed
// by the settings dialog through a pane factory as the program's: their
// defaults, what a save keeps and broadcasts, the refused counters, the
// VAT frequency; the web-shop pane's accounts, import message, key test
// and key kept in the keyring or refused with the keyring's reason.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/business/records/ORVProDownloadDIVU.h"
#include "app/group/assistants/ORVProUserPrefsPanes.h"
#include "app/group/assistants/ORVUserPrefsTabFormView.h"
#include "app/records/ORVLocalMenus.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPLocalMenus.h"
#include "system/Keyring.h"
#include "system/WebBrowser.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/KeyringTestSupport.h"
#include "tests/system/RecordingSystemDoubles.h"
#include "app/application/ORVDocumentInterfaces.h"

namespace {

// Tab numbers of the dialog, not the pane ids the factory receives: tab 5 carries pane 20, tab 6
// pane 19 and tab 9 pane 26.
constexpr short kProFacturesTab = 5;
constexpr short kProAchatsTab = 6;
constexpr short kProSiteMarchandTab = 9;

// The program's factory of the three panes.
class ProPanesFactory : public ORVUserPrefsPaneFactory {
public:
    // The caller owns the pane it gets. The group is passed by reference, so it must outlive the
    // pane.
    std::unique_ptr<CPFormView> MakePane(short paneID, ORVUserPreferences& group, CPWindow* window,
                                         CPPane* parentPane, unsigned int id, long left, long top, long width,
                                         long height, long resizing, CPFormView* parentForm) override
    {
        switch (paneID) {
            case 19:
                return std::make_unique<ORVUserPrefsAchatFormView>(group, window, parentPane, id, left, top, width,
                                                                   height, resizing, parentForm);
            case 20:
                return std::make_unique<ORVUserPrefsFacturesFormView>(group, window, parentPane, id, left, top, width,
                                                                      height, resizing, parentForm);
            case 26:
                return std::make_unique<ORVUserPrefsSiteMarchandFormView>(group, window, parentPane, id, left, top,
                                                                          width, height, resizing, parentForm);
            // Other ids get no pane from this factory, the VAT pane among them; its test builds
            // that one directly.
            default: return nullptr;
        }
    }
};

// Stands in for the program's dialog service, so that EditParametres hands the test a dialog it
// can drive.
class ProDialogOpener : public ORVUserPrefsDialogService {
public:
    void OpenUserPrefsTabFormDialog(ORVUserPreferences& group, short* pane, void* data) override
    {
        // A plain pointer: TearDown deletes the dialog if a test leaves it open, and End forgets
        // it before closing it.
        last = new ORVUserPrefsTabDialog(group, pane, data);
    }
    ORVUserPrefsTabDialog* last = nullptr;
};

// The web shop's download, answering `answer` and noting what it was given.
class RecordingDIVU : public ORVProDIVUService {
public:
    struct Call {
        std::string key;
        bool divu;
        bool keyTest;
    };
    bool DownloadDIVUData(ORVUserPreferences&, ORVUserSiteMarchandPrefs* settings, ORVUserFactures*,
                          bool keyTest) override
    {
        // The key is a Pascal string, its length in byte 0 and its characters from byte 1:
        // "CLE-TAPEE" is a 9 followed by nine characters. It is copied, so the call can be checked
        // after the settings have changed.
        calls.push_back({std::string(reinterpret_cast<const char*>(settings->divuKey + 1), settings->divuKey[0]),
                         settings->divu != 0, keyTest});
        return answer;
    }
    std::vector<Call> calls;
    bool answer = true;
};

// The group's 'USER' 15 and 16, with the record sent.
class ProPrefsMessages : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        // Other messages of the group are dropped, so the list of codes can be compared whole.
        if (message != kORVUserMessage || (code != 15 && code != 16))
            return;
        codes.push_back(code);
        // The cast holds for code 16 alone, which carries the invoice record; 15 comes from the
        // purchases. The record is copied so that the test can compare it later.
        if (code == 16)
            factures = *static_cast<ORVUserFacturesPrefs*>(data);
    }
    std::vector<unsigned int> codes;
    ORVUserFacturesPrefs factures;
};

// The items hand out their text in the application's encoding, while the expected texts are
// written in UTF-8. The converter reads a Pascal string, hence the buffer, which limits the text
// to 255 characters.
std::string Utf8Text(const std::string& macRoman)
{
    unsigned char text[256] = {0};
    SetPascal(text, macRoman);
    return CPPStringToUtf8(text);
}

// Comparing two records byte for byte also catches a change in a field the test does not name.
std::string RecordBytes(const void* record, std::size_t size)
{
    return std::string(static_cast<const char*>(record), size);
}

// Each Install or Set call returns what was there before. SetUp keeps it and TearDown puts it
// back, so these process-wide services do not leak into the next test.
class ProUserPrefsPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The panes take their texts and menus from these two sources, so they are in place before
        // any pane is made.
        ORVInstallApplicationStringTable();
        previousMenus = CPSetLocalMenuItemSource(gGetLocalMenuDefaultItem);
        // Keys go to a keyring in memory, so the tests never touch the user's own.
        previousKeyring = InstallKeyring(MakeMemoryKeyring());
        previousBrowser = InstallWebBrowser(std::make_unique<RecordingWebBrowser>(browsed));
        group = std::make_unique<MemoryGroup>(storage);
        // The file's path matters to the keyring test, which gives a second group the same one in
        // order to find the key again.
        group->groupFile = CPFileSpec(std::filesystem::temp_directory_path() / "Pro.soc");
        previousService = ORVSetUserPrefsDialogService(&opener);
        previousFactory = ORVSetUserPrefsPaneFactory(&factory);
        previousDIVU = ORVSetProDIVUService(&divu);
    }
    void TearDown() override
    {
        // A dialog left open by a failed test dies here, before the group it was opened on. After
        // End the pointer is null and this does nothing.
        delete opener.last;
        ORVSetProDIVUService(previousDIVU);
        ORVSetUserPrefsPaneFactory(previousFactory);
        ORVSetUserPrefsDialogService(previousService);
        // The group is destroyed while the keyring and browser of the test are still installed.
        group.reset();
        InstallWebBrowser(std::move(previousBrowser));
        InstallKeyring(std::move(previousKeyring));
        CPSetLocalMenuItemSource(previousMenus);
    }

    void Open()
    {
        // Goes the program's own way: the group calls the installed service, which is `opener`,
        // and that leaves the dialog in `last`.
        group->EditParametres(nullptr);
        // A failed ASSERT in a helper returns from the helper only; the test itself goes on.
        ASSERT_NE(opener.last, nullptr);
    }
    void End(unsigned long command)
    {
        ORVUserPrefsTabDialog* dialog = opener.last;
        // Forgotten before the command, since OK and Cancel both close the dialog: TearDown must
        // not delete it a second time.
        opener.last = nullptr;
        dialog->DoCommand(command);
    }
    ORVUserPrefsTabForDialogFormView& Form() { return *opener.last->GetForm(); }
    template <class Pane>
    Pane& PaneOf(short tab)
    {
        // The cast gives null when the tab carries another kind of pane, so `Pane` has to match
        // the tab number.
        return *dynamic_cast<Pane*>(Form().GetTabSubForm(tab)->GetSubForm());
    }
    template <class Item>
    static Item& ItemOf(CPFormView& pane, unsigned int id)
    {
        // The first item found under the id is the one used. The web-shop pane has ids shared by
        // several items, which is why its fixture searches by title or by order instead.
        return *dynamic_cast<Item*>(pane.GetItemByID(id));
    }
    static std::string TextOf(CPFormView& pane, unsigned int id)
    {
        return Utf8Text(ItemOf<CPFormViewTextField>(pane, id).GetText());
    }
    static void Type(CPFormView& pane, unsigned int id, const std::string& utf8)
    {
        unsigned char text[256] = {0};
        // Expected texts are UTF-8 and the field takes a Pascal string, so the text is converted
        // on the way in.
        ItemOf<CPFormViewTextField>(pane, id).EnterText(CPUtf8ToPString(utf8, text));
    }
    bool Enabled(unsigned long command)
    {
        // Both start false, so a command the dialog does not answer for counts as disabled.
        bool enabled = false;
        bool mark = false;
        opener.last->GetCommandState(command, &enabled, &mark);
        return enabled;
    }

    // Members are destroyed in reverse order: the storage outlives the group built on it.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    ProDialogOpener opener;
    ProPanesFactory factory;
    RecordingDIVU divu;
    std::vector<std::string> browsed;
    CPRecordingDialogs dialogs;
    // Declared after `dialogs`, so the scope ends before the recorder it refers to is destroyed.
    CPRecordingDialogs::Scope dialogsScope{dialogs};

private:
    ORVUserPrefsDialogService* previousService = nullptr;
    ORVUserPrefsPaneFactory* previousFactory = nullptr;
    ORVProDIVUService* previousDIVU = nullptr;
    std::unique_ptr<Keyring> previousKeyring;
    std::unique_ptr<WebBrowser> previousBrowser;
    CPLocalMenuItemSource previousMenus = nullptr;
};

// Also checks that the stored values are shown first; otherwise a pane that ignored the record
// would pass the default checks.
TEST_F(ProUserPrefsPanes, DefaultsShowTheNumberingTemplatesAndStoreNothing)
{
    ORVUserFacturesPrefs factures;
    // The literal is split on purpose: F, A and C are hexadecimal digits, and written in one piece
    // they would be read as part of the \x escape. The 3 is the Pascal length of "FAC".
    std::strcpy(reinterpret_cast<char*>(factures.formatNoFacture), "\x03" "FAC");
    // Away from the default of 1, so DoDefault has something to change.
    factures.nextNoFacture = 57;
    group->SetPrefs(factures);
    ORVUserAchatsPrefs achats;
    std::strcpy(reinterpret_cast<char*>(achats.format2), "\x02" "AC");
    group->SetPrefs(achats);
    // Read back from the group instead of reusing the local records, so both sides of the
    // comparison have come the same way.
    ORVUserFacturesPrefs facturesBefore;
    group->GetPrefs(&facturesBefore);
    ORVUserAchatsPrefs achatsBefore;
    group->GetPrefs(&achatsBefore);

    Open();
    auto& invoices = PaneOf<ORVUserPrefsFacturesFormView>(kProFacturesTab);
    EXPECT_EQ(TextOf(invoices, kORVFacturesFormatFacture), "FAC");
    EXPECT_EQ(TextOf(invoices, kORVFacturesNextFacture), "57");
    // Acts on the fields alone; OK would be needed to write them to the group.
    invoices.DoDefault();
    struct Shown {
        unsigned int id;
        const char* text;
    } const invoiceDefaults[] = {
        {kORVFacturesFormatDevis, "D«AA»«MM»«NNNN»"}, {kORVFacturesFormatBL, "BL«AA»«MM»«NNNN»"},
        {kORVFacturesFormatFacture, "F«AA»«MM»«NNNN»"}, {kORVFacturesNextFacture, "1"},
        {kORVFacturesLibelle1, "Libellé 1"}, {kORVFacturesLibelle2, "Libellé 2"},
        {kORVFacturesLibelle3, "Libellé 3"}, {kORVFacturesLibelle4, "Libellé 4"},
    };
    for (const Shown& shown : invoiceDefaults)
        EXPECT_EQ(TextOf(invoices, shown.id), shown.text) << shown.id;

    auto& purchases = PaneOf<ORVUserPrefsAchatFormView>(kProAchatsTab);
    EXPECT_EQ(TextOf(purchases, kORVAchatsFormat2), "AC");
    purchases.DoDefault();
    // Only the first format has a template: the "AC" stored in the second must be emptied, not
    // kept.
    const Shown purchaseDefaults[] = {
        {kORVAchatsFormat1, "A«AA»«MM»«NNNN»"}, {kORVAchatsFormat2, ""}, {kORVAchatsFormat3, ""},
        {kORVAchatsNext1, "1"}};
    for (const Shown& shown : purchaseDefaults)
        EXPECT_EQ(TextOf(purchases, shown.id), shown.text) << shown.id;

    // Shown only: the group's records stay until OK.
    ORVUserFacturesPrefs facturesAfter;
    // Read once with the dialog still open and again after Cancel, as either moment could write
    // the record.
    group->GetPrefs(&facturesAfter);
    ORVUserAchatsPrefs achatsAfter;
    group->GetPrefs(&achatsAfter);
    EXPECT_EQ(RecordBytes(&facturesAfter, sizeof facturesAfter), RecordBytes(&facturesBefore, sizeof facturesBefore));
    EXPECT_EQ(RecordBytes(&achatsAfter, sizeof achatsAfter), RecordBytes(&achatsBefore, sizeof achatsBefore));
    End(kCPFormCancelCommand);
    group->GetPrefs(&facturesAfter);
    EXPECT_EQ(RecordBytes(&facturesAfter, sizeof facturesAfter), RecordBytes(&facturesBefore, sizeof facturesBefore));
}

TEST_F(ProUserPrefsPanes, SavingTheInvoicesKeepsTheRecordsOtherFieldsAndBroadcasts)
{
    // Fields the pane does not show, each away from its default.
    ORVUserFacturesPrefs stored;
    stored.devise = 0x45555220;
    stored.classement1 = 3;
    stored.rupture2 = 1;
    stored.printFont = 4;
    stored.printSize = 9;
    stored.defaultCompte = 12;
    stored.oldDefaultPrevu = 0;
    stored.displayGroups = 0;
    stored.ascendant2 = 0;
    group->SetPrefs(stored);
    // Listening starts after SetPrefs above, so whatever that call broadcasts is not counted.
    ProPrefsMessages messages;
    group->AddListener(&messages, true);

    Open();
    auto& invoices = PaneOf<ORVUserPrefsFacturesFormView>(kProFacturesTab);
    Type(invoices, kORVFacturesFormatBL, "LIV«NNNN»");
    Type(invoices, kORVFacturesNextDevis, "42");
    // The box starts unticked, so one click must store 1 in createOpPrevuSiBL.
    ItemOf<CPFormViewCheckBox>(invoices, kORVFacturesOpPrevuSiBL).Click();
    // The edits above are what enable OK; a dialog without changes keeps it disabled, as the
    // web-shop tests show.
    ASSERT_TRUE(Enabled(kCPFormOKCommand));
    End(kCPFormOKCommand);

    // The expected record is the stored one with three fields changed: counter 42, the new
    // delivery format and the ticked box. A pane that built a fresh record would lose the devise,
    // the sorting and the print settings.
    ORVUserFacturesPrefs expected = stored;
    expected.nextNoDevis = 42;
    CPUtf8ToPString("LIV«NNNN»", expected.formatNoBL);
    expected.createOpPrevuSiBL = 1;
    ORVUserFacturesPrefs saved;
    group->GetPrefs(&saved);
    EXPECT_EQ(RecordBytes(&saved, sizeof saved), RecordBytes(&expected, sizeof expected));
    // Only the pane changed was saved: one 'USER' 16, with the record.
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{16});
    // The listener must receive the new record, not the one from before the save.
    EXPECT_EQ(RecordBytes(&messages.factures, sizeof saved), RecordBytes(&expected, sizeof expected));
    // The listener is a local and the group outlives the test body, so it has to be taken off
    // first.
    group->RemoveListener(&messages);
}

TEST_F(ProUserPrefsPanes, SavingThePurchasesStoresTheCountersAndBroadcasts)
{
    ProPrefsMessages messages;
    group->AddListener(&messages, true);
    Open();
    auto& purchases = PaneOf<ORVUserPrefsAchatFormView>(kProAchatsTab);
    // No purchase record was set beforehand, so the fields left alone hold their defaults.
    Type(purchases, kORVAchatsNext2, "9");
    Type(purchases, kORVAchatsFormat2, "B«NNNN»");
    End(kCPFormOKCommand);
    ORVUserAchatsPrefs saved;
    group->GetPrefs(&saved);
    // The cast reads the stored field as a plain number. next1 was not typed in, and still comes
    // out as its default of 1 beside the 9.
    EXPECT_EQ(std::int32_t(saved.next1), 1);
    EXPECT_EQ(std::int32_t(saved.next2), 9);
    EXPECT_EQ(CPPStringToUtf8(saved.format1), "A«AA»«MM»«NNNN»");
    EXPECT_EQ(CPPStringToUtf8(saved.format2), "B«NNNN»");
    // Code 15 alone: the invoice pane was not touched, so it neither saves nor broadcasts.
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{15});
    group->RemoveListener(&messages);
}

TEST_F(ProUserPrefsPanes, ACounterNotAboveZeroMakesTheFormInvalid)
{
    Open();
    auto& invoices = PaneOf<ORVUserPrefsFacturesFormView>(kProFacturesTab);
    auto& purchases = PaneOf<ORVUserPrefsAchatFormView>(kProAchatsTab);
    // The six counters sit in two tabs, yet a wrong one in either must block the whole dialog.
    struct Case {
        CPFormView* pane;
        unsigned int id;
    } const counters[] = {{&invoices, kORVFacturesNextDevis}, {&invoices, kORVFacturesNextBL},
                          {&invoices, kORVFacturesNextFacture}, {&purchases, kORVAchatsNext1},
                          {&purchases, kORVAchatsNext2},        {&purchases, kORVAchatsNext3}};
    for (const Case& c : counters) {
        SCOPED_TRACE(c.id);
        // Zero is the edge: the rule is strictly above zero, so 0 is refused and 3 accepted.
        Type(*c.pane, c.id, "0");
        unsigned char message[256] = {0};
        // Asked of the dialog's form, not of the pane, so the refusal has to travel up from the
        // field and bring its message along.
        EXPECT_FALSE(Form().IsValid(message));
        EXPECT_EQ(CPPStringToUtf8(message), "Cette valeur doit être strictement positive.");
        EXPECT_FALSE(Enabled(kCPFormOKCommand));
        // Mended before the next round; a counter left at 0 would keep the form invalid and hide
        // what the next one does.
        Type(*c.pane, c.id, "3");
        EXPECT_TRUE(Form().IsValid());
    }
    // A format takes the record's 31 characters and no more.
    EXPECT_EQ(ItemOf<CPFormViewTextField>(invoices, kORVFacturesFormatDevis).GetMaxLength(), 31);
    EXPECT_EQ(ItemOf<CPFormViewTextField>(invoices, kORVFacturesLibelle4).GetMaxLength(), 31);
    EXPECT_EQ(ItemOf<CPFormViewTextField>(purchases, kORVAchatsFormat3).GetMaxLength(), 31);
    End(kCPFormCancelCommand);
}

TEST_F(ProUserPrefsPanes, TheVATFrequencyShowsItsItemAndStoresItsNumberLessOne)
{
    ORVUserCalculTVAPrefs prefs;
    // The record counts from 0 and the menu from 1: a stored 2 shows item 3, "Annuelle", and
    // choosing item 1, "Mensuelle", stores 0.
    prefs.frequence = 2;
    prefs.encours = 125.5;
    // Has no item in the pane; it is set so that the save can be seen to keep it.
    prefs.showTaux = 1;
    group->SetPrefs(prefs);
    // Built directly, without window, dialog or factory, so the test itself must call BeginEdition
    // and DoOK.
    ORVUserPrefsTVAFormView pane(*group, nullptr, nullptr, 1, 0, 0, -1, -1, 12, nullptr);
    pane.BeginEdition();
    auto& frequence = ItemOf<CPFormViewPopUpButton>(pane, kORVTVAFrequence);
    // The value is the number of the chosen item, and is used here to ask for that item's text.
    EXPECT_EQ(Utf8Text(frequence.GetMenuItemText(static_cast<short>(frequence.GetValue()))), "Annuelle");
    EXPECT_EQ(ItemOf<CPFormViewNumField>(pane, kORVTVAEncours).GetNum(), 125.5);
    frequence.Choose(1);
    EXPECT_EQ(Utf8Text(frequence.GetMenuItemText(1)), "Mensuelle");
    ItemOf<CPFormViewCheckBox>(pane, kORVTVADom).Click();
    pane.DoOK();
    ORVUserCalculTVAPrefs saved;
    group->GetPrefs(&saved);
    EXPECT_EQ(saved.frequence, 0);
    EXPECT_EQ(saved.dom, 1);
    // 125.5 has an exact binary form, so an exact comparison holds after the trip through the
    // field and the record.
    EXPECT_EQ(double(saved.encours), 125.5);
    EXPECT_EQ(saved.showTaux, 1) << "a field the pane does not show";
}

// Adds accounts to the group and finds the items of the inner web-shop form, some of which share
// an id and cannot be told apart by GetItemByID.
class ProSiteMarchandPane : public ProUserPrefsPanes {
protected:
    void SetUp() override
    {
        // The base makes the group, so the accounts can be added only after it, and before a
        // dialog opens and builds its menus.
        ProUserPrefsPanes::SetUp();
        // Not in the order of their ids: the first is the set's first.
        for (short id : {5, 2, 7})
            group->GetComptes().AddResource(id, PStr("Compte " + std::to_string(id)), UserCompte(), nullptr);
    }
    ORVUserPrefsDIVUFormView& DIVU()
    {
        // The items sit one level deeper than in the other tabs: the tab's pane holds a form of
        // its own. The dialog must be open.
        return PaneOf<ORVUserPrefsSiteMarchandFormView>(kProSiteMarchandTab).GetDIVUForm();
    }
    // The message line: the last of the two texts of its id.
    std::string Message()
    {
        // Overwritten at each match, so the last text of the id wins.
        CPFormViewStaticText* message = nullptr;
        for (unsigned int n = 1; n <= DIVU().GetNbOfItems(); ++n)
            if (DIVU().GetNthItem(n)->GetID() == kORVDIVUTexts)
                message = dynamic_cast<CPFormViewStaticText*>(DIVU().GetNthItem(n));
        // Without a message line the caller gets a readable text, and the comparison fails clearly
        // instead of following a null pointer.
        return message ? Utf8Text(message->GetText()) : std::string("no message line");
    }
    // The button of that title (two buttons share an id).
    CPFormViewButton* Button(const char* title)
    {
        // The button's title is in the application's encoding, so the UTF-8 title is converted
        // before comparing, and the accents match.
        unsigned char wanted[256] = {0};
        CPUtf8ToPString(title, wanted);
        for (unsigned int id : {kORVDIVUCreate, kORVDIVUButtons})
            for (unsigned int n = 1; n <= DIVU().GetNbOfItems(); ++n) {
                auto* button = dynamic_cast<CPFormViewButton*>(DIVU().GetNthItem(n));
                // Both the id and the whole title must agree. The title is a plain string, so it
                // is compared with the Pascal characters from byte 1, as many as byte 0 says.
                if (button && button->GetID() == id && button->GetTitle() == std::string(
                                                                              reinterpret_cast<char*>(wanted + 1),
                                                                              wanted[0]))
                    return button;
            }
        // Null when no such button exists; callers that push the result directly rely on the title
        // being right.
        return nullptr;
    }
    // A fresh copy at each call, read from the group and not from the dialog, so it shows what has
    // really been stored so far.
    ORVUserSiteMarchandPrefs Stored()
    {
        ORVUserSiteMarchandPrefs shop;
        group->GetPrefs(&shop);
        return shop;
    }
};

TEST_F(ProSiteMarchandPane, AccountsAtZeroShowTheFirstAccountAndReachTheRecordOnlyWithAChange)
{
    Open();
    // The value is an account id here, not a position. The accounts were added as 5, 2, 7, so the
    // first is 5 and not the lowest id.
    EXPECT_EQ(ItemOf<CPFormViewResSetPopUpButton>(DIVU(), kORVDIVUComptePaypal).GetValue(), 5);
    EXPECT_EQ(ItemOf<CPFormViewResSetPopUpButton>(DIVU(), kORVDIVUCompteOgone).GetValue(), 5);
    // Showing 5 where the record holds 0 is not a change by the user, so there is nothing to save.
    EXPECT_FALSE(Enabled(kCPFormOKCommand));
    End(kCPFormCancelCommand);
    EXPECT_EQ(short(Stored().divuComptePaypal), 0);

    Open();
    // Any edit will do: OK then writes the pane as shown, and the two accounts go from 0 to 5
    // along with the index.
    Type(DIVU(), kORVDIVUIndex, "12");
    End(kCPFormOKCommand);
    const ORVUserSiteMarchandPrefs shop = Stored();
    EXPECT_EQ(short(shop.divuComptePaypal), 5);
    EXPECT_EQ(short(shop.divuCompteOgone), 5);
    EXPECT_EQ(std::int32_t(shop.divuIndex), 12);
}

TEST_F(ProSiteMarchandPane, DefaultShowsTheDefaultRecordWithTheFirstAccount)
{
    ORVUserSiteMarchandPrefs shop = Stored();
    shop.divu = 1;
    shop.divuIndex = 30;
    shop.divuFactures = 0;
    // Neither 7 nor 2 is the first account, so the return to 5 can be seen in both menus.
    shop.divuComptePaypal = 7;
    shop.divuCompteOgone = 2;
    CPUtf8ToPString("CLE-STOCKEE", shop.divuKey);
    group->SetPrefs(shop);
    Open();
    EXPECT_EQ(ItemOf<CPFormViewResSetPopUpButton>(DIVU(), kORVDIVUComptePaypal).GetValue(), 7);
    PaneOf<ORVUserPrefsSiteMarchandFormView>(kProSiteMarchandTab).DoDefault();
    EXPECT_FALSE(ItemOf<CPFormViewCheckBox>(DIVU(), kORVDIVUSwitch).IsTicked());
    EXPECT_EQ(TextOf(DIVU(), kORVDIVUWebSite), "https://divu.orvalis.fr/");
    EXPECT_EQ(ItemOf<CPFormViewSecureTextField>(DIVU(), kORVDIVUKey).GetText(), "");
    EXPECT_EQ(TextOf(DIVU(), kORVDIVUIndex), "0");
    // The record was set to 0, so a button that is on shows the default and not the stored choice.
    EXPECT_NE(ItemOf<CPFormViewRadioButton>(DIVU(), kORVDIVUFactures).GetValue(), 0);
    EXPECT_EQ(ItemOf<CPFormViewResSetPopUpButton>(DIVU(), kORVDIVUComptePaypal).GetValue(), 5);
    EXPECT_EQ(ItemOf<CPFormViewResSetPopUpButton>(DIVU(), kORVDIVUCompteOgone).GetValue(), 5);
    EXPECT_EQ(std::int32_t(Stored().divuIndex), 30) << "shown only";
    End(kCPFormCancelCommand);
    // The key is checked after Cancel: the emptied field must not have reached the group.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Stored().divuKey + 1), Stored().divuKey[0]), "CLE-STOCKEE");
}

TEST_F(ProSiteMarchandPane, TheImportMessageFollowsTheRadioButtonsAtOnce)
{
    const std::string invoices = "Pour récupérer les ventes, allez dans les factures et cliquez sur l'icône ÜGAL au "
                                 "dessus des factures.";
    const std::string accounts = "Pour récupérer les ventes, allez dans la liste des comptes et cliquez sur l'icône "
                                 "ÜGAL au dessus des comptes.";
    ORVUserSiteMarchandPrefs shop = Stored();
    // Starts on the side of the accounts, so the first click is a real change.
    shop.divuFactures = 0;
    group->SetPrefs(shop);
    Open();
    EXPECT_EQ(Message(), accounts);
    ItemOf<CPFormViewRadioButton>(DIVU(), kORVDIVUFactures).Click();
    // The line must change on the click itself, without OK or leaving the pane.
    EXPECT_EQ(Message(), invoices);
    // The two buttons exclude each other: choosing one clears the other.
    EXPECT_EQ(ItemOf<CPFormViewRadioButton>(DIVU(), kORVDIVUOperations).GetValue(), 0);
    ItemOf<CPFormViewRadioButton>(DIVU(), kORVDIVUOperations).Click();
    EXPECT_EQ(Message(), accounts);
    End(kCPFormCancelCommand);
}

TEST_F(ProSiteMarchandPane, TheKeyTestTriesTheEditedKeyAndStoresNothing)
{
    ORVUserSiteMarchandPrefs shop = Stored();
    // A stored key different from the one typed later tells which of the two the test button
    // sends.
    CPUtf8ToPString("CLE-STOCKEE", shop.divuKey);
    group->SetPrefs(shop);
    Open();
    CPFormViewButton* test = Button("Tester la clé");
    // Button returns null for an unknown title, so this is checked before the first push.
    ASSERT_NE(test, nullptr);

    // Switched off: the download is not asked and nothing is shown.
    test->Push();
    EXPECT_TRUE(divu.calls.empty());
    EXPECT_TRUE(dialogs.shown.empty());

    ItemOf<CPFormViewCheckBox>(DIVU(), kORVDIVUSwitch).Click();
    // Typed but not saved: the download must be given the pane's edited settings, not the group's
    // record.
    ItemOf<CPFormViewSecureTextField>(DIVU(), kORVDIVUKey).EnterText(PStr("CLE-TAPEE").bytes);
    test->Push();
    ASSERT_EQ(divu.calls.size(), 1u);
    EXPECT_EQ(divu.calls[0].key, "CLE-TAPEE");
    EXPECT_TRUE(divu.calls[0].divu);
    // The flag tells the download to try the key only.
    EXPECT_TRUE(divu.calls[0].keyTest);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(Utf8Text(dialogs.shown[0].message), "Clé valide.");
    // A refused key: the download told it; the pane adds nothing.
    divu.answer = false;
    test->Push();
    // Still the one message from the valid key.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    // Read with the dialog open and again after Cancel: neither the test nor the closing may store
    // the typed key or the switch.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Stored().divuKey + 1), Stored().divuKey[0]), "CLE-STOCKEE");
    EXPECT_EQ(Stored().divu, 0);
    End(kCPFormCancelCommand);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Stored().divuKey + 1), Stored().divuKey[0]), "CLE-STOCKEE");
}

TEST_F(ProSiteMarchandPane, WithoutTheDownloadTheKeyTestSaysWhy)
{
    // Null means no download is installed. SetUp has already kept the previous service, so
    // TearDown still restores the right one.
    ORVSetProDIVUService(nullptr);
    Open();
    // The switch has to be on: when it is off the button does nothing, and the reason would never
    // be shown.
    ItemOf<CPFormViewCheckBox>(DIVU(), kORVDIVUSwitch).Click();
    Button("Tester la clé")->Push();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(Utf8Text(dialogs.shown[0].message),
              "La récupération des ventes du site marchand n'est pas disponible dans cette version.");
    End(kCPFormCancelCommand);
    ORVSetProDIVUService(&divu);
}

TEST_F(ProSiteMarchandPane, OnlyHttpAddressesReachTheBrowser)
{
    Open();
    Button("Créer mon site DIVU")->Push();
    Type(DIVU(), kORVDIVUWebSite, "file:///etc/passwd");
    Button("Vérifier l'adresse du site")->Push();
    Type(DIVU(), kORVDIVUWebSite, "https://boutique.example/");
    Button("Vérifier l'adresse du site")->Push();
    // Three pushes, two addresses: the creation page and the https one. The file address in
    // between left no trace.
    EXPECT_EQ(browsed, (std::vector<std::string>{"https://divu.orvalis.fr/creation/", "https://boutique.example/"}));
    End(kCPFormCancelCommand);
}

TEST_F(ProSiteMarchandPane, TheKeyGoesToTheKeyringNotToTheStoredRecord)
{
    Open();
    ItemOf<CPFormViewCheckBox>(DIVU(), kORVDIVUSwitch).Click();
    ItemOf<CPFormViewSecureTextField>(DIVU(), kORVDIVUKey).EnterText(PStr("CLE-SECRETE-77").bytes);
    // OK brings the key to the group, but the resource is written by SavePreferences below.
    End(kCPFormOKCommand);
    group->SavePreferences();

    ORVUserSiteMarchandPrefs written;
    // Read straight from the resource: GetPrefs would hand back the key together with the record
    // and hide where it is kept.
    ASSERT_TRUE(group->GetPreferences().ReadResource(ORVUserSiteMarchandPrefs::kPrefsID, &written, sizeof written));
    EXPECT_EQ(written.divuKey[0], 0);
    EXPECT_EQ(written.divu, 1);
    const std::string block = RecordBytes(&written, sizeof written);
    // A length of 0 does not prove that the characters have gone, since they could remain behind
    // it, so the whole block is searched.
    EXPECT_EQ(block.find("CLE-SECRETE"), std::string::npos);

    // The same group read again finds the key where it was kept.
    group.reset();
    // Built on the same storage and given the same file path below, with the keyring of SetUp
    // still installed, so only the group's own memory is lost.
    group = std::make_unique<MemoryGroup>(storage);
    group->groupFile = CPFileSpec(std::filesystem::temp_directory_path() / "Pro.soc");
    group->LoadPreferences();
    // The resource has no key, so these characters can come only from the keyring.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Stored().divuKey + 1), Stored().divuKey[0]),
              "CLE-SECRETE-77");
}

TEST_F(ProSiteMarchandPane, AKeyTheKeyringRefusesIsToldAndTheOtherSettingsAreSaved)
{
    ORVUserSiteMarchandPrefs shop = Stored();
    CPUtf8ToPString("CLE-STOCKEE", shop.divuKey);
    group->SetPrefs(shop);
    // Installed after the first key has been set on the group, so there is an earlier key for the
    // refusal to fall back on.
    auto previous = InstallKeyring(std::make_unique<RefusingKeyring>());
    Open();
    ItemOf<CPFormViewCheckBox>(DIVU(), kORVDIVUSwitch).Click();
    ItemOf<CPFormViewSecureTextField>(DIVU(), kORVDIVUKey).EnterText(PStr("CLE-REFUSEE-5").bytes);
    Type(DIVU(), kORVDIVUIndex, "12");
    End(kCPFormOKCommand);

    // Exactly one message: the keyring's reason is told once and is not repeated for the other
    // settings.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(Utf8Text(dialogs.shown[0].message), "Le trousseau refuse la clé du site marchand : verrouillé");
    // The refusal stops the key alone: the switch and the index 12 are stored, and the group keeps
    // the key it had.
    EXPECT_EQ(Stored().divu, 1);
    EXPECT_EQ(std::int32_t(Stored().divuIndex), 12);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Stored().divuKey + 1), Stored().divuKey[0]), "CLE-STOCKEE");
    group->SavePreferences();
    ORVUserSiteMarchandPrefs written;
    ASSERT_TRUE(group->GetPreferences().ReadResource(ORVUserSiteMarchandPrefs::kPrefsID, &written, sizeof written));
    // The prefix is common to both keys, so neither the refused one nor the one kept in the group
    // may have been written.
    EXPECT_EQ(RecordBytes(&written, sizeof written).find("CLE-"), std::string::npos);
    EXPECT_EQ(written.divu, 1);
    // Puts the fixture's keyring back, so TearDown finds it when it restores the one from before
    // the test.
    InstallKeyring(std::move(previous));
}

}  // namespace
