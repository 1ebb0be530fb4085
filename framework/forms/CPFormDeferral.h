#pragma once
// Work that must wait until the event being handled has returned: a form
// that ends itself from one of its own items' events (an assistant step
// change, its end) hands the deletion over here, so that the rest of the
// event path never meets a deleted pane, item or owner.
//
// The Qt layer installs a poster that queues the work on the main event
// loop, behind the current event. Without one the work runs at once, which
// is safe only where no platform code runs after the framework's handler
// (headless use).

#include <functional>

class CPFormEventPoster {
public:
    virtual ~CPFormEventPoster() = default;
    // Runs `work` once, on the main thread, after the current event, in the
    // order posted.
    virtual void Post(std::function<void()> work) = 0;
};

// Not owned; null: work runs at once. Answers the previous poster.
CPFormEventPoster* CPSetFormEventPoster(CPFormEventPoster* poster);
CPFormEventPoster* CPGetFormEventPoster();

// Posts the work, or runs it at once without a poster.
void CPRunAfterEvent(std::function<void()> work);
