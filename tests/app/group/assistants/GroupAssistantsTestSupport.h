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

class GroupAssistantsTest : public ContainerFixture {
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
        if (open)
            assistant->GetNavigationButton(kCPAssistantQuitItem)->Push();
        assistant = nullptr;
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
    template <class Panel>
    Panel& Current()
    {
        auto* panel = open ? dynamic_cast<Panel*>(assistant->GetCurrentPanel()) : nullptr;
        if (!panel)
            throw std::logic_error("another panel is shown");
        return *panel;
    }
    CPFormViewButton& Button(unsigned int id) const { return *assistant->GetNavigationButton(id); }
    bool Next() { return Button(kCPAssistantNextItem).Push(); }
    bool Back() { return Button(kCPAssistantBackItem).Push(); }
    bool NextEnabled() const { return Button(kCPAssistantNextItem).IsEnabled(); }
    short Step() const { return assistant->GetCurrentPanelID(); }
    // The texts of the alerts shown, in UTF-8.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            texts.push_back(CPPStringToUtf8(CPString(shown.message.c_str())));
        return texts;
    }
    static void Type(CPFormViewTextField& field, const std::string& utf8)
    {
        unsigned char text[256];
        field.EnterText(CPUtf8ToPString(utf8, text));
    }

    CPRecordingHostFactory hosts;
    std::unique_ptr<AssistedContainer> container;
    CPAssistantForm* assistant = nullptr;  // deletes itself; valid while `open`
    bool open = false;
    CPPlateformWindowOwnerSupervisor supervisor;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    std::optional<std::string> mPreviousHome;
};
