#include "system/RunLoopTimer.h"

#include "system/InstalledService.h"
#include "system/RunLoop.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

class QtRunLoopTimer;

// Timers whose tick fell during a modal run, waiting for its end.
std::vector<QtRunLoopTimer*>& HeldTimers()
{
    static std::vector<QtRunLoopTimer*> held;
    return held;
}

class QtRunLoopTimer final : public RunLoopTimer {
public:
    QtRunLoopTimer(unsigned int seconds, bool repeats, std::function<void()> tick) : mTick(std::move(tick))
    {
        mTimer.setSingleShot(!repeats);
        mTimer.setInterval(std::chrono::seconds(seconds));
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Fire(); });
        mTimer.start();
    }

    ~QtRunLoopTimer() override
    {
        if (mState == State::Held)
            std::erase(HeldTimers(), this);
    }

    // The modal runs are over: the held tick goes to the main loop, which
    // drops it if the timer is destroyed first.
    void Release()
    {
        mState = State::Posted;
        QMetaObject::invokeMethod(
            &mTimer,
            [this] {
                if (mState == State::Posted)
                    Fire();
            },
            Qt::QueuedConnection);
    }

private:
    enum class State { Idle, Held, Posted };

    void Fire()
    {
        if (InModalRun()) {
            if (mState != State::Held)
                HeldTimers().push_back(this);
            mState = State::Held;
            return;
        }
        // A posted tick that the timer itself overtook is not delivered twice.
        mState = State::Idle;
        mTick();  // may destroy this timer
    }

    std::function<void()> mTick;
    State mState = State::Idle;
    QTimer mTimer;  // stops, and drops posted ticks, when destroyed
};

// Without an application object nothing turns the run loop, so no tick could
// be delivered: such a timer stays idle.
class IdleRunLoopTimer final : public RunLoopTimer {};

class QtRunLoopTimers final : public RunLoopTimerFactory {
public:
    std::unique_ptr<RunLoopTimer> Start(unsigned int seconds, bool repeats, std::function<void()> tick) override
    {
        if (!QCoreApplication::instance())
            return std::make_unique<IdleRunLoopTimer>();
        return std::make_unique<QtRunLoopTimer>(seconds, repeats, std::move(tick));
    }
};

InstalledService<RunLoopTimerFactory> gFactory([]() -> std::unique_ptr<RunLoopTimerFactory> {
    return std::make_unique<QtRunLoopTimers>();
});

}  // namespace

RunLoopTimerFactory& RunLoopTimers()
{
    return gFactory.Get();
}

void ReleaseHeldTimerTicks()
{
    std::vector<QtRunLoopTimer*> held;
    held.swap(HeldTimers());
    for (QtRunLoopTimer* timer : held)
        timer->Release();
}

std::size_t HeldTimerTicks()
{
    return HeldTimers().size();
}

std::unique_ptr<RunLoopTimerFactory> InstallRunLoopTimerFactory(std::unique_ptr<RunLoopTimerFactory> factory)
{
    return gFactory.Install(std::move(factory));
}

// Manual timers share their state with the timers they made, so a timer may
// outlive the factory and a tick may destroy timers.
struct ManualRunLoopTimers::State {
    struct Entry {
        int id;
        unsigned int interval;
        bool repeats;
        unsigned long long due;
        std::function<void()> tick;
        bool held = false;  // fell due during a modal run
    };
    unsigned long long now = 0;
    int nextId = 1;
    std::vector<Entry> entries;

    void Erase(int id)
    {
        std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
    }
};

namespace {

class ManualTimer final : public RunLoopTimer {
public:
    ManualTimer(std::weak_ptr<ManualRunLoopTimers::State> state, int id) : mState(std::move(state)), mId(id) {}
    ~ManualTimer() override
    {
        if (auto state = mState.lock())
            state->Erase(mId);
    }

private:
    std::weak_ptr<ManualRunLoopTimers::State> mState;
    int mId;
};

}  // namespace

ManualRunLoopTimers::ManualRunLoopTimers() : mState(std::make_shared<State>()) {}
ManualRunLoopTimers::~ManualRunLoopTimers() = default;

std::unique_ptr<RunLoopTimer> ManualRunLoopTimers::Start(unsigned int seconds, bool repeats, std::function<void()> tick)
{
    const int id = mState->nextId++;
    mState->entries.push_back({id, seconds, repeats, mState->now + seconds, std::move(tick)});
    return std::make_unique<ManualTimer>(mState, id);
}

void ManualRunLoopTimers::Advance(unsigned int seconds)
{
    // Ticks held by a modal run that has ended come first, as the loop turns.
    if (!InModalRun()) {
        std::vector<int> held;
        for (const State::Entry& entry : mState->entries) {
            if (entry.held)
                held.push_back(entry.id);
        }
        for (int id : held) {
            auto entry = std::find_if(mState->entries.begin(), mState->entries.end(),
                                      [id](const State::Entry& e) { return e.id == id; });
            if (entry == mState->entries.end() || !entry->held)
                continue;  // destroyed or stopped by an earlier tick
            std::function<void()> tick = entry->tick;
            entry->held = false;
            if (!entry->repeats)
                mState->Erase(id);
            tick();
        }
    }

    const unsigned long long end = mState->now + seconds;
    for (;;) {
        // The earliest timer due by the end; ticks may add or destroy timers,
        // so look again after each one.
        auto next = std::min_element(mState->entries.begin(), mState->entries.end(),
                                     [](const State::Entry& a, const State::Entry& b) { return a.due < b.due; });
        if (next == mState->entries.end() || next->due > end)
            break;
        mState->now = next->due;
        const int id = next->id;
        std::function<void()> tick = next->tick;
        if (InModalRun()) {
            // Held, not lost: a one-shot timer stays until its tick is delivered.
            next->held = true;
            next->due = next->repeats ? next->due + std::max(next->interval, 1u) : ULLONG_MAX;
            continue;
        }
        if (next->repeats)
            next->due += std::max(next->interval, 1u);
        else
            mState->Erase(id);
        tick();
    }
    mState->now = end;
}

int ManualRunLoopTimers::ActiveTimers() const
{
    return int(mState->entries.size());
}
