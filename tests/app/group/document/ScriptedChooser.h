#pragma once
// A resource chooser for tests, installed while it lives.

#include <deque>
#include <string>
#include <vector>

#include "framework/persistence/CPResourceSet.h"
#include "tests/framework/core/StringTestSupport.h"

// Answers resource choices from a script: the next ID, 0 cancelling.
class ScriptedChooser : public CPResourceChooserService {
public:
    ScriptedChooser() : mPrevious(CPSetResourceChooserService(this)) {}
    ~ScriptedChooser() override { CPSetResourceChooserService(mPrevious); }

    bool ChooseResource(unsigned char* title, CPResourceSet&, short* id, bool, Point* position, bool) override
    {
        prompts.push_back(Bytes(title));
        if (position)
            positions.push_back(*position);
        if (picks.empty() || picks.front() == 0)
            return false;
        *id = picks.front();
        picks.pop_front();
        return true;
    }

    std::deque<short> picks;
    std::vector<std::string> prompts;
    std::vector<Point> positions;

private:
    CPResourceChooserService* mPrevious;
};
