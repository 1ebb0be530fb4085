#pragma once
// A calendar store held in memory, for tests and benchmarks: it keeps
// calendars, events and tasks in the order they were saved, finds an item
// by its uid and a calendar's items without going through the others, and
// can be told to refuse.

#include "platform/services/CalendarStore.h"

#include <cstddef>
#include <initializer_list>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// The events or the tasks of the store in the order they were saved, one
// item a uid, indexed by uid and by calendar. A removal leaves a hole that
// the next reading in order closes, so that removing every item of a
// calendar costs one pass, not one pass an item.
template <class Item>
class MemoryCalendarItems {
public:
    MemoryCalendarItems() = default;
    MemoryCalendarItems(std::initializer_list<Item> items) { Assign(items); }
    MemoryCalendarItems& operator=(std::initializer_list<Item> items)
    {
        Assign(items);
        return *this;
    }

    // In the order of saving.
    std::size_t size() const { return mItems.size() - mHoles; }
    bool empty() const { return size() == 0; }
    const Item& operator[](std::size_t n) const
    {
        Close();
        return mItems[n];
    }
    typename std::vector<Item>::const_iterator begin() const
    {
        Close();
        return mItems.begin();
    }
    typename std::vector<Item>::const_iterator end() const
    {
        Close();
        return mItems.end();
    }
    void clear()
    {
        mItems.clear();
        mRemoved.clear();
        mHoles = 0;
        mByUid.clear();
        mByCalendar.clear();
    }
    // As Save: a held uid is replaced in its place.
    void push_back(const Item& item) { Save(item); }

    // The item of that uid; null for none.
    const Item* Find(const std::string& uid) const
    {
        const auto found = mByUid.find(uid);
        return found == mByUid.end() ? nullptr : &mItems[found->second];
    }
    // Added at the end, or in place of the item of the same uid.
    void Save(const Item& item)
    {
        const auto [found, added] = mByUid.try_emplace(item.uid, mItems.size());
        if (added) {
            mItems.push_back(item);
            mRemoved.push_back(false);
            mByCalendar[item.calendarUid].insert(found->second);
            return;
        }
        Item& held = mItems[found->second];
        if (held.calendarUid != item.calendarUid) {
            Unfile(held.calendarUid, found->second);
            mByCalendar[item.calendarUid].insert(found->second);
        }
        held = item;
    }
    // False when no item has that uid.
    bool Remove(const std::string& uid)
    {
        const auto found = mByUid.find(uid);
        if (found == mByUid.end())
            return false;
        const std::size_t place = found->second;
        Unfile(mItems[place].calendarUid, place);
        mByUid.erase(found);
        mRemoved[place] = true;
        ++mHoles;
        return true;
    }
    // The calendar's items that `keep` takes, in the order of saving.
    template <class Keep>
    std::vector<Item> InCalendar(const std::string& calendarUid, Keep keep) const
    {
        std::vector<Item> found;
        const auto places = mByCalendar.find(calendarUid);
        if (places == mByCalendar.end())
            return found;
        for (std::size_t place : places->second)
            if (keep(mItems[place]))
                found.push_back(mItems[place]);
        return found;
    }

private:
    void Assign(std::initializer_list<Item> items)
    {
        clear();
        for (const Item& item : items)
            Save(item);
    }
    void Unfile(const std::string& calendarUid, std::size_t place)
    {
        const auto places = mByCalendar.find(calendarUid);
        if (places == mByCalendar.end())
            return;
        places->second.erase(place);
        if (places->second.empty())
            mByCalendar.erase(places);
    }
    // The holes closed up and the indexes made again over the places that
    // moved; logically constant.
    void Close() const
    {
        if (mHoles == 0)
            return;
        std::size_t to = 0;
        for (std::size_t from = 0; from < mItems.size(); ++from) {
            if (mRemoved[from])
                continue;
            if (to != from)
                mItems[to] = std::move(mItems[from]);
            ++to;
        }
        mItems.resize(to);
        mRemoved.assign(to, false);
        mHoles = 0;
        mByUid.clear();
        mByCalendar.clear();
        for (std::size_t place = 0; place < mItems.size(); ++place) {
            mByUid.emplace(mItems[place].uid, place);
            mByCalendar[mItems[place].calendarUid].insert(place);
        }
    }

    mutable std::vector<Item> mItems;
    mutable std::vector<bool> mRemoved;
    mutable std::size_t mHoles = 0;
    mutable std::unordered_map<std::string, std::size_t> mByUid;
    mutable std::unordered_map<std::string, std::set<std::size_t>> mByCalendar;
};

class MemoryCalendarStore : public CalendarStore {
public:
    std::optional<std::vector<CalendarStoreCalendar>> Calendars(std::string* error) override;
    bool SaveCalendar(CalendarStoreCalendar* calendar, std::string* error) override;
    std::string NewItemUid() override;
    std::optional<std::vector<CalendarStoreEvent>> Events(const std::string& calendarUid, const CalendarStoreTime& from,
                                                          const CalendarStoreTime& to, std::string* error) override;
    std::optional<std::vector<CalendarStoreTask>> Tasks(const std::string& calendarUid, std::string* error) override;
    bool SaveEvent(const CalendarStoreEvent& event, CalendarStoreSpan span, std::string* error) override;
    bool RemoveEvent(const CalendarStoreEvent& event, CalendarStoreSpan span, std::string* error) override;
    bool SaveTask(const CalendarStoreTask& task, std::string* error) override;
    bool RemoveTask(const CalendarStoreTask& task, std::string* error) override;
    bool Commit(std::string* error) override;

    // What the store holds, in its order.
    std::vector<CalendarStoreCalendar> calendars;
    MemoryCalendarItems<CalendarStoreEvent> events;
    MemoryCalendarItems<CalendarStoreTask> tasks;

    // Refusals: saving a calendar, answering queries, removing the items of
    // these uids.
    bool refuseCalendarSaves = false;
    bool refuseQueries = false;
    std::set<std::string> refusedRemovals;

    // Calls made, for the tests that count them.
    int eventSaves = 0;
    int eventRemovals = 0;
    int commits = 0;
    std::vector<CalendarStoreSpan> removalSpans;

private:
    int mNextUid = 0;
};
