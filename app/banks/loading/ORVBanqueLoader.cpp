#include "app/banks/loading/ORVBanqueLoader.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/account/reconciliation/ORVInternetDataFormat.h"
#include "app/banks/ORVBankFields.h"
#include "app/banks/ORVStatementRefusals.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/BulkMemory.h"

namespace {

constexpr short kLoaderMessages = 351;
constexpr short kLoaderImportFailed = 13;
constexpr short kLoaderErrors = 258;
constexpr short kLoaderGenericError = 1;
constexpr short kLoaderCannotImport = 20;
// The most a statement file may hold: far beyond any bank's statement.
constexpr unsigned int kLoaderFileLimit = 64u << 20;
// A script's piece number is kept to this.
constexpr std::size_t kLoaderScriptPiece = 7;

// A statement file without a byte, told as the accounts list tells it.
struct EmptyStatement {
    std::string name;
};

// A detector that throws has not recognised the file.
bool Recognises(const ORVDetectorRow& row, const CPFileSpec& file, ORVStatementViews& views)
{
    try {
        return row.detect(file, views);
    } catch (...) {
        return false;
    }
}

bool IsZipName(const CPFileSpec& file)
{
    std::string name = file.GetPath().filename().string();
    if (name.size() < 4)
        return false;
    name = name.substr(name.size() - 4);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == ".zip";
}

// A statement's bytes, read into memory that nothing fills first, mapped
// on its own: it goes back to the system as the load ends, rather than
// staying with the heap, so that the lines the load made and shows do not
// take memory above it.
struct ReleaseStatement {
    std::size_t size = 0;
    void operator()(char* block) const { ReleaseBulkMemory(block, size); }
};
struct StatementBytes {
    std::unique_ptr<char[], ReleaseStatement> data;
    unsigned int size = 0;
    std::string_view View() const { return {data.get(), size}; }
};

// The statement's bytes; a file over the limit is refused.
StatementBytes ReadStatement(const CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Open(kCPReadAccess);
    const unsigned int length = stream.GetLength();
    if (length > kLoaderFileLimit) {
        unsigned char text[256];
        const std::string message = CPPascalBytes(CPStrGet(kLoaderErrors, kLoaderCannotImport, text)) + " (" +
                                    file.GetPath().filename().string() + " : plus de 64 Mo)";
        throw CPException(1, CPSetPascalBytes(text, message));
    }
    StatementBytes bytes;
    const std::size_t room = length == 0 ? 1 : length;
    bytes.data = std::unique_ptr<char[], ReleaseStatement>(static_cast<char*>(AllocateBulkMemory(room)),
                                                           ReleaseStatement{room});
    if (!bytes.data)
        throw std::bad_alloc();
    bytes.size = length;
    if (length != 0)
        stream.ReadData(bytes.data.get(), length);
    stream.Close();
    return bytes;
}

void CreateDataFile(const CPFileSpec& dataFile)
{
    CPFileStream stream(dataFile);
    if (!stream.Exists())
        stream.Create(ORVInternetDataFormat::kFileCreator, ORVInternetDataFormat::kFileType, false, false);
}

// What a load may change and puts back when it fails: the data file's
// length, the balance, the last import date and the card lines queued to go.
class LoadSnapshot {
public:
    LoadSnapshot(ORVCompteTel& module, const CPFileSpec& dataFile) : mModule(module), mDataFile(dataFile)
    {
        ORVViewSettingsOf(module.GetCompteDocument()).Get(&mPrefs);
        CPArray_T<int>& queued = module.GetIdsToDrop();
        for (unsigned int index = 1; index <= queued.GetNumItems(); ++index) {
            int id = 0;
            queued.GetArrayItem(index, &id);
            mQueued.push_back(id);
        }
        CPFileStream data(dataFile);
        data.Open(kCPReadAccess);
        mLength = data.GetLength();
        data.Close();
    }

    // Throws nothing: it runs while an error is being reported.
    void PutBack() noexcept
    {
        try {
            CPFileStream data(mDataFile);
            data.Open(kCPReadWriteAccess);
            if (data.GetLength() > mLength)
                data.SetLength(mLength);
            data.Close();
        } catch (...) {
            // The read-back that follows keeps whatever the file holds.
        }
        try {
            ORVViewSettings& settings = ORVViewSettingsOf(mModule.GetCompteDocument());
            ORVCompteInternetPrefs now;
            settings.Get(&now);
            if (now.solde != mPrefs.solde || now.date != mPrefs.date)
                mModule.SetSolde(mPrefs.date, mPrefs.solde);
            settings.Get(&now);
            now.importDate = mPrefs.importDate;
            settings.Set(now);
        } catch (...) {
        }
        CPArray_T<int>& queued = mModule.GetIdsToDrop();
        queued.Clear();
        for (int id : mQueued)
            queued.AddItem(id);
    }

private:
    ORVCompteTel& mModule;
    CPFileSpec mDataFile;
    ORVCompteInternetPrefs mPrefs;
    std::vector<int> mQueued;
    unsigned int mLength = 0;
};

// The module of the load under way, for the layout loaders.
class ModuleScope {
public:
    ModuleScope(ORVCompteTel*& slot, ORVCompteTel& module) : mSlot(slot), mPrevious(slot) { slot = &module; }
    ~ModuleScope() { mSlot = mPrevious; }
    ModuleScope(const ModuleScope&) = delete;
    ModuleScope& operator=(const ModuleScope&) = delete;

private:
    ORVCompteTel*& mSlot;
    ORVCompteTel* mPrevious;
};

// The archive's extract goes on every exit.
class Extract {
public:
    Extract() = default;
    ~Extract()
    {
        if (mFile)
            CPDeleteFile(*mFile);
    }
    Extract(const Extract&) = delete;
    Extract& operator=(const Extract&) = delete;
    void Set(const CPFileSpec& file) { mFile = file; }

private:
    std::optional<CPFileSpec> mFile;
};

}  // namespace

ORVBanqueLoader::ORVBanqueLoader(const ORVDetectorChain& chain) : mChain(chain) {}

ORVCompteTel& ORVBanqueLoader::Module() const
{
    if (!mModule)
        throw CPException(static_cast<short>(kLoaderGenericError));
    return *mModule;
}

bool ORVBanqueLoader::LoadBanqueFile(ORVCompteTel& module, const CPFileSpec& dataFile, const CPFileSpec& file,
                                     bool american, bool, bool askSolde)
{
    const ModuleScope scope(mModule, module);
    // The statement's dates repeat: each is worked out once for the load.
    const ORVBankDateMemory dates;
    ORVCompteInternetPrefs prefs;
    ORVViewSettingsOf(module.GetCompteDocument()).Get(&prefs);
    CPFileSpec source = file;
    Extract extract;
    std::optional<LoadSnapshot> snapshot;
    bool loaded = false;
    bool failed = false;
    mClosingWords.clear();
    try {
        if (IsZipName(file)) {
            CPFileSpec extracted;
            // An archive that does not unpack goes through the chain as it is.
            if (CPUnzipFile(file, &extracted)) {
                extract.Set(extracted);
                source = extracted;
            }
        }
        StatementBytes read = ReadStatement(source);
        const std::string_view bytes = read.View();
        if (bytes.empty())
            throw EmptyStatement{source.GetPath().filename().string()};
        CreateDataFile(dataFile);
        module.SaveDataBeforeLoad(dataFile);
        snapshot.emplace(module, dataFile);

        bool recognised = false;
        CPFileStream data(dataFile);
        data.Open(kCPReadWriteAccess);
        {
            CPPtrStream statement(read.data.get(), read.size);
            ORVStatementViews views(statement);
            views.bytes = bytes;
            // A file that bears a layout's signature is that layout's first.
            const ORVDetectorRow* asked = nullptr;
            for (const ORVSignatureRow& signature : mChain.signatures) {
                if (!signature.bears || !signature.bears(bytes))
                    continue;
                asked = &signature.row;
                break;
            }
            const auto tryRow = [&](const ORVDetectorRow& row) {
                if (!row.detect || !row.load || !Recognises(row, source, views))
                    return false;
                row.load(*this, data, views, row.mayAsk && askSolde);
                recognised = loaded = true;
                return true;
            };
            // A reader that runs into the end of the file has found it cut
            // before its statement ends: the bare code of the stream's end
            // would tell the user nothing.
            try {
                if (!asked || !tryRow(*asked)) {
                    for (const ORVDetectorRow& row : mChain.rows) {
                        if (asked && row.detect == asked->detect)
                            continue;
                        if (tryRow(row))
                            break;
                    }
                }
                if (!recognised && mChain.fallback) {
                    statement.SetMarker(0, kCPFromStart);
                    recognised = mChain.fallback(*this, data, views, american, askSolde);
                }
            } catch (const CPException& error) {
                if (error.GetError() != kCPStreamEndError)
                    throw;
                throw ORVCutStatementError("ligne " + std::to_string(ORVLastLineNumber(bytes)));
            } catch (short code) {
                if (code != kCPStreamEndError)
                    throw;
                throw ORVCutStatementError("ligne " + std::to_string(ORVLastLineNumber(bytes)));
            }
        }
        // Neither a layout nor the QIF read by default found anything in
        // it (a sheet exported in UTF-16, say): one alert says so.
        if (!recognised) {
            data.Close();
            unsigned char text[256];
            const std::string message = CPPascalBytes(CPStrGet(kLoaderErrors, kLoaderCannotImport, text)) + " (" +
                                        file.GetPath().filename().string() + " : aucun format de relev\x8E connu)";
            throw CPException(1, CPSetPascalBytes(text, message));
        }
        // The statement's bytes go back to the system before the lines are
        // taken and shown, which they do while the disk takes their records;
        // the close waits for the disk, and its failure puts everything back.
        read = StatementBytes();
        data.StartWriteBack();
        module.ReadLoadedData(dataFile);
        module.LoadData();
        data.Close();
        // Only a file that was read goes: one nobody recognised may be
        // something else entirely.
        if (prefs.deleteImportFile && recognised)
            CPDeleteFile(source);
    } catch (const EmptyStatement& empty) {
        unsigned char text[256];
        CPAlertDialog(ORVEmptyFileMessage(empty.name, text));
        failed = true;
    } catch (...) {
        CPReportCurrentException(kLoaderMessages, kLoaderImportFailed);
        if (snapshot)
            snapshot->PutBack();
        loaded = false;
        failed = true;
    }
    // A file put back is read again as it stands.
    if (failed) {
        module.ReadData(dataFile);
        module.LoadData();
    }
    // The loader's last words, once its lines are shown.
    if (!failed && !mClosingWords.empty()) {
        unsigned char text[256];
        CPMessageDialog(CPSetPascalBytes(text, std::string_view(mClosingWords).substr(0, 255)));
    }
    mClosingWords.clear();
    return loaded;
}

bool ORVBanqueLoader::LoadInternetData(ORVCompteTel& module, const CPFileSpec& dataFile,
                                       const std::vector<CPComptaReleveItem>& lines)
{
    std::optional<LoadSnapshot> snapshot;
    bool loaded = false;
    try {
        CreateDataFile(dataFile);
        module.SaveDataBeforeLoad(dataFile);
        snapshot.emplace(module, dataFile);
        CPFileStream data(dataFile);
        data.Open(kCPReadWriteAccess);
        LoadInternetData(module, data, lines);
        // The lines are taken and shown while the disk takes their records;
        // the close waits for the disk, and its failure puts everything back.
        data.StartWriteBack();
        module.ReadLoadedData(dataFile);
        module.LoadData();
        data.Close();
        loaded = true;
    } catch (...) {
        CPReportCurrentException(kLoaderErrors, kLoaderGenericError);
        if (snapshot)
            snapshot->PutBack();
    }
    if (!loaded) {
        module.ReadData(dataFile);
        module.LoadData();
    }
    return loaded;
}

void ORVBanqueLoader::LoadInternetData(ORVCompteTel& module, CPStream& data,
                                       const std::vector<CPComptaReleveItem>& lines)
{
    const ModuleScope scope(mModule, module);
    ORVStatementEntries entries(module, data);
    const auto text = [](const unsigned char* pascal, std::size_t max) {
        return std::string_view(reinterpret_cast<const char*>(pascal + 1), std::min<std::size_t>(pascal[0], max));
    };
    // Room for the records and lines at once: a record is its texts and
    // less than 48 bytes of tag, date, amount and separators. The texts'
    // room is guessed from the first lines, a little over their rate (the
    // lines are large, and a pass over all of them costs as much as a good
    // part of the load); lines that run longer grow the room as they go.
    constexpr std::size_t kSampled = 256;
    const std::size_t sampled = std::min(lines.size(), kSampled);
    std::size_t sampleBytes = 0;
    for (std::size_t n = 0; n < sampled; ++n)
        sampleBytes += 2u + std::min<std::size_t>(lines[n].libelle[0], 255) +
                       std::min<std::size_t>(lines[n].noPiece[0], kLoaderScriptPiece);
    const std::size_t textBytes =
        sampled == lines.size() ? sampleBytes
                                : static_cast<std::size_t>(double(sampleBytes) / double(sampled) * 1.125 *
                                                           double(lines.size()));
    entries.Reserve(textBytes + 48 * lines.size(), lines.size(), textBytes);
    for (const CPComptaReleveItem& line : lines) {
        switch (line.type) {
            case CPComptaReleveItem::kSolde: entries.AddSolde(line.date, line.montant); break;
            case CPComptaReleveItem::kOperation:
                entries.AddEntry(line.date, line.montant, text(line.libelle, 255),
                                 text(line.noPiece, kLoaderScriptPiece));
                break;
            case CPComptaReleveItem::kCarte:
                entries.BeforeCards();
                entries.AddCardLine(line.date, line.montant, text(line.libelle, 255));
                break;
            default: break;
        }
    }
    entries.Finish();
}

ORVBanqueLoader& ORVGetBanqueLoader()
{
    static ORVBanqueLoader loader;
    return loader;
}
