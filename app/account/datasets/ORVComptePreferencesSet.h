#pragma once
// The numbered preference records of an account ('PREF'). Records of
// different types sit side by side; each is converted by the record type
// its ID stands for. The arrays and column layouts that their owners encode
// themselves are stored as written; an ID that stands for nothing known
// sounds the alert and its bytes are kept as they are, so records of older
// files still go through.

#include "framework/persistence/CPResourceSet.h"

class ORVCompteInterface;

class ORVComptePreferencesSet : public CPResourceSet {
public:
    static constexpr unsigned int kType = 'PREF';

    ORVComptePreferencesSet(ORVCompteInterface& compte, CPResourceStorage& storage);

    bool HasUniqueNames() override;
    void EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override;

private:
    ORVCompteInterface* mCompte;  // not owned
};
