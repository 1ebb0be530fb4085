/*
 * Checks how CMacFileStream finds, moves and changes the resource fork of a file that may be
 * spread over three: the data, an AppleDouble "._" file and a ".rsrc" companion. Tests write these
 * files by hand, open a stream on the data file, list the records through MacResourceStorage and
 * compare the bytes on disk. Flattening moves the fork to the companion and unflattening moves it
 * back into the AppleDouble file. A stream holds a resource reference from OpenResources to
 * CloseResources.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/CPBridge.h"
#include "platform/services/MacFileStream.h"
#include "platform/services/MacResourceStorage.h"
#include "system/AppleDouble.h"
#include "system/FileSystem.h"
#include "tests/platform/services/ResourceTestSupport.h"

namespace {

namespace fs = std::filesystem;

class MacFileStreamTest : public TemporaryFolderTest {
protected:
    // A document as macOS leaves it on a foreign disk: its data, and "._N"
    // holding Finder info and the resource fork.
    fs::path MacDocument(const fs::path& file, const char* type, const Bytes_t& fork = HandBuiltFork())
    {
        WriteBytes(file, Bytes_t{'d', 'a', 't', 'a'});
        // Entry 9 of an AppleDouble file is the Finder info and entry 2 the resource fork; the
        // tests below read them back by these numbers.
        WriteBytes(AppleDoublePath(file), AppleDouble({{9, FinderInfo(type, "OrvA")}, {2, fork}}));
        return file;
    }

    // The records of every type of a resource file, as "TYPE id name size".
    static std::vector<std::string> Records(ResFileRefNum file, std::initializer_list<ResourceType> types)
    {
        std::vector<std::string> records;
        MacResourceStorage storage(file);
        for (ResourceType type : types) {
            const auto set = storage.OpenResourceSet(type);
            // Resources are numbered from 1 within their type. The output follows the order of the
            // types passed in, and the type itself is not part of the string.
            for (short n = 1; n <= storage.GetResourcesCount(set); ++n) {
                const short id = storage.GetNthResource(set, n);
                // A resource name is a length byte and up to 255 characters; zeroing the buffer
                // makes it an empty name to start with.
                unsigned char name[256] = {};
                storage.GetResourceName(set, id, name);
                records.push_back(std::to_string(id) + " " + Bytes(name) + " " +
                                  std::to_string(storage.GetResourceSize(set, id)));
            }
        }
        return records;
    }

    // The first two are of type CATE, the last of type PREF. The double space in "-3  4" is an
    // empty name between id and size.
    const std::vector<std::string> kHandBuiltRecords{"128 Alim 3", "-3  4", "1 P 0"};
};

TEST_F(MacFileStreamTest, AnAppleDoubleForkGivesTheSameRecordsAndTheFinderInfo)
{
    const fs::path file = MacDocument(root / "Mon compte", "CPT3");
    CMacFileStream stream{CPFileSpec(file)};
    // With true, HasResources counts the file's own fork alone; with false it accepts the
    // companion too, as the flattened pair below shows.
    EXPECT_TRUE(stream.HasResources(true));
    EXPECT_FALSE(stream.IsFlatten(nullptr));
    EXPECT_EQ(stream.GetFileType(true), 'CPT3');
    EXPECT_EQ(stream.GetFileCreator(), 'OrvA');
    const ResFileRefNum ref = stream.OpenResources(kCPReadAccess);
    EXPECT_EQ(stream.GetResourcesFileRef(), ref);
    EXPECT_EQ(Records(ref, {'CATE', 'PREF'}), kHandBuiltRecords);
    stream.CloseResources();
    EXPECT_EQ(stream.GetResourcesFileRef(), kNoResourceFile);
    // Closing twice is an error: the first call gives up the reference, and the second throws code
    // 1.
    EXPECT_EQ(ExceptionCode([&] { stream.CloseResources(); }), 1);
    EXPECT_FALSE(fs::exists(ResourceForkPath(file)));  // reading writes nothing
}

TEST_F(MacFileStreamTest, AFlattenedPairReadsItsRecordsFromTheCompanion)
{
    const fs::path file = root / "Compte.cpt";
    WriteBytes(file, Bytes_t{'d'});
    WriteBytes(ResourceForkPath(file), HandBuiltFork());
    CMacFileStream stream{CPFileSpec(file)};
    EXPECT_TRUE(stream.IsFlatten(nullptr));
    EXPECT_FALSE(stream.HasResources(true));
    EXPECT_TRUE(stream.HasResources(false));
    EXPECT_EQ(Records(stream.OpenResources(kCPReadWriteAccess), {'CATE', 'PREF'}), kHandBuiltRecords);
}

TEST_F(MacFileStreamTest, ChangesToAForkFromAppleDoubleGoToTheCompanionAndAreReadFromThere)
{
    const fs::path file = MacDocument(root / "Mon compte", "CPT3");
    const Bytes_t appleDouble = ReadBytes(AppleDoublePath(file));
    {
        // The inner block ends the stream's life before the files are compared and a second stream
        // opens them.
        CMacFileStream stream{CPFileSpec(file)};
        MacResourceStorage storage(stream.OpenResources(kCPReadWriteAccess));
        storage.AddResource(storage.OpenResourceSet('CATE'), 9, CPMacPowerPCEncoding(), PStr("Neuf"), "9", 1, nullptr);
    }
    // The added record went to the companion, so the AppleDouble file keeps its exact bytes and
    // now holds an older fork.
    EXPECT_EQ(ReadBytes(AppleDoublePath(file)), appleDouble);
    // With both forks present the companion wins; reading the AppleDouble one would give two
    // records instead of three.
    CMacFileStream again{CPFileSpec(file)};
    EXPECT_EQ(Records(again.OpenResources(kCPReadAccess), {'CATE'}),
              (std::vector<std::string>{"128 Alim 3", "-3  4", "9 Neuf 1"}));
    again.CloseResources();

    // Flattening keeps the newer companion and takes the stale fork away.
    again.FlattenFile(nullptr);
    EXPECT_TRUE(again.IsFlatten(nullptr));
    // Two original records plus the added one. A count of 2 would mean that flattening had copied
    // the older fork over the companion.
    EXPECT_EQ(Records(again.OpenResources(kCPReadAccess), {'CATE'}).size(), 3u);
    EXPECT_EQ(again.GetFileType(true), 'CPT3');
}

TEST_F(MacFileStreamTest, FlattenThenUnflattenGivesBackDataForkTypeAndCreator)
{
    const fs::path file = MacDocument(root / "Groupe", "SOC3");
    CMacFileStream stream{CPFileSpec(file)};
    stream.FlattenFile(nullptr);
    EXPECT_TRUE(stream.IsFlatten(nullptr));
    EXPECT_EQ(ReadBytes(ResourceForkPath(file)), HandBuiltFork());
    // The fork entry must still be there with length 0. A missing entry would be replaced by one
    // byte, give size 1 and fail the check.
    EXPECT_FALSE(ReadAppleDoubleEntry(AppleDoublePath(file), 2).value_or(Bytes_t{1}).size());
    EXPECT_EQ(ReadBytes(file), (Bytes_t{'d', 'a', 't', 'a'}));
    EXPECT_EQ(stream.GetFileType(true), 'SOC3');
    EXPECT_EQ(Records(stream.OpenResources(kCPReadAccess), {'CATE', 'PREF'}), kHandBuiltRecords);
    // The resources are closed before unflattening, which removes the companion they were read
    // from.
    stream.CloseResources();

    stream.UnflattenFile(nullptr);
    EXPECT_FALSE(fs::exists(ResourceForkPath(file)));
    EXPECT_EQ(ReadAppleDoubleEntry(AppleDoublePath(file), 2), HandBuiltFork());
    EXPECT_EQ(ReadAppleDoubleEntry(AppleDoublePath(file), 9), FinderInfo("SOC3", "OrvA"));
    EXPECT_EQ(ReadBytes(file), (Bytes_t{'d', 'a', 't', 'a'}));
    EXPECT_EQ(stream.GetFileCreator(), 'OrvA');
    EXPECT_TRUE(stream.HasResources(true));
}

TEST_F(MacFileStreamTest, FolderWalksRecurseAndTheirTypeFilterLeavesOtherFilesAlone)
{
    fs::create_directories(root / "Comptes" / "Anciens");
    const fs::path account = MacDocument(root / "Comptes" / "Courant", "CPT3");
    const fs::path old = MacDocument(root / "Comptes" / "Anciens" / "Livret", "USR3");
    const fs::path text = MacDocument(root / "Comptes" / "Notes", "TEXT");
    WriteBytes(root / "Comptes" / "Plain", Bytes_t{'p'});
    // The walks take a count and this array, so a count of 1 selects CPT3 alone. No file here is
    // of type SOC3.
    const unsigned int types[] = {'CPT3', 'USR3', 'SOC3'};

    CMacFileStream folder{CPFileSpec(root)};
    folder.FlattenFolder(3, types);
    for (const fs::path& file : {account, old})
        EXPECT_TRUE(CMacFileStream(CPFileSpec(file)).IsFlatten(nullptr)) << file;
    EXPECT_TRUE(CMacFileStream(CPFileSpec(text)).HasResources(true));
    EXPECT_FALSE(fs::exists(ResourceForkPath(text)));
    EXPECT_FALSE(fs::exists(ResourceForkPath(root / "Comptes" / "Plain")));

    // A count of 0 with no array means no filter, so the text file is flattened now as well.
    folder.FlattenFolder(0, nullptr);
    EXPECT_TRUE(CMacFileStream(CPFileSpec(text)).IsFlatten(nullptr));

    // Only the CPT3 account goes back; the USR3 file one folder deeper is left flattened by the
    // filter.
    folder.UnflattenFolder(1, types);
    EXPECT_TRUE(CMacFileStream(CPFileSpec(account)).HasResources(true));
    EXPECT_FALSE(fs::exists(ResourceForkPath(account)));
    EXPECT_TRUE(CMacFileStream(CPFileSpec(old)).IsFlatten(nullptr));
    folder.UnflattenFolder(0, nullptr);
    for (const fs::path& file : {account, old, text})
        EXPECT_EQ(ReadAppleDoubleEntry(AppleDoublePath(file), 2), HandBuiltFork()) << file;
    // The unfiltered walks also pass over a file without resources, and must not give it an
    // AppleDouble file.
    EXPECT_FALSE(fs::exists(AppleDoublePath(root / "Comptes" / "Plain")));
}

TEST_F(MacFileStreamTest, ADamagedMapIsRefusedWithTheFileNameAndNoReference)
{
    const fs::path file = root / "Compte.cpt";
    WriteBytes(file, Bytes_t{'d'});
    Bytes_t fork = HandBuiltFork();
    // Cutting the fork at 300 bytes leaves the map incomplete, so opening has to throw rather than
    // return part of the records.
    fork.resize(300);
    WriteBytes(ResourceForkPath(file), fork);
    CMacFileStream stream{CPFileSpec(file)};
    try {
        stream.OpenResources(kCPReadWriteAccess);
        FAIL() << "a truncated map was opened";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), kResourceMapDamagedError);
        EXPECT_NE(CPPStringToUtf8(e.GetErrorStr()).find("Compte.cpt.rsrc"), std::string::npos);
    }
    EXPECT_EQ(stream.GetResourcesFileRef(), kNoResourceFile);
    // The open asked for write access, and the damaged file must still be left byte for byte as it
    // was.
    EXPECT_EQ(ReadBytes(ResourceForkPath(file)), fork);

    // No resources anywhere, or no file at all.
    CMacFileStream bare{CPFileSpec(root / "bare")};
    // The file is written after its stream was made, and opening then reports missing resources
    // instead of code 11: its presence is checked at the open.
    WriteBytes(root / "bare", Bytes_t{'d'});
    EXPECT_EQ(ExceptionCode([&] { bare.OpenResources(kCPReadAccess); }), kResourceFileNotFoundError);
    CMacFileStream missing{CPFileSpec(root / "missing")};
    EXPECT_EQ(ExceptionCode([&] { missing.OpenResources(kCPReadAccess); }), 11);
}

TEST_F(MacFileStreamTest, NewResourceFilesHoldAnEmptyMapInTheirForkOrTheirData)
{
    CMacFileStream inFork{CPFileSpec(root / "Nouveau.cpt")};
    // With true the data file is created empty and the map goes to the companion; with false,
    // further down, the map is the data of the file itself.
    inFork.CreateResourcesFile(true);
    EXPECT_EQ(ReadBytes(root / "Nouveau.cpt").size(), 0u);
    EXPECT_EQ(ReadBytes(root / "Nouveau.cpt.rsrc"), ResourceMap().Serialize());
    EXPECT_EQ(ExceptionCode([&] { inFork.CreateResourcesFork(true); }), kFileDuplicateNameError);
    EXPECT_EQ(ExceptionCode([&] { inFork.CreateResourcesFile(true); }), kFileDuplicateNameError);

    CMacFileStream inData{CPFileSpec(root / "Tiers.rsrc")};
    inData.CreateResourcesFile(false);
    EXPECT_EQ(ReadBytes(root / "Tiers.rsrc"), ResourceMap().Serialize());
    const ResFileRefNum ref = inData.OpenResourcesFile(kCPReadWriteAccess, false);
    MacResourceStorage storage(ref);
    storage.AddResource(storage.OpenResourceSet('TIER'), 1, CPMacPowerPCEncoding(), PStr("Dupont"), "", 0, nullptr);
    // The file is parsed while the resources are still open, so AddResource must have written the
    // record by the time it returns.
    EXPECT_NE(ResourceMap::Parse(ReadBytes(root / "Tiers.rsrc"), "t").FindNamed('TIER', "Dupont"), nullptr);
    inData.CloseResources();
    inData.CreateResourcesFork(false);  // data already there: left alone
    EXPECT_NE(ResourceMap::Parse(ReadBytes(root / "Tiers.rsrc"), "t").Find('TIER', 1), nullptr);

    CMacFileStream nowhere{CPFileSpec(root / "no folder" / "x")};
    EXPECT_EQ(ExceptionCode([&] { nowhere.CreateResourcesFile(true); }), 11);
}

TEST_F(MacFileStreamTest, TheTypeComesFromFinderInfoThenExtensionThenDocumentContent)
{
    // Makes a block of zeros that starts with four fixed bytes and a type byte. The size must be
    // at least 5 for these to fit.
    auto block = [](unsigned char type, std::size_t size) {
        Bytes_t bytes(size, 0);
        bytes[0] = 0xA5, bytes[1] = 0xB1, bytes[2] = 0xC9, bytes[3] = 0x1D, bytes[4] = type;
        return bytes;
    };
    // A document is one block of type 1 followed by count blocks of type 2: 512, 3 and 256 give
    // 512 + 3 * 256 = 1280 bytes.
    auto blocks = [&](std::size_t headerSize, std::size_t count, std::size_t blockSize) {
        Bytes_t bytes = block(1, headerSize);
        for (std::size_t i = 0; i < count; ++i) {
            const Bytes_t next = block(2, blockSize);
            bytes.insert(bytes.end(), next.begin(), next.end());
        }
        return bytes;
    };
    struct Case {
        const char* name;
        Bytes_t content;
        const char* finderType;
        unsigned int expected;
    };
    // Content decides when there is neither Finder info nor a known extension, and the header size
    // matters: 512 gives CPT3, 2048 gives SOC3. Finder info beats the extension in "Renomme.txt",
    // and the extension beats the content in "Releve.cpt". A first block of type 2, or the right
    // opening bytes in a file of just 6, gives 0.
    const Case cases[] = {
        {"Compte sans nom", blocks(512, 3, 256), nullptr, 'CPT3'},
        {"Compte vide", block(1, 512), nullptr, 'CPT3'},
        {"Groupe sans nom", blocks(2048, 2, 352), nullptr, 'SOC3'},
        {"Groupe vide", block(1, 2048), nullptr, 'SOC3'},
        {"Ancien groupe", Bytes_t(912, 0), "USR3", 'USR3'},
        {"Releve.cpt", Bytes_t{'x'}, nullptr, 'CPT3'},
        {"Groupe.grp", Bytes_t{'x'}, nullptr, 'SOC3'},
        {"Renomme.txt", blocks(512, 1, 256), "CPT3", 'CPT3'},
        {"Notes", Bytes_t{'a', 'b', '\n'}, nullptr, 'TEXT'},
        {"Autre bloc", block(2, 512), nullptr, 0},
        {"Binaire", Bytes_t{0xA5, 0xB1, 0xC9, 0x1D, 1, 0}, nullptr, 0},
    };
    for (const Case& c : cases) {
        const fs::path file = root / c.name;
        WriteBytes(file, c.content);
        // Without a Finder type no AppleDouble file is written, so the lookup has to fall through
        // to the extension and the content.
        if (c.finderType)
            WriteBytes(AppleDoublePath(file), AppleDouble({{9, FinderInfo(c.finderType, "OrvA")}}));
        EXPECT_EQ(CMacFileStream(CPFileSpec(file)).GetFileType(true), c.expected) << c.name;
    }
}

}  // namespace
