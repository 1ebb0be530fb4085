/*
 * Contacts are held by value in one vector, and a reference is a position in it counted from 1,
 * with 0 for an entry not stored yet. Looking up or searching hands out objects that hold copies,
 * and changes reach the book through their Flush. A new entry has to be flushed before its new
 * addresses, since an address finds its contact through the entry's reference. The objects handed
 * out refer to the book, and an address to its entry too, so these must outlive them. Tests set
 * the public fields to choose failures and read them to see what was asked.
 */
#pragma once
// An address book kept in memory for the tests: persons and companies with
// their properties, postal addresses, phone numbers, mail addresses and
// comment, searched by the beginning of a property (of an entry, or of any
// of its addresses for the postcode and the town). Entries and addresses
// are working copies written back by their Flush; `kind` is the book's
// kind, `picked` its own picker's answer (none: no picker), `keepsEvents`
// whether it stores events. Texts are given in UTF-8.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/internet/CPAddressBook.h"
#include "system/MacRoman.h"

class MemoryAddressBook : public CPAddressBook {
public:
    using Properties = std::map<CPAddressBookCode, std::string>;
    struct Item {
        CPAddressBookCode type = 0;
        std::string value;
        bool operator==(const Item&) const = default;
    };
    // A plain value: copying it takes its lists and texts along, which is what makes an entry
    // independent of the book until its Flush.
    struct Contact {
        CPAddressBookCode kind = kABPerson;
        Properties properties;
        std::vector<Properties> addresses;
        // Runs parallel to addresses but may be shorter, as contacts given with ready-made
        // addresses have no types; Address::Flush fills the gap with 0.
        std::vector<CPAddressBookCode> addressTypes;  // of the addresses added here
        std::vector<Item> phones;
        std::vector<Item> mails;
        std::string comment;
    };

    // Adds a contact; answers its reference (1, 2, ...).
    CPAddressBookRef Add(Contact contact)
    {
        // Growing the vector can move the contacts, so entries and addresses keep a reference
        // number, never a pointer to a stored contact.
        contacts.push_back(std::move(contact));
        return static_cast<CPAddressBookRef>(contacts.size());
    }

    CPAddressBookType GetType() override { return 'MEMO'; }
    CPAddressBookCode GetKind() override { return kind; }
    bool IsAvailable() override { return true; }

    bool GetEntry(CPAddressBookRef ref, std::unique_ptr<CPAddressBookEntry>* entry) override
    {
        // Counts the lookups that fail as well.
        ++lookups;
        // References run from 1 to the number of contacts; outside that, the caller's entry is
        // left untouched.
        if (ref < 1 || ref > static_cast<CPAddressBookRef>(contacts.size()))
            return false;
        *entry = std::make_unique<Entry>(*this, contacts[static_cast<std::size_t>(ref - 1)], ref);
        return true;
    }
    bool AddEntry(CPAddressBookCode entryKind, std::unique_ptr<CPAddressBookEntry>* entry) override
    {
        if (refuseEntries)
            return false;
        Contact contact;
        contact.kind = entryKind;
        *entry = std::make_unique<Entry>(*this, contact, 0);
        return true;
    }
    // The event isn't in the book yet: it is added to events by its Flush.
    bool AddEvent(std::unique_ptr<CPAddressBookEvent>* event) override
    {
        if (!keepsEvents)
            return false;
        *event = std::make_unique<Event>(*this);
        return true;
    }
    bool LinkEntries(CPAddressBookRef ref1, CPAddressBookRef ref2) override
    {
        // The pair is noted as given, without checking that the entries exist.
        links.emplace_back(ref1, ref2);
        return true;
    }
    bool SelectEntry(CPAddressBookCode asked, CPAddressBookRef* ref) override
    {
        // Noted before the answer, so a test sees what was asked even when there is no picker.
        pickerAsked = asked;
        if (!picked)
            return false;
        *ref = *picked;
        return true;
    }

    bool GetAllEntries(CPAddressBookCode asked, std::unique_ptr<CPAddressBookSelection>* selection,
                       long limit) override
    {
        ++searches;
        // Property 0 tells Select to go by kind alone. The last... fields keep what FindEntries
        // put there.
        return Select(asked, 0, {}, selection, limit);
    }
    bool FindEntries(CPAddressBookCode asked, CPAddressBookCode property, CPAddressBookCode comparison,
                     const unsigned char* value, std::unique_ptr<CPAddressBookSelection>* selection,
                     long limit) override
    {
        ++searches;
        // The request is noted before a refusal, so it can be checked after a failed search too.
        // The comparison is noted but not used: the search goes by the beginning of the value
        // whatever is asked.
        lastKind = asked;
        lastProperty = property;
        lastComparison = comparison;
        lastLimit = limit;
        if (refuse)
            return false;
        // The value is a Pascal string, its length in the first byte, and is turned into UTF-8
        // because the stored properties are in UTF-8.
        return Select(asked, property, MacRomanToUtf8({reinterpret_cast<const char*>(value + 1), value[0]}),
                      selection, limit);
    }

    std::vector<Contact> contacts;
    CPAddressBookCode kind = kABPersonAndCompany;
    std::optional<CPAddressBookRef> picked;
    bool keepsEvents = false;
    std::vector<Properties> events;
    std::vector<std::pair<CPAddressBookRef, CPAddressBookRef>> links;
    bool refuseEntries = false;  // AddEntry fails
    int flushesLeft = -1;        // entry stores that succeed before they fail; -1 for all
    bool refuse = false;         // FindEntries fails
    // Counts GetAllEntries and FindEntries together, refused searches included.
    int searches = 0;
    int lookups = 0;
    CPAddressBookCode pickerAsked = 0;
    CPAddressBookCode lastKind = 0;
    CPAddressBookCode lastProperty = 0;
    CPAddressBookCode lastComparison = 0;
    // -1 until the first FindEntries, since 0 is a real request meaning no limit.
    long lastLimit = -1;

    static std::string Utf8(const unsigned char* text)
    {
        return MacRomanToUtf8({reinterpret_cast<const char*>(text + 1), text[0]});
    }

private:
    // Writes a Pascal string: "Lyon" becomes 4, L, y, o, n, with no final zero. The caller's
    // buffer needs room for up to 256 bytes.
    static void Write(const std::string& utf8, unsigned char* out)
    {
        // Converted first and cut afterwards: in Mac Roman a character is one byte, so the cut at
        // 255, the most a length byte can hold, never splits one.
        const std::string text = Utf8ToMacRoman(utf8).substr(0, 255);
        out[0] = static_cast<unsigned char>(text.size());
        text.copy(reinterpret_cast<char*>(out + 1), text.size());
    }
    static bool Read(const Properties& properties, CPAddressBookCode property, unsigned char* out)
    {
        const auto found = properties.find(property);
        // A missing property answers false and leaves the buffer as it was, while one stored as an
        // empty text answers true with length 0.
        if (found == properties.end())
            return false;
        Write(found->second, out);
        return true;
    }
    // Replaces the value of the first item of this type, or appends one. Later items of the same
    // type keep their values.
    static bool SetFirst(std::vector<Item>& items, CPAddressBookCode type, const unsigned char* value)
    {
        for (Item& item : items)
            if (item.type == type) {
                item.value = Utf8(value);
                return true;
            }
        items.push_back({type, Utf8(value)});
        return true;
    }
    static bool GetNth(const std::vector<Item>& items, long position, CPAddressBookCode* type, unsigned char* label,
                       unsigned char* value)
    {
        // Positions count from 1, so 0 and anything past the end fail with the outputs untouched.
        if (position < 1 || position > static_cast<long>(items.size()))
            return false;
        const Item& item = items[static_cast<std::size_t>(position - 1)];
        *type = item.type;
        // Items have no label here, so it is given as empty.
        label[0] = 0;
        Write(item.value, value);
        return true;
    }

    // Address has to name Entry before Entry is defined. Its member functions can still use Entry
    // in full, since bodies in nested classes are compiled once the outermost class is complete.
    class Entry;

    // Address `index` of its entry, or a new one of `type` (index -1).
    class Address : public CPAddressBookAddress {
    public:
        Address(MemoryAddressBook& book, Entry& entry, long index, Properties properties, CPAddressBookCode type)
            : CPAddressBookAddress(book, entry),
              mMemory(book),
              mOwner(entry),
              mIndex(index),
              mProperties(std::move(properties)),
              mType(type)
        {
        }
        bool GetProperty(CPAddressBookCode property, unsigned char* value) override
        {
            return Read(mProperties, property, value);
        }
        bool SetProperty(CPAddressBookCode property, const unsigned char* value) override
        {
            mProperties[property] = Utf8(value);
            return true;
        }
        bool Flush() override
        {
            // Asked at this moment and not when the address was made, because the entry may have
            // got its reference in between. An entry never flushed still has 0, and the address
            // can't be stored.
            const CPAddressBookRef ref = mOwner.GetRef();
            if (ref < 1 || ref > static_cast<CPAddressBookRef>(mMemory.contacts.size()))
                return false;
            Contact& stored = mMemory.contacts[static_cast<std::size_t>(ref - 1)];
            if (mIndex < 0) {
                // Taking the index makes a second Flush overwrite this address instead of adding
                // another: with one address stored, the new one gets index 1.
                mIndex = static_cast<long>(stored.addresses.size());
                stored.addresses.push_back(mProperties);
                // Brings the types level with the addresses: after two addresses without a type, a
                // third leaves 0, 0 and its own type.
                stored.addressTypes.resize(stored.addresses.size());
                stored.addressTypes.back() = mType;
                return true;
            }
            // Replaces the properties; the type stored for this address stays.
            stored.addresses[static_cast<std::size_t>(mIndex)] = mProperties;
            return true;
        }

    private:
        MemoryAddressBook& mMemory;
        Entry& mOwner;
        long mIndex;
        Properties mProperties;
        // Used when a new address is stored; for an existing one it is 0 and not looked at.
        CPAddressBookCode mType;
    };

    // A working copy of one contact. Its setters change the copy, and Flush writes it back or,
    // with reference 0, adds it to the book.
    class Entry : public CPAddressBookEntry {
    public:
        Entry(MemoryAddressBook& book, Contact contact, CPAddressBookRef ref)
            : CPAddressBookEntry(book), mMemory(book), mContact(std::move(contact)), mRef(ref)
        {
        }
        CPAddressBookRef GetRef() override { return mRef; }
        CPAddressBookCode GetKind() override { return mContact.kind; }
        void SetKind(CPAddressBookCode entryKind) override { mContact.kind = entryKind; }
        bool GetProperty(CPAddressBookCode property, unsigned char* value) override
        {
            return Read(mContact.properties, property, value);
        }
        bool SetProperty(CPAddressBookCode property, const unsigned char* value) override
        {
            mContact.properties[property] = Utf8(value);
            return true;
        }
        bool Flush() override
        {
            // With flushesLeft at 1, the first store succeeds and brings it to 0, and the next one
            // fails here. -1 is never counted down.
            if (mMemory.flushesLeft == 0)
                return false;
            if (mMemory.flushesLeft > 0)
                --mMemory.flushesLeft;
            if (mRef == 0) {
                // The entry keeps its new reference, so a later Flush updates the same contact,
                // and its addresses can now be stored.
                mRef = mMemory.Add(mContact);
                return true;
            }
            Contact& stored = mMemory.contacts[static_cast<std::size_t>(mRef - 1)];
            // Addresses are stored by their own Flush.
            mContact.addresses = stored.addresses;
            // Both lists are taken back from the book together so that they stay in step. Without
            // this, writing the whole contact below would undo addresses stored since the copy was
            // made.
            mContact.addressTypes = stored.addressTypes;
            stored = mContact;
            return true;
        }
        // Counts the copy's addresses: a new one shows here after its own Flush and then one of
        // the entry.
        long GetNbOfAddresses() override { return static_cast<long>(mContact.addresses.size()); }
        bool GetNthAddress(long position, std::unique_ptr<CPAddressBookAddress>* address) override
        {
            if (position < 1 || position > GetNbOfAddresses())
                return false;
            *address = std::make_unique<Address>(mMemory, *this, position - 1,
                                                 mContact.addresses[static_cast<std::size_t>(position - 1)], 0);
            return true;
        }
        bool AddAddress(CPAddressBookCode type, std::unique_ptr<CPAddressBookAddress>* address) override
        {
            *address = std::make_unique<Address>(mMemory, *this, -1, Properties{}, type);
            return true;
        }
        using CPAddressBookEntry::SetMailAddress;
        using CPAddressBookEntry::SetPhoneNumber;
        long GetNbOfPhoneNumbers() override { return static_cast<long>(mContact.phones.size()); }
        bool GetNthPhoneNumber(long position, CPAddressBookCode* type, unsigned char* label,
                               unsigned char* number) override
        {
            return GetNth(mContact.phones, position, type, label, number);
        }
        // An override hides the base class's other functions of the same name; the using
        // declaration above keeps them callable on an Entry.
        bool SetPhoneNumber(CPAddressBookCode type, const unsigned char* number) override
        {
            return SetFirst(mContact.phones, type, number);
        }
        long GetNbOfMailAddresses() override { return static_cast<long>(mContact.mails.size()); }
        bool GetNthMailAddress(long position, CPAddressBookCode* type, unsigned char* label,
                               unsigned char* address) override
        {
            return GetNth(mContact.mails, position, type, label, address);
        }
        bool SetMailAddress(CPAddressBookCode type, const unsigned char* address) override
        {
            return SetFirst(mContact.mails, type, address);
        }
        bool AddComment(const unsigned char* text, bool atStart) override
        {
            // One comment holds all the lines: with "a" there, "b" gives "b", newline, "a" at the
            // start, or "a", newline, "b" otherwise. The first line goes in without a newline.
            const std::string line = Utf8(text);
            std::string& comment = mContact.comment;
            if (comment.empty())
                comment = line;
            else
                comment = atStart ? line + "\n" + comment : comment + "\n" + line;
            return true;
        }

    private:
        MemoryAddressBook& mMemory;
        Contact mContact;
        CPAddressBookRef mRef;
    };

    class Event : public CPAddressBookEvent {
    public:
        explicit Event(MemoryAddressBook& book) : CPAddressBookEvent(book), mMemory(book) {}
        bool GetProperty(CPAddressBookCode property, unsigned char* value) override
        {
            return Read(mProperties, property, value);
        }
        bool SetProperty(CPAddressBookCode property, const unsigned char* value) override
        {
            mProperties[property] = Utf8(value);
            return true;
        }
        bool Flush() override
        {
            // An event has no reference, so flushing it twice stores it twice.
            mMemory.events.push_back(mProperties);
            return true;
        }

    private:
        MemoryAddressBook& mMemory;
        Properties mProperties;
    };

    // Holds references and not contacts, so an entry is copied from the book when it is asked for
    // and shows the contact as it is then.
    class Selection : public CPAddressBookSelection {
    public:
        Selection(MemoryAddressBook& book, std::vector<CPAddressBookRef> refs)
            : CPAddressBookSelection(book), mMemory(book), mRefs(std::move(refs))
        {
        }
        long GetNbOfEntries() override { return static_cast<long>(mRefs.size()); }
        bool GetNthEntry(long position, CPAddressBookRef* ref, std::unique_ptr<CPAddressBookEntry>* entry) override
        {
            if (position < 1 || position > GetNbOfEntries())
                return false;
            *ref = mRefs[static_cast<std::size_t>(position - 1)];
            *entry = std::make_unique<Entry>(mMemory, mMemory.contacts[static_cast<std::size_t>(*ref - 1)], *ref);
            return true;
        }

    private:
        MemoryAddressBook& mMemory;
        std::vector<CPAddressBookRef> mRefs;
    };

    static bool OfKind(CPAddressBookCode asked, CPAddressBookCode entryKind)
    {
        // kABPersonsAndCompanies takes either of the two kinds; any other code has to equal the
        // entry's kind.
        return asked == kABAll || asked == entryKind ||
               (asked == kABPersonsAndCompanies && (entryKind == kABPerson || entryKind == kABCompany));
    }
    static bool Begins(const Properties& properties, CPAddressBookCode property, const std::string& text)
    {
        const auto found = properties.find(property);
        // A value shorter than the text doesn't match, and an empty text matches any value, but a
        // contact without the property never does. Upper and lower case differ.
        return found != properties.end() && found->second.compare(0, text.size(), text) == 0;
    }
    bool Select(CPAddressBookCode asked, CPAddressBookCode property, const std::string& text,
                std::unique_ptr<CPAddressBookSelection>* selection, long limit)
    {
        std::vector<CPAddressBookRef> refs;
        // Goes through the contacts in the order they were added, so a limit keeps the earliest
        // matches.
        for (std::size_t i = 0; i < contacts.size(); ++i) {
            const Contact& c = contacts[i];
            bool match = OfKind(asked, c.kind);
            if (match && property != 0) {
                match = Begins(c.properties, property, text);
                // A match in one address is enough: "69" as postcode finds a contact through its
                // address "69001", though the contact itself has no such property.
                for (const Properties& address : c.addresses)
                    match = match || Begins(address, property, text);
            }
            // A limit of 0 means none. The position i counts from 0 and the reference from 1.
            if (match && (limit == 0 || static_cast<long>(refs.size()) < limit))
                refs.push_back(static_cast<CPAddressBookRef>(i + 1));
        }
        *selection = std::make_unique<Selection>(*this, std::move(refs));
        // Finding nothing is a success with an empty selection; failure is left to FindEntries and
        // its refuse flag.
        return true;
    }
};
