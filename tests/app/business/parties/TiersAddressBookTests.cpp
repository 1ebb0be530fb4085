// The third parties and the address books: an entry read into a party
// (SIRET, phones, mail, names), a party written as new entries or into its
// entries as the book's kind says, events and their comments, the choice
// of a contact, and the forms on a directory over this machine's vCard
// folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/business/parties/ORVProTiersAddressBook.h"
#include "app/business/records/ORVDirectoryDialog.h"
#include "app/business/records/ORVFindAddressDialog.h"
#include "app/records/ORVExternLink.h"
#include "framework/core/CPPreferences.h"
#include "platform/services/MacAppleAddressBook.h"
#include "system/Keyring.h"
#include "system/PreferencesDomain.h"
#include "system/TickCount.h"
#include "tests/app/business/records/BusinessDialogTestSupport.h"
#include "tests/app/business/records/MemoryAddressBook.h"
#include "tests/framework/internet/soap/SOAPTestSupport.h"
#include "tests/system/ReachabilityTestSupport.h"

namespace {

using BookContact = MemoryAddressBook::Contact;
using BookItem = MemoryAddressBook::Item;

// Fixture for the tests that need an address book in memory. Google Test builds a new fixture for
// every test, so a test begins with an empty book and two empty ids. The book numbers its entries
// from 1 in the order they are added, and the tests use those numbers as ids, such as "1" for the
// first entry.
class TiersAddressBookTest : public BusinessDialogTest {
protected:
    // A party named in its contact and its billing company.
    static UserTiers Party(const std::string& nom, const std::string& societe)
    {
        UserTiers tiers;
        Set(tiers.nom, nom);
        Set(tiers.facturation.societe, societe);
        return tiers;
    }
    static std::string Property(const BookContact& contact, CPAddressBookCode code)
    {
        const auto found = contact.properties.find(code);
        return found == contact.properties.end() ? "<none>" : found->second;
    }

    MemoryAddressBook book;
    // Pascal strings with the length in the first byte, so a zeroed buffer is an empty id. The
    // calls under test both read these ids and write them back.
    unsigned char personID[256] = {0};
    unsigned char companyID[256] = {0};
};

TEST_F(TiersAddressBookTest, TheCodesSpellTheirFourCharactersFromTheLowByteUp)
{
    // The numbers are written out instead of being built with CPAddressBookWord, so a change in
    // the order of the bytes would show here.
    const struct {
        CPAddressBookCode code;
        std::uint32_t value;
    } codes[] = {
        {kABPerson, 0x73726570},          {kABCompany, 0x706D6F63},      {kABPersonsAndCompanies, 0x6F636570},
        {kABPersonOrCompany, 0x63726F70}, {kABPersonAndCompany, 0x6F632670}, {kABGenre, 0x726E6567},
        {kABFirstName, 0x6D616E66},       {kABLastName, 0x6D616E6C},     {kABVATNumber, 0x2069696E},
        {kABSIREN, 0x65726973},           {kABEstablishment, 0x62617465}, {kABSIRET, 0x74726973},
        {kABWebAddress, 0x20626577},      {kABCompanyID, 0x64696F63},    {kABWork, 0x6B726F77},
        {kABWorkFax, 0x77786166},         {kABMobile, 0x69626F6D},       {kABHome, 0x656D6F68},
        {kABHomeFax, 0x68786166},         {kABOffice, 0x6966666F},       {kABStreet, 0x65727473},
        {kABStreet2, 0x31787473},         {kABZip, 0x2070697A},          {kABCity, 0x79746963},
        {kABCountry, 0x6E756F63},         {kABEventDate, 0x65746164},    {kABEventType, 0x65707974},
        {kABEventNote, 0x65746F6E},       {kABEventAmount, 0x616E6966},
    };
    for (const auto& c : codes)
        EXPECT_EQ(c.code, c.value) << std::hex << c.value;
}

TEST_F(TiersAddressBookTest, ASiretFillsTheSirenAndTheEstablishmentOnlyWhenNeitherCame)
{
    // A SIRET is cut from both ends when the entry brings no SIREN: "12345678901234" gives its
    // first nine characters, "123456789", and its last five, "01234". With five characters in all,
    // nothing is cut and both fields end empty. An entry that has its own SIREN keeps it, and then
    // the establishment is not derived either.
    const struct {
        std::string siret, siren;
        std::string wantSiren, wantEtablissement;
    } cases[] = {
        {"12345678901234", "", "123456789", "01234"},
        {"12345678", "", "1234", "45678"},
        {"12345", "", "", ""},
        {"12345678901234", "999888777", "999888777", ""},
    };
    for (const auto& c : cases) {
        // A new book for each case, so that the entry tested is always number 1.
        MemoryAddressBook siretBook;
        BookContact contact{kABCompany, {{kABCompanyName, "Acme"}, {kABSIRET, c.siret}}, {}};
        // The property is left out altogether for an empty SIREN, so the book holds no such entry
        // rather than an empty one.
        if (!c.siren.empty())
            contact.properties[kABSIREN] = c.siren;
        siretBook.Add(contact);
        UserTiers tiers;
        // A value already in the party shows that the SIREN is replaced and not merely filled: in
        // the five-character case it must go from "111" to empty.
        Set(tiers.siren, "111");
        // The person id is empty and the company id is "1", so the party is read from the company
        // entry alone.
        ASSERT_TRUE(ORVProGetTiersFromAddressBook(siretBook, PStr(""), PStr("1"), &tiers));
        EXPECT_EQ(Utf8(tiers.siren), c.wantSiren) << c.siret;
        EXPECT_EQ(Utf8(tiers.etablissement), c.wantEtablissement) << c.siret;
        EXPECT_EQ(Utf8(tiers.facturation.societe), "Acme");
    }
}

TEST_F(TiersAddressBookTest, PhonesAndMailTakeTheWorkOnesAndKeepWhatThePartyHas)
{
    // The first row lists the home number before the work one, and the work one still wins, so the
    // choice goes by kind and not by position. Without a work number the home number and the home
    // fax serve instead. The third row starts with a number in the party, and that number stays.
    // Mail follows the same preference for work, then takes the home address.
    const struct {
        std::vector<BookItem> phones, mails;
        std::string telephoneBefore;
        std::string telephone, fax, portable, email;
    } cases[] = {
        {{{kABHome, "01 home"}, {kABWork, "01 work"}, {kABMobile, "06"}}, {}, "", "01 work", "", "06", ""},
        {{{kABHome, "01 home"}, {kABHomeFax, "02 fax"}}, {}, "", "01 home", "02 fax", "", ""},
        {{{kABWork, "01 work"}}, {}, "05 kept", "05 kept", "", "", ""},
        {{}, {{kABHome, "a@home.fr"}, {kABWork, "b@work.fr"}}, "", "", "", "", "b@work.fr"},
        {{}, {{kABHome, "a@home.fr"}, {kABOtherMail, "c@other.fr"}}, "", "", "", "", "a@home.fr"},
    };
    for (const auto& c : cases) {
        MemoryAddressBook phoneBook;
        BookContact contact{kABPerson, {{kABLastName, "Durand"}}, {}};
        // The braces above give the kind, the properties and the addresses only, so the phones and
        // mails are set apart.
        contact.phones = c.phones;
        contact.mails = c.mails;
        phoneBook.Add(contact);
        UserTiers tiers;
        Set(tiers.telephone, c.telephoneBefore);
        ASSERT_TRUE(ORVProGetTiersFromAddressBook(phoneBook, PStr("1"), PStr(""), &tiers));
        EXPECT_EQ(Utf8(tiers.telephone), c.telephone);
        EXPECT_EQ(Utf8(tiers.fax), c.fax);
        EXPECT_EQ(Utf8(tiers.portable), c.portable);
        EXPECT_EQ(Utf8(tiers.email), c.email);
    }
}

TEST_F(TiersAddressBookTest, AnEntryWithoutCompanyGivesItsNamesToTheBillingAddressAndOnlyChooseTakesTheTitle)
{
    // The company must be added first: it becomes entry 1, which is the number the person's
    // kABCompanyID property refers to. The person becomes entry 2.
    book.Add({kABCompany, {{kABCompanyName, "Acme"}}, {}});
    book.Add({kABPerson,
              {{kABGenre, "M."}, {kABFirstName, "Paul"}, {kABLastName, "Durand"}, {kABCompanyID, "1"}},
              {{{kABStreet, "1 rue Neuve"}, {kABZip, "69001"}, {kABCity, "Lyon"}, {kABCountry, "France"}}}});
    UserTiers read;
    // The title and the city are filled beforehand to show two different treatments: reading
    // leaves the title "Mme" although the entry says "M.", but replaces "Paris" with the entry's
    // "Lyon".
    Set(read.genre, "Mme");
    Set(read.facturation.ville, "Paris");
    ASSERT_TRUE(ORVProGetTiersFromAddressBook(book, PStr("2"), PStr("1"), &read));
    EXPECT_EQ(Utf8(read.genre), "Mme") << "get keeps the title";
    EXPECT_EQ(Utf8(read.facturation.prenom), "Paul");
    EXPECT_EQ(Utf8(read.facturation.nom), "Durand");
    EXPECT_EQ(Utf8(read.facturation.adresse1), "1 rue Neuve");
    EXPECT_EQ(Utf8(read.facturation.adresse2), "");
    EXPECT_EQ(Utf8(read.facturation.ville), "Lyon");
    // The book has two entries, so 7 names none of them and the read answers false.
    EXPECT_FALSE(ORVProGetTiersFromAddressBook(book, PStr("7"), PStr(""), &read));

    // Sets the entry that the book's own picker will return. As long as it is set, no search
    // dialog is needed.
    book.picked = 2;
    UserTiers chosen;
    // Filled by the call with the kind of the entry chosen. It starts at 0 so that a kind left
    // unset would be noticed.
    CPAddressBookCode kind = 0;
    ASSERT_TRUE(ORVProChooseTiersInAddressBook(group, book, PStr("Choisir"), &kind, personID, companyID, &chosen));
    EXPECT_EQ(book.pickerAsked, kABPersonsAndCompanies);
    EXPECT_EQ(kind, kABPerson);
    EXPECT_EQ(Utf8(chosen.genre), "M.");
    EXPECT_EQ(Bytes(personID), "2");
    EXPECT_EQ(Bytes(companyID), "1") << "a book that links persons gives the company";

    // A book whose entries are not linked leaves no company behind.
    book.kind = kABPersonOrCompany;
    // An old company id is put in the buffer on purpose. The person chosen still names company
    // "1", but in this kind of book the call must empty the buffer, giving neither "77" nor "1".
    CPStrCopy(PStr("77"), companyID);
    ASSERT_TRUE(ORVProChooseTiersInAddressBook(group, book, PStr("Choisir"), &kind, personID, companyID, &chosen));
    EXPECT_EQ(Bytes(companyID), "");
    book.picked = 1;
    // The person id still holds "2" from the choice before. Choosing a company must empty it, or
    // the caller would keep ids of two unrelated choices.
    ASSERT_TRUE(ORVProChooseTiersInAddressBook(group, book, PStr("Choisir"), &kind, personID, companyID, &chosen));
    EXPECT_EQ(kind, kABCompany);
    EXPECT_EQ(Bytes(personID), "");
    EXPECT_EQ(Bytes(companyID), "1");
}

TEST_F(TiersAddressBookTest, ChoosingFallsBackToTheSearchAndAnEntryOfAnotherKindAnswersFalse)
{
    book.Add({kABPerson, {{kABLastName, "Durand"}}, {}});
    // An entry whose kind is neither person nor company. It is number 2, and is picked in the last
    // part of the test.
    book.Add({CPAddressBookWord("grou"), {{kABLastName, "Groupe"}}, {}});
    CPAddressBookCode kind = 0;
    UserTiers tiers;
    // No entry is set as picked here, so the search dialog opens. Cancelling it must end the
    // choice before any entry is looked up, which the count of lookups confirms.
    Next({Click(kORVFindAddressCancel)});
    EXPECT_FALSE(ORVProChooseTiersInAddressBook(group, book, PStr("Choisir"), &kind, personID, companyID, &tiers));
    EXPECT_EQ(factory.hosts.size(), 1u) << "the search dialog, the book having no picker";
    EXPECT_EQ(book.lookups, 0);

    // The steps run in this order because the list has no row to click until the search has filled
    // it. Row 0 is then the person "Durand", entry 1.
    Next({Click(kORVFindAddressSearch), [](CPRecordingDialogHost& h) { h.Item(kORVFindAddressList)->UserClickRow(0); },
          Click(kORVFindAddressOK)});
    ASSERT_TRUE(ORVProChooseTiersInAddressBook(group, book, PStr("Choisir"), &kind, personID, companyID, &tiers));
    EXPECT_EQ(Utf8(tiers.nom), "Durand");
    EXPECT_EQ(Bytes(personID), "1");

    // From here the book answers with its own picker, so the number of dialogs stays at two: the
    // one cancelled and the one accepted above.
    book.picked = 2;
    UserTiers other;
    // The false answer concerns the kind of the entry only. The party has been filled by then, so
    // a caller must go by the result and not by whether the record has contents.
    EXPECT_FALSE(ORVProChooseTiersInAddressBook(group, book, PStr("Choisir"), &kind, personID, companyID, &other));
    EXPECT_EQ(Utf8(other.nom), "Groupe") << "filled all the same";
    EXPECT_EQ(factory.hosts.size(), 2u) << "the book's own picker answered";
}

TEST_F(TiersAddressBookTest, APartyWithANameAndACompanyMakesTheEntriesTheBookKindCallsFor)
{
    // The party has both a name and a company, which is the case where the kind of the book
    // decides how many entries are made.
    UserTiers tiers = Party("Durand", "Acme");
    Set(tiers.prenom, "Paul");
    Set(tiers.genre, "M.");
    Set(tiers.nii, "FR12");
    Set(tiers.telephone, "01 02");
    Set(tiers.email, "paul@acme.fr");
    Set(tiers.facturation.ville, "Lyon");
    // In the fixture's book, which links persons to companies, this makes the company entry, then
    // the person entry, then the link between them.
    ASSERT_TRUE(ORVProAddTiersToAddressBook(tiers, book, personID, companyID));
    ASSERT_EQ(book.contacts.size(), 2u);
    // These are references into the book's list, so nothing may be added to this book while they
    // are in use. The loop further down works on books of its own.
    const BookContact& company = book.contacts[0];
    const BookContact& person = book.contacts[1];
    EXPECT_EQ(company.kind, kABCompany);
    EXPECT_EQ(company.addressTypes, std::vector<CPAddressBookCode>{kABOffice});
    EXPECT_EQ(Property(company, kABVATNumber), "FR12");
    // A company entry never receives the contact's last name, and a person entry never receives
    // the VAT number: the properties are absent, not empty.
    EXPECT_EQ(Property(company, kABLastName), "<none>");
    EXPECT_EQ(person.kind, kABPerson);
    EXPECT_EQ(person.addressTypes, std::vector<CPAddressBookCode>{kABWork});
    EXPECT_EQ(Property(person, kABGenre), "M.");
    EXPECT_EQ(Property(person, kABCompanyName), "Acme");
    EXPECT_EQ(Property(person, kABVATNumber), "<none>");
    // The three phone kinds are written together, so a fax and a mobile that the party lacks go in
    // as empty texts.
    EXPECT_EQ(person.phones, (std::vector<BookItem>{{kABWork, "01 02"}, {kABWorkFax, ""}, {kABMobile, ""}}));
    EXPECT_EQ(person.mails, (std::vector<BookItem>{{kABWork, "paul@acme.fr"}}));
    EXPECT_EQ(person.addresses[0].at(kABCity), "Lyon");
    EXPECT_EQ(Bytes(companyID), "1");
    EXPECT_EQ(Bytes(personID), "2");
    // The link is recorded with the company first and the person second.
    EXPECT_EQ(book.links, (std::vector<std::pair<CPAddressBookRef, CPAddressBookRef>>{{1, 2}}));

    // Outside a linking book a party makes one entry at most. Where either kind is allowed, a
    // party with both names becomes a person. A book of an unknown kind gets nothing.
    const struct {
        CPAddressBookCode bookKind;
        std::vector<CPAddressBookCode> made;
    } kinds[] = {
        {kABPersonOrCompany, {kABPerson}},
        {kABPerson, {kABPerson}},
        {kABCompany, {kABCompany}},
        {CPAddressBookWord("othr"), {}},
    };
    for (const auto& k : kinds) {
        MemoryAddressBook other;
        other.kind = k.bookKind;
        unsigned char person2[256] = {0}, company2[256] = {0};
        // The expected answer comes from the table: true when an entry was to be made, false when
        // the list is empty.
        EXPECT_EQ(ORVProAddTiersToAddressBook(tiers, other, person2, company2), !k.made.empty());
        std::vector<CPAddressBookCode> made;
        for (const BookContact& contact : other.contacts)
            made.push_back(contact.kind);
        EXPECT_EQ(made, k.made) << std::hex << k.bookKind;
        // With a single entry there is nothing to link.
        EXPECT_TRUE(other.links.empty());
    }
}

TEST_F(TiersAddressBookTest, AFailedAddLeavesTheEntryMadeBeforeAndAPartyOfNoKindAddsNothing)
{
    // With neither a name nor a company the party is of no kind, and the add stops before it
    // touches the book.
    UserTiers none;
    EXPECT_FALSE(ORVProAddTiersToAddressBook(none, book, personID, companyID));
    EXPECT_TRUE(book.contacts.empty());

    book.flushesLeft = 1;  // the company entry is stored, the person's is not
    // The company is stored first and its id is already in the caller's buffer when storing the
    // person fails. The call does not take the company entry back, and it makes no link, since a
    // link needs both entries.
    EXPECT_FALSE(ORVProAddTiersToAddressBook(Party("Durand", "Acme"), book, personID, companyID));
    ASSERT_EQ(book.contacts.size(), 1u);
    EXPECT_EQ(Bytes(companyID), "1") << "kept, so that the next modify finds it";
    EXPECT_EQ(Bytes(personID), "");
    EXPECT_TRUE(book.links.empty());

    // This fails earlier than the case above: the book refuses to make the entry at all, where
    // before it was the storing that failed.
    book.refuseEntries = true;
    // The text "old" with its length, 3, in front. After a failed add the id must be empty, or the
    // caller would go on pointing at an entry unrelated to this party.
    unsigned char id[256] = {3, 'o', 'l', 'd'};
    EXPECT_FALSE(ORVProAddPersonToAddressBook(Party("Durand", ""), book, id));
    EXPECT_EQ(Bytes(id), "");
}

TEST_F(TiersAddressBookTest, InABookOfEitherKindTheEntryFollowsThePartyFromPersonToCompany)
{
    // Here a party has a single entry, which is either a person or a company, so a change of the
    // party has to change the entry's kind.
    book.kind = kABPersonOrCompany;
    UserTiers tiers = Party("Durand", "");
    Set(tiers.prenom, "Paul");
    Set(tiers.genre, "M.");
    ASSERT_TRUE(ORVProAddTiersToAddressBook(tiers, book, personID, companyID));
    ASSERT_EQ(Bytes(personID), "1");

    UserTiers company = Party("", "Acme");
    Set(company.siren, "123456789");
    Set(company.facturation.ville, "Lyon");
    // The call finds the entry through the person id, "1", turns it into a company and moves the
    // id to the other buffer. The entry keeps its number, so the book still holds one contact.
    ASSERT_TRUE(ORVProModifyTiersInAddressBook(company, book, personID, companyID));
    EXPECT_EQ(Bytes(personID), "");
    EXPECT_EQ(Bytes(companyID), "1");
    ASSERT_EQ(book.contacts.size(), 1u);
    const BookContact& entry = book.contacts[0];
    EXPECT_EQ(entry.kind, kABCompany);
    EXPECT_EQ(Property(entry, kABCompanyName), "Acme");
    EXPECT_EQ(Property(entry, kABSIREN), "123456789");
    for (CPAddressBookCode emptied : {kABGenre, kABFirstName, kABLastName})
        EXPECT_EQ(Property(entry, emptied), "") << std::hex << emptied;
    EXPECT_EQ(entry.addresses.at(0).at(kABCity), "Lyon") << "its first address rewritten";
    EXPECT_EQ(entry.addresses.size(), 1u);

    // And back to a person.
    ASSERT_TRUE(ORVProModifyTiersInAddressBook(tiers, book, personID, companyID));
    // The same move in the other direction: the id returns to the person buffer and the company
    // buffer is emptied.
    EXPECT_EQ(Bytes(personID), "1");
    EXPECT_EQ(Bytes(companyID), "");
    EXPECT_EQ(book.contacts[0].kind, kABPerson);
    EXPECT_EQ(Property(book.contacts[0], kABFirstName), "Paul");
}

TEST_F(TiersAddressBookTest, ModifyingInALinkingBookMakesTheMissingEntryAndLinksIt)
{
    // The entry starts with a last name, which a company should not carry, and with no address.
    // Modifying it corrects both.
    book.Add({kABCompany, {{kABCompanyName, "Acme"}, {kABLastName, "Old"}}, {}});
    // Only the company id is known. The empty person id tells the call that the person's entry is
    // still to be made.
    CPStrCopy(PStr("1"), companyID);
    UserTiers tiers = Party("Durand", "Acme");
    ASSERT_TRUE(ORVProModifyTiersInAddressBook(tiers, book, personID, companyID));
    ASSERT_EQ(book.contacts.size(), 2u);
    EXPECT_EQ(Property(book.contacts[0], kABLastName), "");
    EXPECT_EQ(book.contacts[0].addressTypes, std::vector<CPAddressBookCode>{kABOffice})
        << "an entry without address gets an office one";
    EXPECT_EQ(book.contacts[1].kind, kABPerson);
    EXPECT_EQ(Bytes(personID), "2");
    // The new person is linked to the company that was already there, in the same order as when
    // both are made together.
    EXPECT_EQ(book.links, (std::vector<std::pair<CPAddressBookRef, CPAddressBookRef>>{{1, 2}}));

    // An entry that is gone is not made again, and nothing runs in a book
    // of companies for a party without a company entry.
    CPStrCopy(PStr("9"), companyID);
    // The person id still holds "2", an entry that exists, yet the call fails because the company
    // id names none. A non-empty id is taken as an entry that must be found, and only an empty one
    // lets an entry be made.
    EXPECT_FALSE(ORVProModifyTiersInAddressBook(tiers, book, personID, companyID));
    MemoryAddressBook companies;
    companies.kind = kABCompany;
    unsigned char none[256] = {0}, none2[256] = {0};
    // Both ids are empty, but a book of companies does not make the missing entry here as a
    // linking book does, so the call answers false and the book stays empty.
    EXPECT_FALSE(ORVProModifyTiersInAddressBook(tiers, companies, none, none2));
    EXPECT_TRUE(companies.contacts.empty());
}

TEST_F(TiersAddressBookTest, AnEventCarriesBothIdsOrBecomesACommentOfTheCompanyThenThePerson)
{
    const CPDate date = CPGetDate(12, 3, 2026);
    unsigned char day[256];
    // The expected text comes from the program's own date function, so the test does not depend on
    // how a date is laid out.
    const std::string dateText = Utf8(CPDateToStr(date, day));
    // A book that keeps events receives one record with the date, type, note, amount and both ids,
    // and the amount becomes text: -600.0 gives "-600,00".
    book.keepsEvents = true;
    ASSERT_TRUE(ORVProAddEventToTiersInAddressBook(book, PStr("Annuaire"), PStr("Durand"), PStr("2"), PStr("1"), date,
                                                   PStr("Facture"), PStr("F-12"), -600.0));
    ASSERT_EQ(book.events.size(), 1u);
    EXPECT_EQ(book.events[0],
              (MemoryAddressBook::Properties{{kABEventDate, dateText},
                                             {kABEventType, "Facture"},
                                             {kABEventNote, "F-12"},
                                             {kABEventAmount, "-600,00"},
                                             {kABEventCompany, "1"},
                                             {kABEventPerson, "2"}}));

    MemoryAddressBook plain;
    // The company must be entry 1 and the person entry 2, to match the ids passed below.
    plain.Add({kABCompany, {{kABCompanyName, "Acme"}}, {}});
    plain.Add({kABPerson, {{kABLastName, "Durand"}}, {}});
    plain.contacts[1].comment = "ancien";
    ASSERT_TRUE(ORVProAddEventToTiersInAddressBook(plain, PStr("Annuaire"), PStr("Durand"), PStr("2"), PStr("1"),
                                                   date, PStr("Facture"), PStr("F-12"), -600.0));
    // In a comment only the date and the note appear. The type and the amount are dropped.
    EXPECT_EQ(plain.contacts[0].comment, dateText + " - F-12");
    EXPECT_EQ(plain.contacts[1].comment, dateText + " - F-12\nancien") << "before what was there";

    // The company comes first: when its entry is gone the person is left alone.
    EXPECT_FALSE(ORVProAddEventToTiersInAddressBook(plain, PStr("Annuaire"), PStr("Durand"), PStr("2"), PStr("9"),
                                                    date, PStr("Facture"), PStr("F-13"), 10.0));
    // The person's entry exists and could have been written, but the failed company ended the call
    // first. Its comment is still the one from the call before.
    EXPECT_EQ(plain.contacts[1].comment, dateText + " - F-12\nancien");
    // With neither id there is no entry to write to, and the call answers false.
    EXPECT_FALSE(ORVProAddEventToTiersInAddressBook(plain, PStr("Annuaire"), PStr("Durand"), PStr(""), PStr(""), date,
                                                    PStr("Facture"), PStr("F-14"), 10.0));
}

// A group whose file gives its directories' passwords a keyring key.
class KeyedTestGroup : public BusinessTestGroup {
public:
    // Builds the key from the prefix it is given, so keys made for different prefixes stay apart.
    // The answer true says that the group has a key.
    bool GetFileSecretKey(const char* prefix, unsigned char* key) const override
    {
        SetPascal(key, 256, std::string(prefix) + ":groupe");
        return true;
    }
};

// A directory's book is opened with the password the keyring holds for
// that directory of the current group: the contacts server gets it with
// the party's first entry.
TEST_F(TiersAddressBookTest, ADirectorysBookLogsInWithThePasswordFiledForItInTheGroup)
{
    KeyedTestGroup keyed;
    ORVExternLink soap;
    soap.type = kExternLinkSOAPService;
    Set(soap.param1, "https://annuaire.example.fr");
    Set(soap.param2, "JD");
    BusinessTestGroup::Add(keyed.externLinks, 130, "Annuaire", soap);
    // The keyring in memory must be in place before the password is stored below, so that the
    // test's password does not go to the user's real keyring. The one replaced is kept and put
    // back at the end.
    std::unique_ptr<Keyring> previousKeyring = InstallKeyring(MakeMemoryKeyring());
    unsigned char key[256];
    // The key is made for directory 130 of this group. The service must arrive at the same key by
    // itself to find the password.
    ASSERT_TRUE(ORVDirectorySecretKey(keyed, 130, key));
    ASSERT_TRUE(soap.StorePassword(key, PStr("s3cret")));
    ORVUserInterface* previousGroup = gUserPrefs;
    // The service is not given a group as an argument, so the test's group has to be made the
    // current one through this global.
    gUserPrefs = &keyed;
    // The clock is fixed at 900 because the prepared answer below carries 900 as its ping.
    SetTickCountSourceForTesting([] { return std::uint32_t(900); });
    FakeReachability::Scope reachability(true);
    RecordingSOAPTransport transport;
    RecordingSOAPTransport::Scope installed(&transport);
    // Only this one answer is prepared. The calls after it get none, which is why the add ends in
    // false although the login was sent.
    transport.replies.push_back(RecordingSOAPTransport::Answer("<AB_Answer><ping>900</ping></AB_Answer>"));

    UserTiers durand = Party("Durand", "");
    EXPECT_FALSE(ORVProTheTiersAddressBookService().AddTiers(durand, soap, PStr("Annuaire"), personID, companyID))
        << "the server answers nothing more";
    bool sent = false;
    // Every call is searched, so the test does not depend on which of them carries the password.
    for (const auto& call : transport.calls)
        sent = sent || call.Value("query").find("s3cret") != std::string::npos;
    EXPECT_TRUE(sent) << transport.calls.size() << " calls";
    EXPECT_EQ(Messages(), std::vector<std::string>{"Le tiers n'a pu être ajouté dans Annuaire."});

    // What was replaced is put back before the local group and keyring go out of scope, so the
    // global does not keep pointing at a group that no longer exists.
    SetTickCountSourceForTesting(nullptr);
    gUserPrefs = previousGroup;
    InstallKeyring(std::move(previousKeyring));
}

// The directory "Carnet d'adresses" (kind 1) over a vCard folder of the
// test's own, through the service the program installs.
class MachineAddressBookTest : public TiersAddressBookTest {
protected:
    // The preferences are replaced first, because the folder's path is written to them: done the
    // other way round, the path would land in the user's own preferences.
    void SetUp() override
    {
        TiersAddressBookTest::SetUp();
        mPreviousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
        // The test's name is part of the folder's name, so that two tests do not share a folder.
        folder = std::filesystem::temp_directory_path() /
                 ("orv-tiers-book-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Cards left by an earlier run that was interrupted would otherwise count as entries of
        // this book.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        PStr key(kContactsFolderKey);
        ASSERT_TRUE(CPPreferences(key).WritePathPreference(key, folder));
        link.type = kExternLinkMachine;
        BusinessTestGroup::Add(group.externLinks, 128, "Carnet d'adresses", link);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        InstallPreferencesDomain(std::move(mPreviousDomain));
        TiersAddressBookTest::TearDown();
    }

    // All the files' bytes one after the other. A directory is listed in no fixed order, so the
    // callers only search this text and never compare it whole.
    std::string Cards() const
    {
        std::string all;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(file.path(), std::ios::binary);
            all += std::string(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }

    std::filesystem::path folder;
    ORVExternLink link;
    PStr name{"Carnet d'adresses"};
    ORVProAddressBookService& service = ORVProTheTiersAddressBookService();

private:
    std::unique_ptr<PreferencesDomain> mPreviousDomain;
};

TEST_F(MachineAddressBookTest, APartyGoesIntoTheVCardFolderAndComesBack)
{
    UserTiers tiers = Party("Dur\xC3\xA9", "Acme");  // "Duré"
    Set(tiers.prenom, "L\xC3\xA9on");
    Set(tiers.telephone, "01 02 03 04 05");
    Set(tiers.email, "leon@acme.fr");
    Set(tiers.web, "https://acme.fr");
    Set(tiers.facturation.adresse1, "1 rue Neuve");
    Set(tiers.facturation.cp, "69001");
    Set(tiers.facturation.ville, "Lyon");
    Set(tiers.facturation.pays, "France");
    // The party has a name and a company, but this book holds either kind, so one person entry is
    // made and the company id stays empty.
    ASSERT_TRUE(service.AddTiers(tiers, link, name, personID, companyID)) << ::testing::PrintToString(Messages());
    EXPECT_NE(Bytes(personID), "") << "a person entry: the book holds either";
    EXPECT_EQ(Bytes(companyID), "");
    // The card holds the accented name as UTF-8, which is what this search compares.
    EXPECT_NE(Cards().find("Dur\xC3\xA9"), std::string::npos);

    UserTiers back;
    ASSERT_TRUE(service.GetTiers(link, name, personID, companyID, &back));
    // The company's name comes back in the billing address although only a person entry was
    // written, so the card carries it as well.
    for (const auto& [field, want] : std::vector<std::pair<const unsigned char*, std::string>>{
             {back.nom, "Dur\xC3\xA9"},
             {back.prenom, "L\xC3\xA9on"},
             {back.facturation.societe, "Acme"},
             {back.telephone, "01 02 03 04 05"},
             {back.email, "leon@acme.fr"},
             {back.web, "https://acme.fr"},
             {back.facturation.adresse1, "1 rue Neuve"},
             {back.facturation.cp, "69001"},
             {back.facturation.ville, "Lyon"},
             {back.facturation.pays, "France"},
         })
        EXPECT_EQ(Utf8(field), want);

    // The change goes through the ids that the add returned, and the result is read into a new
    // record so that nothing from the first read can hide a failure.
    Set(tiers.facturation.ville, "Paris");
    ASSERT_TRUE(service.ModifyTiers(tiers, link, name, personID, companyID));
    UserTiers again;
    ASSERT_TRUE(service.GetTiers(link, name, personID, companyID, &again));
    EXPECT_EQ(Utf8(again.facturation.ville), "Paris");

    // The vCard book keeps no events: the note goes into the card.
    ASSERT_TRUE(ORVProAddEventToTiersInAddressBook(link, name, PStr("Acme"), personID, companyID,
                                                   CPGetDate(12, 3, 2026), PStr("Facture"), PStr("F-12"), 600.0));
    // The search begins after the date, so the check does not depend on the date's form.
    EXPECT_NE(Cards().find(" - F-12"), std::string::npos);
    // Google Test evaluates the message only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(MachineAddressBookTest, ACardsTextsComeInMacRomanCutToTheirFields)
{
    // Two bytes in UTF-8. The character is replaced by "?" on reading, and so counts as one
    // character of the field.
    std::string longName = "\xC5\x81";  // "Ł", which Mac Roman lacks
    for (int i = 0; i < 40; ++i)
        longName += "\xC3\xA9";  // "é"
    // The stream is a temporary, closed at the end of this statement, so the card is complete on
    // disk before the service reads the folder. The UID is what the test then passes as the person
    // id.
    std::ofstream(folder / "long.vcf", std::ios::binary)
        << "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:u-long\r\nN:" << longName << ";Jean;;;\r\nEND:VCARD\r\n";
    UserTiers read;
    ASSERT_TRUE(service.GetTiers(link, name, PStr("u-long"), PStr(""), &read));
    // The field holds 31 characters: the "?" and 30 of the 40 accented letters. Those 30 take 60
    // bytes here, and the substring starts at 2 to skip the bytes of the first letter.
    EXPECT_EQ(Utf8(read.nom), "?" + longName.substr(2, 2 * 30)) << "31 characters";
    EXPECT_EQ(Utf8(read.facturation.nom), Utf8(read.nom));
}

TEST_F(MachineAddressBookTest, WhatCannotBeWrittenIsToldWithTheDirectorysName)
{
    // A party of no kind, as in the tests in memory, but called through the service, which adds a
    // message to the false answer.
    UserTiers none;
    EXPECT_FALSE(service.AddTiers(none, link, name, personID, companyID));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(service.ModifyTiers(none, link, name, personID, companyID));
    EXPECT_FALSE(ORVProAddEventToTiersInAddressBook(link, name, PStr("Acme"), PStr("absent"), PStr(""),
                                                    CPGetDate(12, 3, 2026), PStr("Facture"), PStr("F-12"), 1.0));
    UserTiers read;
    // Four calls have failed by now and only three messages are expected, since a read that finds
    // nothing is silent.
    EXPECT_FALSE(service.GetTiers(link, name, personID, companyID, &read)) << "get says nothing";
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Le tiers n'a pu être ajouté dans Carnet d'adresses.",
                                                    "Le tiers n'a pu être modifié dans Carnet d'adresses.",
                                                    "L'événement n'a pu être ajouté au tiers dans Carnet d'adresses."}));

    // A folder that is gone: the link says it cannot open the book, and
    // nothing more is said.
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(service.AddTiers(none, link, name, personID, companyID));
    // The three messages from before and one new one. The book fails to open before the party is
    // considered, so the usual message about adding is not shown on top of it.
    ASSERT_EQ(Messages().size(), 4u);
    EXPECT_EQ(Messages().back(), "Impossible d'ouvrir Carnet d'adresses !");
}

}  // namespace
