// The group's preference blocks and display settings, the accounting
// settings kept in the file, the extra budget values, the open modules, the
// reports and the settings dialog.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/document/ORVRecordingUserReports.h"
#include "tests/framework/core/StringTestSupport.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVUserPrefsBlocks.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserViewPrefs.h"
#include "app/group/document/ORVUserModuleRegistry.h"

namespace {

// A field of a packed record, read by value (the assertions take references).
template <class T>
T Value(T field)
{
    return field;
}

// The 'USER' messages a group sends, in order.
class ReceivedUserMessages : public CPListener {
public:
    struct Message {
        unsigned int code;
        // Kept as an address to compare; what it points to may be gone once ListenTo has returned.
        void* data;
    };
    std::vector<Message> received;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        // Messages of other kinds are dropped, so the size of received counts these alone.
        if (message == kORVUserMessage)
            received.push_back({code, data});
    }
};

// Gives each test a new group over an empty storage and records what the group broadcasts. The
// storage is declared before the group, which works over it, so it is built first and destroyed
// last; a test can also open a second group over it.
class PreferenceBlocks : public testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        group.AddListener(&messages, true);
    }

    CPMemoryResourceStorage storage;
    MemoryGroup group{storage};
    ReceivedUserMessages messages;
};

// Display settings

TEST_F(PreferenceBlocks, EverySetterStoresAndBroadcastsEvenWithTheSameValue)
{
    // Taken once for all rows: each header message must carry this same address, so the setters
    // have to change the header in place.
    void* header = &group.GetHeader();
    // One row per setter: set makes the change, stored reads it back through the getter, and code
    // is the one message expected.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<bool()> stored;
        unsigned int code;
        bool dataIsHeader;  // else the new Boolean, true here
    };
    // The rows run in order on one group. The first writes back the decimals it has just read, the
    // initial 2, so its message must come although nothing changes; the second then goes from 2 to
    // 3. The quantity and result decimals share the code of the plain decimals, so the code alone
    // does not tell a listener which of them changed.
    const Case cases[] = {
        {"decimals", [&] { group.SetDecimals(group.GetDecimals()); }, [&] { return group.GetDecimals() == 2; },
         kORVUserDecimalsChanged, true},
        {"decimals changed", [&] { group.SetDecimals(3); }, [&] { return group.GetDecimals() == 3; },
         kORVUserDecimalsChanged, true},
        {"thousands", [&] { group.SetThousands(true); }, [&] { return group.GetThousands(); }, kORVUserThousandsChanged,
         true},
        {"quantities", [&] { group.SetTitresQtyDecimals(4); }, [&] { return group.GetTitresQtyDecimals() == 4; },
         kORVUserDecimalsChanged, true},
        {"results", [&] { group.SetResultsDecimals(1); }, [&] { return group.GetResultsDecimals() == 1; },
         kORVUserDecimalsChanged, true},
        {"columns", [&] { group.SetColumnsSep(true); }, [&] { return group.GetColumnsSep(); },
         kORVUserColumnsSepChanged, false},
        {"lines", [&] { group.SetLinesSep(true); }, [&] { return group.GetLinesSep(); }, kORVUserLinesSepChanged,
         false},
        {"listing", [&] { group.SetLinesListing(true); }, [&] { return group.GetLinesListing(); },
         kORVUserLinesListingChanged, false},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that the size of 1 expected below counts this setter's message
        // only.
        messages.received.clear();
        // Starts false while the Boolean setters are all given true, so true afterwards shows that
        // the reader saw the broadcast value.
        bool value = false;
        // The Boolean is read while it is broadcast: it lives on the stack.
        struct Reader : CPListener {
            // A local class cannot use the variables of the function around it, so the reader
            // reports through this pointer.
            bool* value;
            void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
            {
                // Only the columns, lines and listing messages carry a bool. For the other rows
                // data is the header, which must not be read as one, hence the test on the code
                // before the cast. The range counts on the lines code lying between the other two.
                if (message == kORVUserMessage && code >= kORVUserColumnsSepChanged &&
                    code <= kORVUserLinesListingChanged)
                    *value = *static_cast<bool*>(data);
            }
        } reader;
        reader.value = &value;
        group.AddListener(&reader, true);
        c.set();
        // The reader lives for one pass of the loop and must leave the group before it is
        // destroyed. Doing so ahead of the checks also covers the ASSERT below, which can return
        // from the test.
        group.RemoveListener(&reader);
        EXPECT_TRUE(c.stored()) << c.what;
        // Stops here when no message came, since received[0] would then be out of range.
        ASSERT_EQ(messages.received.size(), 1u) << c.what;
        EXPECT_EQ(messages.received[0].code, c.code) << c.what;
        if (c.dataIsHeader)
            EXPECT_EQ(messages.received[0].data, header) << c.what;
        else
            EXPECT_TRUE(value) << c.what;
    }
}

TEST_F(PreferenceBlocks, UnitPricesAlwaysShowFourDecimals)
{
    // The value is not taken: after setting 2 the getter still answers 4, and unlike the display
    // setters this one sends no message.
    group.SetArticlesPUDecimals(2);
    EXPECT_EQ(group.GetArticlesPUDecimals(), 4);
    EXPECT_TRUE(messages.received.empty());
}

// Blocks

TEST_F(PreferenceBlocks, TheBalanceSheetsShareOneBlock)
{
    ORVCompteBilanPrefs bilan;
    bilan.devise = 'USD ';
    // Written as kind 1 and read back below as kind 3: the kind does not select a separate record,
    // so setting one balance sheet's currency sets it for the others.
    group.SetPrefs(TypeOfBilan(1), bilan);
    ORVCompteBilanPrefs read;
    // GetPrefs returns the pointer it was given, which lets other tests read a field straight from
    // the call.
    EXPECT_EQ(group.GetPrefs(TypeOfBilan(3), &read), &read);
    EXPECT_EQ(Value(read.devise), DeviseCode('USD '));
    EXPECT_EQ(Value(group.GetBlocks().bilan.devise), DeviseCode('USD '));
}

// The data of these messages is the address of the caller's variable, not of the group's stored
// copy. A listener must not keep it, as it lasts only as long as that variable.
TEST_F(PreferenceBlocks, FourBlocksAnnounceTheCallersRecordAndTheOthersNothing)
{
    ORVUserImmosPrefs immos;
    immos.devise = 7;
    ORVUserAchatsPrefs achats;
    achats.next1 = 41;
    ORVUserAutoEntBaremePrefs bareme;
    bareme.caMaxiAutre1 = 1234;
    ORVUserFacturesPrefs factures;
    factures.devise = 9;
    group.SetPrefs(immos);
    group.SetPrefs(achats);
    group.SetPrefs(bareme);
    group.SetPrefs(factures);
    // Four calls give four messages in the order of the calls, so each index below matches one
    // SetPrefs.
    ASSERT_EQ(messages.received.size(), 4u);
    EXPECT_EQ(messages.received[0].code, kORVUserActivitePrefsChanged);
    EXPECT_EQ(messages.received[0].data, &immos);
    EXPECT_EQ(messages.received[1].code, kORVUserAchatsPrefsChanged);
    EXPECT_EQ(messages.received[1].data, &achats);
    EXPECT_EQ(messages.received[2].code, kORVUserBaremePrefsChanged);
    EXPECT_EQ(messages.received[2].data, &bareme);
    EXPECT_EQ(messages.received[3].code, kORVUserFacturesPrefsChanged);
    EXPECT_EQ(messages.received[3].data, &factures);

    ORVUserAchatsPrefs readAchats;
    EXPECT_EQ(Value(group.GetPrefs(&readAchats)->next1), 41);
    ORVUserAutoEntBaremePrefs readBareme;
    EXPECT_EQ(Value(group.GetPrefs(&readBareme)->caMaxiAutre1), 1234);

    // Emptied so that the silence of the next two setters shows as an empty list; the converter's
    // 12 is then read back to show that a silent setter still stores.
    messages.received.clear();
    ORVCompteTresorPrefs tresor;
    group.SetPrefs(tresor);
    ORVEuroConverterPrefs converter;
    converter.firstAmount = 12;
    group.SetPrefs(converter);
    EXPECT_TRUE(messages.received.empty());
    ORVEuroConverterPrefs readConverter;
    EXPECT_EQ(Value(group.GetPrefs(&readConverter)->firstAmount), 12);
}

TEST_F(PreferenceBlocks, TheChartOfAccountsSettingsAreKeptAndSavedLikeAnyBlock)
{
    ORVUserPlanPrefs plan;
    plan.unused = 5;
    group.SetPrefs(plan);
    ORVUserPlanPrefs read;
    EXPECT_EQ(Value(group.GetPrefs(&read)->unused), 5);
    // Closing comes first: the second group shares only the storage with this one, so the 5 read
    // below must have been written there by now.
    group.Close();

    MemoryGroup reopened(storage);
    reopened.LoadPreferences();
    ORVUserPlanPrefs reread;
    EXPECT_EQ(Value(reopened.GetPrefs(&reread)->unused), 5);
}

// Here GetPrefs answers a bool instead of the record's address: false, with the record untouched,
// while nothing is stored. A caller can therefore fill in defaults before asking.
TEST_F(PreferenceBlocks, AccountingSettingsAreReadAndWrittenAtOnce)
{
    ORVExportComptableInfos exportInfos;
    // A marker: it must still be 1234 after the refused read, which shows that a miss does not
    // clear the record.
    exportInfos.exportFrom = 1234;
    EXPECT_FALSE(group.GetPrefs(&exportInfos));
    EXPECT_EQ(Value(exportInfos.exportFrom), 1234u);
    ORVImportComptableInfos importInfos;
    importInfos.createTva = 1;
    EXPECT_FALSE(group.GetPrefs(&importInfos));
    EXPECT_EQ(Value(importInfos.createTva), 1);

    group.SetPrefs(exportInfos);
    group.SetPrefs(importInfos);
    ORVUserPreferencesSet& preferences = group.GetPreferences();
    // Checked while the group is still open, so the settings must already be in the preferences
    // set and not be waiting for Close.
    ASSERT_TRUE(preferences.ResourceExists(short(902)));
    ASSERT_TRUE(preferences.ResourceExists(short(903)));
    unsigned char name[256];
    EXPECT_EQ(Bytes(preferences.GetResourceName(902, name)), "Export comptable");
    EXPECT_EQ(Bytes(preferences.GetResourceName(903, name)), "Import comptable");
    // The whole structure is stored as it stands, so changing its size changes the size of the
    // record.
    EXPECT_EQ(preferences.GetResourceSize(902), sizeof(ORVExportComptableInfos));

    // A new record, so the 1234 found below can only come from the stored one.
    ORVExportComptableInfos readExport;
    EXPECT_TRUE(group.GetPrefs(&readExport));
    EXPECT_EQ(Value(readExport.exportFrom), 1234u);
    ORVImportComptableInfos readImport;
    EXPECT_TRUE(group.GetPrefs(&readImport));
    EXPECT_EQ(Value(readImport.createTva), 1);
}

// Extra budget values

class BudgetExtras : public PreferenceBlocks {
protected:
    void SetUp() override
    {
        // The override hides the base version; without this call the string table and the listener
        // would not be installed.
        PreferenceBlocks::SetUp();
        // Item 4 has to exist before extra values are set on it, because SetBudgetExtra refuses an
        // unknown number. Its name is also the one the extra record is expected to take.
        group.GetPostes().AddResource(4, PStr("Maison"), Poste(), nullptr);
    }
    // Only the note is set, as a mark to tell items apart. The month and year that Months reads
    // back come from the arguments of SetBudgetExtra.
    static PosteExtraItem Item(short note)
    {
        PosteExtraItem item;
        item.note = note;
        return item;
    }
    // Lists the month and year of record 4's items in stored order, without sorting, so that
    // comparing the result checks the order the group itself keeps.
    std::vector<std::pair<unsigned, unsigned>> Months()
    {
        PosteExtra header;
        CPArray_T<PosteExtraItem> items;
        group.GetPostesExtra().GetResource(4, &header, items);
        std::vector<std::pair<unsigned, unsigned>> months;
        // The array counts from 1, so the last item is at GetNumItems itself.
        for (unsigned int i = 1; i <= items.GetNumItems(); ++i) {
            PosteExtraItem item;
            items.GetArrayItem(i, &item);
            months.emplace_back(item.month, item.year);
        }
        return months;
    }
};

TEST_F(BudgetExtras, ItemsAreKeptInOrderOfYearThenMonth)
{
    // Set as 3/2011, 1/2012, 12/2011 and 2/2011. Ordering by month first would put 1/2012 at the
    // head; with the year first it comes last, after months 2, 3 and 12 of 2011.
    group.SetBudgetExtra(4, 3, 2011, Item(1));
    group.SetBudgetExtra(4, 1, 2012, Item(2));
    group.SetBudgetExtra(4, 12, 2011, Item(3));
    group.SetBudgetExtra(4, 2, 2011, Item(4));
    const std::vector<std::pair<unsigned, unsigned>> expected = {{2, 2011}, {3, 2011}, {12, 2011}, {1, 2012}};
    EXPECT_EQ(Months(), expected);

    unsigned char name[256];
    EXPECT_EQ(Bytes(group.GetPostesExtra().GetResourceName(4, name)), "Maison");
    PosteExtraItem read;
    ASSERT_TRUE(group.GetBudgetExtra(4, 12, 2011, &read));
    EXPECT_EQ(Value(read.note), 3);
}

TEST_F(BudgetExtras, TheSameMonthTwiceKeepsOneItemWithTheSecondValue)
{
    group.SetBudgetExtra(4, 5, 2011, Item(1));
    group.SetBudgetExtra(4, 5, 2011, Item(2));
    // The count matters as well as the value: a second item placed ahead of the first could also
    // read back as 2.
    EXPECT_EQ(Months().size(), 1u);
    PosteExtraItem read;
    ASSERT_TRUE(group.GetBudgetExtra(4, 5, 2011, &read));
    EXPECT_EQ(Value(read.note), 2);
}

TEST_F(BudgetExtras, AMissingRecordOrMonthAnswersFalseAndLeavesTheItem)
{
    PosteExtraItem item = Item(9);
    // Item 4 has no extra record yet, so this read misses the record itself. The two reads after
    // the set find the record but miss first by year, then by month, and the note stays 9
    // throughout.
    EXPECT_FALSE(group.GetBudgetExtra(4, 5, 2011, &item));
    EXPECT_EQ(Value(item.note), 9);
    group.SetBudgetExtra(4, 5, 2011, Item(1));
    EXPECT_FALSE(group.GetBudgetExtra(4, 5, 2012, &item));
    EXPECT_FALSE(group.GetBudgetExtra(4, 6, 2011, &item));
    EXPECT_EQ(Value(item.note), 9);
}

TEST_F(BudgetExtras, AnUnknownBudgetItemIsRefusedWithNothingStored)
{
    // The fixture adds only item 4, so 8 is unknown. What is thrown is a plain short, which a
    // handler for exception classes would not catch. The refusal must come before any write, or
    // record 8 would exist below.
    EXPECT_THROW(group.SetBudgetExtra(8, 5, 2011, Item(1)), short);
    EXPECT_FALSE(group.GetPostesExtra().ResourceExists(short(8)));
}

// Open modules

TEST_F(PreferenceBlocks, ModulesAreListedOnceInOpeningOrder)
{
    // Opaque module pointers: the list never looks inside them.
    int places[3];
    auto* first = reinterpret_cast<ORVModule*>(&places[0]);
    auto* second = reinterpret_cast<ORVModule*>(&places[1]);
    auto* third = reinterpret_cast<ORVModule*>(&places[2]);
    group.AddModule(first);
    group.AddModule(second);
    // Already listed, so this adds nothing and third lands at 3 instead of 4. Positions count from
    // 1.
    group.AddModule(first);
    group.AddModule(third);
    unsigned position = 0;
    ASSERT_TRUE(group.GetModuleIndex(third, &position));
    EXPECT_EQ(position, 3u);
    // Removal closes the gap: third moves from 3 to 2, so a position must not be kept across a
    // removal.
    group.RemoveModule(first);
    ASSERT_TRUE(group.GetModuleIndex(third, &position));
    EXPECT_EQ(position, 2u);
    // Another marker: a module that is not listed answers false and leaves the caller's position
    // at 42.
    position = 42;
    EXPECT_FALSE(group.GetModuleIndex(first, &position));
    EXPECT_EQ(position, 42u);

    auto* tiers = reinterpret_cast<ORVUserModule*>(&places[1]);
    auto* bilan = reinterpret_cast<ORVUserModule*>(&places[2]);
    // The registry is filled directly here. The getters look up by the same number and answer null
    // for one that is absent, such as 6 or 4 below.
    group.GetModuleRegistry().tiers[5] = tiers;
    group.GetModuleRegistry().bilans[3] = bilan;
    EXPECT_EQ(group.GetUserTiers(5), tiers);
    EXPECT_EQ(group.GetUserTiers(6), nullptr);
    EXPECT_EQ(group.GetUserBilan(3), bilan);
    EXPECT_EQ(group.GetUserBilan(4), nullptr);
    EXPECT_EQ(group.GetUserComptes(), nullptr);
    // The group ends the modules it lists as it closes: these are no modules.
    group.RemoveModule(second);
    group.RemoveModule(third);
}

// Reports and settings

TEST_F(PreferenceBlocks, ReportsAreMadeOverTheGroupByTheInstalledMaker)
{
    ORVDossierComptableInfos dossier;
    ORVExportComptableInfos exportInfos;
    ORVTVAReportInfos tva;
    CPPrintFormat format;
    // Asked before any maker is installed: the group answers null instead of failing, so a caller
    // has to check the result.
    EXPECT_EQ(group.MakeDossierComptable(dossier, format), nullptr);

    // Declared before the scope, so it is still alive when the scope puts the previous maker back.
    ORVRecordingUserReportMaker maker;
    ORVRecordingUserReportMaker::Scope scope(maker);
    std::unique_ptr<CPPrintable> report = group.MakeGrandLivre(exportInfos, format);
    // The group returns the base type; the cast reaches the recorded addresses and gives null if
    // some other class made the report.
    auto* made = dynamic_cast<ORVRecordedReport*>(report.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->kind, "ORVUserGrandLivre");
    EXPECT_EQ(made->group, &group);
    EXPECT_EQ(made->infos, &exportInfos);
    EXPECT_EQ(made->format, &format);
    // This report and the next are destroyed at once; the list in the maker still holds their
    // kinds.
    group.MakeTVAReport(tva, format);
    group.MakeBalance(exportInfos, format);
    const std::vector<std::string> kinds = {"ORVUserGrandLivre", "ORVTVAReport", "ORVUserBalance"};
    EXPECT_EQ(maker.made, kinds);
}

TEST_F(PreferenceBlocks, TheSettingsDialogOpensOnTheRememberedPane)
{
    EXPECT_TRUE(group.CanEditParametres());
    EXPECT_FALSE(group.HasImmobilisations());
    EXPECT_EQ(group.GetHistoriqueDate(), 0u);
    group.EditParametres(nullptr);  // no dialog installed: nothing happens

    ORVRecordingUserPrefsDialog dialog;
    ORVRecordingUserPrefsDialog::Scope scope(dialog);
    int data = 0;
    group.SetDefaultPrefsPane(3);
    group.EditParametres(&data);
    ASSERT_EQ(dialog.opened.size(), 1u);
    EXPECT_EQ(dialog.opened[0].group, &group);
    EXPECT_EQ(dialog.opened[0].paneShown, 3);
    EXPECT_EQ(dialog.opened[0].data, &data);
    // The dialog's pane changes are remembered for the next opening.
    *dialog.opened[0].pane = 5;
    // The pane pointer leads to the group's own remembered value and not to a temporary, so the 5
    // written after EditParametres has returned is what the getter now answers.
    EXPECT_EQ(group.GetDefaultPrefsPane(), 5);
}

}  // namespace
