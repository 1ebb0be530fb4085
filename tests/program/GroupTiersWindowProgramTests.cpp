// The customers' window in the running program: the sample group with
// "Courant", whose customer "Durand" is named by an expense of January;
// the group's command 2100, which no main-window display answers yet,
// opens the window of customers by month in a window of its own, the
// customer's row holding the expense in its month, drawn in the group's
// colour of expenses.

#include "app/account/document/ORVCompte.h"
#include "app/business/parties/ORVProUserTiers.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableView.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPointer>

namespace {

// A window of customers shown since `before`, or null.
ORVUserTiers* NewTiersWindow(const QWidgetList& before, QPointer<QWidget>* shown)
{
    // Returns the first match in Qt's own order, and writes *shown only on a match, so a caller
    // that polls leaves its pointer untouched until the window exists.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (before.contains(widget) || !widget->isVisible())
            continue;
        // A top-level widget may have no QtWindowHost, and a host's window may have another kind
        // of owner; both are passed over rather than taken as a failure.
        QtWindowHost* host = QtWindowHost::OfWidget(widget);
        CPWindow* window = host ? host->Window() : nullptr;
        if (auto* tiers = window ? dynamic_cast<ORVUserTiers*>(window->GetWindowOwner()) : nullptr) {
            *shown = widget;
            return tiers;
        }
    }
    return nullptr;
}

// The pixels of `image` within a few steps of `color`.
int PixelsOf(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel must differ by less than 24, so a red of 200 accepts 177 to 223. The
            // margin lets blended edges of drawn text count as well as exact pixels.
            if (std::abs(pixel.red() - color.red()) < 24 && std::abs(pixel.green() - color.green()) < 24 &&
                std::abs(pixel.blue() - color.blue()) < 24)
                ++count;
        }
    return count;
}

class GroupTiersWindowProgram : public GroupProgramTest {};

TEST_F(GroupTiersWindowProgram, CommandTwoThousandOneHundredOpensTheCustomersWindowWithTheCustomersExpense)
{
    std::string title;
    bool registered = false;
    double expense = 0;
    std::string firstHeader, totalHeader;
    int expenseInk = 0;
    unsigned short day = 0, month = 0, year = 0;
    // The current year dates the expense and builds the expected header, so the test does not
    // depend on the year it runs in.
    CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
    // Results go into the locals above and are checked once Run returns. A failed ASSERT leaves
    // only this lambda: the closing steps at its end are skipped and the later checks see initial
    // values.
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetWindowFactory", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = dynamic_cast<ORVCompte*>(&made);
            if (!compte)
                return false;
            group.CheckModule(position, kORVUserTiersSuiviModule, true);
            unsigned char name[256];
            CPUtf8ToPString("Durand", name);
            UserTiers record;
            record.type = kTiersClient;
            auto& groupTiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group.GetTiers());
            // The customer is entered by name in the group's set and in the account's. The check
            // keeps a second call of fill from adding the group's entry twice.
            if (!groupTiers.ResourceExists(name))
                groupTiers.AddResource(groupTiers.GetUniqueID(), name, record, nullptr);
            // This id comes from the account's set and is the one the operation carries; the
            // group's id for the same name is looked up separately below and need not be equal.
            const short id = compte->GetTiers().GetUniqueID();
            compte->GetTiers().AddResource(id, name, &record, sizeof record, nullptr);
            Operation op;
            op.date = CPGetDate(10, 1, year);
            op.mois = 1;
            op.montant = -120;
            op.tiers = id;
            SetPascal(op.libelle, "Achat");
            unsigned int index = 0;
            compte->AddOperation(op, &index, false);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        auto* group = dynamic_cast<ORVUserPreferences*>(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        // Taken before the command: a list taken after it could already hold the new window, which
        // NewTiersWindow would then skip.
        const QWidgetList before = QApplication::topLevelWidgets();
        window->DoCommand(2100);
        QPointer<QWidget> shown;
        ORVUserTiers* tiers = nullptr;
        // The condition also does the work, setting tiers and shown on the pass that finds the
        // window.
        ASSERT_TRUE(WaitForEvent([&] { return (tiers = NewTiersWindow(before, &shown)) != nullptr; }));
        title = shown->windowTitle().toStdString();
        registered = group->GetUserTiers(kTiersClient) == tiers;
        // The window opens on this year, January first.
        const int row = tiers->GetRows().GetHeaderIndex(
            dynamic_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers()).GetResourceID(PStr("Durand")));
        expense = tiers->GetTable().GetNumData(row, 1, 1, nullptr, nullptr, nullptr);
        // One buffer serves both headers, so each name is converted to a std::string before the
        // next call can overwrite it.
        unsigned char header[256] = {0};
        firstHeader = MacRomanToUtf8(Bytes(tiers->GetColumns().GetHeaderName(1, header, nullptr, nullptr)));
        // Columns 1 to 12 are the months, so 13 is the total.
        totalHeader = MacRomanToUtf8(Bytes(tiers->GetColumns().GetHeaderName(13, header, nullptr, nullptr)));
        RGBColor depense{};
        group->GetColor(1, &depense, nullptr);
        DeliverQueuedEvents();
        const QImage grab = shown->grab().toImage();
        // RGBColor holds 16 bits a channel and QColor takes 0 to 255, so the high byte is kept:
        // 0xFFFF becomes 255.
        expenseInk = PixelsOf(grab, QColor(depense.red >> 8, depense.green >> 8, depense.blue >> 8));
        // From here on tiers and shown are no longer used; title, amounts, headers and pixels have
        // already been copied out.
        shown->close();
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(title, "Exemple (Suivi des clients par mois) - HT");
    EXPECT_TRUE(registered);
    EXPECT_DOUBLE_EQ(expense, -120);
    // Adding 100 and dropping the first digit keeps a leading zero: 2005 gives 105, then "05".
    EXPECT_EQ(firstHeader, "Janvier " + std::to_string(year % 100 + 100).substr(1));
    EXPECT_EQ(totalHeader, "Total");
    EXPECT_GT(expenseInk, 0) << "the expense is drawn in the group's colour of expenses";
}

}  // namespace
