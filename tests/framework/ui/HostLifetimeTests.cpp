// Panes deleted by their owners in the middle of a host's call: the host
// goes with the pane, and what runs after the call must know it.

#include "tests/framework/ui/UiTestSupport.h"

#include "framework/ui/CPView.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A view whose owner holds it and deletes it from one of its own calls, as a
// window owner closing its window from a click does.
class DoomedView : public CPView {
public:
    DoomedView(CPPane* parent, std::unique_ptr<DoomedView>* owner)
        : CPView(nullptr, parent, 1, 0, 0, 100, 50, 0x30), mOwner(owner)
    {
    }
    bool ClickInside(CPGraphicEnv*, Point, short, short, short) override
    {
        mOwner->reset();
        return true;
    }
    bool HandleKeyDown(unsigned char, short) override
    {
        mOwner->reset();
        return true;
    }
    void SpendIdleTime() override { mOwner->reset(); }

private:
    std::unique_ptr<DoomedView>* mOwner;
};

class HostLifetime : public RecordingHostsTest {
protected:
    CPContainerView root{nullptr, nullptr, 0, 0, 0, 400, 300, 0};
    std::unique_ptr<DoomedView> view = std::make_unique<DoomedView>(&root, &view);
};

TEST_F(HostLifetime, APaneDeletedInsideAHostCallLeavesNoDanglingHost)
{
    CPRecordingGraphicEnv env;
    // Each way in that can end in the owner deleting the view.
    const std::function<void(CPRecordingCustomViewHost&)> calls[] = {
        [&](CPRecordingCustomViewHost& host) {
            host.Click(env, Point{5, 5}, 1, 1, 0);
        },
        [&](CPRecordingCustomViewHost& host) {
            host.Click(env, Point{5, 5}, 2, 1, 0);
        },
        [](CPRecordingCustomViewHost& host) { host.KeyDown(13, 0); },
        [](CPRecordingCustomViewHost& host) { host.FireTimer(); },
    };
    for (const auto& call : calls) {
        view = std::make_unique<DoomedView>(&root, &view);
        view->StartIdleTime(0);
        auto* host = static_cast<CPRecordingCustomViewHost*>(view->GetCocoaController());
        const CPGuardedHost<CPRecordingCustomViewHost> guard(host);
        ASSERT_EQ(guard.Pane(), view.get());

        call(*host);  // under the address sanitizer, any late touch of the host fails here

        EXPECT_EQ(view, nullptr);
        EXPECT_FALSE(guard);
        EXPECT_EQ(guard.Get(), nullptr);
        EXPECT_EQ(guard.Pane(), nullptr);
        EXPECT_EQ(root.GetSubPanesCount(), 0u);
        EXPECT_TRUE(CPRecordingViewOf(root)->Subviews().empty());
    }
}

TEST_F(HostLifetime, AGuardSeesTheHostUnboundBeforeItGoes)
{
    CPPaneHost* host = view->GetCocoaController();
    const CPGuardedHost<> guard(host);
    EXPECT_EQ(guard.Get(), host);
    EXPECT_EQ(guard.Pane(), view.get());

    host->SetCPPane(nullptr);
    EXPECT_EQ(guard.Get(), host);
    EXPECT_EQ(guard.Pane(), nullptr);

    view.reset();
    EXPECT_EQ(guard.Get(), nullptr);
    EXPECT_FALSE(CPGuardedHost<>());
}

}  // namespace
