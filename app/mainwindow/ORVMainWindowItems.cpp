#include "app/mainwindow/ORVMainWindowItems.h"

#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "framework/core/CPBridge.h"

namespace {

constexpr long kTabsHeight = 25;
constexpr unsigned int kContentPane = 2;
constexpr long kContentResizing = 48;

// The pictures of the home tree's entries.
constexpr unsigned int kDocumentationIcon = 26;
constexpr unsigned int kWebIcon = 3;

struct HomeEntry {
    short id;
    const char* name;
};

constexpr HomeEntry kHelpEntries[] = {
    {102, "Guide de prise en main"}, {103, "Manuel d'utilisation"}, {104, "Questions-Réponses"},
    {105, "Comment faire ?"},        {106, "Modèles de documents"},
};
constexpr HomeEntry kWebSites[] = {{301, "Calderis"}, {302, "L'autoentrepreneur"}, {303, "URSSAF"}};
constexpr HomeEntry kBankSites[] = {
    {401, "AXA Banque"},       {402, "Banque AGF"},        {403, "Banque Populaire"},
    {404, "Banque Privée Européenne"}, {405, "Barclays Banque"}, {406, "Boursorama"},
    {407, "BNP-Paribas"},      {408, "Caisse d'épargne"},  {409, "CIC"},
    {410, "Crédit Agricole"},  {411, "Crédit du Nord"},    {412, "Crédit mutuel"},
    {413, "Fortis Banque"},    {414, "HSBC"},              {415, "La Banque Postale"},
    {416, "LCL"},              {417, "Société générale"},
};

// A separator `space` pixels high, then a heading and its entries; the
// references of the separator and the heading go to `rows`.
template <std::size_t N>
void AddHomeFolder(CPHierarchicView& column, int space, short folderID, const char* heading,
                   const HomeEntry (&entries)[N], unsigned int icon, long* rows)
{
    unsigned char name[256];
    column.AddSpace(0, space, &rows[0]);
    column.AddGroup(0, CPHierarchicViewItem(folderID, CPUtf8ToPString(heading, name), 0, false), &rows[1]);
    for (const HomeEntry& entry : entries)
        column.AddItem(rows[1], CPHierarchicViewItem(entry.id, CPUtf8ToPString(entry.name, name), icon, true), nullptr);
}

}  // namespace

ORVMainWindowDocumentItem::ORVMainWindowDocumentItem(ORVMainWindow& window, ORVMainWindowDisplayView& displays)
    : mMainWindow(window), mDisplayView(displays)
{
}

void ORVMainWindowDocumentItem::ListenTo(CPBroadcaster*, unsigned int, unsigned int, void*) {}

void ORVMainWindowDocumentItem::RefreshSubDisplayList(short, short) {}

ORVMainWindowSegmentTopView::ORVMainWindowSegmentTopView(ORVMainWindow& mainWindow, short mainDisplayID,
                                                         short displayID, CPPaneContainer* window, CPPane* parent,
                                                         unsigned int paneId, long left, long top, long width,
                                                         long height, long resizing)
    : CPContainerView(window, parent, paneId, left, top, width, height, resizing),
      mMainWindow(mainWindow),
      mMainDisplayID(mainDisplayID),
      mDisplayID(displayID)
{
    mContentView = std::make_unique<CPContainerView>(window, this, kContentPane, 0, kTabsHeight, -1, -1, kContentResizing);
}

ORVMainWindowSegmentTopView::~ORVMainWindowSegmentTopView()
{
    if (mContentView)
        mContentView->DetachFromParent();
}

void ORVMainWindowSegmentTopView::SelectDisplay(short) {}

void ORVMainWindowWelcomeItem::Install(bool selectDisplay, short previousDocumentID, short currentDisplayID)
{
    AddHomeFolder(mDisplayView, 2, kHelpFolder, "Aide", kHelpEntries, kDocumentationIcon, &mRows[0]);
    AddHomeFolder(mDisplayView, 10, kWebSitesFolder, "Sites Web", kWebSites, kWebIcon, &mRows[2]);
    mDisplayView.ExpandAllItems(0, true);
    AddHomeFolder(mDisplayView, 10, kBankSitesFolder, "Sites de banques", kBankSites, kWebIcon, &mRows[4]);
    if (!selectDisplay)
        return;
    const bool stays = previousDocumentID == ORVMainWindow::kHomeDocument && currentDisplayID != 0;
    mMainWindow.SelectDisplay(stays ? currentDisplayID : ORVMainWindow::kHomeDisplay, true);
}

void ORVMainWindowWelcomeItem::Uninstall()
{
    for (long& row : mRows) {
        if (row != 0)
            mDisplayView.DeleteItem(row);
        row = 0;
    }
}
