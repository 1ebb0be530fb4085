#pragma once
// The keys a list clears its selected lines with: Backspace, the Delete key
// of a Mac keyboard, and the Delete key of a PC keyboard (forward delete).
// Every list that answers one answers the other the same way, with the same
// question.

inline constexpr unsigned char kCPListKeyBackspace = 8;
inline constexpr unsigned char kCPListKeyForwardDelete = 127;

inline constexpr bool CPListIsClearKey(unsigned char key)
{
    return key == kCPListKeyBackspace || key == kCPListKeyForwardDelete;
}
