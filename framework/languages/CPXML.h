#pragma once
// XML reading and writing.
//
// Reading: a document is parsed once into a tree that is walked with
// queries on the direct children of a node, by 1-based position, by name
// (case and accents ignored), by node type or both. Every node or document
// a query hands back is new and the caller's, as is every handle. Names and
// texts are length-prefixed Mac Roman strings in 256-byte buffers; a text
// longer than 253 bytes arrives cut to its first 254; the handle forms have
// no limit. The queries never throw: they answer false, 0 or null.
//
// Writing: writer objects (nodes, values, attributes) are built under a
// writer document bound to a stream; each writes its part into the tree when
// told to, and the document's WriteFooter sends the whole file, UTF-8 and
// pretty-printed, to the stream in one piece. A streamed document writes the
// same bytes as they are made instead, so that a large document never stands
// whole in memory; its nodes must then be written in order: a node's header,
// its children, its footer, the attributes of a node before its first child
// and those of a value before the value (a child of a node that is not the
// one written last, or of a node already closed, is a std::logic_error).
//
// Element names written from four-character codes may hold spaces or
// characters XML does not allow ('num ', 'ID  '): they are written with an
// escape rule that the reader undoes, so a query for "num " finds them.

#include <memory>

#include "framework/core/CPCollections.h"
#include "framework/core/CPMemory.h"
#include "system/XmlDocument.h"

class CPXMLNode;
class CPXMLDocument;
class CPStream;
class CPDataStructure;
class CPResourceStructure;

// Node types.
inline constexpr unsigned int kCPXMLDocumentNode = 'DOCU';
inline constexpr unsigned int kCPXMLElementNode = 'ELEM';

class CPXMLTree {
public:
    CPXMLTree();
    explicit CPXMLTree(XmlNodeRef node);
    virtual ~CPXMLTree();
    CPXMLTree(const CPXMLTree&) = delete;
    CPXMLTree& operator=(const CPXMLTree&) = delete;

    // Children of every kind.
    virtual long GetNbOfNodes();
    virtual bool GetNthNode(long index, CPXMLNode** node);
    // The index-th child's name and text value; false when there is none.
    virtual bool GetNodeValue(long index, unsigned char* name, unsigned char* text);
    virtual bool GetNodeValue(long index, unsigned char* name, long* value);
    // The index-th child's value as a new handle (see CPXMLNode::GetValue).
    virtual Handle GetNodeValue(long index, unsigned char* name, bool base64);
    virtual long CountNodes(const unsigned char* name);
    virtual bool GetNthNode(const unsigned char* name, long index, CPXMLNode** node);
    virtual bool GetNode(const unsigned char* name, CPXMLNode** node);
    virtual bool GetNodeType(const unsigned char* name, unsigned int* type);
    virtual bool GetNodeValue(const unsigned char* name, unsigned char* text);
    virtual bool GetNodeValue(const unsigned char* name, long* value);
    virtual Handle GetNodeValue(const unsigned char* name, bool base64);
    virtual long CountNodes(unsigned int type);
    virtual bool GetNthNode(unsigned int type, long index, CPXMLNode** node);
    virtual long CountNodes(unsigned int type, const unsigned char* name);
    virtual bool GetNthNode(unsigned int type, const unsigned char* name, long index, CPXMLNode** node);
    // For an element: a new document whose root is a copy of it.
    virtual bool GetNodeDocument(CPXMLDocument** document);

    const XmlNodeRef& GetPlatformNode() const { return mNode; }

protected:
    XmlNodeRef mNode;
};

class CPXMLDocument : public CPXMLTree {
public:
    // Parses all the bytes of the handle, which stays the caller's.
    explicit CPXMLDocument(Handle handle);
    // Parses the bytes, repairing malformed markup where it can.
    explicit CPXMLDocument(const std::vector<unsigned char>& data);
    // A new document whose root element is `element`.
    explicit CPXMLDocument(XmlNodeRef element);

    // True when parsing produced a document.
    virtual bool IsValid();
};

class CPXMLNode : public CPXMLTree {
public:
    CPXMLNode();
    explicit CPXMLNode(XmlNodeRef node);

    // kCPXMLDocumentNode, kCPXMLElementNode, or 0 for any other kind.
    virtual unsigned int GetType();
    // The empty text for a node without a name (text, comment, instruction).
    virtual unsigned char* GetName(unsigned char* name);
    // The node's text: for an element, the text of all its descendants.
    virtual bool GetValue(unsigned char* text);
    // The text read as a signed decimal 32-bit integer.
    virtual bool GetValue(long* value);
    // A new handle: the whole text in Mac Roman with no terminator, or with
    // `base64` the bytes the text encodes; null without a node.
    virtual Handle GetValue(bool base64);
    virtual long GetNbOfAttributes();
    virtual bool GetNthAttribute(long index, unsigned char* name, unsigned char* value);
    // The first attribute whose name matches, case and accents ignored.
    virtual bool GetAttribute(const unsigned char* name, unsigned char* value);
};

// ---------------------------------------------------------------------------
// Writing

class CPXMLWriterTag;
class CPXMLWriterNode;
class CPXMLWriterAttribute;

// An element knows its tag father (the node that holds it, or for an
// attribute the tag that carries it). With the delete-with-father flag, a
// registered element is deleted by its father's destructor (for elements
// made with new); without it, the father only forgets it.
class CPXMLWriterElement {
public:
    CPXMLWriterElement(CPXMLWriterTag* father, bool deleteWithFather);
    // Leaves its father's list; what it wrote stays in the tree.
    virtual ~CPXMLWriterElement();
    CPXMLWriterElement(const CPXMLWriterElement&) = delete;
    CPXMLWriterElement& operator=(const CPXMLWriterElement&) = delete;

    virtual CPXMLWriterTag* GetTagFather();
    // The writer of a streamed document the element belongs to; null in a tree.
    XmlStreamWriter* GetStreamWriter() const { return mStreamWriter; }
    // The father is going away: delete this element or forget the father.
    virtual void FatherBeingDeleted();
    virtual void WriteXML() = 0;

protected:
    XmlStreamWriter* mStreamWriter = nullptr;

private:
    CPXMLWriterTag* mTagFather;
    bool mDeleteWithFather;
};

class CPXMLWriterTag : public CPXMLWriterElement {
public:
    CPXMLWriterTag(CPXMLWriterNode* father, bool deleteWithFather);
    ~CPXMLWriterTag() override;

    void FatherBeingDeleted() override;
    virtual CPXMLWriterNode* GetNodeFather();
    virtual void AddAttribute(CPXMLWriterAttribute* attribute);
    virtual void RemoveAttribute(CPXMLWriterAttribute* attribute);
    virtual long GetNbOfAttributes();
    virtual bool GetNthAttribute(long index, CPXMLWriterAttribute** attribute);

    // The element this tag wrote; null before.
    XmlNode* GetCocoaElement() const { return mElement.get(); }

    // Removes a member from this tag's lists (an element leaving).
    virtual void ForgetMember(CPXMLWriterElement* member);

protected:
    void WriteAttributes();
    // Empties the attribute list, telling each member its father goes.
    void ReleaseAttributes();

    XmlNodeRef mElement;

private:
    CPXMLWriterNode* mNodeFather;
    CPObjectArray_T<CPXMLWriterAttribute> mAttributes{5};
};

class CPXMLWriterNode : public CPXMLWriterTag {
public:
    // A node without father.
    explicit CPXMLWriterNode(const unsigned char* name);
    CPXMLWriterNode(CPXMLWriterNode& father, const unsigned char* name, bool add, bool deleteWithFather);
    ~CPXMLWriterNode() override;

    virtual void AddElement(CPXMLWriterElement* element);
    virtual void RemoveElement(CPXMLWriterElement* element);
    virtual long GetNbOfElements();
    virtual bool GetNthElement(long index, CPXMLWriterElement** element);
    // Makes this node's element, hands it to the father, writes the attributes.
    virtual void WriteHeader();
    // WriteXML of every registered child, in order.
    virtual void WriteElements();
    virtual void WriteFooter();
    // Takes a child written under this node.
    virtual void AddNode(XmlNodeRef child);
    void WriteXML() override;

    void ForgetMember(CPXMLWriterElement* member) override;
    unsigned char* GetIdentifier(unsigned char* name) const;

    // In a streamed document: whether a child written now goes under this
    // node (false while its header is not written: the child is left out,
    // as in a tree); a child out of order throws std::logic_error.
    virtual bool TakesStreamChild();

protected:
    unsigned char mName[256];
    bool mClosed = false;  // its footer written, in a streamed document

private:
    CPObjectArray_T<CPXMLWriterElement> mElements{5};
};

// The file: the stream receives it at WriteFooter, in one write, or when
// `streamed` as it is made.
class CPXMLWriterDocument : public CPXMLWriterNode {
public:
    // An empty root name makes a document whose first element written is
    // its root. The stream is not owned.
    CPXMLWriterDocument(CPStream& stream, const unsigned char* rootName, bool streamed = false);
    ~CPXMLWriterDocument() override;

    void WriteHeader() override;
    // Sends the file (or its rest) to the stream (a failure of the stream
    // passes to the caller); nothing without a WriteHeader before.
    void WriteFooter() override;
    void AddNode(XmlNodeRef child) override;
    bool TakesStreamChild() override;

private:
    CPStream& mStream;
    XmlNodeRef mDocument;
    std::unique_ptr<XmlStreamWriter> mWriter;
    bool mStreamOpen = false;
};

class CPXMLWriterValue : public CPXMLWriterTag {
public:
    CPXMLWriterValue(CPXMLWriterNode& father, const unsigned char* name, const unsigned char* text, bool add,
                     bool deleteWithFather);
    // A copy of the block (the caller keeps its handle), written as Base64
    // lines or, without `base64`, as Mac Roman text.
    CPXMLWriterValue(CPXMLWriterNode& father, const unsigned char* name, Handle data, bool base64, bool add,
                     bool deleteWithFather);
    CPXMLWriterValue(CPXMLWriterNode& father, const unsigned char* name, long value, bool add, bool deleteWithFather);
    // The number with `decimals` decimals and the user's decimal separator.
    CPXMLWriterValue(CPXMLWriterNode& father, const unsigned char* name, double value, short decimals, bool add,
                     bool deleteWithFather);
    ~CPXMLWriterValue() override;

    void WriteXML() override;

private:
    void Register(CPXMLWriterNode& father, bool add);

    unsigned char mName[256];
    unsigned char mText[256];
    Handle mData = nullptr;
    bool mBase64 = false;
};

class CPXMLWriterAttribute : public CPXMLWriterElement {
public:
    CPXMLWriterAttribute(CPXMLWriterTag& tag, const unsigned char* name, const unsigned char* value, bool add,
                         bool deleteWithFather);

    // Sets the attribute on its tag's element, once that is written.
    void WriteXML() override;

private:
    unsigned char mName[256];
    unsigned char mValue[256];
};

// The element name of a four-character code: each character that cannot
// stand at its place in an XML name becomes "_" ("tva " gives "tva_",
// "????" gives "____").
unsigned char* CPXMLElementNameOfCode(unsigned int code, unsigned char* name);
// Writes one record under `node` as an element "data" holding one element
// per property, named by the property's code (`useCodes`, made an XML name
// by CPXMLElementNameOfCode) or its name, holding the property's text.
void CPXMLWriterAddData(CPXMLWriterNode& node, void* record, const CPDataStructure& description, bool useCodes);
// Writes every record of the set the description is bound to: an element
// named by `type` (made an XML name by CPXMLElementNameOfCode), holding for each record an element "resource" with "id",
// "name" and the record's "data" (written with codes).
void CPXMLWriterAddResourceSet(CPXMLWriterNode& node, unsigned int type, const CPResourceStructure& description,
                               bool useCodes);
