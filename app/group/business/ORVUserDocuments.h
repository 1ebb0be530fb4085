#pragma once
// The business document files of an account group: the folders "Devis",
// "Bons de livraison", "Factures", "Relances" and "A Nouveaux" inside the
// group's "Documents" folder (made on first use, remembered by the group
// while it is open, made again when removed meanwhile), the lookup of a
// document's file by its number, and the making of a document from a model.
//
// A document number names one item of its folder: its UTF-8 form, a "/"
// written ":", so that "2024/001" stays a name and "../x" cannot leave the
// folder; an empty number, one holding a NUL, and one beginning with "."
// ("..", "../x": the folder would hide it) name nothing.
// The file is the number alone, the number followed by an extension, or
// (when no such file is there) the first item whose name begins with the
// number, case and diacritics ignored; hidden items and plain folders are
// never documents, packages are.
//
// A document is made into a hidden temporary item of its folder and renamed
// into place once complete; an earlier document it replaces goes only then,
// so a failed making loses nothing.
//
// An opening or a making that fails for another reason than the user's
// choice says which document and why (GetFailure), for the caller's alert.

#include <string>

#include "app/application/ORVModelsFolder.h"

class CPFileSpec;
class CPPrintFormat;
class Facture;
class ORVUserPreferences;

class ORVUserDocuments {
public:
    explicit ORVUserDocuments(ORVUserPreferences& group) : mGroup(group) {}

    // False when "Documents" or the sub-folder can be neither found nor made.
    bool GetDevisFolder(CPFileSpec* folder);
    bool GetBLFolder(CPFileSpec* folder);
    bool GetFacturesFolder(CPFileSpec* folder);
    bool GetRelancesFolder(CPFileSpec* folder);
    bool GetANouveauxFolder(CPFileSpec* folder);
    // "AN <year>-<month>-<day>.txt" in the opening entries' folder, whether
    // or not it exists; false without the folder.
    bool GetANouveauxFile(unsigned date, CPFileSpec* file);

    // The document's item in the folder; `file` may be null.
    bool FindDocument(const CPFileSpec& folder, const unsigned char* name, CPFileSpec* file);
    // Gives the old document's item the new number, keeping what followed
    // the old number in its name (the extension); false when there is no
    // old document, when a document of the new number exists, or when the
    // rename fails. `file` (may be null) names the renamed item.
    bool RenameDocument(const CPFileSpec& folder, const unsigned char* oldName, const unsigned char* newName,
                        CPFileSpec* file);
    // Deletes the document's item (a package with its contents); false when
    // there is none or it resists.
    bool DeleteDocument(const CPFileSpec& folder, const unsigned char* name);

    bool HasDevis(const unsigned char* number, CPFileSpec* file);
    bool HasBonDeLivraison(const unsigned char* number, CPFileSpec* file);
    bool HasFacture(const unsigned char* number, CPFileSpec* file);

    // Opens the document's file with its application on the desktop, or
    // with `print` prints it: a PDF through the print panel, a file of
    // another kind in its own application. With the Option key held on an
    // existing file the user is asked whether to replace it; on yes a new
    // one is made. Without a file, one is made first when `make` is set,
    // from a model of the kind the user picks: a text model with a print
    // format is a document script run by the document maker into a PDF of
    // the whole page of the paper chosen at the format's page setup (a
    // format without a page takes the print system's; the model keeps its
    // own margins), with `facture` for its variables; any other model (a
    // file, a package, and for invoices a ".pages" folder) is copied with
    // the invoice's variables filled in. False when nothing was opened or
    // printed: with a failure when the desktop could not open the file
    // (named by its path) or printing failed, without one when the user
    // cancelled.
    bool OpenDevis(const unsigned char* number, bool print, bool make, CPPrintFormat* format, Facture* facture);
    bool OpenBonDeLivraison(const unsigned char* number, bool print, bool make, CPPrintFormat* format,
                            Facture* facture);
    bool OpenFacture(const unsigned char* number, bool print, bool make, CPPrintFormat* format, Facture* facture);
    // Makes the reminder letter `name` of the reminders folder from the
    // model, the invoice's variables filled in; false, nothing changed,
    // when a letter of that name is there already or the making fails.
    // `made` names the letter.
    bool MakeRelance(const unsigned char* name, const CPFileSpec& model, Facture& facture, CPFileSpec* made);

    // The item name of a document number (see above); false when the
    // number names nothing.
    static bool DocumentFileName(const unsigned char* number, std::string* name);

    // Why the last opening or making failed, UTF-8: the document ("Facture
    // F24030001") and the reason; empty after a success or when the user
    // cancelled.
    const std::string& GetFailure() const { return mFailure; }

private:
    struct Kind;
    bool GetFolder(int index, CPFileSpec* folder);
    bool Has(int index, const unsigned char* number, CPFileSpec* file);
    bool Open(const Kind& kind, const unsigned char* number, bool print, bool make, CPPrintFormat* format,
              Facture* facture);
    // Makes the document `name` of the folder from the model, in place of
    // `replaced` when given; `made` names the new item.
    bool Make(const Kind& kind, const CPFileSpec& folder, const std::string& name, const CPFileSpec* replaced,
              const CPFileSpec& model, CPPrintFormat* format, Facture* facture, CPFileSpec* made);

    // Opens or prints the document's file (see OpenDevis).
    bool Deliver(const Kind& kind, const unsigned char* number, const CPFileSpec& file, bool print);
    // Notes why the document `number` of that kind failed.
    bool Fail(const Kind& kind, const unsigned char* number, const std::string& reason);

    ORVUserPreferences& mGroup;
    std::string mFailure;
};
