/*
 * Checks that a post reaches the observers of its name in the order they were added, and that
 * adding or removing observers from inside a callback does not upset the post under way.
 */
#include "framework/charts/CPChartNotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ChartNotifications, ObserversOfTheNameHearAPostInOrderWhileItIsPosted)
{
    CPChartNotificationCenter center;
    std::vector<std::string> heard;
    int second = 0;
    center.AddObserver("BNRDateChange", [&](const CPChartNotification& n) {
        heard.push_back("first " + n.object);
        // Removed during the post: not called any more; added: from the next post on.
        center.RemoveObserver(second);
        center.AddObserver("BNRDateChange", [&](const CPChartNotification& m) { heard.push_back("late " + m.object); });
    });
    second = center.AddObserver("BNRDateChange", [&](const CPChartNotification&) { heard.push_back("second"); });
    center.AddObserver("Other", [&](const CPChartNotification&) { heard.push_back("other"); });

    int sender = 0;
    center.Post("BNRDateChange", "Loyer", &sender);
    EXPECT_EQ(heard, std::vector<std::string>{"first Loyer"});
    center.Post("BNRDateChange", "Gaz", &sender);
    // The first observer adds another late one during this post as well, but it is not heard yet,
    // so "late Gaz" appears once. Removing the second observer again has no effect.
    EXPECT_EQ(heard, (std::vector<std::string>{"first Loyer", "first Gaz", "late Gaz"}));
}

}  // namespace
