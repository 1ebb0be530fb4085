#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFileStream.h"
#include "platform/services/ResourceMap.h"
#include "tests/platform/services/ResourceTestSupport.h"

namespace {

// The message of a refused image; empty when it was accepted.
std::string Refusal(const Bytes_t& image, short* code = nullptr)
{
    try {
        ResourceMap::Parse(image, "Compte.cpt.rsrc");
    } catch (const CPException& e) {
        if (code)
            *code = e.GetError();
        return CPPStringToUtf8(e.GetErrorStr());
    }
    return {};
}

void Put(Bytes_t& image, std::size_t at, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        image[at + i] = static_cast<unsigned char>(value >> (8 * (width - 1 - i)));
}

TEST(ResourceMap, ReadsTheHandBuiltForkAndWritesItBackByteForByte)
{
    const Bytes_t fork = HandBuiltFork();
    ASSERT_EQ(fork.size(), handbuilt::kSize);
    ResourceMap map = ResourceMap::Parse(fork, "fixture");

    ASSERT_EQ(map.TypeCount(), 2u);
    EXPECT_EQ(map.TypeAt(0), 'CATE');
    EXPECT_EQ(map.TypeAt(1), 'PREF');
    ASSERT_EQ(map.Count('CATE'), 2u);
    const ResourceEntry* named = map.At('CATE', 0);
    EXPECT_EQ(named->id, 128);
    EXPECT_EQ(named->name, std::optional<std::string>("Alim"));
    EXPECT_EQ(named->data, (Bytes_t{0, 1, 2}));
    const ResourceEntry* unnamed = map.Find('CATE', -3);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_FALSE(unnamed->name.has_value());
    EXPECT_EQ(unnamed->attributes, 0x20);
    EXPECT_EQ(unnamed->data, (Bytes_t{'A', 'B', 'C', 'D'}));
    EXPECT_EQ(map.FindNamed('PREF', "P"), map.Find('PREF', 1));
    EXPECT_TRUE(map.Find('PREF', 1)->data.empty());
    EXPECT_EQ(map.Find('PREF', 128), nullptr);

    EXPECT_EQ(map.Serialize(), fork);
}

class ResourceMapFiles : public TemporaryFolderTest {};

TEST_F(ResourceMapFiles, AnEmptyMapIsTheOneNewDocumentsGetBesideThem)
{
    const Bytes_t empty = ResourceMap().Serialize();
    EXPECT_EQ(empty.size(), kEmptyResourceForkSize);
    EXPECT_EQ(empty.size(), 286u);

    CPFileStream stream(CPFileSpec(root / "Compte.cpt"));
    stream.Create('OrvA', 'CPT3', false, true);
    const Bytes_t created = ReadBytes(root / "Compte.cpt.rsrc");
    EXPECT_EQ(created, empty);
    EXPECT_EQ(ResourceMap::Parse(created, "new").TypeCount(), 0u);
}

TEST(ResourceMap, ChangesAreKeptInOrderAndSurviveARoundTrip)
{
    ResourceMap map = ResourceMap::Parse(HandBuiltFork(), "fixture");
    EXPECT_FALSE(map.IsChanged());
    map.Add('CATE', 7, std::string("Loyer"), {9, 9});
    map.Add('NEW ', -32768, std::nullopt, {});
    map.SetInfo('CATE', map.Find('CATE', 128), 129, std::string("Alimentation"));
    map.SetData('CATE', map.Find('CATE', -3), Bytes_t(1000, 0x5A));
    map.Remove('PREF', map.Find('PREF', 1));
    EXPECT_TRUE(map.IsChanged());

    ResourceMap again = ResourceMap::Parse(map.Serialize(), "rewritten");
    std::vector<ResourceType> types;
    for (std::size_t t = 0; t < again.TypeCount(); ++t)
        types.push_back(again.TypeAt(t));
    EXPECT_EQ(types, (std::vector<ResourceType>{'CATE', 'NEW '}));  // an emptied type leaves the list
    std::vector<short> ids;
    for (std::size_t i = 0; i < again.Count('CATE'); ++i)
        ids.push_back(again.At('CATE', i)->id);
    EXPECT_EQ(ids, (std::vector<short>{129, -3, 7}));
    EXPECT_EQ(again.Find('CATE', 129)->name, std::optional<std::string>("Alimentation"));
    EXPECT_EQ(again.FindNamed('CATE', "Alimentation"), again.Find('CATE', 129));
    EXPECT_EQ(again.FindNamed('CATE', "Alim"), nullptr);
    EXPECT_EQ(again.Find('CATE', -3)->data, Bytes_t(1000, 0x5A));
    EXPECT_EQ(again.Find('NEW ', -32768)->data, Bytes_t());
    EXPECT_EQ(again.Count('PREF'), 0u);
}

TEST(ResourceMap, UniqueIDsStartAtOneSkipTheTakenAndGoOnThroughTheNegatives)
{
    ResourceMap map;
    EXPECT_EQ(map.UniqueID('CATE'), 1);
    for (short id : {1, 2, 4})
        map.Add('CATE', id, std::nullopt, {});
    EXPECT_EQ(map.UniqueID('CATE'), 3);
    map.Add('CATE', 3, std::nullopt, {});
    EXPECT_EQ(map.UniqueID('CATE'), 5);
    for (int id = 1; id <= 32767; ++id)
        map.Add('HIGH', static_cast<short>(id), std::nullopt, {});
    EXPECT_EQ(map.UniqueID('HIGH'), -32768);  // on through the negative IDs
    // A type holds no more records than a 16-bit count can answer.
    EXPECT_THROW(map.Add('HIGH', -32768, std::nullopt, {}), CPException);
}

// The IDs given at once are those given one after another with a resource
// of each added in between, over maps whose type is absent, has gaps, has
// given IDs before or has lost one below the last given.
TEST(ResourceMap, IDsGivenAtOnceAreThoseGivenOneAfterAnother)
{
    struct Case {
        const char* what;
        std::vector<short> held;
        short askedBefore;  // IDs asked for and added before, one by one
        short removed;      // then that one removed (0: none)
        std::size_t count;
    };
    const std::vector<Case> cases = {
        {"no resource of the type", {}, 0, 0, 5},
        {"gaps among the held", {1, 2, 4, 7, 8}, 0, 0, 6},
        {"on from the last given", {1, 2, 3, 10, 11}, 2, 0, 4},
        {"a gap left below the last given", {1, 2, 3, 4}, 1, 2, 3},
        {"none asked for", {1, 2}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceMap once;
        ResourceMap atOnce;
        for (ResourceMap* map : {&once, &atOnce}) {
            for (short id : c.held)
                map->Add('CLFO', id, std::nullopt, {});
            for (short n = 0; n < c.askedBefore; ++n)
                map->Add('CLFO', map->UniqueID('CLFO'), std::nullopt, {});
            if (c.removed != 0)
                map->Remove('CLFO', map->Find('CLFO', c.removed));
        }
        std::vector<short> expected;
        for (std::size_t n = 0; n < c.count; ++n) {
            expected.push_back(once.UniqueID('CLFO'));
            once.Add('CLFO', expected.back(), std::nullopt, {});
        }
        std::vector<short> given(c.count, 0);
        ASSERT_EQ(atOnce.UniqueIDs('CLFO', given), c.count);
        EXPECT_EQ(given, expected);
        for (short id : given)
            atOnce.Add('CLFO', id, std::nullopt, {});
        // And the next one asked for is the same.
        EXPECT_EQ(atOnce.UniqueID('CLFO'), once.UniqueID('CLFO'));
    }
}

TEST(ResourceMap, LargeMapsMoveTheirNamesFirstAndOversizedOnesAreRefused)
{
    ResourceMap map;
    for (short id = 1; id <= 6000; ++id)
        map.Add('TIER', id, "Tiers " + std::to_string(id), {static_cast<unsigned char>(id)});
    const Bytes_t image = map.Serialize();
    ResourceMap again = ResourceMap::Parse(image, "large");
    ASSERT_EQ(again.Count('TIER'), 6000u);
    EXPECT_EQ(again.Find('TIER', 5999)->name, std::optional<std::string>("Tiers 5999"));
    EXPECT_EQ(again.At('TIER', 5999)->data, Bytes_t{static_cast<unsigned char>(6000)});

    // A second type whose references would start beyond 16 bits of offset.
    map.Add('MORE', 1, std::nullopt, {});
    short code = 0;
    try {
        map.Serialize();
    } catch (const CPException& e) {
        code = e.GetError();
    }
    EXPECT_EQ(code, kAddResourceFailedError);
}

// Whether what a caller means to add fits agrees with what the map's
// writing then accepts, at the edge of each bound.
TEST(ResourceMap, WhatFitsIsWhatTheWritingAccepts)
{
    // A payee list whose names are near the name list's reach: 254 names of
    // 255 bytes take 65,024 of the 65,507 bytes left past the map's header.
    const auto payees = [] {
        ResourceMap map;
        for (short id = 1; id <= 254; ++id)
            map.Add('CLFO', id, std::string(254, 'a') + char('0' + id % 10), {1, 2});
        map.Add('CATE', 1, "Courses", {3});
        return map;
    };
    const struct {
        const char* what;
        ResourceAddition addition;
        bool fits;
    } cases[] = {
        {"a short name more", {'CLFO', 1, 1 + 200, 2}, true},
        {"names past the reach", {'CLFO', 3, 3 * 256, 6}, false},
        {"a name into a new type", {'TIER', 1, 1 + 10, 0}, true},
        {"more than a type's count", {'CATE', kResourceMaxPerType, 0, 0}, false},
        {"data past 24 bits of offset", {'CATE', 3, 0, 3 * 9000000}, false},
        {"references past the type list's reach", {'CLFO', 6000, 0, 0}, false},
        {"as many without names in the last type", {'ZZZZ', 6000, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceMap map = payees();
        EXPECT_EQ(map.Fits(std::span<const ResourceAddition>(&c.addition, 1)), c.fits);
        // Adding them for real: the writing agrees.
        const std::size_t eachName = c.addition.count ? c.addition.nameBytes / c.addition.count : 0;
        const std::size_t eachData = c.addition.count ? c.addition.dataBytes / c.addition.count : 0;
        bool added = true;
        try {
            for (std::size_t n = 0; n < c.addition.count; ++n)
                map.Add(c.addition.type, static_cast<short>(1000 + n),
                        eachName ? std::optional<std::string>(std::string(eachName - 1, 'b') + std::to_string(n))
                                 : std::nullopt,
                        Bytes_t(eachData, 0));
            map.Serialize();
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetError(), kAddResourceFailedError);
            added = false;
        }
        EXPECT_EQ(added, c.fits);
    }
}

// The records a map's owner writes later decide whether additions fit: a
// later record the map holds counts at its new size, one it lacks comes
// after the additions (the additions' type no longer the last, its
// references within the reach), one written twice counts once. What fits
// is written once the additions are made and those records written; a
// reference list past the reach is refused by the writing too.
TEST(ResourceMap, WhatFitsWithTheRecordsWrittenLaterIsWhatTheWritingAcceptsAfterThem)
{
    // 28,899 bytes of names, the payees' type last.
    const auto payees = [] {
        ResourceMap map;
        map.Add('PREF', 1000, "Liste", {1, 2, 3});
        for (short id = 1; id <= 5000; ++id)
            map.Add('CLFO', id, "T" + std::to_string(id), {1});
        return map;
    };
    const struct {
        const char* what;
        ResourceAddition addition;
        std::vector<ResourceWrite> later;
        bool fits;
    } cases[] = {
        {"a held record rewritten as it is", {'CLFO', 460, 0, 0}, {{'PREF', 1000, 6, 3}}, true},
        {"a new type after 400 payees more", {'CLFO', 400, 0, 0}, {{'FMTX', 1000, 0, 76}}, true},
        {"a new type after 460 payees more", {'CLFO', 460, 0, 0}, {{'FMTX', 1000, 0, 76}}, false},
        {"the first record of a type not held", {'CLFO', 460, 0, 0}, {{kResourceTypeNotHeld, 1, 0, 0}}, false},
        {"a held record renamed short", {'CLFO', 100, 36500, 0}, {{'PREF', 1000, 6, 3}}, true},
        {"a held record renamed long", {'CLFO', 100, 36500, 0}, {{'PREF', 1000, 121, 3}}, false},
        {"a new named record written twice", {'CLFO', 100, 36450, 0}, {{'NEWT', 1, 101, 0}, {'NEWT', 1, 101, 0}}, true},
        {"two new named records", {'CLFO', 100, 36450, 0}, {{'NEWT', 1, 101, 0}, {'NEWT', 2, 101, 0}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceMap map = payees();
        EXPECT_TRUE(map.Fits(std::span<const ResourceAddition>(&c.addition, 1)));
        EXPECT_EQ(map.Fits(std::span<const ResourceAddition>(&c.addition, 1), c.later), c.fits);
        // Made for real, names of the sizes given: the writing agrees.
        const std::size_t eachName = c.addition.nameBytes / c.addition.count;
        for (std::size_t n = 0; n < c.addition.count; ++n)
            map.Add(c.addition.type, static_cast<short>(10000 + n),
                    eachName ? std::optional<std::string>(std::string(eachName - 1, 'b')) : std::nullopt, {});
        for (const ResourceWrite& write : c.later) {
            std::optional<std::string> name;
            if (write.nameBytes > 0)
                name = std::string(write.nameBytes - 1, 'c');
            if (const ResourceEntry* held = map.Find(write.type, write.id)) {
                map.SetInfo(write.type, held, write.id, name);
                map.SetData(write.type, map.Find(write.type, write.id), Bytes_t(write.dataBytes, 0));
            } else {
                map.Add(write.type, write.id, name, Bytes_t(write.dataBytes, 0));
            }
        }
        bool written = true;
        try {
            map.Serialize();
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetError(), kAddResourceFailedError);
            written = false;
        }
        if (c.fits || c.later.front().type == 'FMTX' || c.later.front().type == kResourceTypeNotHeld)
            EXPECT_EQ(written, c.fits);
    }
}

// Lookups by ID and by name follow each rename and change of ID, a name or
// an ID two records bear included: each answers the first record bearing
// it, as the same map read afresh does.
TEST(ResourceMap, LookupsFollowEveryRenameAndChangeOfID)
{
    ResourceMap map;
    map.Add('TIER', 1, "A", {1});
    map.Add('TIER', 2, "B", {2});
    map.Add('TIER', 3, "A", {3});
    map.Add('TIER', 4, std::nullopt, {4});
    const struct {
        std::size_t at;
        short id;
        std::optional<std::string> name;
    } steps[] = {
        {0, 1, "C"}, {2, 3, "C"},          {0, 1, "D"}, {1, 3, "B"}, {0, 5, "D"},
        {3, 4, "D"}, {0, 5, std::nullopt}, {2, 2, "B"}, {1, 6, "E"},
    };
    const short ids[] = {1, 2, 3, 4, 5, 6};
    const char* const names[] = {"A", "B", "C", "D", "E"};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "record " << step.at << " as " << step.id << " "
                                        << step.name.value_or("(no name)"));
        // Looked up before the change, so that the lookups are kept up.
        map.Find('TIER', 1);
        map.SetInfo('TIER', map.At('TIER', step.at), step.id, step.name);
        const ResourceMap afresh = ResourceMap::Parse(map.Serialize(), "renamed");
        const auto place = [](const ResourceMap& of, const ResourceEntry* entry) {
            for (std::size_t n = 0; n < of.Count('TIER'); ++n)
                if (of.At('TIER', n) == entry)
                    return static_cast<long>(n);
            return -1L;
        };
        for (const short id : ids)
            EXPECT_EQ(place(map, map.Find('TIER', id)), place(afresh, afresh.Find('TIER', id))) << "ID " << id;
        for (const char* name : names)
            EXPECT_EQ(place(map, map.FindNamed('TIER', name)), place(afresh, afresh.FindNamed('TIER', name))) << name;
    }
}

// A type whose last record goes is gone, and the same type added again
// is a new one; a map moved away answers as its source did, whichever
// type was looked up last.
TEST(ResourceMap, ATypeThatGoesAndComesBackAndAMovedMapAnswerAsTheyHold)
{
    ResourceMap map;
    map.Add('TIER', 1, "A", {1});
    map.Add('CATE', 1, "Loyer", {2});
    ASSERT_NE(map.Find('TIER', 1), nullptr);
    map.Remove('TIER', map.Find('TIER', 1));
    EXPECT_EQ(map.Find('TIER', 1), nullptr);
    EXPECT_EQ(map.Count('TIER'), 0u);
    EXPECT_EQ(map.TypeCount(), 1u);
    map.Add('TIER', 2, "B", {3});
    ASSERT_NE(map.Find('TIER', 2), nullptr);
    EXPECT_EQ(map.Find('TIER', 2)->data, (std::vector<unsigned char>{3}));
    EXPECT_EQ(map.FindNamed('TIER', "A"), nullptr);

    ResourceMap moved = std::move(map);
    ASSERT_NE(moved.FindNamed('TIER', "B"), nullptr);
    EXPECT_NE(moved.Find('CATE', 1), nullptr);
    ResourceMap left;
    left = std::move(moved);
    EXPECT_NE(left.Find('TIER', 2), nullptr);
    EXPECT_NE(left.FindNamed('CATE', "Loyer"), nullptr);
}

// The same over thousands of records, filed before they are added and
// renamed: each lookup still answers as the map read afresh.
TEST(ResourceMap, LookupsOfThousandsOfRecordsFollowTheirAdditionsAndRenames)
{
    constexpr short kRecords = 3000;
    ResourceMap map;
    map.Add('TIER', 1, "N1", {1});
    map.Find('TIER', 1);
    map.FindNamed('TIER', "N1");
    for (short n = 2; n <= kRecords; ++n)
        map.Add('TIER', n, "N" + std::to_string(n), {});
    // IDs and names leave their records, some for a name another bears.
    for (short n = 1; n <= kRecords; n += 3)
        map.SetInfo('TIER', map.Find('TIER', n), static_cast<short>(n + 10000),
                    n % 2 ? "R" + std::to_string(n) : "N" + std::to_string(n + 1));
    const ResourceMap afresh = ResourceMap::Parse(map.Serialize(), "renamed");
    // Each record's place in its map.
    const auto places = [](const ResourceMap& of) {
        std::map<const ResourceEntry*, long> placed{{nullptr, -1L}};
        for (std::size_t n = 0; n < of.Count('TIER'); ++n)
            placed[of.At('TIER', n)] = static_cast<long>(n);
        return placed;
    };
    const auto here = places(map);
    const auto there = places(afresh);
    const auto place = [](const std::map<const ResourceEntry*, long>& placed, const ResourceEntry* entry) {
        return placed.at(entry);
    };
    for (short n = 1; n <= kRecords; ++n) {
        for (const short id : {n, static_cast<short>(n + 10000)})
            ASSERT_EQ(place(here, map.Find('TIER', id)), place(there, afresh.Find('TIER', id))) << "ID " << id;
        for (const std::string& name : {"N" + std::to_string(n), "R" + std::to_string(n)})
            ASSERT_EQ(place(here, map.FindNamed('TIER', name)), place(there, afresh.FindNamed('TIER', name))) << name;
    }
}

TEST(ResourceMap, EveryTruncationIsRefused)
{
    const Bytes_t fork = HandBuiltFork();
    for (std::size_t size = 0; size < fork.size(); ++size) {
        short code = 0;
        const std::string message = Refusal(Bytes_t(fork.begin(), fork.begin() + long(size)), &code);
        ASSERT_FALSE(message.empty()) << size;
        EXPECT_EQ(code, kResourceMapDamagedError);
        EXPECT_NE(message.find("Compte.cpt.rsrc"), std::string::npos) << message;
    }
}

TEST(ResourceMap, EachInflatedLengthOrOffsetIsRefusedWithItsReason)
{
    using namespace handbuilt;
    struct Case {
        const char* field;
        std::size_t at;
        int width;
        uint32_t value;
        const char* reason;
    };
    const Case cases[] = {
        {"data offset", 0, 4, 0x00000200,
         "donn\xC3\xA9"
         "es sort"},
        {"data offset below the header", 0, 4, 8,
         "donn\xC3\xA9"
         "es sort"},
        {"map offset", 4, 4, 0x00000114, "carte sort"},
        {"data length", 8, 4, 0x00000100,
         "donn\xC3\xA9"
         "es sort"},
        {"map length", 12, 4, 0x0000005A, "carte sort"},
        {"map length too short", 12, 4, 0x00000010, "trop courte"},
        {"type list offset", kMap + 24, 2, 0x0058, "liste de types"},
        {"name list offset", kMap + 26, 2, 0x005A, "liste de noms"},
        {"type count", kTypeList, 2, 0x0009, "liste de types"},
        {"reference count", kTypeList + 6, 2, 0x0004, "'CATE' sortent"},
        {"reference list offset", kTypeList + 16, 2, 0x0040, "'PREF' sortent"},
        {"name offset", kReferences + 2, 2, 0x0007, "nom de la ressource 'CATE' n\xC2\xB0 128"},
        {"name length", kMap + 82, 1, 0x0A, "nom de la ressource 'CATE' n\xC2\xB0 128"},
        {"data offset of a resource", kReferences + 12 + 5, 3, 0x000010, "'CATE' n\xC2\xB0 -3 sortent"},
        {"data length of a resource", 256 + 7, 4, 0x00000009, "'CATE' n\xC2\xB0 -3 sortent"},
        {"data length of a resource past 32 bits", 256 + 15, 4, 0xFFFFFFFF, "'PREF' n\xC2\xB0 1 sortent"},
    };
    for (const Case& c : cases) {
        Bytes_t image = HandBuiltFork();
        Put(image, c.at, c.value, c.width);
        const std::string message = Refusal(image);
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.field << ": " << message;
    }
}

TEST(ResourceMap, AMapLongerThanItsOffsetsCanReachIsRefused)
{
    Bytes_t image = HandBuiltFork();
    image.resize(image.size() + kResourceMaxMapLength);
    Put(image, 12, static_cast<uint32_t>(kResourceMaxMapLength + 1), 4);
    const std::string message = Refusal(image);
    EXPECT_NE(message.find("plus longue que le format"), std::string::npos) << message;
    Put(image, 12, static_cast<uint32_t>(kResourceMaxMapLength), 4);
    EXPECT_EQ(Refusal(image).find("plus longue"), std::string::npos);
}

TEST(ResourceMap, DamagedBytesAnywhereNeverReadPastTheImage)
{
    // Under the sanitizers a read past the image fails this test; an accepted
    // image must also write back into one that reads again.
    const Bytes_t fork = HandBuiltFork();
    std::mt19937 random(15);
    for (std::size_t at = 0; at < fork.size(); ++at) {
        for (unsigned value : {0x00u, 0x7Fu, 0xFFu, unsigned(random() & 0xFF)}) {
            Bytes_t image = fork;
            image[at] = static_cast<unsigned char>(value);
            try {
                ResourceMap map = ResourceMap::Parse(image, "damaged");
                ResourceMap::Parse(map.Serialize(), "rewritten");
            } catch (const CPException& e) {
                ASSERT_EQ(e.GetError(), kResourceMapDamagedError) << at;
            }
        }
    }
}

}  // namespace

TEST(ResourceMap, ARecordSavedWithItsOwnBytesLeavesTheMapUnchanged)
{
    ResourceMap map = ResourceMap::Parse(HandBuiltFork(), "fixture");
    map.SetData('CATE', map.Find('CATE', -3), Bytes_t{'A', 'B', 'C', 'D'});
    EXPECT_FALSE(map.IsChanged()) << "nothing to write back";
    map.SetData('CATE', map.Find('CATE', -3), Bytes_t{'A', 'B', 'C', 'E'});
    EXPECT_TRUE(map.IsChanged());
    EXPECT_EQ(map.Find('CATE', -3)->data, (Bytes_t{'A', 'B', 'C', 'E'}));
}

// A map read from bytes it keeps is the map read from bytes it copies, and
// its records stay whole once those bytes are gone from the caller: through
// a change, a removal, the end of a type, the map's move and its writing.
TEST(ResourceMap, AMapKeepingTheBytesReadIsTheMapCopyingThem)
{
    ResourceMap large;
    for (short id = 1; id <= 3000; ++id)
        large.Add('TIER', id, "Tiers " + std::to_string(id), Bytes_t(id % 7, static_cast<unsigned char>(id)));
    large.Add('PREF', 1, std::nullopt, Bytes_t{1, 2, 3});
    const struct {
        const char* name;
        Bytes_t image;
    } cases[] = {{"hand-built", HandBuiltFork()}, {"thousands of records", large.Serialize()}};
    const auto change = [](ResourceMap& map) {
        const ResourceType first = map.TypeAt(0);
        const ResourceType last = map.TypeAt(map.TypeCount() - 1);
        map.SetData(first, map.At(first, 0), Bytes_t(1000, 0x5A));
        map.Remove(first, map.At(first, map.Count(first) - 1));
        while (map.Count(last) > 0)
            map.Remove(last, map.At(last, 0));
        map.Add(first, 30000, std::string("Nouveau"), Bytes_t{7});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceMap copying = ResourceMap::Parse(c.image, "copied");
        ResourceMap keeping;
        {
            auto bytes = std::make_unique<unsigned char[]>(c.image.size());
            std::memcpy(bytes.get(), c.image.data(), c.image.size());
            ResourceMap read = ResourceMap::Parse(std::move(bytes), c.image.size(), "kept");
            keeping = std::move(read);
        }
        EXPECT_EQ(keeping.Serialize(), c.image);
        ASSERT_EQ(keeping.TypeCount(), copying.TypeCount());
        for (std::size_t t = 0; t < keeping.TypeCount(); ++t) {
            const ResourceType type = keeping.TypeAt(t);
            ASSERT_EQ(keeping.Count(type), copying.Count(type));
            for (std::size_t i = 0; i < keeping.Count(type); ++i) {
                const ResourceEntry* kept = keeping.At(type, i);
                const ResourceEntry* copied = copying.At(type, i);
                EXPECT_EQ(kept->id, copied->id);
                EXPECT_EQ(kept->name, copied->name);
                EXPECT_EQ(kept->attributes, copied->attributes);
                EXPECT_TRUE(kept->data == copied->data);
            }
        }
        const ResourceType first = keeping.TypeAt(0);
        // A record between the changed and the removed one, where there is one.
        const ResourceEntry* neighbour = keeping.Count(first) > 2 ? keeping.At(first, 1) : nullptr;
        const Bytes_t neighbourBytes = neighbour ? Bytes_t(neighbour->data.begin(), neighbour->data.end()) : Bytes_t();
        change(keeping);
        change(copying);
        if (neighbour)
            EXPECT_EQ(Bytes_t(neighbour->data.begin(), neighbour->data.end()), neighbourBytes);
        EXPECT_EQ(keeping.Serialize(), copying.Serialize());
        EXPECT_EQ(keeping.At(first, 0)->data, Bytes_t(1000, 0x5A));
    }
}

// Resources added at once are those added one after another: the same
// entries in the same order, found by ID and name, written to the same
// bytes, and changed or removed the same way afterwards.
TEST(ResourceMap, ResourcesAddedAtOnceAreThoseAddedOneByOne)
{
    const Bytes_t some{1, 2, 3};
    const struct {
        const char* name;
        ResourceType type;
        std::vector<ResourceToAdd> resources;
    } cases[] = {
        {"a type the map holds",
         'CATE',
         {{5, std::string("Loyer"), some.data(), some.size()},
          {6, std::nullopt, nullptr, 4},
          {7, std::string(""), some.data(), 0},
          {5, std::string("Loyer"), some.data(), 2}}},
        {"a new type", 'TIER', {{1, std::string("Dupont"), some.data(), 1}, {2, std::string("Durand"), nullptr, 0}}},
        {"none", 'CATE', {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceMap oneByOne = ResourceMap::Parse(HandBuiltFork(), "fixture");
        ResourceMap atOnce = ResourceMap::Parse(HandBuiltFork(), "fixture");
        for (const ResourceToAdd& r : c.resources)
            oneByOne.Add(c.type, r.id, r.name, r.bytes ? Bytes_t(r.bytes, r.bytes + r.size) : Bytes_t(r.size, 0));
        std::vector<ResourceToAdd> resources = c.resources;
        atOnce.AddAll(c.type, resources);
        EXPECT_EQ(atOnce.IsChanged(), !c.resources.empty());
        EXPECT_EQ(atOnce.Serialize(), oneByOne.Serialize());
        for (const ResourceToAdd& r : c.resources) {
            ASSERT_NE(atOnce.Find(c.type, r.id), nullptr);
            EXPECT_EQ(atOnce.Find(c.type, r.id)->data, oneByOne.Find(c.type, r.id)->data);
            if (r.name)
                EXPECT_EQ(atOnce.FindNamed(c.type, *r.name)->id, oneByOne.FindNamed(c.type, *r.name)->id);
        }
        for (ResourceMap* map : {&oneByOne, &atOnce}) {
            if (map->Count(c.type) == 0)
                continue;
            map->SetData(c.type, map->At(c.type, map->Count(c.type) - 1), Bytes_t{9});
            map->Remove(c.type, map->At(c.type, 0));
        }
        EXPECT_EQ(atOnce.Serialize(), oneByOne.Serialize());
    }

    // A type that cannot take them all takes none.
    ResourceMap full;
    for (std::size_t i = 0; i + 1 < kResourceMaxPerType; ++i)
        full.Add('TIER', static_cast<short>(i + 1), std::nullopt, {});
    std::vector<ResourceToAdd> two{{-1, std::nullopt, nullptr, 0}, {-2, std::nullopt, nullptr, 0}};
    short code = 0;
    try {
        full.AddAll('TIER', two);
    } catch (const CPException& e) {
        code = e.GetError();
    }
    EXPECT_EQ(code, kAddResourceFailedError);
    EXPECT_EQ(full.Count('TIER'), kResourceMaxPerType - 1);
    EXPECT_EQ(full.Find('TIER', -1), nullptr);
}
