/*
 * Checks when a graphic context builder yields a drawing environment and when it allows drawing.
 * These are separate answers: a hidden view still gets an environment, and a null view gets none.
 * Each builder is made after the view's state has been set.
 */
#include "tests/framework/ui/UiTestSupport.h"

#include "framework/ui/CPGraphicContextBuilder.h"
#include "framework/ui/CPView.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

namespace {

class GraphicContextBuilders : public RecordingHostsTest {
protected:
    // Declared before view, which takes its address as parent and is destroyed first.
    CPContainerView root{nullptr, nullptr, 0, 0, 0, 400, 300, 0};
    // 200 wide, 100 high.
    CPView view{nullptr, &root, 1, 10, 10, 200, 100, 0};
};

TEST_F(GraphicContextBuilders, AShownViewGivesAnEnvironmentOfItsSize)
{
    CPGraphicContextBuilder builder(&view);
    EXPECT_TRUE(builder.CanDraw());
    auto* env = dynamic_cast<CPRecordingGraphicEnv*>(builder.GetGraphicContext());
    ASSERT_NE(env, nullptr);
    // The frame is in the view's own coordinates: the view sits at 10, 10 in root, but its frame
    // starts at 0, 0.
    const Rect frame = env->GetFrame();
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.bottom, 100);
    EXPECT_EQ(frame.right, 200);
}

TEST_F(GraphicContextBuilders, AViewHiddenItselfOrAboveStillGetsAnEnvironmentButCannotDraw)
{
    view.Hide();
    {
        CPGraphicContextBuilder builder(&view);
        EXPECT_FALSE(builder.CanDraw());
        EXPECT_NE(builder.GetGraphicContext(), nullptr);
    }
    // The view is shown again first, so that the hidden root alone accounts for the second
    // refusal.
    view.Show();
    root.Hide();
    {
        CPGraphicContextBuilder builder(&view);
        EXPECT_FALSE(builder.CanDraw());
        EXPECT_NE(builder.GetGraphicContext(), nullptr);
    }
    root.Show();
    EXPECT_TRUE(CPGraphicContextBuilder(&view).CanDraw());
}

TEST_F(GraphicContextBuilders, NoPaneNoEnvironment)
{
    CPGraphicContextBuilder builder(nullptr);
    EXPECT_FALSE(builder.CanDraw());
    EXPECT_EQ(builder.GetGraphicContext(), nullptr);
}

TEST_F(GraphicContextBuilders, TheEnvironmentFollowsTheViewsDarkMode)
{
    CPRecordingViewOf(view)->SetDarkMode(true);
    CPGraphicContextBuilder builder(&view);
    ASSERT_NE(builder.GetGraphicContext(), nullptr);
    EXPECT_TRUE(builder.GetGraphicContext()->IsDarkMode());
}

}  // namespace
