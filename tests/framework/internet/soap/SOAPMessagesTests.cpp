// The directory's query documents and the names its codes take on the wire.

#include "framework/internet/soap/CPSOAPAddressBookEntry.h"
#include "framework/internet/soap/CPSOAPAddressBookQuery.h"

#include "framework/persistence/CPStream.h"
#include "tests/framework/internet/soap/SOAPTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string Written(CPHandleStream& stream)
{
    const Handle handle = stream;
    return std::string(*handle, std::size_t(CPGetHandleSize(handle)));
}

TEST(SOAPAddressBookQuery, TheRootAttributesComeFirstThenTheIdentificationThenTheVerb)
{
    CPHandleStream stream(true, true);
    {
        CPSOAPAddressBookQuery query(stream, SOAPText("search"));
        CPXMLWriterAttribute result(query, SOAPText("result"), SOAPText("count"), true, false);
        CPSOAPAddressBookLogin login(query, SOAPText("JD"), SOAPText("secret"));
        CPXMLWriterNode verb(query, SOAPText("search"), true, false);
        CPXMLWriterNode persons(verb, SOAPText("query"), true, false);
        CPXMLWriterAttribute kind(persons, SOAPText("kind"), SOAPText("person"), true, false);
        EXPECT_EQ(stream.GetLength(), 0u);  // nothing before WriteXML
        query.WriteXML();
    }
    const std::string text = Written(stream);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
    const XmlNodeRef document = ParseXml(text);
    ASSERT_TRUE(document) << text;
    ASSERT_EQ(ElementNames(*document), std::vector<std::string>{"AB_Query"});
    const XmlNode& root = *Element(*document, "AB_Query");
    EXPECT_EQ(AttributeNames(root), (std::vector<std::string>{"version", "type", "environment", "result"}));
    EXPECT_EQ(AttributeOf(root, "version"), "1.0");
    EXPECT_EQ(AttributeOf(root, "type"), "search");
    EXPECT_EQ(AttributeOf(root, "environment"), "mac");
    EXPECT_EQ(AttributeOf(root, "result"), "count");
    EXPECT_EQ(ElementNames(root), (std::vector<std::string>{"identification", "search"}));
    const XmlNode& identification = *Element(root, "identification");
    EXPECT_EQ(ElementNames(identification), (std::vector<std::string>{"user", "password"}));
    EXPECT_EQ(Element(identification, "user")->StringValue(), "JD");
    EXPECT_EQ(Element(identification, "password")->StringValue(), "secret");
    EXPECT_EQ(AttributeOf(*Element(*Element(root, "search"), "query"), "kind"), "person");
}

TEST(SOAPAddressBookQuery, CredentialsWithMarkupCharactersComeBackWhole)
{
    CPHandleStream stream(true, true);
    {
        CPSOAPAddressBookQuery query(stream, SOAPText("get"));
        CPSOAPAddressBookLogin login(query, SOAPText("Dupont & <Fils>"), SOAPText("a<b&c\"d'é"));
        CPXMLWriterNode verb(query, SOAPText("get"), true, false);
        query.WriteXML();
    }
    const std::string text = Written(stream);
    EXPECT_EQ(text.find("Dupont & <"), std::string::npos) << text;
    const XmlNodeRef document = ParseXml(text);
    ASSERT_TRUE(document) << text;
    const XmlNode& identification = *Element(*Element(*document, "AB_Query"), "identification");
    EXPECT_EQ(Element(identification, "user")->StringValue(), "Dupont & <Fils>");
    EXPECT_EQ(Element(identification, "password")->StringValue(), "a<b&c\"d'é");
}

TEST(SOAPAddressBookQuery, ALoginLeavesTheQueryWhenItGoes)
{
    CPHandleStream stream(true, true);
    {
        CPSOAPAddressBookQuery query(stream, SOAPText("ping"));
        {
            CPSOAPAddressBookLogin login(query, SOAPText("JD"), SOAPText("secret"));
        }
        CPXMLWriterNode verb(query, SOAPText("ping"), true, false);
        query.WriteXML();
    }
    const XmlNodeRef document = ParseXml(Written(stream));
    ASSERT_TRUE(document);
    EXPECT_EQ(ElementNames(*Element(*document, "AB_Query")), std::vector<std::string>{"ping"});
}

using Code = CPAddressBookCode;

TEST(SOAPAddressBookNames, CodesAndNamesBothWays)
{
    unsigned char name[256];
    // Code to name.
    const struct {
        unsigned char* (*nameOf)(Code, unsigned char*);
        Code code;
        const char* name;
    } written[] = {
        {&CPSOAPAddressBookEntry::sProperty, kABFirstName, "firstname"},
        {&CPSOAPAddressBookEntry::sProperty, kABGenre, "kind"},
        {&CPSOAPAddressBookEntry::sProperty, kABCompanyID, "company_id"},
        {&CPSOAPAddressBookEntry::sProperty, kABZip, "zipcode"},
        {&CPSOAPAddressBookEntry::sProperty, kABCity, "city"},
        {&CPSOAPAddressBookEntry::sProperty, kABStreet, ""},
        {&CPSOAPAddressBookEntry::sProperty, 0, ""},
        {&CPSOAPAddressBookEntry::sKind, kABPerson, "person"},
        {&CPSOAPAddressBookEntry::sKind, kABAll, ""},
        {&CPSOAPAddressBookEntry::sPhoneType, kABHomeFax, "homeFax"},
        {&CPSOAPAddressBookEntry::sPhoneType, kABOtherFax, "otherFax"},
        {&CPSOAPAddressBookEntry::sPhoneType, kABOffice, "office"},
        {&CPSOAPAddressBookEntry::sMailType, kABOtherMail, "office"},
        {&CPSOAPAddressBookEntry::sMailType, kABMobile, ""},
        {&CPSOAPAddressBookAddress::sAddressType, kABOffice, "office"},
        {&CPSOAPAddressBookAddress::sAddressType, kABMobile, ""},
        {&CPSOAPAddressBookAddress::sProperty, kABStreet2, "street2"},
        {&CPSOAPAddressBookAddress::sProperty, kABAddressType, "type"},
        {&CPSOAPAddressBookEvent::sProperty, kABEventNote, "comment"},
        {&CPSOAPAddressBookEvent::sProperty, kABEventAmount, "amount"},
        {&CPSOAPAddressBookEvent::sProperty, kABEventType, "type"},
    };
    for (const auto& c : written)
        EXPECT_EQ(SOAPString(c.nameOf(c.code, name)), c.name) << c.name;

    // Name to code: phone and mail types without case or accents, the rest exactly.
    const struct {
        Code (*codeOf)(const unsigned char*);
        const char* name;
        Code code;
    } read[] = {
        {&CPSOAPAddressBookEntry::sPhoneType, "HOMEFAX", kABHomeFax},
        {&CPSOAPAddressBookEntry::sPhoneType, "homefax", kABHomeFax},
        {&CPSOAPAddressBookEntry::sPhoneType, "office", kABOffice},
        {&CPSOAPAddressBookEntry::sPhoneType, "fax", 0},
        {&CPSOAPAddressBookEntry::sMailType, "office", kABOtherMail},
        {&CPSOAPAddressBookEntry::sMailType, "Work", kABWork},
        {&CPSOAPAddressBookAddress::sAddressType, "Office", 0},
        {&CPSOAPAddressBookAddress::sAddressType, "office", kABOffice},
        {&CPSOAPAddressBookEntry::sProperty, "zipcode", 0},
        {&CPSOAPAddressBookEntry::sProperty, "city", 0},
        {&CPSOAPAddressBookEntry::sProperty, "firstname", kABFirstName},
        {&CPSOAPAddressBookEntry::sProperty, "FirstName", 0},
        {&CPSOAPAddressBookEntry::sKind, "company", kABCompany},
        {&CPSOAPAddressBookEntry::sKind, "Company", 0},
        {&CPSOAPAddressBookAddress::sProperty, "zipcode", kABZip},
        {&CPSOAPAddressBookEvent::sProperty, "comment", kABEventNote},
        {&CPSOAPAddressBookEvent::sProperty, "Comment", 0},
    };
    for (const auto& c : read)
        EXPECT_EQ(c.codeOf(SOAPText(c.name)), c.code) << c.name;
}

}  // namespace
