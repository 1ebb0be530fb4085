#include "platform/qt/dialogs/QtSystemFeedback.h"

#include "platform/qt/bridge/QtKeys.h"

#include <QApplication>

namespace {

class QtSystemFeedback final : public SystemFeedback {
public:
    void AlertSound() override { QApplication::beep(); }
    // The modifiers of the event being handled, or held now outside one.
    unsigned short KeyModifiers() override
    {
        return static_cast<unsigned short>(keyModifier(QGuiApplication::keyboardModifiers()));
    }
};

}  // namespace

std::unique_ptr<SystemFeedback> MakeQtSystemFeedback()
{
    return std::make_unique<QtSystemFeedback>();
}
