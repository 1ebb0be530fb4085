#pragma once
// Variables in office documents. A template holds variables written between
// guillemets, «NAME»; making a document copies the template to the output
// and replaces each variable by its value:
//
//   template               opens with / closes with            value written as
//   Pages package          "&#xAB;" / "&#xBB;" in text,         character references
//                          0xC7 / 0xC8 in quoted attributes      beyond ASCII (kind 3)
//   Word or Excel XML      0xC2 0xAB / 0xC2 0xBB (UTF-8)         UTF-8 (kind 2)
//   binary Word or Excel   0xAB / 0xBB                           Windows or UTF-16, same length (kind 0)
//   any other file         0xC7 / 0xC8 (Mac Roman)               Mac Roman, same length (kind 0)
//
// Values written into XML are escaped. A name beginning with "¿" (0xC0) is
// a question put to the user. In the same-length forms a value longer than
// its span is cut to it, and the cut is reported.

#include "framework/core/CPMemory.h"
#include "framework/core/CPModelObject.h"

#include <string>
#include <vector>

class CPFileSpec;

// The kinds of document a value goes to, so a provider may shape it.
inline constexpr unsigned long kCPDocVarSameLength = 0;
inline constexpr unsigned long kCPDocVarDocMaker = 1;
inline constexpr unsigned long kCPDocVarXML = 2;
inline constexpr unsigned long kCPDocVarPages = 3;

// True when it knows the name, the value written as a length-prefixed Mac
// Roman text; `data` is the caller's context.
using CPDocVariableProc = bool (*)(unsigned char* name, unsigned char* value, void* data, unsigned long kind);

class CPDocVariablesProvider {
public:
    virtual ~CPDocVariablesProvider();

    virtual bool EvaluateVariable(unsigned char* name, unsigned char* value, unsigned long kind) = 0;
    // Fills a copy of the template with this provider's values. A companion
    // script beside the template (its name followed by " (Script)") is not
    // run here: the variables are replaced all the same.
    virtual bool MakeDoc(const CPFileSpec& templateFile, CPFileSpec* output);

    // The callback of a provider passed as `data`; false without one.
    static bool sCheckDocVariableNameProc(unsigned char* name, unsigned char* value, void* data, unsigned long kind);

    // The provider whose document was last handed to a companion script;
    // null while none was (never set on this platform), cleared by that
    // provider's destructor.
    static CPDocVariablesProvider* sLastDocVariablesProvider;
};

// Makes the output from the template: a ".pages" package or folder, an XML
// file, or any other file. The output's name may gain ".pages", ".xls" or
// ".doc", which the caller sees. False, with an earlier output of that name
// left as it was, when the template is missing, is of no handled kind or
// lacks what its kind needs (a Word or Excel XML header, an "index.xml"),
// or when anything cannot be read or written (errors are shown).
bool CPFindAndReplaceDocVariables(CPFileSpec& templateFile, CPFileSpec* output, CPDocVariableProc proc, void* data);

// Replaces in place the variables between the two mark bytes inside the
// handle, which keeps its size. `windows` writes 8-bit characters in the
// Windows code page. True when every value fitted its span whole; the names
// of the variables whose value was cut go to `cutNames` when given.
bool CPFindAndReplaceDocVariables(char** text, bool windows, CPDocVariableProc proc, void* data, unsigned char open,
                                  unsigned char close, std::vector<std::string>* cutNames = nullptr);

// The object model's sub-object of type 'DocV' named after a variable.
class CPDocVariableObject : public CPTempModelObject {
public:
    CPDocVariableObject(CPModelObject* parent, unsigned int type, const unsigned char* name);

    // Evaluates the variable through sLastDocVariablesProvider when there is
    // one; always true, the value not written.
    bool GetObjectProperty(unsigned int property, long& value) override;
    using CPTempModelObject::GetObjectProperty;

private:
    unsigned char mName[256];
};
