// A detail as its factories make it, and the window-position set whose
// records are stored big-endian.

#include "app/application/ORVResourceSets.h"
#include "app/application/ORVWindow.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailFilter.h"
#include "framework/core/CPBridge.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPWindow.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// It stands in for a real filter: it answers a fixed owner name, lists the details handed to it
// and, given a flag, reports its own destruction through it.
class NotingFilter : public ORVDetailFilter {
public:
    explicit NotingFilter(bool* deleted = nullptr)
        : ORVDetailFilter(false, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC), mDeleted(deleted)
    {
    }
    unsigned char* GetOwnerName(unsigned char* name) override { return CPUtf8ToPString("Banque", name); }
    ~NotingFilter() override
    {
        if (mDeleted)
            *mDeleted = true;
    }
    // The base is still called after the note is taken, because GetDetail, which the first test
    // reads once the detail is gone, is left to ORVDetailFilter.
    void SetDetail(ORVDetail* detail) override
    {
        handed.push_back(detail);
        ORVDetailFilter::SetDetail(detail);
    }
    std::vector<ORVDetail*> handed;

private:
    bool* mDeleted;
};

class NamedObject : public CPCustomModelObject {
public:
    NamedObject() : CPCustomModelObject(nullptr, 'Cpte') {}
    unsigned char* GetObjectName(unsigned char* name) override { return CPUtf8ToPString("Banque", name); }
};

// Plain windows, as the hosts make them.
class PlainWindows : public ORVWindowFactory {
public:
    CPWindow* MakeWindow(ORVWindowPosSet&, short, CPWindowOwner& owner, CPWindowKind kind, const unsigned char* title,
                         long attributes, CPWindowPos*) override
    {
        return new CPWindow(owner, kind, title, attributes, nullptr);
    }
};

class ORVDetailTest : public ::testing::Test {
protected:
    PlainWindows windows;
    // Each installer returns the factory it replaces. The destructor puts both back in its body,
    // which runs before the members die, so the globals don't keep pointing at a dead fixture.
    ORVWindowFactory* previousWindows = ORVSetWindowFactory(&windows);
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = CPSetHostFactory(&hosts);
    // Declared ahead of the two sets, which are built on it: members are constructed in this order
    // and destroyed in reverse, so the storage outlives them.
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    ORVWindowPosSet positions{storage};
    ORVPageSetupSet pageSetups{storage};
    CPPlateformWindowOwnerSupervisor supervisor;
    NamedObject account;

public:
    ~ORVDetailTest() override
    {
        ORVSetWindowFactory(previousWindows);
        CPSetHostFactory(previousHosts);
    }
};

TEST_F(ORVDetailTest, ADetailKeepsWhatItIsGivenAndHandsItselfToItsFilter)
{
    NotingFilter filter;
    // The last argument, false, leaves the filter with the test. The filter is declared first, so
    // it outlives the detail that borrows it.
    auto detail =
        std::make_unique<ORVDetail>(supervisor, &account, filter, 'EUR ', 'USD ', 2, positions, pageSetups, false);
    EXPECT_EQ(filter.handed, std::vector<ORVDetail*>{detail.get()});
    EXPECT_EQ(detail->GetModelObject(), &account);
    EXPECT_EQ(detail->GetMainDeviseCode(), static_cast<unsigned int>('EUR '));
    EXPECT_EQ(detail->GetDeviseCode(), static_cast<unsigned int>('USD '));
    EXPECT_EQ(detail->GetDisplayMode(), 2);
    EXPECT_EQ(&detail->GetWindowPositions(), &positions);
    EXPECT_EQ(detail->GetPageSetups(), &pageSetups);
    EXPECT_EQ(detail->GetWindow(), nullptr);
    detail.reset();
    // The detail has to unhook itself from a filter it doesn't own, otherwise the filter would
    // keep a dangling pointer.
    EXPECT_EQ(filter.GetDetail(), nullptr);
}

TEST_F(ORVDetailTest, ADetailDeletesItsFilterOnlyWhenItOwnsIt)
{
    bool kept = false;
    bool owned = false;
    NotingFilter keptFilter(&kept);
    auto* ownedFilter = new NotingFilter(&owned);
    {
        // The inner block destroys both details before the flags are read. The borrowed filter
        // lives until the test ends and sets its flag only then, while kept, declared before it,
        // still exists.
        ORVDetail borrowing(supervisor, nullptr, keptFilter, 0, 0, 0, positions, pageSetups, false);
        ORVDetail owning(supervisor, nullptr, *ownedFilter, 0, 0, 0, positions, pageSetups, true);
    }
    EXPECT_FALSE(kept);
    EXPECT_TRUE(owned);
}

TEST_F(ORVDetailTest, WithoutAWindowTheDetailMakesItsOwnWhichGoesWithIt)
{
    NotingFilter filter;
    auto* detail = new ORVDetail(supervisor, &account, filter, 0, 0, 0, positions, pageSetups, false);
    detail->IDetail(nullptr, nullptr, nullptr);
    ASSERT_NE(detail->GetWindow(), nullptr);
    EXPECT_TRUE(detail->OwnsWindow());
    CPRecordingWindowHost* host = CPRecordingHostOf(*detail->GetWindow());
    EXPECT_EQ(host->Title(), "Banque (D\x8Etail) {D\x8Etail : TTC}");  // Mac Roman
    EXPECT_TRUE(host->IsVisible());
    // Taken before the delete, so that the host's end can be checked without touching the raw host
    // pointer afterwards.
    const CPGuardedHost<CPRecordingWindowHost> guard(host);
    delete detail;
    EXPECT_FALSE(guard);

    // Inside another window it only remembers where it stands.
    CPWindow window(nullptr);
    // Declared after the window it is placed in, so it is destroyed first and its stored window
    // pointer stays valid throughout.
    ORVDetail inside(supervisor, nullptr, filter, 0, 0, 0, positions, pageSetups, false);
    inside.IDetail(&window, nullptr, nullptr);
    EXPECT_FALSE(inside.OwnsWindow());
    EXPECT_EQ(inside.GetWindow(), &window);
}

TEST_F(ORVDetailTest, WindowPositionsAreStoredBigEndianAndReadBack)
{
    // The sixteen bytes count up from 0x01 to 0x10. Stored big-endian, 0x0102 gives 01 02, so byte
    // i holds i + 1; a little-endian store would give 02 01 and fail at byte 0.
    const CPWindowPos position{0x0102, 0x0304, 0x0506, 0x0708, {0x090A, 0x0B0C, 0x0D0E, 0x0F10}};
    unsigned char name[256];
    positions.WriteResource(1007, CPUtf8ToPString("Détail", name), position);

    // Read straight from the storage, past the position set, so that its conversion on reading
    // can't hide a wrong order on writing.
    std::array<unsigned char, sizeof(CPWindowPos)> raw{};
    CPDataEncoding encoding;
    const unsigned long long ref = storage.OpenResourceSet(ORVWindowPosSet::kType);
    ASSERT_EQ(storage.GetResource(ref, 1007, &encoding, raw.data(), raw.size()), raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        EXPECT_EQ(raw[i], i + 1) << "byte " << i;

    CPWindowPos read{};
    ASSERT_TRUE(positions.ReadResource(1007, &read));
    EXPECT_EQ(std::memcmp(&read, &position, sizeof read), 0);
    EXPECT_FALSE(pageSetups.HasUniqueNames());
}

}  // namespace
