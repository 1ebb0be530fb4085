#include "framework/internet/CPAddressBook.h"
#include "framework/internet/CPReachability.h"

#include "framework/core/CPBridge.h"
#include "tests/system/ReachabilityTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Text(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

struct PText {
    explicit PText(const char* utf8) { CPUtf8ToPString(utf8, bytes); }
    operator const unsigned char*() const { return bytes; }
    unsigned char bytes[256];
};

class NoBook : public CPAddressBook {
public:
    CPAddressBookType GetType() override { return 0; }
    CPAddressBookCode GetKind() override { return 0; }
    bool IsAvailable() override { return true; }
};

// An entry that keeps its phone numbers and mail addresses in memory and
// implements only the numbered operations: the setters by type come from
// the base.
class MemoryEntry : public CPAddressBookEntry {
public:
    struct Detail {
        CPAddressBookCode type;
        std::string label;
        std::string value;
    };
    std::vector<Detail> phones, mails;

    using CPAddressBookEntry::CPAddressBookEntry;

    long GetNbOfPhoneNumbers() override { return long(phones.size()); }
    bool GetNthPhoneNumber(long n, CPAddressBookCode* type, unsigned char* label, unsigned char* value) override
    {
        return getNth(phones, n, type, label, value);
    }
    bool SetNthPhoneNumber(long n, CPAddressBookCode type, const unsigned char* label,
                           const unsigned char* value) override
    {
        phones.at(n - 1) = {type, Text(label), Text(value)};
        return true;
    }
    bool AddPhoneNumber(CPAddressBookCode type, const unsigned char* label, const unsigned char* value) override
    {
        phones.push_back({type, Text(label), Text(value)});
        return true;
    }
    long GetNbOfMailAddresses() override { return long(mails.size()); }
    bool GetNthMailAddress(long n, CPAddressBookCode* type, unsigned char* label, unsigned char* value) override
    {
        return getNth(mails, n, type, label, value);
    }
    bool SetNthMailAddress(long n, CPAddressBookCode type, const unsigned char* label,
                           const unsigned char* value) override
    {
        mails.at(n - 1) = {type, Text(label), Text(value)};
        return true;
    }
    bool AddMailAddress(CPAddressBookCode type, const unsigned char* label, const unsigned char* value) override
    {
        mails.push_back({type, Text(label), Text(value)});
        return true;
    }

private:
    static bool getNth(const std::vector<Detail>& details, long n, CPAddressBookCode* type, unsigned char* label,
                       unsigned char* value)
    {
        if (n < 1 || n > long(details.size()))
            return false;
        *type = details[n - 1].type;
        CPUtf8ToPString(details[n - 1].label, label);
        CPUtf8ToPString(details[n - 1].value, value);
        return true;
    }
};

bool operator==(const MemoryEntry::Detail& a, const MemoryEntry::Detail& b)
{
    return a.type == b.type && a.label == b.label && a.value == b.value;
}

TEST(AddressBook, CodesSpellTheirWordInMemory)
{
    const struct {
        CPAddressBookCode code;
        std::uint32_t value;
    } cases[] = {
        {kABPerson, 0x73726570},           {kABCompany, 0x706D6F63},         {kABHome, 0x656D6F68},
        {kABPersonAndCompany, 0x6F632670}, {kABPersonOrCompany, 0x63726F70}, {kABAll, 0x206C6C61},
        {kABBeginsWith, 0x69676562},       {kABWebAddress, 0x20626577},      {kABZip, 0x2070697A},
        {kABOtherMail, 0x6D68746F},        {kABEventAmount, 0x616E6966},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, c.value) << std::hex << c.value;
    EXPECT_EQ(kCPSOAPAddressBookType, std::uint32_t('SOAP'));
    EXPECT_EQ(kCPMacAddressBookType, std::uint32_t('MACX'));
}

TEST(AddressBook, DefaultLabelsOfPhoneAndMailTypes)
{
    NoBook book;
    MemoryEntry entry(book);
    const struct {
        CPAddressBookCode type;
        const char* phone;
        const char* mail;
    } cases[] = {
        {kABHome, "Tél personel", "Email personnel"},
        {kABWork, "Tél travail", "Email travail"},
        {kABMobile, "Portable", ""},
        {kABHomeFax, "Fax personel", ""},
        {kABWorkFax, "Fax travail", ""},
        {kABOffice, "", ""},
        {kABOtherPhone, "", ""},
        {kABOtherFax, "", ""},
        {kABOtherMail, "", ""},
        {0, "", ""},
    };
    for (const auto& c : cases) {
        unsigned char label[256];
        EXPECT_EQ(Text(entry.PhoneNumberTypeToLabel(c.type, label)), c.phone);
        EXPECT_EQ(Text(entry.MailAddressTypeToLabel(c.type, label)), c.mail);
    }
}

TEST(AddressBook, SettingANumberByTypeAndLabel)
{
    NoBook book;
    const std::vector<MemoryEntry::Detail> stored = {
        {kABHome, "Maison", "01"},
        {kABWork, "Bureau Été", "02"},
        {kABWork, "Standard", "03"},
    };
    const struct {
        const char* what;
        CPAddressBookCode type;
        const char* label;
        std::vector<MemoryEntry::Detail> expected;
    } cases[] = {
        {"a label differing in case and accents replaces",
         kABWork,
         "BUREAU ete",
         {{kABHome, "Maison", "01"}, {kABWork, "BUREAU ete", "99"}, {kABWork, "Standard", "03"}}},
        {"the label of a later number of the type replaces that one",
         kABWork,
         "standard",
         {{kABHome, "Maison", "01"}, {kABWork, "Bureau Été", "02"}, {kABWork, "standard", "99"}}},
        {"another label appends",
         kABWork,
         "Accueil",
         {{kABHome, "Maison", "01"},
          {kABWork, "Bureau Été", "02"},
          {kABWork, "Standard", "03"},
          {kABWork, "Accueil", "99"}}},
        {"the label of another type appends",
         kABMobile,
         "Maison",
         {{kABHome, "Maison", "01"},
          {kABWork, "Bureau Été", "02"},
          {kABWork, "Standard", "03"},
          {kABMobile, "Maison", "99"}}},
    };
    for (const auto& c : cases) {
        MemoryEntry phones(book), mails(book);
        phones.phones = stored;
        mails.mails = stored;
        EXPECT_TRUE(phones.SetPhoneNumber(c.type, PText(c.label), PText("99"))) << c.what;
        EXPECT_EQ(phones.phones, c.expected) << c.what;
        EXPECT_TRUE(mails.SetMailAddress(c.type, PText(c.label), PText("99"))) << c.what;
        EXPECT_EQ(mails.mails, c.expected) << c.what;
    }
}

TEST(AddressBook, SettingANumberByTypeAlone)
{
    NoBook book;
    MemoryEntry entry(book);
    entry.phones = {{kABWork, "Ligne 1", "01"}, {kABWork, "Ligne 2", "02"}};

    // Only the first number of the type is replaced, and it keeps its label.
    EXPECT_TRUE(entry.SetPhoneNumber(kABWork, PText("11")));
    EXPECT_TRUE(entry.SetPhoneNumber(kABMobile, PText("06")));
    EXPECT_TRUE(entry.SetPhoneNumber(kABMobile, PText("07")));
    EXPECT_TRUE(entry.SetPhoneNumber(kABOtherPhone, PText("09")));
    const std::vector<MemoryEntry::Detail> expected = {
        {kABWork, "Ligne 1", "11"},
        {kABWork, "Ligne 2", "02"},
        {kABMobile, "Portable", "07"},
        {kABOtherPhone, "", "09"},
    };
    EXPECT_EQ(entry.phones, expected);

    EXPECT_TRUE(entry.SetMailAddress(kABWork, PText("a@b.fr")));
    EXPECT_EQ(entry.mails, (std::vector<MemoryEntry::Detail>{{kABWork, "Email travail", "a@b.fr"}}));
}

TEST(AddressBook, TheBaseClassesRefuseWhatTheyCannotDo)
{
    NoBook book;
    CPAddressBookEntry entry(book);
    CPAddressBookEvent event(book);
    CPAddressBookSelection selection(book);
    CPAddressBookAddress address(book, entry);
    std::unique_ptr<CPAddressBookEvent> newEvent;
    std::unique_ptr<CPAddressBookSelection> found;
    std::unique_ptr<CPAddressBookEntry> newEntry;
    unsigned char text[256] = {0};

    EXPECT_FALSE(book.Open(nullptr, nullptr));
    EXPECT_EQ(book.GetNbOfEntries(kABAll), 0);
    EXPECT_FALSE(book.AddEvent(&newEvent));
    EXPECT_FALSE(book.LinkEntries(1, 2));
    EXPECT_FALSE(book.EntriesLinked(1, 2));
    EXPECT_FALSE(book.GetLinkedEntries(1, &found));
    EXPECT_FALSE(book.SelectEntry(kABPersonsAndCompanies, nullptr));
    EXPECT_FALSE(book.FindEntries(kABAll, kABCity, kABEqual, PText("Paris"), &found, 0));
    EXPECT_FALSE(book.AddEntry(kABPerson, &newEntry));
    EXPECT_EQ(newEvent, nullptr);
    EXPECT_EQ(found, nullptr);

    // Without its numbered operations, an entry cannot add a number.
    EXPECT_FALSE(entry.SetPhoneNumber(kABWork, PText("01")));
    EXPECT_FALSE(entry.SetMailAddress(kABWork, PText("Travail"), PText("a@b.fr")));
    EXPECT_FALSE(entry.GetProperty(kABLastName, text));
    EXPECT_FALSE(entry.AddComment(PText("Note"), true));
    EXPECT_FALSE(address.SetProperty(kABCity, PText("Paris")));
    EXPECT_FALSE(selection.GetNthEntry(1, nullptr, nullptr));
    EXPECT_EQ(selection.GetNbOfEntries(), 0);
    EXPECT_FALSE(event.Flush());
}

TEST(AddressBook, IdentifiersAreDecimalReferences)
{
    NoBook book;
    CPAddressBookRef ref = 0;
    EXPECT_TRUE(book.GetEntryRef(PText("123"), &ref));
    EXPECT_EQ(ref, 123);
    EXPECT_TRUE(book.GetEntryRef(PText("-7"), &ref));
    EXPECT_EQ(ref, -7);

    CPAddressBookEntry entry(book);
    CPAddressBookEvent event(book);
    unsigned char id[256];
    EXPECT_EQ(Text(entry.GetID(id)), "0");
    EXPECT_EQ(Text(event.GetID(id)), "0");
}

TEST(Reachability, AHostIsAskedOfThePlatformByName)
{
    FakeReachability::Scope reachability(true);
    EXPECT_TRUE(CPHostCanBeReached(PText("café.example")));
    EXPECT_EQ(reachability.asked, std::vector<std::string>{"café.example"});
}

}  // namespace
