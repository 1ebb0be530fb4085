#pragma once
// Note windows for tests: each window keeps its title, text and record; a
// test edits `windows[reference].text` as a user would type. Closing or
// killing a window hands its content to the container's SmallNoteClosed,
// as real note windows do. Install it for a scope with
// ORVRecordingSmallNoteWindows::Scope.

#include "app/application/ORVContainer.h"
#include "app/application/ORVSmallNotes.h"
#include "app/records/ORVListItems.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPText.h"

#include <map>
#include <string>
#include <vector>

class ORVRecordingSmallNoteWindows : public ORVSmallNoteWindows {
public:
    struct Window {
        std::string title;
        std::string text;  // Mac Roman bytes
        ORVSmallNoteInfos infos;
    };

    class Scope {
    public:
        explicit Scope(ORVRecordingSmallNoteWindows& windows) : mPrevious(ORVSetSmallNoteWindows(&windows)) {}
        ~Scope() { ORVSetSmallNoteWindows(mPrevious); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ORVSmallNoteWindows* mPrevious;
    };

    std::map<unsigned long, Window> windows;  // the open ones
    std::vector<unsigned long> selected, closed, killed;
    int made = 0;
    // The next windows cannot be made.
    bool refuseNew = false;

    bool NewSmallNote(CPPlateformWindowOwnerSupervisor&, const unsigned char* title, CPText& text,
                      ORVSmallNoteInfos& infos, unsigned long* reference) override
    {
        if (refuseNew)
            return false;
        const unsigned long ref = ++mLastReference;
        const auto bytes = CPHandleToData(text.mText);
        windows[ref] = {std::string(reinterpret_cast<const char*>(title + 1), title[0]),
                        std::string(bytes.begin(), bytes.end()), infos};
        ++made;
        *reference = ref;
        return true;
    }

    bool SelectSmallNote(unsigned long reference) override
    {
        if (!windows.count(reference))
            return false;
        selected.push_back(reference);
        return true;
    }

    bool CloseSmallNote(unsigned long reference) override { return Close(reference, closed); }
    bool KillSmallNote(unsigned long reference) override { return Close(reference, killed); }

private:
    bool Close(unsigned long reference, std::vector<unsigned long>& log)
    {
        const auto found = windows.find(reference);
        if (found == windows.end())
            return false;
        Window window = found->second;
        windows.erase(found);
        log.push_back(reference);
        CPText text;
        text.mText = CPDataToHandle(std::vector<unsigned char>(window.text.begin(), window.text.end()));
        if (gContainer)
            gContainer->SmallNoteClosed(reference, text, window.infos);
        return true;
    }

    unsigned long mLastReference = 0;
};
