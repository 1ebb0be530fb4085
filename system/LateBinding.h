#pragma once
// The libraries of the system that system/ maps at their first use rather
// than at start (SystemLibrarySymbol, system/Modules.h): a service keeps a
// table of the library's functions, each typed as the library's header
// declares it, bound together the first time the table is asked for. Never
// included by a public header.

#include "system/Modules.h"

#include <string>

// Binds `slot` to the function `name` of the library, unless an earlier
// binding of the same table failed (`error` not empty); on failure `error`
// tells why and `slot` stays null.
template <typename Function>
void BindLibraryFunction(Function*& slot, const char* library, const char* name, std::string& error)
{
    if (!error.empty())
        return;
    slot = reinterpret_cast<Function*>(SystemLibrarySymbol(library, name, &error));
    if (!slot && error.empty())
        error = std::string(name) + ": missing from " + library;
}

#define ORV_LATE_BOUND_SLOT(name) decltype(&::name) name = nullptr;
#define ORV_LATE_BOUND_BIND(name) BindLibraryFunction(bound.name, library, #name, bound.error);

// ORV_LATE_BOUND_TABLE(Table, Accessor, LIBRARY, FUNCTIONS) declares the
// struct Table, a pointer named after each function FUNCTIONS lists
// (FUNCTIONS(F) writes F(name) for each) and `error`, why the library could
// not be used (empty when every function is bound), and the function
// `const Table& Accessor()` that binds them from the library LIBRARY (its
// file name) on its first call.
#define ORV_LATE_BOUND_TABLE(Table, Accessor, LIBRARY, FUNCTIONS) \
    struct Table {                                                \
        FUNCTIONS(ORV_LATE_BOUND_SLOT)                            \
        std::string error;                                        \
    };                                                            \
    inline const Table& Accessor()                                \
    {                                                             \
        static const Table functions = [] {                       \
            const char* const library = LIBRARY;                  \
            Table bound;                                          \
            FUNCTIONS(ORV_LATE_BOUND_BIND)                        \
            return bound;                                         \
        }();                                                      \
        return functions;                                         \
    }
