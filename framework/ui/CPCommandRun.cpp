#include "framework/ui/CPCommandRun.h"

#include <memory>
#include <utility>
#include <vector>

#include "framework/core/CPException.h"
#include "system/RunLoopTimer.h"

namespace {

int gDepth = 0;
std::vector<std::function<void()>> gWaiting;
// The ticks that hand the waiting requests to the main loop; a spent one is
// dropped at the next hand-over, never from its own tick.
struct HandOverTick {
    std::shared_ptr<bool> done;
    std::unique_ptr<RunLoopTimer> timer;
};
std::vector<HandOverTick> gHandOvers;

void HandOver()
{
    if (gWaiting.empty())
        return;
    std::vector<std::function<void()>> waiting = std::move(gWaiting);
    gWaiting.clear();
    auto requests = std::make_shared<std::vector<std::function<void()>>>(std::move(waiting));
    auto done = std::make_shared<bool>(false);
    std::erase_if(gHandOvers, [](const HandOverTick& tick) { return *tick.done; });
    gHandOvers.push_back({done, nullptr});
    gHandOvers.back().timer = RunLoopTimers().Start(0, false, [requests, done] {
        if (*done)
            return;
        *done = true;
        for (std::function<void()>& request : *requests)
            // A command that started meanwhile takes the request along.
            CPAfterCommands(std::move(request));
    });
}

}  // namespace

CPCommandRun::CPCommandRun()
{
    ++gDepth;
}

CPCommandRun::~CPCommandRun()
{
    if (--gDepth == 0)
        CPKeepingFailures(HandOver);
}

bool CPCommandRunning()
{
    return gDepth > 0;
}

void CPAfterCommands(std::function<void()> then)
{
    if (!then)
        return;
    if (gDepth > 0) {
        gWaiting.push_back(std::move(then));
        return;
    }
    then();
}
