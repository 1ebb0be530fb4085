#pragma once
// What the tests of the record editors in the running program share: the
// real container without its update check, the record dialogs and the
// dialog descriptions installed as the program's wiring installs them,
// amounts as a French user writes them, a folder for the group's files, and
// the buttons of the modal dialog up now.

#include "app/application/ORVRecordDialogs.h"
#include "app/editors/ORVEditorDialogs.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/shell/ORVCocoaApplication.h"
#include "system/LocaleFormat.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The real container, without the update check.
class EditorProgramApplication : public ORVCocoaApplication {
public:
    explicit EditorProgramApplication(const CPFileSpec& applicationFile) : ORVCocoaApplication(applicationFile) {}
    void CheckApplicationVersion(bool) override {}
};

class EditorProgramTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        ORVInstallDialogDescriptions();
        ORVSetRecordDialogs(&ORVGetEditorDialogs());
        groupFolder = root / "Groupes";
        std::filesystem::create_directories(groupFolder);
    }
    void TearDown() override
    {
        ORVSetRecordDialogs(nullptr);
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        ApplicationFixture::TearDown();
    }

    // Runs the program, calls `started` once it is up, then quits.
    int RunProgram(const std::function<void()>& started)
    {
        return RunProgramClosingAlerts(
            {}, [this] { return std::make_unique<EditorProgramApplication>(CPFileSpec(root / "bin" / "orvalis")); },
            [&](MainController&) {
                StartProgramRunFailSafe();
                started();
                QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
            },
            alerts);
    }

    // The modal dialog up now, and its button titled `title`.
    static QPushButton* ModalButton(const QString& title)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return nullptr;
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == title)
                return button;
        return nullptr;
    }

    std::filesystem::path groupFolder;
    std::vector<std::string> alerts;
};
