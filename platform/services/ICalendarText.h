#pragma once
// The layout of an iCalendar file as the calendar code edits it: the events
// and to-dos are cut out whole, and every other byte (the header, the lines
// and components between and after them, blank or broken lines) stays where
// it stood, so that writing the layout back gives the file byte for byte.
//
// Only top-level "VEVENT" and "VTODO" components of the calendar are items;
// what one item holds (an alarm, even a nested component of the other kind)
// stays inside its text.
//
// A "BEGIN:VCALENDAR" line inside the open calendar ends the reading: the
// items read before it are the calendar's, and that line and every byte
// after it (an item left open before it goes with them) make the trailer,
// written back as they stand.

#include <string>
#include <string_view>
#include <vector>

inline constexpr unsigned char kICalendarEvent = 1;
inline constexpr unsigned char kICalendarToDo = 2;

struct ICalendarComponent {
    unsigned char kind = 0;   // kICalendarEvent or kICalendarToDo
    unsigned int offset = 0;  // of the text in the file
    std::string before;       // bytes since the previous item (or the header)
    std::string beginLine;    // "BEGIN:VEVENT" as read, line end included
    std::string text;         // the lines between BEGIN and END, as read
    std::string endLine;      // "END:VEVENT" as read, line end included
};

struct ICalendarLayout {
    // Bytes before the first item; with no item, before the line closing the
    // calendar (or the whole file when it has none).
    std::string header;
    std::vector<ICalendarComponent> items;
    // Bytes after the last item (or after the header).
    std::string trailer;
    bool opensCalendar = false;  // a "BEGIN:VCALENDAR" line was read
    // The trailer holds the "END:VCALENDAR" line, or is the rest of a file
    // whose reading a second calendar ended: nothing is to be added after it.
    bool closesCalendar = false;
};

ICalendarLayout ReadICalendarLayout(std::string_view content);

// The six lines that open a calendar this program makes, the name written
// as FoldedLine does with an already encoded value.
std::string StandardICalendarHeader(std::string_view encodedName);
inline constexpr std::string_view kICalendarClosingLine = "END:VCALENDAR\r\n";

// Whether the text's last byte ends a line (CR or LF).
inline bool EndsWithLineEnd(std::string_view text)
{
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// "BEGIN:VEVENT" or "BEGIN:VTODO" (resp. END) with CR LF.
std::string ICalendarBeginLine(unsigned char kind);
std::string ICalendarEndLine(unsigned char kind);

// Properties of an item's text. Names are compared whole (parameters
// included) unless said; values are raw (still escaped).

// The first property of that name.
bool ICalendarGetRawValue(std::string_view text, std::string_view name, std::string* raw);
// The first property of the text, whatever its name.
bool ICalendarFirstProperty(std::string_view text, std::string* name, std::string* raw);
// The first property whose name without parameters is `baseName`, with its
// full name.
bool ICalendarGetProperty(std::string_view text, std::string_view baseName, std::string* name, std::string* raw);
// The first line of that name (with its continuation lines) replaced by the
// new line, in place; appended at the end when the name is absent.
void ICalendarSetValue(std::string* text, std::string_view name, std::string_view encoded);
// Every property line of that name removed.
void ICalendarClearValue(std::string* text, std::string_view name);
// As ICalendarSetValue, matching the name without parameters: the first
// such line becomes the new one and the others go.
void ICalendarReplaceProperty(std::string* text, std::string_view baseName, std::string_view name,
                              std::string_view encoded);
