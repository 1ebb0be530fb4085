#pragma once
// The makers of what a main window shows and does not build itself: the
// displays of the other folders (by ranges of display ids), the document
// items that fill the displays column for a group or an account, and the
// segment bars of the business families (by the family's main display id).
// Each folder registers its own at start-up (the program's wiring table
// calls it); tests register recording doubles in a registry of their own.

#include <functional>
#include <vector>

class CPContainerView;
class CPPane;
class CPPaneContainer;
class ORVCompteDocumentInterface;
class ORVMainWindow;
class ORVMainWindowDisplay;
class ORVMainWindowDisplayView;
class ORVMainWindowDocumentItem;
class ORVMainWindowSegmentTopView;
class ORVUserDocumentInterface;

// What a display is built with.
struct ORVDisplayMakeArgs {
    ORVMainWindow& window;
    short documentID;  // the window's selected document
    short displayID;
    CPContainerView* container;  // made for the display; the window's
    // The window's group and account; null when it has none.
    ORVUserDocumentInterface* group;
    ORVCompteDocumentInterface* compte;
    // Filter displays (1301-1399, 2201-2299): the id of the filter set shown,
    // 0 for the first row or when the set does not exist.
    short filterSet;
};

// A display built in args.container, or null when it builds nothing. What
// it throws leaves the selection, which reports it.
using ORVDisplayMaker = std::function<ORVMainWindowDisplay*(const ORVDisplayMakeArgs& args)>;

// The document item of the window's group (kGroupItem) or of its account.
enum class ORVDocumentItemKind { kGroupItem, kCompteItem };
using ORVDocumentItemMaker =
    std::function<ORVMainWindowDocumentItem*(ORVMainWindow& window, ORVMainWindowDisplayView& displays)>;

// A segment bar of its family placed in `parent` (pane id, frame and
// resizing as given), showing `displayID` first.
struct ORVSegmentBarMakeArgs {
    ORVMainWindow& window;
    short displayID;
    CPPaneContainer* paneWindow;
    CPPane* parent;
    unsigned int paneID;
    long left;
    long top;
    long width;
    long height;
    long resizing;
};
using ORVSegmentBarMaker = std::function<ORVMainWindowSegmentTopView*(const ORVSegmentBarMakeArgs& args)>;

class ORVMainWindowRegistry {
public:
    // The ids first to last (both included) are made by `maker`; a later
    // registration covering an id wins over an earlier one.
    void RegisterDisplays(short first, short last, ORVDisplayMaker maker);
    // Null when no maker covers the id.
    const ORVDisplayMaker* FindDisplayMaker(short displayID) const;
    // Every id some maker covers, in increasing order.
    std::vector<short> DisplayIDs() const;

    void RegisterDocumentItem(ORVDocumentItemKind kind, ORVDocumentItemMaker maker);
    const ORVDocumentItemMaker* FindDocumentItemMaker(ORVDocumentItemKind kind) const;

    // The bar of the family whose main display id is `mainDisplayID`.
    void RegisterSegmentBar(short mainDisplayID, ORVSegmentBarMaker maker);
    const ORVSegmentBarMaker* FindSegmentBarMaker(short mainDisplayID) const;
    // The main display ids of the families that have a bar, in the order
    // they were registered.
    std::vector<short> SegmentBarIDs() const;

private:
    struct DisplayRange {
        short first;
        short last;
        ORVDisplayMaker maker;
    };
    std::vector<DisplayRange> mDisplays;
    ORVDocumentItemMaker mGroupItem;
    ORVDocumentItemMaker mCompteItem;
    std::vector<std::pair<short, ORVSegmentBarMaker>> mSegmentBars;
};

// The registry the main windows use: the one installed, else the
// program's own.
ORVMainWindowRegistry& ORVMainWindowMakers();
// Installs a registry in place of the program's (null puts it back);
// answers the one installed before.
ORVMainWindowRegistry* ORVSetMainWindowRegistryForTesting(ORVMainWindowRegistry* registry);
