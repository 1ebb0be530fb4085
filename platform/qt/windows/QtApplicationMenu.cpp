/*
 * Keeps one current object of each kind in a plain global, null until a setter runs, which the
 * getters return as it stands.
 */
#include "platform/qt/windows/QtApplicationMenu.h"

namespace {
// Never deleted here: whoever installs an object removes or replaces it before destroying it.
QtApplicationActions* gActions = nullptr;
QtMenuCommandFallback* gFallback = nullptr;
}  // namespace

QtApplicationActions* QtSetApplicationActions(QtApplicationActions* actions)
{
    QtApplicationActions* previous = gActions;
    gActions = actions;
    return previous;
}

QtMenuCommandFallback* QtSetMenuCommandFallback(QtMenuCommandFallback* fallback)
{
    // Taken before the overwrite, so a caller can later reinstall the earlier one.
    QtMenuCommandFallback* previous = gFallback;
    gFallback = fallback;
    return previous;
}

QtApplicationActions* QtGetApplicationActions()
{
    return gActions;
}

QtMenuCommandFallback* QtGetMenuCommandFallback()
{
    return gFallback;
}
