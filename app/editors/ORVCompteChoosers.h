#pragma once
// The account choosers: one open account, or several accounts or account
// files, in the choose-item list dialog at the program's list position.

#include "framework/core/CPCollections.h"
#include "framework/persistence/CPFileUtils.h"

class ORVCompteDocumentInterface;

// One of `comptes` by name, in array order, the first row selected; with
// `exclude` the account in *chosen is left out of the list. True with
// *chosen the account of the selected row; false, *chosen untouched, on
// cancel or with no row selected.
bool ORVRunChooseCompteDialog(CPObjectArray_T<ORVCompteDocumentInterface>& comptes, ORVCompteDocumentInterface** chosen,
                              bool exclude);

// Several of `comptes` (by name) or of `files` (by file name with its
// extension), titled "Comptes", every row selected at opening. True on OK
// with `chosen` emptied and given the candidates of the selected rows in
// list order; false leaves `chosen` untouched.
bool ORVRunChooseComptesDialog(CPObjectArray_T<ORVCompteDocumentInterface>& comptes,
                               CPObjectArray_T<ORVCompteDocumentInterface>& chosen);
bool ORVRunChooseComptesDialog(const CPFileSpecArray& files, CPFileSpecArray& chosen);
