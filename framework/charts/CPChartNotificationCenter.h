#pragma once
// The notification centre of the charts: a notification is posted by name
// with an object (a text) and its sender, and every observer of that name is
// called at once, in the order they were added, before Post returns.

#include <functional>
#include <string>
#include <vector>

// A chart view posts it when a click selects one of its bars, points or
// slices; its object is the selected item's name.
inline constexpr const char* kBNRDateChange = "BNRDateChange";

struct CPChartNotification {
    std::string name;
    std::string object;
    const void* sender = nullptr;
};

class CPChartNotificationCenter {
public:
    using Observer = std::function<void(const CPChartNotification&)>;

    // The centre of the process.
    static CPChartNotificationCenter& DefaultCenter();

    // Answers the ticket that removes the observer.
    int AddObserver(const std::string& name, Observer observer);
    void RemoveObserver(int ticket);
    // Observers added during a post hear the next one; one removed during a
    // post is not called any more.
    void Post(const std::string& name, const std::string& object, const void* sender);

private:
    struct Entry {
        int ticket;
        std::string name;
        Observer observer;
    };
    std::vector<Entry> mEntries;
    int mNextTicket = 1;
};

// Removes its observer when it goes.
class CPChartObservation {
public:
    CPChartObservation(CPChartNotificationCenter& center, const std::string& name,
                       CPChartNotificationCenter::Observer observer)
        : mCenter(center), mTicket(center.AddObserver(name, std::move(observer)))
    {
    }
    ~CPChartObservation() { mCenter.RemoveObserver(mTicket); }
    CPChartObservation(const CPChartObservation&) = delete;
    CPChartObservation& operator=(const CPChartObservation&) = delete;

private:
    CPChartNotificationCenter& mCenter;
    int mTicket;
};
