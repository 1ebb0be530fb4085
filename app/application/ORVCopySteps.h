#pragma once
// The steps of a copy of an account or a group into another file.

#include <functional>

// Runs `steps`. A failure other than a cancellation (a framework error or a
// bare code of 0) is shown once as the copy problem of list 351: with its
// code when it has one, followed by its own message when it is a message
// (code 1) that says more. Then it goes on as a cancellation (a framework
// error of code 0), which the callers end on silently: the user has already
// been told.
void ORVRunCopySteps(const std::function<void()>& steps);
