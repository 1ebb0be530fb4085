// The group's business document folders and files.

#include "app/group/business/ORVUserDocuments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/business/ORVBillingAddress.h"
#include "app/group/document/ORVFolderFoundOrMade.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupFolders.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPPdfPrint.h"
#include "framework/drawing/CPPrint.h"
#include "framework/languages/CPDocMaker.h"
#include "framework/persistence/CPFilePack.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

constexpr short kFoldersList = 602;
constexpr short kQuestionsList = 606;
constexpr unsigned short kOptionKey = 0x0800;

// The five folders, in the order the group remembers them.
enum FolderIndex { kDevis = 0, kBonsDeLivraison, kFactures, kRelances, kANouveaux };
constexpr short kFolderNames[] = {20, 21, 22, 23, 24};

// Extensions tried after the bare number.
constexpr std::string_view kKnownExtensions[] = {".doc", ".xls", ".pdf"};

CPFileSpec Child(const CPFileSpec& folder, const std::string& name)
{
    return CPFileSpec(folder.GetPath() / name);
}

std::string NameOf(const CPFileSpec& item)
{
    std::string name;
    CPGetFileName(item, &name, true);
    return name;
}

// The number of characters of a UTF-8 text.
std::size_t Characters(std::string_view text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// The byte length of the first `count` characters of a UTF-8 text.
std::size_t BytesOfCharacters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && count-- == 0)
            break;
    return at;
}

// Equal as the user sees them: case and diacritics ignored.
bool SameText(std::string_view a, std::string_view b)
{
    unsigned char left[256];
    unsigned char right[256];
    CPUtf8ToPString(a, left);
    CPUtf8ToPString(b, right);
    return CPStrEqual(left, right, false);
}

// A visible file, or a visible package: what a document can be.
bool IsDocumentItem(const CPFileSpec& item)
{
    return CPFileIsVisible(item) && (CPIsFile(item) || CPIsPackage(item));
}

bool RenameItem(const CPFileSpec& item, const std::string& name, CPFileSpec* renamed)
{
    return CPIsFolder(item) ? CPRenameFolder(item, name, renamed) : CPRenameFile(item, name, renamed);
}

bool DeleteItem(const CPFileSpec& item)
{
    if (CPIsFolder(item))
        return CPIsPackage(item) ? CPDeletePackage(item) : CPDeleteFolder(item);
    return CPDeleteFile(item);
}

// The hidden name a document is made under before it takes its own.
std::string TemporaryName(const std::string& name)
{
    return ".~" + name + ".making";
}

// The extension of a model file, with its dot ("" for none).
std::string ExtensionOf(const std::string& name)
{
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

// The format's paper as a document's page: a document is the whole sheet,
// its margins are its model's (the page setup's stand for a printer's
// edges, and the file is printed later, fitted to the printer's). The maker
// measures in whole points and would cut A4's 841.89 to 841: the paper is
// taken to the nearest point, as PDF pages give A4 (595 x 842).
CPPrintFormat WholePage(const CPPrintFormat& format)
{
    CPPrintFormat page(format);
    if (CPPageFormat* paper = page.GetPageFormat()) {
        paper->paperWidth = std::round(paper->paperWidth);
        paper->paperHeight = std::round(paper->paperHeight);
        paper->marginTop = paper->marginLeft = paper->marginBottom = paper->marginRight = 0;
    }
    return page;
}

// The file's bytes; false when it cannot be read whole.
bool ReadWholeFile(const CPFileSpec& file, std::vector<unsigned char>* bytes)
{
    std::ifstream in(file.GetPath(), std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Removes what a making left under the temporary name (with any extension
// the maker gave it).
void RemoveTemporaries(const CPFileSpec& folder, const std::string& stem)
{
    CPFileSpecArray items;
    CPGetDirectoryItems(folder, &items, true, false);
    for (const CPFileSpec& item : items)
        if (NameOf(item).compare(0, stem.size(), stem) == 0)
            DeleteItem(item);
}

}  // namespace

struct ORVUserDocuments::Kind {
    int folder;
    short question;  // of list 606
    ModelsFolder models;
    bool pagesFolders;   // plain folders ending with ".pages" are models too
    const char* label;   // what the failures call it, UTF-8
    const char* button;  // the invoice dialog's button that makes it
};

// Folders -------------------------------------------------------------------------

bool ORVUserDocuments::GetFolder(int index, CPFileSpec* folder)
{
    ORVGroupFolders::DocumentFolder& known =
        ORVGroupFoldersOf(mGroup).DocumentFolders()[static_cast<std::size_t>(index)];
    // A remembered folder removed meanwhile is made again.
    if (known.known && CPIsFolder(known.folder)) {
        *folder = known.folder;
        return true;
    }
    CPFileSpec documents;
    if (!ORVGroupFoldersOf(mGroup).GetDocumentsFolder(&documents))
        return false;
    unsigned char name[256];
    CPString(kFoldersList, kFolderNames[index]).GetString(name);
    CPFileSpec found;
    if (!ORVFolderFoundOrMade(documents, name, &found))
        return false;
    known.known = true;
    known.folder = found;
    *folder = found;
    return true;
}

bool ORVUserDocuments::GetDevisFolder(CPFileSpec* folder)
{
    return GetFolder(kDevis, folder);
}

bool ORVUserDocuments::GetBLFolder(CPFileSpec* folder)
{
    return GetFolder(kBonsDeLivraison, folder);
}

bool ORVUserDocuments::GetFacturesFolder(CPFileSpec* folder)
{
    return GetFolder(kFactures, folder);
}

bool ORVUserDocuments::GetRelancesFolder(CPFileSpec* folder)
{
    return GetFolder(kRelances, folder);
}

bool ORVUserDocuments::GetANouveauxFolder(CPFileSpec* folder)
{
    return GetFolder(kANouveaux, folder);
}

bool ORVUserDocuments::GetANouveauxFile(unsigned date, CPFileSpec* file)
{
    CPFileSpec folder;
    if (!GetANouveauxFolder(&folder))
        return false;
    char name[32];
    std::snprintf(name, sizeof name, "AN %04u-%02u-%02u.txt", unsigned(CPGetYear(date)), unsigned(CPGetMonth(date)),
                  unsigned(CPGetDayOfMonth(date)));
    CPGetSubFile(folder, std::string_view(name), file, 'TEXT');
    return true;
}

// Documents -----------------------------------------------------------------------

bool ORVUserDocuments::DocumentFileName(const unsigned char* number, std::string* name)
{
    if (!number || number[0] == 0)
        return false;
    std::string text = CPPStringToUtf8(number);
    for (char& c : text)
        if (c == '/')
            c = ':';
    // "." and "..", and any name a "." begins, which the folder would hide;
    // and a name that would not stay in the documents' folder.
    if (text[0] == '.' || !CPNameStaysInFolder(text))
        return false;
    *name = std::move(text);
    return true;
}

bool ORVUserDocuments::FindDocument(const CPFileSpec& folder, const unsigned char* name, CPFileSpec* file)
{
    std::string document;
    if (folder.IsEmpty() || !DocumentFileName(name, &document))
        return false;
    auto answer = [&](const CPFileSpec& found) {
        if (file)
            *file = found;
        return true;
    };
    const CPFileSpec bare = Child(folder, document);
    if (CPIsFile(bare) && CPFileIsVisible(bare))
        return answer(bare);
    for (std::string_view extension : kKnownExtensions) {
        const CPFileSpec candidate = Child(folder, document + std::string(extension));
        if (CPIsFile(candidate) && CPFileIsVisible(candidate))
            return answer(candidate);
    }

    // The folder is listed once: a folder of thousands of documents is
    // read in one pass.
    const std::size_t length = Characters(document);
    std::string lastSuffix;
    CPFileSpecArray items;
    CPGetDirectoryItems(folder, &items, true, false);
    for (const CPFileSpec& item : items) {
        const std::string itemName = NameOf(item);
        if (itemName.empty() || itemName[0] == '.' || Characters(itemName) < length)
            continue;
        const std::size_t cut = BytesOfCharacters(itemName, length);
        const std::string suffix = itemName.substr(cut);
        if (!suffix.empty() && suffix[0] == '.' && !SameText(suffix, lastSuffix)) {
            const CPFileSpec candidate = Child(folder, document + suffix);
            if (IsDocumentItem(candidate))
                return answer(candidate);
            lastSuffix = suffix;
        }
        if (SameText(std::string_view(itemName).substr(0, cut), document) && CPFileIsVisible(item) &&
            (CPIsFolder(item) ? CPIsPackage(item) : CPIsFile(item)))
            return answer(item);
    }
    return false;
}

bool ORVUserDocuments::RenameDocument(const CPFileSpec& folder, const unsigned char* oldName,
                                      const unsigned char* newName, CPFileSpec* file)
{
    std::string oldDocument;
    std::string newDocument;
    CPFileSpec found;
    if (!DocumentFileName(oldName, &oldDocument) || !DocumentFileName(newName, &newDocument) ||
        !FindDocument(folder, oldName, &found) || FindDocument(folder, newName, nullptr))
        return false;
    const std::string foundName = NameOf(found);
    const std::string renamed = newDocument + foundName.substr(BytesOfCharacters(foundName, Characters(oldDocument)));
    const bool done = CPIsFolder(found) ? CPRenameFolder(found, renamed, nullptr) : CPRenameFile(found, renamed, nullptr);
    return done && FindDocument(folder, newName, file);
}

bool ORVUserDocuments::DeleteDocument(const CPFileSpec& folder, const unsigned char* name)
{
    CPFileSpec found;
    return FindDocument(folder, name, &found) && DeleteItem(found);
}

bool ORVUserDocuments::Has(int index, const unsigned char* number, CPFileSpec* file)
{
    CPFileSpec folder;
    return number && number[0] != 0 && GetFolder(index, &folder) && FindDocument(folder, number, file);
}

bool ORVUserDocuments::HasDevis(const unsigned char* number, CPFileSpec* file)
{
    return Has(kDevis, number, file);
}

bool ORVUserDocuments::HasBonDeLivraison(const unsigned char* number, CPFileSpec* file)
{
    return Has(kBonsDeLivraison, number, file);
}

bool ORVUserDocuments::HasFacture(const unsigned char* number, CPFileSpec* file)
{
    return Has(kFactures, number, file);
}

// Opening and making ------------------------------------------------------------------

bool ORVUserDocuments::OpenDevis(const unsigned char* number, bool print, bool make, CPPrintFormat* format,
                                 Facture* facture)
{
    static constexpr Kind kind{kDevis, 31, kModelsDevis, false, "Devis", "Devis…"};
    return Open(kind, number, print, make, format, facture);
}

bool ORVUserDocuments::OpenBonDeLivraison(const unsigned char* number, bool print, bool make, CPPrintFormat* format,
                                          Facture* facture)
{
    static constexpr Kind kind{kBonsDeLivraison, 32, kModelsBonsDeLivraison, false, "Bon de livraison", "BL…"};
    return Open(kind, number, print, make, format, facture);
}

bool ORVUserDocuments::OpenFacture(const unsigned char* number, bool print, bool make, CPPrintFormat* format,
                                   Facture* facture)
{
    static constexpr Kind kind{kFactures, 33, kModelsFactures, true, "Facture", "Facture…"};
    return Open(kind, number, print, make, format, facture);
}

bool ORVUserDocuments::Fail(const Kind& kind, const unsigned char* number, const std::string& reason)
{
    mFailure = std::string(kind.label) + " " + (number ? CPPStringToUtf8(number) : std::string()) + " : " + reason;
    return false;
}

bool ORVUserDocuments::Open(const Kind& kind, const unsigned char* number, bool print, bool make, CPPrintFormat* format,
                            Facture* facture)
{
    mFailure.clear();
    CPFileSpec folder;
    std::string name;
    if (!DocumentFileName(number, &name))
        return Fail(kind, number, "son numéro ne peut pas nommer un fichier.");
    if (!GetFolder(kind.folder, &folder))
        return Fail(kind, number, "le dossier de ses documents n'a pas pu être créé.");
    CPFileSpec existing;
    const bool exists = FindDocument(folder, number, &existing);
    bool replace = false;
    if (exists && (CPGetKeyModifiers() & kOptionKey) != 0)
        replace = CPYesOrNotDialog(kQuestionsList, kind.question);
    if (exists && !replace)
        return Deliver(kind, number, existing, print);
    if (!make) {
        // The user let the earlier document go, and nothing is to be made.
        if (replace)
            DeleteDocument(folder, number);
        return Fail(kind, number,
                    std::string("aucun document n'en a encore été fait (le bouton « ") + kind.button +
                        " » de sa fiche le fait).");
    }
    if (ORVGroupFoldersOf(mGroup).CountModelFiles(kind.models, true) == 0)
        return Fail(kind, number, "le groupe n'a aucun modèle de ce document dans son dossier « Modèles ».");
    CPFileSpec model;
    // The chooser opens where the group's list dialogs do.
    const Point where = ORVUserDocumentOf(mGroup).GetEnumerationPos();
    if (!ORVGroupFoldersOf(mGroup).ChooseModelFile(kind.models, &model, true, true, where))
        return false;
    CPFileSpec made;
    if (!Make(kind, folder, name, replace ? &existing : nullptr, model, format, facture, &made))
        return Fail(kind, number, "le document n'a pas pu être fait à partir du modèle « " + NameOf(model) + " ».");
    return Deliver(kind, number, made, print);
}

bool ORVUserDocuments::Deliver(const Kind& kind, const unsigned char* number, const CPFileSpec& file, bool print)
{
    const std::string path = file.GetPath().string();
    if (print) {
        std::vector<unsigned char> bytes;
        if (!ReadWholeFile(file, &bytes))
            return Fail(kind, number, "son fichier « " + path + " » ne peut pas être lu.");
        try {
            switch (CPPrintPdfDocument(bytes)) {
                case CPPdfPrintOutcome::kPrinted: return true;
                case CPPdfPrintOutcome::kCancelled: return false;
                case CPPdfPrintOutcome::kNoPrinting:
                    return Fail(kind, number, "aucun système d'impression n'est disponible pour l'imprimer.");
                // A document of another kind (a word processor's) prints
                // from its own application.
                case CPPdfPrintOutcome::kNotPdf: break;
            }
        } catch (const CPException& error) {
            return Fail(kind, number, "son impression a échoué (" + CPPStringToUtf8(error.GetErrorStr()) + ").");
        }
    }
    if (CPOpenFile(file, false, false))
        return true;
    return Fail(kind, number, "le bureau n'a pas pu ouvrir son fichier « " + path + " ».");
}

bool ORVUserDocuments::MakeRelance(const unsigned char* name, const CPFileSpec& model, Facture& facture,
                                   CPFileSpec* made)
{
    static constexpr Kind kind{kRelances, 0, kModelsRelances, false, "Relance", nullptr};
    CPFileSpec folder;
    std::string fileName;
    if (!DocumentFileName(name, &fileName) || !GetFolder(kind.folder, &folder) || FindDocument(folder, name, nullptr))
        return false;
    return Make(kind, folder, fileName, nullptr, model, nullptr, &facture, made);
}

bool ORVUserDocuments::Make(const Kind& kind, const CPFileSpec& folder, const std::string& name,
                            const CPFileSpec* replaced, const CPFileSpec& model, CPPrintFormat* format,
                            Facture* facture, CPFileSpec* made)
{
    const std::string stem = TemporaryName(name);
    // What a making cut short left behind.
    RemoveTemporaries(folder, stem);
    // A document stored without a billing address (its customer's card had
    // none) is addressed to its customer as the card names it.
    std::optional<Facture> addressed;
    if (facture && facture->facturation.IsEmpty() && facture->header.client != 0) {
        CPResourceSet& tiers = ORVUserStoreOf(mGroup).GetTiers();
        UserTiers card;
        const short client = facture->header.client;
        if (tiers.ResourceExists(client) && tiers.ReadResource(client, &card, sizeof card)) {
            unsigned char listName[256] = {0};
            tiers.GetResourceName(client, listName);
            addressed.emplace(*facture);
            addressed->facturation = ORVBillingAddressOf(card, listName);
            facture = &*addressed;
        }
    }
    CPFileSpec output;
    bool done = false;
    try {
        if (CPIsFile(model)) {
            CPFileStream stream(model);
            CPFileSpec modelFolder;
            if (stream.IsTextFile() && format && CPGetDirectory(model, &modelFolder)) {
                // A document script; the maker gives its PDF the ".pdf". A
                // format made before the print system was there has no page.
                std::optional<CPPrintFormat> systems;
                CPPrintFormat* used = format;
                if (!format->FormatAvailable())
                    used = &systems.emplace();
                output = Child(folder, stem);
                CPFileContainer container(modelFolder);
                CPSimpleScriptRef script(model);
                used->PageSetup();
                CPDocMaker maker(ORVUserDocumentOf(mGroup).GetUserCommandHandler(), &container, &script,
                                 WholePage(*used), facture);
                done = maker.MakeDoc(&output);
            } else if (facture) {
                // The copy keeps the model's extension, which tells its kind.
                output = Child(folder, stem + ExtensionOf(NameOf(model)));
                done = facture->MakeDoc(model, &output);
            }
        } else if (facture && (CPIsPackage(model) || (kind.pagesFolders && CPIsFolder(model) &&
                                                      CPFileNameEndsWith(model, std::string_view(".pages"), false)))) {
            output = Child(folder, stem);
            done = facture->MakeDoc(model, &output);
        }
    } catch (...) {
        RemoveTemporaries(folder, stem);
        throw;
    }
    if (!done || !(CPIsFile(output) || CPIsFolder(output))) {
        RemoveTemporaries(folder, stem);
        return false;
    }

    // The new document takes its name; an earlier one steps aside first and
    // goes only once the new one is in place.
    const std::string outputName = NameOf(output);
    const std::string finalName = name + outputName.substr(std::min(stem.size(), outputName.size()));
    CPFileSpec aside;
    const std::string asideName = ".~" + name + ".replaced";
    if (replaced && !RenameItem(*replaced, asideName, &aside)) {
        RemoveTemporaries(folder, stem);
        return false;
    }
    if (!RenameItem(output, finalName, made)) {
        if (replaced)
            RenameItem(aside, NameOf(*replaced), nullptr);
        RemoveTemporaries(folder, stem);
        return false;
    }
    if (replaced)
        DeleteItem(aside);
    return true;
}
