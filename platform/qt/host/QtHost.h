#pragma once
// The Qt side of the running program: the application object that the
// widgets, the clipboard, timers and PDF output need. The platform services
// that need the object (PDF output, the drawing platform, the hosts of the
// panes and dialogs, the standard alerts and questions, the alert sound and
// modifiers …) are not its own: the steps it is given install them once the
// object exists and take them out again before it goes.

#include <memory>

// What runs with the Qt application object up: `install` once it exists,
// `remove` before it goes (also when `install` failed half-way, so it takes
// out whatever is there). Either may be null.
struct QtHostSteps {
    void (*install)() = nullptr;
    void (*remove)() = nullptr;
};

class QtHost {
public:
    QtHost(int& argc, char** argv, QtHostSteps steps);
    ~QtHost();
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

private:
    struct State;
    std::unique_ptr<State> mState;
};
