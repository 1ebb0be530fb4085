#include "platform/qt/host/QtTerminationSignal.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

// The pipe's end the handler writes to, -1 when none is installed. A signal
// handler may touch nothing but a lock-free atomic and write(2).
std::atomic<int> gTerminationPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void OnTerminationSignal(int)
{
    const int saved = errno;
    const int pipe = gTerminationPipe.load();
    if (pipe >= 0) {
        const char byte = 1;
        // A full pipe already holds a request the loop has yet to read.
        [[maybe_unused]] const ssize_t written = ::write(pipe, &byte, 1);
    }
    errno = saved;
}

}  // namespace

struct QtTerminationSignal::Impl {
    int pipe[2] = {-1, -1};
    struct sigaction previous {};
    bool installed = false;
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void()> asked;

    // Every byte waiting in the pipe, read; whether any was.
    bool Drain() const
    {
        bool any = false;
        char bytes[64];
        for (;;) {
            const ssize_t count = ::read(pipe[0], bytes, sizeof bytes);
            if (count > 0) {
                any = true;
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            return any;
        }
    }
};

QtTerminationSignal::QtTerminationSignal(std::function<void()> asked) : mImpl(std::make_unique<Impl>())
{
    mImpl->asked = std::move(asked);
    if (::pipe2(mImpl->pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        // The signal then keeps ending the program at once, as it would
        // without this object: said once, nothing else is lost.
        std::perror("Orvalis : la fin demandée par le système ne pourra pas attendre l'enregistrement");
        mImpl->pipe[0] = mImpl->pipe[1] = -1;
        return;
    }
    mImpl->notifier = std::make_unique<QSocketNotifier>(mImpl->pipe[0], QSocketNotifier::Read);
    QObject::connect(mImpl->notifier.get(), &QSocketNotifier::activated, [impl = mImpl.get()] {
        if (impl->Drain() && impl->asked)
            impl->asked();
    });
    gTerminationPipe.store(mImpl->pipe[1]);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    mImpl->installed = ::sigaction(SIGTERM, &action, &mImpl->previous) == 0;
}

QtTerminationSignal::~QtTerminationSignal()
{
    if (mImpl->installed)
        ::sigaction(SIGTERM, &mImpl->previous, nullptr);
    gTerminationPipe.store(-1);
    mImpl->notifier.reset();
    for (int& end : mImpl->pipe)
        if (end >= 0)
            ::close(std::exchange(end, -1));
}
