/*
 * Reads XML through queries on a parsed tree and writes it through a hierarchy of writer objects.
 * Reading queries filter a node's direct children with FindChild or CountChildren, and value
 * queries read through a temporary CPXMLNode. A written node goes through WriteHeader,
 * WriteElements and WriteFooter in that order. A tag hands its element to its father's AddNode or,
 * if it took a stream writer from its father at construction, asks TakesStreamChild and sends it
 * there. Fathers and members point at each other; ForgetMember clears the link when a member dies
 * first, FatherBeingDeleted when the father does.
 */
#include "framework/languages/CPXML.h"

#include "framework/core/CPBase64.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPPlatformText.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace {

// Text, comments and other kinds all map to 0, so a type query for 0 finds the children that are
// neither documents nor elements.
unsigned int NodeType(const XmlNode& node)
{
    switch (node.Kind()) {
        case XmlNodeKind::Document: return kCPXMLDocumentNode;
        case XmlNodeKind::Element: return kCPXMLElementNode;
        default: return 0;
    }
}

// Only elements have a name that queries see.
bool NameMatches(const XmlNode& node, const unsigned char* name)
{
    if (node.Kind() != XmlNodeKind::Element)
        return false;
    // The tree's name is first converted to the caller's length-prefixed form, because CPStrEqual
    // compares two such strings; the two false flags make it ignore case and accents.
    unsigned char nodeName[256];
    CPPlatformTextToPString(node.Name(), nodeName);
    return CPStrEqual(nodeName, name, false, false);
}

// A null text becomes the empty string (length byte 0), so the writer constructors accept null for
// a name or a value.
void CopyPString(const unsigned char* text, unsigned char* out)
{
    if (text)
        CPStrCopy(text, out);
    else
        out[0] = 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading

CPXMLTree::CPXMLTree() = default;

CPXMLTree::CPXMLTree(XmlNodeRef node) : mNode(std::move(node)) {}

CPXMLTree::~CPXMLTree() = default;

namespace {

using ChildFilter = std::function<bool(const XmlNode&)>;

long CountChildren(const XmlNodeRef& node, const ChildFilter& filter)
{
    // A document that failed to parse has no node; counting it as childless makes queries on it
    // answer 0 instead of crashing.
    if (!node)
        return 0;
    long count = 0;
    for (const XmlNodeRef& child : node->Children())
        if (filter(*child))
            ++count;
    return count;
}

// The index-th child that passes the filter, as a new node.
bool FindChild(const XmlNodeRef& node, const ChildFilter& filter, long index, CPXMLNode** out)
{
    // Positions start at 1. On this and any other failure `out` is left as it was, so the caller
    // must go by the result and not by the pointer.
    if (!node || index < 1)
        return false;
    for (const XmlNodeRef& child : node->Children()) {
        // The index only drops for children that pass the filter, since && stops at a failed
        // filter. With matches at the 2nd and 5th child and index 2, the 2nd child brings it to 1
        // and the 5th to 0, so the 5th is returned.
        if (filter(*child) && --index == 0) {
            *out = new CPXMLNode(child);
            return true;
        }
    }
    return false;
}

// The filter keeps the caller's pointer, not a copy of the name, so it must not outlive the query
// it is built for.
ChildFilter ByName(const unsigned char* name)
{
    return [name](const XmlNode& child) { return NameMatches(child, name); };
}

ChildFilter ByType(unsigned int type)
{
    return [type](const XmlNode& child) { return NodeType(child) == type; };
}

// Reads a value of a child found by `find`, the child deleted afterwards.
template <class Result, class Read>
Result WithChild(const std::function<bool(CPXMLNode**)>& find, unsigned char* name, Result none, Read read)
{
    CPXMLNode* found = nullptr;
    // When there is no such child, `name` and the caller's output variable stay untouched and only
    // `none` is returned.
    if (!find(&found))
        return none;
    // Queries hand back a node made with new; owning it here deletes it on every way out, even if
    // reading it throws. The result must therefore not point into the child.
    std::unique_ptr<CPXMLNode> child(found);
    if (name)
        child->GetName(name);
    return read(*child);
}

}  // namespace

long CPXMLTree::GetNbOfNodes()
{
    return mNode ? static_cast<long>(mNode->Children().size()) : 0;
}

bool CPXMLTree::GetNthNode(long index, CPXMLNode** node)
{
    // Every child passes the filter, so the index runs over the same children that GetNbOfNodes
    // counts, elements or not.
    return FindChild(
        mNode, [](const XmlNode&) { return true; }, index, node);
}

bool CPXMLTree::GetNodeValue(long index, unsigned char* name, unsigned char* text)
{
    return WithChild<bool>([&](CPXMLNode** child) { return GetNthNode(index, child); }, name, false,
                           [text](CPXMLNode& child) { return child.GetValue(text); });
}

bool CPXMLTree::GetNodeValue(long index, unsigned char* name, long* value)
{
    return WithChild<bool>([&](CPXMLNode** child) { return GetNthNode(index, child); }, name, false,
                           [value](CPXMLNode& child) { return child.GetValue(value); });
}

Handle CPXMLTree::GetNodeValue(long index, unsigned char* name, bool base64)
{
    return WithChild<Handle>([&](CPXMLNode** child) { return GetNthNode(index, child); }, name, nullptr,
                             [base64](CPXMLNode& child) { return child.GetValue(base64); });
}

long CPXMLTree::CountNodes(const unsigned char* name)
{
    return CountChildren(mNode, ByName(name));
}

bool CPXMLTree::GetNthNode(const unsigned char* name, long index, CPXMLNode** node)
{
    return FindChild(mNode, ByName(name), index, node);
}

bool CPXMLTree::GetNode(const unsigned char* name, CPXMLNode** node)
{
    return GetNthNode(name, 1, node);
}

bool CPXMLTree::GetNodeType(const unsigned char* name, unsigned int* type)
{
    // A name only matches elements, so on success the type is kCPXMLElementNode; the query mainly
    // tells whether such a child exists.
    return WithChild<bool>([&](CPXMLNode** child) { return GetNode(name, child); }, nullptr, false,
                           [type](CPXMLNode& child) {
                               *type = child.GetType();
                               return true;
                           });
}

bool CPXMLTree::GetNodeValue(const unsigned char* name, unsigned char* text)
{
    return WithChild<bool>([&](CPXMLNode** child) { return GetNode(name, child); }, nullptr, false,
                           [text](CPXMLNode& child) { return child.GetValue(text); });
}

bool CPXMLTree::GetNodeValue(const unsigned char* name, long* value)
{
    return WithChild<bool>([&](CPXMLNode** child) { return GetNode(name, child); }, nullptr, false,
                           [value](CPXMLNode& child) { return child.GetValue(value); });
}

Handle CPXMLTree::GetNodeValue(const unsigned char* name, bool base64)
{
    return WithChild<Handle>([&](CPXMLNode** child) { return GetNode(name, child); }, nullptr, nullptr,
                             [base64](CPXMLNode& child) { return child.GetValue(base64); });
}

long CPXMLTree::CountNodes(unsigned int type)
{
    return CountChildren(mNode, ByType(type));
}

bool CPXMLTree::GetNthNode(unsigned int type, long index, CPXMLNode** node)
{
    return FindChild(mNode, ByType(type), index, node);
}

long CPXMLTree::CountNodes(unsigned int type, const unsigned char* name)
{
    return CountChildren(
        mNode, [type, name](const XmlNode& child) { return NodeType(child) == type && NameMatches(child, name); });
}

bool CPXMLTree::GetNthNode(unsigned int type, const unsigned char* name, long index, CPXMLNode** node)
{
    return FindChild(
        mNode, [type, name](const XmlNode& child) { return NodeType(child) == type && NameMatches(child, name); },
        index, node);
}

bool CPXMLTree::GetNodeDocument(CPXMLDocument** document)
{
    // Only an element can become the root of a new document; a document node or a missing node is
    // refused and `document` is not set.
    if (!mNode || mNode->Kind() != XmlNodeKind::Element)
        return false;
    *document = new CPXMLDocument(mNode->DeepCopy());
    return true;
}

CPXMLDocument::CPXMLDocument(Handle handle)
{
    // Without a handle mNode stays null, which IsValid reports and the queries treat as a tree
    // without children.
    if (!handle)
        return;
    // The parser reads the block through a plain pointer, so the handle must stay locked until
    // parsing is over. The size is passed along because the block need not end with a zero.
    CPStackHandleLock lock(handle);
    mNode = ParseXml(std::string_view(*handle, static_cast<std::size_t>(CPGetHandleSize(handle))));
}

CPXMLDocument::CPXMLDocument(const std::vector<unsigned char>& data)
{
    mNode = ParseXml(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), true);
}

CPXMLDocument::CPXMLDocument(XmlNodeRef element)
{
    // The element itself is attached, not a copy. A caller whose element still belongs to another
    // tree must copy it first, as GetNodeDocument does.
    mNode = XmlNode::MakeDocument();
    mNode->AppendChild(std::move(element));
}

bool CPXMLDocument::IsValid()
{
    return mNode != nullptr;
}

CPXMLNode::CPXMLNode() = default;

CPXMLNode::CPXMLNode(XmlNodeRef node) : CPXMLTree(std::move(node)) {}

unsigned int CPXMLNode::GetType()
{
    return mNode ? NodeType(*mNode) : 0;
}

unsigned char* CPXMLNode::GetName(unsigned char* name)
{
    if (mNode && mNode->Kind() == XmlNodeKind::Element)
        return CPPlatformTextToPString(mNode->Name(), name);
    return CPStrClear(name);
}

bool CPXMLNode::GetValue(unsigned char* text)
{
    if (!mNode)
        return false;
    CPPlatformTextToPString(mNode->StringValue(), text);
    return true;
}

bool CPXMLNode::GetValue(long* value)
{
    unsigned char text[256];
    // The array decays to unsigned char*, which selects the text overload. The number is thus
    // parsed from the short string form, and `value` is only written when there is a node.
    if (!GetValue(text))
        return false;
    *value = CPStringToLong(text);
    return true;
}

Handle CPXMLNode::GetValue(bool base64)
{
    if (!mNode)
        return nullptr;
    if (!base64)
        return CPUtf8ToHandle(mNode->StringValue());
    return CPDataToHandle(CPBase64DecodeToData(mNode->StringValue()));
}

long CPXMLNode::GetNbOfAttributes()
{
    return mNode ? static_cast<long>(mNode->Attributes().size()) : 0;
}

bool CPXMLNode::GetNthAttribute(long index, unsigned char* name, unsigned char* value)
{
    // This check also covers a missing node: GetNbOfAttributes is then 0, every index fails, and
    // mNode is not dereferenced below.
    if (index < 1 || index > GetNbOfAttributes())
        return false;
    // The caller's positions start at 1 and the vector's at 0: index 1 reads entry 0.
    const XmlAttribute& attribute = mNode->Attributes()[static_cast<std::size_t>(index - 1)];
    CPPlatformTextToPString(attribute.name, name);
    CPPlatformTextToPString(attribute.value, value);
    return true;
}

bool CPXMLNode::GetAttribute(const unsigned char* name, unsigned char* value)
{
    if (!mNode)
        return false;
    // Names are compared in converted form, as NameMatches does for elements. When none matches,
    // `value` is left unchanged.
    for (const XmlAttribute& attribute : mNode->Attributes()) {
        unsigned char attributeName[256];
        if (CPStrEqual(CPPlatformTextToPString(attribute.name, attributeName), name, false, false)) {
            CPPlatformTextToPString(attribute.value, value);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Writer elements and their lists

CPXMLWriterElement::CPXMLWriterElement(CPXMLWriterTag* father, bool deleteWithFather)
    : mTagFather(father), mDeleteWithFather(deleteWithFather)
{
}

// An element destroyed before its father must leave the father's lists, or the father would later
// write or notify a dead object. After FatherBeingDeleted the pointer is null and nothing is
// called.
CPXMLWriterElement::~CPXMLWriterElement()
{
    if (mTagFather)
        mTagFather->ForgetMember(this);
}

CPXMLWriterTag* CPXMLWriterElement::GetTagFather()
{
    return mTagFather;
}

void CPXMLWriterElement::FatherBeingDeleted()
{
    // Cleared before the delete, so that the destructor does not call ForgetMember on a father
    // that is itself being destroyed.
    mTagFather = nullptr;
    if (mDeleteWithFather)
        delete this;
}

CPXMLWriterTag::CPXMLWriterTag(CPXMLWriterNode* father, bool deleteWithFather)
    : CPXMLWriterElement(father, deleteWithFather), mNodeFather(father)
{
    // The stream writer is taken once, at construction, so a father must already have its own when
    // its children are built. Children of a document get this for free, since its constructor sets
    // it.
    if (father)
        mStreamWriter = father->GetStreamWriter();
}

CPXMLWriterTag::~CPXMLWriterTag()
{
    ReleaseAttributes();
}

void CPXMLWriterTag::FatherBeingDeleted()
{
    mNodeFather = nullptr;
    CPXMLWriterElement::FatherBeingDeleted();  // may delete this: last
}

CPXMLWriterNode* CPXMLWriterTag::GetNodeFather()
{
    return mNodeFather;
}

void CPXMLWriterTag::AddAttribute(CPXMLWriterAttribute* attribute)
{
    mAttributes.AddObject(attribute);
}

void CPXMLWriterTag::RemoveAttribute(CPXMLWriterAttribute* attribute)
{
    // Only the list entry goes: the attribute keeps its father pointer and, once out of the list,
    // is no longer told when the tag is destroyed.
    mAttributes.RemoveObject(attribute);
}

long CPXMLWriterTag::GetNbOfAttributes()
{
    return static_cast<long>(mAttributes.GetNumItems());
}

bool CPXMLWriterTag::GetNthAttribute(long index, CPXMLWriterAttribute** attribute)
{
    if (index < 1 || index > GetNbOfAttributes())
        return false;
    *attribute = mAttributes.GetObject(static_cast<unsigned int>(index));
    return true;
}

void CPXMLWriterTag::ForgetMember(CPXMLWriterElement* member)
{
    // Going from the last position down keeps the remaining positions valid while entries are
    // removed, and clears a member listed twice. Positions start at 1, so the unsigned counter
    // stops at 0 without wrapping.
    for (unsigned int i = mAttributes.GetNumItems(); i >= 1; --i)
        if (static_cast<CPXMLWriterElement*>(mAttributes.GetObject(i)) == member)
            mAttributes.RemoveObject(i);
}

void CPXMLWriterTag::WriteAttributes()
{
    for (unsigned int i = 1; i <= mAttributes.GetNumItems(); ++i)
        mAttributes.GetObject(i)->WriteXML();
}

void CPXMLWriterTag::ReleaseAttributes()
{
    while (mAttributes.GetNumItems() > 0) {
        CPXMLWriterAttribute* attribute = mAttributes.GetObject(1);
        // Taken off the list before it is notified, because FatherBeingDeleted may delete it. The
        // unsigned literal selects removal by position rather than by pointer.
        mAttributes.RemoveObject(1u);
        attribute->FatherBeingDeleted();
    }
}

// ---------------------------------------------------------------------------
// Nodes and the document

CPXMLWriterNode::CPXMLWriterNode(const unsigned char* name) : CPXMLWriterTag(nullptr, false)
{
    CopyPString(name, mName);
}

CPXMLWriterNode::CPXMLWriterNode(CPXMLWriterNode& father, const unsigned char* name, bool add, bool deleteWithFather)
    : CPXMLWriterTag(&father, deleteWithFather)
{
    CopyPString(name, mName);
    // An unregistered node still knows its father and can be written by hand, but the father's
    // WriteElements skips it.
    if (add)
        father.AddElement(this);
}

CPXMLWriterNode::~CPXMLWriterNode()
{
    // Children are released here, while this class's list still exists; the attributes follow in
    // the base destructor.
    while (mElements.GetNumItems() > 0) {
        CPXMLWriterElement* element = mElements.GetObject(1);
        mElements.RemoveObject(1u);
        element->FatherBeingDeleted();
    }
}

void CPXMLWriterNode::AddElement(CPXMLWriterElement* element)
{
    mElements.AddObject(element);
}

void CPXMLWriterNode::RemoveElement(CPXMLWriterElement* element)
{
    mElements.RemoveObject(element);
}

long CPXMLWriterNode::GetNbOfElements()
{
    return static_cast<long>(mElements.GetNumItems());
}

bool CPXMLWriterNode::GetNthElement(long index, CPXMLWriterElement** element)
{
    if (index < 1 || index > GetNbOfElements())
        return false;
    *element = mElements.GetObject(static_cast<unsigned int>(index));
    return true;
}

void CPXMLWriterNode::WriteHeader()
{
    if (mStreamWriter) {
        CPXMLWriterNode* father = GetNodeFather();
        // Without a father that is open for children, mElement stays null. The node's own children
        // and its footer then see that and are left out too.
        if (!father || !father->TakesStreamChild())
            return;
        mElement = XmlNode::MakeElement(CPPStringToUtf8(mName));
        // The registered attributes are set before the writer receives the element, so they belong
        // to its start tag.
        WriteAttributes();
        mStreamWriter->StartElement(mElement);
        return;
    }
    // In a tree the element is attached to the father at once and filled in afterwards; both sides
    // share the same object, so later attributes and children still show up.
    mElement = XmlNode::MakeElement(CPPStringToUtf8(mName));
    if (CPXMLWriterNode* father = GetNodeFather())
        father->AddNode(mElement);
    WriteAttributes();
}

void CPXMLWriterNode::WriteElements()
{
    for (unsigned int i = 1; i <= mElements.GetNumItems(); ++i)
        mElements.GetObject(i)->WriteXML();
}

void CPXMLWriterNode::WriteFooter()
{
    // In a tree there is nothing to close. When streamed, a node that was left out or is already
    // closed is skipped, so a second footer does no harm.
    if (!mStreamWriter || !mElement || mClosed)
        return;
    // Closing is only right when this node is the innermost open element; otherwise the end tag
    // would go to a child whose footer has not been written.
    if (mStreamWriter->Innermost() != mElement.get())
        throw std::logic_error("an XML node was closed before the nodes written under it");
    mStreamWriter->EndElement();
    mClosed = true;
}

bool CPXMLWriterNode::TakesStreamChild()
{
    if (!mElement)
        return false;
    // A child can only go under the innermost open element, as bytes already sent cannot be
    // reopened. If A holds B and B is still open, writing another child of A throws.
    if (mClosed || mStreamWriter->Innermost() != mElement.get())
        throw std::logic_error("an XML node was written out of order in a streamed document");
    return true;
}

void CPXMLWriterNode::AddNode(XmlNodeRef child)
{
    // Without a header there is no element to attach to, and the child is dropped.
    if (mElement)
        mElement->AppendChild(std::move(child));
}

void CPXMLWriterNode::WriteXML()
{
    // These calls are virtual, so on a document the same sequence writes the whole file, from its
    // header to the final send.
    WriteHeader();
    WriteElements();
    WriteFooter();
}

void CPXMLWriterNode::ForgetMember(CPXMLWriterElement* member)
{
    // The member may be an attribute or a child, and it does not say which, so both lists are
    // searched.
    CPXMLWriterTag::ForgetMember(member);
    for (unsigned int i = mElements.GetNumItems(); i >= 1; --i)
        if (mElements.GetObject(i) == member)
            mElements.RemoveObject(i);
}

unsigned char* CPXMLWriterNode::GetIdentifier(unsigned char* name) const
{
    return CPStrCopy(mName, name);
}

CPXMLWriterDocument::CPXMLWriterDocument(CPStream& stream, const unsigned char* rootName, bool streamed)
    : CPXMLWriterNode(rootName), mStream(stream)
{
    if (streamed) {
        // The writer's output function refers to this document and its stream, so the stream must
        // outlive the writing.
        mWriter = std::make_unique<XmlStreamWriter>([this](std::string_view bytes) {
            mStream.WriteData(bytes.data(), static_cast<unsigned int>(bytes.size()));
        });
        // Children copy this plain pointer while the document keeps ownership; none of them may be
        // written once the document is gone.
        mStreamWriter = mWriter.get();
    }
}

// Destroying a document does not stand in for WriteFooter: in tree mode, a file without its footer
// never reaches the stream.
CPXMLWriterDocument::~CPXMLWriterDocument() = default;

void CPXMLWriterDocument::WriteHeader()
{
    if (mWriter) {
        // A streamed document is written once: a repeated header, or one after the footer, does
        // nothing. A tree document can be written again, each header starting a fresh tree.
        if (mStreamOpen || mClosed)
            return;
        mWriter->StartDocument();
        mStreamOpen = true;
        // Without a root name mElement stays null, and the first element written takes the top
        // level.
        if (mName[0] > 0) {
            mElement = XmlNode::MakeElement(CPPStringToUtf8(mName));
            WriteAttributes();
            mWriter->StartElement(mElement);
        }
        return;
    }
    mDocument = XmlNode::MakeDocument();
    mElement.reset();
    if (mName[0] > 0) {
        mElement = XmlNode::MakeElement(CPPStringToUtf8(mName));
        mDocument->AppendChild(mElement);
        WriteAttributes();
    }
}

void CPXMLWriterDocument::WriteFooter()
{
    if (mWriter) {
        if (!mStreamOpen)
            return;
        // With a root, it must be the innermost open element; without one mElement is null, and
        // the writer must have no element open.
        if (mWriter->Innermost() != mElement.get())
            throw std::logic_error("an XML document was closed before the nodes written under it");
        if (mElement)
            mWriter->EndElement();
        mWriter->Flush();
        mStreamOpen = false;
        mClosed = true;
        mElement.reset();
        return;
    }
    if (!mDocument)
        return;
    const std::string bytes = SerializeXml(*mDocument);
    mStream.WriteData(bytes.data(), static_cast<unsigned int>(bytes.size()));
    // Dropped only after the write, so if the stream throws, the tree is still there. Afterwards,
    // a second footer finds no document and sends nothing.
    mDocument.reset();
    mElement.reset();
}

// The base version refuses children while mElement is null, which would shut out a root written
// under a nameless document; here the open stream decides instead.
bool CPXMLWriterDocument::TakesStreamChild()
{
    // Once the file is sent, as before its header, a child is left out.
    if (!mStreamOpen)
        return false;
    if (mWriter->Innermost() != mElement.get())
        throw std::logic_error("an XML node was written out of order in a streamed document");
    return true;
}

void CPXMLWriterDocument::AddNode(XmlNodeRef child)
{
    // Outside the span from header to footer there is no tree, and the child is dropped.
    if (!mDocument)
        return;
    // With a named root, children go under it; otherwise they go directly under the document.
    if (mElement)
        mElement->AppendChild(std::move(child));
    else
        mDocument->AppendChild(std::move(child));
}

// ---------------------------------------------------------------------------
// Values and attributes

CPXMLWriterValue::CPXMLWriterValue(CPXMLWriterNode& father, const unsigned char* name, const unsigned char* text,
                                   bool add, bool deleteWithFather)
    : CPXMLWriterTag(&father, deleteWithFather)
{
    CopyPString(name, mName);
    CopyPString(text, mText);
    Register(father, add);
}

CPXMLWriterValue::CPXMLWriterValue(CPXMLWriterNode& father, const unsigned char* name, Handle data, bool base64,
                                   bool add, bool deleteWithFather)
    : CPXMLWriterTag(&father, deleteWithFather), mBase64(base64)
{
    CopyPString(name, mName);
    mText[0] = 0;
    // The value owns its own block, disposed of in the destructor. A null handle gives an empty
    // block, so mData is set and WriteXML takes the data branch, writing an empty element.
    mData = data ? CPNewHandle(data) : CPNewHandle();
    Register(father, add);
}

CPXMLWriterValue::CPXMLWriterValue(CPXMLWriterNode& father, const unsigned char* name, long value, bool add,
                                   bool deleteWithFather)
    : CPXMLWriterTag(&father, deleteWithFather)
{
    CopyPString(name, mName);
    // Written as a 32-bit integer, the range that CPXMLNode::GetValue reads back; a long outside
    // it does not keep its value.
    CPLongToString(static_cast<std::int32_t>(value), mText);
    Register(father, add);
}

CPXMLWriterValue::CPXMLWriterValue(CPXMLWriterNode& father, const unsigned char* name, double value, short decimals,
                                   bool add, bool deleteWithFather)
    : CPXMLWriterTag(&father, deleteWithFather)
{
    CopyPString(name, mName);
    MacNumToStr(value, mText, decimals, false);
    Register(father, add);
}

CPXMLWriterValue::~CPXMLWriterValue()
{
    if (mData)
        CPDisposeHandle(mData);
}

void CPXMLWriterValue::Register(CPXMLWriterNode& father, bool add)
{
    if (add)
        father.AddElement(this);
}

void CPXMLWriterValue::WriteXML()
{
    std::string text;
    // The source is chosen by mData, not by mText: text and number values have no block and fall
    // through to mText.
    if (mData && mBase64) {
        const std::vector<unsigned char> bytes = CPHandleToData(mData);
        // Lines of 64 characters ended by CR LF, as Base64 text is cut for
        // mail; the CR is kept as a character reference.
        text = CPBase64EncodeToString(bytes.data(), bytes.size(), true);
    } else if (mData) {
        text = CPHandleToUtf8(mData);
    } else {
        text = CPPStringToUtf8(mText);
    }
    if (mStreamWriter) {
        CPXMLWriterNode* father = GetNodeFather();
        if (!father || !father->TakesStreamChild())
            return;
        // Most values carry no attribute: they need no node.
        if (GetNbOfAttributes() == 0) {
            mStreamWriter->WriteTextElement(CPPStringToUtf8(mName), text);
            return;
        }
        // Attributes can only be set on an element, so one is built, completed and then written
        // whole. On the shorter path above, mElement stays null and GetCocoaElement has nothing to
        // return.
        mElement = XmlNode::MakeElement(CPPStringToUtf8(mName), std::move(text));
        WriteAttributes();
        mStreamWriter->WriteNode(*mElement);
        return;
    }
    mElement = XmlNode::MakeElement(CPPStringToUtf8(mName), std::move(text));
    // A value without a node father still builds its element, reachable through GetCocoaElement
    // but in no tree.
    if (CPXMLWriterNode* father = GetNodeFather())
        father->AddNode(mElement);
    WriteAttributes();
}

CPXMLWriterAttribute::CPXMLWriterAttribute(CPXMLWriterTag& tag, const unsigned char* name, const unsigned char* value,
                                           bool add, bool deleteWithFather)
    : CPXMLWriterElement(&tag, deleteWithFather)
{
    CopyPString(name, mName);
    CopyPString(value, mValue);
    if (add)
        tag.AddAttribute(this);
}

void CPXMLWriterAttribute::WriteXML()
{
    // The attribute goes to the tag it was built for, whichever list it is in. Until that tag has
    // made its element, nothing is written.
    CPXMLWriterTag* tag = GetTagFather();
    if (tag && tag->GetCocoaElement())
        tag->GetCocoaElement()->SetAttribute(CPPStringToUtf8(mName), CPPStringToUtf8(mValue));
}

// ---------------------------------------------------------------------------
// Records and resource sets

unsigned char* CPXMLElementNameOfCode(unsigned int code, unsigned char* name)
{
    // The result is a length byte and four characters, so `name` needs at least 5 bytes.
    name[0] = 4;
    for (int i = 0; i < 4; ++i) {
        // Takes the bytes from the highest down: shifts of 24, 16, 8 and 0. For 'num '
        // (0x6E756D20) they give n, u, m and a space, and the space becomes "_".
        const unsigned char c = static_cast<unsigned char>(code >> (24 - 8 * i));
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        // Digits, "-" and "." may not start an XML name, so they are only kept after the first
        // place: '1ab2' gives "_ab2".
        name[1 + i] = letter || (i > 0 && other) ? c : '_';
    }
    return name;
}

void CPXMLWriterAddData(CPXMLWriterNode& node, void* record, const CPDataStructure& description, bool useCodes)
{
    // A local object, so it must not be deleted with its father; when it goes out of scope it
    // leaves the list of `node`, and what it wrote remains.
    CPXMLWriterNode data(node, CPString("data"), true, false);
    data.WriteHeader();
    const short count = description.GetNbOfProperties();
    for (short index = 1; index <= count; ++index) {
        unsigned char name[256];
        unsigned char text[256];
        unsigned int code = 0, type = 0, size = 0;
        int offset = 0;
        description.GetPropertyInfos(index, &code, &type, &offset, &size);
        description.GetProperty(record, index, text);
        if (useCodes)
            CPXMLElementNameOfCode(code, name);
        else
            description.GetPropertyName(index, name);
        // Streamed, a record's many values go straight to the writer.
        if (XmlStreamWriter* writer = data.GetStreamWriter()) {
            // If `node` was not open, the header above made no element, and the properties are
            // skipped as well.
            if (data.TakesStreamChild())
                writer->WriteTextElement(CPPStringToUtf8(name), CPPStringToUtf8(text));
            continue;
        }
        // Registered only for the length of one turn and written by hand. WriteElements is not
        // called on `data`, so no value is written twice.
        CPXMLWriterValue value(data, name, text, true, false);
        value.WriteXML();
    }
    data.WriteFooter();
}

void CPXMLWriterAddResourceSet(CPXMLWriterNode& node, unsigned int type, const CPResourceStructure& description,
                               bool useCodes)
{
    CPResourceSet* set = description.GetResourceSet();
    // Named like the properties: "SEL " gives "SEL_".
    unsigned char typeName[8];
    CPXMLWriterNode typeNode(node, CPXMLElementNameOfCode(type, typeName), true, false);
    typeNode.WriteHeader();
    // A description without a set still writes its element, with no records in it.
    const short count = set ? set->GetResourcesCount() : 0;
    for (short index = 1; index <= count; ++index) {
        short id = set->GetNthResource(index, true);
        unsigned char name[256];
        set->GetResourceName(id, name);
        CPXMLWriterNode resource(typeNode, CPString("resource"), true, false);
        CPXMLWriterValue idValue(resource, CPString("id"), static_cast<long>(id), true, false);
        CPXMLWriterValue nameValue(resource, CPString("name"), name, true, false);
        resource.WriteHeader();
        // Writes the ID and the name, the only children registered so far. The record's data must
        // follow before the footer, which is why the steps are called one by one instead of
        // through WriteXML.
        resource.WriteElements();
        // The record is read by its ID: a resource description reads the
        // set's record of that ID itself. Codes name its properties.
        CPXMLWriterAddData(resource, &id, description, true);
        // Must come before the next turn: in a streamed document, a record left open would make
        // the next header throw.
        resource.WriteFooter();
    }
    typeNode.WriteFooter();
}
