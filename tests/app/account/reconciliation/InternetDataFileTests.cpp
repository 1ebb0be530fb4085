// The downloaded-data file: what reading keeps of each record, and what a
// rewrite gives back, byte for byte.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>
#include <functional>

#include "app/account/reconciliation/ORVInternetDataFile.h"
#include "app/account/reconciliation/ORVInternetDataItem.h"
#include "app/account/reconciliation/ORVShortCopy.h"
#include "tests/app/account/reconciliation/ReconciliationTestSupport.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPStream.h"
#include "system/LocaleFormat.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/system/FaultyFileAccess.h"

namespace {

using InternetDataFileTest = ReconciliationTest;

// Every kind of record the file holds, lines read with and without markers.
const std::string kFile =
    "SOLD\t01/06/24\t1234,5\r"
    "OPER\t02/06/24\tCB SHOP\t-12,5\t\t\r"
    "OPER\t03/06/24\t(A)\t-7\t\tsecond\r\n"
    "OPER\t03/06/24\tFIN)\t-8\t\t\r"
    "XXXX\ta\r"
    "ZZZZ\ta\tb\tc\td\te\tf\tg\r"
    "REPO\t04/06/24\tVIREMENT\t100\t\t\r"
    "BCCE\t05/06/24\t{ACHAT}\t-3\t[4970]\t\r"
    "OPER\t06/06/24\tCHEQUE 1234567\t-50\t\t\r";

TEST_F(InternetDataFileTest, ReadingKeepsTheLinesTheirFlagsAndTheBalance)
{
    WriteData(kFile);
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(DataFile()));
    const std::vector<ORVInternetDataItem> lines = AllLines();
    ASSERT_EQ(lines.size(), 6u);
    std::vector<std::string> labels;
    for (const auto& line : lines)
        labels.push_back(Text(line.label));
    EXPECT_EQ(labels, (std::vector<std::string>{"CB SHOP", "A", "FIN)", "VIREMENT", "ACHAT", "CHEQUE 1234567"}));
    EXPECT_TRUE(lines[1].forgotten);
    EXPECT_EQ(Text(lines[1].label2), "second");
    EXPECT_FALSE(lines[2].forgotten);
    EXPECT_EQ(lines[3].kind, kORVInternetLineKind);
    EXPECT_EQ(lines[3].amount, 100);
    EXPECT_EQ(lines[4].kind, kORVInternetCardKind);
    EXPECT_TRUE(lines[4].added);
    EXPECT_TRUE(lines[4].marked);
    EXPECT_FALSE(lines[4].deleted);
    EXPECT_EQ(Text(lines[4].number), "4970");
    EXPECT_EQ(Text(lines[5].number), "1234567");  // taken from the label
    EXPECT_EQ(lines[0].id, 21);                   // where its record starts
    ORVCompteInternetPrefs prefs;
    compte->GetPrefs(&prefs);
    EXPECT_EQ(prefs.solde, 1234.5);
    EXPECT_EQ(prefs.date, CPGetDate(1, 6, 2024));
}

TEST_F(InternetDataFileTest, ReadLinesGoByDateThenInFileOrder)
{
    WriteData(
        "OPER\t05/06/24\tE1\t-1\t\t\rOPER\t02/06/24\tB1\t-1\t\t\rOPER\t05/06/24\tE2\t-1\t\t\r"
        "OPER\t01/06/24\tA1\t-1\t\t\rOPER\t02/06/24\tB2\t-1\t\t\rOPER\t05/06/24\tE3\t-1\t\t\r");
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(DataFile()));
    std::vector<std::string> labels;
    for (const auto& line : AllLines())
        labels.push_back(Text(line.label));
    EXPECT_EQ(labels, (std::vector<std::string>{"A1", "B1", "B2", "E1", "E2", "E3"}));
}

// Lines handed on by a move (a load's reading to the module) stay where they
// stand, records and texts, and the lines moved from are left empty.
TEST(InternetLines, AMoveTakesTheLinesWhereTheyStand)
{
    ORVInternetDataReading reading;
    for (std::int32_t id = 1; id <= 300; ++id)
        ORVAddInternetLine(id, false, CPDate(id) * 86400, -id - 0.5, "L" + std::to_string(id), std::to_string(id), "",
                           0, reading.lines);
    const auto check = [](const ORVInternetLines& lines, const void* records, const unsigned char* label) {
        ASSERT_EQ(lines.GetNumItems(), 300u);
        EXPECT_EQ(&lines.PackedAt(1), records);
        EXPECT_EQ(lines.Text(lines.PackedAt(1).label), label);
        const ORVInternetDataItem last = lines.GetLine(300);
        EXPECT_EQ(last.amount, -300.5);
        EXPECT_EQ(Text(last.label), "L300");
        EXPECT_EQ(Text(last.number), "300");
    };
    const void* records = &reading.lines.PackedAt(1);
    const unsigned char* label = reading.lines.Text(reading.lines.PackedAt(1).label);
    ORVInternetDataReading moved(std::move(reading));
    check(moved.lines, records, label);
    EXPECT_EQ(reading.lines.GetNumItems(), 0u);
    ORVInternetDataReading assigned;
    assigned = std::move(moved);
    check(assigned.lines, records, label);
    EXPECT_EQ(moved.lines.GetNumItems(), 0u);
    // The lines moved from take lines again, over texts of their own.
    ORVAddInternetLine(1, false, 86400, -1, "NEW", "", "", 0, reading.lines);
    EXPECT_EQ(Text(reading.lines.GetLine(1).label), "NEW");
    EXPECT_EQ(Text(assigned.lines.GetLine(1).label), "L1");
}

// Lines added over the texts of the held lines (as a load's lines may be)
// join them in date order with their texts where they were written: the
// join copies no text, the held lines and an array over their texts (the
// shown lines) read theirs as before, and the lines the array had go.
TEST(InternetLines, LinesAddedOverTheHeldTextsJoinThemWithoutATextCopied)
{
    const auto dateOf = [](std::int32_t id) { return CPDate(3'600'000'000u + id % 37 * 86400); };
    std::vector<ORVInternetDataItem> expected;
    ORVInternetLines held;
    for (std::int32_t id = 1; id <= 200; ++id)
        ORVAddInternetLine(id, false, dateOf(id), -id - 0.5, "H" + std::to_string(id), std::to_string(id), "", 0,
                           held);
    held.StableSortByDate();
    for (unsigned int index = 1; index <= held.GetNumItems(); ++index)
        expected.push_back(held.GetLine(index));
    const ORVInternetLines shown = held;
    ORVInternetLines added;
    ORVAddInternetLine(999, false, dateOf(1), -1, "GONE", "", "", 0, added);
    added.ShareTextsOf(held);
    EXPECT_EQ(added.GetNumItems(), 0u);
    added.Reserve(300, 300 * 16);
    for (std::int32_t id = 1001; id <= 1300; ++id)
        ORVAddInternetLine(id, id % 3 == 0, dateOf(id * 7), -id - 0.25, "A" + std::to_string(id),
                           id % 4 == 0 ? std::string() : std::to_string(id * 3), "", 0, added);
    for (unsigned int index = 1; index <= added.GetNumItems(); ++index)
        expected.push_back(added.GetLine(index));
    std::stable_sort(expected.begin(), expected.end(),
                     [](const ORVInternetDataItem& a, const ORVInternetDataItem& b) { return a.date < b.date; });
    const std::size_t textBytes = held.TextBytes();
    const unsigned char* texts = held.Text(0);
    held.AppendLinesByDate(std::move(added));
    EXPECT_EQ(held.TextBytes(), textBytes);
    EXPECT_EQ(held.Text(0), texts);
    ASSERT_EQ(held.GetNumItems(), expected.size());
    const auto fields = [](const ORVInternetDataItem& line) {
        return std::make_tuple(line.id, line.kind, line.date, line.amount, line.forgotten, Text(line.number),
                               Text(line.label), Text(line.label2));
    };
    for (unsigned int index = 1; index <= held.GetNumItems(); ++index)
        ASSERT_EQ(fields(held.GetLine(index)), fields(expected[index - 1])) << "line " << index;
    ASSERT_EQ(shown.GetNumItems(), 200u);
    for (unsigned int index = 1; index <= shown.GetNumItems(); ++index) {
        const ORVInternetDataItem line = shown.GetLine(index);
        ASSERT_EQ(Text(line.label), "H" + std::to_string(line.id)) << "line " << index;
        ASSERT_EQ(Text(line.number), std::to_string(line.id)) << "line " << index;
    }
}

// A line added with its texts holds them cut as texts added one by one are
// (a label or a second label to 128 bytes, a number to 20, an empty text at
// offset 0), however often the records and the texts grew meanwhile.
TEST(InternetLines, ALineAddedWithItsTextsReadsAsItsTextsAddedOneByOne)
{
    const std::size_t lengths[] = {0, 1, 19, 20, 21, 127, 128, 129, 255, 300};
    const auto text = [](std::size_t length, char first) {
        std::string made(length, 'x');
        for (std::size_t n = 0; n < length; ++n)
            made[n] = static_cast<char>(first + n % 23);
        return made;
    };
    ORVInternetLines together;
    ORVInternetLines oneByOne;
    constexpr std::int32_t kLines = 1000;
    for (std::int32_t id = 1; id <= kLines; ++id) {
        ORVInternetLines::Packed line;
        line.id = id;
        line.date = CPDate(id) * 86400;
        line.amount = -id - 0.25;
        line.kind = id % 3 == 0 ? kORVInternetCardKind : kORVInternetLineKind;
        line.flags = static_cast<std::uint8_t>(id % 16);
        const std::string label = text(lengths[id % 10], 'A');
        const std::string label2 = text(lengths[id / 10 % 10], 'a');
        const std::string number = text(lengths[id / 100 % 10], '0');
        together.AddLine(line, label, label2, number);
        line.label = oneByOne.AddText(label, kORVInternetLabelMax);
        line.label2 = oneByOne.AddText(label2, kORVInternetLabelMax);
        line.number = oneByOne.AddText(number, kORVInternetNumberMax);
        oneByOne.AddPacked(line);
    }
    ASSERT_EQ(together.GetNumItems(), static_cast<unsigned int>(kLines));
    for (unsigned int index = 1; index <= static_cast<unsigned int>(kLines); ++index) {
        const ORVInternetDataItem got = together.GetLine(index);
        const ORVInternetDataItem wanted = oneByOne.GetLine(index);
        const auto fields = [](const ORVInternetDataItem& line) {
            return std::make_tuple(line.deleted, line.marked, line.forgotten, line.added, line.id, line.kind, line.date,
                                   line.amount, Text(line.number), Text(line.label), Text(line.label2));
        };
        ASSERT_EQ(fields(got), fields(wanted)) << "line " << index;
        // In place too, where the sorts read them: the empty texts at
        // offset 0, as AddText leaves them.
        const ORVInternetLines::Packed& packed = together.PackedAt(index);
        const ORVInternetLines::Packed& each = oneByOne.PackedAt(index);
        const auto inPlace = [](const ORVInternetLines& lines, std::uint32_t offset) {
            return std::make_pair(offset == 0, Text(lines.Text(offset)));
        };
        EXPECT_EQ(inPlace(together, packed.label), inPlace(oneByOne, each.label)) << "line " << index;
        EXPECT_EQ(inPlace(together, packed.label2), inPlace(oneByOne, each.label2)) << "line " << index;
        ASSERT_EQ(inPlace(together, packed.number), inPlace(oneByOne, each.number)) << "line " << index;
    }
    // Line 999: texts of 300 bytes, each cut.
    const ORVInternetDataItem cut = together.GetLine(kLines - 1);
    EXPECT_EQ(cut.amount, -(kLines - 1) - 0.25);
    EXPECT_EQ(Text(cut.number), text(20, '0'));
    EXPECT_EQ(Text(cut.label2), text(128, 'a'));
    EXPECT_EQ(Text(together.GetLine(9).label), text(128, 'A'));
}

// The sort of the held and shown lines gives what a stable sort gives, in
// order, reversed, or shuffled with many ties.
TEST(InternetLinesSort, TiesKeepTheirOrderWhateverTheStart)
{
    const auto byDate = [](const ORVInternetDataItem& a, const ORVInternetDataItem& b) { return a.date < b.date; };
    const auto make = [](std::size_t count, const std::function<CPDate(std::size_t)>& date) {
        std::vector<ORVInternetDataItem> lines(count);
        for (std::size_t n = 0; n < count; ++n) {
            lines[n].id = static_cast<std::int32_t>(n);
            lines[n].date = date(n);
            lines[n].amount = -double(n);
        }
        return lines;
    };
    std::uint32_t seed = 12345;
    const struct {
        const char* name;
        std::vector<ORVInternetDataItem> lines;
    } cases[] = {
        {"empty", {}},
        {"in order", make(500, [](std::size_t n) { return CPDate(n / 7); })},
        {"reversed", make(500, [](std::size_t n) { return CPDate(1000 - n / 3); })},
        {"shuffled with ties", make(3000, [&](std::size_t) { return CPDate((seed = seed * 1103515245u + 12345u) >> 27); })},
        // Lines held in order, then a load's lines, the dates of both tied.
        {"in order then shuffled", make(3000, [&](std::size_t n) {
             return n < 1000 ? CPDate(n / 40) : CPDate((seed = seed * 1103515245u + 12345u) >> 27);
         })},
        // Days at one time of day, shuffled with ties.
        {"shuffled days", make(3000, [&](std::size_t) {
             return CPDate(3'600'000'000u + ((seed = seed * 1103515245u + 12345u) >> 22) * 86400 + 3600);
         })},
        // Dates that differ in each of their bytes, with ties.
        {"in order then shuffled over every byte", make(3000, [&](std::size_t n) {
             return n < 500 ? CPDate(n << 20) : CPDate((seed = seed * 1103515245u + 12345u) & 0xF0F0F0F0u);
         })},
    };
    for (const auto& c : cases) {
        std::vector<ORVInternetDataItem> expected = c.lines;
        std::stable_sort(expected.begin(), expected.end(), byDate);
        for (const bool byDateAlone : {false, true}) {
            ORVInternetLines sorted;
            sorted.LoadItems(static_cast<unsigned int>(c.lines.size()), c.lines.data());
            if (byDateAlone)
                sorted.StableSortByDate();
            else
                sorted.StableSort([](const ORVInternetLines::Packed& a, const ORVInternetLines::Packed& b) {
                    return a.date < b.date;
                });
            ASSERT_EQ(sorted.GetNumItems(), expected.size()) << c.name;
            for (std::size_t n = 0; n < expected.size(); ++n) {
                const ORVInternetDataItem line = sorted.GetLine(static_cast<unsigned int>(n + 1));
                ASSERT_EQ(line.id, expected[n].id) << c.name << " at " << n << (byDateAlone ? " by date" : "");
                ASSERT_EQ(line.amount, expected[n].amount) << c.name << " at " << n;
                ASSERT_EQ(line.date, expected[n].date) << c.name << " at " << n;
            }
        }
    }
}

// Lines joined in date order (a load's lines after those held) are the
// lines joined, then sorted: ties keep the held lines first, each line its
// own texts, whether the two share their texts or not, whether the added
// lines are copied in or given up.
TEST(InternetLinesSort, LinesJoinedByDateAreTheJoinSorted)
{
    std::uint32_t seed = 4321;
    const auto random = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    const auto make = [](std::size_t count, std::int32_t firstId, const std::function<CPDate(std::size_t)>& date) {
        std::vector<ORVInternetDataItem> lines(count);
        for (std::size_t n = 0; n < count; ++n) {
            ORVInternetDataItem& line = lines[n];
            line.id = firstId + static_cast<std::int32_t>(n);
            line.date = date(n);
            line.amount = -double(line.id) - 0.25;
            line.marked = n % 3 == 0;
            CPSetPascalBytes(line.label, "L" + std::to_string(line.id), kORVInternetLabelMax);
            if (n % 4 != 0)
                CPSetPascalBytes(line.number, std::to_string(line.id * 7), kORVInternetNumberMax);
        }
        return lines;
    };
    const auto inOrder = [](std::size_t n) { return CPDate(n / 5 * 3); };
    const auto shuffled = [&](std::size_t) { return CPDate(random() % 200); };
    const struct {
        const char* name;
        std::vector<ORVInternetDataItem> held, added;
    } cases[] = {
        {"held in order, added shuffled", make(700, 0, inOrder), make(2000, 5000, shuffled)},
        {"held in order, added in order", make(300, 0, inOrder), make(300, 5000, inOrder)},
        {"added all before", make(300, 0, [](std::size_t n) { return CPDate(1000 + n); }), make(50, 5000, shuffled)},
        {"added all after", make(300, 0, inOrder), make(50, 5000, [](std::size_t n) { return CPDate(900 - n); })},
        {"dates over every byte", make(400, 0, [](std::size_t n) { return CPDate(n << 22); }),
         make(1500, 5000, [&](std::size_t) { return CPDate(random() << 8 & 0xF0F0F0F0u); })},
        // Days at noon, as statements date their lines, over two years; and
        // one line a second off its day.
        {"days", make(500, 0, [](std::size_t n) { return CPDate(3'600'000'000u + n / 3 * 86400 + 43200); }),
         make(3000, 5000, [&](std::size_t) { return CPDate(3'600'000'000u + random() % 730 * 86400 + 43200); })},
        {"days but one", make(500, 0, [](std::size_t n) { return CPDate(3'600'000'000u + n / 3 * 86400); }),
         make(3000, 5000, [&](std::size_t n) { return CPDate(3'600'000'000u + random() % 730 * 86400 + (n == 7)); })},
        // Added lines on their days among held lines at any hour: before,
        // within and after their days, some on the very date of one.
        {"days among held hours", make(2000, 0, [](std::size_t n) { return CPDate(3'600'000'000u + n * 1000); }),
         make(2000, 5000, [&](std::size_t) { return CPDate(3'600'000'000u + 86400 + random() % 40 * 86400); })},
        {"days after every held line", make(400, 0, inOrder),
         make(1000, 5000, [&](std::size_t) { return CPDate(3'600'000'000u + random() % 90 * 86400 + 3600); })},
        {"days before every held line",
         make(400, 0, [](std::size_t n) { return CPDate(3'700'000'000u + n); }),
         make(1000, 5000, [&](std::size_t) { return CPDate(3'600'000'000u + random() % 90 * 86400); })},
        {"held out of order", make(300, 0, shuffled), make(300, 5000, shuffled)},
        {"nothing held", {}, make(300, 5000, shuffled)},
        {"nothing added", make(300, 0, inOrder), {}},
    };
    const auto byDate = [](const ORVInternetDataItem& a, const ORVInternetDataItem& b) { return a.date < b.date; };
    for (const auto& c : cases) {
        std::vector<ORVInternetDataItem> expected = c.held;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        std::stable_sort(expected.begin(), expected.end(), byDate);
        // The added lines copied in, or given up: with room left after
        // their texts, the held texts join them there.
        enum Join { kCopied, kMoved, kMovedWithRoom };
        for (const bool sharedTexts : {false, true})
        for (const Join join : {kCopied, kMoved, kMovedWithRoom}) {
            ORVInternetLines held;
            held.LoadItems(static_cast<unsigned int>(c.held.size()), c.held.data());
            // An array over the held texts, as the shown lines are.
            const ORVInternetLines before = held;
            ORVInternetLines added;
            if (sharedTexts) {
                added = held;
                while (added.GetNumItems() != 0)
                    added.DeleteItem(1);
            }
            if (join == kMovedWithRoom)
                added.Reserve(0, 1 << 16);
            for (const ORVInternetDataItem& line : c.added)
                added.AddItem(line);
            const std::string name = std::string(c.name) + (sharedTexts ? ", texts shared" : "") +
                                     (join == kCopied ? "" : join == kMoved ? ", moved" : ", moved with room");
            if (join == kCopied) {
                held.AppendLinesByDate(added);
            } else {
                held.AppendLinesByDate(std::move(added));
                EXPECT_EQ(added.GetNumItems(), 0u) << name;
            }
            ASSERT_EQ(before.GetNumItems(), c.held.size()) << name;
            for (std::size_t n = 0; n < c.held.size(); ++n) {
                const ORVInternetDataItem line = before.GetLine(static_cast<unsigned int>(n + 1));
                ASSERT_EQ(CPPascalBytes(line.label), CPPascalBytes(c.held[n].label)) << name << " at " << n;
                ASSERT_EQ(CPPascalBytes(line.number), CPPascalBytes(c.held[n].number)) << name << " at " << n;
            }
            ASSERT_EQ(held.GetNumItems(), expected.size()) << name;
            for (std::size_t n = 0; n < expected.size(); ++n) {
                const ORVInternetDataItem line = held.GetLine(static_cast<unsigned int>(n + 1));
                ASSERT_EQ(line.id, expected[n].id) << name << " at " << n;
                ASSERT_EQ(line.date, expected[n].date) << name << " at " << n;
                ASSERT_EQ(line.amount, expected[n].amount) << name << " at " << n;
                ASSERT_EQ(line.marked, expected[n].marked) << name << " at " << n;
                ASSERT_EQ(CPPascalBytes(line.label), CPPascalBytes(expected[n].label)) << name << " at " << n;
                ASSERT_EQ(CPPascalBytes(line.number), CPPascalBytes(expected[n].number)) << name << " at " << n;
            }
        }
    }
}

TEST_F(InternetDataFileTest, AnUnchangedRewriteDropsBalancesAndDeletedLinesAndWritesTheGroupsDecimals)
{
    struct Case {
        short decimals;  // 0: no group open
        std::string amounts[6];
    };
    for (const Case& c : {Case{3, {"-12,500", "-7,000", "-8,000", "100,000", "-3,000", "-50,000"}},
                          Case{0, {"-12,50", "-7,00", "-8,00", "100,00", "-3,00", "-50,00"}}}) {
        WriteData(kFile);
        group->SetDecimals(c.decimals);
        gUserPrefs = c.decimals ? &group->AsUserDocument() : nullptr;
        RecordingCompteTel& tel = MakeModule();
        ASSERT_TRUE(tel.ReadData(DataFile()));
        // The statement line "FIN)" is forgotten, "VIREMENT" deleted.
        ORVInternetDataItem line;
        tel.GetAllLines().GetArrayItem(3, &line);
        line.forgotten = true;
        tel.GetAllLines().SetArrayItem(3, line);
        tel.GetAllLines().GetArrayItem(4, &line);
        line.deleted = true;
        tel.GetAllLines().SetArrayItem(4, line);
        ASSERT_TRUE(tel.SaveData(DataFile()));
        EXPECT_EQ(ReadBack(), "OPER\t02/06/24\tCB SHOP\t" + c.amounts[0] +
                                  "\t\t\r"
                                  "OPER\t03/06/24\t(A)\t" +
                                  c.amounts[1] +
                                  "\t\tsecond\r"
                                  "OPER\t03/06/24\t(FIN))\t" +
                                  c.amounts[2] +
                                  "\t\t\r"
                                  "XXXX\ta\r"
                                  "ZZZZ\ta\tb\tc\td\te\tf\tg\r"
                                  "ECCB\t05/06/24\t{ACHAT}\t" +
                                  c.amounts[4] +
                                  "\t[4970]\t\r"
                                  "OPER\t06/06/24\tCHEQUE 1234567\t" +
                                  c.amounts[5] + "\t\t\r")
            << "decimals " << c.decimals;

        // Read back, the forgotten label is the label as it was.
        ASSERT_TRUE(tel.ReadData(DataFile()));
        tel.GetAllLines().GetArrayItem(3, &line);
        EXPECT_EQ(Text(line.label), "FIN)");
        EXPECT_TRUE(line.forgotten);
        module.reset();
        gUserPrefs = &group->AsUserDocument();
    }
}

// A reading given the decimals tells whether a rewrite of the lines read
// gives the bytes again, record by record: only then may a save skip the
// file.
TEST_F(InternetDataFileTest, AReadingTellsWhetherTheBytesAreTheirOwnRewrite)
{
    const CPDate now = CPGetDate(15, 6, 2024);
    const struct {
        const char* what;
        std::string bytes;
        bool asRewritten;
    } cases[] = {
        {"nothing", "", true},
        {"lines and cards as written", "OPER\t02/06/24\tCB\t-12,50\t\t\rOPER\t02/06/24\t(A)\t0,05\t12\tsecond\r"
                                       "ECCB\t05/06/24\t{ACHAT}\t-3,00\t[4970]\t\rECCB\t05/06/24\t(B)\t0,00\t4970\t\r", true},
        {"records of other tags", "XXXX\ta\rSOLD\tpas une date\t1\rOPER\tcourt\r", true},
        {"a last record without its line end", "OPER\t02/06/24\tCB\t-12,50\t\t", true},
        {"more digits than read exactly", "OPER\t02/06/24\tCB\t-1234567890123,25\t\t\r", true},
        {"an amount with one decimal", "OPER\t02/06/24\tCB\t-12,5\t\t\r", false},
        {"an amount with the other sign", "OPER\t02/06/24\tCB\t-12.50\t\t\r", false},
        {"a leading zero", "OPER\t02/06/24\tCB\t012,50\t\t\r", false},
        {"a sign before zero", "OPER\t02/06/24\tCB\t-0,00\t\t\r", false},
        {"a plus sign", "OPER\t02/06/24\tCB\t+1,00\t\t\r", false},
        {"a CR LF", "OPER\t02/06/24\tCB\t-12,50\t\t\r\n", false},
        {"a LF", "XXXX\ta\n", false},
        {"a tag backwards", "REPO\t02/06/24\tCB\t-12,50\t\t\r", false},
        {"a balance", "SOLD\t01/06/24\t12,50\r", false},
        {"a balance backwards", "DLOS\t01/06/24\t12,50\r", false},
        {"a marked card line long gone", "ECCB\t01/01/24\tX\t-3,00\t[4970]\t\r", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ORVInternetDataReading plain = ORVReadInternetData(c.bytes, now);
        const ORVInternetDataReading told = ORVReadInternetData(c.bytes, now, 2);
        EXPECT_EQ(told.asRewritten, c.asRewritten);
        EXPECT_EQ(told.lines.GetNumItems(), plain.lines.GetNumItems());
        // What a rewrite with the lines read gives.
        const auto lookup = [&](std::int32_t id) -> const ORVInternetDataItem* {
            static ORVInternetDataItem held;
            for (unsigned int index = 1; index <= plain.lines.GetNumItems(); ++index)
                if (plain.lines.PackedAt(index).id == id)
                    return &(held = plain.lines.GetLine(index));
            return nullptr;
        };
        EXPECT_EQ(ORVRewriteInternetData(c.bytes, lookup, 2) == c.bytes, c.asRewritten);
    }
}

// A save moves the records after a changed one: the lines held follow
// their records, so the next save (the module saves again as it goes)
// gives each record its own line's flags, a deleted line whose record went
// takes no other record with it, and a line waiting to be dropped is still
// the one dropped at the next reading.
TEST_F(InternetDataFileTest, ASaveAfterASaveThatMovedRecordsKeepsEachLineItsOwnFlags)
{
    WriteData("OPER\t01/06/24\tA\t-1,00\t\t\rOPER\t02/06/24\tB\t-2,00\t\t\rECCB\t03/06/24\tC\t-3,00\t4970\t\r");
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(DataFile()));
    ORVInternetDataItem line;
    tel.GetAllLines().GetArrayItem(1, &line);
    line.deleted = true;
    tel.GetAllLines().SetArrayItem(1, line);
    tel.GetAllLines().GetArrayItem(3, &line);
    int queued = line.id;
    tel.GetIdsToDrop().AddItem(queued);
    ASSERT_TRUE(tel.SaveData(DataFile()));
    // B now starts where A did.
    EXPECT_EQ(ReadBack(), "OPER\t02/06/24\tB\t-2,00\t\t\rECCB\t03/06/24\tC\t-3,00\t4970\t\r");
    ASSERT_TRUE(tel.SaveData(DataFile()));
    EXPECT_EQ(ReadBack(), "OPER\t02/06/24\tB\t-2,00\t\t\rECCB\t03/06/24\tC\t-3,00\t4970\t\r");
    EXPECT_EQ(tel.ForgetData(2, true), 2u);
    ASSERT_TRUE(tel.SaveData(DataFile()));
    ASSERT_TRUE(tel.SaveData(DataFile()));
    EXPECT_EQ(ReadBack(), "OPER\t02/06/24\t(B)\t-2,00\t\t\rECCB\t03/06/24\tC\t-3,00\t4970\t\r");
    // C was waiting to be dropped: the next reading drops it.
    ASSERT_TRUE(tel.ReadData(DataFile()));
    ASSERT_EQ(AllLines().size(), 2u);
    EXPECT_EQ(Text(AllLines()[0].label), "B");
    EXPECT_TRUE(AllLines()[0].forgotten);
    EXPECT_EQ(Text(AllLines()[1].label), "C");
    EXPECT_TRUE(AllLines()[1].deleted);
}

TEST_F(InternetDataFileTest, AMarkedCardLineGoesOnceItIsSixtyDaysOld)
{
    // Today is 15 June 2024.
    struct Case {
        CPDate date;
        bool deleted;
    };
    for (const Case& c :
         {Case{CPGetDate(15, 6, 2024) - 61 * 86400, true}, Case{CPGetDate(15, 6, 2024) - 59 * 86400, false}}) {
        unsigned char date[256];
        CPDateToStr(c.date, date);
        const std::string record = "ECCB\t" + Text(date) + "\tACHAT\t-3,00\t[4970]\t\r";
        WriteData(record);
        RecordingCompteTel& tel = MakeModule();
        ASSERT_TRUE(tel.ReadData(DataFile()));
        ASSERT_EQ(AllLines().size(), 1u);
        EXPECT_TRUE(AllLines()[0].marked);
        EXPECT_EQ(AllLines()[0].deleted, c.deleted);
        ASSERT_TRUE(tel.SaveData(DataFile()));
        EXPECT_EQ(ReadBack(), c.deleted ? "" : record);
        module.reset();
    }
}

TEST_F(InternetDataFileTest, AnIllFormedRecordHidesNoLaterLineAndKeepsItsMarks)
{
    const std::string illFormed = "OPER\t07/06/24\tCOUPE\t-1\r";  // a field short
    const std::string badAmount = "OPER\t07/06/24\tMONTANT\tdouze\t\t\r";
    WriteData("OPER\t02/06/24\tAVANT\t-1,00\t\t\r" + illFormed + badAmount + "OPER\t08/06/24\tAPRES\t-2,00\t\t\r");
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(DataFile()));
    ASSERT_EQ(AllLines().size(), 2u);
    EXPECT_EQ(Text(AllLines()[1].label), "APRES");
    ORVInternetDataItem line;
    tel.GetAllLines().GetArrayItem(2, &line);
    line.forgotten = true;
    tel.GetAllLines().SetArrayItem(2, line);
    ASSERT_TRUE(tel.SaveData(DataFile()));
    EXPECT_EQ(ReadBack(),
              "OPER\t02/06/24\tAVANT\t-1,00\t\t\r" + illFormed + badAmount + "OPER\t08/06/24\t(APRES)\t-2,00\t\t\r");
}

TEST_F(InternetDataFileTest, LinesToDropWaitWhileTheLastRecordIsCutShort)
{
    const std::string first = "ECCB\t02/06/24\tACHAT\t-1,00\t4970\t\r";
    const std::string cut = "ECCB\t03/06/24\tACHAT 2\t-2,00\t4970\t";
    RecordingCompteTel& tel = MakeModule();
    tel.GetIdsToDrop().AddItem(0);
    WriteData(first + cut);
    ASSERT_TRUE(tel.ReadData(DataFile()));
    ASSERT_EQ(AllLines().size(), 1u);  // the cut record is not read
    EXPECT_FALSE(AllLines()[0].deleted);
    EXPECT_EQ(tel.GetIdsToDrop().GetNumItems(), 1u);
    ASSERT_TRUE(tel.SaveData(DataFile()));
    EXPECT_EQ(ReadBack(), first + cut);  // nor changed

    WriteData(first);
    ASSERT_TRUE(tel.ReadData(DataFile()));
    EXPECT_TRUE(AllLines()[0].deleted);
    EXPECT_EQ(tel.GetIdsToDrop().GetNumItems(), 0u);
}

TEST_F(InternetDataFileTest, ALineIsMadeOfItsRecordsFieldsWhateverTheTag)
{
    // Lines of two dates keep the order of their records within one date.
    WriteData(
        "OPER\t09/06/24\tL1\t-1\t\t\r"
        "REPO\t02/06/24\tL2\t-2\t\t\r"
        "ECCB\t09/06/24\tL3\t-3\t\t\r"
        "BCCE\t02/06/24\tL4\t-4\t\t\r");
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(DataFile()));
    std::vector<std::string> labels;
    for (const auto& line : AllLines())
        labels.push_back(Text(line.label));
    EXPECT_EQ(labels, (std::vector<std::string>{"L2", "L4", "L1", "L3"}));
}

TEST_F(InternetDataFileTest, AStreamIsReadAndRewrittenInPlace)
{
    const std::string bytes = "SOLD\t01/06/24\t5\rOPER\t02/06/24\tLIGNE\t-1\t\t\rOPER\t03/06/24\tAUTRE\t-2\t\t\r";
    CPHandleStream stream(CPNewHandle(bytes.data(), static_cast<long>(bytes.size())), true);
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(stream));
    ASSERT_EQ(AllLines().size(), 2u);
    ORVInternetDataItem line;
    tel.GetAllLines().GetArrayItem(2, &line);
    line.deleted = true;
    tel.GetAllLines().SetArrayItem(2, line);
    ASSERT_TRUE(tel.SaveData(stream));
    Handle handle = stream;
    EXPECT_EQ(std::string(*handle, static_cast<std::size_t>(CPGetHandleSize(handle))),
              "OPER\t02/06/24\tLIGNE\t-1,00\t\t\r");
}

TEST_F(InternetDataFileTest, AMissingFileIsMadeEmptyAndARewriteMakesNone)
{
    RecordingCompteTel& tel = MakeModule();
    EXPECT_FALSE(tel.SaveData(DataFile()));
    EXPECT_FALSE(std::filesystem::exists(DataFile().GetPath()));
    EXPECT_TRUE(tel.ReadData(DataFile()));
    EXPECT_TRUE(std::filesystem::exists(DataFile().GetPath()));
    EXPECT_TRUE(AllLines().empty());
}

TEST_F(InternetDataFileTest, AWriteThatFailsHalfWayLeavesTheFileAsItWas)
{
    WriteData(kFile);
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(DataFile()));
    for (const FileFault fault : {FileFault::Tear, FileFault::NoSpace, FileFault::ShortWrite, FileFault::FailRename}) {
        {
            FileFaultsScope faults(fault, 1, DataFile().GetPath());
            if (KillsTheProcess(fault))
                EXPECT_THROW(tel.SaveData(DataFile()), SimulatedCrash);
            else
                EXPECT_FALSE(tel.SaveData(DataFile())) << FileFaultName(fault);
            EXPECT_TRUE(faults.Fired()) << FileFaultName(fault);
        }
        EXPECT_EQ(ReadBack(), kFile) << FileFaultName(fault);
        RemoveTemporariesIn(root);
    }
}

// Lines that cannot be written as the module ends reach whoever ends it,
// which tells the user once; a closing tried again writes them.
TEST_F(InternetDataFileTest, LinesThatCannotBeWrittenAtTheEndingReachTheCallerAndAreWrittenWhenTriedAgain)
{
    const std::string notSaved = "Les \x8E"
                                 "critures t\x8El\x8E"
                                 "charg\x8E"
                                 "es n'ont pas pu \x90tre enregistr\x8E"
                                 "es.";
    const std::string held = "OPER\t01/06/24\tA\t-1\t\t\r";
    CPRecordingDialogs dialogs;
    const CPRecordingDialogs::Scope recording(dialogs);
    WriteData(held);
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(DataFile()));
    ASSERT_EQ(tel.ForgetData(1u, true), 1u);
    {
        FileFaultsScope faults(FileFault::NoSpace, 1, DataFile().GetPath());
        try {
            tel.Ending();
            ADD_FAILURE() << "the failed write reached no one";
        } catch (const CPException& failure) {
            const unsigned char* text = failure.GetErrorStr();
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), notSaved);
        }
        EXPECT_TRUE(faults.Fired());
    }
    EXPECT_TRUE(dialogs.shown.empty()) << "the module tells nothing itself";
    EXPECT_EQ(ReadBack(), held);
    RemoveTemporariesIn(root);

    tel.Ending();
    EXPECT_EQ(ReadBack(), "OPER\t01/06/24\t(A)\t-1,00\t\t\r");
    EXPECT_TRUE(dialogs.shown.empty());
}

// A module deleted without its ending (a teardown) writes neither its lines
// nor its settings, and keeps no failure.
TEST_F(InternetDataFileTest, AModuleDeletedWithoutItsEndingWritesNeitherItsLinesNorItsSettings)
{
    const std::string held = "OPER\t01/06/24\tA\t-1\t\t\r";
    WriteData(held);
    ORVCompteInternetPrefs before;
    compte->GetPrefs(&before);
    ASSERT_NE(before.classement1, kClassementLibelle);
    CPTakeKeptFailure();
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(DataFile()));
    ASSERT_EQ(tel.ForgetData(1u, true), 1u);
    tel.SetClassement(kClassementLibelle, !before.ascendant1, kClassementDate, true);
    module.reset();

    EXPECT_EQ(ReadBack(), held);
    ORVCompteInternetPrefs after;
    compte->GetPrefs(&after);
    EXPECT_EQ(after.classement1, before.classement1);
    EXPECT_EQ(after.ascendant1, before.ascendant1);
    EXPECT_EQ(CPTakeKeptFailure(), nullptr);
}

// A field's bytes copied in place are the bytes given, whatever their count
// (each width the copy takes apart, and either side of it), and nothing is
// written before or after them.
TEST(InternetLines, AShortCopyWritesExactlyTheBytesGiven)
{
    std::string from(300, '\0');
    for (std::size_t n = 0; n < from.size(); ++n)
        from[n] = static_cast<char>('!' + n % 90);
    for (std::size_t size = 0; size <= 260; ++size) {
        // Guard bytes on either side of the room written.
        std::string room(size + 32, '#');
        ORVCopyShort(room.data() + 16, from.data() + 7, size);
        ASSERT_EQ(room.substr(0, 16), std::string(16, '#')) << size << " bytes";
        ASSERT_EQ(room.substr(16, size), from.substr(7, size)) << size << " bytes";
        ASSERT_EQ(room.substr(16 + size), std::string(16, '#')) << size << " bytes";
    }
}

// An amount's field is written as MacNumToStr writes it and read back as a
// reading of the record reads it, whatever the value, its decimals and the
// locale's decimal sign: halfway values, values that round to zero from
// below, tiny ones, ones too large for the quick writing, and a spread of
// ordinary amounts; the held value is compared bit for bit ("-0" counts).
TEST(InternetAmountWriting, GivesMacNumToStrsTextAndItsReading)
{
    std::vector<double> amounts = {0,        -0.0,       0.125,     -0.125,   0.005,   -0.004,  -0.0049999, 1e-8,
                                   -1e-8,    2.5,        -2.5,      1.0 / 3,  -2.0 / 3, 99.995,  -1234.565, 1e11,
                                   -1e12,    1.5e13,     123456.785, -0.5,    0.45,    1e200,
                                   std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    // Around the most units the quick writing takes (1e13 of the last
    // decimal), on both sides, and whole values just below a unit's edge.
    for (const double edge : {1e7, 1e10, 1e12, 1e13}) {
        for (const double value : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, 2 * edge), edge - 0.5,
                                   edge - 0.005, edge - 0.0049, edge + 0.5})
            for (const double sign : {1.0, -1.0})
                amounts.push_back(sign * value);
    }
    for (const double below : {0.9999999, 9.9999999, 99.9949999, 0.0050000001, 0.0049999999})
        amounts.push_back(below);
    std::uint64_t seed = 12345;
    for (int n = 0; n < 3000; ++n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const double magnitude = std::pow(10.0, static_cast<double>((seed >> 33) % 13) - 4);
        const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;
        amounts.push_back((seed & 1 ? -1 : 1) * magnitude * unit);
        amounts.push_back(std::round(amounts.back() * 100) / 100);
    }
    struct SeparatorsBack {
        ~SeparatorsBack()
        {
            ResetLocaleSeparators();
            CPResetSystemSeparatorsForTesting();
        }
    } back;
    for (const char* decimalSign : {",", ".", "'"}) {
        SetLocaleSeparatorsForTesting({decimalSign, " "});
        CPResetSystemSeparatorsForTesting();
        for (const short decimals : {-1, 0, 1, 2, 3, 6, 7}) {
            for (const double amount : amounts) {
                unsigned char expected[256];
                MacNumToStr(amount, expected, decimals, false);
                double expectedRead = 0;
                const bool expectedReads = ORVReadInternetAmount(
                    std::string_view(reinterpret_cast<const char*>(expected + 1), expected[0]), &expectedRead);
                unsigned char text[256];
                double read = 0;
                const bool reads = ORVWriteInternetAmount(amount, decimals, text, &read);
                const std::string shown = std::to_string(amount) + " at " + std::to_string(decimals) + " under " +
                                          decimalSign + ": " + CPPascalBytes(expected);
                ASSERT_EQ(CPPascalBytes(text), CPPascalBytes(expected)) << shown;
                ASSERT_EQ(reads, expectedReads) << shown;
                if (reads) {
                    ASSERT_EQ(std::memcmp(&read, &expectedRead, sizeof read), 0) << shown << " read " << read;
                }
            }
        }
    }
}

}  // namespace
