// The SQL export of an account: the definitions of its eighteen tables,
// whatever the lists hold, and the file that takes them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/account/document/ORVSqlExport.h"
#include "app/records/ORVCategorie.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

std::string Exported(ORVSqlExport& sql)
{
    CPHandleStream stream(true, true);
    EXPECT_TRUE(sql.ExportSQL(stream, true));
    Handle handle = stream.GetHandleCopy();
    const auto bytes = CPHandleToData(handle);
    CPDisposeHandle(handle);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> Statements(const std::string& text)
{
    std::vector<std::string> statements;
    std::string current;
    for (char c : text) {
        current += c;
        if (c == ';') {
            statements.push_back(current);
            current.clear();
        }
    }
    return statements;
}

// The export alone, over an account's store in memory.
class CompteSQLExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        store.BuildSets();
    }
    MemoryCompteStore store{"Courant"};
    ORVSqlExport sql{store};
};

TEST_F(CompteSQLExport, EighteenTablesAreDefinedWhateverTheListsHold)
{
    const std::string empty = Exported(sql);
    EXPECT_EQ(empty.find('\n'), std::string::npos);
    EXPECT_EQ(empty.rfind("DROP TABLE IF EXISTS `dictionnaire`;\r", 0), 0u);
    EXPECT_EQ(Statements(empty).size(), 36u);

    // The definition depends on the record type only: a category whose
    // name would end a statement changes nothing.
    Categorie categorie;
    PStr name("x`); DROP TABLE `tiers`; --");
    store.GetCategories().AddResource(3, name.bytes, &categorie, sizeof categorie, nullptr);
    EXPECT_EQ(Exported(sql), empty);

    // The "categories" definition, column by column from the property
    // types (a text as long as its field, a number "int(11)", an amount
    // "float", a flag "tinyint(1)"), names made plain identifiers.
    const std::string categories =
        "DROP TABLE IF EXISTS `categories`;\r"
        "CREATE TABLE `categories` (\r"
        "  `id` int(11) NOT NULL auto_increment,\r"
        "  `Nom` varchar(256),\r"
        "  `Type` int(11),\r"
        "  `Poste` varchar(256),\r"
        "  `Objectif` float,\r"
        "  `Couleur` int(11),\r"
        "  `Icone` int(11),\r"
        "  `No_de_compte` varchar(15),\r"
        "  `Famille` varchar(256),\r"
        "  `Ne_pas_exporter` tinyint(1),\r"
        "  `Ne_pas_exporter_le_tiers` tinyint(1),\r"
        "  UNIQUE KEY `id` (`id`)\r"
        ");\r";
    EXPECT_NE(empty.find(categories), std::string::npos) << empty.substr(0, 1200);

    // Every table once, the predefined split lines under a name of their own.
    std::vector<std::string> tables;
    for (const std::string& statement : Statements(empty))
        if (statement.find("DROP TABLE IF EXISTS `") != std::string::npos) {
            const auto open = statement.find('`') + 1;
            tables.push_back(statement.substr(open, statement.find('`', open) - open));
        }
    const std::vector<std::string> expected = {"dictionnaire",
                                               "categories",
                                               "affectations",
                                               "destinations",
                                               "chequiers",
                                               "modes",
                                               "sous_op_predefinies",
                                               "op_automatiques",
                                               "op_predefinies",
                                               "titres",
                                               "libelles",
                                               "feuilles_de_filtres",
                                               "filtres",
                                               "selections",
                                               "simulations",
                                               "taux_tva",
                                               "tiers",
                                               "affaires"};
    EXPECT_EQ(tables, expected);
}

// The file the account's SQL export writes, over the store alone.
class CompteSQLExportFile : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        store.BuildSets();
    }
    MemoryCompteStore store{"Courant"};
    ORVSqlExport sql{store};
};

TEST_F(CompteSQLExportFile, TheFileIsReplacedWholeAndACancelWritesNothing)
{
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope scope(panels);
    const CPFileSpec file(root / "Courant.txt");
    Write(root / "Courant.txt", std::string(200000, 'x'));
    panels.answers.push_back(std::nullopt);
    EXPECT_FALSE(sql.ExportSQLFile(true));
    EXPECT_EQ(Read(root / "Courant.txt"), std::string(200000, 'x'));

    panels.answers.push_back(file);
    panels.replacing = true;
    EXPECT_TRUE(sql.ExportSQLFile(true));
    ASSERT_EQ(panels.shown.size(), 2u);
    EXPECT_EQ(panels.shown[1].defaultName, "Courant.txt");
    EXPECT_EQ(Read(root / "Courant.txt"), Exported(sql));
}

}  // namespace
