// The room of the group's file under the group's own imports, in the
// running program. Each road's file brings more records than the group's
// file can hold with what the group writes later: the import is refused
// with one message, before it adds anything, and the group's lists stay as
// they were; "Quitter" then ends the program without an error or a
// question, and the next opening says nothing.

#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/program/GroupImportSupport.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the group holds, list by list.
struct Held {
    short categories = 0;
    short payees = 0;
    short members = 0;
    bool operator==(const Held&) const = default;
};

Held HeldNow()
{
    Held held;
    if (auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument())) {
        held.categories = group->GetCategories().GetResourcesCount();
        held.payees = group->GetTiers().GetResourcesCount();
        held.members = group->GetNbOfComptes();
    }
    return held;
}

class GroupImportRoom : public GroupImportProgramTest {
protected:
    // "Exporter" with Option of the group's accounts list into `file`,
    // without the accounts, in this edition's form.
    static bool ExportTheGroup(const fs::path& file)
    {
        ProgramBoxAnswering answering([](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Non")) {
                    button->click();
                    return true;
                }
            return false;
        });
        FilePanelAnswer panel(file);
        return ChooseMenuBarItem(QStringLiteral("Exporter"), Qt::AltModifier) &&
               WaitForEvent([&] { return panel.Seen(); });
    }
};

// The group's exchange file, as the group's export writes it, its list of
// categories grown to `count` categories the group lacks, each a copy of
// the first the export wrote under an ID and a name of its own.
std::string WithManyCategories(const std::string& exported, std::size_t count)
{
    const std::string opening = "<CATE>\r";
    const std::size_t list = exported.find(opening);
    const std::size_t first = exported.find("<RESOURCE>", list);
    const std::size_t lineStart = exported.rfind('\r', first) + 1;
    const std::string closing = "</RESOURCE>\r";
    const std::size_t end = exported.find(closing, first) + closing.size();
    const std::size_t countAt = exported.find("<COUNT>", list);
    const std::size_t countEnd = exported.find("</COUNT>", countAt);
    if (list == std::string::npos || first == std::string::npos || countAt > first)
        return {};
    const std::string record = exported.substr(lineStart, end - lineStart);
    const std::size_t idAt = record.find("<ID>") + 4;
    const std::size_t idEnd = record.find("</ID>");
    const std::size_t dataAt = record.find("<DATA>\r");
    const std::size_t valueAt = record.find('>', record.find('<', dataAt + 7)) + 1;
    const std::size_t valueEnd = record.find("</", valueAt);
    std::string records;
    for (std::size_t n = 1; n <= count; ++n) {
        std::string each = record;
        each.replace(valueAt, valueEnd - valueAt, "Categorie " + std::to_string(100000 + n));
        each.replace(idAt, idEnd - idAt, std::to_string(10000 + n));
        records += each;
    }
    std::string grown = exported;
    grown.insert(end, records);
    const std::size_t old = std::stoul(exported.substr(countAt + 7, countEnd - countAt - 7));
    grown.replace(countAt + 7, countEnd - countAt - 7, std::to_string(old + count));
    return grown;
}

struct Road {
    const char* name;
    // The file the road reads, made in `folder` from what the program
    // gives; empty when it cannot be made.
    std::function<fs::path(GroupImportRoom&, const fs::path& folder)> make;
    // What the program says as the file is made.
    std::vector<std::string> making;
    // How many new names the file brings, and their bytes, as told.
    std::size_t count;
    std::size_t bytes;
};

// The message of a file refused for the group's room.
std::string Refused(const Road& road)
{
    unsigned char count[256], bytes[256];
    MacNumToStr(double(road.count), count, 0, true);
    MacNumToStr(double(road.bytes), bytes, 0, true);
    return "Impossible d'importer ce fichier : ses " + CPPStringToUtf8(count) + " noms nouveaux (" +
           CPPStringToUtf8(bytes) +
           " octets) ne tiennent pas dans les ressources du groupe \u00AB Exemple \u00BB, dont la liste des noms "
           "tient en 64 Ko.";
}

// A 2035 bookkeeping program's export whose chart of accounts holds
// `count` expense categories of one family.
std::string ChartOf2035(std::size_t count)
{
    std::string text = "#Nom\tCabinet Martin\r";
    for (std::size_t n = 1; n <= count; ++n)
        text += "C\t\tCharges diverses\tCategorie " + std::to_string(100000 + n) + "\t\t6" +
                std::to_string(100000 + n) + "\r";
    return text;
}

TEST_F(GroupImportRoom, EveryGroupImportRoadChecksTheGroupsRoomBeforeItAddsAnything)
{
    const std::vector<Road> roads = {
        {"the exchange file",
         [](GroupImportRoom&, const fs::path& folder) {
             const fs::path exported = folder / "Exemple.xmd";
             if (!ExportTheGroup(exported))
                 return fs::path();
             const std::string grown = WithManyCategories(FileText(exported), 6000);
             if (grown.empty())
                 return fs::path();
             const fs::path file = folder / "Grand.xmd";
             std::ofstream(file, std::ios::binary) << grown;
             return file;
         },
         {"Export du groupe de comptes termin\u00E9."},
         6000,
         102000},
        // With the chart's family, the transfers' payee and the private
        // account the import makes.
        {"the fixed assets and chart of a 2035 program",
         [](GroupImportRoom&, const fs::path& folder) {
             const fs::path file = folder / "Export 2035.txt";
             std::ofstream(file, std::ios::binary) << ChartOf2035(6000);
             return file;
         },
         {},
         6003,
         102040},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // The sample group made afresh.
        fs::remove_all(examples);
        fs::create_directories(examples);
        const fs::path folder = root / "Downloads";
        fs::remove_all(folder);
        fs::create_directories(folder);
        Held before, after;
        std::vector<std::string> imported, quitting;
        bool quit = false;
        alerts.clear();
        const int code = Run([&] {
            ASSERT_NE(ShowGroupForImport(), nullptr);
            before = HeldNow();
            const fs::path file = road.make(*this, folder);
            ASSERT_FALSE(file.empty());
            ASSERT_TRUE(WaitForEvent([&] { return alerts.size() >= road.making.size(); }));
            ASSERT_EQ(alerts, road.making);
            alerts.clear();
            {
                // Every box the import shows is its answers'.
                ImportAnswering answers(file);
                EXPECT_TRUE(Import(answers));
                DeliverQueuedEvents();
                imported = answers.questions;
                imported.insert(imported.end(), alerts.begin(), alerts.end());
            }
            after = HeldNow();
            alerts.clear();
            quit = ChooseMenuPath({"Fichier", "Quitter"});
            WaitForEvent([] { return gCocoaApplication == nullptr; });
            quitting = alerts;
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(quit);
        EXPECT_EQ(imported, std::vector<std::string>{Refused(road)});
        EXPECT_TRUE(after == before) << after.categories << " categories, " << before.categories << " before";
        EXPECT_EQ(quitting, std::vector<std::string>{});

        Held reopened;
        alerts.clear();
        const int again = Run([&] {
            ASSERT_NE(ShowGroupAgain(), nullptr);
            reopened = HeldNow();
            ASSERT_TRUE(ChooseMenuPath({"Fichier", "Quitter"}));
            WaitForEvent([] { return gCocoaApplication == nullptr; });
        });
        EXPECT_EQ(again, 0);
        EXPECT_EQ(alerts, std::vector<std::string>{});
        EXPECT_TRUE(reopened == before);
    }
}

}  // namespace
