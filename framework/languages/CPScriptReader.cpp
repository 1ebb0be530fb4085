// The reader of the line script language: cuts the text into commands and
// options and traces what it read.

#include "framework/languages/CPSimpleScript.h"

#include "framework/core/CPStringUtils.h"
#include "framework/core/CPStringUtils.h"

#include <algorithm>
#include <string>

namespace {

constexpr unsigned int kWindow = 255;

bool IsLineEnd(unsigned char c)
{
    return c == '\r' || c == '\n';
}

// The next bytes of the script, at most one window; the position moves
// past them.
unsigned int ReadWindow(CPStream& stream, unsigned char* buffer)
{
    const unsigned int length = stream.GetLength();
    const unsigned int position = stream.GetMarker();
    unsigned int count = position < length ? std::min(kWindow, length - position) : 0;
    if (count > 0)
        stream.ReadData(buffer, &count);
    return count;
}

void Append(unsigned char* text, unsigned char c)
{
    if (text[0] < 255)
        text[++text[0]] = c;
}

void Append(unsigned char* text, const std::string& more)
{
    for (unsigned char c : more)
        Append(text, c);
}

}  // namespace

CPSimpleScriptReader::CPSimpleScriptReader(CPSimpleScriptRunner* runner, CPStream* stream)
    : mRunner(runner), mStream(stream)
{
}

CPSimpleScriptReader::~CPSimpleScriptReader() = default;

bool CPSimpleScriptReader::ReadCommand(unsigned char* command, bool* hasOptions)
{
    FlushOptionLog();
    const unsigned int start = mStream->GetMarker();
    mLastMarker = start;
    *hasOptions = false;

    unsigned char buffer[kWindow];
    const unsigned int count = ReadWindow(*mStream, buffer);
    unsigned int length = count;
    for (unsigned int i = 0; i < count; ++i) {
        if (buffer[i] == '\t' || IsLineEnd(buffer[i])) {
            mStream->SetMarker(int(start + i + 1), kCPFromStart);
            *hasOptions = buffer[i] == '\t';
            length = i;
            break;
        }
    }
    command[0] = static_cast<unsigned char>(length);
    std::copy(buffer, buffer + length, command + 1);

    if (mLogStream && length > 0) {
        std::string line = "\r\rSCRIPT: " + CPPascalBytes(command);
        mLogStream->WriteData(line.data(), static_cast<unsigned int>(line.size()));
    }
    return mStream->GetMarker() == mStream->GetLength();
}

bool CPSimpleScriptReader::ReadOption(unsigned char* name, unsigned char* rawValue, unsigned char* value, bool* more)
{
    name[0] = rawValue[0] = value[0] = 0;
    *more = false;
    const unsigned int start = mStream->GetMarker();
    unsigned char buffer[kWindow];
    const unsigned int count = ReadWindow(*mStream, buffer);

    bool inName = true;
    bool inQuotes = false;
    bool inVariable = false;
    // The text of the current (or, before one opens, the last) quoted part
    // or variable name.
    std::string work;
    for (unsigned int i = 0; i < count; ++i) {
        const unsigned char c = buffer[i];
        if (!inQuotes && !inVariable && (c == '\t' || c == ',' || IsLineEnd(c))) {
            mStream->SetMarker(int(start + i + 1), kCPFromStart);
            *more = !IsLineEnd(c);
            break;
        }
        if (inName) {
            if (c == '=')
                inName = false;
            else if (c != ' ')
                Append(name, c);
            continue;
        }
        Append(rawValue, c);
        const bool escaped = !work.empty() && work.back() == '\\';
        if (c == '"' && !inQuotes && !inVariable && !escaped) {
            inQuotes = true;
            work.clear();
        } else if (c == '"' && inQuotes && !escaped) {
            inQuotes = false;
            Append(value, work);
        } else if (c == '<' && !inQuotes && !inVariable && !escaped) {
            inVariable = true;
            work.clear();
        } else if (c == '>' && inVariable) {
            inVariable = false;
            unsigned char variable[256];
            variable[0] = 0;
            Append(variable, work);
            unsigned char variableValue[256];
            long level = 0;
            if (mRunner && mRunner->GetVar(variable, &level, variableValue, 0))
                Append(value, CPPascalBytes(variableValue));
        } else if (!inQuotes && !inVariable) {
            Append(value, c);
        } else {
            work += static_cast<char>(c);
        }
    }

    const bool end = mStream->GetMarker() == mStream->GetLength();
    if (mLogStream) {
        if (name[0] > 0)
            mPendingOptions.push_back({CPPascalBytes(name), CPPascalBytes(rawValue), CPPascalBytes(value)});
        if (!*more || end)
            FlushOptionLog();
    }
    return end;
}

void CPSimpleScriptReader::FlushOptionLog()
{
    if (mPendingOptions.empty())
        return;
    bool secret = false;
    for (const LoggedOption& option : mPendingOptions) {
        unsigned char name[256];
        unsigned char raw[256];
        name[0] = raw[0] = 0;
        Append(name, option.name);
        Append(raw, option.rawValue);
        secret = secret || CPScriptNameIsSecret(name) || CPScriptNameIsSecret(raw);
    }
    const bool values = CPScriptLogWritesValues() && !secret;
    std::string line;
    for (const LoggedOption& option : mPendingOptions) {
        line += ", " + option.name + "=";
        if (mRunner && mRunner->HoldsSecret(option.value))
            line += kCPScriptSecretMask;
        else
            line += values ? option.rawValue + " [" + option.value + "]" : std::string("***");
    }
    mPendingOptions.clear();
    if (mLogStream)
        mLogStream->WriteData(line.data(), static_cast<unsigned int>(line.size()));
}

long CPSimpleScriptReader::GetLastMarker()
{
    return mLastMarker;
}

bool CPSimpleScriptReader::GotoMarker(long position)
{
    if (position < 0 || position > long(mStream->GetLength()))
        return false;
    mStream->SetMarker(int(position), kCPFromStart);
    return long(mStream->GetMarker()) == position;
}

void CPSimpleScriptReader::Log(const unsigned char* text)
{
    if (mLogStream && text && text[0] > 0)
        mLogStream->WriteData(text + 1, text[0]);
}
