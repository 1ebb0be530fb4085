#pragma once
// Web displays: one web page on the right side of a main window, a start
// page given by address, an optional navigation toolbar above it (back and
// forward, start page, reload, stop, an address field and a button that
// hands the address to the user's browser) and a status strip in the main
// window's bottom band. The home, about and support pages of the program
// are web displays with small additions.
//
// The web pane sends the links to the product's and the maker's own sites,
// and to the media store, to the user's browser rather than loading them in
// the program. Those hosts are settings, none by default.

#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/ui/CPWebView.h"
#include "framework/ui/CPWindowOwner.h"

#include <memory>

class CPContainerView;
class CPImageButton;
class CPSegmentedControl;
class CPTextField;
class CPViewToolbarView;
class CPWebStatusView;
class ORVMainWindow;
class ORVMainWindowWebDisplay;

// The settings of the link policy (texts; empty: no such host).
inline constexpr const char* kORVWebProductHostKey = "WebProductHost";
inline constexpr const char* kORVWebMakerHostKey = "WebMakerHost";
inline constexpr const char* kORVWebStoreHostPrefixKey = "WebStoreHostPrefix";
// The setting of that key, length-prefixed; empty when not set.
unsigned char* ORVWebLinkSetting(const char* key, unsigned char* value);

// The commands of a web display.
enum : unsigned long {
    kORVWebStartPageCommand = 990,
    kORVWebBackCommand = 991,
    kORVWebForwardCommand = 992,
    kORVWebReloadCommand = 993,
    kORVWebStopCommand = 994,
    kORVWebGoToAddressCommand = 995,
    kORVWebOpenInBrowserCommand = 997,
};

// The web pane of a web display.
class ORVMainWindowWebView : public CPWebView {
public:
    // `handler` runs the command links of the program's own pages.
    ORVMainWindowWebView(ORVMainWindowWebDisplay* display, CPWindow* window, CPPane* parent, unsigned paneID, long left,
                         long top, long width, long height, long binding, CPCommandHandler* handler);

    // A link to the product's or the maker's site (hosts compared without
    // case or accents) or to the media store goes to the user's browser,
    // with the clicked link's scheme, and is not loaded here; any other is
    // the web pane's.
    bool AcceptLinkClick(const unsigned char* host, const unsigned char* path, const unsigned char* query) override;
    // The address field follows the page being loaded.
    void PageLoadingStarted(const unsigned char* url) override;
    void PageLoadingFinished() override;

private:
    ORVMainWindowWebDisplay* mDisplay;  // not owned
};

class ORVMainWindowWebDisplay : public CPWindowOwner, public ORVMainWindowDisplay_T<CPWindowOwner> {
public:
    // Builds the panes in `container` (the toolbar, then the web pane below
    // it, or the web pane alone), the status strip in the main window's
    // bottom band, and loads `startPage` (length-prefixed).
    ORVMainWindowWebDisplay(ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,
                            CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* startPage,
                            bool withToolbar);
    // The toolbar with its controls, the status strip, then the web pane.
    ~ORVMainWindowWebDisplay() override;

    ORVMainWindowWebView* GetWebView() const { return mWebView.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPWebStatusView* GetStatusView() const { return mStatusView.get(); }
    CPTextField* GetAddressField() const { return mAddressField; }
    const unsigned char* GetStartPage() const { return mStartPage; }

    // The address field's text, empty without a field.
    virtual unsigned char* GetURLEditField(unsigned char* text);
    // Shown in the address field; nothing without one.
    virtual void DisplayURL(const unsigned char* url);
    // A page finished loading: nothing here.
    virtual void PageLoadingFinished();
    // The navigation controls, left to right.
    void AddToolbarItems(CPViewToolbarView& toolbar) override;

    // Page setup and printing of the page (8, 9), no preview (930), and the
    // navigation commands (990 to 997). Closing (4) is the main window's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;

protected:
    void LoadStartPage();

private:
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVMainWindowWebView> mWebView;
    std::unique_ptr<CPWebStatusView> mStatusView;
    bool mHasToolbar;
    unsigned char mStartPage[256] = {0};
    // The toolbar's controls, owned by the toolbar.
    CPSegmentedControl* mNavigationControl = nullptr;
    CPImageButton* mHomeButton = nullptr;
    CPImageButton* mReloadButton = nullptr;
    CPImageButton* mStopButton = nullptr;
    CPImageButton* mBrowserButton = nullptr;
    CPTextField* mAddressField = nullptr;
};

// The home page: the main window's home command reloads it.
class ORVMainWindowWelcomeDisplay : public ORVMainWindowWebDisplay {
public:
    using ORVMainWindowWebDisplay::ORVMainWindowWebDisplay;
    bool CanGoHome() override;
    void DoGoHome() override;
};

// The about page: once loaded, the page receives the program's version as
// its "version" and is asked to show it ("updateContents").
class ORVMainWindowAboutDisplay : public ORVMainWindowWebDisplay {
public:
    using ORVMainWindowWebDisplay::ORVMainWindowWebDisplay;
    void PageLoadingFinished() override;
};

// The support page.
class ORVMainWindowSupportDisplay : public ORVMainWindowWebDisplay {
public:
    using ORVMainWindowWebDisplay::ORVMainWindowWebDisplay;
};
