#pragma once
// The group's exchange file (XMD) read back into a group: its settings, its
// reference and business lists, its budget with the notes of its cells, its
// invoices with their lines and notes, and its member accounts, each made a
// new account file in the group's folder.
//
// The "GROUPE" section is read twice: first checked whole without touching
// the group (every section, every line it requires and every "COUNT"), then
// applied. The member accounts are made first, each account body read by
// the account's own two-pass reader; when one of them fails, the accounts
// made are taken away again and the group is left as it was. Only then are
// the lists, the budget, the invoices and the settings stored. A damaged
// file gives false and changes nothing.

#include <string>

#include "app/group/interchange/ORVUserListStructures.h"
#include "framework/persistence/CPXMD.h"

class CPFileSpec;
class CPStream;
class CPText;
class Facture;
class ORVUserPreferences;

class ORVUserXMDImport {
public:
    // `sets` gives the VAT returns and fixed assets the group file keeps;
    // without them those sections are checked and passed over.
    ORVUserXMDImport(ORVUserPreferences& group, const ORVUserBusinessSets& sets);

    // The file: its header must say "GROUPE" version "2" (else "Le contenu
    // ou la version de ce fichier ne correspondent pas à ce qui est
    // attendu."); any other failure is told as "Problème rencontré lors de
    // l'import du groupe de comptes.". A file that cannot be opened throws.
    bool ImportXMD(CPFileSpec& file);
    // The group from the stream, which stands just after the header, up to
    // the closing of its "GROUPE" section (and, `withFooter`, the file's
    // footer after it): a section cut short, or a settings name holding a
    // byte no key has, is refused before anything changes. No message of
    // its own, but for a file whose new records do not fit the group's
    // file with what the group writes later: that is told, and nothing
    // changes either.
    bool ImportXMD(CPStream& stream, CPPlatform platform, bool withFooter = false);
    // One "FACTURE" section into `facture`: its note lines are appended to
    // `note` and `*hasNote` set when there are any. False, when a line is
    // missing or the invoice's "Nombre lignes" differs from its "LIGNES".
    bool ImportXMD(CPStream& stream, CPPlatform platform, Facture* facture, bool* hasNote, CPText& note);

    // The text of one note line: "<CR>", "<LF>" and "<TAB>" still there, in
    // any letter case, become CR, LF and TAB.
    static std::string DecodeNoteLine(const unsigned char* line);
    // The file name, in `folder`, of a new account named `name` (Mac
    // Roman): "/" and NUL become "-", leading dots "_", an empty name
    // "Compte"; a name already taken there gets " (2)", " (3)" … and the
    // whole stays within 32 characters. UTF-8, without the folder.
    static std::string FreeCompteFileName(const CPFileSpec& folder, const unsigned char* name);

private:
    ORVUserPreferences& mGroup;
    ORVUserBusinessSets mSets;
    bool mRefusedForRoom = false;
};
