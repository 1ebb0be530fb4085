// The currencies set and the monies view over it.

#include <gtest/gtest.h>

#include <vector>

#include "app/group/lists/ORVUserMonnaiesSet.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The 'RSRC' messages a set sends, with the ID or position they carry.
class SetMessages : public CPListener {
public:
    struct Message {
        unsigned int code;
        short value;
    };
    std::vector<Message> received;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        // Other kinds of message are skipped before the data is touched, because only these carry
        // a short. A message without data is kept as -1, so it still counts.
        if (message == kCPResourceMessage)
            received.push_back({code, data ? *static_cast<short*>(data) : short(-1)});
    }
};

class DeviseSet : public testing::Test {
protected:
    void SetUp() override { ORVInstallApplicationStringTable(); }

    // The code becomes the resource's name, while the full name lies inside the record. The monies
    // view relies on this difference.
    void Add(short id, const char* code, const char* monnaie)
    {
        Devise devise;
        SetPascal(devise.monnaie, monnaie);
        group.GetDevises().AddResource(id, PStr(code), devise, nullptr);
    }

    CPMemoryResourceStorage storage;
    // Declared after the storage it is built over, so it is constructed after it and destroyed
    // before it.
    MemoryGroup group{storage};
};

TEST_F(DeviseSet, TheReferenceCurrencyStaysAndShowsInRed)
{
    ORVUserDevisesSet& devises = group.GetDevises();
    Add(1, "EUR", "Euro");
    Add(2, "USD", "Dollar");
    // ID 1 is the reference currency: it can't be removed, whereas any other can. The casts pick
    // the overload that takes an ID.
    EXPECT_FALSE(devises.CanRemoveResource(short(1)));
    EXPECT_TRUE(devises.CanRemoveResource(short(2)));

    // The colour starts with known values to tell both outcomes apart: the reference overwrites
    // all three components, and another currency answers false and leaves them alone.
    RGBColor color{1, 2, 3};
    ASSERT_TRUE(devises.GetResourceColor(1, &color));
    EXPECT_EQ(color.red, 56683);
    EXPECT_EQ(color.green, 2242);
    EXPECT_EQ(color.blue, 1698);
    RGBColor untouched{1, 2, 3};
    EXPECT_FALSE(devises.GetResourceColor(2, &untouched));
    EXPECT_EQ(untouched.red, 1);
    EXPECT_EQ(untouched.green, 2);
    EXPECT_EQ(untouched.blue, 3);
}

TEST_F(DeviseSet, ACurrencyIsEditedInTheCurrencyDialogWithTheGroupsGrouping)
{
    ORVRecordingRecordDialogs dialogs;
    // The recording dialogs answer in place of real ones while this scope lives. They use the
    // queued answers in order, and an empty answer stands for Cancel.
    ORVRecordingRecordDialogs::Scope scope(dialogs);
    group.SetThousands(true);
    Devise accepted;
    accepted.taux = 0.9;
    SetPascal(accepted.symbol, "$");
    PStr acceptedName("USD");
    // The name is stored with its length byte, so "USD" takes four bytes.
    dialogs.deviseAnswers.push_back(ORVRecordingRecordDialogs::DeviseAnswer{
        std::vector<unsigned char>(acceptedName.bytes, acceptedName.bytes + 4), accepted});
    dialogs.deviseAnswers.push_back(std::nullopt);

    PStr name("Nouvelle");
    Devise devise;
    // The name goes both ways: "Nouvelle" is what the dialog is shown, and the accepted code
    // replaces it along with the record.
    ASSERT_TRUE(group.GetDevises().EditResource(name, &devise));
    EXPECT_EQ(name.Text(), "USD");
    EXPECT_EQ(devise.taux, 0.9);
    EXPECT_EQ(Bytes(devise.symbol), "$");
    ASSERT_EQ(dialogs.deviseDialogs.size(), 1u);
    EXPECT_TRUE(dialogs.deviseDialogs[0].thousands);
    EXPECT_EQ(Bytes(dialogs.deviseDialogs[0].name.data()), "Nouvelle");

    // Cancelled: nothing changes.
    EXPECT_FALSE(group.GetDevises().EditResource(name, &devise));
    EXPECT_EQ(name.Text(), "USD");
    EXPECT_EQ(devise.taux, 0.9);
}

TEST_F(DeviseSet, TheMoniesViewNamesEveryCurrencyByItsFullNameInSetOrder)
{
    // ID 3 is added before ID 1, so the first position must give 3. A view sorted by ID or by name
    // would fail here for one of the two.
    Add(3, "USD", "Dollar");
    Add(1, "EUR", "Euro");
    ORVUserMonnaiesSet monnaies(group.GetDevises());
    ASSERT_EQ(monnaies.GetResourcesCount(), 2);
    unsigned char name[256];
    EXPECT_EQ(monnaies.GetNthResource(1, true), 3);
    EXPECT_EQ(Bytes(monnaies.GetResourceName(monnaies.GetNthResource(1, true), name)), "Dollar");
    EXPECT_EQ(Bytes(monnaies.GetResourceName(monnaies.GetNthResource(2, true), name)), "Euro");
    EXPECT_EQ(Bytes(monnaies.GetResourceName(9, name)), "");

    // Additions through the view are the set's; a new code is a renaming.
    SetMessages messages;
    // The listener is attached to the view only, so what it receives proves that the view passes
    // on the changes made to the set beneath it.
    monnaies.AddListener(&messages, true);
    Devise pound;
    SetPascal(pound.monnaie, "Livre");
    monnaies.AddResource(5, PStr("GBP"), pound, nullptr);
    EXPECT_TRUE(group.GetDevises().ResourceExists(short(5)));
    EXPECT_EQ(monnaies.GetResourcesCount(), 3);
    EXPECT_EQ(Bytes(monnaies.GetResourceName(5, name)), "Livre");
    // The full name "Dollar" does not change, only the code does, and yet the view announces a
    // renaming.
    group.GetDevises().SetResourceName(3, PStr("USN"));
    // Exactly two messages: an addition made through the view is announced once, not once by the
    // set and again by the view.
    ASSERT_EQ(messages.received.size(), 2u);
    EXPECT_EQ(messages.received[0].code, unsigned(kCPResourceAdded));
    EXPECT_EQ(messages.received[0].value, 5);
    EXPECT_EQ(messages.received[1].code, unsigned(kCPResourceRenamed));
    EXPECT_EQ(messages.received[1].value, 3);
}

}  // namespace
