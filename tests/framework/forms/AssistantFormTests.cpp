/*
 * Tests a step-by-step assistant form: how it places items on a panel, moves between steps,
 * answers commands and ends. The test assistant takes its steps and links from maps and writes its
 * outcome to a log in the fixture, because it deletes itself when it ends and can no longer be
 * asked. In the plain fixture, work put off until after an event has already run when a call
 * returns; the deferred fixture queues it, so that a test sees the state in between. Steps and
 * links are set before Start, and a test has to end the assistant it started.
 */
#include "framework/core/CPBridge.h"
#include "framework/core/CPString.h"
#include "framework/forms/CPAssistantForm.h"
#include "framework/forms/CPFormDeferral.h"
#include "framework/ui/CPWindow.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Expected frames below are listed in this order: top, left, bottom, right.
std::vector<short> Frame(const Rect& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

// A panel that notes which step it shows.
class StepPanel : public CPAssistantFormPanel {
public:
    StepPanel(CPAssistantForm* assistant, short step, short commentHeight)
        : CPAssistantFormPanel(assistant, commentHeight), step(step)
    {
        SetTitle(CPString(("Etape " + std::to_string(step)).c_str()));
    }
    short step;
};

// Steps and their links are given by the test; the outcome goes to a log
// that outlives the assistant.
class StepAssistant : public CPAssistantForm {
public:
    StepAssistant(CPPlateformWindowOwnerSupervisor& supervisor, std::vector<std::string>& log)
        : CPAssistantForm(supervisor, CPString("Essai")), mLog(log)
    {
    }
    CPFormView* GetPanel(short id) override
    {
        // Only the key in steps counts, not the bool. A step without an entry gives no panel,
        // which ends the assistant; -1 serves as such a target. commentHeight is read for each new
        // panel, so a test sets it before Start.
        return steps.count(id) ? new StepPanel(this, id, commentHeight) : nullptr;
    }
    CPFormView* GetPanelSuperFormView() override { return superForm; }
    bool GetNextPanel(short& id) override { return Follow(next, id); }
    bool GetPreviousPanel(short& id) override { return Follow(previous, id); }
    void DoQuit(bool finished) override
    {
        // Logged before the base class is called, as that call can delete this object; the log
        // then has the outcome first and "deleted" after it.
        mLog.push_back(finished ? "finished" : "quit");
        CPAssistantForm::DoQuit(finished);
    }
    ~StepAssistant() override { mLog.push_back("deleted"); }

    std::map<short, bool> steps;
    std::map<short, short> next;
    std::map<short, short> previous;
    short commentHeight = 54;
    CPFormView* superForm = nullptr;  // not owned

private:
    static bool Follow(const std::map<short, short>& links, short& id)
    {
        // A missing link and a link to a missing step differ. Without an entry the result is
        // false, id stays as it was, and the button reads "Fin". With {2, -1} the result is true,
        // the button reads "Suite", and going forward finds no panel and finishes.
        const auto found = links.find(id);
        if (found == links.end())
            return false;
        id = found->second;
        return true;
    }
    std::vector<std::string>& mLog;
};

class AssistantTest : public RecordingHostsTest {
protected:
    // Two steps, 1 then 2; going forward from 2 ends the assistant.
    StepAssistant* TwoSteps()
    {
        // Never deleted by a test: the assistant deletes itself once it has ended, so a test must
        // quit or finish it and from then on look only at the log and the static window state.
        auto* assistant = new StepAssistant(supervisor, log);
        assistant->steps = {{1, true}, {2, true}};
        assistant->next = {{1, 2}, {2, -1}};
        assistant->previous = {{2, 1}};
        return assistant;
    }
    // The cast relies on GetPanel creating nothing but StepPanels. The result is good for the
    // current step only.
    StepPanel* Shown(CPAssistantForm& assistant) { return static_cast<StepPanel*>(assistant.GetCurrentPanel()); }
    CPFormViewButton& Button(CPAssistantForm& assistant, unsigned int id) { return *assistant.GetNavigationButton(id); }

    CPPlateformWindowOwnerSupervisor supervisor;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    std::vector<std::string> log;
};

// Work posted "after the event" waits here until the test lets it run, as
// the platform's event loop would.
class QueuedEvents : public CPFormEventPoster {
public:
    QueuedEvents() : mPrevious(CPSetFormEventPoster(this)) {}
    // Runs what is left before handing back the previous poster, so that work posted by that work
    // still lands in this queue and is run too.
    ~QueuedEvents() override
    {
        RunAll();
        CPSetFormEventPoster(mPrevious);
    }
    void Post(std::function<void()> work) override { mQueue.push_back(std::move(work)); }
    size_t Pending() const { return mQueue.size(); }
    void RunAll()
    {
        while (!mQueue.empty()) {
            // Taken out of the queue before it is called: Pending no longer counts it, and work
            // that calls RunAll itself cannot make it run twice. The loop ends only when work
            // added meanwhile is done as well.
            std::function<void()> work = std::move(mQueue.front());
            mQueue.pop_front();
            work();
        }
    }

private:
    std::deque<std::function<void()>> mQueue;
    CPFormEventPoster* mPrevious;
};

class DeferredAssistantTest : public AssistantTest {
protected:
    // Destroyed before the members of the base fixture, so a deletion still queued when a test
    // ends runs while log, which the assistant writes to, still exists.
    QueuedEvents events;
};

std::vector<short> Area(CPAssistantForm& assistant)
{
    Rect r;
    assistant.GetArea(&r);
    return Frame(r);
}

TEST_F(AssistantTest, ItemsArePlacedAgainstThePanelTheAreaAndThePreviousItem)
{
    StepAssistant* assistant = TwoSteps();
    assistant->Start(false);
    StepPanel* panel = Shown(*assistant);
    ASSERT_TRUE(panel);

    // The comment is the panel's first item; the area starts under it.
    Rect r;
    assistant->GetArea(&r);
    // The full area starts at 11; the comment lies 10 below that and is 54 high: 11 + 10 + 54 =
    // 75.
    EXPECT_EQ(r.top, 75);
    auto* centred = new CPAssistantFormStaticText(panel, 7, 0, 200, 10, 60, 24, CPString("Centre"));
    centred->GetRect(&r);
    // Top is 75 + 60 = 135. The area is 397 wide, from 17 to 414, and half of the 197 left over,
    // rounded down to 98, puts the left side at 115.
    EXPECT_EQ(Frame(r), (std::vector<short>{135, 115, 159, 315}));
    Rect pane;
    centred->GetPosition(&pane);
    EXPECT_EQ(Frame(pane), Frame(r));

    auto* bottom = new CPAssistantFormStaticText(panel, 2, 0, 0, 11, 0, 54);
    bottom->GetRect(&r);
    // Code 11 measures from the area's bottom: 305 - 54 = 251. A width of 0 with code 2 takes the
    // whole width of the area.
    EXPECT_EQ(Frame(r), (std::vector<short>{251, 17, 305, 414}));
    assistant->GetArea(&r);
    EXPECT_EQ(r.top, 159);
    EXPECT_EQ(r.bottom, 251);

    // Beside the previous item, on its line; the area stays.
    auto* beside = new CPAssistantFormRadioBtn(panel, 14, 8, 60, 19, 0, 20, CPString("Oui"), 1, true);
    beside->GetRect(&r);
    // Left is the previous item's right side plus 8, 414 + 8 = 422, which lies outside the area;
    // top is that item's top.
    EXPECT_EQ(Frame(r), (std::vector<short>{251, 422, 271, 482}));
    assistant->GetArea(&r);
    EXPECT_EQ(r.bottom, 251);

    // Ids by kind, from the first of each kind on a panel.
    EXPECT_EQ(centred->GetID(), 6u);
    EXPECT_EQ(bottom->GetID(), 7u);
    EXPECT_EQ(beside->GetID(), 50u);
    EXPECT_EQ(beside->GetValue(), 1);
    assistant->DoQuit(false);
}

TEST_F(AssistantTest, ButtonsStepForwardAndBackAndTheLastStepFinishes)
{
    StepAssistant* assistant = TwoSteps();
    assistant->Start(true);
    CPWindow* window = assistant->GetWindow();
    EXPECT_EQ(CPWindow::sModalWindow, window);
    Rect frame;
    window->GetPosition(&frame);
    EXPECT_EQ(frame.right - frame.left, 600);
    EXPECT_EQ(frame.bottom - frame.top, 445);

    EXPECT_EQ(Shown(*assistant)->step, 1);
    EXPECT_EQ(assistant->GetTitle(), "Etape 1");
    EXPECT_FALSE(Button(*assistant, kCPAssistantBackItem).IsEnabled());
    EXPECT_TRUE(Button(*assistant, kCPAssistantNextItem).IsDefaultButton());
    EXPECT_TRUE(Button(*assistant, kCPAssistantQuitItem).IsEscapeButton());
    EXPECT_TRUE(Button(*assistant, kCPAssistantNextItem).Push());

    // Going forward from step 2 finishes: the button still reads "Suite".
    EXPECT_EQ(Shown(*assistant)->step, 2);
    EXPECT_EQ(Button(*assistant, kCPAssistantNextItem).GetTitle(), "Suite");
    EXPECT_TRUE(Button(*assistant, kCPAssistantBackItem).Push());
    EXPECT_EQ(Shown(*assistant)->step, 1);
    // The button is asked for again before each push, as each panel has its own. After the second
    // push the assistant is gone, and only the log and the static window pointer can be checked.
    Button(*assistant, kCPAssistantNextItem).Push();
    Button(*assistant, kCPAssistantNextItem).Push();
    EXPECT_EQ(log, (std::vector<std::string>{"finished", "deleted"}));
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
}

TEST_F(AssistantTest, ALastStepWithoutNextShowsAFinishButtonThatStartsDisabled)
{
    StepAssistant* assistant = TwoSteps();
    // Step 2 now has no link at all, which makes it a finish step, unlike the link to -1 that
    // TwoSteps gives.
    assistant->next = {{1, 2}};
    assistant->Start(false);
    Button(*assistant, kCPAssistantNextItem).Push();
    CPFormViewButton& finish = Button(*assistant, kCPAssistantNextItem);
    EXPECT_EQ(finish.GetTitle(), "Fin");
    EXPECT_FALSE(finish.IsEnabled());
    bool enabled = true;
    EXPECT_TRUE(Shown(*assistant)->GetCommandState(kCPAssistantNextItem, &enabled, nullptr));
    EXPECT_FALSE(enabled);

    // A panel may forbid quitting; the button follows at the next event.
    Shown(*assistant)->SetButtonState(kCPAssistantQuitItem, false);
    // SetButtonState only records the permission; SendInitEvent is what brings it to the button.
    // The last two calls allow quitting again so that the push can end the assistant.
    EXPECT_TRUE(Button(*assistant, kCPAssistantQuitItem).IsEnabled());
    Shown(*assistant)->SendInitEvent();
    EXPECT_FALSE(Button(*assistant, kCPAssistantQuitItem).IsEnabled());
    Shown(*assistant)->SetButtonState(kCPAssistantQuitItem, true);
    Shown(*assistant)->SendInitEvent();

    EXPECT_TRUE(Button(*assistant, kCPAssistantQuitItem).Push());
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "deleted"}));
}

TEST_F(AssistantTest, AFirstStepWithoutPanelEndsTheAssistantAtOnce)
{
    auto* assistant = new StepAssistant(supervisor, log);
    assistant->Start(true);  // must not touch the assistant afterwards
    // With steps left empty no first panel can be made, and Start deletes the assistant before it
    // returns, so the pointer is dead from here on. Ending this way counts as quitting, not
    // finishing.
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "deleted"}));
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
}

TEST_F(AssistantTest, TheFirstStepCannotGoBackAndThePanelsPermissionsShowAtTheNextEventOrQuery)
{
    StepAssistant* assistant = TwoSteps();
    assistant->Start(false);
    StepPanel* panel = Shown(*assistant);
    auto commandEnabled = [&](unsigned long command) {
        bool enabled = false;
        EXPECT_TRUE(panel->GetCommandState(command, &enabled, nullptr));
        return enabled;
    };
    auto buttonsEnabled = [&] {
        // The order in each expected list is next, back, quit.
        return std::vector<bool>{Button(*assistant, kCPAssistantNextItem).IsEnabled(),
                                 Button(*assistant, kCPAssistantBackItem).IsEnabled(),
                                 Button(*assistant, kCPAssistantQuitItem).IsEnabled()};
    };
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(commandEnabled(kCPAssistantBackItem));
    bool untouched = true;
    EXPECT_FALSE(panel->GetCommandState(5, &untouched, nullptr));

    // A number that names no button changes nothing.
    panel->SetButtonState(5, false);
    panel->SendInitEvent();
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{true, false, true}));

    // Forbidding "Suite": the query sees it at once, the button at the
    // next event.
    panel->SetButtonState(kCPAssistantNextItem, false);
    EXPECT_FALSE(commandEnabled(kCPAssistantNextItem));
    EXPECT_TRUE(Button(*assistant, kCPAssistantNextItem).IsEnabled());
    panel->SendInitEvent();
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{false, false, true}));

    // Step 1 has no link back, so this call, which does not go through the disabled button, ends
    // the assistant as quitting does.
    assistant->DoDisplayPreviousPanel();
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "deleted"}));
}

TEST_F(AssistantTest, GoingForwardFromAFinishStepStillFinishes)
{
    StepAssistant* assistant = TwoSteps();
    assistant->next = {{1, 2}};
    assistant->Start(false);
    assistant->DoDisplayNextPanel();
    ASSERT_EQ(Button(*assistant, kCPAssistantNextItem).GetTitle(), "Fin");
    EXPECT_TRUE(log.empty());
    // Called directly, this does not go through the disabled "Fin" button. No link leads on from
    // step 2, so the assistant finishes.
    assistant->DoDisplayNextPanel();
    EXPECT_EQ(log, (std::vector<std::string>{"finished", "deleted"}));
}

TEST_F(AssistantTest, EveryStepStartsFromTheFullAreaAndTheFirstIdOfEachKind)
{
    StepAssistant* assistant = TwoSteps();
    assistant->commentHeight = 0;
    assistant->Start(false);
    auto placeOneOfEach = [&](StepPanel* panel) {
        // After a comment of height 0: an empty line 10 below the top.
        Rect comment;
        assistant->GetPreviousItemRect(&comment);
        // A comment 0 high has an empty frame at 11 + 10 = 21, and the area begins there too,
        // while GetFullArea still starts at 11 since it leaves the comment out of account.
        EXPECT_EQ(Frame(comment), (std::vector<short>{21, 17, 21, 414}));
        EXPECT_EQ(Area(*assistant), (std::vector<short>{21, 17, 305, 414}));
        Rect full;
        assistant->GetFullArea(&full);
        EXPECT_EQ(Frame(full), (std::vector<short>{11, 17, 305, 414}));

        std::vector<unsigned int> ids;
        ids.push_back((new CPAssistantFormStaticText(panel, 2, 0, 0, 10, 4, 18, CPString("Texte")))->GetID());
        ids.push_back((new CPAssistantFormLongEditText(panel, 3, 0, 80, 10, 4, 22, 12, true))->GetID());
        ids.push_back((new CPAssistantFormButton(panel, 3, 0, 80, 10, 4, 24, CPString("Choisir")))->GetID());
        ids.push_back((new CPAssistantFormRadioBtn(panel, 3, 0, 80, 10, 4, 20, CPString("Oui"), 1, true))->GetID());
        ids.push_back((new CPAssistantFormCheckBox(panel, 3, 0, 80, 10, 4, 20, CPString("Tout"), true))->GetID());
        ids.push_back((new CPAssistantFormList(panel, 1, 0, 200, 10, 4, 60, CPString("Noms"), true))->GetID());
        ids.push_back((new CPAssistantFormPopUp(panel, 3, 0, 80, 10, 4, 20))->GetID());
        return ids;
    };
    const std::vector<unsigned int> firstIds{6, 31, 43, 50, 65, 80, 85};
    EXPECT_EQ(placeOneOfEach(Shown(*assistant)), firstIds);
    Button(*assistant, kCPAssistantNextItem).Push();
    ASSERT_EQ(Shown(*assistant)->step, 2);
    // Step 1 has already used the first id of each kind and placed items in the area, so the same
    // frames and numbers on step 2 show that both start afresh with a new panel.
    EXPECT_EQ(placeOneOfEach(Shown(*assistant)), firstIds);
    assistant->DoQuit(false);
}

TEST_F(AssistantTest, APanelWithASuperFormLeavesTheCommandsToItButKeepsItsButtons)
{
    CPFormView super(nullptr, nullptr, 50, 0, 0, 10, 10, 0, nullptr);
    StepAssistant* assistant = TwoSteps();
    assistant->superForm = &super;
    assistant->Start(false);
    // Any of the three, if handled, would leave a trace: next changes the step, and quit, or back
    // from step 1, writes to the log.
    for (unsigned long command : {kCPAssistantNextItem, kCPAssistantQuitItem, kCPAssistantBackItem})
        EXPECT_FALSE(Shown(*assistant)->DoCommand(command));
    EXPECT_EQ(Shown(*assistant)->step, 1);
    EXPECT_TRUE(log.empty());

    Button(*assistant, kCPAssistantNextItem).Push();
    EXPECT_EQ(Shown(*assistant)->step, 2);
    Button(*assistant, kCPAssistantQuitItem).Push();
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "deleted"}));
}

TEST_F(AssistantTest, CommandsTwoToFourDriveAPanelOfItsOwn)
{
    StepAssistant* assistant = TwoSteps();
    assistant->Start(false);
    EXPECT_FALSE(Shown(*assistant)->DoCommand(5));
    EXPECT_TRUE(Shown(*assistant)->DoCommand(kCPAssistantNextItem));
    EXPECT_EQ(Shown(*assistant)->step, 2);
    EXPECT_TRUE(Shown(*assistant)->DoCommand(kCPAssistantBackItem));
    EXPECT_EQ(Shown(*assistant)->step, 1);
    EXPECT_TRUE(Shown(*assistant)->DoCommand(kCPAssistantQuitItem));
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "deleted"}));
}

TEST_F(AssistantTest, ClosingTheWindowEndsTheAssistantAsQuitDoes)
{
    StepAssistant* assistant = TwoSteps();
    assistant->Start(true);
    ASSERT_EQ(CPWindow::sModalWindow, assistant->GetWindow());
    EXPECT_TRUE(assistant->DoCommand(kCPCloseCommand));
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "deleted"}));
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
}

TEST_F(AssistantTest, ItemsStackShareALineAndLeaveTheAreaAsTheirCodesSay)
{
    StepAssistant* assistant = TwoSteps();
    assistant->Start(false);
    StepPanel* panel = Shown(*assistant);
    Rect r;

    auto* button = new CPAssistantFormButton(panel, 7, 0, 200, 10, 60, 24, CPString("Importer"));
    button->GetRect(&r);
    EXPECT_EQ(Frame(r), (std::vector<short>{135, 115, 159, 315}));
    EXPECT_EQ(button->GetID(), 43u);
    EXPECT_EQ(button->GetTitle(), "Importer");
    EXPECT_EQ((new CPAssistantFormButton(panel, 14, 5, 60, 19, 0, 24, CPString("?")))->GetID(), 44u);

    // Codes 16 stack from the previous item; 8 and 9 never touch the area.
    auto* below = new CPAssistantFormEditText(panel, 8, 4, 100, 16, 6, 22, CPString("abc"), false);
    auto* further = new CPAssistantFormNumEditText(panel, 9, 4, 100, 16, 6, 22, 1234.5, 2, true, false);
    auto* beside = new CPAssistantFormDateEditText(panel, 14, 10, 90, 19, 0, 22, 0, true, false);
    below->GetRect(&r);
    // Top is 159 + 6 = 165, under the "?" button, and code 8 puts the left side 4 inside the area,
    // 17 + 4 = 21. The next item goes under this one, 187 + 6 = 193, and code 9 sets its right
    // side 4 inside the area, 414 - 4 = 410.
    EXPECT_EQ(Frame(r), (std::vector<short>{165, 21, 187, 121}));
    further->GetRect(&r);
    EXPECT_EQ(Frame(r), (std::vector<short>{193, 310, 215, 410}));
    beside->GetRect(&r);
    EXPECT_EQ(Frame(r), (std::vector<short>{193, 420, 215, 510}));
    EXPECT_EQ(Area(*assistant), (std::vector<short>{159, 17, 305, 414}));
    EXPECT_EQ((std::vector<unsigned int>{below->GetID(), further->GetID(), beside->GetID()}),
              (std::vector<unsigned int>{31, 32, 33}));
    EXPECT_EQ(below->GetText(), "abc");
    EXPECT_EQ(further->GetNum(), 1234.5);
    EXPECT_EQ(beside->GetDate(), 0u);
    unsigned char message[256] = {};
    EXPECT_FALSE(beside->IsValid(message));  // must not be empty

    // Against the area's bottom: the area then ends above the item.
    auto* text = new CPAssistantFormStaticText(panel, 2, 0, 0, 11, 0, 54);
    text->GetRect(&r);
    EXPECT_EQ(Frame(r), (std::vector<short>{251, 17, 305, 414}));
    EXPECT_EQ(Area(*assistant), (std::vector<short>{159, 17, 251, 414}));

    // A text given afterwards, even asked to fit, keeps the computed frame.
    unsigned char longer[256];
    // Called through the base class, so the frame must hold also for code that knows the item only
    // as a plain static text.
    CPStaticText& plain = *text;
    plain.SetText(CPUtf8ToPString("Un texte bien plus long que la largeur du cadre, sur plusieurs lignes", longer),
                  true);
    Rect pane;
    text->GetPosition(&pane);
    EXPECT_EQ(Frame(pane), (std::vector<short>{251, 17, 305, 414}));
    assistant->DoQuit(false);
}

TEST_F(DeferredAssistantTest, StepChangesAndTheEndWaitUntilTheClickHasReturned)
{
    StepAssistant* assistant = TwoSteps();
    assistant->Start(true);
    StepPanel* first = Shown(*assistant);
    CPFormViewButton& firstNext = Button(*assistant, kCPAssistantNextItem);
    EXPECT_TRUE(firstNext.Push());
    // The first panel is off the window but not deleted yet.
    ASSERT_EQ(Shown(*assistant)->step, 2);
    // Reading the old panel is valid only because its deletion is still queued. After RunAll
    // below, first and firstNext must not be used.
    EXPECT_EQ(first->step, 1);
    EXPECT_EQ(events.Pending(), 1u);
    // A click already queued on it does nothing.
    firstNext.Push();
    EXPECT_EQ(Shown(*assistant)->step, 2);
    events.RunAll();

    CPFormViewButton& finish = Button(*assistant, kCPAssistantNextItem);
    EXPECT_TRUE(finish.Push());
    // DoQuit has run and the window is no longer modal, but the deletion waits in the queue, so
    // finish and assistant can still be used until the last RunAll.
    EXPECT_EQ(log, (std::vector<std::string>{"finished"}));
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    EXPECT_FALSE(assistant->IsRunning());
    // Nor a second click, nor closing the window, ends it again.
    finish.Push();
    EXPECT_FALSE(assistant->CloseAsked());
    EXPECT_EQ(log, (std::vector<std::string>{"finished"}));
    events.RunAll();
    EXPECT_EQ(log, (std::vector<std::string>{"finished", "deleted"}));
}

TEST_F(DeferredAssistantTest, ClosingTheWindowCallsDoQuitOnceAndKeepsTheWindowForTheAssistant)
{
    StepAssistant* assistant = TwoSteps();
    assistant->Start(true);
    CPWindow* window = assistant->GetWindow();
    // False tells the host not to close the window itself: the assistant has taken the request as
    // a quit and goes away later with the queued work. The second host call must not log another
    // "quit".
    EXPECT_FALSE(CPHostWindowShouldClose(*window));
    EXPECT_EQ(log, (std::vector<std::string>{"quit"}));
    CPHostWindowWillClose(*window);
    EXPECT_EQ(log, (std::vector<std::string>{"quit"}));
    events.RunAll();
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "deleted"}));
}

TEST_F(DeferredAssistantTest, AFirstStepWithoutPanelShowsNothing)
{
    auto* assistant = new StepAssistant(supervisor, log);
    assistant->Start(true);
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    // Start has returned with the assistant ended but not yet deleted, so its window can still be
    // asked; in the plain fixture the same call would use a dead pointer.
    EXPECT_FALSE(assistant->GetWindow()->IsVisible());
    events.RunAll();
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "deleted"}));
}

}  // namespace
