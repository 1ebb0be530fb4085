#pragma once
// Ties the lifetime of dependent objects to an owner: destroying the
// controller deletes every dependant still registered, first registered
// first; a dependant destroyed earlier leaves the controller's list itself.
// Dependants are therefore made with new and owned by their controller.

#include "framework/core/CPCollections.h"

class CPLifeDependant;

class CPLifeControler {
public:
    CPLifeControler();
    CPLifeControler(const CPLifeControler&) = delete;
    CPLifeControler& operator=(const CPLifeControler&) = delete;
    virtual ~CPLifeControler();

    // A dependant is registered once however often it is added.
    void AddLifeDependant(CPLifeDependant* dependant);
    void RemoveLifeDependant(CPLifeDependant* dependant);
    void DeleteAllDependants();
    // Each dependant's last word (DependantEnding) while the controller is
    // whole, before a DeleteAllDependants; every one is tried, the first
    // failure reaches the caller.
    void EndAllDependants();

private:
    CPObjectArray_T<CPLifeDependant> mDependants;
};

class CPLifeDependant {
public:
    explicit CPLifeDependant(CPLifeControler& controler);
    CPLifeDependant(const CPLifeDependant&) = delete;
    CPLifeDependant& operator=(const CPLifeDependant&) = delete;
    virtual ~CPLifeDependant();
    // What the dependant writes as its controller ends (its settings);
    // nothing here. Its destructor writes nothing.
    virtual void DependantEnding() {}

private:
    CPLifeControler* mControler;
};
