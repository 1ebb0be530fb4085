#include "app/files/ORVForkAccess.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/group/interchange/ORVUnfinishedImports.h"
#include "app/group/interchange/ORVUserQIFImport.h"
#include "app/group/interchange/ORVUserXMDImport.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

#include "app/account/datasets/ORVNamedResourceSet.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVResourceSets.h"
#include "app/files/ORV3UserMarkFormat.h"
#include "app/files/ORVFileErrors.h"
#include "app/files/ORVMacContainer.h"
#include "app/files/ORVUserJournal.h"
#include "app/files/ORVUserPrefsCopyMaker.h"
#include "app/group/document/ORVComptePassword.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/languages/CPSimpleScript.h"
#include "framework/persistence/CPAliasResource.h"
#include "framework/persistence/CPKeyedArchive.h"
#include "framework/persistence/CPTreeOrderedResourceSet.h"
#include "platform/services/MacFileStream.h"
#include "platform/services/MacResources.h"
#include "system/FileSystem.h"
#include "system/ByteOrder.h"
#include "system/Uuid.h"

namespace {

constexpr short kUserFileBadVersion = 1;
constexpr short kUserFileOpening = 2;
constexpr short kUserFileRepairQuestion = 4;
constexpr ApplicationVersion kApplicationVersion = 9;
constexpr std::size_t kDecimalesOffset = offsetof(ORVProUserPrefs, display.decimales);

using ORVForkAccess::Cancel;
using ORVForkAccess::CopyBackup;
using ORVForkAccess::ForkLength;
using ORVForkAccess::kLargestDataFork;
using ORVForkAccess::ReadAt;
using ORVForkAccess::WriteAt;

// Records that only a group keeps in its resource fork: the members, their
// schedules, the currencies, the budget, the VAT returns, the category
// families, the fixed assets, the address books' directories and the mark.
constexpr ResourceType kGroupOwnTypes[] = {'CPTE', 'CEVT', 'DEVI', 'PBDG', 'PBDX',
                                           'DTVA', 'FCAT', 'IMMO', 'EXTL', kUserMarkType};

std::function<std::uint32_t()>& MarkSource()
{
    static std::function<std::uint32_t()> source;
    return source;
}

// A new group's mark: never 0, which a group of earlier days holds.
std::uint32_t DrawMark()
{
    for (;;)
        if (const std::uint32_t mark = MarkSource() ? MarkSource()() : NewRandomNumber(); mark != 0)
            return mark;
}

// What the resource fork of another group holds, as its refusal says.
constexpr const char* kAnotherGroupsResources = "il contient les ressources d'un autre groupe de comptes";

// The resource fork of the group file `group`, as the opening found it: its
// N.rsrc, else the AppleDouble file beside it.
std::filesystem::path MapFileOf(const std::filesystem::path& group)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(ResourceForkPath(group), ec) ? ResourceForkPath(group)
                                                                         : AppleDoublePath(group);
}

// The resource fork `map` refused as damaged, saying what it holds.
[[noreturn]] void RefuseDamagedMap(const std::filesystem::path& map, const std::string& holds)
{
    unsigned char text[256];
    throw CPException(kResourceMapDamagedError,
                      CPUtf8ToPString("Le fichier de ressources \u00AB " + map.filename().string() +
                                          " \u00BB est endommag\u00E9 : " + holds + ".",
                                      text));
}

// A resource fork that holds resources but none of a group's own is another
// document's (an account's resource file copied in the group's place):
// refused as damaged before any set is made in it, so that neither fork is
// written. A fork without any resource is one whose group never wrote it.
void RefuseForeignResources(ResFileRefNum resources, const CPFileSpec& group)
{
    if (Get1TypeCount(resources) == 0)
        return;
    for (ResourceType type : kGroupOwnTypes)
        if (Get1ResCount(resources, type) != 0)
            return;
    RefuseDamagedMap(MapFileOf(group.GetPath()), "il ne contient pas les ressources d'un groupe de comptes");
}

// The folders the map's file references were written relative to: the
// folder of the group that wrote them (its members, notes and enclosures).
std::vector<std::filesystem::path> ReferenceFolders(ResFileRefNum resources)
{
    std::vector<std::filesystem::path> folders;
    const short count = Get1ResCount(resources, kCPFileSpecResourceType);
    for (short n = 1; n <= count; ++n) {
        Handle record = Get1NthResourceHandle(resources, kCPFileSpecResourceType, n);
        if (!record || !*record)
            continue;
        CPStringDictionary reference;
        if (!CPUnarchiveStringDictionary(*record, std::size_t(CPGetHandleSize(record)), &reference) ||
            reference[kCPAliasRelativeToKey] != kCPAliasRelativeValue || reference[kCPAliasBaseURLKey].empty())
            continue;
        const std::filesystem::path folder(reference[kCPAliasBaseURLKey]);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    return folders;
}

// The creation date of the group whose data fork is `file`, 0 when it is
// not a group file this program wrote (or its date is unknown).
CPDate GroupCreationOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::uint8_t header[sizeof(UserDataHeader)] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || !ORVHasUserDataMarker(header) ||
        header[offsetof(UserDataHeader, type)] != kUserHeaderData)
        return 0;
    return ByteOrder::ReadBig32(header + offsetof(UserDataHeader, creation));
}

// The two forks of a group are written together, in one folder: the map's
// file references name that folder. A map whose references were all
// written in another folder, where a group of this name still stands with
// this very map (the file was copied from there) and was made at another
// moment than this one (it is not a copy of this group), is that group's:
// read here, its members would be opened and written in the other group's
// folder. Refused as damaged before any set is made in it, writing nothing.
// A group moved or copied with its folder keeps its own date; a map
// without references written relative to a folder tells nothing.
void RefuseAnotherGroupsReferences(ResFileRefNum resources, const CPFileSpec& group, CPDate creation)
{
    const std::filesystem::path& path = group.GetPath();
    const std::vector<std::filesystem::path> folders = ReferenceFolders(resources);
    if (creation == 0 || folders.empty())
        return;
    std::error_code ec;
    for (const std::filesystem::path& folder : folders)
        if (std::filesystem::equivalent(folder, path.parent_path(), ec))
            return;
    const std::filesystem::path map = MapFileOf(path);
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path other = folder / path.filename();
        const CPDate otherCreation = GroupCreationOf(other);
        if (otherCreation == 0 || otherCreation == creation || std::filesystem::equivalent(other, path, ec))
            continue;
        const std::filesystem::path otherMap = MapFileOf(other);
        if (!std::filesystem::is_regular_file(otherMap, ec) ||
            std::filesystem::file_size(otherMap, ec) != std::filesystem::file_size(map, ec))
            continue;
        try {
            if (ReadWholeFile(otherMap) != ReadWholeFile(map))
                continue;
        } catch (const CPException&) {
            continue;
        }
        RefuseDamagedMap(map, kAnotherGroupsResources);
    }
}

// The mark record of the resource fork `resources`: null when it holds none.
Handle MarkRecordOf(ResFileRefNum resources)
{
    return Get1ResourceHandle(resources, kUserMarkType, kUserMarkID);
}

// The number a mark record holds; 0 (no group's mark) when it is not a
// record's size.
std::uint32_t MarkIn(Handle record)
{
    if (!record || !*record || CPGetHandleSize(record) != long(sizeof(ORV3UserMarkRecord)))
        return 0;
    return ByteOrder::ReadBig32(reinterpret_cast<const unsigned char*>(*record));
}

// A resource fork that holds a mark belongs to the data fork that holds the
// same one. Beside any other data fork (another group's, or one of earlier
// days, which holds none: its group never wrote the record) it is another
// group's, and so is a record that holds no mark. Refused as damaged
// before any set is made in it. A fork without the record (of earlier
// days) is tied by its member references.
void RefuseAnotherGroupsResources(ResFileRefNum resources, const CPFileSpec& group, const ORVProUserPrefs& header)
{
    if (Handle record = MarkRecordOf(resources)) {
        const std::uint32_t mark = MarkIn(record);
        if (mark == 0 || mark != header.mark)
            RefuseDamagedMap(MapFileOf(group.GetPath()), kAnotherGroupsResources);
        return;
    }
    RefuseAnotherGroupsReferences(resources, group, header.header.creation);
}

template <class Set>
Set& Built(const std::unique_ptr<Set>& set)
{
    if (!set)
        throw std::logic_error("the group's set is not built");
    return *set;
}

}  // namespace

ORV3UserPreferences::ORV3UserPreferences(ORVGlobalPreferences& global, ORVMacContainer& container,
                                         CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& file,
                                         ORVGroupContext& context)
    : ORVCarbonUserSociete(global, container, supervisor, file, context)
{
    mColors = std::make_unique<ORVUserColorsSet>(AsSetsOwner(), mHeader.display.colors);
    if (!gUserPrefs)
        gUserPrefs = &AsUserDocument();
}

ORV3UserPreferences::~ORV3UserPreferences()
{
    // The closing had its open notes hand their text before it wrote; a
    // group that never closed lets them go unsaved, before its note sets.
    CPKeepingFailures([this] {
        if (gContainer)
            gContainer->KillSmallNotes(*this);
    });
    CPKeepingFailures([this] { BroadcastIsBeingDeletedUnclosed(); });
    // A group that did not go through CloseFile was refused: its sets
    // leave their orders unsaved, as the file is left as it was.
    ForgetSetOrders();
    DeleteSets();
    mTiersStream.reset();
    mArticlesStream.reset();
    mJournal.reset();
    mStream.reset();
    mLiveArea.clear();
}

CPFileSpec ORV3UserPreferences::CutBackupOf(const CPFileSpec& file)
{
    CPFileSpec backup = file;
    CPFileNameConcat(&backup, std::string_view(".cut"));
    return backup;
}

CPFileSpec ORV3UserPreferences::ConversionBackupOf(const CPFileSpec& file)
{
    CPFileSpec backup = file;
    CPFileNameConcat(&backup, std::string_view(".usr3"));
    return backup;
}

// Opening --------------------------------------------------------------------------

void ORV3UserPreferences::IUserPreferences(bool newFile, bool b2, bool b3, bool rememberAsLast, bool b5)
{
    mStream = std::make_unique<CMacFileStream>(mFile);
    mJournal = std::make_unique<ORVUserJournalFile>(mFile, *mStream);
    if (!mStream->Exists())
        mStream->Create(kUserFileCreator, kUserFileType, false, true);
    mStream->Open(kCPReadWriteAccess);
    // A run of writes cut short last time is undone before anything is read.
    ORVUserJournal::Recover(mFile, *mStream);

    // Both forks are read and checked before anything is written: until the
    // opening is accepted (password, version, readable blocks, repair, the
    // resources and the settings in them, then the base's checks of the
    // currencies, lists and member accounts and the records they write) no
    // file of the group may change, and a refused group is left as it was,
    // with nothing beside it.
    if (newFile)
        NewFile();
    else
        LoadFile();
    ScanFile(b5);
    mStorage.SetResRefnum(mStream->OpenResources(kCPReadWriteAccess));
    // The older group's fork is converted whatever it holds.
    if (!newFile && mPendingConversion == 0) {
        RefuseForeignResources(mStorage.GetResRefnum(), mFile);
        RefuseAnotherGroupsResources(mStorage.GetResRefnum(), mFile, mHeader);
    }
    BuildSets();
    LoadPreferences();
    // The base's checks, then OpeningAccepted, then the rest of its opening.
    ORVCarbonUserSociete::IUserPreferences(newFile, b2, b3, rememberAsLast, b5);
    DoUserShowComptes();
}

void ORV3UserPreferences::OpeningAccepted()
{
    // What a killed save left goes, and the accounts of imports a stopped
    // program left unfinished, then the opening's writes.
    RemoveStaleTemporaries();
    ORVRemoveUnfinishedImports(AsUserDocument());
    WriteOpening();
    IndexLiveArea();
    // The opening's journal is not kept: a group only looked at leaves no
    // journal beside it, and its first change makes one again.
    mJournal->Close();
}

void ORV3UserPreferences::RemoveStaleTemporaries()
{
    std::vector<CPFileSpec> companions = {CutBackupOf(mFile), ConversionBackupOf(mFile)};
    CPFileSpec folder;
    if (CPGetDirectory(mFile, &folder))
        for (const char* side : {"Tiers.rsrc", "Articles.rsrc"})
            companions.emplace_back(folder.GetPath() / side);
    mStream->RemoveStaleTemporaries(companions, {CutBackupOf(mFile), ConversionBackupOf(mFile)});
}

void ORV3UserPreferences::BuildSets()
{
    mSets.Build(AsSetsOwner(), mStorage);
    mFacSelections = std::make_unique<ORVUserFacturesSelSet>(AsSetsOwner(), mStorage);
    mFacturesColumns = std::make_unique<ORVUserFacturesColumnsSet>(AsSetsOwner(), mStorage);
    mModuleDisplayPrefs = std::make_unique<ORVModuleDisplayPrefsSet>(mStorage);
    mTablePrefs = std::make_unique<ORVTablePrefsSet>(mStorage);
    mWindowPos = std::make_unique<ORVWindowPosSet>(mStorage);
    mWindowPos->SetPlaceGivenUpTeller([this] { TellLayoutGivenUp(); });
    mDialogPos = std::make_unique<ORVUserDialogPosSet>(mStorage);
    mPageSetup = std::make_unique<ORVPageSetupSet>(mStorage);
    mSmallNotesText = std::make_unique<ORVSmallNotesTextSet>(mStorage);
    mSmallNotesStyle = std::make_unique<ORVSmallNotesStyleSet>(mStorage);
    mSmallNotesInfos = std::make_unique<ORVSmallNotesInfosSet>(mStorage);
    mTVAs = std::make_unique<ORVUserTauxTVASet>(AsSetsOwner(), mStorage);
    mDeclarationsTVA = std::make_unique<ORVUserDeclarationsTVASet>(AsSetsOwner(), mStorage);
    mAffaires = std::make_unique<ORVUserAffairesSet>(AsSetsOwner(), mStorage);
    mImmobilisations = std::make_unique<ORVUserImmobilisationsSet>(AsSetsOwner(), mStorage);
    mCatFamilies = std::make_unique<ORVUserFamiliesSet>(AsSetsOwner(), mStorage, GetCategories());
    mExternLinks = std::make_unique<ORVUserExternLinksSet>(AsSetsOwner(), mStorage);

    OpenSideFile("Tiers.rsrc", mTiersStream, mTiersStorage);
    CPResourceStorage& tiersStorage = mTiersStream ? static_cast<CPResourceStorage&>(mTiersStorage) : mStorage;
    mExternIDs = std::make_unique<ORVExternIDResourceSet>(tiersStorage, 'EXID');
    mTiers = std::make_unique<ORVUserTiersSet>(AsSetsOwner(), tiersStorage, *mExternIDs);

    OpenSideFile("Articles.rsrc", mArticlesStream, mArticlesStorage);
    CPResourceStorage& articlesStorage = mArticlesStream ? static_cast<CPResourceStorage&>(mArticlesStorage) : mStorage;
    mArticles = std::make_unique<ORVUserArticlesSet>(AsSetsOwner(), articlesStorage);
}

void ORV3UserPreferences::OpenSideFile(const char* name, std::unique_ptr<CMacFileStream>& sideStream,
                                       MacResourceStorage& storage)
{
    CPFileSpec folder;
    if (!CPGetDirectory(mFile, &folder))
        return;
    CPFileSpec spec(folder.GetPath() / name);
    if (!std::filesystem::is_regular_file(spec.GetPath()))
        return;
    auto stream = std::make_unique<CMacFileStream>(spec);
    // A side file whose resources cannot be opened is reported, never
    // replaced by the group file's records behind the user's back.
    storage.SetResRefnum(stream->OpenResources(kCPReadWriteAccess));
    sideStream = std::move(stream);
}

template <class Visit>
void ORV3UserPreferences::ForEachOtherSetToDelete(Visit visit)
{
    // The notes first, 'HIER' last: the ordered sets write their order into
    // it while they go; the side streams after the sets over them.
    visit(mSmallNotesText);
    visit(mSmallNotesStyle);
    visit(mSmallNotesInfos);
    visit(mArticles);
    visit(mTiers);
    visit(mExternIDs);
    visit(mCatFamilies);
    visit(mExternLinks);
    visit(mImmobilisations);
    visit(mAffaires);
    visit(mDeclarationsTVA);
    visit(mTVAs);
    visit(mPageSetup);
    visit(mDialogPos);
    visit(mWindowPos);
    visit(mTablePrefs);
    visit(mModuleDisplayPrefs);
    visit(mFacturesColumns);
    visit(mFacSelections);
}

void ORV3UserPreferences::SaveSetOrders()
{
    ForEachOtherSetToDelete([](const auto& set) { ORVSaveSetOrder(set); });
    mSets.SaveOrders();
}

void ORV3UserPreferences::AddLaterRecords(std::vector<ResourceWrite>& records)
{
    if (!mClosed) {
        ForEachOtherSetToDelete([&records](const auto& set) { ORVAddSetOrderRecord(set, records); });
        mSets.AddOrderRecords(records);
    }
    ORVCarbonUserSociete::AddLaterRecords(records);
}

void ORV3UserPreferences::ForgetSetOrders()
{
    ForEachOtherSetToDelete([](const auto& set) { ORVForgetSetOrder(set); });
    mSets.ForgetOrders();
}

void ORV3UserPreferences::DeleteSets()
{
    ForEachOtherSetToDelete([](auto& set) { set.reset(); });
    mSets.Delete();
}

void ORV3UserPreferences::MarkHeader()
{
    const ResFileRefNum resources = mStorage.GetResRefnum();
    if (mHeader.mark != 0 || resources == kNoResourceFile)
        return;
    // A group of earlier days, marked only when its resource fork takes the
    // record.
    const ResourceAddition addition{kUserMarkType, 1, 0, sizeof(ORV3UserMarkRecord)};
    if (MarkRecordOf(resources) || ResourcesFit(resources, std::span<const ResourceAddition>(&addition, 1)))
        mHeader.mark = DrawMark();
}

void ORV3UserPreferences::MarkResources()
{
    const ResFileRefNum resources = mStorage.GetResRefnum();
    if (mHeader.mark == 0 || resources == kNoResourceFile)
        return;
    Handle record = MarkRecordOf(resources);
    if (record && MarkIn(record) == mHeader.mark)
        return;
    // A converted file's fork, which its opening does not check, may hold
    // another record: this group's takes its place (left there, it would
    // refuse the group's next opening).
    if (record) {
        if (const short error = Remove1Resource(resources, record))
            throw CPException(error);
        CPDisposeHandle(record);
    }
    ORV3UserMarkRecord bytes{};
    ByteOrder::WriteBig32(bytes.mark, mHeader.mark);
    Handle marked = CPNewHandle(bytes.mark, long(sizeof bytes.mark));
    // Refused (a fork past its room), the fork stays without the record and
    // is tied by its member references, as a fork of earlier days.
    if (Add1Resource(resources, marked, kUserMarkType, kUserMarkID, nullptr) != 0)
        CPDisposeHandle(marked);
}

std::function<std::uint32_t()> ORV3UserPreferences::sSetMarkSource(std::function<std::uint32_t()> source)
{
    std::function<std::uint32_t()> previous = std::move(MarkSource());
    MarkSource() = std::move(source);
    return previous;
}

void ORV3UserPreferences::NewFile()
{
    mHeader.reload = 1;
    mHeader.mark = DrawMark();
    mLiveArea.clear();
    mLiveAreaOnDisk = 0;
    ORVUserJournal journal(*mJournal);
    WriteHeader(journal);
    journal.SetLength(kUserHeaderBlocSize);
    journal.Commit();
}

void ORV3UserPreferences::LoadFile()
{
    const std::uint64_t forkLength = ForkLength(*mStream);
    ORV3UserHeaderBloc bloc{};
    ReadAt(*mStream, 0, bloc.bytes, std::uint32_t(std::min<std::uint64_t>(forkLength, kUserHeaderBlocSize)));
    // The content tells a group file, not the recorded type or the name: a
    // fork that opens with the header record is one, even one recorded as
    // 'USR3' (converting it again would lose its invoices). Any other file
    // is converted only when it is recorded as an older group, which the
    // opener converts only once the user agreed; whatever else bears a
    // group's name is refused before anything is written.
    // (A header in the host's order, below, has its marker bytes reversed.)
    const std::uint8_t reversedMarker[4] = {kUserDataMarkerBytes[3], kUserDataMarkerBytes[2], kUserDataMarkerBytes[1],
                                            kUserDataMarkerBytes[0]};
    const bool isGroupFile = forkLength >= kUserBlocHeaderSize &&
                             (ORVHasUserDataMarker(bloc.bytes) || std::memcmp(bloc.bytes, reversedMarker, 4) == 0) &&
                             bloc.bytes[offsetof(UserDataHeader, type)] == kUserHeaderData;
    if (!isGroupFile) {
        if (CPGetFileType(mFile) != kOldUserFileType || forkLength > kLargestDataFork)
            throw CPException(kContainerMessages, kUserReadProblem);
        ConvertOldFile(static_cast<std::uint32_t>(forkLength));
        return;
    }
    // Longer than a group can be: refused before its blocks are read.
    if (forkLength < kUserHeaderBlocSize || forkLength > kLargestDataFork)
        RefuseBadUserFileBlock();
    const auto length = static_cast<std::uint32_t>(forkLength);

    // Files written by this program are big-endian; an early one was
    // written in the host's order, which its decimals (1 to 128, or below
    // zero, read little-endian) give away.
    const auto decimals = static_cast<std::int16_t>(ByteOrder::ReadLittle(bloc.bytes + kDecimalesOffset, 2));
    ORVProUserPrefs header;
    std::memcpy(&header, bloc.bytes, sizeof header);
    if (decimals > 128 || decimals == 0)
        header.Decode(mEncoding);
    if (header.fileVersion != 0)
        throw CPException(kUserFileMessages, kUserFileBadVersion);
    if (std::uint64_t(kUserHeaderBlocSize) + header.historiqueOffset > length)
        RefuseBadUserFileBlock();
    mHeader = header;

    if (!TestPassword())
        Cancel();

    mLiveAreaOnDisk = length - LiveAreaStart();
    ReadLiveArea();
}

void ORV3UserPreferences::ReadLiveArea()
{
    // In pieces of whole blocks, and only up to the first block that is no
    // invoice block (the end block, or a damaged one that the scan refuses):
    // what follows is never needed in memory, and a fork of anything but
    // blocks costs one piece, whatever its length.
    constexpr std::uint32_t kPiece = kUserDataBlocSize * 4096;
    mLiveArea.clear();
    const std::uint32_t start = LiveAreaStart();
    for (std::uint32_t done = 0; done < mLiveAreaOnDisk;) {
        const std::uint32_t count = std::min(kPiece, mLiveAreaOnDisk - done);
        mLiveArea.resize(std::size_t(done) + count);
        ReadAt(*mStream, start + done, mLiveArea.data() + done, count);
        for (std::uint32_t at = done; at + kUserDataBlocSize <= done + count; at += kUserDataBlocSize) {
            const std::uint8_t* block = mLiveArea.data() + at;
            const bool invoiceBlock = ORVHasUserDataMarker(block) &&
                                      ORVReadUserBlocHeader(block).type >= kFactureHeaderData &&
                                      ORVReadUserBlocHeader(block).type <= kLigneFactureData;
            if (!invoiceBlock) {
                mLiveArea.resize(std::size_t(at) + kUserDataBlocSize);
                return;
            }
        }
        done += count;
    }
}

void ORV3UserPreferences::ConvertOldFile(std::uint32_t forkLength)
{
    // The defaults in the file's form, so that a short file keeps them for
    // the fields it lacks.
    ORVStdUserPrefs display;
    display.Encode(mEncoding);
    try {
        ReadAt(*mStream, 0, &display, std::min<std::uint32_t>(forkLength, sizeof display));
    } catch (const CPException&) {
        display = ORVStdUserPrefs();
        display.Encode(mEncoding);
    }
    display.Decode(mEncoding);

    mHeader.display.decimales = display.decimales;
    mHeader.display.milliers = display.milliers;
    mHeader.display.showToolBar = display.showToolBar;
    mHeader.display.toolBarPos = display.toolBarPos;
    mHeader.display.colors = display.colors;
    mHeader.display.columnsSep = display.columnsSep;
    mHeader.display.linesSep = display.linesSep;
    mHeader.display.titresQtyDecimals = display.titresQtyDecimals;
    mHeader.display.resultDecimals = display.resultDecimals;
    mHeader.reload = 1;
    mLiveArea.clear();
    mLiveAreaOnDisk = 0;
    // Written once the whole group is accepted (WriteOpening).
    mPendingConversion = forkLength + 1;
}

void ORV3UserPreferences::WriteOpening()
{
    if (mPendingConversion != 0) {
        const std::uint32_t oldLength = mPendingConversion - 1;
        // The file as it was is kept first; then the header, then the type.
        CopyBackup(ConversionBackupOf(mFile), *mStream, 0, oldLength);
        ORVUserJournal journal(*mJournal);
        WriteHeader(journal);
        // The old settings record leaves no bytes behind the header block.
        journal.SetLength(kUserHeaderBlocSize);
        journal.Commit();
        mStream->SetFileType(kUserFileType);
        mStream->SetFileCreator(kUserFileCreator);
        mPendingConversion = 0;
    }
    if (!mPendingScan)
        return;
    mPendingScan = false;
    const std::uint32_t cut = static_cast<std::uint32_t>(mLiveArea.size());
    // A group only looked at pays no journal for its opening's date.
    if (cut == mLiveAreaOnDisk && WriteHeaderDateOnly())
        return;
    ORVUserJournal journal(*mJournal);
    if (cut != mLiveAreaOnDisk) {
        // The end block and what follows it, or a torn last block: kept
        // beside the file, then cut from it.
        CopyBackup(CutBackupOf(mFile), *mStream, LiveAreaStart() + cut, mLiveAreaOnDisk - cut);
        journal.SetLength(LiveAreaStart() + cut);
        mLiveAreaOnDisk = cut;
    }
    WriteHeader(journal);
    journal.Commit();
}

void ORV3UserPreferences::ScanFile(bool)
{
    const auto headerCount = static_cast<std::int16_t>(mHeader.nbOfFactures & 0xFFFF);
    std::int16_t live = 0;
    const std::size_t size = mLiveArea.size();
    std::size_t position = 0;
    bool endBlock = false;
    {
        CPDialDialog progress(kUserFileMessages, kUserFileOpening, 0, 0);
        while (position + kUserDataBlocSize <= size) {
            const std::uint8_t* block = mLiveArea.data() + position;
            if (!ORVHasUserDataMarker(block))
                RefuseBadUserFileBlock();
            const UserDataHeader header = ORVReadUserBlocHeader(block);
            if (header.type == kUserEndOfData) {
                endBlock = true;
                break;
            }
            if (header.type < kFactureHeaderData || header.type > kLigneFactureData)
                RefuseBadUserFileBlock();
            if (header.type == kFactureHeaderData && header.deleted == 0 && header.dataID != 0)
                ++live;
            position += kUserDataBlocSize;
            progress.SetValue(static_cast<short>(position * 100 / size));
        }
        progress.SetValue(100);
    }
    // Bytes after the last whole block (no file of this program has them).
    const bool partialTail = !endBlock && position != mLiveAreaOnDisk;

    const bool countRight = headerCount <= 0 || headerCount == live;
    if (!(countRight && !partialTail) && !CPYesOrNotDialog(kUserFileMessages, kUserFileRepairQuestion))
        Cancel();

    // The count and the cut are written once the whole group is accepted
    // (WriteOpening); the cut bytes stay on disk until then.
    mHeader.nbOfFactures = static_cast<std::uint32_t>(static_cast<std::int32_t>(live));
    mLiveArea.resize(position);
    mPendingScan = true;
}

// Header -----------------------------------------------------------------------------

void ORV3UserPreferences::WriteHeader(ORVUserJournal& journal)
{
    mHeader.header.type = kUserHeaderData;
    mHeader.header.deleted = 0;
    mHeader.header.modification = CPGetDate();
    mHeader.modificationAppVersion = kApplicationVersion;
    const ORV3UserHeaderBloc bloc = ORV3UserHeaderBloc::From(mHeader);
    journal.Write(0, bloc.bytes, sizeof bloc.bytes);
}

bool ORV3UserPreferences::WriteHeaderDateOnly()
{
    // A run cut short is undone first: its undo would write over the date.
    mJournal->Recover();
    if (mStream->GetLength() < kUserHeaderBlocSize)
        return false;
    ORV3UserHeaderBloc stored;
    ReadAt(*mStream, 0, stored.bytes, kUserHeaderBlocSize);
    ORVProUserPrefs header = mHeader;
    header.header.type = kUserHeaderData;
    header.header.deleted = 0;
    header.header.modification = CPGetDate();
    header.modificationAppVersion = kApplicationVersion;
    const ORV3UserHeaderBloc bloc = ORV3UserHeaderBloc::From(header);
    constexpr std::size_t at = offsetof(UserDataHeader, modification);
    constexpr std::size_t count = sizeof(CPDate);
    if (std::memcmp(stored.bytes, bloc.bytes, at) != 0 ||
        std::memcmp(stored.bytes + at + count, bloc.bytes + at + count, sizeof bloc.bytes - at - count) != 0)
        return false;
    mHeader = header;
    if (std::memcmp(stored.bytes + at, bloc.bytes + at, count) != 0) {
        const bool synced = !mStream->HasUnsyncedWrites();
        WriteAt(*mStream, at, bloc.bytes + at, count);
        // Lost in a crash, it leaves the older date: nothing to sync for it.
        if (synced)
            mStream->LetUnsyncedWritesGo();
    }
    return true;
}

void ORV3UserPreferences::WriteInformations()
{
    if (WriteHeaderDateOnly())
        return;
    ORVUserJournal journal(*mJournal);
    WriteHeader(journal);
    journal.Commit();
}

bool ORV3UserPreferences::CloseFile()
{
    if (mClosed)
        return true;
    if (CPScriptIsWaiting())
        return false;
    if (gContainer)
        gContainer->CloseSmallNotes(*this);
    BroadcastIsBeingClosed();
    mSmallNotesText.reset();
    mSmallNotesStyle.reset();
    mSmallNotesInfos.reset();
    if (mStream) {
        MarkHeader();
        WriteInformations();
        // The document's last run: its journal goes with it.
        mJournal->Close();
    }
    if (mSets.IsBuilt())
        SavePreferences();
    // The sets' last records (their orders) and the forks are written
    // here, where a failure reaches the caller: the sets' destructors and
    // the group's have nothing left to write.
    SaveSetOrders();
    DeleteSets();
    // The data fork holds the mark on disk before the resource fork does:
    // a closing cut between them leaves a fork without it, which opens.
    MarkResources();
    for (CMacFileStream* stream : {mStream.get(), mTiersStream.get(), mArticlesStream.get()})
        if (stream)
            stream->WriteResources();
    mClosed = true;
    return true;
}

// Password -----------------------------------------------------------------------------

bool ORV3UserPreferences::GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const
{
    if (mHeader.passWord[0] == 0)
        return false;
    std::memcpy(stored, mHeader.passWord, std::size_t(mHeader.passWord[0]) + 1);
    *version = mHeader.crypt;
    return true;
}

bool ORV3UserPreferences::GetPassword(unsigned char* out)
{
    CPCryptStringVersion version{};
    if (!GetStoredPassword(out, &version)) {
        out[0] = 0;
        return false;
    }
    return true;
}

void ORV3UserPreferences::SetPassword(bool on, unsigned char* password)
{
    Str255 stored = {};
    if (on && password && password[0] != 0 && !ORVHashComptePassword(password, 0, stored))
        throw CPException(short(-50));
    std::memcpy(mHeader.passWord, stored, sizeof stored);
    mHeader.crypt = kCPCryptScrambled;
    WriteInformations();
}

void ORV3UserPreferences::RehashPassword(unsigned char* password)
{
    // In the header in memory only: the next header write carries it, the
    // opening's when the check was the opening's, so that a refused opening
    // still writes nothing.
    Str255 stored = {};
    if (!ORVHashComptePassword(password, 0, stored))
        return;
    std::memcpy(mHeader.passWord, stored, sizeof stored);
    mHeader.crypt = kCPCryptScrambled;
}

void ORV3UserPreferences::SetStoredPassword(bool on, const unsigned char* stored, CPCryptStringVersion version)
{
    Str255 kept = {};
    if (on && stored && stored[0] != 0)
        std::memcpy(kept, stored, std::size_t(stored[0]) + 1);
    std::memcpy(mHeader.passWord, kept, sizeof kept);
    mHeader.crypt = kept[0] != 0 ? version : kCPCryptScrambled;
    WriteInformations();
}

// Copy ---------------------------------------------------------------------------------

void ORV3UserPreferences::CopyToFile(CPFileSpec& target, CPDialDialog* progress, std::uint32_t from, bool)
{
    CopyToFileWithHistory(target, progress, from, 0);
}

void ORV3UserPreferences::CopyToFileWithHistory(CPFileSpec& target, CPDialDialog* progress, std::uint32_t from,
                                                CPDate historyDate)
{
    std::error_code ec;
    if (CPEqualFileSpec(target, mFile) || std::filesystem::equivalent(target.GetPath(), mFile.GetPath(), ec))
        throw CPException(short(kFilePermissionError));
    if (CPFileStream(target).IsOpen())
        throw CPException(short(kFilePermissionError));

    std::filesystem::path temporary;
    int descriptor = -1;
    if (const int err = CreateTemporaryFileBeside(target.GetPath(), &temporary, &descriptor); err != 0)
        throw CPException(short(err));
    CloseFileChannel(descriptor, false);
    DeleteItem(temporary);
    CPFileSpec building(temporary);
    try {
        {
            ORV3UserPreferences copy(GetGlobalPreferences(), GetMacContainer(), GetWindowOwnerSupervisor(), building,
                                     Context());
            copy.IUserPreferences(true, true, false, false, false);
            CopyToUserPrefs(copy, progress, from, historyDate);
            if (!copy.CloseFile())
                throw CPException(short(kFilePermissionError));
        }
        // A new target takes the copy's name; an existing one is replaced
        // in one rename.
        const bool exists = std::filesystem::is_regular_file(target.GetPath(), ec);
        if (const int err = exists ? ReplaceItem(target.GetPath(), temporary) : MoveItem(temporary, target.GetPath());
            err != 0)
            throw CPException(short(err));
    } catch (...) {
        DeleteItem(temporary);
        throw;
    }
}

void ORV3UserPreferences::CopyToUserPrefs(ORV3UserPreferences& target, CPDialDialog* progress, std::uint32_t from,
                                          CPDate historyDate)
{
    CPPushCursor(2);
    try {
        ORV3UserPrefsCopyMaker maker(*this, progress);
        maker.Copy(target, from, historyDate);
    } catch (...) {
        CPPopCursor();
        throw;
    }
    CPPopCursor();
}

void ORV3UserPreferences::CopyHeaderInfos(const ORV3UserPreferences& source)
{
    mHeader.display = source.mHeader.display;
    mHeader.crypt = source.mHeader.crypt;
    std::memcpy(mHeader.passWord, source.mHeader.passWord, sizeof mHeader.passWord);
    WriteInformations();
}

void ORV3UserPreferences::SetHistory(CPDate historyDate, std::uint32_t liveStart, std::uint32_t count)
{
    if (liveStart < kUserHeaderBlocSize || liveStart > mStream->GetLength() ||
        (liveStart - kUserHeaderBlocSize) % kUserDataBlocSize != 0)
        throw CPException(short(-50));
    const std::uint32_t historyLength = liveStart - kUserHeaderBlocSize;
    // The history only grows over blocks already loaded.
    if (historyLength < mHeader.historiqueOffset)
        throw CPException(short(-50));
    const std::uint32_t loaded = historyLength - mHeader.historiqueOffset;
    mHeader.historiqueDate = historyDate;
    mHeader.historiqueOffset = historyLength;
    mHeader.nbOfFactures = count;
    mHeader.reload = 1;
    // The blocks that went into the history leave the live area.
    mLiveArea.erase(mLiveArea.begin(), mLiveArea.begin() + loaded);
    IndexLiveArea();
    WriteInformations();
}

std::vector<std::uint8_t> ORV3UserPreferences::ReadDataFork() const
{
    std::vector<std::uint8_t> bytes(mStream->GetLength());
    if (!bytes.empty())
        ReadAt(*mStream, 0, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

// Sets -----------------------------------------------------------------------------------

ORVUserResIndexesSet& ORV3UserPreferences::GetResourcesIndexes() const
{
    return Built(mSets.mIndexes);
}
ORVUserPreferencesSet& ORV3UserPreferences::GetPreferences() const
{
    return Built(mSets.mPreferences);
}
ORVUserComptesSet& ORV3UserPreferences::GetComptes() const
{
    return Built(mSets.mComptes);
}
ORVUserComptesEventsSet& ORV3UserPreferences::GetComptesEvents() const
{
    return Built(mSets.mComptesEvents);
}
ORVUserDevisesSet& ORV3UserPreferences::GetDevises() const
{
    return Built(mSets.mDevises);
}
ORVUserCategoriesSet& ORV3UserPreferences::GetCategories() const
{
    return Built(mSets.mCategories);
}
ORVUserAffectationsSet& ORV3UserPreferences::GetAffectations() const
{
    return Built(mSets.mAffectations);
}
ORVUserModesSet& ORV3UserPreferences::GetModes() const
{
    return Built(mSets.mModes);
}
ORVUserPostesSet& ORV3UserPreferences::GetPostes() const
{
    return Built(mSets.mPostes);
}
ORVUserPostesExtraSet& ORV3UserPreferences::GetPostesExtra() const
{
    return Built(mSets.mPostesExtra);
}
ORVUserFiltersSet& ORV3UserPreferences::GetFilters() const
{
    return Built(mSets.mFilters);
}
ORVUserFiltersSetsSet& ORV3UserPreferences::GetFiltersSets() const
{
    return Built(mSets.mFiltersSets);
}
ORVUserDicoSet& ORV3UserPreferences::GetDico() const
{
    return Built(mSets.mDico);
}
ORVUserOpSelectionsSet& ORV3UserPreferences::GetOpSelections() const
{
    return Built(mSets.mOpSelections);
}
ORVUserColumnsSet& ORV3UserPreferences::GetUserColumns() const
{
    return Built(mSets.mUserColumns);
}
ORVUserListColumnsSet& ORV3UserPreferences::GetListColumns() const
{
    return Built(mSets.mListColumns);
}
ORVModuleDisplayPrefsSet& ORV3UserPreferences::GetModuleDisplayPrefs() const
{
    return Built(mModuleDisplayPrefs);
}
ORVTablePrefsSet& ORV3UserPreferences::GetTablePrefs() const
{
    return Built(mTablePrefs);
}
ORVWindowPosSet& ORV3UserPreferences::GetWindowPos() const
{
    return Built(mWindowPos);
}
ORVUserDialogPosSet& ORV3UserPreferences::GetDialogPos() const
{
    return Built(mDialogPos);
}
ORVPageSetupSet& ORV3UserPreferences::GetPageSetup() const
{
    return Built(mPageSetup);
}
CPResourceSet& ORV3UserPreferences::GetSmallNotesText() const
{
    return Built(mSmallNotesText);
}
CPResourceSet& ORV3UserPreferences::GetSmallNotesStyle() const
{
    return Built(mSmallNotesStyle);
}
ORVSmallNotesInfosSet& ORV3UserPreferences::GetSmallNotesInfos() const
{
    return Built(mSmallNotesInfos);
}
CPResourceSet& ORV3UserPreferences::GetTVAs() const
{
    return Built(mTVAs);
}
CPResourceSet& ORV3UserPreferences::GetDeclarationsTVA() const
{
    return Built(mDeclarationsTVA);
}
CPResourceSet& ORV3UserPreferences::GetTiers() const
{
    return Built(mTiers);
}
CPResourceSet& ORV3UserPreferences::GetAffaires() const
{
    return Built(mAffaires);
}
CPResourceSet& ORV3UserPreferences::GetArticles() const
{
    return Built(mArticles);
}
CPResourceSet& ORV3UserPreferences::GetImmobilisations() const
{
    return Built(mImmobilisations);
}
CPResourceSet& ORV3UserPreferences::GetCatFamilies() const
{
    return Built(mCatFamilies);
}
CPResourceSet& ORV3UserPreferences::GetFacSelections() const
{
    return Built(mFacSelections);
}
CPResourceSet& ORV3UserPreferences::GetFacturesColumns() const
{
    return Built(mFacturesColumns);
}
CPResourceSet& ORV3UserPreferences::GetExternLinks() const
{
    return Built(mExternLinks);
}
ORVExternIDResourceSet& ORV3UserPreferences::GetExternIDs() const
{
    return Built(mExternIDs);
}

void ORV3UserPreferences::ImportQIFFiles(CPFileSpecArray& files)
{
    ORVUserQIFImport(AsUserDocument()).ImportQIFFiles(files);
}

void ORV3UserPreferences::ImportXMD(CPFileSpec& file)
{
    ORVUserBusinessSets sets;
    sets.declarationsTVA = &GetDeclarationsTVA();
    sets.immobilisations = &GetImmobilisations();
    ORVUserXMDImport(*this, sets).ImportXMD(file);
}
