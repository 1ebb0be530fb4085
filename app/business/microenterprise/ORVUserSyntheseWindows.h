#pragma once
// The micro-entrepreneur summary page and the online declaration, each in a
// window of its own until the main window hosts them: the summary's page
// fills its window, and its link opens the declaration's window, whose
// toolbar holds the typing and booking buttons, the navigation and the
// address field above the site's page. One window of each per group; the
// group's closing deletes them.

#include "app/business/microenterprise/ORVUserDeclarationWeb.h"
#include "app/business/microenterprise/ORVUserSynthese.h"
#include "framework/core/CPLifeControler.h"

#include <memory>

class CPTextField;
class CPViewToolbarView;
class ORVUserSyntheseView;

class ORVUserSyntheseWindow : public ORVUserSynthese, public CPLifeDependant {
public:
    // Brings the group's summary window to the front, or opens it.
    static ORVUserSyntheseWindow* Show(ORVUserPreferences& group);
    // The group's open one, or null.
    static ORVUserSyntheseWindow* Find(ORVUserPreferences& group);

    ~ORVUserSyntheseWindow() override;

    // The declaration in its window.
    void DoGoToDeclaration() override;

    ORVUserSyntheseView* GetSyntheseView() const { return mView.get(); }
    ORVUserPreferences& GetUserPrefs() const { return *preferences; }

private:
    explicit ORVUserSyntheseWindow(ORVUserPreferences& group);
    void Open();

    std::unique_ptr<ORVUserSyntheseView> mView;
};

class ORVUserDeclarationWindow : public ORVUserDeclarationWeb, public CPLifeDependant {
public:
    // Brings the group's declaration window to the front, or opens it (the
    // site starts loading).
    static ORVUserDeclarationWindow* Show(ORVUserPreferences& group);
    static ORVUserDeclarationWindow* Find(ORVUserPreferences& group);

    // The toolbar, then the web view.
    ~ORVUserDeclarationWindow() override;

    unsigned char* GetURLEditField(unsigned char* text) override;
    void DisplayURL(const unsigned char* text) override;
    // The toolbar's commands are the window's: they stay enabled whoever
    // else answers them.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPTextField* GetAddressField() const { return mAddressField; }

private:
    explicit ORVUserDeclarationWindow(ORVUserPreferences& group);
    void Open();

    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVUserDeclarationWebView> mWebView;
    CPTextField* mAddressField = nullptr;  // the toolbar's
};
