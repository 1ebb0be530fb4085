#pragma once
// The file types of an account group: 'SOC3', and 'USR3' for the older
// files that still open as groups.

inline constexpr unsigned int kORVGroupFileType = 'SOC3';
inline constexpr unsigned int kORVOldGroupFileType = 'USR3';
