#pragma once
// The steps of a copy of an account or a group into another file.

#include <functional>

// Runs `steps`. A failure other than a cancellation (a framework error of
// code 0) is shown as the copy problem of list 351, with its code when it
// has one, then goes on as a cancellation, which the callers end on
// silently: the user has already been told.
void ORVRunCopySteps(const std::function<void()>& steps);
