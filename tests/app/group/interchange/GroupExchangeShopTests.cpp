// The group exchange's web-shop download: offered once the invoicing has
// installed its download, which is handed the group's settings and whose
// updated order number the group keeps, whatever the download answered.

#include "app/business/records/ORVProDownloadDIVU.h"
#include "app/group/interchange/ORVUserGroupExchange.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPBridge.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Moves the next order on by the orders it "fetched", answering `answer`.
class FetchingDIVU : public ORVProDIVUService {
public:
    bool DownloadDIVUData(ORVUserPreferences&, ORVUserSiteMarchandPrefs* settings, ORVUserFactures* window,
                          bool keyTest) override
    {
        keys.emplace_back(reinterpret_cast<const char*>(settings->divuKey + 1), settings->divuKey[0]);
        withWindow = window != nullptr;
        testsKey = keyTest;
        settings->divuIndex = settings->divuIndex + 3;
        return answer;
    }
    std::vector<std::string> keys;
    bool withWindow = true;
    bool testsKey = true;
    bool answer = true;
};

TEST(GroupExchangeShop, TheDownloadRunsOnceInstalledAndTheGroupKeepsTheNextOrder)
{
    ORVInstallApplicationStringTable();
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    ORVUserSiteMarchandPrefs shop;
    group.GetPrefs(&shop);
    shop.divu = 1;
    shop.divuIndex = 10;
    CPUtf8ToPString("CLE-1", shop.divuKey);
    group.SetPrefs(shop);
    ORVUserGroupExchange exchange;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);

    // Not installed: the command stays off, and a download asked anyway
    // says why and changes nothing.
    ORVProDIVUService* previous = ORVSetProDIVUService(nullptr);
    EXPECT_FALSE(exchange.DownloadsDIVU());
    exchange.DownloadDIVU(group);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    group.GetPrefs(&shop);
    EXPECT_EQ(std::int32_t(shop.divuIndex), 10);

    FetchingDIVU divu;
    ORVSetProDIVUService(&divu);
    EXPECT_TRUE(exchange.DownloadsDIVU());
    exchange.DownloadDIVU(group);
    EXPECT_EQ(divu.keys, std::vector<std::string>{"CLE-1"});
    EXPECT_FALSE(divu.withWindow);
    EXPECT_FALSE(divu.testsKey);
    group.GetPrefs(&shop);
    EXPECT_EQ(std::int32_t(shop.divuIndex), 13);

    // A download that failed after booking orders keeps their next order:
    // they are not imported twice.
    divu.answer = false;
    exchange.DownloadDIVU(group);
    group.GetPrefs(&shop);
    EXPECT_EQ(std::int32_t(shop.divuIndex), 16);

    // Switched off: the download is not asked.
    shop.divu = 0;
    group.SetPrefs(shop);
    exchange.DownloadDIVU(group);
    EXPECT_EQ(divu.keys.size(), 2u);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    ORVSetProDIVUService(previous);
}

}  // namespace
