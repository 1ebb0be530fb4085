/*
 * Drives the preferences dialog through its form items, from the command that opens it to the
 * values that end up in the settings. Each test opens the dialog, finds items by id, edits or
 * pushes them, then looks at the global preferences and at the stored keys. Edits stay in the
 * dialog until OK accepts them; Cancel drops them. OK is enabled only when something has changed
 * and the delay lies between 1 and 365. The open dialog is found through the single global modal
 * window, so tests also check that it is gone at the end.
 */
#include "app/application/ORVPreferencesForm.h"
#include "framework/ui/CPWindow.h"
#include "tests/app/application/ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// All the keys that OK writes. Stored returns its values in this order.
const char* const kKeys[] = {"ORVCheckNewVersion:DoIt", "ORVCheckNewVersion:Delay", "ORVWelcomeSound",
                             "ORVWebViewHasUserAgent", "ORVWebViewUserAgentBrowser"};

class PreferencesForm : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        container.IContainer();
    }

    // Opens the dialog as the command does; the one now modal.
    ORVPreferencesDialog* Open()
    {
        // The command only reports that it was handled, so the dialog is fetched from the modal
        // window. Null means that no window is modal or that another kind of owner holds it;
        // callers assert on the result.
        EXPECT_TRUE(container.DoCommand(99999));
        CPWindow* window = CPWindow::sModalWindow;
        if (!window)
            return nullptr;
        return dynamic_cast<ORVPreferencesDialog*>(window->GetWindowOwner());
    }
    template <class Item>
    static Item& ItemOf(ORVPreferencesDialog& dialog, unsigned int id)
    {
        // The cast checks the item's type as well as its id, so asking for a check box where the
        // form has a button fails the test.
        auto* item = dynamic_cast<Item*>(dialog.GetForm()->GetItemByID(id));
        EXPECT_TRUE(item) << id;
        return *item;
    }
    static bool OkEnabled(ORVPreferencesDialog& dialog)
    {
        return ItemOf<CPFormViewButton>(dialog, kORVPrefsOKButton).IsEnabled();
    }
    // The stored values of the five keys (none for a key never written).
    std::vector<std::optional<PreferenceValue>> Stored()
    {
        std::vector<std::optional<PreferenceValue>> values;
        for (const char* key : kKeys)
            values.push_back(settings->Value(key));
        return values;
    }
    // Reduces the values to whether each was written, so tests can check for writing without
    // knowing how a value is stored.
    static std::vector<bool> Present(const std::vector<std::optional<PreferenceValue>>& values)
    {
        std::vector<bool> present;
        for (const auto& value : values)
            present.push_back(value.has_value());
        return present;
    }

    TestContainer container;
};

}  // namespace

TEST_F(PreferencesForm, ItemsComeInTheirOrderWithTheirLabelsAndRoles)
{
    ORVPreferencesDialog* dialog = Open();
    ASSERT_TRUE(dialog);
    unsigned char title[256];
    // The literal is cut after \x8E because a hex escape takes in every hex digit that follows:
    // with the "f" attached it would be read as \x8Ef. "V\x8Erifier" below needs no cut, as "r" is
    // not a hex digit.
    EXPECT_EQ(Bytes(dialog->GetWindow()->GetName(title)),
              "Pr\x8E"
              "f\x8E"
              "rences Orvalis Mirolda");
    ORVPreferencesFormView& form = *dialog->GetForm();
    // The form's order, not the order of the ids: the three buttons have the lowest ids but come
    // last. GetNthItem counts from 1, hence order[n - 1].
    const std::vector<unsigned int> order = {10, 11, 12, 13, 14, 15, 1, 2, 3};
    ASSERT_EQ(form.GetNbOfItems(), order.size());
    for (unsigned int n = 1; n <= order.size(); ++n)
        EXPECT_EQ(form.GetNthItem(n)->GetID(), order[n - 1]) << n;

    EXPECT_EQ(ItemOf<CPFormViewCheckBox>(*dialog, 10).GetTitle(),
              "V\x8Erifier la pr\x8Esence de nouvelles versions tous les");
    EXPECT_EQ(ItemOf<CPFormViewStaticText>(*dialog, 12).GetText(), "jours");
    EXPECT_EQ(ItemOf<CPFormViewCheckBox>(*dialog, 13).GetTitle(), "Accueil musical \x88 l'ouverture du logiciel");
    EXPECT_EQ(ItemOf<CPFormViewCheckBox>(*dialog, 14).GetTitle(),
              "Simuler un navigateur pour l'acc\x8Fs aux sites web des banques");
    auto& browser = ItemOf<CPFormViewPopUpButton>(*dialog, 15);
    ASSERT_EQ(browser.GetNbOfMenuItems(), 4);
    EXPECT_EQ(browser.GetMenuItemText(1), "Safari");
    EXPECT_EQ(browser.GetMenuItemText(3), "Opera");
    EXPECT_EQ(browser.GetMenuItemText(4), "Chrome");

    auto& ok = ItemOf<CPFormViewButton>(*dialog, 1);
    auto& cancel = ItemOf<CPFormViewButton>(*dialog, 2);
    auto& byDefault = ItemOf<CPFormViewButton>(*dialog, 3);
    EXPECT_EQ(ok.GetTitle(), "OK");
    EXPECT_EQ(cancel.GetTitle(), "Annuler");
    EXPECT_EQ(byDefault.GetTitle(),
              "Par d\x8E"
              "faut");
    EXPECT_TRUE(ok.IsDefaultButton());
    EXPECT_FALSE(ok.IsEscapeButton());
    EXPECT_TRUE(cancel.IsEscapeButton());
    EXPECT_FALSE(byDefault.IsDefaultButton() || byDefault.IsEscapeButton());
    // Other tests send 800 and 801 straight to the dialog, which bypasses the enabled state of the
    // buttons.
    EXPECT_EQ(ok.GetCommand(), 800u);
    EXPECT_EQ(cancel.GetCommand(), 801u);
    EXPECT_EQ(byDefault.GetCommand(), 804u);

    // The lines: the days beside the first box, the menu beside the third;
    // the buttons under the menu, right-aligned with it, from left to right
    // "Par défaut", "Annuler", "OK".
    auto& delay = ItemOf<CPFormViewLongField>(*dialog, 11);
    auto& check = ItemOf<CPFormViewCheckBox>(*dialog, 10);
    // Starting to the right of the box and above its bottom edge puts the field beside the box
    // rather than under it; vertical coordinates grow downwards.
    EXPECT_GT(delay.GetLeft(), check.GetRight());
    EXPECT_LT(delay.GetTop(), check.GetBottom());
    EXPECT_EQ(ok.GetRight(), browser.GetRight());
    EXPECT_GT(ok.GetTop(), browser.GetBottom());
    EXPECT_EQ(cancel.GetTop(), ok.GetTop());
    EXPECT_LT(cancel.GetRight(), ok.GetLeft());
    EXPECT_LT(byDefault.GetRight(), cancel.GetLeft());

    // Closes the dialog so that no modal window is left behind for the next test.
    EXPECT_TRUE(cancel.Push());
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
}

TEST_F(PreferencesForm, OkWaitsForAChangeThenWritesTheFiveValues)
{
    // Set before opening, since the dialog takes its values from the preferences when it opens.
    gGlobalPrefs->SetWebViewUserAgentBrowser(2);
    ORVPreferencesDialog* dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(OkEnabled(*dialog));
    EXPECT_EQ(ItemOf<CPFormViewLongField>(*dialog, 11).GetLong(), gGlobalPrefs->GetNewVersionCheckDelay());
    EXPECT_EQ(ItemOf<CPFormViewPopUpButton>(*dialog, 15).GetValue(), 2);

    ItemOf<CPFormViewLongField>(*dialog, 11).EnterText(CPString("30"));
    ItemOf<CPFormViewCheckBox>(*dialog, 13).Click();
    ASSERT_TRUE(OkEnabled(*dialog));
    // Read before the push, because OK closes the dialog. The test compares with this value
    // instead of assuming what the box held before the click.
    const bool sound = ItemOf<CPFormViewCheckBox>(*dialog, 13).IsTicked();
    EXPECT_TRUE(ItemOf<CPFormViewButton>(*dialog, 1).Push());
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);

    // Only two items were edited, yet all five keys must be present afterwards.
    EXPECT_EQ(Present(Stored()), std::vector<bool>(5, true));
    EXPECT_EQ(gGlobalPrefs->GetNewVersionCheckDelay(), 30);
    EXPECT_EQ(gGlobalPrefs->GetWelcomeSound(), sound);
    EXPECT_EQ(gGlobalPrefs->GetWebViewUserAgentBrowser(), 2);
}

TEST_F(PreferencesForm, DefaultsFillTheItemsAndCancelWritesNothing)
{
    // The first four values all differ from the defaults, so each of those items must visibly
    // change when the button is pushed: the delay, for example, goes from 30 to 7.
    gGlobalPrefs->SetCheckForNewVersion(false);
    gGlobalPrefs->SetNewVersionCheckDelay(30);
    gGlobalPrefs->SetWelcomeSound(false);
    gGlobalPrefs->SetWebViewHasUserAgent(true);
    gGlobalPrefs->SetWebViewUserAgentBrowser(3);

    ORVPreferencesDialog* dialog = Open();
    ASSERT_TRUE(dialog);
    // This button fills the items and leaves the dialog open; the changes it makes count as edits,
    // so OK becomes available.
    EXPECT_TRUE(ItemOf<CPFormViewButton>(*dialog, 3).Push());
    EXPECT_TRUE(ItemOf<CPFormViewCheckBox>(*dialog, 10).IsTicked());
    EXPECT_EQ(ItemOf<CPFormViewLongField>(*dialog, 11).GetLong(), 7);
    EXPECT_TRUE(ItemOf<CPFormViewCheckBox>(*dialog, 13).IsTicked());
    EXPECT_FALSE(ItemOf<CPFormViewCheckBox>(*dialog, 14).IsTicked());
    EXPECT_EQ(ItemOf<CPFormViewPopUpButton>(*dialog, 15).GetValue(), 3);  // "Opera" stays
    EXPECT_TRUE(OkEnabled(*dialog));
    EXPECT_EQ(gGlobalPrefs->GetNewVersionCheckDelay(), 30) << "defaults are not written yet";

    EXPECT_TRUE(ItemOf<CPFormViewButton>(*dialog, 2).Push());
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    // Even after the defaults were shown, Cancel must leave all five values as set at the start.
    EXPECT_FALSE(gGlobalPrefs->GetCheckForNewVersion());
    EXPECT_EQ(gGlobalPrefs->GetNewVersionCheckDelay(), 30);
    EXPECT_FALSE(gGlobalPrefs->GetWelcomeSound());
    EXPECT_TRUE(gGlobalPrefs->GetWebViewHasUserAgent());
    EXPECT_EQ(gGlobalPrefs->GetWebViewUserAgentBrowser(), 3);
}

TEST_F(PreferencesForm, ADelayOutsideOneToAYearKeepsOkDisabledAndStoresNothing)
{
    // Below the range, above it, negative and empty. Nothing is stored in any round, so each one
    // starts from the same settings and can expect all five keys to be absent.
    for (const char* typed : {"0", "400", "-3", ""}) {
        SCOPED_TRACE(typed);
        dialogs.shown.clear();
        ORVPreferencesDialog* dialog = Open();
        ASSERT_TRUE(dialog);
        // Without this click, OK could be disabled merely because nothing had changed. With it,
        // only the delay can be the reason.
        ItemOf<CPFormViewCheckBox>(*dialog, 13).Click();  // a valid change beside it
        ItemOf<CPFormViewLongField>(*dialog, 11).EnterText(CPString(typed));
        EXPECT_FALSE(OkEnabled(*dialog));
        EXPECT_FALSE(ItemOf<CPFormViewButton>(*dialog, 1).Push());
        // Even sent straight to the dialog, OK saves nothing and says why.
        EXPECT_TRUE(dialog->DoCommand(800));
        EXPECT_EQ(Present(Stored()), std::vector<bool>(5, false));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].message, "Cette valeur doit \x90tre comprise entre 1 et 365.");
        // A refused OK leaves the dialog open for correction, so the round has to close it with
        // Cancel before the next one opens its own.
        EXPECT_EQ(CPWindow::sModalWindow, dialog->GetWindow());
        EXPECT_TRUE(dialog->DoCommand(801));
        EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    }
}

TEST_F(PreferencesForm, TheLimitsOfTheDelayAreAccepted)
{
    // The delay is the only item edited, so it must differ from the stored one for OK to be
    // enabled. The second round opens with the 1 saved by the first, which makes 365 a change.
    for (const char* typed : {"1", "365"}) {
        SCOPED_TRACE(typed);
        ORVPreferencesDialog* dialog = Open();
        ASSERT_TRUE(dialog);
        ItemOf<CPFormViewLongField>(*dialog, 11).EnterText(CPString(typed));
        EXPECT_TRUE(OkEnabled(*dialog));
        EXPECT_TRUE(dialog->DoCommand(800));
        EXPECT_EQ(gGlobalPrefs->GetNewVersionCheckDelay(), std::stoi(typed));
    }
}
