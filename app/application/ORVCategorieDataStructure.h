#pragma once
// The description of category records through which model files of
// categories are read. It belongs to the record descriptions above the
// container, which install its maker at start-up; without one, no default
// categories can be read.

#include <memory>

class CPResourceSet;
class CPResourceStructure;

using ORVCategorieDataStructureMaker = std::unique_ptr<CPResourceStructure> (*)(CPResourceSet& categories);

// Installs `maker` (null removes it) and returns the previous one.
ORVCategorieDataStructureMaker ORVSetCategorieDataStructureMaker(ORVCategorieDataStructureMaker maker);

// A description over that set of categories; null when no maker is installed.
std::unique_ptr<CPResourceStructure> ORVMakeCategorieDataStructure(CPResourceSet& categories);
