#pragma once
// New member accounts made from bank files: one account per QIF file (or
// per QIF file and its cash companion, " (caisse)" or " (liquidités)"
// before the extension, imported second into the same account) and one
// per text file. Each account file is made in the group's folder under the
// imported file's name less its ".qif" or ".txt", added to the group,
// shown, and the file imported through the account's register. A file the
// register imports nothing from leaves no account behind, nor any of its
// files: its reader has told the user why.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/persistence/CPFileUtils.h"

class ORVUserDocumentInterface;

class ORVUserQIFImport {
public:
    // A QIF file and the cash file imported after it into the same account.
    using Pair = std::pair<CPFileSpec, std::optional<CPFileSpec>>;

    explicit ORVUserQIFImport(ORVUserDocumentInterface& group) : mGroup(&group) {}

    // Every file into an account of its own, a cash file with its main
    // file where the collection holds both; stops with false at the first
    // file that makes no account. True for an empty collection.
    bool ImportQIFFiles(const CPFileSpecArray& files);
    bool ImportQIFFile(const CPFileSpec& file, const CPFileSpec* cashFile);
    // After the user agreed to it.
    bool ImportTEXTFile(const CPFileSpec& file);

    // The collection in import order: each file with its cash file when the
    // collection holds it, a cash file without its main file alone.
    static std::vector<Pair> PairCashFiles(const CPFileSpecArray& files);
    // Whether a name without its extension ends with a cash suffix, case and
    // accents ignored.
    static bool IsCashFileName(const std::string& name);
    // The new account's name: the file's name less a final ".qif" (a QIF
    // file) or ".txt" (a text file), in any case.
    static std::string CompteFileName(const CPFileSpec& file, bool text);

private:
    bool MakeAndImport(const std::string& name, const CPFileSpec& file, bool updateQuotes, const CPFileSpec* cashFile);

    ORVUserDocumentInterface* mGroup;  // not owned
};
