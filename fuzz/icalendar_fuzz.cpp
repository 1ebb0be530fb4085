// Calendar files, as the calendars read them: the layout cut into header,
// events and to-dos, and trailer must give the file back byte for byte,
// and every item's properties must read and edit without fault.

#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/services/ICalendarText.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    ICalendarLayout layout = ReadICalendarLayout(content);
    std::string written = layout.header;
    for (const ICalendarComponent& item : layout.items)
        written += item.before + item.beginLine + item.text + item.endLine;
    written += layout.trailer;
    FuzzCheck(written == content, "the layout gives the file back");
    for (ICalendarComponent& item : layout.items) {
        FuzzCheck(item.kind == kICalendarEvent || item.kind == kICalendarToDo, "an item is an event or a to-do");
        std::string name, raw;
        ICalendarGetRawValue(item.text, "UID", &raw);
        ICalendarFirstProperty(item.text, &name, &raw);
        ICalendarSetValue(&item.text, "SUMMARY", "x");
        ICalendarReplaceProperty(&item.text, "DTSTART", "DTSTART;VALUE=DATE", "20240305");
        ICalendarClearValue(&item.text, "DESCRIPTION");
        FuzzCheck(ICalendarGetRawValue(item.text, "SUMMARY", &raw) && raw == "x", "a value set reads back");
    }
}

std::vector<FuzzBytes> FuzzSeeds()
{
    const std::string header = StandardICalendarHeader("Famille");
    const std::string event = ICalendarBeginLine(kICalendarEvent) + "DTSTART;VALUE=DATE:20240305\r\nSUMMARY:Loyer\r\n" +
                              "UID:1\r\n" + ICalendarEndLine(kICalendarEvent);
    const std::string todo =
        ICalendarBeginLine(kICalendarToDo) + "SUMMARY:Soldes\r\n" + ICalendarEndLine(kICalendarToDo);
    const std::string closing(kICalendarClosingLine);
    return {
        FuzzBytesOf(header + event + todo + closing),
        FuzzBytesOf(header + closing),
        FuzzBytesOf(header + event + "BEGIN:VCALENDAR\r\n" + event + closing + closing),
        FuzzBytesOf("begin:vcalendar\nbegin:vevent\nuid:1\n description\nend:vevent\nend:vcalendar\nnotes\n"),
    };
}
