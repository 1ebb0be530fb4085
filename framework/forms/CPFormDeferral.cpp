/*
 * Holds the one poster shared by the whole program; the caller that replaces it can keep the
 * answer to put it back later.
 */
#include "framework/forms/CPFormDeferral.h"

namespace {

CPFormEventPoster* gPoster = nullptr;

}  // namespace

CPFormEventPoster* CPSetFormEventPoster(CPFormEventPoster* poster)
{
    CPFormEventPoster* previous = gPoster;
    gPoster = poster;
    return previous;
}

CPFormEventPoster* CPGetFormEventPoster()
{
    return gPoster;
}

void CPRunAfterEvent(std::function<void()> work)
{
    // Calling an empty std::function would throw, so it is dropped here.
    if (!work)
        return;
    if (gPoster)
        gPoster->Post(std::move(work));
    else
        work();
}
