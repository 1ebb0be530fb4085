// The address book over a folder of vCard files: what waits for Flush and
// what is written at once, the label tables, street lines, comments,
// searches, and files written by other programs or by nobody sane.

#include "platform/services/MacAppleAddressBook.h"

#include "framework/core/CPPreferences.h"
#include "system/PreferencesDomain.h"

#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The last line gets its CR LF too, so a caller can append further lines directly, as Card does.
std::string Crlf(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (auto line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Builds one vCard 4.0 contact. The N property holds the family name first, so the arguments swap
// places: Card("u1", "Jean", "Dupont") writes N:Dupont;Jean;;; in the text. Nothing is escaped or
// folded, so a semicolon in a name would start a new part, and the extra lines must already be
// valid properties without their line end.
std::string Card(std::string_view uid, std::string_view first, std::string_view last,
                 std::initializer_list<std::string_view> more = {})
{
    std::string text = Crlf({"BEGIN:VCARD", "VERSION:4.0"});
    text += "UID:" + std::string(uid) + "\r\n";
    text += "N:" + std::string(last) + ";" + std::string(first) + ";;;\r\n";
    for (auto line : more)
        text += std::string(line) + "\r\n";
    return text + "END:VCARD\r\n";
}

// Keeps the contacts one level below the temporary root, so that a test can list the root and see
// whether a file was written outside the contacts folder.
class AddressBookTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the contacts folder is derived from its root.
        TemporaryFolderTest::SetUp();
        folder = root / "Contacts";
        std::filesystem::create_directories(folder);
    }

    // Each call makes a separate book that loads the folder afresh. Tests open a second one to see
    // what has reached the disk, as opposed to what the first book or its entries still hold as
    // pending changes.
    std::unique_ptr<MacAppleAddressBook> OpenBook()
    {
        auto book = std::make_unique<MacAppleAddressBook>(folder);
        EXPECT_TRUE(book->Open(nullptr, nullptr));
        return book;
    }

    std::unique_ptr<CPAddressBookEntry> EntryOf(MacAppleAddressBook& book, std::string_view uid)
    {
        CPAddressBookRef ref = 0;
        std::unique_ptr<CPAddressBookEntry> entry;
        // GetEntryRef also returns true for an unknown id and then gives reference 0, so the
        // result alone does not show that the contact was found.
        EXPECT_TRUE(book.GetEntryRef(PStr(uid), &ref));
        EXPECT_NE(ref, 0) << uid;
        EXPECT_TRUE(book.GetEntry(ref, &entry));
        return entry;
    }

    // Drops the result of GetProperty, so a property that cannot be read and one that is empty
    // both come out as an empty string. Tests that must tell them apart call GetProperty
    // themselves.
    static std::string Property(CPAddressBookEntry& entry, CPAddressBookCode code)
    {
        PStr value;
        entry.GetProperty(code, value);
        return value.Text();
    }

    // The contacts of a file as another program would read them.
    std::vector<VCardContact> ReadBack(const std::string& name)
    {
        // The file is parsed without going through a book, which shows what an entry does not give
        // back: the SIREN, names longer than 255 bytes and the lines kept from other programs.
        std::vector<VCardContact> contacts;
        std::string error;
        EXPECT_TRUE(ReadVCards(Read(folder / name), &contacts, &error)) << error;
        return contacts;
    }

    std::filesystem::path folder;
};

TEST_F(AddressBookTest, EntriesAreCountedWhateverTheKindAndNumberedFromOne)
{
    Write(folder / "a.vcf", Card("u1", "Jean", "Dupont"));
    Write(folder / "b.vcf", Card("u2", "", "", {"KIND:org", "ORG:Acme"}));
    auto book = OpenBook();
    EXPECT_EQ(book->GetType(), kCPMacAddressBookType);
    EXPECT_EQ(book->GetKind(), kABPersonOrCompany);
    // The kind passed in does not filter: one person and one company count as 2 for either kind.
    EXPECT_EQ(book->GetNbOfEntries(kABPerson), 2);
    EXPECT_EQ(book->GetNbOfEntries(kABCompany), 2);

    CPAddressBookRef ref = 0;
    std::unique_ptr<CPAddressBookEntry> entry;
    // Valid positions run from 1 to the count, here 2, so 0 and 3 fall just outside on both sides.
    EXPECT_FALSE(book->GetNthEntry(kABPerson, 0, &ref, &entry));
    EXPECT_FALSE(book->GetNthEntry(kABPerson, 3, &ref, &entry));
    // Position 2 is a place in the whole book, not among companies; u2 is the sole company and
    // still comes second, after the person from a.vcf.
    ASSERT_TRUE(book->GetNthEntry(kABCompany, 2, &ref, &entry));
    EXPECT_EQ(entry->GetKind(), kABCompany);
    PStr id;
    EXPECT_EQ(Bytes(entry->GetID(id)), "u2");

    // Starting at -1 makes the 0 of a failed search distinct from a reference that was never
    // written.
    CPAddressBookRef found = -1;
    EXPECT_TRUE(book->GetEntryRef(PStr("u2"), &found));
    EXPECT_EQ(found, ref);
    EXPECT_TRUE(book->GetEntryRef(PStr("nobody"), &found));
    EXPECT_EQ(found, 0);
    EXPECT_FALSE(book->SelectEntry(kABPerson, &found));
}

TEST_F(AddressBookTest, PropertiesWaitForFlushAndTheKindIsWrittenAtOnce)
{
    Write(folder / "a.vcf", Card("u1", "Jean", "Dupont"));
    // The exact bytes are kept, so that even a rewrite with the same contact data would show up as
    // a change before Flush.
    const std::string before = Read(folder / "a.vcf");
    auto book = OpenBook();
    auto entry = EntryOf(*book, "u1");

    EXPECT_TRUE(entry->SetProperty(kABFirstName, PStr("Jeanne")));
    EXPECT_TRUE(entry->SetProperty(kABSIREN, PStr("123456789")));
    // A property without a place in the card is refused at once rather than accepted and lost at
    // Flush.
    EXPECT_FALSE(entry->SetProperty(kABGenre, PStr("Mme")));
    // The entry answers with its pending value while the file still holds Jean; the last name,
    // which was not set, comes from the stored card.
    EXPECT_EQ(Property(*entry, kABFirstName), "Jeanne");
    EXPECT_EQ(Property(*entry, kABLastName), "Dupont");
    EXPECT_EQ(Read(folder / "a.vcf"), before);

    // The kind goes to the file at once; the pending name does not.
    entry->SetKind(kABCompany);
    {
        auto fresh = OpenBook();
        auto reread = EntryOf(*fresh, "u1");
        EXPECT_EQ(reread->GetKind(), kABCompany);
        EXPECT_EQ(Property(*reread, kABFirstName), "Jean");
    }

    // Flush must add the pending name and SIREN to the card without undoing the kind that was
    // saved before it.
    ASSERT_TRUE(entry->Flush());
    auto fresh = OpenBook();
    auto reread = EntryOf(*fresh, "u1");
    EXPECT_EQ(Property(*reread, kABFirstName), "Jeanne");
    // The SIREN is checked in the parsed file because an entry accepts it but refuses to read it.
    EXPECT_EQ(ReadBack("a.vcf").at(0).siren, "123456789");
    EXPECT_EQ(reread->GetKind(), kABCompany);
}

TEST_F(AddressBookTest, TheSirenIsWrittenButNeverReadBack)
{
    Write(folder / "a.vcf", Card("u1", "Jean", "Dupont", {"ORG:Acme", "URL:https://example.org", "X-SIREN:111222333"}));
    auto book = OpenBook();
    auto entry = EntryOf(*book, "u1");
    // Readable and writable are separate because the SIREN is write-only, while genre and VAT
    // number are refused both ways. The stored column also serves as the failure message.
    const struct {
        CPAddressBookCode code;
        const char* stored;  // as the card holds it
        bool readable, writable;
    } cases[] = {
        {kABFirstName, "Jean", true, true},   {kABLastName, "Dupont", true, true},
        {kABCompanyName, "Acme", true, true}, {kABWebAddress, "https://example.org", true, true},
        {kABSIREN, "111222333", false, true}, {kABGenre, "", false, false},
        {kABVATNumber, "", false, false},
    };
    for (const auto& c : cases) {
        // The value starts empty for each row and a refused read must leave it so; text left in it
        // would look like a property that was read.
        PStr value;
        EXPECT_EQ(entry->GetProperty(c.code, value), c.readable) << c.stored;
        EXPECT_EQ(value.Text(), c.readable ? c.stored : "") << c.stored;
        // The same digits go into every writable property, names included, since what counts is
        // whether the pending text comes back, not whether it makes sense there.
        EXPECT_EQ(entry->SetProperty(c.code, PStr("999888777")), c.writable) << c.stored;
        // A pending change is read back only where the stored value is.
        EXPECT_EQ(entry->GetProperty(c.code, value), c.readable) << c.stored;
        EXPECT_EQ(value.Text(), c.readable ? "999888777" : "") << c.stored;
    }
    ASSERT_TRUE(entry->Flush());
    EXPECT_EQ(ReadBack("a.vcf").at(0).siren, "999888777");
}

TEST_F(AddressBookTest, LongTextsAreCutAtTheInterfaceOnly)
{
    const std::string longName(300, 'x');
    Write(folder / "a.vcf", Card("u1", longName, "Dupont"));
    auto book = OpenBook();
    auto entry = EntryOf(*book, "u1");
    // A reader gets the first 255 of the 300 characters. Flush therefore has to start from the
    // stored card: writing back what the interface returned would shorten the name in the file for
    // good.
    EXPECT_EQ(Property(*entry, kABFirstName), std::string(255, 'x'));
    // Saving the card for another change keeps the full name in the file.
    ASSERT_TRUE(entry->SetProperty(kABWebAddress, PStr("https://example.org")));
    ASSERT_TRUE(entry->Flush());
    EXPECT_EQ(ReadBack("a.vcf").at(0).name[kVCardGivenName], longName);
}

TEST_F(AddressBookTest, PhonesAndMailsFollowTheLabelTables)
{
    // The custom label is quoted because it contains a semicolon, which would otherwise end the
    // parameter. The other three numbers combine a place and a device, and the pair decides the
    // code: home with fax is kABHomeFax, not kABHome.
    Write(folder / "a.vcf", Card("u1", "Jean", "Dupont",
                                 {"TEL;TYPE=work,voice:01 02", "TEL;TYPE=cell:06 07", "TEL;TYPE=home,fax:01 09",
                                  "TEL;X-LABEL=\"Bureau; 2\":01 03", "EMAIL;TYPE=home:j@example.org"}));
    auto book = OpenBook();
    auto entry = EntryOf(*book, "u1");

    struct Expected {
        CPAddressBookCode type;
        const char* label;
        const char* number;
    };
    // Known types get a fixed French label, whatever the card says. Type 0 marks a number whose
    // label is the card's own text.
    const Expected phones[] = {
        {kABWork, "Tel travail", "01 02"},
        {kABMobile, "Portable", "06 07"},
        {kABHomeFax, "Fax", "01 09"},
        {0, "Bureau; 2", "01 03"},
    };
    ASSERT_EQ(entry->GetNbOfPhoneNumbers(), 4);
    for (long i = 0; i < 4; ++i) {
        // Type starts at 1 so that the 0 expected for the custom label has to be written by the
        // call.
        CPAddressBookCode type = 1;
        PStr label, number;
        ASSERT_TRUE(entry->GetNthPhoneNumber(i + 1, &type, label, number));
        EXPECT_EQ(type, phones[i].type) << i;
        EXPECT_EQ(label.Text(), phones[i].label) << i;
        EXPECT_EQ(number.Text(), phones[i].number) << i;
    }
    // Position 5 is past the four numbers. The null type pointer and the temporaries show that a
    // caller may pass no place for a result.
    EXPECT_FALSE(entry->GetNthPhoneNumber(5, nullptr, PStr(), PStr()));

    // An empty number is accepted but adds nothing, so the count stays at 4 although the call
    // returns true.
    EXPECT_TRUE(entry->AddPhoneNumber(kABWork, PStr("x"), PStr("")));
    EXPECT_EQ(entry->GetNbOfPhoneNumbers(), 4);
    // kABOtherPhone has no entry in the label table, as its empty label below shows, and so cannot
    // be added.
    EXPECT_FALSE(entry->AddPhoneNumber(kABOtherPhone, PStr("x"), PStr("01")));
    // For a known type the given label is not kept: after the save this number reads back as "Fax
    // travail".
    EXPECT_TRUE(entry->AddPhoneNumber(kABWorkFax, PStr("ignored"), PStr("01 05")));
    EXPECT_EQ(Bytes(entry->PhoneNumberTypeToLabel(kABHome, PStr())), "Tel");
    EXPECT_EQ(Bytes(entry->PhoneNumberTypeToLabel(kABOtherPhone, PStr())), "");

    CPAddressBookCode type = 0;
    PStr label, mail;
    ASSERT_TRUE(entry->GetNthMailAddress(1, &type, label, mail));
    EXPECT_EQ(type, kABHome);
    EXPECT_EQ(label.Text(), "Email");
    // Mail addresses have their own set of types; a mobile code is valid for a phone and refused
    // here.
    EXPECT_FALSE(entry->AddMailAddress(kABMobile, PStr(), PStr("a@b")));

    // The custom label and the new fax read back after a save.
    ASSERT_TRUE(entry->Flush());
    auto fresh = OpenBook();
    auto reread = EntryOf(*fresh, "u1");
    // Four numbers from the card plus the work fax; the empty and the refused additions left no
    // trace. The new number goes last, so the custom label keeps position 4.
    ASSERT_EQ(reread->GetNbOfPhoneNumbers(), 5);
    ASSERT_TRUE(reread->GetNthPhoneNumber(4, &type, label, PStr()));
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(label.Text(), "Bureau; 2");
    ASSERT_TRUE(reread->GetNthPhoneNumber(5, &type, label, PStr()));
    EXPECT_EQ(type, kABWorkFax);
    EXPECT_EQ(label.Text(), "Fax travail");
}

TEST_F(AddressBookTest, TheWorkAddressOfACompanyIsItsOffice)
{
    // The parts of ADR go by position: two left empty here, then street, city, an empty region,
    // postal code and country.
    Write(folder / "a.vcf", Card("person", "Jean", "Dupont", {"ADR;TYPE=work:;;1 rue A;Paris;;75001;France"}));
    Write(folder / "b.vcf", Card("company", "", "", {"KIND:org", "ADR;TYPE=work:;;2 rue B;Lyon;;69001;"}));
    auto book = OpenBook();
    std::unique_ptr<CPAddressBookAddress> address;
    auto person = EntryOf(*book, "person");
    // The card says work for both contacts; the contact's kind decides the code. A person's
    // address answers to kABWork and not to kABOffice, a company's the other way round.
    EXPECT_TRUE(person->GetAddressByType(kABWork, &address));
    EXPECT_FALSE(person->GetAddressByType(kABOffice, &address));
    // The name is the French label of the type and is compared without regard to case.
    EXPECT_TRUE(person->GetAddressByName(PStr("TRAVAIL"), &address));
    auto company = EntryOf(*book, "company");
    EXPECT_FALSE(company->GetAddressByType(kABWork, &address));
    ASSERT_TRUE(company->GetAddressByType(kABOffice, &address));
    PStr city;
    EXPECT_TRUE(address->GetProperty(kABCity, city));
    EXPECT_EQ(city.Text(), "Lyon");
    // The company's ADR ends with an empty country, and an empty part is reported as false rather
    // than as an empty text.
    EXPECT_FALSE(address->GetProperty(kABCountry, city));
}

TEST_F(AddressBookTest, StreetLinesAreSetOneByOne)
{
    struct Case {
        const char* street;  // lines joined by "|"
        CPAddressBookCode line;
        const char* text;
        const char* expected[3];
    };
    const Case cases[] = {
        {"1 rue A", kABStreet2, "Bat B", {"1 rue A", "Bat B", ""}},
        {"1 rue A|Bat B|Esc C", kABStreet, "2 rue D", {"2 rue D", "Bat B", "Esc C"}},
        {"1 rue A", kABStreet3, "Esc C", {"1 rue A", "", "Esc C"}},
        {"1 rue A|Bat B|Esc C", kABStreet3, "", {"1 rue A", "Bat B", ""}},
    };
    Write(folder / "a.vcf", Card("u1", "Jean", "Dupont"));
    auto book = OpenBook();
    auto entry = EntryOf(*book, "u1");
    for (const auto& c : cases) {
        std::unique_ptr<CPAddressBookAddress> address;
        // Every case gets a new address of the same entry, so the lines of one case cannot leak
        // into the next. Nothing is flushed, so these are pending values.
        ASSERT_TRUE(entry->AddAddress(kABHome, &address));
        std::string street = c.street;
        std::replace(street.begin(), street.end(), '|', '\n');
        ASSERT_TRUE(address->SetProperty(kABStreet, PStr(street)));
        ASSERT_TRUE(address->SetProperty(c.line, PStr(c.text)));
        const CPAddressBookCode lines[] = {kABStreet, kABStreet2, kABStreet3};
        for (int i = 0; i < 3; ++i) {
            PStr value;
            // The result is not checked because some expected lines are empty; comparing the text
            // covers both outcomes.
            address->GetProperty(lines[i], value);
            EXPECT_EQ(value.Text(), c.expected[i]) << c.street << " line " << i + 1;
        }
    }
    std::unique_ptr<CPAddressBookAddress> address;
    EXPECT_FALSE(entry->AddAddress(kABMobile, &address));
}

TEST_F(AddressBookTest, FlushingANewAddressTwiceUpdatesIt)
{
    Write(folder / "a.vcf", Card("u1", "Jean", "Dupont"));
    auto book = OpenBook();
    auto entry = EntryOf(*book, "u1");
    std::unique_ptr<CPAddressBookAddress> address;
    ASSERT_TRUE(entry->AddAddress(kABWork, &address));
    ASSERT_TRUE(address->SetProperty(kABCity, PStr("Paris")));
    // Flushing the address writes the contact's file by itself, without a Flush of the entry. The
    // second Flush must find the address added by the first, or the contact would end up with both
    // Paris and Lyon.
    ASSERT_TRUE(address->Flush());
    ASSERT_TRUE(address->SetProperty(kABCity, PStr("Lyon")));
    ASSERT_TRUE(address->Flush());
    EXPECT_EQ(entry->GetNbOfAddresses(), 1);

    auto contacts = ReadBack("a.vcf");
    ASSERT_EQ(contacts.at(0).addresses.size(), 1u);
    EXPECT_EQ(contacts[0].addresses[0].parts[kVCardLocality], "Lyon");

    // An address removed from the list since can no longer be written.
    ASSERT_TRUE(entry->RemoveAddress(1));
    EXPECT_FALSE(address->Flush());
}

TEST_F(AddressBookTest, CommentsAreAddedBeforeOrAfterTheNote)
{
    struct Case {
        const char* note;
        bool atStart;
        const char* expected;
    };
    // A line break joins comment and note, but not when the note is empty. A note of a single
    // character is treated like an empty one and replaced, so "a" gives "X" and not "X\na".
    const Case cases[] = {
        {"abc", true, "X\nabc"},
        {"abc", false, "abc\nX"},
        {"a", true, "X"},
        {"", false, "X"},
    };
    int number = 0;
    for (const auto& c : cases) {
        // The folder lasts for the whole test, so each case needs its own id and file; the same id
        // twice would make the lookup ambiguous.
        const std::string uid = "u" + std::to_string(++number);
        const std::string file = uid + ".vcf";
        Write(folder / file, Card(uid, "Jean", "Dupont", {std::string("NOTE:") + c.note}));
        auto book = OpenBook();
        auto entry = EntryOf(*book, uid);
        ASSERT_TRUE(entry->AddComment(PStr("X"), c.atStart));
        EXPECT_EQ(ReadBack(file).at(0).note, c.note) << "written before Flush";
        ASSERT_TRUE(entry->Flush());
        EXPECT_EQ(ReadBack(file).at(0).note, c.expected) << c.note << " " << c.atStart;
    }
}

TEST_F(AddressBookTest, SearchesIgnoreCaseAndLookInAddresses)
{
    Write(folder / "a.vcf", Card("u1", "Jean", "Dupont"));
    Write(folder / "b.vcf", Card("u2", "Paul", "DUPUIS"));
    Write(folder / "c.vcf", Card("u3", "Anne", "Martin", {"ADR;TYPE=home:;;1 rue A;Paris;;75001;"}));
    auto book = OpenBook();

    // Returns the ids of the contacts found, in order, or the single word "refused" when
    // FindEntries returns false. That keeps an unsupported search apart from one that finds
    // nothing, which gives an empty list.
    auto ids = [&](CPAddressBookCode property, CPAddressBookCode comparison, const char* text) {
        std::unique_ptr<CPAddressBookSelection> selection;
        std::vector<std::string> found;
        // The final 0 does not cap the result, as the two contacts found for "dup" show.
        if (!book->FindEntries(kABPerson, property, comparison, PStr(text), &selection, 0))
            return std::vector<std::string>{"refused"};
        for (long i = 1; i <= selection->GetNbOfEntries(); ++i) {
            std::unique_ptr<CPAddressBookEntry> entry;
            EXPECT_TRUE(selection->GetNthEntry(i, nullptr, &entry));
            PStr id;
            found.push_back(Bytes(entry->GetID(id)));
        }
        return found;
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(ids(kABLastName, kABBeginsWith, "dup"), (Ids{"u1", "u2"}));
    // Equality compares the whole text, so "dup" does not match Dupont; the search is valid and
    // comes back empty.
    EXPECT_EQ(ids(kABLastName, kABEqual, "dup"), Ids{});
    EXPECT_EQ(ids(kABFirstName, kABEqual, "JEAN"), Ids{"u1"});
    // Postal code and city belong to an address, not to the contact itself, so the search has to
    // go through the contact's addresses.
    EXPECT_EQ(ids(kABZip, kABEqual, "75001"), Ids{"u3"});
    EXPECT_EQ(ids(kABCity, kABBeginsWith, "par"), Ids{"u3"});
    EXPECT_EQ(ids(kABGenre, kABEqual, "x"), Ids{"refused"});
    EXPECT_EQ(ids(kABLastName, kABContains, "pon"), Ids{"refused"});

    std::unique_ptr<CPAddressBookSelection> all;
    // The 2 is a limit: the book holds three contacts and the selection stops at two.
    ASSERT_TRUE(book->GetAllEntries(kABPerson, &all, 2));
    EXPECT_EQ(all->GetNbOfEntries(), 2);
}

TEST_F(AddressBookTest, FilesFromOtherProgramsAreReadAndBadOnesLeftAlone)
{
    // vCard 3.0 with LF line ends, two contacts, a folded note and an
    // unknown property.
    Write(folder / "export.vcf",
          "BEGIN:VCARD\nVERSION:3.0\nUID:x1\nN:Dupont;Jean;;;\nNOTE:une note\n  pliee\nX-OTHER:kept\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:3.0\nUID:x2\nN:Durand;Marie;;;\nTEL;TYPE=WORK;TYPE=VOICE:01\nEND:VCARD\n");
    // The card breaks off inside the name, with no END:VCARD.
    Write(folder / "truncated.vcf", "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:t1\r\nN:Cut;");
    // The length is given because the bytes include zeros, at which a plain C string would end: 8
    // bytes up to the second LF, 4 more, then the 4 letters make 16.
    Write(folder / "binary.vcf", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    Write(folder / "notes.txt", "not a card");
    const std::string truncated = Read(folder / "truncated.vcf");

    auto book = OpenBook();
    EXPECT_EQ(book->GetNbOfEntries(kABPerson), 2);
    // One warning each for the truncated and the binary file. The text file has another extension
    // and is passed over without a warning.
    EXPECT_EQ(book->Warnings().size(), 2u);
    auto second = EntryOf(*book, "x2");
    CPAddressBookCode type = 0;
    // The type is split over two TYPE parameters in capitals and must give the same code as
    // work,voice in one.
    ASSERT_TRUE(second->GetNthPhoneNumber(1, &type, nullptr, nullptr));
    EXPECT_EQ(type, kABWork);

    // Changing one contact rewrites the file with both, and what this book
    // does not use stays.
    auto first = EntryOf(*book, "x1");
    ASSERT_TRUE(first->SetProperty(kABFirstName, PStr("Jeanne")));
    ASSERT_TRUE(first->Flush());
    auto contacts = ReadBack("export.vcf");
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].name[kVCardGivenName], "Jeanne");
    // Unfolding removes the line end and one space; the second space of "  pliee" belongs to the
    // text and separates the words.
    EXPECT_EQ(contacts[0].note, "une note pliee");
    EXPECT_EQ(contacts[0].otherLines, std::vector<std::string>{"X-OTHER:kept"});
    EXPECT_EQ(contacts[1].name[kVCardFamilyName], "Durand");
    EXPECT_EQ(Read(folder / "truncated.vcf"), truncated);
}

TEST_F(AddressBookTest, NewEntriesGetAFileInsideTheFolderAndRemovalWaitsForSave)
{
    Write(folder / "a.vcf", Card("../../evil", "Jean", "Dupont"));
    auto book = OpenBook();
    // Saving this contact must go back to a.vcf, where it was read, and not to a path made from
    // its id.
    auto evil = EntryOf(*book, "../../evil");
    ASSERT_TRUE(evil->SetProperty(kABLastName, PStr("Durand")));
    ASSERT_TRUE(evil->Flush());

    std::unique_ptr<CPAddressBookEntry> added;
    ASSERT_TRUE(book->AddEntry(kABPerson, &added));
    ASSERT_TRUE(added->SetProperty(kABLastName, PStr("Nouveau")));
    EXPECT_EQ(book->GetNbOfEntries(kABPerson), 1) << "joins the book at its Flush";
    ASSERT_TRUE(added->Flush());
    EXPECT_EQ(book->GetNbOfEntries(kABPerson), 2);
    // The root still holds the contacts folder alone, so neither the odd id nor the new contact
    // led to a file beside it.
    EXPECT_EQ(Names(root), std::vector<std::string>{"Contacts"});
    ASSERT_EQ(Names(folder).size(), 2u);

    PStr id;
    // The id is taken while the entry is still in the book, to look for it in a fresh book after
    // the removal.
    const std::string newId = Bytes(added->GetID(id));
    // Removal takes effect in two steps: the count drops at once, and the file stays on disk until
    // Save.
    ASSERT_TRUE(book->RemoveEntry(added->GetRef()));
    EXPECT_EQ(book->GetNbOfEntries(kABPerson), 1);
    EXPECT_EQ(Names(folder).size(), 2u) << "removed at the next Save";
    ASSERT_TRUE(book->Save());
    EXPECT_EQ(Names(folder), std::vector<std::string>{"a.vcf"});
    auto fresh = OpenBook();
    CPAddressBookRef ref = -1;
    EXPECT_TRUE(fresh->GetEntryRef(PStr(newId), &ref));
    EXPECT_EQ(ref, 0);
}

TEST_F(AddressBookTest, TheFolderAndTheUsersCardComeFromThePreferences)
{
    // The preferences domain is shared by the process, so the earlier one is kept and installed
    // again at the end of the test.
    auto previous = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
    Write(folder / "a.vcf", Card("u1", "Jean", "Dupont"));
    Write(folder / "b.vcf", Card("me", "Moi", "Meme"));
    PStr folderKey(kContactsFolderKey), meKey(kContactsMeCardKey);
    ASSERT_TRUE(CPPreferences(folderKey).WritePathPreference(folderKey, folder));
    {
        // Without a folder argument the book takes its folder from the preferences, so the path
        // has to be written before Open.
        MacAppleAddressBook book;
        ASSERT_TRUE(book.Open(nullptr, nullptr));
        EXPECT_EQ(book.GetNbOfEntries(kABPerson), 2);
        CPAddressBookRef me = -1;
        EXPECT_TRUE(book.GetMeRef(&me));
        EXPECT_EQ(me, 0) << "no card named yet";
        // The key is written after Open and the same book then finds the card, so the user's
        // contact is looked up at each call and not remembered from Open.
        ASSERT_TRUE(CPPreferences(meKey).WritePreference(meKey, PStr("me")));
        EXPECT_TRUE(book.GetMeRef(&me));
        std::unique_ptr<CPAddressBookEntry> entry;
        ASSERT_TRUE(book.GetEntry(me, &entry));
        EXPECT_EQ(Property(*entry, kABLastName), "Meme");
    }
    // A folder that is not there is said, not made up.
    ASSERT_TRUE(CPPreferences(folderKey).WritePathPreference(folderKey, root / "missing"));
    MacAppleAddressBook missing;
    EXPECT_FALSE(missing.Open(nullptr, nullptr));
    EXPECT_EQ(missing.Warnings().size(), 1u);
    InstallPreferencesDomain(std::move(previous));
}

TEST(ContactFileNameTest, KeepsOnlyPlainCharacters)
{
    EXPECT_EQ(ContactFileName("1B4E28BA-2FA1"), "1B4E28BA-2FA1.vcf");
    // Dots and slashes are replaced one for one, so the six characters of "../../" become six
    // underscores and no path separator is left.
    EXPECT_EQ(ContactFileName("../../evil"), "______evil.vcf");
    EXPECT_EQ(ContactFileName("a/b\\c:d"), "a_b_c_d.vcf");
    EXPECT_EQ(ContactFileName(""), "contact.vcf");
    // The name is cut at 64 characters before the 4 of ".vcf" are added, which gives 68.
    EXPECT_EQ(ContactFileName(std::string(300, 'a')).size(), 64u + 4u);
}

}  // namespace
