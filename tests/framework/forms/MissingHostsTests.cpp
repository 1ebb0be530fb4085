// Without an installed host, whatever needs one fails with the host's name,
// never falling back on a double that records where nobody looks.

#include "framework/dialogs/CPDialogHost.h"
#include "framework/forms/CPFormViewPlatform.h"
#include "framework/ui/CPPaneHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

struct MissingHostCase {
    const char* message;
    // Takes the installed host away and answers what puts it back.
    std::function<std::function<void()>()> remove;
    std::function<void()> use;
};

TEST(MissingHosts, EachSeamNamesTheHostItLacks)
{
    const MissingHostCase cases[] = {
        {"no pane host installed",
         [] {
             CPHostFactory* previous = CPSetHostFactory(nullptr);
             return std::function<void()>([previous] { CPSetHostFactory(previous); });
         },
         [] { CPGetHostFactory(); }},
        {"no dialog host installed",
         [] {
             CPDialogHostFactory* previous = CPSetDialogHostFactory(nullptr);
             return std::function<void()>([previous] { CPSetDialogHostFactory(previous); });
         },
         [] { CPGetDialogHostFactory(); }},
        {"no form view platform installed",
         [] {
             CPFormViewPlatform* previous = CPSetFormViewPlatform(nullptr);
             return std::function<void()>([previous] { CPSetFormViewPlatform(previous); });
         },
         [] { CPGetFormViewPlatform(); }},
    };
    for (const MissingHostCase& c : cases) {
        SCOPED_TRACE(c.message);
        const std::function<void()> restore = c.remove();
        std::string message;
        try {
            c.use();
        } catch (const std::logic_error& error) {
            message = error.what();
        }
        restore();
        EXPECT_EQ(message, c.message);
    }
}

TEST(MissingHosts, TheTestEnvironmentInstallsEveryRecordingHost)
{
    EXPECT_NO_THROW(CPGetHostFactory());
    EXPECT_NO_THROW(CPGetDialogHostFactory());
    EXPECT_NO_THROW(CPGetFormViewPlatform());
}

}  // namespace
