#pragma once
// Calls from Qt's event handlers into the framework that answer nothing:
// nothing the framework throws may reach Qt's event loop (calls that answer
// a bool go through CPDroppingErrors).

template <typename Call>
void QtDroppingErrors(Call call)
{
    try {
        call();
    } catch (...) {
    }
}
