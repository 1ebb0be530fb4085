// The first start on a real display with a window manager: the first
// start's assistant comes up on the screen drawn as it renders itself, in
// front of the main window and active, while the main window loads its
// home page, and takes the mouse's click on "Quitter" made through the
// server, which ends the run.

#include "app/account/document/ORVCompteCommands.h"
#include "tests/display/ProgramOnTheScreen.h"
#include "tests/display/ScreenSupport.h"
#include "tests/program/AssistantProgramSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const QString kFirstStartTitle = QStringLiteral("Assistant de création de comptes");

class FirstStartOnTheScreen : public AssistantProgramTest {
protected:
    void SetUp() override
    {
        SetUpAssistants({"ORVSetAssistantService", "ORVSetCompteAssistantService"});
        PrepareTheHomePage(root);
        warnings.emplace();
    }
    void TearDown() override
    {
        EXPECT_EQ(DrawingWarnings::Seen(), std::vector<std::string>{}) << "warnings of the drawing classes";
        warnings.reset();
        ORVSetAssistantService(nullptr);
        ORVSetCompteAssistantService(nullptr);
        AssistantProgramTest::TearDown();
    }

    std::optional<DrawingWarnings> warnings;
};

TEST_F(FirstStartOnTheScreen, TheAssistantComesUpDrawnInFrontOfTheMainWindowAndTakesAClick)
{
    bool drawn = false, mainDrawn = false, inFront = false, clicked = false, quit = false;
    const int code = RunProgramClosingAlerts(
        {}, [&] { return std::make_unique<ExamplesApplication>(CPFileSpec(root / "bin" / "orvalis")); },
        [&](MainController&) {
            StartProgramRunFailSafe();
            QPointer<QWidget> assistant;
            ASSERT_TRUE(InAssistantRun(kFirstStartTitle, [&] {
                assistant = WindowTitled(kFirstStartTitle);
                ASSERT_TRUE(HomePageLoaded());
                QWidget* main = nullptr;
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->isVisible() && top != assistant && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                        main = top;
                ASSERT_TRUE(assistant);
                drawn = ScreenShowsWindow(*assistant, "the assistant");
                // The main window around it shows its home page as it
                // renders it.
                mainDrawn = main && ScreenShowsWindow(*main, "the main window around the assistant", assistant);
                inFront = InFrontOnTheScreen(*assistant) && main && StacksAbove(*assistant, *main);
                if (!inFront)
                    ADD_FAILURE() << DescribeStacking();
                if (QAbstractButton* leave = ButtonReading(assistant, QStringLiteral("Quitter")))
                    clicked = ClickOnTheScreen(*leave);
                quit = WaitForEvent([&] { return !assistant || !assistant->isVisible(); });
            }));
            QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
        },
        alerts);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(mainDrawn);
    EXPECT_TRUE(inFront) << "the assistant is not in front of the main window";
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(quit) << "the click on \"Quitter\" was not taken";
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
