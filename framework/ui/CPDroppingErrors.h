#pragma once
// Calls from the platform into the framework: nothing the framework throws
// may reach the platform's event loop.

// What `call` answers, or false when it throws.
template <typename Call>
bool CPDroppingErrors(Call call)
{
    try {
        return call();
    } catch (...) {
        return false;
    }
}
