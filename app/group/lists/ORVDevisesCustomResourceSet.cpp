/*
 * Presents the currencies of a set under longer names and with colours, without changing the
 * records. Names start from the base view's text and are extended with markers, while colours
 * follow the same two tests: ID 1, and a currency replaced by the euro. That second test relies on
 * the current group when there is one, so the result can depend on more than the set itself.
 */
#include "app/group/lists/ORVDevisesCustomResourceSet.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "framework/accounting/CPDeviseZoneEuro.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPDocMaker.h"

namespace {

constexpr short kReferenceID = 1;
constexpr short kMarkersList = 425;
constexpr short kOpenEntry = 40;       // " ("
constexpr short kCloseEntry = 41;      // ")"
constexpr short kZoneEuroEntry = 42;   // " [Zone Euro]"
constexpr short kReferenceEntry = 43;  // " [Référence]"

// The markers carry their own leading spaces, so none is added here. The buffer must have room for
// a full 256-byte string.
void AppendEntry(unsigned char* name, short entry)
{
    unsigned char text[256];
    CPStrConcat(name, CPStrGet(kMarkersList, entry, text));
}

}  // namespace

ORVDevisesCustomResourceSet::ORVDevisesCustomResourceSet(CPResourceSet_T<Devise>& devises)
    : CPSubResourceSet_T<Devise>(devises), mDevises(&devises)
{
}

unsigned char* ORVDevisesCustomResourceSet::GetResourceName(short id, unsigned char* name)
{
    // An ID the master does not hold keeps just what the base view gives, without brackets or
    // markers.
    CPSubResourceSet_T<Devise>::GetResourceName(id, name);
    if (!mDevises->ResourceExists(id))
        return name;
    Devise devise;
    mDevises->GetResource(id, &devise);
    // The copy is limited to what the field can hold besides its length byte. For ID 1 named "FRF"
    // with the full name "Franc", the result is "FRF (Franc) [Zone Euro] [Référence]".
    unsigned char monnaie[sizeof devise.monnaie];
    CPStrCopy(devise.monnaie, monnaie, sizeof devise.monnaie - 1);
    AppendEntry(name, kOpenEntry);
    CPStrConcat(name, monnaie);
    AppendEntry(name, kCloseEntry);
    if (IsZoneEuro(id))
        AppendEntry(name, kZoneEuroEntry);
    if (id == kReferenceID)
        AppendEntry(name, kReferenceEntry);
    return name;
}

bool ORVDevisesCustomResourceSet::GetResourceColor(short id, RGBColor* color)
{
    // The reference is tested first, so a reference currency that the euro replaced is red,
    // although its name carries both markers.
    if (id == kReferenceID) {
        *color = kCPRedColor;
        return true;
    }
    if (IsZoneEuro(id)) {
        *color = kCPBlueColor;
        return true;
    }
    return false;
}

bool ORVDevisesCustomResourceSet::IsConcerned(const unsigned char*, const Devise&)
{
    return true;
}

bool ORVDevisesCustomResourceSet::IsZoneEuro(short id)
{
    // The current group gives the code; without one the code is built from
    // the master's name by the same rule.
    DeviseCode code = 0;
    // When a group is current its answer is final: a code of 0 from it does not lead to a second
    // try by name.
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        code = group->DeviseIdToCode(id);
    } else if (mDevises->ResourceExists(id)) {
        unsigned char name[256];
        code = CPDeviseCodeFromName(mDevises->GetResourceName(id, name));
    }
    // The call needs somewhere to put the rate, which is not used here. Code 0 means no known
    // currency and gives false without asking.
    double rate = 0;
    return code != 0 && CPIsDeviseZoneEuro(code, &rate);
}
