#pragma once
// What moves between a third party of the group and the entries of an
// address book: a contact chosen or read again into the party, the party
// written as new entries or into its linked ones, and an event (an invoice
// sent, a payment) recorded on them.
//
// The forms on an open book show nothing and answer false on any failure;
// they own every entry, address and event they obtain and release it before
// returning. The forms on a directory (ORVExternLink) open its book, which
// reports a book it cannot reach or open, run the book form, say what
// could not be written ("Le tiers n'a pu être ajouté dans ^1." and the
// like, ^1 the directory's name) and delete the book.
//
// Identifiers are length-prefixed texts of at most 255 characters in
// 256-byte buffers; an empty one names no entry. The codes are those of
// framework/internet/CPAddressBook.h.

#include "app/business/records/ORVProAddressBook.h"
#include "framework/core/CPDate.h"
#include "framework/internet/CPAddressBook.h"

class ORVUserInterface;
struct ORVExternLink;
struct UserTiers;

// The kind of entry a party calls for: 'peco' with both a last name and a
// billing company, 'pers' or 'comp' with one of them, 0 with neither.
CPAddressBookCode ORVProTiersKind(const UserTiers& tiers);

// On an open book ---------------------------------------------------------------

// The book's own picker, else the search dialog titled `prompt`; the entry
// chosen fills `tiers` (its title too) and gives its kind and its ids. A
// company empties `personID`; a person empties `companyID` unless the book
// links persons with companies and names its company. False when nothing
// was chosen, and for an entry neither person nor company (which has
// filled `tiers` all the same).
bool ORVProChooseTiersInAddressBook(ORVUserInterface& group, CPAddressBook& book, const unsigned char* prompt,
                                    CPAddressBookCode* kind, unsigned char* personID, unsigned char* companyID,
                                    UserTiers* tiers);
// The entry of `personID`, or of `companyID` when there is no person, read
// into `tiers` (its title kept); false when the book has no such entry.
bool ORVProGetTiersFromAddressBook(CPAddressBook& book, const unsigned char* personID, const unsigned char* companyID,
                                   UserTiers* tiers);

// One new entry; its id, or an empty one when it could not be stored.
bool ORVProAddPersonToAddressBook(const UserTiers& tiers, CPAddressBook& book, unsigned char* personID);
bool ORVProAddCompanyToAddressBook(const UserTiers& tiers, CPAddressBook& book, unsigned char* companyID);
// The entries the book's kind calls for, the company first, linked to the
// person in a book that links them. An entry made before a later one
// failed stays in the book with its id: nothing can take it back.
bool ORVProAddTiersToAddressBook(const UserTiers& tiers, CPAddressBook& book, unsigned char* personID,
                                 unsigned char* companyID);

// One entry rewritten; a company loses its title, first and last names.
bool ORVProModifyPersonInAddressBook(const UserTiers& tiers, CPAddressBook& book, const unsigned char* personID);
bool ORVProModifyCompanyInAddressBook(const UserTiers& tiers, CPAddressBook& book, const unsigned char* companyID);
// The linked entries rewritten, or made where a book that links persons
// with companies has none yet; in a book whose entries are either, the
// single entry follows the party from person to company and back.
bool ORVProModifyTiersInAddressBook(const UserTiers& tiers, CPAddressBook& book, unsigned char* personID,
                                    unsigned char* companyID);

// One event carrying both ids, dated and with the amount in two decimals;
// in a book without events, "<date> - <note>" put before the comment of the
// company's entry, then of the person's. The two names are not used here.
bool ORVProAddEventToTiersInAddressBook(CPAddressBook& book, const unsigned char* bookName,
                                        const unsigned char* tiersName, const unsigned char* personID,
                                        const unsigned char* companyID, CPDate date, const unsigned char* type,
                                        const unsigned char* note, double amount);

// On a directory -------------------------------------------------------------------
// (choose, get, add and modify are the service's, through the functions of
// app/business/records/ORVProAddressBook.h)

// "L'événement n'a pu être ajouté au tiers dans ^1." when it fails.
bool ORVProAddEventToTiersInAddressBook(ORVExternLink& link, const unsigned char* bookName,
                                        const unsigned char* tiersName, const unsigned char* personID,
                                        const unsigned char* companyID, CPDate date, const unsigned char* type,
                                        const unsigned char* note, double amount);

// The service the program installs (ORVSetProAddressBookService): each call
// opens the directory's book with the password filed for it in the current
// group, and deletes the book before returning.
ORVProAddressBookService& ORVProTheTiersAddressBookService();
