/*
 * Checks the ownership between a controler and its dependants. A dependant registers through its
 * base constructor and from then on is deleted by the controler, unless it is deleted earlier and
 * so leaves the list. Ending is a separate step that calls DependantEnding on each one still
 * listed without deleting it.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/core/CPLifeControler.h"

namespace {

class Dependant : public CPLifeDependant {
public:
    Dependant(CPLifeControler& controler, std::vector<int>& deleted, int id)
        : CPLifeDependant(controler), mDeleted(deleted), mId(id)
    {
    }
    ~Dependant() override { mDeleted.push_back(mId); }

private:
    std::vector<int>& mDeleted;
    int mId;
};

TEST(LifeControl, ControlerDeletesItsDependantsFirstRegisteredFirst)
{
    // Declared outside the inner block because the dependants' destructors still write to it while
    // the controler is being destroyed.
    std::vector<int> deleted;
    {
        CPLifeControler controler;
        new Dependant(controler, deleted, 1);
        auto* second = new Dependant(controler, deleted, 2);
        new Dependant(controler, deleted, 3);
        // A second entry for the same object would make the controler delete it twice.
        controler.AddLifeDependant(second);  // registered once only
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
}

TEST(LifeControl, DependantDeletedEarlierLeavesTheList)
{
    std::vector<int> deleted;
    {
        CPLifeControler controler;
        new Dependant(controler, deleted, 1);
        delete new Dependant(controler, deleted, 2);
        EXPECT_EQ(deleted, (std::vector<int>{2}));
    }
    EXPECT_EQ(deleted, (std::vector<int>{2, 1}));  // 2 is not deleted twice
}

// Each dependant still listed ends in turn, even after one fails; the
// first failure reaches the caller, and ending deletes nothing.
TEST(LifeControl, EveryDependantStillThereEndsAndTheFirstFailureReachesTheCaller)
{
    struct Ending : CPLifeDependant {
        Ending(CPLifeControler& controler, std::vector<int>& ended, int id, int fails, Ending** drops)
            : CPLifeDependant(controler), ended(ended), id(id), fails(fails), drops(drops)
        {
        }
        void DependantEnding() override
        {
            ended.push_back(id);
            // The exchange nulls the shared pointer before the delete, so no later call can delete
            // the same object again.
            if (drops && *drops)
                delete std::exchange(*drops, nullptr);
            if (fails)
                throw fails;
        }
        std::vector<int>& ended;
        int id;
        int fails;
        Ending** drops;
    };
    std::vector<int> ended;
    CPLifeControler controler;
    Ending* third = nullptr;
    new Ending(controler, ended, 1, 0, nullptr);
    // Receives the address of a pointer that is still null; the next line fills it before the
    // ending starts.
    new Ending(controler, ended, 2, 7, &third);  // fails, and drops the third
    third = new Ending(controler, ended, 3, 0, nullptr);
    new Ending(controler, ended, 4, 9, nullptr);
    try {
        controler.EndAllDependants();
        ADD_FAILURE() << "the failure is not passed on";
    } catch (int code) {
        EXPECT_EQ(code, 7);
    }
    // 3 was deleted during 2's turn and so is skipped, while 4 still runs after 2 threw 7; its own
    // 9 is dropped in favour of that first failure.
    EXPECT_EQ(ended, (std::vector<int>{1, 2, 4}));
}

}  // namespace
