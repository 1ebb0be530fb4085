// The generated table against the data files it is made from, and the
// generator's refusal of faulty data.
#include "app/resources/strings/ORVStrings.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads in binary so that line ends arrive unchanged. A file that cannot be opened gives an empty
// string, not an error; SetUp checks for that.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binary mode writes the bytes as given, which the CRLF run below depends on.
void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Splits at "\n" only, so a "\r" before it would stay in the line. A final line end adds no empty
// line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The text between the double quotes of a data line, escapes resolved.
std::string Unquote(const std::string& field)
{
    EXPECT_GE(field.size(), 2u);
    EXPECT_EQ(field.front(), '"');
    EXPECT_EQ(field.back(), '"');
    std::string text;
    // Runs from 1 to the last character but one, which leaves both quotes out.
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        const char escape = field[++i];
        if (escape == 'n')
            text += '\n';
        else if (escape == 't')
            text += '\t';
        else if (escape == 'u' && field.compare(i, 5, "u00A0") == 0) {
            text += "\xC2\xA0";
            // i stands on the "u"; four more reach the last "0" of u00A0, and the loop's own step
            // then passes it.
            i += 4;
        } else
            text += escape;
    }
    return text;
}

// One directory line: "list 361 24 25 8" means 24 entries, last index 25 and a hole at 8. Holes
// need not account for the whole difference: "list 352 9 14 -" names none although only 9 of its
// 14 indexes hold an entry.
struct Directory {
    int entries, last;
    std::set<int> holes;
    bool own;  // a list of the program's own, outside the directory's totals
};

// The directory lines and the texts (UTF-8) of lists.txt, with the settings
// of settings.txt in place.
struct DataFiles {
    std::map<int, Directory> directory;
    std::map<std::pair<int, int>, std::string> texts;
};

// Reads lists.txt first, then settings.txt over it. The order matters: the second pass fills the
// empty texts that the first leaves for entries marked "setting".
DataFiles ReadDataFiles()
{
    DataFiles data;
    for (const std::string& line : Lines(ReadFile(ORV_STRINGS_LISTS))) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        if (line.rfind("list ", 0) == 0 || line.rfind("own ", 0) == 0) {
            std::string word, holes;
            int id = 0;
            Directory list{};
            in >> word >> id >> list.entries >> list.last >> holes;
            // "-" stands for no holes; otherwise the field is a comma-separated list without
            // blanks, such as "8,9".
            if (holes != "-") {
                std::istringstream each(holes);
                for (std::string hole; std::getline(each, hole, ',');)
                    list.holes.insert(std::stoi(hole));
            }
            list.own = word == "own";
            data.directory[id] = list;
            continue;
        }
        int id = 0, index = 0;
        in >> id >> index;
        std::string rest;
        // std::ws skips the blanks before the text, and getline then takes the rest of the line
        // whole, so blanks inside the quotes survive.
        std::getline(in >> std::ws, rest);
        // An entry marked "setting" gets its key now with an empty text, so it already counts as
        // one entry.
        data.texts[{id, index}] = rest.rfind("setting", 0) == 0 ? std::string() : Unquote(rest);
    }
    for (const std::string& line : Lines(ReadFile(ORV_STRINGS_SETTINGS))) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        int id = 0, index = 0;
        in >> id >> index;
        std::string rest;
        std::getline(in >> std::ws, rest);
        // Assigning to an existing key replaces the empty text and leaves the number of texts as
        // it was.
        data.texts[{id, index}] = Unquote(rest);
    }
    return data;
}

TEST(ApplicationStringData, TableAgreesWithTheDirectoryOfTheLists)
{
    const DataFiles data = ReadDataFiles();
    const CPStringTable& table = ORVApplicationStringTable();
    // Equal sizes, each table id found in the directory and strictly rising ids together prove
    // that both hold the same lists, none twice.
    ASSERT_EQ(table.count, data.directory.size());
    int lists = 0, total = 0;
    for (std::size_t i = 0; i < table.count; ++i) {
        const CPStringList& list = table.lists[i];
        const auto found = data.directory.find(list.id);
        ASSERT_NE(found, data.directory.end()) << list.id;
        const Directory& listed = found->second;
        int entries = 0, last = 0;
        for (int index = 1; index <= list.count; ++index) {
            // A null data pointer marks an index without an entry. An entry whose text is empty
            // but whose pointer is set still counts. Indexes start at 1, the array at 0.
            if (list.entries[index - 1].data() == nullptr)
                continue;
            ++entries;
            last = index;
        }
        EXPECT_EQ(entries, listed.entries) << list.id;
        EXPECT_EQ(last, listed.last) << list.id;
        // The count of a list is its last index, gaps included, not the number of its entries:
        // list 353 has count 99 with 96 entries.
        EXPECT_EQ(list.count, listed.last) << list.id;
        for (int hole : listed.holes) {
            EXPECT_EQ(list.entries[hole - 1].data(), nullptr) << list.id << " " << hole;
        }
        if (i > 0) {
            // Strictly rising, so a repeated id fails too.
            EXPECT_LT(table.lists[i - 1].id, list.id);
        }
        if (listed.own) {
            // The program's own lists must lie outside 350 to 665, and the continue below keeps
            // them out of the two totals.
            EXPECT_TRUE(list.id < 350 || list.id > 665) << list.id;
            continue;
        }
        ++lists;
        total += entries;
    }
    // The directory of the lists 350 to 665, whole and nothing more: the
    // program's own messages are not added to any of its lists.
    EXPECT_EQ(lists, 168);
    EXPECT_EQ(total, 3617);
    ASSERT_TRUE(data.directory.contains(353));
    EXPECT_EQ(data.directory.at(353).entries, 96);
    EXPECT_EQ(data.directory.at(353).last, 99);
    EXPECT_EQ(CPFindStringList(table, 353)->count, 99);
}

TEST(ApplicationStringData, EveryEntryIsItsTextInMacRoman)
{
    const DataFiles data = ReadDataFiles();
    std::size_t own = 0;
    // Own lists come on top of the 3617 directory entries, so their share is summed from the
    // directory instead of being fixed here.
    for (const auto& [id, list] : data.directory)
        own += list.own ? list.entries : 0;
    ASSERT_EQ(data.texts.size(), 3617u + own);
    ORVInstallApplicationStringTable();
    int accented = 0;
    for (const auto& [key, utf8] : data.texts) {
        const auto [list, index] = key;
        unsigned char expected[256], entry[256];
        CPUtf8ToPString(utf8, expected);
        CPStrGet(list, index, entry);
        // The length byte is compared along with the text, and the first difference ends the test.
        ASSERT_EQ(std::string(entry, entry + entry[0] + 1), std::string(expected, expected + expected[0] + 1))
            << list << " " << index << " " << utf8;
        // One byte for each character: the length byte counts "é" once.
        std::size_t characters = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. "é" is C3 A9: C3
        // counts, A9 does not, which gives one character for two bytes.
        for (unsigned char c : utf8)
            characters += (c & 0xC0) != 0x80;
        EXPECT_EQ(entry[0], characters) << list << " " << index;
        // Adds one for an entry with at least one multi-byte character, however many it has.
        accented += characters != utf8.size();
    }
    // With plain ASCII the conversion would change nothing, so a large number of entries must
    // really exercise it.
    EXPECT_GT(accented, 1000);
}

// The expected texts are already Mac Roman and are compared without conversion. "T\x8El" needs no
// split, as "l" is not a hex digit.
TEST(ApplicationStringData, DefaultSettingsFillTheEntriesGivenInWords)
{
    ORVInstallApplicationStringTable();
    const struct {
        int list, index;
        const char* text;
    } cases[] = {
        {613, 3, "127.0.0.1:8080"}, {651, 2, ""},       {651, 3, ""},
        {651, 4, "T\x8El : "},      {651, 5, "Fax : "}, {651, 6, "Email : "},
    };
    for (const auto& c : cases) {
        unsigned char entry[256];
        CPStrGet(c.list, c.index, entry);
        EXPECT_EQ(std::string(entry + 1, entry + 1 + entry[0]), c.text) << c.list << " " << c.index;
    }
}

// A folder of its own for one test, removed afterwards.
class GeneratorRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        // The random number keeps runs at the same time from sharing a folder.
        mFolder = fs::temp_directory_path() / ("orv-strings-" + std::to_string(random()));
        fs::create_directories(mFolder);
        mLists = ReadFile(ORV_STRINGS_LISTS);
        mSettings = ReadFile(ORV_STRINGS_SETTINGS);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with empty
        // data. TearDown still removes the folder.
        ASSERT_FALSE(mLists.empty());
        ASSERT_FALSE(mSettings.empty());
    }
    void TearDown() override { fs::remove_all(mFolder); }

    struct Result {
        bool succeeded;
        std::string errors;
        bool wroteOutput;
    };

    // Runs the generator in a shell on the two given texts. Its error stream goes to errors.txt,
    // which the redirection empties on each run, so the errors returned belong to this run alone.
    Result Run(const std::string& lists, const std::string& settings)
    {
        WriteFile(mFolder / "lists.txt", lists);
        WriteFile(mFolder / "settings.txt", settings);
        const fs::path output = mFolder / "out.cpp";
        // Removes the output of an earlier run in the same test; otherwise wroteOutput could be
        // true for a run that wrote nothing.
        fs::remove(output);
        const std::string command = std::string("'") + ORV_PYTHON + "' '" + ORV_STRINGS_GENERATOR + "' '" +
                                    (mFolder / "lists.txt").string() + "' '" + (mFolder / "settings.txt").string() +
                                    "' '" + output.string() + "' 2> '" + (mFolder / "errors.txt").string() + "'";
        const int status = std::system(command.c_str());
        return {status == 0, ReadFile(mFolder / "errors.txt"), fs::exists(output)};
    }

    // Changes the first occurrence in a copy, so mLists and mSettings stay as read. A text not
    // found is a test failure: the faulty data would otherwise equal the good data.
    static std::string Replaced(std::string text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // std::string::replace throws for a position past the end, npos included.
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }

    fs::path mFolder;
    std::string mLists, mSettings;
};

TEST_F(GeneratorRun, FaultyDataFailsTheBuildNamingTheFault)
{
    // The unchanged data must pass first; only then can a refusal below be put down to the one
    // change made.
    const Result unchanged = Run(mLists, mSettings);
    ASSERT_TRUE(unchanged.succeeded) << unchanged.errors;
    ASSERT_TRUE(unchanged.wroteOutput);

    const std::string documentation = "361 9 \"Documentation HTML\"";
    // Cases aimed at the totals change the directory line and the entries together, so that the
    // list agrees with itself. For list 353, 96 becomes 97, the last index 100 and entry 100 is
    // added; only the total, 3618 instead of 3617, gives it away.
    const struct {
        const char* fault;
        std::string lists, settings;
        const char* message;
    } cases[] = {
        {"a count changed", Replaced(mLists, "list 361 24 25 8\n", "list 361 23 25 8\n"), mSettings,
         "list 361: the directory gives 23 entries, the file 24"},
        {"a last index changed", Replaced(mLists, "list 352 9 14 -\n", "list 352 9 13 -\n"), mSettings,
         "list 352: the directory gives 13 as the last index, the file 14"},
        {"a hole that holds an entry", Replaced(mLists, "list 361 24 25 8\n", "list 361 24 25 9\n"), mSettings,
         "list 361: index 9 is not a hole"},
        {"a character without a Mac Roman form", Replaced(mLists, documentation, "361 9 \"Documentation \u2603\""),
         mSettings, "list 361, index 9: the character U+2603"},
        {"an entry over 255 bytes", Replaced(mLists, documentation, "361 9 \"" + std::string(256, 'x') + "\""),
         mSettings, "list 361, index 9: 256 bytes, more than 255"},
        {"an unknown escape", Replaced(mLists, documentation, "361 9 \"Documentation\\q\""), mSettings,
         "list 361, index 9: unknown escape"},
        {"a list more than the totals", Replaced(mLists, "list 350 ", "list 449 1 1 -\nlist 350 ") + "449 1 \"x\"\n",
         mSettings, "169 lists and 3618 entries, expected 168 lists and 3617 entries"},
        {"an entry more in a list of the directory",
         Replaced(mLists, "list 353 96 99 -\n", "list 353 97 100 -\n") + "353 100 \"x\"\n", mSettings,
         "168 lists and 3618 entries, expected 168 lists and 3617 entries"},
        {"an entry less in a list of the directory",
         Replaced(Replaced(mLists, "list 361 24 25 8\n", "list 361 23 25 8,9\n"), documentation + "\n", ""), mSettings,
         "168 lists and 3616 entries, expected 168 lists and 3617 entries"},
        {"an own list among the directory's ids",
         Replaced(mLists, "own 700 ", "own 449 1 1 -\nown 700 ") + "449 1 \"x\"\n", mSettings,
         "list 449: outside 700 to 799"},
        {"a list of the directory among the own ids",
         Replaced(mLists, "list 350 ", "list 701 1 1 -\nlist 350 ") + "701 1 \"x\"\n", mSettings,
         "list 701: outside 350 to 665"},
        {"an entry given twice", mLists + documentation + "\n", mSettings, "list 361, index 9: given twice"},
        {"a setting not given", mLists, Replaced(mSettings, "613 3 \"127.0.0.1:8080\"\n", ""),
         "list 613, index 3: no setting given"},
        {"a setting without its fixed start", mLists, Replaced(mSettings, "651 4 \"Tél : \"", "651 4 \"Tel\""),
         "list 651, index 4: the setting must begin with \"Tél : \""},
    };
    // A refusal has three parts: a failing exit status, no output file, and a message that
    // contains the expected words.
    for (const auto& c : cases) {
        const Result result = Run(c.lists, c.settings);
        EXPECT_FALSE(result.succeeded) << c.fault;
        EXPECT_FALSE(result.wroteOutput) << c.fault;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.fault << ":\n" << result.errors;
    }
}

TEST_F(GeneratorRun, AcceptsTheLongestEntryAndAnyLineEnds)
{
    // 255 "é" take 510 bytes in UTF-8 and 255 in Mac Roman: the longest entry allowed.
    std::string accents;
    for (int i = 0; i < 255; ++i)
        accents += "é";
    const Result longest =
        Run(Replaced(mLists, "361 9 \"Documentation HTML\"", "361 9 \"" + accents + "\""), mSettings);
    EXPECT_TRUE(longest.succeeded) << longest.errors;
    EXPECT_TRUE(longest.wroteOutput);

    std::string crlf = mLists;
    // The search goes on at at + 2, past the inserted "\r\n". From at + 1 it would find the same
    // "\n" again and never end.
    for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2))
        crlf.replace(at, 1, "\r\n");
    const Result windowsLineEnds = Run(crlf, mSettings);
    EXPECT_TRUE(windowsLineEnds.succeeded) << windowsLineEnds.errors;
}

TEST_F(GeneratorRun, ConvertsWithTheFrameworkMacRomanTable)
{
    const fs::path table = mFolder / "table.txt";
    const std::string command = std::string("'") + ORV_PYTHON + "' '" + ORV_STRINGS_GENERATOR +
                                "' --mac-roman-table > '" + table.string() + "'";
    // Without the printed table there is nothing to read, so a failure ends the test here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    int rows = 0;
    for (const std::string& line : Lines(ReadFile(table))) {
        // "<Mac Roman byte> <code point>", both in hexadecimal.
        const unsigned byte = std::stoul(line.substr(0, 2), nullptr, 16);
        const unsigned long code = std::stoul(line.substr(3), nullptr, 16);
        ++rows;
        std::string utf8;
        // Builds the UTF-8 form by hand: two bytes below 0x800, else three. 0xE9 gives C3 A9, and
        // 0x20AC gives E2 82 AC. There is no one-byte branch, so the codes must be 0x80 or above,
        // and no four-byte one, so they must stay below 0x10000.
        if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
        } else {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        // The low six bits form the last byte in both cases.
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
        unsigned char converted[256];
        CPUtf8ToPString(utf8, converted);
        EXPECT_EQ(converted[0], 1) << line;
        EXPECT_EQ(converted[1], byte) << line;
    }
    // Without this count an empty or shortened table would pass, since the loop checks only the
    // rows it is given.
    EXPECT_EQ(rows, 128);
}

}  // namespace
