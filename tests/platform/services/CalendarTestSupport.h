#pragma once
// A calendars folder of its own for each test (set in an in-memory
// preferences domain), Paris time, and a clock and tick count that stand
// still.

#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"
#include "platform/services/CalendarStore.h"
#include "system/Calendar.h"
#include "system/PreferencesDomain.h"
#include "system/TickCount.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <memory>

class CalendarFolderTest : public TemporaryFolderTest {
protected:
    // 1 March 2024 10:00:00 UTC.
    static constexpr int64_t kNow = 1709287200;

    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        mPreviousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
        SetTimeZoneForTesting("Europe/Paris");
        SetClockForTesting(kNow);
        SetTickCountSourceForTesting([] { return 1234u; });
        SetFolder(root);
    }
    void TearDown() override
    {
        SetTickCountSourceForTesting(nullptr);
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
        InstallPreferencesDomain(std::move(mPreviousDomain));
        TemporaryFolderTest::TearDown();
    }

    static void SetFolder(const std::filesystem::path& folder)
    {
        PStr key(kCalendarsFolderKey);
        ASSERT_TRUE(CPPreferences(key).WritePathPreference(key, folder));
    }

private:
    std::unique_ptr<PreferencesDomain> mPreviousDomain;
};

// Lines joined with CR LF, each ended by one.
inline std::string Crlf(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (auto line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}
