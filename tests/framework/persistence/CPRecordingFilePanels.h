#pragma once
// A file-panel service for tests: it records every panel shown and answers
// from a script of chosen files; a panel with no answer left is cancelled.
// Install it for a scope with CPRecordingFilePanels::Scope.

#include "framework/persistence/CPFilePanels.h"
#include "framework/persistence/CPFileUtils.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class CPRecordingFilePanels : public CPFilePanelService {
public:
    enum class Kind { Open, Save };

    struct Shown {
        Kind kind;
        std::string text;         // Open: the button's title; Save: the prompt (Mac Roman bytes)
        std::string defaultName;  // Save only
        std::vector<unsigned int> types;
        std::optional<CPFileSpec> start;  // the start file or folder, when given
    };

    // Installs the recorder for the scope and puts back what was there.
    class Scope {
    public:
        explicit Scope(CPRecordingFilePanels& recorder) : mPrevious(CPSetFilePanelService(&recorder)) {}
        ~Scope() { CPSetFilePanelService(mPrevious); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CPFilePanelService* mPrevious;
    };

    std::vector<Shown> shown;
    // Next answers: the file the user picks, or nothing for a cancel.
    std::deque<std::optional<CPFileSpec>> answers;
    // What a confirmed save panel reports about replacing an existing file.
    bool replacing = false;

    bool RunOpenPanel(const std::string& buttonTitle, const CPFileSpec* start, const std::vector<unsigned int>& types,
                      CPFileSpec* result) override;
    bool RunSavePanel(const unsigned char* prompt, const unsigned char* defaultName, const CPFileSpec* startFolder,
                      unsigned int type, CPFileSpec* out, bool* replace) override;

private:
    bool Answer(CPFileSpec* out);
};
