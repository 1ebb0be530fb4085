/*
 * Sets up one fixture in which the accounts module, its list and its corner run over a group held
 * in memory, with doubles for keys and beeps, window making, dialogs and file panels. SetUp
 * installs the doubles and makes the group; a test then adds members, calls Make if it needs the
 * module and its views, and checks the outcome through the row, cell and command helpers or the
 * doubles' own records. Opening a member depends on AddMember having noted its id under the same
 * name. TearDown takes everything apart from the views down to the group, since each layer is
 * built on the one after it.
 */
#pragma once
// The group's accounts list over a group in memory: member accounts whose
// files lie in a temporary folder (entries edited as the group keeps them,
// accounts opened by the container as fake members), the dialogs, file
// panels and modifier keys of a test, a window for the module, and its list
// and corner views in that window.

#include "app/application/ORVWindow.h"
#include "app/group/document/ORVUserExchangeServices.h"
#include "app/group/window/ORVUserComptes.h"
#include "app/group/window/ORVUserComptesViews.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPStandardViews.h"
#include "system/SystemFeedback.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The modifier keys held and the alert sounds made.
class ComptesKeys : public SystemFeedback {
public:
    void AlertSound() override { ++beeps; }
    unsigned short KeyModifiers() override { return keys; }
    // Set by a test before it sends a command and kept until changed; 0 means no modifier key.
    unsigned short keys = 0;
    int beeps = 0;
};

// Module windows as the main window frame makes them.
class ComptesWindows : public ORVWindowFactory {
public:
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        return new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
    }
};

// Each exchange asked, in order, answering `answer`.
class RecordingExchange : public ORVUserExchangeService {
public:
    bool ExportXMD(ORVUserPreferences&, bool withComptes, bool compatible) override
    {
        // The two flags become two digits, the accounts first: withComptes true with compatible
        // false records "ExportXMD 10".
        calls.push_back(std::string("ExportXMD ") + (withComptes ? "1" : "0") + (compatible ? "1" : "0"));
        return answer;
    }
    bool ExportXML(ORVUserPreferences&) override
    {
        calls.push_back("ExportXML");
        return answer;
    }
    bool ImportTEXTFile(ORVUserPreferences&, const CPFileSpec& file) override
    {
        // Only the file name is recorded, so expectations don't depend on the temporary folder.
        calls.push_back("ImportTEXTFile " + file.GetPath().filename().string());
        return answer;
    }
    bool ImportXMD(ORVUserPreferences&, CPFileSpec& file) override
    {
        calls.push_back("ImportXMD " + file.GetPath().filename().string());
        return answer;
    }
    // No file is taken for this format, and the import below leaves no trace in `calls`.
    bool IsABC2035ImportFile(const CPFileSpec&) override { return false; }
    void ImportABC2035File(const CPFileSpec&) override {}
    void SendSoldes(ORVUserPreferences&, bool now) override { calls.push_back(now ? "SendSoldes now" : "SendSoldes"); }
    void DownloadDIVU(ORVUserPreferences&) override { calls.push_back("DownloadDIVU"); }
    bool SendsSoldes() const override { return sends; }
    // Shares `sends` with SendsSoldes, so a test switches both services on or off together.
    bool DownloadsDIVU() const override { return sends; }

    // Entries are added before the answer is given, so a call answered false is listed too.
    std::vector<std::string> calls;
    bool answer = true;
    bool sends = true;
};

// A group that records the QIF files and XMD files it is asked to import.
class ComptesGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    // Keeps one inner list per call, which tells one import of two files from two imports of one
    // file. The base import isn't called.
    void ImportQIFFiles(CPFileSpecArray& files) override
    {
        std::vector<std::string> names;
        for (const CPFileSpec& file : files)
            names.push_back(file.GetPath().filename().string());
        qifImports.push_back(names);
    }
    void ImportXMD(CPFileSpec& file) override { xmdImports.push_back(file.GetPath().filename().string()); }
    // Counts the member references looked up.
    bool ResolveAliasResource(short id, bool askUser, unsigned char* prompt, unsigned int* fileTypes,
                              short typeCount, CPFileSpec* relativeTo, CPFileSpec* out) override
    {
        // Counted before the base does the lookup, so one that fails counts as well.
        ++resolutions;
        return MemoryGroup::ResolveAliasResource(id, askUser, prompt, fileTypes, typeCount, relativeTo, out);
    }
    std::vector<std::vector<std::string>> qifImports;
    std::vector<std::string> xmdImports;
    int resolutions = 0;
};

class ComptesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name in the path keeps the tests of one run out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("orv-comptes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name, before the folder is
        // made afresh.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto held = std::make_unique<ComptesKeys>();
        // The raw pointer is taken before ownership moves to the installed feedback. It stays good
        // until TearDown puts the previous feedback back.
        keys = held.get();
        mPreviousFeedback = InstallSystemFeedback(std::move(held));
        mPreviousWindows = ORVSetWindowFactory(&windows);
        ORVInstallApplicationStringTable();
        group = std::make_unique<ComptesGroup>(storage);
        group->groupFile = CPFileSpec(folder / "Groupe.grp");
        Write(folder / "Groupe.grp");
        AddDevise(1, "EUR", 1);
        container = std::make_unique<MemberContainer>(group.get());
        gUserPrefs = &group->AsUserDocument();
    }
    void TearDown() override
    {
        // The views go before the module they refer to, and the module and container before the
        // group they were made from.
        DropViews();
        module.reset();
        // Cleared while the group still exists, so the global never points at a freed document.
        gUserPrefs = nullptr;
        container.reset();
        group.reset();
        gContainer = nullptr;
        ORVSetWindowFactory(mPreviousWindows);
        InstallSystemFeedback(std::move(mPreviousFeedback));
        std::filesystem::remove_all(folder);
    }

    static void Write(const std::filesystem::path& file)
    {
        std::ofstream out(file, std::ios::binary);
        out << "data";
    }
    void AddDevise(short id, const char* code, double taux)
    {
        // The code is used twice, as the resource's name and as the currency's own `monnaie`.
        Devise devise;
        devise.taux = taux;
        CPStrCopy(PStr(code), devise.monnaie);
        group->GetDevises().AddResource(id, PStr(code), devise, nullptr);
    }
    DeviseCode Code(const char* name) const { return group->DeviseNameToCode(PStr(name)); }

    // A member whose entry `edit` changes; answers its id.
    short AddMember(const std::string& name, const std::function<void(UserCompte&)>& edit = {})
    {
        const std::filesystem::path path = folder / name;
        Write(path);
        CPFileSpec file(path);
        const short id = group->AddCompte(file, 0);
        // A fatal ASSERT can't stand in a function that returns a value, so a failed add is
        // reported and the helper goes on with id 0.
        EXPECT_NE(id, 0);
        group->GetComptes().SetResourceName(id, PStr(name));
        if (edit) {
            short position = 0;
            // Entries are read and written by position, not by id, and `edit` works on a copy that
            // counts only once it is set back.
            group->GetCompteIndex(id, &position);
            UserCompte entry;
            group->GetCompteInfos(position, &entry);
            edit(entry);
            group->SetCompteInfos(position, entry);
        }
        ids[name] = id;
        return id;
    }
    // The account the container will open for the member.
    FakeMemberCompte& Prepare(const std::string& name)
    {
        // Builds the same path as AddMember, so the name must match the member's. Call this before
        // Open, as the container looks for the prepared account when it opens the file.
        CPFileSpec file(folder / name);
        auto made = std::make_unique<FakeMemberCompte>(name, file);
        // Taken before the move. The container owns the account from then on, and the reference
        // lasts only as long as that object.
        FakeMemberCompte& compte = *made;
        container->prepared[file.GetUtf8Path()] = std::move(made);
        return compte;
    }
    ORVGroupCompteInterface* Opened(const std::string& name)
    {
        ORVGroupCompteInterface* compte = nullptr;
        // `ids[name]` adds an unknown name with id 0 rather than failing, so a mistyped name looks
        // up id 0.
        group->GetCompte(ids[name], &compte, false);
        return compte;
    }
    void Open(const std::string& name)
    {
        short position = 0;
        group->GetCompteIndex(ids[name], &position);
        group->OpenCompte(position, false, false);
    }

    // The module in a window of its own, with its list and corner.
    ORVUserComptes& Make()
    {
        module = std::make_unique<ORVUserComptes>(*group);
        module->IUserComptes(nullptr);
        // The window comes from the module, so the views built on it must be dropped before the
        // module is.
        CPWindow* window = module->GetWindow();
        root = std::make_unique<CPContainerView>(window, nullptr, 90, 0, 0, 800, 400, 0);
        list = std::make_unique<ORVUserComptesListView>(*module, window, root.get(), 1, 0, 0, -1, -1, 48,
                                                        &module->GetHeader());
        corner = std::make_unique<ORVUserComptesDisplayView>(*module, list.get(), window, root.get(), 2, 0, 0, 16, 16,
                                                             12);
        return *module;
    }
    void DropViews()
    {
        // The reverse of the order in Make: the corner was given the list, and both were given the
        // root. Without a call to Make the pointers are null and the resets do nothing.
        corner.reset();
        list.reset();
        root.reset();
    }

    // The rows as "<caption>|<id>", the total line as "total".
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        // GetRow counts from 1, so the loop includes the last number: three rows are read as 1, 2
        // and 3.
        for (long row = 1; row <= static_cast<long>(module->GetRows().GetNumItems()); ++row) {
            const ORVUserComptesItem item = module->GetRow(row);
            if (item.IsTotal())
                rows.push_back("total");
            else if (item.IsCaption())
                rows.push_back(CPPStringToUtf8(item.caption));
            else
                rows.push_back(std::to_string(item.id));
        }
        return rows;
    }
    // Selects the rows (1-based).
    void Select(std::vector<long> rows)
    {
        // SetSelection counts from 0, so {1, 3} is passed on as {0, 2}. The vector is the helper's
        // own copy.
        for (long& row : rows)
            --row;
        list->SetSelection(rows);
    }
    // The text of a cell of a row, as the screen and the copies show it.
    std::string Cell(long row, CPListHeaderColumnID column)
    {
        // This is the list's Prepare, not the fixture's; the row is made ready before its text is
        // asked for.
        list->Prepare(row);
        unsigned char text[256] = {0};
        list->GetLineString(row, column, text);
        return CPPStringToUtf8(text);
    }
    struct State {
        bool answered;
        bool enabled;
        bool checked;
    };
    State StateOf(unsigned long command)
    {
        // Starts all false, so flags the module doesn't write read as off.
        State state{false, false, false};
        state.answered = module->GetCommandState(command, &state.enabled, &state.checked);
        return state;
    }

    // An amount as the group writes it.
    std::string Amount(double value)
    {
        unsigned char text[256];
        // Uses the group's own separators, so expected amounts follow its settings instead of
        // fixed characters.
        MacNumToStr(value, text, group->GetDecimals(), group->GetThousands());
        return CPPStringToUtf8(text);
    }

    std::filesystem::path folder;
    ComptesKeys* keys = nullptr;
    ComptesWindows windows;
    CPMemoryResourceStorage storage;
    std::unique_ptr<ComptesGroup> group;
    std::unique_ptr<MemberContainer> container;
    std::unique_ptr<ORVUserComptes> module;
    std::unique_ptr<CPContainerView> root;
    std::unique_ptr<ORVUserComptesListView> list;
    std::unique_ptr<ORVUserComptesDisplayView> corner;
    // Filled by AddMember and read by Open and Opened.
    std::map<std::string, short> ids;
    CPRecordingDialogs dialogs;
    // Declared after the recorder it refers to, so it is made later and ends first; the same holds
    // for the panels below.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};

private:
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
    ORVWindowFactory* mPreviousWindows = nullptr;
};
