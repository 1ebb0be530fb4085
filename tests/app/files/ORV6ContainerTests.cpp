// The concrete container: the program's folders, and what the opening and
// creation of documents check and refuse while the document classes are
// not there (nothing created, replaced or reported as done).

#include "app/files/ORV6Container.h"
#include "framework/persistence/CPFileStream.h"
#include "tests/app/application/ContainerTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"

#include <gtest/gtest.h>

namespace {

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

    CPPlateformWindowOwnerSupervisor supervisor;
    TestGroup* lastGroup = nullptr;  // what LoadLastUserPrefs makes current
    int lastGroupLoads = 0;
    std::vector<std::string> groupChanges;
};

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
    }
    void TearDown() override
    {
        container.reset();
        ContainerFixture::TearDown();
    }

    CPFileSpec MakeFile(const std::string& name, unsigned int type)
    {
        Write(root / name, "data");
        CPFileSpec spec = Spec(name);
        CPSetFileType(spec, type);
        return spec;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const auto& shown : dialogs.shown)
            messages.push_back(Utf8(shown.message));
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
        {"an account file", [&] { return MakeFile("Banque", 'CPT3'); },
         "Orvalis ne sait pas encore ouvrir les fichiers de comptes."},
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
        if (test.message)
            EXPECT_NE(messages[0].find(test.message), std::string::npos) << messages[0];
    }
    EXPECT_EQ(container->GetNbOfComptes(), 0);
}

TEST_F(ORV6ContainerTest, CreatingAnAccountLeavesAFileInPlaceAndAnswersFalse)
{
    CPFileSpec spec = MakeFile("Banque", 'CPT3');
    ORVCompteDocumentInterface* created = nullptr;

    // Without a group: the alert, and nothing else.
    EXPECT_FALSE(container->CreateCompte(spec, &created, false));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Vous devez ouvrir ou créer un groupe de comptes avant d'ouvrir "
                                                   "ou de créer un compte !"});

    gUserPrefs = &group;
    dialogs.shown.clear();
    EXPECT_FALSE(container->CreateCompte(spec, &created, false));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(Messages()[0].find("ne sait pas encore créer"), std::string::npos);

    // The bare file's creation says the same in a plain alert.
    dialogs.shown.clear();
    EXPECT_FALSE(container->CreateCompteFile(spec, &created, false));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Orvalis ne sait pas encore créer de fichier de compte."});

    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(Read(root / "Banque"), "data");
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
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(container->OpenDocument(soc));
    EXPECT_TRUE(container->OpenDocument(usr));
    EXPECT_EQ(container->groupChanges, (std::vector<std::string>{"Groupe remembered", "Ancien remembered"}));
    EXPECT_FALSE(container->OpenDocument(text));
    EXPECT_FALSE(container->OpenDocument(folder));
}

TEST_F(ORV6ContainerTest, TheOpenAccountCommandAsksForAnAccountFile)
{
    container->lastGroup = &group;
    panels.answers = {std::nullopt, MakeFile("Notes", 'TEXT'), MakeFile("Banque", 'CPT3')};
    EXPECT_FALSE(container->OpenDocument());  // cancelled
    EXPECT_FALSE(container->OpenDocument());  // not an account
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(container->OpenDocument());  // an account, refused with its reason
    EXPECT_EQ(dialogs.shown.size(), 1u);
    ASSERT_EQ(panels.shown.size(), 3u);
    EXPECT_EQ(panels.shown[0].types, std::vector<unsigned int>{'CPT3'});
}

}  // namespace
