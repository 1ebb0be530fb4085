#pragma once
// What the SOAP directory hands out: selections of entries, entries,
// their postal addresses and events. Each object read from the server keeps
// a document of its own whose root is a copy of the reply's element, and
// answers its reads from it; changes wait in the object until its Flush,
// which is one exchange of the directory. Also the tables that give the
// directory's codes their names on the wire.
//
// Texts are length-prefixed Mac Roman, out-texts 256-byte buffers;
// positions are 1-based. Addresses refer to their entry, every object to
// its book: delete addresses before their entry and everything before the
// book.

#include <memory>

#include "framework/core/CPCollections.h"
#include "framework/internet/CPAddressBook.h"

class CPSOAPAddressBook;
class CPXMLDocument;
class CPXMLNode;

// A pending property change (one per property).
struct CPSOAPAddressBookChange {
    CPSOAPAddressBookChange();
    CPSOAPAddressBookChange(CPAddressBookCode property, const unsigned char* text);
    // Two changes of the same property.
    static bool sSearchOnProperty(const CPSOAPAddressBookChange& key, const CPSOAPAddressBookChange& item,
                                  unsigned int index, void* context);

    CPAddressBookCode property;
    unsigned char text[256];
};

// A phone number of an entry.
struct CPSOAPAddressBookPhone {
    CPSOAPAddressBookPhone();
    CPSOAPAddressBookPhone(CPAddressBookCode type, const unsigned char* label, const unsigned char* value);
    static bool sSearchOnType(const CPSOAPAddressBookPhone& key, const CPSOAPAddressBookPhone& item, unsigned int index,
                              void* context);

    CPAddressBookCode type;
    unsigned char label[256];
    unsigned char value[256];
};

// A mail address of an entry.
struct CPSOAPAddressBookEmail {
    CPSOAPAddressBookEmail();
    CPSOAPAddressBookEmail(CPAddressBookCode type, const unsigned char* label, const unsigned char* value);
    static bool sSearchOnType(const CPSOAPAddressBookEmail& key, const CPSOAPAddressBookEmail& item, unsigned int index,
                              void* context);

    CPAddressBookCode type;
    unsigned char label[256];
    unsigned char value[256];
};

using CPSOAPAddressBookChanges = CPArray_T<CPSOAPAddressBookChange>;
using CPSOAPAddressBookPhones = CPArray_T<CPSOAPAddressBookPhone>;
using CPSOAPAddressBookEmails = CPArray_T<CPSOAPAddressBookEmail>;

// What an address flush asks of the server.
enum CPSOAPAddressBookAction : short {
    kCPSOAPAddressBookAdd = 0,
    kCPSOAPAddressBookSet = 1,
    kCPSOAPAddressBookRemove = 2,
};

// Over a copy of a reply's "entries" element.
class CPSOAPAddressBookSelection : public CPAddressBookSelection {
public:
    CPSOAPAddressBookSelection(CPSOAPAddressBook& book, std::unique_ptr<CPXMLDocument> document);
    ~CPSOAPAddressBookSelection() override;

    long GetNbOfEntries() override;
    // The reference is written as soon as it is read, even when the entry
    // cannot be built afterwards.
    bool GetNthEntry(long position, CPAddressBookRef* ref, std::unique_ptr<CPAddressBookEntry>* entry) override;

private:
    std::unique_ptr<CPXMLDocument> mDocument;
};

class CPSOAPAddressBookAddress;

class CPSOAPAddressBookEntry : public CPAddressBookEntry {
public:
    // A new entry, stored by its first Flush.
    CPSOAPAddressBookEntry(CPSOAPAddressBook& book, CPAddressBookCode kind);
    // Over a copy of a reply's "entry" element: its kind, phones and mail
    // addresses are read at once.
    CPSOAPAddressBookEntry(CPSOAPAddressBook& book, std::unique_ptr<CPXMLDocument> document);
    ~CPSOAPAddressBookEntry() override;

    // Name tables: code to name (empty for a code without one) and back
    // (0 for a name without one). Phone and mail type names are compared
    // without case or accents, the others exactly.
    static unsigned char* sProperty(CPAddressBookCode code, unsigned char* name);
    static CPAddressBookCode sProperty(const unsigned char* name);
    static unsigned char* sKind(CPAddressBookCode code, unsigned char* name);
    static CPAddressBookCode sKind(const unsigned char* name);
    static unsigned char* sPhoneType(CPAddressBookCode code, unsigned char* name);
    static CPAddressBookCode sPhoneType(const unsigned char* name);
    static unsigned char* sMailType(CPAddressBookCode code, unsigned char* name);
    static CPAddressBookCode sMailType(const unsigned char* name);

    CPAddressBookRef GetRef() override;
    CPAddressBookCode GetKind() override;
    // A pending change first, then the document.
    bool GetProperty(CPAddressBookCode property, unsigned char* value) override;
    // False for a property without a name on the wire.
    bool SetProperty(CPAddressBookCode property, const unsigned char* value) override;
    bool Flush() override;

    long GetNbOfAddresses() override;
    bool GetNthAddress(long position, std::unique_ptr<CPAddressBookAddress>* address) override;
    bool GetAddressByType(CPAddressBookCode type, std::unique_ptr<CPAddressBookAddress>* address) override;
    bool GetAddressByName(const unsigned char* name, std::unique_ptr<CPAddressBookAddress>* address) override;
    bool AddAddress(CPAddressBookCode type, std::unique_ptr<CPAddressBookAddress>* address) override;
    // The directory does not remove addresses.
    bool RemoveAddress(long position) override;

    using CPAddressBookEntry::SetMailAddress;
    using CPAddressBookEntry::SetPhoneNumber;
    long GetNbOfPhoneNumbers() override;
    bool GetNthPhoneNumber(long position, CPAddressBookCode* type, unsigned char* label,
                           unsigned char* number) override;
    bool SetNthPhoneNumber(long position, CPAddressBookCode type, const unsigned char* label,
                           const unsigned char* number) override;
    bool AddPhoneNumber(CPAddressBookCode type, const unsigned char* label, const unsigned char* number) override;
    bool RemovePhoneNumber(long position) override;
    long GetNbOfMailAddresses() override;
    bool GetNthMailAddress(long position, CPAddressBookCode* type, unsigned char* label,
                           unsigned char* address) override;
    bool SetNthMailAddress(long position, CPAddressBookCode type, const unsigned char* label,
                           const unsigned char* address) override;
    bool AddMailAddress(CPAddressBookCode type, const unsigned char* label, const unsigned char* address) override;
    bool RemoveMailAddress(long position) override;

    // Replaces the document; always true.
    bool SetDocument(std::unique_ptr<CPXMLDocument> document);
    // For the directory's flushes.
    CPXMLDocument* GetDocument() const { return mDocument.get(); }
    CPSOAPAddressBookChanges& GetChanges() { return mChanges; }
    CPSOAPAddressBookPhones& GetPhones() { return mPhones; }
    CPSOAPAddressBookEmails& GetEmails() { return mEmails; }

private:
    CPSOAPAddressBook& Book();
    std::unique_ptr<CPXMLNode> EntryElement() const;
    void LoadPhones();
    void LoadEmails();
    bool FindAddress(const unsigned char* attribute, const unsigned char* text,
                     std::unique_ptr<CPAddressBookAddress>* address);

    std::unique_ptr<CPXMLDocument> mDocument;
    CPAddressBookCode mKind;
    CPSOAPAddressBookChanges mChanges{5};
    CPSOAPAddressBookPhones mPhones{5};
    CPSOAPAddressBookEmails mEmails{5};
};

class CPSOAPAddressBookAddress : public CPAddressBookAddress {
public:
    // A new address of that type, stored by its first Flush.
    CPSOAPAddressBookAddress(CPSOAPAddressBook& book, CPSOAPAddressBookEntry& entry, CPAddressBookCode type);
    // Over a copy of an "address" element.
    CPSOAPAddressBookAddress(CPSOAPAddressBook& book, CPSOAPAddressBookEntry& entry,
                             std::unique_ptr<CPXMLDocument> document);
    ~CPSOAPAddressBookAddress() override;

    static unsigned char* sAddressType(CPAddressBookCode code, unsigned char* name);
    static CPAddressBookCode sAddressType(const unsigned char* name);
    static unsigned char* sProperty(CPAddressBookCode code, unsigned char* name);
    static CPAddressBookCode sProperty(const unsigned char* name);

    // The document only: a pending change is not seen.
    bool GetProperty(CPAddressBookCode property, unsigned char* value) override;
    bool SetProperty(CPAddressBookCode property, const unsigned char* value) override;
    bool Flush() override;

    // The document's "type" attribute when it has one (it then replaces the
    // type the address was made with), else that type.
    CPAddressBookCode GetType();
    unsigned char* GetType(unsigned char* name);
    // The document's "name" attribute; empty without one.
    unsigned char* GetName(unsigned char* name);
    bool SetDocument(std::unique_ptr<CPXMLDocument> document);
    CPXMLDocument* GetDocument() const { return mDocument.get(); }
    CPSOAPAddressBookChanges& GetChanges() { return mChanges; }
    CPSOAPAddressBookEntry& GetEntry() { return mSOAPEntry; }

private:
    std::unique_ptr<CPXMLNode> AddressElement() const;

    CPSOAPAddressBook& mSOAPBook;
    CPSOAPAddressBookEntry& mSOAPEntry;
    std::unique_ptr<CPXMLDocument> mDocument;
    CPAddressBookCode mType;
    CPSOAPAddressBookChanges mChanges{5};
};

class CPSOAPAddressBookEvent : public CPAddressBookEvent {
public:
    // A new event, stored by its first Flush.
    explicit CPSOAPAddressBookEvent(CPSOAPAddressBook& book);
    // Over a copy of the "entry" element the server gave for it.
    CPSOAPAddressBookEvent(CPSOAPAddressBook& book, std::unique_ptr<CPXMLDocument> document);
    ~CPSOAPAddressBookEvent() override;

    static unsigned char* sProperty(CPAddressBookCode code, unsigned char* name);
    static CPAddressBookCode sProperty(const unsigned char* name);

    CPAddressBookRef GetRef() override;
    // A pending change first, then the document; the type is not read back.
    bool GetProperty(CPAddressBookCode property, unsigned char* value) override;
    bool SetProperty(CPAddressBookCode property, const unsigned char* value) override;
    bool Flush() override;

    bool SetDocument(std::unique_ptr<CPXMLDocument> document);
    CPXMLDocument* GetDocument() const { return mDocument.get(); }
    CPSOAPAddressBookChanges& GetChanges() { return mChanges; }

private:
    CPSOAPAddressBook& mSOAPBook;
    std::unique_ptr<CPXMLDocument> mDocument;
    CPSOAPAddressBookChanges mChanges{5};
};
