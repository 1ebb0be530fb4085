/*
 * Builds the segment bars shown over the business displays, one class per section. Each section
 * has a constant table of titles and display ids, and its constructor follows the same path:
 * ShownFirst settles which display is shown, the base class is built with the section id and that
 * display, then AddSegments adds the table's entries and selects one. The constructors differ only
 * in the table they pass and in the kSectionID and kDefaultSegment of their own class. The tables
 * are read only, so all bars of a section share one.
 */
#include "app/business/displays/ORVBusinessSegmentBars.h"

#include "framework/core/CPBridge.h"

#include <span>

namespace {

// One entry of a bar. The tables below are constexpr arrays at namespace scope, so they last as
// long as the program and a span over them never dangles.
struct Segment {
    // A UTF-8 literal, not a Pascal string: AddSegments converts it. An accented letter takes two
    // bytes here, so "Dépenses" is 8 letters but 9 bytes.
    const char* title;
    // The id handed to AddDisplay with the title, and the one SelectDisplay is given to pick this
    // segment.
    short displayID;
};

// The segments of each section, in order. A display of a section missing
// here (3065, 3075, 3083, 3084, 3093, 3094, 3103, 3104, 3107) is reached by
// the group's commands alone and keeps its section's bar above it.
constexpr Segment kFacturesSegments[] = {{"Devis / BL / Factures", kORVGroupeFacturesDisplay},
                                         {"Articles", kORVGroupeArticlesSegmentDisplay}};
// The number of entries is taken from the braces, so adding or removing a segment needs no other
// change in this file.
constexpr Segment kVentesSegments[] = {{"Ventes par articles", kORVGroupeVentesParArticlesDisplay},
                                       {"Par clients", kORVGroupeVentesParClientsDisplay}};
constexpr Segment kClientsSegments[] = {{"Clients", kORVGroupeListeClientsDisplay},
                                        {"Suivi par mois", kORVGroupeSuiviClientsDisplay},
                                        {"Encours", kORVGroupeEncoursClientsDisplay},
                                        {"Extrait de compte", kORVGroupeCompteClientDisplay}};
// The same four titles as for the clients, but for the first, over the suppliers' own display ids.
// A change to one of the two tables usually calls for a look at the other.
constexpr Segment kFournisseursSegments[] = {{"Fournisseurs", kORVGroupeListeFournisseursDisplay},
                                             {"Suivi par mois", kORVGroupeSuiviFournisseursDisplay},
                                             {"Encours", kORVGroupeEncoursFournisseursDisplay},
                                             {"Extrait de compte", kORVGroupeCompteFournisseurDisplay}};
// Shorter than the two tables above: other third parties have no segment for outstanding amounts
// nor for an account statement.
constexpr Segment kAutresTiersSegments[] = {{"Autres tiers", kORVGroupeListeAutresTiersDisplay},
                                            {"Suivi par mois", kORVGroupeSuiviAutresTiersDisplay}};
constexpr Segment kAffairesSegments[] = {{"Affaires par mois", kORVGroupeAffairesDisplay},
                                         {"Par catégories", kORVGroupeSuiviAffairesCatDisplay},
                                         {"Par affectations", kORVGroupeSuiviAffairesAffDisplay},
                                         {"Affaires", kORVGroupeListeAffairesDisplay}};
// The mirror of the deals' table: "Par affaires" here and "Par affectations" there cross the same
// two notions, but they open different displays, so their ids must not be swapped.
constexpr Segment kAffectationsSegments[] = {{"Affectations par mois", kORVGroupeAffectationsDisplay},
                                             {"Par catégories", kORVGroupeSuiviAffectCatDisplay},
                                             {"Par affaires", kORVGroupeSuiviAffectAffDisplay},
                                             {"Affectations", kORVGroupeListeAffectationsDisplay}};
constexpr Segment kRecettesSegments[] = {{"Recettes par mois", kORVGroupeBilanRecettesDisplay},
                                         {"Par clients", kORVGroupeSuiviRecettesClientsDisplay},
                                         {"Encours", kORVGroupeEncoursRecettesDisplay},
                                         {"Catégories de recettes", kORVGroupeListeRecettesDisplay}};
// Laid out as the receipts' table, with suppliers in place of clients; each of the four ids is the
// expense one.
constexpr Segment kDepensesSegments[] = {{"Dépenses par mois", kORVGroupeBilanDepensesDisplay},
                                         {"Par fournisseurs", kORVGroupeSuiviDepensesFournisseursDisplay},
                                         {"Encours", kORVGroupeEncoursDepensesDisplay},
                                         {"Catégories de dépenses", kORVGroupeListeDepensesDisplay}};
// "Catégories" is also a title in the budget's table, where it opens another display: a title is
// not unique across the bars, only the id tells the segments apart.
constexpr Segment kResultatSegments[] = {{"Résultat par mois", kORVGroupeBilanResultatDisplay},
                                         {"Catégories", kORVGroupeListeCategoriesDisplay}};
constexpr Segment kBudgetSegments[] = {{"Budget", kORVGroupeBusinessBudgetDisplay},
                                       {"Catégories", kORVGroupeBudgetCategoriesDisplay},
                                       {"Postes budgétaires", kORVGroupeBudgetPostesDisplay}};
constexpr Segment kClotureSegments[] = {{"Totaux par catégories", kORVGroupeCategoriesReportDisplay},
                                        {"Totaux par tiers", kORVGroupeTiersReportDisplay}};

// The display a bar built for `displayID` shows: the section's own id
// stands for its default segment.
constexpr short ShownFirst(short displayID, short sectionID, short defaultSegment)
{
    // With a section id of 10 and a default segment of 11, an id of 10 gives 11 while 12 stays 12.
    // An id that is in no table comes through unchanged too, as nothing is checked here.
    return displayID == sectionID ? defaultSegment : displayID;
}

// Takes the base class and a span, so one function serves every section whatever the length of its
// table. The bar's base must already be built, which is why the constructors call this from their
// body.
void AddSegments(ORVMainWindowSegmentTopView& bar, std::span<const Segment> segments)
{
    // Room for the longest Pascal string: a length byte and 255 bytes of text. The one buffer
    // serves all the titles, so each turn overwrites the title before it, and the buffer is gone
    // once the function returns.
    unsigned char title[256];
    // The table's order is the order in which the segments are added.
    for (const Segment& segment : segments)
        bar.AddDisplay(CPUtf8ToPString(segment.title, title), segment.displayID);
    // Done last, once every segment is in the bar, so that the one to select is already there. The
    // id is read back from the bar rather than passed in. For a display reached by command alone,
    // it matches none of the segments added above.
    bar.SelectDisplay(bar.GetDisplayID());
}

}  // namespace

// The base receives two ids: the section's, which stays the same whatever is shown, and the
// display's, already resolved by ShownFirst. Passing displayID as it came would leave a bar opened
// on its section id with that id to select, instead of its default segment.
ORVMainWindowFacturesSegmentTopView::ORVMainWindowFacturesSegmentTopView(ORVMainWindow& mainWindow, short displayID,
                                                                         CPPaneContainer* window, CPPane* parent,
                                                                         unsigned int paneId, long left, long top,
                                                                         long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    // The array turns into a span that carries its length, here 2.
    AddSegments(*this, kFacturesSegments);
}

ORVMainWindowVentesSegmentTopView::ORVMainWindowVentesSegmentTopView(ORVMainWindow& mainWindow, short displayID,
                                                                     CPPaneContainer* window, CPPane* parent,
                                                                     unsigned int paneId, long left, long top,
                                                                     long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    AddSegments(*this, kVentesSegments);
}

ORVMainWindowClientsSegmentTopView::ORVMainWindowClientsSegmentTopView(ORVMainWindow& mainWindow, short displayID,
                                                                       CPPaneContainer* window, CPPane* parent,
                                                                       unsigned int paneId, long left, long top,
                                                                       long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    AddSegments(*this, kClientsSegments);
}

// Asked for kORVGroupeEncoursFournisseursDisplay, for instance, ShownFirst changes nothing as long
// as that is not the section's id, and the third segment is the one selected.
ORVMainWindowFournisseursSegmentTopView::ORVMainWindowFournisseursSegmentTopView(
    ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
    long top, long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    AddSegments(*this, kFournisseursSegments);
}

ORVMainWindowAutresTiersSegmentTopView::ORVMainWindowAutresTiersSegmentTopView(ORVMainWindow& mainWindow,
                                                                               short displayID, CPPaneContainer* window,
                                                                               CPPane* parent, unsigned int paneId,
                                                                               long left, long top, long width,
                                                                               long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    AddSegments(*this, kAutresTiersSegments);
}

ORVMainWindowAffairesSegmentTopView::ORVMainWindowAffairesSegmentTopView(ORVMainWindow& mainWindow, short displayID,
                                                                         CPPaneContainer* window, CPPane* parent,
                                                                         unsigned int paneId, long left, long top,
                                                                         long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    AddSegments(*this, kAffairesSegments);
}

// kSectionID and kDefaultSegment are used before the base is built, so they have to be constants
// of the class and not values set by a constructor.
ORVMainWindowAffectationsSegmentTopView::ORVMainWindowAffectationsSegmentTopView(
    ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
    long top, long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    AddSegments(*this, kAffectationsSegments);
}

ORVMainWindowRecettesSegmentTopView::ORVMainWindowRecettesSegmentTopView(ORVMainWindow& mainWindow, short displayID,
                                                                         CPPaneContainer* window, CPPane* parent,
                                                                         unsigned int paneId, long left, long top,
                                                                         long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    AddSegments(*this, kRecettesSegments);
}

ORVMainWindowDepensesSegmentTopView::ORVMainWindowDepensesSegmentTopView(ORVMainWindow& mainWindow, short displayID,
                                                                         CPPaneContainer* window, CPPane* parent,
                                                                         unsigned int paneId, long left, long top,
                                                                         long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    AddSegments(*this, kDepensesSegments);
}

// Both constants are looked up in this class first, so the same initialiser text yields another
// section and another default in each constructor.
ORVMainWindowResultatSegmentTopView::ORVMainWindowResultatSegmentTopView(ORVMainWindow& mainWindow, short displayID,
                                                                         CPPaneContainer* window, CPPane* parent,
                                                                         unsigned int paneId, long left, long top,
                                                                         long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    AddSegments(*this, kResultatSegments);
}

ORVMainWindowBudgetSegmentTopView::ORVMainWindowBudgetSegmentTopView(ORVMainWindow& mainWindow, short displayID,
                                                                     CPPaneContainer* window, CPPane* parent,
                                                                     unsigned int paneId, long left, long top,
                                                                     long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    AddSegments(*this, kBudgetSegments);
}

// Follows the same steps as the other bars, so the closing section needs no special case in the
// registration.
ORVMainWindowClotureSegmentTopView::ORVMainWindowClotureSegmentTopView(ORVMainWindow& mainWindow, short displayID,
                                                                       CPPaneContainer* window, CPPane* parent,
                                                                       unsigned int paneId, long left, long top,
                                                                       long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    // The table has to be this section's own: any of them would compile here, since a span accepts
    // every table.
    AddSegments(*this, kClotureSegments);
}
