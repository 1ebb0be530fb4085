#pragma once
// Small helpers the directory's sources share to read replies and write
// queries: names as length-prefixed texts, child elements and copies of
// elements as owned objects.

#include <cstring>
#include <memory>
#include <string_view>

#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPXML.h"

namespace CPSOAPXML {

// A length-prefixed copy of an ASCII name (up to 255 characters).
struct PName {
    explicit PName(std::string_view name)
    {
        const std::size_t length = name.size() < 255 ? name.size() : 255;
        text[0] = static_cast<unsigned char>(length);
        std::memcpy(text + 1, name.data(), length);
    }
    unsigned char text[256];
};

inline void CopyOrClear(const unsigned char* text, unsigned char* out)
{
    if (text)
        CPStrCopy(text, out);
    else
        CPStrClear(out);
}

// The first child element of that name (case and accents ignored).
inline std::unique_ptr<CPXMLNode> Child(CPXMLTree& tree, const char* name)
{
    CPXMLNode* node = nullptr;
    if (!tree.GetNode(PName(name).text, &node))
        return nullptr;
    return std::unique_ptr<CPXMLNode>(node);
}

// The child element of that name at a 1-based position.
inline std::unique_ptr<CPXMLNode> NthChild(CPXMLTree& tree, const char* name, long position)
{
    CPXMLNode* node = nullptr;
    if (!tree.GetNthNode(PName(name).text, position, &node))
        return nullptr;
    return std::unique_ptr<CPXMLNode>(node);
}

inline bool Attribute(CPXMLNode& node, const char* name, unsigned char* value)
{
    return node.GetAttribute(PName(name).text, value);
}

// A new document whose root is a copy of the element.
inline std::unique_ptr<CPXMLDocument> CopyOf(CPXMLNode& element)
{
    CPXMLDocument* document = nullptr;
    if (!element.GetNodeDocument(&document))
        return nullptr;
    return std::unique_ptr<CPXMLDocument>(document);
}

}  // namespace CPSOAPXML
