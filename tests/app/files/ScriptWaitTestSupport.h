#pragma once
// Closing a document while a script waits: the run loop turns during the
// script's WAIT, and there it tries to close the document.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "system/RunLoop.h"
#include "tests/framework/languages/ScriptTestSupport.h"

// Runs a script that waits once; each turn of the run loop meanwhile calls
// `close`. What every call answered, in order.
inline std::vector<bool> CloseAttemptsDuringScriptWait(std::function<bool()> close)
{
    class ClosingRunLoop : public MainRunLoop {
    public:
        explicit ClosingRunLoop(std::function<bool()> close) : mClose(std::move(close)) {}
        void RunFor(unsigned long) override { closed.push_back(mClose()); }
        std::vector<bool> closed;

    private:
        std::function<bool()> mClose;
    };
    auto loop = std::make_unique<ClosingRunLoop>(std::move(close));
    ClosingRunLoop& closing = *loop;
    auto previous = InstallMainRunLoop(std::move(loop));
    TestRunner runner;
    runner.Run("WAIT\tTIME=1\r");
    std::vector<bool> closed = closing.closed;
    InstallMainRunLoop(std::move(previous));
    return closed;
}
