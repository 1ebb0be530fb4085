#pragma once
// The framework's file panels on Qt (installed by QtHost): Qt's own file
// dialog rather than the desktop's, so that the open panel can grey the
// files of other types. Every panel is application-modal, never a sheet.
// Chosen paths are given whole.

#include "framework/persistence/CPFilePanels.h"

class QtFilePanels final : public CPFilePanelService {
public:
    // Existing files only; folders are entered, not chosen. Files of other
    // types are shown greyed and cannot be chosen.
    bool RunOpenPanel(const std::string& buttonTitle, const CPFileSpec* start, const std::vector<unsigned int>& types,
                      CPFileSpec* result) override;
    // The prompt labels the name field. Choosing an existing file asks
    // first whether to replace it, and then sets *replace.
    bool RunSavePanel(const unsigned char* prompt, const unsigned char* defaultName, const CPFileSpec* startFolder,
                      unsigned int type, CPFileSpec* out, bool* replace) override;
    bool RunFolderPanel(const CPFileSpec* start, CPFileSpec* result) override;
};
