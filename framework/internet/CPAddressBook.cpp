/*
 * Gives the address book classes their default behaviour: nearly every operation does nothing and
 * answers false or 0, leaving its output arguments untouched. The working parts are built on top
 * of those operations. SetPhoneNumber and SetMailAddress go through setDetail, which searches,
 * replaces or adds by way of the entry's numbered functions, so a subclass that overrides these
 * gets the setters with them. Default labels come from two fixed tables, and text ids are made
 * from the numeric references.
 */
#include "framework/internet/CPAddressBook.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"

namespace {

using Entry = CPAddressBookEntry;

// The numbered operations of one kind of contact detail (phone numbers or
// mail addresses), reached through the entry's virtual functions.
struct NumberedDetails {
    long (Entry::*count)();
    // Takes a position from 1, then receives the type, the label and the value, in that order; the
    // two setters below take them in the same order.
    bool (Entry::*getNth)(long, CPAddressBookCode*, unsigned char*, unsigned char*);
    bool (Entry::*setNth)(long, CPAddressBookCode, const unsigned char*, const unsigned char*);
    bool (Entry::*add)(CPAddressBookCode, const unsigned char*, const unsigned char*);
    unsigned char* (Entry::*typeToLabel)(CPAddressBookCode, unsigned char*);
};

// A pointer to a virtual member still dispatches on the object's real class, so naming the base
// functions here reaches a subclass's overrides.
constexpr NumberedDetails kPhones{&Entry::GetNbOfPhoneNumbers, &Entry::GetNthPhoneNumber, &Entry::SetNthPhoneNumber,
                                  &Entry::AddPhoneNumber, &Entry::PhoneNumberTypeToLabel};
constexpr NumberedDetails kMails{&Entry::GetNbOfMailAddresses, &Entry::GetNthMailAddress, &Entry::SetNthMailAddress,
                                 &Entry::AddMailAddress, &Entry::MailAddressTypeToLabel};

// The first detail of `type` (and of `label`, compared without case and
// accents, when one is given) is replaced; without one, the detail is added.
bool setDetail(Entry& entry, const NumberedDetails& details, CPAddressBookCode type, const unsigned char* label,
               const unsigned char* value)
{
    // The count is read once, which is enough because the loop returns as soon as it has changed a
    // detail. With the default count of 0 the loop is skipped and the answer is that of the add
    // function.
    const long count = (entry.*details.count)();
    for (long position = 1; position <= count; ++position) {
        CPAddressBookCode itsType = 0;
        unsigned char itsLabel[256] = {0};
        unsigned char itsValue[256] = {0};
        // A detail that cannot be read is passed over, not treated as the end of the list. The
        // read comes first in the test because itsType means something only after it succeeds.
        if (!(entry.*details.getNth)(position, &itsType, itsLabel, itsValue) || itsType != type)
            continue;
        // Without a label the type alone decides, and the detail keeps the label it had: a work
        // number labelled "Bureau" gets the new number and stays "Bureau".
        if (!label)
            return (entry.*details.setNth)(position, type, itsLabel, value);
        // The caller's spelling replaces the stored one, so "portable" takes over from "Portable".
        // Another label of the same type does not match: with work numbers "A" and "B", setting
        // "B" changes the second and setting "C" adds a third.
        if (CPStrEqual(itsLabel, label, false, false))
            return (entry.*details.setNth)(position, type, label, value);
    }
    // Declared outside the test because label may point into it until the add call below.
    unsigned char defaultLabel[256] = {0};
    if (!label)
        label = (entry.*details.typeToLabel)(type, defaultLabel);
    return (entry.*details.add)(type, label, value);
}

struct DefaultLabel {
    CPAddressBookCode type;
    const char* label;  // UTF-8
};

// Types are looked up by value, so the order of the rows does not matter. A type without a row
// gets an empty label, and setDetail still adds the detail with it.
constexpr DefaultLabel kPhoneLabels[] = {
    {kABHome, "Tél personel"},    {kABWork, "Tél travail"},    {kABMobile, "Portable"},
    {kABHomeFax, "Fax personel"}, {kABWorkFax, "Fax travail"},
};

constexpr DefaultLabel kMailLabels[] = {
    {kABHome, "Email personnel"},
    {kABWork, "Email travail"},
};

// N is deduced from the array, which lets one function serve tables of different lengths. The
// buffer is written in both outcomes, so the caller never sees its old content.
template <std::size_t N>
unsigned char* labelOf(const DefaultLabel (&labels)[N], CPAddressBookCode type, unsigned char* out)
{
    for (const DefaultLabel& entry : labels) {
        if (entry.type == type)
            return CPUtf8ToPString(entry.label, out);
    }
    return CPStrClear(out);
}

}  // namespace

// CPAddressBook

CPAddressBook::~CPAddressBook() = default;

bool CPAddressBook::Open(const unsigned char*, const unsigned char*)
{
    return false;
}

void CPAddressBook::Close() {}

long CPAddressBook::GetNbOfEntries(CPAddressBookCode)
{
    return 0;
}

// On false neither the reference nor the entry is written, so callers must test the answer before
// using them.
bool CPAddressBook::GetNthEntry(CPAddressBookCode, long, CPAddressBookRef*, std::unique_ptr<CPAddressBookEntry>*)
{
    return false;
}

// Turns the text made by GetID back into a reference: "1234" gives 1234. True says only that the
// text was converted, not that the book holds such an entry. The result is written without a test,
// so ref must not be null.
bool CPAddressBook::GetEntryRef(const unsigned char* id, CPAddressBookRef* ref)
{
    *ref = CPStringToLong(id);
    return true;
}

bool CPAddressBook::GetEntry(CPAddressBookRef, std::unique_ptr<CPAddressBookEntry>*)
{
    return false;
}

bool CPAddressBook::AddEntry(CPAddressBookCode, std::unique_ptr<CPAddressBookEntry>*)
{
    return false;
}

bool CPAddressBook::RemoveEntry(CPAddressBookRef)
{
    return false;
}

bool CPAddressBook::GetAllEntries(CPAddressBookCode, std::unique_ptr<CPAddressBookSelection>*, long)
{
    return false;
}

bool CPAddressBook::FindEntries(CPAddressBookCode, CPAddressBookCode, CPAddressBookCode, const unsigned char*,
                                std::unique_ptr<CPAddressBookSelection>*, long)
{
    return false;
}

bool CPAddressBook::AddEvent(std::unique_ptr<CPAddressBookEvent>*)
{
    return false;
}

bool CPAddressBook::LinkEntries(CPAddressBookRef, CPAddressBookRef)
{
    return false;
}

bool CPAddressBook::EntriesLinked(CPAddressBookRef, CPAddressBookRef)
{
    return false;
}

bool CPAddressBook::GetLinkedEntries(CPAddressBookRef, std::unique_ptr<CPAddressBookSelection>*)
{
    return false;
}

bool CPAddressBook::SelectEntry(CPAddressBookCode, CPAddressBookRef*)
{
    return false;
}

// CPAddressBookSelection

CPAddressBookSelection::~CPAddressBookSelection() = default;

// An empty selection by default: a loop from 1 to this count does not run.
long CPAddressBookSelection::GetNbOfEntries()
{
    return 0;
}

bool CPAddressBookSelection::GetNthEntry(long, CPAddressBookRef*, std::unique_ptr<CPAddressBookEntry>*)
{
    return false;
}

// CPAddressBookEntry

CPAddressBookEntry::~CPAddressBookEntry() = default;

unsigned char* CPAddressBookEntry::GetID(unsigned char* id)
{
    // The id is the reference written as a number, cut to 32 signed bits; a reference must fit in
    // them to survive the trip through GetEntryRef. The default reference gives the id "0".
    return CPLongToString(static_cast<std::int32_t>(GetRef()), id);
}

CPAddressBookRef CPAddressBookEntry::GetRef()
{
    return 0;
}

CPAddressBookCode CPAddressBookEntry::GetKind()
{
    return 0;
}

void CPAddressBookEntry::SetKind(CPAddressBookCode) {}

bool CPAddressBookEntry::GetProperty(CPAddressBookCode, unsigned char*)
{
    return false;
}

bool CPAddressBookEntry::SetProperty(CPAddressBookCode, const unsigned char*)
{
    return false;
}

bool CPAddressBookEntry::Flush()
{
    return false;
}

long CPAddressBookEntry::GetNbOfAddresses()
{
    return 0;
}

bool CPAddressBookEntry::GetNthAddress(long, std::unique_ptr<CPAddressBookAddress>*)
{
    return false;
}

bool CPAddressBookEntry::GetAddressByType(CPAddressBookCode, std::unique_ptr<CPAddressBookAddress>*)
{
    return false;
}

bool CPAddressBookEntry::GetAddressByName(const unsigned char*, std::unique_ptr<CPAddressBookAddress>*)
{
    return false;
}

bool CPAddressBookEntry::AddAddress(CPAddressBookCode, std::unique_ptr<CPAddressBookAddress>*)
{
    return false;
}

bool CPAddressBookEntry::RemoveAddress(long)
{
    return false;
}

long CPAddressBookEntry::GetNbOfPhoneNumbers()
{
    return 0;
}

// An override that answers true must fill in the type and the label, since setDetail compares both
// to choose the number to replace.
bool CPAddressBookEntry::GetNthPhoneNumber(long, CPAddressBookCode*, unsigned char*, unsigned char*)
{
    return false;
}

bool CPAddressBookEntry::SetNthPhoneNumber(long, CPAddressBookCode, const unsigned char*, const unsigned char*)
{
    return false;
}

bool CPAddressBookEntry::SetPhoneNumber(CPAddressBookCode type, const unsigned char* label, const unsigned char* number)
{
    return setDetail(*this, kPhones, type, label, number);
}

// Changes the first number of that type whatever its label; when there is none, the new number is
// added under the type's default label.
bool CPAddressBookEntry::SetPhoneNumber(CPAddressBookCode type, const unsigned char* number)
{
    return setDetail(*this, kPhones, type, nullptr, number);
}

bool CPAddressBookEntry::AddPhoneNumber(CPAddressBookCode, const unsigned char*, const unsigned char*)
{
    return false;
}

bool CPAddressBookEntry::RemovePhoneNumber(long)
{
    return false;
}

unsigned char* CPAddressBookEntry::PhoneNumberTypeToLabel(CPAddressBookCode type, unsigned char* label)
{
    return labelOf(kPhoneLabels, type, label);
}

// The mail functions mirror the phone ones: the count, read, replace and add operations must be
// overridden together for SetMailAddress to work on stored details.
long CPAddressBookEntry::GetNbOfMailAddresses()
{
    return 0;
}

bool CPAddressBookEntry::GetNthMailAddress(long, CPAddressBookCode*, unsigned char*, unsigned char*)
{
    return false;
}

bool CPAddressBookEntry::SetNthMailAddress(long, CPAddressBookCode, const unsigned char*, const unsigned char*)
{
    return false;
}

bool CPAddressBookEntry::SetMailAddress(CPAddressBookCode type, const unsigned char* label,
                                        const unsigned char* address)
{
    return setDetail(*this, kMails, type, label, address);
}

bool CPAddressBookEntry::SetMailAddress(CPAddressBookCode type, const unsigned char* address)
{
    return setDetail(*this, kMails, type, nullptr, address);
}

bool CPAddressBookEntry::AddMailAddress(CPAddressBookCode, const unsigned char*, const unsigned char*)
{
    return false;
}

bool CPAddressBookEntry::RemoveMailAddress(long)
{
    return false;
}

// Only home and work have a mail label; kABMobile, which has a phone label, gives an empty one
// here.
unsigned char* CPAddressBookEntry::MailAddressTypeToLabel(CPAddressBookCode type, unsigned char* label)
{
    return labelOf(kMailLabels, type, label);
}

bool CPAddressBookEntry::ClearComment()
{
    return false;
}

bool CPAddressBookEntry::SetComment(const unsigned char*)
{
    return false;
}

bool CPAddressBookEntry::AddComment(const unsigned char*, bool)
{
    return false;
}

// CPAddressBookAddress

CPAddressBookAddress::~CPAddressBookAddress() = default;

bool CPAddressBookAddress::GetProperty(CPAddressBookCode, unsigned char*)
{
    return false;
}

bool CPAddressBookAddress::SetProperty(CPAddressBookCode, const unsigned char*)
{
    return false;
}

bool CPAddressBookAddress::Flush()
{
    return false;
}

// CPAddressBookEvent

CPAddressBookEvent::~CPAddressBookEvent() = default;

unsigned char* CPAddressBookEvent::GetID(unsigned char* id)
{
    // Made in the same way as an entry's id, so the text alone does not tell an event from an
    // entry.
    return CPLongToString(static_cast<std::int32_t>(GetRef()), id);
}

CPAddressBookRef CPAddressBookEvent::GetRef()
{
    return 0;
}

bool CPAddressBookEvent::GetProperty(CPAddressBookCode, unsigned char*)
{
    return false;
}

bool CPAddressBookEvent::SetProperty(CPAddressBookCode, const unsigned char*)
{
    return false;
}

bool CPAddressBookEvent::Flush()
{
    return false;
}
