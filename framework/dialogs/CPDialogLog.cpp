/*
 * Sends each diagnostic line to one process-wide sink, or to standard error in debug builds while
 * no sink is installed.
 */
#include "framework/dialogs/CPDialogLog.h"

#include <iostream>

namespace {

CPDialogLogSink gSink;

}  // namespace

void CPDialogLog(const std::string& line)
{
    if (gSink) {
        gSink(line);
        return;
    }
#ifndef NDEBUG
    std::clog << line << '\n';
#endif
}

CPDialogLogSink CPSetDialogLogSink(CPDialogLogSink sink)
{
    CPDialogLogSink previous = std::move(gSink);
    gSink = std::move(sink);
    return previous;
}
