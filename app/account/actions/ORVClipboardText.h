#pragma once
// The clipboard type under which the register's operations are copied and
// pasted as text: UTF-8, where other programs look for text (the lines are
// Mac Roman, the clipboard is shared with programs that read Unicode).

inline constexpr const char* kPlainTextClipboardType = "text/plain";
