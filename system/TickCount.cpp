/*
 * Turns the time elapsed on a timer started at load into sixtieths of a second, unless a source
 * installed for tests answers instead.
 */
#include "system/TickCount.h"

#include <QElapsedTimer>

namespace {

std::function<uint32_t()>& testingSource()
{
    static std::function<uint32_t()> source;
    return source;
}

const QElapsedTimer& startOfProgram()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer;
}

// Starts the count when the program loads rather than at the first call.
[[maybe_unused]] const bool gStarted = (startOfProgram(), true);

}  // namespace

uint32_t TickCount()
{
    if (const auto& source = testingSource())
        return source();
    // Multiplying before dividing keeps the fraction: 50 ms gives 3000 / 1000 = 3.
    return uint32_t(startOfProgram().elapsed() * 60 / 1000);
}

void SetTickCountSourceForTesting(std::function<uint32_t()> source)
{
    testingSource() = std::move(source);
}
