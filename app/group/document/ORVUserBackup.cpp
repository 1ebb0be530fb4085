// The automatic backup made when a group opens: a dated folder under
// "Sauvegardes" in the home folder, holding a copy of the group and of each
// member account that takes part. A failure is reported and never stops the
// opening; it never turns the backups off, and the next backup date moves
// on only once the group copy is made, so a failed day is tried again.

#include "app/group/document/ORVUserBackup.h"

#include "app/application/ORVContainer.h"
#include "app/group/document/ORVFolderFoundOrMade.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVMessageLists.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVUserViewPrefs.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr short kBackupList = 425;
constexpr short kBackupFolderName = 72;
constexpr short kNoHomeFolder = 73;
constexpr short kNoBackupFolder = 74;
constexpr short kNoDayFolder = 75;
constexpr short kDayDone = 76;
constexpr short kBackupFailed = 77;
constexpr ModuleGlobal kBackupModule = 11;
constexpr unsigned char kMaxDayName = 31;
constexpr long kSecondsPerDay = 24L * 60 * 60;

// A function-local static is created on first use, so it is ready however early the setter is
// called. Returning a reference lets the setter replace the source in place.
std::function<bool(CPFileSpec*)>& HomeFolderSource()
{
    static std::function<bool(CPFileSpec*)> source;
    return source;
}

bool GetHomeFolder(CPFileSpec* out)
{
    // An empty std::function tests false, which selects the user's real home folder.
    if (HomeFolderSource())
        return HomeFolderSource()(out);
    return CPGetUserFolder(out);
}

// "YYYY-MM-DD name", at most 31 characters (one byte each in the stored
// text, so the cut falls between characters).
void DayName(CPDate today, const unsigned char* groupName, unsigned char* out)
{
    char date[24];
    std::snprintf(date, sizeof date, "%04u-%02u-%02u ", static_cast<unsigned>(CPGetYear(today)),
                  static_cast<unsigned>(CPGetMonth(today)), static_cast<unsigned>(CPGetDayOfMonth(today)));
    const std::size_t dateLength = std::strlen(date);
    std::memcpy(out + 1, date, dateLength);
    std::size_t length = dateLength;
    // The date and its space take 11 characters, as in "2024-03-05 ", which leaves 20 for the
    // group's name. The length test also ends the loop long before the unsigned char counter could
    // wrap on a long name.
    for (unsigned char i = 1; i <= groupName[0] && length < kMaxDayName; ++i)
        out[1 + length++] = groupName[i];
    out[0] = static_cast<unsigned char>(length);
}

// Sets `enabled` back whatever happens to the copy made while it is off.
class BackupEnabledGuard {
public:
    // Reads the whole record and changes one field, so the other backup settings are written back
    // as they were.
    explicit BackupEnabledGuard(ORVUserPreferences& group) : mGroup(group)
    {
        ORVUserBackupPrefs prefs;
        mGroup.GetPrefs(&prefs);
        prefs.enabled = 0;
        mGroup.SetPrefs(prefs);
    }
    ~BackupEnabledGuard()
    {
        ORVUserBackupPrefs prefs;
        // Reads the preferences again rather than keeping a saved copy, so other changes made
        // during the copy survive. Writing 1 without remembering the old value is right only
        // because AutoBackup returns early when backups are disabled.
        mGroup.GetPrefs(&prefs);
        prefs.enabled = 1;
        mGroup.SetPrefs(prefs);
    }
    BackupEnabledGuard(const BackupEnabledGuard&) = delete;
    BackupEnabledGuard& operator=(const BackupEnabledGuard&) = delete;

private:
    ORVUserPreferences& mGroup;
};

}  // namespace

void ORVSetBackupHomeFolder(std::function<bool(CPFileSpec*)> source)
{
    HomeFolderSource() = std::move(source);
}

void ORVUserPreferences::AutoBackup()
{
    ORVUserBackupPrefs prefs;
    GetPrefs(&prefs);
    const CPDate today = CPGetDate();
    // Compares day numbers, so the hour plays no part: a next date of the 10th is due at any time
    // on the 10th and not yet on the 9th.
    if (!prefs.enabled || CPGetDayNumber(prefs.nextDate) > CPGetDayNumber(today))
        return;

    // Declared outside the try block so that the code after the handlers can tell whether the
    // group copy was completed.
    bool groupCopied = false;
    try {
        CPFileSpec home;
        CPFileSpec root;
        unsigned char rootName[256];
        CPString(kBackupList, kBackupFolderName).GetString(rootName);
        if (!GetHomeFolder(&home)) {
            CPAlertDialog(kBackupList, kNoHomeFolder);
            return;
        }
        if (!ORVFolderFoundOrMade(home, rootName, &root)) {
            CPAlertDialog(kBackupList, kNoBackupFolder);
            return;
        }

        // Lives inside the try block, so it is destroyed before a handler shows its error dialog.
        CPDialDialog progress(CPString("Sauvegarde automatique"), 0, 0);
        const short n = GetNbOfComptes(kBackupModule);

        unsigned char groupName[256] = {0};
        GetName(groupName);
        unsigned char dayName[256];
        DayName(today, groupName, dayName);
        CPFileSpec dayFolder;
        if (!ORVFolderFoundOrMade(root, dayName, &dayFolder)) {
            CPAlertDialog(kBackupList, kNoDayFolder);
            return;
        }
        CPFileSpec groupCopy;
        // Anything already found under the day's name ends the backup here, so an earlier copy is
        // not overwritten. The date is not moved on this path.
        if (CPGetSubFile(dayFolder, dayName, &groupCopy) || CPIsFolder(groupCopy)) {
            CPAlertDialog(kBackupList, kDayDone);
            return;
        }

        {
            // The copy must not back itself up when it is opened.
            BackupEnabledGuard disabledWhileCopying(*this);
            // The progress range is shared between the group and n accounts. With n = 3 the group
            // gets 0 to 25 and the accounts 25 to 50, 50 to 75 and 75 to 100; the + 1 also avoids
            // a division by zero when there is no account.
            progress.SetLimits(0, static_cast<short>(100 / (n + 1)));
            CopyToFile(groupCopy, &progress, 0, false);
        }
        // Reached only if CopyToFile did not throw. A later exception from an account copy ends
        // the loop but still lets the next date move on.
        groupCopied = true;

        for (short i = 1; i <= n; ++i) {
            short position = 0;
            // Turns the i-th account taking part in backups into its position among all accounts,
            // which the lookups below expect.
            if (!GetNthCompte(i, kBackupModule, &position))
                continue;
            progress.SetLimits(static_cast<short>(i * 100 / (n + 1)), static_cast<short>((i * 100 + 100) / (n + 1)));
            ORVGroupCompteInterface* open = nullptr;
            CPFileSpec file;
            // An open account is copied through its document; only when there is none is the file
            // on disk copied.
            if (GetNthCompte(position, &open, false) && open) {
                unsigned char name[256] = {0};
                open->GetName(name);
                CPFileSpec copy;
                CPGetSubFile(dayFolder, name, &copy);
                open->CopyToFile(copy, &progress, 0, false);
            } else if (GetNthCompte(position, &file, false)) {
                unsigned char name[256] = {0};
                CPGetFileName(file, name, true);
                // Having no application object counts as a failed copy. The alert does not end the
                // loop, so the remaining accounts are still tried.
                if (!Application() || !Application()->CopyCompteFile(file, dayFolder, name))
                    CPAlertDialog(kBackupList, kBackupFailed);
            } else {
                short id = 0;
                // Starts empty so that the message can still be built when the id lookup fails.
                unsigned char name[256] = {0};
                if (GetNthCompte(position, &id))
                    GetComptes().GetResourceName(id, name);
                unsigned char message[256];
                CPString(kErrorMessagesList, kCompteNotFoundMessage).GetString(message);
                CPStrInsertVar(message, 1, name);
                CPAlertDialog(message);
            }
        }
    } catch (CPException& error) {
        // An error code of zero ends the backup without a dialog, here and in the handler for
        // plain short codes.
        if (error.GetError() != 0)
            CPErrorDialog(error.GetError(), error.GetErrorStr());
    } catch (short code) {
        if (code != 0)
            CPErrorDialog(code, kBackupList, kBackupFailed);
    } catch (...) {
        CPAlertDialog(kBackupList, kBackupFailed);
    }

    if (!groupCopied)
        return;
    // Read again because the copy of the settings made at the start may be out of date by now. The
    // guard has already turned backups on again.
    GetPrefs(&prefs);
    // The delay is a signed 16-bit count of days.
    const long days = static_cast<std::int16_t>(prefs.delay & 0xFFFF);
    // Dates count in seconds: a delay of 7 adds 7 * 86400 = 604800. The sum is made in 64 bits
    // before narrowing, and it starts from today rather than from the missed date, so late backups
    // do not pile up.
    prefs.nextDate = static_cast<CPDate>(static_cast<std::int64_t>(today) + days * kSecondsPerDay);
    SetPrefs(prefs);
}
