/*
 * Keeps events flowing while a caller waits, and counts the modal runs in progress. RunMainLoopFor
 * goes to the loop held in gLoop, by default one that turns a nested QEventLoop; ModalRun objects
 * move the count that InModalRun reads.
 */
#include "system/RunLoop.h"

#include "system/InstalledService.h"
#include "system/RunLoopTimer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

namespace {

class QtMainRunLoop final : public MainRunLoop {
public:
    void RunFor(unsigned long milliseconds) override
    {
        if (!QCoreApplication::instance()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            return;
        }
        // A timer holds at most about 24 days: long waits go by in steps.
        constexpr unsigned long kStep = 3600UL * 1000;
        // 5,400,000 ms run as a step of 3,600,000 and one of 1,800,000; zero returns without
        // turning the loop.
        while (milliseconds > 0) {
            const unsigned long step = milliseconds < kStep ? milliseconds : kStep;
            QEventLoop loop;
            QTimer::singleShot(std::chrono::milliseconds(step), &loop, &QEventLoop::quit);
            loop.exec();
            milliseconds -= step;
        }
    }
};

// Modal runs happen on the main thread only.
int gModalDepth = 0;

InstalledService<MainRunLoop> gLoop([]() -> std::unique_ptr<MainRunLoop> { return std::make_unique<QtMainRunLoop>(); });

}  // namespace

void RunMainLoopFor(unsigned long milliseconds)
{
    gLoop.Get().RunFor(milliseconds);
}

std::unique_ptr<MainRunLoop> InstallMainRunLoop(std::unique_ptr<MainRunLoop> loop)
{
    return gLoop.Install(std::move(loop));
}

ModalRun::ModalRun()
{
    ++gModalDepth;
}

ModalRun::~ModalRun()
{
    // With a menu opened over a dialog the depth falls from 2 to 1 to 0, and only the last step
    // releases the ticks.
    if (--gModalDepth == 0)
        ReleaseHeldTimerTicks();
}

bool InModalRun()
{
    return gModalDepth > 0;
}

void BreakIntoAttachedDebugger()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            // The number follows the 10 characters of the label and a tab, which stol skips; 0
            // means no tracer. Without one, SIGTRAP would by default end the process.
            if (std::stol(line.substr(10)) != 0)
                std::raise(SIGTRAP);
            return;
        }
    }
}
