/*
 * Checks how an ORVExternLink record turns into an address book and a login. The record's type
 * decides the path: 1 opens this machine's card folder, 2 and 3 lead to a SOAP server, and 0 and 4
 * give nothing. GetAddressBook builds the book without a dialog, while OpenAddressBook also tries
 * to reach it and reports a failure in a dialog. Passwords go to the keyring, with the record's
 * own field read for older data. The tests swap in their own keyring, preferences, transport and
 * tick source, and put back those they replace by hand.
 */
#include "app/records/ORVExternLink.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPCryptUtils.h"
#include "framework/core/CPPreferences.h"
#include "framework/internet/soap/CPSOAPAddressBook.h"
#include "platform/services/MacAppleAddressBook.h"
#include "system/PreferencesDomain.h"
#include "system/Keyring.h"
#include "tests/system/KeyringTestSupport.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/app/records/ProPrefsTestSupport.h"
#include "system/TickCount.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/internet/soap/SOAPTestSupport.h"
#include "tests/system/ReachabilityTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

class ExternLink : public BusinessRecordsFixture {
protected:
    // Builds a link with its password scrambled, which agrees with the crypt value a new record
    // starts with. A test that wants a plain password has to change both crypt and the password
    // field. The second parameter "JD" serves as the user name and, for type 3, also as the SOAP
    // service name.
    static ORVExternLink Directory(ORVExternLinkType type, const char* server)
    {
        ORVExternLink link;
        link.type = type;
        SetText(link.param1, server);
        SetText(link.param2, "JD");
        SetText(link.param3, "p3");
        SetText(link.param4, "p4");
        unsigned char plain[256], scrambled[256];
        CPUtf8ToPString("s3cret", plain);
        CPCryptString(plain, kCPCryptScrambled, scrambled);
        // A Pascal string starts with its length, so the 1 added copies that byte along with the
        // text.
        std::memcpy(link.password, scrambled, scrambled[0] + 1u);
        return link;
    }

    static std::string Text(const unsigned char* text) { return CPPStringToUtf8(text); }

    CPRecordingDialogs dialogs;
    // The length byte, 8, stands in a literal of its own because the "A" that follows is a
    // hexadecimal digit and would be read as part of the escape.
    const unsigned char* name = reinterpret_cast<const unsigned char*>(
        "\x08"
        "Annuaire");
};

TEST_F(ExternLink, KeyOffsetsOfTheStoredLayout)
{
    EXPECT_EQ(sizeof(ORVExternLink), 1548u);
    // 1292 + 256 = 1548, so the password is the last 256 bytes of the record.
    EXPECT_EQ(offsetof(ORVExternLink, password), 1292u);
    EXPECT_EQ(sizeof(ORVExternID), 256u);
    const ORVExternLink link;
    EXPECT_EQ(+link.type, 1);
    EXPECT_EQ(+link.crypt, kCPCryptScrambled);
}

TEST_F(ExternLink, ADirectoryWithoutABookOpensNothingAndSaysNothing)
{
    CPRecordingDialogs::Scope scope(dialogs);
    FakeReachability::Scope reachability(true);
    // These two values sit just below and just above the types that have a book, 1 to 3.
    for (ORVExternLinkType type : {0, 4}) {
        const ORVExternLink link = Directory(type, "annuaire.local:8080");
        std::unique_ptr<CPAddressBook> book;
        EXPECT_FALSE(link.GetAddressBook(&book));
        EXPECT_FALSE(link.OpenAddressBook(name, nullptr, &book));
        EXPECT_EQ(book, nullptr);
        // The buffers are filled beforehand to show that a refused request leaves the caller's
        // texts as they were.
        unsigned char user[256] = {3, 'a', 'b', 'c'}, password[256] = {3, 'x', 'y', 'z'};
        EXPECT_FALSE(link.GetUserAndPassword(nullptr, user, password));
        EXPECT_EQ(Text(user), "abc");
        EXPECT_EQ(Text(password), "xyz");
    }
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(reachability.asked.empty());
}

// Kind 1, the group's "Carnet d'adresses", is this machine's vCard folder:
// the one the preference names opens and reads its cards, logging in with
// nothing; a folder that is not there cannot be opened.
TEST_F(ExternLink, TheMachinesAddressBookOpensTheFolderOfThePreference)
{
    // The preferences domain is shared by the whole process. The test works on one in memory and
    // hands the previous one back in its last line.
    auto previousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "orv-extern-link-machine";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the card is on disk before the
    // folder is read. Binary mode keeps the CRLF line ends as written.
    std::ofstream(folder / "a.vcf", std::ios::binary)
        << "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:u1\r\nN:Dupont;Jean;;;\r\nEND:VCARD\r\n";
    unsigned char key[256];
    CPUtf8ToPString(kContactsFolderKey, key);
    CPRecordingDialogs::Scope scope(dialogs);
    FakeReachability::Scope reachability(true);
    // The server is empty because this type takes its folder from the preference, not from the
    // link.
    const ORVExternLink link = Directory(kExternLinkMachine, "");
    unsigned char user[256] = {0}, password[256] = {0};
    EXPECT_FALSE(link.GetUserAndPassword(nullptr, user, password)) << "no login";
    // The folder that exists comes first, while no dialog may have been shown yet. The single
    // dialog checked after the loop therefore belongs to the absent folder.
    for (const bool there : {true, false}) {
        ASSERT_TRUE(CPPreferences(key).WritePathPreference(key, there ? folder : folder / "absent"));
        std::unique_ptr<CPAddressBook> book;
        EXPECT_EQ(link.OpenAddressBook(name, nullptr, &book), there);
        if (!there) {
            EXPECT_EQ(book, nullptr);
            continue;
        }
        ASSERT_NE(dynamic_cast<MacAppleAddressBook*>(book.get()), nullptr);
        EXPECT_EQ(book->GetNbOfEntries(kABPerson), 1);
        EXPECT_TRUE(dialogs.shown.empty());
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    unsigned char expected[256];
    CPUtf8ToPString("Impossible d'ouvrir Annuaire !", expected);
    EXPECT_EQ(dialogs.shown[0].message, CPRecordingDialogs::Text(expected));
    std::filesystem::remove_all(folder);
    InstallPreferencesDomain(std::move(previousDomain));
}

TEST_F(ExternLink, TheBookOfASOAPDirectory)
{
    const struct {
        ORVExternLinkType type;
        const char* server;
        const char* soap;
        const char* wsdl;
        const char* service;
    } cases[] = {
        {2, "annuaire.local:8080", "http://annuaire.local:8080/4DSOAP/", "http://annuaire.local:8080/4DWSDL/",
         "ORVAnnuaire"},
        {2, "https://secure.example.fr:8443/", "https://secure.example.fr:8443/4DSOAP/",
         "https://secure.example.fr:8443/4DWSDL/", "ORVAnnuaire"},
        {3, "HTTP://10.0.0.2", "HTTP://10.0.0.2/4DSOAP/", "HTTP://10.0.0.2/4DWSDL/", "JD"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CPAddressBook> book;
        // Building the book accepts plain http addresses; the refusal tested further down happens
        // when the book is opened.
        ASSERT_TRUE(Directory(c.type, c.server).GetAddressBook(&book)) << c.server;
        auto* soap = dynamic_cast<CPSOAPAddressBook*>(book.get());
        ASSERT_NE(soap, nullptr);
        EXPECT_EQ(Text(soap->GetSOAPURL()), c.soap);
        EXPECT_EQ(Text(soap->GetWSDLURL()), c.wsdl);
        EXPECT_EQ(Text(soap->GetServiceName()), c.service);
    }
}

TEST_F(ExternLink, TheServiceOfKindTwoIsASetting)
{
    unsigned char key[256], service[256];
    CPUtf8ToPString(kORVExternLinkServiceKey, key);
    CPUtf8ToPString("AnnuaireMaison", service);
    // The setting has to be written before the book is built, as the service name is taken from it
    // then and replaces the default "ORVAnnuaire".
    ASSERT_TRUE(CPPreferences(key).WritePreference(key, service));
    std::unique_ptr<CPAddressBook> book;
    ASSERT_TRUE(Directory(2, "localhost:8080").GetAddressBook(&book));
    EXPECT_EQ(Text(static_cast<CPSOAPAddressBook&>(*book).GetServiceName()), "AnnuaireMaison");
}

TEST_F(ExternLink, TheUserAndTheUnscrambledPassword)
{
    for (ORVExternLinkType type : {2, 3}) {
        unsigned char user[256], password[256];
        // With a null key the password comes from the record itself.
        ASSERT_TRUE(Directory(type, "localhost").GetUserAndPassword(nullptr, user, password));
        EXPECT_EQ(Text(user), "JD");
        EXPECT_EQ(Text(password), "s3cret");
    }
    ORVExternLink plain = Directory(2, "localhost");
    // With this value the field is returned as it stands; leaving crypt at scrambled would run the
    // plain text through the unscrambling.
    plain.crypt = kCPCryptPlain;
    SetText(plain.password, "en clair");
    unsigned char user[256], password[256];
    ASSERT_TRUE(plain.GetUserAndPassword(nullptr, user, password));
    EXPECT_EQ(Text(password), "en clair");
}

TEST_F(ExternLink, APasswordGoesToTheKeyringAndAnOlderScrambledOneIsStillRead)
{
    std::unique_ptr<Keyring> previous = InstallKeyring(MakeMemoryKeyring());
    unsigned char key[256], user[256], password[256], typed[256], held[256];
    CPUtf8ToPString("ORVRepertoire:0123456789abcdef:3", key);
    CPPreferences secrets(CPUtf8ToPString("Orvalis", held));

    // An older file's scrambled password is read until the link is written.
    ORVExternLink link = Directory(2, "localhost");
    // The new keyring has nothing under this key yet, so the password falls back to the one in the
    // record.
    ASSERT_TRUE(link.GetUserAndPassword(key, user, password));
    EXPECT_EQ(Text(password), "s3cret");
    ASSERT_TRUE(link.StorePassword(key, CPUtf8ToPString("n0uveau", typed)));
    EXPECT_EQ(+link.crypt, +kCPCryptScrambled);
    // Compares the whole field, length byte included, so that no remains of the old scrambled
    // password pass unnoticed after the move to the keyring.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(link.password), sizeof link.password),
              std::string(sizeof link.password, '\0'));
    ASSERT_TRUE(secrets.ReadSecretPreference(key, held));
    EXPECT_EQ(Text(held), "n0uveau");
    ASSERT_TRUE(link.GetUserAndPassword(key, user, password));
    EXPECT_EQ(Text(password), "n0uveau");

    // No password removes the entry; without a key a password is kept
    // nowhere, and never in the record, not even scrambled.
    const unsigned char empty[1] = {0};
    ASSERT_TRUE(link.StorePassword(key, empty));
    EXPECT_FALSE(secrets.ReadSecretPreference(key, held));
    // Storing an empty password without a key succeeds because there is nothing to keep. The same
    // call with a real password fails below and gives a reason.
    EXPECT_TRUE(link.StorePassword(nullptr, empty));
    std::string error;
    EXPECT_FALSE(link.StorePassword(nullptr, typed, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(link.password), sizeof link.password),
              std::string(sizeof link.password, '\0'));
    // The login still succeeds here: the user name is returned with an empty password, so a caller
    // can't take success as proof that a password is held.
    ASSERT_TRUE(link.GetUserAndPassword(nullptr, user, password));
    EXPECT_EQ(Text(password), "");
    InstallKeyring(std::move(previous));
}

TEST_F(ExternLink, APasswordTheKeyringRefusesIsKeptNowhereAndSaysWhy)
{
    std::unique_ptr<Keyring> previous = InstallKeyring(std::make_unique<RefusingKeyring>());
    unsigned char key[256], typed[256];
    CPUtf8ToPString("ORVRepertoire:0123456789abcdef:3", key);
    ORVExternLink link = Directory(2, "https://annuaire.example.fr");
    std::string error;
    // The link starts with a scrambled password from Directory. The failed call clears that one
    // too, so after a refusal neither the old password nor the new one is in the record.
    EXPECT_FALSE(link.StorePassword(key, CPUtf8ToPString("n0uveau", typed), &error));
    EXPECT_EQ(error, "verrouillé");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(link.password), sizeof link.password),
              std::string(sizeof link.password, '\0'))
        << "no scrambled copy in the record";
    InstallKeyring(std::move(previous));
}

TEST_F(ExternLink, ADirectoryThatWouldGetTheLoginInTheClearIsRefusedBeforeAnythingIsSent)
{
    struct Case {
        ORVExternLinkType type;
        const char* address;
        bool clear;
    };
    // The login counts as sent in the clear when a SOAP address isn't https and isn't this
    // machine. A host name that merely begins with "127." is still remote, so testing the prefix
    // isn't enough. Type 1 has no server and no login, so its address doesn't matter.
    const Case cases[] = {
        {2, "annuaire.local:8080", true},
        {3, "http://annuaire.example.fr/", true},
        {2, "http://127.annuaire.example.fr", true},
        {2, "HTTPS://secure.example.fr:8443", false},
        {2, "127.0.0.1:8080", false},
        {3, "http://localhost:8080/", false},
        {2, "[::1]:8080", false},
        {1, "annuaire.local", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(Directory(c.type, c.address).SendsLoginInTheClear(), c.clear);
    }

    RecordingSOAPTransport transport;
    RecordingSOAPTransport::Scope installed(&transport);
    CPRecordingDialogs::Scope scope(dialogs);
    std::unique_ptr<CPAddressBook> book;
    // The transport has no reply queued, but it would record a call. An empty list therefore shows
    // that the refusal comes before the ping, not from a ping that failed.
    EXPECT_FALSE(Directory(3, "http://annuaire.example.fr").OpenAddressBook(name, nullptr, &book));
    EXPECT_EQ(book, nullptr);
    EXPECT_TRUE(transport.calls.empty()) << "nothing goes to the server";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    unsigned char expected[256];
    CPUtf8ToPString("Impossible d'ouvrir Annuaire : son adresse n'est pas en https://, le mot de passe y passerait "
                    "en clair.",
                    expected);
    EXPECT_EQ(dialogs.shown[0].message, CPRecordingDialogs::Text(expected));
}

TEST_F(ExternLink, ADirectoryIsOpenedWhenItsServerAnswersThePing)
{
    // Holds the tick count at 900, the number the prepared answer sends back in its ping element;
    // with a running clock the two would differ.
    SetTickCountSourceForTesting([] { return std::uint32_t(900); });
    for (const bool answers : {false, true}) {
        RecordingSOAPTransport transport;
        RecordingSOAPTransport::Scope installed(&transport);
        if (answers)
            transport.replies.push_back(
                RecordingSOAPTransport::Answer("<AB_Answer><ping>900</ping></AB_Answer>"));
        // A new recorder for each pass keeps the dialog counts apart.
        CPRecordingDialogs recorder;
        CPRecordingDialogs::Scope scope(recorder);
        std::unique_ptr<CPAddressBook> book;
        EXPECT_EQ(Directory(3, "https://annuaire.example.fr").OpenAddressBook(name, nullptr, &book), answers);
        // One call in both passes: a ping without an answer isn't tried again.
        ASSERT_EQ(transport.calls.size(), 1u);
        EXPECT_EQ(transport.calls[0].endpoint, "https://annuaire.example.fr/4DSOAP/");
        if (answers) {
            ASSERT_NE(book, nullptr);
            EXPECT_TRUE(recorder.shown.empty());
            continue;
        }
        EXPECT_EQ(book, nullptr);
        ASSERT_EQ(recorder.shown.size(), 1u);
        unsigned char expected[256];
        CPUtf8ToPString("Impossible d'accéder à Annuaire !", expected);
        EXPECT_EQ(recorder.shown[0].message, CPRecordingDialogs::Text(expected));
    }
    // A null source ends the replacement, so later tests don't run on a stopped clock.
    SetTickCountSourceForTesting(nullptr);
}

TEST_F(ExternLink, AServerAddressWithNoRoomForThePathsCannotBeReached)
{
    CPRecordingDialogs::Scope scope(dialogs);
    FakeReachability::Scope reachability(true);
    // 8 + 250 = 258 characters is more than the 255 a Pascal string can hold, even before a path
    // is added. The https scheme keeps the refusal for a clear login out of the way, so the dialog
    // is the one for a server that can't be reached.
    const std::string longServer = "https://" + std::string(250, 'a');
    const ORVExternLink link = Directory(2, longServer.c_str());
    std::unique_ptr<CPAddressBook> book;
    EXPECT_FALSE(link.GetAddressBook(&book));
    EXPECT_FALSE(link.OpenAddressBook(name, nullptr, &book));
    EXPECT_EQ(book, nullptr);
    // One dialog for two failed calls: GetAddressBook fails silently and OpenAddressBook reports.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    unsigned char expected[256];
    CPUtf8ToPString("Impossible d'accéder à Annuaire !", expected);
    EXPECT_EQ(dialogs.shown[0].message, CPRecordingDialogs::Text(expected));
}

TEST_F(ExternLink, BigEndianStorageSwapsTheOptionsAndConvertsTheTexts)
{
    ORVExternLink link = Directory(2, "serveur:8080");
    link.options = 0x01020304;
    link.linkOptions = 5;
    SetText(link.param5, "Répertoire");
    const ORVExternLink stored = Encoded(link, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian32At(RawBytes(stored), 2), 0x01020304u);
    EXPECT_EQ(BigEndian32At(RawBytes(stored), 6), 5u);
    // Scrambled bytes aren't text, and converting them as text could make the password unreadable.
    EXPECT_EQ(std::memcmp(stored.password, link.password, 256), 0);

    const ORVExternLink windows = Encoded(link, CPWindowsEncoding());
    // Index 0 holds the length and 1 the "R", so the accented letter is at 2.
    EXPECT_EQ(windows.param5[2], 0xE9);  // "é" in Windows Latin 1

    // The scrambled bytes stay as they are between Mac Roman forms.
    ExpectRoundTrip(link, CPMacPowerPCEncoding());
    ExpectRoundTrip(link, CPMacIntelEncoding());
    // Crypt and password change together: from here on the field holds readable text, and the
    // round trip is checked for that form as well.
    link.crypt = kCPCryptPlain;
    SetText(link.password, "mot de passe");
    ExpectRoundTrips(link);
    ORVExternID id;
    SetText(id.id, "12345");
    ExpectRoundTrips(id);
}

}  // namespace
