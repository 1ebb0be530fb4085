#pragma once
// The document as a window or a display holds it, for code written for
// both documents: the interface the group hands out as one of its members,
// or the account itself; null for null.

template <class Document>
auto* ORVDocumentInterfaceOf(Document* document)
{
    if constexpr (requires { document->AsUserDocument(); })
        return document ? &document->AsUserDocument() : nullptr;
    else
        return document;
}
