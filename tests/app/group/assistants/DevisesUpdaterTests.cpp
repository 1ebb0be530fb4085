// The exchange-rate updater over a group in memory, with a script runner
// that delivers the rows a test gives: the rates written into the group's
// currencies or added to them, the update assistant's options and log file,
// the end of each assistant as its owner hears it, and the error panel of a
// run that could not take place or that the script ended with an error.

#include "app/group/assistants/ORVUserDevisesUpdater.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPStringUtils.h"
#include "framework/forms/CPFormDeferral.h"
#include "framework/internet/CPInternetScripts.h"
#include "framework/persistence/CPFilePack.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/group/assistants/GroupAssistantsTestSupport.h"
#include "tests/app/group/assistants/RatesScriptDouble.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Params = ORVUserDevisesUpdateParams;

// Stands in for the fixture's ordinary container while these tests run. An empty scriptURL makes
// the query return false and leaves the caller's buffer unwritten, which is the "no address" case
// of the error test.
class RatesContainer : public AssistedContainer {
public:
    std::string scriptURL;  // empty: the web service gives none
    bool GetDevisesUpdateScriptURL(unsigned char* url) override
    {
        if (scriptURL.empty())
            return false;
        CPUtf8ToPString(scriptURL, url);
        return true;
    }
};

// Takes the place of the program's main window. Display requests are kept in order in displays, so
// a test can tell one request from two or from none; the other calls do nothing.
class FrontWindow : public ORVMainWindowInterface {
public:
    bool SelectDocumentItem(short, bool, bool) override { return false; }
    void SelectDisplay(short display, bool) override { displays.push_back(display); }
    void GoHome() override {}
    void GoAssistance() override {}
    bool DoCommand(unsigned long) override { return false; }
    std::vector<short> displays;
};

// Notes each end its owner hears of (the form is gone by then) and when it
// is gone itself.
class WatchedUpdater : public ORVUserDevisesUpdater {
public:
    struct Closed {
        long id;
        Params params;
        bool ok;
    };
    // The last three arguments are references to fixture members, not copies. They must outlive
    // the updater, because its destructor still writes alive after a self-deletion that the test
    // did not start.
    WatchedUpdater(ORVUserPreferences* group, CPPlateformWindowOwnerSupervisor& supervisor, bool deleteWhenClosed,
                   std::vector<Closed>& closed, bool& alive, CPWindow*& formWindow)
        : ORVUserDevisesUpdater(group, supervisor, deleteWhenClosed),
          mClosed(closed),
          mAlive(alive),
          mFormWindow(formWindow)
    {
        mAlive = true;
    }
    ~WatchedUpdater() override { mAlive = false; }
    void DialogClosed(long id, Params& params, bool ok) override
    {
        // The parameters are copied here, so a test can still read them once the form that held
        // them is gone.
        mClosed.push_back({id, params, ok});
        // Cleared before the base call for two reasons. The end of the update assistant leads to
        // the result assistant, whose window is then noted in the same variable and would be wiped
        // by a later reset. The base call may also delete this object, after which no member may
        // be touched.
        mFormWindow = nullptr;
        ORVUserDevisesUpdater::DialogClosed(id, params, ok);  // may delete this
    }

private:
    std::vector<Closed>& mClosed;
    bool& mAlive;
    CPWindow*& mFormWindow;
};

// Notes the last window made: the open assistant's, until its owner hears
// that it ended.
class WindowNotingHosts : public CPRecordingHostFactory {
public:
    std::unique_ptr<CPWindowHost> MakeWindowHost(CPWindow& window, CPWindowKind kind, long attributes) override
    {
        // Each new window overwrites the one before, so last names the newest window whatever its
        // kind; OpenForm sorts out the kind with a cast.
        last = &window;
        return CPRecordingHostFactory::MakeWindowHost(window, kind, attributes);
    }
    CPWindow* last = nullptr;
};

Devise MakeDevise(double taux, double base, const char* name, const char* symbol)
{
    Devise devise;
    devise.taux = taux;
    devise.base = base;
    CPUtf8ToPString(name, devise.monnaie);
    CPUtf8ToPString(symbol, devise.symbol);
    return devise;
}

class DevisesUpdater : public GroupAssistantsTest {
protected:
    void SetUp() override
    {
        GroupAssistantsTest::SetUp();
        // Replaces the recording hosts that the base SetUp has just installed, so it has to come
        // after that call. TearDown puts them back before the base class restores its own
        // predecessor.
        previousHosts = CPSetHostFactory(&windows);
        rates = std::make_unique<RatesContainer>();
        rates->scriptURL = "https://h/p/taux.txt";
        // The base fixture keeps its own container alive in the meantime; gContainer merely points
        // elsewhere until TearDown.
        gContainer = rates.get();
        group = std::make_unique<MemoryGroup>(storage);
        ORVUserDevisesSet& devises = group->GetDevises();
        devises.AddResource(1, PStr("EUR"), MakeDevise(1, 1, "Euro", "E"), nullptr);
        // The base of 100 is deliberate: an update that wrote the rate and left the base alone
        // would still show 100, where the first test expects 1.
        devises.AddResource(2, PStr("USD"), MakeDevise(1.1, 100, "Dollar US", "$"), nullptr);
        previousScripts = CPSetInternetScriptService(&script);
        previousFront = gFrontMainWindow;
        gFrontMainWindow = &front;
    }
    void TearDown() override
    {
        // Ending a result assistant left open comes first. For a self-deleting updater this end is
        // also what frees it, and alive then turns false, so the delete below is skipped.
        if (ResultForm())
            ResultForm()->GetNavigationButton(kCPAssistantQuitItem)->Push();
        // A test that stops early on a failed assertion leaves its updater here. The flag keeps
        // the fixture from deleting one that deletes itself, and alive from deleting one the test
        // has already deleted.
        if (alive && !deleteWhenClosed)
            delete updater;
        gFrontMainWindow = previousFront;
        CPSetInternetScriptService(previousScripts);
        group.reset();
        // The global goes back to the base fixture's container before rates is destroyed, so it
        // never points at a dead object.
        gContainer = container.get();
        rates.reset();
        CPSetHostFactory(previousHosts);
        GroupAssistantsTest::TearDown();
    }

    // A new updater on its update assistant.
    void Start(bool deleting)
    {
        // Remembered for TearDown, which has to know who owns the raw pointer made on the next
        // line.
        deleteWhenClosed = deleting;
        // windows.last is passed by reference: the updater empties it when an assistant ends, and
        // the window factory fills it when the next one opens.
        updater = new WatchedUpdater(group.get(), supervisor, deleting, closed, alive, windows.last);
        updater->DisplayUpdateAssistant(nullptr);
        assistant = UpdateForm();
        open = false;  // the fixture's own watch is not used here
    }
    template <class Form>
    Form* OpenForm() const
    {
        // Gives null when no window is open or when the open form is of another type, so
        // UpdateForm and ResultForm are never both non-null for two unrelated forms. The window is
        // dereferenced, so last must be reset whenever its form goes.
        return windows.last ? dynamic_cast<Form*>(windows.last->GetWindowOwner()) : nullptr;
    }
    ORVUserDevisesUpdateAssistantForm* UpdateForm() const { return OpenForm<ORVUserDevisesUpdateAssistantForm>(); }
    ORVUserDevisesUpdateParamsAssistantForm* ResultForm() const
    {
        return OpenForm<ORVUserDevisesUpdateParamsAssistantForm>();
    }
    static bool Push(CPAssistantForm* form, unsigned int button)
    {
        // A missing form counts as a failed push, which lets a caller assert on the result without
        // testing the pointer first.
        return form && form->GetNavigationButton(button)->Push();
    }
    // Both steps of the update assistant: the run, then the result.
    void RunUpdate()
    {
        // The form is looked up again for each push rather than kept, since the second push ends
        // it. A failed ASSERT returns from this helper alone; the calling test carries on with its
        // next statement.
        ASSERT_TRUE(Push(UpdateForm(), kCPAssistantNextItem));
        ASSERT_TRUE(Push(UpdateForm(), kCPAssistantNextItem));
        ASSERT_NE(ResultForm(), nullptr) << "the result assistant follows the run";
    }
    Devise Read(const char* code) const
    {
        Devise devise;
        short id = 0;
        // An unknown code is reported by name but does not stop the test, which then compares
        // whatever the local devise holds.
        EXPECT_TRUE(group->GetDevises().ReadResource(PStr(code), &id, &devise, sizeof devise)) << code;
        return devise;
    }
    // The placeholder lets this be streamed into a failure text even when no result form is open.
    std::string ResultMessage() const { return ResultForm() ? Bytes(ResultForm()->GetParams().message) : "(none)"; }

    WindowNotingHosts windows;
    std::unique_ptr<RatesContainer> rates;
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    RatesScript script;
    FrontWindow front;
    std::vector<WatchedUpdater::Closed> closed;
    // Lives in the fixture and not in the updater, because it is read after the updater may have
    // deleted itself.
    bool alive = false;
    bool deleteWhenClosed = false;
    WatchedUpdater* updater = nullptr;

private:
    CPHostFactory* previousHosts = nullptr;
    CPInternetScriptService* previousScripts = nullptr;
    ORVMainWindowInterface* previousFront = nullptr;
};

TEST_F(DevisesUpdater, RatesGoToTheGroupsCurrenciesByCodeAndTheRestOnlyWhenAllAreImported)
{
    const std::string longName(40, 'n');
    // Each row probes one rule: "usd" must match USD despite its case, GBP is unknown to the group
    // and has a name of 40 characters, and CHF, JPY and CAD carry 0, a negative rate and NaN. US1
    // has the usable rate 3 but a digit in its code.
    script.rows = {{"usd", "Dollar", 1.2},    {"EUR", "Euro", 0.9},  {"GBP", longName, 0.8},
                   {"US1", "x", 3},           {"CHF", "Franc", 0},   {"JPY", "Yen", -1},
                   {"CAD", "Dollar canadien", std::numeric_limits<double>::quiet_NaN()}};
    // Both passes work on the same group, so the second starts from the rates written by the
    // first. GBP can appear only in the second, when the box is ticked.
    for (bool importAll : {false, true}) {
        SCOPED_TRACE(importAll);
        Start(false);
        if (importAll)
            dynamic_cast<ORVUserDevisesUpdateAssistantWelcomePanel&>(*UpdateForm()->GetCurrentPanel())
                .GetImportAllBox()
                ->Click();
        Push(UpdateForm(), kCPAssistantNextItem);
        Push(UpdateForm(), kCPAssistantNextItem);
        ASSERT_NE(ResultForm(), nullptr);
        EXPECT_FALSE(ResultForm()->GetParams().failed) << ResultMessage();
        EXPECT_NE(dynamic_cast<ORVUserDevisesUpdateAssistantDonePanel*>(ResultForm()->GetCurrentPanel()), nullptr);
        Push(ResultForm(), kCPAssistantQuitItem);

        const Devise usd = Read("USD");
        // Exact comparison of doubles is fine here: the rate is expected to arrive unchanged from
        // the row, with no arithmetic on the way.
        EXPECT_EQ(usd.taux, 1.2);
        EXPECT_EQ(usd.base, 1);
        EXPECT_EQ(Bytes(usd.monnaie), "Dollar US") << "the name and symbol stay";
        EXPECT_EQ(Bytes(usd.symbol), "$");
        EXPECT_EQ(Read("EUR").taux, 0.9) << "the reference currency is written as any other";
        // A rate that is no finite number above 0 is no rate.
        EXPECT_EQ(group->GetDevises().GetResourcesCount(), importAll ? 3 : 2);
        delete updater;
    }
    const Devise gbp = Read("GBP");
    // The name of 40 letters is cut to 31, and the symbol, which the rows do not supply, stays
    // empty.
    EXPECT_EQ(Bytes(gbp.monnaie), std::string(31, 'n'));
    EXPECT_EQ(gbp.taux, 0.8);
    EXPECT_EQ(gbp.base, 1);
    EXPECT_EQ(Bytes(gbp.symbol), "");

    // What the runner was given: the script split at its last "/", a day's
    // copy, the reference currency's code.
    EXPECT_EQ(script.runs, 2);
    EXPECT_EQ(script.address, "https://h/p/");
    EXPECT_EQ(script.name, "taux.txt");
    EXPECT_EQ(script.reference, "EUR");
    EXPECT_EQ(script.lifetime, 86400);
    // No log was asked for in either pass, so the runner must not have been given one.
    EXPECT_FALSE(script.logged);
}

TEST_F(DevisesUpdater, TheLogBoxAsksForItsFileAndTheLogIsTheUsersAlone)
{
    Start(false);
    auto* welcome = dynamic_cast<ORVUserDevisesUpdateAssistantWelcomePanel*>(UpdateForm()->GetCurrentPanel());
    ASSERT_NE(welcome, nullptr);
    // Refers to the parameters inside the form, so it follows each click as it happens. It may not
    // be used after RunUpdate, which ends that form; the checks at the end read the copy in closed
    // instead.
    Params& params = UpdateForm()->GetParams();

    // Cancelled: the box is cleared.
    welcome->GetMakeLogBox()->Click();
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].kind, CPRecordingFilePanels::Kind::Save);
    EXPECT_EQ(CPPStringToUtf8(PStr(panels.shown[0].text)), "Fichier de suivi de connexion :");
    EXPECT_EQ(panels.shown[0].defaultName, "Devises.log");
    EXPECT_EQ(panels.shown[0].types, std::vector<unsigned int>{'TEXT'});
    EXPECT_FALSE(params.makeLog);
    EXPECT_FALSE(welcome->GetMakeLogBox()->IsTicked());

    // Chosen, then unticked without a question, then chosen again.
    const std::filesystem::path file = root / "Devises.log";
    // One answer serves one panel. The untick that follows opens none, so the count of panels
    // stays at 2 and a second answer has to be queued for the third click.
    panels.answers.push_back(CPFileSpec(file));
    welcome->GetMakeLogBox()->Click();
    EXPECT_TRUE(params.makeLog);
    EXPECT_TRUE(welcome->GetMakeLogBox()->IsTicked());
    welcome->GetMakeLogBox()->Click();
    EXPECT_FALSE(params.makeLog);
    EXPECT_EQ(panels.shown.size(), 2u);
    panels.answers.push_back(CPFileSpec(file));
    welcome->GetMakeLogBox()->Click();
    welcome->GetImportAllBox()->Click();
    EXPECT_TRUE(params.importAll);

    RunUpdate();
    EXPECT_TRUE(script.logged);
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    // The mask keeps the permission bits alone; the result must be exactly read and write for the
    // owner, with nothing for the group or others.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::filesystem::file_size(file), 18u);
    // The result assistant is still open here, so a single end has been heard; TearDown closes it.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_TRUE(closed[0].params.importAll && closed[0].params.makeLog);
}

TEST_F(DevisesUpdater, EachAssistantsEndReachesTheOwnerWhichGoesWhenItDeletesItself)
{
    // Quitter on the options: no run; the deleting updater goes, the other stays.
    for (bool deleting : {false, true}) {
        Start(deleting);
        Push(UpdateForm(), kCPAssistantQuitItem);
        EXPECT_EQ(script.runs, 0);
        // Quitter on the options counts as an end that is not ok, and it opens no result
        // assistant.
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(closed[0].id, ORVUserDevisesUpdater::kUpdateAssistant);
        EXPECT_FALSE(closed[0].ok);
        EXPECT_EQ(ResultForm(), nullptr);
        EXPECT_EQ(alive, !deleting);
        // The surviving updater belongs to the test. It is deleted here because the next Start
        // overwrites the pointer.
        if (alive)
            delete updater;
        // The list belongs to the fixture and spans the passes, so it is emptied for the size
        // checks of the next one.
        closed.clear();
    }

    // Suite on the result asks for the currency list; Quitter does not.
    for (unsigned int button : {kCPAssistantNextItem, kCPAssistantQuitItem}) {
        SCOPED_TRACE(button);
        Start(true);
        // Even a self-deleting updater must survive the end of its first assistant, as the result
        // assistant still depends on it. It goes at the second end, checked below.
        RunUpdate();
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_TRUE(closed[0].ok);
        Push(ResultForm(), button);
        ASSERT_EQ(closed.size(), 2u);
        EXPECT_EQ(closed[1].id, ORVUserDevisesUpdater::kResultAssistant);
        EXPECT_EQ(closed[1].ok, button == kCPAssistantNextItem);
        EXPECT_EQ(closed[1].params.showList, button == kCPAssistantNextItem);
        EXPECT_FALSE(alive);
        closed.clear();
    }
    // Two passes, one display: the Suite pass asked for 1902 and the Quitter pass added nothing.
    // The updaters are gone by now, but front belongs to the fixture.
    EXPECT_EQ(front.displays, std::vector<short>{1902});
    EXPECT_EQ(script.runs, 2);
}

// Work posted after the event, run when the test says.
class QueuedWork : public CPFormEventPoster {
public:
    // Nothing runs by itself: a form that has ended stays allocated until the test calls the
    // queued functions, which makes the order of the deletions visible.
    void Post(std::function<void()> work) override { queued.push_back(std::move(work)); }
    std::vector<std::function<void()>> queued;
};

// The result assistant is not modal: the updater's owner (a display) may
// go while it is open, and its end must then reach no one.
TEST_F(DevisesUpdater, AnUpdaterThatGoesEndsItsOpenResultAssistantWhichThenTellsNoOne)
{
    Start(false);
    RunUpdate();
    ASSERT_NE(updater->GetOpenAssistant(), nullptr);
    EXPECT_EQ(updater->GetOpenAssistant(), ResultForm());
    QueuedWork queue;
    // Installed after the run, so the queue receives just what deleting the updater posts.
    CPFormEventPoster* previous = CPSetFormEventPoster(&queue);
    delete updater;
    // Done by hand because this end is not reported to DialogClosed, which otherwise clears the
    // pointer. TearDown would else look for a result form through a window already destroyed.
    windows.last = nullptr;
    EXPECT_FALSE(queue.queued.empty()) << "the assistant ended, its deletion waits for the event's end";
    for (const auto& work : queue.queued)
        work();
    // The queue is a local object, so the former poster must be back before the test returns.
    CPSetFormEventPoster(previous);
    EXPECT_EQ(closed.size(), 1u) << "only the update assistant's end reached the owner";
}

// With the program's poster an ended assistant goes after the event, when
// an updater that deletes itself is gone already: the form's going touches
// nothing of it.
TEST_F(DevisesUpdater, AnAssistantDeletedAfterItsSelfDeletingUpdaterTouchesNothingOfIt)
{
    QueuedWork queue;
    // Installed before the updaters are made, so whatever a pass posts waits until its own loop
    // below runs it.
    CPFormEventPoster* previous = CPSetFormEventPoster(&queue);
    for (bool run : {false, true}) {
        SCOPED_TRACE(run);
        Start(true);
        if (run) {
            ASSERT_TRUE(Push(UpdateForm(), kCPAssistantNextItem));
            ASSERT_TRUE(Push(UpdateForm(), kCPAssistantNextItem));
            ASSERT_NE(ResultForm(), nullptr);
            Push(ResultForm(), kCPAssistantQuitItem);
        } else {
            Push(UpdateForm(), kCPAssistantQuitItem);
        }
        // Checked before the queued work runs: the updater is already destroyed while the deletion
        // of its form is still pending, which is the order this test is about.
        EXPECT_FALSE(alive) << "the updater went as its last assistant ended";
        windows.last = nullptr;
        // Moved out before running, so that work which posts more work cannot disturb the vector
        // being walked; the clear gives the moved-from queue a known empty state.
        std::vector<std::function<void()>> work = std::move(queue.queued);
        queue.queued.clear();
        EXPECT_FALSE(work.empty());
        for (const auto& step : work)
            step();
        closed.clear();
    }
    CPSetFormEventPoster(previous);
}

TEST_F(DevisesUpdater, ARunThatCouldNotTakePlaceOrEndedOnTheScriptsErrorShowsTheErrorPanel)
{
    const std::string noFile = "Impossible d'établir un lien dynamique avec le fichier de mise à jour des cours !";
    struct Case {
        std::string url;
        bool result;
        std::string errorText;
        std::string shown;
        // A running total over the cases, not a count for the case alone, since the script double
        // is never reset between them. The order of the table therefore matters: 0, 1, 2, 3.
        int runs;
    };
    // The third case shows both texts joined by a carriage return, the general one first. With an
    // empty error text the fourth shows the general one with no trailing separator, and in the
    // second the script's own words stand alone.
    const std::vector<Case> cases = {
        {"", true, "", noFile, 0},                                           // no address: nothing asked
        {"https://h/p/taux.txt", true, "Service ferme", "Service ferme", 1},  // the script's error row
        {"https://h/p/taux.txt", false, "Script refusé", noFile + "\rScript refusé", 2},
        {"https://h/p/taux.txt", false, "", noFile, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        rates->scriptURL = c.url;
        script.result = c.result;
        script.errorText = c.errorText;
        Start(false);
        RunUpdate();
        EXPECT_EQ(script.runs, c.runs);
        EXPECT_TRUE(ResultForm()->GetParams().failed);
        EXPECT_NE(dynamic_cast<ORVUserDevisesUpdateAssistantErrorPanel*>(ResultForm()->GetCurrentPanel()), nullptr);
        EXPECT_EQ(CPPStringToUtf8(ResultForm()->GetParams().message), c.shown);
        // The updater keeps the same message as the form, so its owner can read it without the
        // form.
        EXPECT_EQ(CPPStringToUtf8(updater->GetLastParams().message), c.shown);
        Push(ResultForm(), kCPAssistantQuitItem);
        delete updater;
        closed.clear();
    }
}

}  // namespace
