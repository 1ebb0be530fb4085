// The budget's formula bar in the running program, used as the user does:
// the sample group's budget shown from "Activité > Budget", a click into
// the formula field, keys typed, the focus moved away with Tab, and the
// bar's "Valider" and "Annuler" clicked with the mouse. "Fonctions" and
// "Valider" are offered only while the field holds the focus, "Annuler"
// only while it also holds a text; the field itself stays open to a click.

#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/planning/ORVUserBudget.h"
#include "app/group/window/ORVMainWindowGroupeBudgetDisplay.h"
#include "app/totals/ORVTotaux.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <ostream>
#include <string>
#include <vector>

namespace budget_editing {

QWidget* EditingWidgetOf(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    return view ? view->Widget() : nullptr;
}

// What the user sees of the formula bar: which of its buttons are enabled,
// and whether the field is.
struct BarState {
    bool functions = false;
    bool validate = false;
    bool cancel = false;
    bool field = false;

    bool operator==(const BarState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BarState& state)
{
    return out << "Fonctions " << state.functions << ", Valider " << state.validate << ", Annuler " << state.cancel
               << ", field " << state.field;
}

class BudgetEditingTest : public GroupProgramTest {
protected:
    // The budget shown from the menu bar over three budget items, 2024 its
    // period, the main window in front; null, with a failure, otherwise.
    ORVMainWindowGroupeBudgetDisplay* ShowBudget()
    {
        InstallRows({"ORVSetUserServices", "ORVSetDisplayDetailService", "CPSetLocalMenuItemSource",
                     "ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111"});
        ORVMainWindow* window = ShowSampleGroup();
        if (!window) {
            ADD_FAILURE() << "no sample group";
            return nullptr;
        }
        mWindow = window;
        mGroup = ORVUserPreferencesOf(window->GetUserPreferences());
        if (!mGroup) {
            ADD_FAILURE() << "no group";
            return nullptr;
        }
        for (const char* name : {"Habitation", "Alimentation", "Loisirs"}) {
            CPArray_T<BudgetItem> months(5);
            mGroup->GetPostes().AddResource(mGroup->GetPostes().GetUniqueID(), PStr(name), Poste(), months, nullptr);
        }
        DeliverQueuedEvents();
        if (!ChooseMenuPath({"Activité", "Budget"}) || !BringMainWindowToFront())
            return nullptr;
        auto* display = dynamic_cast<ORVMainWindowGroupeBudgetDisplay*>(window->GetCurrentDisplay());
        if (!display) {
            ADD_FAILURE() << "the budget is not shown";
            return nullptr;
        }
        display->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        display->PeriodChanged();
        display->GetTable().CellsChanged();
        DeliverQueuedEvents();
        return display;
    }

    // The first item's March chosen in the table.
    static void ChooseMarch(ORVMainWindowGroupeBudgetDisplay& display)
    {
        display.GetTableView()->GetSelection()->SelectCell(3, 1, 0);
        display.GetTableView()->SelectionChanged();
        DeliverQueuedEvents();
    }

    static QLineEdit* Field(ORVMainWindowGroupeBudgetDisplay& display)
    {
        return qobject_cast<QLineEdit*>(EditingWidgetOf(display.GetTextField()));
    }

    // The formula bar's button of that tip, or null.
    static QAbstractButton* BarButton(ORVMainWindowGroupeBudgetDisplay& display, const char* tip)
    {
        QWidget* bar = EditingWidgetOf(display.GetFormulaBar());
        if (!bar)
            return nullptr;
        for (QAbstractButton* button : bar->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->toolTip() == QString::fromUtf8(tip))
                return button;
        return nullptr;
    }

    static BarState State(ORVMainWindowGroupeBudgetDisplay& display)
    {
        BarState state;
        QLineEdit* field = Field(display);
        QAbstractButton* functions = BarButton(display, "Fonctions");
        QAbstractButton* validate = BarButton(display, "Valider");
        QAbstractButton* cancel = BarButton(display, "Annuler");
        EXPECT_TRUE(field && functions && validate && cancel) << "the formula bar's field and its three buttons";
        state.functions = functions && functions->isEnabled();
        state.validate = validate && validate->isEnabled();
        state.cancel = cancel && cancel->isEnabled();
        state.field = field && field->isEnabled();
        return state;
    }

    // A click into the field, as the user gives it the keys (the focus
    // comes with the click); false, with a failure, when it does not take
    // them.
    static bool ClickInto(QLineEdit& field)
    {
        QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, QPoint(field.width() / 2, field.height() / 2));
        EXPECT_TRUE(field.hasFocus()) << (field.isEnabled() ? "the click left the field without the keys"
                                                            : "the field is greyed");
        return field.hasFocus();
    }

    double MarchBudget() const
    {
        return mGroup->GetTotaux()->GetBudgetValue(mGroup->GetPostes().GetNthResource(1, true), 3, 2024);
    }

    ORVMainWindow* mWindow = nullptr;
    ORVUserPreferences* mGroup = nullptr;
};

constexpr BarState kAway{false, false, false, true};
constexpr BarState kInEmpty{true, true, false, true};
constexpr BarState kInWithText{true, true, true, true};

TEST_F(BudgetEditingTest, TheFormulaButtonsAreOfferedWhileTheFieldHoldsTheFocusAndGreyedOnceItLeaves)
{
    std::vector<std::pair<std::string, BarState>> seen;
    const int code = Run([&] {
        ORVMainWindowGroupeBudgetDisplay* display = ShowBudget();
        ASSERT_NE(display, nullptr);
        ChooseMarch(*display);
        QLineEdit* field = Field(*display);
        ASSERT_NE(field, nullptr);
        seen.emplace_back("shown", State(*display));

        ASSERT_TRUE(ClickInto(*field));
        seen.emplace_back("clicked into, empty", State(*display));
        QTest::keyClicks(field, QStringLiteral("120"));
        seen.emplace_back("typed into", State(*display));
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);
        seen.emplace_back("typed empty again", State(*display));
        QTest::keyClicks(field, QStringLiteral("80"));
        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_FALSE(field->hasFocus()) << "Tab moves the keys on";
        seen.emplace_back("left with Tab", State(*display));

        // Back in: the text it kept offers "Annuler" at once.
        ASSERT_TRUE(ClickInto(*field));
        seen.emplace_back("clicked into again", State(*display));
        QTest::keyClicks(field, QStringLiteral("5"));
        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_FALSE(field->hasFocus()) << "Tab moves the keys on";
        seen.emplace_back("left with Tab again", State(*display));
        mWindow->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    const std::vector<std::pair<std::string, BarState>> expected = {
        {"shown", kAway},
        {"clicked into, empty", kInEmpty},
        {"typed into", kInWithText},
        {"typed empty again", kInEmpty},
        {"left with Tab", kAway},
        {"clicked into again", kInWithText},
        {"left with Tab again", kAway},
    };
    EXPECT_EQ(seen, expected);
}

// A stay in the field without a key ends no editing, yet the bar greys as
// Tab takes the keys away, and is offered again as the field takes them
// back; a stay with keys, and one over the text it kept, grey it too.
TEST_F(BudgetEditingTest, TheFormulaButtonsAreGreyedOnceTheFieldIsLeftWithoutTyping)
{
    enum class Move { clickInto, type80, tabAway };
    const struct {
        const char* name;
        Move move;
        BarState expected;
    } steps[] = {
        {"clicked into, empty", Move::clickInto, kInEmpty},
        {"left with Tab without a key", Move::tabAway, kAway},
        {"clicked into again", Move::clickInto, kInEmpty},
        {"typed 80", Move::type80, kInWithText},
        {"left with Tab after the keys", Move::tabAway, kAway},
        {"clicked into its kept text", Move::clickInto, kInWithText},
        {"left with Tab from its kept text", Move::tabAway, kAway},
    };
    std::vector<BarState> seen;
    const int code = Run([&] {
        ORVMainWindowGroupeBudgetDisplay* display = ShowBudget();
        ASSERT_NE(display, nullptr);
        ChooseMarch(*display);
        QLineEdit* field = Field(*display);
        ASSERT_NE(field, nullptr);
        for (const auto& step : steps) {
            switch (step.move) {
                case Move::clickInto: ASSERT_TRUE(ClickInto(*field)) << step.name; break;
                case Move::type80: QTest::keyClicks(field, QStringLiteral("80")); break;
                case Move::tabAway:
                    QTest::keyClick(field, Qt::Key_Tab);
                    ASSERT_FALSE(field->hasFocus()) << step.name << ": Tab moves the keys on";
                    break;
            }
            DeliverQueuedEvents();
            seen.push_back(State(*display));
        }
        mWindow->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_EQ(seen.size(), std::size(steps));
    for (std::size_t n = 0; n < seen.size(); ++n)
        EXPECT_EQ(seen[n], steps[n].expected) << steps[n].name;
}

TEST_F(BudgetEditingTest, ValiderKeepsTheTypedAmountAndAnnulerDropsItWithTheFieldKeepingTheFocus)
{
    struct Step {
        const char* typed;
        const char* button;
        double budget;
        std::string fieldAfter;
        bool focusKept;
        BarState after;
    };
    // What each click left: the cell's budgeted amount, the field's text,
    // its focus and the bar.
    std::vector<Step> steps = {
        {"250", "Valider", -1, "?", false, {}},
        {"40", "Annuler", -1, "?", false, {}},
    };
    const int code = Run([&] {
        ORVMainWindowGroupeBudgetDisplay* display = ShowBudget();
        ASSERT_NE(display, nullptr);
        ChooseMarch(*display);
        QLineEdit* field = Field(*display);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(ClickInto(*field));
        for (Step& step : steps) {
            field->selectAll();
            QTest::keyClicks(field, QString::fromUtf8(step.typed));
            QAbstractButton* button = BarButton(*display, step.button);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            DeliverQueuedEvents();
            step.budget = MarchBudget();
            step.fieldAfter = field->text().toStdString();
            step.focusKept = field->hasFocus();
            step.after = State(*display);
        }
        mWindow->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // "Valider": the amount goes into the cell, the field keeps it
    // selected; "Annuler": the cell keeps it, the field is emptied.
    const struct {
        double budget;
        const char* fieldAfter;
        BarState after;
    } expected[] = {
        {250, "250", kInWithText},
        {250, "", kInEmpty},
    };
    for (std::size_t n = 0; n < steps.size(); ++n) {
        SCOPED_TRACE(steps[n].button);
        EXPECT_DOUBLE_EQ(steps[n].budget, expected[n].budget);
        EXPECT_EQ(steps[n].fieldAfter, expected[n].fieldAfter);
        EXPECT_TRUE(steps[n].focusKept) << "the click on the button leaves the field its keys";
        EXPECT_EQ(steps[n].after, expected[n].after);
    }
}

}  // namespace budget_editing
