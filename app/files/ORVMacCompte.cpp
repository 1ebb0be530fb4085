/*
 * Ties an account to its file on disk, and lets it read the balances of other accounts or leave
 * transfer events in their files. The five posting methods differ only in the letter, position and
 * side they pass on. They share one path: an inner step checks the target, builds the event and
 * adds it to the target's resource fork, while an outer step turns a refusal or a thrown error
 * into one alert and a false answer.
 */
#include "app/files/ORVMacCompte.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/account/datasets/ORVCompteResourceSets.h"
#include "app/files/ORV3CompteFormat.h"
#include "app/files/ORV3CompteReader.h"
#include "app/files/ORVMacContainer.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPException.h"
#include "framework/core/CPText.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "platform/services/MacResourceStorage.h"

namespace {

// "Le compte “^1” n'a pas été mis à jour ..."
constexpr short kEventListeNotPosted = kOwnMessagesList;
constexpr short kEventNotPosted = 29;

}  // namespace

ORVMacCompte::ORVMacCompte(ORVMacContainer& container, CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& spec)
    : ORVCompte(container.CompteContext(), supervisor), mContainer(&container), mFileSpec(spec)
{
}

ORVMacCompte::~ORVMacCompte() = default;

void ORVMacCompte::GetName(unsigned char* name) const
{
    // A name that cannot be had becomes an empty Pascal string, whose length byte is 0, so callers
    // never read an unset buffer.
    if (!CPGetFileName(mFileSpec, name, true))
        name[0] = 0;
}

void ORVMacCompte::GetFileSpec(CPFileSpec* out) const
{
    *out = mFileSpec;
}

bool ORVMacCompte::IsTheSameCompte(const CPFileSpec& spec) const
{
    if (CPEqualFileSpec(spec, mFileSpec))
        return true;
    // The same file reached by another name (a linked folder).
    std::error_code ec;
    // With `ec` given, a file that is missing or cannot be examined compares as different instead
    // of throwing.
    return !spec.IsEmpty() && !mFileSpec.IsEmpty() && std::filesystem::equivalent(spec.GetPath(), mFileSpec.GetPath(), ec);
}

bool ORVMacCompte::GetAliasRelativeFileSpec(CPFileSpec* out) const
{
    *out = mFileSpec;
    // `out` is filled in either case; false tells that the spec copied is empty.
    return !mFileSpec.IsEmpty();
}

CPFileSpec ORVMacCompte::GetAliasFileSpec(const CPFileSpec& compteFile)
{
    // The suffix is appended to the whole name, extension included: "Livret.cpt" gives
    // "Livret.cpt.alias.rsrc".
    std::filesystem::path side = compteFile.GetPath();
    side += ".alias.rsrc";
    return CPFileSpec(side);
}

void ORVMacCompte::SetFileStreams(std::unique_ptr<CMacFileStream> data, std::unique_ptr<CMacFileStream> side)
{
    // Each assignment destroys the stream held before, so the old side stream goes before the old
    // data stream, the same order as when the members are destroyed.
    mSideStream = std::move(side);
    mDataStream = std::move(data);
}

// Balances of another account ---------------------------------------------------------

bool ORVMacCompte::ReadReportValues(CPFileSpec& file, MontantSet* values)
{
    try {
        // The layer below answers first; the file on disk is read only when it has no values to
        // give.
        if (ORVCompte::ReadReportValues(file, values))
            return true;
        if (!CPIsFile(file))
            return false;
        if (CMacFileStream(file).GetFileType(false) != kORV3CompteFileType)
            return false;
        // `values` is written only after both reads have succeeded, so a failure in the reader
        // cannot leave a half-made total. Each status is added separately: an opening `pointe` of
        // 100 with sums of -30 gives 70.
        ORV3CompteReader reader(file);
        MontantSet report;
        MontantSet sums;
        reader.GetReportValues(&report);
        reader.GetSumValues(&sums);
        *values = MontantSet(report.prevu + sums.prevu, report.engage + sums.engage, report.pointe + sums.pointe);
        return true;
    } catch (...) {
        CPReportCurrentException();
        return false;
    }
}

// Transfer events ------------------------------------------------------------------------

bool ORVMacCompte::PostVirementCreateEventToCompte(CPFileSpec& file, unsigned int position, Operation& op,
                                                   bool opposite)
{
    return PostVirementEvent(file, 'A', position, op, opposite);
}

bool ORVMacCompte::PostVirementUpdateEventToCompte(CPFileSpec& file, unsigned int position, Operation& op,
                                                   bool opposite)
{
    return PostVirementEvent(file, 'M', position, op, opposite);
}

bool ORVMacCompte::PostVirementConvertEventToCompte(CPFileSpec& file, Operation& op, bool opposite)
{
    // A conversion carries no position, so 0 is passed.
    return PostVirementEvent(file, 'C', 0, op, opposite);
}

bool ORVMacCompte::PostVirementDeleteEventToCompte(CPFileSpec& file, Operation& op)
{
    return PostVirementEvent(file, 'D', 0, op, true);
}

bool ORVMacCompte::PostVirementKillEventToCompte(CPFileSpec& file, Operation& op)
{
    // Killing a transfer posts the same event as deleting it: letter 'D', position 0, `opposite`
    // true.
    return PostVirementEvent(file, 'D', 0, op, true);
}

bool ORVMacCompte::PostVirementEvent(CPFileSpec& file, char letter, unsigned int position, Operation& op, bool opposite)
{
    // Stays false when the writing throws, so a refused target and a failed write both end in the
    // alert below.
    bool posted = false;
    try {
        posted = WriteVirementEvent(file, letter, position, op, opposite);
    } catch (const CPException&) {
    } catch (short) {
    }
    if (!posted) {
        // The source keeps its change; the user learns that T did not.
        unsigned char name[256] = {0};
        unsigned char text[256];
        if (!CPGetFileName(file, name, true))
            name[0] = 0;
        CPStrGet(kEventListeNotPosted, kEventNotPosted, text);
        CPStrInsertVar(text, 1, name);
        CPAlertDialog(text);
    }
    return posted;
}

bool ORVMacCompte::WriteVirementEvent(CPFileSpec& file, char letter, unsigned int position, Operation& op,
                                      bool opposite)
{
    // Only a member account file of the current group: the alias read from
    // this account's targets decides no other path.
    auto* group = ORVUserPreferencesOf(gUserPrefs);
    short member = 0;
    // The tests run in this order and stop at the first that fails: the type is read only from an
    // existing file, and the account never posts to itself. `member` receives the index, but only
    // the yes or no of the lookup counts here.
    if (!group || IsTheSameCompte(file) || !CPIsFile(file) || CPGetFileType(file) != kORV3CompteFileType ||
        !group->GetCompteIndex(file, &member))
        return false;

    // The event text is complete in memory before the target is opened, so a failure while
    // converting leaves that file untouched.
    CPHandleStream text(true, true);
    ConvertVirementToEvent(position, op, opposite, text);
    std::vector<unsigned char> bytes(text.GetLength());
    if (!bytes.empty()) {
        // Reading must start from byte 0, wherever the conversion left the marker.
        text.SetMarker(0, kCPFromStart);
        unsigned int count = static_cast<unsigned int>(bytes.size());
        text.ReadData(bytes.data(), &count);
    }
    // The name is a Pascal string, length byte first and no terminator: letter 'A' with key 1234
    // gives "A1234" and a length of 5. A letter and the digits of an integer stay far below the
    // 255 characters that fit.
    const std::string key = letter + std::to_string(op.virementKey);
    unsigned char name[256];
    name[0] = static_cast<unsigned char>(key.size());
    std::memcpy(name + 1, key.data(), key.size());

    CMacFileStream stream(file);
    // The resources may be in a companion ".rsrc" file or in the stream's own fork. With neither,
    // the answer is false before anything is opened for writing.
    if (!CPIsFile(CPFileSpec(file.GetPath().string() + ".rsrc")) && !stream.HasResources(true))
        return false;
    // Opening for writing takes T's document lock (-54 while another
    // process holds it); the data fork itself is not written.
    stream.Open(kCPReadWriteAccess);
    if (stream.OpenResources(kCPReadWriteAccess) == kNoResourceFile)
        return false;
    {
        // The inner block ends the set and its storage before the resource file they refer to is
        // closed.
        MacResourceStorage storage(stream.GetResourcesFileRef());
        ORVCompteEventsSet events(storage);
        short added = 0;
        // Each event takes an ID of its own, so a second update of the same transfer is added
        // under the same name beside the first instead of taking its place.
        events.AddResource(events.GetUniqueID(), name, bytes.data(), static_cast<unsigned int>(bytes.size()), &added);
    }
    // The resource file is closed before the stream that opened it. True is answered only after
    // both calls return, so a CPException from either leads to the caller's alert.
    stream.CloseResources();
    stream.Close();
    return true;
}

