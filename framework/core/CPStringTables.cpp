#include "framework/core/CPStringTables.h"

#include "framework/core/CPStringUtils.h"

#include <algorithm>
#include <cstring>

namespace {

const CPStringTable* gApplicationTable = nullptr;

unsigned char* CopyEntry(const CPStringList& list, int index, unsigned char* out)
{
    if (index < 1 || index > list.count)
        return CPStrClear(out);
    const std::string_view entry = list.entries[index - 1];
    const std::size_t n = std::min<std::size_t>(entry.size(), 255);
    std::memcpy(out + 1, entry.data(), n);
    out[0] = static_cast<unsigned char>(n);
    return out;
}

} // namespace

const CPStringList* CPFindStringList(const CPStringTable& table, int list)
{
    const CPStringList* end = table.lists + table.count;
    const CPStringList* found =
        std::lower_bound(table.lists, end, list, [](const CPStringList& l, int id) { return l.id < id; });
    return found != end && found->id == list ? found : nullptr;
}

void CPSetApplicationStringTable(const CPStringTable* table)
{
    gApplicationTable = table;
}

unsigned char* GetCocoaString(int list, int index, unsigned char* out)
{
    if (gApplicationTable) {
        if (const CPStringList* found = CPFindStringList(*gApplicationTable, list))
            return CopyEntry(*found, index, out);
    }
    return CocoaGetString(list, index, out);
}

unsigned char* CocoaGetString(int list, int index, unsigned char* out)
{
    if (const CPStringList* found = CPFindStringList(CPFrameworkStringTable(), list))
        return CopyEntry(*found, index, out);
    return CPStrClear(out);
}
