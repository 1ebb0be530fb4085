/*
 * Converts a mail template between its XML form and a subject with a body, and derives its file
 * name. Saving opens a file stream and passes it to the writer, which adds the two elements to a
 * document and emits them in one go. Reading fills a local template first and hands it over only
 * at the end. Text stays Mac Roman in memory, while file names are built and measured in UTF-8.
 */
#include "app/editors/ORVMailTemplate.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPXML.h"
#include "framework/persistence/CPFileStream.h"

#include <cstring>
#include <memory>

namespace {

const unsigned char kMail[] = "\004mail";
const unsigned char kSubject[] = "\007subject";
const unsigned char kBody[] = "\004body";
constexpr std::size_t kMaxFileNameBytes = 255;

// Only A to Z are folded, so the bytes of multi-byte UTF-8 characters are left as they are.
bool EndsWithXml(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return end == ".xml";
}

// The length of the longest start of the UTF-8 text within `limit` bytes
// that does not cut a character.
std::size_t Utf8Prefix(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    std::size_t n = limit;
    // text[n] is the first byte to be dropped; while it continues a character, the cut moves back.
    // With a limit of 1, a two-byte character gives 0.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

}  // namespace

bool ORVReadMailTemplate(const std::vector<unsigned char>& bytes, ORVMailTemplate* out)
{
    Handle data = CPNewHandle(bytes.data(), static_cast<long>(bytes.size()));
    if (!data)
        return false;
    CPXMLDocument document(data);
    CPDisposeHandle(data);
    CPXMLNode* found = nullptr;
    if (!document.IsValid() || !document.GetNthNode(kCPXMLElementNode, kMail, 1, &found) || !found)
        return false;
    // Nodes returned by GetNthNode are deleted here; declared after the document, this one goes
    // before it.
    std::unique_ptr<CPXMLNode> mail(found);

    // Filled apart from *out, so that the early returns above leave the caller's template
    // untouched.
    ORVMailTemplate read;
    CPXMLNode* subject = nullptr;
    if (mail->GetNthNode(kCPXMLElementNode, kSubject, 1, &subject) && subject) {
        std::unique_ptr<CPXMLNode> owned(subject);
        read.hasSubject = owned->GetValue(read.subject);
    }
    CPXMLNode* body = nullptr;
    if (mail->GetNthNode(kCPXMLElementNode, kBody, 1, &body) && body) {
        std::unique_ptr<CPXMLNode> owned(body);
        if (Handle decoded = owned->GetValue(true)) {
            {
                // The lock keeps the block in place during the copy, and the inner scope releases
                // it before the handle is disposed of.
                CPStackHandleLock lock(decoded);
                read.body.assign(*decoded, static_cast<std::size_t>(CPGetHandleSize(decoded)));
            }
            CPDisposeHandle(decoded);
            read.hasBody = true;
        }
    }
    *out = read;
    // A "mail" element with neither child is still a success, with both flags false.
    return true;
}

void ORVWriteMailTemplate(CPStream& stream, const unsigned char* subject, const std::string& body)
{
    Handle bytes = CPNewHandle(body.data(), static_cast<long>(body.size()));
    if (!bytes)
        throw CPException(-108);
    try {
        // The two values attach to the document in the order they are declared, and must still
        // exist when WriteXML runs.
        CPXMLWriterDocument document(stream, kMail);
        CPXMLWriterValue subjectValue(document, kSubject, subject, true, false);
        CPXMLWriterValue bodyValue(document, kBody, bytes, true, true, false);
        document.WriteXML();
    } catch (...) {
        // The handle is released on this path too before the failure goes on to the caller.
        CPDisposeHandle(bytes);
        throw;
    }
    CPDisposeHandle(bytes);
}

bool ORVSaveMailTemplate(const CPFileSpec& file, const unsigned char* subject, const std::string& body,
                         std::string* error)
{
    try {
        CPFileStream stream(file);
        stream.Create(kORVMailTemplateCreator, kORVMailTemplateType, true, false);
        stream.Open(kCPWriteAccess);
        ORVWriteMailTemplate(stream, subject, body);
        // Closing inside the try makes a failure at this stage count as a failed save.
        stream.Close();
        return true;
    } catch (const CPException& failure) {
        if (error)
            *error = "code " + std::to_string(failure.GetError());
    } catch (short code) {
        if (error)
            *error = "code " + std::to_string(code);
    } catch (const std::exception& failure) {
        if (error)
            *error = failure.what();
    }
    return false;
}

bool ORVMailTemplateFileName(const unsigned char* typed, std::string* utf8Name)
{
    unsigned char cleaned[256];
    CPStrCopy(typed, cleaned);
    // "Devis 3/4" becomes "Devis 3-4". The int counter can pass 255, so a name of full length
    // still ends the loop.
    for (int i = 1; i <= cleaned[0]; ++i)
        if (cleaned[i] == '/' || cleaned[i] == ':' || cleaned[i] < 0x20 || cleaned[i] == 0x7F)
            cleaned[i] = '-';
    std::string name = CPPStringToUtf8(cleaned);
    if (name.empty() || name == "." || name == "..")
        return false;
    std::string stem = name;
    std::string extension = ".xml";
    if (EndsWithXml(name)) {
        // The extension is kept as typed, so "Relance.XML" does not change case.
        extension = name.substr(name.size() - 4);
        stem.resize(name.size() - 4);
    }
    // Only the stem is cut, to 251 bytes, as either extension takes four. A stem of 400 bytes in
    // two-byte characters comes down to 250, not 251.
    stem.resize(Utf8Prefix(stem, kMaxFileNameBytes - 4));
    *utf8Name = stem + extension;
    return true;
}
