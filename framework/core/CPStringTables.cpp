/*
 * Resolves a list id and a 1-based index to a length-prefixed text, asking the installed
 * application table first and then the framework's. Both paths share the binary search of
 * CPFindStringList and the bounds check of CopyEntry, so a failed lookup writes an empty text.
 */
#include "framework/core/CPStringTables.h"

#include "framework/core/CPStringUtils.h"

#include <algorithm>

namespace {

const CPStringTable* gApplicationTable = nullptr;

unsigned char* CopyEntry(const CPStringList& list, int index, unsigned char* out)
{
    if (index < 1 || index > list.count)
        return CPStrClear(out);
    // A hole is a null view: copy nothing from it.
    const std::string_view entry = list.entries[index - 1];
    // The length must fit in one byte, so a longer entry is cut.
    const std::size_t n = std::min<std::size_t>(entry.size(), 255);
    std::copy_n(entry.begin(), n, out + 1);
    out[0] = static_cast<unsigned char>(n);
    return out;
}

}  // namespace

const CPStringList* CPFindStringList(const CPStringTable& table, int list)
{
    const CPStringList* end = table.lists + table.count;
    const CPStringList* found =
        std::lower_bound(table.lists, end, list, [](const CPStringList& l, int id) { return l.id < id; });
    // The search gives the first id not below the one wanted: with lists 350 and 352, asking for
    // 351 lands on 352, hence the equality test.
    return found != end && found->id == list ? found : nullptr;
}

void CPSetApplicationStringTable(const CPStringTable* table)
{
    gApplicationTable = table;
}

bool CPHasApplicationStringTable()
{
    return gApplicationTable != nullptr;
}

unsigned char* CPLookupString(const CPStringTable* table, int list, int index, unsigned char* out, CPStringSource next)
{
    if (table) {
        // A list found here ends the lookup even when the index is out of range.
        if (const CPStringList* found = CPFindStringList(*table, list))
            return CopyEntry(*found, index, out);
    }
    return next(list, index, out);
}

unsigned char* GetCocoaString(int list, int index, unsigned char* out)
{
    return CPLookupString(gApplicationTable, list, index, out, CocoaGetString);
}

unsigned char* CocoaGetString(int list, int index, unsigned char* out)
{
    if (const CPStringList* found = CPFindStringList(CPFrameworkStringTable(), list))
        return CopyEntry(*found, index, out);
    return CPStrClear(out);
}
