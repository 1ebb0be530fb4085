#pragma once
// The line script language.
//
// A line is a command, then optionally a tab and options NAME=VALUE
// separated by tabs or commas; a carriage return or a line feed ends it. In
// a value, text between double quotes is literal (separators included) and
// a name between "<" and ">" is replaced by that script variable's value.
// The reader cuts the text into commands and options; the runner executes
// them in two passes (labels first) with variables shared by every level
// of the run and labels kept per level. Texts are length-prefixed Mac Roman
// (at most 255 characters).

#include "framework/core/CPCollections.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPFilePack.h"
#include "framework/persistence/CPStream.h"

#include <memory>
#include <string>
#include <vector>

class CPCommandHandler;
class CPFileStream;
class CPSimpleScriptRunner;

class CPSimpleScriptReader {
public:
    // Neither the runner nor the stream is owned.
    CPSimpleScriptReader(CPSimpleScriptRunner* runner, CPStream* stream);
    virtual ~CPSimpleScriptReader();
    CPSimpleScriptReader(const CPSimpleScriptReader&) = delete;
    CPSimpleScriptReader& operator=(const CPSimpleScriptReader&) = delete;

    // The next command, and whether a tab announces options; true when the
    // end of the script has been reached.
    virtual bool ReadCommand(unsigned char* command, bool* hasOptions);
    // The next option of the line: its name, its value as written after
    // "=", and its value with quotes removed and variables replaced; `more`
    // tells whether another option of the line follows. True at the end.
    virtual bool ReadOption(unsigned char* name, unsigned char* rawValue, unsigned char* value, bool* more);
    // Where the last command line began.
    virtual long GetLastMarker();
    // False (the position unchanged) for a place outside the script.
    virtual bool GotoMarker(long position);
    virtual void Log(const unsigned char* text);

    void SetLogStream(CPStream* stream) { mLogStream = stream; }
    CPStream* GetLogStream() const { return mLogStream; }

private:
    void FlushOptionLog();

    CPSimpleScriptRunner* mRunner;
    CPStream* mStream;
    long mLastMarker = 0;
    CPStream* mLogStream = nullptr;
    // The options of the line being read wait here until its last one, so
    // that a secret named anywhere on the line hides every value of it.
    struct LoggedOption {
        std::string name, rawValue, value;
    };
    std::vector<LoggedOption> mPendingOptions;
};

struct CPSimpleScriptVar {
    long fLevel;  // the level that created it
    unsigned char fName[256];
    unsigned char fValue[256];
    long fIndex;  // 0 plain, 1 and up an element of an array
};

struct CPSimpleScriptLabel {
    long fLevel;
    unsigned char fName[256];
    long fMarker;  // where the LABEL line begins
};

// One option handed to the application by CALLBACK.
struct CPSimpleScriptCallBackParam {
    unsigned char fName[256];
    unsigned char fValue[256];
};
using CPSimpleScriptCallBackParams = CPArray_T<CPSimpleScriptCallBackParam>;

// Where a script comes from, and a stream over its bytes.
//
// A downloaded script is code from the network: it is fetched over https
// only, and only from an address under one of the sources the user trusts
// (CPSetTrustedScriptSources); any other address throws CPException 11, and
// so does a redirect to an address that is not trusted in the same way.
// A failed download or a missing pack entry gives an empty script; a script
// file that cannot be opened throws.
class CPSimpleScriptRef {
public:
    enum Kind : unsigned char { kNone = 0, kFile = 1, kDownload = 2, kPackEntry = 3 };

    explicit CPSimpleScriptRef(const CPFileSpec& file);
    CPSimpleScriptRef(const CPFileSpec& folder, const unsigned char* name);
    // Entries are borrowed from the pack and given back on destruction.
    CPSimpleScriptRef(CPFilesPack& pack, short entry);
    CPSimpleScriptRef(CPFilesPack& pack, short folderIndex, const unsigned char* name);
    explicit CPSimpleScriptRef(const unsigned char* url);
    CPSimpleScriptRef(const unsigned char* base, const unsigned char* name);
    CPSimpleScriptRef(const CPFileContainer& container, const unsigned char* name);
    ~CPSimpleScriptRef();
    CPSimpleScriptRef(const CPSimpleScriptRef&) = delete;
    CPSimpleScriptRef& operator=(const CPSimpleScriptRef&) = delete;

    Kind GetKind() const { return mKind; }
    // Null for a reference of no kind.
    CPStream* GetStream();

private:
    void OpenFile(const CPFileSpec& file);
    void BorrowPackEntry(CPFilesPack& pack, short entry);
    void Download(const CPString& address);

    Kind mKind = kNone;
    std::unique_ptr<CPFileStream> mFileStream;
    CPFilesPack* mPack = nullptr;
    short mPackEntry = 0;
    Handle mPackHandle = nullptr;
    CPString mAddress;
    std::unique_ptr<CPHandleStream> mHandleStream;
};

// The address prefixes (UTF-8, each beginning with "https://") from which
// downloaded scripts may run, as the user configured them; none at first.
void CPSetTrustedScriptSources(std::vector<std::string> sources);
// Whether a script may be fetched from that address (Mac Roman).
bool CPIsTrustedScriptAddress(const unsigned char* address);

// Whether a name given by a script may be used as a folder or file name:
// no path separator and no "..", so a script stays inside its folders.
bool CPIsSafeScriptName(const unsigned char* name);

// True while some script waits (WAIT) with the run loop turning: the
// document it works on must refuse to close meanwhile.
bool CPScriptIsWaiting();

// The trace writes values only in a debug build, and never the values of a
// line or an assignment that names a login, a password or a code.
bool CPScriptNameIsSecret(const unsigned char* text);
bool CPScriptLogWritesValues();
// What the trace writes in place of a secret value: "•••" in Mac Roman.
inline constexpr const char* kCPScriptSecretMask = "\xA5\xA5\xA5";
void CPSetScriptLogWritesValuesForTesting(bool writes);

class CPSimpleScriptRunner {
public:
    // The handler is kept for derived runners; the container is copied.
    CPSimpleScriptRunner(CPCommandHandler* handler, const CPFileContainer* container);
    virtual ~CPSimpleScriptRunner();
    CPSimpleScriptRunner(const CPSimpleScriptRunner&) = delete;
    CPSimpleScriptRunner& operator=(const CPSimpleScriptRunner&) = delete;

    // Runs the referenced script at a new level, or at the given one.
    void ExecuteScript(CPSimpleScriptRef* ref);
    void ExecuteScript(CPSimpleScriptRef* ref, long level);
    // The script of that name in the runner's container, at a new level.
    void ExecuteScript(const unsigned char* name);
    void ExecuteScript(const CPFileSpec& file);

    virtual bool IsMacChar();
    // A name may carry an element reference NAME;INDEX[;OFFSET]. True when
    // the variable existed (its value replaced), false when it was made.
    virtual bool SetVar(long level, const unsigned char* name, const unsigned char* value, long index);
    // The handle's bytes cut into elements 1, 2 … of `chunk` characters
    // (255 when above 254); false without a handle.
    virtual bool SetVarAsArray(long level, const unsigned char* name, Handle text, long chunk);
    virtual bool GetVarLastIndex(const unsigned char* name, unsigned int* last);
    virtual bool GetVarIndexes(const unsigned char* name, CPArray_T<long>& indexes);
    // NAME;LAST reads the highest element, NAME;END the last 255 characters
    // of the text kept in the array.
    virtual bool GetVar(const unsigned char* name, long* level, unsigned char* value, long index);
    virtual unsigned char* EvaluateVar(const unsigned char* text, unsigned char* result);
    virtual bool EvaluateBoolVar(const unsigned char* text);

    // Two passes over the stream at that level: labels, then commands.
    // Throws when the script jumps back more often than the jump limit
    // allows or nests scripts too deeply.
    virtual void ExecuteScript(CPStream* script, long level);
    // A derived runner's own commands; true when it handled the command.
    virtual bool ExecuteCommand(long level, CPSimpleScriptReader& reader, const unsigned char* command, bool hasOptions,
                                bool* end);

    // The built-in commands; true ends the running script.
    virtual bool DoScriptInfos(long level, CPSimpleScriptReader& reader, bool hasOptions);
    virtual bool DoInclude(long level, CPSimpleScriptReader& reader, bool hasOptions);
    virtual bool DoScript(long level, CPSimpleScriptReader& reader, bool hasOptions);
    virtual bool DoSetVar(long level, CPSimpleScriptReader& reader, bool hasOptions);
    virtual bool DoWait(long level, CPSimpleScriptReader& reader, bool hasOptions);
    virtual bool DoAlert(long level, CPSimpleScriptReader& reader, bool hasOptions);
    virtual bool DoConfirm(long level, CPSimpleScriptReader& reader, bool hasOptions);
    virtual bool DoYesOrNot(long level, CPSimpleScriptReader& reader, bool hasOptions);
    virtual bool DoAsk(long level, CPSimpleScriptReader& reader, bool hasOptions);
    virtual bool DoLabel(long level, CPSimpleScriptReader& reader, bool hasOptions);
    virtual bool DoGoto(long level, CPSimpleScriptReader& reader, bool hasOptions);
    virtual bool DoCallApplication(long level, CPSimpleScriptReader& reader, bool hasOptions);
    // What CALLBACK hands over; true ends the script.
    virtual bool CallBack(CPSimpleScriptCallBackParams& params);
    // Forgets the labels and variables of that level (of every level).
    virtual bool DoReturn(long level);
    virtual bool DoReturn();
    // APPFOLDER, CACHE, DESKTOP, USER, DOCUMENT and DOCUMENTS.
    virtual bool GetSpecialFolder(const unsigned char* name, CPFileSpec* folder);
    virtual void Log(const unsigned char* text);

    // A label of an existing level and name (case and diacritics ignored)
    // moves; true then.
    bool SetLabel(long level, const unsigned char* name, long marker);
    bool GetLabel(const unsigned char* name, long level, long* marker);
    void SetLogStream(CPStream* stream) { mLogStream = stream; }
    CPStream* GetLogStream() const { return mLogStream; }
    // Replaces in place each name written between `open` and `close`.
    unsigned char* EvaluateStringVars(unsigned char* text, unsigned char open, unsigned char close);

    // A value (a password, a bank code) the trace never writes: wherever it
    // appears, and in the assignments of a variable holding it, it is
    // written as three bullets.
    void AddSecretValue(const unsigned char* value);
    // `text` with every secret value replaced by the bullets.
    std::string MaskSecrets(std::string text) const;
    bool HoldsSecret(const std::string& text) const;

    // Backward jumps allowed in one run of a script before it is stopped.
    void SetJumpLimit(long limit) { mJumpLimit = limit; }
    // True while this runner waits in WAIT.
    bool IsWaiting() const { return mWaiting > 0; }

protected:
    // Moves the reader to the label of that level; false (no jump) when
    // there is none.
    bool JumpToLabel(long level, CPSimpleScriptReader& reader, const unsigned char* label);
    // The container a FOLDER option leads to from `container`.
    void EnterFolder(CPFileContainer& container, const unsigned char* rawValue, const unsigned char* value);

    CPCommandHandler* mCommandHandler;
    CPFileContainer mFileContainer;
    long mLevelCounter = 0;
    CPStream* mLogStream = nullptr;
    CPArray_T<CPSimpleScriptLabel> mLabels;
    CPArray_T<CPSimpleScriptVar> mVariables;

private:
    bool FindVar(const unsigned char* name, long index, unsigned int* place) const;
    bool SplitElementReference(const unsigned char* name, long* level, unsigned char* base, unsigned char* index,
                               unsigned char* offset);
    void LogAssignment(const unsigned char* name, const unsigned char* value);
    bool DoIncludeOrScript(long level, CPSimpleScriptReader& reader, bool hasOptions, bool newLevel);
    bool DoQuestion(long level, CPSimpleScriptReader& reader, bool hasOptions, bool yesOrNo);

    std::vector<std::string> mSecretValues;
    long mJumpLimit = 1000000;
    int mDepth = 0;
    int mWaiting = 0;  // WAITs in progress (a callback may wait inside a wait)
};
