/*
 * Checks that iCalendar content lines survive a trip out and back. A PStr becomes folded bytes
 * through EncodeValue and FoldedLine; ReadField then hands back the name and the still escaped
 * value, which DecodeValue turns into text again. Later tests edit a whole calendar text by
 * property name and format dates under a set time zone. A reader keeps its place between ReadField
 * calls, so their order matters.
 */
#include "platform/services/ICalendarText.h"
#include "platform/services/MacAppleiCalStream.h"

#include "framework/persistence/CPStream.h"
#include "system/Calendar.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& folded)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = folded.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(folded.substr(start, end - start));
    // Bytes after the last CR LF are not returned as a line, so start must have reached the end or
    // they would go unnoticed.
    EXPECT_EQ(start, folded.size()) << "the text ends with CR LF";
    return lines;
}

// Reads the first content line of a text the way the calendar does.
std::pair<std::string, std::string> FirstField(std::string text)
{
    CPPtrStream stream(text.data(), static_cast<unsigned int>(text.size()));
    MacAppleiCalStream lines(stream);
    std::string name, raw;
    EXPECT_EQ(lines.ReadField(&name, &raw), MacAppleiCalStream::Field::Content);
    return {name, raw};
}

TEST(ICalendarLinesTest, FoldsAfterSeventyFiveBytes)
{
    struct Case {
        std::size_t valueBytes;
        std::vector<std::size_t> lineBytes;
    };
    // DESCRIPTION: takes 12 bytes, so 63 bytes of value fill a 75-byte line and a 64th goes to a
    // second line of 2, its space included. For 200, the lines take 63, 75 and 62 bytes of value,
    // and a leading space on the last two gives 75, 76, 63.
    for (const Case& c : std::vector<Case>{{63, {75}}, {64, {75, 2}}, {200, {75, 76, 63}}, {0, {12}}}) {
        SCOPED_TRACE(c.valueBytes);
        const std::string value(c.valueBytes, 'x');
        const std::string folded = MacAppleiCalStream::FoldedLine("DESCRIPTION", value);
        std::vector<std::size_t> sizes;
        const auto lines = Lines(folded);
        for (const auto& line : lines)
            sizes.push_back(line.size());
        EXPECT_EQ(sizes, c.lineBytes);
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_EQ(lines[i][0], ' ');
        EXPECT_EQ(FirstField(folded).second, value);
    }
}

TEST(ICalendarLinesTest, FoldsBetweenCharactersAndUnfoldsUnchanged)
{
    PStr accents(std::string(60, '\x8E'));  // Mac Roman é
    const std::string encoded = MacAppleiCalStream::EncodeValue(accents);
    ASSERT_EQ(encoded.size(), 120u);
    const std::string folded = MacAppleiCalStream::FoldedLine("DESCRIPTION", encoded);
    for (const auto& line : Lines(folded)) {
        // The first line has room for 63 bytes of value, an odd number, so the fold must come one
        // byte early, after 31 characters. The bound is 76 because the leading space comes on top
        // of 75.
        EXPECT_LE(line.size(), 76u);
        // Each line holds whole characters: "é" is C3 A9.
        const std::string body = line.rfind("DESCRIPTION:", 0) == 0 ? line.substr(12) : line.substr(1);
        EXPECT_EQ(body.size() % 2, 0u);
        EXPECT_NE(static_cast<unsigned char>(body[0]), 0xA9);
    }
    const auto [name, raw] = FirstField(folded);
    EXPECT_EQ(raw, encoded);
    PStr back;
    MacAppleiCalStream::DecodeValue(raw, back);
    EXPECT_EQ(back.Text(), accents.Text());
}

TEST(ICalendarLinesTest, LongValuesAreNeverCut)
{
    PStr value(std::string(255, ','));
    const std::string encoded = MacAppleiCalStream::EncodeValue(value);
    // Each comma gains a backslash, so the escaped value is longer than the 255 bytes of its
    // source.
    EXPECT_EQ(encoded.size(), 510u);
    const auto [name, raw] = FirstField(MacAppleiCalStream::FoldedLine("SUMMARY", encoded));
    PStr back;
    MacAppleiCalStream::DecodeValue(raw, back);
    EXPECT_EQ(back.Text(), value.Text());
}

TEST(ICalendarLinesTest, EscapesLineEndsAndSeparators)
{
    // CR becomes the escape and LF is dropped, so a CR LF pair gives one escape, not two. Decoding
    // writes the pair back.
    EXPECT_EQ(MacAppleiCalStream::EncodeValue(PStr("a,b\rc\nd")), "a\\,b\\ncd");
    PStr back;
    MacAppleiCalStream::DecodeValue("a\\,b\\ncd", back);
    EXPECT_EQ(back.Text(), "a,b\r\ncd");

    const std::string plain = "x;y\\z,";
    const std::string encoded = MacAppleiCalStream::EncodeValue(PStr(plain));
    EXPECT_EQ(encoded, "x\\;y\\\\z\\,");
    MacAppleiCalStream::DecodeValue(encoded, back);
    EXPECT_EQ(back.Text(), plain);

    // Escapes the format does not know, and a last backslash, stay as read.
    EXPECT_EQ(MacAppleiCalStream::DecodeValue("a\\tb\\"), "a\\tb\\");
    EXPECT_EQ(MacAppleiCalStream::DecodeValue("\\N"), "\r\n");
}

TEST(ICalendarLinesTest, ReadsEveryKindOfLineEnd)
{
    // D is folded twice, with a space and with a tab; that one character is removed and 4, E and F
    // join up. G has an empty value and still counts as content.
    std::string text = "A:1\rB:2\nC:3\r\nD:4\r\n E\r\n\tF\r\nG:\r\n";
    CPPtrStream stream(text.data(), static_cast<unsigned int>(text.size()));
    MacAppleiCalStream lines(stream);
    std::vector<std::string> read;
    std::string name, raw;
    while (lines.ReadField(&name, &raw) == MacAppleiCalStream::Field::Content)
        read.push_back(name + "=" + raw);
    EXPECT_EQ(read, (std::vector<std::string>{"A=1", "B=2", "C=3", "D=4EF", "G="}));
}

TEST(ICalendarLinesTest, ReadsLinesAcrossChunks)
{
    // 1000 bytes of value; and a CR that ends one read with its LF in the next.
    for (const std::size_t valueBytes : {std::size_t(1000), std::size_t(253)}) {
        SCOPED_TRACE(valueBytes);
        // With 253 the CR is byte 256: 2 for X:, then the value, then CR. Were its LF taken for
        // another line end, the next read would not give Y.
        std::string text = "X:" + std::string(valueBytes, 'v') + "\r\nY:2\r\n";
        CPPtrStream stream(text.data(), static_cast<unsigned int>(text.size()));
        MacAppleiCalStream lines(stream);
        std::string name, raw;
        ASSERT_EQ(lines.ReadField(&name, &raw), MacAppleiCalStream::Field::Content);
        EXPECT_EQ(raw.size(), valueBytes);
        ASSERT_EQ(lines.ReadField(&name, &raw), MacAppleiCalStream::Field::Content);
        EXPECT_EQ(name, "Y");
        EXPECT_EQ(lines.ReadField(&name, &raw), MacAppleiCalStream::Field::End);
    }
}

TEST(ICalendarLinesTest, NamesMatchWholeWithCaseIgnored)
{
    std::string raw;
    // The compared name runs up to the colon, parameters included, so SUMMARY does not find
    // SUMMARY;LANGUAGE=fr.
    EXPECT_TRUE(ICalendarGetRawValue("dtstart;value=date:20240305\r\n", "DTSTART;VALUE=DATE", &raw));
    EXPECT_EQ(raw, "20240305");
    EXPECT_FALSE(ICalendarGetRawValue("SUMMARY;LANGUAGE=fr:Loyer\r\n", "SUMMARY", &raw));
    EXPECT_FALSE(MacAppleiCalStream::SameName("SUMMARY", "SUMMARY;LANGUAGE=fr"));
}

TEST(ICalendarLinesTest, SetValueReplacesInPlaceOrAppends)
{
    // B covers two physical lines; replacing it must take the continuation too, or the leftover
    // would join the new value. The name is written as the caller spells it, hence b.
    std::string text = "A:1\r\nB:long\r\n  more\r\nC:3\r\n";
    ICalendarSetValue(&text, "b", "2");
    EXPECT_EQ(text, "A:1\r\nb:2\r\nC:3\r\n");
    ICalendarSetValue(&text, "D", "4");
    EXPECT_EQ(text, "A:1\r\nb:2\r\nC:3\r\nD:4\r\n");
    ICalendarClearValue(&text, "A");
    EXPECT_EQ(text, "b:2\r\nC:3\r\nD:4\r\n");
    ICalendarReplaceProperty(&text, "C", "C;VALUE=DATE", "5");
    EXPECT_EQ(text, "b:2\r\nC;VALUE=DATE:5\r\nD:4\r\n");
}

TEST(ICalendarLinesTest, DatesAreDaysLocalTimesAndUtcStamps)
{
    SetTimeZoneForTesting("Europe/Paris");
    // Adding 2 h 30 gives 14:30, so CPGetDate returns noon of the day. Paris is one hour ahead of
    // UTC in early March, hence 13:30Z in the stamp.
    const CPDate date = CPGetDate(5, 3, 2024) + 2 * 3600 + 30 * 60;  // 14:30 local
    EXPECT_EQ(MacAppleiCalStream::DateValue(date), "20240305");
    EXPECT_EQ(MacAppleiCalStream::DateTimeValue(date), "20240305T143000");
    EXPECT_EQ(MacAppleiCalStream::TimeStampValue(date), "20240305T133000Z");
    SetTimeZoneForTesting("");
}

}  // namespace
