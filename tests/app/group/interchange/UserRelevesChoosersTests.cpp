// The choosers of the member account (or card) a downloaded statement is
// filed for: a row per member account, a row per card with a statement of
// its own for the open accounts when asked, the given account's row first
// chosen, and a cancel that changes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVReleveInternetCompte.h"
#include "app/group/interchange/ORVUserReleves.h"
#include "app/records/ORVCompteRecords.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"

namespace {

using Step = ScriptedHostFactory::Step;

// Runs the account choosers against scripted dialogs, over a group with two member accounts on
// disk. A test queues its script before it calls the chooser, because the script plays while the
// dialog is up and the call returns only its outcome. Look records the rows, the first selection
// and the title into the fixture, then runs the given step; a later step presses a button when
// that one does not. Rows count from 0, and a card row moves the accounts below it down by one.
Step ClickRows(std::vector<std::int64_t> rows)
{
    return [rows](CPRecordingDialogHost& h) {
        // The first row is clicked as a user would, and the others are then selected through the
        // list. The vector must hold at least one row.
        h.Item(3)->UserClickRow(rows.front());
        for (std::size_t i = 1; i < rows.size(); ++i)
            h.Item(3)->list->SelectRow(rows[i]);
    };
}

class UserRelevesChoosers : public CompteFixture, public ListDialogFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        for (const char* name : {"Courant.cpt", "Livret.cpt"}) {
            Write(root / name, "account");
            CPFileSpec file(root / name);
            ASSERT_NE(group->AddCompte(file, 0), 0);
        }
        courant = CPFileSpec(root / "Courant.cpt");
        livret = CPFileSpec(root / "Livret.cpt");
    }

    // The account of Courant.cpt opened, with a card of its own statement
    // and a mode without.
    void OpenCourantWithCards()
    {
        MemoryCompte* compte = Open(std::make_unique<MemoryCompte>("Courant", courant));
        for (const auto& [name, separe] : {std::pair{"Visa", true}, std::pair{"Ch\x8Fque", false}}) {
            Mode mode;
            // Only a mode with a separate statement gets a row, so the second one is there to be
            // left out.
            mode.releveSepare = separe;
            const short id = compte->GetModes().GetUniqueID();
            compte->GetModes().AddResource(id, PStr(name).bytes, &mode, sizeof mode, nullptr);
        }
    }

    // The rows and the starting selection of the next chooser, which then
    // runs `then`.
    void Look(Step then)
    {
        // Everything is recorded before `then` runs, since that step may change the selection or
        // close the dialog. The script is the last in the queue, where a test can append to it.
        factory.scripts.push_back({[this, then](CPRecordingDialogHost& h) {
            rows = h.Item(3)->list->Texts();
            selected = h.Item(3)->list->SelectedRows();
            title = h.WindowTitle();
            then(h);
        }});
    }

    CPFileSpec courant;
    CPFileSpec livret;
    std::vector<std::string> rows;
    std::vector<std::int64_t> selected;
    std::string title;
};

TEST_F(UserRelevesChoosers, OneChoiceListsTheMembersAndTheOpenAccountsCards)
{
    OpenCourantWithCards();
    Look(ClickRows({1}));
    factory.scripts.back().push_back(Press(1));
    ORVReleveInternetCompte chosen;
    ASSERT_TRUE(ORVUserReleves::ChooseReleveInternetCompte(*group, livret, true, &chosen));
    EXPECT_EQ(title, "Indiquez le compte");
    EXPECT_EQ(rows, (std::vector<std::string>{"Courant.cpt", "Courant.cpt (Visa)", "Livret.cpt"}));
    // Livret is given as the account and stands at row 2, below Courant and its card. The click on
    // row 1 then replaces it with the card.
    EXPECT_EQ(selected, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(chosen.file, courant);
    EXPECT_TRUE(chosen.flag);
    EXPECT_EQ(Bytes(chosen.name), "Visa");

    // Without the cards, or for a closed account, no card row.
    Look(Press(1));
    // `chosen` still holds the card from the first call, so its flag has to be written back to
    // false.
    ASSERT_TRUE(ORVUserReleves::ChooseReleveInternetCompte(*group, courant, false, &chosen));
    EXPECT_EQ(rows, (std::vector<std::string>{"Courant.cpt", "Livret.cpt"}));
    EXPECT_EQ(selected, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(chosen.file, courant);
    EXPECT_FALSE(chosen.flag);
}

TEST_F(UserRelevesChoosers, AClosedAccountHasNoCardRowsAndACancelLeavesTheTargetAlone)
{
    Look(Press(2));
    ORVReleveInternetCompte chosen;
    // A file that is no member, so that a write by the cancelled chooser would show.
    chosen.file = CPFileSpec(root / "Avant.cpt");
    EXPECT_FALSE(ORVUserReleves::ChooseReleveInternetCompte(*group, livret, true, &chosen));
    EXPECT_EQ(rows, (std::vector<std::string>{"Courant.cpt", "Livret.cpt"}));
    EXPECT_EQ(chosen.file, CPFileSpec(root / "Avant.cpt"));

    // Starts with one element, so that a cancel that emptied the list would show as well.
    std::vector<ORVReleveInternetCompte> targets(1);
    Look(Press(2));
    EXPECT_FALSE(ORVUserReleves::ChooseReleveInternetComptes(*group, livret, true, targets));
    EXPECT_EQ(targets.size(), 1u);
}

TEST_F(UserRelevesChoosers, SeveralChoicesStartOnTheAccountAndAnswerInRowOrder)
{
    OpenCourantWithCards();
    Look([](CPRecordingDialogHost& h) {
        // Livret at row 2 is selected from the start and the card at row 1 is added after it. The
        // answer still lists the card first, so rows decide and not the order of selection.
        h.Item(3)->list->SelectRow(1);
        h.ButtonClick(*h.Item(1));
    });
    std::vector<ORVReleveInternetCompte> targets;
    ASSERT_TRUE(ORVUserReleves::ChooseReleveInternetComptes(*group, livret, true, targets));
    EXPECT_EQ(title, "Indiquez le(s) compte(s)");
    EXPECT_EQ(selected, (std::vector<std::int64_t>{2}));
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].file, courant);
    EXPECT_TRUE(targets[0].flag);
    EXPECT_EQ(targets[1].file, livret);
    EXPECT_FALSE(targets[1].flag);
}

TEST_F(UserRelevesChoosers, APDFStatementChoosesAMemberAccount)
{
    OpenCourantWithCards();
    Look(ClickRows({1}));
    factory.scripts.back().push_back(Press(1));
    CPFileSpec chosen;
    ASSERT_TRUE(ORVUserReleves::ChooseRelevePDFCompte(*group, courant, &chosen));
    EXPECT_EQ(title, "Indiquez le compte pour ce relev\x8E PDF");
    // Courant is open with its card, yet a PDF statement offers accounts only, so Livret is at row
    // 1 here and not 2.
    EXPECT_EQ(rows, (std::vector<std::string>{"Courant.cpt", "Livret.cpt"}));
    EXPECT_EQ(selected, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(chosen, livret);
}

}  // namespace
