// File panels and resource choosers are modal: while one is up, timers wait.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/CPDialogs.h"
#include "framework/persistence/CPFilePanels.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/RunLoop.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Notes, for every panel or chooser it shows, whether a modal run was on.
struct ModalProbe : CPFilePanelService, CPResourceChooserService {
    std::vector<bool> modalDuringCall;

    bool RunOpenPanel(const std::string&, const CPFileSpec*, const std::vector<unsigned int>&, CPFileSpec*) override
    {
        modalDuringCall.push_back(InModalRun());
        return false;
    }
    bool RunSavePanel(const unsigned char*, const unsigned char*, const CPFileSpec*, unsigned int, CPFileSpec*,
                      bool*) override
    {
        modalDuringCall.push_back(InModalRun());
        return false;
    }
    bool ChooseResource(unsigned char*, CPResourceSet&, short*, bool, Point*, bool) override
    {
        modalDuringCall.push_back(InModalRun());
        return false;
    }
};

TEST(ModalPanels, PanelsAndChoosersRunAsModalRuns)
{
    ModalProbe probe;
    CPFilePanelService* previousPanels = CPSetFilePanelService(&probe);
    CPResourceChooserService* previousChooser = CPSetResourceChooserService(&probe);

    CPFileSpec result;
    CPStandardOpenFile(nullptr, nullptr, nullptr, 0, false, nullptr, &result, nullptr);
    CPStandardChooseFile(nullptr, nullptr, nullptr, -1, false, nullptr, &result, nullptr);
    unsigned char name[256];
    SetPascal(name, "Sans titre");
    bool replace = false;
    CPStandardSaveFile(name, name, nullptr, 'TEXT', &result, &replace, nullptr);

    CPMemoryResourceStorage storage;
    CPResourceSet set(storage, 'NAME', kCPVariableSize);
    short id = 0;
    CPChooseResource(name, set, &id, false, nullptr);
    CPChooseAndEditResource(name, set, &id, false, nullptr);

    CPSetFilePanelService(previousPanels);
    CPSetResourceChooserService(previousChooser);

    EXPECT_EQ(probe.modalDuringCall, std::vector<bool>(5, true));
    EXPECT_FALSE(InModalRun());
}

}  // namespace
