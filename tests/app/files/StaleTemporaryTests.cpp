// A save killed between writing its temporary file and the rename leaves
// that temporary beside the document; the next opening of the document
// removes it, and nothing else. The same for the temporaries of the backups
// its saves write, numbered ones included.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/app/files/CompteFileTestSupport.h"
#include "tests/app/files/DocumentFilesSupport.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/app/files/UserFileTestSupport.h"

namespace {

// Beside the document `name`: the temporaries its saves make (of the file
// and of its resource forks), then names that only look like them.
struct LeftOvers {
    std::vector<std::string> stale;
    std::vector<std::string> kept;
};

LeftOvers LeftOversOf(const std::string& name)
{
    return {{"." + name + ".tmp-Ab12Cd", "." + name + ".rsrc.tmp-x9Y8z7", ".._" + name + ".tmp-QQQQQQ"},
            {"." + name + ".tmp-Ab12C",  "." + name + ".tmp-Ab12Cd7", "." + name + ".tmp-Ab_2Cd",
             "." + name + "x.tmp-Ab12Cd", name + ".tmp-Ab12Cd",       ".Autre.tmp-Ab12Cd",
             "." + name + ".tmp-Ab12Cd.bak", "." + name + ".TMP-Ab12Cd"}};
}

// With the companions the saves write beside the document; a numbered
// backup taken when its name is already there ("N.cut.2") leaves
// temporaries of its numbered name, and the numbered backups themselves
// stay.
LeftOvers LeftOversOf(const std::string& name, const std::vector<std::string>& companions,
                      const std::vector<std::string>& numbered)
{
    LeftOvers leftOvers = LeftOversOf(name);
    for (const std::string& companion : companions)
        leftOvers.stale.push_back("." + name + companion + ".tmp-Zz09aB");
    for (const std::string& backup : numbered) {
        const std::string prefix = "." + name + backup;
        for (const char* number : {".2", ".3", ".17"})
            leftOvers.stale.push_back(prefix + number + ".tmp-Ab12Cd");
        for (const char* number : {".1", ".02", ".x", ".2.3", ".", ".2a"})
            leftOvers.kept.push_back(prefix + number + ".tmp-Ab12Cd");
        leftOvers.kept.push_back(prefix + ".2.tmp-Ab12C");
        leftOvers.kept.push_back(name + backup + ".2");
        leftOvers.kept.push_back(name + backup + ".3");
    }
    // Only backups are numbered: the document is not.
    leftOvers.kept.push_back("." + name + ".2.tmp-Ab12Cd");
    return leftOvers;
}

void PlantLeftOvers(const std::filesystem::path& folder, const LeftOvers& leftOvers)
{
    for (const auto* names : {&leftOvers.stale, &leftOvers.kept})
        for (const std::string& name : *names)
            std::ofstream(folder / name) << "left";
}

std::set<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

void ExpectOnlyStaleRemoved(const std::filesystem::path& folder, const LeftOvers& leftOvers)
{
    const std::set<std::string> names = NamesIn(folder);
    for (const std::string& name : leftOvers.stale)
        EXPECT_EQ(0u, names.count(name)) << name;
    for (const std::string& name : leftOvers.kept)
        EXPECT_EQ(1u, names.count(name)) << name;
}

class StaleTemporaryCompte : public CompteFileFixture {};
class StaleTemporaryGroup : public UserFileTest {};

TEST_F(StaleTemporaryCompte, OpeningAnAccountRemovesOnlyItsOwnStaleTemporaries)
{
    const CPFileSpec file(root / "Compte");
    WriteCompteFileBlocks(file, 3, [](unsigned int n, ORV3Operation& op, auto&) { op.montant = double(n); });
    // The account's saves also write the copy of its header and the bytes
    // a repair cut off (numbered when a backup of that name is there).
    const LeftOvers leftOvers = LeftOversOf("Compte", {".header", ".cut"}, {".cut"});
    PlantLeftOvers(root, leftOvers);
    // A folder of a temporary's name is not one.
    std::filesystem::create_directory(root / ".Compte.tmp-Dir123");
    dialogs.answers = {true, true, true};
    OpenedCompte compte(*container, file);
    compte.ICompte(false, true, true, false);
    ExpectOnlyStaleRemoved(root, leftOvers);
    EXPECT_TRUE(std::filesystem::is_directory(root / ".Compte.tmp-Dir123"));
    EXPECT_EQ(3u, compte.GetNbOfOperations());
    EXPECT_TRUE(compte.CloseFile());
}

TEST_F(StaleTemporaryGroup, OpeningAGroupRemovesOnlyItsOwnStaleTemporaries)
{
    WriteGroupFile(groupFile, HeaderBlock(ORVProUserPrefs()));
    // The group's saves also write the bytes a repair cut off and the old
    // file a conversion keeps (both numbered when one of that name is there).
    const LeftOvers leftOvers = LeftOversOf("Groupe.grp", {".cut", ".usr3"}, {".cut", ".usr3"});
    PlantLeftOvers(root, leftOvers);
    auto group = Open(groupFile);
    ExpectOnlyStaleRemoved(root, leftOvers);
    Close(group);
}

}  // namespace
