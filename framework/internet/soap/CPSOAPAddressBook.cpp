/*
 * An address book kept on a server and reached by SOAP. Each operation that talks to the server
 * goes through Exchange, which writes an XML query with the elements its callback adds, sends it
 * as one value of a SOAP call and gives back the "AB_Answer" element of the reply. The operations
 * then pick out the part they need and copy it, since the reply ends with the operation. Entries,
 * addresses and events collect their changes locally; the Flush methods send them and replace the
 * local document with the one the server returns.
 */
#include "framework/internet/soap/CPSOAPAddressBook.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/soap/CPHttpSOAPTransport.h"
#include "framework/internet/soap/CPSOAPAddressBookQuery.h"
#include "framework/internet/soap/CPSOAPXMLHelpers.h"
#include "framework/languages/CPXML.h"
#include "framework/persistence/CPStream.h"
#include "system/TickCount.h"

namespace {

using namespace CPSOAPXML;

// The first child of that name, when it is an element.
std::unique_ptr<CPXMLNode> childNamed(CPXMLTree& tree, const char* name)
{
    // A node of another type under that name counts as absent, so callers can read attributes and
    // values from what they get.
    std::unique_ptr<CPXMLNode> found = Child(tree, name);
    return found && found->GetType() == kCPXMLElementNode ? std::move(found) : nullptr;
}

// The element's whole text as a decimal integer; false for anything else.
bool readDecimal(CPXMLNode& element, std::int64_t* value)
{
    unsigned char text[256];
    if (!element.GetValue(text))
        return false;
    const char* begin = reinterpret_cast<const char*>(text + 1);
    const char* end = begin + text[0];
    const auto [stop, error] = std::from_chars(begin, end, *value);
    // No blanks or trailing characters are accepted: "15" passes, "15 " and "1.5" do not.
    return text[0] > 0 && error == std::errc() && stop == end;
}

// Decimal texts of counts and references; a text that is no number reads 0.
long readCount(CPXMLNode& element)
{
    long value = 0;
    return element.GetValue(&value) ? value : 0;
}

// True for the single kind and for kABAll only; FindEntries adds kABPersonsAndCompanies itself.
bool wantsPersons(CPAddressBookCode kind)
{
    return kind == kABPerson || kind == kABAll;
}

bool wantsCompanies(CPAddressBookCode kind)
{
    return kind == kABCompany || kind == kABAll;
}

// Null for any other code, and the query then carries no comparison element.
const char* comparisonName(CPAddressBookCode comparison)
{
    switch (comparison) {
        case kABEqual: return "equal";
        case kABBeginsWith: return "beginswith";
        case kABContains: return "contains";
        case kABEndsWith: return "endswith";
        default: return nullptr;
    }
}

const char* actionName(CPSOAPAddressBookAction action)
{
    switch (action) {
        case kCPSOAPAddressBookAdd: return "add";
        case kCPSOAPAddressBookSet: return "set";
        case kCPSOAPAddressBookRemove: return "remove";
        default: return nullptr;
    }
}

}  // namespace

// The elements an operation writes under its verb, kept until the query
// is written.
class CPSOAPAddressBook::Content {
public:
    // Makes an element under its father and gives a reference to it. Each element has its own
    // allocation, so the reference stays good while the vector grows and lasts as long as the
    // Content.
    CPXMLWriterNode& Node(CPXMLWriterNode& father, const char* name)
    {
        auto node = std::make_unique<CPXMLWriterNode>(father, PName(name).text, true, false);
        CPXMLWriterNode& made = *node;
        mElements.push_back(std::move(node));
        return made;
    }
    void Value(CPXMLWriterNode& father, const char* name, const unsigned char* text)
    {
        // A null text is written as an empty value, so the element is still present in the query.
        unsigned char empty[1] = {0};
        mElements.push_back(
            std::make_unique<CPXMLWriterValue>(father, PName(name).text, text ? text : empty, true, false));
    }
    void Value(CPXMLWriterNode& father, const char* name, const char* ascii) { Value(father, name, PName(ascii).text); }
    void Value(CPXMLWriterNode& father, const char* name, std::int64_t number)
    {
        Value(father, name, std::to_string(number).c_str());
    }
    void Attribute(CPXMLWriterTag& tag, const char* name, const unsigned char* text)
    {
        mElements.push_back(std::make_unique<CPXMLWriterAttribute>(tag, PName(name).text, text, true, false));
    }
    void Attribute(CPXMLWriterTag& tag, const char* name, const char* ascii)
    {
        Attribute(tag, name, PName(ascii).text);
    }

    // One "property" element a change: the property's name on the wire and its text.
    void Changes(CPXMLWriterNode& father, CPSOAPAddressBookChanges& changes,
                 unsigned char* (*nameOf)(CPAddressBookCode, unsigned char*))
    {
        // These arrays count from 1. Changes are written in the order they are held.
        for (unsigned int index = 1; index <= changes.GetNumItems(); ++index) {
            CPSOAPAddressBookChange change;
            changes.GetArrayItem(index, &change);
            CPXMLWriterNode& property = Node(father, "property");
            unsigned char name[256];
            Value(property, "name", nameOf(change.property, name));
            Value(property, "value", change.text);
        }
    }
    // One element a record, with its type, name and value. With skipEmpty a record whose value has
    // length 0 is left out, as for a new entry; FlushEntry keeps such records, so a value the user
    // emptied still reaches the server.
    template <class Record>
    void Records(CPXMLWriterNode& father, const char* element, CPArray_T<Record>& records,
                 unsigned char* (*typeOf)(CPAddressBookCode, unsigned char*), bool skipEmpty)
    {
        for (unsigned int index = 1; index <= records.GetNumItems(); ++index) {
            Record record;
            records.GetArrayItem(index, &record);
            if (skipEmpty && record.value[0] == 0)
                continue;
            CPXMLWriterNode& node = Node(father, element);
            unsigned char type[256];
            Value(node, "type", typeOf(record.type, type));
            Value(node, "name", record.label);
            Value(node, "value", record.value);
        }
    }

private:
    // Owns the written elements, which must stay alive until the query has been written in
    // Exchange.
    std::vector<std::unique_ptr<CPXMLWriterElement>> mElements;
};

// What Exchange hands back. The answer is declared after the document it was found in, so it is
// destroyed first.
struct CPSOAPAddressBook::Reply {
    std::unique_ptr<CPXMLDocument> document;
    std::unique_ptr<CPXMLNode> answer;  // "AB_Answer"
};

CPSOAPAddressBook::CPSOAPAddressBook(const unsigned char* soapURL, const unsigned char* wsdlURL,
                                     const unsigned char* service, const unsigned char* user,
                                     const unsigned char* password)
    : CPSOAPServer(soapURL, wsdlURL, service, nullptr)
{
    CPStrCopy(PName("soap_AB").text, mMethod);
    unsigned char key[256], fallback[256];
    CPUtf8ToPString(kCPSOAPAddressBookNamespaceKey, key);
    CPUtf8ToPString(kCPSOAPAddressBookDefaultNamespace, fallback);
    CPPreferences preferences(key);
    // A preference that is present but empty also falls back to the default, as the method needs a
    // namespace.
    if (!preferences.ReadPreference(key, fallback, mNamespace) || mNamespace[0] == 0)
        CPStrCopy(fallback, mNamespace);
    CopyOrClear(user, mUser);
    CopyOrClear(password, mPassword);
}

CPSOAPAddressBook::~CPSOAPAddressBook()
{
    explicit_bzero(mPassword, sizeof mPassword);
}

CPAddressBookType CPSOAPAddressBook::GetType()
{
    return kCPSOAPAddressBookType;
}

CPAddressBookCode CPSOAPAddressBook::GetKind()
{
    return kABPersonAndCompany;
}

// Nothing is sent: the name and password are only kept for the queries to come, so true does not
// mean that the server accepts them. A null argument keeps the earlier value.
bool CPSOAPAddressBook::Open(const unsigned char* user, const unsigned char* password)
{
    if (user)
        CPStrCopy(user, mUser);
    if (password) {
        // Wiped first, because a shorter password would leave the tail of the old one behind it in
        // the buffer.
        explicit_bzero(mPassword, sizeof mPassword);
        CPStrCopy(password, mPassword);
    }
    return true;
}

// There is no session to end; the login travels inside each query that needs it.
void CPSOAPAddressBook::Close() {}

// One round trip. The query gets the optional result attribute, the login when identify is set,
// and a verb element that the callback fills before it is written. The reply passes through the
// fault check, the plain XML check and the parser. True means that an "AB_Answer" element came
// back and reply.answer is set; whether it holds what the operation wanted is for the caller to
// check.
bool CPSOAPAddressBook::Exchange(const char* verb, const char* result, bool identify, const Writer& write, Reply& reply,
                                 bool alertWhenNotXml)
{
    CPSOAPMethod method(mMethod, mNamespace);
    CPSOAPAnswer answer;
    CPHandleStream stream(true, true);
    {
        // The query and its parts live in this block: they are all alive when WriteXML runs and
        // gone before the stream's handle is used.
        CPSOAPAddressBookQuery query(stream, PName(verb).text);
        // Held in an optional of the outer scope because the attribute must outlast the test that
        // creates it, up to WriteXML.
        std::optional<CPXMLWriterAttribute> resultAttribute;
        if (result)
            resultAttribute.emplace(query, PName("result").text, PName(result).text, true, false);
        std::optional<CPSOAPAddressBookLogin> login;
        if (identify)
            login.emplace(query, mUser, mPassword);
        CPXMLWriterNode verbElement(query, PName(verb).text, true, false);
        Content content;
        write(content, verbElement);
        query.WriteXML();
    }
    const Handle text = stream;
    // SetValue copies the bytes, so the stream's own copy can be wiped before the call goes out;
    // the method wipes its copy when it is destroyed.
    const bool set = method.SetValue(PName("query").text, text);
    // The query holds the password.
    if (text)
        explicit_bzero(*text, static_cast<std::size_t>(CPGetHandleSize(text)));
    if (!set || !Call(method, answer))
        return false;

    short code = 0;
    // A fault counts as a completed call, so it has to be told apart here. Its text is shown to
    // the user when there is one, and the operation fails either way.
    if (answer.GetError(&code)) {
        unsigned char message[256];
        if (answer.GetErrorString(message) && message[0] > 0)
            CPErrorDialog(code, message);
        return false;
    }
    Handle value = nullptr;
    // The handle is new and belongs to this function, which disposes of it once the document has
    // been made or refused.
    if (!answer.GetValue(PName("answer").text, &value))
        return false;
    bool plain = false;
    {
        CPStackHandleLock lock(value);
        // The SOAP layer checked only the outer envelope. This value is an XML text of its own,
        // whose declarations were escaped there, so it is checked again before parsing.
        plain = CPIsPlainXmlReply({*value, static_cast<std::size_t>(CPGetHandleSize(value))});
    }
    if (plain)
        reply.document = std::make_unique<CPXMLDocument>(value);
    CPDisposeHandle(value);
    if (!reply.document || !reply.document->IsValid()) {
        // The dialog appears only for a caller that asks for it, as FindEntries does; for the
        // others an unreadable reply is a silent failure.
        if (alertWhenNotXml) {
            unsigned char message[256];
            CPAlertDialog(CPUtf8ToPString("Impossible de comprendre la réponse en provenance du serveur !", message));
        }
        return false;
    }
    reply.answer = childNamed(*reply.document, "AB_Answer");
    return reply.answer != nullptr;
}

// Sends the tick count in a ping without a login and expects the same number back, so a canned or
// unrelated reply does not pass.
bool CPSOAPAddressBook::IsAvailable()
{
    const std::uint32_t ticks = TickCount();
    Reply reply;
    if (!Exchange(
            "ping", nullptr, false,
            [ticks](Content& content, CPXMLWriterNode& verb) { content.Value(verb, "test", std::int64_t(ticks)); },
            reply))
        return false;
    const std::unique_ptr<CPXMLNode> ping = childNamed(*reply.answer, "ping");
    // Ticks are unsigned 32-bit, so 3000000000 is possible; it would not fit a signed 32-bit
    // number.
    std::int64_t echoed = 0;
    return ping && readDecimal(*ping, &echoed) && echoed == std::int64_t(ticks);
}

// Asks for one count per wanted kind and adds them: 12 persons and 5 companies give 17 for kABAll.
// A failed exchange also gives 0, so 0 does not prove that the book is empty.
long CPSOAPAddressBook::GetNbOfEntries(CPAddressBookCode kind)
{
    Reply reply;
    const auto write = [kind](Content& content, CPXMLWriterNode& verb) {
        if (wantsPersons(kind))
            content.Attribute(content.Node(verb, "query"), "kind", "person");
        if (wantsCompanies(kind))
            content.Attribute(content.Node(verb, "query"), "kind", "company");
    };
    if (!Exchange("search", "count", true, write, reply))
        return 0;
    const std::unique_ptr<CPXMLNode> count = childNamed(*reply.answer, "count");
    if (!count)
        return 0;
    long total = 0;
    // The server may leave out a kind, which then adds nothing.
    if (wantsPersons(kind))
        if (const std::unique_ptr<CPXMLNode> persons = childNamed(*count, "person"))
            total += readCount(*persons);
    if (wantsCompanies(kind))
        if (const std::unique_ptr<CPXMLNode> companies = childNamed(*count, "company"))
            total += readCount(*companies);
    return total;
}

// Fetches the entry at a position, which is sent as given. Both outputs are optional: a caller may
// want only the reference, or only the entry.
bool CPSOAPAddressBook::GetNthEntry(CPAddressBookCode kind, long position, CPAddressBookRef* ref,
                                    std::unique_ptr<CPAddressBookEntry>* entry)
{
    Reply reply;
    const auto write = [kind, position](Content& content, CPXMLWriterNode& verb) {
        if (kind == kABAll)
            content.Value(verb, "kind", "all");
        else if (kind == kABPerson)
            content.Value(verb, "kind", "person");
        else if (kind == kABCompany)
            content.Value(verb, "kind", "company");
        content.Value(verb, "index", std::int64_t(position));
    };
    if (!Exchange("get", "entry", true, write, reply))
        return false;
    const std::unique_ptr<CPXMLNode> found = childNamed(*reply.answer, "entry");
    unsigned char id[256];
    // The id is required even when the caller did not ask for the reference.
    if (!found || !found->GetAttribute(PName("id").text, id))
        return false;
    if (ref)
        *ref = CPStringToLong(id);
    if (entry) {
        // The entry gets a document of its own, because the reply and its nodes are gone when this
        // method returns. The reference is already written if this copy fails.
        std::unique_ptr<CPXMLDocument> document = CopyOf(*found);
        if (!document)
            return false;
        *entry = std::make_unique<CPSOAPAddressBookEntry>(*this, std::move(document));
    }
    return true;
}

bool CPSOAPAddressBook::GetEntry(CPAddressBookRef ref, std::unique_ptr<CPAddressBookEntry>* entry)
{
    Reply reply;
    const auto write = [ref](Content& content, CPXMLWriterNode& verb) { content.Value(verb, "id", std::int64_t(ref)); };
    if (!Exchange("get", "entry", true, write, reply))
        return false;
    const std::unique_ptr<CPXMLNode> found = childNamed(*reply.answer, "entry");
    // A reply without an entry and a copy that fails both end as a null document, and the output
    // is left untouched.
    std::unique_ptr<CPXMLDocument> document = found ? CopyOf(*found) : nullptr;
    if (!document)
        return false;
    *entry = std::make_unique<CPSOAPAddressBookEntry>(*this, std::move(document));
    return true;
}

// Makes an empty local entry of that kind; the server hears of it only through FlushNewEntry.
bool CPSOAPAddressBook::AddEntry(CPAddressBookCode kind, std::unique_ptr<CPAddressBookEntry>* entry)
{
    *entry = std::make_unique<CPSOAPAddressBookEntry>(*this, kind);
    return true;
}

bool CPSOAPAddressBook::RemoveEntry(CPAddressBookRef ref)
{
    Reply reply;
    // True as soon as the server gives a well-formed answer; nothing in its content is looked at.
    return Exchange(
        "remove", nullptr, true,
        [ref](Content& content, CPXMLWriterNode& verb) { content.Value(verb, "id", std::int64_t(ref)); }, reply);
}

// Shared by the operations that ask for "entries". The selection takes a copy, so it can outlive
// the reply. An answer without that element fails, whereas one that is present but empty gives an
// empty selection.
bool CPSOAPAddressBook::Selection(Reply& reply, std::unique_ptr<CPAddressBookSelection>* selection)
{
    const std::unique_ptr<CPXMLNode> entries = childNamed(*reply.answer, "entries");
    std::unique_ptr<CPXMLDocument> document = entries ? CopyOf(*entries) : nullptr;
    if (!document)
        return false;
    *selection = std::make_unique<CPSOAPAddressBookSelection>(*this, std::move(document));
    return true;
}

bool CPSOAPAddressBook::GetAllEntries(CPAddressBookCode kind, std::unique_ptr<CPAddressBookSelection>* selection,
                                      long limit)
{
    Reply reply;
    const auto write = [kind, limit](Content& content, CPXMLWriterNode& verb) {
        // One query element a wanted kind, so kABAll sends two, and the limit stands on each of
        // them separately.
        for (const char* wanted : {"person", "company"}) {
            if (wanted[0] == 'p' ? !wantsPersons(kind) : !wantsCompanies(kind))
                continue;
            CPXMLWriterNode& query = content.Node(verb, "query");
            content.Attribute(query, "kind", wanted);
            // A limit of 0 sends no attribute.
            if (limit != 0)
                content.Attribute(query, "limit", std::to_string(limit).c_str());
        }
    };
    return Exchange("search", "entries", true, write, reply) && Selection(reply, selection);
}

bool CPSOAPAddressBook::FindEntries(CPAddressBookCode kind, CPAddressBookCode property, CPAddressBookCode comparison,
                                    const unsigned char* value, std::unique_ptr<CPAddressBookSelection>* selection,
                                    long limit)
{
    Reply reply;
    const auto write = [&](Content& content, CPXMLWriterNode& verb) {
        // The combined kind is accepted here as well as kABAll; the two helpers do not know it.
        const bool persons = wantsPersons(kind) || kind == kABPersonsAndCompanies;
        const bool companies = wantsCompanies(kind) || kind == kABPersonsAndCompanies;
        for (const char* wanted : {"person", "company"}) {
            if (wanted[0] == 'p' ? !persons : !companies)
                continue;
            CPXMLWriterNode& query = content.Node(verb, "query");
            content.Attribute(query, "kind", wanted);
            if (limit != 0)
                content.Attribute(query, "limit", std::to_string(limit).c_str());
            // Each query carries its own full condition, so a search over both kinds repeats it.
            CPXMLWriterNode& condition = content.Node(query, "condition");
            unsigned char name[256];
            content.Value(condition, "property", CPSOAPAddressBookEntry::sProperty(property, name));
            content.Value(condition, "value", value);
            if (const char* how = comparisonName(comparison))
                content.Value(condition, "comparison", how);
        }
    };
    // This is the call that asks for the alert on an unreadable reply. Selection runs only after a
    // successful exchange, since it needs reply.answer.
    return Exchange("search", "entries", true, write, reply, true) && Selection(reply, selection);
}

// Local only, like AddEntry; FlushEvent sends it.
bool CPSOAPAddressBook::AddEvent(std::unique_ptr<CPAddressBookEvent>* event)
{
    *event = std::make_unique<CPSOAPAddressBookEvent>(*this);
    return true;
}

// The link verb serves three operations told apart by its action attribute: "set" here, "test" in
// EntriesLinked and "get" in GetLinkedEntries.
bool CPSOAPAddressBook::LinkEntries(CPAddressBookRef ref1, CPAddressBookRef ref2)
{
    Reply reply;
    const auto write = [ref1, ref2](Content& content, CPXMLWriterNode& verb) {
        content.Attribute(verb, "action", "set");
        content.Value(verb, "id1", std::int64_t(ref1));
        content.Value(verb, "id2", std::int64_t(ref2));
    };
    return Exchange("link", nullptr, true, write, reply);
}

bool CPSOAPAddressBook::EntriesLinked(CPAddressBookRef ref1, CPAddressBookRef ref2)
{
    Reply reply;
    const auto write = [ref1, ref2](Content& content, CPXMLWriterNode& verb) {
        content.Attribute(verb, "action", "test");
        content.Value(verb, "id1", std::int64_t(ref1));
        content.Value(verb, "id2", std::int64_t(ref2));
    };
    // A failed exchange reads as not linked, so false is not proof that the server holds no link.
    if (!Exchange("link", nullptr, true, write, reply))
        return false;
    const std::unique_ptr<CPXMLNode> link = childNamed(*reply.answer, "link");
    unsigned char text[256];
    // The text must be exactly "yes"; a missing link element also means no.
    return link && link->GetValue(text) && CPStrEqual(text, PName("yes").text, true, true);
}

bool CPSOAPAddressBook::GetLinkedEntries(CPAddressBookRef ref, std::unique_ptr<CPAddressBookSelection>* selection)
{
    Reply reply;
    const auto write = [ref](Content& content, CPXMLWriterNode& verb) {
        content.Attribute(verb, "action", "get");
        content.Value(verb, "id", std::int64_t(ref));
    };
    return Exchange("link", "entries", true, write, reply) && Selection(reply, selection);
}

// Sends the kind, the changes, and the phones and emails that have a value. On success the entry
// takes the server's version as its document; on a failure its changes are kept, so the flush can
// be tried again.
bool CPSOAPAddressBook::FlushNewEntry(CPSOAPAddressBookEntry& entry)
{
    Reply reply;
    const auto write = [&entry](Content& content, CPXMLWriterNode& verb) {
        unsigned char kind[256];
        content.Value(verb, "kind", CPSOAPAddressBookEntry::sKind(entry.GetKind(), kind));
        content.Changes(verb, entry.GetChanges(), &CPSOAPAddressBookEntry::sProperty);
        content.Records(verb, "phone", entry.GetPhones(), &CPSOAPAddressBookEntry::sPhoneType, true);
        content.Records(verb, "email", entry.GetEmails(), &CPSOAPAddressBookEntry::sMailType, true);
    };
    if (!Exchange("add", "entry", true, write, reply))
        return false;
    const std::unique_ptr<CPXMLNode> stored = childNamed(*reply.answer, "entry");
    std::unique_ptr<CPXMLDocument> document = stored ? CopyOf(*stored) : nullptr;
    if (!document)
        return false;
    // The changes are cleared only once the server's copy is in hand, because until then they are
    // the sole record of what the user typed.
    entry.SetDocument(std::move(document));
    entry.GetChanges().Clear();
    return true;
}

// Sends the pending changes of an entry the server already has, named by its reference. The phones
// and emails go out in full, changed or not, with the empty ones included.
bool CPSOAPAddressBook::FlushEntry(CPAddressBookRef ref, CPSOAPAddressBookEntry& entry)
{
    Reply reply;
    const auto write = [ref, &entry](Content& content, CPXMLWriterNode& verb) {
        content.Value(verb, "id", std::int64_t(ref));
        content.Changes(verb, entry.GetChanges(), &CPSOAPAddressBookEntry::sProperty);
        content.Records(verb, "phone", entry.GetPhones(), &CPSOAPAddressBookEntry::sPhoneType, false);
        content.Records(verb, "email", entry.GetEmails(), &CPSOAPAddressBookEntry::sMailType, false);
    };
    // No result is asked for by attribute, yet the answer must still hold the stored entry, or the
    // flush fails and the changes stay pending.
    if (!Exchange("set", nullptr, true, write, reply))
        return false;
    const std::unique_ptr<CPXMLNode> stored = childNamed(*reply.answer, "entry");
    std::unique_ptr<CPXMLDocument> document = stored ? CopyOf(*stored) : nullptr;
    if (!document)
        return false;
    entry.SetDocument(std::move(document));
    entry.GetChanges().Clear();
    return true;
}

// Sends one address of an entry, with its action, then renews both objects from the reply: the
// entry from the whole document, the address from the matching element within it.
bool CPSOAPAddressBook::FlushAddress(CPAddressBookRef ref, CPSOAPAddressBookEntry& entry,
                                     CPSOAPAddressBookAddress& address, CPSOAPAddressBookAction action)
{
    // Name and type are read once, before the exchange, since they both identify the address to
    // the server and find it again in the reply.
    unsigned char name[256], type[256];
    address.GetName(name);
    CPSOAPAddressBookAddress::sAddressType(address.GetType(), type);
    Reply reply;
    const auto write = [&](Content& content, CPXMLWriterNode& verb) {
        content.Value(verb, "id", std::int64_t(ref));
        CPXMLWriterNode& element = content.Node(verb, "address");
        // An action without a name on the wire sends no attribute.
        if (const char* what = actionName(action))
            content.Attribute(element, "action", what);
        content.Attribute(element, "name", name);
        content.Attribute(element, "type", type);
        content.Changes(element, address.GetChanges(), &CPSOAPAddressBookAddress::sProperty);
    };
    if (!Exchange("set", nullptr, true, write, reply))
        return false;
    const std::unique_ptr<CPXMLNode> stored = childNamed(*reply.answer, "entry");
    std::unique_ptr<CPXMLDocument> document = stored ? CopyOf(*stored) : nullptr;
    if (!document)
        return false;
    // The entry's own changes are not cleared: only the address was sent, so they still wait for
    // FlushEntry.
    entry.SetDocument(std::move(document));

    // The address is the one of the renewed entry with the same name and
    // type, compared exactly.
    const std::unique_ptr<CPXMLNode> renewed = childNamed(*entry.GetDocument(), "entry");
    const PName addressName("address");
    // Without an entry element the count is 0, the loop is skipped and the method fails.
    const long count = renewed ? renewed->CountNodes(addressName.text) : 0;
    for (long position = 1; position <= count; ++position) {
        CPXMLNode* found = nullptr;
        if (!renewed->GetNthNode(addressName.text, position, &found))
            continue;
        // The node found belongs to this method; the owner frees it on each way out of the loop
        // body.
        const std::unique_ptr<CPXMLNode> element(found);
        unsigned char foundName[256] = {0}, foundType[256] = {0};
        // A missing attribute compares as an empty text, so an address without a name matches one
        // whose name is empty.
        if (!element->GetAttribute(PName("name").text, foundName))
            CPStrClear(foundName);
        if (!element->GetAttribute(PName("type").text, foundType))
            CPStrClear(foundType);
        if (!CPStrEqual(foundName, name, true, true) || !CPStrEqual(foundType, type, true, true))
            continue;
        // The address gets its own document, independent of the entry's, which a later flush
        // replaces.
        std::unique_ptr<CPXMLDocument> own = CopyOf(*element);
        if (!own)
            return false;
        address.SetDocument(std::move(own));
        address.GetChanges().Clear();
        return true;
    }
    // No element matched: the entry is already renewed, while the address keeps its old document
    // and its changes.
    return false;
}

// Sends the event as an "add" of kind "event", whatever reference and action are given. The
// server's answer holds it under "entry", as it does for persons and companies.
bool CPSOAPAddressBook::FlushEvent(CPAddressBookRef, CPSOAPAddressBookEvent& event, CPSOAPAddressBookAction)
{
    Reply reply;
    const auto write = [&event](Content& content, CPXMLWriterNode& verb) {
        content.Value(verb, "kind", "event");
        content.Changes(verb, event.GetChanges(), &CPSOAPAddressBookEvent::sProperty);
    };
    if (!Exchange("add", nullptr, true, write, reply))
        return false;
    const std::unique_ptr<CPXMLNode> stored = childNamed(*reply.answer, "entry");
    std::unique_ptr<CPXMLDocument> document = stored ? CopyOf(*stored) : nullptr;
    if (!document)
        return false;
    // As with entries, the document is replaced first and the changes go last, so a failure above
    // loses nothing.
    event.SetDocument(std::move(document));
    event.GetChanges().Clear();
    return true;
}
