#pragma once
// The platform's file panels behind CPStandardOpenFile, CPStandardChooseFile,
// CPStandardChooseFolder and CPStandardSaveFile (declared with the standard
// dialogs). The window
// layer installs its service at start-up; tests install a double. Without a
// service every panel is cancelled.

#include <string>
#include <vector>

class CPFileSpec;

class CPFilePanelService {
public:
    virtual ~CPFilePanelService() = default;
    // One file (no folders, no multiple selection), opened in the folder of
    // `start` when given, limited to the four-character types when `types`
    // is not empty; true with *result set when the user confirmed.
    virtual bool RunOpenPanel(const std::string& buttonTitle, const CPFileSpec* start,
                              const std::vector<unsigned int>& types, CPFileSpec* result) = 0;
    // The save panel; true with *out set (and *replace when the user agreed
    // to replace an existing file) when confirmed.
    virtual bool RunSavePanel(const unsigned char* prompt, const unsigned char* defaultName,
                              const CPFileSpec* startFolder, unsigned int type, CPFileSpec* out, bool* replace) = 0;
    // One folder, never a plain file, opened in `start` when given; true
    // with *result set when the user confirmed. A service without folder
    // panels answers as cancelled.
    virtual bool RunFolderPanel(const CPFileSpec* start, CPFileSpec* result);
};

// Installs `service` (not owned; null removes it) and returns the previous one.
CPFilePanelService* CPSetFilePanelService(CPFilePanelService* service);
