#include "system/SystemFeedback.h"

#include "system/InstalledService.h"
#include "system/QtGuiBinding.h"

#include <cstdio>

namespace {

class DefaultFeedback final : public SystemFeedback {
public:
    // The alert sound belongs to the widget layer; without it, the terminal bell.
    void AlertSound() override
    {
        std::fputc('\a', stderr);
        std::fflush(stderr);
    }

    // The modifiers of the event being handled. The Control key plays the part of the Command key here, and the Meta
    // key that of the Control key.
    unsigned short KeyModifiers() override
    {
        const QtGuiFunctions* gui = RunningQtGui();
        if (!gui)
            return 0;
        const Qt::KeyboardModifiers keys = gui->keyboardModifiers();
        unsigned short mask = 0;
        if (keys & Qt::ControlModifier)
            mask |= kModifierCommand;
        if (keys & Qt::ShiftModifier)
            mask |= kModifierShift;
        if (keys & Qt::AltModifier)
            mask |= kModifierOption;
        if (keys & Qt::MetaModifier)
            mask |= kModifierControl;
        return mask;
    }
};

InstalledService<SystemFeedback> gFeedback([]() -> std::unique_ptr<SystemFeedback> {
    return std::make_unique<DefaultFeedback>();
});

}  // namespace

SystemFeedback& CurrentSystemFeedback()
{
    return gFeedback.Get();
}

std::unique_ptr<SystemFeedback> InstallSystemFeedback(std::unique_ptr<SystemFeedback> feedback)
{
    return gFeedback.Install(std::move(feedback));
}
