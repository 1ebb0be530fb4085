/*
 * Runs one main window: a column of documents, a column of displays and a right pane that shows
 * one current display at a time. A document chosen through SelectDocumentItem gets an item that
 * fills the displays column; a display chosen through SelectDisplay is built from its table row
 * and the registry's makers, given its saved state, swapped into the right pane and added to the
 * history. What leaves the screen is parked in mLeftDisplays and deleted later, because the
 * command that caused the switch may still be running inside it. Broadcasts of the container, the
 * group and the accounts enter through ListenTo and keep rows, pointers and saved states in step
 * with what is open. When a group or an account closes, the window must leave its displays and
 * drop its saved states before the object goes, since both refer to it by address.
 */
#include "app/mainwindow/ORVMainWindow.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/application/ORVResourceSets.h"
#include "app/application/ORVWindow.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "app/mainwindow/ORVMainWindowItems.h"
#include "app/mainwindow/ORVMainWindowMessageView.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <string>
#include <utility>

// Counts the live windows: the constructor raises it and the destructor lowers it. At zero the
// numbering starts again and the three values below keep what the last window showed.
int ORVMainWindow::sMainWindowCount = 0;
// The last number given out. It does not go down while some window is open, so closing window 2 of
// two makes the next one number 3, not a second 2.
int ORVMainWindow::sMainWindowIndex = 0;
// What the last window showed when it went, taken up again by SetContext() if the same group is
// still the current one.
short ORVMainWindow::sMainWindowDocumentID = 0;
short ORVMainWindow::sMainWindowDisplayID = 0;
// Not owned. SetContext() uses it only when it equals the current group.
ORVUserDocumentInterface* ORVMainWindow::sMainWindowUserPrefs = nullptr;

namespace {

constexpr unsigned long kSupportInfosCommand = 9903;
// BuildToolbar writes the history, view and left view command numbers as plain literals. A number
// changed here must be changed there too, or the toolbar would send a command that DoCommand no
// longer handles itself.
constexpr unsigned long kHomeCommand = 970;
constexpr unsigned long kBackCommand = 971;
constexpr unsigned long kForwardCommand = 972;
// The two views command has the lower number but sits on the second segment of the toolbar
// control; the one view command sits on the first.
constexpr unsigned long kTwoViewsCommand = 980;
constexpr unsigned long kOneViewCommand = 981;
constexpr unsigned long kCloseComptesCommand = 1035;
constexpr unsigned long kLeftViewCommand = 9392;
constexpr unsigned long kShowLeftViewCommand = 9393;
constexpr unsigned long kHideLeftViewCommand = 9394;
// With no display, the window's own menus: menu 1 "Fichier" from its
// description, menu 2 from the window's "Édition" (undo, the clipboard, the
// entry's information, removal from the group and file, select all).
constexpr long kWindowFileMenu = 1;
constexpr short kWindowFileItems = 129;
constexpr long kWindowEditMenu = 2;
constexpr short kWindowEditItems = 1101;
constexpr short kHomeDocument = ORVMainWindow::kHomeDocument;
constexpr short kGroupDocument = ORVMainWindow::kGroupDocument;
// Upper end of the column ids of the group's accounts, which start at kFirstMember.
// SelectDocumentItem decides what an id is by such ranges, so they must not overlap.
constexpr short kLastMember = 1999;
// The activity settings display, which follows its own changes.
constexpr short kActiviteDisplay = 1901;
// The account's register, its securities displays and its settings.
constexpr short kRegisterDisplay = 2001;
// These two displays make sense only for an account with securities: when the flag goes off while
// one is shown, the window moves to the register.
constexpr short kPortefeuilleDisplay = 2400;
constexpr short kTitresDisplay = 2401;
constexpr short kCompteSettingsDisplay = 2901;
// 'CPTE' 19: the account's securities flag changed (data: the new flag).
constexpr unsigned int kTitresChanged = 19;
// Upper end of the column ids of open accounts that do not belong to the group.
constexpr short kLastOtherCompte = 2999;
// Upper end of the recent group ids, which start just after kRecentGroups.
constexpr short kLastRecentGroup = 999;
// Pictures of the documents column (rows of the columns' picture table).
constexpr unsigned int kGroupIcon = 4;
constexpr unsigned int kCompteIcon = 5;
constexpr const char* kProductName = "Orvalis Mirolda";

// Layout defaults and pane ids.
constexpr short kDefaultLeftWidth = 200;
constexpr short kDefaultDocumentsHeight = 220;
// The layout flags add up: 48 is 16 for the width plus 32 for the height, and 17 further down is
// 16 plus 1 for staying at the bottom.
constexpr long kFollowBoth = 48;
constexpr long kFollowHeight = 32;
constexpr long kFollowWidth = 16;
constexpr long kKeepToBottom = 1;
constexpr long kFollowWidthKeepToBottom = 17;
// Both a segment bar and a display's container are made with this id. The empty container that
// BuildPanes puts up before the first display has the other one.
constexpr unsigned int kDisplayPane = 5;
constexpr unsigned int kFirstDisplayContainerPane = 7;
constexpr short kDividerArgument = 2;
constexpr unsigned int kLeftPane = 1;
// Serves both splits: in mMainSplit its position is the width of the left column, in mLeftSplit
// the height of the documents column.
constexpr unsigned int kFirstDivider = 1;
// Record number in the group's module display settings. StoreDocumentsColumnHeight writes it and
// SetUserPreferences reads it back, so both must use the same one.
constexpr short kDocumentsColumnPrefs = 128;

// Where a display's failure is reported when it says nothing itself.
constexpr short kErrorMessages = 439;
constexpr short kAnErrorOccurred = 17;

// Module windows, placed where they were last.
class ModuleWindowFactory : public ORVWindowFactory {
public:
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        auto* window = new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
        window->LoadPosition();
        return window;
    }
};

// "Orvalis", then "version <v>" when the program has a version.
std::string ProgramName()
{
    // A Pascal string: byte 0 holds the length and at most 255 characters follow, hence the 256
    // bytes of this and the other text buffers.
    unsigned char version[256];
    CPGetApplicationVersion(version);
    std::string name = "Orvalis";
    // A length byte of 0 means no version, and the name then stands alone.
    if (version[0] != 0)
        name += " version " + CPPStringToUtf8(version);
    return name;
}

// Until the web displays come, the about and support displays build
// nothing and their information is shown in a message.
void TellAbout()
{
    unsigned char text[256];
    CPMessageDialog(CPUtf8ToPString(ProgramName() + "\nGestion financière des particuliers, des indépendants et des petites entreprises.", text));
}

// Called by SelectDisplay when the support display was selected but no maker built one. The text
// is put together in UTF-8 and turned into a Pascal string only at the end.
void TellSupportInformation()
{
    unsigned char system[256];
    unsigned char systemVersion[256];
    CPGetSystemName(system);
    CPGetSystemVersion(systemVersion);
    const std::string information = "Informations pour l'assistance :\n" + ProgramName() + "\nSystème : " +
                                    CPPStringToUtf8(system) + " " + CPPStringToUtf8(systemVersion);
    unsigned char text[256];
    CPMessageDialog(CPUtf8ToPString(information, text));
}

// The table of displays ----------------------------------------------------------
//
// What the window does for an id before its maker builds the display: the
// folder of the displays column it expands, the module kind whose member
// accounts the group opens, whether it selects the group's entry of the
// documents column, the segment bar family (its main display id) the
// display goes under, and what the display is made with. An id no row
// holds builds nothing.

enum class Subject : unsigned char { kNone, kGroup, kCompte };

// Both ends of the range belong to the row. A zero folder, moduleKind, family or filterBase makes
// BuildDisplay skip the step that field stands for, and the subject says what must be open for the
// display to be built.
struct DisplayRow {
    short first;
    short last;
    short folder;
    unsigned char moduleKind;
    bool selectsGroup;
    short family;
    Subject subject;
    // The first id of a row of filter displays: the id's filter set is the
    // (id - filterBase)-th of the group's or the account's sets.
    short filterBase;
};

// Rows with no subject: their displays can be built with neither a group nor an account open.
constexpr DisplayRow Home(short first, short last, short folder = 0)
{
    return {first, last, folder, 0, false, 0, Subject::kNone, 0};
}
// Rows that need a group. With selects false the documents column keeps the selection it has when
// such a display is chosen.
constexpr DisplayRow Group(short first, short last, short folder, unsigned char kind = 0, bool selects = true)
{
    return {first, last, folder, kind, selects, 0, Subject::kGroup, 0};
}
// Rows whose display sits under a segment bar. For example Family(3032, 3034, 3030, 3050, 12) puts
// displays 3032 to 3034 under the bar of 3030, expands folder 3050 and opens the group's accounts
// of kind 12 first.
constexpr DisplayRow Family(short first, short last, short family, short folder, unsigned char kind = 0)
{
    return {first, last, folder, kind, true, family, Subject::kGroup, 0};
}
// Rows that need a selected account, that is a non-null mCompte. They open no other accounts and
// leave the documents column alone.
constexpr DisplayRow Compte(short first, short last, short folder)
{
    return {first, last, folder, 0, false, 0, Subject::kCompte, 0};
}

// No two ranges overlap, so an id finds one row at most and the order of the rows is free. A new
// range that overlapped an earlier one would be hidden behind it, since the search stops at the
// first match.
constexpr DisplayRow kDisplayRows[] = {
    // Home, help pages, the product range, web sites and banks.
    Home(1, 2), Home(101, 106), Home(109, 109), Home(200, 209), Home(300, 399, 300), Home(400, 499, 400),
    Home(901, 901),
    // The account group.
    Group(1001, 1004, 1000), Group(1005, 1005, 1000, 4), Group(1207, 1207, 0, 8),
    {1301, 1399, 1200, 6, true, 0, Subject::kGroup, 1301}, Group(1500, 1501, 1200, 1), Group(1600, 1600, 1000, 7),
    Group(1901, 1903, 1900, 0, false), Group(1905, 1905, 1900, 0, false), Group(1907, 1908, 1900, 0, false),
    Group(1909, 1909, 0, 0, false), Group(1910, 1910, 1900), Group(3051, 3051, 1900), Group(3200, 3200, 1900),
    Group(3151, 3152, 3150), Group(3900, 3901, 1700), Group(3902, 3902, 3120),
    // The business families under their segment bars.
    Family(3011, 3013, 3011, 3010), Family(3020, 3022, 3020, 3010),
    Family(3030, 3031, 3030, 3050), Family(3032, 3034, 3030, 3050, 12),
    Family(3040, 3041, 3040, 3050), Family(3042, 3044, 3040, 3050, 12),
    Family(3057, 3059, 3057, 3050, 12),
    Family(3060, 3060, 3060, 3060, 5), Family(3061, 3061, 3060, 3060), Family(3062, 3065, 3060, 3060, 5),
    Family(3070, 3070, 3070, 1200, 5), Family(3071, 3071, 3070, 1200), Family(3072, 3075, 3070, 1200, 5),
    Family(3080, 3086, 3080, 1200, 5), Family(3090, 3096, 3090, 1200, 5),
    Family(3100, 3100, 3100, 3100, 5), Family(3101, 3101, 3100, 3100), Family(3102, 3104, 3100, 3100, 5),
    Family(3107, 3107, 3100, 3100, 5),
    Family(3110, 3111, 3110, 3110, 8), Family(3112, 3113, 3110, 3110),
    // The selected account.
    Compte(2000, 2000, 0), Compte(2001, 2005, 2000), Compte(2101, 2106, 2100),
    {2201, 2299, 2100, 0, false, 0, Subject::kCompte, 2201}, Compte(2300, 2300, 2100), Compte(2400, 2400, 2000),
    Compte(2401, 2401, 2900), Compte(2500, 2500, 2000), Compte(2901, 2912, 2900), Compte(2920, 2922, 2900),
};

// Null for an id in no range. BuildDisplay then makes an empty container, SubjectOf answers
// kNothing and SegmentFamilyOf answers 0.
const DisplayRow* FindDisplayRow(short displayID)
{
    for (const DisplayRow& row : kDisplayRows) {
        if (displayID >= row.first && displayID <= row.last)
            return &row;
    }
    return nullptr;
}

// The id of the n-th filter set (n from 1); 0 for none.
short NthFilterSet(CPResourceSet& sets, short n)
{
    // Zero, negative numbers and numbers past the last set all give 0, so an id whose filter set
    // no longer exists leads to a display made without one.
    if (n < 1 || n > sets.GetResourcesCount())
        return 0;
    return sets.GetNthResource(n, true);
}

// Takes a pane out of its parent but leaves it with its owner. A null pane is passed over, so
// teardown code can call it for panes that were never made or were already moved away.
template <class Pane>
void Detach(std::unique_ptr<Pane>& pane)
{
    if (pane)
        pane->DetachFromParent();
}

// For entries whose text is written in the code in UTF-8. Names that are already Pascal strings,
// as those of files and groups, go straight into a CPHierarchicViewItem.
CPHierarchicViewItem ColumnEntry(short id, const char* text, unsigned int icon, bool selectable)
{
    unsigned char name[256];
    return CPHierarchicViewItem(id, CPUtf8ToPString(text, name), icon, selectable);
}

// The group's module display record of the documents column's height.
void StoreDocumentsColumnHeight(ORVUserDocumentInterface& group, CPSplitView& leftSplit)
{
    // The write can throw, so callers wrap it: GoHome in CPKeepingFailures, StoreLayout in
    // CPFirstFailure.
    ORVModuleDisplayPrefs prefs;
    prefs.showSecondPane = 1;
    prefs.dividerPos = leftSplit.GetPosition(kFirstDivider);
    unsigned char noName[1] = {0};
    group.GetModuleDisplayPrefs().WriteResource(kDocumentsColumnPrefs, noName, prefs);
}

}  // namespace

// Each main window's constructor calls this. A factory that is already set stays, so only the
// first call without one has an effect.
void ORVInstallWindowFactory()
{
    // Static because only its address is handed over: the object must outlive the call and every
    // window made through it.
    static ModuleWindowFactory factory;
    if (!ORVGetWindowFactory())
        ORVSetWindowFactory(&factory);
}

// What one selection builds before it replaces the current display.
struct ORVMainWindow::Selection {
    short displayID;
    std::unique_ptr<ORVMainWindowSegmentTopView> newBar;  // a bar made for the display
    bool keepsBar = false;                                 // the window's bar stays
    std::unique_ptr<CPContainerView> container;
    std::unique_ptr<ORVMainWindowDisplay> display;

    // The bar the new display goes under: the window's own when it is kept, else the new one, or
    // null for a display without a bar. SwapPanes asks before it moves newBar away, since
    // afterwards the answer would be null.
    ORVMainWindowSegmentTopView* Bar(ORVMainWindow& window) const
    {
        return keepsBar ? window.mSegmentBar.get() : newBar.get();
    }
    // What was built goes: the display first, then its container and bar.
    void Discard()
    {
        // Called when a maker throws. A bar that was to be kept belongs to the window and is not
        // touched, so what is on screen stays whole.
        display.reset();
        Detach(container);
        container.reset();
        Detach(newBar);
        newBar.reset();
    }
};

// Marks the time a command or a key press is being handled. Calls can nest: with a depth of 2 the
// inner end leaves 1 and deletes nothing, and only the outermost end, at 0, lets the parked
// displays go. Deleting sooner could destroy a display whose code is still on the call stack.
class ORVMainWindow::Dispatch {
public:
    explicit Dispatch(ORVMainWindow& window) : mWindow(window) { ++mWindow.mDispatchDepth; }
    ~Dispatch()
    {
        if (--mWindow.mDispatchDepth == 0)
            mWindow.DeleteLeftDisplays();
    }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

private:
    ORVMainWindow& mWindow;
};

// Construction and teardown ------------------------------------------------------

ORVMainWindow::ORVMainWindow(ORVContainer& container, CPPlateformWindowOwnerSupervisor& supervisor)
    : CPWindowOwner(supervisor), mContainer(container)
{
    // Comes before any window is made, so that module windows opened from now on have a factory.
    ORVInstallWindowFactory();
    KillWindowOnDelete(true);

    // Used as they are only when there are no global preferences; otherwise the stored layout
    // replaces them before the panes are built.
    short leftWidth = kDefaultLeftWidth;
    short documentsHeight = kDefaultDocumentsHeight;
    Rect position{0, 0, 0, 0};
    bool positionStored = false;
    bool leftViewVisible = true;
    if (gGlobalPrefs) {
        leftWidth = static_cast<short>(gGlobalPrefs->GetLeftSplitterVPosition());
        documentsHeight = static_cast<short>(gGlobalPrefs->GetLeftSplitterHPosition());
        positionStored = gGlobalPrefs->GetMainWindowPosition(&position);
        leftViewVisible = gGlobalPrefs->GetLeftViewVisible();
    }

    ++sMainWindowCount;
    // Set before SetTitle, which writes the number in the title from the second window on.
    mWindowIndex = ++sMainWindowIndex;

    unsigned char title[256];
    CPUtf8ToPString(kProductName, title);
    CPWindowPos framePosition{position.top, position.left, position.bottom, position.right, {}};
    // The window keeps its owner without telling it: the owner takes it.
    auto* window = new CPWindow(*this, kWindowKind, title, kWindowAttributes, positionStored ? &framePosition : nullptr);
    // Must come before SetTitle, BuildToolbar and BuildPanes, which all reach the window through
    // GetWindow().
    SetWindow(window);
    SetTitle(nullptr);
    window->SetMinimumSize(1024, 500);
    window->EnableToolbar(nullptr);
    window->EnableFullScreen(true);
    BuildToolbar();
    BuildPanes(leftWidth, documentsHeight);

    unsigned char header[256];
    mDocumentsView->SetHeaderName(CPUtf8ToPString("Groupes & Comptes", header), kCPHJustifCenter);
    mDisplayView->SetHeaderName(CPUtf8ToPString("Affichages", header), kCPHJustifCenter);

    // Needs the panes just built: it fills the documents column and selects the first display,
    // which takes the place of the empty container.
    GoHome();

    // The first time there is no stored position, and the window opens zoomed.
    if (!positionStored) {
        window->Zoom(true);
    } else {
        // The check works on the local rectangle through its pointer, so it has to run before that
        // rectangle is applied.
        window->CheckPosition(&position);
        window->SetPosition(position);
    }
    // Set once the window has its final size, so that the stored width is what counts and not what
    // resizing made of the panes.
    mMainSplit->SetPosition(kFirstDivider, leftWidth);
    SetLeftViewVisible(leftViewVisible, false);
    // Segment 1 stands for a visible left view and segment 2 for a hidden one, as in
    // UpdateToolbarControls.
    window->SelectSegmentedControlSegment(kLeftViewControl, GetLeftViewVisible() ? 1 : 2);

    // The window makes itself known and starts listening only when it is complete: a broadcast
    // handled earlier would reach columns and panes that do not exist yet.
    mContainer.AddMainWindow(this);
    mContainer.AddListener(this, false);
    gFrontMainWindow = this;
    window->Show();
}

// Takes things down in the order of their dependence: displays first, then the group and its rows,
// the document item, the saved states, and last the panes from the innermost to the outermost.
ORVMainWindow::~ORVMainWindow()
{
    DeleteLeftDisplays();
    if (--sMainWindowCount <= 0) {
        sMainWindowCount = 0;
        sMainWindowIndex = 0;
        // Remembered before SetUserPreferences(nullptr) below clears mUserPrefs, or the group kept
        // would always be null.
        sMainWindowDocumentID = mDocumentID;
        sMainWindowDisplayID = mDisplayID;
        sMainWindowUserPrefs = mUserPrefs;
    }
    if (gFrontMainWindow == this)
        gFrontMainWindow = nullptr;

    // Stops listening to the group and removes the document rows while the documents column still
    // exists.
    SetUserPreferences(nullptr, true);
    mContainer.RemoveListener(this);
    mContainer.RemoveMainWindow(this);

    if (mCurrentDisplay) {
        // The menus go first, while the display that put them up is still whole.
        mCurrentDisplay->UninstallMenus();
        delete mCurrentDisplay;  // forgets itself through RemoveDisplay
        mCurrentDisplay = nullptr;
    }
    if (mDocumentItem) {
        // Its rows are in the displays column, so the item must go before mDisplayView does.
        UninstallDocumentItem();
        mDocumentItem.reset();
    }
    // The list holds plain pointers that belong to the window, so each state is deleted by hand
    // before the list is cleared. It counts from 1.
    for (unsigned int n = 1; n <= mDisplayStates.GetNumItems(); ++n)
        delete mDisplayStates.GetObject(n);
    mDisplayStates.Clear();

    // From here each pane is detached and deleted before the pane that holds it. The display
    // container may lie inside the segment bar, so it goes ahead of it, and mContainerView comes
    // last because everything else hangs from it.
    Detach(mMessageBar);
    mMessageBar.reset();
    mHiddenBars.clear();
    Detach(mDisplayContainer);
    mDisplayContainer.reset();
    Detach(mSegmentBar);
    mSegmentBar.reset();
    Detach(mDisplayView);
    mDisplayView.reset();
    Detach(mDocumentsView);
    mDocumentsView.reset();
    Detach(mLeftSplit);
    mLeftSplit.reset();
    Detach(mLeftView);
    mLeftView.reset();
    Detach(mRightContainer);
    mRightContainer.reset();
    Detach(mMainSplit);
    mMainSplit.reset();
    Detach(mRightBottomBar);
    mRightBottomBar.reset();
    Detach(mLeftBottomBar);
    mLeftBottomBar.reset();
    Detach(mContainerView);
    mContainerView.reset();
}

// Adds the items in the order they are to appear and hands the finished toolbar over with
// SetToolbar at the end.
void ORVMainWindow::BuildToolbar()
{
    CPWindow& window = *GetWindow();
    // Three buffers because one call needs the name, the tip and the picture at the same time; a
    // shared one would be overwritten while the arguments are being prepared.
    unsigned char label[256];
    unsigned char tip[256];
    unsigned char image[256];
    auto button = [&](long id, const char* name, const char* toolTip, const char* picture, unsigned long command,
                      bool shown) {
        window.AddToolbarButton(id, CPUtf8ToPString(name, label), CPUtf8ToPString(toolTip, tip),
                                CPUtf8ToPString(picture, image), command, shown);
    };
    // Makes a control of two segments, the first picture sending firstCommand and the second
    // secondCommand. Segments are then addressed as 1 and 2 wherever they are enabled or selected.
    auto segments = [&](long id, const char* name, const char* toolTip, CPSegmentedControlSelectionMode mode,
                        const char* first, unsigned long firstCommand, const char* second,
                        unsigned long secondCommand) {
        window.AddToolbarSegmentedControl(id, CPUtf8ToPString(name, label), CPUtf8ToPString(toolTip, tip), 2, mode,
                                          65, true);
        window.AddImageToSegmentedControl(id, CPUtf8ToPString(first, image), firstCommand);
        window.AddImageToSegmentedControl(id, CPUtf8ToPString(second, image), secondCommand);
    };

    button(1, "Accueil", "Accueil", "home.tiff", 970, true);
    segments(kHistoryControl, "Précédent/Suivant", "Précédent/Suivant", kCPSegmentMomentary, "tb_nav_previous.png",
             971, "tb_nav_next.png", 972);
    button(5, "Nouvelle fenêtre", "Ouvrir une nouvelle fenêtre principale", "app.tiff", 9391, false);
    window.AddToolbarSpace(true);
    // The first segment shows the left view and the second hides it, so a selected segment must
    // match GetLeftViewVisible().
    segments(kLeftViewControl, "Volet latéral", "Affichage ou non de la vue de gauche de la fenêtre",
             kCPSegmentSelectOne, "tb_frame_left.png", 9393, "tb_frame_noleft.png", 9394);
    // One view comes first (981) and two views second (980): UpdateToolbarControls therefore
    // selects segment 2 when the display is split.
    segments(kSubViewControl, "Affichage", "Séparation horizontale ou non de la vue de droite", kCPSegmentSelectOne,
             "tb_frame_one.png", 981, "tb_frame_two.png", 980);
    window.AddToolbarSpace(true);
    button(21, "Imprimer", "Imprimer le contenu de la fenêtre courante", "print.tiff", 9, false);
    button(22, "Aperçu", "Aperçu avant impression", "print_preview.tiff", 930, false);
    button(23, "Couper", "Couper", "cut.tiff", 12, true);
    button(24, "Copier", "Copier", "copy.tiff", 13, true);
    button(25, "Coller", "Coller", "paste.tiff", 14, true);
    button(26, "Supprimer", "Supprime l'élément selectionné", "delete.tiff", 15, false);
    window.AddToolbarSpace(false);
    button(31, "Ouvrir un groupe", "Ouvrir un groupe", "tb_open_groupe.tiff", 1025, false);
    button(32, "Ouvrir un compte", "Ouvrir un compte", "tb_open_compte.tiff", 3, false);
    window.AddToolbarSpace(true);
    button(51, "Factures", "Factures", "file_edit.tiff", 2023, true);
    button(52, "Déclaration", "Déclaration", "web.tiff", 2302, true);
    window.AddToolbarSpace(true);
    button(53, "Liste", "Liste des opérations", "app_options.tiff", 1100, true);
    button(54, "Web", "Site web de la banque", "web.tiff", 1121, true);
    button(55, "Trésorerie", "Courbe de trésorerie", "app_chart.tiff", 1101, true);
    window.AddToolbarSpace(true);
    button(61, "Calculette", "Calculette", "calculator.tiff", 9800, true);
    button(62, "Aide", "Aide", "help.tiff", 9603, true);
    window.AddToolbarSpace(true);
    window.AddToolbarSearch(1001, CPUtf8ToPString("Recherche", label), CPUtf8ToPString("Recherche rapide", tip), 9201,
                            true);
    // Nothing to go back or forward to yet. UpdateHistoricControls decides from then on.
    window.EnableSegmentedControlSegment(kHistoryControl, 1, false);
    window.EnableSegmentedControlSegment(kHistoryControl, 2, false);
    window.EnableRecentSearchMenu();
    window.SetToolbar();
}

// Builds the tree from the outside in, since each pane is given its parent when made. The root
// holds the main split and two bottom bars; the split holds the left view and the right container;
// the left view holds a second split with the two columns.
void ORVMainWindow::BuildPanes(short leftWidth, short documentsHeight)
{
    CPWindow* window = GetWindow();
    mContainerView = std::make_unique<ORVMainWindowContainerView>(*this, window, nullptr, 0, 0, 0, -1, -1, kFollowBoth);
    Rect frame;
    // The height is read from the container once it is in the window, because the split must end
    // where the bottom band begins. If the frame were 700 high and the band 30, the split would
    // get the upper 670 and the bars would start at 670.
    mContainerView->GetContainerFrame(&frame);
    const long height = frame.bottom - frame.top;
    const long band = height - kBottomBandHeight;
    CPPane* root = mContainerView.get();
    mMainSplit = std::make_unique<CPSplitView>(window, root, 1, 0, 0, -1, band, kFollowBoth, false, kDividerArgument);
    // The two bars meet at leftWidth, below the main divider. VerticalSplitterMoved keeps them
    // there when the divider is dragged.
    mLeftBottomBar = std::make_unique<CPWindowBottomView>(window, root, 2, 0, band, leftWidth, kBottomBandHeight,
                                                          kKeepToBottom);
    mRightBottomBar = std::make_unique<CPWindowBottomView>(window, root, 3, leftWidth, band, -1, kBottomBandHeight,
                                                           kFollowWidthKeepToBottom);
    mLeftView = std::make_unique<ORVMainWindowLeftView>(*this, window, mMainSplit.get(), 1, 0, 0, leftWidth, -1,
                                                        kFollowHeight);
    mRightContainer = std::make_unique<CPContainerView>(window, mMainSplit.get(), 2, 0, 0, -1, -1, kFollowBoth);
    // Stacked, where the main split stands side by side: its divider position is a height, the
    // main one's a width.
    mLeftSplit = std::make_unique<CPSplitView>(window, mLeftView.get(), 4, 0, 0, -1, -1, kFollowBoth, true,
                                               kDividerArgument);
    mDocumentsView = std::make_unique<ORVMainWindowDocumentsView>(*this, window, mLeftSplit.get(), 1, 0, 0, -1,
                                                                  documentsHeight, kFollowWidth);
    mDisplayView = std::make_unique<ORVMainWindowDisplayView>(*this, window, mLeftSplit.get(), 2, 0, 0, -1, -1,
                                                              kFollowBoth);
    // An empty place holder. The first SelectDisplay finds no current display and SwapPanes simply
    // detaches this container.
    mDisplayContainer = std::make_unique<CPContainerView>(window, mRightContainer.get(), kFirstDisplayContainerPane, 0,
                                                          0, -1, -1, kFollowBoth);
    // The idle tick deletes the displays left from outside a command.
    mContainerView->StartIdleTime(6);
}

// Writes the product name, then the number from the second window on, then the display's name
// after a dash. Window 1 carries no number; window 2 showing display X ends in "2 - X". A null or
// empty name leaves out the last part.
void ORVMainWindow::SetTitle(const unsigned char* displayName)
{
    std::string title = kProductName;
    if (mWindowIndex > 1)
        title += " " + std::to_string(mWindowIndex);
    std::string name = displayName ? CPPStringToUtf8(displayName) : std::string();
    if (!name.empty())
        title += " - " + name;
    unsigned char text[256];
    GetWindow()->SetName(CPUtf8ToPString(title, text));
}

// Layout --------------------------------------------------------------------------

void ORVMainWindow::VerticalSplitterMoved()
{
    // BuildPanes makes the panes one after the other, so a move of the divider reported meanwhile
    // can find some of them still null.
    if (!mDocumentsView || !mLeftBottomBar || !mRightBottomBar || !mMainSplit)
        return;
    // The documents column is as wide as the left view, so its width tells where the divider now
    // stands.
    const short width = mDocumentsView->GetWidth();
    mLeftBottomBar->ResizeTo(width, mLeftBottomBar->GetHeight(), true);
    short left = 0;
    short top = 0;
    mRightBottomBar->GetPosition(&left, &top);
    mRightBottomBar->MoveTo(width, top, true);
    // The right bar takes what the left one leaves: with a split 1000 wide and a column of 200 it
    // starts at 200 and is 800 wide.
    mRightBottomBar->ResizeTo(static_cast<short>(mMainSplit->GetWidth() - width), mRightBottomBar->GetHeight(), true);
}

void ORVMainWindow::SetLeftViewVisible(bool visible, bool animate)
{
    // Nothing is collapsed or animated when the view is already as asked.
    if (visible == GetLeftViewVisible())
        return;
    if (visible)
        mMainSplit->UncollapseSubView(kLeftPane, animate);
    else
        mMainSplit->CollapseSubView(kLeftPane, animate);
}

// Reads the state from the split itself, so no flag has to be kept in step. Before the split
// exists the answer is false.
bool ORVMainWindow::GetLeftViewVisible()
{
    return mMainSplit && !mMainSplit->IsSubViewCollapsed(kLeftPane);
}

// The split of the right pane belongs to the display, which makes and sizes its second view. With
// no display the request is dropped.
void ORVMainWindow::SplitDisplayView(bool split)
{
    if (mCurrentDisplay)
        mCurrentDisplay->ShowSubView(split);
}

bool ORVMainWindow::DisplayViewSplitted()
{
    return mCurrentDisplay && mCurrentDisplay->IsSubViewVisible();
}

// Context ---------------------------------------------------------------------------

void ORVMainWindow::SetContext()
{
    ORVUserDocumentInterface* current = ORVCurrentUserDocument();
    // A window opened after the last one closed takes up where that one stopped. The count is 1
    // because this window has already counted itself. When other windows are open, or another
    // group is current, the current group is shown from its start, and with no group the window
    // stays as it is.
    if (sMainWindowCount == 1 && sMainWindowUserPrefs && sMainWindowUserPrefs == current)
        SetContext(sMainWindowUserPrefs, sMainWindowDocumentID, sMainWindowDisplayID);
    else if (current)
        SetUserPreferences(current, true);
}

// Gives this window the group, document and display that another window is showing.
void ORVMainWindow::SetContext(ORVMainWindow& other)
{
    SetContext(other.mUserPrefs, other.mDocumentID, other.mDisplayID);
}

void ORVMainWindow::SetContext(ORVUserDocumentInterface* group, long documentID, long displayID)
{
    // The order matters: setting the group rebuilds the rows and selects the group's entry, the
    // document is then chosen among those rows, and the display is built for that document. A null
    // group keeps the one the window has.
    if (group)
        SetUserPreferences(group, true);
    SelectDocumentItem(static_cast<short>(documentID), false, true);
    SelectDisplay(static_cast<short>(displayID), false);
    mDocumentsView->SelectItemByID(documentID);
    mDisplayView->SelectItemByID(displayID);
}

// Rebuilds the documents column for a group, or empties it when given null. It also runs for the
// group already shown, after an account was added or removed, so everything it fills is first
// cleared. askUser is passed on to the lookup of each account's file.
void ORVMainWindow::SetUserPreferences(ORVUserDocumentInterface* group, bool askUser)
{
    if (group) {
        // Home has a column height of its own in the global preferences. It is saved now, before
        // the group's height replaces it on the split.
        if (mDocumentID == kHomeDocument && gGlobalPrefs)
            gGlobalPrefs->SetLeftSplitterHPosition(mLeftSplit->GetPosition(kFirstDivider));
        ORVModuleDisplayPrefs prefs;
        // A group with no such record leaves the divider where it is.
        if (group->GetModuleDisplayPrefs().ReadResource(kDocumentsColumnPrefs, &prefs))
            mLeftSplit->SetPosition(kFirstDivider, prefs.dividerPos);
    }
    RemoveDocumentItems();
    ListenToGroup(group);
    // Set before the loops below, since CompteOpened does nothing without a group.
    mUserPrefs = group;
    mGroupComptesCount = 0;
    mOtherComptesCount = 0;
    // With null the work stops here: document and display are left to the caller, which sees to
    // going home.
    if (!group)
        return;

    unsigned char name[256];
    mDocumentsView->AddSpace(0, 2, &mGroupSpace);
    mDocumentsView->AddGroup(0, CPHierarchicViewItem(kGroupDocument, group->GetName(name), 0, true), &mGroupHeading);
    // Accounts are numbered from 1 in the group. One whose file cannot be had is left out of the
    // column.
    for (short n = 1, count = group->GetNbOfComptes(); n <= count; ++n) {
        CPFileSpec file;
        if (!group->GetNthCompte(n, &file, askUser))
            continue;
        ORVMainWindowCompteInfos row;
        group->GetNthCompte(n, &row.compteID);
        // Numbered by the rows made and not by n, so a skipped account leaves no hole: if the
        // second of three is skipped, the third gets kFirstMember + 1. For this reason accounts
        // are later found by compteID and not by their row.
        row.documentID = static_cast<short>(kFirstMember + mGroupComptesCount);
        ++mGroupComptesCount;
        CPGetFileName(file, name, false);
        mDocumentsView->AddItem(mGroupHeading, CPHierarchicViewItem(row.documentID, name, kCompteIcon, true), &row.row);
        // Added only after AddItem has filled row.row, because the vector stores a copy.
        mComptes.push_back(row);
    }
    mDocumentsView->ExpandAllItems(mGroupHeading, true);
    // Accounts that were open before the rows existed are attached now: members to their row, the
    // rest under the heading for other accounts.
    for (short n = 1, count = mContainer.GetNbOfComptes(); n <= count; ++n)
        CompteOpened(*mContainer.GetNthCompte(n));
    // Forced, because kGroupDocument may already be the current id while the group behind it has
    // changed.
    SelectDocumentItem(kGroupDocument, true, true);
    long selected = 0;
    // Skipped when the column has the group's entry selected already.
    if (!mDocumentsView->GetSelectedItemID(&selected, nullptr) || selected != kGroupDocument)
        mDocumentsView->SelectItemByID(kGroupDocument);
}

// Moves the window's listening from one group to another, or stops it for null. The comparison
// keeps the window from being added again when the same group is set anew.
void ORVMainWindow::ListenToGroup(ORVUserDocumentInterface* group)
{
    CPBroadcaster* broadcaster = group ? group->GetUserBroadcaster() : nullptr;
    if (broadcaster == mGroupBroadcaster)
        return;
    if (mGroupBroadcaster)
        mGroupBroadcaster->RemoveListener(this);
    mGroupBroadcaster = broadcaster;
    if (mGroupBroadcaster)
        mGroupBroadcaster->AddListener(this, true);
}

// An account without a broadcaster is left alone, in both directions.
void ORVMainWindow::ListenToCompte(ORVCompteDocumentInterface& compte, bool listen)
{
    CPBroadcaster* broadcaster = compte.GetCompteBroadcaster();
    if (!broadcaster)
        return;
    if (listen)
        broadcaster->AddListener(this, true);
    else
        broadcaster->RemoveListener(this);
}

void ORVMainWindow::RemoveDocumentItems()
{
    // A reference of 0 means the entry is not in the column. GoHome and CompteOpened test for it
    // before they add a heading, so every reference must be put back to 0 here.
    for (long* ref : {&mGroupSpace, &mGroupHeading, &mOthersSpace, &mOthersHeading}) {
        if (*ref != 0)
            mDocumentsView->DeleteItem(*ref);
        *ref = 0;
    }
    mComptes.clear();
}

// Null when no maker is registered for the kind; SelectDocumentItem then leaves the document
// without an item. The maker is copied out of the registry before it is called, as for bars and
// displays.
std::unique_ptr<ORVMainWindowDocumentItem> ORVMainWindow::MakeDocumentItem(ORVDocumentItemKind kind)
{
    const ORVDocumentItemMaker* found = ORVMainWindowMakers().FindDocumentItemMaker(kind);
    if (!found || !*found)
        return nullptr;
    const ORVDocumentItemMaker make = *found;
    return std::unique_ptr<ORVMainWindowDocumentItem>(make(*this, *mDisplayView));
}

// Decides by the range of the id what a row does. False means the document could not be selected
// and the current one stays; true is also the answer for rows that only act, such as a recent
// group, or that do nothing. The caller therefore cannot conclude from true that mDocumentID has
// changed.
bool ORVMainWindow::SelectDocumentItem(short id, bool force, bool selectDisplay)
{
    const short previousID = mDocumentID;
    // Choosing the current document again does nothing unless forced. Reloading a group or a
    // reopened account needs the force, because the id is the same and only the object behind it
    // differs.
    if (id == mDocumentID && !force)
        return true;

    ORVCompteDocumentInterface* compte = nullptr;
    bool builds = true;
    if (id == kHomeDocument || id == kGroupDocument) {
        if (id == kGroupDocument && !mUserPrefs)
            return false;
    } else if (id == kRecentHeading) {
        // Choosing the heading of the recent groups changes nothing.
        return true;
    } else if (id == kOtherComptesHeading) {
        CPBeep();
        return true;
    } else if (id == kLastGroupDocument || id == kFirstSampleDocument || id == kSecondSampleDocument ||
               (id > kRecentGroups && id <= kLastRecentGroup)) {
        // Only starts the loading. The document changes later, when the container announces the
        // opened group and SetUserPreferences runs.
        LoadGroupOf(id);
        return true;
    } else if (id >= kFirstMember && id <= kLastMember) {
        if (!mUserPrefs)
            return false;
        ORVMainWindowCompteInfos row;
        if (!GetCompteInfos(id, &row)) {
            // No row with this id: the id itself then gives the position in the group, counted
            // from 1, so kFirstMember + 2 asks for the third account.
            mUserPrefs->GetNthCompte(static_cast<short>(id - kFirstMember + 1), &compte, false);
        } else if (row.compte) {
            compte = row.compte;
        } else {
            // The account is closed. Its position is looked up from its lasting id, since rows
            // skipped while the column was filled make row and position differ, and the account is
            // then opened.
            short position = 0;
            if (mUserPrefs->GetCompteIndex(row.compteID, &position))
                compte = mUserPrefs->OpenCompte(position, true, false);
        }
        // An account that cannot be opened leaves the window on the document it shows, with its
        // item untouched.
        if (!compte)
            return false;
    } else if (id >= kFirstOtherCompte && id <= kLastOtherCompte) {
        ORVMainWindowCompteInfos row;
        // These accounts are known to the window only while open: once closed, the row has no
        // account and cannot be selected.
        if (!GetCompteInfos(id, &row) || !row.compte)
            return false;
        compte = row.compte;
    } else {
        builds = false;
    }

    std::unique_ptr<ORVMainWindowDocumentItem> item;
    if (builds) {
        // Set before the item is made, as makers receive the window. For home and for the group it
        // becomes null, which also stops account displays from being built.
        mCompte = compte;
        if (id == kHomeDocument)
            item = std::make_unique<ORVMainWindowWelcomeItem>(*this, *mDisplayView);
        else
            item = MakeDocumentItem(compte ? ORVDocumentItemKind::kCompteItem : ORVDocumentItemKind::kGroupItem);
    }
    // The new item was made first, so a maker that throws leaves the old one installed.
    if (mDocumentItem) {
        UninstallDocumentItem();
        mDocumentItem.reset();
    }
    if (builds) {
        // Set before Install, which may select a display at once: BuildDisplay hands mDocumentID
        // to the display's maker.
        mDocumentID = id;
        mDocumentItem = std::move(item);
        if (mDocumentItem)
            mDocumentItem->Install(selectDisplay, previousID, mDisplayID);
    }
    return true;
}

// Finds the file behind a row of home: a recent group, the last group or a sample. False means no
// file is known.
bool ORVMainWindow::GetGroupFileOf(short id, CPFileSpec* file) const
{
    if (id > kRecentGroups) {
        // Ids count from 1 after kRecentGroups while the vector counts from 0: kRecentGroups + 1
        // is element 0.
        const auto n = static_cast<std::size_t>(id - kRecentGroups);
        if (n > mRecentGroups.size())
            return false;
        *file = mRecentGroups[n - 1];
        return true;
    }
    if (!gGlobalPrefs)
        return false;
    // The last group used, or, failing that, the one that was asked for.
    if (id == kLastGroupDocument)
        return gGlobalPrefs->GetLastUserFileSpec(file) || gGlobalPrefs->GetAskedUserFileSpec(file);
    // A sample's number is its distance from kLastGroupDocument, so the sample ids must keep their
    // place after that one.
    return gGlobalPrefs->GetSampleUserFileSpec(id - kLastGroupDocument, file);
}

void ORVMainWindow::LoadGroupOf(short id)
{
    // The group already open stays as it is, with its accounts, as opening
    // its file again does: it only comes to the front.
    CPFileSpec asked;
    CPFileSpec open;
    // The comma fills open with the current group's file before the two are compared; both steps
    // are skipped when no group is open or the row has no file.
    if (ORVUserDocumentInterface* current = ORVCurrentUserDocument();
        current && GetGroupFileOf(id, &asked) && (current->GetFileSpec(&open), CPEqualFileSpec(open, asked))) {
        current->BringToFront();
        return;
    }
    // The new group reaches the window through the container's broadcast.
    try {
        if (id > kRecentGroups) {
            const auto n = static_cast<std::size_t>(id - kRecentGroups);
            // A row that no longer matches the list is refused before any account is closed.
            if (n > mRecentGroups.size())
                return;
            // A copy, because closing and changing the group can bring the window home, and GoHome
            // clears and refills mRecentGroups.
            CPFileSpec file = mRecentGroups[n - 1];
            // The accounts of the old group close before the new group is opened.
            mContainer.CloseAllComptes();
            mContainer.ChangeUserPreferences(file, true, false);
        } else {
            mContainer.CloseAllComptes();
            if (id == kLastGroupDocument)
                mContainer.LoadLastUserPrefs();
            else
                mContainer.LoadSampleUserPrefs(id - kLastGroupDocument);
        }
    } catch (...) {
        // Reported here, so that a file that cannot be opened does not throw through the column
        // that was clicked.
        ORVReportContainerException(kErrorMessages, kAnErrorOccurred, true);
    }
}

// Callers test mDocumentItem first; the call below goes through it without a check.
void ORVMainWindow::UninstallDocumentItem()
{
    // The rows go by the code's doing: the selection moving off them is no
    // user's choice of a display (the one shown may already be gone).
    mDisplayView->ChangeWithoutSwitching([this] { mDocumentItem->Uninstall(); });
}

// Rebuilds the rows of the displays column for the same document and comes back to the same
// display. False when there is no item.
bool ORVMainWindow::ReloadDocumentItem()
{
    if (!mDocumentItem)
        return false;
    // Kept in a local because taking the rows out and putting them back may touch mDisplayID.
    const short displayID = mDisplayID;
    UninstallDocumentItem();
    // With false the item selects no display of its own; the next line does it, forced because the
    // id has not changed.
    mDocumentItem->Install(false, mDocumentID, displayID);
    SelectDisplay(displayID, true);
    return true;
}

// Notes a move to be made later by RunNextDocumentAndDisplay. There is room for one: a second call
// before it runs replaces the first. A zero id means that part is not to change, and select is
// passed on as the force flag.
void ORVMainWindow::SetNextDocumentAndDisplay(short documentID, short displayID, bool select)
{
    mContainerView->nextDocumentID = documentID;
    mContainerView->nextDisplayID = displayID;
    mContainerView->nextSelect = select;
}

void ORVMainWindow::RunNextDocumentAndDisplay()
{
    ORVMainWindowContainerView& view = *mContainerView;
    const bool select = view.nextSelect;
    // Each id is put back to 0 before its selection starts, so a run that comes in meanwhile does
    // not repeat it. The document goes first, since the display is built for the current document.
    if (const short documentID = std::exchange(view.nextDocumentID, short{0}); documentID != 0)
        SelectDocumentItem(documentID, select, true);
    if (const short displayID = std::exchange(view.nextDisplayID, short{0}); displayID != 0)
        SelectDisplay(displayID, select);
}

// Hands out a copy, which stays valid when a later selection rebuilds mComptes. On false the
// caller's row is left as it was.
bool ORVMainWindow::GetCompteInfos(short documentID, ORVMainWindowCompteInfos* out) const
{
    for (const ORVMainWindowCompteInfos& row : mComptes) {
        if (row.documentID == documentID) {
            *out = row;
            return true;
        }
    }
    return false;
}

// Turns the group's lasting account id into the id of its row in the documents column.
bool ORVMainWindow::FindCompteDocumentID(short compteID, short* documentID) const
{
    for (const ORVMainWindowCompteInfos& row : mComptes) {
        if (row.compteID == compteID) {
            *documentID = row.documentID;
            return true;
        }
    }
    return false;
}

void ORVMainWindow::CompteOpened(ORVCompteDocumentInterface& compte)
{
    // Without a group the account is neither listed nor listened to; SetUserPreferences catches up
    // when a group comes.
    if (!mUserPrefs)
        return;
    short compteID = 0;
    // A member already has its row and only receives the pointer, which is what later marks it as
    // open.
    if (mUserPrefs->GetCompteID(compte, &compteID)) {
        for (ORVMainWindowCompteInfos& row : mComptes) {
            if (row.compteID == compteID) {
                row.compte = &compte;
                break;
            }
        }
    } else if (mListOtherComptes) {
        // An account from outside the group. The flag is off while the group closes its accounts
        // or replaces a file, when an account could pass for a stranger for a moment.
        if (mOthersHeading == 0) {
            mDocumentsView->AddSpace(0, 2, &mOthersSpace);
            mDocumentsView->AddGroup(0, ColumnEntry(kOtherComptesHeading, "Autres comptes", 0, false),
                                     &mOthersHeading);
        }
        // The heading appears with the first such account, which gets kFirstOtherCompte itself (-
        // 1 + 1). The count is not lowered when one closes, so an id is not given twice until the
        // group is set again.
        ++mOtherComptesCount;
        ORVMainWindowCompteInfos row;
        row.compte = &compte;
        row.documentID = static_cast<short>(kFirstOtherCompte - 1 + mOtherComptesCount);
        unsigned char name[256];
        compte.GetName(name);
        mDocumentsView->AddItem(mOthersHeading, CPHierarchicViewItem(row.documentID, name, kCompteIcon, true),
                                &row.row);
        mComptes.push_back(row);
        mDocumentsView->ExpandAllItems(mOthersHeading, true);
    }
    ListenToCompte(compte, true);
}

void ORVMainWindow::CompteClosed(ORVCompteDocumentInterface& compte)
{
    // The account shown closes: the window leaves it for its group's list
    // of accounts (the group's other displays may open the accounts that
    // are closing), or home. Its displays that left the screen go while
    // the account is still there.
    bool leftDisplays = false;
    if (mCompte == &compte && mDocumentID >= kFirstMember) {
        // Its item forgets it first, and so saves nothing into it as it goes.
        if (mDocumentItem)
            mDocumentItem->ListenTo(nullptr, kORVContainerMessage, kORVCompteClosed, &compte);
        if (mUserPrefs) {
            // With its last argument false the item does not pick a display, so the next call goes
            // directly to the list of accounts and no other display is built in between.
            SelectDocumentItem(kGroupDocument, false, false);
            SelectDisplay(kGroupComptesDisplay, false);
            mDocumentsView->SelectItemByID(kGroupDocument);
            mDisplayView->SelectItemByID(kGroupComptesDisplay);
        } else {
            GoHome();
        }
        leftDisplays = true;
    }
    for (const ORVMainWindowCompteInfos& row : mComptes)
        if (row.compte == &compte)
            for (const LeftDisplay& left : mLeftDisplays)
                leftDisplays = leftDisplays || (left.display && left.display->GetDocumentID() == row.documentID);
    // One call lets go of every parked display, not only those of this account, unless a display's
    // command is still running.
    if (leftDisplays)
        DeleteLeftDisplays();
    ListenToCompte(compte, false);
    // States are filed under the account's address. Left behind, they could be taken for those of
    // another account opened later at the same address.
    RemoveDisplayStates(reinterpret_cast<long>(&compte));
    for (ORVMainWindowCompteInfos& row : mComptes) {
        if (row.compte == &compte) {
            // The row stays with a null account, so choosing it again opens the file.
            row.compte = nullptr;
            break;
        }
    }
    // The window keeps no account that is gone.
    if (mCompte == &compte)
        mCompte = nullptr;
}

void ORVMainWindow::CompteBroughtToFront(ORVCompteDocumentInterface& compte)
{
    for (const ORVMainWindowCompteInfos& row : mComptes) {
        if (row.compte == &compte) {
            // The id is copied first and the loop left right after: selecting can change mComptes,
            // and row would then refer to an element that is gone.
            const short documentID = row.documentID;
            SelectDocumentItem(documentID, false, true);
            mDocumentsView->SelectItemByID(documentID);
            return;
        }
    }
}

// Fills text, a Pascal string buffer, with a fixed sentence or with the path of the file behind
// the row. False means there is nothing to show.
bool ORVMainWindow::GetDocumentItemHelp(short documentID, unsigned char* text)
{
    const char* fixed = nullptr;
    switch (documentID) {
    case kHomeDocument: fixed = "Page d'accueil du logiciel"; break;
    case kRecentHeading: fixed = "Liste des groupes de comptes récents"; break;
    case kLastGroupDocument: fixed = "Ouvre le dernier groupe de comptes utilisé"; break;
    case kFirstSampleDocument:
    case kSecondSampleDocument: fixed = "Ouvre le groupe de comptes d'exemple"; break;
    default: break;
    }
    if (fixed) {
        CPUtf8ToPString(fixed, text);
        return true;
    }
    // The "Autres comptes" heading has no help; selecting it beeps, resting
    // on it does not.
    CPFileSpec file;
    ORVMainWindowCompteInfos row;
    if (documentID > kRecentGroups && documentID <= kLastRecentGroup) {
        const auto n = static_cast<std::size_t>(documentID - kRecentGroups);
        if (n > mRecentGroups.size())
            return false;
        file = mRecentGroups[n - 1];
    } else if (documentID >= kFirstMember && documentID <= kLastMember) {
        short position = 0;
        if (!mUserPrefs || !GetCompteInfos(documentID, &row))
            return false;
        // An open account knows its file. For a closed one the group is asked, with false so that
        // merely resting on a row puts no question to the user.
        if (row.compte)
            row.compte->GetFileSpec(&file);
        else if (!mUserPrefs->GetCompteIndex(row.compteID, &position) ||
                 !mUserPrefs->GetNthCompte(position, &file, false))
            return false;
    } else if (documentID >= kFirstOtherCompte && documentID <= kLastOtherCompte) {
        if (!GetCompteInfos(documentID, &row) || !row.compte)
            return false;
        row.compte->GetFileSpec(&file);
    } else {
        return false;
    }
    CPFileSpecToString(file, text, false);
    return true;
}

// The message bar --------------------------------------------------------------------

void ORVMainWindow::ShowMessage(short messageID, const unsigned char* text, const unsigned char* buttonTitle,
                                CPCommandHandler* target, unsigned long command)
{
    // The bar is made for the first message and reused for those that follow. Room is made only
    // then, or each new message would push the display further down.
    if (!mMessageBar) {
        mMessageBar = std::make_unique<ORVMainWindowMessageView>(*this, GetWindow(), mRightContainer.get(), 1, 0, 0,
                                                                 -1, ORVMainWindowMessageView::kHeight, kFollowWidth);
        MakeRoomForMessage(true);
    }
    mMessageID = messageID;
    mMessageBar->SetMessage(text, buttonTitle, target, command);
}

void ORVMainWindow::HideMessage()
{
    mMessageID = 0;
    if (!mMessageBar)
        return;
    mMessageBar->DetachFromParent();
    // The bar is parked and not deleted, since its own button may have led here.
    // DeleteLeftDisplays frees it later. The move leaves mMessageBar null, which is how the rest
    // of the code knows that no message is shown.
    mHiddenBars.push_back(std::move(mMessageBar));
    MakeRoomForMessage(false);
}

void ORVMainWindow::MakeRoomForMessage(bool room)
{
    if (!mDisplayContainer)
        return;
    // What is added to the top is taken from the height, so the lower edge stays put. With a bar
    // 30 high, a container at 0 and 600 high goes to 30 and 570, and back when the bar goes.
    // Containers made while the bar is shown start below it already, in BuildDisplay.
    const long shift = room ? ORVMainWindowMessageView::kHeight : -ORVMainWindowMessageView::kHeight;
    short left = 0;
    short top = 0;
    mDisplayContainer->GetPosition(&left, &top);
    mDisplayContainer->MoveTo(left, static_cast<short>(top + shift), true);
    mDisplayContainer->ResizeTo(mDisplayContainer->GetWidth(),
                                static_cast<short>(mDisplayContainer->GetHeight() - shift), true);
}

// Hand-overs ----------------------------------------------------------------------

void ORVMainWindow::SetJustificationTVAInfos(const ORVTVAReportInfos& infos)
{
    mTVAInfos.Set(infos);
}

bool ORVMainWindow::GetJustificationTVAInfos(ORVTVAReportInfos* out)
{
    return mTVAInfos.Take(out);
}

void ORVMainWindow::SetCurrentID(short id)
{
    mCurrentID.Set(id);
}

bool ORVMainWindow::GetCurrentID(short* out)
{
    return mCurrentID.Take(out);
}

void ORVMainWindow::SetFacturesDetail(EtatFacture etat, bool flag1, bool flag2, bool flag3, short id1, short id2,
                                      bool flag4, unsigned short value1, unsigned short value2,
                                      unsigned short value3, unsigned short value4)
{
    // The values fill FacturesDetail in the order of its fields, so the two orders must be changed
    // together.
    mFacturesDetail.Set({etat, flag1, flag2, flag3, id1, id2, flag4, value1, value2, value3, value4});
}

bool ORVMainWindow::GetFacturesDetail(EtatFacture* etat, bool* flag1, bool* flag2, bool* flag3, short* id1,
                                      short* id2, bool* flag4, unsigned short* value1, unsigned short* value2,
                                      unsigned short* value3, unsigned short* value4)
{
    FacturesDetail detail{};
    // On false none of the caller's variables has been written.
    if (!mFacturesDetail.Take(&detail))
        return false;
    *etat = detail.etat;
    *flag1 = detail.flag1;
    *flag2 = detail.flag2;
    *flag3 = detail.flag3;
    *id1 = detail.id1;
    *id2 = detail.id2;
    *flag4 = detail.flag4;
    *value1 = detail.value1;
    *value2 = detail.value2;
    *value3 = detail.value3;
    *value4 = detail.value4;
    return true;
}

// Recent groups ------------------------------------------------------------------

void ORVMainWindow::ShowRecentUserPrefs(unsigned int n)
{
    // Rows count from 1. Zero and numbers past the list do nothing.
    if (n >= 1 && n <= mRecentGroups.size())
        CPShowFile(mRecentGroups[n - 1]);
}

void ORVMainWindow::RemoveRecentUserPrefs(unsigned int n)
{
    // A copy of the list as it stands, to be given back without the n-th file. From A, B, C with n
    // = 2, C is added and then A, and the list reads A, C. An n outside the list removes nothing.
    const CPFileSpecArray kept = mRecentGroups;
    mContainer.ClearRecentUserPrefs();
    // The container puts each file it is given first: the files go back
    // from the last, so that the list keeps its order.
    for (std::size_t i = kept.size(); i > 0; --i) {
        if (i != n) {
            CPFileSpec file = kept[i - 1];
            mContainer.AddRecentUserPrefs(file);
        }
    }
    // Going home reads the list again and rebuilds its rows.
    GoHome();
}

void ORVMainWindow::ClearRecentUserPrefs()
{
    mContainer.ClearRecentUserPrefs();
    GoHome();
}

// The navigation history -----------------------------------------------------------

void ORVMainWindow::GetState(ORVMainWindowHistoric* out) const
{
    // Records where the window is. SetState goes by the two ids alone and does not follow the
    // group and account pointers kept beside them.
    out->documentID = mDocumentID;
    out->displayID = mDisplayID;
    out->group = mUserPrefs;
    out->compte = mCompte;
}

void ORVMainWindow::SetState(const ORVMainWindowHistoric& entry)
{
    if (entry.documentID == kHomeDocument) {
        GoHome();
    } else {
        // A document that can no longer be selected, such as an account of a group now closed,
        // leaves the window where it is, without trying the display.
        if (!SelectDocumentItem(entry.documentID, false, true))
            return;
        mDocumentsView->SelectItemByID(entry.documentID);
    }
    // After the document, because the display is built for whatever document is current.
    SelectDisplay(entry.displayID, false);
    mDisplayView->SelectItemByID(entry.displayID);
}

void ORVMainWindow::AddHistoric()
{
    // Going back or forward selects displays too, and those must not become new entries.
    if (mRestoringHistoric)
        return;
    ORVMainWindowHistoric entry;
    GetState(&entry);
    // A new step cuts off what lay ahead. At position 2 of 5, entries 5, 4 and 3 are deleted from
    // the end and the new one becomes the third. mHistoricPosition is passed to AddItem to receive
    // that place.
    while (mHistoric.GetNumItems() > mHistoricPosition)
        mHistoric.DeleteItem(mHistoric.GetNumItems());
    mHistoric.AddItem(entry, &mHistoricPosition);
    UpdateHistoricControls();
}

// Entries count from 1; index 0 stands for home, the place before the first one. An index past the
// end only refreshes the buttons.
void ORVMainWindow::RestoreHistoric(unsigned int index)
{
    if (mRestoringHistoric)
        return;
    if (index == 0) {
        GoHome();
    } else if (index <= mHistoric.GetNumItems()) {
        // Copied out of the list, so the entry stays whole while the displays change.
        ORVMainWindowHistoric entry;
        mHistoric.GetArrayItem(index, &entry);
        RestoreHistoric(entry);
        mHistoricPosition = index;
    }
    UpdateHistoricControls();
}

void ORVMainWindow::RestoreHistoric(const ORVMainWindowHistoric& entry)
{
    if (mRestoringHistoric)
        return;
    mRestoringHistoric = true;
    // Clears the flag however SetState ends, by return or by exception. Left set, it would stop
    // the history for good.
    struct ClearGuard {
        bool& flag;
        ~ClearGuard() { flag = false; }
    } clearGuard{mRestoringHistoric};
    SetState(entry);
}

void ORVMainWindow::GoBackward()
{
    // From position 1 this asks for index 0, which is home.
    if (mHistoricPosition != 0)
        RestoreHistoric(mHistoricPosition - 1);
    UpdateHistoricControls();
}

void ORVMainWindow::GoForward()
{
    if (mHistoricPosition < mHistoric.GetNumItems())
        RestoreHistoric(mHistoricPosition + 1);
    UpdateHistoricControls();
}

void ORVMainWindow::UpdateHistoricControls()
{
    CPWindow& window = *GetWindow();
    // At position 1 of 3 only forward is enabled, at 2 of 3 both, at 3 of 3 only back.
    window.EnableSegmentedControlSegment(kHistoryControl, 1, mHistoricPosition > 1);
    window.EnableSegmentedControlSegment(kHistoryControl, 2, mHistoricPosition < mHistoric.GetNumItems());
}

void ORVMainWindow::GoHome()
{
    // A layout that cannot be written is no reason to stay: the window goes
    // home all the same, and the failure is told where the action started
    // (a closing group tells its own).
    if (mUserPrefs)
        CPKeepingFailures([this] { StoreDocumentsColumnHeight(*mUserPrefs, *mLeftSplit); });
    // The old rows go, and with them mComptes, before the recent groups are listed. The group
    // itself stays open and mUserPrefs is kept.
    RemoveDocumentItems();
    mRecentGroups.clear();
    mContainer.GetRecentUserPrefs(mRecentGroups);
    CPFileSpec lastGroup;
    // The row of the last group is a stand-by: it appears only when the list of recent groups is
    // empty.
    const bool hasLast = mRecentGroups.empty() && gGlobalPrefs && gGlobalPrefs->GetLastUserFileSpec(&lastGroup);
    if (!mRecentGroups.empty() || hasLast) {
        if (mGroupHeading == 0) {
            mDocumentsView->AddSpace(0, 2, &mGroupSpace);
            mDocumentsView->AddGroup(0, ColumnEntry(kRecentHeading, "Groupes de comptes récents", 0, false),
                                     &mGroupHeading);
        }
        unsigned char name[256];
        if (hasLast) {
            CPGetFileName(lastGroup, name, true);
            mDocumentsView->AddItem(mGroupHeading, CPHierarchicViewItem(kLastGroupDocument, name, kGroupIcon, true),
                                    nullptr);
        }
        // The column numbers 99 recent groups at most.
        for (std::size_t i = 0; i < mRecentGroups.size() && i < kLastRecentGroup - kRecentGroups; ++i) {
            CPGetFileName(mRecentGroups[i], name, true);
            // The first file gets kRecentGroups + 1, which GetGroupFileOf and LoadGroupOf turn
            // back into element 0.
            const auto id = static_cast<short>(kRecentGroups + 1 + i);
            mDocumentsView->AddItem(mGroupHeading, CPHierarchicViewItem(id, name, kGroupIcon, true), nullptr);
        }
    }
    // Home's own height comes back only after the group's was stored at the top, or the group
    // would be given home's.
    if (gGlobalPrefs)
        mLeftSplit->SetPosition(kFirstDivider, gGlobalPrefs->GetLeftSplitterHPosition());
    if (mGroupHeading != 0)
        mDocumentsView->ExpandItem(mGroupHeading, true);
    // Not forced, so a window already at home keeps its item and its display while its rows are
    // refreshed.
    SelectDocumentItem(kHomeDocument, false, true);
    SelectDisplay(kHomeDisplay, false);
    UpdateHistoricControls();
}

void ORVMainWindow::GoAssistance()
{
    // The support display belongs to neither a group nor an account, so the window first leaves
    // both.
    GoHome();
    SelectDocumentItem(kHomeDocument, false, true);
    SelectDisplay(kSupportDisplay, false);
}

// Display selection -----------------------------------------------------------

void ORVMainWindow::SelectDisplay(short displayID, bool force)
{
    // A selection asked for while another is under way is dropped. Expanding folders and marking
    // rows, which happen further down, may come back here, and a second switch inside the first
    // would find the panes half moved.
    if (mSelectingDisplay)
        return;
    mSelectingDisplay = true;
    struct ClearGuard {
        bool& guard;
        ~ClearGuard() { guard = false; }
    } clearGuard{mSelectingDisplay};
    // A forced call rebuilds the display already shown, as ReloadDocumentItem needs.
    if (displayID == mDisplayID && !force)
        return;

    Selection selection{displayID, nullptr};
    try {
        // The new display is built completely while the old one is still on screen, so a maker
        // that fails costs nothing: what was built is discarded and the window stays as it was.
        BuildDisplay(selection);
    } catch (...) {
        selection.Discard();
        ORVReportContainerException(kErrorMessages, kAnErrorOccurred, true);
        return;
    }

    // What a display throws while it is left or entered loses its state or
    // its menus, never the switch: the window shows the new display, and the
    // failure is told where the action started (a closing tells its own).
    if (mCurrentDisplay) {
        CPKeepingFailures([this] {
            ORVMainWindowDisplay& old = *mCurrentDisplay;
            // Read before the display is touched: together these three values are the key its
            // state is filed under.
            const short documentID = old.GetDocumentID();
            const short oldDisplayID = old.GetDisplayID();
            const long stateRef = old.GetStateRef();
            // The old menus go before the new display installs its own. The other way round,
            // removing them could take away the new ones.
            old.UninstallMenus();
            SaveDisplayState(old, documentID, oldDisplayID, stateRef);
        });
    }
    if (ORVMainWindowDisplay* display = selection.display.get()) {
        CPKeepingFailures([this, display] {
            const short documentID = display->GetDocumentID();
            const short newDisplayID = display->GetDisplayID();
            const long stateRef = display->GetStateRef();
            display->SetDisplayInited();
            // The old state has just been saved, so a display built again for the same subject
            // finds its own state here and comes back as it was. With none saved it starts from
            // its defaults.
            if (ORVDisplayState* state = FindDisplaySate(documentID, newDisplayID, stateRef))
                display->SetState(*state);
            else
                display->DefaultState();
            display->InstallMenus();
        });
    }

    // The new display takes up its state and menus before it is brought on screen.
    SwapPanes(selection);
    // With no display the title stays as it was.
    if (mCurrentDisplay) {
        unsigned char name[256] = {0};
        mCurrentDisplay->GetName(name);
        SetTitle(name);
    }
    // Set even when no display was built, so the rows, the history and the test for the same id
    // all agree with what was chosen. It must come before AddHistoric, which records it.
    mDisplayID = displayID;
    MarkDisplayEntry(displayID);
    UpdateToolbarControls();
    AddHistoric();

    if (!mCurrentDisplay) {
        if (displayID == kAboutDisplay)
            TellAbout();
        else if (displayID == kSupportDisplay)
            TellSupportInformation();
    }
}

// Says what a display needs: kHome for a listed display that needs neither group nor account,
// kNothing for an id the table does not hold.
ORVMainWindow::DisplaySubject ORVMainWindow::SubjectOf(short displayID)
{
    const DisplayRow* row = FindDisplayRow(displayID);
    if (!row)
        return DisplaySubject::kNothing;
    switch (row->subject) {
        case Subject::kGroup: return DisplaySubject::kGroup;
        case Subject::kCompte: return DisplaySubject::kCompte;
        case Subject::kNone: break;
    }
    return DisplaySubject::kHome;
}

// Zero when the display goes under no segment bar or is unknown.
short ORVMainWindow::SegmentFamilyOf(short displayID)
{
    const DisplayRow* row = FindDisplayRow(displayID);
    return row ? row->family : 0;
}

// Fills selection with the bar, the container and the display, and leaves the window's current
// panes alone. It may still expand a folder, select the group's entry and open accounts, and those
// effects remain if a maker then throws.
void ORVMainWindow::BuildDisplay(Selection& selection)
{
    const short displayID = selection.displayID;
    const DisplayRow* row = FindDisplayRow(displayID);
    ORVMainWindowRegistry& makers = ORVMainWindowMakers();
    short filterSet = 0;
    bool buildable = row != nullptr;
    if (row) {
        // Without its group or account the display is not made, but its folder is still expanded
        // and the group's entry still selected.
        if ((row->subject == Subject::kGroup && !mUserPrefs) || (row->subject == Subject::kCompte && !mCompte))
            buildable = false;
        if (row->folder != 0)
            ExpandDisplay(row->folder);
        // The accounts are opened before the display is made, so that it finds them. Every row
        // with a module kind is a group row, so buildable guarantees a group here.
        if (buildable && row->moduleKind != 0)
            mUserPrefs->OpenAllComptes(row->moduleKind, true);
        if (row->selectsGroup)
            mDocumentsView->SelectItemByID(kGroupDocument);
        if (buildable && row->filterBase != 0) {
            CPResourceSet& sets = row->subject == Subject::kGroup ? mUserPrefs->GetFiltersSets()
                                                                   : mCompte->GetFiltersSets();
            // For 1303 in the row based at 1301 this is 2, the second set. The base id itself
            // gives 0, hence no set.
            filterSet = NthFilterSet(sets, static_cast<short>(displayID - row->filterBase));
        }
        if (buildable && row->family != 0) {
            // Moving within a family, say from 3030 to 3032, keeps the bar and changes only its
            // content.
            if (mSegmentBar && mSegmentBar->GetMainDisplayID() == row->family) {
                selection.keepsBar = true;
            } else if (const ORVSegmentBarMaker* found = makers.FindSegmentBarMaker(row->family)) {
                // A copy: a maker may register others while it runs.
                const ORVSegmentBarMaker makeBar = *found;
                // With no maker for the family, newBar stays null and the display goes straight
                // into the right container.
                selection.newBar.reset(
                    makeBar({*this, displayID, GetWindow(), mRightContainer.get(), kDisplayPane, 0, 0, -1, -1, kFollowBoth}));
            }
        }
    }

    // Asked once the choice of bar is settled: the container must be born inside that bar's
    // content view, or inside the right container when there is none.
    ORVMainWindowSegmentTopView* bar = selection.Bar(*this);
    CPPane* parent = bar ? static_cast<CPPane*>(bar->GetContentView()) : mRightContainer.get();
    // Below the message bar while one is shown.
    const long top = mMessageBar ? ORVMainWindowMessageView::kHeight : 0;
    selection.container =
        std::make_unique<CPContainerView>(GetWindow(), parent, kDisplayPane, 0, top, -1, -1, kFollowBoth);

    // The empty container is kept all the same: it replaces the old display, so an unknown or
    // unavailable id shows an empty pane. The same happens when no maker is registered.
    if (!buildable)
        return;
    if (const ORVDisplayMaker* found = makers.FindDisplayMaker(displayID)) {
        const ORVDisplayMaker make = *found;
        // The maker's result is owned by selection from here, so Discard deletes it if the switch
        // is given up.
        selection.display.reset(
            make({*this, mDocumentID, displayID, selection.container.get(), mUserPrefs, mCompte, filterSet}));
    }
}

// Replaces the state saved for this document, display and subject, so that there is one at most.
// The lists of operation changes recorded on the earlier state are carried over to the new one.
void ORVMainWindow::SaveDisplayState(ORVMainWindowDisplay& display, short documentID, short displayID,
                                     long stateRef)
{
    std::unique_ptr<ORVMainWindowOpChanges> added;
    std::unique_ptr<ORVMainWindowOpChanges> modified;
    std::unique_ptr<ORVMainWindowOpChanges> deleted;
    unsigned int index = 0;
    if (ORVDisplayState* earlier = FindDisplaySate(documentID, displayID, stateRef, &index)) {
        // Moved out before the earlier state is deleted, as it owns the lists.
        added = std::move(earlier->addedOperations);
        modified = std::move(earlier->modifiedOperations);
        deleted = std::move(earlier->deletedOperations);
        mDisplayStates.RemoveObject(index);
        delete earlier;
    }
    // A display that gives no state leaves none: the earlier one is already gone, and its lists
    // end with this call.
    std::unique_ptr<ORVDisplayState> state(display.GetState());
    if (!state)
        return;
    state->documentID = documentID;
    state->displayID = displayID;
    state->stateRef = stateRef;
    if (added)
        state->addedOperations = std::move(added);
    if (modified)
        state->modifiedOperations = std::move(modified);
    if (deleted)
        state->deletedOperations = std::move(deleted);
    // The list takes the plain pointer; the destructor, RemoveDisplayStates and the next save of
    // the same display are what delete it.
    mDisplayStates.AddObject(state.release());
}

void ORVMainWindow::SwapPanes(Selection& selection)
{
    // Kept as a plain pointer, because newBar is moved into the window further down.
    ORVMainWindowSegmentTopView* newBar = selection.Bar(*this);
    LeftDisplay left;
    if (!mCurrentDisplay) {
        // Nothing on screen to move from.
        Detach(mDisplayContainer);
        left.container = std::move(mDisplayContainer);
        if (!selection.keepsBar) {
            Detach(mSegmentBar);
            left.bar = std::move(mSegmentBar);
        }
    } else {
        if (newBar && selection.keepsBar) {
            // Same bar before and after: only its content changes and the bar itself does not
            // move.
            newBar->GetContentView()->Transition(mDisplayContainer.get(), selection.container.get());
        } else {
            // Otherwise whole panes trade places, each side being its bar if it has one and its
            // bare container if not.
            CPPane* from = mSegmentBar ? static_cast<CPPane*>(mSegmentBar.get()) : mDisplayContainer.get();
            CPPane* to = newBar ? static_cast<CPPane*>(newBar) : selection.container.get();
            mRightContainer->Transition(from, to);
        }
        // Its menus went before the new display put up its own: taking
        // them out again here would undo the new display's.
        ORVMainWindowDisplay* old = mCurrentDisplay;
        // Cleared before the display is ended, so that code reached from its ending finds no
        // current display and sends nothing to one that is leaving. The local record owns it from
        // the next line on.
        mCurrentDisplay = nullptr;
        left.display.reset(old);
        // A display's failure never stops the switch: what its ending could
        // not write is kept and told once the command ends.
        CPKeepingFailures([old] { old->EndModules(); });
        // Detached only after the transition, which needs the old pane still in place.
        Detach(mDisplayContainer);
        left.container = std::move(mDisplayContainer);
        if (!selection.keepsBar) {
            Detach(mSegmentBar);
            left.bar = std::move(mSegmentBar);
        }
    }
    // For a display without a family newBar is null, which leaves the window without a bar.
    if (!selection.keepsBar)
        mSegmentBar = std::move(selection.newBar);
    mDisplayContainer = std::move(selection.container);
    // mCurrentDisplay is a plain pointer that owns: whoever clears it must delete the display or
    // hand it on.
    mCurrentDisplay = selection.display.release();
    // Parked and not deleted, because the command that led here may be one of the old display's
    // own.
    Leave(std::move(left));
}

// The first switch after a deletion may have nothing to park; an empty record is not kept.
void ORVMainWindow::Leave(LeftDisplay left)
{
    if (left.display || left.container || left.bar)
        mLeftDisplays.push_back(std::move(left));
}

void ORVMainWindow::DeleteLeftDisplays()
{
    // A display is inside its own DoCommand, perhaps waiting in a dialog, and may be among those
    // parked. All of them wait for a later call.
    if (mDisplayCommands > 0)
        return;
    mHiddenBars.clear();
    // Each round works on a list of its own, so a deletion that parks something else does not
    // disturb the loop; the next round takes it.
    while (!mLeftDisplays.empty()) {
        std::vector<LeftDisplay> left = std::move(mLeftDisplays);
        // A vector that was moved from is valid but its content is not specified, so it is emptied
        // explicitly.
        mLeftDisplays.clear();
        // Each display before its container, the container before its bar.
        for (LeftDisplay& gone : left) {
            gone.display.reset();
            gone.container.reset();
            gone.bar.reset();
        }
    }
}

// Deletes the displays that depend on this group, found by the group's address in their state
// reference. The one on screen is first sent among the parked ones by going home.
void ORVMainWindow::DeleteDisplaysOf(const ORVUserDocumentInterface& group)
{
    const long ref = reinterpret_cast<long>(&group);
    if (mCurrentDisplay && mCurrentDisplay->GetStateRef() == ref)
        GoHome();
    // A display whose command is still on the call stack is left parked, since deleting it would
    // destroy the object the command returns to.
    const auto running = [this](const ORVMainWindowDisplay* display) {
        return std::find(mRunningDisplays.begin(), mRunningDisplays.end(), display) != mRunningDisplays.end();
    };
    // Taken out of mLeftDisplays before any is ended or deleted, as both can call back into the
    // window and change that list.
    std::vector<LeftDisplay> gone;
    for (auto it = mLeftDisplays.begin(); it != mLeftDisplays.end();) {
        ORVMainWindowDisplay* display = it->display.get();
        if (display && display->GetStateRef() == ref && !running(display)) {
            gone.push_back(std::move(*it));
            it = mLeftDisplays.erase(it);
        } else {
            ++it;
        }
    }
    // Each ends first (it keeps its settings in the group), then goes
    // before its container, the container before its bar. A group let go
    // unsaved is written no more.
    if (!mContainer.IsLettingGo())
        for (LeftDisplay& left : gone)
            CPKeepingFailures([&left] { left.display->EndModules(); });
    // A second loop, so that all of them have ended before the first is deleted.
    for (LeftDisplay& left : gone) {
        left.display.reset();
        left.container.reset();
        left.bar.reset();
    }
}

// Tells whether a display has left the screen but has not been deleted yet.
bool ORVMainWindow::HoldsLeftDisplay(const ORVMainWindowDisplay& display) const
{
    for (const LeftDisplay& left : mLeftDisplays)
        if (left.display.get() == &display)
            return true;
    return false;
}

// A display calls this as it is deleted, so that the window keeps no pointer to it. The pointer is
// released and not reset: a reset would delete the display a second time.
void ORVMainWindow::RemoveDisplay(ORVMainWindowDisplay& display)
{
    // A display that left the screen and is deleted by its document before
    // the window deletes it: the window lets go of it.
    for (LeftDisplay& left : mLeftDisplays)
        if (left.display.get() == &display)
            static_cast<void>(left.display.release());
    if (mCurrentDisplay != &display)
        return;
    display.UninstallMenus();
    mCurrentDisplay = nullptr;
}

void ORVMainWindow::MarkDisplayEntry(short displayID)
{
    // Displays of a family share one entry in the column, that of the main display. For 3032 the
    // column marks 3030 while the bar marks 3032 itself. A display with no entry at all clears the
    // selection.
    if (mSegmentBar && mDisplayView->FindItemByID(mSegmentBar->GetMainDisplayID(), nullptr, nullptr))
        mDisplayView->SelectItemByID(mSegmentBar->GetMainDisplayID());
    else if (mDisplayView->FindItemByID(displayID, nullptr, nullptr))
        mDisplayView->SelectItemByID(displayID);
    else
        mDisplayView->ClearSelection();
    if (mSegmentBar)
        mSegmentBar->SelectDisplay(displayID);
}

void ORVMainWindow::UpdateToolbarControls()
{
    CPWindow& window = *GetWindow();
    window.EnableSegmentedControl(kLeftViewControl, true);
    window.SelectSegmentedControlSegment(kLeftViewControl, GetLeftViewVisible() ? 1 : 2);
    window.EnableSegmentedControlSegment(kLeftViewControl, 1, true);
    window.EnableSegmentedControlSegment(kLeftViewControl, 2, true);
    // Only a display that has a second view enables the control; otherwise segment 1 is selected
    // and both segments are disabled.
    const bool subView = mCurrentDisplay && mCurrentDisplay->HasSubView();
    window.EnableSegmentedControl(kSubViewControl, subView);
    window.SelectSegmentedControlSegment(kSubViewControl, DisplayViewSplitted() ? 2 : 1);
    window.EnableSegmentedControlSegment(kSubViewControl, 1, subView);
    window.EnableSegmentedControlSegment(kSubViewControl, 2, subView);
}

void ORVMainWindow::RefreshSubDisplayList(short familyID, short displayID)
{
    if (mDocumentItem)
        mDocumentItem->RefreshSubDisplayList(familyID, displayID);
}

void ORVMainWindow::ExpandDisplay(short folderID)
{
    long ref = 0;
    // A folder that is not in the column, as happens when another document's item filled it, is
    // passed over.
    if (mDisplayView->FindItemByID(folderID, &ref, nullptr))
        mDisplayView->ExpandItem(ref, true);
}

// Saved display states ----------------------------------------------------------

ORVDisplayState* ORVMainWindow::FindDisplaySate(short documentID, short displayID, long stateRef,
                                                unsigned int* index)
{
    // All three values must match. The index counts from 1 and is written only when a state is
    // found, ready for RemoveObject.
    for (unsigned int n = 1; n <= mDisplayStates.GetNumItems(); ++n) {
        ORVDisplayState* state = mDisplayStates.GetObject(n);
        if (state->documentID == documentID && state->displayID == displayID && state->stateRef == stateRef) {
            if (index)
                *index = n;
            return state;
        }
    }
    return nullptr;
}

void ORVMainWindow::RemoveDisplayStates(long stateRef)
{
    // After a removal the following states move down, so n advances only when nothing was removed:
    // with the second of three gone, the old third is looked at next as number 2.
    unsigned int n = 1;
    while (n <= mDisplayStates.GetNumItems()) {
        ORVDisplayState* state = mDisplayStates.GetObject(n);
        if (state->stateRef == stateRef) {
            mDisplayStates.RemoveObject(n);
            delete state;
        } else {
            ++n;
        }
    }
}

// Commands and front -------------------------------------------------------------

bool ORVMainWindow::AtHome() const
{
    // Both must be home: the support display shown over the home document does not count.
    return mDocumentID == kHomeDocument && mDisplayID == kHomeDisplay;
}

// Asks in the same order as DoCommand: the window's own commands, then the display, then the
// container. The answer is true when someone knows the command, whether or not it is enabled.
bool ORVMainWindow::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    const bool subView = mCurrentDisplay && mCurrentDisplay->HasSubView();
    switch (command) {
    case kCPCloseCommand:
    case kSupportInfosCommand:
    case kLeftViewCommand:
    case kShowLeftViewCommand:
    case kHideLeftViewCommand:
        *enabled = true;
        return true;
    // Also enabled at home when the display can go back to a start of its own; DoCommand then
    // calls DoGoHome.
    case kHomeCommand:
        *enabled = !AtHome() || (mCurrentDisplay && mCurrentDisplay->CanGoHome());
        return true;
    case kBackCommand:
        *enabled = mHistoricPosition > 0;
        return true;
    case kForwardCommand:
        *enabled = mHistoricPosition < mHistoric.GetNumItems();
        return true;
    case kTwoViewsCommand:
    case kOneViewCommand:
        *enabled = subView;
        return true;
    default:
        break;
    }
    if (mCurrentDisplay && mCurrentDisplay->GetCommandState(command, enabled, checked))
        return true;
    return mContainer.GetCommandState(command, enabled, checked);
}

bool ORVMainWindow::CloseAsked()
{
    // Closing the last window means leaving the program, so the documents are closed as for
    // quitting. Any other window only stores its layout, and a failure to do so does not keep it
    // open.
    if (mContainer.GetNbOfMainWindows() == 1 && mContainer.GetMainWindow(1) == this)
        mContainer.CloseDocumentsForQuitting();
    else
        CPKeepingFailures([this] { StoreLayout(); });
    // Before the base class closes the window, since the display's ending still needs it.
    EndShownDisplay();
    return CPWindowOwner::CloseAsked();
}

// Does the same storing and ending when the window has closed, before the base class is told.
void ORVMainWindow::WindowClosed()
{
    CPKeepingFailures([this] { StoreLayout(); });
    EndShownDisplay();
    CPWindowOwner::WindowClosed();
}

// The window goes: its display ends while the user can still be told (a
// display's ending writes its settings), so that the deletion after it
// writes nothing. The window goes whatever the ending meets.
void ORVMainWindow::EndShownDisplay()
{
    if (mCurrentDisplay)
        CPKeepingFailures([this] { mCurrentDisplay->EndModules(); });
}

// Writes the group's column height and the global layout keys. It can throw, so both callers wrap
// it in CPKeepingFailures.
void ORVMainWindow::StoreLayout()
{
    // The group's column failing, the global keys are written all the
    // same; the first failure reaches the caller.
    CPFirstFailure writes;
    if (mUserPrefs)
        writes.Try([this] { StoreDocumentsColumnHeight(*mUserPrefs, *mLeftSplit); });
    if (gGlobalPrefs) {
        gGlobalPrefs->SetLeftViewVisible(GetLeftViewVisible());
        gGlobalPrefs->SetLeftSplitterVPosition(mMainSplit->GetPosition(kFirstDivider));
        gGlobalPrefs->SetLeftSplitterHPosition(mLeftSplit->GetPosition(kFirstDivider));
        if (CPWindow* window = GetWindow()) {
            Rect position;
            window->GetPosition(&position);
            gGlobalPrefs->SetMainWindowPosition(position);
        }
    }
    writes.Rethrow();
}

bool ORVMainWindow::DoCommand(unsigned long command)
{
    // Handled outside the Dispatch below: its destructor works on this window, which no longer
    // exists once the close has gone through.
    if (command == kCPCloseCommand) {
        // The window and this owner are gone afterwards.
        CloseAsked();
        return true;
    }
    {
        // The inner braces end this guard before the container gets the command, so the parked
        // displays are gone by then and the guard no longer refers to a window that the
        // container's command might close.
        Dispatch dispatch(*this);
        switch (command) {
        case kSupportInfosCommand:
            GoAssistance();
            return true;
        case kHomeCommand:
            // Home is first a place to go to. Once there, the command is the display's, to return
            // to its own start.
            if (!AtHome())
                GoHome();
            else if (mCurrentDisplay)
                mCurrentDisplay->DoGoHome();
            return true;
        case kBackCommand:
            GoBackward();
            return true;
        case kForwardCommand:
            GoForward();
            return true;
        case kTwoViewsCommand:
        case kOneViewCommand:
            // ShowSubView is called only on a real change, while the toolbar is refreshed each
            // time: a click has already moved its segment and may have to be undone.
            if (mCurrentDisplay && mCurrentDisplay->IsSubViewVisible() != (command == kTwoViewsCommand))
                mCurrentDisplay->ShowSubView(command == kTwoViewsCommand);
            UpdateToolbarControls();
            return true;
        case kLeftViewCommand:
            SetLeftViewVisible(!GetLeftViewVisible(), true);
            UpdateToolbarControls();
            return true;
        case kShowLeftViewCommand:
        case kHideLeftViewCommand:
            SetLeftViewVisible(command == kShowLeftViewCommand, true);
            UpdateToolbarControls();
            return true;
        default:
            break;
        }
        if (mCurrentDisplay) {
            // The display's command may wait in a dialog, whose idle time
            // deletes the displays left meanwhile: not this one, which is
            // still running.
            ++mDisplayCommands;
            // Recorded by address, because the command can switch displays and mCurrentDisplay may
            // be another one, or null, when it returns.
            mRunningDisplays.push_back(mCurrentDisplay);
            bool done = false;
            try {
                done = mCurrentDisplay->DoCommand(command);
            } catch (...) {
                // Undone on a throw as well. A count left above 0 would keep DeleteLeftDisplays
                // from ever deleting anything again.
                --mDisplayCommands;
                mRunningDisplays.pop_back();
                throw;
            }
            --mDisplayCommands;
            mRunningDisplays.pop_back();
            if (done)
                return true;
        }
        // The display is asked first and may take this command itself.
        if (command == kCloseComptesCommand) {
            CloseAllComptes();
            return true;
        }
    }
    // Not handed back here, whatever the container sends to the front main
    // window.
    return mContainer.DoCommandFrom(*this, command);
}

void ORVMainWindow::CloseAllComptes()
{
    // The window leaves the account it shows before the accounts close, so that no display of an
    // account is on screen when that account goes.
    if (mUserPrefs) {
        SelectDocumentItem(kGroupDocument, false, true);
        mDocumentsView->SelectItemByID(kGroupDocument);
    } else {
        GoHome();
    }
    mContainer.CloseAllComptes();
}

bool ORVMainWindow::HandleKeyDown(unsigned char key, short modifiers)
{
    // A key can switch displays just as a command can, so parked ones wait here too until the
    // handling ends.
    Dispatch dispatch(*this);
    return mCurrentDisplay && mCurrentDisplay->HandleKeyDown(key, modifiers);
}

void ORVMainWindow::InstallMenus()
{
    // The display puts up the whole menu bar. The window's own two menus are for when there is
    // none, and the bar is cleared before they are filled.
    if (mCurrentDisplay) {
        mCurrentDisplay->InstallMenus();
        return;
    }
    if (!gMenuBar)
        return;
    gMenuBar->ClearMenuBar();
    ORVFillMenu(*gMenuBar, kWindowFileMenu, kWindowFileItems);
    ORVFillMenu(*gMenuBar, kWindowEditMenu, kWindowEditItems);
}

void ORVMainWindow::CleanUpMenus()
{
    if (mCurrentDisplay)
        mCurrentDisplay->UninstallMenus();
}

void ORVMainWindow::MovedToFront()
{
    CPWindowOwner::MovedToFront();
    gFrontMainWindow = this;
}

void ORVMainWindow::MovedToBack()
{
    CPWindowOwner::MovedToBack();
    // Another window may have come to the front before this one hears that it went to the back;
    // its mark must not be wiped.
    if (gFrontMainWindow == this)
        gFrontMainWindow = nullptr;
}

bool ORVMainWindow::IsInFront()
{
    return gFrontMainWindow == this;
}

// Goes by the sender as well as the message. The group's broadcaster can be null, so the null
// tests keep a message without a sender from being taken for the group's.
void ORVMainWindow::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (from == &mContainer && message == kORVContainerMessage) {
        ListenToContainer(code, data);
    } else if (from != nullptr && from == mGroupBroadcaster && message == kORVUserMessage) {
        ListenToGroupMessage(code);
    } else if (from != nullptr && message == kORVCompteMessage) {
        ListenToCompteMessage(*from, code, data);
    }
}

void ORVMainWindow::ListenToCompteMessage(CPBroadcaster& from, unsigned int code, void* data)
{
    // Only the accounts of the window's rows are heard.
    ORVCompteDocumentInterface* compte = nullptr;
    for (const ORVMainWindowCompteInfos& row : mComptes) {
        // Accounts are recognised by their broadcaster, the only thing the message says about its
        // origin. Rows of closed accounts have none.
        if (row.compte && row.compte->GetCompteBroadcaster() == &from) {
            compte = row.compte;
            break;
        }
    }
    if (!compte)
        return;
    // The data has this type only for the three operation codes. For the change of the securities
    // flag it points to a bool, and change is not read there.
    const auto* change = static_cast<const ORVCompteModuleOperation*>(data);
    switch (code) {
    case kORVCompteOperationAdded:
        if (change && change->operation)
            OperationAdded(*compte, change->id, *change->operation);
        break;
    case kORVCompteOperationModified:
        // Here operation is the state before the change and changed the state after it; both must
        // be present.
        if (change && change->operation && change->changed)
            OperationModified(*compte, change->id, *change->operation, *change->changed);
        break;
    case kORVCompteOperationDeleted:
        if (change && change->operation)
            OperationDeleted(*compte, change->id, *change->operation);
        break;
    case kTitresChanged: {
        // No data counts as having securities. When the flag goes off under a securities display
        // the window moves to the register. Otherwise the displays column is rebuilt, except in
        // the account's settings, which are left undisturbed.
        const bool hasTitres = data == nullptr || *static_cast<const bool*>(data);
        if (!hasTitres && (mDisplayID == kPortefeuilleDisplay || mDisplayID == kTitresDisplay))
            SelectDisplay(kRegisterDisplay, true);
        else if (mDisplayID != kCompteSettingsDisplay)
            ReloadDocumentItem();
        break;
    }
    default:
        break;
    }
}

void ORVMainWindow::OperationAdded(ORVCompteDocumentInterface& compte, unsigned int index, const Operation& operation)
{
    RecordOperationChange(compte, &ORVDisplayState::addedOperations, index, operation, nullptr);
}

void ORVMainWindow::OperationModified(ORVCompteDocumentInterface& compte, unsigned int index, const Operation& before,
                                      const Operation& after)
{
    // The new version gives the id to record, and the old one is passed along to be kept with it.
    RecordOperationChange(compte, &ORVDisplayState::modifiedOperations, index, after, &before);
}

void ORVMainWindow::OperationDeleted(ORVCompteDocumentInterface& compte, unsigned int index,
                                     const Operation& operation)
{
    RecordOperationChange(compte, &ORVDisplayState::deletedOperations, index, operation, nullptr);
}

// Notes a change on the saved state of the account's register, so that it can be taken into
// account when the register comes back. The pointer to member says which of the three lists
// receives it.
void ORVMainWindow::RecordOperationChange(ORVCompteDocumentInterface& compte,
                                          std::unique_ptr<ORVMainWindowOpChanges> ORVDisplayState::*list,
                                          unsigned int index, const Operation& operation, const Operation* before)
{
    const ORVMainWindowCompteInfos* found = nullptr;
    for (const ORVMainWindowCompteInfos& row : mComptes) {
        if (row.compte == &compte) {
            found = &row;
            break;
        }
    }
    // An account without a row has no register state to find.
    if (!found || found->documentID == 0)
        return;
    // A register on screen follows the change itself.
    if (mDocumentID == found->documentID && mDisplayID == kRegisterDisplay)
        return;
    ORVDisplayState* state = FindDisplaySate(found->documentID, kRegisterDisplay, reinterpret_cast<long>(&compte));
    // A register that was never left has no state, and will read the account afresh when it opens.
    if (!state)
        return;
    std::unique_ptr<ORVMainWindowOpChanges>& changes = state->*list;
    // The list is made with the first change, so a state without changes carries a null pointer.
    if (!changes)
        changes = std::make_unique<ORVMainWindowOpChanges>(5);
    ORVMainWindowOpChange change;
    change.operationID = static_cast<std::int32_t>(operation.header.dataID);
    change.index = index;
    // Filled only for a modification, with the operation as it was before; additions and deletions
    // pass null.
    if (before)
        change.operation = *before;
    changes->AddItem(change);
}

void ORVMainWindow::ListenToContainer(unsigned int code, void* data)
{
    // Meaningful only for the account codes below. For the group codes the same data is another
    // type, so this pointer is not used there.
    auto* compte = static_cast<ORVCompteDocumentInterface*>(data);
    switch (code) {
    case kORVUserPrefsOpened:
        // A void pointer may be cast back only to the type it was made from, here
        // ORVUserInterface; the dynamic cast then goes on to the document interface. Null data
        // gives a null group and is ignored.
        if (auto* group = dynamic_cast<ORVUserDocumentInterface*>(static_cast<ORVUserInterface*>(data)))
            SetUserPreferences(group, true);
        break;
    case kORVUserPrefsBeingClosed:
        // The window lets go of a group that closes while it is still
        // there: it stops listening to it, leaves the group's documents for
        // home (neither the document item nor the display may outlive the
        // group; the group's file, closing, is not written to any more),
        // and drops its saved states.
        if (auto* group = dynamic_cast<ORVUserDocumentInterface*>(static_cast<ORVUserInterface*>(data))) {
            if (group == mUserPrefs) {
                ListenToGroup(nullptr);
                // Cleared before GoHome, which would otherwise write the column's height into the
                // group that is closing.
                mUserPrefs = nullptr;
                if (mDocumentID >= kGroupDocument)
                    GoHome();
                // Those its closing did not take (a group let go unclosed).
                DeleteLeftDisplays();
            }
            // Whether the window shows the group or not: none of its displays
            // may outlive it.
            DeleteDisplaysOf(*group);
            // The states are filed under the group's address, which another group could be given
            // later.
            RemoveDisplayStates(reinterpret_cast<long>(group));
        }
        break;
    case kORVUserPrefsClosed:
        // The group is gone by now, so this only clears the rows and the listening.
        SetUserPreferences(nullptr, true);
        break;
    case kORVCompteOpened:
        if (compte)
            CompteOpened(*compte);
        break;
    case kORVCompteClosed:
        if (compte)
            CompteClosed(*compte);
        break;
    case kORVCompteBringToFront:
        if (compte)
            CompteBroughtToFront(*compte);
        break;
    default:
        break;
    }
}

// Messages of the window's own group. Those about the list of accounts rebuild the whole documents
// column through SetUserPreferences.
void ORVMainWindow::ListenToGroupMessage(unsigned int code)
{
    switch (code) {
    case kORVUserIsBeingClosed:
        // The group's displays go while the group still holds its sets:
        // each keeps its state in them as it leaves.
        if (mDocumentID >= kGroupDocument)
            GoHome();
        DeleteLeftDisplays();
        break;
    case kORVUserBringToFront:
    case kORVUserCompteAdded:
        SetUserPreferences(ORVCurrentUserDocument(), true);
        break;
    case kORVUserCompteRemoved:
        // With false, as opposed to the case above, the rows are rebuilt without questions about
        // files that cannot be found.
        SetUserPreferences(ORVCurrentUserDocument(), false);
        break;
    case kORVUserComptesClosingStarts:
    case kORVUserCompteFileReplacing:
        // From here until the end is announced, CompteOpened lists no account outside the group.
        mListOtherComptes = false;
        break;
    case kORVUserComptesClosingEnds:
        mListOtherComptes = true;
        break;
    case kORVUserCompteFileReopened:
        mListOtherComptes = true;
        // Forced, because the id is the same while the account behind it has been opened again, so
        // the item must be rebuilt around the new one.
        SelectDocumentItem(mDocumentID, true, true);
        break;
    case kORVUserActivitePrefsChanged:
        // Other displays may appear or vanish with these settings, so the column is rebuilt,
        // except when the settings display itself is shown.
        if (mDisplayID != kActiviteDisplay)
            ReloadDocumentItem();
        break;
    default:
        break;
    }
}
