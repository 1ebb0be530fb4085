// A payment-mode set file as the account setup assistant imports it into an
// account's modes: a damaged file changes nothing at all, a good one leaves
// every mode named.

#include "app/account/settings/ORVModeSetFile.h"
#include "app/records/ORVCompteRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "fuzz/FuzzTarget.h"
#include "tests/framework/core/CPRecordingDialogs.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The modes' names and record bytes, in the set's order.
std::vector<std::string> Snapshot(CPResourceSet_T<Mode>& modes)
{
    std::vector<std::string> records;
    for (short n = 1; n <= modes.GetResourcesCount(); ++n) {
        const short id = modes.GetNthResource(n, true);
        unsigned char name[256];
        modes.GetResourceName(id, name);
        Mode mode;
        modes.GetResource(id, &mode);
        std::string record(reinterpret_cast<const char*>(name), name[0] + 1u);
        record.append(reinterpret_cast<const char*>(&mode), sizeof mode);
        records.push_back(record);
    }
    return records;
}

const std::string kTitles =
    "Nom\tType\tCh\x8Equier\tVirement\tD\x8E"
    "bit\tD\x8E"
    "bit/Date1\tD\x8E"
    "bit/Date2\tCr\x8E"
    "dit\tCr\x8E"
    "dit/Date1\tCr\x8E"
    "dit/Date2\tNo carte\tDate d'expiration\tTitulaire carte\tNo d'appel carte\tRelev\x8E s\x8Epar\x8E\tCouleur";

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    ORVInstallApplicationStringTable();
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    CPMemoryResourceStorage storage;
    CPResourceSet_T<Mode> modes(storage, 'MODE');
    CPResourceSet_T<Chequier> chequiers(storage, 'CHQR');
    CPResourceSet_T<CompteTarget> targets(storage, 'DEST');
    unsigned char name[256] = "\x06" "Ch\x8Fque";
    Mode cheque;
    cheque.colorID = 3;
    modes.AddResource(1, name, cheque, nullptr);
    unsigned char book[256] = "\x08" "Ch\x8Equier";
    chequiers.AddResource(1, book, Chequier(), nullptr);

    const std::vector<std::string> before = Snapshot(modes);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool imported = false;
    try {
        imported = ORVImportModeSetText(text, modes, chequiers, targets);
    } catch (...) {
        // The assistant's button has no one above it to report to.
        FuzzCheck(false, "the import reports its failures rather than throwing them");
    }
    if (!imported) {
        FuzzCheck(Snapshot(modes) == before, "a refused file changes no mode");
        FuzzCheck(!dialogs.shown.empty(), "a refused file is reported");
        return;
    }
    for (short n = 1; n <= modes.GetResourcesCount(); ++n)
        FuzzCheck(modes.GetResourceName(modes.GetNthResource(n, true), name)[0] > 0, "an imported mode has a name");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    return {
        FuzzBytesOf(kTitles + "\rCh\x8Fque\t1\t\xCB la saisie\t\t1\t0\t0\t0\t0\t0\t\t\t\t\t\t0\r"),
        FuzzBytesOf(kTitles + "\r\nCarte\t2\tCh\x8Equier\t\t3\t5\t25\t0\t0\t0\t4970\t31/12/30\tMoi\t01\tOui\t2\r\n"),
        FuzzBytesOf("Nom\tCouleur\nEsp\x8E" "ces\t4\nVirement\t5\n"),
    };
}
