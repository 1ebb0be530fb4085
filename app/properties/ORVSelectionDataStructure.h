#pragma once
// Descriptions of saved selection masks and of saved filters (masks grouped
// under filter sets). The record argument is the mask's 16-bit ID in its
// set; property 1 is its name. The other properties are read from, or
// written into, a copy of the mask's fields (ORVMaskAccess) that is stored
// back after a write.
//
// The six lists read as the names of their records joined by ","; written,
// the names the list's set holds make the new list, and a text that names
// none (the empty one included) keeps the list the mask had. "Mois" is
// twelve letters, "O" for a selected month; written, month m is selected
// when the text's m-th character is "O" or "1".

#include "framework/persistence/CPDataStructure.h"

struct ORVMaskRecord;

// The sets the lists name records of; null for a list with none.
struct ORVMaskSets {
    CPResourceSet* categories = nullptr;
    CPResourceSet* affectations = nullptr;
    CPResourceSet* modes = nullptr;
    CPResourceSet* tvas = nullptr;
    CPResourceSet* tiers = nullptr;
    CPResourceSet* affaires = nullptr;
};

class ORVSelectionDataStructure : public CPResourceStructure {
public:
    using CPResourceStructure::GetProperty;
    using CPResourceStructure::SetProperty;

    // 39 properties. The sets must outlive the description.
    ORVSelectionDataStructure(CPResourceSet* masks, const ORVMaskSets& sets);

    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override;
    // The mask in memory is not the layout described: nothing to convert.
    void GetPropertyStorage(short index, unsigned int* type, int* offset, unsigned int* size) const override;
    void GetProperty(void* record, short index, void* value) const override;
    void SetProperty(void* record, short index, void* value) const override;

protected:
    // For descriptions with more properties.
    ORVSelectionDataStructure(short count, CPResourceSet* masks, const ORVMaskSets& sets);

private:
    CPResourceSet* ListSet(int list) const;
    void ReadList(const ORVMaskRecord& mask, int list, unsigned char* text) const;
    void WriteList(ORVMaskRecord& mask, int list, const unsigned char* text) const;

    ORVMaskSets mSets;
};

// 40 properties: the mask's, then "Feuille de filtres", the name of the
// filter set that holds the filter. Writing the name of another filter set
// makes the filter that set's first filter; a name no filter set has changes
// nothing. A rename and a move store no mask.
class ORVFilterDataStructure : public ORVSelectionDataStructure {
public:
    using ORVSelectionDataStructure::GetProperty;
    using ORVSelectionDataStructure::SetProperty;

    // `filterSets` is the hierarchical set whose sub-records are the filters.
    ORVFilterDataStructure(CPResourceSet* filters, CPResourceSet* filterSets, const ORVMaskSets& sets);

    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override;
    void GetProperty(void* record, short index, void* value) const override;
    void SetProperty(void* record, short index, void* value) const override;

private:
    CPResourceSet* mFilterSets;  // not owned
};
