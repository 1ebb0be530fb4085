// The SOAP directory's exchanges: the queries it sends through a recording
// transport and what it makes of scripted replies, then one run against a
// SOAP server on this machine.

#include "framework/internet/soap/CPSOAPAddressBook.h"

#include "framework/core/CPPreferences.h"
#include "framework/internet/soap/CPHttpSOAPTransport.h"
#include "framework/languages/CPXML.h"
#include "system/TickCount.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/internet/soap/SOAPTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

using Reply = RecordingSOAPTransport::Reply;

// Gives a reply the root that the book requires. Tests of a wrong root or of unreadable text
// script their reply without it.
std::string Answered(const std::string& content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AB_Answer>" + content + "</AB_Answer>";
}

// "(none)" marks a missing element, so that it can be told from one that is present but empty.
// Several tests below expect exactly one of the two.
std::string ValueOf(const XmlNode& node, const std::string& name)
{
    const XmlNode* found = Element(node, name);
    return found ? found->StringValue() : "(none)";
}

// Each test gets a new book, transport and dialog recorder, and a clock that stands still. The
// recorders are declared and put in place before the book and are released after it, so none of
// its exchanges or messages can go elsewhere.
class SOAPAddressBook : public ::testing::Test {
protected:
    SOAPAddressBook()
    {
        // The fixed count makes the text of a ping predictable. The source is shared by the whole
        // program, so the destructor has to take it out again.
        SetTickCountSourceForTesting([] { return std::uint32_t(4242); });
    }
    ~SOAPAddressBook() override { SetTickCountSourceForTesting(nullptr); }

    // Assigning drops replies that an earlier step left unused, so a script holds exactly the
    // exchanges that follow it.
    void Script(std::initializer_list<Reply> replies) { transport.replies.assign(replies); }
    void Answer(const std::string& content) { Script({RecordingSOAPTransport::Answer(Answered(content))}); }
    // The element of the verb in the last query.
    const XmlNode& Verb(const std::string& verb)
    {
        const XmlNode* found = Element(transport.LastQuery(), verb);
        // A missing element fails the test but must not dereference a null pointer. The static
        // node gives the caller something to read, with the lifetime that a returned reference
        // needs.
        static const XmlNodeRef none = XmlNode::MakeElement("(none)");
        EXPECT_TRUE(found) << "no element " << verb;
        return found ? *found : *none;
    }

    RecordingSOAPTransport transport;
    RecordingSOAPTransport::Scope installed{&transport};
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogScope{dialogs};
    CPSOAPAddressBook book{SOAPText("https://annuaire.example/4DSOAP/"), SOAPText("https://annuaire.example/4DWSDL/"),
                           SOAPText("Annuaire"), SOAPText("JD"), SOAPText("s3cret")};
};

TEST_F(SOAPAddressBook, ABookOfPersonsAndCompaniesOnItsEndpoint)
{
    EXPECT_EQ(book.GetType(), kCPSOAPAddressBookType);
    EXPECT_EQ(book.GetKind(), kABPersonAndCompany);
    EXPECT_EQ(SOAPString(book.GetServiceName()), "Annuaire");
    // The port name is the service name followed by "Port". The namespace here is the one used
    // without a preference; the last test of this file sets another.
    EXPECT_EQ(SOAPString(book.GetPortName()), "AnnuairePort");
    EXPECT_EQ(SOAPString(book.GetNamespace()), "urn:orvalis:annuaire");
    CPAddressBookRef ref = 0;
    // The text of a reference is turned into its number without asking the server, as the empty
    // list of calls at the end confirms.
    EXPECT_TRUE(book.GetEntryRef(SOAPText("42"), &ref));
    EXPECT_EQ(ref, 42);
    EXPECT_FALSE(book.SelectEntry(kABPerson, &ref));
    // New entries and events are sent by their own Flush only.
    std::unique_ptr<CPAddressBookEntry> entry;
    std::unique_ptr<CPAddressBookEvent> event;
    EXPECT_TRUE(book.AddEntry(kABCompany, &entry));
    EXPECT_TRUE(book.AddEvent(&event));
    EXPECT_EQ(entry->GetKind(), kABCompany);
    // A new event has the reference 0 until a reply to its Flush brings an id.
    EXPECT_EQ(event->GetRef(), 0);
    EXPECT_TRUE(transport.calls.empty());
}

TEST_F(SOAPAddressBook, EveryQueryIsTheValueQueryOfTheMethodAndCarriesTheCredentials)
{
    Answer("<count><person>3</person><company>4</company></count>");
    // The total adds the two kinds of the reply, 3 persons and 4 companies.
    EXPECT_EQ(book.GetNbOfEntries(kABAll), 7);
    ASSERT_EQ(transport.calls.size(), 1u);
    const auto& call = transport.calls[0];
    EXPECT_EQ(call.endpoint, "https://annuaire.example/4DSOAP/");
    EXPECT_EQ(call.method, "soap_AB");
    EXPECT_EQ(call.nameSpace, "urn:orvalis:annuaire");
    // The whole query travels as one text value, a complete XML document with its own declaration,
    // and not as separate SOAP parameters.
    ASSERT_EQ(call.values.size(), 1u);
    EXPECT_EQ(call.values[0].first, "query");
    EXPECT_EQ(call.values[0].second.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);

    const XmlNode& query = transport.LastQuery();
    // The names are compared in order, so the sequence in which the attributes are written is
    // checked as well as their presence.
    EXPECT_EQ(AttributeNames(query), (std::vector<std::string>{"version", "type", "environment", "result"}));
    EXPECT_EQ(AttributeOf(query, "type"), "search");
    EXPECT_EQ(AttributeOf(query, "result"), "count");
    EXPECT_EQ(ElementNames(query), (std::vector<std::string>{"identification", "search"}));
    const XmlNode& identification = *Element(query, "identification");
    EXPECT_EQ(ValueOf(identification, "user"), "JD");
    EXPECT_EQ(ValueOf(identification, "password"), "s3cret");

    // Open replaces what it is given, nothing else.
    EXPECT_TRUE(book.Open(nullptr, SOAPText("n0uveau")));
    Answer("<count/>");
    book.GetNbOfEntries(kABPerson);
    EXPECT_EQ(ValueOf(*Element(transport.LastQuery(), "identification"), "user"), "JD");
    EXPECT_EQ(ValueOf(*Element(transport.LastQuery(), "identification"), "password"), "n0uveau");
    EXPECT_TRUE(book.Open(SOAPText("Marie"), nullptr));
    // Closing does not forget the credentials, since the next query still carries the last user
    // and the last password.
    book.Close();
    Answer("<count/>");
    book.GetNbOfEntries(kABPerson);
    EXPECT_EQ(ValueOf(*Element(transport.LastQuery(), "identification"), "user"), "Marie");
    EXPECT_EQ(ValueOf(*Element(transport.LastQuery(), "identification"), "password"), "n0uveau");
}

// The kind decides both what is asked and what is added from the reply. A kind missing from the
// reply counts as 0, so 5 persons alone give 5, and a number that was not asked for is ignored.
// kABPersonsAndCompanies writes no query at all here and yields 0 even though the reply holds
// numbers, so it is not interchangeable with kABAll.
TEST_F(SOAPAddressBook, CountsAddWhatTheKindAsksFor)
{
    const struct {
        CPAddressBookCode kind;
        std::vector<std::string> queried;
        std::string reply;
        long count;
    } cases[] = {
        {kABPersonsAndCompanies, {}, "<count><person>3</person><company>4</company></count>", 0},
        {kABAll, {"person", "company"}, "<count><person>3</person><company>4</company></count>", 7},
        {kABAll, {"person", "company"}, "<count><person>5</person></count>", 5},
        {kABPerson, {"person"}, "<count><person>3</person><company>4</company></count>", 3},
        {kABCompany, {"company"}, "<count><person>3</person><company>4</company></count>", 4},
        {kABAll, {"person", "company"}, "<counts><person>3</person></counts>", 0},
    };
    for (const auto& c : cases) {
        Answer(c.reply);
        EXPECT_EQ(book.GetNbOfEntries(c.kind), c.count) << c.reply;
        const XmlNode& search = Verb("search");
        std::vector<std::string> queried;
        for (const XmlNode* query : Elements(search, "query")) {
            queried.push_back(AttributeOf(*query, "kind"));
            // A count asks by kind alone, with no condition inside the query.
            EXPECT_TRUE(query->Children().empty());
        }
        EXPECT_EQ(queried, c.queried) << c.reply;
        // The number of all children is compared too, so an element other than a query would be
        // noticed.
        EXPECT_EQ(ElementNames(search).size(), c.queried.size());
    }
}

TEST_F(SOAPAddressBook, TheNthEntryIsAskedByKindAndIndex)
{
    // For kABPersonsAndCompanies the kind element is left out, which ValueOf reports as "(none)".
    // The other kinds are sent by name.
    const struct {
        CPAddressBookCode kind;
        std::string sentKind;
    } cases[] = {{kABPersonsAndCompanies, "(none)"}, {kABAll, "all"}, {kABPerson, "person"}, {kABCompany, "company"}};
    for (const auto& c : cases) {
        Answer("<entry id=\"17\" kind=\"company\"><company>ACME</company></entry>");
        CPAddressBookRef ref = 0;
        std::unique_ptr<CPAddressBookEntry> entry;
        ASSERT_TRUE(book.GetNthEntry(c.kind, 3, &ref, &entry));
        // The reference is read from the id of the reply and has nothing to do with the index 3
        // that was asked for.
        EXPECT_EQ(ref, 17);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetKind(), kABCompany);
        EXPECT_EQ(AttributeOf(transport.LastQuery(), "result"), "entry");
        EXPECT_EQ(ValueOf(Verb("get"), "kind"), c.sentKind);
        EXPECT_EQ(ValueOf(Verb("get"), "index"), "3");
    }
    Answer("<entry kind=\"company\"/>");
    CPAddressBookRef ref = -1;
    // An entry without an id is a failure, and the caller's reference keeps its value of -1.
    EXPECT_FALSE(book.GetNthEntry(kABAll, 1, &ref, nullptr));
    EXPECT_EQ(ref, -1);

    // Asking by reference sends the id instead of kind and index. The last name of the entry is
    // stored in the element "name".
    Answer("<entry id=\"8\"><name>Durand</name></entry>");
    std::unique_ptr<CPAddressBookEntry> entry;
    ASSERT_TRUE(book.GetEntry(8, &entry));
    EXPECT_EQ(ValueOf(Verb("get"), "id"), "8");
    unsigned char name[256];
    ASSERT_TRUE(entry->GetProperty(kABLastName, name));
    EXPECT_EQ(SOAPString(name), "Durand");
}

TEST_F(SOAPAddressBook, ListsAndSearchesWriteOneQueryAKind)
{
    std::unique_ptr<CPAddressBookSelection> selection;
    Answer("<entries><entry id=\"1\"/><entry id=\"2\"/></entries>");
    // A limit of 0 means that no limit is written, so "kind" remains the only attribute of the
    // query.
    ASSERT_TRUE(book.GetAllEntries(kABCompany, &selection, 0));
    EXPECT_EQ(selection->GetNbOfEntries(), 2);
    EXPECT_EQ(AttributeOf(transport.LastQuery(), "result"), "entries");
    ASSERT_EQ(Elements(Verb("search"), "query").size(), 1u);
    const XmlNode& companies = *Elements(Verb("search"), "query")[0];
    EXPECT_EQ(AttributeNames(companies), std::vector<std::string>{"kind"});
    EXPECT_EQ(AttributeOf(companies, "kind"), "company");

    Answer("<entries/>");
    // An empty list is a valid result: the call succeeds and gives a selection of 0 entries. The
    // limit of 50 stands on each of the two queries and so applies to each kind separately.
    ASSERT_TRUE(book.GetAllEntries(kABAll, &selection, 50));
    EXPECT_EQ(selection->GetNbOfEntries(), 0);
    const std::vector<const XmlNode*> both = Elements(Verb("search"), "query");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(AttributeOf(*both[0], "kind"), "person");
    EXPECT_EQ(AttributeOf(*both[0], "limit"), "50");
    EXPECT_EQ(AttributeOf(*both[1], "kind"), "company");
    EXPECT_EQ(AttributeOf(*both[1], "limit"), "50");

    Answer("<entries><entry id=\"4\"/></entries>");
    // Here kABPersonsAndCompanies does produce a query for both kinds, unlike in a count. The
    // condition is repeated in each, and the ampersand survives being written into the XML and
    // read back.
    ASSERT_TRUE(
        book.FindEntries(kABPersonsAndCompanies, kABCompanyName, kABBeginsWith, SOAPText("Dup & Fils"), &selection, 0));
    EXPECT_EQ(selection->GetNbOfEntries(), 1);
    const std::vector<const XmlNode*> found = Elements(Verb("search"), "query");
    ASSERT_EQ(found.size(), 2u);
    for (const XmlNode* query : found) {
        EXPECT_EQ(AttributeNames(*query), std::vector<std::string>{"kind"});
        ASSERT_EQ(ElementNames(*query), std::vector<std::string>{"condition"});
        const XmlNode& condition = *Element(*query, "condition");
        EXPECT_EQ(ElementNames(condition), (std::vector<std::string>{"property", "value", "comparison"}));
        EXPECT_EQ(ValueOf(condition, "property"), "company");
        EXPECT_EQ(ValueOf(condition, "value"), "Dup & Fils");
        EXPECT_EQ(ValueOf(condition, "comparison"), "beginswith");
    }
    EXPECT_EQ(AttributeOf(*found[0], "kind"), "person");
    EXPECT_EQ(AttributeOf(*found[1], "kind"), "company");

    Answer("<entries/>");
    // With kABAll in the place of the comparison, that element is left out and the condition holds
    // just the property and the value.
    ASSERT_TRUE(book.FindEntries(kABPerson, kABZip, kABAll, SOAPText("75"), &selection, 10));
    const XmlNode& zip = *Element(Verb("search"), "query");
    EXPECT_EQ(AttributeOf(zip, "limit"), "10");
    EXPECT_EQ(ElementNames(*Element(zip, "condition")), (std::vector<std::string>{"property", "value"}));
    EXPECT_EQ(ValueOf(*Element(zip, "condition"), "property"), "zipcode");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SOAPAddressBook, OnlyASearchTellsTheUserOfAnAnswerThatIsNoXML)
{
    std::unique_ptr<CPAddressBookSelection> selection;
    // The second answer is well formed and has the right root, but it declares an entity in a
    // DOCTYPE. It is refused just like the text that is no XML.
    for (const std::string& answer :
         {std::string("pas du XML <"), std::string("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x\">]>"
                                                   "<AB_Answer><entries/></AB_Answer>")}) {
        // The same answer is scripted for each call. Removing an entry fails silently, whereas the
        // search below also shows a message.
        Script({RecordingSOAPTransport::Answer(answer)});
        EXPECT_FALSE(book.RemoveEntry(3));
        EXPECT_TRUE(dialogs.shown.empty());
        Script({RecordingSOAPTransport::Answer(answer)});
        EXPECT_FALSE(book.FindEntries(kABAll, kABLastName, kABEqual, SOAPText("x"), &selection, 0));
        EXPECT_EQ(selection, nullptr);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        unsigned char expected[256];
        // The expected message goes through the conversion from UTF-8 to a Pascal string, because
        // the dialog receives its text in that encoding.
        CPUtf8ToPString("Impossible de comprendre la réponse en provenance du serveur !", expected);
        EXPECT_EQ(dialogs.shown[0].message, CPRecordingDialogs::Text(expected));
        // The list of messages is emptied so that the second answer is again expected to show
        // exactly one.
        dialogs.shown.clear();
    }
}

TEST_F(SOAPAddressBook, LinksAreSetTestedAndListed)
{
    // An empty answer inside the right root is enough for success, as setting a link asks for no
    // result.
    Answer("");
    EXPECT_TRUE(book.LinkEntries(4, 8));
    EXPECT_EQ(AttributeOf(Verb("link"), "action"), "set");
    EXPECT_EQ(AttributeOf(transport.LastQuery(), "result"), "(none)");
    EXPECT_EQ(ValueOf(Verb("link"), "id1"), "4");
    EXPECT_EQ(ValueOf(Verb("link"), "id2"), "8");

    const struct {
        // The text is compared exactly: another case or a trailing space already means not linked.
        // A reply without the link element, tried after the loop, gives false as well.
        const char* text;
        bool linked;
    } cases[] = {{"yes", true}, {"Yes", false}, {"yes ", false}, {"no", false}};
    for (const auto& c : cases) {
        Answer(std::string("<link>") + c.text + "</link>");
        EXPECT_EQ(book.EntriesLinked(4, 8), c.linked) << c.text;
        EXPECT_EQ(AttributeOf(Verb("link"), "action"), "test");
    }
    Answer("");
    EXPECT_FALSE(book.EntriesLinked(4, 8));

    std::unique_ptr<CPAddressBookSelection> selection;
    Answer("<entries><entry id=\"8\"/></entries>");
    ASSERT_TRUE(book.GetLinkedEntries(4, &selection));
    EXPECT_EQ(selection->GetNbOfEntries(), 1);
    EXPECT_EQ(AttributeOf(Verb("link"), "action"), "get");
    // The list of links is asked with a single "id", where setting and testing name the pair as
    // "id1" and "id2".
    EXPECT_EQ(ValueOf(Verb("link"), "id"), "4");
    EXPECT_EQ(AttributeOf(transport.LastQuery(), "result"), "entries");

    Answer("");
    EXPECT_TRUE(book.RemoveEntry(12));
    EXPECT_EQ(ValueOf(Verb("remove"), "id"), "12");
}

TEST_F(SOAPAddressBook, AReplyWithoutItsRootOrItsAnswerFails)
{
    for (const Reply& reply : {RecordingSOAPTransport::Answer("<Answer/>"), RecordingSOAPTransport::Answer("<a/>"),
                               Reply{},  // no value "answer"
                               Reply{std::nullopt, false, 0, {}, false}}) {
        // Two calls follow, and each uses up one reply.
        Script({reply, reply});
        EXPECT_FALSE(book.RemoveEntry(1));
        EXPECT_FALSE(book.LinkEntries(1, 2));
    }
    // Names of elements are read without case.
    Script({RecordingSOAPTransport::Answer("<ab_answer/>")});
    EXPECT_TRUE(book.RemoveEntry(1));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SOAPAddressBook, AServerErrorIsShownOnlyWithItsText)
{
    // The exchange fails in both halves of this test. An error without text stays silent because
    // there is nothing to tell the user beyond its number.
    Script({RecordingSOAPTransport::Fault(12, "")});
    EXPECT_FALSE(book.RemoveEntry(1));
    EXPECT_TRUE(dialogs.shown.empty());

    Script({RecordingSOAPTransport::Fault(12, "Fiche verrouillée")});
    // A count has no separate way to report failure, so an error from the server shows as 0
    // entries together with the message.
    EXPECT_EQ(book.GetNbOfEntries(kABAll), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("12"), std::string::npos) << dialogs.shown[0].message;
    unsigned char text[256];
    CPUtf8ToPString("Fiche verrouillée", text);
    EXPECT_NE(dialogs.shown[0].message.find(CPRecordingDialogs::Text(text)), std::string::npos);
}

TEST_F(SOAPAddressBook, ThePingEchoesTheTickCountWithoutCredentials)
{
    // The number sent must come back as the entire text of the element, so both "4243" and "4242x"
    // fail. The element's name is read without case, but another name or an empty answer does not
    // count.
    const struct {
        std::string reply;
        bool available;
    } cases[] = {
        {"<ping>4242</ping>", true},   {"<PING>4242</PING>", true},  {"<ping>4243</ping>", false},
        {"<ping>4242x</ping>", false}, {"<pong>4242</pong>", false}, {"", false},
    };
    for (const auto& c : cases) {
        Answer(c.reply);
        EXPECT_EQ(book.IsAvailable(), c.available) << c.reply;
        const XmlNode& query = transport.LastQuery();
        EXPECT_EQ(AttributeNames(query), (std::vector<std::string>{"version", "type", "environment"}));
        EXPECT_EQ(AttributeOf(query, "type"), "ping");
        // The ping element is the only child of the query, so neither user nor password is sent.
        // There is no result attribute either.
        EXPECT_EQ(ElementNames(query), std::vector<std::string>{"ping"});
        EXPECT_EQ(ValueOf(Verb("ping"), "test"), "4242");
    }
    // With no reply left to give, the ping must answer false.
    transport.replies.clear();
    EXPECT_FALSE(book.IsAvailable());
}

TEST_F(SOAPAddressBook, ANewEntryIsAddedThenSetWithAllItsPhonesAndMails)
{
    std::unique_ptr<CPAddressBookEntry> made;
    ASSERT_TRUE(book.AddEntry(kABPerson, &made));
    // The changes and the document of an entry are reachable only through the book's own class,
    // hence the cast from the general type.
    auto& entry = static_cast<CPSOAPAddressBookEntry&>(*made);
    entry.SetProperty(kABFirstName, SOAPText("Zoé"));
    entry.SetProperty(kABLastName, SOAPText("Durand"));
    entry.SetProperty(kABZip, SOAPText("75001"));
    // This number is deliberately empty: it does not appear in the add further down, but the later
    // sets carry it with an empty value.
    entry.AddPhoneNumber(kABOtherFax, SOAPText("Fax"), SOAPText(""));
    entry.AddMailAddress(kABOtherMail, SOAPText("Bureau"), SOAPText("zoe@example.fr"));

    // A failed flush keeps everything for the next one.
    Script({Reply{std::nullopt, false, 0, {}, false}});
    EXPECT_FALSE(entry.Flush());
    // The three changes are the properties. The phone and the mail address are held apart from
    // them and are not part of this count.
    EXPECT_EQ(entry.GetChanges().GetNumItems(), 3u);
    EXPECT_EQ(entry.GetDocument(), nullptr);

    Answer("<entry id=\"55\" kind=\"person\"><firstname>Zoé</firstname></entry>");
    // The entry has no reference yet, so it goes out as an add and asks for the entry in return.
    // The reply supplies the reference 55 and the document, and only then are the changes cleared.
    ASSERT_TRUE(entry.Flush());
    EXPECT_EQ(AttributeOf(transport.LastQuery(), "type"), "add");
    EXPECT_EQ(AttributeOf(transport.LastQuery(), "result"), "entry");
    const XmlNode& add = Verb("add");
    EXPECT_EQ(ElementNames(add), (std::vector<std::string>{"kind", "property", "property", "property", "email"}));
    EXPECT_EQ(ValueOf(add, "kind"), "person");
    // Properties are written in the order in which they were set, which puts the zip code at index
    // 2, after the first and the last name.
    const std::vector<const XmlNode*> properties = Elements(add, "property");
    EXPECT_EQ(ValueOf(*properties[0], "name"), "firstname");
    EXPECT_EQ(ValueOf(*properties[0], "value"), "Zoé");
    EXPECT_EQ(ValueOf(*properties[2], "name"), "zipcode");
    EXPECT_EQ(ElementNames(*Element(add, "email")), (std::vector<std::string>{"type", "name", "value"}));
    EXPECT_EQ(ValueOf(*Element(add, "email"), "type"), "office");
    EXPECT_EQ(entry.GetRef(), 55);
    EXPECT_EQ(entry.GetChanges().GetNumItems(), 0u);

    // Two rounds show that the phones and mail addresses are sent with each set, whether or not
    // they changed since the last one. The properties are gone because the add cleared them.
    for (int flush = 0; flush < 2; ++flush) {
        Answer("<entry id=\"55\" kind=\"person\"/>");
        ASSERT_TRUE(entry.Flush());
        EXPECT_EQ(AttributeOf(transport.LastQuery(), "type"), "set");
        EXPECT_EQ(AttributeOf(transport.LastQuery(), "result"), "(none)");
        const XmlNode& set = Verb("set");
        EXPECT_EQ(ElementNames(set), (std::vector<std::string>{"id", "phone", "email"}));
        EXPECT_EQ(ValueOf(set, "id"), "55");
        EXPECT_EQ(ValueOf(*Element(set, "phone"), "type"), "otherFax");
        EXPECT_EQ(ValueOf(*Element(set, "phone"), "value"), "");
    }
    // The phone list is the entry's own: a new document does not reload it.
    EXPECT_EQ(entry.GetNbOfPhoneNumbers(), 1);

    // A reply without the entry changes nothing.
    entry.SetProperty(kABCity, SOAPText("Lyon"));
    Answer("<other/>");
    // The change to the city is kept after the unusable reply, ready for another attempt.
    EXPECT_FALSE(entry.Flush());
    EXPECT_EQ(entry.GetChanges().GetNumItems(), 1u);
}

TEST_F(SOAPAddressBook, AnAddressIsStoredWithItsEntryAndFoundAgainInTheReply)
{
    Answer("<entry id=\"9\"><address name=\"Siège\" type=\"office\"><city>Paris</city></address></entry>");
    std::unique_ptr<CPAddressBookEntry> made;
    ASSERT_TRUE(book.GetEntry(9, &made));
    auto& entry = static_cast<CPSOAPAddressBookEntry&>(*made);

    std::unique_ptr<CPAddressBookAddress> found;
    ASSERT_TRUE(entry.GetAddressByType(kABOffice, &found));
    auto& office = static_cast<CPSOAPAddressBookAddress&>(*found);
    // The change is held apart from the stored address. Until a flush succeeds, reading the city
    // still gives the old value.
    office.SetProperty(kABCity, SOAPText("Lyon"));
    // The reply names the address otherwise: the entry is renewed, the address is not.
    Answer("<entry id=\"9\"><address name=\"siège\" type=\"office\"><city>Lyon</city></address><name>N</name></entry>");
    // The name is compared with its case, so "siège" does not match "Siège" and the flush reports
    // failure. The entry had taken the new document by then, so its last name is "N" while the
    // address still reads "Paris" and keeps its one change.
    EXPECT_FALSE(office.Flush());
    const XmlNode& set = Verb("set");
    // An address is sent inside a set of its entry, identified by the entry's id. Of the entry
    // itself nothing else is written.
    EXPECT_EQ(ElementNames(set), (std::vector<std::string>{"id", "address"}));
    EXPECT_EQ(ValueOf(set, "id"), "9");
    const XmlNode& sent = *Element(set, "address");
    EXPECT_EQ(AttributeNames(sent), (std::vector<std::string>{"action", "name", "type"}));
    EXPECT_EQ(AttributeOf(sent, "action"), "set");
    EXPECT_EQ(AttributeOf(sent, "name"), "Siège");
    EXPECT_EQ(AttributeOf(sent, "type"), "office");
    EXPECT_EQ(ValueOf(*Element(sent, "property"), "name"), "city");
    EXPECT_EQ(ValueOf(*Element(sent, "property"), "value"), "Lyon");
    unsigned char text[256];
    ASSERT_TRUE(entry.GetProperty(kABLastName, text));  // the renewed entry
    EXPECT_EQ(SOAPString(text), "N");
    ASSERT_TRUE(office.GetProperty(kABCity, text));
    EXPECT_EQ(SOAPString(text), "Paris");
    EXPECT_EQ(office.GetChanges().GetNumItems(), 1u);

    Answer("<entry id=\"9\"><address name=\"Siège\" type=\"office\"><city>Lyon</city></address></entry>");
    // The same pending change is sent again. This time the names agree, so the address takes the
    // content of the reply and its change is cleared.
    ASSERT_TRUE(office.Flush());
    ASSERT_TRUE(office.GetProperty(kABCity, text));
    EXPECT_EQ(SOAPString(text), "Lyon");
    EXPECT_EQ(office.GetChanges().GetNumItems(), 0u);

    // A new address goes out to be added, with no name, and is found by it.
    std::unique_ptr<CPAddressBookAddress> added;
    // A new address has a type but no name yet, so it is sent with an empty name and the action
    // "add". In the reply it is the one without a name attribute.
    ASSERT_TRUE(entry.AddAddress(kABWork, &added));
    added->SetProperty(kABStreet, SOAPText("3 rue C"));
    Answer(
        "<entry id=\"9\"><address name=\"Siège\" type=\"office\"/><address type=\"work\"><street1>3 rue C"
        "</street1></address></entry>");
    ASSERT_TRUE(added->Flush());
    EXPECT_EQ(AttributeOf(*Element(Verb("set"), "address"), "action"), "add");
    EXPECT_EQ(AttributeOf(*Element(Verb("set"), "address"), "name"), "");
    EXPECT_EQ(AttributeOf(*Element(Verb("set"), "address"), "type"), "work");
    EXPECT_EQ(ValueOf(*Element(*Element(Verb("set"), "address"), "property"), "name"), "street1");
    ASSERT_TRUE(added->GetProperty(kABStreet, text));
    EXPECT_EQ(SOAPString(text), "3 rue C");
    // The entry counts the addresses of the document it has just taken over, the office and the
    // new one.
    EXPECT_EQ(entry.GetNbOfAddresses(), 2);
}

TEST_F(SOAPAddressBook, EveryFlushOfAnEventSendsAnAdd)
{
    std::unique_ptr<CPAddressBookEvent> made;
    ASSERT_TRUE(book.AddEvent(&made));
    auto& event = static_cast<CPSOAPAddressBookEvent&>(*made);
    event.SetProperty(kABEventDate, SOAPText("01/02/26"));
    event.SetProperty(kABEventType, SOAPText("Facture"));
    event.SetProperty(kABEventAmount, SOAPText("12,50"));

    Answer("<entry id=\"77\"><date>01/02/26</date><type>Facture</type></entry>");
    // An event is sent as an add without asking for a result, yet the reply must still hold an
    // entry, whose id becomes the reference.
    ASSERT_TRUE(event.Flush());
    EXPECT_EQ(AttributeOf(transport.LastQuery(), "type"), "add");
    EXPECT_EQ(AttributeOf(transport.LastQuery(), "result"), "(none)");
    EXPECT_EQ(ElementNames(transport.LastQuery()), (std::vector<std::string>{"identification", "add"}));
    const XmlNode& add = Verb("add");
    EXPECT_EQ(ElementNames(add), (std::vector<std::string>{"kind", "property", "property", "property"}));
    EXPECT_EQ(ValueOf(add, "kind"), "event");
    std::vector<std::string> names;
    for (const XmlNode* property : Elements(add, "property"))
        names.push_back(ValueOf(*property, "name"));
    EXPECT_EQ(names, (std::vector<std::string>{"date", "type", "amount"}));
    EXPECT_EQ(event.GetRef(), 77);
    unsigned char text[256];
    // The type can be set and is sent, but it is not read back: the call returns false although
    // the reply contains it. The date from the same reply is available.
    EXPECT_FALSE(event.GetProperty(kABEventType, text));
    ASSERT_TRUE(event.GetProperty(kABEventDate, text));
    EXPECT_EQ(SOAPString(text), "01/02/26");

    Answer("<entry id=\"78\"/>");
    // The first flush cleared the changes, so the second add holds nothing but the kind. The
    // reference follows the newest reply, from 77 to 78.
    ASSERT_TRUE(event.Flush());
    EXPECT_EQ(transport.calls.size(), 2u);
    EXPECT_EQ(AttributeOf(transport.LastQuery(), "type"), "add");
    EXPECT_EQ(ElementNames(Verb("add")), std::vector<std::string>{"kind"});
    EXPECT_EQ(event.GetRef(), 78);

    Answer("<nothing/>");
    event.SetProperty(kABEventNote, SOAPText("Payée"));
    // A reply without an entry leaves the reference at 78 and keeps the note as a pending change.
    EXPECT_FALSE(event.Flush());
    EXPECT_EQ(event.GetRef(), 78);
    EXPECT_EQ(event.GetChanges().GetNumItems(), 1u);
}

// The program's transport to a directory server on this machine.
TEST(SOAPAddressBookOverHttp, ThePingAndAReadGoThroughTheServer)
{
    unsigned char key[256], value[256];
    CPUtf8ToPString(kCPSOAPAddressBookNamespaceKey, key);
    CPUtf8ToPString("urn:test:annuaire", value);
    // The namespace comes from this preference. It shows up again in the book's GetNamespace and
    // in the action header of the requests.
    ASSERT_TRUE(CPPreferences(key).WritePreference(key, value));

    // The lock guards the list against a handler that runs on another thread than the test. Both
    // are declared before the server, whose handler refers to them.
    std::mutex mutex;
    std::vector<std::string> received;
    LoopbackSOAPServer server([&](const std::string& query) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(query);
        const XmlNodeRef document = ParseXml(query);
        const XmlNode* root = document ? Element(*document, "AB_Query") : nullptr;
        if (!root)
            return LoopbackSOAPServer::Result{{}, std::string("SOAP-ENV:Client"), "requête illisible"};
        // The ping is answered before the credentials are looked at, because it carries none.
        if (AttributeOf(*root, "type") == "ping")
            return LoopbackSOAPServer::Result{
                Answered("<ping>" + ValueOf(*Element(*root, "ping"), "test") + "</ping>")};
        const XmlNode* identification = Element(*root, "identification");
        // The password contains "&", "<" and ">", so it arrives intact only if it is escaped in
        // the query and the query is escaped again as text inside the envelope.
        if (!identification || ValueOf(*identification, "password") != "s3cret & <co>")
            return LoopbackSOAPServer::Result{{}, std::string("SOAP-ENV:3"), "Accès refusé"};
        return LoopbackSOAPServer::Result{
            Answered("<entry id=\"" + ValueOf(*Element(*root, "get"), "id") +
                     "\" kind=\"person\"><firstname>Zoé</firstname><phone kind=\"mobile\"><number>06</number>"
                     "</phone></entry>")};
    });
    CPHttpSOAPTransport transport;
    RecordingSOAPTransport::Scope installed(&transport);
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogScope(dialogs);

    // The second address may be null: the ping and the reading of an entry need only the first.
    CPSOAPAddressBook book(SOAPText(server.Url()), nullptr, SOAPText("Annuaire"), SOAPText("JD"),
                           SOAPText("s3cret & <co>"));
    EXPECT_EQ(SOAPString(book.GetNamespace()), "urn:test:annuaire");
    EXPECT_TRUE(book.IsAvailable());
    std::unique_ptr<CPAddressBookEntry> entry;
    ASSERT_TRUE(book.GetEntry(31, &entry));
    EXPECT_EQ(entry->GetRef(), 31);
    unsigned char text[256];
    ASSERT_TRUE(entry->GetProperty(kABFirstName, text));
    EXPECT_EQ(SOAPString(text), "Zoé");
    EXPECT_EQ(entry->GetNbOfPhoneNumbers(), 1);

    // Only the password changes, so the next read reaches the server and is refused there. This
    // gives the single message of the test.
    book.Open(nullptr, SOAPText("faux"));
    EXPECT_FALSE(book.GetEntry(31, &entry));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("3"), std::string::npos);

    const std::vector<std::string> requests = server.Requests();
    // The three requests are the ping, the successful read and the refused one. The creation of
    // the book and Open send nothing.
    ASSERT_EQ(requests.size(), 3u);
    // The action header joins the namespace and the method with "#".
    EXPECT_NE(requests[0].find("SOAPAction: \"urn:test:annuaire#soap_AB\""), std::string::npos);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].find("identification"), std::string::npos);
    // The preference is overwritten so that this test's namespace does not carry over to tests
    // that expect the usual one.
    CPPreferences(key).WritePreference(key, reinterpret_cast<const unsigned char*>(""));
}

}  // namespace
