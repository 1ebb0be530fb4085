#pragma once
// Calls from the platform's event handlers into the framework: nothing the
// framework throws may reach the platform's event loop.

#include "framework/core/CPException.h"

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
// and tells nothing), and goes no further. Nothing is touched after the
// call, which may have deleted whatever started it.
template <typename Call>
void CPReportingErrors(Call call)
{
    try {
        call();
    } catch (...) {
        CPDroppingErrors([] { CPReportCurrentException(); });
    }
}
