/*
 * Checks how script text is cut into commands and options, without running any command. A reader
 * is built on a runner and a stream: ReadCommand takes the name and tells whether options follow,
 * then ReadOption is called until it reports no more. The runner supplies the variables that
 * replace <X> in values. Results come back as Pascal strings, with the length in the first byte.
 */
#include "tests/framework/languages/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One option as read: raw keeps quotes and <X> as written, value has the quotes removed and
// variables replaced, and more tells whether another option follows on the line.
struct Option {
    std::string name, raw, value;
    bool more;
};

// Reads one command line and all its options.
std::vector<Option> ReadLine(CPSimpleScriptRunner& runner, const std::string& text, std::string* command,
                             bool* end = nullptr)
{
    auto stream = ScriptStream(text);
    CPSimpleScriptReader reader(&runner, stream.get());
    unsigned char name[256], raw[256], value[256];
    bool hasOptions = false;
    bool atEnd = reader.ReadCommand(name, &hasOptions);
    *command = Bytes(name);
    std::vector<Option> options;
    bool more = hasOptions;
    // Stops at the end of the text too, which a last line without a line end reaches.
    while (more && !atEnd) {
        atEnd = reader.ReadOption(name, raw, value, &more);
        options.push_back({Bytes(name), Bytes(raw), Bytes(value), more});
    }
    if (end)
        *end = atEnd;
    return options;
}

TEST(ScriptReader, OptionsAreCutAtTabsAndCommasOutsideQuotes)
{
    TestRunner runner;
    runner.Set("X", "12");
    // Spaces go from names but stay in values: "NAME = x" gives "NAME" and " x". An unquoted comma
    // cuts even inside a number, so "56 EUR" turns into an option named "56EUR" with no value.
    // Quotes protect tabs, commas and line ends.
    const struct {
        std::string line;
        std::vector<Option> options;
    } cases[] = {
        {"SET\tNAME=a,b\r", {{"NAME", "a", "a", true}, {"b", "", "", false}}},
        {"SET\tNAME=\"a,b\"\tV=c\r", {{"NAME", "\"a,b\"", "a,b", true}, {"V", "c", "c", false}}},
        {"SET\tNAME = x\n", {{"NAME", " x", " x", false}}},
        {"SET\tV=<X>!,W=<NOPE>\r", {{"V", "<X>!", "12!", true}, {"W", "<NOPE>", "", false}}},
        {"SET\tV=\"a\tb\rc\"\r", {{"V", "\"a\tb\rc\"", "a\tb\rc", false}}},
        // A backslash keeps the quote inside the quoted part, and stays.
        {"SET\tV=\"a\\\"b\"\r", {{"V", "\"a\\\"b\"", "a\\\"b", false}}},
        {"SET\tV=1 234,56 EUR\r", {{"V", "1 234", "1 234", true}, {"56EUR", "", "", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string command;
        const std::vector<Option> options = ReadLine(runner, c.line, &command);
        EXPECT_EQ(command, "SET");
        ASSERT_EQ(options.size(), c.options.size());
        for (std::size_t i = 0; i < options.size(); ++i) {
            EXPECT_EQ(options[i].name, c.options[i].name);
            EXPECT_EQ(options[i].raw, c.options[i].raw);
            EXPECT_EQ(options[i].value, c.options[i].value);
            EXPECT_EQ(options[i].more, c.options[i].more);
        }
    }
}

TEST(ScriptReader, AVariableIsEmptyUntilItIsSet)
{
    TestRunner runner;
    std::string command;
    EXPECT_EQ(ReadLine(runner, "SET\tNAME=<X>\r", &command)[0].value, "");
    runner.Set("X", "12");
    // The same text now gives 12, since variables are looked up while the option is read.
    const Option option = ReadLine(runner, "SET\tNAME=<X>\r", &command)[0];
    EXPECT_EQ(option.value, "12");
    EXPECT_EQ(option.raw, "<X>");
}

TEST(ScriptReader, CommandsLineEndsAndMarkers)
{
    TestRunner runner;
    auto stream = ScriptStream("SET \tA=1\r\nBEEP\r\tX=1\nLAST");
    CPSimpleScriptReader reader(&runner, stream.get());
    unsigned char command[256], name[256], raw[256], value[256];
    bool options = false, more = false;

    EXPECT_FALSE(reader.ReadCommand(command, &options));
    EXPECT_EQ(Bytes(command), "SET ");  // the space belongs to the command
    EXPECT_TRUE(options);
    reader.ReadOption(name, raw, value, &more);
    EXPECT_FALSE(more);

    // The line feed of a CR LF pair reads as an empty command.
    EXPECT_FALSE(reader.ReadCommand(command, &options));
    EXPECT_EQ(Bytes(command), "");
    EXPECT_FALSE(options);

    EXPECT_FALSE(reader.ReadCommand(command, &options));
    EXPECT_EQ(Bytes(command), "BEEP");
    // The marker is a byte offset: "SET \tA=1\r" fills 0 to 8 and the line feed is 9, so BEEP
    // starts at 10.
    EXPECT_EQ(reader.GetLastMarker(), 10);

    // A line of only a tab: an empty command with options.
    EXPECT_FALSE(reader.ReadCommand(command, &options));
    EXPECT_EQ(Bytes(command), "");
    EXPECT_TRUE(options);
    reader.ReadOption(name, raw, value, &more);

    // The last line has no line end: it is read whole, with the end flag.
    EXPECT_TRUE(reader.ReadCommand(command, &options));
    EXPECT_EQ(Bytes(command), "LAST");

    // An offset past the end of the 24-byte text is refused. Going back to 0 works even after the
    // end was reached.
    EXPECT_FALSE(reader.GotoMarker(1000));
    EXPECT_TRUE(reader.GotoMarker(0));
    EXPECT_FALSE(reader.ReadCommand(command, &options));
    EXPECT_EQ(Bytes(command), "SET ");
}

TEST(ScriptReader, AnOptionLongerThanTheWindowIsCut)
{
    TestRunner runner;
    const std::string line = "SET\tV=" + std::string(300, 'x') + "\rNEXT\r";
    auto stream = ScriptStream(line);
    CPSimpleScriptReader reader(&runner, stream.get());
    unsigned char command[256], name[256], raw[256], value[256];
    bool options = false, more = true;
    reader.ReadCommand(command, &options);
    reader.ReadOption(name, raw, value, &more);
    EXPECT_FALSE(more);
    EXPECT_EQ(value[0], 253);  // 255 bytes read, "V=" among them
    reader.ReadCommand(command, &options);
    // The cut-off rest is not skipped: 300 - 253 leaves 47 letters, which are read as the next
    // command, ahead of NEXT.
    EXPECT_EQ(Bytes(command), std::string(47, 'x'));
}

}  // namespace
