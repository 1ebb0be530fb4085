// Selections, entries, addresses and events of the SOAP directory built
// over reply documents, and the changes they keep until their flush.

#include "framework/internet/soap/CPSOAPAddressBook.h"
#include "framework/internet/soap/CPSOAPAddressBookEntry.h"

#include "framework/languages/CPXML.h"
#include "tests/framework/internet/soap/SOAPTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

std::unique_ptr<CPXMLDocument> Document(const std::string& text)
{
    Handle handle = CPNewHandle(text.data(), long(text.size()));
    auto document = std::make_unique<CPXMLDocument>(handle);
    CPDisposeHandle(handle);
    EXPECT_TRUE(document->IsValid()) << text;
    return document;
}

class SOAPRecords : public ::testing::Test {
protected:
    CPSOAPAddressBook book{SOAPText("https://annuaire/4DSOAP/"), SOAPText("https://annuaire/4DWSDL/"),
                           SOAPText("Annuaire"), SOAPText("JD"), SOAPText("secret")};

    std::unique_ptr<CPSOAPAddressBookEntry> Entry(const std::string& element)
    {
        return std::make_unique<CPSOAPAddressBookEntry>(book, Document(element));
    }
    static std::string Property(CPAddressBookEntry& entry, CPAddressBookCode code)
    {
        unsigned char text[256];
        CPUtf8ToPString("(untouched)", text);
        return entry.GetProperty(code, text) ? SOAPString(text) : "false: " + SOAPString(text);
    }
    static std::string Property(CPAddressBookAddress& address, CPAddressBookCode code)
    {
        unsigned char text[256];
        CPUtf8ToPString("(untouched)", text);
        return address.GetProperty(code, text) ? SOAPString(text) : "false: " + SOAPString(text);
    }
    static std::string Property(CPAddressBookEvent& event, CPAddressBookCode code)
    {
        unsigned char text[256];
        CPUtf8ToPString("(untouched)", text);
        return event.GetProperty(code, text) ? SOAPString(text) : "false: " + SOAPString(text);
    }
};

TEST_F(SOAPRecords, ASelectionReadsItsEntriesByPosition)
{
    CPSOAPAddressBookSelection selection(book, Document("<entries>"
                                                        "<entry id=\"12\" kind=\"person\"><name>Durand</name></entry>"
                                                        "<entry kind=\"company\"><company>Sans id</company></entry>"
                                                        "<Entry ID=\"30\"/>"
                                                        "</entries>"));
    EXPECT_EQ(selection.GetNbOfEntries(), 3);
    CPAddressBookRef ref = -1;
    std::unique_ptr<CPAddressBookEntry> entry;
    EXPECT_FALSE(selection.GetNthEntry(4, &ref, &entry));
    EXPECT_FALSE(selection.GetNthEntry(0, &ref, &entry));
    EXPECT_FALSE(selection.GetNthEntry(2, &ref, &entry));
    EXPECT_EQ(ref, -1);
    EXPECT_EQ(entry, nullptr);
    ASSERT_TRUE(selection.GetNthEntry(1, &ref, &entry));
    EXPECT_EQ(ref, 12);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetRef(), 12);
    EXPECT_EQ(entry->GetKind(), kABPerson);
    EXPECT_EQ(Property(*entry, kABLastName), "Durand");
    EXPECT_TRUE(selection.GetNthEntry(3, &ref, nullptr));
    EXPECT_EQ(ref, 30);

    CPSOAPAddressBookSelection empty(book, nullptr);
    EXPECT_EQ(empty.GetNbOfEntries(), 0);
    EXPECT_FALSE(empty.GetNthEntry(1, &ref, nullptr));
}

TEST_F(SOAPRecords, AnEntryReadsItsPhonesAndMailAddressesOnce)
{
    const auto entry = Entry(
        "<entry id=\"5\" kind=\"person\">"
        "<phone kind=\"MOBILE\" name=\"Portable\"><number>06 12</number></phone>"
        "<phone kind=\"home\" name=\"Sans numéro\"/>"
        "<phone KIND=\"office\"><number>01 40</number><number>second</number></phone>"
        "<phone kind=\"pager\"><number>99</number></phone>"
        "<email kind=\"office\" name=\"Bureau\"><address>jd@example.fr</address></email>"
        "<email kind=\"home\"/>"
        "</entry>");
    ASSERT_EQ(entry->GetNbOfPhoneNumbers(), 3);
    const struct {
        CPAddressBookCode type;
        const char* label;
        const char* number;
    } phones[] = {{kABMobile, "Portable", "06 12"}, {kABOffice, "", "01 40"}, {0, "", "99"}};
    for (long position = 1; position <= 3; ++position) {
        CPAddressBookCode type = 1;
        unsigned char label[256], number[256];
        ASSERT_TRUE(entry->GetNthPhoneNumber(position, &type, label, number));
        EXPECT_EQ(type, phones[position - 1].type) << position;
        EXPECT_EQ(SOAPString(label), phones[position - 1].label) << position;
        EXPECT_EQ(SOAPString(number), phones[position - 1].number) << position;
    }
    ASSERT_EQ(entry->GetNbOfMailAddresses(), 1);
    CPAddressBookCode type = 0;
    unsigned char label[256], address[256];
    ASSERT_TRUE(entry->GetNthMailAddress(1, &type, label, address));
    EXPECT_EQ(type, kABOtherMail);
    EXPECT_EQ(SOAPString(label), "Bureau");
    EXPECT_EQ(SOAPString(address), "jd@example.fr");
}

TEST_F(SOAPRecords, TheKindOfAnEntryIsReadExactly)
{
    const struct {
        const char* element;
        CPAddressBookCode kind;
    } cases[] = {
        {"<entry kind=\"person\"/>", kABPerson},
        {"<entry kind=\"company\"/>", kABCompany},
        {"<entry kind=\"Person\"/>", 0},
        {"<entry kind=\"all\"/>", 0},
        {"<entry/>", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Entry(c.element)->GetKind(), c.kind) << c.element;
    CPSOAPAddressBookEntry fresh(book, kABCompany);
    EXPECT_EQ(fresh.GetKind(), kABCompany);
    EXPECT_EQ(fresh.GetRef(), 0);
    fresh.SetKind(kABPerson);  // the directory's entries keep their kind
    EXPECT_EQ(fresh.GetKind(), kABCompany);
}

TEST_F(SOAPRecords, APendingChangeIsReadBeforeTheDocument)
{
    const auto entry = Entry(
        "<entry id=\"7\"><firstname>Jean</firstname><name></name>"
        "<zipcode>75001</zipcode><kind>M.</kind></entry>");
    EXPECT_EQ(Property(*entry, kABFirstName), "Jean");
    EXPECT_EQ(Property(*entry, kABLastName), "");  // an empty element is an empty text
    EXPECT_EQ(Property(*entry, kABGenre), "M.");
    EXPECT_EQ(Property(*entry, kABZip), "false: (untouched)");  // never read back from the entry
    EXPECT_EQ(Property(*entry, kABSIRET), "false: (untouched)");

    EXPECT_TRUE(entry->SetProperty(kABFirstName, SOAPText("Jeanne")));
    EXPECT_TRUE(entry->SetProperty(kABFirstName, SOAPText("Jeannine")));
    EXPECT_TRUE(entry->SetProperty(kABZip, SOAPText("69000")));
    EXPECT_FALSE(entry->SetProperty(kABStreet, SOAPText("1 rue")));
    EXPECT_FALSE(entry->SetProperty(0, SOAPText("x")));
    EXPECT_EQ(Property(*entry, kABFirstName), "Jeannine");
    EXPECT_EQ(Property(*entry, kABZip), "69000");
    EXPECT_EQ(Property(*entry, kABStreet), "false: (untouched)");
    // One change a property, in the order first set.
    CPSOAPAddressBookChanges& changes = entry->GetChanges();
    ASSERT_EQ(changes.GetNumItems(), 2u);
    CPSOAPAddressBookChange change;
    changes.GetArrayItem(1, &change);
    EXPECT_EQ(change.property, kABFirstName);
    EXPECT_EQ(SOAPString(change.text), "Jeannine");

    CPSOAPAddressBookEntry fresh(book, kABPerson);
    EXPECT_EQ(Property(fresh, kABFirstName), "false: (untouched)");
    EXPECT_TRUE(fresh.SetProperty(kABFirstName, SOAPText("Zoé")));
    EXPECT_EQ(Property(fresh, kABFirstName), "Zoé");
}

TEST_F(SOAPRecords, AddressesAreFoundByPositionTypeAndName)
{
    const auto entry = Entry(
        "<entry id=\"3\">"
        "<address name=\"Maison\" type=\"home\"><street1>1 rue A</street1></address>"
        "<address name=\"Siège\" type=\"office\"><street1>2 rue B</street1>"
        "<zipcode>75002</zipcode><city>Paris</city></address>"
        "<address name=\"Atelier\" type=\"work\"><street1>3 rue C</street1></address>"
        "<address name=\"Dépôt\" type=\"work\"><street1>4 rue D</street1></address>"
        "<address Type=\"home\" NAME=\"Case\"><street1>5 rue E</street1></address>"
        "</entry>");
    EXPECT_EQ(entry->GetNbOfAddresses(), 5);
    std::unique_ptr<CPAddressBookAddress> address;
    const struct {
        std::function<bool()> find;
        const char* street;
    } found[] = {
        {[&] { return entry->GetAddressByType(kABOffice, &address); }, "2 rue B"},
        {[&] { return entry->GetAddressByType(kABWork, &address); }, "3 rue C"},
        {[&] { return entry->GetAddressByName(SOAPText("depot"), &address); }, "4 rue D"},
        {[&] { return entry->GetNthAddress(1, &address); }, "1 rue A"},
        {[&] { return entry->GetNthAddress(5, &address); }, "5 rue E"},
    };
    for (const auto& c : found) {
        address.reset();
        ASSERT_TRUE(c.find()) << c.street;
        ASSERT_NE(address, nullptr);
        EXPECT_EQ(Property(*address, kABStreet), c.street);
    }
    // Attribute names count exactly in these lookups.
    EXPECT_FALSE(entry->GetAddressByName(SOAPText("Case"), &address));
    EXPECT_FALSE(entry->GetAddressByType(kABMobile, &address));
    EXPECT_FALSE(entry->GetNthAddress(6, &address));

    ASSERT_TRUE(entry->GetAddressByType(kABOffice, &address));
    auto& office = static_cast<CPSOAPAddressBookAddress&>(*address);
    EXPECT_EQ(office.GetType(), kABOffice);
    unsigned char text[256];
    EXPECT_EQ(SOAPString(office.GetName(text)), "Siège");
    EXPECT_EQ(SOAPString(office.GetType(text)), "office");
    EXPECT_EQ(Property(office, kABZip), "75002");
    EXPECT_EQ(Property(office, kABCity), "Paris");
    EXPECT_EQ(Property(office, kABAddressType), "false: (untouched)");
    EXPECT_EQ(Property(office, kABCountry), "false: (untouched)");
    // A change waits for the flush: the address reads its document only.
    EXPECT_TRUE(office.SetProperty(kABCity, SOAPText("Lyon")));
    EXPECT_TRUE(office.SetProperty(kABAddressType, SOAPText("work")));
    EXPECT_FALSE(office.SetProperty(kABFirstName, SOAPText("x")));
    EXPECT_EQ(Property(office, kABCity), "Paris");
    EXPECT_EQ(office.GetChanges().GetNumItems(), 2u);

    EXPECT_FALSE(entry->RemoveAddress(1));
    EXPECT_EQ(entry->GetNbOfAddresses(), 5);
    EXPECT_FALSE(entry->ClearComment());
    EXPECT_FALSE(entry->SetComment(SOAPText("note")));
    EXPECT_FALSE(entry->AddComment(SOAPText("note"), true));

    ASSERT_TRUE(entry->AddAddress(kABWork, &address));
    auto& added = static_cast<CPSOAPAddressBookAddress&>(*address);
    EXPECT_EQ(added.GetType(), kABWork);
    EXPECT_EQ(SOAPString(added.GetName(text)), "");
    EXPECT_EQ(added.GetDocument(), nullptr);
}

TEST_F(SOAPRecords, PhonesAndMailAddressesAreEditedByPosition)
{
    CPSOAPAddressBookEntry entry(book, kABPerson);
    EXPECT_TRUE(entry.AddPhoneNumber(kABHome, SOAPText("Maison"), SOAPText("01")));
    EXPECT_TRUE(entry.AddPhoneNumber(kABWork, SOAPText("Travail"), SOAPText("02")));
    EXPECT_TRUE(entry.AddPhoneNumber(kABMobile, SOAPText("Portable"), SOAPText("06")));
    CPAddressBookCode type = 0;
    unsigned char label[256], number[256];
    for (long outside : {0L, 4L, -1L}) {
        EXPECT_FALSE(entry.GetNthPhoneNumber(outside, &type, label, number)) << outside;
        EXPECT_FALSE(entry.SetNthPhoneNumber(outside, kABHome, label, number)) << outside;
        EXPECT_FALSE(entry.RemovePhoneNumber(outside)) << outside;
    }
    EXPECT_TRUE(entry.SetNthPhoneNumber(3, kABOtherFax, SOAPText("Fax"), SOAPText("09")));
    EXPECT_TRUE(entry.RemovePhoneNumber(1));
    ASSERT_EQ(entry.GetNbOfPhoneNumbers(), 2);
    ASSERT_TRUE(entry.GetNthPhoneNumber(2, &type, label, number));
    EXPECT_EQ(type, kABOtherFax);
    EXPECT_EQ(SOAPString(number), "09");

    EXPECT_FALSE(entry.GetNthMailAddress(1, &type, label, number));
    EXPECT_TRUE(entry.AddMailAddress(kABWork, SOAPText("Bureau"), SOAPText("a@b.fr")));
    EXPECT_FALSE(entry.GetNthMailAddress(2, &type, label, number));
    EXPECT_TRUE(entry.SetNthMailAddress(1, kABOtherMail, SOAPText("Autre"), SOAPText("c@d.fr")));
    ASSERT_TRUE(entry.GetNthMailAddress(1, &type, label, number));
    EXPECT_EQ(type, kABOtherMail);
    EXPECT_EQ(SOAPString(number), "c@d.fr");
    EXPECT_TRUE(entry.RemoveMailAddress(1));
    EXPECT_EQ(entry.GetNbOfMailAddresses(), 0);
}

TEST_F(SOAPRecords, AnEventKeepsItsTypeAsAChangeButNeverReadsItBack)
{
    CPSOAPAddressBookEvent fresh(book);
    EXPECT_EQ(fresh.GetRef(), 0);
    EXPECT_TRUE(fresh.SetProperty(kABEventType, SOAPText("Facture")));
    EXPECT_EQ(Property(fresh, kABEventType), "Facture");
    EXPECT_FALSE(fresh.SetProperty(kABFirstName, SOAPText("x")));
    ASSERT_EQ(fresh.GetChanges().GetNumItems(), 1u);

    CPSOAPAddressBookEvent stored(book, Document("<entry id=\"91\"><type>Facture</type><date>01/02/26</date>"
                                                 "<comment>Payée</comment><amount>12.50</amount>"
                                                 "<company>4</company><person>8</person></entry>"));
    EXPECT_EQ(stored.GetRef(), 91);
    unsigned char id[256];
    EXPECT_EQ(SOAPString(stored.GetID(id)), "91");
    EXPECT_EQ(Property(stored, kABEventType), "false: (untouched)");
    EXPECT_EQ(Property(stored, kABEventDate), "01/02/26");
    EXPECT_EQ(Property(stored, kABEventNote), "Payée");
    EXPECT_EQ(Property(stored, kABEventAmount), "12.50");
    EXPECT_EQ(Property(stored, kABEventCompany), "4");
    EXPECT_EQ(Property(stored, kABEventPerson), "8");

    EXPECT_TRUE(fresh.SetDocument(Document("<entry id=\"92\"><type>Facture</type></entry>")));
    fresh.GetChanges().Clear();
    EXPECT_EQ(fresh.GetRef(), 92);
    EXPECT_EQ(Property(fresh, kABEventType), "false: (untouched)");
}

}  // namespace
