#pragma once
// The 'CPTE' messages an account or one of its roles sends, recorded.

#include <vector>

#include "app/account/document/ORVCompteMessages.h"
#include "app/records/ORVMontant.h"
#include "framework/core/CPCollaborators.h"

// The 'CPTE' messages an account sends, in order.
class CompteMessages : public CPListener {
public:
    std::vector<unsigned int> codes;
    std::vector<void*> data;
    // The data of 12 and 14, copied while it is valid.
    std::vector<MontantSet> previous;
    std::vector<MontantSet> values;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* datum) override
    {
        if (message != kORVCompteMessage)
            return;
        codes.push_back(code);
        data.push_back(datum);
        if (code == kORVCompteReportValuesChanged) {
            auto* change = static_cast<ReportValuesChangeData*>(datum);
            previous.push_back(change->previous);
            values.push_back(*change->values);
        } else if (code == kORVComptePlusValuesChanged) {
            auto* change = static_cast<PlusValuesChangeData*>(datum);
            previous.push_back(change->previous);
            values.push_back(*change->values);
        }
    }
};
