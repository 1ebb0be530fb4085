#pragma once
// Calls from the platform's event handlers into the framework: nothing the
// framework throws may reach the platform's event loop.

#include "framework/core/CPException.h"

#include <exception>
#include <type_traits>

// What `call` answers, or the empty answer (false for a bool) when it
// throws; a call that answers nothing just stops.
template <typename Call>
auto CPDroppingErrors(Call call) -> decltype(call())
{
    using Answer = decltype(call());
    try {
        return call();
    } catch (...) {
        if constexpr (!std::is_void_v<Answer>) {
            return Answer{};
        }
    }
}

// Runs `call` where a user action starts (a click on a control, a menu
// command, a key, a pop-up menu's item): what it throws is told to the user
// once, as CPReportCurrentException tells it (a code 0 is a cancellation
// and tells nothing), and goes no further. A failure a destructor kept on
// the way (CPKeepFailure) is told the same way when nothing was thrown,
// and is part of what was thrown otherwise; one kept before the action
// began is not the action's. Nothing is touched after the call, which may
// have deleted whatever started it.
template <typename Call>
void CPReportingErrors(Call call)
{
    CPTakeKeptFailure();
    std::exception_ptr failure;
    try {
        call();
    } catch (...) {
        failure = std::current_exception();
    }
    std::exception_ptr kept = CPTakeKeptFailure();
    if (!failure)
        failure = kept;
    if (failure)
        CPDroppingErrors([&failure] {
            try {
                std::rethrow_exception(failure);
            } catch (...) {
                CPReportCurrentException();
            }
        });
}
