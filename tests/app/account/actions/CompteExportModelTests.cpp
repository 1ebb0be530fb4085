// The account model export: four reference lists written as text files
// named after the lists, each a line of column names then one line per
// record, written whole or not at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteExportModel.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFileUtils.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

// The file names, as the lists name themselves.
const std::string kCategories = "Catégories";
const std::string kChequiers = "Chéquiers";
const std::string kModes = "Modes";
const std::string kTVAs = "Taux de TVA";

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// The lines of a file whose lines all end with CR alone, as fields.
std::vector<std::vector<std::string>> Lines(const std::string& text)
{
    EXPECT_EQ(text.find('\n'), std::string::npos) << "line feeds in the model file";
    EXPECT_TRUE(!text.empty() && text.back() == '\r') << "last line not ended";
    std::vector<std::vector<std::string>> lines;
    for (const std::string& line : Split(text.substr(0, text.size() - 1), '\r'))
        lines.push_back(Split(line, '\t'));
    return lines;
}

// The export over an account's store in memory alone.
class CompteExportModel : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        store.BuildSets();
        folder = CPFileSpec(root / "Modèles" / "Courant");
    }

    std::string File(const std::string& name) const { return Read(folder.GetPath() / name); }

    MemoryCompteStore store{"Courant"};
    CPFileSpec folder;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

TEST_F(CompteExportModel, EmptyListsGiveFourFilesOfColumnNamesOnly)
{
    // An older file of the same name is replaced whole.
    std::filesystem::create_directories(folder.GetPath());
    Write(folder.GetPath() / kModes, std::string(4000, 'x'));

    DoCompteExportModel(store, folder);

    std::vector<std::string> expected = {kCategories, kChequiers, kModes, kTVAs};
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> written;
    for (const std::string& name : Names(folder.GetPath()))
        if (name.front() != '.')
            written.push_back(name);
    EXPECT_EQ(written, expected);

    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        const auto lines = Lines(File(name));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_GT(lines[0].size(), 1u);
        EXPECT_EQ(lines[0][0], "Nom");
        const CPFileSpec file(folder.GetPath() / name);
        EXPECT_EQ(CPGetFileType(file), 'TEXT');
        EXPECT_EQ(CPGetFileCreator(file), 'ttxt');
    }
    EXPECT_EQ(File(kTVAs), "Nom\tTaux\tNo de compte\tAffectation\tType de taux\tType de TVA\tImmobilisation\r");
}

TEST_F(CompteExportModel, RecordsFollowInTheListsOrderWithTheirValues)
{
    TauxTVA normal;
    normal.taux = 20;
    SetPascal(normal.noCompte, "445710");
    normal.immobilisation = 1;
    TauxTVA reduit;
    reduit.taux = 5.5;
    store.sets.mTVAs->AddResource(1, PStr("Normal"), normal, nullptr);
    store.sets.mTVAs->AddResource(2,
                                  PStr("R\x8E"
                                       "duit"),
                                  reduit, nullptr);
    Categorie categorie;
    SetPascal(categorie.noCompte, "606100");
    store.sets.mCategories->AddResource(1, PStr("Alimentation"), categorie, nullptr);

    DoCompteExportModel(store, folder);

    const auto tvas = Lines(File(kTVAs));
    ASSERT_EQ(tvas.size(), 3u);
    for (const auto& line : tvas)
        EXPECT_EQ(line.size(), 7u);
    EXPECT_EQ(tvas[1][0], "Normal");
    EXPECT_TRUE(std::regex_match(tvas[1][1], std::regex("20([.,]0+)?"))) << tvas[1][1];
    EXPECT_EQ(tvas[1][2], "445710");
    EXPECT_EQ(tvas[2][0],
              "R\x8E"
              "duit");  // the file keeps Mac Roman text
    EXPECT_TRUE(std::regex_match(tvas[2][1], std::regex("5[.,]50*"))) << tvas[2][1];
    EXPECT_EQ(tvas[1][6], "Oui");  // on fixed assets
    EXPECT_EQ(tvas[2][6], "Non");

    const auto categories = Lines(File(kCategories));
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[1][0], "Alimentation");
    EXPECT_NE(std::find(categories[1].begin(), categories[1].end(), "606100"), categories[1].end());
    EXPECT_EQ(Lines(File(kModes)).size(), 1u);
    EXPECT_EQ(Lines(File(kChequiers)).size(), 1u);
}

TEST_F(CompteExportModel, AFailureIsThrownAndKeepsTheFilesAlreadyWritten)
{
    // The payment modes' name is taken by a folder: their file cannot be
    // put in place, after the categories and the cheque books.
    std::filesystem::create_directories(folder.GetPath() / kModes);

    EXPECT_THROW(DoCompteExportModel(store, folder), CPException);

    EXPECT_EQ(Lines(File(kCategories)).size(), 1u);
    EXPECT_EQ(Lines(File(kChequiers)).size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder.GetPath() / kModes));
    EXPECT_TRUE(std::filesystem::is_empty(folder.GetPath() / kModes));
    // Neither the VAT rates nor any temporary file are left.
    std::vector<std::string> files;
    for (const std::string& name : Names(folder.GetPath()))
        if (name.rfind("._", 0) != 0)
            files.push_back(name);
    std::vector<std::string> expected = {kCategories, kChequiers, kModes};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
}

TEST_F(CompteExportModel, AFolderThatCannotBeMadeIsReported)
{
    Write(root / "Modèles", "a file, not a folder");
    EXPECT_THROW(DoCompteExportModel(store, folder), CPException);
    EXPECT_EQ(Read(root / "Modèles"), "a file, not a folder");
}

}  // namespace
