#include "framework/internet/soap/CPSOAPAddressBookEntry.h"

#include <cstring>
#include <span>
#include <string_view>

#include "framework/core/CPStringUtils.h"
#include "framework/internet/soap/CPSOAPAddressBook.h"
#include "framework/internet/soap/CPSOAPXMLHelpers.h"
#include "framework/languages/CPXML.h"

namespace {

using namespace CPSOAPXML;

struct NameRow {
    CPAddressBookCode code;
    const char* name;
    bool readBack;  // read from the reply's elements, and known by name
};

constexpr NameRow kEntryProperties[] = {
    {kABFirstName, "firstname", true}, {kABLastName, "name", true},        {kABCompanyName, "company", true},
    {kABGenre, "kind", true},          {kABWebAddress, "web", true},       {kABVATNumber, "nii", true},
    {kABSIREN, "siren", true},         {kABSIRET, "siret", true},          {kABEstablishment, "etablissement", true},
    {kABTradeRegister, "rcs", true},   {kABCompanyID, "company_id", true}, {kABZip, "zipcode", false},
    {kABCity, "city", false},
};

constexpr NameRow kEntryKinds[] = {{kABPerson, "person", true}, {kABCompany, "company", true}};

constexpr NameRow kPhoneTypes[] = {
    {kABHome, "home", true},       {kABWork, "work", true},         {kABOffice, "office", true},
    {kABMobile, "mobile", true},   {kABOtherPhone, "other", true},  {kABHomeFax, "homeFax", true},
    {kABWorkFax, "workFax", true}, {kABOtherFax, "otherFax", true},
};

constexpr NameRow kMailTypes[] = {{kABHome, "home", true}, {kABWork, "work", true}, {kABOtherMail, "office", true}};

constexpr NameRow kAddressTypes[] = {{kABHome, "home", true}, {kABWork, "work", true}, {kABOffice, "office", true}};

constexpr NameRow kAddressProperties[] = {
    {kABStreet, "street1", true},  {kABStreet2, "street2", true},   {kABStreet3, "street3", true},
    {kABZip, "zipcode", true},     {kABCity, "city", true},         {kABState, "state", true},
    {kABCountry, "country", true}, {kABAddressType, "type", false},
};

constexpr NameRow kEventProperties[] = {
    {kABEventDate, "date", true},     {kABEventType, "type", false},      {kABEventNote, "comment", true},
    {kABEventAmount, "amount", true}, {kABEventCompany, "company", true}, {kABEventPerson, "person", true},
};

const NameRow* rowOf(std::span<const NameRow> rows, CPAddressBookCode code)
{
    if (code == 0)
        return nullptr;
    for (const NameRow& row : rows)
        if (row.code == code)
            return &row;
    return nullptr;
}

unsigned char* nameOf(std::span<const NameRow> rows, CPAddressBookCode code, unsigned char* name)
{
    const NameRow* row = rowOf(rows, code);
    if (!row)
        return CPStrClear(name);
    return CPStrCopy(PName(row->name).text, name);
}

// `exact`: case and accents count. `knownOnly`: the rows not read back
// have no name-to-code form.
CPAddressBookCode codeOf(std::span<const NameRow> rows, const unsigned char* name, bool exact, bool knownOnly)
{
    if (!name)
        return 0;
    for (const NameRow& row : rows)
        if ((row.readBack || !knownOnly) && CPStrEqual(PName(row.name).text, name, exact, exact))
            return row.code;
    return 0;
}

CPAddressBookRef refOf(CPXMLDocument* document)
{
    if (!document)
        return 0;
    const std::unique_ptr<CPXMLNode> entry = Child(*document, "entry");
    unsigned char id[256];
    if (!entry || !Attribute(*entry, "id", id))
        return 0;
    return CPStringToLong(id);
}

// The property's element under the element, when the table reads it back.
bool readProperty(CPXMLNode* element, std::span<const NameRow> rows, CPAddressBookCode property, unsigned char* value)
{
    const NameRow* row = rowOf(rows, property);
    if (!element || !row || !row->readBack)
        return false;
    const std::unique_ptr<CPXMLNode> child = Child(*element, row->name);
    return child && child->GetValue(value);
}

bool pendingChange(CPSOAPAddressBookChanges& changes, CPAddressBookCode property, unsigned char* value)
{
    const CPSOAPAddressBookChange key(property, nullptr);
    unsigned int index = 0;
    if (!changes.Search(key, nullptr, &CPSOAPAddressBookChange::sSearchOnProperty, &index))
        return false;
    CPSOAPAddressBookChange change;
    changes.GetArrayItem(index, &change);
    CPStrCopy(change.text, value);
    return true;
}

bool recordChange(CPSOAPAddressBookChanges& changes, std::span<const NameRow> rows, CPAddressBookCode property,
                  const unsigned char* value)
{
    if (!rowOf(rows, property))
        return false;
    const CPSOAPAddressBookChange change(property, value);
    unsigned int index = 0;
    if (changes.Search(change, nullptr, &CPSOAPAddressBookChange::sSearchOnProperty, &index))
        changes.SetArrayItem(index, change);
    else
        changes.AddItem(change);
    return true;
}

template <class Record>
bool inRange(const CPArray_T<Record>& list, long position)
{
    return position >= 1 && position <= static_cast<long>(list.GetNumItems());
}

template <class Record>
bool getNth(const CPArray_T<Record>& list, long position, CPAddressBookCode* type, unsigned char* label,
            unsigned char* value)
{
    if (!inRange(list, position))
        return false;
    Record record;
    list.GetArrayItem(static_cast<unsigned int>(position), &record);
    if (type)
        *type = record.type;
    if (label)
        CPStrCopy(record.label, label);
    if (value)
        CPStrCopy(record.value, value);
    return true;
}

template <class Record>
bool setNth(CPArray_T<Record>& list, long position, const Record& record)
{
    if (!inRange(list, position))
        return false;
    list.SetArrayItem(static_cast<unsigned int>(position), record);
    return true;
}

template <class Record>
bool removeNth(CPArray_T<Record>& list, long position)
{
    if (!inRange(list, position))
        return false;
    list.DeleteItem(static_cast<unsigned int>(position));
    return true;
}

// Phones and mail addresses of an "entry" element: those without their
// value element are left out.
template <class Record>
void loadList(CPXMLNode* entry, const char* element, const char* valueElement,
              CPAddressBookCode (*typeOf)(const unsigned char*), CPArray_T<Record>& list)
{
    list.Clear();
    if (!entry)
        return;
    const long count = entry->CountNodes(PName(element).text);
    for (long position = 1; position <= count; ++position) {
        const std::unique_ptr<CPXMLNode> item = NthChild(*entry, element, position);
        if (!item)
            continue;
        Record record;
        unsigned char text[256];
        if (Attribute(*item, "kind", text))
            record.type = typeOf(text);
        Attribute(*item, "name", record.label);
        const std::unique_ptr<CPXMLNode> value = Child(*item, valueElement);
        if (value && value->GetValue(record.value))
            list.AddItem(record);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Records

CPSOAPAddressBookChange::CPSOAPAddressBookChange() : property(0), text{0} {}

CPSOAPAddressBookChange::CPSOAPAddressBookChange(CPAddressBookCode code, const unsigned char* value)
    : property(code), text{0}
{
    CopyOrClear(value, text);
}

bool CPSOAPAddressBookChange::sSearchOnProperty(const CPSOAPAddressBookChange& key, const CPSOAPAddressBookChange& item,
                                                unsigned int, void*)
{
    return key.property == item.property;
}

CPSOAPAddressBookPhone::CPSOAPAddressBookPhone() : type(0), label{0}, value{0} {}

CPSOAPAddressBookPhone::CPSOAPAddressBookPhone(CPAddressBookCode kind, const unsigned char* name,
                                               const unsigned char* number)
    : type(kind), label{0}, value{0}
{
    CopyOrClear(name, label);
    CopyOrClear(number, value);
}

bool CPSOAPAddressBookPhone::sSearchOnType(const CPSOAPAddressBookPhone& key, const CPSOAPAddressBookPhone& item,
                                           unsigned int, void*)
{
    return key.type == item.type;
}

CPSOAPAddressBookEmail::CPSOAPAddressBookEmail() : type(0), label{0}, value{0} {}

CPSOAPAddressBookEmail::CPSOAPAddressBookEmail(CPAddressBookCode kind, const unsigned char* name,
                                               const unsigned char* address)
    : type(kind), label{0}, value{0}
{
    CopyOrClear(name, label);
    CopyOrClear(address, value);
}

bool CPSOAPAddressBookEmail::sSearchOnType(const CPSOAPAddressBookEmail& key, const CPSOAPAddressBookEmail& item,
                                           unsigned int, void*)
{
    return key.type == item.type;
}

// ---------------------------------------------------------------------------
// Selection

CPSOAPAddressBookSelection::CPSOAPAddressBookSelection(CPSOAPAddressBook& book, std::unique_ptr<CPXMLDocument> document)
    : CPAddressBookSelection(book), mDocument(std::move(document))
{
}

CPSOAPAddressBookSelection::~CPSOAPAddressBookSelection() = default;

long CPSOAPAddressBookSelection::GetNbOfEntries()
{
    if (!mDocument)
        return 0;
    const std::unique_ptr<CPXMLNode> entries = Child(*mDocument, "entries");
    return entries ? entries->CountNodes(PName("entry").text) : 0;
}

bool CPSOAPAddressBookSelection::GetNthEntry(long position, CPAddressBookRef* ref,
                                             std::unique_ptr<CPAddressBookEntry>* entry)
{
    if (!mDocument)
        return false;
    const std::unique_ptr<CPXMLNode> entries = Child(*mDocument, "entries");
    if (!entries || entries->GetType() != kCPXMLElementNode)
        return false;
    const std::unique_ptr<CPXMLNode> found = NthChild(*entries, "entry", position);
    if (!found || found->GetType() != kCPXMLElementNode)
        return false;
    unsigned char id[256];
    if (!Attribute(*found, "id", id))
        return false;
    if (ref)
        *ref = CPStringToLong(id);
    if (entry) {
        std::unique_ptr<CPXMLDocument> document = CopyOf(*found);
        if (!document)
            return false;
        *entry = std::make_unique<CPSOAPAddressBookEntry>(static_cast<CPSOAPAddressBook&>(mBook), std::move(document));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Entry

CPSOAPAddressBookEntry::CPSOAPAddressBookEntry(CPSOAPAddressBook& book, CPAddressBookCode kind)
    : CPAddressBookEntry(book), mKind(kind)
{
}

CPSOAPAddressBookEntry::CPSOAPAddressBookEntry(CPSOAPAddressBook& book, std::unique_ptr<CPXMLDocument> document)
    : CPAddressBookEntry(book), mDocument(std::move(document)), mKind(0)
{
    GetKind();
    LoadPhones();
    LoadEmails();
}

CPSOAPAddressBookEntry::~CPSOAPAddressBookEntry() = default;

unsigned char* CPSOAPAddressBookEntry::sProperty(CPAddressBookCode code, unsigned char* name)
{
    return nameOf(kEntryProperties, code, name);
}

CPAddressBookCode CPSOAPAddressBookEntry::sProperty(const unsigned char* name)
{
    return codeOf(kEntryProperties, name, true, true);
}

unsigned char* CPSOAPAddressBookEntry::sKind(CPAddressBookCode code, unsigned char* name)
{
    return nameOf(kEntryKinds, code, name);
}

CPAddressBookCode CPSOAPAddressBookEntry::sKind(const unsigned char* name)
{
    return codeOf(kEntryKinds, name, true, true);
}

unsigned char* CPSOAPAddressBookEntry::sPhoneType(CPAddressBookCode code, unsigned char* name)
{
    return nameOf(kPhoneTypes, code, name);
}

CPAddressBookCode CPSOAPAddressBookEntry::sPhoneType(const unsigned char* name)
{
    return codeOf(kPhoneTypes, name, false, true);
}

unsigned char* CPSOAPAddressBookEntry::sMailType(CPAddressBookCode code, unsigned char* name)
{
    return nameOf(kMailTypes, code, name);
}

CPAddressBookCode CPSOAPAddressBookEntry::sMailType(const unsigned char* name)
{
    return codeOf(kMailTypes, name, false, true);
}

CPSOAPAddressBook& CPSOAPAddressBookEntry::Book()
{
    return static_cast<CPSOAPAddressBook&>(mBook);
}

std::unique_ptr<CPXMLNode> CPSOAPAddressBookEntry::EntryElement() const
{
    return mDocument ? Child(*mDocument, "entry") : nullptr;
}

CPAddressBookRef CPSOAPAddressBookEntry::GetRef()
{
    return refOf(mDocument.get());
}

CPAddressBookCode CPSOAPAddressBookEntry::GetKind()
{
    const std::unique_ptr<CPXMLNode> entry = EntryElement();
    unsigned char kind[256];
    if (entry && Attribute(*entry, "kind", kind))
        mKind = sKind(kind);
    return mKind;
}

bool CPSOAPAddressBookEntry::GetProperty(CPAddressBookCode property, unsigned char* value)
{
    if (pendingChange(mChanges, property, value))
        return true;
    return readProperty(EntryElement().get(), kEntryProperties, property, value);
}

bool CPSOAPAddressBookEntry::SetProperty(CPAddressBookCode property, const unsigned char* value)
{
    return recordChange(mChanges, kEntryProperties, property, value);
}

bool CPSOAPAddressBookEntry::Flush()
{
    if (!mDocument)
        return Book().FlushNewEntry(*this);
    return Book().FlushEntry(GetRef(), *this);
}

long CPSOAPAddressBookEntry::GetNbOfAddresses()
{
    const std::unique_ptr<CPXMLNode> entry = EntryElement();
    return entry ? entry->CountNodes(PName("address").text) : 0;
}

bool CPSOAPAddressBookEntry::GetNthAddress(long position, std::unique_ptr<CPAddressBookAddress>* address)
{
    const std::unique_ptr<CPXMLNode> entry = EntryElement();
    const std::unique_ptr<CPXMLNode> found = entry ? NthChild(*entry, "address", position) : nullptr;
    std::unique_ptr<CPXMLDocument> document = found ? CopyOf(*found) : nullptr;
    if (!document)
        return false;
    *address = std::make_unique<CPSOAPAddressBookAddress>(Book(), *this, std::move(document));
    return true;
}

// The first "address" element that has an attribute named exactly
// `attribute` whose text is `text`, case and accents ignored.
bool CPSOAPAddressBookEntry::FindAddress(const unsigned char* attribute, const unsigned char* text,
                                         std::unique_ptr<CPAddressBookAddress>* address)
{
    const std::unique_ptr<CPXMLNode> entry = EntryElement();
    if (!entry)
        return false;
    const long count = entry->CountNodes(PName("address").text);
    for (long position = 1; position <= count; ++position) {
        const std::unique_ptr<CPXMLNode> element = NthChild(*entry, "address", position);
        if (!element)
            continue;
        for (long index = 1; index <= element->GetNbOfAttributes(); ++index) {
            unsigned char name[256], value[256];
            if (!element->GetNthAttribute(index, name, value) || !CPStrEqual(name, attribute, true, true) ||
                !CPStrEqual(value, text, false, false))
                continue;
            std::unique_ptr<CPXMLDocument> document = CopyOf(*element);
            if (!document)
                return false;
            *address = std::make_unique<CPSOAPAddressBookAddress>(Book(), *this, std::move(document));
            return true;
        }
    }
    return false;
}

bool CPSOAPAddressBookEntry::GetAddressByType(CPAddressBookCode type, std::unique_ptr<CPAddressBookAddress>* address)
{
    unsigned char name[256];
    return FindAddress(PName("type").text, CPSOAPAddressBookAddress::sAddressType(type, name), address);
}

bool CPSOAPAddressBookEntry::GetAddressByName(const unsigned char* name, std::unique_ptr<CPAddressBookAddress>* address)
{
    unsigned char wanted[256];
    CopyOrClear(name, wanted);
    return FindAddress(PName("name").text, wanted, address);
}

bool CPSOAPAddressBookEntry::AddAddress(CPAddressBookCode type, std::unique_ptr<CPAddressBookAddress>* address)
{
    *address = std::make_unique<CPSOAPAddressBookAddress>(Book(), *this, type);
    return true;
}

bool CPSOAPAddressBookEntry::RemoveAddress(long)
{
    return false;
}

long CPSOAPAddressBookEntry::GetNbOfPhoneNumbers()
{
    return static_cast<long>(mPhones.GetNumItems());
}

bool CPSOAPAddressBookEntry::GetNthPhoneNumber(long position, CPAddressBookCode* type, unsigned char* label,
                                               unsigned char* number)
{
    return getNth(mPhones, position, type, label, number);
}

bool CPSOAPAddressBookEntry::SetNthPhoneNumber(long position, CPAddressBookCode type, const unsigned char* label,
                                               const unsigned char* number)
{
    return setNth(mPhones, position, CPSOAPAddressBookPhone(type, label, number));
}

bool CPSOAPAddressBookEntry::AddPhoneNumber(CPAddressBookCode type, const unsigned char* label,
                                            const unsigned char* number)
{
    mPhones.AddItem(CPSOAPAddressBookPhone(type, label, number));
    return true;
}

bool CPSOAPAddressBookEntry::RemovePhoneNumber(long position)
{
    return removeNth(mPhones, position);
}

long CPSOAPAddressBookEntry::GetNbOfMailAddresses()
{
    return static_cast<long>(mEmails.GetNumItems());
}

bool CPSOAPAddressBookEntry::GetNthMailAddress(long position, CPAddressBookCode* type, unsigned char* label,
                                               unsigned char* address)
{
    return getNth(mEmails, position, type, label, address);
}

bool CPSOAPAddressBookEntry::SetNthMailAddress(long position, CPAddressBookCode type, const unsigned char* label,
                                               const unsigned char* address)
{
    return setNth(mEmails, position, CPSOAPAddressBookEmail(type, label, address));
}

bool CPSOAPAddressBookEntry::AddMailAddress(CPAddressBookCode type, const unsigned char* label,
                                            const unsigned char* address)
{
    mEmails.AddItem(CPSOAPAddressBookEmail(type, label, address));
    return true;
}

bool CPSOAPAddressBookEntry::RemoveMailAddress(long position)
{
    return removeNth(mEmails, position);
}

bool CPSOAPAddressBookEntry::SetDocument(std::unique_ptr<CPXMLDocument> document)
{
    mDocument = std::move(document);
    return true;
}

void CPSOAPAddressBookEntry::LoadPhones()
{
    loadList(EntryElement().get(), "phone", "number", &sPhoneType, mPhones);
}

void CPSOAPAddressBookEntry::LoadEmails()
{
    loadList(EntryElement().get(), "email", "address", &sMailType, mEmails);
}

// ---------------------------------------------------------------------------
// Address

CPSOAPAddressBookAddress::CPSOAPAddressBookAddress(CPSOAPAddressBook& book, CPSOAPAddressBookEntry& entry,
                                                   CPAddressBookCode type)
    : CPAddressBookAddress(book, entry), mSOAPBook(book), mSOAPEntry(entry), mType(type)
{
}

CPSOAPAddressBookAddress::CPSOAPAddressBookAddress(CPSOAPAddressBook& book, CPSOAPAddressBookEntry& entry,
                                                   std::unique_ptr<CPXMLDocument> document)
    : CPAddressBookAddress(book, entry), mSOAPBook(book), mSOAPEntry(entry), mDocument(std::move(document)), mType(0)
{
    GetType();
}

CPSOAPAddressBookAddress::~CPSOAPAddressBookAddress() = default;

unsigned char* CPSOAPAddressBookAddress::sAddressType(CPAddressBookCode code, unsigned char* name)
{
    return nameOf(kAddressTypes, code, name);
}

CPAddressBookCode CPSOAPAddressBookAddress::sAddressType(const unsigned char* name)
{
    return codeOf(kAddressTypes, name, true, true);
}

unsigned char* CPSOAPAddressBookAddress::sProperty(CPAddressBookCode code, unsigned char* name)
{
    return nameOf(kAddressProperties, code, name);
}

CPAddressBookCode CPSOAPAddressBookAddress::sProperty(const unsigned char* name)
{
    return codeOf(kAddressProperties, name, true, false);
}

std::unique_ptr<CPXMLNode> CPSOAPAddressBookAddress::AddressElement() const
{
    return mDocument ? Child(*mDocument, "address") : nullptr;
}

bool CPSOAPAddressBookAddress::GetProperty(CPAddressBookCode property, unsigned char* value)
{
    return readProperty(AddressElement().get(), kAddressProperties, property, value);
}

bool CPSOAPAddressBookAddress::SetProperty(CPAddressBookCode property, const unsigned char* value)
{
    return recordChange(mChanges, kAddressProperties, property, value);
}

bool CPSOAPAddressBookAddress::Flush()
{
    return mSOAPBook.FlushAddress(mSOAPEntry.GetRef(), mSOAPEntry, *this,
                                  mDocument ? kCPSOAPAddressBookSet : kCPSOAPAddressBookAdd);
}

CPAddressBookCode CPSOAPAddressBookAddress::GetType()
{
    const std::unique_ptr<CPXMLNode> address = AddressElement();
    unsigned char type[256];
    if (address && Attribute(*address, "type", type))
        mType = sAddressType(type);
    return mType;
}

unsigned char* CPSOAPAddressBookAddress::GetType(unsigned char* name)
{
    return sAddressType(GetType(), name);
}

unsigned char* CPSOAPAddressBookAddress::GetName(unsigned char* name)
{
    const std::unique_ptr<CPXMLNode> address = AddressElement();
    if (!address || !Attribute(*address, "name", name))
        CPStrClear(name);
    return name;
}

bool CPSOAPAddressBookAddress::SetDocument(std::unique_ptr<CPXMLDocument> document)
{
    mDocument = std::move(document);
    return true;
}

// ---------------------------------------------------------------------------
// Event

CPSOAPAddressBookEvent::CPSOAPAddressBookEvent(CPSOAPAddressBook& book) : CPAddressBookEvent(book), mSOAPBook(book) {}

CPSOAPAddressBookEvent::CPSOAPAddressBookEvent(CPSOAPAddressBook& book, std::unique_ptr<CPXMLDocument> document)
    : CPAddressBookEvent(book), mSOAPBook(book), mDocument(std::move(document))
{
}

CPSOAPAddressBookEvent::~CPSOAPAddressBookEvent() = default;

unsigned char* CPSOAPAddressBookEvent::sProperty(CPAddressBookCode code, unsigned char* name)
{
    return nameOf(kEventProperties, code, name);
}

CPAddressBookCode CPSOAPAddressBookEvent::sProperty(const unsigned char* name)
{
    return codeOf(kEventProperties, name, true, false);
}

CPAddressBookRef CPSOAPAddressBookEvent::GetRef()
{
    return refOf(mDocument.get());
}

bool CPSOAPAddressBookEvent::GetProperty(CPAddressBookCode property, unsigned char* value)
{
    if (pendingChange(mChanges, property, value))
        return true;
    if (!mDocument)
        return false;
    return readProperty(Child(*mDocument, "entry").get(), kEventProperties, property, value);
}

bool CPSOAPAddressBookEvent::SetProperty(CPAddressBookCode property, const unsigned char* value)
{
    return recordChange(mChanges, kEventProperties, property, value);
}

bool CPSOAPAddressBookEvent::Flush()
{
    return mSOAPBook.FlushEvent(GetRef(), *this, mDocument ? kCPSOAPAddressBookSet : kCPSOAPAddressBookAdd);
}

bool CPSOAPAddressBookEvent::SetDocument(std::unique_ptr<CPXMLDocument> document)
{
    mDocument = std::move(document);
    return true;
}
