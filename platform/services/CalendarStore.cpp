#include "platform/services/CalendarStore.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"
#include "framework/persistence/CPFileUtils.h"
#include "platform/services/CalendarStoreError.h"
#include "platform/services/ICalendarFileStore.h"
#include "system/InstalledService.h"

namespace {

InstalledService<CalendarStore> gCalendarStore([]() -> std::unique_ptr<CalendarStore> {
    return std::make_unique<ICalendarFileStore>();
});

}  // namespace

CalendarStore& CurrentCalendarStore()
{
    return gCalendarStore.Get();
}

std::unique_ptr<CalendarStore> InstallCalendarStore(std::unique_ptr<CalendarStore> store)
{
    return gCalendarStore.Install(std::move(store));
}

bool CalendarsFolder(std::filesystem::path* out, std::string* error)
{
    unsigned char key[256];
    CPUtf8ToPString(kCalendarsFolderKey, key);
    CPPreferences preferences(key);
    if (preferences.HasPreference(key)) {
        std::filesystem::path configured;
        preferences.ReadPathPreference(key, &configured);
        std::error_code ec;
        if (configured.empty() || !std::filesystem::is_directory(configured, ec)) {
            SetCalendarStoreError(error, "Le dossier des calendriers « " + configured.string() + " » n'existe pas.");
            return false;
        }
        *out = configured;
        return true;
    }
    CPFileSpec data;
    if (!CPGetApplicationDataFolder(&data, true)) {
        SetCalendarStoreError(error, "Le dossier des données de l'application est introuvable.");
        return false;
    }
    const std::filesystem::path folder = data.GetPath() / "Calendars";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        SetCalendarStoreError(error, "Le dossier des calendriers « " + folder.string() + " » ne peut être créé.");
        return false;
    }
    *out = folder;
    return true;
}

std::string CalendarFileStem(const std::string& title)
{
    std::string stem = title;
    for (char& c : stem) {
        if (c == '/')
            c = '-';
    }
    return stem;
}
