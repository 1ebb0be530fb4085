// The strip of saved simulations of a form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/displays/ORVMainWindowContentViews.h"
#include "framework/core/CPBridge.h"
#include "framework/forms/CPFormValueSavers.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

class SimulationsStrip : public testing::Test {
protected:
    void SetUp() override
    {
        previousHosts = CPSetHostFactory(&hosts);
        unsigned char name[256];
        for (const char* simulation : {"Prudent", "Moyen", "Audacieux"})
            saver.SaveToArchive(CPUtf8ToPString(simulation, name));
    }
    void TearDown() override { CPSetHostFactory(previousHosts); }

    // The recall buttons' titles, "" for a hidden slot.
    static std::vector<std::string> Slots(ORVMainWindowDataView& view)
    {
        std::vector<std::string> titles;
        for (int slot = 1; slot <= ORVMainWindowDataView::kSlots; ++slot) {
            CPButton* recall = view.GetRecallButton(slot);
            EXPECT_EQ(view.GetStoreButton(slot)->IsVisible(), recall->IsVisible()) << slot;
            EXPECT_EQ(view.GetDeleteButton(slot)->IsVisible(), recall->IsVisible()) << slot;
            unsigned char title[256] = {0};
            titles.push_back(recall->IsVisible() ? CPPStringToUtf8(recall->GetTitle(title)) : "");
        }
        return titles;
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    CPFormViewArrayDataSaver saver{nullptr};
};

TEST_F(SimulationsStrip, StoredSimulationsShowTheirSlotsAndDeletingOneBeforeTheCurrentMovesItDown)
{
    ORVMainWindowDataView view(nullptr, &saver, nullptr, nullptr, 1, 0, 0, 2000, 24, 0);
    EXPECT_FALSE(view.GetHintText()->IsVisible());
    EXPECT_EQ(Slots(view), (std::vector<std::string>{"Prudent", "Moyen", "Audacieux", "", "", "", "", "", "", ""}));

    EXPECT_TRUE(view.DoCommand(102));  // recalls simulation 3
    EXPECT_EQ(view.GetCurrentSet(), 3);
    EXPECT_TRUE(view.DoCommand(301));  // deletes simulation 2
    EXPECT_EQ(view.GetCurrentSet(), 2);
    EXPECT_EQ(Slots(view), (std::vector<std::string>{"Prudent", "√ Audacieux", "", "", "", "", "", "", "", ""}));

    view.DoCommand(301);  // the current one
    EXPECT_EQ(view.GetCurrentSet(), 0);
    view.DoCommand(300);
    EXPECT_EQ(saver.GetNbOfArchives(), 0);
    EXPECT_TRUE(view.GetHintText()->IsVisible());
    EXPECT_EQ(Slots(view), std::vector<std::string>(10, ""));
}

}  // namespace
