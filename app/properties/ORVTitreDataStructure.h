#pragma once
// Descriptions of securities (Titre). "Splits" holds the security's splits
// as one text: for each, "{date,from,to}", one after the other. Written, the
// text is read item by item (each ending at "}"); an item whose date does
// not read is skipped, one without "from" takes the previous item's, and a
// record keeps the first eight items only.

#include "app/properties/ORVResourceDataStructure.h"

class ORVTitreDataStructure : public ORVResourceDataStructure {
public:
    // `withoutSplits` leaves out "Splits" (9 properties instead of 10).
    explicit ORVTitreDataStructure(CPResourceSet* titres, bool withoutSplits = false);

protected:
    void GetComputedProperty(short id, const unsigned char* record, short index, void* value) const override;
    bool SetComputedProperty(short id, unsigned char* record, short index, const void* value) const override;
};
