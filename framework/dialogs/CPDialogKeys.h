/*
 * These one-byte codes let key handlers tell keys from typed text: each lies below 32 or is 127,
 * outside the printable range. Return and Escape are consumed by CPDialogListKeyDown before a list
 * item sees them, while Enter (3) passes on to it.
 */
#pragma once
// The character codes of the keys that dialog items handle themselves.

inline constexpr unsigned char kCPKeyHome = 1;
inline constexpr unsigned char kCPKeyEnter = 3;
inline constexpr unsigned char kCPKeyEnd = 4;
inline constexpr unsigned char kCPKeyHelp = 5;
inline constexpr unsigned char kCPKeyBackspace = 8;
inline constexpr unsigned char kCPKeyTab = 9;
inline constexpr unsigned char kCPKeyPageUp = 11;
inline constexpr unsigned char kCPKeyPageDown = 12;
inline constexpr unsigned char kCPKeyReturn = 13;
inline constexpr unsigned char kCPKeyEscape = 27;
inline constexpr unsigned char kCPKeyLeftArrow = 28;
inline constexpr unsigned char kCPKeyRightArrow = 29;
inline constexpr unsigned char kCPKeyUpArrow = 30;
inline constexpr unsigned char kCPKeyDownArrow = 31;
inline constexpr unsigned char kCPKeyDelete = 127;
