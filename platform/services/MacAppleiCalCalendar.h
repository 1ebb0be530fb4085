#pragma once
// The calendar kept as one iCalendar file, "<name>.ics" in the calendars
// folder (CalendarStore.h), edited whole. Open copies the file to
// "<name>.temp" (the working copy) and reads the copy; item objects edit
// their own copy of an item's text until their Flush puts it into the
// calendar; Close writes the file again when something changed (through a
// temporary file and a rename) and removes the working copy. Every byte of
// the file but the items deleted or changed is written back where it stood.
//
// Item objects refer to their item by its place in the calendar, which a
// deletion does not move; an object made on a deleted item must not be used.

#include "framework/core/CPDate.h"
#include "framework/ui/CPCalendar.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One event or to-do of the calendar, in file order.
struct MacAppleiCalItem {
    unsigned char kind = 0;   // kICalendarEvent or kICalendarToDo
    unsigned int offset = 0;  // of the text in the working copy
    unsigned int size = 0;
    // The lines between BEGIN and END as they stand; none for an added item
    // until its first Flush (such an item is not written).
    std::optional<std::string> text;
    bool deleted = false;
    // As read from the file, so that they are written back unchanged; empty
    // for an added item.
    std::string before;
    std::string beginLine;
    std::string endLine;
};

class MacAppleiCalCalendar : public CPCalendar {
public:
    // The name names the file and fills "X-WR-CALNAME"; the id key is the
    // property that carries, in each item, the identifier the caller knows
    // it by ("X-ORVID").
    MacAppleiCalCalendar(const unsigned char* name, const unsigned char* idKey);
    // Writes nothing: changes not closed are dropped, the working copy stays.
    ~MacAppleiCalCalendar() override;

    // The two texts are not used. True with no items when the file does not
    // exist yet; false when the calendars folder is missing or the file
    // cannot be copied or read.
    bool Open(const unsigned char* name, const unsigned char* key) override;
    // Throws CPException (with the file's name) when the file cannot be
    // written; the file and the working copy are then as they were.
    void Close() override;

    unsigned long GetNbOfEvents() override;
    bool GetNthEvent(unsigned long n, CPCalendarEvent** event) override;
    bool AddEvent(CPCalendarEvent** event) override;
    bool DeleteEvent(unsigned long n) override;
    unsigned long GetNbOfToDo() override;
    bool GetNthToDo(unsigned long n, CPCalendarToDo** todo) override;
    bool AddToDo(CPCalendarToDo** todo) override;
    bool DeleteToDo(unsigned long n) override;

    // The calendar application is neither stopped nor started here.
    bool QuitiCal();
    bool LaunchiCal();

    // For the item objects: the item at a place (1-based, in file order).
    const MacAppleiCalItem& GetItem(unsigned long position) const;
    void SetItemText(unsigned long position, std::string text);
    // The id key as UTF-8.
    const std::string& GetIdKey() const { return mIdKey; }

    // The file and its working copy (after Open).
    const std::filesystem::path& GetFile() const { return mFile; }
    const std::filesystem::path& GetWorkingCopy() const { return mWorkingCopy; }

private:
    class KindIndex;

    void ReadCalendar(std::string_view content);
    void WriteCalendar();
    // The place of the n-th live item of the kind; 0 when there is none.
    unsigned long Position(unsigned char kind, unsigned long n) const;
    unsigned long AddItem(unsigned char kind);
    bool DeleteItem(unsigned char kind, unsigned long n);
    void Clear();

    unsigned char mName[256];
    std::string mIdKey;
    std::filesystem::path mFile;
    std::filesystem::path mWorkingCopy;
    bool mOpen = false;
    bool mFileExisted = false;
    bool mModified = false;
    bool mRelaunch = false;
    unsigned int mHeaderLength = 0;
    std::string mHeader;
    std::string mTrailer;
    bool mOpensCalendar = false;
    bool mClosesCalendar = false;
    std::vector<MacAppleiCalItem> mItems;
    unsigned long mItemsAtOpening = 0;
    std::unique_ptr<KindIndex> mEvents;
    std::unique_ptr<KindIndex> mToDos;
};

// The part common to events and to-dos: a working copy of the item's text
// and the operations on its properties. Names are compared whole, case
// ignored; values are length-prefixed Mac Roman.
class MacAppleiCalCalendarItem {
public:
    MacAppleiCalCalendarItem(MacAppleiCalCalendar& calendar, unsigned long position);
    virtual ~MacAppleiCalCalendarItem() = default;

    // Empty, nothing and nothing here.
    virtual unsigned char* GetID(unsigned char* out);
    virtual void SetID(const unsigned char* id);
    virtual void Init();

    // The object's text from the calendar's item, or a new one (Init) for an
    // item that has none.
    void LoadItem();
    // The object's text into the calendar's item.
    void SaveItem();

    // The first property of that name; false (and an empty value) when none.
    bool GetValue(std::string_view name, unsigned char* value);
    // Replaces the first line of that name in place, or appends one.
    void SetValue(std::string_view name, const unsigned char* value);
    void SetDateValue(std::string_view name, CPDate date);
    void ClearValue(std::string_view name);
    // The first property line of the text.
    bool GetNextValue(std::string* name, unsigned char* value);

    // "<now>-<ticks>-<counter>", each masked to 28 bits; returns `id`.
    static unsigned char* MakeNewID(unsigned char* id);

    const std::string& GetText() const { return mText; }

protected:
    void SetEncodedValue(std::string_view name, std::string_view encoded);

    MacAppleiCalCalendar& mCalendar;  // not owned
    unsigned long mPosition;
    std::string mText;

    static uint64_t sCurrentUniqueID;
};

class MacAppleiCalCalendarEvent : public CPCalendarEvent, public MacAppleiCalCalendarItem {
public:
    MacAppleiCalCalendarEvent(MacAppleiCalCalendar& calendar, unsigned long position);

    unsigned char* GetID(unsigned char* out) override;
    // Dates are written as days; the end is the day after the date given.
    void SetBegin(unsigned int date) override;
    void SetEnd(unsigned int date) override;
    void SetDate(unsigned int date) override;
    unsigned char* GetSummary(unsigned char* out) override;
    const unsigned char* SetSummary(const unsigned char* summary) override;
    unsigned char* GetComment(unsigned char* out) override;
    void SetComment(const unsigned char* comment) override;
    bool Flush() override;
    void SetID(const unsigned char* id) override;
    void Init() override;
};

class MacAppleiCalCalendarToDo : public CPCalendarToDo, public MacAppleiCalCalendarItem {
public:
    MacAppleiCalCalendarToDo(MacAppleiCalCalendar& calendar, unsigned long position);

    unsigned char* GetID(unsigned char* out) override;
    void SetDate(unsigned int date) override;
    unsigned char* GetSummary(unsigned char* out) override;
    const unsigned char* SetSummary(const unsigned char* summary) override;
    unsigned char* GetComment(unsigned char* out) override;
    void SetComment(const unsigned char* comment) override;
    bool Flush() override;
    void SetID(const unsigned char* id) override;
    void Init() override;
};
