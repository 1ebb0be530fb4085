#pragma once
// The address book kept on a directory server that speaks SOAP. Every
// operation that needs the server is one exchange: a query document
// ("AB_Query") goes out as the value "query" of the method "soap_AB", and
// the reply's value "answer" is read as a document whose root is
// "AB_Answer". Nothing is cached: each count, read and search asks the
// server again. The user name and password go out only inside the query's
// identification block; the password is wiped when the book goes.

#include <functional>
#include <memory>
#include <string_view>

#include "framework/internet/CPAddressBook.h"
#include "framework/internet/soap/CPSOAP.h"
#include "framework/internet/soap/CPSOAPAddressBookEntry.h"

class CPXMLWriterNode;

// The setting that names the directory's namespace, and its default.
inline constexpr std::string_view kCPSOAPAddressBookNamespaceKey = "CPSOAPAddressBook:Namespace";
inline constexpr std::string_view kCPSOAPAddressBookDefaultNamespace = "urn:orvalis:annuaire";

class CPSOAPAddressBook : public CPAddressBook, public CPSOAPServer {
public:
    // Texts are length-prefixed; null stands for the empty text.
    CPSOAPAddressBook(const unsigned char* soapURL, const unsigned char* wsdlURL, const unsigned char* service,
                      const unsigned char* user, const unsigned char* password);
    ~CPSOAPAddressBook() override;
    CPSOAPAddressBook(const CPSOAPAddressBook&) = delete;
    CPSOAPAddressBook& operator=(const CPSOAPAddressBook&) = delete;

    CPAddressBookType GetType() override;  // 'SOAP'
    CPAddressBookCode GetKind() override;  // persons and companies, linkable
    // The server echoes the tick count it was sent.
    bool IsAvailable() override;
    // Replaces the credentials that are not null; always true.
    bool Open(const unsigned char* user, const unsigned char* password) override;
    void Close() override;

    long GetNbOfEntries(CPAddressBookCode kind) override;
    // The reference is written as soon as the reply gives it, even when the
    // entry cannot be built afterwards.
    bool GetNthEntry(CPAddressBookCode kind, long position, CPAddressBookRef* ref,
                     std::unique_ptr<CPAddressBookEntry>* entry) override;
    bool GetEntry(CPAddressBookRef ref, std::unique_ptr<CPAddressBookEntry>* entry) override;
    // Nothing is sent until the entry's Flush.
    bool AddEntry(CPAddressBookCode kind, std::unique_ptr<CPAddressBookEntry>* entry) override;
    bool RemoveEntry(CPAddressBookRef ref) override;
    bool GetAllEntries(CPAddressBookCode kind, std::unique_ptr<CPAddressBookSelection>* selection, long limit) override;
    // Tells the user when the server's answer is not XML.
    bool FindEntries(CPAddressBookCode kind, CPAddressBookCode property, CPAddressBookCode comparison,
                     const unsigned char* value, std::unique_ptr<CPAddressBookSelection>* selection,
                     long limit) override;
    // Nothing is sent until the event's Flush.
    bool AddEvent(std::unique_ptr<CPAddressBookEvent>* event) override;
    bool LinkEntries(CPAddressBookRef ref1, CPAddressBookRef ref2) override;
    bool EntriesLinked(CPAddressBookRef ref1, CPAddressBookRef ref2) override;
    bool GetLinkedEntries(CPAddressBookRef ref, std::unique_ptr<CPAddressBookSelection>* selection) override;

    // The stores behind the objects' Flush. On success the object takes the
    // server's element as its document and its pending changes are gone;
    // on failure nothing changes (but FlushAddress, whose entry keeps the
    // renewed document when the reply does not name the address).
    bool FlushNewEntry(CPSOAPAddressBookEntry& entry);
    bool FlushEntry(CPAddressBookRef ref, CPSOAPAddressBookEntry& entry);
    bool FlushAddress(CPAddressBookRef ref, CPSOAPAddressBookEntry& entry, CPSOAPAddressBookAddress& address,
                      CPSOAPAddressBookAction action);
    // Every flush of an event sends the same "add" with its changes.
    bool FlushEvent(CPAddressBookRef ref, CPSOAPAddressBookEvent& event, CPSOAPAddressBookAction action);

    const unsigned char* GetNamespace() const { return mNamespace; }

private:
    class Content;
    struct Reply;
    using Writer = std::function<void(Content& content, CPXMLWriterNode& verb)>;
    // One exchange: the query of that verb (with the "result" attribute
    // when not null, the identification when `identify`), its content
    // written by `write`; the reply's "AB_Answer" element in `reply`.
    bool Exchange(const char* verb, const char* result, bool identify, const Writer& write, Reply& reply,
                  bool alertWhenNotXml = false);
    bool Selection(Reply& reply, std::unique_ptr<CPAddressBookSelection>* selection);

    unsigned char mMethod[256];
    unsigned char mNamespace[256];
    unsigned char mUser[256];
    unsigned char mPassword[256];
};
