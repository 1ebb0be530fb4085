// Variables replaced in office-document templates and other files.

#include "framework/languages/CPDocUtils.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/core/CPTextConverter.h"
#include "framework/languages/CPVariables.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/core/CPStringUtils.h"
#include "system/FileSystem.h"
#include "system/Gzip.h"
#include "system/MacRoman.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kMacOpen = 0xC7;       // « in Mac Roman
constexpr unsigned char kMacClose = 0xC8;      // » in Mac Roman
constexpr unsigned char kWinOpen = 0xAB;       // « in Windows and Unicode
constexpr unsigned char kWinClose = 0xBB;

void Alert(const std::string& utf8)
{
    unsigned char message[256];
    CPSetPascalBytes(message, Utf8ToMacRoman(utf8));
    CPAlertDialog(message);
}

std::string FileNameOf(const CPFileSpec& file)
{
    std::string name;
    CPGetFileName(file, &name, true);
    return name;
}

bool IsNameChar(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '%';
}

// The characters that make a question look like a question rather than
// binary noise that happens to follow an opening mark.
bool IsQuestionChar(unsigned char c)
{
    static const std::string kMore = Utf8ToMacRoman("&é\"'(§è!çà)=/*-+$€£?,;.:<>@# ");
    return (c < 0x80 && std::isalnum(c)) || kMore.find(static_cast<char>(c)) != std::string::npos;
}

// The user's answer to a question named after "¿"; empty when cancelled.
bool AskQuestion(const unsigned char* name, unsigned char* answer)
{
    unsigned char prompt[256];
    CPStrCopy(name, 2, prompt);
    answer[0] = 0;
    if (!CPAskDialog(prompt, answer)) {
        answer[0] = 0;
        return false;
    }
    return true;
}

// The value of a variable of a Pages or XML document: a question or the
// callback's answer, empty when unknown. The name is read as UTF-8.
std::string EvaluateMarkupVariable(const std::string& rawName, CPDocVariableProc proc, void* data, unsigned long kind)
{
    unsigned char name[256], value[256];
    CPSetPascalBytes(name, Utf8ToMacRoman(rawName));
    value[0] = 0;
    if (name[0] > 0 && name[1] == kCPQuestionMark)
        AskQuestion(name, value);
    else if (!proc || !proc(name, value, data, kind))
        value[0] = 0;
    return CPPascalBytes(value);
}

// A Mac Roman value as XML text, escaped for the place it goes to.
void AppendEscaped(std::string& out, char32_t c, bool inAttribute)
{
    switch (c) {
        case '&': out += "&amp;"; return;
        case '<': out += "&lt;"; return;
        case '>': out += "&gt;"; return;
        case '"':
            if (inAttribute) {
                out += "&quot;";
                return;
            }
            break;
        default: break;
    }
    out += static_cast<char>(c);
}

// Pages: ASCII as it is, every other character as a reference.
void AppendPagesValue(std::string& out, const std::string& value, bool inAttribute)
{
    for (unsigned char byte : value) {
        const char32_t c = MacRomanToUnicode(byte);
        if (c < 0x80) {
            AppendEscaped(out, c, inAttribute);
        } else {
            char reference[16];
            std::snprintf(reference, sizeof reference, "&#x%04X;", static_cast<unsigned int>(c));
            out += reference;
        }
    }
}

// Word and Excel XML: UTF-8, text outside tags.
void AppendXMLValue(std::string& out, const std::string& value)
{
    for (char c : MacRomanToUtf8(value)) {
        if (c == '&' || c == '<' || c == '>')
            AppendEscaped(out, static_cast<unsigned char>(c), false);
        else
            out += c;
    }
}

bool MatchesAt(const Bytes& data, std::size_t at, std::string_view text)
{
    return data.size() - at >= text.size() && std::memcmp(data.data() + at, text.data(), text.size()) == 0;
}

// The index of a Pages package: variables open with the entity "&#xAB;" in
// text and the byte 0xC7 inside quoted attribute values.
std::string ScanPages(const Bytes& in, CPDocVariableProc proc, void* data)
{
    std::string out;
    out.reserve(in.size());
    bool inTag = false, inQuote = false, inVariable = false, openedInAttribute = false;
    std::string name;
    auto open = [&](bool inAttribute) {
        if (inVariable)  // an earlier opening that never closed stays as written
            out += (openedInAttribute ? std::string(1, char(kMacOpen)) : std::string("&#xAB;")) + name;
        inVariable = true;
        openedInAttribute = inAttribute;
        name.clear();
    };
    auto close = [&] {
        AppendPagesValue(out, EvaluateMarkupVariable(name, proc, data, kCPDocVarPages), inQuote);
        inVariable = false;
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const unsigned char c = in[i];
        if (c == '&' && !inTag && MatchesAt(in, i, "&#xAB;")) {
            open(false);
            i += 5;
            continue;
        }
        if (c == '&' && !inTag && inVariable && MatchesAt(in, i, "&#xBB;")) {
            close();
            i += 5;
            continue;
        }
        if (c == kMacOpen && inQuote) {
            open(true);
            continue;
        }
        if (c == kMacClose && inQuote && inVariable) {
            close();
            continue;
        }
        if (!inTag)
            inTag = c == '<';
        else if (c == '"')
            inQuote = !inQuote;
        else if (c == '>' && !inQuote)
            inTag = false;
        if (inVariable)
            name += static_cast<char>(c);
        else
            out += static_cast<char>(c);
    }
    if (inVariable)
        out += (openedInAttribute ? std::string(1, char(kMacOpen)) : std::string("&#xAB;")) + name;
    return out;
}

// A Word or Excel XML document: variables between UTF-8 guillemets in text.
std::string ScanXML(const Bytes& in, CPDocVariableProc proc, void* data)
{
    static const std::string kOpen = "\xC2\xAB";
    std::string out;
    out.reserve(in.size());
    bool inTag = false, inVariable = false;
    std::string name;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const unsigned char c = in[i];
        if (c == 0xC2 && !inTag && i + 1 < in.size()) {
            const unsigned char second = in[++i];
            if (second == kWinOpen) {
                if (inVariable)  // an earlier opening that never closed stays as written
                    out += kOpen + name;
                inVariable = true;
                name.clear();
            } else if (second == kWinClose && inVariable) {
                AppendXMLValue(out, EvaluateMarkupVariable(name, proc, data, kCPDocVarXML));
                inVariable = false;
            } else {
                out += static_cast<char>(c);
                out += static_cast<char>(second);
            }
            continue;
        }
        if (!inTag)
            inTag = c == '<';
        else if (c == '>')
            inTag = false;
        if (inVariable)
            name += static_cast<char>(c);
        else
            out += static_cast<char>(c);
    }
    if (inVariable)
        out += kOpen + name;
    return out;
}

// "<?xml" first, and the processing attribute of a Word or Excel document,
// within the first 255 bytes.
bool IsOfficeXML(const Bytes& data)
{
    std::string head(data.begin(), data.begin() + long(std::min<std::size_t>(data.size(), 255)));
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!head.starts_with("<?xml"))
        return false;
    for (std::size_t at = head.find("progid="); at != std::string::npos; at = head.find("progid=", at + 1)) {
        const std::string_view rest = std::string_view(head).substr(at + 7);
        if (rest.empty() || (rest[0] != '"' && rest[0] != '\''))
            continue;
        const char quote = rest[0];
        for (std::string_view program : {"word.document", "excel.sheet"}) {
            if (rest.substr(1).starts_with(program) && rest.size() > program.size() + 1 &&
                rest[program.size() + 1] == quote)
                return true;
        }
    }
    return false;
}

Bytes ReadWholeFile(const CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Open(kCPReadAccess);
    Bytes data(stream.GetLength());
    unsigned int count = static_cast<unsigned int>(data.size());
    if (count > 0)
        stream.ReadData(data.data(), &count);
    stream.Close();
    return data;
}

// The whole output at once; an earlier file of that name stays whole until
// the new one is complete. The codes are the template's.
void WriteOutput(const CPFileSpec& file, const void* bytes, std::size_t size, unsigned int creator, unsigned int type)
{
    if (const int error = WriteFileAtomically(file.GetPath(), bytes, size))
        throw CPException(short(error));
    if (type)
        CPSetFileType(file, type);
    if (creator)
        CPSetFileCreator(file, creator);
}

class CursorScope {
public:
    explicit CursorScope(int kind) { CPPushCursor(kind); }
    ~CursorScope() { CPPopCursor(); }
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;
};

void ReportCut(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + MacRomanToUtf8(name);
    Alert("Valeur trop longue pour sa place dans le modèle, coupée : " + list);
}

void AppendExtensionWhenMissing(CPFileSpec* output, std::string_view extension)
{
    if (!CPFileExtensionIs(*output, extension))
        CPFileNameConcat(output, "." + std::string(extension));
}

bool MakeFromBinary(const CPFileSpec& templateFile, CPFileSpec* output, CPDocVariableProc proc, void* data)
{
    const unsigned int creator = CPGetFileCreator(templateFile);
    const unsigned int type = CPGetFileType(templateFile);
    unsigned char open = kMacOpen, close = kMacClose;
    bool windows = false;
    std::string_view extension;
    if (CPFileExtensionIs(templateFile, "xls") || (creator == 'XCEL' && type == 'XLS8'))
        extension = "xls";
    else if (CPFileExtensionIs(templateFile, "doc") ||
             (creator == 'MSWD' && (type == 'W6BN' || type == 'W8BN' || type == 'WDBN')))
        extension = "doc";
    if (!extension.empty()) {
        open = kWinOpen;
        close = kWinClose;
        windows = true;
        AppendExtensionWhenMissing(output, extension);
    }

    const Bytes content = ReadWholeFile(templateFile);
    Handle text = CPNewHandle(content.data(), long(content.size()));
    CPHandleKiller killer(text);
    std::vector<std::string> cut;
    {
        CursorScope busy(2);
        CPFindAndReplaceDocVariables(text, windows, proc, data, open, close, &cut);
    }
    CPStackHandleLock lock(text);
    WriteOutput(*output, *text, std::size_t(CPGetHandleSize(text)), creator, type);
    if (!cut.empty())
        ReportCut(cut);
    return true;
}

bool MakeFromXML(const CPFileSpec& templateFile, CPFileSpec* output, CPDocVariableProc proc, void* data)
{
    const Bytes content = ReadWholeFile(templateFile);
    if (!IsOfficeXML(content)) {
        Alert("Le modèle « " + FileNameOf(templateFile) + " » n'est pas un document Word ou Excel en XML.");
        return false;
    }
    const std::string out = ScanXML(content, proc, data);
    WriteOutput(*output, out.data(), out.size(), CPGetFileCreator(templateFile), CPGetFileType(templateFile));
    return true;
}

// Removes a work copy of a package on every way out, unless it was kept.
class WorkCopy {
public:
    explicit WorkCopy(CPFileSpec folder) : mFolder(std::move(folder)) {}
    ~WorkCopy()
    {
        if (!mKept)
            CPDeleteFolder(mFolder);
    }
    WorkCopy(const WorkCopy&) = delete;
    WorkCopy& operator=(const WorkCopy&) = delete;

    const CPFileSpec& Get() const { return mFolder; }
    void Keep() { mKept = true; }

private:
    CPFileSpec mFolder;
    bool mKept = false;
};

// The package is copied and filled under a work name beside the output,
// which it replaces only once complete.
bool MakeFromPages(const CPFileSpec& templateFile, CPFileSpec* output, CPDocVariableProc proc, void* data)
{
    if (!CPFileNameEndsWith(*output, ".pages", false))
        CPFileNameConcat(output, ".pages");
    CPFileSpec folder;
    const std::string name = FileNameOf(*output);
    if (name.empty() || !CPGetDirectory(*output, &folder))
        return false;

    const std::string workName = "." + name + ".making";
    CPFileSpec workFolder;
    CPGetSubDirectory(folder, workName, &workFolder);
    if (CPIsFolder(workFolder))
        CPDeleteFolder(workFolder);
    const bool copied = CPIsPackage(templateFile) ? CPCopyPackage(templateFile, folder, workName)
                                                  : CPCopyFolder(templateFile, folder, workName);
    WorkCopy work(workFolder);
    if (!copied)
        return false;

    CPFileSpec index, packed;
    CPGetSubFile(work.Get(), std::string_view("index.xml"), &index);
    CPGetSubFile(work.Get(), std::string_view("index.xml.gz"), &packed);
    if (CPIsFile(packed)) {
        GunzipFile(packed.GetPath(), index.GetPath());
        CPDeleteFile(packed);
    }
    if (!CPIsFile(index)) {
        Alert("Le modèle « " + FileNameOf(templateFile) + " » ne contient pas de fichier index.xml.");
        return false;
    }
    const std::string out = ScanPages(ReadWholeFile(index), proc, data);
    WriteOutput(index, out.data(), out.size(), 0, 0);

    // The earlier output goes aside until the new one has its name.
    CPFileSpec previous;
    const std::string previousName = "." + name + ".previous";
    CPGetSubDirectory(folder, previousName, &previous);
    if (CPIsFolder(previous))
        CPDeleteFolder(previous);
    const bool hadPrevious = CPIsFolder(*output) || CPIsFile(*output);
    if (hadPrevious && !CPRenameFolder(*output, previousName, nullptr) && !CPRenameFile(*output, previousName, nullptr))
        return false;
    if (!CPRenameFolder(work.Get(), name, nullptr)) {
        if (hadPrevious)
            CPRenameFolder(previous, name, nullptr) || CPRenameFile(previous, name, nullptr);
        return false;
    }
    work.Keep();
    if (hadPrevious)
        CPDeleteFolder(previous) || CPDeleteFile(previous);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- files

bool CPFindAndReplaceDocVariables(CPFileSpec& templateFile, CPFileSpec* output, CPDocVariableProc proc, void* data)
{
    if (!output)
        return false;
    try {
        if (CPIsFolder(templateFile))
            return CPFileNameEndsWith(templateFile, ".pages", false) && MakeFromPages(templateFile, output, proc, data);
        if (!CPIsFile(templateFile))
            return false;
        if (CPGetFileType(templateFile) == 'XML ' || CPFileExtensionIs(templateFile, "xml"))
            return MakeFromXML(templateFile, output, proc, data);
        return MakeFromBinary(templateFile, output, proc, data);
    } catch (...) {
        CPReportCurrentException();
        return false;
    }
}

// ---------------------------------------------------------------- same-length replacement

namespace {

// One variable of the same-length form, from its opening mark on.
struct OpenVariable {
    std::size_t start = 0;
    unsigned char name[256] = {0};
    unsigned char value[256] = {0};
    std::string names;  // the names evaluated, for a report of a cut value
    bool evaluated = false;
    bool rightAligned = false;
    bool zeroSeen = false;
};

// Writes the value over the span from the opening to the closing mark, as
// many characters as the span holds non-zero bytes; 16-bit text (a zero
// after a character) gets UTF-16 characters and keeps its zero high bytes.
// False when the value had to be cut.
bool WriteReplacement(unsigned char* bytes, const OpenVariable& variable, std::size_t end, bool windows)
{
    std::size_t size = 0;
    for (std::size_t i = variable.start; i <= end; ++i)
        size += bytes[i] != 0;
    unsigned char value[256];
    CPStrCopy(variable.value, value);
    CPStrRemoveSpaces(value);
    const bool whole = value[0] <= size;
    if (!whole)
        value[0] = static_cast<unsigned char>(size);
    const std::size_t spaces = size - value[0];

    std::size_t at = variable.start;
    auto writeSpace = [&] {
        while (at <= end && bytes[at] == 0)
            ++at;
        if (at > end)
            return;
        bytes[at++] = ' ';
        if (at <= end && bytes[at] == 0)
            ++at;
    };
    if (variable.rightAligned)
        for (std::size_t i = 0; i < spaces; ++i)
            writeSpace();
    for (int i = 1; i <= value[0] && at <= end; ++i) {
        if (at + 1 < end && bytes[at + 1] == 0) {
            unsigned char low = 0, high = 0;
            CPMacToUnicode(value[i], low, high);
            bytes[at++] = low;
            bytes[at++] = high;
        } else {
            bytes[at++] = windows ? CPMacToWin(value[i]) : value[i];
        }
    }
    if (!variable.rightAligned)
        for (std::size_t i = 0; i < spaces; ++i)
            writeSpace();
    return whole;
}

}  // namespace

bool CPFindAndReplaceDocVariables(char** text, bool windows, CPDocVariableProc proc, void* data, unsigned char open,
                                  unsigned char close, std::vector<std::string>* cutNames)
{
    if (!text)
        return true;
    CPStackHandleLock lock(text);
    auto* bytes = reinterpret_cast<unsigned char*>(*text);
    const std::size_t size = std::size_t(CPGetHandleSize(text));
    bool allWhole = true;
    bool isOpen = false;
    OpenVariable variable;

    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = bytes[i];
        if (c == open) {
            isOpen = true;
            variable = OpenVariable();
            variable.start = i;
            continue;
        }
        if (!isOpen)
            continue;
        unsigned char* name = variable.name;
        const bool question = name[0] > 0 && name[1] == kCPQuestionMark;
        if (c == close && name[0] == 0 && !variable.evaluated) {
            isOpen = false;  // an empty pair of marks stays
            continue;
        }
        if ((c == '#' || c == close) && name[0] > 0) {
            if (question) {
                int count = 0;
                for (int k = 2; k <= name[0]; ++k)
                    count += IsQuestionChar(name[k]);
                if (name[0] < 2 || count <= 0.6 * name[0]) {
                    isOpen = false;
                    continue;
                }
                unsigned char answer[256];
                if (AskQuestion(name, answer))
                    CPStrConcat(variable.value, answer);
            } else {
                if (!std::all_of(name + 1, name + 1 + name[0], IsNameChar)) {
                    isOpen = false;
                    continue;
                }
                unsigned char value[256];
                value[0] = 0;
                if (proc && proc(name, value, data, kCPDocVarSameLength))
                    CPStrConcat(variable.value, value);
                variable.names += (variable.names.empty() ? "" : "#") + CPPascalBytes(name);
                variable.evaluated = true;
            }
            name[0] = 0;
        }
        if (c == 0) {
            variable.zeroSeen = true;
        } else if (c == close) {
            if (!WriteReplacement(bytes, variable, i, windows)) {
                allWhole = false;
                if (cutNames)
                    cutNames->push_back(variable.names);
            }
            isOpen = false;
        } else if (c == '#') {
            if (i == variable.start + 1 || (variable.zeroSeen && i == variable.start + 2)) {
                variable.rightAligned = true;
            } else if (variable.value[0] == 255) {
                isOpen = false;
            } else if (variable.value[0] > 0) {
                CPStrConcat(variable.value, ' ');
            }
        } else if (IsNameChar(c) || (c == kCPQuestionMark && name[0] == 0) ||
                   (name[0] > 0 && name[1] == kCPQuestionMark)) {
            if (name[0] == 255)
                isOpen = false;
            else
                CPStrConcat(name, c);
        } else {
            isOpen = false;
        }
    }
    return allWhole;
}

// ---------------------------------------------------------------- providers

CPDocVariablesProvider* CPDocVariablesProvider::sLastDocVariablesProvider = nullptr;

CPDocVariablesProvider::~CPDocVariablesProvider()
{
    if (sLastDocVariablesProvider == this)
        sLastDocVariablesProvider = nullptr;
}

bool CPDocVariablesProvider::MakeDoc(const CPFileSpec& templateFile, CPFileSpec* output)
{
    CPFileSpec source = templateFile;
    return CPFindAndReplaceDocVariables(source, output, sCheckDocVariableNameProc, this);
}

bool CPDocVariablesProvider::sCheckDocVariableNameProc(unsigned char* name, unsigned char* value, void* data,
                                                       unsigned long kind)
{
    return data && static_cast<CPDocVariablesProvider*>(data)->EvaluateVariable(name, value, kind);
}

CPDocVariableObject::CPDocVariableObject(CPModelObject* parent, unsigned int type, const unsigned char* name)
    : CPTempModelObject(parent, type)
{
    CPStrCopy(name, mName);
}

bool CPDocVariableObject::GetObjectProperty(unsigned int, long&)
{
    if (CPDocVariablesProvider* provider = CPDocVariablesProvider::sLastDocVariablesProvider) {
        unsigned char name[256], value[256];
        CPStrCopy(mName, name);
        value[0] = 0;
        provider->EvaluateVariable(name, value, kCPDocVarSameLength);
    }
    return true;
}
