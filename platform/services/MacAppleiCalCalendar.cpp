/*
 * Edits an iCalendar file in memory: Open splits it into items, and Close writes the whole text
 * back if something changed. Deleted items are marked, not erased, so an item keeps its position
 * until the next Clear, and two counting trees turn the n-th live event or to-do into that
 * position. An item object copies the item's text, changes the copy property by property and puts
 * it back at Flush. It holds only a calendar reference and a position, so it must not be used once
 * the calendar is gone or opened again.
 */
#include "platform/services/MacAppleiCalCalendar.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "platform/services/CalendarStore.h"
#include "platform/services/ICalendarText.h"
#include "platform/services/MacAppleiCalStream.h"
#include "system/FileSystem.h"
#include "system/TickCount.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

void EndLine(std::string* text)
{
    if (!text->empty() && !EndsWithLineEnd(*text))
        *text += "\r\n";
}

// The day after the date's day, at noon: whole days are counted on the
// calendar, so a change of summer time cannot skip or repeat one.
CPDate NextDay(CPDate date)
{
    // On 31 March this passes day 32 of month 3, so it relies on CPGetDate to carry the excess
    // into the next month.
    return CPGetDate(CPGetDayOfMonth(date) + 1, CPGetMonth(date), CPGetYear(date));
}

}  // namespace

// Counts of the live items of one kind over the places of the calendar, so
// that the n-th item is found, and an item deleted, in logarithmic time.
class MacAppleiCalCalendar::KindIndex {
public:
    // Places count from 1 and entry 0 is a placeholder, at which the loop of Prefix stops. Clear
    // this together with mItems, since place p stands for mItems[p - 1].
    void Clear()
    {
        mTree.assign(1, 0);
        mCount = 0;
    }

    // The next place, live when it is of this kind.
    void Append(bool live)
    {
        // mTree is a Fenwick tree: entry i counts the live items in the `low` places ending at i,
        // `low` being the lowest set bit of i. For i = 6, `low` is 2, so the entry is the new flag
        // plus Prefix(5) - Prefix(4). Flags 1, 0, 1, 1 give entries 1, 1, 1, 3.
        const std::size_t i = mTree.size();
        const std::size_t low = i & (~i + 1);
        mTree.push_back(static_cast<unsigned long>(live) + Prefix(i - 1) - Prefix(i - low));
        mCount += live;
    }

    void Remove(std::size_t place)
    {
        // Visits the entries whose range covers the place: among 8 places, place 5 is counted in
        // entries 5, 6 and 8. The place must be live, or the unsigned counts could wrap below 0,
        // and must not be 0, from which the loop cannot advance.
        for (std::size_t i = place; i < mTree.size(); i += i & (~i + 1))
            --mTree[i];
        --mCount;
    }

    std::size_t Nth(unsigned long n) const
    {
        if (n == 0 || n > mCount)
            return 0;
        std::size_t place = 0;
        std::size_t step = 1;
        // Finds the largest power of two that is a valid index: 4 when there are four places.
        while (step * 2 < mTree.size())
            step *= 2;
        for (; step != 0; step /= 2) {
            // A block is skipped only if it holds fewer than n live items, and its count is then
            // taken off n. With entries 1, 1, 1, 3 and n = 2, entry 4 (3) is not skipped, entry 2
            // (1) is, leaving n = 1, and entry 3 (1) is not, so the answer is place 3.
            if (place + step < mTree.size() && mTree[place + step] < n) {
                place += step;
                n -= mTree[place];
            }
        }
        return place + 1;
    }

    unsigned long Count() const { return mCount; }

private:
    unsigned long Prefix(std::size_t i) const
    {
        unsigned long sum = 0;
        for (; i > 0; i -= i & (~i + 1))
            sum += mTree[i];
        return sum;
    }

    std::vector<unsigned long> mTree = std::vector<unsigned long>(1, 0);
    unsigned long mCount = 0;
};

MacAppleiCalCalendar::MacAppleiCalCalendar(const unsigned char* name, const unsigned char* idKey)
    : mEvents(std::make_unique<KindIndex>()), mToDos(std::make_unique<KindIndex>())
{
    std::memcpy(mName, name, name[0] + 1);
    mIdKey = CPPStringToUtf8(idKey);
    // The answer is kept for Close, which calls LaunchiCal when it is true.
    mRelaunch = QuitiCal();
}

MacAppleiCalCalendar::~MacAppleiCalCalendar() = default;

void MacAppleiCalCalendar::Clear()
{
    mItems.clear();
    mEvents->Clear();
    mToDos->Clear();
    mHeader.clear();
    mTrailer.clear();
    mHeaderLength = 0;
    mItemsAtOpening = 0;
    mOpensCalendar = false;
    mClosesCalendar = false;
    mModified = false;
}

bool MacAppleiCalCalendar::Open(const unsigned char*, const unsigned char*)
{
    try {
        // Set before anything can fail, so that Close does nothing after a failed Open.
        mOpen = false;
        Clear();
        std::filesystem::path folder;
        if (!CalendarsFolder(&folder))
            return false;
        const std::string stem = CalendarFileStem(CPPStringToUtf8(mName));
        mFile = folder / (stem + ".ics");
        mWorkingCopy = folder / (stem + ".temp");
        std::error_code ec;
        mFileExisted = std::filesystem::exists(mFile, ec);
        // A calendar without a file opens empty; the file is created by Close, and only if
        // something was changed.
        if (!mFileExisted) {
            mOpen = true;
            return true;
        }
        // Removes a copy left by an earlier opening. The `::` selects the file function; without
        // it the name would mean the member DeleteItem.
        if (std::filesystem::exists(mWorkingCopy, ec) && ::DeleteItem(mWorkingCopy) != kFileNoError)
            return false;
        if (CopyItem(mFile, mWorkingCopy) != kFileNoError)
            return false;
        std::ifstream in(mWorkingCopy, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A stream that failed to open is neither good nor at its end; without this test it would
        // pass for an empty calendar.
        if (!in.good() && !in.eof())
            return false;
        ReadCalendar(content);
        mOpen = true;
        return true;
    } catch (...) {
        return false;
    }
}

void MacAppleiCalCalendar::ReadCalendar(std::string_view content)
{
    ICalendarLayout layout = ReadICalendarLayout(content);
    mHeader = std::move(layout.header);
    mHeaderLength = static_cast<unsigned int>(mHeader.size());
    mTrailer = std::move(layout.trailer);
    mOpensCalendar = layout.opensCalendar;
    mClosesCalendar = layout.closesCalendar;
    mItems.reserve(layout.items.size());
    for (auto& component : layout.items) {
        MacAppleiCalItem item;
        item.kind = component.kind;
        item.offset = component.offset;
        // Measured before the next line moves the text away.
        item.size = static_cast<unsigned int>(component.text.size());
        item.text = std::move(component.text);
        item.before = std::move(component.before);
        item.beginLine = std::move(component.beginLine);
        item.endLine = std::move(component.endLine);
        mItems.push_back(std::move(item));
        // Both indexes grow by one place per item, whatever its kind, so that one place number
        // fits mItems and both trees. An event, a to-do and an event append 1, 0, 1 here and 0, 1,
        // 0 below.
        mEvents->Append(mItems.back().kind == kICalendarEvent);
        mToDos->Append(mItems.back().kind == kICalendarToDo);
    }
    mItemsAtOpening = mItems.size();
}

void MacAppleiCalCalendar::Close()
{
    if (!mOpen)
        return;
    // If the write throws, mOpen and mModified stay set and the working copy stays in place, so
    // Close can be called again.
    if (mModified)
        WriteCalendar();
    std::error_code ec;
    if (std::filesystem::exists(mWorkingCopy, ec))
        ::DeleteItem(mWorkingCopy);
    mOpen = false;
    if (mRelaunch)
        LaunchiCal();
}

void MacAppleiCalCalendar::WriteCalendar()
{
    std::string content;
    if (mFileExisted) {
        content = mHeader;
        // An existing file in which no calendar opening was found keeps its text, and the standard
        // header follows on a line of its own.
        if (!mOpensCalendar) {
            EndLine(&content);
            content += StandardICalendarHeader(MacAppleiCalStream::EncodeValue(mName));
        }
    } else {
        content = StandardICalendarHeader(MacAppleiCalStream::EncodeValue(mName));
    }
    for (const MacAppleiCalItem& item : mItems) {
        // Written even for a deleted item, so that a deletion does not take along the text in
        // front of it. An undeleted item without text was added but never flushed.
        content += item.before;
        if (item.deleted || !item.text)
            continue;
        // Items read from the file keep their own begin and end lines; those made by AddItem have
        // none and get the standard ones.
        content += item.beginLine.empty() ? ICalendarBeginLine(item.kind) : item.beginLine;
        content += *item.text;
        EndLine(&content);
        content += item.endLine.empty() ? ICalendarEndLine(item.kind) : item.endLine;
    }
    content += mTrailer;
    // Also true for a new file, where Clear has left mClosesCalendar false.
    if (!mClosesCalendar) {
        EndLine(&content);
        content += kICalendarClosingLine;
    }
    const int code = WriteFileAtomically(mFile, content.data(), content.size());
    if (code != kFileNoError) {
        unsigned char message[256];
        CPUtf8ToPString("Le calendrier « " + mFile.filename().string() + " » ne peut être écrit.", message);
        throw CPException(static_cast<short>(code), message);
    }
    mModified = false;
}

unsigned long MacAppleiCalCalendar::Position(unsigned char kind, unsigned long n) const
{
    // The position counts from 1, and 0 means that there is no n-th live item. Any kind other than
    // kICalendarEvent is looked up among the to-dos.
    return (kind == kICalendarEvent ? mEvents : mToDos)->Nth(n);
}

unsigned long MacAppleiCalCalendar::AddItem(unsigned char kind)
{
    // The item starts without text, which makes LoadItem call Init for the object built on it. It
    // is counted at once, before any Flush.
    MacAppleiCalItem item;
    item.kind = kind;
    mItems.push_back(std::move(item));
    mEvents->Append(kind == kICalendarEvent);
    mToDos->Append(kind == kICalendarToDo);
    mModified = true;
    return mItems.size();
}

bool MacAppleiCalCalendar::DeleteItem(unsigned char kind, unsigned long n)
{
    const unsigned long position = Position(kind, n);
    if (position == 0)
        return false;
    // The item stays in mItems so that positions held by other item objects remain right; only the
    // numbers shift. With events at positions 1, 3 and 4, deleting number 2 makes position 4 the
    // new number 2.
    MacAppleiCalItem& item = mItems[position - 1];
    item.deleted = true;
    item.text.reset();
    (kind == kICalendarEvent ? mEvents : mToDos)->Remove(position);
    mModified = true;
    return true;
}

unsigned long MacAppleiCalCalendar::GetNbOfEvents()
{
    return mEvents->Count();
}

bool MacAppleiCalCalendar::GetNthEvent(unsigned long n, CPCalendarEvent** event)
{
    const unsigned long position = Position(kICalendarEvent, n);
    if (position == 0)
        return false;
    *event = new MacAppleiCalCalendarEvent(*this, position);
    return true;
}

bool MacAppleiCalCalendar::AddEvent(CPCalendarEvent** event)
{
    *event = new MacAppleiCalCalendarEvent(*this, AddItem(kICalendarEvent));
    return true;
}

bool MacAppleiCalCalendar::DeleteEvent(unsigned long n)
{
    return DeleteItem(kICalendarEvent, n);
}

unsigned long MacAppleiCalCalendar::GetNbOfToDo()
{
    return mToDos->Count();
}

bool MacAppleiCalCalendar::GetNthToDo(unsigned long n, CPCalendarToDo** todo)
{
    const unsigned long position = Position(kICalendarToDo, n);
    if (position == 0)
        return false;
    *todo = new MacAppleiCalCalendarToDo(*this, position);
    return true;
}

bool MacAppleiCalCalendar::AddToDo(CPCalendarToDo** todo)
{
    *todo = new MacAppleiCalCalendarToDo(*this, AddItem(kICalendarToDo));
    return true;
}

bool MacAppleiCalCalendar::DeleteToDo(unsigned long n)
{
    return DeleteItem(kICalendarToDo, n);
}

bool MacAppleiCalCalendar::QuitiCal()
{
    return false;
}

bool MacAppleiCalCalendar::LaunchiCal()
{
    return false;
}

const MacAppleiCalItem& MacAppleiCalCalendar::GetItem(unsigned long position) const
{
    return mItems.at(position - 1);
}

void MacAppleiCalCalendar::SetItemText(unsigned long position, std::string text)
{
    // Flushing an object whose item was deleted sets a text again, but the deleted mark remains
    // and WriteCalendar still skips the item.
    mItems.at(position - 1).text = std::move(text);
    mModified = true;
}

// Item objects ----------------------------------------------------------------

uint64_t MacAppleiCalCalendarItem::sCurrentUniqueID = 0;

MacAppleiCalCalendarItem::MacAppleiCalCalendarItem(MacAppleiCalCalendar& calendar, unsigned long position)
    : mCalendar(calendar), mPosition(position)
{
}

unsigned char* MacAppleiCalCalendarItem::GetID(unsigned char* out)
{
    out[0] = 0;
    return out;
}

void MacAppleiCalCalendarItem::SetID(const unsigned char*) {}

void MacAppleiCalCalendarItem::Init() {}

void MacAppleiCalCalendarItem::LoadItem()
{
    const MacAppleiCalItem& item = mCalendar.GetItem(mPosition);
    if (item.text) {
        mText = *item.text;
    } else {
        // Init appends its lines, so it must start from an empty text.
        mText.clear();
        Init();
    }
}

void MacAppleiCalCalendarItem::SaveItem()
{
    // The whole text is replaced: of two objects on the same item, the last one flushed wins, even
    // for properties it did not change.
    mCalendar.SetItemText(mPosition, mText);
}

bool MacAppleiCalCalendarItem::GetValue(std::string_view name, unsigned char* value)
{
    std::string raw;
    if (!ICalendarGetRawValue(mText, name, &raw)) {
        // A missing property reads as an empty string; only the returned false tells it from an
        // empty value.
        value[0] = 0;
        return false;
    }
    MacAppleiCalStream::DecodeValue(raw, value);
    return true;
}

void MacAppleiCalCalendarItem::SetValue(std::string_view name, const unsigned char* value)
{
    SetEncodedValue(name, MacAppleiCalStream::EncodeValue(value));
}

void MacAppleiCalCalendarItem::SetDateValue(std::string_view name, CPDate date)
{
    SetEncodedValue(name, MacAppleiCalStream::DateValue(date));
}

void MacAppleiCalCalendarItem::SetEncodedValue(std::string_view name, std::string_view encoded)
{
    // Nothing is encoded here, so free text must come through SetValue, which encodes it first.
    ICalendarSetValue(&mText, name, encoded);
}

void MacAppleiCalCalendarItem::ClearValue(std::string_view name)
{
    ICalendarClearValue(&mText, name);
}

bool MacAppleiCalCalendarItem::GetNextValue(std::string* name, unsigned char* value)
{
    std::string raw;
    if (!ICalendarFirstProperty(mText, name, &raw)) {
        value[0] = 0;
        return false;
    }
    MacAppleiCalStream::DecodeValue(raw, value);
    return true;
}

unsigned char* MacAppleiCalCalendarItem::MakeNewID(unsigned char* id)
{
    constexpr uint64_t kMask = 0x0FFFFFFF;
    const uint32_t ticks = TickCount();
    // The counter starts from the ticks and rises with each id, so ids made within one tick
    // differ. If the first call falls on tick 1000, its id ends in 1000-1001, and the next in the
    // same tick ends in 1000-1002.
    if (sCurrentUniqueID == 0)
        sCurrentUniqueID = ticks;
    ++sCurrentUniqueID;
    const std::string text = std::to_string(CPGetDate() & kMask) + "-" + std::to_string(ticks & kMask) + "-" +
                             std::to_string(sCurrentUniqueID & kMask);
    return CPUtf8ToPString(text, id);
}

// Events ----------------------------------------------------------------------

MacAppleiCalCalendarEvent::MacAppleiCalCalendarEvent(MacAppleiCalCalendar& calendar, unsigned long position)
    : MacAppleiCalCalendarItem(calendar, position)
{
    // Not left to the base constructor, where a call of Init would reach the base's empty one and
    // a new event would get no properties.
    LoadItem();
}

unsigned char* MacAppleiCalCalendarEvent::GetID(unsigned char* out)
{
    GetValue(mCalendar.GetIdKey(), out);
    return out;
}

void MacAppleiCalCalendarEvent::SetID(const unsigned char* id)
{
    SetValue(mCalendar.GetIdKey(), id);
}

void MacAppleiCalCalendarEvent::SetBegin(unsigned int date)
{
    SetDateValue("DTSTART;VALUE=DATE", date);
}

void MacAppleiCalCalendarEvent::SetEnd(unsigned int date)
{
    // In iCalendar the DTEND of a whole-day event is the day after its last one: for an end on 5
    // May, 6 May is written.
    SetDateValue("DTEND;VALUE=DATE", NextDay(date));
}

void MacAppleiCalCalendarEvent::SetDate(unsigned int date)
{
    SetDateValue("DTSTART;VALUE=DATE", date);
    SetDateValue("DTEND;VALUE=DATE", NextDay(date));
}

unsigned char* MacAppleiCalCalendarEvent::GetSummary(unsigned char* out)
{
    GetValue("SUMMARY", out);
    return out;
}

const unsigned char* MacAppleiCalCalendarEvent::SetSummary(const unsigned char* summary)
{
    SetValue("SUMMARY", summary);
    return summary;
}

unsigned char* MacAppleiCalCalendarEvent::GetComment(unsigned char* out)
{
    GetValue("DESCRIPTION", out);
    return out;
}

void MacAppleiCalCalendarEvent::SetComment(const unsigned char* comment)
{
    SetValue("DESCRIPTION", comment);
}

bool MacAppleiCalCalendarEvent::Flush()
{
    // This updates only the calendar's items in memory; the file is written by Close.
    SaveItem();
    return true;
}

void MacAppleiCalCalendarEvent::Init()
{
    unsigned char id[256];
    MakeNewID(id);
    const std::string encodedId = MacAppleiCalStream::EncodeValue(id);
    const CPDate today = CPGetDate();
    mText += MacAppleiCalStream::FoldedLine("DTSTART;VALUE=DATE", MacAppleiCalStream::DateValue(today));
    mText += MacAppleiCalStream::FoldedLine("DTEND;VALUE=DATE", MacAppleiCalStream::DateValue(NextDay(today)));
    mText += MacAppleiCalStream::FoldedLine("SUMMARY", "");
    mText += MacAppleiCalStream::FoldedLine("UID", encodedId);
    mText += MacAppleiCalStream::FoldedLine("SEQUENCE", "1");
    mText += MacAppleiCalStream::FoldedLine("DTSTAMP", MacAppleiCalStream::TimeStampValue(today));
    // The same id serves as UID and under the calendar's id key, so GetID finds one before any
    // SetID.
    mText += MacAppleiCalStream::FoldedLine(mCalendar.GetIdKey(), encodedId);
}

// To-dos ----------------------------------------------------------------------

MacAppleiCalCalendarToDo::MacAppleiCalCalendarToDo(MacAppleiCalCalendar& calendar, unsigned long position)
    : MacAppleiCalCalendarItem(calendar, position)
{
    LoadItem();
}

unsigned char* MacAppleiCalCalendarToDo::GetID(unsigned char* out)
{
    GetValue(mCalendar.GetIdKey(), out);
    return out;
}

void MacAppleiCalCalendarToDo::SetID(const unsigned char* id)
{
    SetValue(mCalendar.GetIdKey(), id);
}

void MacAppleiCalCalendarToDo::SetDate(unsigned int date)
{
    // The day of a to-do is kept as its DTSTART, under the name that Init uses, TZID included.
    // DateTimeValue gives a finished value, so the text encoding of SetValue is bypassed.
    SetEncodedValue("DTSTART;TZID=Europe/Paris", MacAppleiCalStream::DateTimeValue(date));
}

unsigned char* MacAppleiCalCalendarToDo::GetSummary(unsigned char* out)
{
    GetValue("SUMMARY", out);
    return out;
}

const unsigned char* MacAppleiCalCalendarToDo::SetSummary(const unsigned char* summary)
{
    SetValue("SUMMARY", summary);
    return summary;
}

unsigned char* MacAppleiCalCalendarToDo::GetComment(unsigned char* out)
{
    GetValue("DESCRIPTION", out);
    return out;
}

void MacAppleiCalCalendarToDo::SetComment(const unsigned char* comment)
{
    SetValue("DESCRIPTION", comment);
}

bool MacAppleiCalCalendarToDo::Flush()
{
    SaveItem();
    return true;
}

void MacAppleiCalCalendarToDo::Init()
{
    unsigned char id[256];
    MakeNewID(id);
    const std::string encodedId = MacAppleiCalStream::EncodeValue(id);
    const CPDate today = CPGetDate();
    mText += MacAppleiCalStream::FoldedLine("DTSTART;TZID=Europe/Paris", MacAppleiCalStream::DateTimeValue(today));
    mText += MacAppleiCalStream::FoldedLine("SUMMARY", "");
    mText += MacAppleiCalStream::FoldedLine("UID", encodedId);
    mText += MacAppleiCalStream::FoldedLine("SEQUENCE", "1");
    mText += MacAppleiCalStream::FoldedLine("DTSTAMP", MacAppleiCalStream::TimeStampValue(today));
    // A new to-do has this line from the start, while a new event gets one through SetComment.
    mText += MacAppleiCalStream::FoldedLine("DESCRIPTION", "");
    mText += MacAppleiCalStream::FoldedLine(mCalendar.GetIdKey(), encodedId);
}
