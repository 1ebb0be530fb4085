#pragma once
// Calls from the platform's event handlers into the framework: nothing the
// framework throws may reach the platform's event loop.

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
