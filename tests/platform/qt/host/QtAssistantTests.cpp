/*
 * Runs a two-step assistant and the form item animator on real Qt widgets and checks how they end.
 * The first fixture installs Qt hosts, an event poster, an animator and in-memory preferences in
 * the process-wide slots, and puts the former ones back when the test is over. Its tests hand a
 * list of steps to a modal run, where a timer plays them one per tick while the assistant writes
 * its end into a shared log. The animation tests reuse that fixture and move two buttons of a
 * form, at once or over a short time.
 */
#include "platform/qt/forms/QtFormEventPoster.h"
#include "platform/qt/forms/QtFormItemAnimator.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/core/CPString.h"
#include "framework/forms/CPAssistantForm.h"
#include "framework/forms/CPFormViewAnimation.h"
#include "framework/ui/CPWindow.h"
#include "system/PreferencesDomain.h"
#include "system/RunLoop.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGraphicsEffect>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Steps 1 and 2; going on from step 2 finishes.
class TwoStepAssistant : public CPAssistantForm {
public:
    TwoStepAssistant(CPPlateformWindowOwnerSupervisor& supervisor, std::vector<std::string>& log)
        : CPAssistantForm(supervisor, CPString("Essai")), mLog(log)
    {
    }
    // This entry is what RunModally waits for, so the log has to outlive the assistant; it belongs
    // to the fixture, which does.
    ~TwoStepAssistant() override { mLog.push_back("deleted"); }
    CPFormView* GetPanel(short id) override { return id <= 2 ? new CPAssistantFormPanel(this, 54) : nullptr; }
    bool GetNextPanel(short& id) override
    {
        // The end is told by the id and not by the result: step 1 gives 2, any other step gives
        // -1, and both answer true.
        id = id == 1 ? 2 : -1;
        return true;
    }
    bool GetPreviousPanel(short& id) override
    {
        // Step 1 has nothing before it: the answer is false and the id stays as it came.
        if (id != 2)
            return false;
        id = 1;
        return true;
    }
    void DoQuit(bool finished) override
    {
        // Written before the base class runs, so that the entry stands ahead of "deleted" even
        // when that call brings the object's end.
        mLog.push_back(finished ? "finished" : "quit");
        CPAssistantForm::DoQuit(finished);
    }

private:
    std::vector<std::string>& mLog;
};

class QtAssistantTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so the three objects are built
    // and the application is there before their addresses are installed.
    QtAssistantTest()
        : mPreviousHosts(CPSetHostFactory(&hosts)),
          mPreviousPoster(CPSetFormEventPoster(&poster)),
          mPreviousAnimator(CPSetFormItemAnimator(&animator)),
          mPreviousPreferences(InstallPreferencesDomain(MakeMemoryPreferencesDomain()))
    {
    }
    ~QtAssistantTest() override
    {
        // Events still queued are delivered while this fixture's poster and animator are in place,
        // since both go away right after.
        QCoreApplication::sendPostedEvents();
        CPSetFormItemAnimator(mPreviousAnimator);
        CPSetFormEventPoster(mPreviousPoster);
        CPSetHostFactory(mPreviousHosts);
        InstallPreferencesDomain(std::move(mPreviousPreferences));
        DeleteReleasedWidgets();
    }

    static QAbstractButton* WidgetOf(CPPane* pane)
    {
        // A null pane, a host of another kind and a widget that is no button all end as null,
        // which Click then reports.
        auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
        return view ? qobject_cast<QAbstractButton*>(view->Widget()) : nullptr;
    }
    // Clicks the navigation button of the step on screen, as the user does.
    static void Click(CPAssistantForm* assistant, unsigned int id)
    {
        QAbstractButton* button = WidgetOf(assistant->GetNavigationButton(id));
        // A failed ASSERT leaves Click but not the step that called it, so the run goes on until
        // the wait below gives up.
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Runs `assistant` modally; each step runs from a timer inside the modal
    // loop, once that loop runs, one after the other, until the assistant is
    // deleted. Answers whether its window went.
    bool RunModally(TwoStepAssistant* assistant, const std::vector<std::function<void()>>& steps)
    {
        // Window and host are fetched before the start because the assistant may be deleted during
        // the run; afterwards `modal` is just compared, not followed.
        CPWindow* const modal = assistant->GetWindow();
        auto* host = static_cast<QtWindowHost*>(modal->GetCocoaController());
        // Turns null by itself when Qt destroys the widget, so it can still be asked once the
        // assistant is gone.
        QPointer<QWidget> window = host->Widget();
        assistant->Start(true);
        std::size_t next = 0;
        QTimer poll;
        // The host is read only while its window is the modal one, alive.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The index goes up before the step is called, so a tick that arrives while a step is
            // still running takes the next step instead of repeating it.
            if (next < steps.size() && CPWindow::sModalWindow == modal && host->IsModalRunning())
                steps[next++]();
        });
        poll.start(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !log.empty() && log.back() == "deleted"; }, 60000));
        poll.stop();
        // Catches an assistant that ended early, with steps left unplayed.
        EXPECT_EQ(next, steps.size());
        DeleteReleasedWidgets();
        return window.isNull();
    }

    // Declared first: it outlives every pane a test makes.
    QtHostFactory hosts;
    QtFormEventPoster poster;
    QtFormItemAnimator animator;
    CPPlateformWindowOwnerSupervisor supervisor;
    std::vector<std::string> log;

private:
    // The comma expression makes the application part of member initialisation, ahead of the
    // installations that the members below record.
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPreviousHosts;
    CPFormEventPoster* mPreviousPoster;
    CPFormItemAnimator* mPreviousAnimator;
    std::unique_ptr<PreferencesDomain> mPreviousPreferences;
};

TEST_F(QtAssistantTest, TwoClicksOnSuiteFinishTheAssistantOnceAndTakeItsWindow)
{
    auto* assistant = new TwoStepAssistant(supervisor, log);
    // The first click goes from step 1 to step 2; the second gets -1 from GetNextPanel, which ends
    // the run as finished.
    const bool windowGone = RunModally(assistant, {[&] {
                                                       EXPECT_EQ(CPWindow::sModalWindow, assistant->GetWindow());
                                                       EXPECT_TRUE(InModalRun());
                                                       Click(assistant, kCPAssistantNextItem);
                                                   },
                                                   [&] { Click(assistant, kCPAssistantNextItem); }});
    // The whole log is compared, so a second "finished" or a stray "quit" fails as well.
    EXPECT_EQ(log, (std::vector<std::string>{"finished", "deleted"}));
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    EXPECT_TRUE(windowGone);
}

TEST_F(QtAssistantTest, QuitterEndsTheAssistantOnce)
{
    auto* assistant = new TwoStepAssistant(supervisor, log);
    const bool windowGone = RunModally(
        assistant, {[&] { Click(assistant, kCPAssistantNextItem); }, [&] { Click(assistant, kCPAssistantQuitItem); }});
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "deleted"}));
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    EXPECT_TRUE(windowGone);
}

TEST_F(QtAssistantTest, TheCloseBoxOrTheCloseCommandQuitsTheAssistantOnce)
{
    for (const bool closeBox : {true, false}) {
        SCOPED_TRACE(closeBox ? "close box" : "close command");
        // The second round needs an empty log: RunModally stops waiting when the last entry is
        // "deleted", and the first round left just that.
        log.clear();
        auto* assistant = new TwoStepAssistant(supervisor, log);
        const bool windowGone =
            RunModally(assistant, {[&] {
                           auto* host = static_cast<QtWindowHost*>(assistant->GetWindow()->GetCocoaController());
                           QWidget* window = host->Widget();
                           EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
                           if (closeBox)
                               window->close();
                           else
                               EXPECT_TRUE(assistant->DoCommand(kCPCloseCommand));
                       }});
        EXPECT_EQ(log, (std::vector<std::string>{"quit", "deleted"}));
        EXPECT_EQ(CPWindow::sModalWindow, nullptr);
        EXPECT_TRUE(windowGone);
    }
}

// Item animation --------------------------------------------------------------

class QtFormAnimationTest : public QtAssistantTest {
protected:
    QtFormAnimationTest()
    {
        // Both buttons measure 80 by 24 and start at x 20, the first at y 30 and the second at y
        // 60, hidden so that it can fade in.
        first = new CPFormViewButton(&form, &form, kCPPushButton, CPString("Un"), 1, 20, 30, 80, 24, 0);
        second = new CPFormViewButton(&form, &form, kCPPushButton, CPString("Deux"), 2, 20, 60, 80, 24, 0);
        second->Show(false);
    }
    static CPHostRect At(CPPane& pane) { return pane.GetCocoaView()->Frame(); }

    CPFormView form{nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr};
    CPFormViewButton* first;
    CPFormViewButton* second;
};

TEST_F(QtFormAnimationTest, ADurationOfZeroAppliesEveryStepAtStart)
{
    animator.SetDuration(0);
    CPFormViewAnimation animation(&form, true);
    ASSERT_TRUE(animation.IsAnimated());
    animation.MoveBy(first, 10, 5, kCPAnimationFadeOut);
    animation.SetEffect(second, kCPAnimationFadeIn);
    // Nothing moves before Start. After it the first button is at 20 + 10 = 30 and 30 + 5 = 35.
    EXPECT_EQ(At(*first).x, 20);
    animation.Start();
    EXPECT_EQ(At(*first).x, 30);
    EXPECT_EQ(At(*first).y, 35);
    EXPECT_EQ(WidgetOf(first)->geometry(), QRect(30, 35, 80, 24));
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
}

TEST_F(QtFormAnimationTest, StepsRunTogetherAndEndAtTheirFramesAndVisibility)
{
    EXPECT_EQ(animator.Duration(), QtFormItemAnimator::kDefaultDurationMs);
    animator.SetDuration(120);
    CPFormViewAnimation animation(&form, true);
    animation.MoveTo(first, 200, 100, kCPAnimationFadeOut);
    // The order is top, left, bottom, right: the view ends at (10, 10), 150 - 10 = 140 wide and 50
    // - 10 = 40 high.
    Rect frame{10, 10, 50, 150};
    animation.SetFrame(second, frame, kCPAnimationFadeIn);
    animation.Start();
    // Two steps count as one running animation, because they were started together.
    EXPECT_EQ(animator.Running(), 1);
    EXPECT_EQ(At(*first).x, 20);       // not there yet
    EXPECT_TRUE(second->IsVisible());  // a fade in shows the view from the start
    // The fade works through a graphics effect on the widget, which must be gone again at the end.
    ASSERT_TRUE(WidgetOf(first)->graphicsEffect());

    ASSERT_TRUE(QTest::qWaitFor([&] { return animator.Running() == 0; }, 5000));
    EXPECT_EQ(At(*first).x, 200);
    EXPECT_EQ(At(*first).y, 100);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_EQ(WidgetOf(second)->geometry(), QRect(10, 10, 140, 40));
    EXPECT_TRUE(second->IsVisible());
    EXPECT_EQ(WidgetOf(first)->graphicsEffect(), nullptr);
    EXPECT_EQ(WidgetOf(second)->graphicsEffect(), nullptr);
}

TEST_F(QtFormAnimationTest, APaneDeletedWhileItMovesIsLeftAlone)
{
    animator.SetDuration(120);
    CPFormViewAnimation animation(&form, true);
    animation.MoveBy(first, 100, 0, kCPAnimationFadeOut);
    animation.MoveBy(second, 100, 0, kCPAnimationFadeIn);
    animation.Start();
    // Deleted between the start and the first tick: the animator has to drop this step and still
    // bring the other button to 20 + 100 = 120.
    delete first;
    ASSERT_TRUE(QTest::qWaitFor([&] { return animator.Running() == 0; }, 5000));
    EXPECT_EQ(At(*second).x, 120);
    EXPECT_TRUE(second->IsVisible());
}

}  // namespace
