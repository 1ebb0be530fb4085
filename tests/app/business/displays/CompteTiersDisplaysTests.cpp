// The customers' and suppliers' account statements as displays of a main
// window of recording hosts, over a group in memory whose customers and
// suppliers have their operations in two fake member accounts (one closed
// until a statement opens it), with a scripted chooser: the party shown
// (the lists' pending id, then the saved state, then the chooser), what the
// chooser offers and where it starts, and what a saved state brings back.

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeCompteTiersDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeTiersDisplays.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "framework/core/CPDate.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "system/MacRoman.h"
#include "tests/app/business/displays/ReportDisplayWindowTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr short kStatementAlpha = 1;    // supplier with many lines
constexpr short kStatementBravo = 2;    // supplier, a line in each member
constexpr short kStatementCharlie = 3;  // supplier without operations
constexpr short kStatementDurand = 4;   // customer
constexpr short kStatementMartin = 5;   // customer

struct StatementParty {
    short id;
    const char* name;
    TypeOfTiers kind;
};
constexpr StatementParty kStatementParties[] = {{kStatementAlpha, "Alpha", kTiersFournisseur},
                                                {kStatementBravo, "Bravo", kTiersFournisseur},
                                                {kStatementCharlie, "Charlie", kTiersFournisseur},
                                                {kStatementDurand, "Durand", kTiersClient},
                                                {kStatementMartin, "Martin", kTiersClient}};

class CompteTiersDisplays : public ReportDisplayWindowTest {
protected:
    void SetUp() override
    {
        previousDialogs = &CPGetDialogHostFactory();
        CPSetDialogHostFactory(&chooserDialogs);
        previousDetails = ORVSetDisplayDetailService(&details);
        ReportDisplayWindowTest::SetUp();
    }
    void PrepareGroup(MemoryGroup&) override
    {
        for (const StatementParty& party : kStatementParties)
            AddGroupTiers(party.id, party.name, party.kind);
        banque = &Member("Banque", true);
        caisse = &Member("Caisse", false);
        // More of Alpha's lines than one page holds.
        for (int i = 0; i < 150; ++i)
            Add(*banque, kStatementAlpha, 10 + i);
        Add(*banque, kStatementBravo, 40);
        Add(*caisse, kStatementBravo, 60);
        for (int i = 0; i < 4; ++i)
            Add(*banque, kStatementDurand, 100 + i);
        Add(*caisse, kStatementMartin, 80);

        ORVRegisterBusinessSegmentBars(registry);
        ORVRegisterBusinessDisplays(registry);
        ORVRegisterGroupeCompteTiersDisplays(registry);
        // The statements as the program makes them, noted as they are made
        // (a chooser opens before the window shows its display).
        for (short id : {ORVMainWindowGroupeCompteClientDisplay::kDisplayID,
                         ORVMainWindowGroupeCompteFournisseurDisplay::kDisplayID}) {
            ORVDisplayMaker maker = *registry.FindDisplayMaker(id);
            registry.RegisterDisplays(id, id, [this, maker](const ORVDisplayMakeArgs& args) {
                built = maker(args);
                return built;
            });
        }
    }
    void TearDown() override
    {
        ReportDisplayWindowTest::TearDown();
        ORVSetDisplayDetailService(previousDetails);
        CPSetDialogHostFactory(previousDialogs);
    }

    ReportMember& Member(const char* name, bool open)
    {
        ReportMember& compte = world->AddMember(name, open);
        for (const StatementParty& party : kStatementParties)
            FakeResourceLists::AddNamed(compte.GetTiers(), party.id, party.name);
        return compte;
    }
    static void Add(ReportMember& compte, short tiers, double montant)
    {
        Operation op;
        op.montant = montant;
        op.status = kOpPrevue;
        op.date = CPGetDate(3, 2, 2025);
        op.tiers = tiers;
        compte.Add(op);
    }

    // The statement the window shows; null for another display.
    ORVCompteClientReport* Statement() const
    {
        return dynamic_cast<ORVCompteClientReport*>(window->GetCurrentDisplay());
    }
    ORVCompteClientReport* Show(short displayID)
    {
        window->SelectDisplay(displayID, false);
        return Statement();
    }

    // What the next chooser shows, noted before `step` answers it.
    struct Asked {
        std::string title;
        std::vector<std::string> rows;
        std::vector<std::int64_t> selected;
        short pages = -1;  // of the preview under it
    };
    void NextChooser(Asked& asked, ScriptedHostFactory::Step step)
    {
        chooserDialogs.scripts.push_back({[this, &asked, step](CPRecordingDialogHost& h) {
            asked.title = MacRomanToUtf8(h.WindowTitle());
            // The rows draw the set's names.
            auto* chooser = dynamic_cast<CPChooseResourceSetDialog*>(chooserDialogs.dialogs.back());
            for (std::int64_t r = 0; chooser && r < h.Item(3)->list->Count(); ++r) {
                unsigned char name[256] = {0};
                asked.rows.push_back(MacRomanToUtf8(Bytes(chooser->GetResourceList()->GetStringRow(r, name))));
            }
            asked.selected = h.Item(3)->list->SelectedRows();
            if (auto* preview = dynamic_cast<CPPrintPreview*>(built))
                asked.pages = preview->GetNbOfPages();
            step(h);
        }});
    }
    static ScriptedHostFactory::Step Pick(std::int64_t row)
    {
        return [row](CPRecordingDialogHost& h) {
            h.Item(3)->list->DeselectAll();
            h.Item(3)->list->SelectRow(row);
            h.ButtonClick(*h.Item(1));
        };
    }
    std::size_t ChoosersShown() const { return chooserDialogs.hosts.size(); }
    bool SettingsEnabled()
    {
        bool enabled = false;
        bool marked = false;
        return window->GetCurrentDisplay()->GetCommandState(941, &enabled, &marked) && enabled;
    }

    // Notes the dialogs it hosts, so that a step reads the chooser's rows.
    class ChooserFactory : public ScriptedHostFactory {
    public:
        std::unique_ptr<CPDialogHost> MakeDialogHost(CPDialog& dialog) override
        {
            dialogs.push_back(&dialog);
            return ScriptedHostFactory::MakeDialogHost(dialog);
        }
        std::vector<CPDialog*> dialogs;
    };
    ListDialogFixture choosers;
    ChooserFactory chooserDialogs;
    CPDialogHostFactory* previousDialogs = nullptr;
    ORVDetailsDisplayService details;
    ORVDisplayDetailService* previousDetails = nullptr;
    ReportMember* banque = nullptr;
    ReportMember* caisse = nullptr;
    ORVMainWindowDisplay* built = nullptr;
};

TEST_F(CompteTiersDisplays, TheListsStatementShowsItsPartyAtOnceThenTheSegmentShowsItAgain)
{
    // A saved state that names Alpha.
    window->SetCurrentID(kStatementAlpha);
    ASSERT_NE(Show(3044), nullptr);
    EXPECT_EQ(Statement()->GetTiers(), kStatementAlpha);
    Leave();

    // "Extrait de compte" with Bravo selected in the suppliers' list.
    auto* list = dynamic_cast<ORVMainWindowGroupeFournisseursDisplay*>(
        (window->SelectDisplay(3041, false), window->GetCurrentDisplay()));
    ASSERT_NE(list, nullptr);
    long bravo = -1;
    for (unsigned int line = 1; line <= list->GetLines().GetNumItems(); ++line)
        if (list->GetShownTiers().GetNthResource(static_cast<short>(list->ListToDataIndex(line)), true) ==
            kStatementBravo)
            bravo = static_cast<long>(line) - 1;
    ASSERT_GE(bravo, 0);
    list->GetListView()->SetSelection({bravo});
    ASSERT_TRUE(list->DoCommand(kORVUserTiersExtraitCommand));
    window->RunNextDocumentAndDisplay();
    ASSERT_NE(Statement(), nullptr);
    EXPECT_EQ(window->GetCurrentDisplay()->GetDisplayID(), 3044);
    EXPECT_EQ(Statement()->GetTiers(), kStatementBravo);
    EXPECT_EQ(Statement()->GetItems().GetNumItems(), 2u) << "the closed member opened before the pages were made";
    EXPECT_EQ(Preview().GetNbOfPages(), 1);

    // The pending id was read once: the segment shows the party kept.
    Leave();
    ASSERT_NE(Show(3044), nullptr);
    EXPECT_EQ(Statement()->GetTiers(), kStatementBravo);
    EXPECT_EQ(ChoosersShown(), 0u);
}

TEST_F(CompteTiersDisplays, AFirstVisitAsksOverAnEmptyPreviewAndACancelStaysEmptyWithoutAskingAgain)
{
    Asked asked;
    NextChooser(asked, Press(2));
    ASSERT_NE(Show(3044), nullptr);
    EXPECT_EQ(asked.title, "Sélectionnez un fournisseur :");
    EXPECT_EQ(asked.rows, (std::vector<std::string>{"Alpha", "Bravo", "Charlie"})) << "the suppliers only";
    EXPECT_EQ(asked.pages, 0);
    EXPECT_EQ(Statement()->GetTiers(), 0);
    EXPECT_EQ(Preview().GetNbOfPages(), 0);

    Leave();
    ASSERT_NE(Show(3044), nullptr);
    EXPECT_EQ(ChoosersShown(), 1u) << "the state kept says: no supplier";
    EXPECT_EQ(Statement()->GetTiers(), 0);
    EXPECT_EQ(Preview().GetNbOfPages(), 0);
}

TEST_F(CompteTiersDisplays, TheCustomersChooserStartsOnTheCustomerShownAndAChoiceAlwaysRebuilds)
{
    Asked first;
    NextChooser(first, Press(2));
    ASSERT_NE(Show(3034), nullptr);
    EXPECT_EQ(first.title, "Sélectionnez un client :");
    EXPECT_EQ(first.rows, (std::vector<std::string>{"Durand", "Martin"}));
    EXPECT_TRUE(SettingsEnabled()) << "no customer chosen";

    Asked chosen;
    NextChooser(chosen, Pick(1));
    ASSERT_TRUE(window->GetCurrentDisplay()->DoCommand(941));
    EXPECT_EQ(Statement()->GetTiers(), kStatementMartin);
    EXPECT_EQ(Statement()->GetItems().GetNumItems(), 1u) << "his line in the member closed until then";
    EXPECT_EQ(Preview().GetNbOfPages(), 1);

    // The same customer again, after a new operation of his.
    Add(*banque, kStatementMartin, 500);
    Asked again;
    NextChooser(again, Press(1));
    ASSERT_TRUE(window->GetCurrentDisplay()->DoCommand(941));
    EXPECT_EQ(again.selected, (std::vector<std::int64_t>{1})) << "on Martin";
    EXPECT_EQ(Statement()->GetTiers(), kStatementMartin);
    EXPECT_EQ(Statement()->GetItems().GetNumItems(), 2u);
}

TEST_F(CompteTiersDisplays, ARestoredStateKeepsItsZoomOnPageOneAndAPartyWithoutLinesHasNoPages)
{
    window->SetCurrentID(kStatementAlpha);
    ASSERT_NE(Show(3044), nullptr);
    ASSERT_GE(Preview().GetNbOfPages(), 2);
    Preview().GoToPage(2);
    Preview().ZoomTo(2);
    Leave();

    ASSERT_NE(Show(3044), nullptr);
    EXPECT_EQ(Statement()->GetTiers(), kStatementAlpha);
    EXPECT_EQ(Preview().GetZoom(), 2);
    EXPECT_EQ(Preview().GetCurrentPage(), 1);

    Asked asked;
    NextChooser(asked, Pick(2));
    ASSERT_TRUE(window->GetCurrentDisplay()->DoCommand(941));
    EXPECT_EQ(asked.selected, (std::vector<std::int64_t>{0})) << "on Alpha";
    EXPECT_EQ(Statement()->GetTiers(), kStatementCharlie);
    EXPECT_EQ(Preview().GetNbOfPages(), 0);

    // A party deleted since its state was kept: empty, and nothing asked.
    Leave();
    world->group->GetTiers().RemoveResource(kStatementCharlie,
                                            world->group->GetTiers().GetResourceIndex(kStatementCharlie));
    ASSERT_NE(Show(3044), nullptr);
    EXPECT_EQ(Preview().GetNbOfPages(), 0);
    EXPECT_EQ(ChoosersShown(), 1u);
}

}  // namespace
