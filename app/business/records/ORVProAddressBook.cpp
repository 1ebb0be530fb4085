/*
 * Stands between the callers and one installed address-book service, kept in a pointer shared by
 * the whole program. Each operation checks the service and its required pointers, then forwards
 * the call and returns the service's answer. The two that write also alert the user when the call
 * cannot be forwarded.
 */
#include "app/business/records/ORVProAddressBook.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kTiersAddressBookList = 614;
constexpr short kNotAddedEntry = 6;
constexpr short kNotModifiedEntry = 8;

ORVProAddressBookService* gAddressBookService = nullptr;

// "Le tiers n'a pu être ... dans ^1." with the directory's name.
void TellNotWritten(short entry, const unsigned char* name)
{
    unsigned char text[256];
    CPStrGet(kTiersAddressBookList, entry, text);
    unsigned char directory[256] = {0};
    // A null name leaves `directory` empty, so ^1 is replaced by nothing and the alert still
    // appears.
    if (name)
        CPStrCopy(name, directory, 255);
    CPStrInsertVar(text, 1, directory);
    CPAlertDialog(text);
}

}  // namespace

ORVProAddressBookService* ORVSetProAddressBookService(ORVProAddressBookService* service)
{
    ORVProAddressBookService* previous = gAddressBookService;
    gAddressBookService = service;
    return previous;
}

bool ORVProChooseTiersInAddressBook(ORVUserInterface& group, ORVExternLink& link, const unsigned char* name,
                                    const unsigned char* title, CPAddressBookCode* kind, unsigned char* personID,
                                    unsigned char* companyID, UserTiers* tiers)
{
    // The service is tested first and the call comes last, so a missing service or output pointer
    // gives false without reaching it. `name` and `title` are passed on unchecked.
    return gAddressBookService && kind && personID && companyID && tiers &&
           gAddressBookService->ChooseTiers(group, link, name, title, kind, personID, companyID, tiers);
}

bool ORVProGetTiersFromAddressBook(ORVExternLink& link, const unsigned char* name, unsigned char* personID,
                                   unsigned char* companyID, UserTiers* tiers)
{
    return gAddressBookService && personID && companyID && tiers &&
           gAddressBookService->GetTiers(link, name, personID, companyID, tiers);
}

bool ORVProAddTiersToAddressBook(UserTiers& tiers, ORVExternLink& link, const unsigned char* name,
                                 unsigned char* personID, unsigned char* companyID)
{
    // Missing identifier buffers are reported like a missing service. Failures inside AddTiers are
    // reported by the service itself, so alerting on its false answer would tell the user twice.
    if (!gAddressBookService || !personID || !companyID) {
        TellNotWritten(kNotAddedEntry, name);
        return false;
    }
    return gAddressBookService->AddTiers(tiers, link, name, personID, companyID);
}

bool ORVProModifyTiersInAddressBook(UserTiers& tiers, ORVExternLink& link, const unsigned char* name,
                                    unsigned char* personID, unsigned char* companyID)
{
    if (!gAddressBookService || !personID || !companyID) {
        TellNotWritten(kNotModifiedEntry, name);
        return false;
    }
    return gAddressBookService->ModifyTiers(tiers, link, name, personID, companyID);
}
