#pragma once
// What the tests of the group assistants share: recording hosts, dialogs
// and panels, a container that notes what the assistants hand it, a home
// folder of the test's own (so its Documents folder), and the statics of
// the assistants as at start-up.

#include "app/group/assistants/ORVUserImportComptesAssistant.h"
#include "app/group/assistants/ORVUserNewComptesAssistant.h"
#include "framework/core/CPBridge.h"
#include "framework/ui/CPWindow.h"
#include "tests/app/application/ContainerTestSupport.h"
#include "tests/framework/forms/AssistantDriver.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A container that notes the creations and imports it is asked for.
class AssistedContainer : public TestContainer {
public:
    struct Made {
        std::string place;
        std::vector<bool> create;
        std::vector<std::string> names;
        std::vector<double> balances;
        bool liberal = false;
    };
    std::vector<Made> made;
    // "qif <file> <place>" or "xmd <file> <place>".
    std::vector<std::string> imports;

    void DoMakeNewComptes(CPFileSpec& folder, const ORVUserNewCompteDef* defs, bool liberal) override
    {
        Made call{folder.GetUtf8Path(), {}, {}, {}, liberal};
        for (int i = 0; i < 3; ++i) {
            call.create.push_back(defs[i].create);
            call.names.push_back(CPPStringToUtf8(defs[i].name));
            call.balances.push_back(defs[i].balance);
        }
        made.push_back(call);
    }
    void DoImportNewComptes(CPFileSpec& source, CPFileSpec& folder) override
    {
        imports.push_back("qif " + source.GetUtf8Path() + " " + folder.GetUtf8Path());
    }
    void DoImportXMDFile(CPFileSpec& xmdFile, CPFileSpec& folder) override
    {
        imports.push_back("xmd " + xmdFile.GetUtf8Path() + " " + folder.GetUtf8Path());
    }
};

// An assistant that says when it is gone: headless, its deletion runs as
// soon as it ends.
template <class Form>
class WatchedAssistant : public Form {
public:
    WatchedAssistant(CPPlateformWindowOwnerSupervisor& supervisor, bool& open) : Form(supervisor), mOpen(&open) {}
    ~WatchedAssistant() override { *mOpen = false; }

private:
    bool* mOpen;
};

class GroupAssistantsTest : public ContainerFixture, protected AssistantDriver {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        mPreviousHosts = CPSetHostFactory(&hosts);
        if (const char* home = std::getenv("HOME"))
            mPreviousHome = home;
        SetHome(root / "home");
        std::filesystem::create_directories(root / "home");
        container = std::make_unique<AssistedContainer>();
        gContainer = container.get();
        ORVUserNewComptesAssistantForm::ResetStaticsForTesting();
        ORVUserImportComptesAssistantForm::ResetStaticsForTesting();
    }
    void TearDown() override
    {
        QuitIfOpen();
        container.reset();
        if (mPreviousHome)
            setenv("HOME", mPreviousHome->c_str(), 1);
        CPSetHostFactory(mPreviousHosts);
        ContainerFixture::TearDown();
    }

    static void SetHome(const std::filesystem::path& home) { setenv("HOME", home.c_str(), 1); }
    std::filesystem::path Professional() const { return root / "home" / "Documents" / "Comptes professionnels"; }

    template <class Form>
    void OpenAssistant()
    {
        open = true;
        assistant = new WatchedAssistant<Form>(supervisor, open);
    }
    // The texts of the alerts shown, in UTF-8.
    std::vector<std::string> Alerts() const { return TextsOf(dialogs); }

    CPRecordingHostFactory hosts;
    std::unique_ptr<AssistedContainer> container;
    CPPlateformWindowOwnerSupervisor supervisor;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    std::optional<std::string> mPreviousHome;
};
