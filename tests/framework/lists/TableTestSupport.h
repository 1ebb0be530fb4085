#pragma once
// What the table view tests share: headers whose entries are named after
// their index.

#include "framework/lists/CPTable.h"
#include "tests/framework/core/StringTestSupport.h"

#include <map>
#include <string>

// Entries named "<prefix><index>", or by `names` where it has one.
class NamedHeader : public CPTableHeader {
public:
    NamedHeader(CPTable& table, bool first, int count, char prefix)
        : CPTableHeader(table, first), count(count), prefix(prefix)
    {
    }
    int GetNbOfDataHeaders() override { return count; }
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char*, RGBColor*) override
    {
        const auto named = names.find(index);
        SetPascal(name, 256, named != names.end() ? named->second : prefix + std::to_string(index));
        return name;
    }

    int count;
    char prefix;
    std::map<int, std::string> names;
};
