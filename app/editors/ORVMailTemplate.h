#pragma once
// The mail template file: one small XML document (UTF-8) holding the subject
// and the message of an e-mail, named after the template, ".xml" at the end.
//
//   <mail>
//       <subject>the subject, as text</subject>
//       <body>the message's Mac Roman bytes in Base64, lines of 64 ended by CR LF</body>
//   </mail>
//
// The root is "mail" (letter case not counting on reading), with no
// attribute; either child may be missing. The file's type is 'XML ', its
// creator 'ttxt'.

#include <string>
#include <vector>

class CPFileSpec;
class CPStream;

inline constexpr unsigned int kORVMailTemplateType = 'XML ';
inline constexpr unsigned int kORVMailTemplateCreator = 'ttxt';

// What one template file holds; a missing element leaves its flag false.
struct ORVMailTemplate {
    bool hasSubject = false;
    unsigned char subject[256] = {};  // Mac Roman, at most 255 characters
    bool hasBody = false;
    std::string body;  // Mac Roman bytes
};

// Reads a template from the file's bytes, without DTD, entities or network.
// False, *out left alone, for bytes that are no XML document or hold no
// "mail" element. Base64 characters outside the alphabet are skipped.
bool ORVReadMailTemplate(const std::vector<unsigned char>& bytes, ORVMailTemplate* out);

// Writes the document of that subject (Mac Roman, length-prefixed) and body
// to the stream; the stream's failures pass to the caller.
void ORVWriteMailTemplate(CPStream& stream, const unsigned char* subject, const std::string& body);

// Writes the template file through a temporary file renamed over it, with
// its type and creator: an existing file of that name is replaced, and
// keeps its old content when the write fails. False with *error (when
// given) saying why.
bool ORVSaveMailTemplate(const CPFileSpec& file, const unsigned char* subject, const std::string& body,
                         std::string* error);

// The file name (UTF-8) of the template the user named (Mac Roman,
// length-prefixed): "/", ":" and control characters become "-", ".xml" is
// added unless the name ends with it (letter case not counting), and the
// name is cut, keeping its extension, to fit 255 bytes. False for an empty
// name, "." and "..".
bool ORVMailTemplateFileName(const unsigned char* typed, std::string* utf8Name);
