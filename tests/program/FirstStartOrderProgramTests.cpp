// The order of a first start in the running program: the main window is
// drawn before the first start's assistant comes (that the assistant is
// then drawn on the screen, in front, only a display shows: the display
// tests check it).
#include "app/account/document/ORVCompteCommands.h"
#include "platform/qt/bridge/QtImages.h"
#include "tests/program/AssistantProgramSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

const QString kFirstStartTitle = QStringLiteral("Assistant de création de comptes");

// Notes, as the events come, whether a main window had been drawn when the
// assistant's window was first shown.
class FirstStartWatch final : public QObject {
public:
    FirstStartWatch() { qApp->installEventFilter(this); }
    ~FirstStartWatch() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }

    bool mainWindowDrawn = false;
    bool assistantShown = false;
    bool mainWindowDrawnBeforeAssistant = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget->window()->windowTitle() != kFirstStartTitle)
            mainWindowDrawn = true;
        if (event->type() == QEvent::Show && widget->isWindow() && widget->windowTitle() == kFirstStartTitle &&
            !assistantShown) {
            assistantShown = true;
            mainWindowDrawnBeforeAssistant = mainWindowDrawn;
        }
        return false;
    }
};

class FirstStartOrderProgram : public AssistantProgramTest {
protected:
    void SetUp() override { SetUpAssistants({"ORVSetAssistantService", "ORVSetCompteAssistantService"}); }
    void TearDown() override
    {
        ORVSetAssistantService(nullptr);
        ORVSetCompteAssistantService(nullptr);
        AssistantProgramTest::TearDown();
    }
};

TEST_F(FirstStartOrderProgram, TheMainWindowIsDrawnBeforeTheFirstStartsAssistantComes)
{
    std::unique_ptr<FirstStartWatch> watch;
    bool assistantShown = false;
    bool mainWindowDrawnFirst = false;
    const int code = RunProgramClosingAlerts(
        {},
        [&] {
            // Made with the application object, before any window.
            watch = std::make_unique<FirstStartWatch>();
            return std::make_unique<ExamplesApplication>(CPFileSpec(root / "bin" / "orvalis"));
        },
        [&](MainController&) {
            StartProgramRunFailSafe();
            ASSERT_TRUE(InAssistantRun(kFirstStartTitle, [&] {
                QWidget* assistant = WindowTitled(kFirstStartTitle);
                QTest::mouseClick(ButtonReading(assistant, QStringLiteral("Quitter")), Qt::LeftButton);
            }));
            if (watch) {
                assistantShown = watch->assistantShown;
                mainWindowDrawnFirst = watch->mainWindowDrawnBeforeAssistant;
                watch.reset();
            }
            QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
        },
        alerts);
    watch.reset();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(assistantShown);
    EXPECT_TRUE(mainWindowDrawnFirst);
}

TEST_F(FirstStartOrderProgram, TheFirstWindowsCopyTheirPicturesAndDecodeNone)
{
    // Every picture the main window and the assistant show by then ships
    // decoded: a picture added to them without its decoded pixels makes the
    // first start inflate a PNG again.
    unsigned long readsBefore = 0;
    unsigned long decodesBefore = 0;
    unsigned long reads = 0;
    unsigned long decodes = 0;
    const int code = RunProgramClosingAlerts(
        {},
        [&] {
            readsBefore = QtApplicationImageReads();
            decodesBefore = QtApplicationImageDecodes();
            return std::make_unique<ExamplesApplication>(CPFileSpec(root / "bin" / "orvalis"));
        },
        [&](MainController&) {
            StartProgramRunFailSafe();
            ASSERT_TRUE(InAssistantRun(kFirstStartTitle, [&] {
                reads = QtApplicationImageReads() - readsBefore;
                decodes = QtApplicationImageDecodes() - decodesBefore;
                QTest::mouseClick(ButtonReading(WindowTitled(kFirstStartTitle), QStringLiteral("Quitter")),
                                  Qt::LeftButton);
            }));
            QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
        },
        alerts);
    EXPECT_EQ(code, 0);
    EXPECT_GT(reads, 0u);
    EXPECT_EQ(decodes, 0u);
}

}  // namespace
