// The micro-entrepreneur's panes of the group settings, in the settings
// dialog over a group in memory: the activity pane's kinds of activity,
// secondary boxes, flat-rate tax, pension funds and training class, what
// it stores and refuses; the scales pane's whole-euro ceilings, rates,
// validity, defaults, the fields it does not show and its site button.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/business/microenterprise/ORVAutoEntDeclarationSite.h"
#include "app/business/microenterprise/ORVAutoEntPrefsPanes.h"
#include "app/group/assistants/ORVUserPrefsTabFormView.h"
#include "app/group/document/ORVUserServices.h"
#include "app/records/ORVLocalMenus.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPLocalMenus.h"
#include "system/LocaleFormat.h"
#include "system/WebBrowser.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/system/CalendarTestSupport.h"
#include "tests/system/RecordingSystemDoubles.h"
#include "app/application/ORVDocumentInterfaces.h"

namespace {

// Runs the activity and scales panes inside the tabbed settings dialog and compares what the
// fields show with what the group stores. A test usually puts a record in the group, opens the
// dialog, acts on items by id, ends with OK or Cancel and reads the record back. The fixture
// installs its own dialog service, pane factory, services, menus and browser before the dialog
// opens, and puts the earlier ones back afterwards. The doubles record messages, list fittings,
// dialogs and browsed addresses, so a test can also show that nothing happened.
constexpr short kActiviteTab = 1;
constexpr short kBaremesTab = 2;

// Builds a Pascal string by hand: the first byte is the length and the text follows it, so a
// 6-byte text gives text[0] = 6 with its bytes at 1 to 6. A longer text is cut at 255, the most
// that a length byte can hold.
std::string MacRomanUtf8(const std::string& macRoman)
{
    unsigned char text[256] = {static_cast<unsigned char>(std::min<std::size_t>(macRoman.size(), 255))};
    std::memcpy(text + 1, macRoman.data(), text[0]);
    return CPPStringToUtf8(text);
}

// The activity record's fields, in order, as plain values (the packed
// record's fields may stand unaligned).
std::vector<double> ActiviteFields(const ORVUserAutoEntActivitePrefs& p)
{
    // Each cast reads the field by value, so no reference is bound to an unaligned member. The
    // resulting vectors can be compared whole, and a failure prints the values.
    return {double(p.dateCreation),
            double(p.activiteCommerciale),
            double(p.prestationServicesBIC),
            double(p.prestationServicesBNC),
            double(p.activiteLiberale),
            double(p.autre),
            double(p.nombrePart),
            double(p.revenuReference),
            double(p.prelevementLiberatoire),
            double(p.periodiciteDeclaration),
            double(p.formationProfessionnelle),
            double(p.accre),
            double(p.assuranceVieillesse)};
}

class AutoEntDialogOpener : public ORVUserPrefsDialogService {
public:
    void OpenUserPrefsTabFormDialog(ORVUserPreferences& group, short* pane, void* data) override
    {
        // Keeps the dialog that the group asked for, so that the test can reach it. A new opening
        // overwrites the pointer, so the previous dialog must have ended through End first; one
        // still held at the end is deleted by TearDown.
        last = new ORVUserPrefsTabDialog(group, pane, data);
    }
    ORVUserPrefsTabDialog* last = nullptr;
};

// The group's services as far as the activity's save reaches them: each
// fitting of the lists to the activities, with the activities given.
class ActiviteListsServices : public ORVUserServices {
public:
    std::unique_ptr<ORVUserTotaux> MakeUserTotaux(ORVUserPreferences&) override { return nullptr; }
    void CheckBareme(ORVUserPreferences&, bool) override {}
    bool SetNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override
    {
        return false;
    }
    bool GetNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override
    {
        return false;
    }
    void ClearNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void CopyUserPrefs(ORVUserPreferences&, ORVUserPreferences&, CPDialDialog*, long) override {}
    bool FactureToOperation(ORVUserPreferences&, Facture&, ORVGroupCompteInterface&, unsigned*, OpStatus, bool, bool,
                            double) override
    {
        return false;
    }
    void UpdateActiviteLists(ORVUserPreferences&, const ORVUserAutoEntActivitePrefs&,
                             const ORVUserAutoEntActivitePrefs& activite) override
    {
        // Keeps a copy of the second record given; the first is ignored.
        fitted.push_back(activite);
    }
    std::vector<ORVUserAutoEntActivitePrefs> fitted;
};

// The group's 'USER' 22 and 23, with the record sent.
class AutoEntMessages : public CPListener {
public:
    // The code is checked before the data is cast, because the type behind the pointer depends on
    // it. Codes pile up in order of arrival, while each record holds just the last one sent, so a
    // test clears the codes before the step it wants to observe.
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kORVUserMessage)
            return;
        if (code == kORVUserActivitePrefsChanged) {
            codes.push_back(code);
            activite = *static_cast<ORVUserAutoEntActivitePrefs*>(data);
        } else if (code == kORVUserBaremePrefsChanged) {
            codes.push_back(code);
            bareme = *static_cast<ORVUserAutoEntBaremePrefs*>(data);
        }
    }
    std::vector<unsigned int> codes;
    ORVUserAutoEntActivitePrefs activite;
    ORVUserAutoEntBaremePrefs bareme;
};

class AutoEntPrefsPanes : public CalendarFixture {
protected:
    void SetUp() override
    {
        // A fixed day makes the results that depend on today predictable: the income labels name
        // 2014, two years back, and an emptied date field takes 15/03/16.
        SetToday(15, 3, 2016);
        // The comma is the decimal separator in the texts typed and read here, such as \"13,3\".
        // The framework's separators are reset after the locale's are changed, here and again in
        // TearDown.
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        ORVInstallApplicationStringTable();
        previousMenus = CPSetLocalMenuItemSource(gGetLocalMenuDefaultItem);
        previousBrowser = InstallWebBrowser(std::make_unique<RecordingWebBrowser>(browsed));
        group = std::make_unique<MemoryGroup>(storage);
        previousService = ORVSetUserPrefsDialogService(&opener);
        previousFactory = ORVSetUserPrefsPaneFactory(&ORVTheAutoEntPrefsPaneFactory());
        previousServices = ORVSetUserServices(&services);
        group->AddListener(&messages, true);
    }
    void TearDown() override
    {
        // The dialog goes first, since it was opened on the group and must not outlive it. The
        // listener is removed while the group still exists, and the group is reset once the
        // earlier services are back.
        delete opener.last;
        group->RemoveListener(&messages);
        ORVSetUserServices(previousServices);
        ORVSetUserPrefsPaneFactory(previousFactory);
        ORVSetUserPrefsDialogService(previousService);
        group.reset();
        InstallWebBrowser(std::move(previousBrowser));
        CPSetLocalMenuItemSource(previousMenus);
        // This setting lives in the preferences and not in the group's storage, so dropping the
        // group would not clear it and a later test would not start from the default address.
        SiteSetting().RemovePreference(SiteKey());
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
    }

    void Open()
    {
        // The group finds the dialog service installed by SetUp, which fills opener.last; the
        // modal window shows that the dialog is really up.
        group->EditParametres(nullptr);
        ASSERT_NE(opener.last, nullptr);
        ASSERT_NE(CPWindow::sModalWindow, nullptr);
    }
    // The dialog's command; false when the dialog stayed open.
    bool End(unsigned long command)
    {
        ORVUserPrefsTabDialog* dialog = opener.last;
        // The pointer is let go before the command runs and taken back only if a modal window
        // remains. After a command that closes the dialog, TearDown therefore has nothing to
        // delete a second time, and after a refused OK the test can go on with the same dialog and
        // panes.
        opener.last = nullptr;
        dialog->DoCommand(command);
        const bool ended = CPWindow::sModalWindow == nullptr;
        if (!ended)
            opener.last = dialog;
        return ended;
    }
    ORVUserPrefsTabForDialogFormView& Form() { return *opener.last->GetForm(); }
    ORVUserPrefsActiviteAutoEntFormView& Activite()
    {
        // The tab's sub form holds the pane as its own sub form, hence the two steps. The
        // reference belongs to the dialog now open, so a test fetches it again after each Open.
        return *dynamic_cast<ORVUserPrefsActiviteAutoEntFormView*>(Form().GetTabSubForm(kActiviteTab)->GetSubForm());
    }
    ORVUserPrefsBaremesAutoEntFormView& Baremes()
    {
        return *dynamic_cast<ORVUserPrefsBaremesAutoEntFormView*>(Form().GetTabSubForm(kBaremesTab)->GetSubForm());
    }
    template <class Item>
    static Item& ItemOf(CPFormView& pane, unsigned int id)
    {
        // The cast checks both that the id exists and that the item has the expected type. The
        // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
        auto* item = dynamic_cast<Item*>(pane.GetItemByID(id));
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }
    static bool On(CPFormView& pane, unsigned int id)
    {
        return ItemOf<CPFormViewControlItem>(pane, id).GetControl()->GetValue() != 0;
    }
    static bool EnabledItem(CPFormView& pane, unsigned int id)
    {
        return ItemOf<CPFormViewControlItem>(pane, id).GetControl()->IsEnabled();
    }
    static std::string TextOf(CPFormView& pane, unsigned int id)
    {
        return MacRomanUtf8(ItemOf<CPFormViewTextField>(pane, id).GetText());
    }
    static void Type(CPFormView& pane, unsigned int id, const std::string& utf8)
    {
        unsigned char text[256] = {0};
        // The text goes in through EnterText, and the pane reacts to it at once: typing an income
        // can disable the flat-rate tax box without any further call.
        ItemOf<CPFormViewTextField>(pane, id).EnterText(CPUtf8ToPString(utf8, text));
    }
    // The texts of the pane's labels, in UTF-8.
    static std::vector<std::string> Labels(CPFormView& pane)
    {
        std::vector<std::string> labels;
        // Items are numbered from 1, and their order is kept, so the first label of the pane is
        // the front of the vector.
        for (unsigned int n = 1; n <= pane.GetNbOfItems(); ++n)
            if (auto* label = dynamic_cast<CPFormViewStaticText*>(pane.GetNthItem(n)))
                labels.push_back(MacRomanUtf8(label->GetText()));
        return labels;
    }
    ORVUserAutoEntActivitePrefs StoredActivite()
    {
        ORVUserAutoEntActivitePrefs prefs;
        // The type of the pointer picks which of the group's records is read, here the activity
        // and in StoredBareme the scales.
        group->GetPrefs(&prefs);
        return prefs;
    }
    ORVUserAutoEntBaremePrefs StoredBareme()
    {
        ORVUserAutoEntBaremePrefs prefs;
        group->GetPrefs(&prefs);
        return prefs;
    }
    const unsigned char* SiteKey() { return CPUtf8ToPString(kORVAutoEntDeclarationSiteKey, siteKey); }
    CPPreferences SiteSetting() { return CPPreferences(SiteKey()); }

    // Declared before the group built on it, so that it is destroyed after it.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    AutoEntDialogOpener opener;
    ActiviteListsServices services;
    AutoEntMessages messages;
    std::vector<std::string> browsed;
    CPRecordingDialogs dialogs;
    // Stands after the recorder it refers to: it is built once the recorder exists and ends before
    // the recorder is destroyed.
    CPRecordingDialogs::Scope dialogsScope{dialogs};

private:
    // What was installed before SetUp, kept to be put back. The browser alone is held by a
    // unique_ptr, because installing one hands over its ownership.
    ORVUserPrefsDialogService* previousService = nullptr;
    ORVUserPrefsPaneFactory* previousFactory = nullptr;
    ORVUserServices* previousServices = nullptr;
    std::unique_ptr<WebBrowser> previousBrowser;
    CPLocalMenuItemSource previousMenus = nullptr;
    unsigned char siteKey[256] = {0};
};

// Activity ------------------------------------------------------------------------------

TEST_F(AutoEntPrefsPanes, ASecondaryTradeBesideMainServicesShowsAndSavesAsItWas)
{
    ORVUserAutoEntActivitePrefs stored;
    stored.dateCreation = CPGetDate(1, 9, 2014);
    // In these fields 1 marks the main activity, 2 a secondary one and 0 an activity not carried
    // on.
    stored.activiteCommerciale = 2;
    stored.prestationServicesBIC = 1;
    stored.formationProfessionnelle = 2;
    stored.revenuReference = 30000;
    stored.nombrePart = 2;  // within the flat-rate tax's ceiling
    stored.periodiciteDeclaration = 1;
    stored.accre = 1;
    // The cast selects the setter that takes a const record. It does not fit the lists:
    // services.fitted is not cleared afterwards, yet holds a single entry after the pane's save.
    group->SetPrefs(static_cast<const ORVUserAutoEntActivitePrefs&>(stored));
    // Drops whatever storing the record sent, so that the codes checked below come from the save
    // alone.
    messages.codes.clear();

    Open();
    auto& pane = Activite();
    EXPECT_TRUE(On(pane, kORVActiviteBICMain));
    EXPECT_FALSE(On(pane, kORVActiviteCommercialeMain));
    EXPECT_TRUE(On(pane, kORVActiviteCommercialeSecondary));
    EXPECT_TRUE(EnabledItem(pane, kORVActiviteCommercialeSecondary));
    EXPECT_FALSE(EnabledItem(pane, kORVActiviteBICSecondary)) << "the main activity has no secondary box";
    // The training class boxes have consecutive ids, so class n is the box at
    // kORVActiviteFormationNone + n; the stored 2 lights the third one.
    EXPECT_TRUE(On(pane, kORVActiviteFormationNone + 2));
    EXPECT_TRUE(On(pane, kORVActiviteMensuelle));
    EXPECT_TRUE(On(pane, kORVActiviteAccre));

    // Saves without ending the dialog, which TearDown then deletes. Comparing all the listed
    // fields shows that loading and saving an untouched pane changes none of them.
    pane.SaveData();
    EXPECT_EQ(ActiviteFields(StoredActivite()), ActiviteFields(stored));
    // Through the setter that fits the lists to the activities.
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{kORVUserActivitePrefsChanged});
    ASSERT_EQ(services.fitted.size(), 1u);
    EXPECT_EQ(std::int64_t(services.fitted[0].prestationServicesBIC), 1);
}

TEST_F(AutoEntPrefsPanes, ATradeMadeMainLosesItsSecondaryBox)
{
    ORVUserAutoEntActivitePrefs stored;
    stored.activiteCommerciale = 2;
    stored.prestationServicesBIC = 1;
    group->SetPrefs(static_cast<const ORVUserAutoEntActivitePrefs&>(stored));

    Open();
    auto& pane = Activite();
    ItemOf<CPFormViewRadioButton>(pane, kORVActiviteCommercialeMain).Click();
    // Choosing the trade as main clears and disables its own secondary box, and frees the one of
    // the services that were main until now. That freed box is not checked for the user, so the
    // services are saved as 0 and not as 2.
    EXPECT_FALSE(On(pane, kORVActiviteCommercialeSecondary));
    EXPECT_FALSE(EnabledItem(pane, kORVActiviteCommercialeSecondary));
    EXPECT_TRUE(EnabledItem(pane, kORVActiviteBICSecondary));
    ASSERT_TRUE(End(kCPFormOKCommand));
    EXPECT_EQ(std::int64_t(StoredActivite().activiteCommerciale), 1);
    EXPECT_EQ(std::int64_t(StoredActivite().prestationServicesBIC), 0);
}

TEST_F(AutoEntPrefsPanes, TheFlatRateTaxFollowsTheIncomeCeilingOfTheShares)
{
    ORVUserAutoEntBaremePrefs bareme;
    // The income ceiling is this amount times the number of shares: with 2 shares, 2 x 26764 =
    // 53528. An income of 53528 is still allowed and 53529 is not.
    bareme.quotientFamilial = 26764;
    group->SetPrefs(bareme);
    Open();
    auto& pane = Activite();
    Type(pane, kORVActiviteNombrePart, "2");
    struct Case {
        const char* income;
        bool allowed;
    } const cases[] = {{"60000", false}, {"50000", true}, {"53528", true}, {"53529", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.income);
        // Checked again in each round, because an income over the ceiling unchecks the box: after
        // 60000 it would still be off for 50000, and the test could not tell that an allowed
        // income leaves it on.
        ItemOf<CPFormViewCheckBox>(pane, kORVActivitePrelevementLiberatoire).SetValue(1);
        Type(pane, kORVActiviteRevenuReference, c.income);
        EXPECT_EQ(EnabledItem(pane, kORVActivitePrelevementLiberatoire), c.allowed);
        EXPECT_EQ(On(pane, kORVActivitePrelevementLiberatoire), c.allowed);
    }
}

TEST_F(AutoEntPrefsPanes, ARecordWithoutMainActivityTakesTheTrainingClassOfTheOneChosen)
{
    ORVUserAutoEntActivitePrefs stored;
    stored.assuranceVieillesse = 7;  // neither fund
    // Matches none of the five training classes, so that no class box is on when the pane loads.
    stored.formationProfessionnelle = 9;
    stored.revenuReference = 0;
    group->SetPrefs(static_cast<const ORVUserAutoEntActivitePrefs&>(stored));

    Open();
    auto& pane = Activite();
    const std::vector<std::string> labels = Labels(pane);
    for (const char* year : {"Revenu de référence de 2014", "€ (voir avis d'imposition 2014)"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), year), labels.end()) << year;
    for (unsigned int n = 0; n < 5; ++n)
        EXPECT_FALSE(On(pane, kORVActiviteFormationNone + n)) << n;
    // The pension funds are offered for the liberal profession: both are disabled while no main
    // activity is chosen, and the first is seen enabled once that one is.
    EXPECT_FALSE(EnabledItem(pane, kORVActiviteRSI));
    EXPECT_FALSE(EnabledItem(pane, kORVActiviteCIPAV));

    ItemOf<CPFormViewRadioButton>(pane, kORVActiviteBNCMain).Click();
    EXPECT_TRUE(On(pane, kORVActiviteFormationNone + 2)) << "Artisan (hors Alsace)";
    // Until the next load, every main activity chosen does the same.
    ItemOf<CPFormViewRadioButton>(pane, kORVActiviteCommercialeMain).Click();
    EXPECT_TRUE(On(pane, kORVActiviteFormationNone + 1)) << "Commerçant";
    ItemOf<CPFormViewRadioButton>(pane, kORVActiviteLiberale).Click();
    EXPECT_TRUE(On(pane, kORVActiviteFormationNone + 4)) << "Profession libérale";
    EXPECT_TRUE(EnabledItem(pane, kORVActiviteRSI));
    // Goes back from the liberal profession before saving, so the record must hold the services as
    // main, 0 for the liberal profession and class 2 again.
    ItemOf<CPFormViewRadioButton>(pane, kORVActiviteBNCMain).Click();
    ASSERT_TRUE(End(kCPFormOKCommand));

    const ORVUserAutoEntActivitePrefs saved = StoredActivite();
    EXPECT_EQ(std::int64_t(saved.prestationServicesBNC), 1);
    EXPECT_EQ(std::int64_t(saved.activiteLiberale), 0);
    EXPECT_EQ(std::int64_t(saved.formationProfessionnelle), 2);
    EXPECT_EQ(std::int64_t(saved.assuranceVieillesse), 7) << "no fund chosen keeps the stored one";
    EXPECT_EQ(double(saved.revenuReference), 1.0) << "an income of 0 is stored as 1";

    // A record with a main activity loaded: the class stays the user's.
    Open();
    auto& again = Activite();
    // The record saved above now has a main activity, so choosing trade no longer brings class 1
    // with it: class 3, picked by hand, stays on.
    ItemOf<CPFormViewRadioButton>(again, kORVActiviteFormationNone + 3).Click();
    ItemOf<CPFormViewRadioButton>(again, kORVActiviteCommercialeMain).Click();
    EXPECT_TRUE(On(again, kORVActiviteFormationNone + 3));
    End(kCPFormCancelCommand);
}

TEST_F(AutoEntPrefsPanes, AnUnreadableCreationDateIsRefusedAndNothingIsSaved)
{
    ORVUserAutoEntActivitePrefs stored;
    stored.dateCreation = CPGetDate(1, 9, 2014);
    group->SetPrefs(static_cast<const ORVUserAutoEntActivitePrefs&>(stored));
    messages.codes.clear();

    Open();
    auto& pane = Activite();
    // The first text has neither a valid day nor a valid month; the second is well formed but
    // names a day that February does not have.
    for (const char* date : {"45/45/45", "31/02/15"}) {
        SCOPED_TRACE(date);
        // Cleared in each round, so that exactly one dialog is counted for each refused date.
        dialogs.shown.clear();
        Type(pane, kORVActiviteDateCreation, date);
        EXPECT_FALSE(End(kCPFormOKCommand)) << "the dialog stays";
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(MacRomanUtf8(dialogs.shown[0].message), "La date est incorrecte.");
        // The pane's own save refuses the date as well, so the record is protected even when
        // SaveData is called without the dialog's check.
        EXPECT_THROW(pane.SaveData(), CPException);
    }
    EXPECT_TRUE(messages.codes.empty());
    EXPECT_EQ(std::int64_t(StoredActivite().dateCreation), stored.dateCreation);
    // A date taken away is no date of 1904 either: the field puts today's
    // back, as every date field that must not be empty does.
    Type(pane, kORVActiviteDateCreation, "");
    // The field corrects itself as soon as the empty text is entered, before OK, so the dialog
    // then closes normally and stores that day.
    EXPECT_EQ(TextOf(pane, kORVActiviteDateCreation), "15/03/16");
    ASSERT_TRUE(End(kCPFormOKCommand));
    EXPECT_EQ(std::int64_t(StoredActivite().dateCreation), std::int64_t(CPGetDate(15, 3, 2016)));
}

// Scales --------------------------------------------------------------------------------

TEST_F(AutoEntPrefsPanes, TheScalesShowWholeCeilingsAndStoreRatesAsTyped)
{
    ORVUserAutoEntBaremePrefs stored;
    // Shown as 81500: the cents are cut, as rounding would give 81501. The next field is not shown
    // by the pane and must keep its half euro.
    stored.caMaxiActiviteCommerciale = 81500.75;
    stored.caMaxiAutre1 = 1234.5;
    stored.lastUpdate = CPGetDate(1, 1, 2016);
    stored.taxeFraisChambreArtisansDoubleActivite = 0.009;
    stored.autoUpdate = 0;
    group->SetPrefs(stored);
    messages.codes.clear();

    Open();
    auto& pane = Baremes();
    EXPECT_EQ(TextOf(pane, kORVBaremeCaMaxi), "81500");
    EXPECT_FALSE(On(pane, kORVBaremeAutoUpdate));
    // A scale check stores a new date while the pane is open.
    ORVUserAutoEntBaremePrefs checked = StoredBareme();
    checked.lastUpdate = CPGetDate(14, 3, 2016);
    checked.caMaxiAutre2 = 99;
    group->SetPrefs(checked);
    messages.codes.clear();

    Type(pane, ORVBaremeRateItem(0, 0), "13,3");
    Type(pane, ORVBaremeRateItem(5, 5), "0,251");
    Type(pane, kORVBaremeFormation + 4, "0,25");
    ItemOf<CPFormViewCheckBox>(pane, kORVBaremeAutoUpdate).Click();
    ASSERT_TRUE(End(kCPFormOKCommand));

    // Starts from the changed record and alters just what the pane should write: the three typed
    // rates, the clicked box, and the ceiling, which loses its cents because the whole number
    // shown is what gets saved.
    ORVUserAutoEntBaremePrefs expected = checked;
    expected.caMaxiActiviteCommerciale = 81500;
    expected.cotSocActiviteCommerciale = 13.3;
    expected.taxeFraisChambreArtisansAchatRevente = 0.251;
    expected.formationProLiberalCIPAV = 0.25;
    expected.autoUpdate = 1;
    const ORVUserAutoEntBaremePrefs saved = StoredBareme();
    // Compares the bytes of the whole record, so a change to a field that the pane does not show
    // fails the test too, not just a wrong typed value.
    EXPECT_EQ(std::memcmp(&saved, &expected, sizeof saved), 0);
    EXPECT_EQ(std::int64_t(saved.lastUpdate), CPGetDate(14, 3, 2016)) << "the check's date stays";
    EXPECT_EQ(double(saved.caMaxiAutre1), 1234.5);
    EXPECT_EQ(double(saved.cotSocActiviteCommerciale), 13.3);
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{kORVUserBaremePrefsChanged});
    EXPECT_EQ(std::memcmp(&messages.bareme, &expected, sizeof expected), 0);
}

TEST_F(AutoEntPrefsPanes, TheScalesRefuseNegativeRatesAndNoTrainingRateOrCeilingPerShare)
{
    Open();
    auto& pane = Baremes();
    // Rates of the table may be 0 but not negative, while training rates and the ceiling per share
    // must be above 0. A turnover ceiling may be negative but not fractional, so \"-5\" passes and
    // \"12,5\" is refused.
    struct Case {
        unsigned int id;
        const char* text;
        const char* refusal;  // null: valid; empty: refused, whatever the reason
    } const cases[] = {
        {ORVBaremeRateItem(0, 0), "0", nullptr},
        {ORVBaremeRateItem(2, 3), "0", nullptr},
        {ORVBaremeRateItem(1, 5), "-0,5", "Cette valeur doit être positive ou nulle."},
        {ORVBaremeRateItem(4, 4), "-1", "Cette valeur doit être positive ou nulle."},
        {kORVBaremeFormation, "0", "Cette valeur doit être strictement positive."},
        {kORVBaremeFormation + 3, "0", "Cette valeur doit être strictement positive."},
        {kORVBaremeQuotientFamilial, "0", "Cette valeur doit être strictement positive."},
        {kORVBaremeCaMaxi + 1, "-5", nullptr},
        {kORVBaremeCaMaxi + 2, "12,5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The earlier text is put back at the end of the round. IsValid looks at the whole form,
        // so a bad value left in one field would make the next cases fail for the wrong reason.
        const std::string before = TextOf(pane, c.id);
        Type(pane, c.id, c.text);
        unsigned char message[256] = {0};
        EXPECT_EQ(Form().IsValid(message), c.refusal == nullptr);
        // The message is compared just when the case gives one; an empty refusal checks the result
        // of IsValid alone.
        if (c.refusal && *c.refusal) {
            EXPECT_EQ(CPPStringToUtf8(message), c.refusal);
        }
        Type(pane, c.id, before);
    }
    // The chamber fee column has three decimals, the others two.
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column)
            if (auto* field = dynamic_cast<CPFormViewNumField*>(pane.GetItemByID(ORVBaremeRateItem(row, column)))) {
                // Cells of the table without a field give a null item, which the cast lets through
                // as null, so the loops skip them.
                EXPECT_EQ(field->GetDecimales(), column == 5 ? 3 : 2) << row << ' ' << column;
            }
    EXPECT_EQ(TextOf(pane, ORVBaremeRateItem(0, 5)), "0,015");
    EXPECT_EQ(pane.GetItemByID(ORVBaremeRateItem(3, 5)), nullptr) << "no chamber fee for the liberal rows";
    // The last row has no rate in the first column, although it has a chamber fee in the last one.
    EXPECT_EQ(pane.GetItemByID(ORVBaremeRateItem(5, 0)), nullptr);
    End(kCPFormCancelCommand);
}

TEST_F(AutoEntPrefsPanes, TheScalesDefaultsAreShownButStoredOnlyBySaving)
{
    ORVUserAutoEntBaremePrefs stored;
    // The values stored here differ from the defaults, so each field checked after DoDefault shows
    // that it was really replaced: 70000 becomes 81500, and a rate of 14 becomes 13.3.
    stored.caMaxiActiviteCommerciale = 70000;
    stored.caMaxiPrestationServicesBIC = 20000;
    stored.caMaxiPrestationServicesBNC = 21000;
    stored.quotientFamilial = 30000;
    stored.cotSocActiviteCommerciale = 14;
    stored.formationProArtisanAlsace = 0.5;
    stored.autoUpdate = 0;
    group->SetPrefs(stored);
    messages.codes.clear();

    Open();
    auto& pane = Baremes();
    pane.DoDefault();
    EXPECT_EQ(TextOf(pane, kORVBaremeCaMaxi), "81500");
    EXPECT_EQ(TextOf(pane, kORVBaremeCaMaxi + 1), "32600");
    EXPECT_EQ(TextOf(pane, kORVBaremeCaMaxi + 2), "32600");
    EXPECT_EQ(TextOf(pane, kORVBaremeQuotientFamilial), "26764");
    EXPECT_EQ(ItemOf<CPFormViewNumField>(pane, ORVBaremeRateItem(0, 0)).GetNum(), 13.3);
    EXPECT_EQ(ItemOf<CPFormViewNumField>(pane, kORVBaremeFormation + 2).GetNum(), 0.3);
    EXPECT_TRUE(On(pane, kORVBaremeAutoUpdate));
    // DoDefault fills the fields and nothing more: the stored record is still the same byte for
    // byte and no message has been sent. The defaults reach the group with the OK below.
    const ORVUserAutoEntBaremePrefs untouched = StoredBareme();
    EXPECT_EQ(std::memcmp(&untouched, &stored, sizeof stored), 0);
    EXPECT_TRUE(messages.codes.empty());

    ASSERT_TRUE(End(kCPFormOKCommand));
    const ORVUserAutoEntBaremePrefs saved = StoredBareme();
    EXPECT_EQ(double(saved.caMaxiActiviteCommerciale), 81500);
    EXPECT_EQ(double(saved.quotientFamilial), 26764);
    EXPECT_EQ(double(saved.cotSocActiviteCommerciale), 13.3);
    EXPECT_EQ(double(saved.formationProArtisanAlsace), 0.3);
    EXPECT_EQ(std::int64_t(saved.autoUpdate), 1);
}

TEST_F(AutoEntPrefsPanes, TheSiteButtonOpensTheDeclarationSiteUnlessNoneIsSet)
{
    Open();
    auto& pane = Baremes();
    const std::vector<std::string> labels = Labels(pane);
    // The address in the first label comes from the same function as the setting's value, so the
    // text and the page opened by the button agree.
    EXPECT_EQ(labels.front(), "Barème officiel disponible sur " + ORVAutoEntDeclarationSiteAddress());
    ASSERT_TRUE(ItemOf<CPFormViewButton>(pane, kORVBaremeSite).Push());
    EXPECT_EQ(browsed, std::vector<std::string>{std::string(kORVAutoEntDeclarationSiteDefault)});
    End(kCPFormCancelCommand);

    // A Pascal string of length 0. The setting then exists but is empty, which means no site;
    // removing it would bring the default address back.
    unsigned char empty[1] = {0};
    ASSERT_TRUE(SiteSetting().WritePreference(SiteKey(), empty));
    browsed.clear();
    // The dialog is opened again so that the pane is built with the emptied setting.
    Open();
    auto& without = Baremes();
    EXPECT_FALSE(EnabledItem(without, kORVBaremeSite));
    // The click is sent straight to the pane's handler, past the disabled button, to show that the
    // handler itself opens nothing when there is no address.
    without.HandleItemEvent(&without, without.GetItemByID(kORVBaremeSite), kCPFormEventButtonClicked);
    EXPECT_TRUE(browsed.empty());
    End(kCPFormCancelCommand);
}

}  // namespace
