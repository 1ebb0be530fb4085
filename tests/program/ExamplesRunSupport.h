#pragma once
// Runs the program with the real application object, the menus of its
// tables and neither assistants nor record dialogs, as it starts today,
// with an examples folder beside it where a test makes its sample group.

#include "app/application/ORVAssistants.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ExamplesApplication : public ORVCocoaApplication {
public:
    explicit ExamplesApplication(const CPFileSpec& applicationFile) : ORVCocoaApplication(applicationFile) {}
    void CheckApplicationVersion(bool) override {}
};

class ExamplesProgramTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        ORVSetAssistantService(nullptr);
        ORVSetRecordDialogs(nullptr);
        examples = root / "bin" / "Exemples";
        std::filesystem::create_directories(examples);
    }

    // Runs `started` once the program is up (and the files of `arguments`,
    // its command line, are opened), then quits; the run's code.
    int Run(const std::function<void()>& started, std::vector<std::string> arguments = {})
    {
        return RunProgramClosingAlerts(
            std::move(arguments), [this] { return std::make_unique<ExamplesApplication>(CPFileSpec(root / "bin" / "orvalis")); },
            [&](MainController&) {
                StartProgramRunFailSafe();
                started();
                QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
            },
            alerts);
    }

    std::filesystem::path examples;
    std::vector<std::string> alerts;
};
