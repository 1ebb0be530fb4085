/*
 * Pins down what the string exporter does to a .cp source: its string literals move into a list,
 * the source gets references in their place, and the untouched text is kept under a second name.
 * The scan tests pass text in memory and compare the source, header and resource that come back.
 * The file tests run the command's entry function on a scratch folder and check its status, its
 * messages and the files left behind. Expected output is assembled from shared constants and
 * helpers that have the base name Foo built in, so a test with another base name spells out its
 * own.
 */
#include "tests/system/FaultyFileAccess.h"
#include "tools/strings/ORVStringExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The header expected for base name Foo before its first entry. Lines end in a bare CR, whatever
// the source uses.
const std::string kHeaderHead =
    "#pragma once\r\r\r#pragma mark kFooStrList\r\r#define\tkFooStrList\t\t\tX + 1\r"
    "#define kFooStrListName\t\t\t\"Foo\"\r";
// Entries are inserted between this head and kResourceEnd. With none, the two simply meet, which
// is the empty list.
const std::string kResourceHead =
    "#include \"Types.r\"\r\r\r\rresource 'STR#' (kFooStrList, kFooStrListName, purgeable)\r{\r\t{\r";
const std::string kResourceEnd = "\r\t}\r};\r";

// Gives the two defines one literal adds: entry 1 with "un" yields kFoo1ID as 1 and kFoo1Str as
// "un". The text goes in as the source spells it, with its escapes unresolved.
std::string headerEntry(int i, const std::string& text)
{
    const std::string n = std::to_string(i);
    return "#define\tkFoo" + n + "ID\t\t\t\t\t" + n + "\r#define\tkFoo" + n + "Str\t\t\t\t\t\"" + text + "\"\r";
}

std::string literalReference(int i)
{
    return "kFooStrList, kFoo" + std::to_string(i) + "ID)";
}

// The texts are the entries expected, in order; a literal left in place is counted in faults
// instead.
struct LiteralScanCase {
    const char* what;
    std::string source;
    std::string rewritten;
    std::vector<std::string> texts;
    std::size_t faults;
};

TEST(StringExportScan, LiteralsBecomeEntriesAndReferences)
{
    // 300 is more than the 255 that the length byte of a Pascal string can count.
    const std::string longText(300, 'x');
    // Read these through two layers of escaping: the case "a\\\\" is the source text a followed by
    // two backslashes, so the second one is itself escaped and the next quote closes the literal.
    // A literal left in place takes no number, which is why "c" after the long one is entry 1.
    const std::vector<LiteralScanCase> cases = {
        {"no literal", "int a = 1;\r", "int a = 1;\r", {}, 0},
        {"two literals",
         "f(\"a\", \"b\");",
         "f(" + literalReference(1) + ", " + literalReference(2) + ");",
         {"a", "b"},
         0},
        {"an include at a line start stays",
         "#include \"x.h\"\rg(\"s\");",
         "#include \"x.h\"\rg(" + literalReference(1) + ");",
         {"s"},
         0},
        {"an include after a space is converted", " #include \"x.h\"", " #include " + literalReference(1), {"x.h"}, 0},
        {"LF ends a line", "a;\n#include \"x.h\"\n\"y\"", "a;\n#include \"x.h\"\n" + literalReference(1), {"y"}, 0},
        {"CR LF ends a line",
         "a;\r\n#include \"x.h\"\r\n\"y\"",
         "a;\r\n#include \"x.h\"\r\n" + literalReference(1),
         {"y"},
         0},
        {"the marker of a length-prefixed literal is dropped",
         "\"\\ptext\" \"pear\"",
         literalReference(1) + " " + literalReference(2),
         {"text", "pear"},
         0},
        {"an empty literal is an entry", "\"\"", literalReference(1), {""}, 0},
        {"an escaped quote stays in the text", "\"a\\\"b\"", literalReference(1), {"a\\\"b"}, 0},
        {"an escaped backslash closes",
         "\"a\\\\\" \"b\"",
         literalReference(1) + " " + literalReference(2),
         {"a\\\\", "b"},
         0},
        {"the character after a completed literal starts a line",
         "\"a\"#\"b\"",
         literalReference(1) + "#\"b\"",
         {"a"},
         0},
        {"a literal of 300 bytes stays in place",
         "s(\"" + longText + "\", \"c\");",
         "s(\"" + longText + "\", " + literalReference(1) + ");",
         {"c"},
         1},
        {"an unfinished literal stays", "t(\"a\"); u(\"open", "t(" + literalReference(1) + "); u(\"open", {"a"}, 1},
    };
    for (const LiteralScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ORVExportedStrings exported = ORVExportStringsOf("Foo", c.source);
        EXPECT_EQ(exported.source, c.rewritten);
        std::string header = kHeaderHead;
        std::string resource = kResourceHead;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            header += headerEntry(static_cast<int>(i + 1), c.texts[i]);
            // The separator goes in front of an entry except the first, so no comma trails the
            // last one.
            resource += (i ? ",\r\t\tkFoo" : "\t\tkFoo") + std::to_string(i + 1) + "Str";
        }
        EXPECT_EQ(exported.header, header);
        EXPECT_EQ(exported.resource, resource + kResourceEnd);
        EXPECT_EQ(exported.entries, c.texts.size());
        EXPECT_EQ(exported.faults.size(), c.faults);
    }
}

// The kept name is limited to 31 characters: 26 letters plus " (old" make 31, so the closing
// parenthesis is lost. The accented name has 27, leaving room for " (ol"; counted in bytes it
// would be over the limit already.
TEST(StringExportScan, TheOldNameIsCutOnWholeCharacters)
{
    EXPECT_EQ(ORVOldSourceName("Foo.cp"), "Foo.cp (old)");
    EXPECT_EQ(ORVOldSourceName(std::string(26, 'a')), std::string(26, 'a') + " (old");
    // 24 "é" (two bytes each) and ".cp": 27 characters of 51 bytes.
    std::string accented;
    for (int i = 0; i < 24; ++i)
        accented += "é";
    EXPECT_EQ(ORVOldSourceName(accented + ".cp"), accented + ".cp (ol");
}

class StringExportFiles : public ::testing::Test {
protected:
    // Starts from an empty folder even if an earlier run stopped before TearDown. The folder's
    // name is fixed, so these tests must not run in parallel.
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        folder = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "string-export";
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Binary mode keeps CR and LF as given, and the temporary stream closes before the call
    // returns.
    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // A file that does not exist reads as an empty string, so existence has to be tested through
    // Names or fs::exists.
    std::string Read(const std::string& name)
    {
        std::ifstream file(folder / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    // Sorted because directory iteration has no fixed order. Comparing the whole list also exposes
    // files that should not be there.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(folder))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    int Run(std::vector<std::string> names, std::string* err = nullptr)
    {
        std::vector<std::string> paths;
        for (const std::string& name : names)
            paths.push_back((folder / name).string());
        // Pointers are taken once paths is complete; growing it could move the strings and leave
        // them dangling.
        std::vector<const char*> argv{"orvalis-string-export"};
        for (const std::string& path : paths)
            argv.push_back(path.c_str());
        std::ostringstream o, e;
        const int status = ORVStringExportMain(static_cast<int>(argv.size()), argv.data(), o, e);
        if (err)
            *err = e.str();
        return status;
    }

    fs::path folder;
};

TEST_F(StringExportFiles, ASourceWithoutLiteralsKeepsItsTextAndGivesAnEmptyList)
{
    Write("Foo.cp", "int a;\r");
    ASSERT_EQ(Run({"Foo.cp"}), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Foo.cp", "Foo.cp (old)", "Foo.r", "Foo.r.h"}));
    EXPECT_EQ(Read("Foo.cp"), "int a;\r");
    EXPECT_EQ(Read("Foo.cp (old)"), "int a;\r");
    EXPECT_EQ(Read("Foo.r.h"), kHeaderHead);
    EXPECT_EQ(Read("Foo.r"), kResourceHead + "\r\t}\r};\r");
}

// The length marker \p is gone from the entry text but survives in the kept old source.
TEST_F(StringExportFiles, TwoLiteralsAreWrittenIntoTheThreeFiles)
{
    Write("Foo.cp", "a(\"un\");\rb(\"\\pdeux\");\r");
    ASSERT_EQ(Run({"Foo.cp"}), 0);
    EXPECT_EQ(Read("Foo.cp"), "a(" + literalReference(1) + ");\rb(" + literalReference(2) + ");\r");
    EXPECT_EQ(Read("Foo.cp (old)"), "a(\"un\");\rb(\"\\pdeux\");\r");
    EXPECT_EQ(Read("Foo.r.h"), kHeaderHead + headerEntry(1, "un") + headerEntry(2, "deux"));
    EXPECT_EQ(Read("Foo.r"), kResourceHead + "\t\tkFoo1Str,\r\t\tkFoo2Str" + kResourceEnd);
}

TEST_F(StringExportFiles, AnLFSourceKeepsItsLineEndsAndTheWrittenFilesEndTheirsWithCR)
{
    const std::string source = "#include \"Foo.r.h\"\n\na(\"un\");\n\tb(\"\\pdeux\");\n";
    Write("Foo.cp", source);
    ASSERT_EQ(Run({"Foo.cp"}), 0);
    EXPECT_EQ(Read("Foo.cp"),
              "#include \"Foo.r.h\"\n\na(" + literalReference(1) + ");\n\tb(" + literalReference(2) + ");\n");
    EXPECT_EQ(Read("Foo.cp (old)"), source);
    EXPECT_EQ(Read("Foo.r.h"), kHeaderHead + headerEntry(1, "un") + headerEntry(2, "deux"));
    EXPECT_EQ(Read("Foo.r"), kResourceHead + "\t\tkFoo1Str,\r\t\tkFoo2Str" + kResourceEnd);
    EXPECT_EQ(Read("Foo.r.h").find('\n'), std::string::npos);
    EXPECT_EQ(Read("Foo.r").find('\n'), std::string::npos);
}

TEST_F(StringExportFiles, LiteralsLeftInPlaceAreReported)
{
    Write("Foo.cp", "x(\"" + std::string(300, 'y') + "\");");
    std::string err;
    EXPECT_EQ(Run({"Foo.cp"}, &err), 1);
    EXPECT_EQ(Read("Foo.cp"), "x(\"" + std::string(300, 'y') + "\");");
    EXPECT_NE(err.find("300 bytes"), std::string::npos) << err;
}

// Three refusals in one run. The 31-character name leaves no room for a suffix, so its old name
// would equal its own. That a message appears for each of the three shows the run goes on after a
// refusal.
TEST_F(StringExportFiles, ASourceThatCannotKeepItsOldNameIsRefusedUntouched)
{
    const std::string longName = std::string(28, 'L') + ".cp";  // 31 characters
    Write(longName, "\"a\"");
    Write("Bar.cp", "\"b\"");
    Write("Bar.cp (old)", "earlier");
    Write("Baz.txt", "\"c\"");
    std::string err;
    EXPECT_EQ(Run({longName, "Bar.cp", "Baz.txt"}, &err), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bar.cp", "Bar.cp (old)", "Baz.txt", longName}));
    EXPECT_EQ(Read(longName), "\"a\"");
    EXPECT_EQ(Read("Bar.cp"), "\"b\"");
    EXPECT_EQ(Read("Bar.cp (old)"), "earlier");
    EXPECT_NE(err.find("too long"), std::string::npos) << err;
    EXPECT_NE(err.find("already exists"), std::string::npos) << err;
    EXPECT_NE(err.find("not a .cp source"), std::string::npos) << err;
}

// At 32 characters the cut to 31 drops the final p, so the old name ends in ".c" and differs from
// the source's.
TEST_F(StringExportFiles, ALongNameIsKeptUnderItsCutOldName)
{
    const std::string name = std::string(29, 'M') + ".cp";  // 32 characters
    Write(name, "\"a\"");
    ASSERT_EQ(Run({name}), 0);
    EXPECT_EQ(Read(std::string(29, 'M') + ".c"), "\"a\"");
    const std::string base(29, 'M');
    EXPECT_EQ(Read(name), "k" + base + "StrList, k" + base + "1ID)");
}

// Makes the first, second and third write, then the first, second and third rename fail. Status 2
// marks these failures, where refusals and literals left in place give 1.
TEST_F(StringExportFiles, AFailedWriteOrRenameLeavesTheSourceInPlace)
{
    const std::string text = "a(\"un\");\r";
    const std::vector<std::pair<FileFault, int>> faults = {{FileFault::NoSpace, 1},    {FileFault::NoSpace, 2},
                                                           {FileFault::NoSpace, 3},    {FileFault::FailRename, 1},
                                                           {FileFault::FailRename, 2}, {FileFault::FailRename, 3}};
    for (const auto& [fault, at] : faults) {
        SCOPED_TRACE(std::string(FileFaultName(fault)) + " at " + std::to_string(at));
        // SetUp runs once for the whole test, so each round clears the folder itself.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write("Foo.cp", text);
        std::string err;
        {
            // The fault applies only inside this block, and Fired proves the run really reached
            // it.
            FileFaultsScope scope(fault, at);
            EXPECT_EQ(Run({"Foo.cp"}, &err), 2);
            EXPECT_TRUE(scope.Fired());
        }
        EXPECT_EQ(Read("Foo.cp"), text);
        EXPECT_FALSE(fs::exists(folder / "Foo.cp (old)"));
        EXPECT_TRUE(TemporariesIn(folder).empty());
        // The exact folder content is checked for failed writes only; after a failed rename this
        // test accepts other output files.
        if (fault == FileFault::NoSpace) {
            EXPECT_EQ(Names(), std::vector<std::string>{"Foo.cp"});
        }
        EXPECT_NE(err.find("Foo.cp"), std::string::npos) << err;
    }
}

}  // namespace
