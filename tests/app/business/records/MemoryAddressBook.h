#pragma once
// An address book kept in memory for the dialogs' tests: persons and
// companies with their properties and postal addresses, searched by the
// beginning of a property (of an entry, or of any of its addresses for the
// postcode and the town). Texts are given in UTF-8.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/internet/CPAddressBook.h"
#include "system/MacRoman.h"

class MemoryAddressBook : public CPAddressBook {
public:
    using Properties = std::map<CPAddressBookCode, std::string>;
    struct Contact {
        CPAddressBookCode kind = kABPerson;
        Properties properties;
        std::vector<Properties> addresses;
    };

    // Adds a contact; answers its reference (1, 2, ...).
    CPAddressBookRef Add(Contact contact)
    {
        contacts.push_back(std::move(contact));
        return static_cast<CPAddressBookRef>(contacts.size());
    }

    CPAddressBookType GetType() override { return 'MEMO'; }
    CPAddressBookCode GetKind() override { return kABPersonAndCompany; }
    bool IsAvailable() override { return true; }

    bool GetAllEntries(CPAddressBookCode kind, std::unique_ptr<CPAddressBookSelection>* selection,
                       long limit) override
    {
        ++searches;
        return Select(kind, 0, {}, selection, limit);
    }
    bool FindEntries(CPAddressBookCode kind, CPAddressBookCode property, CPAddressBookCode comparison,
                     const unsigned char* value, std::unique_ptr<CPAddressBookSelection>* selection,
                     long limit) override
    {
        ++searches;
        lastKind = kind;
        lastProperty = property;
        lastComparison = comparison;
        lastLimit = limit;
        if (refuse)
            return false;
        return Select(kind, property, MacRomanToUtf8({reinterpret_cast<const char*>(value + 1), value[0]}),
                      selection, limit);
    }

    std::vector<Contact> contacts;
    bool refuse = false;  // FindEntries fails
    int searches = 0;
    CPAddressBookCode lastKind = 0;
    CPAddressBookCode lastProperty = 0;
    CPAddressBookCode lastComparison = 0;
    long lastLimit = -1;

private:
    static void Write(const std::string& utf8, unsigned char* out)
    {
        const std::string text = Utf8ToMacRoman(utf8).substr(0, 255);
        out[0] = static_cast<unsigned char>(text.size());
        text.copy(reinterpret_cast<char*>(out + 1), text.size());
    }
    static bool Read(const Properties& properties, CPAddressBookCode property, unsigned char* out)
    {
        const auto found = properties.find(property);
        if (found == properties.end())
            return false;
        Write(found->second, out);
        return true;
    }

    class Address : public CPAddressBookAddress {
    public:
        Address(CPAddressBook& book, CPAddressBookEntry& entry, const Properties& properties)
            : CPAddressBookAddress(book, entry), mProperties(properties)
        {
        }
        bool GetProperty(CPAddressBookCode property, unsigned char* value) override
        {
            return Read(mProperties, property, value);
        }

    private:
        const Properties& mProperties;
    };

    class Entry : public CPAddressBookEntry {
    public:
        Entry(CPAddressBook& book, const Contact& contact, CPAddressBookRef ref)
            : CPAddressBookEntry(book), mContact(contact), mRef(ref)
        {
        }
        CPAddressBookRef GetRef() override { return mRef; }
        CPAddressBookCode GetKind() override { return mContact.kind; }
        bool GetProperty(CPAddressBookCode property, unsigned char* value) override
        {
            return Read(mContact.properties, property, value);
        }
        long GetNbOfAddresses() override { return static_cast<long>(mContact.addresses.size()); }
        bool GetNthAddress(long position, std::unique_ptr<CPAddressBookAddress>* address) override
        {
            if (position < 1 || position > GetNbOfAddresses())
                return false;
            *address = std::make_unique<Address>(mBook, *this, mContact.addresses[position - 1]);
            return true;
        }

    private:
        const Contact& mContact;
        CPAddressBookRef mRef;
    };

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
            *ref = mRefs[position - 1];
            *entry = std::make_unique<Entry>(mBook, mMemory.contacts[*ref - 1], *ref);
            return true;
        }

    private:
        MemoryAddressBook& mMemory;
        std::vector<CPAddressBookRef> mRefs;
    };

    static bool OfKind(CPAddressBookCode asked, CPAddressBookCode kind)
    {
        return asked == kABAll || asked == kind ||
               (asked == kABPersonsAndCompanies && (kind == kABPerson || kind == kABCompany));
    }
    static bool Begins(const Properties& properties, CPAddressBookCode property, const std::string& text)
    {
        const auto found = properties.find(property);
        return found != properties.end() && found->second.compare(0, text.size(), text) == 0;
    }
    bool Select(CPAddressBookCode kind, CPAddressBookCode property, const std::string& text,
                std::unique_ptr<CPAddressBookSelection>* selection, long limit)
    {
        std::vector<CPAddressBookRef> refs;
        for (std::size_t i = 0; i < contacts.size(); ++i) {
            const Contact& c = contacts[i];
            bool match = OfKind(kind, c.kind);
            if (match && property != 0) {
                match = Begins(c.properties, property, text);
                for (const Properties& address : c.addresses)
                    match = match || Begins(address, property, text);
            }
            if (match && (limit == 0 || static_cast<long>(refs.size()) < limit))
                refs.push_back(static_cast<CPAddressBookRef>(i + 1));
        }
        *selection = std::make_unique<Selection>(*this, std::move(refs));
        return true;
    }
};
