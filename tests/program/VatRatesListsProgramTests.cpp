// The VAT rates in the running program: an account of the sample group
// holding two rates of its own shows them in its VAT rates display, and
// opening a rate's line opens a detail window of its operations; the
// group's "Comptabilité > Taux de TVA" opens their list in a window of its
// own, once, and "Déclaration de TVA" the returns' list, titled as its
// menu item and with room for its columns' titles.

#include "app/account/displays/ORVMainWindowCompteListeDisplays.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVModule.h"
#include "app/business/vat/ORVCompteTauxTVAListe.h"
#include "app/displays/ORVDataViewer.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QHeaderView>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds a sample account with two VAT rates and reads the lists back both through the program's
// own objects and through the Qt tables that show them. One test follows a rate's line to its
// detail window, the other opens the group's two lists from the menu. Both recognise a new window
// by comparing the visible top-level widgets with a snapshot taken beforehand, so the snapshot has
// to precede the command. These names serve both as input and as the expected texts.
const char* const kRates[] = {"TVA Alpha 20", "TVA Bêta 5,5"};

std::string Joined(const std::vector<std::string>& texts)
{
    // Brackets keep the limits of each text visible in a failure message, empty texts included:
    // "Tri" and "Nom" give "[Tri][Nom]", and no texts at all give an empty string.
    std::string joined;
    for (const std::string& text : texts)
        joined += "[" + text + "]";
    return joined;
}

// Shares one account builder between the two tests, so the counts they expect rest on the
// operations made here: two at the first rate and one at the second.
class VatRatesListsProgram : public GroupProgramTest {
protected:
    // The sample group with one account, "Courant", holding the two rates
    // and an operation at each, the first twice; the account shown.
    ORVMainWindow* ShowAccountWithRates()
    {
        // The services are installed and the displays registered before the group opens, since
        // opening it already shows the account in the main window.
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource", "ORVSetDisplayDetailService",
                     "CPSetDialogDescriptionProvider", "CPSetMenuDescriptionProvider", "CPSetApplicationStringTable",
                     "ORVSetRecordDialogs", "ORVSetCompteServices", "ORVSetUserCommandServices"});
        ORVRegisterCompteDisplays(registry);
        // Fills the account as the group is made; false reports a document that is no account. The
        // group's preferences are left untouched, which matters to the second test: rates found in
        // the group did not come from here directly.
        const auto fill = [](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            CPResourceSet& tvas = compte->GetTVAs();
            for (int r = 0; r < 2; ++r) {
                TauxTVA taux;
                taux.taux = r == 0 ? 20 : 5.5;
                unsigned char name[256];
                // The rate's id is also written into its operations below, and this is the link by
                // which the detail window can find them.
                const short id = tvas.GetUniqueID();
                tvas.AddResource(id, CPUtf8ToPString(kRates[r], name), &taux, sizeof taux, nullptr);
                // The first rate gets operations on 5 and 6 March, of -120 and -121; the second
                // gets one, on 5 March.
                for (int n = 0; n < (r == 0 ? 2 : 1); ++n) {
                    Operation op;
                    op.date = CPGetDate(static_cast<unsigned short>(5 + n), 3, 2026);
                    op.mois = 3;
                    op.montant = -120.0 - n;
                    op.montantTva = -20;
                    op.status = kOpEngagee;
                    op.tva = id;
                    SetPascal(op.libelle, kRates[r]);
                    unsigned int position = 0;
                    compte->AddOperation(op, &position, false);
                }
            }
            return true;
        };
        return OpenSampleGroupsAccounts({"Courant"}, fill);
    }
    static std::string Text(const unsigned char* text) { return CPPStringToUtf8(text); }
};

TEST_F(VatRatesListsProgram, TheAccountsRatesShowTheirNamesAndALineOpensItsOperations)
{
    std::vector<std::string> shown;
    std::vector<std::string> titles;
    std::set<std::string> names;
    bool grabbed = false;
    std::string detailTitle;
    unsigned int detailLines = 0;
    bool detailOpened = false;
    std::set<std::string> detailColumns;
    const int code = Run([&] {
        ORVMainWindow* window = ShowAccountWithRates();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        // The account's rates display (the counterpart of the group's VAT
        // rates display: the account's column makes no entry for it).
        window->SelectDisplay(ORVMainWindowCompteTauxTVADisplay::kDisplayID, false);
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowCompteTauxTVADisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        CPDataViewerListView* list = display->GetListView();
        ASSERT_NE(list, nullptr);
        // Checks that the list is the account's own kind; a failure here does not stop the test,
        // as the rest needs only the base class.
        EXPECT_NE(dynamic_cast<ORVCompteTauxTVAListView*>(list), nullptr);

        // The texts the table's cells draw, column by column of the header
        // Qt shows.
        QtListTableView& table = *static_cast<QtListViewHost*>(list->GetCocoaController())->Table();
        CPListHeader& header = display->GetListHeader();
        // Qt counts columns from 0, whereas the program's header counts positions from 1 and turns
        // each into a column id, so titles and cells are walked by separate loops.
        for (int column = 0; column < table.model()->columnCount(); ++column)
            titles.push_back(table.model()->headerData(column, Qt::Horizontal).toString().toStdString());
        for (int row = 0; row < table.model()->rowCount(); ++row)
            for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position) {
                // Zeroed for each cell, so that a cell nothing is written to reads as an empty
                // Pascal string and not as the text of the cell before.
                unsigned char text[256] = {};
                list->GetLineString(row + 1, header.ColumnToId(position), text);
                shown.push_back(Text(text));
            }
        const QImage image = table.window()->grab().toImage();
        // True only if the window could be drawn and its picture written to the test's output
        // folder.
        grabbed = !image.isNull() && image.save(QString::fromStdString(TestOutputPath("vat-rates-account.png")));

        // Opening the first rate's line.
        long alpha = -1;
        ORVCompte& compte = static_cast<ORVCompteTauxTVAListe&>(*display).GetCompte();
        for (long row = 0; row < static_cast<long>(list->GetNbOfLines()); ++row) {
            const short id = compte.GetTVAs().GetNthResource(static_cast<short>(display->ListToDataIndex(row + 1)),
                                                             true);
            unsigned char name[256] = {};
            compte.GetTVAs().GetResourceName(id, name);
            names.insert(Text(name));
            if (Text(name) == kRates[0])
                alpha = row;
        }
        // Stops here if the first rate was not found, before -1 could be used as a selection.
        ASSERT_GE(alpha, 0);
        list->SetSelection({alpha});
        display->UserSelectionChanged();
        DeliverQueuedEvents();
        // Taken just before the command, so that the main window and whatever else is already open
        // are not mistaken for the detail window.
        const TopLevelWindows before;
        ASSERT_TRUE(display->DoCommand(kORVDataOpenDetailCommand));
        DeliverQueuedEvents();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (before.contains(widget) || !widget->isVisible())
                continue;
            detailTitle = widget->windowTitle().toStdString();
            // The window is a module of the account (whose count says
            // nothing: the display left before goes at the window's next
            // idle tick, whenever that falls).
            QtWindowHost* host = QtWindowHost::OfWidget(widget);
            CPWindow* shownWindow = host ? host->Window() : nullptr;
            // Both steps can give null, for a widget without a host or an owner that is no module;
            // detailOpened then stays false and the check below fails.
            if (auto* module = shownWindow ? dynamic_cast<ORVModule*>(shownWindow->GetWindowOwner()) : nullptr) {
                unsigned int index = 0;
                detailOpened = compte.GetModuleIndex(module, &index);
            }
            for (QtListTableView* lines : widget->findChildren<QtListTableView*>()) {
                // Rows are summed over the window's tables, so the expected 2 also rules out a
                // line for the second rate's operation.
                detailLines += static_cast<unsigned int>(lines->model()->rowCount());
                for (int column = 0; column < lines->model()->columnCount(); ++column)
                    detailColumns.insert(lines->model()->headerData(column, Qt::Horizontal).toString().toStdString());
            }
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // Compared as sets: the order of the lines is free, but a missing rate or a third one fails.
    EXPECT_EQ(names, (std::set<std::string>{kRates[0], kRates[1]}));
    for (const char* rate : kRates)
        EXPECT_NE(std::find(shown.begin(), shown.end(), rate), shown.end()) << rate << " in " << Joined(shown);
    EXPECT_EQ(titles, (std::vector<std::string>{"Tri", "Nom"})) << Joined(titles);
    EXPECT_TRUE(grabbed);
    EXPECT_NE(detailTitle.find(kRates[0]), std::string::npos) << detailTitle;
    EXPECT_TRUE(detailOpened);
    EXPECT_EQ(detailLines, 2u) << "the two operations at the first rate";
    EXPECT_TRUE(detailColumns.count("Solde")) << "the running balance";
}

// "Comptabilité > Taux de TVA" and "Déclaration de TVA", the bar's while
// the main window shows the group.
TEST_F(VatRatesListsProgram, TheGroupsCommandsOpenItsRatesAndReturnsListsInWindowsOfTheirOwn)
{
    std::string ratesTitle, returnsTitle;
    std::vector<std::string> returnsColumns, cutTitles;
    std::vector<std::string> rates;  // the columns' titles
    int lines = 0;
    short groupRates = 0;
    std::set<std::string> groupNames;
    // Starts at a count that cannot occur, so a run stopped early is not taken for one that opened
    // no window.
    int windowsAfterSecondCall = -1;
    const int code = Run([&] {
        // These rows give the group its display and commands; they come before the account is
        // shown, which installs the rest.
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVMainWindow* window = ShowAccountWithRates();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        // Gives the visible top-level windows absent from the snapshot; a window opened and hidden
        // again does not count.
        auto opened = [](const TopLevelWindows& before) {
            std::vector<QWidget*> made;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (!before.contains(widget) && widget->isVisible())
                    made.push_back(widget);
            return made;
        };
        TopLevelWindows before;
        ASSERT_TRUE(ChooseMenuPath({"Comptabilité", "Taux de TVA"}));
        std::vector<QWidget*> made = opened(before);
        // Fatal, because made[0] is read next; it also rules out a second window from the same
        // command.
        ASSERT_EQ(made.size(), 1u);
        ratesTitle = made[0]->windowTitle().toStdString();
        for (QtListTableView* table : made[0]->findChildren<QtListTableView*>()) {
            lines += table->model()->rowCount();
            for (int column = 0; column < table->model()->columnCount(); ++column)
                rates.push_back(table->model()->headerData(column, Qt::Horizontal).toString().toStdString());
        }
        groupRates = group->GetTVAs().GetResourcesCount();
        // Resources are numbered from 1, so the loop runs up to and including the count.
        for (short n = 1; n <= groupRates; ++n) {
            unsigned char name[256] = {};
            group->GetTVAs().GetResourceName(group->GetTVAs().GetNthResource(n, true), name);
            groupNames.insert(Text(name));
        }
        ASSERT_TRUE(BringMainWindowToFront());
        ASSERT_TRUE(ChooseMenuPath({"Comptabilité", "Taux de TVA"}));
        // Still measured against the snapshot from before the first call, so the window already
        // open counts: 1 means it was used again, 2 would mean another was made.
        windowsAfterSecondCall = static_cast<int>(opened(before).size());

        // A new snapshot takes in the rates window, leaving the returns' window as the only new
        // one.
        before = TopLevelWindows();
        ASSERT_TRUE(BringMainWindowToFront());
        ASSERT_TRUE(ChooseMenuPath({"Comptabilité", "Déclaration de TVA"}));
        made = opened(before);
        ASSERT_EQ(made.size(), 1u);
        returnsTitle = made[0]->windowTitle().toStdString();
        // Each column of the returns' list has room for its whole title.
        for (QtListTableView* table : made[0]->findChildren<QtListTableView*>()) {
            QHeaderView* header = table->horizontalHeader();
            // The style's margin lies on both sides of a title, hence twice: with a margin of 4, a
            // title 60 pixels wide needs a column of at least 68.
            const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int column = 0; column < table->model()->columnCount(); ++column) {
                const QString text = table->model()->headerData(column, Qt::Horizontal).toString();
                // A hidden column cannot cut its title, so it is not measured, though its title is
                // still recorded below.
                if (!table->isColumnHidden(column) &&
                    header->fontMetrics().horizontalAdvance(text) + margins > table->columnWidth(column))
                    cutTitles.push_back(text.toStdString());
                returnsColumns.push_back(text.toStdString());
            }
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(ratesTitle, "Taux de TVA");
    EXPECT_EQ(returnsTitle, "Déclaration de TVA") << "as its menu item reads";
    EXPECT_NE(std::find(returnsColumns.begin(), returnsColumns.end(), "Année"), returnsColumns.end())
        << Joined(returnsColumns);
    EXPECT_TRUE(cutTitles.empty()) << "cut column titles: " << Joined(cutTitles);
    EXPECT_EQ(rates, (std::vector<std::string>{"Tri", "Nom", "Taux"})) << Joined(rates);
    // The expected count is read from the group and not written as 2, since the group may hold
    // rates besides the account's.
    EXPECT_EQ(lines, groupRates) << "a line for each of the group's rates";
    // Only the account was given these rates, so finding their names in the group shows that the
    // program carried them over.
    for (const char* rate : kRates)
        EXPECT_TRUE(groupNames.count(rate)) << rate << ": the account's rate reached the group";
    EXPECT_EQ(windowsAfterSecondCall, 1) << "the second command brings the same window to the front";
}

}  // namespace
