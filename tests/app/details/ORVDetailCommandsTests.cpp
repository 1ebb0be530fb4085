// What the user does to a detail window: the account detail's new
// searches, finding lines, keys, sub-details, deleting and editing the
// operations behind the lines, the note and enclosure actions and the
// selection's total.

#include "app/account/actions/ORVCompteDataActions.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/application/ORVSmallNotes.h"
#include "app/application/ORVWindow.h"
#include "app/details/ORVCompteDetail.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetailActions.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/account/register/ORVCompteList.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/details/ORVDetailListView.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPWindow.h"
#include "system/SystemFeedback.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// Windows as the hosts make them, counted while they live.
class CountedCommandWindow : public CPWindow {
public:
    // Counts itself in and out of a counter held by the factory, which therefore has to outlive
    // the windows it makes.
    CountedCommandWindow(CPWindowOwner& owner, CPWindowKind kind, const unsigned char* title, long attributes,
                         int& live)
        : CPWindow(owner, kind, title, attributes, nullptr), mLive(live)
    {
        ++mLive;
    }
    ~CountedCommandWindow() override { --mLive; }

private:
    int& mLive;
};

// Stands in for the application's window factory. Functions that open a detail without returning
// it can still be tested, since the window's owner recorded here is the detail itself.
class CommandWindows : public ORVWindowFactory {
public:
    CPWindow* MakeWindow(ORVWindowPosSet&, short, CPWindowOwner& owner, CPWindowKind kind, const unsigned char* title,
                         long attributes, CPWindowPos*) override
    {
        // Entries are not removed when a window closes, so an old pointer may refer to a detail
        // already gone. The tests read only the last entry, right after an opening.
        owners.push_back(&owner);
        return new CountedCommandWindow(owner, kind, title, attributes, live);
    }
    std::vector<CPWindowOwner*> owners;
    // Number of windows now open, the parent's own included; tests compare it before and after, or
    // expect 0 once a parent has closed.
    int live = 0;
};

// Counts the alert sounds and holds the modifier keys it is told.
class CommandFeedback : public SystemFeedback {
public:
    void AlertSound() override { ++beeps; }
    // Holding Option is simulated by setting the field, which makes a new search go to the chooser
    // and the Return key show a line instead of editing it.
    unsigned short KeyModifiers() override { return modifiers; }
    int beeps = 0;
    unsigned short modifiers = 0;
};

// Picks saved selections from a script; none left cancels.
class CommandChooser : public CPResourceChooserService {
public:
    bool ChooseResource(unsigned char*, CPResourceSet&, short* id, bool, Point*, bool) override
    {
        // Counted before the script is looked at, so a cancelled choice counts as shown too. On
        // cancelling, the caller's id is left as it was.
        ++shown;
        if (picks.empty())
            return false;
        *id = picks.front();
        picks.pop_front();
        return true;
    }
    std::deque<short> picks;
    int shown = 0;
};

// The lines of several accounts, and summary lines given by type.
class CommandLinesFilter : public ORVDetailFilter {
public:
    // The accounts are borrowed and must outlive the detail. The second argument of the base keeps
    // split lines apart, so an operation with one part can give two lines; ht is what the test
    // needs to see VAT lines.
    explicit CommandLinesFilter(std::vector<ORVCompte*> comptes, bool ht = false)
        : ORVDetailFilter(ht, true, kORVStatusAll, kMontantBoth, kTvaFilterTTC), mComptes(std::move(comptes))
    {
    }
    unsigned char* GetOwnerName(unsigned char* name) override { return CPUtf8ToPString("Courant", name); }
    void Preload() override
    {
        // Runs when the detail loads its lines, so a test has to fill extra before it opens the
        // detail.
        for (ORVCompte* compte : mComptes)
            PreloadCompte(*compte);
        // Added last, but the detail places them by type: in the tests below the opening balance
        // stands on row 0, above the operations, and a capital-gains line below them.
        for (const DetailItem& line : extra)
            detail->AddItemToDetail(line.type, line.compte, line.opPosition, line.sousOpPosition, line.date, 0,
                                    line.status, false, true);
    }
    std::vector<DetailItem> extra;

private:
    std::vector<ORVCompte*> mComptes;
};

// An account that notes when its portfolio is asked for.
class PortfolioCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // Only counts the request, so no portfolio window opens during the test.
    void DoUserShowPortefeuille() override { ++portfolios; }
    int portfolios = 0;
};

class CommandModel : public CPCustomModelObject {
public:
    CommandModel() : CPCustomModelObject(nullptr, 'Cpte') {}
};

// Mac Roman bytes of a text, as the doubles record them.
std::string Roman(const char* utf8)
{
    unsigned char text[256];
    return Bytes(CPUtf8ToPString(utf8, text));
}

// A detail that notes the operations it shows in their register.
class ShowingDetail : public ORVDetail {
public:
    using ORVDetail::ORVDetail;
    using ORVDetail::DoUserShowLine;
    // Notes the position instead of going to the register. The using declaration above keeps the
    // other DoUserShowLine overloads visible, which this override would otherwise hide.
    void DoUserShowLine(ORVCompte& compte, unsigned int operation) override { shown.push_back(operation); }
    std::vector<unsigned int> shown;
};

// Puts recording doubles in place of the program-wide hosts, windows, menus, chooser and feedback
// for the length of one test. SetUp keeps what each call replaced and TearDown puts it back, so no
// test leaves its doubles to the next.
class DetailCommands : public DetailFixture {
protected:
    void SetUp() override
    {
        DetailFixture::SetUp();
        // Destroys the base fixture's account before the new one is made; a plain assignment would
        // build the second while the first still existed.
        compte.reset();
        compte = std::make_unique<PortfolioCompte>("Courant");
        mPreviousHosts = CPSetHostFactory(&hosts);
        mPreviousWindows = ORVSetWindowFactory(&windows);
        mPreviousMenus = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        mPreviousChooser = CPSetResourceChooserService(&chooser);
        auto owned = std::make_unique<CommandFeedback>();
        // Ownership goes to the installed feedback service, so this pointer is good only until
        // TearDown restores the previous one.
        feedback = owned.get();
        mPreviousFeedback = InstallSystemFeedback(std::move(owned));
    }
    void TearDown() override
    {
        // The detail goes first, while the doubles that made its windows are still installed. The
        // services are then restored in the reverse order of SetUp.
        delete detail;
        detail = nullptr;
        InstallSystemFeedback(std::move(mPreviousFeedback));
        CPSetResourceChooserService(mPreviousChooser);
        CPSetMenuDescriptionProvider(mPreviousMenus);
        ORVSetWindowFactory(mPreviousWindows);
        CPSetHostFactory(mPreviousHosts);
        DetailFixture::TearDown();
    }

    // A detail in a window of its own over the filter, which it owns.
    ShowingDetail& OpenDetail(ORVDetailFilter* filter, ListTotauxViewMode mode = kTotauxByStatus)
    {
        // Only one detail is kept at a time, so a test can call this in a loop. The reference
        // returned by the previous call is dead from here on, as are the sub-details opened from
        // it.
        delete detail;
        detail = new ShowingDetail(supervisor, nullptr, *filter, 0, 0, mode, compte->GetWindowPos(),
                                   compte->GetPageSetup(), true);
        detail->IDetail(nullptr, nullptr, nullptr);
        return *detail;
    }
    static ORVDetailListView& ListOf(ORVDetail& shown) { return *shown.GetListView(); }
    static std::string Title(ORVDetail& shown)
    {
        unsigned char title[256];
        return CPPStringToUtf8(shown.GetName(title));
    }
    // Also expects the detail to know the command, so that a false answer means disabled and not
    // unknown.
    static bool Enabled(ORVDetail& shown, unsigned long command)
    {
        bool enabled = false;
        bool checked = false;
        EXPECT_TRUE(shown.GetCommandState(command, &enabled, &checked));
        return enabled;
    }
    // The row of the detail's line of that type and position.
    static long RowOf(ORVDetail& shown, DetailItemType type, unsigned int position, unsigned int sousPosition = 0)
    {
        // The detail numbers its items from 1 and the list view its rows from 0, hence the
        // subtraction: item 1 is row 0. A line not found fails the expectation and gives row -1.
        // The account searched is that of the first line, so in a detail over several accounts
        // only its lines can be found.
        unsigned int index = 0;
        EXPECT_TRUE(shown.FindItemInDetail(type, shown.GetNbOfItems() ? FirstCompte(shown) : nullptr, position,
                                           sousPosition, &index));
        return static_cast<long>(index) - 1;
    }
    // Needs at least one line in the detail; RowOf checks for that before calling.
    static ORVCompte* FirstCompte(ORVDetail& shown)
    {
        DetailItem line;
        shown.GetDetailItem(1, &line);
        return line.compte;
    }
    // The cast holds because SetUp replaced the fixture's account with a PortfolioCompte.
    PortfolioCompte& Compte() { return static_cast<PortfolioCompte&>(*compte); }
    // The amount is compared with its sign: the tests search for -20 or -10 to find expenses.
    static ORVSelectionMask AmountMask(double amount)
    {
        ORVSelectionMask mask;
        mask.montantMode = 2;  // equal
        mask.montant1 = amount;
        mask.sousOps = false;
        return mask;
    }

    CPRecordingHostFactory hosts;
    CommandWindows windows;
    CommandChooser chooser;
    CommandFeedback* feedback = nullptr;
    ORVRecordingRecordDialogs recordDialogs;
    // Refers to the recorder above, so it must be declared after it: members are built in this
    // order and destroyed in reverse.
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    RecordingCompteServices services;
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
    // Owned by hand and deleted in TearDown. A test that deletes it earlier must set it to null,
    // or it would be deleted twice.
    ShowingDetail* detail = nullptr;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    ORVWindowFactory* mPreviousWindows = nullptr;
    CPMenuDescriptionProvider* mPreviousMenus = nullptr;
    CPResourceChooserService* mPreviousChooser = nullptr;
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
};

// The account detail and the factories ------------------------------------------

TEST_F(DetailCommands, TheAccountFactoriesMakeAModuleOfTheAccountWithoutASearchOfItsOwn)
{
    AddOp(*compte, MakeOp(-10));
    CommandModel model;
    // The first case uses the factory without a model, where the detail falls back on the
    // account's own model object and has no main currency; the second passes both a model and two
    // currencies.
    struct Case {
        bool withModel;
        DeviseCode main, shown;
    };
    for (const Case& c : {Case{false, 0, 0}, Case{true, 'USD ', 'EUR '}}) {
        auto* filter = new ORVCompteSumDetailFilter(*compte, false, false, kORVStatusAll, kMontantBoth);
        ORVDetail* made =
            c.withModel ? ORVDetail::sCreateDetail(*compte, &model, *filter, c.main, c.shown, kTotauxByStatus,
                                                   compte->GetWindowPos(), compte->GetPageSetup(), true)
                        : ORVDetail::sCreateDetail(*compte, *filter, kTotauxByStatus, compte->GetWindowPos(),
                                                   compte->GetPageSetup(), true);
        // The factory returns the general type, but the detail has to be the account's own kind,
        // the one able to start a search.
        auto* made2 = dynamic_cast<ORVCompteDetail*>(made);
        ASSERT_NE(made2, nullptr);
        unsigned int index = 0;
        EXPECT_TRUE(compte->GetModuleIndex(made2, &index));
        EXPECT_EQ(made2->GetModelObject(), c.withModel ? static_cast<CPModelObject*>(&model) : &compte->GetModelObject());
        EXPECT_EQ(made2->GetMainDeviseCode(), c.main);
        EXPECT_EQ(made2->GetNbOfItems(), 1u);
        // Commands 4400 and 4401 are the new search and the new window. Their state and their
        // execution are checked separately, because a disabled command can still be executed
        // directly, and then it must open no dialog.
        EXPECT_FALSE(Enabled(*made2, 4400));
        EXPECT_FALSE(Enabled(*made2, 4401));
        made2->ExecuteCommand(4400);
        made2->ExecuteCommand(4401);
        EXPECT_TRUE(recordDialogs.selectionDialogs.empty()) << "nothing starts a search";
        delete made2;
        EXPECT_FALSE(compte->GetModuleIndex(made2, &index));
    }
}

TEST_F(DetailCommands, ANewSearchFillsTheSameWindowAndTheNextStartsFromIt)
{
    AddOp(*compte, MakeOp(-10));
    // The amounts differ so that the search for -20 keeps exactly this operation and brings the
    // detail from two lines to one.
    const unsigned int second = AddOp(*compte, MakeOp(-20));
    auto* filter = new ORVCompteSumDetailFilter(*compte, false, false, kORVStatusAll, kMontantBoth);
    ORVDetail* made = ORVDetail::sCreateDetail(*compte, *filter, kTotauxByStatus, compte->GetWindowPos(),
                                               compte->GetPageSetup(), true);
    std::unique_ptr<ORVDetail> owned(made);
    ASSERT_EQ(made->GetNbOfItems(), 2u);

    made->DoNewDetail(AmountMask(-20));
    ASSERT_EQ(made->GetNbOfItems(), 1u);
    DetailItem line;
    made->GetDetailItem(1, &line);
    EXPECT_EQ(line.opPosition, second);
    EXPECT_NE(Title(*made).find("personnalisé"), std::string::npos) << Title(*made);
    // The detail now has a search of its own to start from, which is what both commands were
    // waiting for.
    EXPECT_TRUE(Enabled(*made, 4400));
    EXPECT_TRUE(Enabled(*made, 4401));

    // "Nouvelle recherche" offers the first search's criteria.
    recordDialogs.selectionAnswers = {true};
    EXPECT_TRUE(made->ExecuteCommand(4400));
    ASSERT_EQ(recordDialogs.selectionDialogs.size(), 1u);
    const auto& shown = recordDialogs.selectionDialogs[0];
    EXPECT_EQ(shown.mask->montant1, -20);
    EXPECT_EQ(std::vector<bool>(shown.flags, shown.flags + 4), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(CPPStringToUtf8(shown.name.data()), "Détail");

    // "Nouvelle fenêtre": the account's dialog from those criteria, then a
    // new window through the account's services.
    recordDialogs.selectionAnswers = {true};
    EXPECT_TRUE(made->ExecuteCommand(4401));
    ASSERT_EQ(recordDialogs.selectionDialogs.size(), 2u);
    EXPECT_EQ(recordDialogs.selectionDialogs[1].mask->montant1, -20);
    // The new window is asked of the account's services, which only record its name, in Mac Roman
    // bytes; hence the conversion on the expected side.
    EXPECT_EQ(services.details, std::vector<std::string>{Roman("personnalisé")});
}

TEST_F(DetailCommands, ACancelledSearchOrAVanishedSelectionChangesNothing)
{
    AddOp(*compte, MakeOp(-10));
    auto* filter = new ORVCompteSumDetailFilter(*compte, false, false, kORVStatusAll, kMontantBoth);
    std::unique_ptr<ORVDetail> made(ORVDetail::sCreateDetail(*compte, *filter, kTotauxByStatus,
                                                             compte->GetWindowPos(), compte->GetPageSetup(), true));
    // The factory always makes an ORVCompteDetail for an account, as the first test checks, so the
    // static cast is sound.
    auto& account = static_cast<ORVCompteDetail&>(*made);
    const std::string title = Title(account);

    account.DoNewDetail();  // the dialog cancelled
    // With Option held, a new search starts from a saved selection: the chooser appears in place
    // of the criteria dialog.
    feedback->modifiers = kModifierOption;
    account.DoNewDetail();  // the chooser cancelled
    // The account holds no selection with this id, so the choice is accepted by the chooser but
    // leads nowhere.
    chooser.picks = {77};
    account.DoNewDetail();  // a selection no longer there
    // One dialog from the first call and two choosers from the others.
    EXPECT_EQ(recordDialogs.selectionDialogs.size(), 1u);
    EXPECT_EQ(chooser.shown, 2);
    // Comparing the address shows that the filter was never exchanged, not merely that an equal
    // one took its place.
    EXPECT_EQ(&account.GetFilter(), filter);
    EXPECT_EQ(account.GetNbOfItems(), 1u);
    EXPECT_EQ(Title(account), title);
    EXPECT_FALSE(account.HasOwnSearch());
}

TEST_F(DetailCommands, TheRegistersTotalsOpenTheirDetailsUnderTheRegister)
{
    AddOp(*compte, MakeOp(-10));
    // Held by a pointer so that the test can destroy the register before the account.
    auto list = std::make_unique<ORVCompteList>(*compte);
    list->Preload();
    ORVDetailsDisplayService service;
    struct Case {
        ORVRegisterDetailKind kind;
        short filterKind;
        unsigned int lines;  // the totals and balances add the opening and gains lines
    };
    // The 7 lines are the one operation, three opening balances and three capital gains, one for
    // each status: planned, committed and reconciled. The sums and the listed lines have the
    // operation alone.
    const Case cases[] = {{ORVRegisterDetailKind::kSums, kORVCompteSumFilterKind, 1},
                          {ORVRegisterDetailKind::kTotals, kORVCompteTotalFilterKind, 7},
                          {ORVRegisterDetailKind::kBalances, kORVCompteSoldeFilterKind, 7},
                          {ORVRegisterDetailKind::kListedLines, kORVCompteListFilterKind, 1}};
    for (const Case& c : cases) {
        ORVRegisterDetailFilter asked;
        asked.kind = c.kind;
        service.OpenRegisterDetail(*compte, *list, asked, 0, 0, kTotauxBySign, compte->GetWindowPos(),
                                   compte->GetPageSetup());
        // The service returns nothing, so the detail is found as the owner of the window it has
        // just made.
        auto* made = dynamic_cast<ORVCompteDetail*>(windows.owners.back());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetFilter().filterKind, c.filterKind);
        EXPECT_EQ(made->GetDisplayMode(), kTotauxBySign);
        EXPECT_EQ(made->GetNbOfItems(), c.lines);
    }
    // One window for each case: the details stay open side by side until the register goes.
    EXPECT_EQ(windows.live, 4);
    list.reset();  // the register goes, and its details with it
    EXPECT_EQ(windows.live, 0);
}

TEST_F(DetailCommands, AStatementsDetailListsItsReconciledOperationsOnly)
{
    // Every operation starts as a fitting one, reconciled and real, and each exception below
    // changes one argument only.
    auto reconciled = [](double montant, const char* releve, OpStatus status = kOpPointee, bool fictive = false) {
        Operation op = MakeOp(montant, 0, status);
        SetPascal(op.releve, releve);
        op.fictive = fictive;
        return op;
    };
    const unsigned int expense = AddOp(*compte, reconciled(-10, "R1"));
    const unsigned int receipt = AddOp(*compte, reconciled(25, "R1"));
    AddOp(*compte, reconciled(-30, "R2"));                    // another statement
    AddOp(*compte, reconciled(-40, "R1", kOpEngagee));        // not reconciled
    AddOp(*compte, reconciled(-50, "R1", kOpPointee, true));  // fictive
    AddOp(*compte, reconciled(-60, "R12"));                   // a longer reference

    ORVOpenCompteReleveDetail(*compte, PStr("R1").bytes);
    ASSERT_EQ(windows.owners.size(), 1u);
    // The opening function hands over nothing, so the test takes the detail from its window. The
    // unique_ptr closes it at the end of the test, before TearDown.
    std::unique_ptr<ORVCompteDetail> made(dynamic_cast<ORVCompteDetail*>(windows.owners.back()));
    ASSERT_NE(made, nullptr);
    unsigned int index = 0;
    EXPECT_TRUE(compte->GetModuleIndex(made.get(), &index)) << "a module of the account";
    auto* filter = dynamic_cast<ORVCompteReleveDetailFilter*>(&made->GetFilter());
    ASSERT_NE(filter, nullptr);
    unsigned char name[256];
    EXPECT_EQ(CPPStringToUtf8(filter->GetFilterName(name)), "R1");
    std::vector<unsigned int> positions;
    for (unsigned int n = 1; n <= made->GetNbOfItems(); ++n) {
        DetailItem line;
        made->GetDetailItem(n, &line);
        // Summary lines have no operation behind them, so their position means nothing here.
        if (!ORVIsDetailSummaryLine(line.type))
            positions.push_back(line.opPosition);
    }
    // "R12" starts with "R1" and still stays out: the reference must be equal, not merely begin
    // alike.
    EXPECT_EQ(positions, (std::vector<unsigned int>{expense, receipt}));
    EXPECT_EQ(made->GetDisplayMode(), kTotauxByStatus);
}

// Find ----------------------------------------------------------------------------

TEST_F(DetailCommands, FindNextGoesToTheVeryNextMatchSkipsSummaryLinesAndNeverWraps)
{
    const unsigned int a = AddOp(*compte, MakeOp(-10, 0, kOpEngagee, 1));
    const unsigned int b = AddOp(*compte, MakeOp(-10, 0, kOpEngagee, 2));
    AddOp(*compte, MakeOp(-30, 0, kOpEngagee, 3));
    const unsigned int c = AddOp(*compte, MakeOp(-10, 0, kOpEngagee, 4));
    // The opening balance takes row 0, so a search that did not pass over summary lines would stop
    // there first.
    auto* filter = new CommandLinesFilter({compte.get()});
    filter->extra = {DetailItem{kORVDetailReportPointe, compte.get(), 0, 0, 0, kOpPointee}};
    ShowingDetail& shown = OpenDetail(filter);
    ASSERT_EQ(shown.GetNbOfItems(), 5u);
    // Finding the next match needs a search to repeat, so the command stays disabled until the
    // first one.
    EXPECT_FALSE(Enabled(shown, 9003));

    recordDialogs.selectionAnswers = {true};
    shown.DoUserFind();
    ASSERT_EQ(recordDialogs.selectionDialogs.size(), 1u);
    EXPECT_EQ(CPPStringToUtf8(recordDialogs.selectionDialogs[0].name.data()), "Atteindre...");
    // The mask offered had no criteria: every operation line matches, the
    // opening balance at the top does not.
    long row = -1;
    ASSERT_TRUE(ListOf(shown).GetFirstSelectedLine(&row));
    EXPECT_EQ(row, RowOf(shown, kORVDetailOperation, a));

    // The search starts again from the top: it selects the first operation, although that line was
    // already selected.
    shown.Find(AmountMask(-10));
    std::vector<long> rows;
    // The selection is read before each step, giving the first, second and fourth operation; the
    // -30 between the last two is passed over. The third step finds nothing below the last match,
    // beeps and leaves the selection where it is.
    for (int step = 0; step < 3; ++step) {
        ListOf(shown).GetFirstSelectedLine(&row);
        rows.push_back(row);
        shown.DoUserFindNext();
    }
    EXPECT_EQ(rows, (std::vector<long>{RowOf(shown, kORVDetailOperation, a), RowOf(shown, kORVDetailOperation, b),
                                       RowOf(shown, kORVDetailOperation, c)}));
    EXPECT_EQ(feedback->beeps, 1) << "the last match beeps";
    ListOf(shown).GetFirstSelectedLine(&row);
    EXPECT_EQ(row, RowOf(shown, kORVDetailOperation, c)) << "no wrap to the top";
    EXPECT_TRUE(Enabled(shown, 9003));
}

// Keys ------------------------------------------------------------------------------

TEST_F(DetailCommands, EnterEditsTheLineOptionEnterShowsItAndBackspaceDoesNothing)
{
    // The operation and its one part give the two lines still counted at the end.
    const unsigned int op = AddOp(*compte, MakeOp(-10), {MakeSousOp(-4, 0)});
    ShowingDetail& shown = OpenDetail(new CommandLinesFilter({compte.get()}));
    ListOf(shown).SelectOneLine(RowOf(shown, kORVDetailOperation, op));

    // Character 3 is Enter and 13 below is Return; they serve the same purpose, and Option alone
    // decides whether the line is edited or shown.
    EXPECT_TRUE(ListOf(shown).HandleKeyDown(3, 0));
    ASSERT_EQ(recordDialogs.operationDialogs.size(), 1u);
    EXPECT_EQ(recordDialogs.operationDialogs[0].position, op);

    EXPECT_TRUE(ListOf(shown).HandleKeyDown(13, kModifierOption));
    EXPECT_EQ(shown.shown, std::vector<unsigned int>{op});
    // Still one dialog: showing the line must not edit it as well.
    EXPECT_EQ(recordDialogs.operationDialogs.size(), 1u);

    const std::size_t dialogsBefore = dialogs.shown.size();
    // The key is reported as handled, so it does not travel further, yet it neither asks for a
    // deletion nor beeps.
    EXPECT_TRUE(ListOf(shown).HandleKeyDown(8, 0));
    EXPECT_EQ(dialogs.shown.size(), dialogsBefore) << "no deletion asked";
    EXPECT_EQ(shown.GetNbOfItems(), 2u);
    EXPECT_EQ(feedback->beeps, 0);
}

// Sub-details -----------------------------------------------------------------------

TEST_F(DetailCommands, TheTotalsWithoutSubDetailBeep)
{
    AddOp(*compte, MakeOp(-10));
    struct Case {
        ListTotauxViewMode mode;
        short value;
        bool beeps;
    };
    // The value is the number of a total in the current display mode. The same number can have a
    // sub-detail in one mode and none in another, so every mode is tried with a value of each
    // sort.
    const Case cases[] = {{kTotauxByStatus, 4, true}, {kTotauxBySign, 3, true}, {kTotauxByTva, 3, true},
                          {kTotauxByStatus, 2, false}, {kTotauxBySign, 1, false}, {kTotauxByTva, 2, false}};
    for (const Case& c : cases) {
        ShowingDetail& shown = OpenDetail(new CommandLinesFilter({compte.get()}), c.mode);
        // Taken after the opening, since OpenDetail closes the previous detail with its
        // sub-details and adds the new window. Only the effect of OpenSubDetail is left in the
        // difference.
        const int windowsBefore = windows.live;
        const int beepsBefore = feedback->beeps;
        shown.OpenSubDetail(c.value);
        EXPECT_EQ(feedback->beeps - beepsBefore, c.beeps ? 1 : 0) << int(c.mode) << " " << c.value;
        EXPECT_EQ(windows.live - windowsBefore, c.beeps ? 0 : 1) << int(c.mode) << " " << c.value;
    }
}

TEST_F(DetailCommands, ASubDetailKeepsTheParentsLinesOfItsTotalAndClosesWithIt)
{
    // Two reconciled operations of opposite signs and one committed: the reconciled total must
    // take the first two, whatever their direction.
    AddOp(*compte, MakeOp(-10, 0, kOpPointee, 1));
    AddOp(*compte, MakeOp(25, 0, kOpPointee, 2));
    AddOp(*compte, MakeOp(-7, 0, kOpEngagee, 3));
    auto* filter = new CommandLinesFilter({compte.get()});
    // A line of amount 0 in the parent.
    filter->extra = {DetailItem{kORVDetailReportPointe, compte.get(), 0, 0, 0, kOpPointee}};
    ShowingDetail& parent = OpenDetail(filter);
    ASSERT_EQ(parent.GetNbOfItems(), 4u);
    const std::string parentTitle = Title(parent);

    // The added opening balance is reconciled too, so its status fits; it stays out of the
    // sub-detail because its amount is 0.
    parent.OpenSubDetail(1);  // reconciled
    auto* sub = dynamic_cast<ORVDetail*>(windows.owners.back());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(Title(*sub), parentTitle + " {Détail : Pointé}");
    EXPECT_EQ(Sorted(LinesOf(*sub)), (Shown{{kORVDetailOperation, -1000}, {kORVDetailOperation, 2500}}))
        << "the zero line and the committed one stay out";
    ExtMontantSet totals;
    sub->GetTotaux(&totals);
    // The two directions are totalled apart, the expenses keeping their sign.
    EXPECT_EQ(totals.recette.pointe, 25);
    EXPECT_EQ(totals.depense.pointe, -10);

    // A sub-detail of the sub-detail combines both masks.
    sub->OpenSubDetail(2);  // committed, within reconciled: nothing
    // An empty result still opens a window, which is why it counts among the four below.
    auto* subSub = dynamic_cast<ORVDetail*>(windows.owners.back());
    ASSERT_NE(subSub, nullptr);
    EXPECT_EQ(subSub->GetNbOfItems(), 0u);

    // The same settings as the parent: no name of its own.
    sub->OpenSubDetail(1);
    // Asking again for the same total adds no second suffix, so the title stays equal to that of
    // the sub-detail it came from.
    EXPECT_EQ(Title(*dynamic_cast<ORVDetail*>(windows.owners.back())), Title(*sub));
    // The parent, its sub-detail, and the two opened from that one.
    EXPECT_EQ(windows.live, 4);

    delete detail;  // the parent: every sub-detail goes first
    detail = nullptr;
    EXPECT_EQ(windows.live, 0);
}

TEST_F(DetailCommands, ASubDetailOfASubDetailIsNamedByBoth)
{
    AddOp(*compte, MakeOp(-10));
    AddOp(*compte, MakeOp(25));
    // By sign, total 1 is the expenses and total 2 the receipts. The sub-detail keeps this display
    // mode, so the same numbers apply to it below.
    ShowingDetail& parent = OpenDetail(new CommandLinesFilter({compte.get()}), kTotauxBySign);
    const std::string parentTitle = Title(parent);
    parent.OpenSubDetail(1);  // expenses
    auto* sub = dynamic_cast<ORVDetail*>(windows.owners.back());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(Sorted(LinesOf(*sub)), (Shown{{kORVDetailOperation, -1000}}));
    sub->OpenSubDetail(2);  // receipts among the expenses
    auto* subSub = dynamic_cast<ORVDetail*>(windows.owners.back());
    ASSERT_NE(subSub, nullptr);
    // No line is both an expense and a receipt: the second total narrows the first instead of
    // replacing it.
    EXPECT_EQ(subSub->GetNbOfItems(), 0u);
    EXPECT_EQ(Title(*subSub), parentTitle + " {Détail : Dépense} {Détail : Recette}");
}

// Deleting and editing --------------------------------------------------------------

TEST_F(DetailCommands, DeletingPostsOnlyForTheOperationLinesOfOneAccount)
{
    auto other = std::make_unique<MemoryCompte>("Épargne");
    const unsigned int mine = AddOp(*compte, MakeOp(-10));
    const unsigned int theirs = AddOp(*other, MakeOp(-20));
    auto* filter = new CommandLinesFilter({compte.get(), other.get()});
    // The two summary lines end up on rows 0 and 3, around the operations of the two accounts on
    // rows 1 and 2. The rows named below depend on this arrangement.
    filter->extra = {DetailItem{kORVDetailReportPointe, compte.get(), 0, 0, 0, kOpPointee},
                     DetailItem{kORVDetailPlusValuePointe, compte.get(), 0, 0, 0, kOpPointee}};
    ShowingDetail& shown = OpenDetail(filter);
    ASSERT_EQ(shown.GetNbOfItems(), 4u);
    const long summaryTop = 0;
    const long summaryBottom = 3;

    // Summary lines only: nothing is posted, nothing is asked.
    ListOf(shown).SetSelection({summaryTop, summaryBottom});
    shown.DoUserDeleteLine();
    EXPECT_TRUE(dialogs.shown.empty());

    // Lines of two accounts: refused with a beep and an alert.
    std::vector<long> both;
    for (long row = 1; row <= 2; ++row)
        both.push_back(row);
    ListOf(shown).SetSelection(both);
    shown.DoUserDeleteLine();
    EXPECT_EQ(feedback->beeps, 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("plusieurs comptes"), std::string::npos);
    EXPECT_EQ(shown.GetNbOfItems(), 4u);
    // Read back from both accounts: the refusal must not have deleted part of the selection.
    Operation kept;
    EXPECT_TRUE(compte->GetOperation(mine, &kept));
    EXPECT_TRUE(other->GetOperation(theirs, &kept));

    // One account's line: the deletion asks first (answered no here).
    ListOf(shown).SelectOneLine(RowOf(shown, kORVDetailOperation, mine));
    shown.DoUserDeleteLine();
    // The second entry, after the alert of the refusal above; the recorder keeps them all.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_NE(dialogs.shown[1].message.find("Confirmez-vous la suppression"), std::string::npos);

    // An opening balance edited opens the settings on their pane; capital
    // gains double-clicked open the portfolio.
    ListOf(shown).SelectOneLine(summaryTop);
    shown.DoUserEditLine();
    EXPECT_EQ(services.prefsPanes, std::vector<short>{2});
    // A double click on the gains line, which is the last row, goes to the account's portfolio
    // request counted by the fixture.
    EXPECT_TRUE(ListOf(shown).ClickInLineItem(summaryBottom, kOperationFieldLibelle, Point{0, 0}, true, 0));
    EXPECT_EQ(Compte().portfolios, 1);
    // The detail shows lines of the second account, a local of this test that ends before TearDown
    // runs. Left to TearDown, the detail would outlive an account it still points to.
    delete detail;
    detail = nullptr;
}

// Note and enclosure actions ---------------------------------------------------------

TEST_F(DetailCommands, TheActionsServeOperationAndSplitLinesAndPassOverTheOthers)
{
    Write(root / "Facture.pdf", "pdf");
    const CPFileSpec facture(root / "Facture.pdf");
    // The VAT of -2, together with the filter's first setting, gives this operation a VAT line of
    // its own, which the actions must pass over.
    const unsigned int a = AddOp(*compte, MakeOp(-10, -2));
    const unsigned int b = AddOp(*compte, MakeOp(-20), {MakeSousOp(-5, 0)});
    auto* filter = new CommandLinesFilter({compte.get()}, true);
    ShowingDetail& shown = OpenDetail(filter);
    Operation stored;
    // A split line is reached through its operation's record, so the record is read back first;
    // split then holds the part's position, used for its row and its enclosure.
    ASSERT_TRUE(compte->GetOperation(b, &stored));
    SousOperation part;
    unsigned int split = 0;
    ASSERT_TRUE(compte->GetFirstSousOperation(stored, &part, &split));

    // VAT lines only: nothing changes, but the file is still asked for.
    ListOf(shown).SelectOneLine(RowOf(shown, kORVDetailOperationTVA, a));
    // The panel takes the answer although no selected line can receive the file, so the answer has
    // to be given again for the next command.
    panels.answers = {facture};
    shown.DoUserSetEnclosure();
    shown.DoUserRemoveNote();
    shown.DoUserRemoveEnclosure();
    EXPECT_EQ(panels.shown.size(), 1u);
    EXPECT_FALSE(compte->HasEnclosure(a));

    // One file for three lines.
    ListOf(shown).SetSelection({RowOf(shown, kORVDetailOperation, a), RowOf(shown, kORVDetailOperation, b),
                                RowOf(shown, kORVDetailSousOperation, b, split)});
    panels.answers = {facture};
    shown.DoUserSetEnclosure();
    // One more panel, not three: the file is chosen once and then attached to every selected line.
    EXPECT_EQ(panels.shown.size(), 2u);
    // A line number of 0 stands for the operation itself and chooses the overload without a split
    // position.
    for (auto [op, line] : {std::pair{a, 0u}, std::pair{b, 0u}, std::pair{b, split}}) {
        CPFileSpec file;
        const bool found = line ? compte->GetEnclosure(op, line, &file, false, nullptr, nullptr, -1)
                                : compte->GetEnclosure(op, &file, false, nullptr, nullptr, -1);
        EXPECT_TRUE(found && CPEqualFileSpec(file, facture)) << op << " " << line;
    }

    // Removing notes: only the existing one goes.
    CPText text;
    text.mText = CPDataToHandle(std::vector<unsigned char>{'n', 'o', 't', 'e'});
    ORVSmallNoteInfos infos;
    // Only the first operation gets a note, so the removal below meets one line with a note and
    // one without.
    ASSERT_TRUE(compte->SetNote(kORVNoteOperation, a, 0, text, infos));
    CompteMessages messages;
    // Added after the note was set, so the messages of that change are not recorded and the single
    // code expected below comes from the removal.
    compte->AddListener(&messages, true);
    ListOf(shown).SetSelection({RowOf(shown, kORVDetailOperation, a), RowOf(shown, kORVDetailOperation, b)});
    shown.DoUserRemoveNote();
    EXPECT_FALSE(compte->HasNote(a));
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{kORVCompteOperationModified}) << "b was left alone";
    // The listener is a local while the account lives on into TearDown, so it has to be taken off
    // before it goes out of scope.
    compte->RemoveListener(&messages);
}

TEST_F(DetailCommands, UndoSelectsTheKeptLinesStillThere)
{
    const unsigned int a = AddOp(*compte, MakeOp(-10, 0, kOpEngagee, 1));
    const unsigned int b = AddOp(*compte, MakeOp(-20, 0, kOpEngagee, 2));
    const unsigned int c = AddOp(*compte, MakeOp(-30, 0, kOpEngagee, 3));
    ShowingDetail& shown =
        OpenDetail(new ORVCompteSumDetailFilter(*compte, false, false, kORVStatusAll, kMontantBoth));
    ListOf(shown).SetSelection({RowOf(shown, kORVDetailOperation, a), RowOf(shown, kORVDetailOperation, b)});
    // The action keeps the lines selected at this moment, the first two operations; what is
    // selected later must not matter to its undoing.
    ORVDetailShowNoteAction action(shown);

    // Moves the selection away, so that the result after the undo can come only from what the
    // action kept.
    ListOf(shown).SelectOneLine(RowOf(shown, kORVDetailOperation, c));
    compte->DeleteOperation(a);
    ASSERT_EQ(shown.GetNbOfItems(), 2u);
    // The deletion has removed a line and shifted the rows. The kept lines are therefore looked up
    // again: the deleted one is dropped without failing the undo, and the second operation is
    // selected on its present row.
    EXPECT_TRUE(action.UndoAction());
    std::vector<long> rows;
    ListOf(shown).GetSelection(rows);
    EXPECT_EQ(rows, std::vector<long>{RowOf(shown, kORVDetailOperation, b)});
}

// The selection -----------------------------------------------------------------------

TEST_F(DetailCommands, TheSelectionTotalKeepsExpensesAndReceiptsApart)
{
    AddOp(*compte, MakeOp(-10, 0, kOpEngagee, 1));
    AddOp(*compte, MakeOp(25, 0, kOpEngagee, 2));
    auto* filter = new CommandLinesFilter({compte.get()});
    // The account has no operation 99, so this line has no amount. It still counts as selected,
    // which makes 3 lines for a total of two amounts.
    filter->extra = {DetailItem{kORVDetailOperation, compte.get(), 99, 0, 0, kOpEngagee}};  // amount 0
    ShowingDetail& shown = OpenDetail(filter);
    EXPECT_EQ(shown.GetUserSelectionNbr(), 0u);
    ListOf(shown).SelectAllLines(true);
    EXPECT_EQ(shown.GetUserSelectionNbr(), 3u);
    // The whole is 25 - 10 = 15, while the expenses are held as a positive 10 beside the receipts'
    // 25, not as -10.
    const ExtMontant total = shown.GetUserSelectionTotal();
    EXPECT_EQ(static_cast<double>(total), 15);
    EXPECT_EQ(static_cast<double>(total.depense), 10);
    EXPECT_EQ(static_cast<double>(total.recette), 25);

    ORVComptesDataAction action(0, 0, 0, 0);
    shown.SelectionToComptesAction(action, true);
    // The line without an operation is handed over as well: the action receives as many entries as
    // there are selected lines.
    EXPECT_EQ(action.GetDataNbr(), 3u);
}

TEST_F(DetailCommands, TheSelectionTotalAndASubDetailCountInTheMainCurrency)
{
    MemoryCompte dollars("Dollars");
    UseEurosAndDollars(dollars);
    AddOp(*compte, MakeOp(30, 0, kOpEngagee, 1));
    AddOp(dollars, MakeOp(250, 0, kOpEngagee, 2));
    ShowingDetail& shown = OpenDetail(new CommandLinesFilter({compte.get(), &dollars}), kTotauxBySign);
    // Computed by the detail itself, so the test fixes no exchange rate.
    const double converted = shown.ToMainDevise(dollars, 250);
    // Guards the test: with a rate of about 1, a sum that forgot the conversion, 30 + 250 = 280,
    // would pass as well.
    ASSERT_GT(std::abs(converted - 250), 1);

    ListOf(shown).SelectAllLines(true);
    EXPECT_NEAR(static_cast<double>(shown.GetUserSelectionTotal().recette), 30 + converted, 1e-6);

    // The sub-detail works out its own totals, so it has to convert the dollar line too and reach
    // the same sum as the selection.
    shown.OpenSubDetail(2);  // the receipts
    auto* sub = dynamic_cast<ORVDetail*>(windows.owners.back());
    ASSERT_NE(sub, nullptr);
    ExtMontantSet totals;
    sub->GetTotaux(&totals);
    EXPECT_NEAR(totals.recette.engage, 30 + converted, 1e-6);
    delete detail;  // before the dollar account
    detail = nullptr;
}

}  // namespace
