// The generator of the menu tables: it takes the committed data file and
// refuses faulty data with the line at fault, writing nothing. And the
// transcription script, whose output the generator takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs two Python scripts as child processes and checks their exit status, error text and output
// files, without linking any of their code. The fixture gives each test its own temporary folder
// and the committed data as text; a test alters that text, hands it to the generator through files
// there, and gets back a result made of plain strings. The last test chains both scripts: a small
// Markdown source goes through the extractor, and what comes out goes into the generator. Script
// paths and the interpreter come from macros that must be defined as string literals at build
// time.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // For a file that cannot be opened nothing is inserted, so the function returns an empty
    // string instead of throwing. SetUp and Run both rely on that.
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    // Binary mode keeps the bytes as given on every platform; the line end test needs its "\r\n"
    // to reach the generator unchanged.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class MenuData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random suffix keeps tests running at the same time in separate processes from
        // sharing, and then deleting, one folder.
        mFolder = fs::temp_directory_path() / ("orv-menus-" + std::to_string(std::random_device()()));
        fs::create_directories(mFolder);
        mData = ReadFile(ORV_MENUS_DATA);
        ASSERT_FALSE(mData.empty());
    }
    // GoogleTest calls this even after a failed assertion in SetUp or in the test, so the folder
    // goes in those cases too.
    void TearDown() override { fs::remove_all(mFolder); }

    struct Result {
        bool succeeded;
        std::string errors;
        std::string output;
    };

    // Puts the data through the generator once and collects everything a test may check. It can be
    // called repeatedly within a test, since the input and error files are overwritten and the old
    // output is deleted. An output file that does not exist is reported as empty text.
    Result Run(const std::string& data)
    {
        WriteFile(mFolder / "menus.txt", data);
        const fs::path output = mFolder / "out.cpp";
        // Without this, output left by an earlier successful call would be read back as if a
        // refused run had written it.
        fs::remove(output);
        // Single quotes let the shell accept spaces in the paths, but a path holding a single
        // quote would break the command. Standard error goes to a file because std::system returns
        // only a status.
        const std::string command = std::string("'") + ORV_PYTHON + "' '" + ORV_MENUS_GENERATOR + "' '" +
                                    (mFolder / "menus.txt").string() + "' '" + output.string() + "' 2> '" +
                                    (mFolder / "errors.txt").string() + "'";
        const int status = std::system(command.c_str());
        return {status == 0, ReadFile(mFolder / "errors.txt"), fs::exists(output) ? ReadFile(output) : ""};
    }

    // The data with the first `from` replaced by `to`.
    std::string Replaced(const std::string& from, const std::string& to) const
    {
        std::string text = mData;
        const std::size_t at = text.find(from);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function
        // returning void. When `from` is absent the test is marked failed and the data comes back
        // unaltered.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }

    fs::path mFolder;
    std::string mData;
};

TEST_F(MenuData, TheCommittedDataMakesTheTablesWhateverItsLineEnds)
{
    const Result lf = Run(mData);
    ASSERT_TRUE(lf.succeeded) << lf.errors;
    EXPECT_NE(lf.output.find("{128, \"\\024\"sv, 128, 1, kItems128, 1},"), std::string::npos);
    // Text outside ASCII is expected as octal escapes of its UTF-8 bytes: "é" is C3 A9, hence
    // \303\251, and "…" is E2 80 A6, hence \342\200\246.
    EXPECT_NE(lf.output.find("{.kind = ORVMenuItemKind::Line, .title = \"Nouvelles sous-op\\303\\251rations\\342\\200"
                             "\\246\"sv, .command = 3101, .shortcut = \"N\"sv, .modifier = 2304}"),
              std::string::npos);

    std::string crlf;
    // Turns each "\n" into "\r\n" and copies other characters as they are. The output must then
    // match the first run byte for byte, so no carriage return may leak into a title.
    for (char c : mData)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Result other = Run(crlf);
    ASSERT_TRUE(other.succeeded) << other.errors;
    EXPECT_EQ(other.output, lf.output);
}

TEST_F(MenuData, FaultyDataIsRefusedWithItsLineAndWritesNothing)
{
    const std::string menuLine = "menu 2100 title \"Liste\" id 2100 count 20 items 20";
    const std::string firstLine = "line \"Nouvelles opérations…\" command 3100 shortcut \"N\" modifier 256";
    // Each case makes one edit to otherwise good data, and `message` is a fragment the error must
    // contain. `from` must occur in the committed data, and only its first occurrence changes, so
    // editing that data can mean editing these strings. The numeric cases lie past the field's
    // width: 4294967296 is 2^32, one more than 32 bits hold, and 70000 exceeds 65535.
    const struct {
        const char* what;
        std::string from, to;
        const char* message;
    } cases[] = {
        {"a menu key left out", menuLine, "menu 2100 title \"Liste\" count 20 items 20", "in that order"},
        {"menu keys out of order", "id 2100 count 20", "count 20 id 2100", "in that order"},
        {"more items than the menu gives", "count 20 items 20", "count 20 items 21", "gives 21 items, the file 20"},
        {"an unknown item line", firstLine, "item \"Nouvelles\"", "neither a menu line nor an item line"},
        {"a command item short of its modifier", firstLine,
         "line \"Nouvelles opérations…\" command 3100 shortcut \"N\"", "holds"},
        {"a key word out of place", firstLine, "line \"Nouvelles opérations…\" modifier 256 shortcut \"N\" command 1",
         "gives \"command\" here"},
        {"a shortcut of two keys", "shortcut \"N\" modifier 256", "shortcut \"NN\" modifier 256", "neither empty"},
        {"a lower-case shortcut", "shortcut \"N\" modifier 256", "shortcut \"n\" modifier 256", "neither empty"},
        {"a modifier beyond 16 bits", "shortcut \"N\" modifier 256", "shortcut \"N\" modifier 70000",
         "out of the range"},
        {"a command beyond 32 bits", "command 3100", "command 4294967296", "out of the range"},
        {"a title without a Mac Roman form", "title \"Liste\"", "title \"Liste \xE2\x86\x92\"", "U+2192"},
        {"a text left open", "title \"Liste\" id", "title \"Liste id", "closing double quote"},
        {"an unknown escape", "title \"Liste\"", "title \"Li\\qste\"", "unknown escape"},
        {"a number given twice", "menu 2110 ", "menu 2100 ", "given twice"},
        {"a separator with a title", "\nsep\n", "\nsep \"x\"\n", "holds"},
        {"a sub-menu without its menu", "sub \"Import texte…\" menu 139", "sub \"Import texte…\"", "holds"},
    };
    for (const auto& c : cases) {
        // Adds the case's description to any failure below, which would otherwise show the same
        // line for every case.
        SCOPED_TRACE(c.what);
        const Result result = Run(Replaced(c.from, c.to));
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(result.output, "");
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        // The input's file name followed by a colon shows that the error points at a place in the
        // data, and did not come from the shell or the interpreter.
        EXPECT_NE(result.errors.find("menus.txt:"), std::string::npos) << result.errors;
    }
}

TEST_F(MenuData, ATitleOver255MacRomanBytesIsRefused)
{
    // The letter "l" takes one byte in Mac Roman, so 256 of them make a title exactly one byte
    // over the limit.
    const Result result = Run(Replaced("title \"Liste\"", "title \"" + std::string(256, 'l') + "\""));
    EXPECT_FALSE(result.succeeded);
    EXPECT_NE(result.errors.find("256 bytes"), std::string::npos) << result.errors;
}

// The transcription script reads a menu line and its table, keeps only the
// menus asked for, and its output is data the generator takes.
TEST_F(MenuData, TheTranscriptionScriptWritesDataTheGeneratorTakes)
{
    // Each oddity here has its counterpart in `expected`. Menu 7 states a count of 11 above five
    // rows, so count and items differ, while menu 8 states none and gets its four rows for both. A
    // shortcut without a number in parentheses, even an empty one, gets modifier 256. An empty
    // kind becomes an entry, and an unquoted dash becomes the title "-". The table under
    // "Interfaces" must not be taken as menu 9's items.
    const std::string source =
        "Some text.\n"
        "\n"
        "Menu 7, title the single character 0x14. A menu.\n"
        "The record's \"count\" is 11 while it holds five items.\n"
        "\n"
        "| # | Kind | Title | Command | Shortcut |\n"
        "|---|---|---|---|---|\n"
        "| 1 | line | \"Réglages…\" | 12 | R |\n"
        "| 2 | sep | | | |\n"
        "| 3 | line | \"Plus\" | -1 | = (2304) |\n"
        "| 4 | sub | \"Autres\" | menu 8 | |\n"
        "| 5 | line | \"Sans touche\" | 3 | |\n"
        "\n"
        "Menu 8, empty title. A list.\n"
        "\n"
        "| # | Kind | Title |\n"
        "|---|---|---|\n"
        "| 1 | | \"Un\" |\n"
        "| 2 | sep | |\n"
        "| 3 | | - |\n"
        "| 4 | | \"\" |\n"
        "\n"
        "Menu 9, title \"Vide\". It has no items.\n"
        "\n"
        "**Interfaces**\n"
        "\n"
        "| # | Title |\n"
        "|---|---|\n"
        "| 1 | \"not a menu\" |\n";
    WriteFile(mFolder / "source.md", source);
    // Runs the extractor on whatever source.md holds at that moment, so the file must be written
    // before the call. `menus` is passed unquoted and may be a range such as 7-9 or a list such as
    // 7,10.
    const auto extract = [&](const std::string& menus) {
        const std::string command = std::string("'") + ORV_PYTHON + "' '" + ORV_MENUS_EXTRACTOR + "' '" +
                                    (mFolder / "source.md").string() + "' --menus " + menus + " '" +
                                    (mFolder / "data.txt").string() + "' 2> '" + (mFolder / "errors.txt").string() +
                                    "'";
        // Deleting the earlier result means that a data.txt found after the call was written by
        // that call.
        fs::remove(mFolder / "data.txt");
        return std::system(command.c_str()) == 0;
    };
    ASSERT_TRUE(extract("7-9")) << ReadFile(mFolder / "errors.txt");
    const std::string data = ReadFile(mFolder / "data.txt");
    const std::string expected =
        "menu 7 title \"\\u0014\" id 7 count 11 items 5\n"
        "line \"Réglages…\" command 12 shortcut \"R\" modifier 256\n"
        "sep\n"
        "line \"Plus\" command -1 shortcut \"=\" modifier 2304\n"
        "sub \"Autres\" menu 8\n"
        "line \"Sans touche\" command 3 shortcut \"\" modifier 256\n"
        "\n"
        "menu 8 title \"\" id 8 count 4 items 4\n"
        "entry \"Un\"\n"
        "sep\n"
        "entry \"-\"\n"
        "entry \"\"\n"
        "\n"
        "menu 9 title \"Vide\" id 9 count 0 items 0\n";
    // A search rather than a comparison, so the script may write other text before or after the
    // menus, but the three must follow each other exactly as given.
    EXPECT_NE(data.find(expected), std::string::npos) << data;

    const Result generated = Run(data);
    ASSERT_TRUE(generated.succeeded) << generated.errors;
    EXPECT_NE(generated.output.find("{.kind = ORVMenuItemKind::Line, .title = \"Plus\"sv, .command = -1, "
                                    ".shortcut = \"=\"sv, .modifier = 2304}"),
              std::string::npos)
        << generated.output;
    EXPECT_NE(generated.output.find("{.kind = ORVMenuItemKind::SubMenu, .title = \"Autres\"sv, .menu = 8}"),
              std::string::npos);

    // A menu missing from the source, or a row out of its numbering, fails
    // without writing.
    EXPECT_FALSE(extract("7,10"));
    // Menu 7 is present and only 10 is not, so one unknown number is enough to fail the whole
    // request.
    EXPECT_NE(ReadFile(mFolder / "errors.txt").find("not in the source: 10"), std::string::npos);
    // Cuts the source just before menu 7's second row and ends it with a row numbered 3. Row 1
    // still fits, then the second position holds number 3, which gives the message expected below.
    WriteFile(mFolder / "source.md", source.substr(0, source.find("| 2 | sep | | | |")) + "| 3 | sep | | | |\n");
    EXPECT_FALSE(extract("7"));
    EXPECT_NE(ReadFile(mFolder / "errors.txt").find("menu 7, row 2: numbered 3 at position 2"), std::string::npos);
    EXPECT_FALSE(fs::exists(mFolder / "data.txt"));
}

}  // namespace
