// The viewers of an account's reference lists over an account and a group
// in memory: their columns the first time and after a saved layout, the
// named cells, deletions through the account's rules, the details of
// three lists, the destinations' paths, the sort command, the quote
// update and the command chain.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account/settings/ORVCompteListViews.h"
#include "app/account/settings/ORVCompteListes.h"
#include "app/records/ORVLocalMenus.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetailListView.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPLocalMenus.h"
#include "tests/app/account/document/CompteReferencesTestSupport.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

namespace {

namespace fs = std::filesystem;

using RecordingWindows = RecordingDetailWindows;

// An account that records the commands it is asked about.
class ChainCompte : public ReferencesCompte {
public:
    using ReferencesCompte::ReferencesCompte;
    // Notes the command before passing it on and returns the base answer unchanged, so a test can
    // tell whether a question got as far as the account without altering the outcome.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        asked.push_back(command);
        return ReferencesCompte::GetCommandState(command, enabled, checked);
    }
    std::vector<unsigned long> asked;
};

// Holds one viewer and its list view at a time over an account in memory. Tests fill the account's
// sets, call Open, then read cells and columns or send commands to the viewer. The view is built
// on the viewer's header and on references to the viewer and account, so it is always released
// first.
class CompteListes : public DetailWindowFixture {
protected:
    void SetUp() override
    {
        DetailWindowFixture::SetUp();
        // Details opened by a command land in recording.details instead of real windows; the
        // previous factory is kept for TearDown.
        mPreviousWindows = ORVSetWindowFactory(&recording);
        mPreviousMenus = CPSetLocalMenuItemSource(gGetLocalMenuDefaultItem);
        // Replaces the account with one that logs commands. Compte() relies on this exact type for
        // its static_cast.
        compte = std::make_unique<ChainCompte>("Courant");
    }
    void TearDown() override
    {
        // The recorded details are raw pointers that this fixture deletes itself, and it does so
        // while the viewer and the account still exist.
        for (ORVDetail* detail : recording.details)
            delete detail;
        // The view refers to the viewer, so it goes before it; the previous menu source and window
        // factory come back only once both are gone.
        list.reset();
        viewer.reset();
        CPSetLocalMenuItemSource(mPreviousMenus);
        ORVSetWindowFactory(mPreviousWindows);
        DetailWindowFixture::TearDown();
    }
    ChainCompte& Compte() { return static_cast<ChainCompte&>(*compte); }

    // The list and its view, as an account display makes them.
    template <class Liste, class View = ORVCompteDataListView>
    Liste& Open()
    {
        // Drops the former pair, view first, without calling Ending. A test that expects the
        // layout to be kept calls Close before the next Open.
        list.reset();
        viewer.reset();
        auto made = std::make_unique<Liste>(*compte);
        // The reference is taken before ownership moves to the base-class pointer. The object
        // itself stays where it is, so the reference remains good for the caller until the next
        // Open or Close.
        Liste& shown = *made;
        viewer = std::move(made);
        // The modes view takes the group as an extra first argument. With if constexpr the branch
        // not chosen is never instantiated, so the other views need no such constructor.
        if constexpr (std::is_same_v<View, ORVCompteModesListView>)
            list = std::make_unique<View>(*group, *compte, *viewer, nullptr, nullptr, 1, 0, 0, 800, 300, 0,
                                          &viewer->GetListHeader());
        else
            list = std::make_unique<View>(*compte, *viewer, nullptr, nullptr, 1, 0, 0, 800, 300, 0,
                                          &viewer->GetListHeader());
        // Initialised with the view already built on the header; the tests read lines and columns
        // only after this call.
        shown.IDataViewer(nullptr);
        return shown;
    }
    // The list ends, as its display's leaving ends it, then goes.
    void Close()
    {
        // Ending needs the viewer and its header alive, so it comes before the resets. The
        // saved-layout test depends on this call to find its column changes again.
        viewer->Ending();
        list.reset();
        viewer.reset();
    }
    // The visible columns, in their order.
    std::vector<unsigned short> Shown()
    {
        std::vector<unsigned short> ids;
        CPListHeader& header = viewer->GetListHeader();
        // Header positions run from 1 to the count inclusive. The font column is left out even
        // when visible, so expected lists name the other columns only.
        for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position)
            if (header.ColumnToId(position) != kCPListHeaderFontColumnID && header.ColumnIsVisible(position))
                ids.push_back(static_cast<unsigned short>(header.ColumnToId(position)));
        return ids;
    }
    std::string Cell(long line, short column)
    {
        // Zeroed so that a column that writes nothing reads as an empty string. The result keeps
        // the raw bytes, which is why expected texts spell accents as escapes such as \x8E.
        unsigned char text[256] = {0};
        list->GetLineString(line, column, text);
        return Bytes(text);
    }
    template <class T>
    short Add(CPResourceSet& set, const std::string& name, const T& record = T())
    {
        // The id is returned because operations and other records refer to a mode or a scheduled
        // operation by it. The record goes in as raw bytes of its own size, so T has to be the
        // type the set stores.
        const short id = set.GetUniqueID();
        set.AddResource(id, PStr(name).bytes, &record, sizeof record, nullptr);
        return id;
    }
    // Indexes are line numbers from 1 in the open list, not record ids.
    void Select(std::vector<unsigned int> indexes)
    {
        CPArray_T<unsigned int> in(16);
        for (unsigned int index : indexes)
            in.AddItem(index);
        viewer->SetUserSelection(in);
    }
    std::vector<std::string> Names(CPResourceSet& set)
    {
        std::vector<std::string> names;
        unsigned char name[256];
        // Walks the set by place rather than by id, so the result shows the stored order; the
        // sorting test compares exactly that.
        for (short n = 1; n <= set.GetResourcesCount(); ++n)
            names.push_back(Bytes(set.GetResourceName(set.GetNthResource(n, true), name)));
        return names;
    }
    std::vector<std::string> Alerts()
    {
        std::vector<std::string> texts;
        // An alert with a cancel button asks a question, so it is left out and only plain messages
        // are returned.
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert && shown.cancelButton.empty())
                texts.push_back(shown.message);
        return texts;
    }

    RecordingWindows recording;
    // Declared before the view so that, members being destroyed in reverse order, the view would
    // still go first if TearDown had not already released both.
    std::unique_ptr<ORVCompteDataViewer> viewer;
    std::unique_ptr<CPDataViewerListView> list;

private:
    ORVWindowFactory* mPreviousWindows = nullptr;
    CPLocalMenuItemSource mPreviousMenus;
};

TEST_F(CompteListes, ANewListShowsItsDefaultColumnsAfterTheOrderColumn)
{
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<unsigned short> shown;
    };
    // Each list is opened from a lambda so that only one exists at a time as the loop advances.
    // The expected ids follow header order and start with 1024, the order column.
    const std::vector<Case> cases = {
        {"modes", [&] { Open<ORVCompteModesListe, ORVCompteModesListView>(); }, {1024, 1, 2, 5, 8, 16}},
        {"chequiers", [&] { Open<ORVCompteChequiersListe>(); }, {1024, 1, 2, 3, 4, 5}},
        {"echeances", [&] { Open<ORVCompteOpAutosListe>(); }, {1024, 1, 2, 16, 19, 21, 23, 24, 25}},
        {"predefinies", [&] { Open<ORVCompteOpPredsListe>(); }, {1024, 1, 5, 10, 12, 13, 14, 16}},
        {"sous-operations", [&] { Open<ORVCompteSousOpPredsListe>(); }, {1024, 1, 5, 7, 8, 9}},
        {"destinations", [&] { Open<ORVCompteDestinationsListe>(); }, {1024, 1, 2}},
        {"libelles", [&] { Open<ORVCompteLibelleBancaireListe>(); }, {1024, 1, 2, 3, 4, 5, 6}},
        {"selections", [&] { Open<ORVCompteSelectionsListe>(); }, {1024, 1}},
        {"dictionnaire", [&] { Open<ORVCompteDicoListe>(); }, {1024, 1}},
        {"titres", [&] { Open<ORVCompteTitresListe>(); }, {1024, 1, 2, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_EQ(Shown(), c.shown);
        CPListHeader& header = viewer->GetListHeader();
        unsigned char title[256] = {0};
        // This overload fetches the title alone; the longer one below fills every property, of
        // which only the width is checked.
        ASSERT_TRUE(header.GetColumn(header.IdToColumn(kCPPositionColumnID), title));
        EXPECT_EQ(Bytes(title), "Tri");
        CPListHeaderColumnID id = 0;
        bool visible = false;
        short width = 0, min = 0, max = 0;
        CPListHeaderStyle style = 0;
        ASSERT_TRUE(
            header.GetColumn(header.IdToColumn(kCPPositionColumnID), &id, &visible, &width, &min, &max, title, &style));
        EXPECT_EQ(width, 40);
        ASSERT_TRUE(header.GetColumn(header.IdToColumn(1), &id, &visible, &width, &min, &max, title, &style));
        // The name column, id 1, is 500 wide for the destinations and 250 for the nine other
        // lists.
        EXPECT_EQ(width, std::string(c.name) == "destinations" ? 500 : 250);
    }
}

TEST_F(CompteListes, TheSavedLayoutWinsOverTheDefaults)
{
    Add<Mode>(compte->GetModes(), "Carte");
    Open<ORVCompteModesListe, ORVCompteModesListView>();
    EXPECT_EQ(Cell(1, kCPPositionColumnID), "001");
    CPListHeader& header = viewer->GetListHeader();
    // Starting from 1024, 1, 2, 5, 8, 16, hiding 2 and showing 11 must give 1024, 1, 5, 8, 11, 16
    // when the list is opened again. Column 11 returns at its own place, not at the end.
    header.ShowColumn(header.IdToColumn(2), false);
    header.ShowColumn(header.IdToColumn(11), true);
    // Ends the list properly so that its layout is stored before another viewer takes its place.
    Close();

    // Stored under the list's own ids: another list keeps its defaults.
    Open<ORVCompteChequiersListe>();
    EXPECT_EQ(Shown(), (std::vector<unsigned short>{1024, 1, 2, 3, 4, 5}));
    Open<ORVCompteModesListe, ORVCompteModesListView>();
    EXPECT_EQ(Shown(), (std::vector<unsigned short>{1024, 1, 5, 8, 11, 16}));
}

TEST_F(CompteListes, AnOpenListFollowsChangesMadeToItsSetElsewhere)
{
    // The id is kept because renaming and removing go through it, whatever line the mode is on.
    const short carte = Add<Mode>(compte->GetModes(), "Carte");
    Open<ORVCompteModesListe, ORVCompteModesListView>();
    ASSERT_EQ(viewer->GetLines().GetNumItems(), 1u);

    // The set is changed directly, with no call to the viewer, so the new line count and cells can
    // only come from the list following its set.
    Add<Mode>(compte->GetModes(), "Virement");
    compte->GetModes().RenameResource(carte, PStr("Carte bleue").bytes);
    ASSERT_EQ(viewer->GetLines().GetNumItems(), 2u);
    EXPECT_EQ(Cell(1, 1), "Carte bleue");
    EXPECT_EQ(Cell(2, 1), "Virement");
    compte->GetModes().RemoveResource(carte, 1);
    ASSERT_EQ(viewer->GetLines().GetNumItems(), 1u);
    EXPECT_EQ(Cell(1, 1), "Virement");
}

TEST_F(CompteListes, AModesCellsNameItsKindRulesAndSeparateStatement)
{
    struct Case {
        TypeOfMode type;
        bool debit;
        TypeOfDebitCredit rule;
        Boolean separe;
        std::string kind, debitText, separeText;
    };
    // The first and last cases share rule 0 but differ in the enabled flag: disabled gives an
    // empty cell, enabled gives the text for immediate debit. The literals are split after \x8E
    // because the following d is a hexadecimal digit and would be read as part of the escape.
    const std::vector<Case> cases = {
        {0, false, 0, 0, "", "", ""},
        {1, true, 1, 1, "Ch\x8Fque", "Relatif", "Oui"},
        {5, true, 0, 0, "Remise",
         "Imm\x8E"
         "diat",
         ""},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        Mode mode;
        mode.type = cases[k].type;
        mode.debitModeType.Enabled = cases[k].debit;
        mode.debitModeType.ModeType = cases[k].rule;
        mode.releveSepare = cases[k].separe;
        Add(compte->GetModes(), "Mode " + std::to_string(k), mode);
    }
    Open<ORVCompteModesListe, ORVCompteModesListView>();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        const long line = static_cast<long>(k + 1);
        EXPECT_EQ(Cell(line, 2), cases[k].kind);
        EXPECT_EQ(Cell(line, 5), cases[k].debitText);
        EXPECT_EQ(Cell(line, 8), "");
        EXPECT_EQ(Cell(line, 15), cases[k].separeText);
    }
}

TEST_F(CompteListes, AModesColourShowsASwatchAndItsNameOrItsBareNumber)
{
    // Colour 2 exists in the group and supplies a name and a swatch. Colour 40 does not, so its
    // cell falls back to the number as text.
    Mode known;
    known.colorID = 2;
    Mode unknown;
    unknown.colorID = 40;
    Add(compte->GetModes(), "Carte", known);
    Add(compte->GetModes(), "Virement", unknown);
    Open<ORVCompteModesListe, ORVCompteModesListView>();
    RGBColor expected{};
    unsigned char name[256] = {0};
    // Gets the group's own name and colour for comparison, so the test does not repeat them as
    // literals.
    ASSERT_TRUE(group->GetColor(2, &expected, name));

    EXPECT_EQ(Cell(1, 16), Bytes(name));
    EXPECT_EQ(Cell(2, 16), "40");
    // The fields are top 10, left 100, bottom 30, right 180. The swatch ends at 127 and the name
    // starts 4 further on, at 131. Without a swatch the text starts 4 inside the left edge, at
    // 104; both share the baseline 26.
    const Rect cell{10, 100, 30, 180};
    CPRecordingGraphicEnv env;
    list->DrawLineItem(&env, 1, 16, cell, 0, false);
    EXPECT_EQ(env.Calls({"PaintRoundRect", "DrawLeftString"}),
              (std::vector<std::string>{"PaintRoundRect(11,102,27,127,4)",
                                        "DrawLeftString(131,26,\"" + Bytes(name) + "\")"}));
    EXPECT_EQ(env.GetForeColor().red, expected.red);
    env.ClearLog();
    list->DrawLineItem(&env, 2, 16, cell, 0, false);
    EXPECT_EQ(env.Calls({"PaintRoundRect", "DrawLeftString"}),
              (std::vector<std::string>{"DrawLeftString(104,26,\"40\")"}));
}

TEST_F(CompteListes, PeriodUnitsKindsAndMonthsShowByName)
{
    // Unit 5 reads as a month and unit 3 as a day. In a scheduled operation, month -2 means the
    // current month, while a positive value such as 3 is a calendar month shown by name.
    OperationAuto mensuel;
    mensuel.periodeUnit = 5;
    mensuel.mois = -2;
    OperationAuto fixe;
    fixe.periodeUnit = 3;
    fixe.mois = 3;
    Add(compte->GetOpAutomatiques(), "Loyer", mensuel);
    Add(compte->GetOpAutomatiques(), "Impots", fixe);
    Open<ORVCompteOpAutosListe, ORVCompteOpAutosListView>();
    EXPECT_EQ(Cell(1, 5), "Mois");
    EXPECT_EQ(Cell(1, 25), "Mois courant");
    EXPECT_EQ(Cell(2, 5), "Jour");
    unsigned char march[256] = {0};
    // CPGetMonthName fills the buffer and returns it, so the next check can read the same buffer
    // to confirm that month 3 is "Mars".
    EXPECT_EQ(Cell(2, 25), Bytes(CPGetMonthName(3, march)));
    EXPECT_EQ(Bytes(march), "Mars");

    // Bank labels number their months differently: -2 is the previous month, -1 the current one
    // and 0 the next. The same -2 meant the current month in the scheduled operation above, so the
    // two lists cannot share one table.
    LibelleTelematique precedent;
    precedent.mois = -2;
    LibelleTelematique suivant;
    suivant.mois = 0;
    LibelleTelematique courant;
    courant.mois = -1;
    Add(compte->GetLibelles(), "EDF", precedent);
    Add(compte->GetLibelles(), "Salaire", suivant);
    Add(compte->GetLibelles(), "Carte", courant);
    Open<ORVCompteLibelleBancaireListe, ORVCompteLibellesBancairesListView>();
    EXPECT_EQ(Cell(1, 4),
              "Mois pr\x8E"
              "c\x8E"
              "dent");
    EXPECT_EQ(Cell(2, 4), "Mois suivant");
    EXPECT_EQ(Cell(3, 4), "Mois courant");
}

TEST_F(CompteListes, DeletingModesFollowsTheAccountsRulesRecordByRecord)
{
    const short carte = Add<Mode>(compte->GetModes(), "Carte");
    const short cheque = Add<Mode>(compte->GetModes(), "Cheque");
    const short espece = Add<Mode>(compte->GetModes(), "Espece");
    // An operation that uses a mode blocks its deletion. A predefined or scheduled operation does
    // not: its reference is set to 0 and the mode goes. The third mode has no use at all.
    Operation op;
    op.mode = carte;
    Compte().AddWithLines(op);
    OpPredefinie pred;
    pred.mode = cheque;
    const short predID = Add(compte->GetOpPredefinies(), "Courses", pred);
    OperationAuto opAuto;
    opAuto.mode = cheque;
    const short autoID = Add(compte->GetOpAutomatiques(), "Loyer", opAuto);
    Open<ORVCompteModesListe, ORVCompteModesListView>();

    Select({1, 2, 3});
    ASSERT_TRUE(viewer->DoCommand(kCPDataDeleteCommand));
    // The used mode stays and is named; the others went, their uses cleared.
    EXPECT_EQ(Names(compte->GetModes()), (std::vector<std::string>{"Carte"}));
    // The byte \xCA is the Mac Roman non-breaking space before the exclamation mark.
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"Impossible de supprimer Carte\xCA!"}));
    // Read again from the set, since the local pred is only the copy that was added and would
    // still hold the old mode.
    OpPredefinie predAfter;
    ASSERT_TRUE(compte->GetOpPredefinies().ReadResource(predID, &predAfter, sizeof predAfter));
    EXPECT_EQ(predAfter.mode, 0);
    OperationAuto autoAfter;
    ASSERT_TRUE(compte->GetOpAutomatiques().ReadResource(autoID, &autoAfter, sizeof autoAfter));
    EXPECT_EQ(autoAfter.mode, 0);
    EXPECT_EQ(viewer->GetLines().GetNumItems(), 1u);
    EXPECT_FALSE(compte->GetModes().ResourceExists(espece));
}

TEST_F(CompteListes, AStorageErrorWhileDeletingStopsAndIsReported)
{
    Add<Mode>(compte->GetModes(), "Carte");
    Add<Mode>(compte->GetModes(), "Cheque");
    Compte().AddWithLines(Operation());
    Compte().AddWithLines(Operation());
    Open<ORVCompteModesListe, ORVCompteModesListView>();
    // Set only once the list is open, so that the failure strikes during the deletion and not
    // while the lines load.
    Compte().failAfterReads = 0;

    Select({1, 2});
    viewer->DoCommand(kCPDataDeleteCommand);
    EXPECT_EQ(Names(compte->GetModes()), (std::vector<std::string>{"Carte", "Cheque"}));
    ASSERT_EQ(Alerts().size(), 1u) << "one error report, then no further record is tried";
    // The message must be the storage error itself, not the refusal given for a mode in use. Both
    // modes remain, as the first failure ends the whole command.
    EXPECT_EQ(Alerts()[0].find("Impossible de supprimer"), std::string::npos);
}

TEST_F(CompteListes, TheDetailOfAScheduledOperationListsWhatItGeneratedWithABalance)
{
    const short loyer = Add<OperationAuto>(compte->GetOpAutomatiques(), "Loyer");
    // Gives the list a second line to select, so the test can show that only the first selected
    // one opens a detail.
    Add<OperationAuto>(compte->GetOpAutomatiques(), "Assurance");
    for (double montant : {-500.0, -510.0}) {
        Operation op = MakeOp(montant);
        // Links the operation to the scheduled one. The operation of -20 added after the loop has
        // no such link and must stay out of the detail.
        op.automatique = loyer;
        AddOp(*compte, op);
    }
    AddOp(*compte, MakeOp(-20));
    Open<ORVCompteOpAutosListe, ORVCompteOpAutosListView>();

    Select({1, 2});
    ASSERT_TRUE(viewer->DoCommand(kORVDataOpenDetailCommand));
    ASSERT_EQ(recording.details.size(), 1u) << "the first selected line only";
    ORVDetail& detail = *recording.details[0];
    // The cast yields null for any other kind of filter, so it checks the kind before the id is
    // compared.
    auto* filter = dynamic_cast<ORVCompteAutomatiqueDetailFilter*>(&detail.GetFilter());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->automatiqueID, loyer);
    EXPECT_TRUE(detail.GetShowSolde());
    std::vector<long> amounts;
    for (const auto& line : LinesOf(detail))
        amounts.push_back(line.second);
    std::sort(amounts.begin(), amounts.end());
    // Amounts are in hundredths, so -510.0 appears as -51000. They are sorted first so the check
    // does not depend on the order of the lines.
    EXPECT_EQ(amounts, (std::vector<long>{-51000, -50000}));
    ASSERT_NE(detail.GetListView(), nullptr);
    double balance = 0;
    ASSERT_TRUE(detail.GetListView()->GetLineSolde(2, &balance));
    EXPECT_NEAR(balance, -1010, 1e-9);
}

TEST_F(CompteListes, TheModesAndChequebooksOpenTheirDetailsAndTheOtherListsNone)
{
    const short carte = Add<Mode>(compte->GetModes(), "Carte");
    const short carnet = Add<Chequier>(compte->GetChequiers(), "Carnet");
    Open<ORVCompteModesListe, ORVCompteModesListView>();
    Select({1});
    viewer->DoCommand(kORVDataOpenDetailCommand);
    // Opening this list destroys the modes viewer, yet the detail it opened stays in
    // recording.details and is still read below.
    Open<ORVCompteChequiersListe>();
    Select({1});
    viewer->DoCommand(kORVDataOpenDetailCommand);
    ASSERT_EQ(recording.details.size(), 2u);
    auto* mode = dynamic_cast<ORVCompteModeDetailFilter*>(&recording.details[0]->GetFilter());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->modeID, carte);
    auto* chequier = dynamic_cast<ORVCompteChequierDetailFilter*>(&recording.details[1]->GetFilter());
    ASSERT_NE(chequier, nullptr);
    EXPECT_EQ(chequier->chequierID, carnet);

    Add<OpPredefinie>(compte->GetOpPredefinies(), "Courses");
    Add<SousOpPredefinie>(compte->GetSousOpPredefinies(), "Part");
    Add<LibelleTelematique>(compte->GetLibelles(), "EDF");
    Add<Titre>(compte->GetTitres(), "Action");
    // A dictionary entry is only a name, so it is added with no record and a size of 0.
    compte->GetDico().AddResource(1, PStr("mot").bytes, nullptr, 0, nullptr);
    const std::vector<std::function<void()>> others = {
        [&] { Open<ORVCompteOpPredsListe, ORVCompteOpPredsListView>(); },
        [&] { Open<ORVCompteSousOpPredsListe, ORVCompteSousOpPredsListView>(); },
        [&] { Open<ORVCompteLibelleBancaireListe, ORVCompteLibellesBancairesListView>(); },
        [&] { Open<ORVCompteTitresListe>(); },
        [&] { Open<ORVCompteDicoListe>(); },
    };
    for (const auto& open : others) {
        open();
        Select({1});
        // The command counts as handled even though no detail opens; the count checked after the
        // loop stays at the two from before.
        EXPECT_TRUE(viewer->DoCommand(kORVDataOpenDetailCommand));
    }
    EXPECT_EQ(recording.details.size(), 2u);
}

TEST_F(CompteListes, ADestinationShowsItsFilesPathOrAQuestionMarkWithoutAsking)
{
    // The file must exist on disk before the target is made from it, so that its path can be found
    // at first.
    Write(root / "Epargne.cpt", "account");
    CPFileSpec file(root / "Epargne.cpt");
    PStr name("Epargne");
    short id = 0;
    CompteTarget target;
    ASSERT_TRUE(compte->AddCompteTarget(file, name.bytes, &id, &target));
    Open<ORVCompteDestinationsListe>();
    unsigned char title[256] = {0};
    CPListHeader& header = viewer->GetListHeader();
    ASSERT_TRUE(header.GetColumn(header.IdToColumn(ORVCompteDestinationsListe::kPathColumn), title));
    EXPECT_EQ(Bytes(title), "Chemin d'acc\x8Fs");
    EXPECT_EQ(Cell(1, 1), "Epargne");
    // Only the file name is looked for, because the rest of the path depends on the temporary
    // folder.
    EXPECT_NE(Cell(1, 2).find("Epargne.cpt"), std::string::npos) << Cell(1, 2);

    // Both the folder and the file name change, so the file is no longer where the destination
    // recorded it.
    fs::create_directories(root / "ailleurs");
    fs::rename(root / "Epargne.cpt", root / "ailleurs" / "Autre.cpt");
    // Counted just before the cell is read, so that only dialogs caused by drawing it would make
    // the check fail.
    const std::size_t before = dialogs.shown.size();
    EXPECT_EQ(Cell(1, 2), "?");
    EXPECT_EQ(dialogs.shown.size(), before) << "nothing is asked while a cell is drawn";
}

TEST_F(CompteListes, SortingAsksThenShowsTheNewStoredOrderByTheOrderColumn)
{
    for (const char* name : {"Virement", "Carte", "Especes"})
        Add<Mode>(compte->GetModes(), name);
    Open<ORVCompteModesListe, ORVCompteModesListView>();
    bool enabled = false, checked = false;
    ASSERT_TRUE(viewer->GetCommandState(kCPDataSortCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);

    // Scripts a refusal to the confirmation: the question is shown, but the stored order must stay
    // as the modes were added.
    dialogs.answers = {false};
    viewer->DoCommand(kCPDataSortCommand);
    EXPECT_EQ(Names(compte->GetModes()), (std::vector<std::string>{"Virement", "Carte", "Especes"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message,
              "Vous ne pourrez pas revenir au tri pr\x8E"
              "c\x8E"
              "dent, continuer ?");

    dialogs.answers = {true};
    viewer->DoCommand(kCPDataSortCommand);
    EXPECT_EQ(Names(compte->GetModes()), (std::vector<std::string>{"Carte", "Especes", "Virement"}));
    // The sort must leave the list ordered by the order column, ascending, so the screen matches
    // the new stored order. The second sort column is fetched because the call requires it and is
    // not checked.
    CPListHeaderColumnID column = 0, second = 0;
    bool ascending = false, secondAscending = false;
    viewer->GetListHeader().GetSortColumn(&column, &ascending, &second, &secondAscending);
    EXPECT_EQ(column, kCPPositionColumnID);
    EXPECT_TRUE(ascending);
    EXPECT_EQ(Cell(1, 1), "Carte");
    EXPECT_EQ(Cell(3, 1), "Virement");
    // Virement was stored first and is now third, so its order cell reads "003": the numbers
    // follow the new stored order.
    EXPECT_EQ(Cell(3, kCPPositionColumnID), "003");
}

TEST_F(CompteListes, TheQuoteUpdateIsEnabledWithoutSecuritiesAndRunsTheAccountsUpdate)
{
    // No security has been added, so the command must not depend on the list having lines.
    Open<ORVCompteTitresListe>();
    bool enabled = false, checked = false;
    ASSERT_TRUE(viewer->GetCommandState(ORVCompteTitresListe::kUpdateRatesCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(viewer->DoCommand(ORVCompteTitresListe::kUpdateRatesCommand));
    ASSERT_EQ(dialogs.progress.size(), 1u);
    // The text is joined from two pieces because the c after \x8e is a hexadecimal digit and would
    // otherwise be taken into the escape.
    EXPECT_EQ(dialogs.progress[0].message, std::string("R\x8e") + "cup\x8eration des cours sur Internet");

    // Another list leaves 3203 to the chain: the account is asked.
    Open<ORVCompteDicoListe>();
    // Forgets whatever was asked while the lists opened, so the check sees this one question only.
    Compte().asked.clear();
    viewer->GetCommandState(ORVCompteTitresListe::kUpdateRatesCommand, &enabled, &checked);
    EXPECT_EQ(Compte().asked, (std::vector<unsigned long>{ORVCompteTitresListe::kUpdateRatesCommand}));
}

TEST_F(CompteListes, ACommandTheViewerLeavesGoesToTheGroupBeforeTheAccount)
{
    Open<ORVCompteModesListe, ORVCompteModesListView>();
    bool enabled = false, checked = false;
    // The viewer's own command reaches neither.
    ASSERT_TRUE(viewer->GetCommandState(kORVDataOpenDetailCommand, &enabled, &checked));
    // The group's history-date command: the group answers it first.
    ASSERT_TRUE(viewer->GetCommandState(1034, &enabled, &checked));
    EXPECT_TRUE(enabled);
    // The log was not cleared after opening, so this covers the opening as well as both commands
    // above.
    EXPECT_TRUE(Compte().asked.empty());
    // One the group does not know reaches the account.
    viewer->GetCommandState(987654, &enabled, &checked);
    // A single entry also shows that the account is asked once, not twice, for a command nobody
    // before it took.
    EXPECT_EQ(Compte().asked, (std::vector<unsigned long>{987654}));
}

}  // namespace
