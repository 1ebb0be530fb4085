/*
 * Connects the panes of a main window to the window itself: idle ticks, size changes and clicks
 * become calls on ORVMainWindow, which holds the documents and displays. In the columns a row is
 * reached by its ref, and GetItem turns that into an item whose id is the document or display
 * number. The ranges of document ids decide which menu a row offers and how its file is found.
 * Changes the code makes to the displays column go through ChangeWithoutSwitching, so that they
 * are not taken for clicks.
 */
#include "app/mainwindow/ORVMainWindowViews.h"

#include "app/mainwindow/ORVMainWindow.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPMenu.h"

#include <vector>

// An entry names its picture by number, so each row must stay at the position its number gives,
// and an unused number keeps an empty row. A new picture goes at the end, with
// kORVMainViewHierIconCount raised to match; rows beyond the count do not compile.
const CPHierViewIconListItem kORVMainViewHierIconList[kORVMainViewHierIconCount] = {
    {1, "displayView_folder.png", false},
    {2, "file_document.tiff", false},
    {3, "displayView_web.png", false},
    {4, "docView_groupe.png", false},
    {5, "docView_compte.png", false},
    {6, "displayView_liste_op.png", false},
    {7, "displayView_tresorerie.png", false},
    {8, "displayView_releveInternet.png", false},
    {9, "displayView_releves.png", false},
    {10, "displayView_bilan_cat.png", false},
    {11, "displayView_bilan_dep.png", false},
    {12, "displayView_bilan_rec.png", false},
    {13, "displayView_bilan_epa.png", false},
    {14, "displayView_bilan_aff.png", false},
    {15, "displayView_bilan_croise.png", false},
    {16, "displayView_filtres.png", false},
    {17, "displayView_budget.png", false},
    {18, "displayView_notes.png", false},
    {19, "displayView_detail.png", false},
    {20, "displayView_portefeuille.png", false},
    {21, "displayView_echeancier.png", false},
    {22, "displayView_impression.png", false},
    {23, "displayView_graphic.png", false},
    {24, "displayView_preferences.png", false},
    {25, "displayView_resources.png", false},
    {26, "displayView_documentation.png", false},
    {27, "displayView_detail.png", false},
    {28, "displayView_divu.png", false},
    // Rows 29 to 36 keep their numbers; no entry shows them.
    {29, "", false},
    {30, "", false},
    {31, "", false},
    {32, "", false},
    {33, "", false},
    {34, "", false},
    {35, "", false},
    {36, "", false},
    {37, "emprunt_capacite.png", false},
    {38, "emprunt_mensualite.png", false},
    {39, "emprunt_amortissement.png", false},
    {40, "emprunt_endettement.png", false},
    {41, "emprunt_modif_taux.png", false},
    {42, "emprunt_remboursement.png", false},
    {43, "emprunt_modif_mensualite.png", false},
    {44, "immo_capacite_achat.png", false},
    {45, "immo_projet.png", false},
    {46, "immo_notaire.png", false},
    {47, "immo_ptz.png", false},
    {48, "immo_valorisation.png", false},
};

namespace {

constexpr unsigned short kOptionKey = 0x0800;

// The commands of the documents column's menu.
constexpr unsigned long kRemoveFromListCommand = 15;
constexpr unsigned long kShowFileCommand = 2003;
// Bears the same menu label as kRemoveFromListCommand but does something else: it takes an account
// out of the group, while the other only touches the recent groups.
constexpr unsigned long kRemoveMemberCommand = 2007;

// The questions before a member leaves the group.
constexpr short kGroupQuestions = 353;
constexpr short kOnlyTheReferences = 10;
constexpr short kInvoiceQuestions = 603;
constexpr short kInvoiceLinksGo = 8;

// The three id ranges include both ends and do not overlap, so a document id fits at most one of
// them.
bool IsRecentGroup(long id)
{
    return id >= 900 && id <= 999;
}
bool IsMember(long id)
{
    // The offset from 1000 is the member's number in the group: ShowFile asks the group for number
    // 3 when the id is 1003.
    return id >= 1000 && id <= 1999;
}
bool IsOtherCompte(long id)
{
    return id >= 2000 && id <= 2999;
}

// What both columns look like.
void StyleColumn(CPHierarchicView& column)
{
    // Both columns take the same picture list, so a picture number means the same in either. Icons
    // 16 high in lines of 18 leave 2 pixels between them.
    column.SetIconesList(kORVMainViewHierIconList, kORVMainViewHierIconCount);
    column.SetTextSize(8);
    column.SetLineHeight(18);
    column.SetIconHeight(16);
    if (column.SupportVibrancy())
        column.SetTransparentBackGround();
    else
        column.SetBackGroundColor(kDocumentHierViewBackColor);
}

}  // namespace

ORVMainWindowContainerView::ORVMainWindowContainerView(ORVMainWindow& mainWindow, CPPaneContainer* window,
                                                       CPPane* parent, unsigned int paneId, long left, long top,
                                                       long width, long height, long resizing)
    : CPContainerView(window, parent, paneId, left, top, width, height, resizing), mMainWindow(mainWindow)
{
}

void ORVMainWindowContainerView::SpendIdleTime()
{
    // The pending switch runs before the deletion, so a display it leaves has already been left
    // when the second call looks.
    mMainWindow.RunNextDocumentAndDisplay();
    mMainWindow.DeleteLeftDisplays();
}

void ORVMainWindowContainerView::SizeChanged(short width, short height)
{
    // The base class goes first so that the child panes have their new sizes when the window
    // measures them. The left column makes the same call from its own SizeChanged, so one resize
    // may reach VerticalSplitterMoved more than once.
    CPContainerView::SizeChanged(width, height);
    mMainWindow.VerticalSplitterMoved();
}

ORVMainWindowLeftView::ORVMainWindowLeftView(ORVMainWindow& mainWindow, CPPaneContainer* window, CPPane* parent,
                                             unsigned int paneId, long left, long top, long width, long height,
                                             long resizing)
    : CPContainerView(window, parent, paneId, left, top, width, height, resizing), mMainWindow(mainWindow)
{
    // StyleColumn asks the columns the same question, and they turn transparent instead of
    // painting a background when the answer is yes.
    if (SupportVibrancy())
        SetVibrancy(true);
}

void ORVMainWindowLeftView::SizeChanged(short width, short height)
{
    CPContainerView::SizeChanged(width, height);
    mMainWindow.VerticalSplitterMoved();
}

ORVMainWindowDocumentsView::ORVMainWindowDocumentsView(ORVMainWindow& mainWindow, CPPaneContainer* window,
                                                       CPPane* parent, unsigned int paneId, long left, long top,
                                                       long width, long height, long resizing)
    : CPHierarchicView(window, parent, paneId, left, top, width, height, resizing), mMainWindow(mainWindow)
{
    StyleColumn(*this);
}

ORVMainWindowDisplayView::ORVMainWindowDisplayView(ORVMainWindow& mainWindow, CPPaneContainer* window,
                                                   CPPane* parent, unsigned int paneId, long left, long top,
                                                   long width, long height, long resizing)
    : CPHierarchicView(window, parent, paneId, left, top, width, height, resizing), mMainWindow(mainWindow)
{
    StyleColumn(*this);
}

// The order of the items matters: LongClickInItem finds the command by the position chosen. Id 950
// gives show and remove with command 15, id 1500 the same labels but with 2007 for the second, and
// id 2500 show alone.
std::vector<ORVDocumentsMenuItem> ORVDocumentsMenu(long documentID)
{
    constexpr const char* kShowFile = "Montrer le fichier";
    constexpr const char* kRemove = "Retirer de la liste";
    if (documentID == ORVMainWindow::kRecentHeading)
        return {{"Purger", true, kRemoveFromListCommand}};
    if (IsRecentGroup(documentID))
        return {{kShowFile, true, kShowFileCommand}, {kRemove, true, kRemoveFromListCommand}};
    if (documentID == ORVMainWindow::kGroupDocument || IsOtherCompte(documentID))
        return {{kShowFile, true, kShowFileCommand}};
    if (IsMember(documentID))
        return {{kShowFile, true, kShowFileCommand}, {kRemove, true, kRemoveMemberCommand}};
    // Rows of other kinds get one disabled item, so the menu is never empty.
    return {{kRemove, false, kRemoveFromListCommand}};
}

void ORVMainWindowDocumentsView::ClickInItem(long ref, bool doubleClick, short)
{
    CPHierarchicViewItem item;
    if (!GetItem(ref, &item, nullptr, nullptr, nullptr))
        return;
    // The modifiers are tested as a mask, so Option counts even with other keys held. A double
    // click without it selects the document as a single click does.
    if (doubleClick && (CPGetKeyModifiers() & kOptionKey) != 0) {
        // The new window lists itself with the container, which keeps it.
        auto* window = new ORVMainWindow(mMainWindow.GetContainer(), mMainWindow.GetSupervisor());
        window->SetContext(mMainWindow);
        return;
    }
    mMainWindow.SelectDocumentItem(static_cast<short>(item.id), false, true);
}

void ORVMainWindowDocumentsView::LongClickInItem(long ref, Point where, short)
{
    if (!IsActive() || !mMainWindow.IsInFront())
        return;
    CPHierarchicViewItem item;
    if (!GetItem(ref, &item, nullptr, nullptr, nullptr))
        return;
    const long id = item.id;

    // Kept until the choice is made, since the answer is only a position in this list.
    const std::vector<ORVDocumentsMenuItem> items = ORVDocumentsMenu(id);
    CPMenu menu(false);
    unsigned char title[256];
    for (const ORVDocumentsMenuItem& entry : items)
        menu.AddItem(CPUtf8ToPString(entry.title, title), entry.enabled, false, false);

    const short chosen = menu.ChooseItem(0, *this, where, nullptr, nullptr);
    // Positions count from 1, and 0 or less means nothing was chosen. On row 1003, choice 2 reads
    // items[1], whose command 2007 leads to RemoveMember(1003).
    if (chosen <= 0 || static_cast<std::size_t>(chosen) > items.size())
        return;
    const auto documentID = static_cast<short>(id);
    switch (items[static_cast<std::size_t>(chosen - 1)].command) {
    case kRemoveFromListCommand:
        // Command 15 serves two rows: on a recent group it removes that one, by its index from
        // kRecentGroups, and on the heading it clears the whole list.
        if (IsRecentGroup(id))
            mMainWindow.RemoveRecentUserPrefs(static_cast<unsigned int>(id - ORVMainWindow::kRecentGroups));
        else
            mMainWindow.ClearRecentUserPrefs();
        break;
    case kShowFileCommand:
        ShowFile(documentID);
        break;
    case kRemoveMemberCommand:
        RemoveMember(documentID);
        break;
    default:
        break;
    }
}

bool ORVMainWindowDocumentsView::GetHelp(long ref, unsigned char* text)
{
    CPHierarchicViewItem item;
    // When the row is unknown the window is not asked and text is left as it was.
    return GetItem(ref, &item, nullptr, nullptr, nullptr) &&
           mMainWindow.GetDocumentItemHelp(static_cast<short>(item.id), text);
}

void ORVMainWindowDocumentsView::ShowFile(short id)
{
    ORVUserDocumentInterface* group = mMainWindow.GetUserPreferences();
    CPFileSpec file;
    bool found = false;
    ORVMainWindowCompteInfos row;
    if (IsRecentGroup(id)) {
        // The window reveals a recent group by its index, so no file spec is needed here.
        mMainWindow.ShowRecentUserPrefs(static_cast<unsigned int>(id - ORVMainWindow::kRecentGroups));
        return;
    }
    if (id == ORVMainWindow::kGroupDocument && group) {
        group->GetFileSpec(&file);
        found = true;
    } else if (IsMember(id) && group) {
        // A row that carries an account object gives that account's own file. Otherwise the group
        // is asked by member number, and its answer decides whether there is a file to show.
        if (mMainWindow.GetCompteInfos(id, &row) && row.compte) {
            row.compte->GetFileSpec(&file);
            found = true;
        } else {
            found = group->GetNthCompte(static_cast<short>(id - 1000), &file, true);
        }
    } else if (IsOtherCompte(id) && mMainWindow.GetCompteInfos(id, &row) && row.compte) {
        row.compte->GetFileSpec(&file);
        found = true;
    }
    if (found)
        CPShowFile(file);
}

void ORVMainWindowDocumentsView::RemoveMember(short id)
{
    ORVUserDocumentInterface* group = mMainWindow.GetUserPreferences();
    // Without a group the user is not asked at all. A refusal ends here, before anything is looked
    // up or changed.
    if (!group || !CPYesOrNotDialog(kGroupQuestions, kOnlyTheReferences))
        return;
    ORVMainWindowCompteInfos row;
    short position = 0;
    // The document id only finds the row. The row's account id is then turned into the position
    // RemoveCompte expects, and an account id of 0 means there is none to remove.
    if (!mMainWindow.GetCompteInfos(id, &row) || row.compteID == 0 || !group->GetCompteIndex(row.compteID, &position))
        return;
    // The second question comes only when the group says the account cannot simply be deleted. A
    // yes passes true to RemoveCompte; a no leaves the group as it was.
    if (group->CanDeleteCompte(row.compteID))
        group->RemoveCompte(position, false);
    else if (CPYesOrNotDialog(kInvoiceQuestions, kInvoiceLinksGo))
        group->RemoveCompte(position, true);
}

void ORVMainWindowDisplayView::ClickInItem(long ref, bool, short)
{
    // While ChangeWithoutSwitching runs, a reported selection comes from the code, and following
    // it would switch the display again.
    if (mMarking)
        return;
    CPHierarchicViewItem item;
    if (GetItem(ref, &item, nullptr, nullptr, nullptr))
        mMainWindow.SelectDisplay(static_cast<short>(item.id), false);
}

void ORVMainWindowDisplayView::ChangeWithoutSwitching(const std::function<void()>& change)
{
    // The outline reports every change of its selection, the code's too.
    const bool wasMarking = mMarking;
    // The earlier value is restored rather than false, so a call nested in another leaves the
    // outer one still protected.
    mMarking = true;
    try {
        change();
    } catch (...) {
        // Restored on an exception too; a flag left set would make the column ignore the user's
        // later clicks. The exception still reaches the caller.
        mMarking = wasMarking;
        throw;
    }
    mMarking = wasMarking;
}
