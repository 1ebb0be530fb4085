#include "system/XmlDocument.h"

#include "system/LibXmlSupport.h"
#include "system/Utf.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <cstdio>

// ---------------------------------------------------------------------------
// The tree

XmlNodeRef XmlNode::MakeDocument()
{
    return XmlNodeRef(new XmlNode(XmlNodeKind::Document));
}

XmlNodeRef XmlNode::MakeElement(std::string name)
{
    XmlNodeRef node(new XmlNode(XmlNodeKind::Element));
    node->mName = std::move(name);
    return node;
}

XmlNodeRef XmlNode::MakeElement(std::string name, std::string text)
{
    XmlNodeRef node = MakeElement(std::move(name));
    if (!text.empty())
        node->AppendChild(MakeText(std::move(text)));
    return node;
}

XmlNodeRef XmlNode::MakeText(std::string text)
{
    XmlNodeRef node(new XmlNode(XmlNodeKind::Text));
    node->mContent = std::move(text);
    return node;
}

XmlNodeRef XmlNode::MakeComment(std::string text)
{
    XmlNodeRef node(new XmlNode(XmlNodeKind::Comment));
    node->mContent = std::move(text);
    return node;
}

XmlNodeRef XmlNode::MakeProcessingInstruction(std::string target, std::string data)
{
    XmlNodeRef node(new XmlNode(XmlNodeKind::ProcessingInstruction));
    node->mName = std::move(target);
    node->mContent = std::move(data);
    return node;
}

void XmlNode::AppendChild(XmlNodeRef child)
{
    if (child)
        mChildren.push_back(std::move(child));
}

void XmlNode::SetAttribute(std::string name, std::string value)
{
    for (XmlAttribute& attribute : mAttributes) {
        if (attribute.name == name) {
            attribute.value = std::move(value);
            return;
        }
    }
    mAttributes.push_back({std::move(name), std::move(value)});
}

namespace {

void AppendDescendantTexts(const XmlNode& node, std::string& out)
{
    for (const XmlNodeRef& child : node.Children()) {
        if (child->Kind() == XmlNodeKind::Text)
            out += child->Content();
        else if (child->Kind() == XmlNodeKind::Element)
            AppendDescendantTexts(*child, out);
    }
}

}  // namespace

std::string XmlNode::StringValue() const
{
    if (mKind != XmlNodeKind::Element && mKind != XmlNodeKind::Document)
        return mContent;
    std::string out;
    AppendDescendantTexts(*this, out);
    return out;
}

XmlNodeRef XmlNode::DeepCopy() const
{
    XmlNodeRef copy(new XmlNode(mKind));
    copy->mName = mName;
    copy->mContent = mContent;
    copy->mAttributes = mAttributes;
    copy->mChildren.reserve(mChildren.size());
    for (const XmlNodeRef& child : mChildren)
        copy->mChildren.push_back(child->DeepCopy());
    return copy;
}

void XmlNode::SetDocumentType(std::string line)
{
    if (mKind == XmlNodeKind::Document)
        mContent = std::move(line);
}

// ---------------------------------------------------------------------------
// Names

namespace {

// Reads the code point at `i` and moves past it; a byte that starts no valid
// sequence reads alone as the character of that value.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    const int count = lead < 0x80 ? 0 : lead < 0xC2 ? -1 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF5 ? 3 : -1;
    if (count > 0 && i + count < text.size()) {
        char32_t c = lead & (0x3F >> count);
        bool valid = true;
        for (int k = 1; valid && k <= count; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (next & 0x3F);
        }
        if (valid) {
            i += count + 1;
            return c;
        }
    }
    ++i;
    return lead;
}

bool IsNameStartChar(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c)
{
    return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The character of an escape of `digits` hex digits at `i`, or -1.
long ReadEscape(std::string_view name, std::size_t i, std::size_t digits)
{
    if (i + 2 + digits >= name.size())
        return -1;
    if (name[i] != '_' || name[i + 1] != 'x' || name[i + 2 + digits] != '_')
        return -1;
    long value = 0;
    for (std::size_t k = 0; k < digits; ++k) {
        const int digit = HexValue(name[i + 2 + k]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value <= 0x10FFFF ? value : -1;
}

}  // namespace

std::string EncodeXmlName(std::string_view name)
{
    if (name.empty())
        return "_x_";
    std::vector<char32_t> chars;
    for (std::size_t i = 0; i < name.size();)
        chars.push_back(NextCodePoint(name, i));

    // A colon is kept only as the one separator of a prefix and a local
    // name, both non-empty; anywhere else it is escaped.
    const auto colons = std::count(chars.begin(), chars.end(), U':');
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        bool keep;
        if (c == ':')
            keep = colons == 1 && i > 0 && i + 1 < chars.size();
        else if (c == '_')
            keep = i + 1 >= chars.size() || chars[i + 1] != 'x';
        else {
            const bool atStart = i == 0 || chars[i - 1] == ':';
            keep = atStart ? IsNameStartChar(c) : IsNameChar(c);
        }
        if (keep) {
            AppendUtf8(out, c);
        } else {
            char escape[16];
            std::snprintf(escape, sizeof escape, c > 0xFFFF ? "_x%08X_" : "_x%04X_", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

std::string DecodeXmlName(std::string_view name)
{
    if (name == "_x_")
        return {};
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        long c = ReadEscape(name, i, 4);
        std::size_t length = 7;
        if (c < 0) {
            c = ReadEscape(name, i, 8);
            length = 11;
        }
        if (c >= 0) {
            AppendUtf8(out, static_cast<char32_t>(c));
            i += length;
        } else {
            out += name[i++];
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Parsing

namespace {

// Content that entities add may not pass this many bytes, nor the size of
// the document itself when that is larger.
constexpr std::size_t kMinimumEntityBudget = 1 << 20;
constexpr int kMaximumEntityDepth = 20;

// Puts the refusing loader in place for the parse only: no file or URL is
// ever opened on behalf of a document.
class ExternalEntityGuard {
public:
    ExternalEntityGuard() : mPrevious(xmlGetExternalEntityLoader())
    {
        xmlSetExternalEntityLoader(RefuseExternalEntity);
    }
    ~ExternalEntityGuard() { xmlSetExternalEntityLoader(mPrevious); }
    ExternalEntityGuard(const ExternalEntityGuard&) = delete;
    ExternalEntityGuard& operator=(const ExternalEntityGuard&) = delete;

private:
    xmlExternalEntityLoader mPrevious;
};

std::string Text(const xmlChar* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

std::string QualifiedName(const xmlChar* name, const xmlNs* ns)
{
    std::string qualified;
    if (ns && ns->prefix)
        qualified = Text(ns->prefix) + ":";
    return DecodeXmlName(qualified + Text(name));
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Indentation between markup is not content.
void DropBlankTexts(std::vector<XmlNodeRef>& children, XmlNode& parent)
{
    const bool hasMarkup = std::any_of(children.begin(), children.end(),
                                       [](const XmlNodeRef& child) { return child->Kind() != XmlNodeKind::Text; });
    for (XmlNodeRef& child : children) {
        if (hasMarkup && child->Kind() == XmlNodeKind::Text && IsBlank(child->Content()))
            continue;
        parent.AppendChild(std::move(child));
    }
}

class TreeBuilder {
public:
    TreeBuilder(xmlDocPtr document, std::size_t inputSize)
        : mDocument(document), mBudget(std::max(kMinimumEntityBudget, inputSize))
    {
    }

    bool Failed() const { return !mError.empty(); }
    const std::string& Error() const { return mError; }

    // Converts the children of a libxml2 node into `parent`.
    void AddChildren(xmlNodePtr first, XmlNode& parent)
    {
        std::vector<XmlNodeRef> children;
        std::string pendingText;
        Collect(first, children, pendingText, 0);
        Flush(children, pendingText);
        DropBlankTexts(children, parent);
    }

private:
    void Flush(std::vector<XmlNodeRef>& children, std::string& pendingText)
    {
        if (!pendingText.empty())
            children.push_back(XmlNode::MakeText(std::move(pendingText)));
        pendingText.clear();
    }

    bool Charge(std::size_t bytes, int entityDepth)
    {
        if (entityDepth == 0)
            return true;
        if (bytes > mBudget - mUsed) {
            mError = "entities expand beyond the allowed size";
            return false;
        }
        mUsed += bytes;
        return true;
    }

    void Collect(xmlNodePtr node, std::vector<XmlNodeRef>& children, std::string& pendingText, int entityDepth)
    {
        for (; node && !Failed(); node = node->next) {
            switch (node->type) {
                case XML_TEXT_NODE:
                case XML_CDATA_SECTION_NODE: {
                    const std::string content = Text(node->content);
                    if (Charge(content.size(), entityDepth))
                        pendingText += content;
                    break;
                }
                case XML_ENTITY_REF_NODE: Expand(node->name, children, pendingText, entityDepth); break;
                case XML_ELEMENT_NODE: {
                    Flush(children, pendingText);
                    if (!Charge(16 + xmlStrlen(node->name), entityDepth))
                        break;
                    XmlNodeRef element = XmlNode::MakeElement(QualifiedName(node->name, node->ns));
                    for (xmlAttrPtr attribute = node->properties; attribute && !Failed(); attribute = attribute->next) {
                        XmlNodeRef holder = XmlNode::MakeElement({});
                        AddChildren(attribute->children, *holder);
                        element->SetAttribute(QualifiedName(attribute->name, attribute->ns), holder->StringValue());
                    }
                    AddChildren(node->children, *element);
                    children.push_back(std::move(element));
                    break;
                }
                case XML_COMMENT_NODE:
                    Flush(children, pendingText);
                    if (Charge(xmlStrlen(node->content), entityDepth))
                        children.push_back(XmlNode::MakeComment(Text(node->content)));
                    break;
                case XML_PI_NODE:
                    Flush(children, pendingText);
                    if (Charge(xmlStrlen(node->name) + xmlStrlen(node->content), entityDepth))
                        children.push_back(XmlNode::MakeProcessingInstruction(Text(node->name), Text(node->content)));
                    break;
                default:  // the document type, declarations and the like
                    break;
            }
        }
    }

    // Internal entities are expanded in place; external ones are never
    // fetched and leave nothing.
    void Expand(const xmlChar* name, std::vector<XmlNodeRef>& children, std::string& pendingText, int entityDepth)
    {
        xmlEntityPtr entity = xmlGetDocEntity(mDocument, name);
        if (!entity)
            return;
        if (entity->etype != XML_INTERNAL_GENERAL_ENTITY && entity->etype != XML_INTERNAL_PREDEFINED_ENTITY)
            return;
        if (entityDepth >= kMaximumEntityDepth) {
            mError = "entities nest too deeply";
            return;
        }
        if (entity->children)
            Collect(entity->children, children, pendingText, entityDepth + 1);
        else if (entity->content && Charge(xmlStrlen(entity->content), entityDepth + 1))
            pendingText += Text(entity->content);
    }

    xmlDocPtr mDocument;
    std::size_t mBudget;
    std::size_t mUsed = 0;
    std::string mError;
};

std::string LastError(xmlParserCtxtPtr context)
{
    const xmlError* error = xmlCtxtGetLastError(context);
    if (!error || !error->message)
        return "not well-formed XML";
    std::string message = error->message;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return "line " + std::to_string(error->line) + ": " + message;
}

struct ContextDeleter {
    void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};

}  // namespace

XmlNodeRef ParseXml(std::string_view bytes, bool recover, std::string* error)
{
    auto fail = [error](std::string reason) {
        if (error)
            *error = std::move(reason);
        return XmlNodeRef();
    };
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return fail("document too large");

    // No XML_PARSE_NOENT (entities stay references until we expand them
    // within the budget), no DTD loading, no network.
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    if (recover)
        options |= XML_PARSE_RECOVER;

    ExternalEntityGuard guard;
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
    if (!context)
        return fail("out of memory");
    std::unique_ptr<xmlDoc, LibXmlDocumentDeleter> parsed(
        xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options));
    if (!parsed || (!recover && !context->wellFormed))
        return fail(LastError(context.get()));

    XmlNodeRef document = XmlNode::MakeDocument();
    TreeBuilder builder(parsed.get(), bytes.size());
    builder.AddChildren(parsed->children, *document);
    if (builder.Failed())
        return fail(builder.Error());
    return document;
}

// ---------------------------------------------------------------------------
// Serialising

namespace {

void AppendEscaped(std::string& out, std::string_view text, bool attribute)
{
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#13;"; break;
            case '"': out += attribute ? "&quot;" : "\""; break;
            case '\n': out += attribute ? "&#10;" : "\n"; break;
            case '\t': out += attribute ? "&#9;" : "\t"; break;
            default: out += c < 0x20 ? '?' : ch; break;
        }
    }
}

// Comments may not hold "--" nor end with "-"; instructions may not hold "?>".
std::string CleanComment(std::string text)
{
    std::size_t at;
    while ((at = text.find("--")) != std::string::npos)
        text.insert(at + 1, " ");
    if (!text.empty() && text.back() == '-')
        text += ' ';
    return text;
}

std::string CleanInstruction(std::string text)
{
    std::size_t at;
    while ((at = text.find("?>")) != std::string::npos)
        text.insert(at + 1, " ");
    return text;
}

class Serializer {
public:
    explicit Serializer(std::string_view indent) : mIndent(indent) {}

    std::string Write(const XmlNode& document)
    {
        mOut = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        if (!document.DocumentType().empty())
            mOut += document.DocumentType() + "\n";
        for (const XmlNodeRef& child : document.Children())
            WriteNode(*child, 0, false);
        return std::move(mOut);
    }

private:
    void StartLine(int depth, bool inLine)
    {
        if (!inLine)
            for (int i = 0; i < depth; ++i)
                mOut += mIndent;
    }
    void EndLine(bool inLine)
    {
        if (!inLine)
            mOut += '\n';
    }

    void WriteNode(const XmlNode& node, int depth, bool inLine)
    {
        switch (node.Kind()) {
            case XmlNodeKind::Element: WriteElement(node, depth, inLine); break;
            case XmlNodeKind::Text:
                if (inLine)  // text outside an element cannot be written
                    AppendEscaped(mOut, node.Content(), false);
                break;
            case XmlNodeKind::Comment:
                StartLine(depth, inLine);
                mOut += "<!--" + CleanComment(node.Content()) + "-->";
                EndLine(inLine);
                break;
            case XmlNodeKind::ProcessingInstruction:
                StartLine(depth, inLine);
                mOut += "<?" + EncodeXmlName(node.Name());
                if (!node.Content().empty())
                    mOut += " " + CleanInstruction(node.Content());
                mOut += "?>";
                EndLine(inLine);
                break;
            case XmlNodeKind::Document:
                for (const XmlNodeRef& child : node.Children())
                    WriteNode(*child, depth, inLine);
                break;
        }
    }

    void WriteElement(const XmlNode& element, int depth, bool inLine)
    {
        const std::string name = EncodeXmlName(element.Name());
        StartLine(depth, inLine);
        mOut += "<" + name;
        for (const XmlAttribute& attribute : element.Attributes()) {
            mOut += " " + EncodeXmlName(attribute.name) + "=\"";
            AppendEscaped(mOut, attribute.value, true);
            mOut += "\"";
        }
        const auto& children = element.Children();
        if (children.empty()) {
            mOut += "/>";
            EndLine(inLine);
            return;
        }
        mOut += ">";
        // Any text among the children is written exactly as it is, so the
        // whole content goes on one line.
        const bool holdsText = std::any_of(children.begin(), children.end(),
                                           [](const XmlNodeRef& child) { return child->Kind() == XmlNodeKind::Text; });
        const bool childrenInLine = inLine || holdsText;
        if (!childrenInLine)
            mOut += '\n';
        for (const XmlNodeRef& child : children)
            WriteNode(*child, depth + 1, childrenInLine);
        if (!childrenInLine)
            StartLine(depth, false);
        mOut += "</" + name + ">";
        EndLine(inLine);
    }

    std::string_view mIndent;
    std::string mOut;
};

}  // namespace

std::string SerializeXml(const XmlNode& document, std::string_view indent)
{
    return Serializer(indent).Write(document);
}
