#pragma once
// Doubles and helpers of the SOAP tests: a transport that records each call
// and answers from a script, a SOAP server on this machine whose answers a
// function makes from the query it receives, and readers of the documents
// that go out.

#include "framework/core/CPBridge.h"
#include "framework/internet/soap/CPSOAP.h"
#include "system/XmlDocument.h"
#include "tests/system/LocalHttpServer.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SOAPText {
    explicit SOAPText(const std::string& utf8) { CPUtf8ToPString(utf8, bytes); }
    operator const unsigned char*() const { return bytes; }
    operator unsigned char*() { return bytes; }
    unsigned char bytes[256];
};

inline std::string SOAPString(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

// The element children of a node, by name.
inline std::vector<const XmlNode*> Elements(const XmlNode& node, const std::string& name = {})
{
    std::vector<const XmlNode*> found;
    for (const XmlNodeRef& child : node.Children())
        if (child->Kind() == XmlNodeKind::Element && (name.empty() || child->Name() == name))
            found.push_back(child.get());
    return found;
}

inline const XmlNode* Element(const XmlNode& node, const std::string& name)
{
    const std::vector<const XmlNode*> found = Elements(node, name);
    return found.empty() ? nullptr : found.front();
}

inline std::vector<std::string> ElementNames(const XmlNode& node)
{
    std::vector<std::string> names;
    for (const XmlNode* child : Elements(node))
        names.push_back(child->Name());
    return names;
}

inline std::vector<std::string> AttributeNames(const XmlNode& node)
{
    std::vector<std::string> names;
    for (const XmlAttribute& attribute : node.Attributes())
        names.push_back(attribute.name);
    return names;
}

inline std::string AttributeOf(const XmlNode& node, const std::string& name)
{
    for (const XmlAttribute& attribute : node.Attributes())
        if (attribute.name == name)
            return attribute.value;
    return "(none)";
}

// A transport double: it keeps every call and answers the next scripted
// reply (no reply left: no answer).
class RecordingSOAPTransport : public CPSOAPTransport {
public:
    struct Reply {
        std::optional<std::string> answer;  // the value "answer"; none: the answer has no such value
        bool fault = false;
        short code = 0;
        std::string text;
        bool answered = true;  // false: no answer came
    };
    struct Sent {
        std::string endpoint, method, nameSpace;
        std::vector<std::pair<std::string, std::string>> values;
        std::string Value(const std::string& name) const
        {
            for (const auto& [known, value] : values)
                if (known == name)
                    return value;
            return "(none)";
        }
        // The query document, parsed; null when it is not XML.
        XmlNodeRef Query() const { return ParseXml(Value("query")); }
    };

    static Reply Answer(std::string document)
    {
        Reply reply;
        reply.answer = std::move(document);
        return reply;
    }
    static Reply Fault(short code, std::string text)
    {
        Reply reply;
        reply.fault = true;
        reply.code = code;
        reply.text = std::move(text);
        return reply;
    }

    bool Call(const CPSOAPServer& server, const CPSOAPMethod& method, CPSOAPAnswer& answer) override
    {
        calls.push_back({SOAPString(server.GetSOAPURL()), SOAPString(method.GetName()),
                         SOAPString(method.GetNamespace()), method.GetValues()});
        if (replies.empty())
            return false;
        Reply reply = replies.front();
        replies.pop_front();
        if (!reply.answered)
            return false;
        if (reply.fault)
            answer.SetFault(reply.code, reply.text);
        else if (reply.answer)
            answer.AddValue("answer", *reply.answer);
        return true;
    }

    // The query of the last call, parsed (its root "AB_Query").
    const XmlNode& LastQuery()
    {
        mLastQuery = calls.empty() ? nullptr : calls.back().Query();
        static const XmlNodeRef empty = XmlNode::MakeElement("none");
        const XmlNode* root = mLastQuery ? Element(*mLastQuery, "AB_Query") : nullptr;
        return root ? *root : *empty;
    }

    std::vector<Sent> calls;
    std::deque<Reply> replies;

    class Scope {
    public:
        explicit Scope(CPSOAPTransport* transport) : mPrevious(CPGetSOAPTransport()) { CPSetSOAPTransport(transport); }
        ~Scope() { CPSetSOAPTransport(mPrevious); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CPSOAPTransport* mPrevious;
    };

private:
    XmlNodeRef mLastQuery;
};

// A SOAP server on 127.0.0.1: each request's envelope is read, and the
// handler's text (given the method's value "query") goes back as the value
// "answer" of the method's response; a handler that answers a fault code
// gives a SOAP fault with status 500 instead.
class LoopbackSOAPServer {
public:
    struct Result {
        std::string answer;
        std::optional<std::string> faultCode;
        std::string faultText;
    };
    using Handler = std::function<Result(const std::string& query)>;

    explicit LoopbackSOAPServer(Handler handler)
        : mHandler(std::move(handler)), mServer([this](const std::string& request) { return Respond(request); })
    {
    }

    std::string Url() const { return mServer.Url("/4DSOAP/"); }
    std::vector<std::string> Requests() const { return mServer.Requests(); }

    static std::string Envelope(const std::string& bodyContent)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
               "<SOAP-ENV:Body>" +
               bodyContent + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    }
    static std::string Escaped(const std::string& text)
    {
        std::string out;
        for (char c : text) {
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else
                out += c;
        }
        return out;
    }

private:
    LocalHttpServer::Answer Respond(const std::string& request)
    {
        const std::size_t head = request.find("\r\n\r\n");
        const XmlNodeRef document = ParseXml(head == std::string::npos ? std::string() : request.substr(head + 4));
        const XmlNode* envelope = document ? Element(*document, "soap:Envelope") : nullptr;
        const XmlNode* body = envelope ? Element(*envelope, "soap:Body") : nullptr;
        const std::vector<const XmlNode*> calls = body ? Elements(*body) : std::vector<const XmlNode*>{};
        if (calls.empty())
            return {400, "not a SOAP request"};
        const XmlNode* query = Element(*calls.front(), "query");
        const Result result = mHandler(query ? query->StringValue() : std::string());
        if (result.faultCode)
            return {500, Envelope("<SOAP-ENV:Fault><faultcode>" + *result.faultCode + "</faultcode><faultstring>" +
                                  Escaped(result.faultText) + "</faultstring></SOAP-ENV:Fault>")};
        const std::string method = calls.front()->Name().substr(calls.front()->Name().find(':') + 1);
        return {200, Envelope("<ns1:" + method + "Response xmlns:ns1=\"urn:test\"><answer>" + Escaped(result.answer) +
                              "</answer></ns1:" + method + "Response>")};
    }

    Handler mHandler;
    LocalHttpServer mServer;
};
