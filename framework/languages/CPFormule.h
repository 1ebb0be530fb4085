#pragma once
// Arithmetic formulas typed where an amount or a date is expected, and the
// chains of function providers that answer the names they call.
//
// A formula is a length-prefixed Mac Roman text. Numbers use the user's
// decimal and thousands separators ("." is accepted as a decimal point too);
// the operators are + - * / ^ with the usual precedence (^ first, grouping
// from the right; then * and /, then + and -, grouping from the left). A sign
// written where an operand is expected belongs to that operand and binds
// tighter than ^, so -2^2 is 4 and 2^-1 is 0.5. A name followed by
// "(" calls a function with arguments separated by ";"; a number followed by
// capital letters or currency signs calls the function of that name with the
// number as its argument.

#include "framework/core/CPDate.h"
#include "framework/core/CPSelection.h"

// String lists of the framework that describe functions and errors.
inline constexpr short kCPFunctionsList = 264;      // "NAME|syntax|help"
inline constexpr short kCPFormuleErrorsList = 266;  // message of each error code

// Error codes of CPEvaluateFormule, also the entries of list 266.
enum : short {
    kCPFormuleNoError = 0,
    kCPFormuleMemoryError = 1,
    kCPFormuleStackFull = 2,
    kCPFormuleBadCharacter = 3,
    kCPFormuleCalculationError = 4,  // division by zero, a result out of range
    kCPFormuleParenthesisError = 5,
    kCPFormuleUnknownFunction = 6,
    kCPFormuleCallError = 7,  // a name not followed by "("
    kCPFormuleTooManyParams = 8,
    kCPFormuleParamError = 9,
    kCPFormuleBadParams = 10  // the function refused its arguments
};

// One function as the function chooser shows it.
struct FunctionInfos {
    unsigned char name[33];
    unsigned char syntax[33];
    unsigned char help[33];
};

// The arguments of one call, in order.
inline constexpr short kCPMaxFunctionParams = 8;
struct ParamStack {
    short count;
    double params[kCPMaxFunctionParams];
};

// A link of a chain of providers: each answers its own names and forwards
// the others to its parent (not owned), so the first provider of the chain
// that knows a name answers it.
class CPFunctionsProvider {
public:
    // `count` functions without descriptions.
    CPFunctionsProvider(CPFunctionsProvider* parent, short count);
    // Function n is described by entry first + n - 1 of string list `list`.
    CPFunctionsProvider(CPFunctionsProvider* parent, short list, short first, short last);
    virtual ~CPFunctionsProvider() = default;

    // Functions of this provider and of its parents.
    virtual short GetNbOfFunctions() const;
    // Function n of the chain (1-based); empty texts outside it.
    virtual void GetFunctionsInfos(short n, FunctionInfos* infos) const;
    // True when the chain knows `name`; then `ok` tells whether the arguments
    // suited it and, when they did, `result` holds its value. The base
    // operation forwards to the parent.
    virtual bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok);

    CPFunctionsProvider* GetParent() const { return mParent; }

protected:
    CPFunctionsProvider* mParent;
    short mCount;
    short mListID;
    short mFirstEntry;
    short mLastEntry;
};

// ABS, MIN, MAX, ENT, ANNEE, MOIS, JOUR, TVA and HT (list 264, entries 1 to 9).
class CPStandardFunctions : public CPFunctionsProvider {
public:
    CPStandardFunctions();
    void GetFunctionsInfos(short n, FunctionInfos* infos) const override;
    bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok) override;
};

// Jour, Mois, An, Date, DebM, FinM, DebA and FinA (list 264, entries 10 to
// 17). Dates are day numbers: the count of days from 1 January 1904 to the
// date's day in the user's calendar.
class CPStdDateFxDateFunctions : public CPFunctionsProvider {
public:
    CPStdDateFxDateFunctions();
    bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok) override;
};

// Evaluates `formula` with the chain that starts at `provider`. True with
// the result and error code 0; false with an error code of list 266 and the
// faulty stretch of the formula (1-based position and length), which are
// written only then. Any argument but `formula` and `result` may be null.
bool CPEvaluateFormule(const unsigned char* formula, CPFunctionsProvider* provider, double* result, short* error,
                       short* errorPos, short* errorLen);

// The date of a selection's date field: a date text, or else a date formula
// (DebM(), Date()-30 ...) giving the day at noon; the current date when it
// is neither.
CPDate CPEvaluateSelectionDate(const unsigned char* text);

// What stored selections need of this layer and of the data encoding;
// installed with CPSetSelectionService at start-up.
class CPFormuleSelectionService : public CPSelectionService {
public:
    unsigned char* DecodeString(unsigned char* text, const CPDataEncoding& from) override;
    CPDate DecodeDate(CPDate date, const CPDataEncoding& from) override;
    CPDate EvaluateSelectionDate(const unsigned char* text) override;
};

// True when `name` equals the name field of a description "NAME|...",
// ignoring case and diacritics; an entry without "|" must match exactly.
bool CPFunctionCompare(const unsigned char* name, const unsigned char* entry);
bool CPFunctionCompare(const unsigned char* name, short list, short index);

// Splits "NAME|syntax|help" into the three fields of at most 31 characters.
void CPStrToFunctionInfo(const unsigned char* text, FunctionInfos* infos);
