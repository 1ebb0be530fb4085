#pragma once
// The variables of the mails that send documents to their customers: the
// numbers and dates of the document by kind, its totals and its customer,
// written between "<" and ">" (the fourteen names of string list 642). The
// mail form lists the last ten; the numbers and dates of the quote and the
// delivery note are replaced all the same when written.

#include "app/records/ORVFacture.h"
#include "framework/languages/CPVariables.h"

class ORVUserPreferences;

class ORVUserFactureMailVarProvider : public CPVariablesProvider {
public:
    // `header` (the caller's, which must outlive the provider) gives the
    // values; without one the provider only lists its variables.
    ORVUserFactureMailVarProvider(ORVUserPreferences* group, const FactureHeader* header);

    // The value of one of the fourteen names (case counting); false for any
    // other name, and for every name without a header. A customer missing
    // from the group gives empty fields.
    bool EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const override;

private:
    ORVUserPreferences* mGroup;      // not owned
    const FactureHeader* mHeader;    // not owned
};
