#pragma once

// What the system offers to signal the user: the alert sound and the
// modifier keys held down.

#include <memory>

// Modifier bits as the framework writes them.
inline constexpr unsigned short kModifierCommand = 0x0100;
inline constexpr unsigned short kModifierShift = 0x0200;
inline constexpr unsigned short kModifierOption = 0x0800;
inline constexpr unsigned short kModifierControl = 0x1000;

class SystemFeedback {
public:
    virtual ~SystemFeedback() = default;
    virtual void AlertSound() = 0;
    // The modifier keys held down, as a mask of the bits above.
    virtual unsigned short KeyModifiers() = 0;
};

// The system's feedback, or the one installed in its place (the widget layer
// installs the one that plays the alert sound).
SystemFeedback& CurrentSystemFeedback();

// Puts a feedback in place of the current one (null: back to the default);
// returns the one installed before.
std::unique_ptr<SystemFeedback> InstallSystemFeedback(std::unique_ptr<SystemFeedback> feedback);
