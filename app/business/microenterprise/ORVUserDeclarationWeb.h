#pragma once
// The online declaration of a micro-entrepreneur: the official declaration
// site in a web view, the entrepreneur's identity and the amounts of the
// declaration due typed into the page on request, and the contributions of
// that declaration booked as one operation with its split lines in a bank
// account of the group. The figures are computed afresh for each request.
//
// The model leaves its toolbar, its address field and its status line to
// the display that hosts it, which supplies GetURLEditField and DisplayURL.

#include "framework/ui/CPWebView.h"
#include "framework/ui/CPWindowOwner.h"

class CPWindow;
class ORVUserDeclarationWebView;
class ORVUserPreferences;

// The commands of the declaration.
enum : unsigned long {
    kUserDeclarationPageSetupCommand = 8,
    kUserDeclarationPrintCommand = 9,
    kUserDeclarationPreviewCommand = 930,
    kUserDeclarationHomeCommand = 990,
    kUserDeclarationBackCommand = 991,
    kUserDeclarationForwardCommand = 992,
    kUserDeclarationReloadCommand = 993,
    kUserDeclarationStopCommand = 994,
    kUserDeclarationAddressCommand = 995,
    kUserDeclarationBrowserCommand = 997,
    kUserDeclarationLargerCommand = 998,
    kUserDeclarationSmallerCommand = 999,
    kUserDeclarationSIRETCommand = 4202,
    kUserDeclarationNameCommand = 4203,
    kUserDeclarationFirstNameCommand = 4204,
    kUserDeclarationVentesCommand = 4205,
    kUserDeclarationPrestationsCommand = 4206,
    kUserDeclarationOperationCommand = 4207,
};

class ORVUserDeclarationWeb : public CPWindowOwner {
public:
    // The group is the supervisor; it is not owned.
    explicit ORVUserDeclarationWeb(ORVUserPreferences& preferences);
    ~ORVUserDeclarationWeb() override;

    // Run by the display once its views exist: the site starts loading.
    void IUserDeclarationWeb();

    // The declaration site; without an address set, says so and loads
    // nothing.
    virtual void DoGoHome();
    // The SIREN then the establishment number, without a separator.
    virtual void DoWriteSIRET();
    virtual void DoWriteName();
    virtual void DoWriteFirstName();
    // The sales or the services to declare, whole units; a warning first
    // when some counted operation is not reconciled.
    virtual void DoWriteVentes();
    virtual void DoWritePrestations();
    // Books the declaration's contributions after the user confirmed them
    // and chose the account: all or nothing.
    virtual void DoCreateOperation();
    // The display's address field (up to 255 characters) and its update.
    virtual unsigned char* GetURLEditField(unsigned char* text) = 0;
    virtual void DisplayURL(const unsigned char* text) = 0;

    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;

    ORVUserPreferences& GetUserPrefs() const { return *preferences; }
    CPWindow* GetDeclarationWindow() const { return window; }
    ORVUserDeclarationWebView* GetWebView() const { return webView; }
    CPWebStatusView* GetStatusView() const { return statusView; }
    // The display's: the window, the web view and the status line it made.
    void SetDeclarationWindow(CPWindow* shown) { window = shown; }
    void SetWebView(ORVUserDeclarationWebView* view) { webView = view; }
    void SetStatusView(CPWebStatusView* view) { statusView = view; }

protected:
    // Offers the command to the window owner, the group and the container
    // in turn.
    bool PassOnCommandState(unsigned long command, bool* enabled, bool* marked);
    bool PassOnCommand(unsigned long command);

private:
    // Types the text at the page's insertion point.
    void Type(const unsigned char* text);
    void WriteAmount(bool ventes);

    ORVUserPreferences* preferences;               // not owned
    CPWindow* window = nullptr;                    // the display's
    ORVUserDeclarationWebView* webView = nullptr;  // the display's
    CPWebStatusView* statusView = nullptr;         // the display's
};

// The declaration's web view: the address field follows the page loading.
class ORVUserDeclarationWebView : public CPWebView {
public:
    ORVUserDeclarationWebView(ORVUserDeclarationWeb& declaration, CPPaneContainer* window, CPPane* parent,
                              unsigned int paneId, long left, long top, long width, long height, long resizing);

    void PageLoadingStarted(const unsigned char* url) override;
    void PageLoadingFinished() override;

private:
    ORVUserDeclarationWeb* declaration;  // not owned
};
