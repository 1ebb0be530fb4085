// The group's treasury forecast and schedule in the running program: the
// sample group with its account "Courant" and a second one, "Livret", each
// with a year of operations around today. Chosen in the group's displays
// column, "Courbe de trésorerie" shows its strip, header, rule and the
// three curves in the group's colours 3, 4 and 5 over the detail of the
// day clicked or the hint, and its strip's arrow moves the period; the
// "Echéancier" shows the month grid with the day's alerts and their
// icons, its strip moves a month, and its menu's first item writes the
// group's calendar into the calendar store.

#include "app/account/document/ORVCompte.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/planning/ORVUserTresorViews.h"
#include "app/group/window/ORVMainWindowGroupeEcheancierDisplay.h"
#include "app/group/window/ORVMainWindowUserTresoDisplay.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/services/CalendarStore.h"
#include "platform/services/MemoryCalendarStore.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAction>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

class GroupPlanningProgram : public GroupProgramTest {
protected:
    // The sample group with two accounts, a year of operations in each
    // (reconciled before this month, committed in it, planned after), both
    // taking part in the treasury and the schedule; written and closed,
    // then the group chosen in the window, as the program's rows make it.
    ORVMainWindow* ShowGroupWithTwoAccounts()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501", "ORVMainWindowRegistry::RegisterDocumentItem group",
                     "ORVSetUserServices", "ORVMainWindowRegistry::RegisterDisplays 1004-1005"});
        ORVRegisterCompteDisplays(registry);
        const CPDate today = CPGetDate();
        const int thisMonth = int(CPGetYear(today)) * 12 + int(CPGetMonth(today)) - 1;
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            for (int shift = -6; shift <= 5; ++shift) {
                const int months = thisMonth + shift;
                Operation op;
                op.mois = static_cast<unsigned short>(months % 12 + 1);
                op.date = CPGetDate(10, op.mois, static_cast<unsigned short>(months / 12));
                op.montant = (shift % 2 == 0 ? 900.0 : -350.0) * position;
                op.status = shift < 0 ? kOpPointee : shift == 0 ? kOpEngagee : kOpPrevue;
                SetPascal(op.libelle, shift % 2 == 0 ? "Salaire" : "Loyer");
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            group.CheckModule(position, kORVUserTresorKind, true);
            group.CheckModule(position, kORVUserEcheancierKind, true);
            return true;
        };
        // Each account opened from the documents column, then the group
        // chosen.
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant", "Livret"}, fill);
        if (!window)
            return nullptr;
        if (!window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }
    // Back home, the accounts closed.
    static void LeaveAndCloseComptes(ORVMainWindow& window)
    {
        window.SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    }
    // The display of that entry of the displays column, chosen as a click
    // chooses it.
    template <class Display>
    static Display* Choose(ORVMainWindow& window, short displayID)
    {
        if (!window.GetDisplayView()->SelectItemByID(displayID))
            return nullptr;
        window.SelectDisplay(displayID, false);
        DeliverQueuedEvents();
        return dynamic_cast<Display*>(window.GetCurrentDisplay());
    }
    static QImage Grab(ORVMainWindow& window, const std::string& name)
    {
        QImage image;
        if (auto* view = dynamic_cast<QtHostView*>(window.GetRightContainer()->GetCocoaView())) {
            image = view->Widget()->grab().toImage();
            image.save(QString::fromStdString(TestOutputPath(name)));
        }
        return image;
    }
    // The pixels of the colour, whole or blended with the white ground up
    // to half (a line between two rows paints each at part of its
    // strength).
    static int Near(const QImage& image, const RGBColor& colour)
    {
        const double wanted[3] = {colour.red / 257.0, colour.green / 257.0, colour.blue / 257.0};
        const int widest = int(std::min_element(wanted, wanted + 3) - wanted);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                const double got[3] = {double(pixel.red()), double(pixel.green()), double(pixel.blue())};
                const double white = (got[widest] - wanted[widest]) / (255 - wanted[widest]);
                if (white < -0.05 || white > 0.5)
                    continue;
                bool near = true;
                for (int c = 0; c < 3; ++c)
                    near = near && std::abs(wanted[c] + white * (255 - wanted[c]) - got[c]) <= 16;
                count += near;
            }
        return count;
    }
    static std::string Title(CPControl* control)
    {
        unsigned char text[256] = {0};
        return control ? CPPStringToUtf8(control->GetTitle(text)) : std::string();
    }
    static std::string Drawn(CPRecordingGraphicEnv& env, const std::string& call)
    {
        std::string text;
        for (const std::string& line : env.Log())
            if (line.rfind(call, 0) == 0)
                text += MacRomanToUtf8(line) + "\n";
        return text;
    }
};

TEST_F(GroupPlanningProgram, TheTreasuryShowsTheGroupsThreeCurvesTheDetailOfAClickedDayAndMovesItsPeriod)
{
    int final = 0, real = 0, bank = 0;
    unsigned int controls = 0;
    std::string header, rule, periodBefore, periodAfter;
    bool detail = false, detailMenu = false, hint = false, detailAgain = false, treasuryMenu = false;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithTwoAccounts();
        ASSERT_NE(window, nullptr);
        auto* display = Choose<ORVMainWindowUserTresoDisplay>(*window, 1005);
        ASSERT_NE(display, nullptr);
        controls = display->GetToolbar()->GetNbOfItems();
        treasuryMenu = MenuBarItem(QStringLiteral("Nombre de mois")) != nullptr;

        // A day clicked on the curve: its detail below, with the "Détail"
        // menu.
        display->SetSelection(CPGetDate(), 0);
        display->SelectionChanged();
        DeliverQueuedEvents();
        detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()) != nullptr;
        detailMenu = display->GetSubViewMenu() != 0;
        // The pane collapsed: the hint, and the detail again once shown.
        display->GetSplitView()->CollapseSubView(2, false);
        hint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()) != nullptr;
        display->GetSplitView()->UncollapseSubView(2, false);
        DeliverQueuedEvents();
        detailAgain = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()) != nullptr;

        CPRecordingGraphicEnv env;
        Rect frame{0, 0, 40, 900};
        display->GetHeaderView()->DrawContents(&env, frame, frame);
        header = Drawn(env, "DrawString(");
        env.ClearLog();
        Rect ruleFrame{0, 0, 400, 80};
        display->GetRuleView()->DrawContents(&env, ruleFrame, ruleFrame);
        rule = Drawn(env, "DrawString(") + Drawn(env, "DrawRightString(");

        // The strip's next-period arrow: the coming months, whose planned
        // operations part the final balance from the real one.
        periodBefore = Title(display->GetPeriodText());
        display->GetPeriodControl()->HandleSegmentSelection(8);
        DeliverQueuedEvents();
        periodAfter = Title(display->GetPeriodText());
        // The display, and in it the place of the curves' view.
        const QImage image = Grab(*window, "group_treasury.png");
        auto* right = dynamic_cast<QtHostView*>(window->GetRightContainer()->GetCocoaView());
        auto* view = dynamic_cast<QtHostView*>(display->GetCurveView()->GetCocoaView());
        ASSERT_NE(right, nullptr);
        ASSERT_NE(view, nullptr);
        const QRect place(view->Widget()->mapTo(right->Widget(), QPoint(0, 0)), view->Widget()->size());
        const QImage curves = image.copy(place.intersected(image.rect()));
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        RGBColor colour{};
        if (group->GetColor(3, &colour, nullptr))
            final = Near(curves, colour);
        if (group->GetColor(4, &colour, nullptr))
            real = Near(curves, colour);
        if (group->GetColor(5, &colour, nullptr))
            bank = Near(curves, colour);
        LeaveAndCloseComptes(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(controls, 5u);
    EXPECT_TRUE(treasuryMenu) << "the \"Trésorerie globale\" menu";
    EXPECT_TRUE(detail);
    EXPECT_TRUE(detailMenu);
    EXPECT_TRUE(hint);
    EXPECT_TRUE(detailAgain);
    EXPECT_GT(final, 50) << "the final balance in the group's colour 3";
    EXPECT_GT(real, 50) << "the real balance in colour 4";
    EXPECT_GT(bank, 50) << "the bank balance in colour 5";
    EXPECT_NE(header.find("Solde"), std::string::npos) << header;
    EXPECT_FALSE(rule.empty()) << "the rule's labels";
    EXPECT_EQ(periodBefore.rfind("Période du ", 0), 0u) << periodBefore;
    EXPECT_NE(periodAfter, periodBefore);
}

TEST_F(GroupPlanningProgram, TheScheduleShowsTheMonthsAlertsWithTheirIconsMovesAMonthAndSynchronisesTheCalendar)
{
    std::string month, nextMonth, days;
    std::size_t items = 0, exported = 0;
    std::string calendar;
    bool menuItem = false;
    const int code = Run([&] {
        auto made = std::make_unique<MemoryCalendarStore>();
        MemoryCalendarStore* store = made.get();
        std::unique_ptr<CalendarStore> previous = InstallCalendarStore(std::move(made));
        ORVMainWindow* window = ShowGroupWithTwoAccounts();
        ASSERT_NE(window, nullptr);
        auto* display = Choose<ORVMainWindowGroupeEcheancierDisplay>(*window, 1004);
        ASSERT_NE(display, nullptr);
        month = Title(display->GetMonthText());
        items = display->GetItems().size();
        Grab(*window, "group_schedule.png");
        CPRecordingGraphicEnv env;
        Rect frame{0, 0, 700, 900};
        display->GetGrid()->DrawContents(&env, frame, frame);
        days = Drawn(env, "DrawPicture(") + Drawn(env, "DrawString(");

        display->GetMonthControl()->HandleSegmentSelection(3);
        nextMonth = Title(display->GetMonthText());
        // "Synchroniser avec iCal™" of the "Echéancier" menu.
        if (QAction* item = MenuBarItem(QStringLiteral("Synchroniser avec iCal"))) {
            menuItem = true;
            item->trigger();
            DeliverQueuedEvents();
        }
        exported = store->events.size();
        if (!store->calendars.empty())
            calendar = store->calendars.front().title;
        LeaveAndCloseComptes(*window);
        InstallCalendarStore(std::move(previous));
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    unsigned char name[64] = {0};
    const CPDate today = CPGetDate();
    EXPECT_EQ(month, CPPStringToUtf8(CPGetMonthName(CPGetMonth(today), name)) + " " + std::to_string(CPGetYear(today)));
    EXPECT_NE(nextMonth, month);
    EXPECT_GT(items, 0u);
    EXPECT_NE(days.find("icon_echeancier_"), std::string::npos) << days;
    EXPECT_NE(days.find("Salaire"), std::string::npos) << days;
    EXPECT_TRUE(menuItem);
    EXPECT_EQ(calendar, "Exemple");
    EXPECT_EQ(exported, items);
}

}  // namespace
