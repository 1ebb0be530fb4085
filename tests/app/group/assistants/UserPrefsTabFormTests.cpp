// The group settings dialog over a group in memory: the tab of each pane
// id, the remembered pane, the buttons' states while an item is changed or
// refused, what a save writes and broadcasts, the defaults, the password
// procedure and the window variant's tab fitting.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/group/assistants/ORVUserPrefsTabFormView.h"
#include "app/group/document/ORVComptePassword.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPCryptUtils.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "app/application/ORVDocumentInterfaces.h"

namespace {

// A group that notes each setter the panes call.
class SettersGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    // The eight overrides work alike: each notes its name, then lets the base class do the work,
    // so the group really changes and the list keeps the order of the calls.
    void SetUserAddress(const ORVUserAddress& address) override
    {
        calls.push_back("SetUserAddress");
        MemoryGroup::SetUserAddress(address);
    }
    void SetThousands(bool on) override
    {
        calls.push_back("SetThousands");
        MemoryGroup::SetThousands(on);
    }
    void SetDecimals(short n) override
    {
        calls.push_back("SetDecimals");
        MemoryGroup::SetDecimals(n);
    }
    void SetResultsDecimals(short n) override
    {
        calls.push_back("SetResultsDecimals");
        MemoryGroup::SetResultsDecimals(n);
    }
    void SetTitresQtyDecimals(short n) override
    {
        calls.push_back("SetTitresQtyDecimals");
        MemoryGroup::SetTitresQtyDecimals(n);
    }
    void SetColumnsSep(bool on) override
    {
        calls.push_back("SetColumnsSep");
        MemoryGroup::SetColumnsSep(on);
    }
    void SetLinesSep(bool on) override
    {
        calls.push_back("SetLinesSep");
        MemoryGroup::SetLinesSep(on);
    }
    void SetLinesListing(bool on) override
    {
        calls.push_back("SetLinesListing");
        MemoryGroup::SetLinesListing(on);
    }
    // Setters called by a test's own preparation are noted too, so tests clear the list before the
    // part they check.
    std::vector<std::string> calls;
};

// The group's 'USER' 10 to 14, with the flag of 12 to 14.
class DisplayMessages : public CPListener {
public:
    // Messages other than the five display codes are dropped, so a test can compare the whole list
    // without regard to what else the group broadcasts.
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kORVUserMessage || code < 10 || code > 14)
            return;
        // With the codes 12 to 14 the data points to a bool, the new state of the setting. With 10
        // and 11 it is not read, and false stands in the pair as a filler.
        seen.emplace_back(code, code >= 12 ? *static_cast<bool*>(data) : false);
    }
    std::vector<std::pair<unsigned int, bool>> seen;
};

// Opens the dialog as the program's service does, keeping it at hand.
class KeptDialogOpener : public ORVUserPrefsDialogService {
public:
    void OpenUserPrefsTabFormDialog(ORVUserPreferences& group, short* pane, void* data) override
    {
        // The pointer is the fixture's one hold on the dialog. A dialog must be ended before the
        // next is opened, as a second opening overwrites the pointer.
        last = new ORVUserPrefsTabDialog(group, pane, data);
    }
    ORVUserPrefsTabDialog* last = nullptr;
};

// Reads an entry of the application's string lists, so that the expected prompts follow the
// program's own texts. The buffer holds a Pascal string: a length byte and up to 255 characters.
std::string ListText(short list, short entry)
{
    unsigned char text[256] = {0};
    CPString(list, entry).GetString(text);
    return CPRecordingDialogs::Text(text);
}

// The converter takes a Pascal string, so the text is first copied into one, which limits it to
// 255 characters.
std::string Utf8(const std::string& macRoman)
{
    unsigned char text[256] = {0};
    SetPascal(text, macRoman);
    return CPPStringToUtf8(text);
}

std::string Field(const unsigned char* text)
{
    return CPRecordingDialogs::Text(text);
}

// Opens the real dialog through the group's own command and replaces the service that would show
// it. Tests act on the dialog's items and commands, then look at the group to see what was
// written.
class UserPrefsTabForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The string table comes first, because the dialog's titles and messages are looked up in
        // it. The previous service is kept so that TearDown can restore it.
        ORVInstallApplicationStringTable();
        group = std::make_unique<SettersGroup>(storage);
        previousService = ORVSetUserPrefsDialogService(&opener);
    }
    void TearDown() override
    {
        // A dialog left open by a test goes first, since it works on the group that is freed last.
        // After End the pointer is null and the delete does nothing.
        delete opener.last;
        ORVSetUserPrefsDialogService(previousService);
        group.reset();
    }

    // Opens the dialog through the group's settings command.
    ORVUserPrefsTabDialog& Open()
    {
        group->EditParametres(nullptr);
        // An ASSERT cannot be used here: it returns without a value, and this function returns a
        // reference.
        EXPECT_NE(opener.last, nullptr);
        return *opener.last;
    }
    // "OK" or "Annuler" on the open dialog, which ends it.
    void End(unsigned long command)
    {
        ORVUserPrefsTabDialog* dialog = opener.last;
        // The command ends the dialog, so the pointer is cleared beforehand. Otherwise TearDown
        // would delete the same dialog a second time.
        opener.last = nullptr;
        dialog->DoCommand(command);
    }
    ORVUserPrefsTabForDialogFormView& Form() { return *opener.last->GetForm(); }
    // The pane sits two levels down: the tab gives its sub-form, which in turn holds the pane's
    // form. The type asked for must be the pane's own, as the result of the cast is used directly.
    template <class Pane>
    Pane& PaneOf(short tab)
    {
        return *dynamic_cast<Pane*>(Form().GetTabSubForm(tab)->GetSubForm());
    }
    template <class Item>
    Item& ItemOf(CPFormView& pane, unsigned int id)
    {
        return *dynamic_cast<Item*>(pane.GetItemByID(id));
    }
    // Asks the dialog as the program does before it enables a button. Both flags start false, so a
    // command the dialog does not know reads as disabled.
    bool Enabled(unsigned long command)
    {
        bool enabled = false;
        bool mark = false;
        opener.last->GetCommandState(command, &enabled, &mark);
        return enabled;
    }
    // Enters the text as the user would, so the field's own checks and the form's record of
    // changes take part.
    void Type(CPFormView& pane, unsigned int id, const std::string& text)
    {
        ItemOf<CPFormViewTextField>(pane, id).EnterText(PStr(text).bytes);
    }

    // The group is built on this storage and must not outlive it. Members are destroyed in reverse
    // order, so the storage is declared first.
    CPMemoryResourceStorage storage;
    std::unique_ptr<SettersGroup> group;
    KeptDialogOpener opener;
    ORVUserPrefsDialogService* previousService = nullptr;
    CPRecordingDialogs dialogs;
    // Declared after the recorder it refers to, so that it ends before the recorder does.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

// These are positions on the tab control, counted from 1, and not pane ids: the identity tab is 3
// while its pane id is 1.
constexpr short kIdentityTab = 3;
constexpr short kGroupeTab = 4;
constexpr short kListsTab = 7;
constexpr short kBackupTab = 8;

TEST_F(UserPrefsTabForm, EachPaneIDSelectsItsTabAndOthersLeaveTheSelection)
{
    ORVUserPrefsTabFormView form(*group, false, nullptr, nullptr, 1, 0, 0, -1, -1, 12, nullptr);
    // The nine pane ids cover the nine tabs once each. The ids do not follow the order of the
    // tabs, so the form needs a table between the two, and GetPaneID must go back through it.
    struct Case {
        short pane;
        short tab;
    } const cases[] = {{1, 3}, {2, 4}, {11, 8}, {12, 7}, {19, 6}, {20, 5}, {23, 1}, {24, 2}, {26, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        form.SetPaneID(c.pane, nullptr);
        EXPECT_EQ(form.GetTab()->GetSelectedTabItem(), c.tab);
        EXPECT_EQ(form.GetPaneID(), c.pane);
    }
    // A known pane is selected first, so that the ids without a tab have a selection to leave
    // alone. The last id asked for is not kept either: GetPaneID still answers 1.
    form.SetPaneID(1, nullptr);
    for (short none : {0, 3, 4, 10, 13, 25, 27}) {
        form.SetPaneID(none, nullptr);
        EXPECT_EQ(form.GetTab()->GetSelectedTabItem(), kIdentityTab) << none;
    }
    EXPECT_EQ(form.GetPaneID(), 1);

    // The titles: list 604 but for the lists and backups, from list 373.
    const std::vector<std::string> titles = {"Activité", "Barèmes",     "Identité", "Groupe",       "Factures",
                                             "Achats",   "Listes",      "Sauvegardes", "Site marchand"};
    // The recording host holds the titles that the control really received, in Mac Roman, so they
    // are converted before the comparison with the UTF-8 list.
    auto* host = dynamic_cast<CPRecordingTabViewHost*>(CPRecordingHostOf(*form.GetTab()));
    ASSERT_NE(host, nullptr);
    for (short tab = 1; tab <= 9; ++tab) {
        EXPECT_EQ(form.GetTab()->GetTabItemIndex(tab), tab);
        EXPECT_EQ(Utf8(host->TabItemTitle(tab)), titles[static_cast<std::size_t>(tab - 1)]);
    }
}

TEST_F(UserPrefsTabForm, TheDialogRemembersThePaneShownAtOKOnly)
{
    ORVUserPrefsTabDialog& dialog = Open();
    unsigned char title[256] = {0};
    dialog.GetWindow()->GetName(title);
    EXPECT_EQ(CPPStringToUtf8(title), "Préférences de Groupe");
    EXPECT_EQ(Form().GetTab()->GetSelectedTabItem(), 1);  // "Activité"
    Form().GetTab()->SelectTabItem(kBackupTab);
    // End sends the command straight to the dialog without asking for its state. The pane is
    // therefore remembered here although no setting was changed.
    End(kCPFormOKCommand);
    // What is kept is the pane id, not the tab: tab 8 is stored as 11.
    EXPECT_EQ(group->GetDefaultPrefsPane(), 11);

    Open();
    EXPECT_EQ(Form().GetTab()->GetSelectedTabItem(), kBackupTab);
    // Another tab is shown when the dialog is cancelled, which must not replace the stored 11. Had
    // the choice been kept when the tab changed, 12 would be found below.
    Form().GetTab()->SelectTabItem(kListsTab);
    End(kCPFormCancelCommand);
    EXPECT_EQ(group->GetDefaultPrefsPane(), 11);
    Open();
    EXPECT_EQ(Form().GetTab()->GetSelectedTabItem(), kBackupTab);
    End(kCPFormCancelCommand);

    // Panes 4 to 10 have no tab: the dialog opens on its first selection,
    // and OK remembers the tab shown.
    for (unsigned long command = 3025; command <= 3031; ++command) {
        SCOPED_TRACE(command);
        // The remembered pane is reset on each turn, as the backup pane stored above, or the 23
        // stored by the turn before, would hide what the command itself selects.
        group->SetDefaultPrefsPane(0);
        group->DoCommand(command);
        ASSERT_NE(opener.last, nullptr);
        EXPECT_EQ(Form().GetTab()->GetSelectedTabItem(), 1);
        End(kCPFormOKCommand);
        // 23 is the pane id of the first tab, the one shown when OK was sent.
        EXPECT_EQ(group->GetDefaultPrefsPane(), 23);
    }
}

TEST_F(UserPrefsTabForm, OKNeedsAChangeAndEveryItemValid)
{
    Open();
    // A dialog just opened has nothing to save, so OK is off while the two other commands are
    // available.
    EXPECT_FALSE(Enabled(kCPFormOKCommand));
    EXPECT_TRUE(Enabled(kCPFormCancelCommand));
    EXPECT_TRUE(Enabled(kCPFormDefaultCommand));

    auto& backup = PaneOf<ORVUserPrefsBackupFormView>(kBackupTab);
    // The delays lie on both sides of each limit: 0 and 91 are refused, 1 and 90 accepted. The
    // refused ones come first, so OK has to come back on after an error is corrected.
    struct Case {
        const char* delay;
        bool accepted;
    } const delays[] = {{"0", false}, {"91", false}, {"1", true}, {"90", true}};
    for (const Case& c : delays) {
        SCOPED_TRACE(c.delay);
        Type(backup, kORVBackupDelay, c.delay);
        EXPECT_EQ(Enabled(kCPFormOKCommand), c.accepted);
        // IsValid fills the message with the text for the item at fault. The buffer is read for
        // the refused values alone.
        unsigned char message[256] = {0};
        EXPECT_EQ(Form().IsValid(message), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(CPPStringToUtf8(message), "Cette valeur doit être comprise entre 1 et 90.");
        }
    }
    Type(backup, kORVBackupNextDate, "45/45/45");
    unsigned char message[256] = {0};
    EXPECT_FALSE(Form().IsValid(message));
    EXPECT_EQ(CPPStringToUtf8(message), "La date est incorrecte.");
    Type(backup, kORVBackupNextDate, "");
    Type(backup, kORVBackupDelay, "1");

    auto& groupe = PaneOf<ORVUserPrefsGroupeFormView>(kGroupeTab);
    // An error in one pane keeps OK off for the whole dialog, whichever tab is shown.
    Type(groupe, kORVGroupeDecimals, "5");
    EXPECT_FALSE(Enabled(kCPFormOKCommand));
    Type(groupe, kORVGroupeDecimals, "2");
    // The limits differ between fields: 5 decimals stay accepted for the quantities of securities
    // and 4 for the results, and OK comes on with both in place.
    Type(groupe, kORVGroupeTitresQtyDecimals, "5");
    Type(groupe, kORVGroupeResultsDecimals, "4");
    // The date is typed day first with a two-digit year, and 30 is read as 2030.
    Type(backup, kORVBackupNextDate, "01/02/30");
    EXPECT_TRUE(Enabled(kCPFormOKCommand));
    End(kCPFormOKCommand);
    EXPECT_EQ(group->GetResultsDecimals(), 4);
    ORVUserBackupPrefs stored;
    group->GetPrefs(&stored);
    const std::uint32_t delay = stored.delay;
    const CPDate nextDate = stored.nextDate;
    EXPECT_EQ(delay, 1u);
    EXPECT_EQ(nextDate, CPGetDate(1, 2, 2030));
}

TEST_F(UserPrefsTabForm, ASaveWritesOnlyThePanesChangedWithTheirMessages)
{
    DisplayMessages messages;
    group->AddListener(&messages, true);
    Open();
    // The box is ticked in a fresh group, so one click turns the column separator off.
    ItemOf<CPFormViewCheckBox>(PaneOf<ORVUserPrefsListsFormView>(kListsTab), kORVListsColumnsSep).Click();
    End(kCPFormOKCommand);
    // A changed pane writes all its settings, not just the one clicked, while panes without a
    // change call no setter. The address and the number formats are therefore absent from the
    // list.
    EXPECT_EQ(group->calls, (std::vector<std::string>{"SetColumnsSep", "SetLinesSep", "SetLinesListing"}));
    using Seen = std::vector<std::pair<unsigned int, bool>>;
    // Each setter broadcasts even when its value stays the same: 13 and 14 carry true, as before
    // the save.
    EXPECT_EQ(messages.seen, (Seen{{12, false}, {13, true}, {14, true}}));
    EXPECT_FALSE(group->GetColumnsSep());

    // The group pane's four setters, although only the separator changed:
    // 'USER' 11 once, 'USER' 10 three times.
    group->calls.clear();
    messages.seen.clear();
    Open();
    auto& groupe = PaneOf<ORVUserPrefsGroupeFormView>(kGroupeTab);
    ItemOf<CPFormViewCheckBox>(groupe, kORVGroupeThousands).Click();
    End(kCPFormOKCommand);
    EXPECT_EQ(group->calls,
              (std::vector<std::string>{"SetThousands", "SetDecimals", "SetResultsDecimals", "SetTitresQtyDecimals"}));
    EXPECT_EQ(messages.seen, (Seen{{11, false}, {10, false}, {10, false}, {10, false}}));
    // The listener is local to this test, while the group lives until TearDown, so it must be
    // taken off before it goes out of scope.
    group->RemoveListener(&messages);
}

TEST_F(UserPrefsTabForm, DefaultsShowAFreshGroupAndCancelKeepsTheGroup)
{
    ORVUserAddress address;
    SetPascal(address.lastName, "Martin");
    group->SetUserAddress(address);
    // Each setting is given a value that differs from its default, so that a field left untouched
    // by the defaults command would show.
    group->SetThousands(true);
    group->SetDecimals(3);
    group->SetColumnsSep(false);
    ORVUserBackupPrefs backup;
    backup.enabled = 1;
    backup.delay = 30;
    backup.nextDate = CPGetDate(1, 1, 2030);
    group->SetPrefs(backup);
    group->calls.clear();

    Open();
    // The command fills the items of all the panes, including those whose tab is not selected, and
    // writes nothing to the group yet.
    opener.last->DoCommand(kCPFormDefaultCommand);
    auto& groupe = PaneOf<ORVUserPrefsGroupeFormView>(kGroupeTab);
    EXPECT_FALSE(ItemOf<CPFormViewCheckBox>(groupe, kORVGroupeThousands).IsTicked());
    EXPECT_EQ(ItemOf<CPFormViewLongField>(groupe, kORVGroupeDecimals).GetLong(), 2);
    EXPECT_EQ(ItemOf<CPFormViewLongField>(groupe, kORVGroupeResultsDecimals).GetLong(), 0);
    EXPECT_EQ(ItemOf<CPFormViewLongField>(groupe, kORVGroupeTitresQtyDecimals).GetLong(), 5);
    auto& identity = PaneOf<ORVUserPrefsIdentityFormView>(kIdentityTab);
    // The identity fields have consecutive ids from the last name to the APE code, so a loop
    // covers them. A new field should get an id inside this range to be checked here.
    for (unsigned int id = kORVIdentityLastName; id <= kORVIdentityCodeAPE; ++id)
        EXPECT_EQ(ItemOf<CPFormViewTextField>(identity, id).GetText(), "") << id;
    auto& lists = PaneOf<ORVUserPrefsListsFormView>(kListsTab);
    for (unsigned int id : {kORVListsColumnsSep, kORVListsLinesSep, kORVListsListing})
        EXPECT_TRUE(ItemOf<CPFormViewCheckBox>(lists, id).IsTicked()) << id;
    auto& backupPane = PaneOf<ORVUserPrefsBackupFormView>(kBackupTab);
    EXPECT_FALSE(ItemOf<CPFormViewCheckBox>(backupPane, kORVBackupEnabled).IsTicked());
    // Both times are divided by the 86400 seconds of a day, so the comparison is by date and the
    // moments that pass between the two readings do not matter.
    EXPECT_EQ(ItemOf<CPFormViewDateField>(backupPane, kORVBackupNextDate).GetDate() / 86400, CPGetDate() / 86400);
    EXPECT_EQ(ItemOf<CPFormViewLongField>(backupPane, kORVBackupDelay).GetLong(), 7);
    // Showing the defaults counts as a change, even though the user typed nothing.
    EXPECT_TRUE(Enabled(kCPFormOKCommand));

    End(kCPFormCancelCommand);
    // The calls were cleared after the preparation, so an empty list proves that neither the
    // defaults nor the cancel reached a noted setter. The preferences saved by SetPrefs are not
    // noted and are read back below.
    EXPECT_TRUE(group->calls.empty());
    ORVUserAddress kept;
    group->GetUserAddress(&kept);
    EXPECT_EQ(Field(kept.lastName), "Martin");
    EXPECT_TRUE(group->GetThousands());
    EXPECT_EQ(group->GetDecimals(), 3);
    EXPECT_FALSE(group->GetColumnsSep());
    ORVUserBackupPrefs keptBackup;
    group->GetPrefs(&keptBackup);
    const std::uint32_t keptDelay = keptBackup.delay;
    EXPECT_EQ(keptDelay, 30u);
    EXPECT_TRUE(keptBackup.enabled);
}

TEST_F(UserPrefsTabForm, IdentityKeepsTheWholeEmailAndCutsLongTexts)
{
    ORVUserAddress address;
    // 51 letters and the 12 characters of "@exemple.com" give 63. The address must come through
    // the field unshortened, since the save writes the whole identity back.
    const std::string email = std::string(51, 'a') + "@exemple.com";  // 63 characters
    ASSERT_EQ(email.size(), 63u);
    SetPascal(address.email, email);
    SetPascal(address.town, "Paris");
    group->SetUserAddress(address);
    group->calls.clear();

    Open();
    auto& identity = PaneOf<ORVUserPrefsIdentityFormView>(kIdentityTab);
    EXPECT_EQ(ItemOf<CPFormViewTextField>(identity, kORVIdentityEmail).GetText(), email);
    // Both texts are longer than their fields allow: 40 letters are cut to 31, and the 13 digits
    // of the SIREN number to its first 9.
    Type(identity, kORVIdentityCompany, std::string(40, 'C'));
    Type(identity, kORVIdentitySiren, "1234567890123");
    End(kCPFormOKCommand);
    ORVUserAddress stored;
    group->GetUserAddress(&stored);
    EXPECT_EQ(Field(stored.email), email);
    EXPECT_EQ(Field(stored.company), std::string(31, 'C'));
    EXPECT_EQ(Field(stored.siren), "123456789");
    // The town was not typed again. All the fields travel in one SetUserAddress call, so an item
    // left alone has to bring its old value back.
    EXPECT_EQ(Field(stored.town), "Paris");
    EXPECT_EQ(group->calls, std::vector<std::string>{"SetUserAddress"});
}

// Runs the password button of the group pane with prepared answers. The prompts and alerts
// recorded then tell how far the procedure went, and the group tells what was stored.
class GroupPassword : public UserPrefsTabForm {
protected:
    // Clicks "Mot de passe" with the passwords typed, in order.
    void Click(std::vector<std::string> typed)
    {
        // Cleared so that Prompts returns what this click showed and nothing from earlier ones.
        dialogs.shown.clear();
        // Each password prompt takes the next answer. When the answers run out, the prompt behaves
        // as if it had been cancelled.
        dialogs.passwords.assign(typed.begin(), typed.end());
        auto& groupe = PaneOf<ORVUserPrefsGroupeFormView>(kGroupeTab);
        ItemOf<CPFormViewButton>(groupe, kORVGroupePassword).Push();
    }
    // Password prompts and alerts are recorded in one list, so their order can be compared as a
    // whole.
    std::vector<std::string> Prompts()
    {
        std::vector<std::string> texts;
        for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
            texts.push_back(shown.message);
        return texts;
    }
    // Verifies the typed text against what the group holds, with the version stored beside it.
    // Without a stored password the answer is false, so a test that expects a removal uses
    // HasPassword instead.
    bool Opens(const char* typed)
    {
        unsigned char stored[256] = {0};
        CPCryptStringVersion version{};
        return group->GetStoredPassword(stored, &version) && ORVVerifyComptePassword(PStr(typed).bytes, stored, version);
    }
    bool HasPassword()
    {
        unsigned char stored[256] = {0};
        CPCryptStringVersion version{};
        return group->GetStoredPassword(stored, &version);
    }
};

TEST_F(GroupPassword, ANewPasswordIsConfirmedAndStoredHashed)
{
    Open();
    // The confirmation differs from the first entry in case alone and is accepted, as case and
    // accents are ignored. That is also why "ete" opens the group afterwards.
    Click({"\x83t\x8E", "\x83T\x83"});  // "Été", "ÉTÉ"
    EXPECT_EQ(Prompts(), (std::vector<std::string>{ListText(378, 5), ListText(378, 6), ListText(603, 9)}));
    EXPECT_TRUE(Opens("ete"));
    EXPECT_TRUE(CPIsHashedPassword(PStr(group->storedPassword).bytes));

    // The current one, in other letters and without accents, then a
    // confirmation that differs: the old password stays.
    Click({"ETE", "neuf", "vieux"});
    EXPECT_EQ(Prompts(), (std::vector<std::string>{ListText(378, 4), ListText(378, 5), ListText(378, 6),
                                                   ListText(378, 7)}));
    EXPECT_TRUE(Opens("ete"));
    // A wrong current password ends at its alert.
    Click({"hiver"});
    EXPECT_EQ(Prompts(), (std::vector<std::string>{ListText(378, 4), ListText(378, 3)}));
    EXPECT_TRUE(Opens("ete"));
    // Cancelling the new password changes nothing.
    Click({"ete"});
    EXPECT_EQ(Prompts(), (std::vector<std::string>{ListText(378, 4), ListText(378, 5)}));
    EXPECT_TRUE(Opens("ete"));
    // The count is taken just before the removal, to show that the group is written once for it.
    const int writes = group->passwordWrites;
    // An empty one removes it after the warning, whatever the dialog's end.
    Click({"ete", ""});
    EXPECT_EQ(Prompts(), (std::vector<std::string>{ListText(378, 4), ListText(378, 5), ListText(603, 10)}));
    EXPECT_FALSE(HasPassword());
    EXPECT_EQ(group->passwordWrites, writes + 1);
    // The password is written when the button is pushed and not when the dialog is saved, so
    // cancelling the dialog does not bring it back.
    End(kCPFormCancelCommand);
    EXPECT_FALSE(HasPassword());
}

TEST_F(UserPrefsTabForm, TheWindowVariantFitsItsTabAndMovesItsButtons)
{
    ORVUserPrefsTabForWindowFormView form(*group, nullptr, nullptr, 1, 0, 0, -1, -1, 14, nullptr);
    // The form is sized and editing begun before anything is measured, as the program's window
    // would not supply these steps here.
    form.AdjustSize(true);
    form.BeginEdition();
    auto bottomOf = [](CPFormViewItem* item) { return item->GetBottom(); };
    // The buttons are the form's own items after the tab control.
    CPFormViewItem* enregistrer = form.GetNthItem(2);
    CPFormViewItem* parDefaut = form.GetNthItem(3);
    ASSERT_NE(enregistrer, nullptr);
    ASSERT_NE(parDefaut, nullptr);
    EXPECT_EQ(dynamic_cast<CPFormViewButton*>(enregistrer)->GetTitle(), "Enregistrer");

    form.GetTab()->SelectTabItem(kIdentityTab);
    // The position is noted with the taller identity pane shown, then compared after the shorter
    // lists pane replaces it.
    const short tabTall = form.GetTab()->GetBottom();
    const short buttonsTall = bottomOf(enregistrer);
    form.GetTab()->SelectTabItem(kListsTab);
    const short shrink = static_cast<short>(tabTall - form.GetTab()->GetBottom());
    EXPECT_GT(shrink, 0);
    // The buttons rise by exactly the height the tab control loses, which keeps the gap between
    // them. They also stay on one row.
    EXPECT_EQ(buttonsTall - bottomOf(enregistrer), shrink);
    EXPECT_EQ(enregistrer->GetTop(), parDefaut->GetTop());
    // The pane's bottom is the content's bottom.
    Rect content;
    form.GetTab()->GetContainerFrame(&content);
    Rect lists;
    form.GetTabSubForm(kListsTab)->GetPosition(&lists);
    // Heights are compared, not positions, so the result does not depend on where each rectangle
    // has its origin.
    EXPECT_EQ(content.bottom - content.top, lists.bottom - lists.top);

    // "Enregistrer" saves and leaves the form unchanged.
    bool enabled = false;
    bool mark = false;
    form.GetCommandState(kCPFormApplyCommand, &enabled, &mark);
    EXPECT_FALSE(enabled);
    ItemOf<CPFormViewCheckBox>(*form.GetTabSubForm(kListsTab)->GetSubForm(), kORVListsListing).Click();
    form.GetCommandState(kCPFormApplyCommand, &enabled, &mark);
    EXPECT_TRUE(enabled);
    // Applying writes to the group at once while the form stays open. The form then takes the
    // saved values as its new starting point, so the button goes off until the next change.
    form.DoCommand(kCPFormApplyCommand);
    EXPECT_FALSE(group->GetLinesListing());
    form.GetCommandState(kCPFormApplyCommand, &enabled, &mark);
    EXPECT_FALSE(enabled);
}

TEST_F(UserPrefsTabForm, TheFlatFormHoldsTheNinePanesInBoxes)
{
    ORVUserPrefsFlatFormView form(*group, nullptr, nullptr, 1, 0, 0, -1, -1, 12, nullptr);
    // Each pane sits in its own box, so the form has as many items as sub-forms, and no tab
    // control or button is counted among them.
    EXPECT_EQ(form.GetNbOfItems(), 9u);
    EXPECT_EQ(form.GetNbOfSubForms(), 9u);
    // Boxes 4 to 8 stack under each other without overlapping.
    for (unsigned int box = 5; box <= 8; ++box)
        EXPECT_GE(form.GetNthItem(box)->GetTop(), form.GetNthItem(box - 1)->GetBottom()) << box;
}

}  // namespace
