#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/persistence/CPAliasResource.h"
#include "framework/persistence/CPDocumentFileRefs.h"
#include "framework/persistence/CPFilePanels.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPKeyedArchive.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "system/MacRoman.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Answers every panel with `chosen` (cancelled when empty) and records what
// it was asked.
struct RecordingFilePanels : CPFilePanelService {
    std::optional<CPFileSpec> chosen;
    std::vector<std::string> buttons;
    std::vector<std::vector<unsigned int>> types;
    // An empty string here means the panel was opened without a starting place.
    std::vector<std::string> starts;

    // The request is recorded before the answer is looked at, so a cancelled panel still leaves
    // its entry and a test can tell "cancelled" from "not opened". On cancel the result is left
    // untouched.
    bool RunOpenPanel(const std::string& buttonTitle, const CPFileSpec* start, const std::vector<unsigned int>& list,
                      CPFileSpec* result) override
    {
        buttons.push_back(buttonTitle);
        types.push_back(list);
        starts.push_back(start ? start->GetUtf8Path() : std::string());
        if (!chosen)
            return false;
        *result = *chosen;
        return true;
    }
    // Saving is declined without being recorded.
    bool RunSavePanel(const unsigned char*, const unsigned char*, const CPFileSpec*, unsigned int, CPFileSpec*,
                      bool*) override
    {
        return false;
    }
};

// Swaps the panel service in for the length of a block and puts the earlier one back. The service
// is held by pointer, so the panels must be declared before the scope: destruction runs in
// reverse, and the service is restored before the panels go away.
struct FilePanelScope {
    explicit FilePanelScope(RecordingFilePanels& panels) : previous(CPSetFilePanelService(&panels)) {}
    ~FilePanelScope() { CPSetFilePanelService(previous); }
    CPFilePanelService* previous;
};

// Writes the high byte first, whatever the host's order: 0x1234 becomes 0x12, 0x34. Higher bits of
// the value are dropped, and both bytes must already lie inside the vector.
void Put16(std::vector<unsigned char>& bytes, std::size_t at, unsigned int value)
{
    bytes[at] = static_cast<unsigned char>(value >> 8);
    bytes[at + 1] = static_cast<unsigned char>(value);
}

// Appends one entry: a 16-bit tag, a 16-bit length, then the value. The length counts the value
// without its padding, while a zero byte keeps the next entry at an even offset: a 5-byte value is
// stored with length 5 and takes 4 + 5 + 1 = 10 bytes.
void AddTag(std::vector<unsigned char>& bytes, unsigned int tag, const std::vector<unsigned char>& value)
{
    const std::size_t at = bytes.size();
    bytes.resize(at + 4);
    Put16(bytes, at, tag);
    Put16(bytes, at + 2, unsigned(value.size()));
    bytes.insert(bytes.end(), value.begin(), value.end());
    if (value.size() & 1)
        bytes.push_back(0);
}

std::vector<unsigned char> Text(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Closes a record with the tag 0xFFFF and a length of zero, then writes the whole size at offset
// 4. It has to come last: an entry added afterwards would follow the end mark and be missing from
// the size.
void EndTags(std::vector<unsigned char>& bytes)
{
    const std::size_t at = bytes.size();
    bytes.resize(at + 4);
    Put16(bytes, at, 0xFFFF);
    Put16(bytes, 4, unsigned(bytes.size()));
}

// An alias record of the original platform, version 2: the name (Mac
// Roman) in the header, the levels to the common folder, the POSIX path.
std::vector<unsigned char> AliasV2(const std::string& macRomanName, const std::string& posixPath, int from, int to)
{
    // The header takes 150 bytes and the tags follow, so the first tag starts at offset 150.
    std::vector<unsigned char> bytes(150, 0);
    Put16(bytes, 6, 2);
    // The name is a length byte followed by its characters. It must stay within 79 bytes, or it
    // would run from offset 51 into the levels at 130.
    bytes[50] = static_cast<unsigned char>(macRomanName.size());
    std::memcpy(&bytes[51], macRomanName.data(), macRomanName.size());
    // The mask keeps the low 16 bits of a negative level: -1, used for files with no recorded way
    // to them, is stored as 0xFFFF.
    Put16(bytes, 130, unsigned(from) & 0xFFFF);
    Put16(bytes, 132, unsigned(to) & 0xFFFF);
    // An empty path leaves the tag out altogether, so that resolving has only the header's name
    // and levels to go by.
    if (!posixPath.empty())
        AddTag(bytes, 18, Text(posixPath));
    EndTags(bytes);
    return bytes;
}

// Version 3: the name only as UTF-16 (tag 14).
std::vector<unsigned char> AliasV3(const std::u16string& name, const std::string& posixPath)
{
    // This header is shorter, 58 bytes, and has no place for the name or the levels that version 2
    // keeps there.
    std::vector<unsigned char> bytes(58, 0);
    Put16(bytes, 6, 3);
    // The value starts with the count of UTF-16 units, not bytes, and each unit follows high byte
    // first. "é.pdf" has 5 units, so the value is 2 + 10 = 12 bytes long.
    std::vector<unsigned char> unicode(2);
    Put16(unicode, 0, unsigned(name.size()));
    for (char16_t unit : name) {
        unicode.push_back(static_cast<unsigned char>(unit >> 8));
        unicode.push_back(static_cast<unsigned char>(unit));
    }
    AddTag(bytes, 14, unicode);
    AddTag(bytes, 18, Text(posixPath));
    EndTags(bytes);
    return bytes;
}

// Reads the path form of a reference straight from the storage, without resolving it. An absent
// record and one that cannot be unarchived both give nullopt, so a test must check the optional
// before it reads an entry.
std::optional<CPStringDictionary> StoredDictionary(CPResourceStorage& storage, short id)
{
    CPResourceSet set(storage, kCPFileSpecResourceType, kCPVariableSize);
    if (!set.ResourceExists(id))
        return std::nullopt;
    std::vector<unsigned char> bytes(set.GetResourceSize(id));
    CPDataEncoding encoding;
    set.GetResource(id, &encoding, bytes.data(), unsigned(bytes.size()));
    CPStringDictionary dictionary;
    if (!CPUnarchiveStringDictionary(bytes.data(), bytes.size(), &dictionary))
        return std::nullopt;
    return dictionary;
}

// Opens a set of that type for this one question; no set is left open in the caller.
short Count(CPResourceStorage& storage, unsigned int type)
{
    return CPResourceSet(storage, type, kCPVariableSize).GetResourcesCount();
}

class AliasResourceTest : public TemporaryFolderTest {
protected:
    // Creates the file on disk with any missing parent folders, so calling it again after a
    // cleanup is enough to restore the tree.
    CPFileSpec Make(const std::string& relative)
    {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        Write(path, "x");
        return CPFileSpec(path);
    }
    // Names a place under the root without touching the disk, for files that were moved there or
    // already exist.
    CPFileSpec At(const std::string& relative) const { return CPFileSpec(root / relative); }
    std::string Path(const std::string& relative) const { return (root / relative).string(); }

    // Stores a mode 1 reference of the original platform: a 'FILR' record
    // pointing to the alias data.
    void StoreOldAlias(CPResourceStorage& storage, short id, const std::vector<unsigned char>& alias,
                       unsigned int type = 0)
    {
        CPAliasResource record;
        record.fType = type;
        record.fHasAlias = 1;
        // The alias data gets an ID of its own, 100 above the record's: record 5 points to data
        // 105. Tests that store several references in one storage must keep their IDs less than
        // 100 apart.
        record.fAliasID = static_cast<short>(id + 100);
        CPAliasResourceSet(storage).AddResource(id, PStr("old"), record, nullptr);
        CPResourceSet(storage, kCPAliasDataType, kCPVariableSize)
            .AddResource(record.fAliasID, PStr("old"), alias.data(), unsigned(alias.size()), nullptr);
    }

    // The hand-built alias records are big-endian, and this encoding gives the storage the same
    // order.
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
};

}  // namespace

// Checks both the stored dictionary and the file it resolves to, since a wrong choice between
// relative and absolute would still resolve while nothing has moved. "A/BC/x" begins with the same
// characters as "A/B" but lies in another folder, so a plain prefix comparison would fail here.
TEST_F(AliasResourceTest, AFileInsideTheDocumentFolderIsKeptRelativeToIt)
{
    struct Case {
        const char* base;  // nullptr: no base
        const char* file;
        bool relative;
        const char* url;
    } cases[] = {
        {"A/B/doc", "A/B/C/file.pdf", true, "C/file.pdf"},
        {"A/B", "A/B/C/file.pdf", true, "C/file.pdf"},  // a folder is its own base
        {"A/B/doc", "A/BC/x", false, nullptr},          // not inside /A/B
        {"A/B/doc", "A/file.pdf", false, nullptr},
        {nullptr, "A/B/C/file.pdf", false, nullptr},
    };
    // The document must be a real file and A/B a real folder, because the first two cases pass one
    // or the other as the base and expect the same relative path.
    Make("A/B/doc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CPMemoryResourceStorage documentStorage;
        CPFileSpec file = Make(c.file);
        // Without a base this is just the root folder; the calls below then pass a null pointer
        // and don't use it.
        CPFileSpec base = At(c.base ? c.base : "");
        // Zero asks for a new record; the ID chosen for it comes back through the pointer.
        short id = 0;
        ASSERT_TRUE(CPMakeAliasResource(c.base ? &base : nullptr, file, documentStorage, &id, kCPFileSpecMode));
        EXPECT_NE(id, 0);
        EXPECT_TRUE(CPAliasResourceIsPresent(documentStorage, id, kCPFileSpecMode));
        PStr name;
        CPResourceSet(documentStorage, kCPFileSpecResourceType, kCPVariableSize).GetResourceName(id, name);
        EXPECT_EQ(name.Text(), fs::path(c.file).filename().string());

        const std::optional<CPStringDictionary> stored = StoredDictionary(documentStorage, id);
        ASSERT_TRUE(stored);
        if (c.relative)
            EXPECT_EQ(*stored,
                      (CPStringDictionary{{"relativeTo", "baseURL"}, {"baseURL", Path("A/B")}, {"URL", c.url}}));
        else
            EXPECT_EQ(*stored, (CPStringDictionary{{"relativeTo", "absoluteURL"}, {"URL", Path(c.file)}}));

        CPFileSpec result;
        ASSERT_TRUE(CPResolveAliasResource(documentStorage, id, false, nullptr, nullptr, 0, c.base ? &base : nullptr,
                                           &result, kCPFileSpecMode));
        EXPECT_EQ(result.GetUtf8Path(), Path(c.file));
    }
}

// A reference a damaged or hostile document holds, relative to its folder
// but climbing out of it or holding a zero byte, points nowhere: the file it
// would reach is not taken, and the user is asked for it as for a lost one. An old alias record whose way down or whose
// name climbs is not followed either; one that stays inside is.
TEST_F(AliasResourceTest, AReferenceThatWouldLeaveItsDocumentsFolderPointsNowhere)
{
    Make("A/B/doc");
    Make("A/B/C/inside.pdf");
    // Both files that a climbing path could reach really exist: from A/B, "../secret.txt" leads to
    // A/secret.txt and "../../secret.txt" to the one at the root. A false result therefore means
    // the path was refused, not that its target was missing.
    Make("A/secret.txt");
    Make("secret.txt");
    CPFileSpec base = At("A/B/doc");
    // The last entry gives its length, 17, explicitly: 12 characters, the zero byte and ".exe".
    // Built from the literal alone, the string would stop at the zero and become the valid first
    // case.
    const struct {
        std::string url;
        bool found;
    } relative[] = {
        {"C/inside.pdf", true},
        {"../secret.txt", false},
        {"C/../../secret.txt", false},
        {"../../secret.txt", false},
        {std::string("C/inside.pdf\0.exe", 17), false},
    };
    // Runs on through both loops, so the path references take IDs 1 to 5 and the old records 6 to
    // 8 in the same storage.
    short id = 0;
    for (const auto& c : relative) {
        SCOPED_TRACE(c.url.c_str());
        const std::vector<unsigned char> archive =
            CPArchiveStringDictionary({{"relativeTo", "baseURL"}, {"baseURL", Path("A/B")}, {"URL", c.url}});
        CPResourceSet(storage, kCPFileSpecResourceType, kCPVariableSize)
            .AddResource(++id, PStr("ref"), archive.data(), unsigned(archive.size()), nullptr);
        CPFileSpec result;
        EXPECT_EQ(CPResolveAliasResource(storage, id, false, nullptr, nullptr, 0, &base, &result, kCPFileSpecMode),
                  c.found);
        if (c.found)
            EXPECT_EQ(result.GetUtf8Path(), Path("A/B/C/inside.pdf"));
    }
    // The old platform's records: the name beside the document, and the way
    // down from the folder their common folder is.
    const struct {
        // With from 1 and to 2, the search goes from the document up to its folder A/B, then down
        // the last two parts of the recorded path, C/inside.pdf. With 2 and 2 it starts at A and
        // would follow ../secret.txt to the root.
        std::string name;
        std::string posixPath;
        int from, to;
        bool found;
    } old[] = {
        {"inside.pdf", Path("elsewhere/C/inside.pdf"), 1, 2, true},
        {"..", "", 0, 0, false},
        // Its path, absolute, names nothing: only the way down would climb.
        {"x", "/orv-absent/../secret.txt", 2, 2, false},
    };
    for (const auto& c : old) {
        SCOPED_TRACE(c.name + " " + c.posixPath);
        StoreOldAlias(storage, ++id, AliasV2(c.name, c.posixPath, c.from, c.to));
        CPFileSpec result;
        EXPECT_EQ(CPResolveAliasResource(storage, id, false, nullptr, nullptr, 0, &base, &result, kCPAliasMode),
                  c.found);
        if (c.found)
            EXPECT_EQ(result.GetUtf8Path(), Path("A/B/C/inside.pdf"));
    }
}

TEST_F(AliasResourceTest, ADocumentMovedWithItsAttachmentsKeepsEveryLink)
{
    for (int mode : {kCPAliasMode, kCPFileSpecMode}) {
        SCOPED_TRACE(mode);
        // Both modes share one temporary root. A Z/Moved left by the first pass would make the
        // rename of the second fail.
        fs::remove_all(root / "A");
        fs::remove_all(root / "Z");
        CPMemoryResourceStorage documentStorage;
        CPFileSpec base = Make("A/B/doc");
        const std::vector<std::string> files = {"C/file.pdf", "D/E/g.txt", "h.doc"};
        std::vector<short> ids;
        for (const std::string& name : files) {
            CPFileSpec file = Make("A/B/" + name);
            short id = 0;
            ASSERT_TRUE(CPMakeAliasResource(&base, file, documentStorage, &id, mode));
            ids.push_back(id);
        }
        fs::create_directories(root / "Z");
        // The document and its attachments move in one step, so the old absolute paths all stop
        // existing and only the place relative to the document can still lead to the files.
        fs::rename(root / "A/B", root / "Z/Moved");

        // The caller passes the document's new place; the base folder recorded when the reference
        // was made no longer exists.
        CPFileSpec moved = At("Z/Moved/doc");
        for (std::size_t i = 0; i < files.size(); ++i) {
            CPFileSpec result;
            ASSERT_TRUE(
                CPResolveAliasResource(documentStorage, ids[i], false, nullptr, nullptr, 0, &moved, &result, mode));
            EXPECT_EQ(result.GetUtf8Path(), Path("Z/Moved/" + files[i]));
        }
    }
}

TEST_F(AliasResourceTest, AMissingFileIsNotFoundAndTheResultIsLeftAlone)
{
    for (int mode : {kCPAliasMode, kCPFileSpecMode}) {
        SCOPED_TRACE(mode);
        CPMemoryResourceStorage documentStorage;
        CPFileSpec base = Make("doc");
        CPFileSpec file = Make("gone.pdf");
        short id = 0;
        CPMakeAliasResource(&base, file, documentStorage, &id, mode);
        fs::remove(file.GetPath());

        CPRecordingDialogs dialogs;
        CPRecordingDialogs::Scope scope(dialogs);
        // A path that no case could produce, so any write to the result on failure shows.
        CPFileSpec result(fs::path("/sentinel"));
        EXPECT_FALSE(CPResolveAliasResource(documentStorage, id, false, nullptr, nullptr, 0, &base, &result, mode));
        // This ID has no record. Even when asking is allowed, no dialog appears, because there is
        // no reference to ask about.
        EXPECT_FALSE(
            CPResolveAliasResource(documentStorage, short(id + 1), true, nullptr, nullptr, 0, &base, &result, mode));
        EXPECT_EQ(result.GetUtf8Path(), "/sentinel");
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST_F(AliasResourceTest, TheUserLocatesAMissingFileOfAPathReference)
{
    CPMemoryResourceStorage documentStorage;
    CPFileSpec base = Make("doc");
    CPFileSpec file = Make("Pièces/relevé.pdf");
    short id = 0;
    CPMakeAliasResource(&base, file, documentStorage, &id, kCPFileSpecMode);
    fs::remove(file.GetPath());
    // Made under another name beside the document, so it can only be found through the panel.
    const CPFileSpec elsewhere = Make("ailleurs.pdf");

    // The three cases are: message refused, panel cancelled, file chosen. In the first the panel
    // would have an answer ready, which proves that refusing the message keeps the panel from
    // opening at all.
    struct Case {
        bool confirm;
        bool choose;
        bool found;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        CPRecordingDialogs dialogs;
        dialogs.answers = {c.confirm};
        CPRecordingDialogs::Scope scope(dialogs);
        RecordingFilePanels panels;
        if (c.choose)
            panels.chosen = elsewhere;
        FilePanelScope panelScope(panels);

        CPFileSpec result;
        EXPECT_EQ(
            CPResolveAliasResource(documentStorage, id, true, nullptr, nullptr, 0, &base, &result, kCPFileSpecMode),
            c.found);
        // The result starts empty and must stay so unless a file was chosen.
        EXPECT_EQ(result.GetUtf8Path(), c.found ? elsewhere.GetUtf8Path() : "");
        ASSERT_EQ(dialogs.shown.size(), 1u);
        // Dialog text is in Mac Roman while this source is UTF-8, so the accented letters differ
        // in bytes and the expected message has to be converted.
        EXPECT_EQ(dialogs.shown[0].message,
                  Utf8ToMacRoman("Impossible de trouver le ficher relevé.pdf, cliquez sur OK et indiquez où il se "
                                 "trouve."));
        EXPECT_EQ(panels.buttons, c.confirm ? std::vector<std::string>{"Ouvrir"} : std::vector<std::string>{});
        if (c.confirm) {
            // A path reference records no file type, so the panel gets no filter; it starts from
            // where the file used to be.
            EXPECT_TRUE(panels.types[0].empty());
            EXPECT_EQ(panels.starts[0], Path("Pièces/relevé.pdf"));
        }
    }
    // A path reference is not rewritten by what the user chose.
    EXPECT_EQ((*StoredDictionary(documentStorage, id))["URL"], "Pièces/relevé.pdf");
}

TEST_F(AliasResourceTest, OldAliasRecordsResolveFromWhatTheyHoldInTheClear)
{
    Make("Compta/doc");
    Make("Compta/Pièces/f.pdf");
    Make("Compta/é.pdf");
    Make("ailleurs/g.txt");
    std::vector<unsigned char> truncated = AliasV2("f.pdf", "/Users/x/Compta/Pièces/f.pdf", 1, 2);
    // The first tag starts at 150 and its length at 152. A length of 32767 reaches far past the
    // end of the record, which must then be rejected whole: the same record undamaged is the first
    // case and resolves.
    Put16(truncated, 152, 0x7FFF);  // the path tag claims more than the record holds
    // The cases take the three ways to a file in turn. The first has a path that does not exist
    // here but levels 1 and 2, giving Compta plus Pièces/f.pdf. The second has levels of -1 and an
    // existing absolute path. The third has neither, so its name is looked for beside the
    // document. The last entry, 40 bytes, is shorter than either header.
    struct Case {
        const char* what;
        std::vector<unsigned char> alias;
        const char* expected;  // nullptr: not found
    } cases[] = {
        {"placed as it was to the document", AliasV2("f.pdf", "/Users/x/Compta/Pièces/f.pdf", 1, 2),
         "Compta/Pièces/f.pdf"},
        {"at its recorded path", AliasV2("g.txt", Path("ailleurs/g.txt"), -1, -1), "ailleurs/g.txt"},
        {"beside the document, named in UTF-16", AliasV3(u"é.pdf", "/Volumes/Old/é.pdf"), "Compta/é.pdf"},
        {"a damaged record", truncated, nullptr},
        {"not an alias record", std::vector<unsigned char>(40, 0xEE), nullptr},
    };
    CPFileSpec base = At("Compta/doc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPMemoryResourceStorage documentStorage{CPMacPowerPCEncoding()};
        StoreOldAlias(documentStorage, 5, c.alias);
        CPFileSpec result;
        const bool found =
            CPResolveAliasResource(documentStorage, 5, false, nullptr, nullptr, 0, &base, &result, kCPAliasMode);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) {
            // A failed resolution must not leave a path form behind, or later calls would prefer a
            // guess to the old record.
            EXPECT_EQ(Count(documentStorage, kCPFileSpecResourceType), 0);
            continue;
        }
        EXPECT_EQ(result.GetUtf8Path(), Path(c.expected));
        // Brought up to date: the path form is kept beside the old record,
        // which is renamed after the file.
        EXPECT_TRUE(StoredDictionary(documentStorage, 5));
        PStr name;
        CPAliasResourceSet(documentStorage).GetResourceName(5, name);
        EXPECT_EQ(name.Text(), Utf8ToMacRoman(fs::path(c.expected).filename().string()));
        CPAliasResource record;
        CPAliasResourceSet(documentStorage).GetResource(5, &record);
        EXPECT_EQ(record.fHasAlias, 1);
    }
}

// Here a choice by the user is kept: unlike in mode 2, the reference is rewritten and later
// resolutions use it.
TEST_F(AliasResourceTest, TheUserLocatesAMissingFileOfAnOldAlias)
{
    CPFileSpec base = Make("doc");
    const CPFileSpec chosen = Make("trouvé.pdf");
    // Types given by the caller replace the one in the record; without them the record's own type
    // is the filter.
    unsigned int callerTypes[] = {'TEXT', 'PDF '};
    struct Case {
        unsigned int recordType;
        unsigned int* fileTypes;
        std::vector<unsigned int> panelTypes;
    } cases[] = {
        {'PDF ', nullptr, {'PDF '}},
        {0, nullptr, {}},  // a file without type: no filter rather than one that hides everything
        {'PDF ', callerTypes, {'TEXT', 'PDF '}},
    };
    for (const Case& c : cases) {
        CPMemoryResourceStorage documentStorage{CPMacPowerPCEncoding()};
        // Levels of -1, a path that does not exist and no lost.pdf beside the document leave
        // nothing to follow but the user.
        StoreOldAlias(documentStorage, 3, AliasV2("lost.pdf", "/nowhere/lost.pdf", -1, -1), c.recordType);
        CPRecordingDialogs dialogs;
        CPRecordingDialogs::Scope scope(dialogs);
        RecordingFilePanels panels;
        panels.chosen = chosen;
        FilePanelScope panelScope(panels);

        CPFileSpec result;
        // The count of 2 is passed in every case, even with a null list, where it must not be
        // used.
        ASSERT_TRUE(CPResolveAliasResource(documentStorage, 3, true, PStr("Où est le relevé ?"), c.fileTypes, 2, &base,
                                           &result, kCPAliasMode));
        EXPECT_EQ(result, chosen);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        // The caller's prompt arrives byte for byte, without conversion, unlike the built-in
        // message of mode 2.
        EXPECT_EQ(dialogs.shown[0].message, "Où est le relevé ?");
        EXPECT_EQ(panels.buttons, std::vector<std::string>{"Select"});
        EXPECT_EQ(panels.types[0], c.panelTypes);

        // The next resolution finds the chosen file without asking.
        dialogs.shown.clear();
        // Asking is still allowed in this second call, so an empty dialog list shows that the
        // stored reference was enough.
        CPFileSpec again;
        EXPECT_TRUE(CPResolveAliasResource(documentStorage, 3, true, nullptr, nullptr, 0, &base, &again, kCPAliasMode));
        EXPECT_EQ(again, chosen);
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

// The record is 82 bytes: the creator at 70, the type at 74, the alias flag at 78 and the alias ID
// at 80. Only the ID follows the storage's encoding, 0x0102 being stored as 01 02 for PowerPC and
// 02 01 for Intel.
TEST_F(AliasResourceTest, TheReferenceRecordConvertsOnlyItsAliasID)
{
    struct Case {
        CPDataEncoding encoding;
        unsigned char id[2];
    } cases[] = {{CPMacPowerPCEncoding(), {0x01, 0x02}}, {CPMacIntelEncoding(), {0x02, 0x01}}};
    for (const Case& c : cases) {
        CPMemoryResourceStorage documentStorage(c.encoding);
        CPAliasResourceSet set(documentStorage);
        CPAliasResource record;
        record.fCreator = 'ORVL';
        record.fType = 'PDF ';
        record.fHasAlias = 1;
        record.fAliasID = 0x0102;
        set.AddResource(9, PStr("f"), record, nullptr);

        unsigned char stored[82];
        CPDataEncoding encoding;
        // Read from the storage itself and not through the set, which would convert the ID back
        // and hide the stored order.
        ASSERT_EQ(documentStorage.GetResource(kCPAliasResourceType, 9, &encoding, stored, 82), 82u);
        const std::uint32_t creator = 'ORVL';
        const std::uint32_t type = 'PDF ';
        EXPECT_EQ(std::memcmp(stored + 70, &creator, 4), 0);  // the writer's memory order
        EXPECT_EQ(std::memcmp(stored + 74, &type, 4), 0);
        EXPECT_EQ(stored[78], 1);
        EXPECT_EQ(stored[80], c.id[0]);
        EXPECT_EQ(stored[81], c.id[1]);

        CPAliasResource back;
        set.GetResource(9, &back);
        // Compares the whole structure, so a field changed on the round trip is caught even if it
        // is not checked above.
        EXPECT_EQ(std::memcmp(&back, &record, sizeof record), 0);
    }
}

// A storage on a disk that fills up: once `full`, every change of a record
// fails as the document's storage does.
class FillingStorage : public CPMemoryResourceStorage {
public:
    bool full = false;
    // Counts attempts, including those that then fail.
    int changes = 0;

    void AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const unsigned char* name,
                     const void* data, unsigned int size, short* position) override
    {
        Change();
        CPMemoryResourceStorage::AddResource(ref, id, encoding, name, data, size, position);
    }
    void SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const void* data,
                     unsigned int size) override
    {
        Change();
        CPMemoryResourceStorage::SetResource(ref, id, encoding, data, size);
    }
    void SetResourceName(unsigned long long ref, short id, const unsigned char* name) override
    {
        Change();
        CPMemoryResourceStorage::SetResourceName(ref, id, name);
    }

private:
    // Runs before the inherited call, so a failure leaves the record as it was. The three calls
    // overridden above go through here; other calls on the storage are neither counted nor
    // refused.
    void Change()
    {
        ++changes;
        if (full)
            throw CPException(short(-34));
    }
};

TEST_F(AliasResourceTest, AReferenceResolvedAsItWasWritesNothingAndOneThatMovedIsWrittenAgain)
{
    for (int mode : {kCPAliasMode, kCPFileSpecMode}) {
        SCOPED_TRACE(mode);
        fs::remove_all(root / "A");
        fs::remove_all(root / "Z");
        FillingStorage documentStorage;
        CPFileSpec base = Make("A/doc");
        CPFileSpec file = Make("A/C/releve.pdf");
        short id = 0;
        ASSERT_TRUE(CPMakeAliasResource(&base, file, documentStorage, &id, mode));

        // As often as the list is built: nothing to write, so a full disk
        // is no failure.
        documentStorage.full = true;
        // Making the reference wrote records of its own, which must not count against the
        // resolutions that follow.
        documentStorage.changes = 0;
        for (int again = 0; again < 3; ++again) {
            CPFileSpec result;
            // The exception is checked first because a needless write would throw on the full
            // storage; the count afterwards also catches a write whose exception was swallowed
            // inside the call.
            ASSERT_NO_THROW(ASSERT_TRUE(CPResolveAliasResource(documentStorage, id, false, nullptr, nullptr, 0, &base,
                                                               &result, mode)));
            EXPECT_EQ(result.GetUtf8Path(), Path("A/C/releve.pdf"));
        }
        EXPECT_EQ(documentStorage.changes, 0);

        // Moved with its document, the reference is brought up to date in
        // mode 1 (mode 2 never rewrites it).
        documentStorage.full = false;
        fs::create_directories(root / "Z");
        fs::rename(root / "A", root / "Z/A");
        CPFileSpec moved = At("Z/A/doc");
        CPFileSpec result;
        ASSERT_TRUE(CPResolveAliasResource(documentStorage, id, false, nullptr, nullptr, 0, &moved, &result, mode));
        EXPECT_EQ(result.GetUtf8Path(), Path("Z/A/C/releve.pdf"));
        // The count was still zero before this call, so any change seen here comes from resolving
        // after the move.
        EXPECT_EQ(documentStorage.changes > 0, mode == kCPAliasMode);
    }
}

// Follows one storage through absent, created, updated and deleted references, so the order of the
// steps matters: the final counts of zero also rely on the mode 2 record having been deleted
// earlier.
TEST_F(AliasResourceTest, UpdatingAndDeletingFollowTheMode)
{
    CPFileSpec base = Make("doc");
    CPFileSpec first = Make("un.pdf");
    CPFileSpec second = Make("deux.pdf");

    // An absent reference: mode 1 makes nothing, mode 2 makes it.
    EXPECT_FALSE(CPUpdateAliasResource(storage, 4, &base, first, kCPAliasMode));
    EXPECT_EQ(Count(storage, kCPAliasResourceType), 0);
    EXPECT_EQ(Count(storage, kCPFileSpecResourceType), 0);
    EXPECT_TRUE(CPUpdateAliasResource(storage, 4, &base, first, kCPFileSpecMode));
    EXPECT_TRUE(CPAliasResourceIsPresent(storage, 4, kCPFileSpecMode));
    EXPECT_FALSE(CPAliasResourceIsPresent(storage, 4, kCPAliasMode));

    // Mode 2: true only when something was removed.
    EXPECT_TRUE(CPDeleteAliasResource(storage, 4, kCPFileSpecMode));
    EXPECT_FALSE(CPDeleteAliasResource(storage, 4, kCPFileSpecMode));
    EXPECT_FALSE(CPAliasResourceIsPresent(storage, 4, kCPFileSpecMode));

    // Mode 1: an old alias pointed elsewhere, then deleted with all it uses.
    StoreOldAlias(storage, 6, AliasV2("x.pdf", "/nowhere/x.pdf", -1, -1));
    // The old data names a file that does not exist, so resolving to the second file below proves
    // the update took effect.
    EXPECT_TRUE(CPUpdateAliasResource(storage, 6, &base, second, kCPAliasMode));
    CPFileSpec result;
    EXPECT_TRUE(CPResolveAliasResource(storage, 6, false, nullptr, nullptr, 0, &base, &result, kCPAliasMode));
    EXPECT_EQ(result, second);
    PStr name;
    CPAliasResourceSet(storage).GetResourceName(6, name);
    EXPECT_EQ(name.Text(), "deux.pdf");
    EXPECT_TRUE(CPDeleteAliasResource(storage, 6, kCPAliasMode));
    EXPECT_FALSE(CPDeleteAliasResource(storage, 6, kCPAliasMode));
    // Deleting must remove three records, not one: the reference, the alias data it points to
    // under ID 106, and the path form the update added.
    EXPECT_EQ(Count(storage, kCPAliasResourceType), 0);
    EXPECT_EQ(Count(storage, kCPAliasDataType), 0);
    EXPECT_EQ(Count(storage, kCPFileSpecResourceType), 0);
}

TEST_F(AliasResourceTest, AFileReferenceHolderKeepsItsRecord)
{
    for (int mode : {kCPAliasMode, kCPFileSpecMode}) {
        SCOPED_TRACE(mode);
        CPMemoryResourceStorage documentStorage;
        CPFileSpec base = Make("doc");
        CPFileSpec first = Make("un.pdf");
        CPFileSpec second = Make("deux.pdf");
        // The modes keep their references under different types, so the count below has to look at
        // the one in use.
        const unsigned int type = mode == kCPFileSpecMode ? kCPFileSpecResourceType : kCPAliasResourceType;

        CPFileSpecAlias alias(documentStorage, mode);
        // An ID of zero means the holder has no record yet.
        EXPECT_EQ(alias.GetID(), 0);
        EXPECT_FALSE(alias.AliasIsPresent());
        EXPECT_EQ(documentStorage.GetOpenSetsCount(), 0);  // the storage was not asked

        ASSERT_TRUE(alias.MakeAlias(&base, first));
        const short id = alias.GetID();
        EXPECT_NE(id, 0);
        // Making a second reference through the same holder overwrites its record under the same
        // ID; otherwise the document would gather unused ones.
        ASSERT_TRUE(alias.MakeAlias(&base, second));
        EXPECT_EQ(alias.GetID(), id);
        EXPECT_EQ(Count(documentStorage, type), 1);

        // A second holder tied to the same record by its ID. A change made through either one is
        // seen by the other, so the target is read from the storage and not remembered in the
        // holder.
        CPFileSpecAlias bound(documentStorage, id, mode);
        CPFileSpec result;
        EXPECT_TRUE(bound.ResolveAlias(false, nullptr, nullptr, 0, &base, &result));
        EXPECT_EQ(result, second);
        EXPECT_TRUE(bound.UpdateAlias(&base, first));
        EXPECT_TRUE(alias.ResolveAlias(false, nullptr, nullptr, 0, &base, &result));
        EXPECT_EQ(result, first);

        EXPECT_TRUE(alias.DeleteAlias());
        // The ID outlives the record, so a nonzero ID does not mean the reference exists; presence
        // has to be asked for.
        EXPECT_EQ(alias.GetID(), id);
        EXPECT_FALSE(alias.AliasIsPresent());
    }
}
