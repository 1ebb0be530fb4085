#pragma once
// The account's exchange file (XMD): the "COMPTE" section, which opens with
// the account's settings and holds what the exchange file's writer writes
// of the store (ORVXmdExport), and the file around it; and reading such a
// file back into the account. Every step goes through the account it was
// given, so a step that a file class or a test overrides (the section's
// writing or reading, the stores, the password question) runs the
// override.

class CPFileSpec;
class CPStream;
class ORVCompte;
class ORVXmdExport;
enum CPPlatform : short;

class ORVExchangeFile {
public:
    // Neither is owned.
    ORVExchangeFile(ORVCompte& account, ORVXmdExport& writer);
    ORVExchangeFile(const ORVExchangeFile&) = delete;
    ORVExchangeFile& operator=(const ORVExchangeFile&) = delete;

    // Asks for a file and replaces it only once whole; `version2` writes
    // the older edition's form.
    void Export(bool version2);
    // The "COMPTE" section at `depth`.
    void Export(CPStream& stream, short depth, CPPlatform platform, bool version2);
    // Reads an exchange file into the account, outside the register's undo;
    // whether it succeeded. A file that is not an account's brings the
    // content alert, a damaged one "Impossible d'importer ce fichier !".
    bool Import(CPFileSpec& file);
    // The "COMPTE" section at the stream's position, checked whole before
    // anything is stored: false, the account as it was, when any part of it
    // cannot be read or an operation could not be added (lock date). The
    // password of a protected account is asked once the check has passed.
    // The older edition's form reads the same.
    bool Import(CPStream& stream, CPPlatform platform);

private:
    ORVCompte& mAccount;
    ORVXmdExport& mWriter;
};
