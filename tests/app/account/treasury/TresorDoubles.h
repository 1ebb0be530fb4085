#pragma once
// What every treasury's tests use: a listener of a module's 'TRES'
// messages, and a module with its views as a display holds them.

#include <memory>
#include <vector>

#include "app/account/treasury/ORVTresorGraph.h"
#include "framework/core/CPCollaborators.h"
#include "framework/ui/CPStandardViews.h"

// The module's messages, in order.
class TresorMessages : public CPListener {
public:
    explicit TresorMessages(CPBroadcaster& from) { from.AddListener(this, true); }
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVTresorMessage)
            codes.push_back(code);
    }
    std::vector<unsigned int> codes;
};

// The views go first, the module last.
template <class Module, class Header, class Scroller, class Graph, class Rule>
struct TresorViews {
    std::unique_ptr<Module> module;
    std::unique_ptr<CPContainerView> root;
    std::unique_ptr<Header> header;
    std::unique_ptr<Scroller> scroller;
    std::unique_ptr<Graph> graph;
    std::unique_ptr<Rule> rule;

    TresorViews() = default;
    TresorViews(TresorViews&&) = default;
    ~TresorViews()
    {
        rule.reset();
        graph.reset();
        scroller.reset();
        header.reset();
        root.reset();
        module.reset();
    }
};
