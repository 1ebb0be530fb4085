#include "framework/charts/CPChartNotificationCenter.h"

#include <algorithm>

CPChartNotificationCenter& CPChartNotificationCenter::DefaultCenter()
{
    static CPChartNotificationCenter center;
    return center;
}

int CPChartNotificationCenter::AddObserver(const std::string& name, Observer observer)
{
    const int ticket = mNextTicket++;
    mEntries.push_back(Entry{ticket, name, std::move(observer)});
    return ticket;
}

void CPChartNotificationCenter::RemoveObserver(int ticket)
{
    std::erase_if(mEntries, [ticket](const Entry& entry) { return entry.ticket == ticket; });
}

void CPChartNotificationCenter::Post(const std::string& name, const std::string& object, const void* sender)
{
    const CPChartNotification notification{name, object, sender};
    std::vector<int> tickets;
    for (const Entry& entry : mEntries)
        if (entry.name == name)
            tickets.push_back(entry.ticket);
    for (int ticket : tickets) {
        auto it = std::find_if(mEntries.begin(), mEntries.end(),
                               [ticket](const Entry& entry) { return entry.ticket == ticket; });
        if (it == mEntries.end())
            continue;
        // A copy: the observer may remove itself while it runs.
        const Observer observer = it->observer;
        observer(notification);
    }
}
