// The concrete container: the program's folders, the opening of groups and
// accounts by their file type, and the creation of account files, which
// never leaves a partial file nor touches an open document.

#include "app/account/document/ORVCompteFacets.h"
#include "app/files/ORV6Container.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFileStream.h"
#include "tests/system/FaultyFileAccess.h"

#include <optional>
#include "tests/app/application/ContainerTestSupport.h"
#include "tests/app/files/ForkTestSupport.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/app/files/ScriptWaitTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/system/HoldingChildTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

// An account whose opening goes through and then throws what the test
// says: the container has it registered by then and must let it go.
class FailingCompte : public OpenedCompte {
public:
    FailingCompte(ORVMacContainer& container, CPFileSpec spec, std::function<void()> failure)
        : OpenedCompte(container, spec), mFailure(std::move(failure))
    {
    }
    void ICompte(bool newFile, bool noGroupUpdate, bool checkFile, bool fourth) override
    {
        OpenedCompte::ICompte(newFile, noGroupUpdate, checkFile, fourth);
        mFailure();
    }

private:
    std::function<void()> mFailure;
};

// The container with the doubles a platform application would give it; the
// last group "opens" as the test says.
class FilesContainer : public ORV6Container {
public:
    explicit FilesContainer(const CPFileSpec& applicationFile) : ORV6Container(applicationFile) {}
    ~FilesContainer() override
    {
        // The group of a test is the test's.
        if (gUserPrefs == lastGroup)
            gUserPrefs = nullptr;
    }

    void BecomeTheTarget() override {}
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return supervisor; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }
    bool LoadLastUserPrefs() override
    {
        ++lastGroupLoads;
        gUserPrefs = lastGroup;
        return lastGroup != nullptr;
    }
    bool ChangeUserPreferences(CPFileSpec& spec, bool remember, bool) override
    {
        groupChanges.push_back(spec.GetPath().filename().string() + (remember ? " remembered" : ""));
        return false;
    }
    std::unique_ptr<ORV3Compte> MakeCompte(CPFileSpec& spec, DeviseCode currency, bool noTotalsImage) override
    {
        made.push_back({spec.GetPath(), noTotalsImage});
        if (beforeMake)
            beforeMake(spec);
        if (failure)
            return std::make_unique<FailingCompte>(*this, spec, failure);
        if (accountFileClass)
            return ORV6Container::MakeCompte(spec, currency, noTotalsImage);
        return std::make_unique<OpenedCompte>(*this, spec, noTotalsImage);
    }

    CPPlateformWindowOwnerSupervisor supervisor;
    TestGroup* lastGroup = nullptr;  // what LoadLastUserPrefs makes current
    int lastGroupLoads = 0;
    std::vector<std::string> groupChanges;
    // The accounts made: their file and whether they write no totals image.
    std::vector<std::pair<std::filesystem::path, bool>> made;
    std::function<void(const CPFileSpec&)> beforeMake;
    std::function<void()> failure;  // what the accounts' opening throws
    bool accountFileClass = false;  // the container's own accounts
};

// The names in a folder, hidden ones included.
std::set<std::string> Listing(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// What the two kinds of reports show for a text.
std::string ShownBy(const std::function<void()>& report)
{
    CPRecordingDialogs recorder;
    CPRecordingDialogs::Scope scope(recorder);
    report();
    return recorder.shown.empty() ? std::string() : recorder.shown[0].message;
}
// Texts are Mac Roman bytes, as the dialogs record them.
std::array<unsigned char, 256> Pascal(const std::string& text)
{
    std::array<unsigned char, 256> pascal{};
    SetPascal(pascal.data(), pascal.size(), text);
    return pascal;
}
std::string ErrorDialogText(short code, const std::string& text)
{
    return ShownBy([&] { CPErrorDialog(code, Pascal(text).data()); });
}
std::string AlertText(const std::string& text)
{
    return ShownBy([&] { CPAlertDialog(Pascal(text).data()); });
}
std::string ListText(short list, short index)
{
    unsigned char text[256];
    CPString(list, index).GetString(text);
    return Bytes(text);
}

std::string Utf8(const std::string& macRoman)
{
    unsigned char text[256];
    text[0] = static_cast<unsigned char>(macRoman.size());
    std::copy(macRoman.begin(), macRoman.end(), text + 1);
    return CPPStringToUtf8(text);
}

class ORV6ContainerTest : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        std::filesystem::create_directories(root / "bin");
        container = std::make_unique<FilesContainer>(CPFileSpec(root / "bin" / "orvalis"));
        // Accounts register with the application object as they open.
        gContainer = container.get();
    }
    void TearDown() override
    {
        // The group of a test is the test's.
        if (gUserPrefs == &group)
            gUserPrefs = nullptr;
        container.reset();
        ContainerFixture::TearDown();
    }

    // A real account file of that name, closed, with `operations`
    // operations of amounts 1, 2, ...
    CPFileSpec MakeCompteFile(const std::string& name, int operations = 0)
    {
        CPFileSpec spec = Spec(name);
        OpenedCompte compte(*container, spec);
        compte.ICompte(true, true, false, false);
        for (int i = 1; i <= operations; ++i) {
            Operation op;
            op.montant = i;
            unsigned int position = 0;
            compte.AddOperation(op, &position, false);
        }
        EXPECT_TRUE(compte.CloseFile());
        return spec;
    }
    // The data and resource forks of a file.
    std::pair<Fork, Fork> Forks(const CPFileSpec& spec) const
    {
        return {ReadBytes(spec.GetPath()), ReadBytes(spec.GetPath().string() + ".rsrc")};
    }

    CPFileSpec MakeFile(const std::string& name, unsigned int type)
    {
        Write(root / name, "data");
        CPFileSpec spec = Spec(name);
        CPSetFileType(spec, type);
        return spec;
    }
    // The alerts and questions shown (Mac Roman), progress dialogs left out.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> alerts;
        for (const auto& shown : dialogs.shown) {
            if (shown.kind != CPRecordingDialogs::Kind::Progress)
                alerts.push_back(shown.message);
        }
        return alerts;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const auto& shown : dialogs.shown) {
            if (shown.kind != CPRecordingDialogs::Kind::Progress)
                messages.push_back(Utf8(shown.message));
        }
        return messages;
    }

    std::unique_ptr<FilesContainer> container;
    TestGroup group;
};

TEST_F(ORV6ContainerTest, TheProgramsFoldersAreSiblingsOfItsFileWhetherOrNotTheyExist)
{
    CPFileSpec folder;
    ASSERT_TRUE(container->GetModelsFolder(&folder));
    EXPECT_EQ(folder.GetPath(), root / "bin" / "Modèles");
    ASSERT_TRUE(container->GetExamplesFolder(&folder));
    EXPECT_EQ(folder.GetPath(), root / "bin" / "Exemples");
    ASSERT_TRUE(container->GetDocumentationFolder(&folder));
    EXPECT_EQ(folder.GetPath(), root / "bin" / "Documentation");
    ASSERT_TRUE(container->GetHelpFile(&folder));
    EXPECT_EQ(folder.GetPath(), root / "bin" / "Guide Orvalis");

    // The help pages' folder is looked up at each call.
    EXPECT_FALSE(container->GetDocumentationHTMLFolder(&folder));
    std::filesystem::create_directories(root / "bin" / "Documentation" / "Documentation HTML");
    ASSERT_TRUE(container->GetDocumentationHTMLFolder(&folder));
    EXPECT_EQ(folder.GetPath(), root / "bin" / "Documentation" / "Documentation HTML");
    EXPECT_EQ(gMacContainer, container.get());
}

// Installed, the program is prefix/bin/orvalis and what it ships lies in
// prefix/share/orvalis.
TEST_F(ORV6ContainerTest, AnInstalledProgramFindsItsFoldersInTheSharedDataOfItsPrefix)
{
    const std::filesystem::path shared = root / "share" / "orvalis";
    std::filesystem::create_directories(shared / "Documentation" / "Documentation HTML");
    std::filesystem::create_directories(shared / "Ressources");
    std::ofstream(shared / "Ressources" / "introduction.mp3") << "sound";
    container.reset();
    container = std::make_unique<FilesContainer>(CPFileSpec(root / "bin" / "orvalis"));
    gContainer = container.get();

    CPFileSpec folder;
    ASSERT_TRUE(container->GetModelsFolder(&folder));
    EXPECT_EQ(folder.GetPath(), shared / "Modèles");
    ASSERT_TRUE(container->GetExamplesFolder(&folder));
    EXPECT_EQ(folder.GetPath(), shared / "Exemples");
    ASSERT_TRUE(container->GetDocumentationHTMLFolder(&folder));
    EXPECT_EQ(folder.GetPath(), shared / "Documentation" / "Documentation HTML");
    ASSERT_TRUE(container->GetHelpFile(&folder));
    EXPECT_EQ(folder.GetPath(), shared / "Guide Orvalis");
    unsigned char name[256];
    SetPascal(name, sizeof name, "introduction.mp3");
    ASSERT_TRUE(container->GetResourceFile(name, &folder));
    EXPECT_EQ(folder.GetPath(), shared / "Ressources" / "introduction.mp3");
}

TEST_F(ORV6ContainerTest, AResourceFileIsFoundOnlyWhenItIsThere)
{
    unsigned char name[256];
    SetPascal(name, sizeof name, "introduction.mp3");
    CPFileSpec file;
    EXPECT_FALSE(container->GetResourceFile(name, &file));
    std::filesystem::create_directories(root / "bin" / "Ressources");
    Write(root / "bin" / "Ressources" / "introduction.mp3", "sound");
    ASSERT_TRUE(container->GetResourceFile(name, &file));
    EXPECT_EQ(file.GetPath(), root / "bin" / "Ressources" / "introduction.mp3");
}

TEST_F(ORV6ContainerTest, OpeningAnAccountWithoutAGroupTriesTheLastOneThenSaysAGroupIsNeeded)
{
    CPFileSpec spec = MakeFile("Banque", 'CPT3');
    ORVCompteDocumentInterface* compte = reinterpret_cast<ORVCompteDocumentInterface*>(&group);
    EXPECT_FALSE(container->OpenCompte(spec, &compte, true, false));
    EXPECT_EQ(compte, nullptr);
    EXPECT_EQ(container->lastGroupLoads, 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Vous devez ouvrir ou créer un groupe de comptes avant d'ouvrir "
                                                   "ou de créer un compte !"});
}

TEST_F(ORV6ContainerTest, AnAccountAlreadyOpenComesForwardAndIsGivenBackWithFalse)
{
    container->lastGroup = &group;
    CPFileSpec spec = MakeFile("Banque", 'CPT3');
    auto* open = new TestCompte("Banque", nullptr, spec.GetUtf8Path());
    container->CompteOpened(*open);
    ContainerListener listener;
    container->AddListener(&listener, false);

    ORVCompteDocumentInterface* compte = nullptr;
    EXPECT_FALSE(container->OpenCompte(spec, &compte, true, false));
    EXPECT_EQ(compte, open);
    EXPECT_EQ(listener.codes, std::vector<unsigned int>{kORVCompteBringToFront});
    EXPECT_EQ(listener.data, std::vector<void*>{static_cast<ORVCompteDocumentInterface*>(open)});
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(container->made.empty());
    EXPECT_EQ(container->GetNbOfComptes(), 1);
}

// Answers the password questions as told, and runs `duringQuestion` once
// from inside the first.
class QuestionHookDialogs : public CPRecordingDialogs {
public:
    bool RunAskPassword(const unsigned char* prompt, unsigned char* password) override
    {
        if (duringQuestion)
            std::exchange(duringQuestion, nullptr)();
        return CPRecordingDialogs::RunAskPassword(prompt, password);
    }
    std::function<void()> duringQuestion;
};

TEST_F(ORV6ContainerTest, AnAccountAskedForWhileItOpensIsOpenedOnceAndNothingIsSaid)
{
    // Its password is asked while its file is held by its opening.
    CPFileSpec spec = Spec("Banque");
    {
        OpenedCompte compte(*container, spec);
        compte.ICompte(true, true, false, false);
        compte.SetPassword(true, reinterpret_cast<const unsigned char*>("\x06secret"));
        ASSERT_TRUE(compte.CloseFile());
    }
    gUserPrefs = &group;
    QuestionHookDialogs asked;
    CPRecordingDialogs::Scope scope(asked);
    asked.passwords = {"secret"};
    // Asked for again from inside the opening, alone and with others.
    std::vector<bool> again;
    std::vector<ORVCompteDocumentInterface*> given;
    asked.duringQuestion = [&] {
        ORVCompteDocumentInterface* compte = nullptr;
        again.push_back(container->OpenCompte(spec, &compte, false, false));
        given.push_back(compte);
        std::vector<CPFileSpec> specs = {spec};
        given.push_back(container->OpenComptes(specs, false).front());
    };

    ORVCompteDocumentInterface* opened = nullptr;
    ASSERT_TRUE(container->OpenCompte(spec, &opened, false, false));
    EXPECT_EQ(again, std::vector<bool>{false});
    EXPECT_EQ(given, (std::vector<ORVCompteDocumentInterface*>{nullptr, nullptr}));
    EXPECT_EQ(container->made.size(), 1u) << "one account for the file";
    EXPECT_EQ(container->GetNbOfComptes(), 1);
    for (const auto& shown : asked.shown)
        EXPECT_NE(shown.kind, CPRecordingDialogs::Kind::Alert) << shown.message;

    // Then found open, by its path or by another name of the file.
    const std::filesystem::path link = root / "Lien";
    std::filesystem::create_directory_symlink(root, link);
    for (const CPFileSpec& name : {spec, CPFileSpec(link / "Banque")}) {
        ORVCompteDocumentInterface* compte = nullptr;
        EXPECT_FALSE(container->OpenCompte(const_cast<CPFileSpec&>(name), &compte, false, false));
        EXPECT_EQ(compte, opened);
    }
    EXPECT_EQ(container->made.size(), 1u);
    ASSERT_TRUE(opened->CloseFile());
    opened->Destroy();
    std::filesystem::remove(link);
}

TEST_F(ORV6ContainerTest, AnAccountFileOpensAfterTheLastGroupAndComesForwardWhenShown)
{
    CPFileSpec spec = MakeCompteFile("Banque", 2);
    container->lastGroup = &group;  // no group is open: the last one opens first
    ContainerListener listener;
    container->AddListener(&listener, false);

    for (const bool show : {false, true}) {
        SCOPED_TRACE(show);
        ORVCompteDocumentInterface* opened = nullptr;
        ASSERT_TRUE(container->OpenCompte(spec, &opened, show, false));
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->IsTheSameCompte(spec));
        auto* compte = dynamic_cast<OpenedCompte*>(ORVCompteOf(opened));
        ASSERT_NE(compte, nullptr);
        EXPECT_EQ(compte->GetNbOfOperations(), 2u);
        EXPECT_EQ(container->made.back(), std::make_pair(spec.GetPath(), false));
        // Registered once, by its own opening; brought forward when shown.
        ASSERT_EQ(container->GetNbOfComptes(), 1);
        EXPECT_EQ(container->GetNthCompte(1), opened);
        const std::vector<unsigned int> announced =
            show ? std::vector<unsigned int>{kORVCompteOpened, kORVCompteBringToFront}
                 : std::vector<unsigned int>{kORVCompteOpened};
        EXPECT_EQ(listener.codes, announced);

        ASSERT_TRUE(opened->CloseFile());
        opened->Destroy();
        EXPECT_EQ(container->GetNbOfComptes(), 0);
        listener.codes.clear();
    }
    EXPECT_EQ(container->lastGroupLoads, 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(ORV6ContainerTest, TheContainersOwnAccountsOpenCopyAndCreateFiles)
{
    CPFileSpec spec = MakeCompteFile("Banque", 2);
    gUserPrefs = &group;
    container->accountFileClass = true;

    ORVCompteDocumentInterface* opened = nullptr;
    ASSERT_TRUE(container->OpenCompte(spec, &opened, true, false));
    auto* compte = dynamic_cast<ORV3Compte*>(ORVCompteOf(opened));
    ASSERT_NE(compte, nullptr);
    EXPECT_EQ(typeid(*compte), typeid(ORV3Compte));
    EXPECT_EQ(compte->GetNbOfOperations(), 2u);

    // A copy of it is an account of the same class, on its own file.
    CPFileSpec copySpec = Spec("Banque copie");
    compte->CopyToFile(copySpec, nullptr, 0, 0u);
    ASSERT_TRUE(compte->CloseFile());
    delete compte;

    ORVCompteDocumentInterface* copy = nullptr;
    ASSERT_TRUE(container->OpenCompte(copySpec, &copy, false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<ORV3Compte&>(ORVCompteRef(*copy)).GetNbOfOperations(), 2u);
    ASSERT_TRUE(copy->CloseFile());
    copy->Destroy();

    // A new account file made by the container opens again as an account.
    CPFileSpec newSpec = Spec("Nouveau");
    ORVCompteDocumentInterface* created = nullptr;
    ASSERT_TRUE(container->CreateCompte(newSpec, &created, true));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(dynamic_cast<ORV3Compte&>(ORVCompteRef(*created)).GetNbOfOperations(), 0u);
    ASSERT_TRUE(created->CloseFile());
    created->Destroy();
    EXPECT_EQ(container->GetNbOfComptes(), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(ORV6ContainerTest, OpeningAnAccountRefusesWhatItCannotOpenAndSaysWhy)
{
    container->lastGroup = &group;
    // What each case shows, as a part of the message (none: nothing shown).
    struct Case {
        const char* what;
        std::function<CPFileSpec()> file;
        const char* message;
    };
    std::unique_ptr<CPFileStream> holder;
    const std::vector<Case> cases = {
        {"missing file", [&] { return Spec("Absent"); }, nullptr},
        {"another type", [&] { return MakeFile("Notes", 'TEXT'); }, nullptr},
        {"a group file", [&] { return MakeFile("Groupe", 'SOC3'); }, nullptr},
        {"held elsewhere",
         [&] {
             CPFileSpec spec = MakeFile("Tenu", 'CPT3');
             holder = std::make_unique<CPFileStream>(spec);
             holder->Open(kCPReadWriteAccess);
             return spec;
         },
         "Le compte est déjà ouvert par une autre application !"},
        // Older account types pass the open chooser, not the opening.
        {"an account of type CPT5", [&] { return MakeFile("Ancien5", 'CPT5'); }, nullptr},
        {"an account of type CPT6", [&] { return MakeFile("Ancien6", 'CPT6'); }, nullptr},
        // Its opening fails and is reported; the account made goes.
        {"an account file that is not one", [&] { return MakeFile("Faux", 'CPT3'); }, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        dialogs.shown.clear();
        CPFileSpec spec = test.file();
        ORVCompteDocumentInterface* compte = nullptr;
        EXPECT_FALSE(container->OpenCompte(spec, &compte, true, false));
        EXPECT_EQ(compte, nullptr);
        const std::vector<std::string> messages = Messages();
        ASSERT_EQ(messages.size(), test.message ? 1u : 0u);
        if (test.message) {
            EXPECT_NE(messages[0].find(test.message), std::string::npos) << messages[0];
        }
    }
    EXPECT_EQ(container->GetNbOfComptes(), 0);
    EXPECT_EQ(container->made.size(), 1u);  // only for the file that claims to be an account
}

TEST_F(ORV6ContainerTest, CreatingAnAccountWithoutAGroupSaysAGroupIsNeeded)
{
    CPFileSpec spec = MakeFile("Banque", 'CPT3');
    ORVCompteDocumentInterface* created = nullptr;
    EXPECT_FALSE(container->CreateCompte(spec, &created, false));
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Vous devez ouvrir ou créer un groupe de comptes avant d'ouvrir "
                                                   "ou de créer un compte !"});
    EXPECT_TRUE(container->made.empty());
    EXPECT_EQ(Read(root / "Banque"), "data");
}

// The new account is built beside the target and put in its place complete;
// the account given back works on the final file. The bare file's creation
// makes an account that writes no totals image.
TEST_F(ORV6ContainerTest, ANewAccountTakesThePlaceOfAClosedFileAndIsOpenOnIt)
{
    gUserPrefs = &group;
    using Create = bool (ORV6Container::*)(CPFileSpec, ORVCompteDocumentInterface**, bool);
    struct Case {
        const char* name;
        Create create;
        bool existing;
        bool noTotalsImage;
    };
    const Case cases[] = {
        {"Ancien", &ORV6Container::CreateCompte, true, false},
        {"Nouveau", &ORV6Container::CreateCompte, false, false},
        {"Fichier", &ORV6Container::CreateCompteFile, true, true},
    };
    for (const Case& test : cases) {
        const std::string name = test.name;
        SCOPED_TRACE(name);
        CPFileSpec spec = test.existing ? MakeCompteFile(name, 3) : Spec(name);
        const std::set<std::string> before = Listing(root);
        container->made.clear();

        ORVCompteDocumentInterface* created = nullptr;
        ASSERT_TRUE((container.get()->*test.create)(spec, &created, false));
        ASSERT_NE(created, nullptr);
        EXPECT_TRUE(created->IsTheSameCompte(spec));
        ASSERT_EQ(container->GetNbOfComptes(), 1);
        EXPECT_EQ(container->GetNthCompte(1), created);
        // Built elsewhere, then opened on the final file.
        ASSERT_EQ(container->made.size(), 2u);
        EXPECT_NE(container->made[0].first, spec.GetPath());
        EXPECT_EQ(container->made[0].first.parent_path(), root);
        EXPECT_EQ(container->made[1], std::make_pair(spec.GetPath(), test.noTotalsImage));
        auto* compte = dynamic_cast<OpenedCompte*>(ORVCompteOf(created));
        ASSERT_NE(compte, nullptr);
        EXPECT_EQ(compte->GetNbOfOperations(), 0u);

        Operation op;
        op.montant = 5;
        unsigned int position = 0;
        compte->AddOperation(op, &position, false);
        ASSERT_TRUE(created->CloseFile());
        created->Destroy();
        // Nothing of the building is left beside it.
        std::set<std::string> expected = before;
        expected.insert({name, name + ".rsrc", name + ".header", "._" + name});
        EXPECT_EQ(Listing(root), expected);
        // Only the account of the bare file ends at its last block.
        EXPECT_EQ(ReadBytes(spec.GetPath()).size() == 512u + 256u, test.noTotalsImage);

        ORVCompteDocumentInterface* reopened = nullptr;
        ASSERT_TRUE(container->OpenCompte(spec, &reopened, false, false));
        EXPECT_EQ(dynamic_cast<OpenedCompte*>(ORVCompteOf(reopened))->GetNbOfOperations(), 1u);
        ASSERT_TRUE(reopened->CloseFile());
        reopened->Destroy();
    }
    EXPECT_TRUE(Alerts().empty());
    gUserPrefs = nullptr;
}

TEST_F(ORV6ContainerTest, ACreationCutShortAtAnyWriteLeavesTheOldFileAsItWas)
{
    gUserPrefs = &group;
    for (const FileFault fault : {FileFault::Stop, FileFault::Tear}) {
        const std::string name = fault == FileFault::Stop ? "Stop" : "Tear";
        SCOPED_TRACE(name);
        CPFileSpec spec = MakeCompteFile(name, 3);
        const auto forks = Forks(spec);
        RemoveTemporariesIn(root);
        const std::set<std::string> before = Listing(root);
        // The faults cover the building of the new file: they end where the
        // container turns to the final one.
        std::optional<FileFaultsScope> armed;
        container->beforeMake = [&](const CPFileSpec& made) {
            if (made.GetPath() == spec.GetPath())
                armed.reset();
        };

        int failures = 0;
        bool done = false;
        for (int write = 1; write < 500 && !done; ++write) {
            SCOPED_TRACE(write);
            dialogs.shown.clear();
            armed.emplace(fault, write);
            ORVCompteDocumentInterface* created = nullptr;
            done = container->CreateCompte(spec, &created, false);
            armed.reset();
            if (done) {
                ASSERT_TRUE(created->CloseFile());
                created->Destroy();
                break;
            }
            ++failures;
            // What the process that died left beside the files.
            RemoveTemporariesIn(root);
            EXPECT_EQ(created, nullptr);
            // Said at least once (a process that died says nothing more
            // that counts).
            EXPECT_GE(Alerts().size(), 1u);
            EXPECT_EQ(container->GetNbOfComptes(), 0);
            EXPECT_EQ(Forks(spec), forks);
            EXPECT_EQ(Listing(root), before);
        }
        EXPECT_TRUE(done);
        EXPECT_GT(failures, 2);
        container->beforeMake = nullptr;
    }
    gUserPrefs = nullptr;
}

// An open document, here or in another process, is never replaced.
TEST_F(ORV6ContainerTest, ANewAccountOverAnOpenDocumentIsRefusedAndTheFileStays)
{
    gUserPrefs = &group;
    ORVCompteDocumentPtr open;
    std::unique_ptr<CPFileStream> holder;
    struct Case {
        const char* what;
        std::function<CPFileSpec()> target;
        const char* message;
    };
    const Case cases[] = {
        {"an account open here",
         [&] {
             CPFileSpec spec = MakeCompteFile("Ouvert", 1);
             ORVCompteDocumentInterface* opened = nullptr;
             EXPECT_TRUE(container->OpenCompte(spec, &opened, false, false));
             open.reset(opened);
             return spec;
         },
         "ne peut pas être remplacé par un nouveau compte"},
        {"the current group's file",
         [&] {
             group.file = MakeFile("Groupe", 'SOC3');
             return group.file;
         },
         "ne peut pas être remplacé par un nouveau compte"},
        {"a file another application holds",
         [&] {
             CPFileSpec spec = MakeCompteFile("Tenu", 1);
             holder = std::make_unique<CPFileStream>(spec);
             holder->Open(kCPReadWriteAccess);
             return spec;
         },
         "Le compte est déjà ouvert par une autre application !"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CPFileSpec spec = test.target();
        const auto forks = Forks(spec);
        RemoveTemporariesIn(root);
        const std::set<std::string> before = Listing(root);
        dialogs.shown.clear();
        container->made.clear();
        ORVCompteDocumentInterface* created = nullptr;
        EXPECT_FALSE(container->CreateCompte(spec, &created, false));
        EXPECT_FALSE(container->CreateCompteFile(spec, &created, false));
        EXPECT_EQ(created, nullptr);
        const std::vector<std::string> messages = Messages();
        ASSERT_EQ(messages.size(), 2u);
        for (const std::string& message : messages)
            EXPECT_NE(message.find(test.message), std::string::npos) << message;
        EXPECT_TRUE(container->made.empty());
        EXPECT_EQ(Forks(spec), forks);
        EXPECT_EQ(Listing(root), before);
    }
    EXPECT_EQ(container->GetNbOfComptes(), 1);
    if (open)
        open->CloseFile();
    open.reset();
    gUserPrefs = nullptr;
}

// The new account cannot close while a script waits: it is not put in place.
TEST_F(ORV6ContainerTest, ANewAccountIsNotPutInPlaceWhileAScriptWaits)
{
    gUserPrefs = &group;
    CPFileSpec spec = MakeCompteFile("Banque", 2);
    const auto forks = Forks(spec);
    const std::set<std::string> before = Listing(root);
    ORVCompteDocumentInterface* created = nullptr;
    const std::vector<bool> done =
        CloseAttemptsDuringScriptWait([&] { return container->CreateCompte(spec, &created, false); });
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_EQ(created, nullptr);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Un script est en cours"), std::string::npos) << messages[0];
    EXPECT_EQ(Forks(spec), forks);
    EXPECT_EQ(Listing(root), before);
    EXPECT_EQ(container->GetNbOfComptes(), 0);
}

// Each kind of failure of an account's opening or making, reported as the
// account operations report it (an error dialog for code 1), and as the
// bare file's creation does (a plain alert for code 1). The account that
// failed is gone and the file stays as it was.
TEST_F(ORV6ContainerTest, EachKindOfFailureIsReportedAsItsOperationSays)
{
    gUserPrefs = &group;
    const std::string anError = ListText(258, 1);
    const std::string notWritable = "Vous n'avez pas l'autorisation de modifier ce compte !";
    struct Case {
        const char* what;
        std::function<void()> failure;
        std::string compteReport;  // OpenCompte and CreateCompte; empty: nothing shown
        std::string fileReport;    // CreateCompteFile
    };
    const Case cases[] = {
        {"cancellation", [] { throw CPException(0); }, "", ""},
        {"message", [] { throw CPException(1, Pascal("Disque plein").data()); }, ErrorDialogText(1, "Disque plein"),
         AlertText("Disque plein")},
        {"error with a code", [] { throw CPException(-36, Pascal("Disque plein").data()); },
         ErrorDialogText(-36, "Disque plein"), ErrorDialogText(-36, "Disque plein")},
        {"bare 0", [] { throw short(0); }, "", ""},
        {"bare 1", [] { throw short(1); }, ErrorDialogText(1, anError), AlertText(anError)},
        {"bare code", [] { throw short(-36); }, ErrorDialogText(-36, anError), ErrorDialogText(-36, anError)},
        // The file not held by another program: the system refuses it.
        {"permission refused", [] { throw short(-54); }, AlertText(notWritable), AlertText(notWritable)},
        {"anything else", [] { throw std::runtime_error("x"); }, AlertText(anError), AlertText(anError)},
    };
    CPFileSpec spec = MakeCompteFile("Banque", 2);
    auto shown = [&] { return Alerts().empty() ? std::string() : Alerts()[0]; };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        container->failure = test.failure;

        dialogs.shown.clear();
        ORVCompteDocumentInterface* compte = nullptr;
        EXPECT_FALSE(container->OpenCompte(spec, &compte, true, false));
        EXPECT_EQ(compte, nullptr);
        EXPECT_LE(Alerts().size(), 1u);
        EXPECT_EQ(shown(), test.compteReport);

        // The creations leave the file as the opening left it.
        const auto forks = Forks(spec);
        RemoveTemporariesIn(root);
        const std::set<std::string> before = Listing(root);
        dialogs.shown.clear();
        EXPECT_FALSE(container->CreateCompte(spec, &compte, false));
        EXPECT_EQ(compte, nullptr);
        EXPECT_LE(Alerts().size(), 1u);
        EXPECT_EQ(shown(), test.compteReport);

        dialogs.shown.clear();
        EXPECT_FALSE(container->CreateCompteFile(spec, &compte, false));
        EXPECT_EQ(compte, nullptr);
        EXPECT_LE(Alerts().size(), 1u);
        EXPECT_EQ(shown(), test.fileReport);

        EXPECT_EQ(container->GetNbOfComptes(), 0);
        EXPECT_EQ(Forks(spec), forks);
        EXPECT_EQ(Listing(root), before);
    }
    gUserPrefs = nullptr;
}

// Another running instance holds a document by its lock; once that process
// died, its lock is taken over and the document opens.
TEST_F(ORV6ContainerTest, ADocumentHeldByAnotherProcessOpensOnceThatProcessDied)
{
    MemoryGlobalPreferences globals;
    ORVGlobalPreferences* const previous = gGlobalPrefs;
    gGlobalPrefs = &globals;
    struct Restore {
        ORVGlobalPreferences* previous;
        ~Restore() { gGlobalPrefs = previous; }
    } restore{previous};
    gUserPrefs = &group;
    CPFileSpec compteFile = MakeCompteFile("Banque", 1);
    CPFileSpec groupFile = MakeFile("Groupe", 'SOC3');

    HoldingChild child([&] {
        for (const CPFileSpec& held : {compteFile, groupFile}) {
            // Held until the process is killed.
            auto* stream = new CPFileStream(held);
            stream->Open(kCPReadWriteAccess);
        }
        return true;
    });
    ASSERT_TRUE(child.Holds());
    ORVCompteDocumentInterface* compte = nullptr;
    EXPECT_FALSE(container->OpenCompte(compteFile, &compte, true, false));
    bool created = true;
    EXPECT_EQ(container->OpenUserPreferences(&groupFile, &created), nullptr);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Le compte est déjà ouvert par une autre application !",
                                        "Le groupe de comptes est déjà ouvert par une autre application !"}));

    ASSERT_TRUE(child.Kill());
    dialogs.shown.clear();
    ASSERT_TRUE(container->OpenCompte(compteFile, &compte, false, false));
    EXPECT_TRUE(compte->IsTheSameCompte(compteFile));
    EXPECT_NE(container->OpenUserPreferences(&groupFile, &created), nullptr);
    EXPECT_FALSE(created);
    EXPECT_TRUE(Alerts().empty());
    ASSERT_TRUE(compte->CloseFile());
    compte->Destroy();
    gUserPrefs = nullptr;
}

// The group opener makes the group document for a group file or a new
// one, an older group only after the user agrees to its conversion, and
// nothing, quietly, for another type.
TEST_F(ORV6ContainerTest, TheGroupOpenerMakesTheGroupDocumentByTheFilesType)
{
    MemoryGlobalPreferences globals;
    ORVGlobalPreferences* const previous = gGlobalPrefs;
    gGlobalPrefs = &globals;
    struct Restore {
        ORVGlobalPreferences* previous;
        ~Restore() { gGlobalPrefs = previous; }
    } restore{previous};

    CPFileSpec other = MakeFile("Notes", 'TEXT');
    bool created = true;
    EXPECT_EQ(container->OpenUserPreferences(&other, &created), nullptr);
    EXPECT_TRUE(dialogs.shown.empty());

    CPFileSpec group = MakeFile("Groupe", 'SOC3');
    EXPECT_NE(container->OpenUserPreferences(&group, &created), nullptr);
    EXPECT_FALSE(created);
    EXPECT_TRUE(dialogs.shown.empty());

    CPFileSpec older = MakeFile("Ancien", 'USR3');
    dialogs.answers = {false};
    EXPECT_EQ(container->OpenUserPreferences(&older, &created), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("Ancien"), std::string::npos) << dialogs.shown[0].message;
    EXPECT_EQ(dialogs.shown[0].message.find("^1"), std::string::npos);
    dialogs.answers = {true};
    EXPECT_NE(container->OpenUserPreferences(&older, &created), nullptr);
    EXPECT_EQ(dialogs.shown.size(), 2u);

    CPFileSpec absent = Spec("Nouveau");
    EXPECT_NE(container->OpenUserPreferences(&absent, &created), nullptr);
    EXPECT_TRUE(created);
}

TEST_F(ORV6ContainerTest, ADocumentFromTheSystemOpensByItsType)
{
    container->lastGroup = &group;
    CPFileSpec compte = MakeFile("Banque", 'CPT3');
    CPFileSpec soc = MakeFile("Groupe", 'SOC3');
    CPFileSpec usr = MakeFile("Ancien", 'USR3');
    CPFileSpec text = MakeFile("Notes", 'TEXT');
    CPFileSpec folder = Spec("Dossier");
    std::filesystem::create_directories(folder.GetPath());

    // An account answers true whatever its opening gave (it reported it).
    EXPECT_TRUE(container->OpenDocument(compte));
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_TRUE(container->OpenDocument(soc));
    EXPECT_TRUE(container->OpenDocument(usr));
    EXPECT_EQ(container->groupChanges, (std::vector<std::string>{"Groupe remembered", "Ancien remembered"}));
    EXPECT_FALSE(container->OpenDocument(text));
    EXPECT_FALSE(container->OpenDocument(folder));
}

TEST_F(ORV6ContainerTest, TheOpenAccountCommandAsksForAnAccountFile)
{
    container->lastGroup = &group;
    panels.answers = {std::nullopt, MakeFile("Notes", 'TEXT'), MakeFile("Ancien", 'CPT5'), MakeFile("Faux", 'CPT3'),
                      MakeCompteFile("Banque")};
    EXPECT_FALSE(container->OpenDocument());  // cancelled
    EXPECT_FALSE(container->OpenDocument());  // not an account
    EXPECT_FALSE(container->OpenDocument());  // an older account: passes the type test, refused quietly
    EXPECT_TRUE(Alerts().empty());
    EXPECT_TRUE(container->made.empty());
    EXPECT_FALSE(container->OpenDocument());  // not an account inside, refused with its reason
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_TRUE(container->OpenDocument());  // an account
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(container->GetNbOfComptes(), 1);
    ASSERT_EQ(panels.shown.size(), 5u);
    EXPECT_EQ(panels.shown[0].types, std::vector<unsigned int>{'CPT3'});
}

}  // namespace
