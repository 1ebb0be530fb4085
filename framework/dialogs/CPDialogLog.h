#pragma once
// The diagnostic lines of dialog building and of the dialog hosts. They go
// to the debug log only (standard error in debug builds, nowhere in release
// builds); nothing depends on them. Tests install a sink to read them.

#include <functional>
#include <string>

using CPDialogLogSink = std::function<void(const std::string& line)>;

// UTF-8, one line without its end.
void CPDialogLog(const std::string& line);
// An empty sink puts the default back. Answers the previous sink.
CPDialogLogSink CPSetDialogLogSink(CPDialogLogSink sink);
