// The SOAP calls: the endpoint, the method's values, and the program's
// transport against a SOAP server on this machine.

#include "framework/internet/soap/CPHttpSOAPTransport.h"
#include "framework/internet/soap/CPSOAP.h"

#include "framework/core/CPMemory.h"
#include "tests/framework/internet/soap/SOAPTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Copies the bytes with an explicit length, so no terminator is added and zero bytes would
// survive. The caller owns the handle and must release it with CPDisposeHandle.
Handle HandleOf(const std::string& bytes)
{
    return CPNewHandle(bytes.data(), long(bytes.size()));
}

// Takes the length from the handle, not from a terminator. The handle is dereferenced unchecked,
// so it must not be null.
std::string TextOf(Handle handle)
{
    return std::string(*handle, std::size_t(CPGetHandleSize(handle)));
}

// The leading line break in the search keeps the name from matching inside another line, and the
// case of the name must match exactly.
std::string HeaderField(const std::string& request, const std::string& name)
{
    const std::size_t at = request.find("\r\n" + name + ": ");
    if (at == std::string::npos)
        return "(none)";
    // The 4 counts the line break, the colon and the space: for "SOAPAction", 10 letters long, the
    // value starts 14 characters after the match.
    const std::size_t start = at + name.size() + 4;
    return request.substr(start, request.find("\r\n", start) - start);
}

TEST(SOAPServer, APortNameComesFromTheServiceWhenNoneIsGiven)
{
    // A null port name is replaced by the service name followed by "Port". The SOAPText
    // temporaries are gone after this statement, so the getters below also show that the server
    // holds its own copies.
    const CPSOAPServer unnamed(SOAPText("https://annuaire/4DSOAP/"), SOAPText("https://annuaire/4DWSDL/"),
                               SOAPText("Annuaire"), nullptr);
    EXPECT_EQ(SOAPString(unnamed.GetPortName()), "AnnuairePort");
    EXPECT_EQ(SOAPString(unnamed.GetSOAPURL()), "https://annuaire/4DSOAP/");
    EXPECT_EQ(SOAPString(unnamed.GetWSDLURL()), "https://annuaire/4DWSDL/");
    EXPECT_EQ(SOAPString(unnamed.GetServiceName()), "Annuaire");
    const CPSOAPServer named(SOAPText("https://annuaire/4DSOAP/"), nullptr, SOAPText("Annuaire"), SOAPText("Entrée"));
    EXPECT_EQ(SOAPString(named.GetPortName()), "Entrée");
}

TEST(SOAPServer, WithoutATransportNothingIsSetOrCalled)
{
    // Installing null takes away whatever transport was set before; the scope puts it back when
    // the test ends.
    RecordingSOAPTransport::Scope none(nullptr);
    CPSOAPServer server(SOAPText("https://annuaire/4DSOAP/"), nullptr, SOAPText("Annuaire"), nullptr);
    CPSOAPMethod method(SOAPText("soap_AB"), SOAPText("urn:test"));
    Handle query = HandleOf("<AB_Query/>");
    // Both forms of SetValue, handle and Pascal string, refuse without a transport, and the list
    // of values must stay empty.
    EXPECT_FALSE(method.SetValue(SOAPText("query"), query));
    EXPECT_FALSE(method.SetValue(SOAPText("query"), SOAPText("text")));
    EXPECT_TRUE(method.GetValues().empty());
    CPSOAPAnswer answer;
    EXPECT_FALSE(server.Call(method, answer));
    // A call that was never made leaves no error behind, so a false result from Call alone does
    // not mean a fault.
    short code = 0;
    EXPECT_FALSE(answer.GetError(&code));
    CPDisposeHandle(query);
}

TEST(SOAPServer, AValueInAHandleMustBeUTF8AndASecondValueOfANameReplacesTheFirst)
{
    RecordingSOAPTransport transport;
    RecordingSOAPTransport::Scope installed(&transport);
    CPSOAPMethod method(SOAPText("soap_AB"), SOAPText("urn:test"));
    // The single byte E9 opens a three-byte sequence in UTF-8 and nothing follows it, so the text
    // is invalid. The pair C3 A9 below is the valid form of the same letter.
    Handle broken = HandleOf("caf\xE9");
    EXPECT_FALSE(method.SetValue(SOAPText("query"), broken));
    Handle query = HandleOf("<q>caf\xC3\xA9</q>");
    EXPECT_TRUE(method.SetValue(SOAPText("query"), query));
    EXPECT_TRUE(method.SetValue(SOAPText("user"), SOAPText("Zoé")));
    EXPECT_TRUE(method.SetValue(SOAPText("user"), SOAPText("Jean")));
    // The comparison depends on order: "query" stays first, and "Jean" takes the place of "Zoé"
    // without adding a third entry.
    const std::vector<std::pair<std::string, std::string>> expected = {{"query", "<q>caf\xC3\xA9</q>"},
                                                                       {"user", "Jean"}};
    EXPECT_EQ(method.GetValues(), expected);
    CPDisposeHandle(broken);
    CPDisposeHandle(query);
}

TEST(HttpSOAPTransport, ACallPostsOneEnvelopeAndGivesBackTheAnswer)
{
    // Declared before the server because its handler refers to both; locals are destroyed in
    // reverse order, so they outlive it.
    std::mutex mutex;
    std::vector<std::string> queries;
    LoopbackSOAPServer server([&](const std::string& query) {
        std::lock_guard<std::mutex> lock(mutex);
        queries.push_back(query);
        return LoopbackSOAPServer::Result{"<AB_Answer><ping>42</ping></AB_Answer>"};
    });
    CPHttpSOAPTransport transport;
    // Declared after the transport, so the previous transport is back in place before this one is
    // destroyed.
    RecordingSOAPTransport::Scope installed(&transport);

    CPSOAPServer endpoint(SOAPText(server.Url()), nullptr, SOAPText("Annuaire"), nullptr);
    CPSOAPMethod method(SOAPText("soap_AB"), SOAPText("urn:test:annuaire"));
    // The query is itself XML and travels as text inside the envelope. Its own "&amp;" must
    // therefore be protected once more on the way out, so that one parse at the server gives back
    // exactly this string, declaration and accent included.
    const std::string sent = "<?xml version=\"1.0\"?><AB_Query type=\"ping\">\xC3\xA9 &amp; &lt;</AB_Query>";
    Handle query = HandleOf(sent);
    ASSERT_TRUE(method.SetValue(SOAPText("query"), query));
    // Released before the call, so the method must already hold its own copy of the value.
    CPDisposeHandle(query);
    CPSOAPAnswer answer;
    ASSERT_TRUE(endpoint.Call(method, answer));

    Handle value = nullptr;
    ASSERT_TRUE(answer.GetValue(SOAPText("answer"), &value));
    EXPECT_EQ(TextOf(value), "<AB_Answer><ping>42</ping></AB_Answer>");
    CPDisposeHandle(value);
    unsigned char text[256];
    EXPECT_FALSE(answer.GetValue(SOAPText("Answer"), text));  // names are exact
    short code = 0;
    EXPECT_FALSE(answer.GetError(&code));

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The 20 characters stop after "HTTP/1", which leaves the minor version open.
    EXPECT_EQ(requests[0].substr(0, 20), "POST /4DSOAP/ HTTP/1");
    // The action is the namespace, a "#" and the method name, with the quotes as part of the
    // header value.
    EXPECT_EQ(HeaderField(requests[0], "SOAPAction"), "\"urn:test:annuaire#soap_AB\"");
    EXPECT_EQ(HeaderField(requests[0], "Content-Type"), "text/xml; charset=utf-8");
    const XmlNodeRef envelope = ParseXml(requests[0].substr(requests[0].find("\r\n\r\n") + 4));
    ASSERT_TRUE(envelope);
    const XmlNode* root = Element(*envelope, "soap:Envelope");
    ASSERT_TRUE(root);
    // The parser keeps namespace declarations apart from the attributes.
    const std::string sentBody = requests[0].substr(requests[0].find("\r\n\r\n") + 4);
    EXPECT_NE(sentBody.find("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"),
              std::string::npos)
        << sentBody;
    EXPECT_NE(sentBody.find("<m:soap_AB xmlns:m=\"urn:test:annuaire\">"), std::string::npos) << sentBody;
    const XmlNode* body = Element(*root, "soap:Body");
    ASSERT_TRUE(body);
    // Fatal on failure, because the next line takes the first element without checking.
    ASSERT_EQ(ElementNames(*body), std::vector<std::string>{"m:soap_AB"});
    const XmlNode& call = *Elements(*body)[0];
    EXPECT_EQ(ElementNames(call), std::vector<std::string>{"query"});
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0], sent);
}

TEST(HttpSOAPTransport, AFaultGivesItsCodeAndText)
{
    // The part after the prefix becomes the code only if it is a number that fits a short.
    // "Server" is no number, and 99999 exceeds 32767, so both give 0 and not a truncated value
    // such as -31073.
    const struct {
        const char* faultCode;
        short code;
    } cases[] = {{"SOAP-ENV:17", 17}, {"SOAP-ENV:-4", -4}, {"SOAP-ENV:Server", 0}, {"SOAP-ENV:99999", 0}};
    for (const auto& c : cases) {
        // The server sends faults with status 500, so Call must still return true for that status
        // when the body holds a fault.
        LoopbackSOAPServer server([&](const std::string&) {
            return LoopbackSOAPServer::Result{{}, c.faultCode, "Fiche verrouillée & occupée"};
        });
        CPHttpSOAPTransport transport;
        RecordingSOAPTransport::Scope installed(&transport);
        CPSOAPServer endpoint(SOAPText(server.Url()), nullptr, SOAPText("Annuaire"), nullptr);
        CPSOAPMethod method(SOAPText("soap_AB"), SOAPText("urn:test"));
        ASSERT_TRUE(method.SetValue(SOAPText("query"), SOAPText("<AB_Query/>")));
        CPSOAPAnswer answer;
        ASSERT_TRUE(endpoint.Call(method, answer)) << c.faultCode;
        // Starts at a value no case expects, so the cases with code 0 prove that GetError really
        // writes it.
        short code = 1234;
        ASSERT_TRUE(answer.GetError(&code));
        EXPECT_EQ(code, c.code) << c.faultCode;
        unsigned char text[256];
        ASSERT_TRUE(answer.GetErrorString(text));
        EXPECT_EQ(SOAPString(text), "Fiche verrouillée & occupée");
        Handle value = nullptr;
        EXPECT_FALSE(answer.GetValue(SOAPText("answer"), &value));
    }
}

TEST(HttpSOAPTransport, AReplyThatIsNoSOAPResponseGivesNoAnswer)
{
    // Envelope begins with a 39-character XML declaration, line break included. It is cut off
    // because a declaration may stand only at the very start, and here the document type has to
    // come before the envelope. If that prologue changes, the 39 must follow.
    const std::string entity = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e \"pris\">]>\n" +
                               LoopbackSOAPServer::Envelope("<r><answer>&e;</answer></r>").substr(39);
    // The last case holds a fault, yet status 404 is refused where 500 would be read.
    const struct {
        int status;
        std::string body;
    } cases[] = {
        {200, entity},
        {200, "<html><body>Maintenance</body></html>"},
        {200, "not xml <"},
        {500, LoopbackSOAPServer::Envelope("<r><answer>x</answer></r>")},  // a server error that is no fault
        {404, LoopbackSOAPServer::Envelope("<SOAP-ENV:Fault><faultstring>x</faultstring></SOAP-ENV:Fault>")},
    };
    for (const auto& c : cases) {
        // Serves each body as it stands; LoopbackSOAPServer would wrap it in a proper response.
        LocalHttpServer server(std::map<std::string, LocalHttpServer::Answer>{{"/4DSOAP/", {c.status, c.body}}});
        CPHttpSOAPTransport transport;
        RecordingSOAPTransport::Scope installed(&transport);
        CPSOAPServer endpoint(SOAPText(server.Url("/4DSOAP/")), nullptr, SOAPText("Annuaire"), nullptr);
        CPSOAPMethod method(SOAPText("soap_AB"), SOAPText("urn:test"));
        ASSERT_TRUE(method.SetValue(SOAPText("query"), SOAPText("<AB_Query/>")));
        CPSOAPAnswer answer;
        EXPECT_FALSE(endpoint.Call(method, answer)) << c.body;
        unsigned char text[256];
        EXPECT_FALSE(answer.GetValue(SOAPText("answer"), text)) << c.body;
        short code = 0;
        EXPECT_FALSE(answer.GetError(&code)) << c.body;
    }
}

TEST(HttpSOAPTransport, ARepliedTextIsPlainXmlOnlyWithoutADocumentType)
{
    EXPECT_TRUE(CPIsPlainXmlReply("<?xml version=\"1.0\"?><AB_Answer/>"));
    EXPECT_FALSE(CPIsPlainXmlReply("<?xml version=\"1.0\"?><!DOCTYPE a SYSTEM \"http://x/a.dtd\"><a/>"));
    // The explicit lengths are needed because a string built from a plain literal would end at its
    // first zero byte. The 10 bytes are a UTF-16 byte order mark and four two-byte characters; the
    // 8 below are plain tags around one zero byte.
    EXPECT_FALSE(CPIsPlainXmlReply(std::string("\xFF\xFE<\0a\0/\0>\0", 10)));
    EXPECT_FALSE(CPIsPlainXmlReply(std::string("<a>\0</a>", 8)));
}

}  // namespace
