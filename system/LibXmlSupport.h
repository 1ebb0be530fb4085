#pragma once
// What the libxml2 readers of system/ (XmlDocument, XmlSchemaValidation)
// share. Never included by a public header: those stay plain C++.

#include <libxml/parser.h>
#include <libxml/tree.h>

// The external entity loader in place while a document is read: no file or
// URL is ever opened on a document's word.
inline xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr)
{
    return nullptr;
}

struct LibXmlDocumentDeleter {
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};
