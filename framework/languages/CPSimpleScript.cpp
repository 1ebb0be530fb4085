// The script runner: the two passes over a script, labels, variables and
// script references. The built-in commands are in CPScriptCommands.cpp.

#include "framework/languages/CPSimpleScript.h"

#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/internet/CPDownload.h"
#include "framework/languages/CPScriptParsing.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/core/CPStringUtils.h"
#include "system/MacRoman.h"
#include "system/RunLoop.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// Scripts that INCLUDE or DO each other more deeply than this are looping.
constexpr int kMaxScriptDepth = 64;

std::vector<std::string>& TrustedSources()
{
    static std::vector<std::string> sources;
    return sources;
}

#ifdef NDEBUG
bool gLogWritesValues = false;
#else
bool gLogWritesValues = true;
#endif

// A message written here in UTF-8, as a length-prefixed Mac Roman text.
unsigned char* Message(unsigned char* out, const std::string& utf8)
{
    return CPSetPascalBytes(out, Utf8ToMacRoman(utf8));
}

bool SameName(const unsigned char* a, const unsigned char* b)
{
    return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0;
}

// Digits, spaces and "-" only, and not empty.
bool IsAnInteger(const unsigned char* text)
{
    if (text[0] == 0)
        return false;
    for (int i = 1; i <= text[0]; ++i) {
        if (!std::isdigit(text[i]) && text[i] != ' ' && text[i] != '-')
            return false;
    }
    return true;
}

// Variables are sorted by element index, then by name in the platform's
// order; names that order calls equal fall back to their bytes, so two
// different names are never taken for one.
std::int64_t CompareVars(const CPSimpleScriptVar& key, const CPSimpleScriptVar& item, unsigned int, void*)
{
    if (key.fIndex != item.fIndex)
        return key.fIndex < item.fIndex ? -1 : 1;
    if (short order = CPStrCompare(key.fName, item.fName))
        return order;
    const int common = std::min(key.fName[0], item.fName[0]);
    if (int bytes = std::memcmp(key.fName + 1, item.fName + 1, common))
        return bytes;
    return int(key.fName[0]) - int(item.fName[0]);
}

// Counts the scripts running inside each other.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : mDepth(depth)
    {
        if (++mDepth > kMaxScriptDepth) {
            --mDepth;
            throw CPException(Message(mMessage, "Trop de scripts imbriqués (un script s'inclut-il lui-même ?)"));
        }
    }
    ~DepthGuard() { --mDepth; }

private:
    int& mDepth;
    unsigned char mMessage[256];
};

}  // namespace

// ---------------------------------------------------------------- policies

void CPSetTrustedScriptSources(std::vector<std::string> sources)
{
    TrustedSources() = std::move(sources);
}

namespace {

bool IsTrustedScriptUrl(const std::string& url)
{
    if (url.rfind("https://", 0) != 0)
        return false;
    if (url.find("/../") != std::string::npos || url.ends_with("/..") || url.find('\\') != std::string::npos)
        return false;
    for (const std::string& source : TrustedSources()) {
        if (source.rfind("https://", 0) != 0 || source.size() <= 8 || url.rfind(source, 0) != 0)
            continue;
        // The source must end where a path part of the address ends, so
        // "https://bank.fr" does not admit "https://bank.fr.example".
        if (source.back() == '/' || url.size() == source.size())
            return true;
        const char next = url[source.size()];
        if (next == '/' || next == '?' || next == '#')
            return true;
    }
    return false;
}

}  // namespace

bool CPIsTrustedScriptAddress(const unsigned char* address)
{
    return IsTrustedScriptUrl(MacRomanToUtf8(CPPascalBytes(address)));
}

bool CPIsSafeScriptName(const unsigned char* name)
{
    // No name at all is the folder a script is in. A script written on
    // another system may separate with "\\" and climb with ".." in a name.
    const std::string text = CPPascalBytes(name);
    return text.empty() ||
           (CPNameStaysInFolder(text) && text.find('\\') == std::string::npos && text.find("..") == std::string::npos);
}

bool CPScriptNameIsSecret(const unsigned char* text)
{
    static const char* const kSecretWords[] = {"LOGIN", "USER",   "IDENT", "PASS", "PWD", "MDP",
                                               "CODE",  "SECRET", "TOKEN", "PIN",  "KEY", "CLE"};
    std::string upper = CPPascalBytes(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* word : kSecretWords) {
        if (upper.find(word) != std::string::npos)
            return true;
    }
    return false;
}

bool CPScriptLogWritesValues()
{
    return gLogWritesValues;
}

void CPSetScriptLogWritesValuesForTesting(bool writes)
{
    gLogWritesValues = writes;
}

// ---------------------------------------------------------------- references

CPSimpleScriptRef::CPSimpleScriptRef(const CPFileSpec& file)
{
    OpenFile(file);
}

CPSimpleScriptRef::CPSimpleScriptRef(const CPFileSpec& folder, const unsigned char* name)
{
    CPFileSpec file;
    CPGetSubFile(folder, name, &file);
    OpenFile(file);
}

CPSimpleScriptRef::CPSimpleScriptRef(CPFilesPack& pack, short entry)
{
    BorrowPackEntry(pack, entry);
}

CPSimpleScriptRef::CPSimpleScriptRef(CPFilesPack& pack, short folderIndex, const unsigned char* name)
{
    short entry = 0;
    bool isFolder = false;
    if (!pack.GetSubFile(folderIndex, name, &entry, &isFolder) || isFolder)
        entry = 0;
    BorrowPackEntry(pack, entry);
}

CPSimpleScriptRef::CPSimpleScriptRef(const unsigned char* url)
{
    Download(CPString(url));
}

CPSimpleScriptRef::CPSimpleScriptRef(const unsigned char* base, const unsigned char* name)
{
    Download(CPString(CPString(base), CPString(name)));
}

CPSimpleScriptRef::CPSimpleScriptRef(const CPFileContainer& container, const unsigned char* name)
{
    switch (container.GetKind()) {
        case kCPFolderContainer: {
            CPFileSpec file;
            CPGetSubFile(container.GetFolder(), name, &file);
            OpenFile(file);
            break;
        }
        case kCPAddressContainer: Download(CPString(container.GetAddress(), CPString(name))); break;
        case kCPPackContainer: {
            short entry = 0;
            bool isFolder = false;
            if (!container.GetPack()->GetSubFile(container.GetFolderIndex(), name, &entry, &isFolder) || isFolder)
                entry = 0;
            BorrowPackEntry(*container.GetPack(), entry);
            break;
        }
        case kCPNoContainer: break;
    }
}

CPSimpleScriptRef::~CPSimpleScriptRef()
{
    if (mPack && mPackHandle)
        mPack->FreeHandle(mPackEntry, mPackHandle);
}

CPStream* CPSimpleScriptRef::GetStream()
{
    switch (mKind) {
        case kFile: return mFileStream.get();
        case kDownload:
        case kPackEntry: return mHandleStream.get();
        case kNone: break;
    }
    return nullptr;
}

void CPSimpleScriptRef::OpenFile(const CPFileSpec& file)
{
    mKind = kFile;
    mFileStream = std::make_unique<CPFileStream>(file);
    mFileStream->Open(kCPReadAccess);
}

void CPSimpleScriptRef::BorrowPackEntry(CPFilesPack& pack, short entry)
{
    mKind = kPackEntry;
    mPack = &pack;
    mPackEntry = entry;
    // A missing entry reads as an empty script.
    mPackHandle = entry > 0 ? pack.GetHandle(entry) : nullptr;
    mHandleStream = std::make_unique<CPHandleStream>(mPackHandle, false);
}

void CPSimpleScriptRef::Download(const CPString& address)
{
    mKind = kDownload;
    mAddress = address;
    if (!CPIsTrustedScriptAddress(address)) {
        unsigned char message[256];
        Message(message, "Script refusé : il ne vient pas d'une adresse https autorisée (" +
                             MacRomanToUtf8(CPPascalBytes(address)) + ").");
        throw CPException(short(11), message);
    }
    Handle content = nullptr;
    // A trusted source may not hand the script over to an address the user
    // does not trust.
    std::string refusedTarget;
    CPDownloadURL(address, &content, [&refusedTarget](const std::string& target) {
        if (IsTrustedScriptUrl(target))
            return true;
        refusedTarget = target;
        return false;
    });
    if (!refusedTarget.empty()) {
        CPDisposeHandle(content);
        unsigned char message[256];
        Message(message, "Script refusé : " + MacRomanToUtf8(CPPascalBytes(address)) +
                             " renvoie vers une adresse https non autorisée (" + refusedTarget + ").");
        throw CPException(short(11), message);
    }
    // A failed download runs as an empty script.
    mHandleStream = std::make_unique<CPHandleStream>(content, true);
}

// ---------------------------------------------------------------- runner

CPSimpleScriptRunner::CPSimpleScriptRunner(CPCommandHandler* handler, const CPFileContainer* container)
    : mCommandHandler(handler), mFileContainer(container ? *container : CPFileContainer()), mLabels(5), mVariables(5)
{
}

CPSimpleScriptRunner::~CPSimpleScriptRunner() = default;

void CPSimpleScriptRunner::ExecuteScript(CPSimpleScriptRef* ref)
{
    ExecuteScript(ref, ++mLevelCounter);
}

void CPSimpleScriptRunner::ExecuteScript(CPSimpleScriptRef* ref, long level)
{
    if (CPStream* stream = ref ? ref->GetStream() : nullptr)
        ExecuteScript(stream, level);
}

void CPSimpleScriptRunner::ExecuteScript(const unsigned char* name)
{
    CPSimpleScriptRef ref(mFileContainer, name);
    ExecuteScript(&ref);
}

void CPSimpleScriptRunner::ExecuteScript(const CPFileSpec& file)
{
    CPSimpleScriptRef ref(file);
    ExecuteScript(&ref);
}

bool CPSimpleScriptRunner::IsMacChar()
{
    return true;
}

namespace {

// Reads the rest of the line's options; the end flag of the last read.
bool SkipOptions(CPSimpleScriptReader& reader)
{
    bool more = true;
    bool end = false;
    unsigned char name[256], raw[256], value[256];
    while (more && !end)
        end = reader.ReadOption(name, raw, value, &more);
    return end;
}

}  // namespace

void CPSimpleScriptRunner::ExecuteScript(CPStream* script, long level)
{
    if (!script)
        return;
    DepthGuard depth(mDepth);
    CPSimpleScriptReader reader(this, script);
    unsigned char command[256];
    bool hasOptions = false;

    // Labels first, so that a jump may go forward.
    bool end = false;
    while (!end) {
        end = reader.ReadCommand(command, &hasOptions);
        if (CPIsKeyword(command, "LABEL"))
            end = DoLabel(level, reader, hasOptions);
        else if (hasOptions)
            end = SkipOptions(reader);
    }

    reader.GotoMarker(0);
    if (mLogStream)
        reader.SetLogStream(mLogStream);

    long backwardJumps = 0;
    end = false;
    while (!end) {
        end = reader.ReadCommand(command, &hasOptions);
        if (command[0] == 0 && !hasOptions)
            continue;
        const long lineStart = reader.GetLastMarker();
        if (!ExecuteCommand(level, reader, command, hasOptions, &end)) {
            if (CPIsKeyword(command, "SCRIPT"))
                end = DoScriptInfos(level, reader, hasOptions);
            else if (CPIsKeyword(command, "BEEP") || CPIsKeyword(command, "BREAK")) {
                if (CPIsKeyword(command, "BEEP"))
                    CPBeep();
                else
                    BreakIntoAttachedDebugger();
                if (hasOptions)
                    end = SkipOptions(reader);
            } else if (CPIsKeyword(command, "INCLUDE"))
                end = DoInclude(level, reader, hasOptions);
            else if (CPIsKeyword(command, "DO"))
                end = DoScript(level, reader, hasOptions);
            else if (CPIsKeyword(command, "SET"))
                end = DoSetVar(level, reader, hasOptions);
            else if (CPIsKeyword(command, "WAIT"))
                end = DoWait(level, reader, hasOptions);
            else if (CPIsKeyword(command, "ALERT"))
                end = DoAlert(level, reader, hasOptions);
            else if (CPIsKeyword(command, "CONFIRM"))
                end = DoConfirm(level, reader, hasOptions);
            else if (CPIsKeyword(command, "YESORNOT"))
                end = DoYesOrNot(level, reader, hasOptions);
            else if (CPIsKeyword(command, "ASK"))
                end = DoAsk(level, reader, hasOptions);
            else if (CPIsKeyword(command, "GOTO"))
                end = DoGoto(level, reader, hasOptions);
            else if (CPIsKeyword(command, "CALLBACK"))
                end = DoCallApplication(level, reader, hasOptions);
            else if (hasOptions)  // REM, LABEL and unknown commands
                end = SkipOptions(reader);
        }
        // A script that keeps jumping back is stopped rather than left to
        // hang the program.
        if (!end && long(script->GetMarker()) <= lineStart && ++backwardJumps > mJumpLimit) {
            unsigned char message[256];
            throw CPException(Message(message, "Le script a été arrêté : il boucle sans fin."));
        }
    }
}

bool CPSimpleScriptRunner::ExecuteCommand(long, CPSimpleScriptReader&, const unsigned char*, bool, bool*)
{
    return false;
}

bool CPSimpleScriptRunner::CallBack(CPSimpleScriptCallBackParams&)
{
    return true;
}

// ---------------------------------------------------------------- labels

bool CPSimpleScriptRunner::SetLabel(long level, const unsigned char* name, long marker)
{
    for (unsigned int i = mLabels.GetNumItems(); i >= 1; --i) {
        auto* label = static_cast<CPSimpleScriptLabel*>(mLabels.ItemAddress(i));
        if (label->fLevel == level && CPStrEqual(label->fName, name, false)) {
            label->fMarker = marker;
            return true;
        }
    }
    CPSimpleScriptLabel label{};
    label.fLevel = level;
    CPStrCopy(name, label.fName);
    label.fMarker = marker;
    mLabels.AddItem(label);
    return false;
}

bool CPSimpleScriptRunner::GetLabel(const unsigned char* name, long level, long* marker)
{
    for (unsigned int i = mLabels.GetNumItems(); i >= 1; --i) {
        const auto* label = static_cast<const CPSimpleScriptLabel*>(mLabels.ItemAddress(i));
        if (label->fLevel == level && CPStrEqual(label->fName, name, false)) {
            *marker = label->fMarker;
            return true;
        }
    }
    return false;
}

bool CPSimpleScriptRunner::JumpToLabel(long level, CPSimpleScriptReader& reader, const unsigned char* label)
{
    long marker = 0;
    return label[0] > 0 && GetLabel(label, level, &marker) && reader.GotoMarker(marker);
}

// ---------------------------------------------------------------- variables

bool CPSimpleScriptRunner::FindVar(const unsigned char* name, long index, unsigned int* place) const
{
    CPSimpleScriptVar key;
    key.fIndex = index;
    CPStrCopy(name, key.fName);
    bool exact = false;
    if (!mVariables.FindSortedItem(key, nullptr, &CompareVars, place, &exact)) {
        *place = mVariables.GetNumItems() + 1;
        return false;
    }
    return exact;
}

// NAME;INDEX[;OFFSET]: the base name, and INDEX and OFFSET each replaced by
// the value of the variable they name when there is one. False when the
// name holds no ";".
bool CPSimpleScriptRunner::SplitElementReference(const unsigned char* name, long* level, unsigned char* base,
                                                 unsigned char* index, unsigned char* offset)
{
    const short separator = CPStrPos(name, ';', false);
    if (separator <= 0)
        return false;
    CPStrCopy(name, base, short(separator - 1));
    unsigned char rest[256];
    CPStrCopy(name, short(separator + 1), rest);
    const short second = CPStrPos(rest, ';', false);
    if (second > 0) {
        CPStrCopy(rest, index, short(second - 1));
        CPStrCopy(rest, short(second + 1), offset);
    } else {
        CPStrCopy(rest, index);
        offset[0] = 0;
    }
    unsigned char value[256];
    if (index[0] > 0 && GetVar(index, level, value, 0))
        CPStrCopy(value, index);
    if (offset[0] > 0 && GetVar(offset, level, value, 0))
        CPStrCopy(value, offset);
    return true;
}

bool CPSimpleScriptRunner::SetVar(long level, const unsigned char* name, const unsigned char* value, long index)
{
    unsigned char base[256], indexText[256], offsetText[256];
    long lookupLevel = level;
    if (index == 0 && SplitElementReference(name, &lookupLevel, base, indexText, offsetText) &&
        IsAnInteger(indexText)) {
        long number = CPStringToLong(indexText);
        if (IsAnInteger(offsetText))
            number += CPStringToLong(offsetText) - 1;
        if (number >= 1)
            return SetVar(level, base, value, number);
    }

    LogAssignment(name, value);
    unsigned int place = 0;
    if (FindVar(name, index, &place)) {
        auto* variable = static_cast<CPSimpleScriptVar*>(mVariables.ItemAddress(place));
        CPStrCopy(value, variable->fValue);
        return true;
    }
    CPSimpleScriptVar variable{};
    variable.fLevel = level;
    CPStrCopy(name, variable.fName);
    CPStrCopy(value, variable.fValue);
    variable.fIndex = index;
    mVariables.InsertItem(place, variable);
    return false;
}

void CPSimpleScriptRunner::LogAssignment(const unsigned char* name, const unsigned char* value)
{
    if (!mLogStream)
        return;
    std::string line = "\rVAR: Name=" + CPPascalBytes(name) + ", Value=";
    if (HoldsSecret(CPPascalBytes(value)))
        line += kCPScriptSecretMask;
    else
        line += CPScriptLogWritesValues() && !CPScriptNameIsSecret(name) ? CPPascalBytes(value) : std::string("***");
    mLogStream->WriteData(line.data(), static_cast<unsigned int>(line.size()));
}

void CPSimpleScriptRunner::AddSecretValue(const unsigned char* value)
{
    if (value && value[0] > 0)
        mSecretValues.push_back(CPPascalBytes(value));
}

bool CPSimpleScriptRunner::HoldsSecret(const std::string& text) const
{
    for (const std::string& secret : mSecretValues) {
        if (text.find(secret) != std::string::npos)
            return true;
    }
    return false;
}

std::string CPSimpleScriptRunner::MaskSecrets(std::string text) const
{
    for (const std::string& secret : mSecretValues) {
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), kCPScriptSecretMask);
    }
    return text;
}

bool CPSimpleScriptRunner::SetVarAsArray(long level, const unsigned char* name, Handle text, long chunk)
{
    if (!text)
        return false;
    if (chunk > 254 || chunk < 1)
        chunk = 255;
    const long size = CPGetHandleSize(text);
    unsigned char piece[256];
    if (size == 0) {
        piece[0] = 0;
        SetVar(level, name, piece, 1);
        return true;
    }
    CPStackHandleLock lock(text);
    long element = 1;
    for (long start = 0; start < size; start += chunk, ++element) {
        const long n = std::min(chunk, size - start);
        piece[0] = static_cast<unsigned char>(n);
        std::memcpy(piece + 1, *text + start, std::size_t(n));
        SetVar(level, name, piece, element);
    }
    return true;
}

bool CPSimpleScriptRunner::GetVarLastIndex(const unsigned char* name, unsigned int* last)
{
    // Sorted by index first: the first match from the end is the highest.
    for (unsigned int i = mVariables.GetNumItems(); i >= 1; --i) {
        const auto* variable = static_cast<const CPSimpleScriptVar*>(mVariables.ItemAddress(i));
        if (variable->fIndex >= 1 && SameName(variable->fName, name)) {
            *last = static_cast<unsigned int>(variable->fIndex);
            return true;
        }
    }
    return false;
}

bool CPSimpleScriptRunner::GetVarIndexes(const unsigned char* name, CPArray_T<long>& indexes)
{
    indexes.Clear();
    for (unsigned int i = 1; i <= mVariables.GetNumItems(); ++i) {
        const auto* variable = static_cast<const CPSimpleScriptVar*>(mVariables.ItemAddress(i));
        if (SameName(variable->fName, name))
            indexes.AddItem(variable->fIndex);
    }
    return indexes.GetNumItems() > 0;
}

bool CPSimpleScriptRunner::GetVar(const unsigned char* name, long* level, unsigned char* value, long index)
{
    unsigned char base[256], indexText[256], offsetText[256];
    if (index == 0 && SplitElementReference(name, level, base, indexText, offsetText)) {
        unsigned int last = 0;
        if (CPIsKeywordIgnoringCase(indexText, "LAST")) {
            if (!GetVarLastIndex(base, &last))
                return false;
            CPLongToString(std::int32_t(last), indexText);
        } else if (CPIsKeywordIgnoringCase(indexText, "END")) {
            if (!GetVarLastIndex(base, &last) || !GetVar(base, level, value, last))
                return false;
            unsigned int place = 0;
            if (last > 1 && value[0] < 255 && FindVar(base, long(last) - 1, &place)) {
                const auto* previous = static_cast<const CPSimpleScriptVar*>(mVariables.ItemAddress(place));
                const int room = 255 - value[0];
                const int take = std::min<int>(room, previous->fValue[0]);
                unsigned char joined[256];
                joined[0] = static_cast<unsigned char>(take + value[0]);
                std::memcpy(joined + 1, previous->fValue + 1 + previous->fValue[0] - take, std::size_t(take));
                std::memcpy(joined + 1 + take, value + 1, value[0]);
                CPStrCopy(joined, value);
            }
            return true;
        }
        if (IsAnInteger(indexText)) {
            long number = CPStringToLong(indexText);
            if (IsAnInteger(offsetText))
                number += CPStringToLong(offsetText);
            if (number >= 1)
                return GetVar(base, level, value, number);
        }
    }

    unsigned int place = 0;
    if (FindVar(name, index, &place)) {
        const auto* variable = static_cast<const CPSimpleScriptVar*>(mVariables.ItemAddress(place));
        CPStrCopy(variable->fValue, value);
        *level = variable->fLevel;
        return true;
    }
    for (unsigned int i = 1; i <= mVariables.GetNumItems(); ++i) {
        if (SameName(static_cast<const CPSimpleScriptVar*>(mVariables.ItemAddress(i))->fName, name)) {
            value[0] = 0;
            return true;
        }
    }
    return false;
}

unsigned char* CPSimpleScriptRunner::EvaluateVar(const unsigned char* text, unsigned char* result)
{
    std::string out;
    const std::string in = CPPascalBytes(text);
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '<') {
            std::size_t close = in.find('>', i + 1);
            const std::string name = in.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            unsigned char variable[256], value[256];
            long level = 0;
            if (GetVar(CPSetPascalBytes(variable, name), &level, value, 0))
                out += CPPascalBytes(value);
            else
                out += "<" + name + ">";
            i = close == std::string::npos ? in.size() : close;
        } else if (in[i] == '"') {
            std::size_t close = in.find('"', i + 1);
            out += in.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? in.size() : close;
        } else {
            out += in[i];
        }
    }
    return CPSetPascalBytes(result, out);
}

bool CPSimpleScriptRunner::EvaluateBoolVar(const unsigned char* text)
{
    if (CPIsKeywordIgnoringCase(text, "NO") || CPIsKeywordIgnoringCase(text, "NON"))
        return false;
    if (CPIsKeywordIgnoringCase(text, "YES") || CPIsKeywordIgnoringCase(text, "OUI"))
        return true;
    unsigned char result[256];
    EvaluateVar(text, result);
    return result[0] > 0 && std::strchr("1OoTtYy", result[1]) != nullptr;
}

unsigned char* CPSimpleScriptRunner::EvaluateStringVars(unsigned char* text, unsigned char open, unsigned char close)
{
    const std::string in = CPPascalBytes(text);
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (static_cast<unsigned char>(in[i]) == open) {
            std::size_t end = i + 1;
            while (end < in.size() && static_cast<unsigned char>(in[end]) != close &&
                   static_cast<unsigned char>(in[end]) != open)
                ++end;
            if (end < in.size() && static_cast<unsigned char>(in[end]) == close) {
                unsigned char name[256], value[256];
                long level = 0;
                if (GetVar(CPSetPascalBytes(name, in.substr(i + 1, end - i - 1)), &level, value, 0))
                    out += CPPascalBytes(value);
                else
                    out += in.substr(i, end - i + 1);
                i = end;
                continue;
            }
        }
        out += in[i];
    }
    return CPSetPascalBytes(text, out);
}

namespace {

// Keeps, in order, the items of another level (one pass, whatever their number).
template <class T>
void RemoveLevel(CPArray_T<T>& items, long level)
{
    CPArray_T<T> kept(5);
    for (unsigned int i = 1; i <= items.GetNumItems(); ++i) {
        const T& item = *static_cast<const T*>(items.ItemAddress(i));
        if (item.fLevel != level)
            kept.AddItem(item);
    }
    items = kept;
}

}  // namespace

bool CPSimpleScriptRunner::DoReturn(long level)
{
    RemoveLevel(mLabels, level);
    RemoveLevel(mVariables, level);
    return true;
}

bool CPSimpleScriptRunner::DoReturn()
{
    mLabels.Clear();
    mVariables.Clear();
    return true;
}

void CPSimpleScriptRunner::Log(const unsigned char* text)
{
    if (mLogStream && text && text[0] > 0)
        mLogStream->WriteData(text + 1, text[0]);
}
