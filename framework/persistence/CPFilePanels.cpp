#include "framework/persistence/CPFilePanels.h"

#include "framework/core/CPDialogs.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/RunLoop.h"

namespace {

CPFilePanelService* gFilePanels = nullptr;

std::vector<unsigned int> TypeList(const unsigned int* types, short typeCount)
{
    if (!types || typeCount <= 0)
        return {};
    return std::vector<unsigned int>(types, types + typeCount);
}

bool RunOpen(const char* buttonTitle, const CPFileSpec* start, unsigned int* types, short typeCount, CPFileSpec* result)
{
    if (!gFilePanels || !result || !CPDialogMayRun())
        return false;
    // Timers wait while the panel is up.
    ModalRun modal;
    return gFilePanels->RunOpenPanel(buttonTitle, start, TypeList(types, typeCount), result);
}

}  // namespace

CPFilePanelService* CPSetFilePanelService(CPFilePanelService* service)
{
    CPFilePanelService* previous = gFilePanels;
    gFilePanels = service;
    return previous;
}

// The prompt, the flag, the folder and the window are not used by the panel.
bool CPStandardOpenFile(unsigned char*, const CPFileSpec* start, unsigned int* types, short typeCount, bool,
                        CPFileSpec*, CPFileSpec* result, CPWindow*)
{
    return RunOpen("Ouvrir", start, types, typeCount, result);
}

// A type count of -1 accepts any type.
bool CPStandardChooseFile(unsigned char*, const CPFileSpec* start, unsigned int* types, short typeCount, bool,
                          CPFileSpec*, CPFileSpec* result, CPWindow*)
{
    return RunOpen("Select", start, types, typeCount, result);
}

bool CPFilePanelService::RunFolderPanel(const CPFileSpec*, CPFileSpec*)
{
    return false;
}

// The prompt and the window are not used by the panel.
bool CPStandardChooseFolder(unsigned char*, const CPFileSpec* start, CPFileSpec* result, CPWindow*)
{
    if (!gFilePanels || !result || !CPDialogMayRun())
        return false;
    ModalRun modal;
    return gFilePanels->RunFolderPanel(start, result);
}

bool CPStandardSaveFile(unsigned char* prompt, unsigned char* defaultName, const CPFileSpec* startFolder,
                        unsigned int type, CPFileSpec* out, bool* replace, CPWindow*)
{
    if (!gFilePanels || !out || !CPDialogMayRun())
        return false;
    // The flag says whether the chosen file stands already (callers delete
    // the old one only then); a cancel writes nothing.
    bool replacing = false;
    {
        ModalRun modal;
        if (!gFilePanels->RunSavePanel(prompt, defaultName, startFolder, type, out, &replacing))
            return false;
    }
    if (replace)
        *replace = replacing;
    return true;
}
