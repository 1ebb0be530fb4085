// Apart from the other sets, so that only the documents that keep table
// settings need the lists library.
#include "app/application/ORVResourceSets.h"

// Table display settings.

ORVTablePrefsSet::ORVTablePrefsSet(CPResourceStorage& storage) : CPResourceSet_T(storage, kType) {}

void ORVTablePrefsSet::EncodeResource(short, CPTableDisplayInfos* record, const CPDataEncoding& encoding)
{
    record->Encode(encoding);
}

void ORVTablePrefsSet::DecodeResource(short, CPTableDisplayInfos* record, const CPDataEncoding& encoding)
{
    record->Decode(encoding);
}
