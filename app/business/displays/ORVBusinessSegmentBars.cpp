#include "app/business/displays/ORVBusinessSegmentBars.h"

#include "framework/core/CPBridge.h"

#include <span>

namespace {

struct Segment {
    const char* title;
    short displayID;
};

// The segments of each section, in order. A display of a section missing
// here (3065, 3075, 3083, 3084, 3093, 3094, 3103, 3104, 3107) is reached by
// the group's commands alone and keeps its section's bar above it.
constexpr Segment kFacturesSegments[] = {{"Devis / BL / Factures", 3012}, {"Articles", 3013}};
constexpr Segment kVentesSegments[] = {{"Ventes par articles", 3021}, {"Par clients", 3022}};
constexpr Segment kClientsSegments[] = {
    {"Clients", 3031}, {"Suivi par mois", 3032}, {"Encours", 3033}, {"Extrait de compte", 3034}};
constexpr Segment kFournisseursSegments[] = {
    {"Fournisseurs", 3041}, {"Suivi par mois", 3042}, {"Encours", 3043}, {"Extrait de compte", 3044}};
constexpr Segment kAutresTiersSegments[] = {{"Autres tiers", 3058}, {"Suivi par mois", 3059}};
constexpr Segment kAffairesSegments[] = {
    {"Affaires par mois", 3062}, {"Par catégories", 3063}, {"Par affectations", 3064}, {"Affaires", 3061}};
constexpr Segment kAffectationsSegments[] = {
    {"Affectations par mois", 3072}, {"Par catégories", 3073}, {"Par affaires", 3074}, {"Affectations", 3071}};
constexpr Segment kRecettesSegments[] = {
    {"Recettes par mois", 3082}, {"Par clients", 3085}, {"Encours", 3086}, {"Catégories de recettes", 3081}};
constexpr Segment kDepensesSegments[] = {
    {"Dépenses par mois", 3092}, {"Par fournisseurs", 3095}, {"Encours", 3096}, {"Catégories de dépenses", 3091}};
constexpr Segment kResultatSegments[] = {{"Résultat par mois", 3102}, {"Catégories", 3101}};
constexpr Segment kBudgetSegments[] = {{"Budget", 3111}, {"Catégories", 3112}, {"Postes budgétaires", 3113}};
constexpr Segment kClotureSegments[] = {{"Totaux par catégories", 3132}, {"Totaux par tiers", 3133}};

// The display a bar built for `displayID` shows: the section's own id
// stands for its default segment.
constexpr short ShownFirst(short displayID, short sectionID, short defaultSegment)
{
    return displayID == sectionID ? defaultSegment : displayID;
}

void AddSegments(ORVMainWindowSegmentTopView& bar, std::span<const Segment> segments)
{
    unsigned char title[256];
    for (const Segment& segment : segments)
        bar.AddDisplay(CPUtf8ToPString(segment.title, title), segment.displayID);
    bar.SelectDisplay(bar.GetDisplayID());
}

}  // namespace

ORVMainWindowFacturesSegmentTopView::ORVMainWindowFacturesSegmentTopView(ORVMainWindow& mainWindow, short displayID,
                                                                         CPPaneContainer* window, CPPane* parent,
                                                                         unsigned int paneId, long left, long top,
                                                                         long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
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

ORVMainWindowClotureSegmentTopView::ORVMainWindowClotureSegmentTopView(ORVMainWindow& mainWindow, short displayID,
                                                                       CPPaneContainer* window, CPPane* parent,
                                                                       unsigned int paneId, long left, long top,
                                                                       long width, long height, long resizing)
    : ORVMainWindowSegmentTopView(mainWindow, kSectionID, ShownFirst(displayID, kSectionID, kDefaultSegment), window,
                                  parent, paneId, left, top, width, height, resizing)
{
    AddSegments(*this, kClotureSegments);
}
