#pragma once
// The functions and variables of one operation, split line, scheduled
// operation or simulation, put in front of the account's own providers for
// one evaluation of an amount formula or a label. They are made on the stack
// around the evaluation; every pointer they take is only used, never owned.
//
// Function names match ignoring case and accents, variable names exactly.

#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"

class CPResourceSet;
class ORVCompte;
class ORVCompteSetsAccount;
class ORVCompteStore;
struct Operation;
struct SousOperation;
struct OperationAuto;
struct Simulation;

// String lists that describe the names these providers add.
inline constexpr short kORVOperationFunctionsList = 368;  // "NAME|syntax|help"
inline constexpr short kORVOperationVariablesList = 369;  // "NAME|help|true"

// What the providers read of an account: its own functions and variables,
// which they are chained to, its store (its securities and its dictionary)
// and how it shows numbers. Every member may be null (no account; the
// security variables then have no value without a store and a display);
// none is owned.
struct ORVOperationProvidersAccount {
    CPFunctionsProvider* functions = nullptr;
    CPVariablesProvider* variables = nullptr;
    ORVCompteStore* store = nullptr;
    const ORVCompteSetsAccount* display = nullptr;

    // The account's own (all null for none).
    static ORVOperationProvidersAccount Of(ORVCompte* compte);
};

// MontantOp, TotalSousOp, Complément and NbSousOp of an operation; chained to
// the account's functions (no parent without an account).
class ORVOperationFunctions : public CPFunctionsProvider {
public:
    ORVOperationFunctions(ORVCompte* compte, Operation* op);
    ORVOperationFunctions(const ORVOperationProvidersAccount& account, Operation* op);
    bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok) override;

    Operation* GetOperation() const { return mOperation; }

protected:
    Operation* mOperation;
};

// Complément of a split line being computed: the amount that makes the split
// lines add up to the operation, given the split line's current amount.
// Lists no names of its own; chained to `parent`.
class ORVSsOperationFunctions : public CPFunctionsProvider {
public:
    ORVSsOperationFunctions(ORVOperationFunctions* parent, Operation* op, SousOperation* sousOp, double currentMontant);
    bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok) override;

protected:
    Operation* mOperation;
    SousOperation* mSousOperation;
    double mCurrentMontant;
};

// Nième of a scheduled operation; chained to the account's functions. The
// operation provider is accepted for the callers' sake but not chained.
class ORVOpAutoFunctions : public CPFunctionsProvider {
public:
    ORVOpAutoFunctions(ORVCompte* compte, ORVOperationFunctions* opFunctions, OperationAuto* opAuto);
    ORVOpAutoFunctions(const ORVOperationProvidersAccount& account, ORVOperationFunctions* opFunctions,
                       OperationAuto* opAuto);
    bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok) override;

protected:
    OperationAuto* mOpAuto;
};

// Nième of a simulation; chained to the account's functions.
class ORVSimulationFunctions : public CPFunctionsProvider {
public:
    ORVSimulationFunctions(ORVCompte* compte, ORVOperationFunctions* opFunctions, Simulation* simulation);
    ORVSimulationFunctions(const ORVOperationProvidersAccount& account, ORVOperationFunctions* opFunctions,
                           Simulation* simulation);
    bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok) override;

protected:
    Simulation* mSimulation;
};

// TypeOp, the month, quarter and year variables and the security variables
// of an operation; chained to the account's variables (no parent without an
// account).
class ORVOperationVariables : public CPVariablesProvider {
public:
    ORVOperationVariables(ORVCompte* compte, Operation* op);
    ORVOperationVariables(const ORVOperationProvidersAccount& account, Operation* op);
    bool EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const override;

    // The account given as an ORVCompte (null when built over its parts).
    ORVCompte* GetCompte() const { return mCompte; }
    Operation* GetOperation() const { return mOperation; }

protected:
    ORVCompte* mCompte = nullptr;
    ORVOperationProvidersAccount mAccount;
    Operation* mOperation;
};

// LibSousOp, TypeSousOp and MoisSousOp of a split line; chained to `parent`.
class ORVSsOperationVariables : public CPVariablesProvider {
public:
    ORVSsOperationVariables(CPVariablesProvider* parent, Operation* op, SousOperation* sousOp);
    bool EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const override;

protected:
    Operation* mOperation;
    SousOperation* mSousOperation;
};

// The date variables of a scheduled operation's next occurrence and
// NièmeAuto; chained to `parent`.
class ORVOpAutoVariables : public CPVariablesProvider {
public:
    ORVOpAutoVariables(ORVCompte* compte, ORVOperationVariables* parent, OperationAuto* opAuto);
    bool EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const override;

protected:
    ORVCompte* mCompte;
    OperationAuto* mOpAuto;
};

// Lists the words of the account's dictionary in front of `parent`'s
// variables, for the label field's variables button; evaluates nothing
// itself. The words are counted anew at each GetNbOfVariables.
class ORVDicoVariables : public CPVariablesProvider {
public:
    ORVDicoVariables(ORVCompte* compte, CPVariablesProvider* parent);
    ORVDicoVariables(ORVCompteStore* store, CPVariablesProvider* parent);
    short GetNbOfVariables() const override;
    void GetVariablesInfos(short n, VariablesInfos* infos) const override;

protected:
    ORVCompteStore* mStore;
};
