/*
 * Checks reading and writing of delimited text held in memory, by tab, CSV and QIF rules, and
 * plain text output. The earlier tests compare fields, positions and written bytes with values set
 * by hand. The later ones take the reading of one field at a time as the reference, and ask that
 * ReadFieldView, ReadRecordViews and SkipPlainRecord agree with it on content, on record ends and
 * on where the stream is left. A record call that declines must leave the marker unmoved, so that
 * its caller can still read the record field by field.
 */
#include "framework/persistence/CPFormattedStream.h"

#include "framework/core/CPMemory.h"
#include "framework/core/CPString.h"
#include "tests/framework/core/NumberTextSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// What one CPReadText call gave, with the stream's marker after it. The terminator is 0 when the
// text ran out before a separator or line end. The defaulted comparison covers the four members,
// so whole lists of fields can be compared at once.
struct Field {
    std::string text;
    char terminator;
    bool endOfStream;
    unsigned int position;
    bool operator==(const Field&) const = default;
};

// Lets GoogleTest print a field in a failure message. The terminator is shown as a number because
// it is often a control character.
std::ostream& operator<<(std::ostream& out, const Field& f)
{
    return out << '"' << f.text << "\" term " << int(f.terminator) << " end " << f.endOfStream << " at " << f.position;
}

// Every field of the bytes, read one after another until the end.
std::vector<Field> ReadAll(const std::string& bytes, CPTextFormat format, unsigned char separator = 0)
{
    TextStream s(bytes);
    std::vector<Field> fields;
    // The bound stops the test from hanging if the end of the stream is never reported; sample
    // texts must stay below 20 fields.
    for (int guard = 0; guard < 20; ++guard) {
        unsigned char text[256];
        Field f{};
        CPReadText(s.stream, text, &f.terminator, &f.endOfStream, format, separator);
        f.text = Bytes(text);
        f.position = s.stream.GetMarker();
        fields.push_back(f);
        if (f.endOfStream)
            break;
    }
    return fields;
}

// A reader over its own copy of `text`: by the CSV rules with `separator`,
// or by the tab rules.
struct OwnReader {
    // The order of the members matters: the reader points to the stream and the stream to the
    // characters, and members are destroyed in reverse, users first. The string sits on the heap
    // because a short string keeps its characters inside itself, and moving this struct would
    // otherwise leave the stream with a stale address.
    std::unique_ptr<std::string> text;
    std::unique_ptr<CPPtrStream> bytes;
    std::unique_ptr<CPDelimitedStream> fields;
};

OwnReader ReaderOf(const std::string& text, bool csv, unsigned char separator = ';')
{
    OwnReader reader;
    reader.text = std::make_unique<std::string>(text);
    reader.bytes = std::make_unique<CPPtrStream>(reader.text->data(), static_cast<unsigned int>(reader.text->size()));
    if (csv)
        reader.fields = std::make_unique<CPCSVStream>(reader.bytes.get(), separator, false);
    else
        reader.fields = std::make_unique<CPTabCrStream>(reader.bytes.get(), false);
    return reader;
}

// Reading as many fields one by one from `single` gives `fields`, the last
// alone ending the record, and leaves it where `whole` stands.
testing::AssertionResult ReadOneByOneAs(OwnReader& single, const std::vector<std::string_view>& fields,
                                        OwnReader& whole)
{
    // Walks `single` over one record and stops at the first difference, naming the field. The
    // views in `fields` point into the text of `whole`, which must stay alive meanwhile. An end of
    // record reported early fails just as one reported late does.
    for (std::size_t n = 0; n < fields.size(); ++n) {
        unsigned char room[256];
        std::string_view field;
        bool ends = false, nothingLeft = false;
        single.fields->ReadFieldView(room, &field, &ends, &nothingLeft);
        if (nothingLeft)
            return testing::AssertionFailure() << "nothing left for field " << n;
        if (field != fields[n])
            return testing::AssertionFailure() << "field " << n << " \"" << fields[n] << "\" at once, \"" << field
                                               << "\" alone";
        if (ends != (n + 1 == fields.size()))
            return testing::AssertionFailure() << "field " << n << (ends ? " ends" : " does not end") << " the record";
    }
    // Equal fields are not enough: had one reader stopped between a CR and its LF, the next record
    // would begin differently.
    if (single.bytes->GetMarker() != whole.bytes->GetMarker())
        return testing::AssertionFailure() << "at " << whole.bytes->GetMarker() << " at once, "
                                           << single.bytes->GetMarker() << " alone";
    return testing::AssertionSuccess();
}

}  // namespace

TEST(FormattedStream, ReadTextByTheTabRules)
{
    // In "a\tb\r\nc" the CR and LF are consumed together and reported as CR, which puts the marker
    // at 5. The last "c" has no terminator, so it does not yet report the end; an extra empty
    // field at 6 does. A text that closes with a line end reports the end along with its last
    // field. Quotes are ordinary characters under these rules.
    const struct {
        std::string bytes;
        std::vector<Field> fields;
    } cases[] = {
        {"", {{"", 0, true, 0}}},
        {"a\tb\r\nc", {{"a", '\t', false, 2}, {"b", '\r', false, 5}, {"c", 0, false, 6}, {"", 0, true, 6}}},
        {"a\rb", {{"a", '\r', false, 2}, {"b", 0, false, 3}, {"", 0, true, 3}}},
        {"a\nb\n", {{"a", '\n', false, 2}, {"b", '\n', true, 4}}},
        {"x\r\n", {{"x", '\r', true, 3}}},
        {"\"q\"\t", {{"\"q\"", '\t', true, 4}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAll(c.bytes, kCPTabTextFormat), c.fields) << c.bytes;
}

TEST(FormattedStream, ReadTextByTheCSVRules)
{
    // Separator 0 leaves the semicolon in force. Within quotes, separators and line ends belong to
    // the field and a doubled quote stands for one. A quote in the middle of an unquoted field is
    // dropped without opening a quoted part, so ab"cd;e still splits at the semicolon. Texts
    // without a final line end yield one more empty field.
    const struct {
        std::string bytes;
        unsigned char separator;
        std::vector<std::string> texts;
    } cases[] = {
        {"\"a;b\";c\r\n", 0, {"a;b", "c"}}, {"\"say \"\"hi\"\"\";x", 0, {"say \"hi\"", "x", ""}},
        {"ab\"cd;e", 0, {"abcd", "e", ""}}, {"\"line\r\nbreak\",2\n", ',', {"line\r\nbreak", "2"}},
        {"1,2;3", ',', {"1", "2;3", ""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> texts;
        for (const auto& f : ReadAll(c.bytes, kCPCSVTextFormat, c.separator))
            texts.push_back(f.text);
        EXPECT_EQ(texts, c.texts) << c.bytes;
    }
}

TEST(FormattedStream, ALongFieldKeepsItsFirst255Characters)
{
    // Lengths around the pieces the rest of a long field is skipped by.
    for (const unsigned int length : {300u, 4351u, 4352u, 10000u}) {
        // Beyond the 255 characters kept, these lengths leave 45, 4096, 4097 and 9745 to skip.
        SCOPED_TRACE(length);
        std::string text;
        for (unsigned int i = 0; i < length; ++i)
            text += static_cast<char>('a' + i % 26);
        for (CPTextFormat format : {kCPTabTextFormat, kCPCSVTextFormat}) {
            const auto fields = ReadAll(text + (format == kCPTabTextFormat ? "\t" : ";") + "next\r\n", format);
            ASSERT_GE(fields.size(), 2u);
            EXPECT_EQ(fields[0].text, text.substr(0, 255));
            // The marker stands just past the separator, not after character 255; otherwise the
            // tail of the long field would be read as the next field.
            EXPECT_EQ(fields[0].position, length + 1);
            EXPECT_EQ(fields[1].text, "next");
        }
        const auto line = ReadAll(text + "\r\nnext", kCPTabTextFormat);
        ASSERT_GE(line.size(), 2u);
        // Two bytes more than the length, because the skipping must find the CR and take its LF as
        // well.
        EXPECT_EQ(line[0], (Field{text.substr(0, 255), '\r', false, length + 2}));
        const auto tail = ReadAll(text, kCPTabTextFormat);
        // With no terminator to find, skipping runs to the end of the text; the long field is
        // followed by the empty one that reports the end.
        ASSERT_EQ(tail.size(), 2u);
        EXPECT_EQ(tail[0], (Field{text.substr(0, 255), 0, false, length}));
    }
}

TEST(FormattedStream, ReadFieldReportsRecordAndStreamEnds)
{
    TextStream s("a\tb\r\nc");
    CPTabCrStream tab(&s.stream, false);
    unsigned char text[256];
    bool endOfRecord = false;
    const struct {
        const char* text;
        bool endOfRecord;
        bool endOfStream;
    } expected[] = {{"a", false, false}, {"b", true, false}, {"c", false, false}, {"", true, true}};
    // The result tells the end of the stream and the parameter the end of the record. The last "c"
    // sets neither, as no line end follows it; the empty read after it sets both.
    for (const auto& e : expected) {
        const bool endOfStream = tab.ReadField(text, &endOfRecord);
        EXPECT_EQ(Bytes(text), e.text);
        EXPECT_EQ(endOfRecord, e.endOfRecord) << e.text;
        EXPECT_EQ(endOfStream, e.endOfStream) << e.text;
    }
}

TEST(FormattedStream, RecordsAreCountedWhateverTheLineEnds)
{
    // A closing line end opens no further record, but an empty line between two others counts as
    // one: "a\n\nb" has three. An empty text still counts as one record.
    const struct {
        std::string bytes;
        unsigned int records;
    } cases[] = {
        {"", 1}, {"a\rb\r", 2}, {"a\nb\n", 2}, {"a\r\nb\r\n", 2}, {"a\tb\nc\td", 2}, {"a\n\nb", 3},
    };
    for (const auto& c : cases) {
        TextStream s(c.bytes);
        CPTabCrStream tab(&s.stream, false);
        // Counting starts one byte in where the text allows it, so that a marker put back in its
        // place can be told from one merely rewound to 0.
        const unsigned int start = c.bytes.empty() ? 0 : 1;
        s.stream.SetMarker(static_cast<int>(start), kCPFromStart);
        EXPECT_EQ(tab.GetNbOfRecords(true), c.records) << c.bytes;
        EXPECT_EQ(s.stream.GetMarker(), start);
    }
}

TEST(FormattedStream, GoingToRecordsAndFields)
{
    TextStream s("a;b\nc;d;e\n");
    CPCSVStream csv(&s.stream, ';', false);
    unsigned char text[256];
    bool endOfRecord = false;
    bool endOfStream = false;

    ASSERT_TRUE(csv.GoToRecord(2));
    // Passing true puts the marker back after counting, which lets GoToField start from the
    // beginning of the record. The end of the stream is reported because this record is the last.
    EXPECT_EQ(csv.GetNbOfFields(true, &endOfStream), 3u);
    EXPECT_TRUE(endOfStream);
    ASSERT_TRUE(csv.GoToField(3));
    csv.ReadField(text, &endOfRecord);
    EXPECT_EQ(Bytes(text), "e");
    EXPECT_FALSE(csv.GoToRecord(3));

    ASSERT_TRUE(csv.GoToRecord(1));
    // The search for a field stops at the line end and does not run on into "c" of the next
    // record.
    EXPECT_FALSE(csv.GoToField(3));  // the record has two fields
    ASSERT_TRUE(csv.GoToRecord(0));
    // Passing false leaves the marker after the record counted, so the next field read is "c", the
    // first of the second record.
    EXPECT_EQ(csv.GetNbOfFields(false, &endOfStream), 2u);
    EXPECT_FALSE(endOfStream);
    csv.ReadField(text, &endOfRecord);
    EXPECT_EQ(Bytes(text), "c");
}

TEST(FormattedStream, FixedWidthFields)
{
    // Text longer than the width is cut, shorter text is filled before or after, and a width of 0
    // leaves only the separator. With '0' as filler in front, "ab" in five places becomes "000ab".
    const struct {
        const char* text;
        short width;
        bool padAfter;
        char pad;
        const char* written;
    } cases[] = {
        {"ab", 5, false, '0', "000ab\t"},
        {"abcdef", 5, false, '0', "abcde\t"},
        {"ab", 5, true, ' ', "ab   \t"},
        {"ab", 0, true, ' ', "\t"},
    };
    for (const auto& c : cases) {
        TextStream s;
        CPTabCrStream tab(&s.stream, true);
        tab.WriteFixWidthField(PStr(c.text), false, c.width, c.padAfter, static_cast<unsigned char>(c.pad));
        EXPECT_EQ(s.Content(), c.written) << c.text;
    }
}

TEST(FormattedStream, TabWritersEndRecordsAndKeepFieldsWhole)
{
    for (bool crOnly : {true, false}) {
        TextStream s;
        CPTabCrStream tab(&s.stream, crOnly);
        // A tab or line end inside a field would split it when read back, so each such byte is
        // written as a space: "c\r\nd" becomes "c", two spaces and "d".
        tab.WriteField(PStr("a\tb"), false);
        tab.WriteField(PStr("c\r\nd"), true);
        tab.WriteField(PStr("e"), true);
        EXPECT_EQ(s.Content(), crOnly ? "a b\tc  d\re\r" : "a b\tc  d\r\ne\r\n");
        EXPECT_EQ(tab.GetNbOfRecords(false), 2u);  // a line end at the very end opens no record
    }
}

TEST(FormattedStream, CSVWritingReadsBackTheSameFields)
{
    // One field for each thing that can go wrong: the separator, quotes inside, a line break,
    // nothing at all, and a quote as the first character.
    const std::vector<std::string> fields = {"plain", "a;b", "say \"hi\"", "two\r\nlines", "", "\"q"};
    for (bool quoting : {false, true}) {
        TextStream s;
        CPCSVStream csv(&s.stream, ';', quoting);
        for (std::size_t i = 0; i < fields.size(); ++i)
            csv.WriteField(PStr(fields[i]), i + 1 == fields.size());
        if (!quoting) {
            // Without the quoting option only fields that need quotes get them; the plain and the
            // empty one stay bare. The field "q with its leading quote is written as an opening
            // quote, the doubled quote, q and a closing quote.
            EXPECT_EQ(s.Content(), "plain;\"a;b\";\"say \"\"hi\"\"\";\"two\r\nlines\";;\"\"\"q\"\r\n");
        }
        s.stream.SetMarker(0, kCPFromStart);
        std::vector<std::string> read;
        unsigned char text[256];
        bool endOfRecord = false;
        // The line break inside the fourth field must not end the record; if it did, the loop
        // would stop after four fields.
        do {
            csv.ReadField(text, &endOfRecord);
            read.push_back(Bytes(text));
        } while (!endOfRecord);
        EXPECT_EQ(read, fields) << quoting;
    }
    TextStream s;
    CPCSVStream csv(&s.stream, ';', false);
    // Both setters return the previous setting, so a caller can restore it later.
    EXPECT_EQ(csv.SetSepChar(','), ';');
    EXPECT_FALSE(csv.SetExportGuillements(true));
    csv.WriteField(PStr("x"), true);
    EXPECT_EQ(s.Content(), "\"x\"\r\n");
}

TEST(FormattedStream, QIFRecordsCloseWithACaret)
{
    TextStream s;
    CPQIFStream qif(&s.stream);
    qif.WriteField(PStr("!Type:Bank"), false);
    qif.WriteField(PStr("D01/02/2024"), false);
    qif.WriteField(PStr("T-12.50"), true);
    qif.WriteField(PStr("D03/02/2024"), true);
    // Each field takes a line of its own, and ending the record adds a line holding only "^".
    EXPECT_EQ(s.Content(), "!Type:Bank\r\nD01/02/2024\r\nT-12.50\r\n^\r\nD03/02/2024\r\n^\r\n");

    EXPECT_EQ(qif.GetNbOfRecords(false), 2u);
    ASSERT_TRUE(qif.GoToRecord(2));
    bool endOfStream = false;
    // The caret line is counted as a field, which makes two here, and it is the one that reports
    // the end of the record.
    EXPECT_EQ(qif.GetNbOfFields(true, &endOfStream), 2u);
    unsigned char text[256];
    bool endOfRecord = false;
    EXPECT_FALSE(qif.ReadField(text, &endOfRecord));
    EXPECT_EQ(Bytes(text), "D03/02/2024");
    EXPECT_FALSE(endOfRecord);
    EXPECT_TRUE(qif.ReadField(text, &endOfRecord));
    EXPECT_EQ(Bytes(text), "^");
    EXPECT_TRUE(endOfRecord);
    EXPECT_FALSE(qif.GoToRecord(3));

    TextStream lf("D1\nT2\n^\nD3\n");  // LF line ends, last record not closed
    CPQIFStream unix(&lf.stream);
    // The record of "D3" has no caret line and is not counted.
    EXPECT_EQ(unix.GetNbOfRecords(false), 1u);
    ASSERT_TRUE(unix.GoToRecord(1));
    EXPECT_TRUE(unix.GoToField(3));
    // The count goes on from where the stream stands. It is now at the "^" line, field 3 of the
    // record, and no second field follows there, so going back to an earlier field takes another
    // GoToRecord first.
    EXPECT_FALSE(unix.GoToField(2));
}

TEST(FormattedStream, TextStreamsWriteCharactersAndCR)
{
    TextStream s;
    {
        CPTextStream text(&s.stream);
        text.WriteText(PStr("total "), false);
        text.WriteIntAsText(-42, false);
        text.WriteEndOfLine(false);
    }
    EXPECT_EQ(s.Content(), "total -42\r");  // the wrapped stream outlives its wrapper
    CPString field;
    char terminator = 0;
    bool endOfStream = false;
    s.stream.SetMarker(0, kCPFromStart);
    // The separator given is honoured under the tab rules too, so the field ends at the space
    // after "total". The line above rewinds first because writing left the marker at the end.
    CPReadText(s.stream, field, &terminator, &endOfStream, kCPTabTextFormat, ' ');
    EXPECT_EQ(Bytes(field), "total");
    EXPECT_EQ(terminator, ' ');
}

// A field given as a view over a block in memory is the field ReadField
// reads, with the same ends and the stream left at the same place, whatever
// stands around it: quotes, line ends, the edge of the 255 characters a
// field holds, the sixteen bytes looked at at once.
TEST(FormattedStream, FieldViewsReadAsReadFieldDoes)
{
    // The long entries have 254, 255, 256 and 300 characters, on both sides of what a field holds.
    // The numbers of 16 and 17 digits do the same for the sixteen bytes compared together.
    const std::string texts[] = {
        "a;b\r\nc",
        "a;;\r\n;\r\n\r\n",
        "\"x;y\";\"say \"\"hi\"\"\";z\n",
        "plain then \"quote\";1234567890123456;12345678901234567\r",
        "a\rb\nc\r\nd",
        std::string(254, 'x') + ";" + std::string(255, 'y') + ";" + std::string(256, 'z') + "\r\n" +
            std::string(300, 'w'),
        std::string(255, 'v'),
        "tab\tand;semi\r\n\"q\"\t\"r",
        "",
    };
    for (const CPTextFormat format : {kCPCSVTextFormat, kCPTabTextFormat}) {
        for (const std::string& text : texts) {
            const bool csv = format == kCPCSVTextFormat;
            // Each side gets its own copy and marker, so neither call can help or disturb the
            // other.
            OwnReader viewer = ReaderOf(text, csv), reader = ReaderOf(text, csv);
            CPDelimitedStream* views = viewer.fields.get();
            CPDelimitedStream* reads = reader.fields.get();
            CPPtrStream& viewedBytes = *viewer.bytes;
            CPPtrStream& readBytes = *reader.bytes;
            for (int guard = 0; guard < 20; ++guard) {
                unsigned char room[256], expected[256];
                std::string_view field;
                bool viewEnds = false, readEnds = false, nothingLeft = false;
                // Taken before the reads, which move the marker. Having nothing left differs from
                // reading an empty field: after the final separator or text, one more call finds
                // the stream already at its end.
                const bool readFromEnd = readBytes.GetMarker() >= readBytes.GetLength();
                const bool viewAtEnd = views->ReadFieldView(room, &field, &viewEnds, &nothingLeft);
                const bool readAtEnd = reads->ReadField(expected, &readEnds);
                // These checks stop the test at the first difference, since two readers out of
                // step would only produce further failures with no meaning.
                ASSERT_EQ(nothingLeft, readFromEnd);
                ASSERT_EQ(std::string(field), Bytes(expected)) << int(format) << " " << text.substr(0, 40);
                ASSERT_EQ(viewEnds, readEnds) << Bytes(expected);
                ASSERT_EQ(viewAtEnd, readAtEnd) << Bytes(expected);
                ASSERT_EQ(viewedBytes.GetMarker(), readBytes.GetMarker()) << Bytes(expected);
                if (readAtEnd)
                    break;
            }
        }
    }
}

// A record read at once gives the fields that reading them one by one
// gives, none ending the record before its last and the last ending it,
// and leaves the stream where that reading leaves it; a record it does not
// take leaves the stream where it was. Plain and wholly quoted fields are
// taken; a quote elsewhere, a field of 255 bytes and a last line without
// its line end are left to the fields' reading.
TEST(FormattedStream, RecordViewsReadAsFieldViewsDo)
{
    // A text, the number of fields asked for, and whether the CSV rules should take the record in
    // one go.
    struct Case {
        std::string text;
        int count;
        bool taken;
    };
    // The count must match the record exactly: asking for 2 of "a;b;c" is refused, and so is
    // asking for 3 of "a;b". A quoted field may hold a line end, but not a doubled quote, because
    // a view over the original bytes cannot leave out one of the pair. The unclosed quote and the
    // text after a closing quote are refused as well.
    const Case cases[] = {
        {"a;b\r\nc", 2, true},
        {"a;;\r\n;\r\n\r\n", 3, true},
        {"\r\n\r\nx", 1, true},
        {"\"x;y\";\"\";z\n", 3, true},
        {"\"a\rb\";c\r\n", 2, true},
        {"1234567890123456;12345678901234567;\"123456789012345678\"\r", 3, true},
        {"a\rb\nc\r\nd", 1, true},
        {std::string(254, 'x') + ";" + std::string(40, 'y') + "\r\n", 2, true},
        {"a;b;c\r\n", 2, false},
        {"a;b\r\n", 3, false},
        {"a;b", 2, false},
        {"\"say \"\"hi\"\"\";z\n", 2, false},
        {"plain then \"quote\";z\n", 2, false},
        {"\"open;z\n", 2, false},
        {"\"q\"x;z\n", 2, false},
        {std::string(255, 'x') + ";y\r\n", 2, false},
        {"", 1, false},
    };
    for (const CPTextFormat format : {kCPCSVTextFormat, kCPTabTextFormat}) {
        for (const Case& c : cases) {
            const bool csv = format == kCPCSVTextFormat;
            std::string whole = c.text;
            if (!csv)
                std::replace(whole.begin(), whole.end(), ';', '\t');
            OwnReader wholeReader = ReaderOf(whole, csv), single = ReaderOf(whole, csv);
            std::vector<std::string_view> fields(static_cast<std::size_t>(c.count));
            const bool taken = wholeReader.fields->ReadRecordViews(fields.data(), c.count);
            // The tab rules know no quotes: only plain records are the same.
            if (csv || c.text.find('"') == std::string::npos) {
                EXPECT_EQ(taken, c.taken) << int(format) << " " << c.text.substr(0, 40);
            }
            if (!taken) {
                // The marker must be back at 0 even when the refusal came late in the line, as
                // with the missing third field.
                EXPECT_EQ(wholeReader.bytes->GetMarker(), 0u) << c.text.substr(0, 40);
                continue;
            }
            // Under the tab rules a text with quotes may be taken or not, but if it is taken its
            // fields are still checked here.
            EXPECT_TRUE(ReadOneByOneAs(single, fields, wholeReader)) << int(format) << " " << c.text.substr(0, 40);
        }
    }
}

// A record skipped at once ends where reading its fields to the one that
// ends the line ends; one it does not skip (a quote before its line end in
// CSV, no line end) leaves the stream where it was.
TEST(FormattedStream, APlainRecordIsSkippedWhereItsFieldsEnd)
{
    // The start position need not be the beginning of a record: from 2 in "a;b;c\rd" the skip
    // begins at "b" and goes to the same line end.
    struct Case {
        std::string text;
        unsigned int from;
        bool csvSkips;
    };
    // A quote counts only before the line end that closes the record, so the one on the second
    // line of "a;b\r\n\"c\"\r\n" does not matter. Starting at 5 in "a;b\r\n" means starting at the
    // very end, where there is no record to skip.
    const Case cases[] = {
        {"a;b;c\r\nd", 0, true},
        {"a;b;c\rd", 2, true},
        {"a;b\n\r\n", 0, true},
        {"\r\n\r\n", 0, true},
        {"\r\n\r\n", 2, true},
        {std::string(300, 'x') + ";" + std::string(40, 'y') + "\r\nz", 0, true},
        {std::string(20, 'x') + ";" + std::string(20, 'y') + ";" + std::string(20, 'z') + "\n", 5, true},
        {"a;\"b\r\nc\";d\r\ne", 0, false},
        {"a;b\"c\r\nd", 0, false},
        {"a;b\r\n\"c\"\r\n", 0, true},
        {"a;b;c", 0, false},
        {"a;b;", 0, false},
        {"a;b\r\n", 5, false},
        {"", 0, false},
    };
    for (const CPTextFormat format : {kCPCSVTextFormat, kCPTabTextFormat}) {
        for (const Case& c : cases) {
            const bool csv = format == kCPCSVTextFormat;
            std::string skipped = c.text;
            if (!csv)
                std::replace(skipped.begin(), skipped.end(), ';', '\t');
            OwnReader skipper = ReaderOf(skipped, csv), reader = ReaderOf(skipped, csv);
            skipper.bytes->SetMarker(static_cast<int>(c.from), kCPFromStart);
            reader.bytes->SetMarker(static_cast<int>(c.from), kCPFromStart);
            const bool skips = skipper.fields->SkipPlainRecord();
            // The tab rules know no quotes: a line with one is skipped too.
            const bool expected = c.csvSkips || (!csv && c.text.find('"') != std::string::npos);
            EXPECT_EQ(skips, expected) << int(format) << " " << c.text.substr(0, 30) << " from " << c.from;
            if (!skips) {
                EXPECT_EQ(skipper.bytes->GetMarker(), c.from) << c.text.substr(0, 30);
                continue;
            }
            bool endOfLine = false, nothingLeft = false;
            // Reads field by field until the record ends. As the skip found a line end, running
            // out of text here would be a disagreement, and the bound of 10 keeps an error from
            // looping for ever.
            for (int guard = 0; guard < 10 && !endOfLine; ++guard) {
                unsigned char room[256];
                std::string_view field;
                reader.fields->ReadFieldView(room, &field, &endOfLine, &nothingLeft);
                ASSERT_FALSE(nothingLeft) << c.text.substr(0, 30);
            }
            EXPECT_TRUE(endOfLine) << c.text.substr(0, 30);
            EXPECT_EQ(skipper.bytes->GetMarker(), reader.bytes->GetMarker()) << int(format) << " " << c.text.substr(0, 30);
        }
    }
}

// Records of every length across the sixteen bytes looked at at once: plain
// and wholly quoted ones are all taken, as the fields' own reading reads
// them; from any other text a record is taken only as that reading reads it.
TEST(FormattedStream, RecordViewsOfAnyLengthReadAsFieldViewsDo)
{
    TestRandom random(0x9E3779B97F4A7C15u);  // the same texts on every run
    const auto next = [&random] { return random.Next(); };
    int taken = 0;
    for (int round = 0; round < 3000; ++round) {
        // Alternates CSV and tab rules, while one round in three uses arbitrary text. As 2 and 3
        // share no factor, both kinds of text occur under both rules.
        const bool csv = round % 2 == 0;
        const char separator = csv ? ';' : '\t';
        const bool wellFormed = round % 3 != 0;
        const int count = 1 + static_cast<int>(next() % 8);
        std::string text;
        if (wellFormed) {
            for (int line = 0; line < 3; ++line) {
                for (int f = 0; f < count; ++f) {
                    // About one CSV field in four is quoted. Lengths run from 0 to 39, so fields
                    // end before, at and after the boundaries at 16 and 32, and the byte E9 brings
                    // in a value above 127.
                    const bool quoted = csv && next() % 4 == 0;
                    text += quoted ? "\"" : "";
                    for (int n = static_cast<int>(next() % 40); n > 0; --n)
                        text += "ab \xE9,x"[next() % 6];
                    text += quoted ? "\"" : "";
                    // A CR alone ends the last line only: before an empty
                    // line it would make one line end with its LF.
                    const char* const lineEnds[] = {"\r\n", "\n", "\r"};
                    if (f + 1 < count)
                        text += separator;
                    else
                        text += lineEnds[next() % (line == 2 ? 3 : 2)];
                }
            }
        } else {
            // Up to 119 characters picked from separators, line ends, quotes and letters, so most
            // structures here are broken in some way and may be refused.
            for (int n = static_cast<int>(next() % 120); n > 0; --n)
                text += "a;\t\r\n\"x"[next() % 7];
        }
        OwnReader whole = ReaderOf(text, csv), single = ReaderOf(text, csv);
        // A well-formed text has three records, which must be taken. The fourth attempt meets the
        // end of the text and must be refused with the marker unmoved.
        for (int record = 0; record < 4; ++record) {
            std::vector<std::string_view> fields(static_cast<std::size_t>(count));
            const unsigned int before = whole.bytes->GetMarker();
            const bool read = whole.fields->ReadRecordViews(fields.data(), count);
            if (wellFormed && record < 3) {
                ASSERT_TRUE(read) << round << " " << record;
            }
            if (!read) {
                ASSERT_EQ(whole.bytes->GetMarker(), before) << round;
                break;
            }
            ++taken;
            // `single` is not rewound between records, so the two readers move through the text in
            // step.
            ASSERT_TRUE(ReadOneByOneAs(single, fields, whole)) << round << " " << record;
        }
    }
    // Two thirds of the 3000 rounds are well formed with three records each, which makes 6000.
    // Going beyond that requires some records from the arbitrary texts to be taken too.
    EXPECT_GT(taken, 6000);
}

// A CSV separator may be any byte, a line end or the quote too: a record
// taken at once is still what the fields' own reading reads, each ending
// the record just where that reading says it does.
TEST(FormattedStream, RecordViewsReadAsFieldViewsDoWhateverTheSeparator)
{
    TestRandom random(0x2545F4914F6CDD1Du);  // the same texts on every run
    const auto next = [&random] { return random.Next(); };
    int taken = 0;
    // A line end or a quote as separator gives one byte two meanings, and the two ways of reading
    // must settle it alike.
    for (const char separator : {',', '\r', '\n', '"', ' '}) {
        for (int round = 0; round < 400; ++round) {
            std::string text;
            for (int n = static_cast<int>(next() % 60); n > 0; --n)
                text += "ab,\r\n\" "[next() % 7];
            // The separator parameter is unsigned char, while the loop variable is a plain char
            // that may be signed.
            const auto mark = static_cast<unsigned char>(separator);
            OwnReader whole = ReaderOf(text, true, mark), single = ReaderOf(text, true, mark);
            const int count = 1 + static_cast<int>(next() % 4);
            for (int record = 0; record < 4; ++record) {
                std::vector<std::string_view> fields(static_cast<std::size_t>(count));
                const unsigned int before = whole.bytes->GetMarker();
                if (!whole.fields->ReadRecordViews(fields.data(), count)) {
                    ASSERT_EQ(whole.bytes->GetMarker(), before) << int(separator) << " " << round;
                    break;
                }
                ++taken;
                ASSERT_TRUE(ReadOneByOneAs(single, fields, whole)) << int(separator) << " " << round;
            }
        }
    }
    // With 2000 texts in total, this minimum keeps the test from passing merely because the
    // records were refused.
    EXPECT_GT(taken, 500);
}
