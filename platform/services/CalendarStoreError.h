#pragma once
// The calendar stores say why an operation failed in *error, which callers
// that don't care leave null.

#include <string>
#include <utility>

inline void SetCalendarStoreError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}
