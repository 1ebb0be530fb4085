// New account groups built in one go: from the starting models with the
// first accounts, from a folder of QIF files and from an XMD exchange file.

#include "tests/app/application/ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Texts = std::vector<std::string>;

// A main window that notes the document items it selects.
class ItemNotingMainWindow : public ORVMainWindowInterface {
public:
    // Kept in order of selection, repeats included, so comparing with {6} also proves that the
    // item was selected only once.
    std::vector<short> items;

    bool SelectDocumentItem(short item, bool, bool) override
    {
        items.push_back(item);
        return true;
    }
    void SelectDisplay(short, bool) override {}
    void GoHome() override {}
    void GoAssistance() override {}
    bool DoCommand(unsigned long) override { return false; }
};

// Each test calls the container's import or creation methods and then looks at three traces: the
// files under root, what the TestGroup in gUserPrefs recorded, and the logs of the container, the
// dialogs and the trash. The container gets a plain pointer to mainWindow and the trash fills
// trashed, so TearDown drops both before these members are destroyed.
class NewComptes : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        container = std::make_unique<TestContainer>();
        container->modelsFolder = Spec("Modèles");
        container->IContainer();
        container->AddMainWindow(&mainWindow);
        // With false the trash accepts what it is given, moves it to "Corbeille" and notes the
        // path in trashed; one test installs it again with true to make it refuse.
        InstallTrash(std::make_unique<FolderTrash>(root / "Corbeille", false, trashed));
        MakeModels("Comptes de départ", "");
        // Both kinds use the same file names, so only the prefix in the contents tells which set a
        // new file was copied from.
        MakeModels("Comptes de départ (libéral)", "libéral ");
        place = Spec("Mes comptes");
    }
    void TearDown() override
    {
        container.reset();
        InstallTrash(nullptr);
        ContainerFixture::TearDown();
    }

    // The starting models of one kind; each file holds its name after the
    // prefix.
    void MakeModels(const std::string& kind, const std::string& prefix)
    {
        const std::filesystem::path folder = root / "Modèles" / kind;
        std::filesystem::create_directories(folder);
        // The first name is the model of the group file; the other three match, in this order, the
        // three entries of the defs arrays passed to DoMakeNewComptes.
        for (const char* name : {"Groupe de comptes", "Compte Chèque", "Compte Caisse", "Compte Titres"})
            Write(folder / name, prefix + name);
    }
    static ORVUserNewCompteDef Def(bool create, const std::string& name, double balance)
    {
        ORVUserNewCompteDef def;
        def.create = create;
        CPUtf8ToPString(name, def.name);
        def.balance = balance;
        return def;
    }
    // The names in a folder, sorted.
    static std::set<std::string> Content(const std::filesystem::path& folder)
    {
        // A set makes the comparison independent of the order in which the file system lists
        // entries. Only the folder's own level is read, so a subfolder appears as a single name.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Null both when no group is current and when the current one is not a TestGroup, so tests
    // assert on it before using it.
    TestGroup* Current() { return dynamic_cast<TestGroup*>(gUserPrefs); }
    Texts Messages() const
    {
        Texts messages;
        for (const auto& shown : dialogs.shown)
            messages.push_back(shown.message);
        return messages;
    }

    std::unique_ptr<TestContainer> container;
    ItemNotingMainWindow mainWindow;
    std::vector<std::filesystem::path> trashed;
    CPFileSpec place;  // where the new group goes
};

TEST_F(NewComptes, WithNoAccountOnlyTheGroupIsMadeAndItsSettingsOpen)
{
    // The entries carry names and even a balance of 10, but create is false, so none of that may
    // leave a trace.
    const ORVUserNewCompteDef defs[] = {Def(false, "Chèques", 10), Def(false, "Caisse", 0), Def(false, "Titres", 0)};
    container->DoMakeNewComptes(place, defs, false);

    // The group file bears the name of its folder, which is why "Mes comptes" appears twice in the
    // paths.
    EXPECT_EQ(Content(root / "Mes comptes"), (std::set<std::string>{"Mes comptes"}));
    EXPECT_EQ(Read(root / "Mes comptes" / "Mes comptes"), "Groupe de comptes");
    TestGroup* group = Current();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->file.GetPath(), root / "Mes comptes" / "Mes comptes");
    // These three flags differ by route: {false, false, true} from the starting models, {true,
    // false, true} from QIF and {true, true, false} from XMD.
    EXPECT_EQ(group->inits, (std::vector<GroupInit>{{false, false, true}}));
    EXPECT_TRUE(group->comptesAdded.empty());
    EXPECT_EQ(mainWindow.items, (std::vector<short>{6}));
    EXPECT_EQ(group->defaultPane, 23);
    EXPECT_EQ(group->parametresEdited, 1);
    EXPECT_TRUE(container->compteLog.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NewComptes, TheStartingAccountsAreMadeFromTheLiberalModels)
{
    // The liberal models lack the cash account: it is skipped.
    std::filesystem::remove(root / "Modèles" / "Comptes de départ (libéral)" / "Compte Caisse");
    // All three accounts are asked for, but the second has lost its model. The group, "Chèques"
    // and "Titres" must still be made, and the cash balance of 20 must appear nowhere in the log.
    const ORVUserNewCompteDef defs[] = {Def(true, "Chèques", 1500), Def(true, "Caisse", 20), Def(true, "Titres", 0)};
    container->DoMakeNewComptes(place, defs, true);

    const std::filesystem::path folder = root / "Mes comptes";
    EXPECT_EQ(Content(folder), (std::set<std::string>{"Mes comptes", "Chèques", "Titres"}));
    EXPECT_EQ(Read(folder / "Mes comptes"), "libéral Groupe de comptes");
    EXPECT_EQ(Read(folder / "Chèques"), "libéral Compte Chèque");
    EXPECT_EQ(Read(folder / "Titres"), "libéral Compte Titres");

    TestGroup* group = Current();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->comptesAdded, (Texts{"Chèques", "Titres"}));
    // The opening balance is the last number of each report line: 1500 for "Chèques", 0 for
    // "Titres". Only the third account gets the extra "titres" step, after its report.
    EXPECT_EQ(container->compteLog,
              (Texts{"open Chèques", "report Chèques 0.000000 0.000000 1500.000000", "open Titres",
                     "report Titres 0.000000 0.000000 0.000000", "titres Titres 1 1"}));
    // Each account was closed once set up.
    EXPECT_EQ(container->comptesClosed, (Texts{"Chèques", "Titres"}));
    EXPECT_EQ(container->GetNbOfComptes(), 0);
    EXPECT_EQ(mainWindow.items, (std::vector<short>{6}));
    EXPECT_EQ(group->parametresEdited, 1);
}

TEST_F(NewComptes, AnAccountThatCannotOpenIsSkipped)
{
    // The refusal is keyed by the full path the account file will have, so it must match place and
    // the account's name exactly.
    container->refusedComptes.push_back((root / "Mes comptes" / "Chèques").string());
    const ORVUserNewCompteDef defs[] = {Def(true, "Chèques", 1500), Def(true, "Caisse", 20), Def(false, "", 0)};
    container->DoMakeNewComptes(place, defs, false);

    // The refused account gets no report and is not closed either, as it never opened. The next
    // account and the group's settings go on as usual.
    EXPECT_EQ(container->compteLog, (Texts{"open Caisse", "report Caisse 0.000000 0.000000 20.000000"}));
    EXPECT_EQ(container->comptesClosed, (Texts{"Caisse"}));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->parametresEdited, 1);
}

TEST_F(NewComptes, AnAccountNameStaysInsideTheGroupFolder)
{
    // A name that climbs out of the group's folder, to a place nothing else uses.
    const std::filesystem::path outside = root.parent_path() / "orvalis-hors-du-groupe";
    ASSERT_FALSE(std::filesystem::exists(outside));
    const ORVUserNewCompteDef defs[] = {Def(true, "../../orvalis-hors-du-groupe", 0), Def(true, "", 0),
                                        Def(false, "", 0)};
    container->DoMakeNewComptes(place, defs, false);

    // An empty name takes the model's.
    EXPECT_EQ(Content(root / "Mes comptes"),
              (std::set<std::string>{"Mes comptes", "__-..-orvalis-hors-du-groupe", "Compte Caisse"}));
    // Covers a single step up as well, in case only part of the climb were undone.
    EXPECT_FALSE(std::filesystem::exists(root / "orvalis-hors-du-groupe"));
    EXPECT_FALSE(std::filesystem::exists(outside));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->comptesAdded, (Texts{"__-..-orvalis-hors-du-groupe", "Compte Caisse"}));
}

TEST_F(NewComptes, WhatLiesAtThePlaceIsReplaced)
{
    // A nested folder with its own file shows that the old folder goes to the trash whole, in one
    // move: trashed holds one path, not one for each file.
    std::filesystem::create_directories(root / "Mes comptes" / "sous-dossier");
    Write(root / "Mes comptes" / "ancien.txt", "kept");
    Write(root / "Mes comptes" / "sous-dossier" / "autre.txt", "kept too");
    const ORVUserNewCompteDef defs[] = {Def(false, "", 0), Def(false, "", 0), Def(false, "", 0)};
    container->DoMakeNewComptes(place, defs, false);

    EXPECT_EQ(trashed, (std::vector<std::filesystem::path>{root / "Mes comptes"}));
    EXPECT_EQ(Read(root / "Corbeille" / "Mes comptes" / "ancien.txt"), "kept");
    EXPECT_EQ(Read(root / "Corbeille" / "Mes comptes" / "sous-dossier" / "autre.txt"), "kept too");
    EXPECT_EQ(Content(root / "Mes comptes"), (std::set<std::string>{"Mes comptes"}));

    // A file at the place is deleted.
    CPFileSpec filePlace = Spec("Fichier");
    Write(root / "Fichier", "old");
    container->DoMakeNewComptes(filePlace, defs, false);
    // The file's name is now taken by a folder, with the group file of the same name inside it.
    EXPECT_TRUE(std::filesystem::is_directory(root / "Fichier"));
    EXPECT_EQ(Read(root / "Fichier" / "Fichier"), "Groupe de comptes");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NewComptes, AStepThatStopsBeforeTheGroupIsCurrentLeavesNoFolder)
{
    const ORVUserNewCompteDef defs[] = {Def(true, "Chèques", 0), Def(false, "", 0), Def(false, "", 0)};

    // The group opener refuses the new file (it reports that itself).
    container->openings[(root / "Mes comptes" / "Mes comptes").string()] = TestContainer::Opening::Refuses;
    container->DoMakeNewComptes(place, defs, false);
    EXPECT_FALSE(std::filesystem::exists(root / "Mes comptes"));
    EXPECT_EQ(gUserPrefs, nullptr);

    // No starting models: the user is told.
    std::filesystem::remove_all(root / "Modèles");
    container->DoMakeNewComptes(place, defs, false);
    EXPECT_FALSE(std::filesystem::exists(root / "Mes comptes"));
    // Both runs share this list. The single entry belongs to the second run, so the refusal in the
    // first one added no message of its own.
    EXPECT_EQ(Messages(), (Texts{Bytes(CPString(258, 1))}));
    // Neither run got as far as opening an account or selecting an item, although the first entry
    // asks for an account.
    EXPECT_TRUE(container->compteLog.empty());
    EXPECT_TRUE(mainWindow.items.empty());
}

TEST_F(NewComptes, APlaceThatCannotBeClearedOrMadeStopsWithAMessage)
{
    const ORVUserNewCompteDef defs[] = {Def(false, "", 0), Def(false, "", 0), Def(false, "", 0)};

    // The old folder cannot go to the trash: it stays as it was.
    InstallTrash(std::make_unique<FolderTrash>(root / "Corbeille", true, trashed));
    std::filesystem::create_directories(root / "Mes comptes");
    Write(root / "Mes comptes" / "ancien.txt", "kept");
    container->DoMakeNewComptes(place, defs, false);
    EXPECT_EQ(Read(root / "Mes comptes" / "ancien.txt"), "kept");
    // The old file is alone in the folder, so nothing of the new group was written beside it when
    // clearing failed.
    EXPECT_EQ(Content(root / "Mes comptes"), (std::set<std::string>{"ancien.txt"}));

    // A folder cannot be made below a file.
    Write(root / "un fichier", "x");
    CPFileSpec below = Spec("un fichier/Mes comptes");
    // The same spec serves as source and target, since the run ends at the folder: the only
    // message it adds is the one about making it.
    container->DoImportXMDFile(below, below);

    // The folder that cannot be made is named by its path.
    unsigned char cannotMake[256];
    // The expected text takes the same road through a Pascal string as other dialog texts, so
    // accents and the no-break space before the exclamation mark compare as converted bytes rather
    // than UTF-8.
    CPUtf8ToPString("Impossible de créer le dossier " + (root / "un fichier" / "Mes comptes").string() + "\u00a0!",
                    cannotMake);
    EXPECT_EQ(Messages(), (Texts{"Impossible de supprimer le dossier Mes comptes.", Bytes(CPString(cannotMake))}));
    EXPECT_EQ(gUserPrefs, nullptr);
}

TEST_F(NewComptes, AQIFImportTakesEveryQIFFileBesideTheChosenOne)
{
    // Without arguments the call only brings up the import assistant; the form with a source and a
    // folder does the import.
    container->DoImportNewComptes();
    EXPECT_EQ(assistants.importComptes, 1);

    // A folder with a matching extension must be left out, and "a.QIF" beside "b.qif" shows that
    // the case of the extension does not matter.
    std::filesystem::create_directories(root / "QIF" / "x.qif");
    Write(root / "QIF" / "a.QIF", "a");
    Write(root / "QIF" / "b.qif", "b");
    Write(root / "QIF" / "notes.txt", "n");
    CPFileSpec source = Spec("QIF/a.QIF");
    CPFileSpec folder = Spec("Import");
    container->DoImportNewComptes(source, folder);

    TestGroup* group = Current();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->file.GetPath(), root / "Import" / "Import");
    EXPECT_EQ(group->inits, (std::vector<GroupInit>{{true, false, true}}));
    ASSERT_EQ(group->qifImports.size(), 1u);
    // In the folder's own order, which the file system chooses.
    const Texts& imported = group->qifImports[0];
    EXPECT_EQ(std::set<std::string>(imported.begin(), imported.end()), (std::set<std::string>{"a.QIF", "b.qif"}));
    // The set above would hide a repeat, so the count proves that the chosen file is not taken a
    // second time with its neighbours.
    EXPECT_EQ(imported.size(), 2u);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NewComptes, AnXMDImportIsNotRememberedAndTellsTheGroup)
{
    CPFileSpec last = Spec("Ancien.soc");
    Write(last.GetPath(), "group");
    // Sets a remembered group first, so that the end of the test can tell "left alone" from "never
    // set".
    ASSERT_TRUE(gGlobalPrefs->SetUserFileSpec(last));

    Write(root / "export.xmd", "xmd");
    CPFileSpec xmd = Spec("export.xmd");
    CPFileSpec folder = Spec("Depuis XMD");
    container->DoImportXMDFile(xmd, folder);

    TestGroup* group = Current();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->file.GetPath(), root / "Depuis XMD" / "Depuis XMD");
    // The last flag is false only on this route, the one whose group must not replace the
    // remembered file.
    EXPECT_EQ(group->inits, (std::vector<GroupInit>{{true, true, false}}));
    ASSERT_EQ(group->xmdImports.size(), 1u);
    EXPECT_EQ(group->xmdImports[0].GetPath(), root / "export.xmd");
    // The new group is current by now, yet the remembered path must still be that of "Ancien.soc".
    CPFileSpec remembered;
    ASSERT_TRUE(gGlobalPrefs->GetLastUserFileSpec(&remembered));
    EXPECT_EQ(remembered.GetPath(), last.GetPath());
}

}  // namespace
