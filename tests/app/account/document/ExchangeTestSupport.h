#pragma once
// Exchange files seen from tests: columns named by the test and the text a
// handle stream received.

#include <string>
#include <utility>
#include <vector>

#include "framework/core/CPMemory.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/core/StringTestSupport.h"

// Columns named by the caller, in order (Mac Roman names).
class Columns : public CPImExStructure {
public:
    explicit Columns(std::vector<std::string> names, bool withNames = false)
        : CPImExStructure(withNames), mNames(std::move(names))
    {
    }
    short GetNbOfRubriques() const override { return static_cast<short>(mNames.size()); }
    void GetRubrique(unsigned int column, unsigned char* name, bool* selected) const override
    {
        SetPascal(name, 256, mNames.at(column - 1));
        *selected = true;
    }

private:
    std::vector<std::string> mNames;
};

inline std::string HandleText(CPHandleStream& stream)
{
    std::string text;
    if (Handle handle = stream) {
        CPStackHandleLock lock(handle);
        text.assign(*handle, static_cast<std::size_t>(CPGetHandleSize(handle)));
    }
    return text;
}
