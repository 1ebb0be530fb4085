// The choice list: one row picked among several, or none.

#include "framework/core/CPDialogs.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A service that answers with a row of its own choosing, right or wrong.
class FixedPick : public CPDialogService {
public:
    explicit FixedPick(int pick) : mPick(pick) {}
    bool RunAlert(const unsigned char*, const unsigned char*, const unsigned char*) override { return true; }
    bool RunAsk(const unsigned char*, unsigned char*, const unsigned char*, const unsigned char*) override
    {
        return true;
    }
    std::unique_ptr<CPProgressView> OpenProgress(const unsigned char*, short, short) override { return nullptr; }
    bool RunChooseItem(const unsigned char*, const std::vector<std::string>&, const Point*, int* chosen) override
    {
        *chosen = mPick;
        return true;
    }

private:
    int mPick;
};

TEST(ChoiceList, TheChosenRowComesBack)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    dialogs.picks = {1, -1};
    const std::vector<std::string> rows = {"Courrier.rtf", "Relance.txt"};
    const Point where{40, 60};

    int chosen = -1;
    EXPECT_TRUE(CPChooseItemInList(PStr("S\x8Electionnez"), rows, &where, &chosen));
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(CPChooseItemInList(PStr("S\x8Electionnez"), rows, nullptr, &chosen));  // cancelled
    EXPECT_EQ(chosen, 1);

    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, CPRecordingDialogs::Kind::Choose);
    EXPECT_EQ(dialogs.shown[0].message, "S\x8Electionnez");
    EXPECT_EQ(dialogs.shown[0].rows, rows);
    EXPECT_TRUE(dialogs.shown[0].hasPosition);
    EXPECT_EQ(dialogs.shown[0].position.h, 60);
    EXPECT_FALSE(dialogs.shown[1].hasPosition);

    // An empty list is not shown.
    EXPECT_FALSE(CPChooseItemInList(PStr("S\x8Electionnez"), {}, nullptr, &chosen));
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST(ChoiceList, NoServiceOrARowOutsideTheListChoosesNothing)
{
    int chosen = 7;
    EXPECT_FALSE(CPChooseItemInList(PStr("Choix"), {"a"}, nullptr, &chosen));
    for (int pick : {-1, 2, 5}) {
        FixedPick service(pick);
        CPDialogService* previous = CPSetDialogService(&service);
        EXPECT_FALSE(CPChooseItemInList(PStr("Choix"), {"a", "b"}, nullptr, &chosen)) << pick;
        CPSetDialogService(previous);
    }
    EXPECT_EQ(chosen, 7);
}

}  // namespace
