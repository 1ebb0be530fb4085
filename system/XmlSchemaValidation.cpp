/*
 * Checks an XML document against an XML Schema with libxml2, both read from memory. The schema is
 * parsed and compiled first, then the document is parsed and validated, and a stage that fails
 * ends the run with `valid` still false. The stages append to one error list, which is why the
 * schema's messages come ahead of the document's. For the whole run the process-wide entity loader
 * is replaced under a lock, so concurrent calls wait for each other.
 */
#include "system/XmlSchemaValidation.h"

#include "system/LibXmlSupport.h"

#include <libxml/parserInternals.h>

#include <climits>
#include <memory>
#include <mutex>

namespace {

// The entity loader is process-wide in libxml2: one validation at a time
// swaps in the refusing loader and puts the previous one back.
std::mutex& LoaderMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The order of the members matters: the lock is taken before the previous loader is read. The
// destructor's body puts that loader back before the members go, so the lock is still held at that
// moment.
class RefusingLoader {
public:
    RefusingLoader() : mLock(LoaderMutex()), mPrevious(LibXml().xmlGetExternalEntityLoader())
    {
        LibXml().xmlSetExternalEntityLoader(RefuseExternalEntity);
    }
    ~RefusingLoader() { LibXml().xmlSetExternalEntityLoader(mPrevious); }
    RefusingLoader(const RefusingLoader&) = delete;
    RefusingLoader& operator=(const RefusingLoader&) = delete;

private:
    std::lock_guard<std::mutex> mLock;
    xmlExternalEntityLoader mPrevious;
};

struct ParserDeleter {
    void operator()(xmlSchemaParserCtxtPtr context) const { LibXml().xmlSchemaFreeParserCtxt(context); }
};
struct SchemaDeleter {
    void operator()(xmlSchemaPtr schema) const { LibXml().xmlSchemaFree(schema); }
};
struct ValidatorDeleter {
    void operator()(xmlSchemaValidCtxtPtr context) const { LibXml().xmlSchemaFreeValidCtxt(context); }
};
using Document = std::unique_ptr<xmlDoc, LibXmlDocumentDeleter>;

void CollectError(void* data, xmlErrorPtr error)
{
    auto* errors = static_cast<std::vector<std::string>*>(data);
    if (!error)
        return;
    std::string message = error->message ? error->message : "unknown error";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    errors->push_back("line " + std::to_string(error->line) + ": " + message);
}

// Well-formed XML only, read without network, DTD or entity substitution.
Document Parse(std::string_view bytes, const char* what, std::vector<std::string>& errors)
{
    // libxml2 takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        errors.push_back(std::string(what) + " too large");
        return nullptr;
    }
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlParserCtxtPtr context = LibXml().xmlNewParserCtxt();
    if (!context) {
        errors.push_back("out of memory");
        return nullptr;
    }
    Document document(
        LibXml().xmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options));
    if (!document || !context->wellFormed) {
        // The last error belongs to the context, so its text is copied into the message before the
        // context is freed.
        const xmlError* error = LibXml().xmlCtxtGetLastError(context);
        std::string message = std::string(what) + " is not well-formed";
        if (error && error->message) {
            message += " (line " + std::to_string(error->line) + ": " + error->message;
            while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
                message.pop_back();
            message += ")";
        }
        errors.push_back(message);
        document.reset();
    }
    LibXml().xmlFreeParserCtxt(context);
    return document;
}

}  // namespace

XmlSchemaValidation ValidateXmlWithSchema(std::string_view document, std::string_view schema)
{
    XmlSchemaValidation result;
    if (!LibXml().error.empty()) {
        result.errors.push_back(LibXml().error);
        return result;
    }
    // Declared before the libxml2 objects below, so it is destroyed after them and the refusing
    // loader stays in place until they are freed.
    RefusingLoader loader;

    Document schemaDocument = Parse(schema, "the schema", result.errors);
    if (!schemaDocument)
        return result;
    std::unique_ptr<xmlSchemaParserCtxt, ParserDeleter> parser(
        LibXml().xmlSchemaNewDocParserCtxt(schemaDocument.get()));
    if (!parser) {
        result.errors.push_back("out of memory");
        return result;
    }
    LibXml().xmlSchemaSetParserStructuredErrors(parser.get(), CollectError, &result.errors);
    std::unique_ptr<xmlSchema, SchemaDeleter> compiled(LibXml().xmlSchemaParse(parser.get()));
    if (!compiled) {
        if (result.errors.empty())
            result.errors.push_back("the schema does not compile");
        return result;
    }

    Document instance = Parse(document, "the document", result.errors);
    if (!instance)
        return result;
    std::unique_ptr<xmlSchemaValidCtxt, ValidatorDeleter> validator(LibXml().xmlSchemaNewValidCtxt(compiled.get()));
    if (!validator) {
        result.errors.push_back("out of memory");
        return result;
    }
    LibXml().xmlSchemaSetValidStructuredErrors(validator.get(), CollectError, &result.errors);
    const int outcome = LibXml().xmlSchemaValidateDoc(validator.get(), instance.get());
    // Zero means valid; a positive code (invalid) and -1 (internal failure) both count as not
    // valid. The verdict comes from this code, not from the list being empty.
    result.valid = outcome == 0;
    if (!result.valid && result.errors.empty())
        result.errors.push_back("the document is not valid");
    return result;
}
