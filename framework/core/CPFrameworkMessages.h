#pragma once
// The framework's error messages: string list 258 of CPFrameworkStrings.cpp,
// and the code a failed allocation reports with them.

inline constexpr short kCPFrameworkErrorList = 258;
inline constexpr short kCPGenericErrorMessage = 1;   // "Une erreur est intervenue !"
inline constexpr short kCPMemoryErrorMessage = 2;    // "Une erreur de mémoire ..."
inline constexpr short kCPResourceErrorMessage = 4;  // "Une erreur de ressource ..."

// The memory manager's "out of memory".
inline constexpr short kCPMemFullErr = -108;
