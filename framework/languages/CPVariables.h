#pragma once
// Variables in texts prepared in advance: names written between two
// delimiter characters (« and », Mac Roman 0xC7 and 0xC8, in labels and
// numbering patterns; < and > in mails) are replaced by their values, which
// come from a chain of variable providers. A value is never scanned again,
// and a name no provider knows stays as it was written.

#include <cstddef>

inline constexpr unsigned char kCPVariableOpen = 0xC7;   // «
inline constexpr unsigned char kCPVariableClose = 0xC8;  // »
// A variable named from "¿" on is a question put to the user.
inline constexpr unsigned char kCPQuestionMark = 0xC0;
inline constexpr short kCPStandardVariablesList = 265;   // "NAME|help"

// One variable as the variable chooser shows it; `flag` asks the chooser to
// write the name between the delimiters.
struct VariablesInfos {
    VariablesInfos();
    // Both texts cut to 32 characters.
    VariablesInfos(const unsigned char* name, const unsigned char* help, bool flag);

    unsigned char name[33];
    unsigned char pad1 = 0;
    unsigned char help[33];
    bool flag;
};
// The layout the variable lists were declared with: 68 bytes, each text at
// an even offset.
static_assert(sizeof(VariablesInfos) == 68);
static_assert(offsetof(VariablesInfos, help) == 34);
static_assert(offsetof(VariablesInfos, flag) == 67);

// A link of a chain of providers: each answers its own names and forwards
// the others to its parent (not owned).
class CPVariablesProvider {
public:
    // `count` variables without descriptions.
    CPVariablesProvider(CPVariablesProvider* parent, short count);
    // Variable n is described by entry first + n - 1 of string list `list`.
    CPVariablesProvider(CPVariablesProvider* parent, short list, short first, short last);
    virtual ~CPVariablesProvider() = default;

    // Variables of this provider and of its parents.
    virtual short GetNbOfVariables() const;
    // Variable n of the chain (1-based); an empty description outside it.
    virtual void GetVariablesInfos(short n, VariablesInfos* infos) const;
    // True when the chain knows `name`, its value then written into `value`
    // (256 bytes). `ask` allows a provider to put a question to the user.
    // The base operation forwards to the parent.
    virtual bool EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const;

    CPVariablesProvider* GetParent() const { return mParent; }

protected:
    CPVariablesProvider* mParent;
    short mCount;
    short mListID;
    short mFirstEntry;
    short mLastEntry;
};

// Date, Mois, Année, and ¿Question? which asks the user the text after "¿"
// when asking is allowed (the value is "¿" when the user cancels).
class CPStandardVariables : public CPVariablesProvider {
public:
    CPStandardVariables();
    bool EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const override;
};

// Replaces the variables of the length-prefixed `text` in place (the result
// keeps its first 255 characters) and returns `text`. An opening delimiter
// without a closing one makes a name that runs to the end of the text.
unsigned char* CPEvaluateString(unsigned char* text, bool ask, const CPVariablesProvider& provider, unsigned char open,
                                unsigned char close);

// A new handle, owned by the caller, holding the text of `text` (left
// unchanged) with its variables replaced. A name still open at the end of
// the text is dropped with its opening delimiter.
char** CPEvaluateHandle(char** text, bool ask, const CPVariablesProvider& provider, unsigned char open,
                        unsigned char close);

// True when `name` equals the name field of "NAME|help" (the whole entry
// when it has no "|"), case and diacritics counting.
bool CPVarCompare(const unsigned char* name, const unsigned char* entry);
bool CPVarCompare(const unsigned char* name, short list, short index);

// Splits "NAME|help" into fields of at most 31 characters and sets the flag.
void CPStrToVariableInfo(const unsigned char* text, VariablesInfos* infos);
