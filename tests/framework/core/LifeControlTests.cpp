#include <gtest/gtest.h>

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
    std::vector<int> deleted;
    {
        CPLifeControler controler;
        new Dependant(controler, deleted, 1);
        auto* second = new Dependant(controler, deleted, 2);
        new Dependant(controler, deleted, 3);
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

}  // namespace
