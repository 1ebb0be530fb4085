/*
 * Fills the displays column for the home document and runs the tab bar under which a family of
 * displays is shown. A click on a tab goes from the segmented control to its bar, which turns the
 * tab's number into a display id and asks the main window to select it. That relies on the list of
 * display ids keeping the same order as the tabs. The home item keeps the references of its
 * top-level rows from Install, so that Uninstall can delete them.
 */
#include "app/mainwindow/ORVMainWindowItems.h"

#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/ui/CPControlHosts.h"

namespace {

constexpr long kTabsHeight = ORVMainWindowSegmentTopView::kTabsHeight;
constexpr unsigned int kContentPane = 2;
constexpr long kContentResizing = 48;
constexpr long kFollowWidthOnly = 16;
constexpr long kTabsResizing = 14;
// Pascal strings with the length written by hand as a hex escape. The escape takes in every hex
// digit that follows it, so a name starting with 0 to 9 or a to f would have to be split from its
// length.
const unsigned char kTabsBackground[] = "\x22topOfViewSegmentedControl_back.png";
const unsigned char kTabsLeftEnd[] = "\x22topOfViewSegmentedControl_left.png";
const unsigned char kTabsRightEnd[] = "\x23topOfViewSegmentedControl_right.png";
// The 2 stands for the length byte and the closing null, which sizeof counts too: 36 bytes for a
// name of 34 characters, 0x22.
static_assert(sizeof(kTabsBackground) - 2 == 0x22 && sizeof(kTabsLeftEnd) - 2 == 0x22 &&
              sizeof(kTabsRightEnd) - 2 == 0x23);

// The pictures of the home tree's entries.
constexpr unsigned int kDocumentationIcon = 26;
constexpr unsigned int kWebIcon = 3;

// The id serves both as the tree item's id and as the id of the display to show; the name is UTF-8
// and is converted when the item is added.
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
    // Writes two references, so rows must point to at least two elements.
    unsigned char name[256];
    column.AddSpace(0, space, &rows[0]);
    column.AddGroup(0, CPHierarchicViewItem(folderID, CPUtf8ToPString(heading, name), 0, false), &rows[1]);
    // Entries hang under the heading just added, and their own references are not kept: deleting
    // the heading takes them away.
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
    // The tabs are a child of the background, not of the bar, so the background must exist before
    // them.
    mBackground = std::make_unique<ORVMainWindowSegmentTopViewBackGround>(window, this, 1, 0, 0, -1, kTabsHeight,
                                                                           kFollowWidthOnly);
    mTabs = std::make_unique<ORVMainWindowTopOfViewSegmentedControl>(*this, window, mBackground.get(), 1, 0, 0, 500,
                                                                     kTabsHeight, kTabsResizing);
    // Starts at the height of the tabs, 25, so the two do not overlap.
    mContentView = std::make_unique<CPContainerView>(window, this, kContentPane, 0, kTabsHeight, -1, -1, kContentResizing);
}

ORVMainWindowSegmentTopView::~ORVMainWindowSegmentTopView()
{
    // The tabs lie inside the background and are therefore released before it.
    ORVDetachAndDelete(mTabs);
    ORVDetachAndDelete(mBackground);
    ORVDetachAndDelete(mContentView);
}

void ORVMainWindowSegmentTopView::AddDisplay(const unsigned char* title, short displayID)
{
    unsigned char label[256];
    // The spaces are part of the label: "Budget" becomes " Budget  ".
    CPUtf8ToPString(" " + CPPStringToUtf8(title) + "  ", label);
    mTabs->AddTextSegment(label, 0, true);
    // Must go with each added segment: tab n shows the display at index n - 1.
    mTabDisplays.push_back(displayID);
}

void ORVMainWindowSegmentTopView::SelectDisplay(short displayID)
{
    for (std::size_t n = 0; n < mTabDisplays.size(); ++n) {
        if (mTabDisplays[n] == displayID) {
            // Segments count from 1: with displays 12 and 15, asking for 15 stops at n = 1 and
            // selects segment 2.
            mTabs->SelectSegment(static_cast<short>(n + 1));
            break;
        }
    }
    // A bar 800 wide with tabs 500 wide puts them at 150. AddDisplay does not centre, so this call
    // has to follow the last tab added. Tabs wider than the bar get a negative left and stick out
    // on both sides.
    mTabs->MoveTo(static_cast<short>((GetWidth() - mTabs->GetWidth()) / 2), 0, false);
}

void ORVMainWindowSegmentTopView::HandleSegmentSelection(short tab)
{
    // The test for 1 matters for tab 0, which would pass the upper bound and then index far
    // outside the list.
    if (tab >= 1 && static_cast<std::size_t>(tab) <= mTabDisplays.size())
        mMainWindow.SelectDisplay(mTabDisplays[static_cast<std::size_t>(tab - 1)], false);
}

ORVMainWindowTopOfViewSegmentedControl::ORVMainWindowTopOfViewSegmentedControl(ORVMainWindowSegmentTopView& bar,
                                                                               CPPaneContainer* window,
                                                                               CPPane* parent, unsigned int paneId,
                                                                               long left, long top, long width,
                                                                               long height, long resizing)
    : CPSegmentedControl(nullptr, nullptr, window, parent, paneId, left, top, width, height, resizing,
                         kCPSegmentSelectOne, kCPTopOfViewSegmentStyle, 0),
      mBar(bar)
{
}

bool ORVMainWindowTopOfViewSegmentedControl::HandleSegmentSelection(short segment)
{
    // The control keeps no display ids, so the bar does the lookup; the click is reported as
    // handled even when the bar ignores the number.
    mBar.HandleSegmentSelection(segment);
    return true;
}

void ORVMainWindowSegmentTopViewBackGround::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    if (!env)
        return;
    // The background goes first over the full width, then the ends over it: from 0 to 500, the
    // strips cover 0 to 2 and 498 to 500.
    env->DrawPicture(kTabsBackground, imageRect);
    Rect left = imageRect;
    left.right = static_cast<short>(left.left + 2);
    env->DrawPicture(kTabsLeftEnd, left);
    Rect right = imageRect;
    right.left = static_cast<short>(right.right - 2);
    env->DrawPicture(kTabsRightEnd, right);
}

void ORVMainWindowWelcomeItem::Install(bool selectDisplay, short previousDocumentID, short currentDisplayID)
{
    // Each folder takes two places in mRows, separator then heading, hence the offsets 0, 2 and 4.
    AddHomeFolder(mDisplayView, 2, kHelpFolder, "Aide", kHelpEntries, kDocumentationIcon, &mRows[0]);
    AddHomeFolder(mDisplayView, 10, kWebSitesFolder, "Sites Web", kWebSites, kWebIcon, &mRows[2]);
    // Its place matters: it opens the folders added so far, and the bank sites, added after it,
    // stay closed.
    mDisplayView.ExpandAllItems(0, true);
    AddHomeFolder(mDisplayView, 10, kBankSitesFolder, "Sites de banques", kBankSites, kWebIcon, &mRows[4]);
    if (!selectDisplay)
        return;
    // Coming from the home document on display 303, the window stays on 303; coming from another
    // document, or with a current display of 0, it goes to the home display.
    const bool stays = previousDocumentID == ORVMainWindow::kHomeDocument && currentDisplayID != 0;
    mMainWindow.SelectDisplay(stays ? currentDisplayID : ORVMainWindow::kHomeDisplay, true);
}

void ORVMainWindowWelcomeItem::Uninstall()
{
    for (long& row : mRows) {
        if (row != 0)
            mDisplayView.DeleteItem(row);
        // Cleared so that a second Uninstall, or one without an Install before it, deletes
        // nothing.
        row = 0;
    }
}
