#include "framework/persistence/CPDropBox.h"

#include "framework/core/CPBase64.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"

#include <algorithm>
#include <string>

namespace {

// The folder named by the settings file, when it names one that exists.
bool FolderFromSettings(const CPFileSpec& home, CPFileSpec* out)
{
    CPFileSpec settingsFolder;
    CPFileSpec settings;
    if (!CPGetSubDirectory(home, ".dropbox", &settingsFolder) || !CPGetSubFile(settingsFolder, "host.db", &settings))
        return false;
    try {
        CPFileStream file(settings);
        file.Open(kCPReadAccess);
        CPTabCrStream lines(&file, false);
        unsigned char field[256];
        bool endOfRecord = false;
        // The first line must be one field: a tab in it means another layout.
        if (lines.ReadField(field, &endOfRecord) || !endOfRecord)
            return false;
        // The second line is read whole: a long path has more than a
        // field's 255 characters of Base64.
        std::string encoded(file.GetRemainingLength(), '\0');
        file.ReadData(encoded.data(), static_cast<unsigned int>(encoded.size()));
        encoded.resize(std::min(encoded.find_first_of("\r\n"), encoded.size()));
        if (encoded.empty())
            return false;
        const auto bytes = CPBase64DecodeToData(encoded);
        CPFileSpec folder;
        if (!CPFullPathToFileSpec(std::string(bytes.begin(), bytes.end()), &folder) || !CPIsFolder(folder))
            return false;
        *out = folder;
        return true;
    } catch (...) {
        return false;  // an unreadable settings file only leads to the fallback
    }
}

}  // namespace

bool CPGetDropBoxFolder(CPFileSpec* out)
{
    CPFileSpec home;
    if (!CPGetUserFolder(&home))
        return false;
    if (FolderFromSettings(home, out))
        return true;
    // The service's folder is "Dropbox"; file systems that ignore case also
    // answered to "DropBox".
    for (const char* name : {"DropBox", "Dropbox"}) {
        CPFileSpec folder;
        if (CPGetSubDirectory(home, name, &folder)) {
            *out = folder;
            return true;
        }
    }
    return false;
}
