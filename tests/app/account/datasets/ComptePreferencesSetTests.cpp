/*
 * Checks that the preferences set decides by a record's ID how its bytes are stored: converted to
 * the storage's byte order, or kept as given, with an alert when the ID is unknown. The tests
 * write and read through AddResource and GetResource, and use StoredBytes to see what the file
 * really holds. An alert counter works only during its own lifetime, so it is created before the
 * calls it has to count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "tests/app/account/datasets/CompteSetsTestSupport.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

TEST(ComptePreferences, RecordsConvertByTheirIDAcrossEncodings)
{
    SetsCompte little(kLittle);
    ORVComptePreferencesSet written(little, little.file);
    EXPECT_FALSE(written.HasUniqueNames());
    ORVCompteListPrefs prefs;
    prefs.classement1 = 3;
    // The bytes within each value differ, so a missing or doubled swap shows: 0x0102 would come
    // back as 0x0201, while 0x0101 would hide the error.
    prefs.soldesMode = 0x0102;
    prefs.printSize = 12;
    prefs.pointageDate = 0x01020304;
    AlertCounter alerts;
    written.AddResource(ORVCompteListPrefs::kPrefsID, PStr("Liste"), &prefs, sizeof prefs, nullptr);

    // Through a big-endian storage and back to a little-endian one.
    SetsCompte big(kBig);
    ORVComptePreferencesSet onBig(big, big.file);
    onBig.AddResource(1000, PStr("Liste"), &prefs, sizeof prefs, nullptr);
    CPDataEncoding encoding;
    const std::vector<unsigned char> bigBytes = StoredBytes(onBig, 1000, &encoding);
    ASSERT_EQ(bigBytes.size(), sizeof prefs);
    EXPECT_NE(std::memcmp(bigBytes.data(), &prefs, sizeof prefs), 0);
    SetsCompte other(kLittle);
    ORVComptePreferencesSet reader(other, other.file);
    // The base class's AddResource takes the encoding along with the bytes, so big-endian data can
    // enter a little-endian storage without being taken for native data.
    reader.CPResourceSet::AddResource(1000, encoding, PStr("Liste"), bigBytes.data(),
                                      static_cast<unsigned int>(bigBytes.size()), nullptr);
    // One record, three routes: written little-endian, written big-endian, and carried over from
    // the second storage to a third.
    for (ORVComptePreferencesSet* set : {&written, &onBig, &reader}) {
        ORVCompteListPrefs read;
        set->GetResource(1000, &read, sizeof read);
        EXPECT_EQ(read.classement1, 3);
        EXPECT_EQ(read.soldesMode, 0x0102);
        EXPECT_EQ(read.printSize, 12);
        const auto date = read.pointageDate;  // packed field
        EXPECT_EQ(date, 0x01020304u);
    }
    EXPECT_EQ(alerts.count, 0);
}

TEST(ComptePreferences, SelfEncodedRecordsKeepTheirBytesAndUnknownIDsSoundTheAlert)
{
    SetsCompte compte(kBig);
    ORVComptePreferencesSet prefs(compte, compte.file);
    const unsigned char data[6] = {1, 2, 3, 4, 5, 6};
    struct Case {
        short id;
        int alerts;
    };
    // 1003 lies near the known IDs but is not one of them. It sounds the alert, yet its bytes are
    // still kept.
    for (const Case& c : {Case{1083, 0}, Case{10000, 0}, Case{10023, 0}, Case{1003, 1}}) {
        SCOPED_TRACE(c.id);
        AlertCounter alerts;
        prefs.AddResource(c.id, PStr("R"), data, sizeof data, nullptr);
        EXPECT_EQ(alerts.count, c.alerts);
        CPDataEncoding encoding;
        EXPECT_EQ(StoredBytes(prefs, c.id, &encoding), std::vector<unsigned char>(data, data + 6));
        unsigned char read[6] = {};
        prefs.GetResource(c.id, read, sizeof read);
        EXPECT_EQ(std::memcmp(read, data, sizeof data), 0);
        // Writing and reading each sound the alert once: for 1003 the count goes from 1 to 2, for
        // the other IDs it stays at 0.
        EXPECT_EQ(alerts.count, 2 * c.alerts);
    }
}

}  // namespace
