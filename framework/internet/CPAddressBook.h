#pragma once
// An address book kept outside the documents: a directory of persons and
// companies with their postal addresses, phone numbers, mail addresses,
// comments and dated events. Each kind of book derives from these classes;
// the base versions answer false, 0 or an empty text.
//
// Texts are length-prefixed Mac Roman; an out-text buffer holds 256 bytes.
// Objects handed out through an out-parameter are new and owned by the
// caller; they keep a plain reference to their book, which must outlive
// them. Changes live in an object until its Flush.
//
// A kind of book that overrides one form of SetPhoneNumber or
// SetMailAddress brings the other into scope with a using-declaration.

#include <cstdint>
#include <memory>

// Kinds, properties, comparisons and types: four characters with the first
// one in the least significant byte, so that the bytes in memory spell the
// word on a little-endian machine ("pers" is 0x73726570). 0 means no code.
using CPAddressBookCode = std::uint32_t;

constexpr CPAddressBookCode CPAddressBookWord(const char (&word)[5])
{
    return CPAddressBookCode(static_cast<unsigned char>(word[0])) |
           CPAddressBookCode(static_cast<unsigned char>(word[1])) << 8 |
           CPAddressBookCode(static_cast<unsigned char>(word[2])) << 16 |
           CPAddressBookCode(static_cast<unsigned char>(word[3])) << 24;
}

// Book types are ordinary four-character codes, first character high.
using CPAddressBookType = std::uint32_t;
inline constexpr CPAddressBookType kCPSOAPAddressBookType = 0x534F4150;  // 'SOAP'
inline constexpr CPAddressBookType kCPMacAddressBookType = 0x4D414358;   // 'MACX'

// Book kinds, entry kinds and query kinds.
inline constexpr CPAddressBookCode kABPerson = CPAddressBookWord("pers");
inline constexpr CPAddressBookCode kABCompany = CPAddressBookWord("comp");
inline constexpr CPAddressBookCode kABPersonOrCompany = CPAddressBookWord("porc");   // one entry, either
inline constexpr CPAddressBookCode kABPersonAndCompany = CPAddressBookWord("p&co");  // separate, linkable
inline constexpr CPAddressBookCode kABPersonsAndCompanies = CPAddressBookWord("peco");
inline constexpr CPAddressBookCode kABAll = CPAddressBookWord("all ");

// Comparisons of FindEntries.
inline constexpr CPAddressBookCode kABEqual = CPAddressBookWord("equa");
inline constexpr CPAddressBookCode kABBeginsWith = CPAddressBookWord("begi");
inline constexpr CPAddressBookCode kABContains = CPAddressBookWord("cont");
inline constexpr CPAddressBookCode kABEndsWith = CPAddressBookWord("ends");

// Entry properties ("zip " and "city" search over the entry's addresses).
inline constexpr CPAddressBookCode kABFirstName = CPAddressBookWord("fnam");
inline constexpr CPAddressBookCode kABLastName = CPAddressBookWord("lnam");
inline constexpr CPAddressBookCode kABCompanyName = CPAddressBookWord("comp");
inline constexpr CPAddressBookCode kABGenre = CPAddressBookWord("genr");  // form of address
inline constexpr CPAddressBookCode kABWebAddress = CPAddressBookWord("web ");
inline constexpr CPAddressBookCode kABVATNumber = CPAddressBookWord("nii ");
inline constexpr CPAddressBookCode kABSIREN = CPAddressBookWord("sire");
inline constexpr CPAddressBookCode kABSIRET = CPAddressBookWord("sirt");
inline constexpr CPAddressBookCode kABEstablishment = CPAddressBookWord("etab");
inline constexpr CPAddressBookCode kABTradeRegister = CPAddressBookWord("rcs ");
inline constexpr CPAddressBookCode kABCompanyID = CPAddressBookWord("coid");  // of a person's company

// Address properties.
inline constexpr CPAddressBookCode kABStreet = CPAddressBookWord("stre");
inline constexpr CPAddressBookCode kABStreet2 = CPAddressBookWord("stx1");
inline constexpr CPAddressBookCode kABStreet3 = CPAddressBookWord("stx2");
inline constexpr CPAddressBookCode kABZip = CPAddressBookWord("zip ");
inline constexpr CPAddressBookCode kABCity = CPAddressBookWord("city");
inline constexpr CPAddressBookCode kABState = CPAddressBookWord("stat");
inline constexpr CPAddressBookCode kABCountry = CPAddressBookWord("coun");
inline constexpr CPAddressBookCode kABAddressType = CPAddressBookWord("type");

// Address, phone and mail types.
inline constexpr CPAddressBookCode kABHome = CPAddressBookWord("home");
inline constexpr CPAddressBookCode kABWork = CPAddressBookWord("work");
inline constexpr CPAddressBookCode kABOffice = CPAddressBookWord("offi");
inline constexpr CPAddressBookCode kABMobile = CPAddressBookWord("mobi");
inline constexpr CPAddressBookCode kABHomeFax = CPAddressBookWord("faxh");
inline constexpr CPAddressBookCode kABWorkFax = CPAddressBookWord("faxw");
inline constexpr CPAddressBookCode kABOtherPhone = CPAddressBookWord("othp");
inline constexpr CPAddressBookCode kABOtherFax = CPAddressBookWord("othf");
inline constexpr CPAddressBookCode kABOtherMail = CPAddressBookWord("othm");

// Event properties ("comp" and "pers" hold the ids of the entries).
inline constexpr CPAddressBookCode kABEventDate = CPAddressBookWord("date");
inline constexpr CPAddressBookCode kABEventType = CPAddressBookWord("type");
inline constexpr CPAddressBookCode kABEventNote = CPAddressBookWord("note");
inline constexpr CPAddressBookCode kABEventAmount = CPAddressBookWord("fina");  // two decimals
inline constexpr CPAddressBookCode kABEventCompany = CPAddressBookWord("comp");
inline constexpr CPAddressBookCode kABEventPerson = CPAddressBookWord("pers");

class CPAddressBookEntry;
class CPAddressBookSelection;
class CPAddressBookEvent;

// References of entries and events; their id is the same number as text.
using CPAddressBookRef = long;

class CPAddressBook {
public:
    virtual ~CPAddressBook();
    virtual CPAddressBookType GetType() = 0;
    virtual CPAddressBookCode GetKind() = 0;
    // The book can be used now (its server answers).
    virtual bool IsAvailable() = 0;
    // Either credential may be null; true when the book is open.
    virtual bool Open(const unsigned char* user, const unsigned char* password);
    virtual void Close();
    virtual long GetNbOfEntries(CPAddressBookCode kind);
    // `entry` may be null when only the reference is wanted.
    virtual bool GetNthEntry(CPAddressBookCode kind, long position, CPAddressBookRef* ref,
                             std::unique_ptr<CPAddressBookEntry>* entry);
    // Base: the identifier read as a decimal number; always true.
    virtual bool GetEntryRef(const unsigned char* id, CPAddressBookRef* ref);
    virtual bool GetEntry(CPAddressBookRef ref, std::unique_ptr<CPAddressBookEntry>* entry);
    // A new entry of that kind, stored by its Flush.
    virtual bool AddEntry(CPAddressBookCode kind, std::unique_ptr<CPAddressBookEntry>* entry);
    virtual bool RemoveEntry(CPAddressBookRef ref);
    // At most `limit` entries of each kind; 0 for no limit.
    virtual bool GetAllEntries(CPAddressBookCode kind, std::unique_ptr<CPAddressBookSelection>* selection, long limit);
    virtual bool FindEntries(CPAddressBookCode kind, CPAddressBookCode property, CPAddressBookCode comparison,
                             const unsigned char* value, std::unique_ptr<CPAddressBookSelection>* selection,
                             long limit);
    // A new event, stored by its Flush; false when the book keeps no events.
    virtual bool AddEvent(std::unique_ptr<CPAddressBookEvent>* event);
    // Callers pass the company first, then the person.
    virtual bool LinkEntries(CPAddressBookRef ref1, CPAddressBookRef ref2);
    virtual bool EntriesLinked(CPAddressBookRef ref1, CPAddressBookRef ref2);
    virtual bool GetLinkedEntries(CPAddressBookRef ref, std::unique_ptr<CPAddressBookSelection>* selection);
    // The book's own chooser; false when it has none.
    virtual bool SelectEntry(CPAddressBookCode kind, CPAddressBookRef* ref);
};

class CPAddressBookSelection {
public:
    explicit CPAddressBookSelection(CPAddressBook& book) : mBook(book) {}
    virtual ~CPAddressBookSelection();
    virtual long GetNbOfEntries();
    virtual bool GetNthEntry(long position, CPAddressBookRef* ref, std::unique_ptr<CPAddressBookEntry>* entry);

protected:
    CPAddressBook& mBook;
};

class CPAddressBookAddress;

class CPAddressBookEntry {
public:
    explicit CPAddressBookEntry(CPAddressBook& book) : mBook(book) {}
    virtual ~CPAddressBookEntry();
    // Base: GetRef as decimal text.
    virtual unsigned char* GetID(unsigned char* id);
    virtual CPAddressBookRef GetRef();
    virtual CPAddressBookCode GetKind();
    virtual void SetKind(CPAddressBookCode kind);
    // False when the property is not set or not supported.
    virtual bool GetProperty(CPAddressBookCode property, unsigned char* value);
    virtual bool SetProperty(CPAddressBookCode property, const unsigned char* value);
    virtual bool Flush();

    virtual long GetNbOfAddresses();
    virtual bool GetNthAddress(long position, std::unique_ptr<CPAddressBookAddress>* address);
    virtual bool GetAddressByType(CPAddressBookCode type, std::unique_ptr<CPAddressBookAddress>* address);
    virtual bool GetAddressByName(const unsigned char* name, std::unique_ptr<CPAddressBookAddress>* address);
    // A new address of that type, stored by its Flush.
    virtual bool AddAddress(CPAddressBookCode type, std::unique_ptr<CPAddressBookAddress>* address);
    virtual bool RemoveAddress(long position);

    virtual long GetNbOfPhoneNumbers();
    virtual bool GetNthPhoneNumber(long position, CPAddressBookCode* type, unsigned char* label, unsigned char* number);
    virtual bool SetNthPhoneNumber(long position, CPAddressBookCode type, const unsigned char* label,
                                   const unsigned char* number);
    // Replaces the first number of that type whose label is the given one
    // (case and accents ignored), or adds one.
    virtual bool SetPhoneNumber(CPAddressBookCode type, const unsigned char* label, const unsigned char* number);
    // Replaces the first number of that type, keeping its label, or adds one
    // with the type's default label.
    virtual bool SetPhoneNumber(CPAddressBookCode type, const unsigned char* number);
    virtual bool AddPhoneNumber(CPAddressBookCode type, const unsigned char* label, const unsigned char* number);
    virtual bool RemovePhoneNumber(long position);
    // The default label of a phone type; empty for a type without one.
    virtual unsigned char* PhoneNumberTypeToLabel(CPAddressBookCode type, unsigned char* label);

    virtual long GetNbOfMailAddresses();
    virtual bool GetNthMailAddress(long position, CPAddressBookCode* type, unsigned char* label,
                                   unsigned char* address);
    virtual bool SetNthMailAddress(long position, CPAddressBookCode type, const unsigned char* label,
                                   const unsigned char* address);
    virtual bool SetMailAddress(CPAddressBookCode type, const unsigned char* label, const unsigned char* address);
    virtual bool SetMailAddress(CPAddressBookCode type, const unsigned char* address);
    virtual bool AddMailAddress(CPAddressBookCode type, const unsigned char* label, const unsigned char* address);
    virtual bool RemoveMailAddress(long position);
    virtual unsigned char* MailAddressTypeToLabel(CPAddressBookCode type, unsigned char* label);

    virtual bool ClearComment();
    virtual bool SetComment(const unsigned char* text);
    // One line before the comment (`atStart`) or after it, with a line break
    // between.
    virtual bool AddComment(const unsigned char* text, bool atStart);

protected:
    CPAddressBook& mBook;
};

class CPAddressBookAddress {
public:
    CPAddressBookAddress(CPAddressBook& book, CPAddressBookEntry& entry) : mBook(book), mEntry(entry) {}
    virtual ~CPAddressBookAddress();
    virtual bool GetProperty(CPAddressBookCode property, unsigned char* value);
    virtual bool SetProperty(CPAddressBookCode property, const unsigned char* value);
    // Writes the address with its entry.
    virtual bool Flush();

protected:
    CPAddressBook& mBook;
    CPAddressBookEntry& mEntry;
};

class CPAddressBookEvent {
public:
    explicit CPAddressBookEvent(CPAddressBook& book) : mBook(book) {}
    virtual ~CPAddressBookEvent();
    // Base: GetRef as decimal text.
    virtual unsigned char* GetID(unsigned char* id);
    virtual CPAddressBookRef GetRef();
    virtual bool GetProperty(CPAddressBookCode property, unsigned char* value);
    virtual bool SetProperty(CPAddressBookCode property, const unsigned char* value);
    virtual bool Flush();

protected:
    CPAddressBook& mBook;
};
