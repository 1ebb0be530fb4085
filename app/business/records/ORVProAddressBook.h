#pragma once
// The address-book work of the third parties of the account group: choosing
// a contact of a directory (ORVExternLink) into a third party, reading the
// linked contact back, adding or updating the party in the directory. The
// third parties' folder implements it and the program installs it at
// start-up; without a service every function answers false, and adding or
// updating tells the user the party could not be written.
//
// Texts are length-prefixed Mac Roman; `personID` and `companyID` are the
// 256-byte identifiers of the linked entries in the directory's book.

#include "framework/internet/CPAddressBook.h"

class ORVUserInterface;
struct ORVExternLink;
struct UserTiers;

class ORVProAddressBookService {
public:
    virtual ~ORVProAddressBookService() = default;
    // Opens the directory's book and lets the user choose an entry (in
    // ORVFindAddressDialog, titled `title`), read into `tiers`; *kind is the
    // entry's kind. A company empties `personID` and sets `companyID`; a
    // person sets `personID` and, when the book links persons with
    // companies, `companyID`. False when the book cannot be opened, nothing
    // is chosen or the entry is neither a person nor a company.
    virtual bool ChooseTiers(ORVUserInterface& group, ORVExternLink& link, const unsigned char* name,
                             const unsigned char* title, CPAddressBookCode* kind, unsigned char* personID,
                             unsigned char* companyID, UserTiers* tiers) = 0;
    // Reads the linked entries into `tiers`; true when it could.
    virtual bool GetTiers(ORVExternLink& link, const unsigned char* name, unsigned char* personID,
                          unsigned char* companyID, UserTiers* tiers) = 0;
    // Adds the party as a company and/or a person, recording the new
    // entries' identifiers; on failure it tells the user and answers false.
    virtual bool AddTiers(UserTiers& tiers, ORVExternLink& link, const unsigned char* name, unsigned char* personID,
                          unsigned char* companyID) = 0;
    // The same for the linked entries.
    virtual bool ModifyTiers(UserTiers& tiers, ORVExternLink& link, const unsigned char* name,
                             unsigned char* personID, unsigned char* companyID) = 0;
};

// Installs `service` (not owned; null removes it) and returns the previous one.
ORVProAddressBookService* ORVSetProAddressBookService(ORVProAddressBookService* service);

bool ORVProChooseTiersInAddressBook(ORVUserInterface& group, ORVExternLink& link, const unsigned char* name,
                                    const unsigned char* title, CPAddressBookCode* kind, unsigned char* personID,
                                    unsigned char* companyID, UserTiers* tiers);
bool ORVProGetTiersFromAddressBook(ORVExternLink& link, const unsigned char* name, unsigned char* personID,
                                   unsigned char* companyID, UserTiers* tiers);
// Without a service: "Le tiers n'a pu être ajouté dans ^1." (614/6).
bool ORVProAddTiersToAddressBook(UserTiers& tiers, ORVExternLink& link, const unsigned char* name,
                                 unsigned char* personID, unsigned char* companyID);
// Without a service: "Le tiers n'a pu être modifié dans ^1." (614/8).
bool ORVProModifyTiersInAddressBook(UserTiers& tiers, ORVExternLink& link, const unsigned char* name,
                                    unsigned char* personID, unsigned char* companyID);
