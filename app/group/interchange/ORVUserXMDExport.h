#pragma once
// The group's exchange file (XMD): the group's identity and settings, its
// budget with the notes of its cells, the eighteen reference and business
// lists, the invoices with their lines and notes and, when asked, every
// member account with the account's own exchange body. Written for the Mac
// edition's form (Mac Roman, CR), the form the other edition reads.
//
// The compatible form suits the older Windows edition: it leaves out the
// three company numbers of the address and the two phone-link lines.

#include <string>
#include <vector>

#include "framework/persistence/CPXMD.h"

class CPStream;
class Facture;
struct FactureHeader;
class ORVUserPreferences;
struct ORVUserBusinessSets;

// The members the export could not write: the names of those whose file
// cannot be found, in member order.
struct ORVUserXMDMissing {
    std::vector<std::string> names;
};

// The "GROUPE" section at `depth`. "COMPTES" holds the members written: a
// member whose file cannot be found is left out (its name goes to
// `missing`); a member that cannot be opened stops the export with an
// exception. Members opened for the export are closed again, those open
// before stay open.
void ORVExportUserXMD(ORVUserPreferences& group, CPStream& stream, short depth, CPPlatform platform,
                      bool withComptes, bool compatible, const ORVUserBusinessSets& sets,
                      ORVUserXMDMissing* missing);
// The file: the save panel suggests the group file's name followed by
// ".xmd"; false when it is cancelled. The chosen file is replaced only once
// the new one is whole; a failure is thrown and leaves it as it was. Each
// member left out is named afterwards ("Impossible de trouver le compte ^1 !").
bool ORVExportUserXMD(ORVUserPreferences& group, bool withComptes, bool compatible,
                      const ORVUserBusinessSets& sets);

// One "FACTURE" section: the invoice stored at `position`, read whole; and
// the invoice given, whose note is the one kept for `position`.
void ORVExportFactureXMD(ORVUserPreferences& group, CPStream& stream, short depth, CPPlatform platform,
                         unsigned int position, FactureHeader& header);
void ORVExportFactureXMD(ORVUserPreferences& group, CPStream& stream, short depth, CPPlatform platform,
                         unsigned int position, Facture& facture);

// The four characters the file holds for a currency code: its last
// character first (the euro's "EUR " gives " RUE"), four NUL bytes for no
// currency (0).
void ORVUserXMDDeviseText(unsigned int code, unsigned char* text);
