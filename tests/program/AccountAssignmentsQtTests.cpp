// An account's assignments analysis, its assignments list and its cross
// table of categories by assignments in the program on the offscreen
// platform: the sample account's assignments in the analysis's own window,
// in mode 2, grabbed with their names in their colour, the undefined, Total
// and Cumul rows; the assignments list window with the swatch of an
// assignment's colour; the cross table of five categories by four
// assignments with both undefined headers and its bold totals.
//
// No display of the program shows the analysis or opens the list yet: the
// test makes them on the open sample account as the account's displays
// will.

#include "app/account/analyses/ORVCompteAffectations.h"
#include "app/account/analyses/ORVCompteAffectationsListe.h"
#include "app/account/analyses/ORVCompteBilanCroise.h"
#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "framework/core/CPBridge.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/ListWindowSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test here does its work in the callback given to Run and copies what it sees into locals
// declared outside it; the expectations on those locals come after Run has returned. An ASSERT
// inside the callback leaves only the callback, so the later expectations still run, on the
// initial values.
class AccountAssignments : public SampleAccountProgramTest {
protected:
    // Two assignments after the sample's own, the first in the group's
    // colour 2; answers the first's id.
    static short AddAssignments(ORVCompte& compte)
    {
        CPResourceSet& set = compte.GetAffectations();
        unsigned char name[256];
        Affectation painted;
        painted.colorID = 2;
        // The id is kept because it is the return value. The second id is asked for only once this
        // resource is in the set, so the first one already counts as taken.
        const short id = set.GetUniqueID();
        set.AddResource(id, CPUtf8ToPString("Vacances", name), &painted, sizeof painted, nullptr);
        // Left with its default colour on purpose: the list test expects no swatch on this row.
        Affectation plain;
        set.AddResource(set.GetUniqueID(), CPUtf8ToPString("Travaux", name), &plain, sizeof plain, nullptr);
        return id;
    }
};

// Puts a module under test without a display around it: the inherited constructors take the same
// arguments as the module's own, and only the menu control below is replaced.
template <class Module>
class WindowModule : public Module {
public:
    using Module::Module;
    // Null stands for having no such control, since these tests build none for the module.
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};
using WindowAffectations = WindowModule<ORVCompteAffectations>;
using WindowCroise = WindowModule<ORVCompteBilanCroise>;

// The table's text, its headers included, as the table view copies it.
std::string TableText(CPTableView& view)
{
    // Declared before the stream that writes into it, so it is destroyed after that stream.
    CPHandleStream memory(true, true);
    CPTabCrStream stream(&memory, true);
    view.SelectionToText(1, stream, true);
    Handle handle = memory;
    // The text is copied out while the memory stream still exists, with its length taken from the
    // handle rather than from a terminating zero. A null handle gives an empty string, which then
    // fails the callers' searches.
    return handle ? std::string(*handle, std::size_t(CPGetHandleSize(handle))) : std::string();
}

// The view over a module's table in the module's own window, shown at
// 1000 by 420.
template <class Module>
QWidget* ShowTable(Module& module, std::unique_ptr<CPTableView>& view)
{
    // The caller owns the view through the reference it passes, while the module gets the bare
    // pointer. The caller therefore detaches the view from the module before destroying it, and
    // keeps the module alive as long as the view.
    CPWindow* own = module.GetWindow();
    view = std::make_unique<CPTableView>(module.GetTable(), module.GetTopLeft(), module.GetColumns(), module.GetRows(),
                                         own, nullptr, 1, 0, 0, 1000, 420, 0);
    view->ITableView();
    module.SetTableView(view.get());
    // An unchecked cast, valid only because the program runs on the Qt platform, where the
    // window's controller is a QtWindowHost.
    QWidget* top = static_cast<QtWindowHost*>(own->GetCocoaController())->Widget();
    top->resize(1000, 420);
    top->show();
    // The resize and show have to be processed before the caller grabs the widget, or the image
    // could miss the final layout.
    DeliverQueuedEvents();
    return top;
}

// Counts the pixels whose red, green and blue differences from the colour add up to less than 60.
// Against (200, 40, 40), a pixel (210, 60, 60) differs by 10 + 20 + 20 = 50 and counts; (220, 80,
// 80) differs by 100 and doesn't. The margin accepts slightly blended text edges.
int ColourPixels(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    // Clipping keeps pixelColor within the image; an area wholly outside leaves an empty
    // rectangle, so the loops don't run and the count is 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The sum is compared with 60 first, and the resulting true or false is added as 1 or
            // 0.
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                         std::abs(c.blue() - colour.blue()) <
                     60;
        }
    return count;
}

TEST_F(AccountAssignments, TheAnalysisInAWindowOfItsOwnShowsTheAssignmentsInTheirColourAndItsThreeLastRows)
{
    std::string shown;
    std::string title;
    int colourPixels = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        RGBColor colour{};
        // Colour 2 is the index AddAssignments gives to "Vacances", so the pixels are later
        // compared with the group's real colour and not with a fixed one.
        ASSERT_TRUE(group->GetColor(2, &colour, nullptr));
        AddAssignments(compte);

        auto module = std::make_unique<WindowAffectations>(compte, false);
        module->ICompteAffectations(nullptr);
        // The mode commands follow one another from the first, so adding 1 selects mode 2. It is
        // sent before the title and the table are read, so both reflect that mode.
        module->DoCommand(kBilanModeFirstCommand + 1);  // expenses and receipts
        CPWindow* own = module->GetWindow();
        ASSERT_NE(own, nullptr);
        unsigned char name[256] = {0};
        title = CPPStringToUtf8(own->GetName(name));
        std::unique_ptr<CPTableView> view;
        const QImage image = ShowTable(*module, view)->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("account_assignments.png")));
        // Only the left 200 pixels are searched, over the full height, so that the colour has to
        // appear at the names' side. The components are 16 bits wide and the shift keeps the high
        // byte: 0xCC00 becomes 0xCC, or 204.
        colourPixels = ColourPixels(image, QRect(0, 0, 200, image.height()),
                                    QColor(colour.red >> 8, colour.green >> 8, colour.blue >> 8));
        shown = TableText(*view);
        // Order matters: the module drops its pointer, then the view goes, then the module whose
        // table and headers the view was built over.
        module->SetTableView(nullptr);
        view.reset();
        module.reset();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty());
    EXPECT_NE(title.find("(Suivi des affectations) - HT"), std::string::npos) << title;
    // "Non d" is only the start of the undefined row's label, which is enough to recognise it.
    for (const char* text : {"Vacances", "Travaux", "Non d", "Total", "Cumul", "Janvier"})
        EXPECT_NE(shown.find(text), std::string::npos) << text;
    EXPECT_GT(colourPixels, 20) << "an assignment's name in its colour";
}

TEST_F(AccountAssignments, TheAssignmentsListShowsItsColumnsAndTheSwatchOfAnAssignmentsColour)
{
    std::vector<std::string> titles;
    int swatchPixels = 0;
    int otherRowSwatchPixels = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        RGBColor colour{};
        ASSERT_TRUE(group->GetColor(2, &colour, nullptr));
        // Taken before the additions, this count is also the zero-based row of the first added
        // assignment. With 3 assignments in the sample, "Vacances" is row 3 and "Travaux" row 4.
        const short before = compte.GetAffectations().GetResourcesCount();
        AddAssignments(compte);

        auto list = std::make_unique<ORVCompteAffectationsListe>(compte);
        CPWindow* viewerWindow = MakeCompteListWindow(compte, *list);
        // The view needs both the window and the list's header, so it is made after them, and the
        // list is initialised only once the view exists.
        auto view = std::make_unique<ORVCompteAffectationsListView>(*group, *list, viewerWindow, nullptr, 1, 0, 0, -1,
                                                                    -1, 48, &list->GetListHeader());
        list->IDataViewer(nullptr);
        DeliverQueuedEvents();
        QtListTableView& table = *static_cast<QtListViewHost*>(view->GetCocoaController())->Table();
        titles = VisibleColumnTitles(table);
        const QImage image = table.window()->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("account_assignments_list.png")));
        const int x = ColumnPosition(table, QStringLiteral("Couleur"));
        // A negative position means that the column isn't shown; stopping here avoids sampling
        // pixels at a meaningless place.
        ASSERT_GE(x, 0) << "no colour column";
        const QColor swatch(colour.red >> 8, colour.green >> 8, colour.blue >> 8);
        swatchPixels = SwatchPixels(table, image, x, before, swatch);
        otherRowSwatchPixels = SwatchPixels(table, image, x, before + 1, swatch);
        view.reset();
        list.reset();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(titles, (std::vector<std::string>{"Nom", "Objectif", "Couleur"}));
    // The two limits, above 100 and below 10, lie far apart, so a few stray pixels can't make a
    // bare row pass for a painted one.
    EXPECT_GT(swatchPixels, 100) << "a swatch of the assignment's colour";
    EXPECT_LT(otherRowSwatchPixels, 10) << "no swatch for an assignment without colour";
}

// The account's own categories and assignments are emptied and replaced first, so the table's
// size, and with it the counts expected below, doesn't depend on the sample.
TEST_F(AccountAssignments, TheCrossTableShowsFiveCategoriesByFourAssignmentsWithBothUndefinedHeadersAndBoldTotals)
{
    std::string shown;
    std::string title;
    int boldTotals = 0;
    int totalInk = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        // Five categories and four assignments of the account's own.
        for (CPResourceSet* set : {&compte.GetCategories(), &compte.GetAffectations()})
            while (set->GetResourcesCount() > 0)
                set->RemoveResource(set->GetNthResource(1, true));
        unsigned char name[256];
        for (const char* text : {"Alimentation", "Loyer", "Salaire", "Loisirs", "Impots"}) {
            Categorie categorie;
            compte.GetCategories().AddResource(compte.GetCategories().GetUniqueID(), CPUtf8ToPString(text, name),
                                               &categorie, sizeof categorie, nullptr);
        }
        for (const char* text : {"Vacances", "Travaux", "Voiture", "Ecole"}) {
            Affectation affectation;
            compte.GetAffectations().AddResource(compte.GetAffectations().GetUniqueID(), CPUtf8ToPString(text, name),
                                                 &affectation, sizeof affectation, nullptr);
        }

        auto module = std::make_unique<WindowCroise>(compte, false);
        module->ICompteBilanCroise(nullptr);
        ASSERT_NE(module->GetWindow(), nullptr);
        title = CPPStringToUtf8(module->GetWindow()->GetName(name));
        std::unique_ptr<CPTableView> view;
        const QImage image = ShowTable(*module, view)->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("account_cross_table.png")));
        totalInk = InkIn(image, image.rect());
        shown = TableText(*view);
        for (int column = 1; column <= module->GetColumns().GetNbOfHeaders(); ++column) {
            // Reset for each column, so a total whose face isn't filled in counts as not bold
            // instead of keeping the previous column's face.
            unsigned char face = 0;
            module->GetTable().GetNumTotal(column, 1, nullptr, &face, nullptr);
            boldTotals += face == kCPTableBoldFace;
        }
        module->SetTableView(nullptr);
        view.reset();
        module.reset();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty());
    EXPECT_NE(title.find("(Suivi croisé) - "), std::string::npos) << title;
    for (const char* text : {"Alimentation", "Impots", "Vacances", "Ecole", "Total"})
        EXPECT_NE(shown.find(text), std::string::npos) << text;
    std::size_t undefined = 0;
    // The search resumes one character after each match, so it finds both the row's header and the
    // column's.
    for (std::size_t at = shown.find("Non d"); at != std::string::npos; at = shown.find("Non d", at + 1))
        ++undefined;
    EXPECT_EQ(undefined, 2u) << "the undefined row and column: " << shown;
    // Six columns: the four assignments, the undefined one and the closing totals.
    EXPECT_EQ(boldTotals, 6) << "every cell of the Total row";
    EXPECT_GT(totalInk, 500) << "the table drawn";
}

}  // namespace
