// The treasury's simulation: the items built from the account's scheduled
// operations, categories and simulation lines, how their amounts enter and
// leave the simulation curve, the override records that keep their states,
// the sets' messages, the delete command, the sort and the panel's list,
// columns, corner menu and bottom strip.

#include <cmath>
#include <string>
#include <vector>

#include "app/account/treasury/ORVCompteTresorSimuViews.h"
#include "app/records/ORVCategorie.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "system/MacRoman.h"
#include "tests/app/account/treasury/TresorTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"

namespace {

// Menus pick the item the test sets (1-based; 0 dismisses).
class PickingHosts : public CPRecordingHostFactory {
public:
    using CPRecordingHostFactory::MakeMenuHost;
    // Relies on the base factory making recording hosts, which the cast takes for granted. `pick`
    // is read when the host is made, so a test must set it before the click that opens the menu.
    std::unique_ptr<CPMenuHost> MakeMenuHost(CPMenu& menu) override
    {
        std::unique_ptr<CPMenuHost> host = CPRecordingHostFactory::MakeMenuHost(menu);
        auto* recording = static_cast<CPRecordingMenuHost*>(host.get());
        recording->ChooseOnDisplay(pick);
        // The callback writes into this factory, which must therefore outlive the menus it serves.
        // Separators are kept as "-" so that a title's position matches the number used to pick
        // it, less one.
        recording->onDisplay = [this](const CPRecordingPlatformMenu& shown) {
            titles.clear();
            for (const auto& item : shown.items)
                titles.push_back(item.separator ? "-" : MacRomanToUtf8(item.title));
        };
        return host;
    }
    int pick = 0;
    std::vector<std::string> titles;  // of the last menu shown
};

// Which record editor opened, and its name.
class EditorLog : public ORVRecordingRecordDialogs {
public:
    // Returning false stands for a cancelled editor, so opening one leaves the account's records
    // as they were and only the log grows. The other two editors do the same.
    bool EditCompteSimulation(ORVCompteInterface*, unsigned char* name, Simulation*) override
    {
        opened.push_back("simulation " + Text(name));
        return false;
    }
    bool EditCompteOpAutomatique(ORVCompteInterface*, unsigned char* name, OperationAuto*, CPArray_T<short>&, bool*,
                                 PlacementEmprunt*) override
    {
        opened.push_back("auto " + Text(name));
        return false;
    }
    bool EditCategorie(unsigned char* name, Categorie*, bool, CPResourceSet*, short*, bool, CPResourceSet*, short*,
                       bool, short, bool, Point*) override
    {
        opened.push_back("categorie " + Text(name));
        return false;
    }
    // Reads a Pascal string: the first byte is the length and the MacRoman characters follow,
    // without a closing zero.
    static std::string Text(const unsigned char* name)
    {
        return MacRomanToUtf8(std::string(reinterpret_cast<const char*>(name + 1), name[0]));
    }
    std::vector<std::string> opened;
};

std::string Utf8(const unsigned char* text)
{
    return MacRomanToUtf8(std::string(reinterpret_cast<const char*>(text + 1), text[0]));
}

// Writes a Pascal string in MacRoman: "100" becomes the length 3, then its three characters.
// Nothing checks the room, so the text must fit the field and stay within 255 characters.
void SetText(unsigned char* field, const std::string& utf8)
{
    const std::string roman = Utf8ToMacRoman(utf8);
    field[0] = static_cast<unsigned char>(roman.size());
    roman.copy(reinterpret_cast<char*>(field + 1), roman.size());
}

class TresorSimulation : public TresorFixture {
protected:
    // The hosts and editors are replaced before the module and the root view exist, so whatever
    // these create already comes from the test's own factories. The former ones are kept for
    // TearDown.
    void SetUp() override
    {
        TresorFixture::SetUp();
        mPreviousHosts = CPSetHostFactory(&picking);
        mPreviousEditors = ORVSetRecordDialogs(&editors);
        module = MakeModule();
        root = std::make_unique<CPContainerView>(nullptr, nullptr, 1, 0, 0, 800, 300, 0);
    }
    // Goes from the users to what they use: the list refers to the module, its header and the root
    // view, and the module refers to the account that the base fixture ends. The global factories
    // are put back before the members they point to are destroyed.
    void TearDown() override
    {
        list.reset();
        root.reset();
        module.reset();
        ORVSetRecordDialogs(mPreviousEditors);
        CPSetHostFactory(mPreviousHosts);
        TresorFixture::TearDown();
    }

    // Takes a free ID from the set and stores the record under it. Once the simulation is built,
    // adding a record here is also what makes the module list it.
    short AddRecord(CPResourceSet& set, const std::string& name, const void* record, unsigned int size)
    {
        const short id = set.GetUniqueID();
        unsigned char text[256];
        SetText(text, name);
        set.AddResource(id, text, record, size, nullptr);
        return id;
    }
    // A scheduled operation of `amount` (a debit below 0) every `periode`
    // `unit` from `next`.
    short AddAuto(const std::string& name, double amount, CPDate next, short periode = 1, TimeUnit unit = kUnitMonth)
    {
        OperationAuto record;
        record.next = next;
        record.periode = periode;
        record.periodeUnit = unit;
        // The sign goes into the debit or credit kind and the text holds the bare amount: -800
        // becomes a debit of "800". The conversion to int drops any cents and keeps to_string from
        // writing decimals.
        record.debCred = amount < 0 ? kMontantDebit : kMontantCredit;
        SetText(record.montant, std::to_string(int(std::fabs(amount))));
        SetText(record.libelle, name);
        return AddRecord(compte->GetOpAutomatiques(), name, &record, sizeof record);
    }
    short AddCategorie(const std::string& name, double objectif)
    {
        Categorie record;
        record.objectif = objectif;
        return AddRecord(compte->GetCategories(), name, &record, sizeof record);
    }
    // Reads the record, changes the one field and writes it back, so the rest of the category
    // stays as stored.
    void SetObjectif(short id, double objectif)
    {
        Categorie record;
        compte->GetCategories().GetResource(id, &record, sizeof record);
        record.objectif = objectif;
        compte->GetCategories().SetResource(id, &record, sizeof record);
    }
    // An own line of `formula` (a credit unless `debit`).
    short AddLine(const std::string& name, const std::string& formula, bool enabled, CPDate next = 0,
                  bool debit = false)
    {
        // The amount is a formula kept as text and evaluated by the simulation, so "1/0" is
        // accepted here. With `next` left at 0 the line starts today.
        Simulation record;
        record.enabled = enabled;
        record.next = next;
        record.debCred = debit ? kMontantDebit : kMontantCredit;
        SetText(record.montant, formula);
        return AddRecord(compte->GetSimulations(), name, &record, sizeof record);
    }
    // Reads the account's record and not the module's item, to check what was really stored.
    Simulation Stored(short id)
    {
        Simulation record;
        compte->GetSimulations().GetResource(id, &record, sizeof record);
        return record;
    }

    // What the simulation adds to the final curve by the end of that day.
    double Added(CPDate date)
    {
        // Subtracting the final curve cancels the account's own operations, so the tests can state
        // just the simulated amounts.
        return module->GetSimuTresorCumul().GetTresorValueAt(date) -
               compte->GetTotaux()->GetFinalTresorCumul().GetTresorValueAt(date);
    }
    // Items count from 1, whereas the list's rows count from 0; the tests subtract 1 wherever they
    // go from one to the other.
    TresorSimuDataItem Item(short index)
    {
        TresorSimuDataItem item;
        module->GetSimuItems().GetArrayItem(static_cast<unsigned int>(index), &item);
        return item;
    }
    // Fails the test when the item is missing but still returns, with an index of 0 that matches
    // no item.
    short IndexOf(TresorSimuDataType kind, short id)
    {
        short index = 0;
        EXPECT_TRUE(module->FindSimulation(kind, id, &index)) << int(kind) << " " << id;
        return index;
    }
    std::string Cell(short index, short column)
    {
        unsigned char text[256] = {0};
        return Utf8(module->GetSimuItemText(Item(index), column, text));
    }
    // The items are built when the simulation is first shown, so records added before this call
    // are read in one go and later ones arrive through the sets' messages.
    void Show()
    {
        module->ICompteTresor(nullptr);
        module->ShowSimulation(true);
    }
    // Replaces any earlier list. The view works on the module's own header, so sorting or hiding a
    // column there acts on what the list shows.
    ORVCompteTresorSimuListView& MakeList()
    {
        list = std::make_unique<ORVCompteTresorSimuListView>(*compte, *module, nullptr, root.get(), 2, 0, 0, 800, 300,
                                                             0, &module->GetSimuHeader());
        return *list;
    }
    // The alerts and questions shown, without the progress windows.
    std::vector<std::string> Alerts()
    {
        std::vector<std::string> alerts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                alerts.push_back(MacRomanToUtf8(shown.message));
        return alerts;
    }

    PickingHosts picking;
    EditorLog editors;
    std::unique_ptr<TestTresor> module;
    std::unique_ptr<CPContainerView> root;
    std::unique_ptr<ORVCompteTresorSimuListView> list;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    ORVRecordDialogs* mPreviousEditors = nullptr;
};

TEST_F(TresorSimulation, TheFirstDisplayListsEveryScheduledOperationAndCategoryOffAndOwnLinesAsStored)
{
    const short rent = AddAuto("Loyer", -800, Day(1, 7));
    const short salary = AddAuto("Salaire", 2000, Day(28, 6));
    const short food = AddCategorie("Courses", -400);
    const short none = AddCategorie("Divers", 0);
    const short off = AddLine("Projet", "100", false);
    const short on = AddLine("Prime", "50", true, Day(1, 12));
    // An override record whose scheduled operation has gone.
    Simulation orphan;
    // It names a scheduled operation 999 that does not exist, so the first build is expected to
    // delete it instead of listing it.
    orphan.type = kTresorSimuAuto;
    orphan.resID = 999;
    const short orphanID = AddRecord(compte->GetSimulations(), "", &orphan, sizeof orphan);

    EXPECT_FALSE(module->IsSimulationBuilt());
    Show();
    ASSERT_TRUE(module->IsSimulationBuilt());
    EXPECT_TRUE(module->HasSimulation());
    ASSERT_EQ(module->GetSimuItems().GetNumItems(), 6u);
    // The kinds come one after another, scheduled operations, categories, then own lines, and
    // within a kind the records keep the order in which they were added. The category with an
    // objective of 0 is listed too.
    const struct {
        TresorSimuDataType kind;
        short id;
        bool enabled;
    } expected[] = {{kTresorSimuAuto, rent, false},      {kTresorSimuAuto, salary, false},
                    {kTresorSimuCategorie, food, false}, {kTresorSimuCategorie, none, false},
                    {kTresorSimuSimulation, off, false}, {kTresorSimuSimulation, on, true}};
    for (short i = 1; i <= 6; ++i) {
        const TresorSimuDataItem item = Item(i);
        EXPECT_EQ(item.type, expected[i - 1].kind) << i;
        EXPECT_EQ(item.enabled, expected[i - 1].enabled) << i;
        EXPECT_EQ(IndexOf(expected[i - 1].kind, expected[i - 1].id), i);
    }
    EXPECT_FALSE(compte->GetSimulations().ResourceExists(orphanID));
    // The horizon: today and 1825 days later.
    EXPECT_EQ(module->GetBeginDate(), CPGetDate());
    EXPECT_EQ(module->GetEndDate(), CPGetDate() + 157680000u);
    // The progress of the build.
    ASSERT_FALSE(dialogs.progress.empty());
    EXPECT_EQ(MacRomanToUtf8(dialogs.progress.back().message), "Calcul de la courbe de simulation...");

    // The curve is the final one but for the enabled line: 50 each month
    // from 1 December to the horizon's end.
    EXPECT_DOUBLE_EQ(Added(Day(30, 11)), 0);
    EXPECT_DOUBLE_EQ(Added(Day(1, 12)), 50);
    // Three occurrences by then: 1 December, 1 January and 1 February, 3 * 50 = 150.
    EXPECT_DOUBLE_EQ(Added(Day(1, 2, 2025)), 150);
    // Showing again builds nothing more.
    module->ShowSimulation(false);
    module->ShowSimulation(true);
    EXPECT_EQ(module->GetSimuItems().GetNumItems(), 6u);
}

TEST_F(TresorSimulation, EnablingAScheduledOperationStoresItsStateWhichAFreshModuleRestores)
{
    const short rent = AddAuto("Loyer", -800, Day(1, 7));
    Show();
    const short index = IndexOf(kTresorSimuAuto, rent);
    // The call returns the state the item had before, hence false here and true when the same
    // state is asked for again.
    EXPECT_FALSE(module->SetSimulationItemState(index, true));
    // An override record of kind 1 pointing at the operation.
    const TresorSimuDataItem item = Item(index);
    ASSERT_TRUE(item.enabled);
    // The item had no record of its own until it was switched; from now on this ID links it to the
    // one that keeps its state.
    ASSERT_NE(item.simulationID, 0);
    const Simulation stored = Stored(item.simulationID);
    EXPECT_EQ(stored.type, kTresorSimuAuto);
    EXPECT_EQ(stored.resID, rent);
    EXPECT_EQ(stored.enabled, 1);
    EXPECT_EQ(compte->GetSimulations().GetResourcesCount(), 1);
    // Every month from 1 July, five years on.
    EXPECT_DOUBLE_EQ(Added(Day(30, 6)), 0);
    EXPECT_DOUBLE_EQ(Added(Day(1, 7)), -800);
    // 1 July 2024 to 1 January 2025 is seven occurrences, -5600. By 2030 there are sixty, because
    // the horizon ends on 14 June 2029 and the last one falls on 1 June.
    EXPECT_DOUBLE_EQ(Added(Day(1, 1, 2025)), -800 * 7);
    EXPECT_DOUBLE_EQ(Added(Day(1, 1, 2030)), -800 * 60);
    // Asking for the state it has changes nothing.
    EXPECT_TRUE(module->SetSimulationItemState(index, true));
    EXPECT_DOUBLE_EQ(Added(Day(1, 1, 2025)), -800 * 7);

    // A fresh module reads the state back.
    module.reset();
    module = MakeModule();
    Show();
    EXPECT_TRUE(Item(IndexOf(kTresorSimuAuto, rent)).enabled);
    EXPECT_DOUBLE_EQ(Added(Day(1, 1, 2025)), -800 * 7);

    // Disabling keeps the record, switched off, and the curve is final again.
    EXPECT_TRUE(module->SetSimulationItemState(IndexOf(kTresorSimuAuto, rent), false));
    EXPECT_EQ(compte->GetSimulations().GetResourcesCount(), 1);
    // The ID copied from the first module's item still serves, since the record belongs to the
    // account and outlives the module.
    EXPECT_EQ(Stored(item.simulationID).enabled, 0);
    EXPECT_DOUBLE_EQ(Added(Day(1, 1, 2025)), 0);
    EXPECT_DOUBLE_EQ(Added(Day(1, 1, 2030)), 0);
    module.reset();
    module = MakeModule();
    Show();
    EXPECT_FALSE(Item(IndexOf(kTresorSimuAuto, rent)).enabled);
}

TEST_F(TresorSimulation, RecordsAddedWhileOpenCountAtOnceWithinTheirLimits)
{
    Show();
    // A scheduled operation made now is listed on and counts at once.
    const short rent = AddAuto("Loyer", -800, Day(1, 7));
    const short index = IndexOf(kTresorSimuAuto, rent);
    EXPECT_TRUE(Item(index).enabled);
    // Two occurrences, 1 July and 1 August. Unlike operations found at the first build, which
    // start off, one added afterwards is on at once.
    EXPECT_DOUBLE_EQ(Added(Day(1, 8)), -1600);
    // Switched off, its amounts leave: none is counted twice or left in.
    module->SetSimulationItemState(index, false);
    EXPECT_DOUBLE_EQ(Added(Day(1, 8)), 0);
    module->SetSimulationItemState(index, true);
    EXPECT_DOUBLE_EQ(Added(Day(1, 8)), -1600);
    // Left off so that the sums that follow hold the repayment alone.
    module->SetSimulationItemState(index, false);

    // A number limit of 3 with one made: two occurrences.
    OperationAuto limited;
    limited.next = Day(10, 7);
    limited.hasNbrLimit = 1;
    limited.numberLimit = 3;
    limited.number = 1;
    limited.debCred = kMontantCredit;
    SetText(limited.montant, "100");
    AddRecord(compte->GetOpAutomatiques(), "Remboursement", &limited, sizeof limited);
    EXPECT_DOUBLE_EQ(Added(Day(10, 7)), 100);
    EXPECT_DOUBLE_EQ(Added(Day(10, 8)), 200);
    // The third and last occurrence allowed was already used up by the one made, so nothing falls
    // after 10 August.
    EXPECT_DOUBLE_EQ(Added(Day(10, 12)), 200);

    // A monthly objective of -1000: 12 / 52 of it today and every seventh
    // day after.
    const double before = Added(Day(1, 1, 2026));
    const short food = AddCategorie("Courses", -1000);
    EXPECT_TRUE(Item(IndexOf(kTresorSimuCategorie, food)).enabled);
    const double weekly = -1000 * 12.0 / 52;
    EXPECT_NEAR(weekly, -230.77, 0.005);
    EXPECT_NEAR(Added(Day(15, 6)), weekly, 1e-9);
    EXPECT_NEAR(Added(Day(21, 6)), weekly, 1e-9);
    EXPECT_NEAR(Added(Day(22, 6)), 2 * weekly, 1e-9);
    // 565 days separate the two dates: 565 / 7 gives 80 whole weeks, and the occurrence of the
    // first day makes 81.
    EXPECT_NEAR(Added(Day(1, 1, 2026)) - before, weekly * 81, 1e-6);  // 15 June 2024 to 1 January 2026
}

TEST_F(TresorSimulation, ListFollowsCategoryObjectivesAndRemovedRecords)
{
    const short food = AddCategorie("Courses", -400);
    const short rent = AddAuto("Loyer", -800, Day(1, 7));
    const short line = AddLine("Prime", "50", true);
    Show();
    // Both are switched on first, so that leaving the list must also take amounts out of the
    // curve.
    module->SetSimulationItemState(IndexOf(kTresorSimuCategorie, food), true);
    module->SetSimulationItemState(IndexOf(kTresorSimuAuto, rent), true);
    ASSERT_LT(Added(Day(1, 8)), 0);

    // An objective brought to 0 leaves the list and the curve.
    SetObjectif(food, 0);
    short index = 0;
    EXPECT_FALSE(module->FindSimulation(kTresorSimuCategorie, food, &index));
    // From 0 to a value: listed again, off.
    SetObjectif(food, -300);
    ASSERT_TRUE(module->FindSimulation(kTresorSimuCategorie, food, &index));
    const TresorSimuDataItem item = Item(index);
    // It was on before its objective fell to 0; coming back does not restore that state.
    EXPECT_FALSE(item.enabled);
    EXPECT_DOUBLE_EQ(item.objectif, -300);
    // A category staying at 0 stays listed when its state switches.
    const short zero = AddCategorie("Divers", 0);
    // Off, on and off again: switching rewrites the item's state, which must not be mistaken for
    // an objective that has just come to 0.
    module->SetSimulationItemState(IndexOf(kTresorSimuCategorie, zero), false);
    module->SetSimulationItemState(IndexOf(kTresorSimuCategorie, zero), true);
    module->SetSimulationItemState(IndexOf(kTresorSimuCategorie, zero), false);
    EXPECT_TRUE(module->FindSimulation(kTresorSimuCategorie, zero, &index));

    // A scheduled operation deleted from its list: as if never enabled.
    const double withLine = 50;
    compte->GetOpAutomatiques().RemoveResource(rent);
    EXPECT_FALSE(module->FindSimulation(kTresorSimuAuto, rent, &index));
    // Only the own line is left. It has no date, so it starts on 15 June and returns on 15 July: 2
    // * 50.
    EXPECT_DOUBLE_EQ(Added(Day(1, 8)), withLine * 2);
    // An own line removed from its set leaves with its amounts.
    compte->GetSimulations().RemoveResource(line);
    // This form of the search takes the record's ID alone, without a kind.
    EXPECT_FALSE(module->FindSimulation(line, &index));
    EXPECT_DOUBLE_EQ(Added(Day(1, 8)), 0);
    EXPECT_DOUBLE_EQ(Added(Day(1, 1, 2029)), 0);
}

TEST_F(TresorSimulation, MessagesBeforeTheFirstBuildGiveNoSecondItem)
{
    const short rent = AddAuto("Loyer", -800, Day(1, 7));
    AddLine("Prime", "50", true);
    // The records' messages have already gone out, yet no item exists before the build. Had they
    // made items, the build would list the same records twice, and the scheduled operation would
    // be on.
    EXPECT_EQ(module->GetSimuItems().GetNumItems(), 0u);
    Show();
    EXPECT_EQ(module->GetSimuItems().GetNumItems(), 2u);
    EXPECT_FALSE(Item(IndexOf(kTresorSimuAuto, rent)).enabled);
}

TEST_F(TresorSimulation, DeletingAsksOnceRemovesOwnLinesAndBeepsForTheRest)
{
    const short rent = AddAuto("Loyer", -800, Day(1, 7));
    const short line = AddLine("Prime", "50", true, Day(1, 8));
    Show();
    module->SetSimulationItemState(IndexOf(kTresorSimuAuto, rent), true);
    MakeList();
    ASSERT_EQ(list->GetNbOfLines(), 2u);

    // Nothing selected: no question.
    module->DoCommand(kTresorDeleteSimulationCommand);
    EXPECT_TRUE(Alerts().empty());

    // The rows are the item indexes less one; the 1L makes them long, as the selection's values
    // are.
    list->SetSelection({IndexOf(kTresorSimuAuto, rent) - 1L, IndexOf(kTresorSimuSimulation, line) - 1L});
    bool enabled = false, checked = false;
    ASSERT_TRUE(module->GetCommandState(kTresorDeleteSimulationCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    // Refused: nothing changes.
    dialogs.answers = {false};
    module->DoCommand(kTresorDeleteSimulationCommand);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0], "Confirmez-vous la suppression des éléments de simulation sélectionnés ?");
    EXPECT_EQ(keys->beeps, 0);
    // Still everything: the rent on 1 July, August and September, and the line on 1 August and
    // September.
    EXPECT_DOUBLE_EQ(Added(Day(1, 9)), -800 * 3 + 100);

    dialogs.answers = {true};
    module->DoCommand(kTresorDeleteSimulationCommand);
    EXPECT_EQ(Alerts().size(), 2u);
    // One question covers the whole selection. The own line is deleted, while the scheduled
    // operation cannot be removed from here and gives the single beep.
    EXPECT_EQ(keys->beeps, 1);
    EXPECT_FALSE(compte->GetSimulations().ResourceExists(line));
    EXPECT_EQ(list->GetNbOfLines(), 1u);
    // The line's amounts are gone, the operation's stay.
    EXPECT_DOUBLE_EQ(Added(Day(1, 9)), -800 * 3);
    // 1 July 2024 to 1 January 2029 makes 55 monthly occurrences, so removing the line took
    // nothing from its neighbour.
    EXPECT_DOUBLE_EQ(Added(Day(1, 1, 2029)), -800 * 55);
}

TEST_F(TresorSimulation, AFailingFormulaAlertsAtEachOccurrenceAndCountsNothing)
{
    AddLine("Erreur", "1/0", true, Day(1, 7));
    Show();
    // Monthly from 1 July 2024 to the horizon's end, 14 June 2029.
    const std::vector<std::string> alerts = Alerts();
    // Sixty alerts mean that a failed evaluation does not end the walk: the formula is tried again
    // on each date up to 1 June 2029. The assertion also guards the access to the first alert.
    ASSERT_EQ(alerts.size(), 60u);
    EXPECT_EQ(alerts[0], "Impossible d'évaluer la formule : 1/0\u00A0!");
    EXPECT_DOUBLE_EQ(Added(Day(1, 1, 2029)), 0);
}

TEST_F(TresorSimulation, RecordsThatNeverMoveOrPassTheLastDateEndTheirWalk)
{
    // A period of 0 stands still: one occurrence, then the walk ends.
    Simulation still;
    still.next = Day(1, 7);
    still.periode = 0;
    still.debCred = kMontantCredit;
    SetText(still.montant, "10");
    AddRecord(compte->GetSimulations(), "Fixe", &still, sizeof still);
    Show();
    // With no step the next date would equal the last one, and a walk that waited to pass the
    // horizon would not finish. Counting 10 once shows that it stops after the first occurrence.
    EXPECT_DOUBLE_EQ(Added(Day(1, 1, 2029)), 10);

    // Near the last date a CPDate holds, the horizon stops there.
    module.reset();
    // The clock moves while no module exists, so the new one takes its begin and its horizon from
    // the same date.
    SetClockForTesting(LocalInstant(2037, 1, 1, 10, 0, 0));
    module = MakeModule();
    const short food = AddCategorie("Courses", -100);
    Show();
    // 1825 days after 1 January 2037 no longer fit in 32 bits; a wrapped sum would put the end
    // before the begin. The horizon takes the largest value instead.
    EXPECT_EQ(module->GetEndDate(), 0xFFFFFFFFu);
    const double before = Added(CPGetDate(1, 1, 2040));
    module->SetSimulationItemState(IndexOf(kTresorSimuCategorie, food), true);
    // The weekly walk now runs right up to that largest value, so merely coming back from the call
    // shows that a step past it ends the walk.
    EXPECT_LT(Added(CPGetDate(1, 1, 2040)), before);
}

TEST_F(TresorSimulation, CellTextsAndSortFollowTheColumns)
{
    OperationAuto quarterly;
    quarterly.next = Day(5, 1, 2025);
    quarterly.periode = 3;
    quarterly.debCred = kMontantCredit;
    SetText(quarterly.montant, "250");
    const short taxes = AddRecord(compte->GetOpAutomatiques(), "Taxes", &quarterly, sizeof quarterly);
    const short rent = AddAuto("Loyer", -800, Day(10, 12));
    // Chosen for a round weekly amount: -520 * 12 / 52 = -120, the figure the amount column shows
    // in place of the monthly objective.
    const short food = AddCategorie("Courses", -520);
    const short line = AddLine("Prime", "100", false, Day(20, 7), true);
    Show();
    const short t = IndexOf(kTresorSimuAuto, taxes), r = IndexOf(kTresorSimuAuto, rent);
    const short c = IndexOf(kTresorSimuCategorie, food), l = IndexOf(kTresorSimuSimulation, line);
    EXPECT_EQ(Cell(r, kSimuColumnEvery), "mois");
    EXPECT_EQ(Cell(t, kSimuColumnEvery), "3 mois");
    EXPECT_EQ(Cell(c, kSimuColumnEvery), "semaines");
    unsigned char amount[256];
    EXPECT_EQ(Cell(c, kSimuColumnMontant), Utf8(MacNumToStr(-120, amount, 2, true)));
    // The formula is stored without a sign and the debit kind puts the minus in front of the text.
    EXPECT_EQ(Cell(l, kSimuColumnMontant), "-100");
    EXPECT_EQ(Cell(t, kSimuColumnMontant), "250");
    EXPECT_EQ(Cell(r, kSimuColumnMontant), "-800");
    EXPECT_EQ(Cell(c, kSimuColumnFrom), "aujourd'hui");
    EXPECT_EQ(Cell(t, kSimuColumnFrom), "05/01/25");
    // Neither has a limit of its own, so both show the horizon's end.
    EXPECT_EQ(Cell(l, kSimuColumnUntil), Cell(c, kSimuColumnUntil));
    unsigned char end[256];
    EXPECT_EQ(Cell(l, kSimuColumnUntil), Utf8(CPDateToStr(module->GetEndDate(), end)));
    EXPECT_EQ(Cell(t, kSimuColumnType), "Automatique");
    EXPECT_EQ(Cell(c, kSimuColumnType), "Catégorie");
    EXPECT_EQ(Cell(l, kSimuColumnType), "Simulation");
    EXPECT_EQ(Cell(l, kSimuColumnLibelle), "Prime");
    EXPECT_EQ(Cell(c, kSimuColumnEnabled), "");
    module->SetSimulationItemState(c, true);
    EXPECT_EQ(Cell(c, kSimuColumnEnabled), "S");

    // By "À partir du": the texts' order, "05/01/25" before "10/12/24"
    // before "20/07/24" before "aujourd'hui"; the selected line numbers
    // stay.
    MakeList();
    list->SetSelection({0, 2});
    module->GetSimuHeader().SetSortColumn(kSimuColumnFrom, true, kSimuColumnLibelle, true);
    std::vector<std::string> from;
    for (short i = 1; i <= 4; ++i)
        from.push_back(Cell(i, kSimuColumnFrom));
    EXPECT_EQ(from, (std::vector<std::string>{"05/01/25", "10/12/24", "20/07/24", "aujourd'hui"}));
    std::vector<long> rows;
    list->GetSelection(rows);
    // The selection is kept by row and does not follow the items: after the sort, rows 0 and 2
    // hold other records than before.
    EXPECT_EQ(rows, (std::vector<long>{0, 2}));
    // Descending by kind, then by label.
    module->GetSimuHeader().SetSortColumn(kSimuColumnType, false, kSimuColumnLibelle, true);
    std::vector<std::string> labels;
    for (short i = 1; i <= 4; ++i)
        labels.push_back(Cell(i, kSimuColumnLibelle));
    // The kinds are not ordered by their texts: descending, "Simulation" would then come first,
    // whereas here categories lead, scheduled operations follow and own lines close. The second
    // key still ascends, so "Loyer" precedes "Taxes".
    EXPECT_EQ(labels, (std::vector<std::string>{"Courses", "Loyer", "Taxes", "Prime"}));
}

TEST_F(TresorSimulation, TheListClicksSwitchOnTheMarkAndEditElsewhere)
{
    const short rent = AddAuto("Loyer", -800, Day(1, 7));
    const short food = AddCategorie("Courses", -400);
    const short line = AddLine("Prime", "50", false);
    Show();
    MakeList();
    const short r = IndexOf(kTresorSimuAuto, rent);
    // A single click changes nothing and opens nothing.
    for (CPListHeaderColumnID column : {kSimuColumnEnabled, kSimuColumnLibelle})
        EXPECT_TRUE(list->ClickInLineItem(r - 1, column, Point{}, false, 0));
    EXPECT_FALSE(Item(r).enabled);
    EXPECT_TRUE(editors.opened.empty());
    // A double click on "S" switches the item and redraws its line.
    CPRecordingViewOf(*list)->ClearNeedsDisplay();
    list->ClickInLineItem(r - 1, kSimuColumnEnabled, Point{}, true, 0);
    EXPECT_TRUE(Item(r).enabled);
    EXPECT_DOUBLE_EQ(Added(Day(1, 7)), -800);
    EXPECT_TRUE(CPRecordingViewOf(*list)->NeedsDisplay());
    // Elsewhere it opens the record's editor, under its name.
    list->ClickInLineItem(IndexOf(kTresorSimuCategorie, food) - 1, kSimuColumnMontant, Point{}, true, 0);
    list->ClickInLineItem(r - 1, kSimuColumnType, Point{}, true, 0);
    list->ClickInLineItem(IndexOf(kTresorSimuSimulation, line) - 1, kSimuColumnLibelle, Point{}, true, 0);
    // The log keeps the order of the three double clicks, and the one on the mark is absent
    // because it opens no editor.
    EXPECT_EQ(editors.opened, (std::vector<std::string>{"categorie Courses", "auto Loyer", "simulation Prime"}));
}

TEST_F(TresorSimulation, TheColumnsAreDeclaredKeptAndBroughtBack)
{
    Show();
    ORVCompteTresorSimuHeader& header = module->GetSimuHeader();
    // No stored layout: the seven columns, "Lucida Grande" 11.
    ASSERT_EQ(header.GetNbOfVisibleColumns(), 5u);
    std::vector<CPListHeaderColumnID> ids;
    std::vector<short> widths;
    // Columns count from 1, and positions whose ID is not above 0 are passed over, which leaves
    // the seven real ones in their displayed order.
    for (unsigned int p = 1; p <= header.GetNbOfColumns(); ++p) {
        CPListHeaderColumnID id = 0;
        short width = 0;
        if (header.GetColumn(p, &id, nullptr, &width, nullptr, nullptr, nullptr, nullptr) && id > 0) {
            ids.push_back(id);
            widths.push_back(width);
        }
    }
    EXPECT_EQ(ids, (std::vector<CPListHeaderColumnID>{1, 3, 2, 4, 5, 6, 7}));
    EXPECT_EQ(widths, (std::vector<short>{17, 150, 100, 70, 70, 70, 90}));
    // The name is a Pascal string whose first byte, 0x0D, is its 13 characters. The escape ends
    // there because the "L" after it is no hexadecimal digit.
    EXPECT_EQ(module->GetTextFont(false),
              CPImpGetTextFont(reinterpret_cast<const unsigned char*>("\x0DLucida Grande")));
    EXPECT_EQ(module->GetTextSize(false), 11);

    // The corner menu: the columns, then the layout part.
    MakeList();
    {
        // The view makes itself known to the module when constructed and withdraws when the block
        // ends, which the checks on GetSimuDisplayView follow.
        ORVCompteTresorSimuDisplayView corner(*compte, *module, list.get(), nullptr, root.get(), 3, 0, 0, 16, 16, 0);
        EXPECT_EQ(module->GetSimuDisplayView(), &corner);
        picking.pick = 1;  // "S"
        corner.ClickInside(nullptr, Point{}, 0, 1, 0);
    }
    EXPECT_EQ(module->GetSimuDisplayView(), nullptr);
    ASSERT_GE(picking.titles.size(), 9u);
    EXPECT_EQ(picking.titles[0], "Simulation activée [S]");
    EXPECT_EQ(picking.titles[1], "Libellé");
    EXPECT_EQ(picking.titles[8], "Présentation d'origine");
    const unsigned int s = header.IdToColumn(kSimuColumnEnabled);
    // The menu only notes the choice; the column appears once CheckColumns has applied it.
    EXPECT_FALSE(header.ColumnIsVisible(s));
    header.CheckColumns();
    EXPECT_TRUE(header.ColumnIsVisible(s));
    // A column hidden stays hidden through a fresh module once the module
    // has ended, never when it is deleted without its ending; the original
    // layout brings it back.
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended);
        ORVCompteTresorSimuHeader& shown = module->GetSimuHeader();
        shown.ShowColumn(shown.IdToColumn(kSimuColumnMontant), false);
        if (ended)
            module->Ending();
        // The list goes before the module because it uses the module's header.
        list.reset();
        module.reset();
        module = MakeModule();
        Show();
        ORVCompteTresorSimuHeader& fresh = module->GetSimuHeader();
        EXPECT_EQ(fresh.ColumnIsVisible(fresh.IdToColumn(kSimuColumnMontant)), !ended);
    }
    MakeList();
    ORVCompteTresorSimuDisplayView again(*compte, *module, list.get(), nullptr, root.get(), 3, 0, 0, 16, 16, 0);
    // The ninth item, counted from 1, is the original layout seen at index 8 above.
    picking.pick = 9;
    again.ClickInside(nullptr, Point{}, 0, 1, 0);
    EXPECT_TRUE(module->GetSimuHeader().ColumnIsVisible(module->GetSimuHeader().IdToColumn(kSimuColumnMontant)));
    EXPECT_EQ(module->GetSimuHeader().GetNbOfVisibleColumns(), 5u);
}

TEST_F(TresorSimulation, TheBottomStripOpensTheSettingsOnCategoriesOrScheduledOperations)
{
    Show();
    ORVCompteTresorSimuBottomView bottom(*compte, *module, nullptr, root.get(), 4, 0, 0, 300, 20, 0, false);
    EXPECT_EQ(module->GetSimuBottomView(), &bottom);
    for (const auto& [pick, pane] : {std::pair{1, 4}, std::pair{2, 10}}) {
        // Set back to 0 before each choice, so the pane read afterwards cannot be left over from
        // the previous one.
        compte->SetDefaultPrefsPane(0);
        picking.pick = pick;
        bottom.ClickInside(nullptr, Point{10, 5}, 0, 1, 0);
        EXPECT_EQ(picking.titles, (std::vector<std::string>{"Catégories", "Automatiques"}));
        EXPECT_EQ(compte->GetDefaultPrefsPane(), pane);
    }
    // Right of the strip's 80 columns: no menu.
    picking.titles.clear();
    // The point's second value is the horizontal one: 90 is past the strip's active part, while
    // the 5 used above was inside it.
    bottom.ClickInside(nullptr, Point{10, 90}, 0, 1, 0);
    EXPECT_TRUE(picking.titles.empty());
    EXPECT_EQ(bottom.GetAskedSelectionId(), 0);

    CPRecordingGraphicEnv env;
    bottom.DrawContents(&env, Rect{0, 0, 20, 300}, Rect{0, 0, 20, 300});
    std::string text;
    // The text is collected over all DrawString calls, so the check does not depend on which of
    // them draws the word.
    for (const std::string& call : env.Log())
        if (call.rfind("DrawString(", 0) == 0)
            text += MacRomanToUtf8(call);
    EXPECT_NE(text.find("Préférences"), std::string::npos) << text;
}

TEST_F(TresorSimulation, CommandsShowTheSimulationAndMakeANewLine)
{
    module->ICompteTresor(nullptr);
    bool enabled = false, checked = true;
    ASSERT_TRUE(module->GetCommandState(kTresorShowSimulationCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    ASSERT_TRUE(module->GetCommandState(kTresorNewSimulationCommand, &enabled, &checked));
    // A new line can be made only while the simulation is shown.
    EXPECT_FALSE(enabled);
    module->DoCommand(kTresorShowSimulationCommand);
    EXPECT_TRUE(module->HasSimulation());
    EXPECT_TRUE(module->IsSimulationBuilt());
    // The new line goes through the simulation editor (cancelled here).
    module->DoCommand(kTresorNewSimulationCommand);
    EXPECT_EQ(editors.opened.size(), 1u);
    // The cancelled editor leaves no record behind: the line is not stored ahead of the editing.
    EXPECT_EQ(compte->GetSimulations().GetResourcesCount(), 0);
    // The same command hides the simulation when it is already shown.
    module->DoCommand(kTresorShowSimulationCommand);
    EXPECT_FALSE(module->HasSimulation());
}

TEST_F(TresorSimulation, TheCheckMarkIsASquareOfTheCellHeightCentred)
{
    AddLine("Prime", "50", true);
    AddLine("Projet", "50", false);
    Show();
    MakeList();
    CPRecordingGraphicEnv env;
    const Rect cell{10, 20, 26, 37};  // 16 high, 17 wide
    // Each line is announced, counted from 1, before its cells are drawn with a row counted from
    // 0; the mark depends on which item has been made current.
    list->BeforeDrawingLine(1);
    list->DrawLineItem(&env, 0, kSimuColumnEnabled, cell, 0x1002, false);
    list->BeforeDrawingLine(2);
    list->DrawLineItem(&env, 1, kSimuColumnEnabled, cell, 0x1002, false);
    std::vector<std::string> icons;
    for (const std::string& call : env.Log())
        if (call.rfind("DrawIcon(", 0) == 0)
            icons.push_back(call);
    // Two lines were drawn but one icon appears: the line that is off leaves its cell blank.
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_NE(icons[0].find("smallpicture_coche.tiff"), std::string::npos) << icons[0];
    // The icon is 16 wide, the cell's height, in a cell of 17. Half of the one spare pixel rounds
    // down to 0, so it starts at the cell's left edge, 20.
    EXPECT_NE(icons[0].find("\",20,9,16)"), std::string::npos) << icons[0];
}

}  // namespace
