#pragma once
// The host of a web pane made while the web engine is not loaded yet (for
// the sources and tests of platform/qt): the pane's place, painted in the
// page's colour, shows at once, and the engine, mapped with the web module,
// loads one event after that place was first painted. The window is thus
// drawn before the engine's libraries are mapped.
//
// Until then the pane's page waits: the last address or file asked for is
// kept and the pane hears at once that it is loading (its status strip shows
// it); once the engine is up, the host it made fills the place, that page is
// loaded there and every call goes to that host. Printing, the page setup,
// a change of the text size and the agent's question load the engine there
// and then; before it there is no page, so no script runs, nothing is
// selected and no history is kept. A module that cannot be loaded reaches
// the pane as a loading error.

#include "framework/ui/CPPaneHost.h"
#include "platform/qt/bridge/QtHostView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CPWebView;

class QtDeferredWebViewHost final : public QtPaneHost_T<CPWebViewHost> {
public:
    // Makes the engine's host for the pane in a frame of the place's size;
    // throws when the engine cannot be loaded.
    using EngineHostMaker = std::function<std::unique_ptr<CPWebViewHost>(CPWebView&, const CPHostRect&)>;

    QtDeferredWebViewHost(CPWebView& pane, const CPHostRect& frame, EngineHostMaker makeEngineHost);
    ~QtDeferredWebViewHost() override;

    // Unbinding reaches the engine's host too; an unbound host never loads
    // the engine.
    void SetCPPane(CPPane* pane) override;

    // The engine's host, loading the engine first when it is not yet;
    // null when it could not be loaded or the host is unbound.
    CPWebViewHost* Start();
    // The engine's host once loaded, null before.
    CPWebViewHost* EngineHost() const { return mEngine.get(); }
    // Whether the place has been painted (the engine's load is then on its
    // way, one event later).
    bool IsPlacePainted() const { return mPainted; }

    void LoadURL(const std::string& url) override;
    void LoadFile(const std::string& path) override;
    void SetUserAgent(const std::string& agent) override;
    std::string UserAgent() const override;
    bool CanGoBack() const override;
    void GoBack() override;
    bool CanGoForward() const override;
    void GoForward() override;
    void Reload() override;
    void StopLoading() override;
    bool CanMakeTextLarger() const override;
    void MakeTextLarger() override;
    bool CanMakeTextSmaller() const override;
    void MakeTextSmaller() override;
    void RunPageLayout() override;
    void Print() override;
    void Copy() override;
    void InsertText(const std::string& text) override;
    std::string SelectedText() const override;
    bool CallJavaScriptFunction(const std::string& name, const std::vector<std::string>& arguments) override;
    bool SetJavaScriptVariable(const std::string& name, const std::string& value) override;
    bool GetJavaScriptVariable(const std::string& name, std::string* value) override;

private:
    class Place;
    friend class Place;

    struct PendingLoad {
        std::string target;  // an address or a path, UTF-8
        bool file = false;
    };

    // The place's first paint: the engine loads one event later.
    void PlacePainted();
    // The page the pane asked for: kept, and the pane told it is loading.
    void Wait(PendingLoad load);
    CPWebView* WebPane() const;

    EngineHostMaker mMake;
    std::unique_ptr<CPWebViewHost> mEngine;
    std::optional<PendingLoad> mPending;
    std::optional<std::string> mAgent;
    bool mPainted = false;
    bool mFailed = false;
};
