#pragma once
// What the container tests share: a container whose platform operations are
// test doubles and which logs its start-up steps, an account and a group
// that record what the note registry hands them, and a fixture with empty
// settings, a memory keyring and the recording dialogs, panels and windows.

#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/application/ORVResourceSets.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVMontant.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/ui/CPPaneHost.h"
#include "system/FileSystem.h"
#include "system/Keyring.h"
#include "system/PreferencesDomain.h"
#include "tests/app/application/FakeCompteDocument.h"
#include "tests/app/application/ORVRecordingAssistants.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/application/ORVRecordingSmallNoteWindows.h"
#include "tests/app/records/FakeCompte.h"
#include "tests/app/records/FakeResourceLists.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/system/FileSystemTestSupport.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What a document received from the note registry.
struct NoteHanded {
    std::uint32_t kind;
    std::uint32_t firstID;
    std::uint32_t secondID;
    std::string text;  // empty for a cleared note

    bool operator==(const NoteHanded&) const = default;
};

// A document interface with a note handler that records what it is handed.
template <class Document>
class NoteRecorder_T : public Document {
public:
    std::vector<NoteHanded> notesSet;
    std::vector<NoteHanded> notesCleared;
    // The window records handed with notesSet, in the same order.
    std::vector<ORVSmallNoteInfos> notesInfos;

    bool SetNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID, CPText& text,
                 ORVSmallNoteInfos& infos) override
    {
        const auto bytes = CPHandleToData(text.mText);
        notesSet.push_back({kind, firstID, secondID, std::string(bytes.begin(), bytes.end())});
        notesInfos.push_back(infos);
        return true;
    }
    bool GetNote(std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override { return false; }
    void ClearNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID) override
    {
        notesCleared.push_back({kind, firstID, secondID, {}});
    }
};

// An account that leaves the container's list when deleted, as accounts do,
// and notes its deletion in a shared log.
class TestCompte : public FakeCompte_T<NoteRecorder_T<FakeCompteDocument_T<ORVCompteDocumentInterface>>> {
public:
    TestCompte(std::string name, std::vector<std::string>* deletions, std::string file = {})
        : FakeCompte_T(std::move(name)), mDeletions(deletions), mFile(std::move(file))
    {
    }
    ~TestCompte() override
    {
        if (mDeletions) {
            unsigned char name[256];
            GetName(name);
            mDeletions->push_back(Bytes(name));
        }
        if (gContainer)
            gContainer->CompteBeingClosed(*this);
    }

    // As a real account, closing announces it to the container, which
    // takes it out of its list then.
    bool CloseFile() override
    {
        if (closings)
            closings->push_back(Name());
        if (leavesListWhenClosing && gContainer)
            gContainer->CompteBeingClosed(*this);
        if (failingClosings > 0) {
            --failingClosings;
            throw CPException(closeFailure);
        }
        return true;
    }
    // Any non-null pointer stands for the register view that shows it.
    ORVCompteList* GetCompteList() const override
    {
        return shown ? reinterpret_cast<ORVCompteList*>(const_cast<TestCompte*>(this)) : nullptr;
    }
    bool IsTheSameCompte(const CPFileSpec& spec) const override { return spec.GetUtf8Path() == mFile; }
    void SetReportValues(const MontantSet& values) override
    {
        if (log)
            log->push_back("report " + Name() + " " + std::to_string(values.prevu) + " " +
                           std::to_string(values.engage) + " " + std::to_string(values.pointe));
    }
    void SetHasTitres(bool hasTitres, bool announce) override
    {
        if (log)
            log->push_back("titres " + Name() + " " + std::to_string(hasTitres) + " " + std::to_string(announce));
    }
    CPModelObject& GetModelObject() override { return node; }
    DeviseCode GetCompteDevise() const override { return devise; }
    CPResourceSet& GetFiltersSets() const override { return mFiltersSets; }
    // Stops noting, for an account that outlives its logs.
    void Detach()
    {
        log = nullptr;
        mDeletions = nullptr;
    }

    bool shown = false;
    bool leavesListWhenClosing = false;
    // How many closings in a row fail, and what their writes meet.
    int failingClosings = 0;
    short closeFailure = -34;  // a full disk
    DeviseCode devise = 0;
    // Where the account notes what it is told, when given.
    std::vector<std::string>* log = nullptr;
    std::vector<std::string>* closings = nullptr;  // each closing's account, when set
    CPCustomModelObject node{nullptr, 'Cpte'};

private:
    std::string Name() const
    {
        unsigned char name[256];
        GetName(name);
        return Bytes(name);
    }

    std::vector<std::string>* mDeletions;
    std::string mFile;
    mutable CPResourceSet mFiltersSets{mStorage, 'FLTS', 2};
};

// A category set that notes when it is sorted.
class SortNotingSet : public CPResourceSet {
public:
    using CPResourceSet::CPResourceSet;
    void SortResources() override { sorted = true; }
    bool sorted = false;
};

// What the group's initialiser was given.
struct GroupInit {
    bool created;
    bool imported;
    bool remember;

    bool operator==(const GroupInit&) const = default;
};

// A group that broadcasts as the real one does and keeps a currency set:
// currency n (1-based place in `devises`) has ID n, ID 1 being the
// reference; an amount of a currency is worth `coefficient` times it in the
// reference currency, an unknown code converting at 1.
class TestGroup : public NoteRecorder_T<ORVSmallNoteHandler>,
                  public ORVUserDocumentInterface,
                  public FakeResourceLists,
                  public CPBroadcaster {
public:
    explicit TestGroup(bool* deleted = nullptr, CPFileSpec file = {}) : file(std::move(file)), mDeleted(deleted) {}
    ~TestGroup() override
    {
        if (mDeleted)
            *mDeleted = true;
        if (gUserPrefs == this)
            gUserPrefs = nullptr;
    }

    void IUserPreferences(bool created, bool imported, bool, bool remember, bool) override
    {
        inits.push_back({created, imported, remember});
        if (initThrows)
            throw short(1);
    }
    void BringToFront() override { ++broughtToFront; }
    void GetFileSpec(CPFileSpec* out) const override { *out = file; }
    CPResourceSet& GetCategories() const override { return mCategories; }
    void LoadDefaultData(ModelsFolder kind, const unsigned char* name, CPResourceSet* set,
                         CPResourceStructure& structure) override
    {
        loads.push_back({kind, Bytes(name), set, structure.GetResourceSet()});
    }
    Point GetEnumerationPos() const override { return {120, 80}; }
    short AddCompte(CPFileSpec& added, short) override
    {
        comptesAdded.push_back(added.GetPath().filename().string());
        return static_cast<short>(comptesAdded.size());
    }
    void SetDefaultPrefsPane(short pane) override { defaultPane = pane; }
    void EditParametres(void* data) override
    {
        ++parametresEdited;
        parametresData = data;
    }
    void ImportQIFFiles(CPFileSpecArray& files) override
    {
        std::vector<std::string> names;
        for (const CPFileSpec& qif : files)
            names.push_back(qif.GetPath().filename().string());
        qifImports.push_back(names);
    }
    void ImportXMD(CPFileSpec& xmd) override { xmdImports.push_back(xmd); }
    CPModelObject& GetModelObject() override { return node; }
    ORVModuleDisplayPrefsSet& GetModuleDisplayPrefs() const override { return mModuleDisplayPrefs; }
    CPResourceSet& GetFiltersSets() const override { return mFiltersSets; }
    void OpenAllComptes(unsigned char kind, bool show) override { modulesOpened.push_back({kind, show}); }
    ORVGraphViewPrefs* GetPrefs(ORVGraphViewPrefs* prefs) const override
    {
        *prefs = graphPrefs;
        return prefs;
    }
    void SetPrefs(const ORVGraphViewPrefs& prefs) override
    {
        graphPrefs = prefs;
        ++graphPrefsWrites;
    }
    ORVWindowPosSet& GetWindowPos() const override { return mWindowPositions; }

    struct Load {
        ModelsFolder kind;
        std::string name;
        CPResourceSet* set;
        CPResourceSet* structureSet;  // the set the description reads
    };

    CPFileSpec file;
    bool initThrows = false;
    std::vector<GroupInit> inits;
    std::vector<Load> loads;
    int broughtToFront = 0;
    std::vector<std::string> comptesAdded;  // file names, in order
    short defaultPane = 0;
    int parametresEdited = 0;
    void* parametresData = nullptr;
    std::vector<std::vector<std::string>> qifImports;  // the file names of each import
    std::vector<CPFileSpec> xmdImports;
    std::vector<std::pair<unsigned char, bool>> modulesOpened;  // (kind, show) of each OpenAllComptes
    ORVGraphViewPrefs graphPrefs;  // the chart settings, the defaults until set
    int graphPrefsWrites = 0;
    CPCustomModelObject node{nullptr, 'Grpe'};
    mutable SortNotingSet mCategories{mStorage, 'CATE', 2};

    short GetDecimals() const override { return 2; }
    bool GetThousands() const override { return true; }
    short GetArticlesPUDecimals() const override { return 2; }
    void GetUserAddress(ORVUserAddress*) const override {}
    bool GetFirstFacture(FactureHeader*, unsigned*) override { return false; }
    bool GetNextFacture(FactureHeader*, unsigned*) override { return false; }
    CPResourceSet& GetTiers() const override { return mSet; }
    CPResourceSet& GetModes() const override { return mSet; }
    CPResourceSet& GetComptes() const override { return mSet; }
    CPResourceSet& GetAffaires() const override { return mSet; }
    CPResourceSet& GetAffectations() const override { return mSet; }
    CPResourceSet& GetDevises() const override { return mDevises; }
    CPResourceSet& GetArticles() const override { return mSet; }
    CPResourceSet& GetTVAs() const override { return mSet; }
    CPResourceSet& GetExternLinks() const override { return mSet; }
    CPResourceSet_T<ORVExternID>& GetExternIDs() const override { return mExternIDs; }

    struct TestDevise {
        DeviseCode code;
        double coefficient;
        std::string name;
    };
    std::vector<TestDevise> devises;

    DeviseCode GetDeviseRef() const override { return DeviseIdToCode(1); }
    short DeviseCodeToId(DeviseCode code) const override
    {
        for (size_t n = 0; n < devises.size(); ++n) {
            if (devises[n].code == code)
                return static_cast<short>(n + 1);
        }
        return 0;
    }
    DeviseCode DeviseIdToCode(short id) const override
    {
        return id >= 1 && size_t(id) <= devises.size() ? devises[size_t(id) - 1].code : 0;
    }
    unsigned char* GetDeviseName(DeviseCode code, unsigned char* text) const override
    {
        const short id = DeviseCodeToId(code);
        const std::string name = id ? devises[size_t(id) - 1].name : std::string();
        text[0] = static_cast<unsigned char>(name.size());
        std::memcpy(text + 1, name.data(), name.size());
        return text;
    }
    double DeviseToMontant(DeviseCode code, double amount) const override { return amount * Coefficient(code); }
    double MontantToDevise(DeviseCode code, double amount) const override { return amount / Coefficient(code); }

private:
    double Coefficient(DeviseCode code) const
    {
        const short id = DeviseCodeToId(code);
        return id ? devises[size_t(id) - 1].coefficient : 1.0;
    }

    bool* mDeleted;
    mutable CPResourceSet mSet{mStorage, 'LIST', 2};
    mutable CPResourceSet_T<ORVExternID> mExternIDs{mStorage, 'EXID'};
    mutable CPResourceSet mDevises{mStorage, 'DEVI', 2};
    mutable CPResourceSet mFiltersSets{mStorage, 'FLTS', 2};
    mutable ORVModuleDisplayPrefsSet mModuleDisplayPrefs{mStorage};
    mutable ORVWindowPosSet mWindowPositions{mStorage};
};

// Global preferences that note when they are read.
class TestGlobalPreferences : public ORV5GlobalPreferences {
public:
    explicit TestGlobalPreferences(std::vector<std::string>& log) : mLog(log) {}
    void IGlobalPreferences() override
    {
        mLog.push_back("preferences read");
        ORV5GlobalPreferences::IGlobalPreferences();
    }
    bool GetLastUserFileSpec(CPFileSpec* out) override
    {
        if (failLastFile)
            failLastFile();
        return ORV5GlobalPreferences::GetLastUserFileSpec(out);
    }

    // Thrown from when the last group file is asked for.
    std::function<void()> failLastFile;

private:
    std::vector<std::string>& mLog;
};

class TestContainer : public ORVContainer {
public:
    using ORVContainer::CreateCompte;
    using ORVContainer::CreateCompteFile;
    using ORVContainer::GetModelsFolder;
    using ORVContainer::OpenDocument;

    // Its groups report to it: the current one goes while it is whole.
    ~TestContainer() override
    {
        // Accounts left open are deleted by the base, after these logs.
        for (short n = 1; n <= GetNbOfComptes(); ++n) {
            if (auto* compte = dynamic_cast<TestCompte*>(GetNthCompte(n));
                compte && std::find(mOpened.begin(), mOpened.end(), compte) != mOpened.end())
                compte->Detach();
        }
        if (gUserPrefs && std::find(groups.begin(), groups.end(), gUserPrefs) != groups.end())
            CloseUserPreferences(&gUserPrefs);
    }

    // How the opener treats a file, by its path.
    enum class Opening { Opens, Refuses, Throws, InitialiserThrows };
    std::map<std::string, Opening> openings;
    // Every group the opener made, in order (deleted ones stay listed).
    std::vector<TestGroup*> groups;
    std::vector<std::string> groupsDeleted;  // the files of deleted groups
    // What the opener, the groups and the listener of a test saw, in order:
    // "open <file name>", "init <file name>", "delete <file name>" and
    // whatever the test adds.
    std::vector<std::string> events;
    // Runs the real update check instead of logging it.
    bool realUpdateCheck = false;
    CPFileSpec modelsFolder;
    CPFileSpec documentationFolder;
    CPFileSpec htmlFolder;

    // The start-up steps, in order.
    std::vector<std::string> log;
    CPFileSpec examplesFolder;
    CPFileSpec soundFile;  // what the bundle gives for the welcome sound
    std::vector<CPFileSpec> created;
    // What the accounts opened by OpenCompte were told, in order, and the
    // names of those deleted; the paths that do not open.
    std::vector<std::string> compteLog;
    std::vector<std::string> comptesClosed;
    std::vector<std::string> refusedComptes;

    void BecomeTheTarget() override {}
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }

    void CheckApplicationVersion(bool forced) override
    {
        if (realUpdateCheck) {
            ORVContainer::CheckApplicationVersion(forced);
            return;
        }
        log.push_back(std::string(forced ? "forced" : "scheduled") + " update check" +
                      (IsInited() ? "" : " before init"));
    }
    std::unique_ptr<ORVGlobalPreferences> MakeGlobalPreferences() override
    {
        log.push_back("preferences made");
        return std::make_unique<TestGlobalPreferences>(log);
    }
    void DoWelcome() override { log.push_back(IsInited() ? "welcome after init" : "welcome"); }

    bool OpenDocument() override { return false; }
    bool CreateCompte(CPFileSpec spec, ORVCompteDocumentInterface**, bool) override
    {
        created.push_back(spec);
        return true;
    }
    // An existing file opens as a fake account named after it (unless its
    // path is in refusedComptes); the account is registered as accounts
    // register themselves and notes what it is told in compteLog.
    bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool, bool) override
    {
        const std::string path = spec.GetUtf8Path();
        if (!CPIsFile(spec) || std::find(refusedComptes.begin(), refusedComptes.end(), path) != refusedComptes.end())
            return false;
        auto* opened = new TestCompte(spec.GetPath().filename().string(), &comptesClosed, path);
        opened->log = &compteLog;
        compteLog.push_back("open " + spec.GetPath().filename().string());
        CompteOpened(*opened);
        mOpened.push_back(opened);
        *compte = opened;
        return true;
    }
    bool CreateCompteFile(CPFileSpec spec, ORVCompteDocumentInterface**, bool) override
    {
        created.push_back(spec);
        return true;
    }

    ORVUserDocumentPtr OpenUserPreferences(CPFileSpec* spec, bool* created) override
    {
        const auto found = openings.find(spec->GetUtf8Path());
        const Opening opening = found == openings.end() ? Opening::Opens : found->second;
        if (opening == Opening::Refuses)
            return nullptr;
        if (opening == Opening::Throws)
            throw CPException(1);
        *created = !CPIsFile(*spec);
        if (*created) {
            std::ofstream(spec->GetPath()) << "group";
            CPSetFileType(*spec, 'SOC3');
        }
        events.push_back("open " + spec->GetPath().filename().string());
        auto group = std::make_unique<NotingGroup>(*this, *spec);
        group->initThrows = opening == Opening::InitialiserThrows;
        groups.push_back(group.get());
        return ORVUserDocumentPtr(group.release());
    }

    bool GetModelsFolder(CPFileSpec* out) override
    {
        *out = modelsFolder;
        return true;
    }
    bool GetDocumentationFolder(CPFileSpec* out) override
    {
        *out = documentationFolder;
        return true;
    }
    bool GetDocumentationHTMLFolder(CPFileSpec* out) override
    {
        *out = htmlFolder;
        return true;
    }

    bool GetExamplesFolder(CPFileSpec* out) override
    {
        *out = examplesFolder;
        return !examplesFolder.IsEmpty();
    }
    bool GetResourceFile(const unsigned char* name, CPFileSpec* out) override
    {
        log.push_back("sound " + Bytes(name));
        *out = soundFile;
        return true;
    }
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return mSupervisor; }

private:
    // A group that tells its container when it is deleted.
    class NotingGroup : public TestGroup {
    public:
        NotingGroup(TestContainer& owner, const CPFileSpec& spec) : TestGroup(nullptr, spec), mOwner(owner) {}
        ~NotingGroup() override
        {
            mOwner.groupsDeleted.push_back(file.GetUtf8Path());
            mOwner.events.push_back("delete " + Name());
        }
        void IUserPreferences(bool created, bool imported, bool flag3, bool remember, bool flag5) override
        {
            mOwner.events.push_back("init " + Name());
            TestGroup::IUserPreferences(created, imported, flag3, remember, flag5);
        }

    private:
        std::string Name() const { return file.GetPath().filename().string(); }

        TestContainer& mOwner;
    };

    CPPlateformWindowOwnerSupervisor mSupervisor;
    std::vector<TestCompte*> mOpened;  // what OpenCompte made (some deleted since)
};

// A trash that keeps what it is given in a folder of the test, or refuses.
class FolderTrash : public Trash {
public:
    FolderTrash(std::filesystem::path folder, bool refuses, std::vector<std::filesystem::path>& trashed)
        : mFolder(std::move(folder)), mRefuses(refuses), mTrashed(trashed)
    {
    }
    int MoveToTrash(const std::filesystem::path& item) override
    {
        if (mRefuses)
            return kFilePermissionError;
        mTrashed.push_back(item);
        std::filesystem::create_directories(mFolder);
        std::filesystem::rename(item, mFolder / item.filename());
        return kFileNoError;
    }

private:
    std::filesystem::path mFolder;
    bool mRefuses;
    std::vector<std::filesystem::path>& mTrashed;
};

// The 'CONT' codes heard, in order, with their data.
class ContainerListener : public CPListener {
public:
    std::vector<unsigned int> codes;
    std::vector<void*> data;

    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* datum) override
    {
        if (message != kORVContainerMessage)
            return;
        codes.push_back(code);
        data.push_back(datum);
    }
};

// Empty settings, a memory keyring, the application's strings and recording
// dialogs, panels, note windows, record dialogs and assistants; a temporary
// folder; the globals of the application layer put back afterwards.
class ContainerFixture : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        auto domain = MakeMemoryPreferencesDomain();
        settings = domain.get();
        mPreviousDomain = InstallPreferencesDomain(std::move(domain));
        mPreviousKeyring = InstallKeyring(MakeMemoryKeyring());
    }
    void TearDown() override
    {
        InstallPreferencesDomain(std::move(mPreviousDomain));
        InstallKeyring(std::move(mPreviousKeyring));
        gContainer = nullptr;
        gGlobalPrefs = nullptr;
        gUserPrefs = nullptr;
        TemporaryFolderTest::TearDown();
    }

    CPFileSpec Spec(const std::string& name) const { return CPFileSpec(root / name); }

    PreferencesDomain* settings = nullptr;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
    ORVRecordingSmallNoteWindows noteWindows;
    ORVRecordingSmallNoteWindows::Scope noteWindowsScope{noteWindows};
    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    ORVRecordingAssistants assistants;
    ORVRecordingAssistants::Scope assistantsScope{assistants};

private:
    std::unique_ptr<PreferencesDomain> mPreviousDomain;
    std::unique_ptr<Keyring> mPreviousKeyring;
};
