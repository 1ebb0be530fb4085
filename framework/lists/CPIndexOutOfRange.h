#pragma once
// The code (a CPException) of an index outside a list, an array or a table,
// the one the framework's collections throw.

inline constexpr short kCPIndexOutOfRange = 7;
