#include "platform/qt/QtHostFactory.h"

#include "platform/qt/QtCustomViewHost.h"
#include "platform/qt/QtHosts.h"
#include "platform/qt/QtListViewHost.h"
#include "platform/qt/QtOutlineViewHost.h"
#include "platform/qt/QtScrollerViewHost.h"
#include "platform/qt/QtSplitViewHost.h"
#include "platform/qt/QtTableViewHost.h"
#include "platform/qt/QtWebViewHost.h"
#include "platform/qt/QtWindowHost.h"

std::unique_ptr<CPCustomViewHost> QtHostFactory::MakeCustomViewHost(CPView& view, const CPHostRect& frame)
{
    return std::make_unique<QtCustomViewHost>(view, frame);
}

std::unique_ptr<CPContainerViewHost> QtHostFactory::MakeContainerViewHost(CPPane& pane, const CPHostRect& frame)
{
    return std::make_unique<QtContainerViewHost>(pane, frame);
}

std::unique_ptr<CPBoxViewHost> QtHostFactory::MakeBoxViewHost(CPPane& pane, const CPHostRect& frame, int type)
{
    return std::make_unique<QtBoxViewHost>(pane, frame, type);
}

std::unique_ptr<CPTabViewHost> QtHostFactory::MakeTabViewHost(CPPane& pane, const CPHostRect& frame,
                                                              std::function<void()> selectionChanged)
{
    return std::make_unique<QtTabViewHost>(pane, frame, std::move(selectionChanged));
}

std::unique_ptr<CPTextViewHost> QtHostFactory::MakeTextViewHost(CPPane& pane, const CPHostRect& frame)
{
    return std::make_unique<QtTextViewHost>(pane, frame);
}

std::unique_ptr<CPScrollerViewHost> QtHostFactory::MakeScrollerViewHost(CPPane& pane, const CPHostRect& frame)
{
    return std::make_unique<QtScrollerViewHost>(pane, frame);
}

std::unique_ptr<CPSplitViewHost> QtHostFactory::MakeSplitViewHost(CPPane& pane, const CPHostRect& frame, bool stacked)
{
    return std::make_unique<QtSplitViewHost>(pane, frame, stacked);
}

std::unique_ptr<CPPaneHost> QtHostFactory::MakePageTabsViewHost(CPPane& pane, const CPHostRect& frame)
{
    return std::make_unique<QtPageTabsViewHost>(pane, frame);
}

std::unique_ptr<CPWebViewHost> QtHostFactory::MakeWebViewHost(CPWebView& pane, const CPHostRect& frame)
{
    return std::make_unique<QtWebViewHost>(pane, frame);
}

std::unique_ptr<CPWindowHost> QtHostFactory::MakeWindowHost(CPWindow& window, CPWindowKind kind, long attributes)
{
    return std::make_unique<QtWindowHost>(window, kind, attributes);
}

std::unique_ptr<CPListViewHost> QtHostFactory::MakeListViewHost(CPPane& pane, CPListViewClient& client,
                                                                const CPHostRect& frame, bool withHeader)
{
    return std::make_unique<QtListViewHost>(pane, client, frame, withHeader);
}

std::unique_ptr<CPOutlineViewHost> QtHostFactory::MakeOutlineViewHost(CPPane& pane, CPOutlineViewClient& client,
                                                                      const CPHostRect& frame)
{
    return std::make_unique<QtOutlineViewHost>(pane, client, frame);
}

std::unique_ptr<CPTableViewHost> QtHostFactory::MakeTableViewHost(CPPane& pane, CPTableViewClient& client,
                                                                  const CPHostRect& frame)
{
    return std::make_unique<QtTableViewHost>(pane, client, frame);
}
