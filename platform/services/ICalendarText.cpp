/*
 * Cuts a calendar text into its events and to-dos plus the bytes around them, and edits property
 * lines inside one item's text. Both jobs run on a scanner that pairs a content line with its byte
 * range, so kept parts are copied from the source by offset and are not encoded anew. The lookups
 * scan from the start and stop at the first match, giving the value still escaped. The setters
 * take a value already encoded and share one editing routine, which builds the new text beside the
 * old one and moves it in at the end.
 */
#include "platform/services/ICalendarText.h"

#include "framework/persistence/CPStream.h"
#include "platform/services/MacAppleiCalStream.h"

#include <functional>

namespace {

std::string_view KindName(unsigned char kind)
{
    return kind == kICalendarEvent ? "VEVENT" : "VTODO";
}

// Reads the content lines of a text with their byte ranges.
class LineReader {
public:
    explicit LineReader(std::string_view text)
        : mStream(const_cast<char*>(text.data()), static_cast<unsigned int>(text.size())), mLines(mStream)
    {
    }

    // The range [start, end) covers the line with its continuations and line
    // ends; `field` tells what it held.
    MacAppleiCalStream::Field Next(std::string* name, std::string* raw, unsigned int* start, unsigned int* end)
    {
        *start = mStream.GetMarker();
        const auto field = mLines.ReadField(name, raw);
        *end = mStream.GetMarker();
        return field;
    }

private:
    // mLines is built on mStream, so mStream has to stay declared first: members are initialised
    // in the order of their declaration.
    CPPtrStream mStream;
    MacAppleiCalStream mLines;
};

// "DTSTART;VALUE=DATE" gives "DTSTART". Without a semicolon, find returns npos and substr gives
// the whole name.
std::string_view BaseName(std::string_view name)
{
    return name.substr(0, name.find(';'));
}

// Replaces the first line that `matches` by `line` and removes the later
// ones when `removeOthers`; appends `line` when none matched. Without a line,
// only removes.
void EditLines(std::string* text, const std::function<bool(std::string_view)>& matches, bool removeOthers,
               const std::string* line)
{
    std::string edited;
    edited.reserve(text->size() + (line ? line->size() : 0));
    bool replaced = false;
    unsigned int copied = 0;
    {
        // The reader works on the bytes of *text, so its scope ends before the text is replaced.
        LineReader reader(*text);
        std::string name, raw;
        unsigned int start = 0, end = 0;
        for (;;) {
            const auto field = reader.Next(&name, &raw, &start, &end);
            if (field == MacAppleiCalStream::Field::End)
                break;
            if (field != MacAppleiCalStream::Field::Content || !matches(name))
                continue;
            // `copied` is the source offset up to which the bytes are dealt with. For "A:1",
            // "B:2", "C:3" with CR LF ends and B matching, start is 5 and end 10: bytes 0 to 4 are
            // copied, the new line takes the place of B, and the tail goes over from 10.
            edited.append(*text, copied, start - copied);
            copied = end;
            if (line && !replaced)
                edited += *line;
            // With removeOthers the scan goes on, and this flag keeps a second match from
            // inserting the line again; that match is then just left out.
            replaced = true;
            if (!removeOthers)
                break;
        }
    }
    edited.append(*text, copied, std::string::npos);
    if (line && !replaced) {
        // A last line without a line end would otherwise run together with the appended one and
        // spoil both properties.
        if (!edited.empty() && !EndsWithLineEnd(edited))
            edited += "\r\n";
        edited += *line;
    }
    *text = std::move(edited);
}

}  // namespace

ICalendarLayout ReadICalendarLayout(std::string_view content)
{
    ICalendarLayout layout;
    LineReader reader(content);
    std::string name, raw;
    unsigned int start = 0, end = 0;
    bool inCalendar = false;
    unsigned char openKind = 0;  // the item being read
    unsigned int itemStart = 0, textStart = 0;
    unsigned int afterLastItem = 0;  // where the bytes not yet placed begin
    std::string pendingBegin;
    std::size_t closeLine = std::string::npos;       // the last closing line after the last item
    std::size_t secondCalendar = std::string::npos;  // a calendar opened inside the open one

    for (;;) {
        const auto field = reader.Next(&name, &raw, &start, &end);
        if (field == MacAppleiCalStream::Field::End)
            break;
        if (field != MacAppleiCalStream::Field::Content)
            continue;
        const bool begin = MacAppleiCalStream::SameName(name, "BEGIN");
        const bool finish = MacAppleiCalStream::SameName(name, "END");
        if (!begin && !finish)
            continue;
        const std::string value = MacAppleiCalStream::DecodeValue(raw);
        // Tested before the open item is looked at, so that an item without its END line cannot
        // swallow the second calendar as its own text.
        if (begin && inCalendar && MacAppleiCalStream::SameName(value, "VCALENDAR")) {
            // The reading ends here, an item still open included; the rest
            // of the file stays as it stands.
            secondCalendar = start;
            break;
        }
        // Inside an item only the END line of its own kind counts. The BEGIN and END of a nested
        // alarm fall through to the continue and stay in the text.
        if (openKind != 0) {
            if (finish && MacAppleiCalStream::SameName(value, KindName(openKind))) {
                ICalendarComponent item;
                item.kind = openKind;
                item.offset = textStart;
                // `before`, `beginLine`, `text` and `endLine` are adjoining ranges that start
                // where the previous item stopped; writing them one after the other gives the
                // source bytes back.
                item.before.assign(content.substr(afterLastItem, itemStart - afterLastItem));
                item.beginLine = std::move(pendingBegin);
                item.text.assign(content.substr(textStart, start - textStart));
                item.endLine.assign(content.substr(start, end - start));
                layout.items.push_back(std::move(item));
                afterLastItem = end;
                openKind = 0;
                // A calendar closed earlier, with this item in a later one, is not the end of the
                // file's items: its END line now lies in this item's `before`.
                closeLine = std::string::npos;
            }
            continue;
        }
        if (MacAppleiCalStream::SameName(value, "VCALENDAR")) {
            if (begin) {  // not inside a calendar: the one open ends the reading above
                inCalendar = true;
                layout.opensCalendar = true;
            } else if (inCalendar) {
                inCalendar = false;
                closeLine = start;
            }
            continue;
        }
        if (begin && inCalendar) {
            for (const unsigned char kind : {kICalendarEvent, kICalendarToDo}) {
                if (MacAppleiCalStream::SameName(value, KindName(kind))) {
                    openKind = kind;
                    itemStart = start;
                    textStart = end;
                    pendingBegin.assign(content.substr(start, end - start));
                }
            }
        }
    }
    // An item left open at the end stays in the trailer, byte for byte.
    if (layout.items.empty()) {
        // With no item, the split falls before the closing line, so that items added between
        // header and trailer land inside the calendar.
        const std::size_t split = closeLine != std::string::npos        ? closeLine
                                  : secondCalendar != std::string::npos ? secondCalendar
                                                                        : content.size();
        layout.header.assign(content.substr(0, split));
        layout.trailer.assign(content.substr(split));
    } else {
        auto& first = layout.items.front();
        // The bytes before the first item belong to the header and are emptied from the item, or
        // they would be written twice.
        layout.header = std::move(first.before);
        first.before.clear();
        layout.trailer.assign(content.substr(afterLastItem));
    }
    layout.closesCalendar = closeLine != std::string::npos || secondCalendar != std::string::npos;
    return layout;
}

std::string StandardICalendarHeader(std::string_view encodedName)
{
    std::string header;
    header += MacAppleiCalStream::FoldedLine("BEGIN", "VCALENDAR");
    header += MacAppleiCalStream::FoldedLine("VERSION", "2.0");
    header += MacAppleiCalStream::FoldedLine("PRODID", "Orvalis");
    header += MacAppleiCalStream::FoldedLine("X-WR-CALNAME", encodedName);
    header += MacAppleiCalStream::FoldedLine("X-WR-TIMEZONE;VALUE=TEXT", "Europe/Paris");
    header += MacAppleiCalStream::FoldedLine("CALSCALE", "GREGORIAN");
    return header;
}

std::string ICalendarBeginLine(unsigned char kind)
{
    return "BEGIN:" + std::string(KindName(kind)) + "\r\n";
}

std::string ICalendarEndLine(unsigned char kind)
{
    return "END:" + std::string(KindName(kind)) + "\r\n";
}

bool ICalendarGetRawValue(std::string_view text, std::string_view name, std::string* raw)
{
    LineReader reader(text);
    std::string lineName;
    unsigned int start = 0, end = 0;
    for (;;) {
        // `raw` serves as the buffer of the whole scan, so its content has no meaning after a
        // false result.
        const auto field = reader.Next(&lineName, raw, &start, &end);
        if (field == MacAppleiCalStream::Field::End)
            return false;
        if (field == MacAppleiCalStream::Field::Content && MacAppleiCalStream::SameName(lineName, name))
            return true;
    }
}

bool ICalendarFirstProperty(std::string_view text, std::string* name, std::string* raw)
{
    LineReader reader(text);
    unsigned int start = 0, end = 0;
    for (;;) {
        const auto field = reader.Next(name, raw, &start, &end);
        if (field == MacAppleiCalStream::Field::End)
            return false;
        if (field == MacAppleiCalStream::Field::Content)
            return true;
    }
}

// Looking for "DTSTART" also finds "DTSTART;VALUE=DATE"; `name` then holds the full form, from
// which the caller can tell how to read the value.
bool ICalendarGetProperty(std::string_view text, std::string_view baseName, std::string* name, std::string* raw)
{
    LineReader reader(text);
    unsigned int start = 0, end = 0;
    for (;;) {
        const auto field = reader.Next(name, raw, &start, &end);
        if (field == MacAppleiCalStream::Field::End)
            return false;
        if (field == MacAppleiCalStream::Field::Content && MacAppleiCalStream::SameName(BaseName(*name), baseName))
            return true;
    }
}

void ICalendarSetValue(std::string* text, std::string_view name, std::string_view encoded)
{
    const std::string line = MacAppleiCalStream::FoldedLine(name, encoded);
    // Stops at the first match, so later lines of the same name stay as they are.
    EditLines(
        text, [name](std::string_view lineName) { return MacAppleiCalStream::SameName(lineName, name); }, false, &line);
}

void ICalendarClearValue(std::string* text, std::string_view name)
{
    // Without a replacement line and with removeOthers set, the matching lines drop out and
    // nothing is appended when there are none.
    EditLines(
        text, [name](std::string_view lineName) { return MacAppleiCalStream::SameName(lineName, name); }, true,
        nullptr);
}

void ICalendarReplaceProperty(std::string* text, std::string_view baseName, std::string_view name,
                              std::string_view encoded)
{
    // The whole name may change with the value: setting "DTSTART" replaces a line
    // "DTSTART;VALUE=DATE". `baseName` must carry no parameters, since it is compared with names
    // cut at the semicolon.
    const std::string line = MacAppleiCalStream::FoldedLine(name, encoded);
    EditLines(
        text,
        [baseName](std::string_view lineName) { return MacAppleiCalStream::SameName(BaseName(lineName), baseName); },
        true, &line);
}
