// An opening that is refused writes nothing: a group or an account whose
// resource fork cannot be read is left byte for byte and date for date as
// it was, with nothing made beside it, even when its data fork would have
// been cut or dated by an accepted opening. A data fork longer than a
// document can be is refused before it is read.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "platform/services/MacResources.h"
#include "tests/app/files/CompteFileTestSupport.h"
#include "tests/app/files/DocumentFilesSupport.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/app/files/UserFileTestSupport.h"
#include "tests/system/PeakResidentSupport.h"

namespace {

namespace fs = std::filesystem;

// Every file of a folder tree: its bytes and its modification date.
using Snapshot = std::map<std::string, std::pair<Fork, fs::file_time_type>>;

Fork Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Fork(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const fs::path& path, const Fork& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Dates every file a year back, so that any write shows in its date.
void AgeFiles(const fs::path& folder)
{
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            fs::last_write_time(entry.path(), old);
}

Snapshot Take(const fs::path& folder)
{
    Snapshot files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = {Bytes(entry.path()), entry.last_write_time()};
    return files;
}

void ExpectSame(const Snapshot& before, const Snapshot& after)
{
    for (const auto& [name, file] : after) {
        const auto found = before.find(name);
        if (found == before.end()) {
            ADD_FAILURE() << name << " was made";
            continue;
        }
        EXPECT_TRUE(found->second.first == file.first) << name << " was rewritten";
        EXPECT_TRUE(found->second.second == file.second) << name << " has a new date";
    }
    for (const auto& [name, file] : before)
        EXPECT_EQ(1u, after.count(name)) << name << " went";
}

// The resource file `good` as a later save of it would begin: the header
// (offsets and lengths of its data and map) of a resource file with one
// more resource, over the bytes of `good`.
Fork WithHeaderOfAnotherFile(const Fork& good, const fs::path& scratch)
{
    Put(scratch, good);
    const ResFileRefNum file = OpenResourceFile(scratch, true);
    const Fork filler(5000, 0x5A);
    Add1Resource(file, CPNewHandle(filler.data(), long(filler.size())), 'ZZZZ', 128, nullptr);
    EXPECT_EQ(0, UpdateResFile(file));
    EXPECT_EQ(0, CloseResFile(file));
    const Fork other = Bytes(scratch);
    fs::remove(scratch);
    Fork mixed = good;
    std::copy(other.begin(), other.begin() + 16, mixed.begin());
    return mixed;
}

// The three resource forks an opening must refuse, made from the good one.
std::vector<std::pair<std::string, Fork>> BadResourceForks(const Fork& good, const fs::path& scratch)
{
    Fork damaged = good;
    damaged.resize(good.size() / 2);  // its map gone
    Fork scrambled = good;
    for (std::size_t i = 0; i < scrambled.size(); i += 3)
        scrambled[i] ^= 0xA7;
    return {{"a damaged resource fork", damaged},
            {"a scrambled resource fork", scrambled},
            {"an empty resource fork", {}},
            {"a resource fork with the header of another file", WithHeaderOfAnotherFile(good, scratch)}};
}

// Outside the document's folder, whose files the tests compare.
fs::path ScratchFolder(const fs::path& root)
{
    fs::create_directories(root / "scratch");
    return root / "scratch";
}

class RefusedGroupOpening : public UserFileTest {};

TEST_F(RefusedGroupOpening, LeavesEveryFileAsItWas)
{
    // A group that an accepted opening would both date and cut: an invoice,
    // the end block, then a block past it.
    const Fork data = Concat({HeaderBlock(ORVProUserPrefs()), UserBlock(kFactureHeaderData, 1),
                              UserBlock(kUserEndOfData, 0), UserBlock(kFactureHeaderData, 2)});
    const fs::path folder = root / "groupe";
    fs::create_directories(folder);
    const CPFileSpec file(folder / "Groupe.grp");
    WriteGroupFile(file, HeaderBlock(ORVProUserPrefs()));
    {
        auto group = Open(file);  // the resource fork of a group in use
        Close(group);
    }
    const Fork resources = Bytes(file.GetPath().string() + ".rsrc");
    ASSERT_GT(resources.size(), 286u);
    const fs::path scratch = ScratchFolder(root) / "autre.rsrc";

    for (const auto& [name, fork] : BadResourceForks(resources, scratch)) {
        SCOPED_TRACE(name);
        WriteFork(file, data);
        Put(file.GetPath().string() + ".rsrc", fork);
        AgeFiles(folder);
        const Snapshot before = Take(folder);
        EXPECT_THROW(Open(file), CPException);
        ExpectSame(before, Take(folder));
    }
}

TEST_F(RefusedGroupOpening, ADamagedSideFileLeavesTheGroupsResourcesAsTheyWere)
{
    // The side file is opened once the group's own sets are built; its
    // refusal must not let those sets write their orders back on the way
    // out.
    const fs::path folder = root / "groupe";
    fs::create_directories(folder);
    const CPFileSpec file(folder / "Groupe.grp");
    WriteGroupFile(file, HeaderBlock(ORVProUserPrefs()));
    {
        auto group = Open(file);
        Close(group);
    }
    Put(folder / "Tiers.rsrc", Fork(300, 0x3C));
    AgeFiles(folder);
    const Snapshot before = Take(folder);
    EXPECT_THROW(Open(file), CPException);
    ExpectSame(before, Take(folder));
}

class RefusedCompteOpening : public CompteFileFixture {};

TEST_F(RefusedCompteOpening, LeavesEveryFileAsItWas)
{
    const fs::path folder = root / "compte";
    fs::create_directories(folder);
    const CPFileSpec file(folder / "Compte");
    WriteCompteFileBlocks(file, 3, [](unsigned int n, ORV3Operation& op, auto&) { op.montant = double(n); });
    const Fork written = Bytes(file.GetPath());
    {
        OpenedCompte compte(*container, file);  // the resource fork of an account in use
        compte.ICompte(false, true, true, false);
        ASSERT_TRUE(compte.CloseFile());
    }
    const Fork resources = Bytes(file.GetPath().string() + ".rsrc");
    // An account that an accepted opening would repair: its last append
    // was cut short, which the repair cuts off and keeps beside the file.
    Fork data = written;
    data.insert(data.end(), 128, 0x11);
    const fs::path scratch = ScratchFolder(root) / "autre.rsrc";

    for (const auto& [name, fork] : BadResourceForks(resources, scratch)) {
        SCOPED_TRACE(name);
        Put(file.GetPath(), data);
        Put(file.GetPath().string() + ".rsrc", fork);
        fs::remove(ORV3Compte::HeaderBackupOf(file).GetPath());
        AgeFiles(folder);
        const Snapshot before = Take(folder);
        dialogs.answers = {true, true, true};
        OpenedCompte compte(*container, file);
        EXPECT_THROW(compte.ICompte(false, true, true, false), CPException);
        ExpectSame(before, Take(folder));
    }
}

// A sparse file of 3 GB that opens like a document: its own header, then
// nothing written.
void MakeHugeFile(const fs::path& path, const Fork& head)
{
    Put(path, head);
    fs::resize_file(path, std::uintmax_t(3) << 30);
}

constexpr std::size_t kPeakLimit = std::size_t(100) << 20;

TEST_F(RefusedGroupOpening, AGroupLongerThanTheFormatIsRefusedUnread)
{
    WriteGroupFile(groupFile, HeaderBlock(ORVProUserPrefs()));
    MakeHugeFile(groupFile.GetPath(), HeaderBlock(ORVProUserPrefs()));
    ResetPeakResident();
    const std::size_t start = PeakResidentBytes();
    ASSERT_GT(start, 0u);
    EXPECT_THROW(Open(groupFile), CPException);
    EXPECT_LT(PeakResidentBytes(), start + kPeakLimit);
    EXPECT_EQ(std::uintmax_t(3) << 30, fs::file_size(groupFile.GetPath()));
}

TEST_F(RefusedCompteOpening, AnAccountLongerThanTheFormatIsRefusedUnread)
{
    const CPFileSpec file(root / "Compte");
    WriteCompteFileBlocks(file, 3, [](unsigned int n, ORV3Operation& op, auto&) { op.montant = double(n); });
    MakeHugeFile(file.GetPath(), Bytes(file.GetPath()));
    ResetPeakResident();
    const std::size_t start = PeakResidentBytes();
    ASSERT_GT(start, 0u);
    dialogs.answers = {true, true, true};
    OpenedCompte compte(*container, file);
    EXPECT_THROW(compte.ICompte(false, true, true, false), CPException);
    EXPECT_LT(PeakResidentBytes(), start + kPeakLimit);
    EXPECT_EQ(std::uintmax_t(3) << 30, fs::file_size(file.GetPath()));
}

TEST_F(RefusedGroupOpening, AHugeResourceFileIsReadNoFurtherThanItsHeaderDeclares)
{
    const fs::path folder = root / "groupe";
    fs::create_directories(folder);
    const CPFileSpec file(folder / "Groupe.grp");
    WriteGroupFile(file, HeaderBlock(ORVProUserPrefs()));
    {
        auto group = Open(file);
        Close(group);
    }
    const fs::path companion = file.GetPath().string() + ".rsrc";
    const Fork resources = Bytes(companion);

    // Three gigabytes of nothing: no header, refused once its first bytes
    // are read.
    Put(companion, {});
    fs::resize_file(companion, std::uintmax_t(3) << 30);
    ResetPeakResident();
    std::size_t start = PeakResidentBytes();
    ASSERT_GT(start, 0u);
    EXPECT_THROW(Open(file), CPException);
    EXPECT_LT(PeakResidentBytes(), start + kPeakLimit);
    EXPECT_EQ(std::uintmax_t(3) << 30, fs::file_size(companion));

    // The group's own resources, then gigabytes past what their header
    // declares: they open with only the declared bytes read.
    MakeHugeFile(companion, resources);
    ResetPeakResident();
    start = PeakResidentBytes();
    {
        auto group = Open(file);
        EXPECT_LT(PeakResidentBytes(), start + kPeakLimit);
        Close(group);
    }
}

}  // namespace
