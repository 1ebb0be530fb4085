#pragma once
// What the tests of the account assistants share: an account group in
// memory beside a group file in a temporary folder, a container that makes
// account files there and notes what it was asked, the models folder of
// the test, recording hosts, file panels and setup assistant service, and
// the navigation of a running assistant.

#include "app/account/settings/ORVCompteSetupAssistant.h"
#include "app/account/settings/ORVNewCompteAssistant.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/ui/CPWindow.h"
#include "tests/app/account/document/CompteCommandsTestSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/framework/forms/AssistantDriver.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Makes account files as the program's container does (the file on disk, the
// account opened) and keeps the test's models folder.
class AssistantContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;

    // "create <file name> <flag>" for each account asked for.
    std::vector<std::string> created;
    std::filesystem::path models;
    // Thrown instead of making the account, when set.
    std::function<void()> failure;

    bool CreateCompte(CPFileSpec spec, ORVCompteDocumentInterface** made, bool flag) override
    {
        created.push_back("create " + spec.GetPath().filename().string() + " " + (flag ? "true" : "false"));
        if (failure)
            failure();
        std::ofstream(spec.GetPath(), std::ios::binary) << "account";
        auto compte = std::make_unique<MemoryCompte>(spec.GetPath().filename().string(), spec);
        compte->ICompte(true, flag, false, false);
        *made = &compte.release()->AsDocument();  // the container's open accounts own it
        return true;
    }
    bool GetModelsFolder(CPFileSpec* out) override
    {
        *out = CPFileSpec(models);
        return !models.empty();
    }
    using ORVContainer::GetModelsFolder;
};

class CompteAssistantsTest : public CompteFixture, protected AssistantDriver {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        mPreviousHosts = CPSetHostFactory(&hosts);
        // The fixture's container would delete the current group as it goes.
        gUserPrefs = nullptr;
        container.reset();
        assistantContainer = std::make_unique<AssistantContainer>(group.get());
        gUserPrefs = &group->AsUserDocument();
        assistantContainer->models = root / "Modèles";
    }
    void TearDown() override
    {
        QuitIfOpen();
        gUserPrefs = nullptr;
        assistantContainer.reset();
        CPSetHostFactory(mPreviousHosts);
        CompteFixture::TearDown();
    }

    template <class Form, class... Args>
    void OpenAssistant(Args&... args)
    {
        struct Watched : Form {
            Watched(bool& open, Args&... a) : Form(a...), mOpen(&open) {}
            ~Watched() override { *mOpen = false; }
            bool* mOpen;
        };
        open = true;
        assistant = new Watched(open, args...);
    }
    bool Quit() { return Button(kCPAssistantQuitItem).Push(); }
    std::string Title() const { return CPPStringToUtf8(CPString(assistant->GetTitle().c_str())); }
    // The texts of the dialogs shown, in UTF-8.
    std::vector<std::string> Shown() const { return TextsOf(dialogs); }
    static std::string Utf8(const std::string& macRoman) { return CPPStringToUtf8(CPString(macRoman.c_str())); }
    static void Click(CPFormViewButton& button) { button.Push(); }
    // The entries of a pop-up, in UTF-8.
    static std::vector<std::string> Items(CPAssistantFormPopUp& popUp)
    {
        std::vector<std::string> items;
        for (short n = 1; n <= popUp.GetNbOfMenuItems(); ++n)
            items.push_back(Utf8(popUp.GetMenuItemText(n)));
        return items;
    }

    CPRecordingHostFactory hosts;
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
    RecordingCompteAssistants setups;
    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    std::unique_ptr<AssistantContainer> assistantContainer;

private:
    CPHostFactory* mPreviousHosts = nullptr;
};
