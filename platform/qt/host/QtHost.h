#pragma once
// The Qt side of the running program: the application object that the
// widgets, the clipboard, timers and PDF output need, and the platform
// services installed into the framework at start-up (PDF output, the
// drawing platform, the hosts of the panes and dialogs, the standard
// alerts and questions, the alert sound and modifiers)
// and taken out again before the application object goes.

#include <memory>

class QtHost {
public:
    QtHost(int& argc, char** argv);
    ~QtHost();
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

private:
    struct State;
    std::unique_ptr<State> mState;
};
