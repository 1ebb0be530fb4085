#pragma once
// The bare shorts the resource storages and sets throw.

inline constexpr short kCPNoSuchRecord = 1;
inline constexpr short kCPDuplicateRecord = 2;
// A stored version this reader does not know.
inline constexpr short kCPUnsupportedVersion = 6;
