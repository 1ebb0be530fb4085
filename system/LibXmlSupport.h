#pragma once
// What the libxml2 readers of system/ (XmlDocument, XmlSchemaValidation)
// share. Never included by a public header: those stay plain C++.
//
// libxml2 is mapped with the first document read, never at start
// (system/LateBinding.h): its functions are called through the table
// LibXml().

#include "system/LateBinding.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <string>

// The file the dynamic loader knows libxml2 by (the ABI its headers describe).
inline constexpr const char* kLibXmlLibrary = "libxml2.so.2";

#define ORV_LIBXML_FUNCTIONS(F)           \
    F(xmlCtxtGetLastError)                \
    F(xmlCtxtReadMemory)                  \
    F(xmlFreeDoc)                         \
    F(xmlFreeParserCtxt)                  \
    F(xmlGetDocEntity)                    \
    F(xmlGetExternalEntityLoader)         \
    F(xmlNewParserCtxt)                   \
    F(xmlSchemaFree)                      \
    F(xmlSchemaFreeParserCtxt)            \
    F(xmlSchemaFreeValidCtxt)             \
    F(xmlSchemaNewDocParserCtxt)          \
    F(xmlSchemaNewValidCtxt)              \
    F(xmlSchemaParse)                     \
    F(xmlSchemaSetParserStructuredErrors) \
    F(xmlSchemaSetValidStructuredErrors)  \
    F(xmlSchemaValidateDoc)               \
    F(xmlSetExternalEntityLoader)         \
    F(xmlStrlen)

// libxml2's functions, bound on the first call of LibXml().
ORV_LATE_BOUND_TABLE(LibXmlFunctions, LibXml, kLibXmlLibrary, ORV_LIBXML_FUNCTIONS)

// The external entity loader in place while a document is read: no file or
// URL is ever opened on a document's word.
inline xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr)
{
    return nullptr;
}

struct LibXmlDocumentDeleter {
    void operator()(xmlDocPtr document) const { LibXml().xmlFreeDoc(document); }
};
