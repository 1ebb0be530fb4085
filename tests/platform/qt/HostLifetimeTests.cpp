// Real widgets whose panes die in the middle of the widgets' own event
// handlers, and windows whose widgets go after the window: run under the
// address sanitizer, any late touch of a dead host or widget fails.
//
// The hosts here are small stand-ins that follow the rules every Qt host
// follows: the widget reaches its host through a CPGuardedHost, and the
// host releases its widget with QtReleaseWidget.

#include "platform/qt/QPainterGraphicEnv.h"
#include "platform/qt/QtWidgetRelease.h"

#include "tests/platform/qt/QtTestSupport.h"

#include "framework/ui/CPView.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A platform view over one widget, which it owns.
class WidgetView final : public CPHostView {
public:
    explicit WidgetView(QWidget* widget) : mWidget(widget) {}

    QWidget* Widget() const { return mWidget.Get(); }

    CPHostRect Frame() const override
    {
        const QRect r = mWidget->geometry();
        return CPHostRect{double(r.x()), double(r.y()), double(r.width()), double(r.height())};
    }
    void SetFrame(const CPHostRect& f) override
    {
        mWidget->setGeometry(int(f.x), int(f.y), int(f.width), int(f.height));
    }
    CPHostRect Bounds() const override { return CPHostRect{0, 0, double(mWidget->width()), double(mWidget->height())}; }
    bool IsHidden() const override { return mWidget->isHidden(); }
    void SetHidden(bool hidden) override { mWidget->setHidden(hidden); }
    void AddSubview(CPHostView& subview) override
    {
        auto& sub = static_cast<WidgetView&>(subview);
        sub.mWidget->setParent(mWidget.Get());
        sub.mWidget->show();
        sub.mSuperview = this;
    }
    void RemoveFromSuperview() override
    {
        if (!mSuperview)
            return;
        mWidget->setParent(nullptr);
        mSuperview = nullptr;
    }
    CPHostView* Superview() const override { return mSuperview; }
    void SetAutoresizingMask(unsigned int) override {}
    unsigned int AutoresizingMask() const override { return 0; }
    void SetNeedsDisplay() override { mWidget->update(); }
    void SetNeedsDisplayInRect(const CPHostRect&) override { mWidget->update(); }
    bool IsFirstResponder() const override { return mWidget->hasFocus(); }
    bool IsDarkMode() const override { return false; }
    void CursorChanged() override {}
    void MouseLocation(double* x, double* y) const override { *x = *y = 0; }
    std::unique_ptr<CPContentImage> CacheDisplay() override { return nullptr; }

private:
    QtOwnedWidget<QWidget> mWidget;
    CPHostView* mSuperview = nullptr;
};

class CustomViewHost;

// What a custom view host's widget does on a press: the view's click, then
// the redraw a primary click asks for, unless the click took the host away.
class CustomWidget : public QWidget {
public:
    explicit CustomWidget(CustomViewHost* host);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CPGuardedHost<CustomViewHost> mHost;
};

class CustomViewHost final : public CPCustomViewHost {
public:
    explicit CustomViewHost(CPView& view) : mPane(&view), mView(new CustomWidget(this)) {}

    CPHostView& View() override { return mView; }
    CPPane* Pane() const override { return mPane; }
    void SetCPPane(CPPane* pane) override { mPane = pane; }
    void StartTimer() override {}
    void StopTimer() override {}
    void SetHandleMouseDown(bool) override {}

    int redrawsAfterClicks = 0;

private:
    CPPane* mPane;
    WidgetView mView;
};

CustomWidget::CustomWidget(CustomViewHost* host) : mHost(host) {}

void CustomWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    auto* view = dynamic_cast<CPView*>(mHost.Pane());
    if (!view)
        return;
    QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32);
    QPainter painter(&image);
    QPainterGraphicEnv env(painter, Rect{0, 0, short(height()), short(width())});
    const Point where{short(event->position().y()), short(event->position().x())};
    CPHostClickInside(*view, &env, where, 1, 1, 0);
    if (!mHost)
        return;  // the pane died in the click, and its host with it
    mHost->View().SetNeedsDisplay();
    ++mHost->redrawsAfterClicks;
}

class WidgetHosts : public CPHostFactory {
public:
    std::unique_ptr<CPCustomViewHost> MakeCustomViewHost(CPView& view, const CPHostRect& frame) override
    {
        auto host = std::make_unique<CustomViewHost>(view);
        host->View().SetFrame(frame);
        return host;
    }
    // Only custom views are made here.
    std::unique_ptr<CPContainerViewHost> MakeContainerViewHost(CPPane&, const CPHostRect&) override { return nullptr; }
    std::unique_ptr<CPBoxViewHost> MakeBoxViewHost(CPPane&, const CPHostRect&, int) override { return nullptr; }
    std::unique_ptr<CPTabViewHost> MakeTabViewHost(CPPane&, const CPHostRect&, std::function<void()>) override
    {
        return nullptr;
    }
    std::unique_ptr<CPTextViewHost> MakeTextViewHost(CPPane&, const CPHostRect&) override { return nullptr; }
    std::unique_ptr<CPPaneHost> MakePageTabsViewHost(CPPane&, const CPHostRect&) override { return nullptr; }
};

// A window: a container that is not a pane, over a top-level widget.
class Window : public CPPaneContainer {
public:
    Window() : mContent(new QWidget) { mContent.SetFrame(CPHostRect{0, 0, 300, 200}); }
    void GetContainerFrame(Rect* r) override { *r = Rect{0, 0, 200, 300}; }
    CPHostView* GetContainerPlatformPane(unsigned int) override { return &mContent; }
    CPHostView* GetCocoaView() override { return &mContent; }
    QWidget* Widget() const { return mContent.Widget(); }

private:
    WidgetView mContent;
};

// A view that its owner deletes when it is clicked, as an owner closing its
// window from a click does.
class CloseOnClick : public CPView {
public:
    CloseOnClick(CPPaneContainer* window, std::unique_ptr<CloseOnClick>* owner, bool closes)
        : CPView(window, nullptr, 1, 10, 10, 100, 50, 0), mOwner(owner), mCloses(closes)
    {
    }
    bool ClickInside(CPGraphicEnv*, Point, short, short, short) override
    {
        ++clicks;
        if (mCloses)
            mOwner->reset();
        return true;
    }
    int clicks = 0;

private:
    std::unique_ptr<CloseOnClick>* mOwner;
    bool mCloses;
};

class HostLifetime : public ::testing::Test {
protected:
    HostLifetime() : mPrevious(CPSetHostFactory(&hosts)) {}
    ~HostLifetime() override
    {
        window.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    static void DeleteReleasedWidgets() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void Press(QWidget* widget)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
    }
    static QWidget* WidgetOf(CPPane& pane) { return static_cast<WidgetView*>(pane.GetCocoaView())->Widget(); }

private:
    // Widgets need the application first.
    bool mApplication = (EnsureQtApplication(), true);

protected:
    WidgetHosts hosts;
    std::unique_ptr<Window> window = std::make_unique<Window>();

private:
    CPHostFactory* mPrevious;
};

TEST_F(HostLifetime, APaneDeletedInsideItsWidgetsClickLeavesNoDanglingHost)
{
    std::unique_ptr<CloseOnClick> view;
    view = std::make_unique<CloseOnClick>(window.get(), &view, true);
    const QPointer<QWidget> widget = WidgetOf(*view);
    ASSERT_EQ(widget->parentWidget(), window->Widget());

    Press(widget);

    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(window->GetSubPanesCount(), 0u);
    // Out of the window and hidden, the widget waits for the event loop.
    ASSERT_TRUE(widget);
    EXPECT_TRUE(widget->isHidden());
    EXPECT_TRUE(window->Widget()->findChildren<QWidget*>().isEmpty());
    DeleteReleasedWidgets();
    EXPECT_FALSE(widget);
}

TEST_F(HostLifetime, AClickThatKeepsThePaneRedrawsIt)
{
    std::unique_ptr<CloseOnClick> view;
    view = std::make_unique<CloseOnClick>(window.get(), &view, false);
    auto* host = static_cast<CustomViewHost*>(view->GetCocoaController());

    Press(WidgetOf(*view));
    Press(WidgetOf(*view));

    EXPECT_EQ(view->clicks, 2);
    EXPECT_EQ(host->redrawsAfterClicks, 2);
}

TEST_F(HostLifetime, AWindowWhoseWidgetGoesLaterKeepsTheWidgetsOfItsSurvivingPanes)
{
    auto dying = std::make_unique<Window>();
    std::unique_ptr<CloseOnClick> view;
    view = std::make_unique<CloseOnClick>(dying.get(), &view, true);
    const QPointer<QWidget> windowWidget = dying->Widget();
    const QPointer<QWidget> paneWidget = WidgetOf(*view);
    ASSERT_EQ(paneWidget->parentWidget(), windowWidget.data());

    dying.reset();
    DeleteReleasedWidgets();

    EXPECT_FALSE(windowWidget);
    ASSERT_TRUE(paneWidget);
    EXPECT_EQ(view->GetParent(), nullptr);
    // The pane still works through its own widget, and can die by a click.
    view->ResizeTo(40, 30, true);
    EXPECT_EQ(paneWidget->width(), 40);
    Press(paneWidget);
    EXPECT_EQ(view, nullptr);
    DeleteReleasedWidgets();
    EXPECT_FALSE(paneWidget);
}

}  // namespace
