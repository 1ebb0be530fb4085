// The pop-up listing the records of a resource set.

#include "framework/ui/CPResourceSetPopUpButton.h"

#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPLocalMenus.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/ControlTestSupport.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Three accounts; what the set allows is up to the test.
class AccountSet : public CPResourceSet {
public:
    // Each record is 4 bytes long, the size of the int32 that Add passes. The three names get the
    // records 1 to 3 that the tests ask for with GetNthResource.
    explicit AccountSet(CPResourceStorage& storage) : CPResourceSet(storage, 'TACC', 4)
    {
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            Add(name);
    }

    short Add(const std::string& name)
    {
        const std::int32_t record = 0;
        const short id = GetUniqueID();
        AddResource(id, PString(name), &record, 4, nullptr);
        return id;
    }

    unsigned char* GetResourceSetName(unsigned char* name) override { return Copy("Comptes", name); }
    unsigned char* GetNewResourceName(unsigned char* name) override { return Copy("Nouveau compte", name); }
    bool CanAddResource() override { return canAdd; }
    bool CanChangeResource() override { return canChange; }
    bool CanSortResources() override { return canSort; }
    // Counts the call and announces a sort without moving any record, so positions and IDs noted
    // before a sort still hold after it.
    void SortResources() override
    {
        ++sorts;
        BroadcastMessage(kCPResourceMessage, kCPResourcesSorted, nullptr);
    }
    // Creates "Delta" without asking for anything and returns its ID through the pointer. With
    // failCreation set it throws before a record is added, which lets a test see what the pop-up
    // does with the exception.
    bool AddNewResource(short* id, unsigned char*, short*) override
    {
        if (failCreation)
            throw std::runtime_error("no room");
        *id = Add("Delta");
        return true;
    }

    // The first three answer the set's permission questions, so a test that wants an option
    // refused sets the flag before it builds the pop-up.
    bool canAdd = true;
    bool canChange = true;
    bool canSort = true;
    bool failCreation = false;
    int sorts = 0;

private:
    // Writes a Pascal string: one length byte, then the characters, with no terminator. The buffer
    // needs one byte more than the text, 15 for "Nouveau compte", and a text may not exceed 255
    // characters.
    static unsigned char* Copy(const std::string& text, unsigned char* out)
    {
        out[0] = static_cast<unsigned char>(text.size());
        text.copy(reinterpret_cast<char*>(out + 1), text.size());
        return out;
    }
};

constexpr long kAllOptions = kCPResourceNewItem | kCPResourceModifyItem | kCPResourceEditListItem | kCPResourceSortItem;

class ResourceSetPopUpTest : public RecordingHostsTest {
protected:
    // Stands in for the local menu resource: only item 1 of menu 13 has a text, and the false
    // returned for item 2 marks the end of the fixed items. The source is global, so the previous
    // one is kept for the destructor to put back.
    ResourceSetPopUpTest()
        : mPreviousSource(CPSetLocalMenuItemSource([](short menu, short item, unsigned char* text) {
              if (menu != 13 || item != 1)
                  return false;
              text[0] = static_cast<unsigned char>(kUndefinedChoice.size());
              kUndefinedChoice.copy(reinterpret_cast<char*>(text + 1), kUndefinedChoice.size());
              return true;
          }))
    {
    }
    ~ResourceSetPopUpTest() override { CPSetLocalMenuItemSource(mPreviousSource); }

    // Builds the pop-up on menu 13, the one the fixture's source answers for, with 95 as the
    // command the handler records. It holds pointers to the fixture's set and handler; as a local
    // of the test body it is gone before they are.
    std::unique_ptr<CPResourceSetPopUpButton> Make(long options, int value = 0)
    {
        return std::make_unique<CPResourceSetPopUpButton>(&set, 13, options, &handler, nullptr, 95, nullptr, nullptr, 1,
                                                          0, 0, 160, 20, 0, value, 0);
    }
    static CPRecordingPopUpButtonHost& Host(CPPane& popUp) { return *CPRecordingPopUpButtonHostOf(popUp); }
    // Reads the menu from the recording host rather than from the pop-up, so the expectations
    // cover what would be shown. Separators become "-" whatever title they carry.
    static std::vector<std::string> Titles(CPPane& popUp)
    {
        std::vector<std::string> titles;
        for (const auto& item : Host(popUp).Items().items)
            titles.push_back(item.separator ? "-" : item.title);
        return titles;
    }
    // Takes a position counted from 1, as the pop-up does, whereas the host's own indexes start at
    // 0. A position outside the menu throws from at().
    static const CPRecordingPlatformMenu::Item& Item(CPPane& popUp, int position)
    {
        return Host(popUp).Items().items.at(static_cast<std::size_t>(position - 1));
    }

    CPMemoryResourceStorage storage;
    AccountSet set{storage};
    ScriptedHandler handler;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogScope{dialogs};

private:
    CPLocalMenuItemSource mPreviousSource;
};

TEST_F(ResourceSetPopUpTest, AllOptionsShowTheSpecialItemsAboveTheFixedItemAndTheRecords)
{
    auto popUp = Make(kAllOptions);
    EXPECT_EQ((std::vector<std::string>{"Nouveau compte...", "Modifier...", "Comptes...", "Trier...", "-",
                                        kUndefinedChoice, "Alpha", "Beta", "Gamma"}),
              Titles(*popUp));
    EXPECT_EQ(1, popUp->GetNewItemPosition());
    EXPECT_EQ(2, popUp->GetModifyItemPosition());
    EXPECT_EQ(3, popUp->GetEditListItemPosition());
    EXPECT_EQ(4, popUp->GetSortItemPosition());
    // Four special items and a separator fill positions 1 to 5, the fixed item is at 6, and the
    // three records take 7 to 9.
    EXPECT_EQ(6, popUp->GetFirstItem());
    EXPECT_EQ(7, popUp->GetFirstRecordPosition());
    EXPECT_EQ(9, popUp->GetLastItem());

    // Value 0 stands for the fixed item: position 6, which is index 5 for the host.
    popUp->SetValue(0);
    EXPECT_EQ(5, Host(*popUp).SelectedIndex());
    EXPECT_EQ(0, popUp->GetValue());
    // Index 7 is position 8, the second record, and the value becomes that record's ID rather than
    // its position.
    Host(*popUp).SelectItemAtIndex(7);
    EXPECT_EQ(set.GetNthResource(2, true), popUp->GetValue());
    unsigned char title[256] = {0};
    EXPECT_EQ("Beta", FromPString(popUp->GetValue(title)));
}

// The only option asked for is refused by the set, so the separator goes as well and the fixed
// item moves up to position 1. A special item that is absent reports position 0.
TEST_F(ResourceSetPopUpTest, ModifyOptionOverASetThatCannotChangeShowsNoSpecialItem)
{
    set.canChange = false;
    auto popUp = Make(kCPResourceModifyItem);
    EXPECT_EQ((std::vector<std::string>{kUndefinedChoice, "Alpha", "Beta", "Gamma"}), Titles(*popUp));
    EXPECT_EQ(1, popUp->GetFirstItem());
    EXPECT_EQ(2, popUp->GetFirstRecordPosition());
    EXPECT_EQ(0, popUp->GetModifyItemPosition());
}

TEST_F(ResourceSetPopUpTest, ChangesOfItsOwnSetReloadTheMenu)
{
    auto popUp = Make(kAllOptions);
    // Adding a record is enough for the menu to reload; the test never calls LoadResources.
    set.Add("Epsilon");
    std::vector<std::string> titles = Titles(*popUp);
    EXPECT_EQ(10u, titles.size());
    // A single separator among 10 entries shows that the reload replaced the old items instead of
    // adding a second set below them.
    EXPECT_EQ(1, std::count(titles.begin(), titles.end(), "-"));
    EXPECT_EQ("Epsilon", titles.back());

    set.SetResourceName(set.GetNthResource(1, true), PString("Aleph"));
    EXPECT_EQ("Aleph", Item(*popUp, 7).title);

    // Another set's messages and the set's other codes change nothing.
    CPMemoryResourceStorage otherStorage;
    AccountSet other(otherStorage);
    // The pop-up is made to listen to the second set too, so "Zeta" does reach it as a message and
    // has to be turned away by its sender.
    other.AddListener(popUp.get(), false);
    other.Add("Zeta");
    set.BroadcastMessage(kCPResourceMessage, kCPResourceChanged, nullptr);
    EXPECT_EQ(10u, Titles(*popUp).size());
}

TEST_F(ResourceSetPopUpTest, ModifyItemNamesTheCurrentRecord)
{
    auto popUp = Make(kAllOptions);
    const short third = set.GetNthResource(3, true);
    popUp->SetValue(third);
    EXPECT_EQ("Modifier Gamma...", Item(*popUp, 2).title);
    EXPECT_TRUE(Item(*popUp, 2).enabled);
    // Gamma is the third record, at position 9, hence index 8.
    EXPECT_EQ(8, Host(*popUp).SelectedIndex());
    EXPECT_EQ(third, popUp->GetValue());
    EXPECT_EQ(third, popUp->GetCurrentRecord());

    // 0 names no record and 999 is an ID the set does not have. Both fall back to the fixed item,
    // and the modify item loses its name and is disabled.
    for (int value : {0, 999}) {
        popUp->SetValue(value);
        EXPECT_EQ("Modifier...", Item(*popUp, 2).title);
        EXPECT_FALSE(Item(*popUp, 2).enabled);
        EXPECT_EQ(0, popUp->GetCurrentRecord());
        EXPECT_EQ(5, Host(*popUp).SelectedIndex()) << value;
    }
}

TEST_F(ResourceSetPopUpTest, SortAsksFirstAndSendsTheCommandEitherWay)
{
    auto popUp = Make(kAllOptions, set.GetNthResource(2, true));
    // Answers are used up in order: the first sort is refused, the second confirmed.
    dialogs.answers = {false, true};
    // Index 3 is position 4, the sort item.
    ASSERT_TRUE(Host(*popUp).Choose(3));
    EXPECT_EQ(0, set.sorts);
    ASSERT_EQ(1u, dialogs.shown.size());
    // The literal is cut after each \x8E because a hex escape swallows every hex digit that
    // follows, and "c" and "d" are hex digits.
    EXPECT_EQ(
        "Vous ne pourrez pas revenir au tri pr\x8E"
        "c\x8E"
        "dent, continuer ?",
        dialogs.shown[0].message);
    // The command is sent although the sort was refused.
    EXPECT_EQ(std::vector<unsigned long>{95}, handler.done);
    // The current record is selected again.
    EXPECT_EQ(set.GetNthResource(2, true), popUp->GetValue());

    ASSERT_TRUE(Host(*popUp).Choose(3));
    EXPECT_EQ(1, set.sorts);
    EXPECT_EQ((std::vector<unsigned long>{95, 95}), handler.done);
    EXPECT_EQ(set.GetNthResource(2, true), popUp->GetValue());
}

TEST_F(ResourceSetPopUpTest, NewItemSelectsTheNewRecordOrBeepsAndKeepsTheChoice)
{
    auto popUp = Make(kAllOptions, set.GetNthResource(1, true));
    // Index 0 is the new-item entry. Once the record exists the menu is reloaded, the value is
    // Delta's ID and the modify item carries its name.
    ASSERT_TRUE(Host(*popUp).Choose(0));
    const short delta = set.GetResourceID(PString("Delta"));
    ASSERT_NE(0, delta);
    EXPECT_EQ(delta, popUp->GetValue());
    EXPECT_EQ("Modifier Delta...", Item(*popUp, 2).title);
    EXPECT_EQ(std::vector<unsigned long>{95}, handler.done);

    set.failCreation = true;
    ASSERT_TRUE(Host(*popUp).Choose(0));
    // The exception thrown by the set does not leave Choose. The value stays on Delta, and the
    // command goes out a second time.
    EXPECT_EQ(delta, popUp->GetValue());
    EXPECT_EQ(2u, handler.done.size());
}

TEST_F(ResourceSetPopUpTest, InsertingShiftsOnlyThePositionsAtOrAfterIt)
{
    auto popUp = Make(kAllOptions);
    // Position 7 is the first record, so the records move to 8 while the fixed item at 6 and
    // everything above it stay.
    popUp->InsertSeparator(7);
    EXPECT_EQ(8, popUp->GetFirstRecordPosition());
    EXPECT_EQ(6, popUp->GetFirstItem());
    EXPECT_EQ(1, popUp->GetNewItemPosition());
    EXPECT_EQ(4, popUp->GetSortItemPosition());

    // Inserting at the very top moves every stored position by one: 1 to 2, 6 to 7 and 8 to 9.
    popUp->InsertItem(1, PString("Premier"), true, false);
    EXPECT_EQ(2, popUp->GetNewItemPosition());
    EXPECT_EQ(7, popUp->GetFirstItem());
    EXPECT_EQ(9, popUp->GetFirstRecordPosition());
}

TEST_F(ResourceSetPopUpTest, RemoveItemsKeepsOnlyTheFixedItem)
{
    auto popUp = Make(kAllOptions);
    // The special items go along with the records and their positions drop to 0. LoadResources
    // then rebuilds all 9 entries from the options and the set.
    popUp->RemoveItems();
    EXPECT_EQ(std::vector<std::string>{kUndefinedChoice}, Titles(*popUp));
    EXPECT_EQ(0, popUp->GetNewItemPosition());
    popUp->LoadResources();
    EXPECT_EQ(9u, Titles(*popUp).size());
}

}  // namespace
