#pragma once
// The account model export: four reference lists of an account (categories,
// cheque books, payment modes, VAT rates) written as tab-separated text
// files into a folder, for another account to start from.

class ORVCompteStore;
class CPFileSpec;
class CPResourceSet;
class CPDataStructure;

// Makes the folder (and its parents) and writes the four lists into it, in
// that order. A failure throws CPException and ends the export; the files
// already written stay.
void DoCompteExportModel(ORVCompteStore& store, CPFileSpec& folder);

// Writes one list into the text file named after the list in `folder`: a
// line of column names (every property of `descriptor`), then one line per
// record in the list's order, each line ended by CR alone. The file is
// written whole to a temporary file that then takes its name, so a failure
// (thrown as CPException) never leaves a half-written file in its place.
void ExportCompteResource(CPFileSpec& folder, CPResourceSet& list, CPDataStructure& descriptor);
