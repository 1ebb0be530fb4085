#include "framework/languages/CPVariables.h"

#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPStringUtils.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kVariableInfoLength = 31;
constexpr int kVariableInfoCapacity = 32;

enum StandardVariable : short { kDateVariable = 1, kMonthVariable, kYearVariable, kQuestionVariable };

// Length of the name field of "NAME|...": up to the first "|", or the whole.
int NameLength(const unsigned char* entry)
{
    const void* bar = std::memchr(entry + 1, '|', entry[0]);
    return bar ? static_cast<int>(static_cast<const unsigned char*>(bar) - (entry + 1)) : entry[0];
}

// The value of `name` (at most 255 characters), or the name as written
// between its delimiters when no provider knows it.
std::string Substitute(const unsigned char* chars, std::size_t length, bool ask, const CPVariablesProvider& provider,
                       unsigned char open, unsigned char close)
{
    unsigned char name[256];
    CPSetPascalBytes(name, chars, static_cast<int>(std::min<std::size_t>(length, 255)));
    unsigned char value[256] = {0};
    if (length <= 255 && provider.EvaluateVariable(name, ask, value))
        return std::string(reinterpret_cast<const char*>(value + 1), value[0]);
    std::string written(1, static_cast<char>(open));
    written.append(reinterpret_cast<const char*>(chars), length);
    written += static_cast<char>(close);
    return written;
}

}  // namespace

VariablesInfos::VariablesInfos() : name{0}, help{0}, flag(false) {}

VariablesInfos::VariablesInfos(const unsigned char* n, const unsigned char* h, bool f) : flag(f)
{
    CPStrCopy(n, name, kVariableInfoCapacity);
    CPStrCopy(h, help, kVariableInfoCapacity);
}

CPVariablesProvider::CPVariablesProvider(CPVariablesProvider* parent, short count)
    : mParent(parent), mCount(count), mListID(0), mFirstEntry(0), mLastEntry(0)
{
}

CPVariablesProvider::CPVariablesProvider(CPVariablesProvider* parent, short list, short first, short last)
    : mParent(parent), mCount(static_cast<short>(last - first + 1)), mListID(list), mFirstEntry(first), mLastEntry(last)
{
}

short CPVariablesProvider::GetNbOfVariables() const
{
    return static_cast<short>(mCount + (mParent ? mParent->GetNbOfVariables() : 0));
}

void CPVariablesProvider::GetVariablesInfos(short n, VariablesInfos* infos) const
{
    if (n >= 1 && n <= mCount && mListID != 0) {
        unsigned char entry[256];
        CPStrToVariableInfo(CPStrGet(mListID, mFirstEntry + n - 1, entry), infos);
    } else if (n > mCount && mParent) {
        mParent->GetVariablesInfos(static_cast<short>(n - mCount), infos);
    } else {
        *infos = VariablesInfos();
    }
}

bool CPVariablesProvider::EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const
{
    return mParent != nullptr && mParent->EvaluateVariable(name, ask, value);
}

CPStandardVariables::CPStandardVariables()
    : CPVariablesProvider(nullptr, kCPStandardVariablesList, kDateVariable, kQuestionVariable)
{
}

bool CPStandardVariables::EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const
{
    if (CPVarCompare(name, kCPStandardVariablesList, kDateVariable)) {
        CPDateToStr(CPGetDate(), value);
        return true;
    }
    if (CPVarCompare(name, kCPStandardVariablesList, kMonthVariable)) {
        CPGetMonthName(CPGetCurrentMonth(), value);
        return true;
    }
    if (CPVarCompare(name, kCPStandardVariablesList, kYearVariable)) {
        CPLongToString(CPGetCurrentYear(), value);
        return true;
    }
    if (name[0] >= 2 && name[1] == kCPQuestionMark && ask) {
        unsigned char question[256];
        CPStrCopy(name, 2, question);
        unsigned char answer[256] = {0};
        if (CPAskDialog(question, answer)) {
            CPStrCopy(answer, value);
        } else {
            value[0] = 1;
            value[1] = kCPQuestionMark;
        }
        return true;
    }
    return CPVariablesProvider::EvaluateVariable(name, ask, value);
}

unsigned char* CPEvaluateString(unsigned char* text, bool ask, const CPVariablesProvider& provider, unsigned char open,
                                unsigned char close)
{
    const int length = text[0];
    const unsigned char* chars = text + 1;
    std::string result;
    for (int i = 0; i < length;) {
        if (chars[i] != open) {
            result += static_cast<char>(chars[i++]);
            continue;
        }
        const int start = i + 1;
        const void* found = std::memchr(chars + start, close, static_cast<std::size_t>(length - start));
        const int stop = found ? static_cast<int>(static_cast<const unsigned char*>(found) - chars) : length;
        result += Substitute(chars + start, static_cast<std::size_t>(stop - start), ask, provider, open, close);
        i = stop + 1;
    }
    CPSetPascalBytes(text, reinterpret_cast<const unsigned char*>(result.data()),
                     static_cast<int>(std::min<std::size_t>(result.size(), 255)));
    return text;
}

char** CPEvaluateHandle(char** text, bool ask, const CPVariablesProvider& provider, unsigned char open,
                        unsigned char close)
{
    const long size = CPGetHandleSize(text);
    std::string result;
    {
        CPStackHandleLock lock(text);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(static_cast<char*>(lock));
        long nameStart = -1;  // start of the name being collected, or -1
        for (long i = 0; i < size; ++i) {
            const unsigned char c = bytes[i];
            if (nameStart < 0 && c == open) {
                nameStart = i + 1;
            } else if (nameStart >= 0 && c == close) {
                result +=
                    Substitute(bytes + nameStart, static_cast<std::size_t>(i - nameStart), ask, provider, open, close);
                nameStart = -1;
            } else if (nameStart < 0) {
                result += static_cast<char>(c);
            }
        }
    }
    return CPNewHandle(result.data(), static_cast<long>(result.size()));
}

bool CPVarCompare(const unsigned char* name, const unsigned char* entry)
{
    const int length = NameLength(entry);
    return name[0] == length && std::memcmp(name + 1, entry + 1, static_cast<std::size_t>(length)) == 0;
}

bool CPVarCompare(const unsigned char* name, short list, short index)
{
    unsigned char entry[256];
    return CPVarCompare(name, CPStrGet(list, index, entry));
}

void CPStrToVariableInfo(const unsigned char* text, VariablesInfos* infos)
{
    const int length = text[0];
    const int nameLength = NameLength(text);
    CPSetPascalBytes(infos->name, text + 1, std::min(nameLength, kVariableInfoLength));
    if (nameLength == length) {
        CPStrCopy(infos->name, infos->help);
    } else {
        // The rest, cut to 31 characters, up to a further "|".
        unsigned char rest[256];
        CPSetPascalBytes(rest, text + nameLength + 2, std::min(length - nameLength - 1, kVariableInfoLength));
        CPSetPascalBytes(infos->help, rest + 1, NameLength(rest));
    }
    infos->flag = true;
}
