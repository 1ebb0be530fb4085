// The generator of the dialog tables: it takes the committed data file and
// refuses faulty data with the line at fault, writing nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The stream is opened in binary mode, so line ends reach the comparisons as they stand in the
// file. A file that cannot be opened reads as an empty string and raises no error; SetUp checks
// for that after reading the committed data.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binary mode matters here for the test that feeds carriage returns, which must land on disk
// unaltered. The stream closes as the function returns, so the text is complete before a command
// is started on the file.
void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Gives each test its own folder and a fresh copy of the committed data in mData. A test makes a
// variant with Replaced, passes it to Run and looks at the Result; mData itself is not changed
// along the way.
class DialogData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random number keeps test processes running side by side out of each other's folders.
        std::random_device random;
        mFolder = fs::temp_directory_path() / ("orv-dialogs-" + std::to_string(random()));
        fs::create_directories(mFolder);
        mData = ReadFile(ORV_DIALOGS_DATA);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on empty
        // data; TearDown still removes the folder.
        ASSERT_FALSE(mData.empty());
    }
    void TearDown() override { fs::remove_all(mFolder); }

    // The outcome of one run of the generator. An empty output stands for a file that was not
    // written as well as for one without content.
    struct Result {
        bool succeeded;
        std::string errors;
        std::string output;
    };

    // Writes the data to a file, runs the generator on it through the shell and collects what it
    // left behind. A test may call it repeatedly, since the input, output and error files are
    // replaced on the next call.
    Result Run(const std::string& data)
    {
        WriteFile(mFolder / "dialogs.txt", data);
        const fs::path output = mFolder / "out.cpp";
        // Takes away the output of an earlier call; otherwise a refused run would seem to have
        // written the tables of the run before it.
        fs::remove(output);
        // The single quotes keep a path containing spaces one word for the shell. Standard error
        // goes to a file of its own, from which the messages are read afterwards.
        const std::string command = std::string("'") + ORV_PYTHON + "' '" + ORV_DIALOGS_GENERATOR + "' '" +
                                    (mFolder / "dialogs.txt").string() + "' '" + output.string() + "' 2> '" +
                                    (mFolder / "errors.txt").string() + "'";
        const int status = std::system(command.c_str());
        return {status == 0, ReadFile(mFolder / "errors.txt"), fs::exists(output) ? ReadFile(output) : ""};
    }

    // The data with the first `from` replaced by `to`.
    std::string Replaced(const std::string& from, const std::string& to) const
    {
        std::string text = mData;
        const std::size_t at = text.find(from);
        // An EXPECT is used because ASSERT needs a function returning void. When the text is not
        // found the data comes back unchanged and the test is marked failed; replacing at npos
        // would throw instead.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }

    std::string mData;

private:
    fs::path mFolder;
};

TEST_F(DialogData, TheCommittedDataMakesTheTablesWhateverItsLineEnds)
{
    const Result lf = Run(mData);
    ASSERT_TRUE(lf.succeeded) << lf.errors;
    // The title is expected as UTF-8 with its bytes outside ASCII in octal: \303\251 is the letter
    // é.
    EXPECT_NE(lf.output.find("{1201, \"Op\\303\\251ration\"sv, 64,"), std::string::npos);
    // A number answering as another shares its entries, not a copy of them.
    EXPECT_NE(lf.output.find("{1507, \"Groupe:Immobilisations\"sv, 27, 47, 97, 423, 207, 1.1f, 1.2f, true, "
                             "kItems1042, 27},"),
              std::string::npos);
    EXPECT_EQ(lf.output.find("kItems1507"), std::string::npos);

    // Each line feed gains a carriage return before it, and the tables made from this text must
    // equal the first ones byte for byte.
    std::string crlf;
    for (char c : mData)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Result other = Run(crlf);
    ASSERT_TRUE(other.succeeded) << other.errors;
    EXPECT_EQ(other.output, lf.output);
}

TEST_F(DialogData, FaultyDataIsRefusedWithItsLineAndWritesNothing)
{
    // This must match the committed line to the letter, because Replaced looks it up as plain
    // text. The same holds for firstItem and the other search texts below.
    const std::string dialogLine =
        "dialog 1213 title \"Virement\" count 4 left 58 width 415 top 93 height 143 hScale 1.1 vScale 1.2 convert "
        "true items 4";
    const std::string firstItem = "item index 1 title \"OK\" type 1 left 290 width 80 top 70 height 20";
    // Each case is one edit of the good data and a piece of the message it must bring. The values
    // sit just where a rule breaks: item kind 22 is one past the last kind, 21, and 40000 exceeds
    // 32767, the largest signed 16-bit number.
    const struct {
        const char* what;
        std::string from, to;
        const char* message;
    } cases[] = {
        {"a dialog key left out", dialogLine, "dialog 1213 title \"Virement\" count 4 left 58 width 415",
         "in that order"},
        {"dialog keys out of order", "count 4 left 58 width 415", "left 58 count 4 width 415", "in that order"},
        {"more entries than the dialog gives", "convert true items 4", "convert true items 5",
         "gives 5 entries, the file 4"},
        {"an unknown item key", firstItem, firstItem + " colour 3", "unknown item key \"colour\""},
        {"an item key given twice", firstItem, firstItem + " top 71", "given twice or out of order"},
        {"an item kind out of range", "title \"OK\" type 1 left 290", "title \"OK\" type 22 left 290",
         "item kind 1 to 21"},
        {"an entry without its number", firstItem, "item title \"OK\" type 1", "without its number"},
        {"a value beyond 16 bits", "left 290 width 80", "left 40000 width 80", "does not fit 16 bits"},
        {"a title without a Mac Roman form", "title \"Virement\"", "title \"Virement \xE2\x86\x92\"", "U+2192"},
        {"a text left open", "title \"OK\" type 1 left 290", "title \"OK type 1 left 290", "closing double quote"},
        {"an unknown escape", "title \"Virement\"", "title \"Vire\\qment\"", "unknown escape"},
        {"a number given twice", "dialog 1305 ", "dialog 1213 ", "given twice"},
        {"a flag neither true nor false", "convert true items 4", "convert yes items 4", "neither true nor false"},
        {"a line of no kind", firstItem, "entry index 1", "neither a dialog line nor an item line"},
        {"a number answering as one not held", "dialog 1507 as 1042", "dialog 1507 as 1040",
         "which has no entries of its own"},
        {"a number answering as another answering one", "dialog 1507 as 1042",
         "dialog 1507 as 1042\ndialog 1506 as 1507", "which has no entries of its own"},
        {"an answering number given twice", "dialog 1507 as 1042", "dialog 1507 as 1042\ndialog 1507 as 1003",
         "given twice"},
        {"an answering number with entries", "dialog 1507 as 1042", "dialog 1507 as 1042\n" + firstItem,
         "outside a dialog with entries of its own"},
        {"an answering line with more words", "dialog 1507 as 1042", "dialog 1507 as 1042 title \"X\"",
         "dialog <id> as <id>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaced starts from the untouched mData on each pass, so the faults do not add up and a
        // message can only come from its own case.
        const Result result = Run(Replaced(c.from, c.to));
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(result.output, "");
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        // The message has to name the input file followed by a colon. The line number after it is
        // not compared, so lines may be added to the data without touching the cases.
        EXPECT_NE(result.errors.find("dialogs.txt:"), std::string::npos) << result.errors;
    }
}

TEST_F(DialogData, ATitleOver255MacRomanBytesIsRefused)
{
    // A length byte can state 255 at most. The letter v takes one byte in Mac Roman, so 256 of
    // them go over the limit by exactly one.
    const Result result = Run(Replaced("title \"Virement\"", "title \"" + std::string(256, 'v') + "\""));
    EXPECT_FALSE(result.succeeded);
    EXPECT_NE(result.errors.find("256 bytes"), std::string::npos) << result.errors;
}

// The transcription script reads a dialog line and its table of entries,
// keeps only the dialogs asked for, and its output is data the generator
// takes.
TEST_F(DialogData, TheTranscriptionScriptWritesDataTheGeneratorTakes)
{
    // The table covers the forms a row can take: a kind number followed by words, empty cells, a
    // row without an item number, a typographic minus sign and a title given as bytes. Dialog 43
    // is there only to be left out.
    const std::string source =
        "Some text.\n"
        "\n"
        "Dialog 42, title \"Réglages\": left 1, top 2, width 300, height 200; hScale 1.1, vScale 1.2; "
        "convert false; count 4; 4 entries in \"items\".\n"
        "\n"
        "| Item | Kind | Title | Left | Top | Width | Height | Other keys | Holds |\n"
        "|---|---|---|---|---|---|---|---|---|\n"
        "| 1 | 1 default button | \"OK\" | 10 | 20 | 90 | 20 |  | Confirms. |\n"
        "| 2 | 14 tab view |  | 5 | 5 | 200 | 100 |  |  |\n"
        "|  | 15 tab begin | \"Page\" |  |  |  |  | tab 2; hOffset 0; vOffset \u2212"
        "62 |  |\n"
        "| 3 | 8 picture |  | 5 | 5 | 30 | 30 | title: bytes 97 05 (the number 1431) |  |\n"
        "\n"
        "Dialog 43, title \"Autre\": left 1, top 2, width 300, height 200; hScale 1.1, vScale 1.2; "
        "convert true; count 0; 0 entries in \"items\".\n";
    // The fixture's folder is private to it, so the script gets a folder of its own here.
    const fs::path folder =
        fs::temp_directory_path() / ("orv-dialogs-source-" + std::to_string(std::random_device()()));
    fs::create_directories(folder);
    WriteFile(folder / "source.md", source);
    const std::string command = std::string("'") + ORV_PYTHON + "' '" + ORV_DIALOGS_EXTRACTOR + "' '" +
                                (folder / "source.md").string() + "' --dialogs 42 '" + (folder / "data.txt").string() +
                                "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string data = ReadFile(folder / "data.txt");
    fs::remove_all(folder);

    const std::string expected =
        "dialog 42 title \"Réglages\" count 4 left 1 width 300 top 2 height 200 hScale 1.1 vScale 1.2 "
        "convert false items 4\n"
        "item index 1 title \"OK\" type 1 left 10 width 90 top 20 height 20\n"
        "item index 2 type 14 left 5 width 200 top 5 height 100\n"
        "item title \"Page\" type 15 tab 2 hOffset 0 vOffset -62\n"
        "item index 3 title \"\xC3\xB3\\u0005\" type 8 left 5 width 30 top 5 height 30\n";
    EXPECT_NE(data.find(expected), std::string::npos) << data;
    EXPECT_EQ(data.find("dialog 43"), std::string::npos);

    // Feeding the script's output to the generator shows that the two agree on the format, which
    // comparing the text alone would not.
    const Result generated = Run(data);
    ASSERT_TRUE(generated.succeeded) << generated.errors;
    EXPECT_NE(generated.output.find("{.type = 15, .title = \"Page\"sv, .tab = 2, .hOffset = 0, .vOffset = -62}"),
              std::string::npos)
        << generated.output;
}

}  // namespace
