#pragma once
// The statements downloaded from a bank's site, filed beside the member
// account they belong to until its reconciliation loads them: for the
// account file F of folder D, the folder "F (Relevés)" of D holds
// "Relevés Internet" (the account's "Relevé principal n.ext" files, its
// cards' "Relevé carte <card>n.ext" files and the remembered balance,
// "Solde.txt") and "Relevés PDF" (the PDF statements by number).
//
// Names never leave the statements folder: a downloaded name gives only
// its extension (letters and digits, at most 8), a card name loses "/",
// NUL and leading dots, and a statement number writes "/" as ":". The
// folder name keeps 31 characters, a card name 12 (older folders are found
// again), cut on whole characters.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/CPDate.h"
#include "framework/persistence/CPFileUtils.h"

class ORVUserDocumentInterface;
struct ORVReleveInternetCompte;

class ORVUserReleves {
public:
    // The calendar day a file was created on; the file system's, unless a
    // test gives its own.
    using CreationDate = std::function<CPDate(const CPFileSpec&)>;

    ORVUserReleves() = default;
    explicit ORVUserReleves(CreationDate creationDate) : mCreationDate(std::move(creationDate)) {}

    // "F (Relevés)" beside the account file, F cut to fit 31 characters.
    static std::string FolderName(const CPFileSpec& compteFile);

    // The "Relevés Internet" and "Relevés PDF" folders of the account file,
    // made with their parent when `create`; false when missing.
    bool GetRelevesInternetFolder(const CPFileSpec& compteFile, CPFileSpec* folder, bool create) const;
    bool GetRelevePDFFolder(const CPFileSpec& compteFile, CPFileSpec* folder, bool create) const;

    // `name` (the downloaded file's) replaced by the first free
    // "Relevé principal n" name with its extension; `file` its place in
    // the folder, made when missing.
    bool GetReleveInternetFileSpec(const CPFileSpec& compteFile, unsigned char* name, CPFileSpec* file) const;
    // The same for the card's "Relevé carte" names, in a folder that must
    // exist already; false for an empty card name.
    bool GetReleveCarteFileSpec(const CPFileSpec& compteFile, const unsigned char* cardName, unsigned char* name,
                                CPFileSpec* file) const;

    // The account's (or the card's) statements waiting in the folder,
    // oldest day first, then by their number; `files` emptied first.
    void GetRelevesInternetFiles(const CPFileSpec& compteFile, std::vector<CPFileSpec>& files) const;
    void GetReleveCarteFiles(const CPFileSpec& compteFile, const unsigned char* cardName,
                             std::vector<CPFileSpec>& files) const;
    // Each file deleted in turn; one that resists does not stop the others.
    static void DeleteRelevesInternetFiles(const std::vector<CPFileSpec>& files);
    // The listings' order: negative, 0 or positive.
    std::int64_t CompareRelevesFiles(const CPFileSpec& a, const CPFileSpec& b) const;

    // The balance of `date` remembered for the account, with `decimals`
    // and the thousands separator when `thousands`; it replaces the one
    // there. File errors are thrown.
    bool SetReleveInternetSolde(const CPFileSpec& compteFile, CPDate date, double balance, long decimals,
                                bool thousands) const;
    // The remembered balance; deleted once read when `deleteAfter`. False,
    // with the file kept, when there is none or it does not read.
    bool GetReleveInternetSolde(const CPFileSpec& compteFile, CPDate* date, double* balance, bool deleteAfter) const;

    // The file of the PDF statement `number` ("number.pdf"), in its folder
    // made when missing; the file itself need not exist.
    bool GetRelevePDFFileSpec(const CPFileSpec& compteFile, const unsigned char* number, CPFileSpec* file) const;

    // The group's member accounts to file a download in: a row per account
    // whose file is found ("Compte.cpt") and, with `withCards`, a row per
    // payment mode with its own statement of an open account ("Compte.cpt
    // (Visa)"); `compteFile`'s row first chosen. False when cancelled, the
    // targets untouched.
    static bool ChooseReleveInternetCompte(ORVUserDocumentInterface& group, const CPFileSpec& compteFile,
                                           bool withCards, ORVReleveInternetCompte* target);
    static bool ChooseReleveInternetComptes(ORVUserDocumentInterface& group, const CPFileSpec& compteFile,
                                            bool withCards, std::vector<ORVReleveInternetCompte>& targets);
    static bool ChooseRelevePDFCompte(ORVUserDocumentInterface& group, const CPFileSpec& compteFile,
                                      CPFileSpec* target);

private:
    bool GetSubFolder(const CPFileSpec& compteFile, const char* name, CPFileSpec* folder, bool create) const;
    bool FreeName(const CPFileSpec& folder, const std::string& prefix, unsigned char* name, CPFileSpec* file) const;
    void List(const CPFileSpec& compteFile, const std::string& prefix, std::vector<CPFileSpec>& files) const;

    CreationDate mCreationDate;
};

// CompareRelevesFiles in the form of an array comparison; `context` is the
// ORVUserReleves whose dates count, or null for the file system's.
std::int64_t CompareRelevesFilesProc(const CPFileSpec* a, const CPFileSpec* b, unsigned index, void* context);
