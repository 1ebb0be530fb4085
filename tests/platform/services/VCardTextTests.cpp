// vCard text: folding at 75 octets without splitting a character, escapes
// and parameters that read back as written, and texts that are refused.

#include "platform/services/VCardText.h"

#include <gtest/gtest.h>

namespace {

TEST(VCardTextTest, LongLinesAreFoldedOnWholeCharacters)
{
    std::string line = "NOTE:";
    // Sixty pairs of 2 + 3 octets after the 5 of "NOTE:" make 305 octets, enough for several
    // folds. A first line of 75 octets ends between characters, but a continuation has 74 octets
    // after its space, and 74 = 14 * 5 + 4 falls inside a "€", so the fold has to come earlier.
    for (int i = 0; i < 60; ++i)
        line += "é€";  // two and three octets
    const std::string folded = FoldVCardLine(line);
    std::size_t start = 0;
    std::string joined;
    while (start < folded.size()) {
        const std::size_t end = folded.find("\r\n", start);
        // The last segment must end in CRLF too. Stopping here also keeps npos from reaching the
        // substr and the step to the next start.
        ASSERT_NE(end, std::string::npos);
        const std::string segment = folded.substr(start, end - start);
        // The limit counts a continuation's leading space but not the CRLF.
        EXPECT_LE(segment.size(), 75u);
        ASSERT_FALSE(segment.empty());
        if (start > 0) {
            ASSERT_EQ(segment[0], ' ');
            // A continuation never starts inside a character.
            EXPECT_NE(static_cast<unsigned char>(segment[1]) & 0xC0, 0x80);
        }
        // Unfolding drops exactly one space per continuation, so a space added or lost at a fold
        // shows in the final comparison.
        joined += start > 0 ? segment.substr(1) : segment;
        start = end + 2;
    }
    EXPECT_EQ(joined, line);
}

TEST(VCardTextTest, AContactReadsBackAsWritten)
{
    VCardContact contact;
    contact.uid = "u-1";
    contact.kind = "org";
    // In a structured name ";" separates components, "," separates values and "\" starts an
    // escape, so each must be escaped to stay inside its component.
    contact.name[kVCardFamilyName] = "Dupont; fils";
    contact.name[kVCardGivenName] = "Jean, dit \\ Jo";
    contact.organization = "Acme";
    contact.url = "https://example.org/a,b";
    contact.siren = "123456789";
    // Long enough to be folded, with a line break that must come back as text and not end the
    // property.
    contact.note = std::string(200, 'n') + "\nsecond line";
    VCardAddress address;
    address.types = {"work"};
    address.label = "Siège \"nord\"; ^bis";
    address.parts[kVCardStreet] = "1 rue A\nBat B";
    address.parts[kVCardPostalCode] = "75001";
    contact.addresses.push_back(address);
    contact.phones.push_back(VCardItem{{}, {"work", "voice"}, {}, ";PREF=1", "01 02"});
    contact.emails.push_back(VCardItem{{}, {}, "perso", {}, "j@example.org"});
    contact.otherLines.push_back("BDAY:19800101");

    // The empty second contact must still be written as a card that can be read, hence two
    // contacts below.
    const std::string text = WriteVCard(contact) + WriteVCard(VCardContact{});
    // Checks the first line break only: its LF must directly follow a CR.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_NE(text.find("VERSION:4.0\r\n"), std::string::npos);

    std::vector<VCardContact> contacts;
    std::string error;
    ASSERT_TRUE(ReadVCards(text, &contacts, &error)) << error;
    ASSERT_EQ(contacts.size(), 2u);
    const VCardContact& read = contacts[0];
    EXPECT_EQ(read.uid, contact.uid);
    EXPECT_TRUE(read.IsCompany());
    EXPECT_EQ(read.name, contact.name);
    EXPECT_EQ(read.organization, "Acme");
    EXPECT_EQ(read.url, contact.url);
    // Reading back could not reveal an escaped comma, since the reader might undo it, so the
    // written text is searched.
    EXPECT_NE(text.find("URL:https://example.org/a,b\r\n"), std::string::npos) << "a URI is not escaped";
    EXPECT_EQ(read.siren, contact.siren);
    EXPECT_EQ(read.note, contact.note);
    ASSERT_EQ(read.addresses.size(), 1u);
    EXPECT_EQ(read.addresses[0].label, address.label);
    EXPECT_EQ(read.addresses[0].parts, address.parts);
    ASSERT_EQ(read.phones.size(), 1u);
    EXPECT_EQ(read.phones[0].types, (std::vector<std::string>{"work", "voice"}));
    EXPECT_EQ(read.phones[0].otherParameters, ";PREF=1");
    ASSERT_EQ(read.emails.size(), 1u);
    EXPECT_EQ(read.emails[0].label, "perso");
    EXPECT_EQ(read.otherLines, contact.otherLines);
}

TEST(VCardTextTest, BrokenTextsAreRefusedWhole)
{
    const char* texts[] = {
        "",
        "BEGIN:VCARD\r\nVERSION:4.0\r\nN:A;B;;;\r\n",                               // no end
        "BEGIN:VCARD\r\nVERSION:2.1\r\nEND:VCARD\r\n",                              // version
        "hello\r\nBEGIN:VCARD\r\nEND:VCARD\r\n",                                    // outside a card
        "BEGIN:VCARD\r\nno colon here\r\nEND:VCARD\r\n",                            // not a content line
        "BEGIN:VCARD\r\nNOTE:\xC3\r\nEND:VCARD\r\n",                                // cut UTF-8
        "BEGIN:VCARD\r\nEND:VCARD\r\nBEGIN:VCARD\r\nBEGIN:VCARD\r\nEND:VCARD\r\n",  // nested
    };
    for (const char* text : texts) {
        std::vector<VCardContact> contacts;
        std::string error;
        // The empty text must fail too, rather than succeed with no contacts.
        EXPECT_FALSE(ReadVCards(text, &contacts, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // The last text holds one complete card before the nested one, and even that card must not
        // be handed over.
        EXPECT_TRUE(contacts.empty()) << text;
    }
}

}  // namespace
