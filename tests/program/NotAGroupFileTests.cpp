// The program with its real container, on the offscreen platform: a file
// named like a group that holds none, opened from the command line and from
// the open panel, gets one alert, "Problème de lecture du groupe de
// comptes !", and stays as it was, with nothing made beside it.

#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/main/ORVWiring.h"
#include "app/shell/MainController.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "platform/qt/host/QtApplicationRun.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The real container, without the update check, which would go on line.
class NoUpdateApplication : public ORVCocoaApplication {
public:
    explicit NoUpdateApplication(const CPFileSpec& applicationFile) : ORVCocoaApplication(applicationFile) {}
    void CheckApplicationVersion(bool) override {}
};

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class NotAGroupFileTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        folder = root / "documents";
        std::filesystem::create_directories(folder);
    }

    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Runs the program, opens `file` the way `how` says, and gives the texts
    // of the alerts that came up (each closed as it came).
    std::vector<std::string> OpenInTheProgram(const std::string& how, const std::filesystem::path& file)
    {
        RequireNoQtApplication();
        std::vector<std::string> alerts;
        char name[] = "orvalis";
        char* argv[] = {name, nullptr};
        int argc = 1;
        MainController controller(
            [this] { return std::make_unique<NoUpdateApplication>(CPFileSpec(root / "bin" / "orvalis")); });
        const int code = QtRunApplication(argc, argv, controller, ORVQtHostSteps(), [&] {
            const std::shared_ptr<bool> hung = StartProgramRunFailSafe();
            // The open panel, when one comes, is given the file.
            FilePanelAnswer panel(file, 20);
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    alerts.push_back(box->text().toStdString());
                    box->reject();
                }
            });
            watch.start(20);
            if (how == "command line") {
                controller.OpenFile(file.string());
            } else {
                // The window comes to front and fills its menus first.
                EXPECT_TRUE(WaitForEvent([] { return QApplication::activeWindow() != nullptr; }));
                QAction* open = nullptr;
                for (QWidget* widget : QApplication::allWidgets())
                    for (QAction* action : widget->actions())
                        if (action->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Ouvrir un groupe")))
                            open = action;
                EXPECT_NE(open, nullptr);
                if (open != nullptr) {
                    open->trigger();
                    EXPECT_TRUE(WaitForEvent([&] { return panel.Seen(); }));
                }
            }
            // The refusal's alert, then whatever the open still had queued
            // (a second alert would come there).
            EXPECT_TRUE(WaitForEvent([&] { return !alerts.empty() || *hung; }));
            DeliverQueuedEvents();
            watch.stop();
            if (!*hung)
                QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
        });
        LeaveNoModalWindow();
        EXPECT_EQ(code, 0);
        return alerts;
    }

    std::filesystem::path folder;
};

TEST_F(NotAGroupFileTest, IsRefusedWithOneAlertAndLeftAsItWas)
{
    std::mt19937 random(193);
    std::string noise(20 * 1024, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    for (const std::string& content : {noise, std::string()}) {
        for (const std::string how : {"command line", "open panel"}) {
            SCOPED_TRACE(how + (content.empty() ? ", empty file" : ", random bytes"));
            const std::filesystem::path file = folder / "x.soc";
            std::ofstream(file, std::ios::binary) << content;
            const std::set<std::string> before = Names();

            EXPECT_EQ(OpenInTheProgram(how, file),
                      std::vector<std::string>{"Problème de lecture du groupe de comptes !"});
            EXPECT_TRUE(FileBytes(file) == content) << "the file changed";
            EXPECT_EQ(Names(), before);
            std::filesystem::remove(file);
        }
    }
}

}  // namespace
