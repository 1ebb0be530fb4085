// The selection-mask editor on Qt widgets (offscreen): the dialog builds
// from its description with only the list and its buttons shown, and each
// criterion shows its own controls while its edit loop runs.

#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/totals/ORVRangeCriterionItems.h"
#include "app/totals/ORVSelectionCriterionItems.h"
#include "app/totals/ORVSelectionMaskEditor.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/dialogs/QtDialogItems.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the selection-mask dialog with four criteria on real Qt widgets and reads, by item number,
// which controls are visible. The class here fills in the dialog's abstract parts with empty
// answers, and the fixture installs the descriptions and the Qt factory before it builds the
// dialog and shows it. RunLoop queues a look and a cancelling click, then enters the criterion's
// blocking edit loop, so the look happens while that loop runs. The tests compare what was seen
// inside the loop with what is left visible after it.
class QtMaskDialog : public ORVSelectionMaskDialog {
public:
    using ORVSelectionMaskDialog::ORVSelectionMaskDialog;
    void SetCustomSelection() override {}
    void GetCustomSelection() override {}
    CPVariablesProvider* GetVariables() override { return nullptr; }
    CPResourceSet_T<CPNullStruct>* GetDico() override { return nullptr; }
    bool SaveSelection(unsigned char*) override { return false; }
    bool ChooseSelection(short) override { return false; }
};

class SelectionMaskDialogTest : public ::testing::Test {
    // Declared first, so it is constructed before every other member and destroyed after them:
    // widgets need a live QApplication.
    ScopedQtApplication mApplication;

protected:
    SelectionMaskDialogTest()
    {
        // The descriptions and the factory have to be in place before the dialog is constructed,
        // as it is built from them.
        ORVInstallDialogDescriptions();
        ORVInstallMenuDescriptions();
        mPreviousFactory = CPSetDialogHostFactory(&mFactory);
        // Discards the dialog log; the previous sink is kept and put back by the destructor, as is
        // the previous factory.
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        dialog = std::make_unique<QtMaskDialog>(saved, false, &where);
        // Each item attaches itself to the dialog it is given. Only this one and the amount are
        // kept, because the tests run their loops; the other two bring the list to its four rows.
        label = new ORVSelMaskLibelleItem(dialog.get(), 366, 2);
        amount = new ORVSelMaskMontantItem(dialog.get(), 366, 3, kORVSelAmountMenu);
        new ORVSelMaskStatusOpItem(dialog.get(), 366, 11);
        new ORVSelMaskSearchItem(dialog.get(), 366, 14);
        // A widget counts as visible only when its window is shown, so without this Visible()
        // would answer false for every item.
        Controller().Show();
        QApplication::setActiveWindow(Controller().Window());
    }
    ~SelectionMaskDialogTest() override
    {
        // Reset by hand because members are destroyed in reverse order: mFactory, declared later,
        // would otherwise go before the dialog whose host it made.
        dialog.reset();
        DeleteReleasedWidgets();
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogLogSink(mPreviousSink);
    }

    CocoaDialogController& Controller() const
    {
        // Unchecked cast: it holds because the factory installed in the constructor makes Qt
        // controllers.
        return static_cast<CocoaDialogController&>(*dialog->GetCocoaDialogController());
    }
    bool Visible(int n) const
    {
        // A number with no item, or an item with no view, counts as hidden.
        auto* item = dynamic_cast<CocoaDialogItem*>(Controller().GetDialogItemAtIndex(n));
        return item != nullptr && item->View() != nullptr && item->View()->isVisible();
    }
    // Runs the criterion's edit loop: `look` sees the dialog in the first
    // pass, which then clicks "Annuler".
    short RunLoop(ORVSelectionMaskItem& criterion, std::function<void()> look)
    {
        dialog->GetCriteriaList().SelectOneRow(criterion.GetRow());
        // `look` is copied into the timer, and the window as context drops the call if the window
        // is destroyed first. It runs before the click, since the criterion's controls are hidden
        // again once the loop ends.
        QTimer::singleShot(0, Controller().Window(), [this, look] {
            look();
            auto* cancel = dynamic_cast<CocoaDialogButton*>(Controller().GetDialogItemAtIndex(kORVSelCancelItem));
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel->Button(), Qt::LeftButton);
        });
        // Blocks until the click ends the loop, then returns the number of the item that ended it,
        // here kORVSelCancelItem.
        return criterion.HandleItemsAction();
    }

    // Must stay above `saved`, whose initialiser takes a reference to it.
    CPMemoryResourceStorage storage;
    TestRecordSet saved{storage};
    Point where{60, 60};
    std::unique_ptr<QtMaskDialog> dialog;
    ORVSelMaskLibelleItem* label = nullptr;
    ORVSelMaskMontantItem* amount = nullptr;

private:
    QtDialogHostFactory mFactory;
    CPDialogHostFactory* mPreviousFactory;
    CPDialogLogSink mPreviousSink;
};

}  // namespace

TEST_F(SelectionMaskDialogTest, BuildsWithTheListShownAndEveryDetailHidden)
{
    EXPECT_EQ(dialog->GetCriteriaList().GetNbOfRows(), 4);
    EXPECT_TRUE(Visible(kORVSelListItem));
    EXPECT_TRUE(Visible(kORVSelSaveItem));
    EXPECT_FALSE(Visible(kORVSelRenameItem));
    // Both ends of the range are included, and a failure names the item number.
    for (int n = kORVSelFirstDetailItem; n <= kORVSelLastDetailItem; ++n)
        EXPECT_FALSE(Visible(n)) << n;
}

TEST_F(SelectionMaskDialogTest, EachCriterionShowsItsOwnControlsWhileItRuns)
{
    std::vector<bool> labelShown;
    EXPECT_EQ(RunLoop(*label, [&] { labelShown = {Visible(9), Visible(10), Visible(16)}; }), kORVSelCancelItem);
    // The extra parentheses keep the macro from splitting the braced list at its commas. Comparing
    // whole vectors checks all three flags at once.
    EXPECT_EQ(labelShown, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(Visible(9));

    // Comparator 1: the bound fields give way to their placeholders.
    std::vector<bool> rangeShown;
    EXPECT_EQ(RunLoop(*amount, [&] { rangeShown = {Visible(14), Visible(16), Visible(9)}; }), kORVSelCancelItem);
    // Item 9 was shown by the label criterion a moment ago in this same dialog; false here means
    // that no control of the first loop lingers in the second.
    EXPECT_EQ(rangeShown, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(Visible(14));
}
