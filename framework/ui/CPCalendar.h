#pragma once
// A store of calendar items, events and to-dos, as the application sees it
// without knowing where it lives. Dates are CPDate values; identifiers,
// summaries and comments are length-prefixed Mac Roman strings in 256-byte
// buffers. Items are numbered from 1 in the store's order.
//
// Every item object handed out (GetNthEvent, AddEvent, FindEvent and their
// to-do twins) is new and belongs to the caller, who deletes it; deleting it
// leaves the stored item in place. Setters change the object only: Flush
// writes the changes to the store.

class CPCalendarItem {
public:
    virtual ~CPCalendarItem() = default;

    // The item's reference in the platform store (0 here).
    virtual unsigned long GetRef();
    // The item's identifier, unique within its calendar; returns `out`.
    virtual unsigned char* GetID(unsigned char* out) = 0;
};

class CPCalendarEvent : public CPCalendarItem {
public:
    // The first and last moment (0 here; setting does nothing).
    virtual unsigned int GetBegin();
    virtual void SetBegin(unsigned int date);
    virtual unsigned int GetEnd();
    virtual void SetEnd(unsigned int date);
    // Places the event on one date (nothing here).
    virtual void SetDate(unsigned int date);
    // Whether the event covers whole days (true here; setting does nothing
    // and returns the value given).
    virtual bool GetEntireDay();
    virtual bool SetEntireDay(bool entireDay);
    // Empty here; setting does nothing and returns its argument.
    virtual unsigned char* GetSummary(unsigned char* out);
    virtual const unsigned char* SetSummary(const unsigned char* summary);
    virtual unsigned char* GetComment(unsigned char* out);
    virtual void SetComment(const unsigned char* comment);
    // Writes the changes to the store; true when written (false here).
    virtual bool Flush();
};

class CPCalendarToDo : public CPCalendarItem {
public:
    virtual unsigned int GetDate();
    virtual void SetDate(unsigned int date);
    virtual unsigned char* GetSummary(unsigned char* out);
    virtual const unsigned char* SetSummary(const unsigned char* summary);
    virtual unsigned char* GetComment(unsigned char* out);
    virtual void SetComment(const unsigned char* comment);
    virtual bool Flush();
};

// The base answers as a store that holds nothing and can do nothing; an
// implementation overrides every operation but the two finds.
class CPCalendar {
public:
    virtual ~CPCalendar() = default;

    // The meaning of the two texts belongs to each implementation (the
    // application passes null for both); true when open.
    virtual bool Open(const unsigned char* name, const unsigned char* key);
    // Closes the store, writing what must be written.
    virtual void Close();

    virtual unsigned long GetNbOfEvents();
    // False, and no object, when n is 0 or past the count.
    virtual bool GetNthEvent(unsigned long n, CPCalendarEvent** event);
    // A new, empty event; the caller fills it and calls its Flush.
    virtual bool AddEvent(CPCalendarEvent** event);
    // The first event whose identifier is exactly `id` (case and accents
    // count). Only item objects are deleted on the way, never stored items.
    virtual bool FindEvent(const unsigned char* id, CPCalendarEvent** event);
    virtual bool DeleteEvent(unsigned long n);
    // Deletes event 1 until none is left; false at the first refusal.
    virtual bool DeleteAllEvents();

    virtual unsigned long GetNbOfToDo();
    virtual bool GetNthToDo(unsigned long n, CPCalendarToDo** todo);
    virtual bool AddToDo(CPCalendarToDo** todo);
    virtual bool FindToDo(const unsigned char* id, CPCalendarToDo** todo);
    virtual bool DeleteToDo(unsigned long n);
    virtual bool DeleteAllToDo();
};
