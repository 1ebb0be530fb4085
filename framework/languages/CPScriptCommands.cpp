// The commands every script runner understands.

#include "framework/languages/CPSimpleScript.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPScriptParsing.h"
#include "framework/core/CPStringUtils.h"
#include "system/MacRoman.h"
#include "system/RunLoop.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

int gWaitingScripts = 0;

// Option names of SET other than NAME ignore case and diacritics.
bool IsLoosely(const unsigned char* name, const char* expected)
{
    unsigned char text[256];
    text[0] = static_cast<unsigned char>(std::strlen(expected));
    std::memcpy(text + 1, expected, text[0]);
    return CPStrEqual(name, text, false);
}

[[noreturn]] void RefuseName(const unsigned char* name)
{
    unsigned char message[256];
    CPSetPascalBytes(message,
                     Utf8ToMacRoman("Nom refusé dans un script (séparateur ou \"..\") : ") + CPPascalBytes(name));
    throw CPException(short(11), message);
}

// The waiting state of one WAIT, kept also when the wait ends by an exception.
class WaitState {
public:
    explicit WaitState(int& waiting) : mWaiting(waiting)
    {
        ++mWaiting;
        ++gWaitingScripts;
    }
    ~WaitState()
    {
        --mWaiting;
        --gWaitingScripts;
    }
    WaitState(const WaitState&) = delete;
    WaitState& operator=(const WaitState&) = delete;

private:
    int& mWaiting;
};

}  // namespace

bool CPScriptIsWaiting()
{
    return gWaitingScripts > 0;
}

bool CPSimpleScriptRunner::DoScriptInfos(long, CPSimpleScriptReader& reader, bool hasOptions)
{
    bool given = false;
    unsigned char version[256] = {0};
    const bool end = CPReadScriptOptions(reader, hasOptions, [&](auto name, auto, auto value) {
        if (CPIsKeyword(name, "VERS")) {
            given = true;
            CPStrCopy(value, version);
        }
    });
    if (given)
        return !CPIsKeyword(version, "1.0");
    return end;
}

void CPSimpleScriptRunner::EnterFolder(CPFileContainer& container, const unsigned char* rawValue,
                                       const unsigned char* value)
{
    CPFileSpec folder;
    if (GetSpecialFolder(rawValue, &folder)) {
        container = CPFileContainer(folder);
        return;
    }
    if (!CPIsSafeScriptName(value))
        RefuseName(value);
    container = CPFileContainer(&container, value);
}

bool CPSimpleScriptRunner::DoIncludeOrScript(long level, CPSimpleScriptReader& reader, bool hasOptions, bool newLevel)
{
    CPFileContainer container = mFileContainer;
    unsigned char script[256] = {0};
    const bool end = CPReadScriptOptions(reader, hasOptions, [&](auto name, auto raw, auto value) {
        if (CPIsKeyword(name, "FOLDER"))
            EnterFolder(container, raw, value);
        else if (CPIsKeyword(name, newLevel ? "SCRIPT" : "FILE"))
            CPStrCopy(value, script);
    });
    if (script[0] > 0) {
        if (!CPIsSafeScriptName(script))
            RefuseName(script);
        CPSimpleScriptRef ref(container, script);
        if (newLevel)
            ExecuteScript(&ref);
        else
            ExecuteScript(&ref, level);
    }
    return end;
}

bool CPSimpleScriptRunner::DoInclude(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    return DoIncludeOrScript(level, reader, hasOptions, false);
}

bool CPSimpleScriptRunner::DoScript(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    return DoIncludeOrScript(level, reader, hasOptions, true);
}

bool CPSimpleScriptRunner::DoSetVar(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    unsigned char name[256] = {0}, value[256] = {0}, index[256] = {0}, from[256] = {0}, to[256] = {0};
    unsigned char offsetLeft[256] = {0}, offsetRight[256] = {0}, length[256] = {0}, shorten[256] = {0};
    unsigned char as[256] = {0}, increment[256] = {0}, decrement[256] = {0};
    const bool end = CPReadScriptOptions(reader, hasOptions, [&](auto option, auto, auto text) {
        if (CPIsKeyword(option, "NAME"))
            CPStrCopy(text, name);
        else if (IsLoosely(option, "VALUE"))
            CPStrCopy(text, value);
        else if (IsLoosely(option, "INDEX"))
            CPStrCopy(text, index);
        else if (IsLoosely(option, "FROM"))
            CPStrCopy(text, from);
        else if (IsLoosely(option, "TO"))
            CPStrCopy(text, to);
        else if (IsLoosely(option, "OFFSET") || IsLoosely(option, "OFFSETL"))
            CPStrCopy(text, offsetLeft);
        else if (IsLoosely(option, "OFFSETR"))
            CPStrCopy(text, offsetRight);
        else if (IsLoosely(option, "LENGTH"))
            CPStrCopy(text, length);
        else if (IsLoosely(option, "SHORTEN"))
            CPStrCopy(text, shorten);
        else if (IsLoosely(option, "AS"))
            CPStrCopy(text, as);
        else if (IsLoosely(option, "INCREMENT"))
            CPStrCopy(text, increment);
        else if (IsLoosely(option, "DECREMENT"))
            CPStrCopy(text, decrement);
    });

    std::string text = CPPascalBytes(value);
    if (from[0] > 0) {
        if (short at = CPStrFindSubString(value, from, true); at > 0)
            text.erase(0, std::size_t(at - 1));
    }
    if (to[0] > 0) {
        unsigned char current[256];
        CPSetPascalBytes(current, text);
        if (short at = CPStrFindSubString(current, to, true); at > 0)
            text.resize(std::size_t(at - 1 + to[0]));
    }
    const long left = CPStringToLong(offsetLeft);
    const long right = CPStringToLong(offsetRight);
    if (left > 0 || right > 0) {
        const long size = long(text.size());
        const long first = left < 1 ? 1 : left;
        const long last = right < 1 ? size : size - right + 1;
        text = first <= last && first <= size ? text.substr(std::size_t(first - 1), std::size_t(last - first + 1))
                                              : std::string();
    }
    if (length[0] > 0) {
        const long keep = CPStringToLong(length);
        text.resize(std::min<std::size_t>(text.size(), keep > 0 ? std::size_t(keep) : 0));
    }
    if (shorten[0] > 0) {
        const long drop = CPStringToLong(shorten);
        if (drop >= long(text.size()))
            text.clear();
        else if (drop > 0)
            text.resize(text.size() - std::size_t(drop));
    }
    if (as[0] > 0) {
        const bool number = IsLoosely(as, "NUMBER");
        const bool date = IsLoosely(as, "DATE");
        if (number || date) {
            std::string kept;
            for (char c : text) {
                if ((c >= '0' && c <= '9') || (number && (c == '-' || c == ',' || c == '.')) || (date && c == '/'))
                    kept += c;
            }
            text = kept;
        }
    }
    if (increment[0] > 0 || decrement[0] > 0) {
        unsigned char current[256];
        CPSetPascalBytes(current, text);
        std::int64_t number = CPStringToLong(current);
        if (increment[0] > 0)
            number += CPStringToLong(increment);
        if (decrement[0] > 0)
            number -= CPStringToLong(decrement);
        text = std::to_string(number);
    }
    if (name[0] > 0) {
        CPSetPascalBytes(value, text);
        SetVar(level, name, value, CPStringToLong(index));
    }
    return end;
}

bool CPSimpleScriptRunner::DoWait(long, CPSimpleScriptReader& reader, bool hasOptions)
{
    long seconds = 0;
    const bool end = CPReadScriptOptions(reader, hasOptions, [&](auto name, auto, auto value) {
        if (CPIsKeyword(name, "TIME"))
            seconds = CPStringToLong(value);
    });
    // The run loop turns meanwhile: whoever owns the document the script
    // works on sees the wait (CPScriptIsWaiting) and refuses to close it.
    WaitState waiting(mWaiting);
    RunMainLoopFor(seconds > 0 ? static_cast<unsigned long>(seconds) * 1000UL : 0UL);
    return end;
}

bool CPSimpleScriptRunner::DoAlert(long, CPSimpleScriptReader& reader, bool hasOptions)
{
    bool given = false;
    unsigned char message[256] = {0};
    const bool end = CPReadScriptOptions(reader, hasOptions, [&](auto name, auto, auto value) {
        if (CPIsKeyword(name, "MESSAGE")) {
            given = true;
            CPStrCopy(value, message);
        }
    });
    if (given)
        CPAlertDialog(message);
    return end;
}

bool CPSimpleScriptRunner::DoQuestion(long level, CPSimpleScriptReader& reader, bool hasOptions, bool yesOrNo)
{
    unsigned char message[256] = {0}, ok[256] = {0}, cancel[256] = {0};
    const bool end = CPReadScriptOptions(reader, hasOptions, [&](auto name, auto, auto value) {
        if (CPIsKeyword(name, "MESSAGE"))
            CPStrCopy(value, message);
        else if (CPIsKeyword(name, "OK"))
            CPStrCopy(value, ok);
        else if (CPIsKeyword(name, "CANCEL"))
            CPStrCopy(value, cancel);
    });
    if (message[0] > 0) {
        const bool accepted = yesOrNo ? CPYesOrNotDialog(message) : CPConfirmDialog(message);
        if (JumpToLabel(level, reader, accepted ? ok : cancel))
            return false;
    }
    return end;
}

bool CPSimpleScriptRunner::DoConfirm(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    return DoQuestion(level, reader, hasOptions, false);
}

bool CPSimpleScriptRunner::DoYesOrNot(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    return DoQuestion(level, reader, hasOptions, true);
}

bool CPSimpleScriptRunner::DoAsk(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    unsigned char message[256] = {0}, variable[256] = {0}, answer[256] = {0}, ok[256] = {0}, cancel[256] = {0};
    const bool end = CPReadScriptOptions(reader, hasOptions, [&](auto name, auto, auto value) {
        if (CPIsKeyword(name, "MESSAGE"))
            CPStrCopy(value, message);
        else if (CPIsKeyword(name, "VAR"))
            CPStrCopy(value, variable);
        else if (CPIsKeyword(name, "DEFAULT"))
            CPStrCopy(value, answer);
        else if (CPIsKeyword(name, "OK"))
            CPStrCopy(value, ok);
        else if (CPIsKeyword(name, "CANCEL"))
            CPStrCopy(value, cancel);
    });
    if (message[0] == 0)
        return end;
    if (CPAskDialog(message, answer)) {
        if (variable[0] > 0)
            SetVar(level, variable, answer, 0);
        if (JumpToLabel(level, reader, ok))
            return false;
    } else if (JumpToLabel(level, reader, cancel)) {
        return false;
    }
    return end;
}

bool CPSimpleScriptRunner::DoLabel(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    unsigned char label[256] = {0};
    const bool end = CPReadScriptOptions(reader, hasOptions, [&](auto name, auto, auto value) {
        if (CPIsKeyword(name, "NAME"))
            CPStrCopy(value, label);
    });
    if (label[0] > 0)
        SetLabel(level, label, reader.GetLastMarker());
    return end;
}

namespace {

bool TestHolds(const unsigned char* test, const unsigned char* a, const unsigned char* b)
{
    if (CPIsKeyword(test, "NOTEQUAL"))
        return !CPStrEqual(a, b, false);
    if (CPIsKeyword(test, "BEGINSWITH"))
        return CPStrBeginsWith(a, b, false);
    if (CPIsKeyword(test, "DOESNTBEGINWITH"))
        return !CPStrBeginsWith(a, b, false);
    if (CPIsKeyword(test, "ENDSWITH"))
        return CPStrEndsWith(a, b, false);
    if (CPIsKeyword(test, "DOESNTENDWITH"))
        return !CPStrEndsWith(a, b, false);
    if (CPIsKeyword(test, "CONTAINS"))
        return CPStrFindSubString(a, b, false) > 0;
    if (CPIsKeyword(test, "DOESNTCONTAIN"))
        return CPStrFindSubString(a, b, false) == 0;
    const long x = CPStringToLong(a);
    const long y = CPStringToLong(b);
    if (CPIsKeyword(test, "INF"))
        return x < y;
    if (CPIsKeyword(test, "INFEQUAL"))
        return x <= y;
    if (CPIsKeyword(test, "SUP"))
        return x > y;
    if (CPIsKeyword(test, "SUPEQUAL"))
        return x >= y;
    return CPStrEqual(a, b, false);  // EQUAL and any other test
}

}  // namespace

bool CPSimpleScriptRunner::DoGoto(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    unsigned char target[256] = {0}, otherwise[256] = {0}, test[256] = {0}, first[256] = {0}, second[256] = {0};
    const bool end = CPReadScriptOptions(reader, hasOptions, [&](auto name, auto, auto value) {
        if (CPIsKeyword(name, "LABEL") || CPIsKeyword(name, "TRUE"))
            CPStrCopy(value, target);
        else if (CPIsKeyword(name, "FALSE"))
            CPStrCopy(value, otherwise);
        else if (CPIsKeyword(name, "TEST"))
            CPStrCopy(value, test);
        else if (CPIsKeyword(name, "VALUE1"))
            CPStrCopy(value, first);
        else if (CPIsKeyword(name, "VALUE2"))
            CPStrCopy(value, second);
    });
    const bool holds = test[0] == 0 || TestHolds(test, first, second);
    if (JumpToLabel(level, reader, holds ? target : otherwise))
        return false;
    return end;
}

bool CPSimpleScriptRunner::DoCallApplication(long, CPSimpleScriptReader& reader, bool hasOptions)
{
    CPSimpleScriptCallBackParams params(5);
    CPReadScriptOptions(reader, hasOptions, [&](auto name, auto, auto value) {
        if (name[0] == 0)
            return;
        CPSimpleScriptCallBackParam param{};
        CPStrCopy(name, param.fName);
        CPStrCopy(value, param.fValue);
        params.AddItem(param);
    });
    return CallBack(params);
}

bool CPSimpleScriptRunner::GetSpecialFolder(const unsigned char* name, CPFileSpec* folder)
{
    if (CPIsKeyword(name, "APPFOLDER")) {
        CPFileSpec application;
        if (CPGetApplicationFileSpec(&application))
            CPGetDirectory(application, folder);
        return true;
    }
    if (CPIsKeyword(name, "CACHE")) {
        CPGetCacheFolder(folder);
        return true;
    }
    if (CPIsKeyword(name, "DESKTOP")) {
        CPGetDesktopFolder(folder);
        return true;
    }
    if (CPIsKeyword(name, "USER")) {
        CPGetUserFolder(folder);
        return true;
    }
    if (CPIsKeyword(name, "DOCUMENT") || CPIsKeyword(name, "DOCUMENTS")) {
        CPGetDocumentsFolder(folder);
        return true;
    }
    return false;
}
