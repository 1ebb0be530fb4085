// iCalendar files, read as the calendar store reads one: the layout must
// give the file back byte for byte, and the properties of each item must
// read within its text.

#include "fuzz/FuzzTarget.h"
#include "platform/services/ICalendarText.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const ICalendarLayout layout = ReadICalendarLayout(content);
    std::string back = layout.header;
    for (const ICalendarComponent& item : layout.items) {
        FuzzCheck(item.kind == kICalendarEvent || item.kind == kICalendarToDo, "an item is an event or a to-do");
        back += item.before + item.beginLine;
        FuzzCheck(item.offset == back.size(), "an item's text starts at its offset");
        back += item.text + item.endLine;
        std::string name, raw;
        if (ICalendarFirstProperty(item.text, &name, &raw))
            FuzzCheck(raw.size() <= item.text.size(), "a value within its item");
        std::string summary;
        ICalendarGetProperty(item.text, "SUMMARY", &name, &summary);
        std::string edited = item.text;
        ICalendarReplaceProperty(&edited, "SUMMARY", "SUMMARY", "x");
        ICalendarClearValue(&edited, "DTSTART");
        ICalendarSetValue(&edited, "SUMMARY", "x");
        FuzzCheck(ICalendarGetRawValue(edited, "SUMMARY", &raw) && raw == "x", "a value set reads back");
    }
    back += layout.trailer;
    FuzzCheck(back == content, "the layout gives the file back");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::string calendar = StandardICalendarHeader("Famille");
    std::string event =
        "UID:1\r\nSUMMARY:R\xC3\xA9union\\, bureau\r\nDTSTART;VALUE=DATE:20240305\r\n"
        "DESCRIPTION:une tr\xC3\xA8s longue description qui se poursuit sur la ligne\r\n  suivante\r\n";
    calendar += ICalendarBeginLine(kICalendarEvent) + event + ICalendarEndLine(kICalendarEvent);
    calendar += ICalendarBeginLine(kICalendarToDo) + "UID:2\r\nSUMMARY:Imp\xC3\xB4ts\r\n" +
                "BEGIN:VALARM\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n" + ICalendarEndLine(kICalendarToDo);
    calendar += std::string(kICalendarClosingLine);
    // A second calendar opened inside the first ends the reading: the rest is
    // the file's trailer.
    const std::string nested = StandardICalendarHeader("Famille") + ICalendarBeginLine(kICalendarEvent) + "UID:3\r\n" +
                               ICalendarEndLine(kICalendarEvent) + "BEGIN:VCALENDAR\r\n" +
                               ICalendarBeginLine(kICalendarEvent) + "UID:4\r\n" + ICalendarEndLine(kICalendarEvent) +
                               std::string(kICalendarClosingLine) + std::string(kICalendarClosingLine);
    return {FuzzBytesOf(calendar), FuzzBytesOf(nested),
            FuzzBytesOf("BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:a\nEND:VCALENDAR\n")};
}
