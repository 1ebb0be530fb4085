// Every road that adds names to an account asks the account's room before
// it adds anything, in the running program: "Importer…" of the sample
// account's register with a QIF file, a text file (its columns confirmed)
// or an exchange file, and "Importer…" of the group's accounts list with a
// bank's QIF file, which makes a new account. A file whose payees go past
// the account's room comes in with those payees in their operations'
// labels (an exchange file, whose lists give the account its records, is
// refused); one whose categories go past it, or whose operation holds more
// split lines than an operation can, is refused before anything is added.
// Each is told once, and the account then closes without a word.
// An operation holds 32,767 split lines, not one more; and an account whose
// names an earlier import filled to the last byte opens without a word,
// gives up its views' layouts as it closes, told once, and is saved.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteRoom.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPStringUtils.h"
#include "platform/services/MacResourceStorage.h"
#include "platform/services/MacResources.h"
#include "tests/program/GroupImportSupport.h"

#include <QAction>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Road { kRegisterQif, kRegisterText, kRegisterExchange, kNewAccountQif };
enum class Filling { kPayees, kCategories, kSplitLines };

// Names past an account's room, each of its own (short payees, whose
// records fill the room of its references first), and split lines past an
// operation's.
constexpr std::size_t kNames = 6000;
constexpr std::size_t kSplitLines = 40000;

std::string PayeeName(std::size_t n)
{
    return "T" + std::to_string(10000 + n);
}
std::string CategoryName(std::size_t n)
{
    return "Rubrique " + std::to_string(10000 + n);
}

// One operation of `lines` split lines.
std::string QifSplitFile(std::size_t lines)
{
    std::string qif = "!Type:Bank\r\nD01/07/24\r\nT-" + std::to_string(lines) + ".00\r\nPMagasin\r\n";
    for (std::size_t n = 1; n <= lines; ++n)
        qif += "SCourses\r\n$-1.00\r\n";
    return qif + "^\r\n";
}

std::string QifFile(Filling filling)
{
    if (filling == Filling::kSplitLines)
        return QifSplitFile(kSplitLines);
    std::string qif = "!Type:Bank\r\n";
    for (std::size_t n = 1; n <= kNames; ++n) {
        const bool payees = filling == Filling::kPayees;
        qif += "D01/07/24\r\nT-2.00\r\nP" + (payees ? PayeeName(n) : std::string("Boutique")) + "\r\nL" +
               (payees ? std::string("Courses") : CategoryName(n)) + "\r\n^\r\n";
    }
    return qif;
}

// Mac Roman, the columns named as the operation's properties, a split
// line's record after its operation's.
std::string TextFile(Filling filling)
{
    std::string text = "Date\tTiers\tCat\x8Egorie\tMontant\tNbr de sous-op\x8Erations\r";
    if (filling == Filling::kSplitLines) {
        text +=
            "01/07/2024\tMagasin\tCourses\t-" + std::to_string(kSplitLines) + "\t" + std::to_string(kSplitLines) + "\r";
        for (std::size_t n = 1; n <= kSplitLines; ++n)
            text += "01/07/2024\tMagasin\tCourses\t-1\t0\r";
        return text;
    }
    for (std::size_t n = 1; n <= kNames; ++n) {
        const bool payees = filling == Filling::kPayees;
        text += "01/07/2024\t" + (payees ? PayeeName(n) : std::string("Boutique")) + "\t" +
                (payees ? std::string("Courses") : CategoryName(n)) + "\t-2\t0\r";
    }
    return text;
}

// An account's exchange file as the program writes one (Mac Roman, CR line
// ends), its list of payees or of categories giving each its record, then
// the operations naming them.
std::string ExchangeFile(Filling filling)
{
    std::string xmd =
        "<XMD>\r\t<HEADER>\r\t\t<VERSION>1</VERSION>\r\t\t<CHARSET>MAC</CHARSET>\r"
        "\t\t<CREATOR>ORV3</CREATOR>\r\t\t<CONTENT_TYPE>COMPTE</CONTENT_TYPE>\r"
        "\t\t<CONTENT_VERS>3</CONTENT_VERS>\r\t\t<DATE>01/07/24</DATE>\r\t</HEADER>\r\t<COMPTE>\r"
        "\t\t<NOM>Lot</NOM>\r";
    const auto operation = [](const std::string& data, std::size_t lines) {
        std::string text = "\t\t\t<OPERATION>\r\t\t\t\t<DATA>\r\t\t\t\t\t<Date>01/07/24</Date>\r" + data +
                           "\t\t\t\t</DATA>\r\t\t\t\t<NOTE>\r\t\t\t\t\t<COUNT>0</COUNT>\r\t\t\t\t</NOTE>\r"
                           "\t\t\t\t<SOUSOPS>\r\t\t\t\t\t<COUNT>" +
                           std::to_string(lines) + "</COUNT>\r";
        for (std::size_t n = 1; n <= lines; ++n)
            text +=
                "\t\t\t\t\t<SOUSOP>\r\t\t\t\t\t\t<DATA>\r\t\t\t\t\t\t\t<Montant>-1.00</Montant>\r"
                "\t\t\t\t\t\t</DATA>\r\t\t\t\t\t\t<NOTE>\r\t\t\t\t\t\t\t<COUNT>0</COUNT>\r\t\t\t\t\t\t</NOTE>\r"
                "\t\t\t\t\t</SOUSOP>\r";
        return text + "\t\t\t\t</SOUSOPS>\r\t\t\t</OPERATION>\r";
    };
    std::string operations;
    if (filling == Filling::kSplitLines) {
        operations = "\t\t<OPERATIONS>\r\t\t\t<COUNT>1</COUNT>\r" +
                     operation("\t\t\t\t\t<Montant>-" + std::to_string(kSplitLines) + ".00</Montant>\r", kSplitLines);
    } else {
        const bool payees = filling == Filling::kPayees;
        const std::string list = payees ? "CLFO" : "CATE";
        const std::string nameKey = payees ? "Identifiant" : "Nom";
        const std::string reference = payees ? "Tiers" : "Cat\x8Egorie";
        xmd += "\t\t<" + list + ">\r\t\t\t<COUNT>" + std::to_string(kNames) + "</COUNT>\r";
        operations = "\t\t<OPERATIONS>\r\t\t\t<COUNT>" + std::to_string(kNames) + "</COUNT>\r";
        for (std::size_t n = 1; n <= kNames; ++n) {
            const std::string name = payees ? PayeeName(n) : CategoryName(n);
            xmd += "\t\t\t<RESOURCE>\r\t\t\t\t<ID>" + std::to_string(1000 + n) + "</ID>\r\t\t\t\t<DATA>\r\t\t\t\t\t<" +
                   nameKey + ">" + name + "</" + nameKey + ">\r\t\t\t\t</DATA>\r\t\t\t</RESOURCE>\r";
            operations += operation(
                "\t\t\t\t\t<" + reference + ">" + name + "</" + reference + ">\r\t\t\t\t\t<Montant>-2.00</Montant>\r",
                0);
        }
        xmd += "\t\t</" + list + ">\r";
    }
    return xmd + operations + "\t\t</OPERATIONS>\r\t</COMPTE>\r</XMD>\r";
}

// The most split lines an operation of the account holds.
short MostSplitLines(ORVCompte& compte)
{
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    short most = 0;
    Operation op;
    unsigned int position = 0;
    for (bool more = store.GetFirstOperation(&op, &position); more; more = store.GetNextOperation(&op, &position))
        most = std::max(most, op.sousOpsNbr);
    return most;
}

// The account's operations and records; of the operations of a file of
// names (the only ones of -2), how many name a payee, which payees, and
// how many keep their payee in their labels.
struct Held {
    std::size_t operations = 0;
    std::size_t ofTheFile = 0;
    std::size_t namingAPayee = 0;
    std::size_t payeesNamed = 0;
    std::size_t payeeInLabel = 0;
    short payees = 0;
    short categories = 0;
    short mostSplitLines = 0;
};
Held HeldBy(ORVCompte& compte)
{
    Held held;
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    std::vector<short> named;
    Operation op;
    unsigned int position = 0;
    for (bool more = store.GetFirstOperation(&op, &position); more; more = store.GetNextOperation(&op, &position)) {
        ++held.operations;
        if (op.montant != -2)
            continue;
        ++held.ofTheFile;
        if (op.tiers != 0)
            named.push_back(op.tiers);
        held.payeeInLabel += CPPStringToUtf8(op.libelle).rfind("T1", 0) == 0 ? 1 : 0;
    }
    held.namingAPayee = named.size();
    std::sort(named.begin(), named.end());
    held.payeesNamed = std::size_t(std::unique(named.begin(), named.end()) - named.begin());
    held.payees = compte.GetTiers().GetResourcesCount();
    held.categories = compte.GetCategories().GetResourcesCount();
    held.mostSplitLines = MostSplitLines(compte);
    return held;
}

class ImportRoomProgram : public GroupImportProgramTest {
protected:
    static constexpr const char* kGroupRoom = "Le groupe \u00AB Exemple \u00BB n'a de place que pour ";

    // The sample account's register, chosen in the documents column.
    ORVCompte* ShowRegister(ORVMainWindow& window)
    {
        if (!window.SelectDocumentItem(ORVMainWindow::kFirstMember, false, true))
            return nullptr;
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window.GetCurrentDisplay());
        return display ? &display->ORVCompteList::GetCompte() : nullptr;
    }

    // `bytes` as a file of the downloads named `name`.
    fs::path Downloaded(const std::string& name, const std::string& bytes) const
    {
        const fs::path folder = root / "T\u00E9l\u00E9chargements";
        fs::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }

    // The file the road reads for that filling.
    fs::path FileFor(Road road, Filling filling) const
    {
        switch (road) {
            case Road::kRegisterQif:
            case Road::kNewAccountQif: return Downloaded("Lot.qif", QifFile(filling));
            case Road::kRegisterText: return Downloaded("Lot.txt", TextFile(filling));
            case Road::kRegisterExchange: return Downloaded("Lot.xmd", ExchangeFile(filling));
        }
        return {};
    }

    // What an import by `road` of the file made for `filling` did.
    struct Outcome {
        int code = -1;
        bool panel = false;
        Held before, after;
        std::vector<std::string> told;  // the boxes, the new account's question left out
        // The group's, as the account's check after the import runs out of
        // the group's room, and the payees the group then holds.
        std::vector<std::string> groupTold;
        short groupPayees = 0;
        std::vector<std::string> members;
        bool quit = false;
    };
    Outcome ImportBy(Road road, Filling filling) { return ImportBy(road, FileFor(road, filling)); }
    Outcome ImportBy(Road road, const fs::path& file)
    {
        Outcome outcome;
        alerts.clear();
        // The sample group made afresh.
        fs::remove_all(examples);
        fs::create_directories(examples);
        outcome.code = Run([&] {
            ORVMainWindow* window = ShowGroupForImport();
            ASSERT_NE(window, nullptr);
            const bool newAccount = road == Road::kNewAccountQif;
            ORVCompte* compte = newAccount ? nullptr : ShowRegister(*window);
            ASSERT_TRUE(newAccount || compte);
            if (compte)
                outcome.before = HeldBy(*compte);
            {
                ImportAnswering answers(file);
                outcome.panel = Import(answers);
                DeliverQueuedEvents();
                if (newAccount)
                    compte = OpenMember("Lot");
                if (compte)
                    outcome.after = HeldBy(*compte);
                outcome.groupPayees = ORVUserPreferencesOf(ORVCurrentUserDocument())->GetTiers().GetResourcesCount();
                outcome.members = Members();
                // Whatever the account is left with, the program ends
                // without a word more.
                outcome.quit = ChooseMenuPath({"Fichier", "Quitter"});
                WaitForEvent([] { return gCocoaApplication == nullptr; });
                for (const std::string& box : answers.questions)
                    if (box.rfind("Cr\u00E9er un nouveau compte", 0) != 0)
                        (box.rfind(kGroupRoom, 0) == 0 ? outcome.groupTold : outcome.told).push_back(box);
            }
        });
        for (const std::string& alert : alerts)
            (alert.rfind(kGroupRoom, 0) == 0 ? outcome.groupTold : outcome.told).push_back(alert);
        return outcome;
    }
};

bool Says(const std::vector<std::string>& told, const std::string& start)
{
    return told.size() == 1 && told[0].rfind(start, 0) == 0;
}

const char* const kNamesRefused = "Impossible d'importer ce fichier : ses ";
// Its figures grouped as the locale groups them.
std::string LinesRefused()
{
    return "Impossible d'importer ce fichier : une op\u00E9ration y a " + ORVThousands(40000) +
           " lignes de ventilation";
}
const char* const kPayeesInLabels = "Le compte n'a de place que pour ";

class EveryImportRoad : public ImportRoomProgram, public testing::WithParamInterface<Road> {};

TEST_P(EveryImportRoad, ChecksTheAccountsRoomBeforeItAddsAnything)
{
    const Road road = GetParam();
    const bool labels = road != Road::kRegisterExchange;
    {
        SCOPED_TRACE("payees past the room");
        const Outcome outcome = ImportBy(road, Filling::kPayees);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_TRUE(outcome.panel);
        EXPECT_TRUE(outcome.quit);
        EXPECT_TRUE(Says(outcome.told, labels ? kPayeesInLabels : kNamesRefused))
            << testing::PrintToString(outcome.told);
        // A member's payees reach the group as far as its room goes, told
        // once; a new account's at the group's next opening.
        if (labels && road != Road::kNewAccountQif)
            EXPECT_EQ(outcome.groupTold,
                      (std::vector<std::string>{GroupRoomMessage(std::size_t(outcome.groupPayees),
                                                                 std::size_t(outcome.after.payees), "Courant")}));
        else
            EXPECT_EQ(outcome.groupTold, std::vector<std::string>{});
        if (labels) {
            // Every operation, each naming a payee of its own or keeping it
            // in its label.
            EXPECT_EQ(outcome.after.operations, outcome.before.operations + kNames);
            EXPECT_EQ(outcome.after.ofTheFile, kNames);
            EXPECT_GT(outcome.after.namingAPayee, 1000u);
            EXPECT_GT(outcome.after.payeeInLabel, 0u);
            EXPECT_EQ(outcome.after.payeesNamed, outcome.after.namingAPayee);
            EXPECT_EQ(outcome.after.namingAPayee + outcome.after.payeeInLabel, kNames);
        } else {
            EXPECT_EQ(outcome.after.operations, outcome.before.operations);
            EXPECT_EQ(outcome.after.payees, outcome.before.payees);
        }
    }
    for (const Filling filling : {Filling::kCategories, Filling::kSplitLines}) {
        SCOPED_TRACE(filling == Filling::kCategories ? "categories past the room" : "40,000 split lines");
        const Outcome outcome = ImportBy(road, filling);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_TRUE(outcome.panel);
        EXPECT_TRUE(outcome.quit);
        EXPECT_TRUE(Says(outcome.told, filling == Filling::kCategories ? std::string(kNamesRefused) : LinesRefused()))
            << testing::PrintToString(outcome.told);
        EXPECT_EQ(outcome.groupTold, std::vector<std::string>{});
        // Nothing added; a new account's file brought nothing, and it is no
        // member.
        EXPECT_EQ(outcome.after.operations, outcome.before.operations);
        EXPECT_EQ(outcome.after.payees, outcome.before.payees);
        EXPECT_EQ(outcome.after.categories, outcome.before.categories);
        EXPECT_EQ(outcome.members, std::vector<std::string>{"Courant"});
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, EveryImportRoad,
                         testing::Values(Road::kRegisterQif, Road::kRegisterText, Road::kRegisterExchange,
                                         Road::kNewAccountQif),
                         [](const testing::TestParamInfo<Road>& info) {
                             switch (info.param) {
                                 case Road::kRegisterQif: return "RegisterQif";
                                 case Road::kRegisterText: return "RegisterText";
                                 case Road::kRegisterExchange: return "RegisterExchangeFile";
                                 case Road::kNewAccountQif: return "NewAccountQif";
                             }
                             return "";
                         });

// An operation holds 32,767 split lines: a file of one operation of as many
// comes in whole without a word; one of a line more is refused, told once,
// nothing added.
TEST_F(ImportRoomProgram, AnOperationTakes32767SplitLinesAndNotOneMore)
{
    const Outcome most = ImportBy(Road::kRegisterQif, Downloaded("Lot.qif", QifSplitFile(32767)));
    EXPECT_EQ(most.code, 0);
    EXPECT_TRUE(most.panel);
    EXPECT_EQ(most.told, std::vector<std::string>{});
    EXPECT_EQ(most.after.operations, most.before.operations + 1);
    EXPECT_EQ(most.after.mostSplitLines, 32767);

    const Outcome past = ImportBy(Road::kRegisterQif, Downloaded("Lot.qif", QifSplitFile(32768)));
    EXPECT_EQ(past.code, 0);
    EXPECT_TRUE(past.panel);
    EXPECT_EQ(past.told, std::vector<std::string>{"Impossible d'importer ce fichier : une op\u00E9ration y a " +
                                                  ORVThousands(32768) +
                                                  " lignes de ventilation, une op\u00E9ration en tient au plus " +
                                                  ORVThousands(32767) + "."});
    EXPECT_EQ(past.after.operations, past.before.operations);
    EXPECT_EQ(past.after.mostSplitLines, past.before.mostSplitLines);
}

// An import of earlier days filled the account's names to the last byte,
// leaving no room for what the account writes later: its payees added in
// one bulk change as that import added them, as many as the file's map
// itself still took. Such an account opens with its data whole, the group
// saying only that its own file has room for some of the account's payees;
// as the window leaves it, then as the program ends, the layouts it has no
// room for (the displays' outline, the register's columns and print format)
// are given up, told once; the account is saved, and opens again the same.
TEST_F(ImportRoomProgram, AnAccountPastItsRoomOpensGivesUpItsLayoutsOnceAndIsSaved)
{
    const auto fill = [](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
        ORVCompte* compte = ORVCompteOf(&made);
        auto* file =
            compte ? dynamic_cast<MacResourceStorage*>(&ORVCompteStoreOf(*compte).GetResourceStorage()) : nullptr;
        if (!file)
            return false;
        CPResourceSet& payees = compte->GetTiers();
        const auto fits = [&](std::size_t count) {
            ResourceAddition addition{payees.GetType(), count, 0, count * sizeof(UserTiers)};
            for (std::size_t n = 1; n <= count; ++n)
                addition.nameBytes += 1 + PayeeName(n).size();
            return ResourcesFit(file->GetResRefnum(), std::span<const ResourceAddition>(&addition, 1));
        };
        std::size_t low = 0, high = kNames;
        while (low < high) {
            const std::size_t middle = low + (high - low + 1) / 2;
            (fits(middle) ? low : high) = fits(middle) ? middle : middle - 1;
        }
        ORVInCompteBulk(*compte, [&] {
            for (std::size_t n = 1; n <= low; ++n) {
                unsigned char name[256];
                UserTiers tiers;
                payees.AddResource(payees.GetUniqueID(), CPUtf8ToPString(PayeeName(n), name), &tiers, sizeof tiers,
                                   nullptr);
            }
        });
        return low > 5000;
    };
    std::vector<std::string> opening;
    short payees = 0, groupPayees = 0;
    bool past = false, quit = false;
    alerts.clear();
    const int code = Run([&] {
        InstallImportRows();
        ORVRegisterCompteDisplays(registry);
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        opening = alerts;
        ORVCompte* compte = OpenMember("Courant");
        ASSERT_NE(compte, nullptr);
        payees = compte->GetTiers().GetResourcesCount();
        groupPayees = ORVUserPreferencesOf(ORVCurrentUserDocument())->GetTiers().GetResourcesCount();
        // Shown, its register's records no longer fit.
        EXPECT_NE(dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()), nullptr);
        past = !ORVCompteRoomFits(ORVCompteStoreOf(*compte), {});
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true));
        DeliverQueuedEvents();
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true));
        DeliverQueuedEvents();
        quit = ChooseMenuPath({"Fichier", "Quitter"});
        WaitForEvent([] { return gCocoaApplication == nullptr; });
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(quit);
    EXPECT_TRUE(past);
    const std::string groupRoom = GroupRoomMessage(std::size_t(groupPayees), std::size_t(payees), "Courant");
    EXPECT_EQ(opening, std::vector<std::string>{groupRoom});
    EXPECT_GT(payees, 5000);
    const std::vector<std::string> kGivenUp{
        "La pr\u00E9sentation des listes du compte \u00AB Courant \u00BB n'a pas pu \u00EAtre enregistr\u00E9e : sa "
        "liste de noms (64 Ko) est pleine. Supprimez des tiers ou des cat\u00E9gories pour lui rendre de la place."};
    EXPECT_EQ(alerts, (std::vector<std::string>{groupRoom, kGivenUp[0]}));

    short again = 0;
    alerts.clear();
    const int second = Run([&] {
        ORVMainWindow* window = ShowGroupAgain();
        ASSERT_NE(window, nullptr);
        opening = alerts;
        ORVCompte* compte = ShowRegister(*window);
        ASSERT_NE(compte, nullptr);
        again = compte->GetTiers().GetResourcesCount();
        ASSERT_TRUE(ChooseMenuPath({"Fichier", "Quitter"}));
        WaitForEvent([] { return gCocoaApplication == nullptr; });
    });
    EXPECT_EQ(second, 0);
    EXPECT_EQ(opening, std::vector<std::string>{});
    EXPECT_EQ(again, payees);
    EXPECT_EQ(alerts, kGivenUp);
}

}  // namespace
