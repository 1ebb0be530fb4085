#pragma once
// The numbered preference records of an account ('PREF'). Records of
// different types sit side by side; each is converted by the record type
// its ID stands for. The arrays and column layouts that their owners encode
// themselves are stored as written; an ID that stands for nothing known
// sounds the alert and its bytes are kept as they are, so records of older
// files still go through.

#include "app/account/datasets/ORVNamedResourceSet.h"
#include "framework/persistence/CPResourceSet.h"

class ORVCompteInterface;

inline constexpr ORVSetTraits kComptePreferencesTraits{.type = 'PREF', .uniqueNames = false};

class ORVComptePreferencesSet : public ORVNamedSet_T<CPResourceSet, ORVCompteInterface, kComptePreferencesTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    void EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override;
};
