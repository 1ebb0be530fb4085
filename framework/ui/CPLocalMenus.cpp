/*
 * Keeps one program-wide callback that supplies default pop-up menu items, created empty on first
 * use, and lets callers swap it or query it.
 */
#include "framework/ui/CPLocalMenus.h"

#include <utility>

namespace {

CPLocalMenuItemSource& Source()
{
    static CPLocalMenuItemSource source;
    return source;
}

}  // namespace

CPLocalMenuItemSource CPSetLocalMenuItemSource(CPLocalMenuItemSource source)
{
    return std::exchange(Source(), std::move(source));
}

bool CPGetLocalMenuItem(short menu, short item, unsigned char* text)
{
    const CPLocalMenuItemSource& source = Source();
    return source && source(menu, item, text);
}
