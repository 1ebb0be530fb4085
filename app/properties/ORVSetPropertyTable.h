#pragma once
// The common entries of the property tables of resource-set descriptions.

#include <cstddef>

#include "app/properties/ORVResourceDataStructure.h"

// '????': no value, an empty text, writes ignored.
inline constexpr ORVSetPropertyDefinition kORVUndefinedSetProperty{
    kCPUnknownProperty, kCPUnknownProperty, 0, 0, ORVSetPropertyForm::kUndefined, ORVReferenceSet::kCategories};

// The generic forms of `type` on the `size` bytes at `offset`.
constexpr ORVSetPropertyDefinition ORVSetValueProperty(unsigned int identifier, unsigned int type, std::size_t offset,
                                                       unsigned int size)
{
    return {identifier, type, static_cast<int>(offset), size, ORVSetPropertyForm::kValue, ORVReferenceSet::kCategories};
}

// Read and written by the description itself.
constexpr ORVSetPropertyDefinition ORVSetComputedProperty(unsigned int identifier, unsigned int type,
                                                          std::size_t offset, unsigned int size)
{
    return {
        identifier, type, static_cast<int>(offset), size, ORVSetPropertyForm::kComputed, ORVReferenceSet::kCategories};
}
