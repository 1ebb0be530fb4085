// The application folders beside the program and the folder utilities that
// turn type codes into name endings and back.

#include "tests/app/files/CompteFileTestSupport.h"

#include "system/FileSystem.h"

namespace {

// Runs the container's folder lookups and its two folder conversions on real files under the
// fixture's root. Each conversion test builds a tree with WriteFile, marks files by a type code or
// by a name ending, and converts the whole folder in one call. It then checks the disk itself,
// since the conversions change names and type codes there. A type code can only be set once
// WriteFile has made the file.
class ContainerFoldersTest : public CompteFileFixture {
protected:
    void WriteFile(const std::filesystem::path& path)
    {
        // An ofstream creates no folders and fails without a word, so the parents come first.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << "data";
    }
};

TEST_F(ContainerFoldersTest, TheHTMLDocumentationIsLookedUpAtEachCall)
{
    CPFileSpec folder;
    EXPECT_FALSE(container->GetDocumentationHTMLFolder(&folder));
    // Made after a failed lookup on the same container: had that first answer been kept, the next
    // call would still return false.
    std::filesystem::create_directories(root / "bin" / "Documentation" / "Documentation HTML");
    ASSERT_TRUE(container->GetDocumentationHTMLFolder(&folder));
    EXPECT_EQ(folder.GetPath(), root / "bin" / "Documentation" / "Documentation HTML");
    ASSERT_TRUE(container->GetHelpFile(&folder));
    EXPECT_EQ(folder.GetPath(), root / "bin" / "Guide Orvalis");
}

// Types become endings and back, in sub-folders too; other files and a
// name that already has its ending are left alone.
TEST_F(ContainerFoldersTest, TypesBecomeNameEndingsAndBack)
{
    const std::filesystem::path tree = root / "Documents";
    WriteFile(tree / "Banque");
    ASSERT_EQ(SetFileTypeCode(tree / "Banque", 'CPT3'), 0);
    WriteFile(tree / "Sous" / "Famille");
    ASSERT_EQ(SetFileTypeCode(tree / "Sous" / "Famille", 'USR3'), 0);
    WriteFile(tree / "Sous" / "Societe");
    ASSERT_EQ(SetFileTypeCode(tree / "Sous" / "Societe", 'SOC3'), 0);
    WriteFile(tree / "Lettre");
    ASSERT_EQ(SetFileTypeCode(tree / "Lettre", 'TEXT'), 0);
    // No type code is set here, so the CPT3 expected after the way back has to come from the
    // ending.
    WriteFile(tree / "Epargne.cpt");

    CPFileSpec folder(tree);
    container->ConvertFolderForXCode(folder);
    for (const char* name : {"Banque.cpt", "Sous/Famille.grp", "Sous/Societe.soc", "Lettre", "Epargne.cpt"})
        EXPECT_TRUE(std::filesystem::is_regular_file(tree / name)) << name;
    // The file is renamed, not copied: the old name must be gone.
    EXPECT_FALSE(std::filesystem::exists(tree / "Banque"));

    container->ConvertFolderFromXCode(folder);
    // The round trip is not symmetric: Epargne.cpt began with its ending and comes back without
    // it, while Lettre keeps both name and type throughout.
    const std::pair<const char*, unsigned int> back[] = {{"Banque", 'CPT3'},
                                                         {"Sous/Famille", 'USR3'},
                                                         {"Sous/Societe", 'SOC3'},
                                                         {"Lettre", 'TEXT'},
                                                         {"Epargne", 'CPT3'}};
    for (const auto& [name, type] : back) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::is_regular_file(tree / name));
        EXPECT_EQ(FileTypeCode(tree / name), type);
    }
}

// Only the last ending is taken off.
TEST_F(ContainerFoldersTest, OnlyTheLastEndingIsRemoved)
{
    WriteFile(root / "Documents" / "Notes.grp.soc");
    CPFileSpec folder(root / "Documents");
    container->ConvertFolderFromXCode(folder);
    ASSERT_TRUE(std::filesystem::is_regular_file(root / "Documents" / "Notes.grp"));
    // The type follows the ending taken off: .soc gives SOC3, although the name left still ends in
    // .grp.
    EXPECT_EQ(FileTypeCode(root / "Documents" / "Notes.grp"), 'SOC3');
}

// A name already taken stops the conversion with an error; nothing is
// replaced.
TEST_F(ContainerFoldersTest, ANameAlreadyTakenIsNotReplaced)
{
    WriteFile(root / "Documents" / "Banque.cpt");
    WriteFile(root / "Documents" / "Banque");
    // Both files held the same bytes until now; different contents make a replacement show.
    std::ofstream(root / "Documents" / "Banque", std::ios::binary | std::ios::trunc) << "other";
    CPFileSpec folder(root / "Documents");
    // Banque.cpt without its ending would be Banque, which exists.
    EXPECT_THROW(container->ConvertFolderFromXCode(folder), CPException);
    std::ifstream in(root / "Documents" / "Banque", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "other");
}

}  // namespace
