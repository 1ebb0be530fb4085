/*
 * Serves calendars, events and to-dos from a folder of .ics files, one per calendar, with the file
 * name without its extension as the calendar's uid. Load splits a file into header, entries and
 * trailer and keeps it in mFiles, to be used again until the file's time or size on disk changes.
 * Saving or removing an item edits that copy and marks it dirty for Commit to write; SaveCalendar
 * writes its file at once, pending items included. Edits replace single properties in an entry's
 * text, so properties the store does not know are kept.
 */
#include "platform/services/ICalendarFileStore.h"

#include "framework/core/CPDate.h"
#include "platform/services/CalendarStoreError.h"
#include "platform/services/ICalendarText.h"
#include "platform/services/MacAppleiCalStream.h"
#include "system/Calendar.h"
#include "system/FileSystem.h"
#include "system/Uuid.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <list>
#include <unordered_map>

namespace {

// One event or to-do of a file with what the store reads of it.
struct Entry {
    // Its text is what gets written to the file. The event and task below are copies drawn from it
    // by ReadFields, which must run again after every edit of the text.
    ICalendarComponent component;
    // The decoded UID property, or one made by Load when the item has none. It is the key in
    // File::byUid, so it must not change while the entry is indexed.
    std::string uid;
    CalendarStoreEvent event;  // for an event
    CalendarStoreTask task;    // for a to-do
};

using EntryList = std::list<Entry>;

// The mark by which Load notices that a file was changed from outside: a different time or size
// means reading it again.
struct FileState {
    int64_t modified = 0;
    uintmax_t size = 0;
    bool operator==(const FileState&) const = default;
};

// Gives nothing when the size cannot be read, which the callers take to mean that no such file
// exists. An unknown time counts as 0 and leaves the size alone to tell a change.
std::optional<FileState> StateOf(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return std::nullopt;
    const auto modified = ItemModificationTime(path);
    return FileState{modified.value_or(0), size};
}

std::optional<std::string> ReadCalendarFileText(const std::filesystem::path& path)
{
    // Binary, so that line endings come through untouched and can be written back as they were.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Tells a read error from the normal end of the file. Half a file taken for the whole would
    // lose its other half at the next write.
    if (in.bad())
        return std::nullopt;
    return content;
}

// "20240305", "20240305T143000" or "20240305T133000Z" (a UTC time, given
// back in local time); nothing for anything else.
std::optional<CalendarStoreTime> ParseTime(std::string_view value, bool* isDate)
{
    // Checks the length first, so a value that is too short fails without being read past its end.
    // *out is set only when all the digits are there.
    auto digits = [&](std::size_t at, std::size_t count, int* out) {
        if (at + count > value.size())
            return false;
        int number = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (value[i] < '0' || value[i] > '9')
                return false;
            number = number * 10 + (value[i] - '0');
        }
        *out = number;
        return true;
    };
    CalendarStoreTime time;
    if (!digits(0, 4, &time.year) || !digits(4, 2, &time.month) || !digits(6, 2, &time.day))
        return std::nullopt;
    // Eight digits and nothing more are a date without a time, which is what makes an event last
    // all day.
    if (value.size() == 8) {
        *isDate = true;
        return time;
    }
    if (value.size() < 15 || value[8] != 'T' || !digits(9, 2, &time.hour) || !digits(11, 2, &time.minute) ||
        !digits(13, 2, &time.second))
        return std::nullopt;
    *isDate = false;
    if (value.size() == 16 && (value[15] == 'Z' || value[15] == 'z')) {
        // Seconds are counted as days times 86400 plus the time of day: for 20240305T133000Z, 13 *
        // 3600 + 30 * 60 = 48600 are added to the day's start. LocalFields then gives 14:30 where
        // local time is one hour ahead of UTC.
        const int64_t instant = (DaysFromCivil(time.year, time.month, time.day) * 86400) + time.hour * 3600 +
                                time.minute * 60 + time.second;
        const CalendarFields local = LocalFields(instant);
        return CalendarStoreTime{local.year, local.month, local.day, local.hour, local.minute, local.second};
    }
    // One more character than the 15 that is not a Z makes the whole value unreadable; it is not
    // cut off.
    return value.size() == 15 ? std::optional(time) : std::nullopt;
}

// 5 March 2024 gives "20240305", the 8 characters that ParseTime reads back as a date.
std::string DateText(const CalendarStoreTime& time)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", time.year, time.month, time.day);
    return text;
}

// Written without a Z, so ParseTime reads it back unchanged as local time. A time that was read as
// UTC therefore goes back to the file in its local form once its item is saved.
std::string DateTimeText(const CalendarStoreTime& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

// A missing property gives nothing, which is not the same as an empty value. Decoding here pairs
// with the encoding in SetText.
std::optional<std::string> TextProperty(std::string_view text, std::string_view name)
{
    std::string raw;
    if (!ICalendarGetRawValue(text, name, &raw))
        return std::nullopt;
    return MacAppleiCalStream::DecodeValue(raw);
}

// Whether the value is a date is judged by its form, not by a parameter in the property's name. A
// missing property leaves *isDate untouched, so the caller must set it beforehand.
std::optional<CalendarStoreTime> TimeProperty(std::string_view text, std::string_view baseName, bool* isDate)
{
    std::string name, raw;
    if (!ICalendarGetProperty(text, baseName, &name, &raw))
        return std::nullopt;
    return ParseTime(raw, isDate);
}

// Fills the event or the task, depending on the kind, from the component's text. entry.uid must be
// set before, as it is copied and not read from the text here.
void ReadFields(Entry& entry, const std::string& calendarUid)
{
    const std::string& text = entry.component.text;
    if (entry.component.kind == kICalendarEvent) {
        CalendarStoreEvent& event = entry.event;
        event.uid = entry.uid;
        event.calendarUid = calendarUid;
        event.title = TextProperty(text, "SUMMARY");
        event.notes = TextProperty(text, "DESCRIPTION");
        bool isDate = false;
        event.start = TimeProperty(text, "DTSTART", &isDate).value_or(CalendarStoreTime{});
        // Taken before DTEND is read, because that call sets isDate again.
        event.allDay = isDate;
        // An event without a readable end finishes when it starts. SaveEvent relies on this when
        // it leaves out an end that is not after the start.
        event.end = TimeProperty(text, "DTEND", &isDate).value_or(event.start);
    } else {
        CalendarStoreTask& task = entry.task;
        task.uid = entry.uid;
        task.calendarUid = calendarUid;
        task.title = TextProperty(text, "SUMMARY");
        task.notes = TextProperty(text, "DESCRIPTION");
        bool isDate = false;
        task.due = TimeProperty(text, "DUE", &isDate);
    }
}

// No value clears the property, while an empty string is still written as a value.
void SetText(std::string* text, std::string_view name, const std::optional<std::string>& value)
{
    if (value)
        ICalendarReplaceProperty(text, name, name, MacAppleiCalStream::EncodeUtf8Value(*value));
    else
        ICalendarClearValue(text, name);
}

void SetTime(std::string* text, std::string_view baseName, const std::optional<CalendarStoreTime>& time, bool asDate)
{
    if (!time) {
        // Every line of that property, whatever its parameters.
        std::string name, raw;
        // The name found, parameters included, is the one cleared, so the next search moves on to
        // another line; the loop ends when none is left.
        while (ICalendarGetProperty(*text, baseName, &name, &raw))
            ICalendarClearValue(text, name);
        return;
    }
    // The parameter must go with the 8-digit form, because iCalendar takes a value without it as a
    // date and time.
    if (asDate)
        ICalendarReplaceProperty(text, baseName, std::string(baseName) + ";VALUE=DATE", DateText(*time));
    else
        ICalendarReplaceProperty(text, baseName, baseName, DateTimeText(*time));
}

std::string NowStamp()
{
    return MacAppleiCalStream::TimeStampValue(CPGetDate());
}

}  // namespace

// A calendar file in memory, cut into pieces that Content joins again in the same order. Entries
// must be added and removed through Append and Erase, which keep byUid in step with the list and
// mark the file dirty.
struct ICalendarFileStore::File {
    std::filesystem::path path;
    std::string uid;
    std::string title;
    std::string header;
    std::string trailer;
    // False when Content has to add the closing line itself: for a new calendar, and for a file
    // that opens a calendar without closing it.
    bool closesCalendar = true;
    // A list, because byUid holds iterators into it and these stay valid while other entries are
    // added or removed.
    EntryList entries;
    // Per kind, the entries of each uid in file order.
    std::unordered_map<std::string, std::vector<EntryList::iterator>> byUid[2];
    std::optional<FileState> state;  // as read or written; nothing for a file not on disk yet
    // Set while memory holds changes the disk does not have. Load then keeps this copy even if the
    // file has changed meanwhile.
    bool dirty = false;

    // The kind must be 1 or 2, as it picks one of the two maps. Null means that no entry has this
    // uid, because Erase drops a list as soon as it is empty; the pointer is stale after that.
    std::vector<EntryList::iterator>* Find(unsigned char kind, const std::string& uid)
    {
        auto& map = byUid[kind - 1];
        auto it = map.find(uid);
        return it == map.end() ? nullptr : &it->second;
    }

    // Must be called in file order, since the first entry indexed under a uid is the one the store
    // shows and edits.
    void Index(EntryList::iterator entry) { byUid[entry->component.kind - 1][entry->uid].push_back(entry); }

    // Compares addresses, so it must be given the entry inside the list; a copy would never be the
    // first.
    bool IsFirstOfUid(const Entry& entry)
    {
        const auto* same = Find(entry.component.kind, entry.uid);
        return same && !same->empty() && &*same->front() == &entry;
    }

    // Puts the entry after the last item and before the trailer, so it stays inside the calendar
    // when the trailer holds the closing line.
    void Append(Entry entry)
    {
        entries.push_back(std::move(entry));
        Index(std::prev(entries.end()));
        dirty = true;
    }

    // Removes the entry; the bytes that stood before it stay in place.
    void Erase(EntryList::iterator entry)
    {
        auto next = std::next(entry);
        // The bytes go to the front of what precedes the next entry, or of the trailer after the
        // last one. If "x" stood before this entry and "y" before the next, the next one then has
        // "xy" before it, and the order in the file is kept.
        std::string& after = next == entries.end() ? trailer : next->component.before;
        after.insert(0, entry->component.before);
        // The index is cleaned before the list, because the kind, the uid and the iterator all
        // belong to the entry that is about to go.
        auto& same = byUid[entry->component.kind - 1][entry->uid];
        same.erase(std::find(same.begin(), same.end(), entry));
        if (same.empty())
            byUid[entry->component.kind - 1].erase(entry->uid);
        entries.erase(entry);
        dirty = true;
    }

    std::string Content() const
    {
        std::string content = header;
        for (const Entry& entry : entries) {
            content += entry.component.before;
            content += entry.component.beginLine;
            content += entry.component.text;
            content += entry.component.endLine;
        }
        content += trailer;
        if (!closesCalendar) {
            // A last line without an end would run into the closing line and spoil both.
            if (!content.empty() && content.back() != '\n' && content.back() != '\r')
                content += "\r\n";
            content += kICalendarClosingLine;
        }
        return content;
    }
};

ICalendarFileStore::ICalendarFileStore() = default;

ICalendarFileStore::ICalendarFileStore(std::filesystem::path folder) : mFixedFolder(std::move(folder)) {}

// Does not commit: changes still waiting for Commit are lost with the store.
ICalendarFileStore::~ICalendarFileStore() = default;

// A fixed folder must exist already and is not created here. Without one, CalendarsFolder decides.
bool ICalendarFileStore::Folder(std::filesystem::path* out, std::string* error)
{
    if (!mFixedFolder)
        return CalendarsFolder(out, error);
    std::error_code ec;
    if (!std::filesystem::is_directory(*mFixedFolder, ec)) {
        SetCalendarStoreError(error, "Le dossier des calendriers « " + mFixedFolder->string() + " » n'existe pas.");
        return false;
    }
    *out = *mFixedFolder;
    return true;
}

// Gives the cached file, or reads it when it is new or has changed on disk. The pointer belongs to
// mFiles and goes stale when a later Load of the same calendar reads the file again, so it should
// not be kept between calls.
ICalendarFileStore::File* ICalendarFileStore::Load(const std::string& calendarUid, std::string* error)
{
    std::filesystem::path folder;
    if (!Folder(&folder, error))
        return nullptr;
    const std::filesystem::path path = folder / (calendarUid + ".ics");
    const std::optional<FileState> state = StateOf(path);
    // Makes an empty slot if there is none, and a failed load leaves it empty. Whoever walks
    // mFiles must therefore expect null.
    auto& slot = mFiles[path];
    // Unsaved changes win over the disk: a dirty file is not read again, even when it was changed
    // or deleted from outside.
    if (slot && (slot->dirty || slot->state == state))
        return slot.get();
    if (!state) {
        // The file is gone and nothing was pending, so the old contents are dropped and cannot be
        // served again.
        slot.reset();
        SetCalendarStoreError(error, "Le calendrier « " + path.string() + " » est introuvable.");
        return nullptr;
    }
    const std::optional<std::string> content = ReadCalendarFileText(path);
    if (!content) {
        SetCalendarStoreError(error, "Le calendrier « " + path.string() + " » ne peut être lu.");
        return nullptr;
    }
    auto file = std::make_unique<File>();
    file->path = path;
    file->uid = calendarUid;
    // The state taken before reading. Should the file change during the read, the next Load sees a
    // difference and reads it again.
    file->state = state;
    ICalendarLayout layout = ReadICalendarLayout(*content);
    file->header = std::move(layout.header);
    file->trailer = std::move(layout.trailer);
    // Only a calendar that was opened and not closed gets a closing line. A file that opens none
    // is written back without one.
    file->closesCalendar = layout.closesCalendar || !layout.opensCalendar;
    // A file that does not name its calendar is shown under its file name.
    file->title = TextProperty(file->header, "X-WR-CALNAME").value_or(calendarUid);
    for (auto& component : layout.items) {
        Entry entry;
        entry.component = std::move(component);
        // An item without an identifier gets one for this session; it is
        // written only when the item is saved.
        entry.uid = TextProperty(entry.component.text, "UID").value_or("");
        if (entry.uid.empty())
            entry.uid = NewItemUid();
        // Needs the uid settled above, since it copies it into the event or task that callers get.
        ReadFields(entry, calendarUid);
        file->entries.push_back(std::move(entry));
        file->Index(std::prev(file->entries.end()));
    }
    slot = std::move(file);
    return slot.get();
}

// On failure the file stays dirty, so its changes are kept and a later Commit tries again.
bool ICalendarFileStore::Write(File& file, std::string* error)
{
    const std::string content = file.Content();
    const int code = WriteFileAtomically(file.path, content.data(), content.size());
    if (code != kFileNoError) {
        SetCalendarStoreError(error, "Le calendrier « " + file.path.string() + " » ne peut être écrit (erreur " +
                                         std::to_string(code) + ").");
        return false;
    }
    // Taken after writing, so that the next Load recognises the store's own write and does not
    // read the file again.
    file.state = StateOf(file.path);
    file.dirty = false;
    return true;
}

std::optional<std::vector<CalendarStoreCalendar>> ICalendarFileStore::Calendars(std::string* error)
{
    std::filesystem::path folder;
    if (!Folder(&folder, error))
        return std::nullopt;
    const auto items = ListFolder(folder);
    if (!items) {
        SetCalendarStoreError(error, "Le dossier des calendriers « " + folder.string() + " » ne peut être lu.");
        return std::nullopt;
    }
    std::vector<std::string> stems;
    for (const auto& item : *items) {
        // Load builds the name again as stem plus ".ics", so a file with any other spelling of the
        // extension could not be found by its uid.
        if (!item.isFolder && item.path.extension() == ".ics")
            stems.push_back(item.path.stem().string());
    }
    // Makes the order of the calendars independent of the order in which the folder is listed.
    std::sort(stems.begin(), stems.end());
    std::vector<CalendarStoreCalendar> calendars;
    for (const auto& stem : stems) {
        // A file that cannot be read is no calendar of the store.
        if (File* file = Load(stem, nullptr))
            calendars.push_back({stem, file->title});
    }
    return calendars;
}

// An empty uid asks for a new calendar, any other renames the calendar that has it. Renaming
// changes the title in the header only; the file name, and with it the uid, stays.
bool ICalendarFileStore::SaveCalendar(CalendarStoreCalendar* calendar, std::string* error)
{
    std::filesystem::path folder;
    if (!Folder(&folder, error))
        return false;
    const std::string encodedTitle = MacAppleiCalStream::EncodeUtf8Value(calendar->title);
    if (!calendar->uid.empty()) {
        File* file = Load(calendar->uid, error);
        if (!file)
            return false;
        ICalendarSetValue(&file->header, "X-WR-CALNAME", encodedTitle);
        file->title = calendar->title;
        file->dirty = true;
        // Writes the whole file, so items saved or removed earlier and not yet committed reach the
        // disk with the new title.
        return Write(*file, error);
    }
    // A new file under the title's name, numbered when that name is taken.
    const std::string base = CalendarFileStem(calendar->title);
    std::string stem = base;
    // With "Travail" and "Travail 2" taken, the first test fails on the bare name, the second on
    // number 2, and the loop ends with "Travail 3". Names known to mFiles count as taken even when
    // no such file is on disk.
    for (int n = 2; StateOf(folder / (stem + ".ics")) || mFiles.count(folder / (stem + ".ics")); ++n)
        stem = base + " " + std::to_string(n);
    auto file = std::make_unique<File>();
    file->path = folder / (stem + ".ics");
    file->uid = stem;
    file->title = calendar->title;
    file->header = StandardICalendarHeader(encodedTitle);
    // The new header has nothing after it yet, so Content adds the closing line, also once items
    // have been appended.
    file->closesCalendar = false;
    if (!Write(*file, error))
        return false;
    // Set only after the write, so a failed save leaves the caller's calendar without a uid and it
    // can be saved again as new.
    calendar->uid = stem;
    // The move is only a cast until the assignment runs, so file->path can still be read as the
    // key.
    mFiles[file->path] = std::move(file);
    return true;
}

std::string ICalendarFileStore::NewItemUid()
{
    return NewUuidString();
}

// Gives the events that touch the period, both ends included, sorted by start. Nothing means that
// the calendar could not be loaded; an empty list means that no event matched.
std::optional<std::vector<CalendarStoreEvent>> ICalendarFileStore::Events(const std::string& calendarUid,
                                                                          const CalendarStoreTime& from,
                                                                          const CalendarStoreTime& to,
                                                                          std::string* error)
{
    File* file = Load(calendarUid, error);
    if (!file)
        return std::nullopt;
    std::vector<CalendarStoreEvent> events;
    for (const Entry& entry : file->entries) {
        // Of several entries with one uid only the first in the file is given, the same one that
        // SaveEvent changes.
        if (entry.component.kind != kICalendarEvent || !file->IsFirstOfUid(entry))
            continue;
        // An event counts when it starts by the end of the period and finishes no earlier than its
        // beginning, so one running over midnight into the first day is found. The max makes an
        // end before the start count as the start.
        if (entry.event.start <= to && std::max(entry.event.start, entry.event.end) >= from)
            events.push_back(entry.event);
    }
    // Stable, so events that start together stay in file order.
    std::stable_sort(events.begin(), events.end(),
                     [](const CalendarStoreEvent& a, const CalendarStoreEvent& b) { return a.start < b.start; });
    return events;
}

// All to-dos in file order, with or without a due time, and one for each uid.
std::optional<std::vector<CalendarStoreTask>> ICalendarFileStore::Tasks(const std::string& calendarUid,
                                                                        std::string* error)
{
    File* file = Load(calendarUid, error);
    if (!file)
        return std::nullopt;
    std::vector<CalendarStoreTask> tasks;
    for (const Entry& entry : file->entries) {
        if (entry.component.kind == kICalendarToDo && file->IsFirstOfUid(entry))
            tasks.push_back(entry.task);
    }
    return tasks;
}

// Changes the first entry with the event's uid, or appends a new one when there is none. The disk
// is not touched before Commit.
bool ICalendarFileStore::SaveEvent(const CalendarStoreEvent& event, CalendarStoreSpan, std::string* error)
{
    File* file = Load(event.calendarUid, error);
    if (!file)
        return false;
    // An end equal to or before the start is not written, and on an existing event the old one is
    // removed. Read back, such an event ends at its start.
    const bool writeEnd = event.end > event.start;
    const auto same = file->Find(kICalendarEvent, event.uid);
    if (same && !same->empty()) {
        Entry& entry = *same->front();
        std::string& text = entry.component.text;
        // Written even though the entry was found by this uid: an item that came without one has
        // its uid in memory only until now.
        ICalendarReplaceProperty(&text, "UID", "UID", MacAppleiCalStream::EncodeUtf8Value(event.uid));
        SetTime(&text, "DTSTART", event.start, event.allDay);
        SetTime(&text, "DTEND", writeEnd ? std::optional(event.end) : std::nullopt, event.allDay);
        SetText(&text, "SUMMARY", event.title);
        SetText(&text, "DESCRIPTION", event.notes);
        // Reads the fields back from the edited text, so that Events returns what the file will
        // say and not what the caller passed.
        ReadFields(entry, file->uid);
        file->dirty = true;
        return true;
    }
    Entry entry;
    entry.component.kind = kICalendarEvent;
    entry.component.beginLine = ICalendarBeginLine(kICalendarEvent);
    entry.component.endLine = ICalendarEndLine(kICalendarEvent);
    std::string& text = entry.component.text;
    text += MacAppleiCalStream::FoldedLine("UID", MacAppleiCalStream::EncodeUtf8Value(event.uid));
    // iCalendar requires this stamp in every event and to-do. It is set when the entry is made;
    // saving an existing one leaves it alone.
    text += MacAppleiCalStream::FoldedLine("DTSTAMP", NowStamp());
    SetTime(&text, "DTSTART", event.start, event.allDay);
    if (writeEnd)
        SetTime(&text, "DTEND", event.end, event.allDay);
    SetText(&text, "SUMMARY", event.title);
    SetText(&text, "DESCRIPTION", event.notes);
    // Must be set before ReadFields, which copies it, and before Append, which uses it as the key.
    entry.uid = event.uid;
    ReadFields(entry, file->uid);
    file->Append(std::move(entry));
    return true;
}

// Works as SaveEvent does, with a single optional time. Event and to-do uids are looked up
// separately, so an event with the same uid is not affected.
bool ICalendarFileStore::SaveTask(const CalendarStoreTask& task, std::string* error)
{
    File* file = Load(task.calendarUid, error);
    if (!file)
        return false;
    const auto same = file->Find(kICalendarToDo, task.uid);
    if (same && !same->empty()) {
        Entry& entry = *same->front();
        std::string& text = entry.component.text;
        ICalendarReplaceProperty(&text, "UID", "UID", MacAppleiCalStream::EncodeUtf8Value(task.uid));
        // Always written with a time of day; without a due time, every DUE line is removed.
        SetTime(&text, "DUE", task.due, false);
        SetText(&text, "SUMMARY", task.title);
        SetText(&text, "DESCRIPTION", task.notes);
        ReadFields(entry, file->uid);
        file->dirty = true;
        return true;
    }
    Entry entry;
    entry.component.kind = kICalendarToDo;
    entry.component.beginLine = ICalendarBeginLine(kICalendarToDo);
    entry.component.endLine = ICalendarEndLine(kICalendarToDo);
    std::string& text = entry.component.text;
    text += MacAppleiCalStream::FoldedLine("UID", MacAppleiCalStream::EncodeUtf8Value(task.uid));
    text += MacAppleiCalStream::FoldedLine("DTSTAMP", NowStamp());
    SetTime(&text, "DUE", task.due, false);
    SetText(&text, "SUMMARY", task.title);
    SetText(&text, "DESCRIPTION", task.notes);
    entry.uid = task.uid;
    ReadFields(entry, file->uid);
    file->Append(std::move(entry));
    return true;
}

// An unknown uid is an error and leaves the file unchanged. Otherwise the first entry goes, and
// with allOccurrences the others too; the file is written at the next Commit.
bool ICalendarFileStore::Remove(unsigned char kind, const std::string& calendarUid, const std::string& uid,
                                bool allOccurrences, std::string* error)
{
    File* file = Load(calendarUid, error);
    if (!file)
        return false;
    if (!file->Find(kind, uid)) {
        SetCalendarStoreError(error, "L'élément « " + uid + " » n'est pas dans le calendrier « " + file->title + " ».");
        return false;
    }
    // Looks the uid up again on each round, because Erase drops the list with its last entry; the
    // null that Find then gives ends the loop.
    do {
        file->Erase(file->Find(kind, uid)->front());
    } while (allOccurrences && file->Find(kind, uid));
    return true;
}

// With a span other than AllOccurrences only the first entry goes. If others share its uid, the
// next one in the file becomes the one Events returns.
bool ICalendarFileStore::RemoveEvent(const CalendarStoreEvent& event, CalendarStoreSpan span, std::string* error)
{
    return Remove(kICalendarEvent, event.calendarUid, event.uid, span == CalendarStoreSpan::AllOccurrences, error);
}

// A to-do has no span, so every entry with its uid is removed.
bool ICalendarFileStore::RemoveTask(const CalendarStoreTask& task, std::string* error)
{
    return Remove(kICalendarToDo, task.calendarUid, task.uid, true, error);
}

// Goes on after a failure so that one file that cannot be written does not hold back the others.
// The result is true only if all dirty files were written.
bool ICalendarFileStore::Commit(std::string* error)
{
    bool written = true;
    for (auto& [path, file] : mFiles) {
        // Once a write has failed, null is passed in place of error, so the caller gets the first
        // failure and not the last.
        if (file && file->dirty && !Write(*file, written ? error : nullptr))
            written = false;
    }
    return written;
}
