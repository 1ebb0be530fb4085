/*
 * Covers the UserTiers record in three ways: its stored bytes, the company and bank numbers it
 * formats as text, and the external identifiers it keeps in a resource set. FullParty supplies one
 * filled record to the byte and text tests. The identifier tests start from an empty in-memory
 * storage each time; the record holds just the id of an entry in the set, so every call that sets
 * or reads an identifier needs that set too.
 */
#include "app/records/ORVUserTiers.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Turning length-prefixed texts into std::string lets the macros compare them by content and print
// them when they differ.
std::string Utf8(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

// Returns a fresh record by value, so no test can disturb another. The offsets and formatted texts
// checked below depend on these exact values: changing the length of a bank part, for example,
// changes the expected RIB and IBAN.
UserTiers FullParty()
{
    UserTiers tiers;
    tiers.type = kTiersFournisseur;
    SetText(tiers.noCompte, "4010001");
    tiers.objectif = 1234.5;
    tiers.colorID = 7;
    tiers.remise = -3;
    SetText(tiers.nii, "FR12345678901");
    SetText(tiers.facturation.societe, "Café du Pont");
    SetText(tiers.livraison.ville, "Orléans");
    tiers.hasLivraison = 1;
    SetText(tiers.siren, "123456789");
    SetText(tiers.etablissement, "00012");
    tiers.externLinkID = 2;
    tiers.personExternID = 0x0102;
    tiers.companyExternID = -4;
    SetText(tiers.code, "C001");
    SetText(tiers.conditions, "Paiement à réception");
    SetText(tiers.nom, "Léger");
    SetText(tiers.email, "compta@example.fr");
    SetText(tiers.banqueName, "Banque Régionale");
    SetText(tiers.banquePrefixIBAN, "FR76");
    SetText(tiers.banqueEtablissement, "30004");
    SetText(tiers.banqueGuichet, "00031");
    SetText(tiers.banqueNoCompte, "00012345678");
    SetText(tiers.banqueCleRIB, "90");
    tiers.directoryID = 2;
    SetText(tiers.numeroMandat, "RUM-é-01");
    // Four different bytes make any swap or shift of this date visible.
    tiers.dateMandat = 0x0A0B0C0D;
    return tiers;
}

class UserTiersRecord : public CalendarFixture {};

TEST_F(UserTiersRecord, ANewPartyIsACustomerMandatedNow)
{
    // The constructor reads the clock, so the day is fixed before the record is built and can then
    // be compared with CPGetDate().
    SetToday(15, 6, 2024);
    const UserTiers tiers;
    EXPECT_EQ(tiers.type, kTiersClient);
    EXPECT_EQ(+tiers.dateMandat, CPGetDate());
    // Once the two fields with a default are cleared, the whole copy must be zero bytes, which
    // also catches a new field left without a start value.
    UserTiers zero = tiers;
    zero.type = 0;
    zero.dateMandat = 0;
    const unsigned char nothing[sizeof(UserTiers)] = {};
    EXPECT_EQ(std::memcmp(&zero, nothing, sizeof zero), 0);
}

TEST_F(UserTiersRecord, RoundTripsKeepEveryByte)
{
    ExpectRoundTrips(FullParty());
}

TEST_F(UserTiersRecord, TheMandateEscapesTheFileEncoding)
{
    const UserTiers sample = FullParty();
    // Big-endian, Windows texts, dates from 1970: the other fields follow...
    const UserTiers stored = Encoded(sample, CPDataEncoding(kCPBigEndianIntegers, kCPWindowsStrings, kCP1970Dates));
    const unsigned char* bytes = RawBytes(stored);
    EXPECT_EQ(BigEndian16At(bytes, 26), 7u);        // colorID
    EXPECT_EQ(BigEndian16At(bytes, 712), 0x0102u);  // personExternID
    // nom starts at 1000 with its length byte, then "L", so the "é" of "Léger" is at + 2.
    EXPECT_EQ(bytes[1000 + 2], 0xE9);               // "é" of nom in Windows
    // ...while the mandate number stays Mac Roman and its date is neither
    // shifted nor swapped: little-endian, as stored files hold it.
    EXPECT_EQ(std::memcmp(bytes + 1464, sample.numeroMandat, sizeof sample.numeroMandat), 0);
    const unsigned char date[4] = {0x0D, 0x0C, 0x0B, 0x0A};
    EXPECT_EQ(std::memcmp(bytes + 1592, date, 4), 0);
    // Both embedded addresses are converted.
    EXPECT_EQ(bytes[62 + 4], 0xE9);         // "Café"
    // ville lies 250 bytes into the second address, which starts at 378; the accent is the fourth
    // character, after the length byte.
    EXPECT_EQ(bytes[378 + 250 + 4], 0xE9);  // "Orléans"
}

TEST(UserTiersText, CompanyAndBankNumbers)
{
    const UserTiers full = FullParty();
    // The getters write a length-prefixed text into this buffer and return it, so each call
    // replaces the previous result.
    unsigned char out[256];
    EXPECT_EQ(Utf8(full.GetSIREN(out)), "123456789");
    EXPECT_EQ(Utf8(full.GetSIRET(out)), "123456789 00012");
    EXPECT_EQ(Utf8(full.GetRIB(out)), "30004 00031 00012345678 90");
    // The parts have 5 + 5 + 11 + 2 = 23 characters, and three separators make 26.
    EXPECT_EQ(out[0], 26);
    EXPECT_EQ(Utf8(full.GetIBAN(out)), "FR76 3000 4000 3100 0123 4567 890");
    // The prefix brings the total to 27 characters; groups of four need six spaces, which gives
    // 33.
    EXPECT_EQ(out[0], 33);

    const UserTiers empty;
    // SIRET and RIB keep their separators even when every part is empty, unlike the IBAN below.
    EXPECT_EQ(Utf8(empty.GetSIRET(out)), " ");
    EXPECT_EQ(Utf8(empty.GetRIB(out)), "   ");
    EXPECT_EQ(Utf8(empty.GetIBAN(out)), "");

    // Spaces go only where the text is long enough.
    const struct {
        const char* prefix;
        const char* bank;
        const char* iban;
    } cases[] = {
        {"FR7", "", "FR7"},
        {"FR76", "", "FR76"},
        {"FR76", "3", "FR76 3"},
        {"FR76", "3000", "FR76 3000"},
        {"FR76", "30004", "FR76 3000 4"},
    };
    for (const auto& c : cases) {
        UserTiers tiers;
        SetText(tiers.banquePrefixIBAN, c.prefix);
        SetText(tiers.banqueEtablissement, c.bank);
        EXPECT_EQ(Utf8(tiers.GetIBAN(out)), c.iban) << c.prefix << c.bank;
    }
}

class UserTiersIdentifiers : public ::testing::Test {
protected:
    std::string Name(short id)
    {
        unsigned char name[256];
        return Utf8(set.GetResourceName(id, name));
    }
    // The result lives in the buffer passed in, so a text must be used before the same buffer is
    // filled again.
    static const unsigned char* P(const char* text, unsigned char* buffer) { return CPUtf8ToPString(text, buffer); }

    // Must stay declared before set, which is constructed from it: members are built in order of
    // declaration and destroyed in reverse.
    CPMemoryResourceStorage storage;
    ORVExternIDResourceSet set{storage, 'EXID'};
    unsigned char buffer[256];
};

TEST_F(UserTiersIdentifiers, AnEmptyTextRemovesTheRecordAndTheLink)
{
    UserTiers tiers;
    // With no record to remove, an empty text returns false and creates nothing; the same call
    // returns true further down, when a record exists.
    EXPECT_FALSE(tiers.SetPersonExternID(set, P("", buffer)));
    EXPECT_EQ(set.GetResourcesCount(), 0);
    EXPECT_EQ(tiers.personExternID, 0);

    SetText(tiers.nom, "Durand");
    ASSERT_TRUE(tiers.SetPersonExternID(set, P("ab-12", buffer)));
    const short id = tiers.personExternID;
    ASSERT_NE(id, 0);
    EXPECT_EQ(Name(id), "Durand");
    unsigned char out[256];
    ASSERT_TRUE(tiers.GetPersonExternID(set, out));
    EXPECT_EQ(Utf8(out), "ab-12");

    // A new text replaces the record under the same id.
    ASSERT_TRUE(tiers.SetPersonExternID(set, P("cd-34", buffer)));
    EXPECT_EQ(+tiers.personExternID, id);
    EXPECT_EQ(set.GetResourcesCount(), 1);
    ASSERT_TRUE(tiers.GetPersonExternID(set, out));
    EXPECT_EQ(Utf8(out), "cd-34");

    EXPECT_TRUE(tiers.SetPersonExternID(set, P("", buffer)));
    EXPECT_EQ(set.GetResourcesCount(), 0);
    EXPECT_EQ(tiers.personExternID, 0);
    // Filling the buffer first shows that a failed read leaves the caller's text untouched.
    CPUtf8ToPString("kept", out);
    EXPECT_FALSE(tiers.GetPersonExternID(set, out));
    EXPECT_EQ(Utf8(out), "kept");
}

TEST_F(UserTiersIdentifiers, NewRecordsAreNamedAfterTheParty)
{
    UserTiers tiers;
    SetText(tiers.facturation.nom, "Bernard");
    SetText(tiers.facturation.societe, "Atelier Bernard");
    ASSERT_TRUE(tiers.SetPersonExternID(set, P("p1", buffer)));
    ASSERT_TRUE(tiers.SetCompanyExternID(set, P("c1", buffer)));
    // Both identifiers go into the same set, so equal ids would make one overwrite the other.
    EXPECT_NE(tiers.personExternID, tiers.companyExternID);
    EXPECT_EQ(Name(tiers.personExternID), "Bernard");
    EXPECT_EQ(Name(tiers.companyExternID), "Atelier Bernard");
    unsigned char out[256];
    ASSERT_TRUE(tiers.GetCompanyExternID(set, out));
    EXPECT_EQ(Utf8(out), "c1");

    // Removing the company's identifier leaves the person's.
    EXPECT_TRUE(tiers.SetCompanyExternID(set, P("", buffer)));
    EXPECT_EQ(tiers.companyExternID, 0);
    EXPECT_TRUE(tiers.GetPersonExternID(set, out));
}

TEST_F(UserTiersIdentifiers, AnIdWhoseRecordIsGoneIsReplacedByANewOne)
{
    UserTiers tiers;
    // No record 40 exists in the set, so the link leads nowhere.
    tiers.personExternID = 40;
    unsigned char out[256] = {};
    EXPECT_FALSE(tiers.GetPersonExternID(set, out));
    EXPECT_FALSE(tiers.SetPersonExternID(set, P("", buffer)));
    ASSERT_TRUE(tiers.SetPersonExternID(set, P("x9", buffer)));
    // The stale id is not taken up again: the new record gets its own id and the field now points
    // to it.
    EXPECT_NE(tiers.personExternID, 40);
    EXPECT_TRUE(set.ResourceExists(tiers.personExternID));
    EXPECT_FALSE(set.ResourceExists(40));
}

}  // namespace
