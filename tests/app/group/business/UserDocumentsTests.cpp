// The group's business document folders and files in a temporary folder:
// the lookup of a document by its number, its renaming and deletion, the
// folders kept while the group is open, and the opening of a document,
// made first from a model when asked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/group/business/ORVUserDocuments.h"
#include "app/records/ORVFactureObject.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/drawing/CPPdfService.h"
#include "framework/drawing/CPPrint.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/FileSystem.h"
#include "system/SystemFeedback.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/FeedbackTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing document shows up as a
// failed comparison.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text)
{
    // The parent folders are made when missing, so tests can write straight into a package's inner
    // folder. The stream is a temporary and closes at the end of its statement, so the file is
    // complete on return.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A PDF service that writes, on a successful close, a small file naming
// its page count, and reads that count back from the file.
class PageCountingPdfService : public CPPdfService {
public:
    class Output : public CPPdfOutput {
    public:
        // Keeps a reference to the service and not a copy of its flag, so the flag counts as it
        // stands when Close is called.
        Output(PageCountingPdfService& service, CPFileSpec file) : mService(service), mFile(std::move(file)) {}
        CPGraphicEnv& GetGraphicEnv() override { return mEnv; }
        void BeginPage() override { ++mPages; }
        void EndPage() override {}
        bool Close() override
        {
            // A failed close writes nothing at all, which lets a test look for leftovers and for
            // the former document.
            if (!mService.closeSucceeds)
                return false;
            std::ofstream(mFile.GetPath(), std::ios::binary) << "%PDF pages=" << mPages;
            return true;
        }

    private:
        PageCountingPdfService& mService;
        CPFileSpec mFile;
        CPRecordingGraphicEnv mEnv;
        int mPages = 0;
    };

    std::unique_ptr<CPPdfOutput> CreatePdf(const CPFileSpec& file, const CPPdfBox&, Rect) override
    {
        return std::make_unique<Output>(*this, file);
    }
    // Accepts only a file that starts with the mark written by Close: "%PDF pages=2" gives 2,
    // while any other content, or no file, gives 0. A count above 0 therefore also proves that
    // this service made the file.
    short GetPageCount(const CPFileSpec& file) override
    {
        const std::string text = Read(file.GetPath());
        const std::string mark = "%PDF pages=";
        return text.rfind(mark, 0) == 0 ? static_cast<short>(std::stoi(text.substr(mark.size()))) : 0;
    }
    bool GetPageBox(const CPFileSpec&, short, CPPdfBox*) override { return false; }

    bool closeSucceeds = true;
};

class UserDocuments : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        // Held by pointer so that TearDown can end the recording at a chosen point, not only when
        // the fixture is destroyed.
        mDialogs = std::make_unique<CPRecordingDialogs::Scope>(dialogs);
        mPreviousPdf = CPSetPdfService(&pdf);
        // Nothing reaches the real desktop: the paths are noted in order and each opening is
        // reported as done. The function captures the fixture, so TearDown must remove it.
        SetDesktopOpenerForTesting([this](const fs::path& item) {
            opened.push_back(item);
            return true;
        });
        group = std::make_unique<MemoryGroup>(storage);
        // The group's file decides where its documents lie: beside it, in "Documents".
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        documents = root / "Documents";
        // Asking for the invoices' folder also creates it, and tests write into it directly
        // afterwards.
        ASSERT_TRUE(ORVUserDocuments(*group).GetFacturesFolder(&factures));
    }
    void TearDown() override
    {
        group.reset();
        SetDesktopOpenerForTesting(nullptr);
        CPSetPdfService(mPreviousPdf);
        mDialogs.reset();
        TemporaryFolderTest::TearDown();
    }
    fs::path Factures() const { return factures.GetPath(); }
    // The name of the document found in the invoices' folder, "" for none.
    std::string Found(const std::string& number)
    {
        CPFileSpec file;
        // The number is turned into a Pascal string, and the folder is always the one fetched in
        // SetUp.
        if (!ORVUserDocuments(*group).FindDocument(factures, PStr(number).bytes, &file))
            return "";
        return file.GetPath().filename().string();
    }
    // The folder's visible names, sorted.
    static std::vector<std::string> Names(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before tests compare
        // them.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The one model of invoices the group offers.
    void AddInvoiceModel(const std::string& name, const std::string& content)
    {
        CPFileSpec models;
        // The last argument has the models' folder made if it is missing. With only one model
        // there, no choice has to be put to the user.
        ASSERT_TRUE(group->GetModelsFolder(kModelsFactures, &models, true));
        WriteText(models.GetPath() / name, content);
    }

    CPRecordingDialogs dialogs;
    PageCountingPdfService pdf;
    // Declared before the group that is built on it, and so destroyed after it.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    fs::path documents;
    CPFileSpec factures;
    std::vector<fs::path> opened;

private:
    std::unique_ptr<CPRecordingDialogs::Scope> mDialogs;
    CPPdfService* mPreviousPdf = nullptr;
};

TEST_F(UserDocuments, TheFiveFoldersLieInDocumentsAndARemovedOneIsMadeAgain)
{
    ORVUserDocuments folders(*group);
    CPFileSpec devis, bl, relances, nouveaux;
    ASSERT_TRUE(folders.GetDevisFolder(&devis));
    ASSERT_TRUE(folders.GetBLFolder(&bl));
    ASSERT_TRUE(folders.GetRelancesFolder(&relances));
    ASSERT_TRUE(folders.GetANouveauxFolder(&nouveaux));
    EXPECT_EQ(documents / "Devis", devis.GetPath());
    EXPECT_EQ(documents / "Bons de livraison", bl.GetPath());
    EXPECT_EQ(documents / "Factures", Factures());
    EXPECT_EQ(documents / "Relances", relances.GetPath());
    EXPECT_EQ(documents / "A Nouveaux", nouveaux.GetPath());

    // The same object is asked again after the removal, so a path remembered from before must not
    // be handed out without checking that the folder is still there.
    fs::remove_all(Factures());
    CPFileSpec again;
    ASSERT_TRUE(folders.GetFacturesFolder(&again));
    EXPECT_TRUE(fs::is_directory(again.GetPath()));

    // A group of no file has no documents folder.
    MemoryGroup unsaved(storage);
    // It shares the other group's storage; the missing group file is the only thing that makes the
    // call fail.
    EXPECT_FALSE(ORVUserDocuments(unsaved).GetFacturesFolder(&again));
}

TEST_F(UserDocuments, TheOpeningEntriesFileOfADateIsNamedAfterItWhetherOrNotItExists)
{
    CPFileSpec file;
    const CPDate date = CPGetDate(31, 12, 2023);
    // Success here does not mean that the file exists: the caller gets the path to write to. The
    // date goes into the name as year, month, day.
    ASSERT_TRUE(ORVUserDocuments(*group).GetANouveauxFile(date, &file));
    EXPECT_EQ(documents / "A Nouveaux" / "AN 2023-12-31.txt", file.GetPath());
    WriteText(file.GetPath(), "x");
    ASSERT_TRUE(ORVUserDocuments(*group).GetANouveauxFile(date, &file));
    EXPECT_EQ("AN 2023-12-31.txt", file.GetPath().filename().string());
}

TEST_F(UserDocuments, ADocumentIsFoundByItsNumberAloneWithAnExtensionOrAsAPrefix)
{
    // What each entry becomes on disk: a plain file, a file made invisible, an ordinary folder, or
    // a folder marked as a package. A package counts as a document, an ordinary folder does not.
    enum Item { kFile, kHidden, kFolder, kPackage };
    struct Case {
        std::vector<std::pair<std::string, Item>> items;
        std::string number;
        std::string found;
    };
    // Each case gives the folder's content, the number looked for and the name expected, "" for
    // none. In the first, the .pdf wins although the .odt is listed before it. A slash in a number
    // is a colon on disk, so "2024/001" finds "2024:001.pdf". An empty number must not match as a
    // prefix of everything, and dots or a path lead nowhere.
    const Case cases[] = {
        {{{"F0012.odt", kFile}, {"F0012.pdf", kFile}}, "F0012", "F0012.pdf"},  // a known extension first
        {{{"F0012.odt", kFile}}, "F0012", "F0012.odt"},                        // any extension
        {{{"F00123.pdf", kFile}}, "F0012", "F00123.pdf"},                      // by prefix
        {{{"f0012 signée.PDF", kFile}}, "F0012", "f0012 signée.PDF"},           // case ignored
        {{{"F0012.pdf", kHidden}}, "F0012", ""},
        {{{"F0012", kFolder}}, "F0012", ""},
        {{{"F0012", kPackage}}, "F0012", "F0012"},
        {{{"2024:001.pdf", kFile}}, "2024/001", "2024:001.pdf"},
        {{{"F0012.pdf", kFile}}, "", ""},
        {{{"F0012.pdf", kFile}}, "..", ""},
        {{{"F0012.pdf", kFile}}, ".", ""},
        {{{"F0012.pdf", kFile}}, "../F0012", ""},
    };
    for (const Case& test : cases) {
        // The folder is emptied for each case, so an item left from the one before cannot be found
        // by mistake.
        fs::remove_all(Factures());
        fs::create_directories(Factures());
        for (const auto& [name, kind] : test.items) {
            const fs::path path = Factures() / name;
            if (kind == kFolder || kind == kPackage) {
                fs::create_directories(path);
                // Gives the folder some content, so that a folder and a package differ only by the
                // package mark.
                WriteText(path / "index.xml", "<x/>");
                if (kind == kPackage) {
                    ASSERT_TRUE(CPMakePackage(CPFileSpec(path), true));
                }
            } else {
                WriteText(path, "document");
                if (kind == kHidden) {
                    ASSERT_TRUE(CPSetFileVisible(CPFileSpec(path), false));
                }
            }
        }
        EXPECT_EQ(test.found, Found(test.number)) << test.number << " among " << test.items.front().first;
    }
    // A NUL in the number names nothing.
    const unsigned char withNul[] = {3, 'F', 0, '1'};
    // The first byte is the length, 3, so the NUL counts as a character of the number and does not
    // end it after "F".
    EXPECT_FALSE(ORVUserDocuments(*group).FindDocument(factures, withNul, nullptr));
}

TEST_F(UserDocuments, ANumberThatClimbsOutOfTheFolderTouchesNothingOutside)
{
    // Lies exactly where "../F0012" leads from the invoices' folder, so a lookup that followed the
    // path would find a real file.
    WriteText(documents / "F0012.pdf", "outside");
    WriteText(Factures() / "F0099.pdf", "inside");
    ORVUserDocuments files(*group);
    EXPECT_EQ("", Found("../F0012"));
    EXPECT_FALSE(files.DeleteDocument(factures, PStr("../F0012").bytes));
    // Here the old number is good and the new one climbs; the target of a renaming is checked as
    // well as its source.
    EXPECT_FALSE(files.RenameDocument(factures, PStr("F0099").bytes, PStr("../F0012").bytes, nullptr));
    EXPECT_FALSE(files.RenameDocument(factures, PStr("F0099").bytes, PStr("..").bytes, nullptr));
    EXPECT_EQ("outside", Read(documents / "F0012.pdf"));
    EXPECT_EQ((std::vector<std::string>{"F0099.pdf"}), Names(Factures()));
    // Only the file outside and the invoices' folder are there, so nothing was moved up or created
    // beside them.
    EXPECT_EQ((std::vector<std::string>{"F0012.pdf", "Factures"}), Names(documents));
    // Nor can an invoice be made or opened under it.
    Facture facture;
    // The make flag is set, so the refusal comes from the number and not from a document that
    // merely does not exist.
    EXPECT_FALSE(files.OpenFacture(PStr("../F0012").bytes, false, true, nullptr, &facture));
    EXPECT_TRUE(opened.empty());
}

TEST_F(UserDocuments, ARenamedDocumentKeepsItsExtensionUnlessTheNewNumberIsTaken)
{
    WriteText(Factures() / "F0012.pdf", "douze");
    ORVUserDocuments files(*group);
    CPFileSpec renamed;
    // Only the number changes: "F0012.pdf" becomes "F0013.pdf" and the content goes with it.
    ASSERT_TRUE(files.RenameDocument(factures, PStr("F0012").bytes, PStr("F0013").bytes, &renamed));
    EXPECT_EQ(Factures() / "F0013.pdf", renamed.GetPath());
    EXPECT_EQ("douze", Read(Factures() / "F0013.pdf"));

    WriteText(Factures() / "F0014.doc", "quatorze");
    // "F0013.pdf" would not clash with "F0014.doc" as a file name, but the number F0014 already
    // has a document, and that is enough to refuse.
    EXPECT_FALSE(files.RenameDocument(factures, PStr("F0013").bytes, PStr("F0014").bytes, &renamed));
    EXPECT_EQ((std::vector<std::string>{"F0013.pdf", "F0014.doc"}), Names(Factures()));
    // No document bears the first number, so there is nothing to rename.
    EXPECT_FALSE(files.RenameDocument(factures, PStr("F0020").bytes, PStr("F0021").bytes, &renamed));
}

TEST_F(UserDocuments, DeletingAPackageRemovesItWhole)
{
    const fs::path package = Factures() / "F0012.pages";
    // A file two levels down, so that removing only the top of the package would not be enough.
    WriteText(package / "Data" / "page.xml", "<p/>");
    ASSERT_TRUE(CPMakePackage(CPFileSpec(package), true));
    ORVUserDocuments files(*group);
    EXPECT_TRUE(files.HasFacture(PStr("F0012").bytes, nullptr));
    EXPECT_TRUE(files.DeleteDocument(factures, PStr("F0012").bytes));
    EXPECT_FALSE(fs::exists(package));
    EXPECT_FALSE(files.HasFacture(PStr("F0012").bytes, nullptr));
    // A second deletion finds nothing and says so, where a silent success would hide a wrong
    // number.
    EXPECT_FALSE(files.DeleteDocument(factures, PStr("F0012").bytes));
}

TEST_F(UserDocuments, OptionOnAnExistingInvoiceAsksAndDecliningOpensTheExistingFile)
{
    WriteText(Factures() / "F0012.pdf", "ancienne");
    // Option stays held for as long as this object lives, that is to the end of the test.
    KeysHeld option(kModifierOption);
    dialogs.answers.push_back(false);
    Facture facture;
    // Declining is not a failure: the call goes on with the document already there and reports
    // that it was opened.
    EXPECT_TRUE(ORVUserDocuments(*group).OpenFacture(PStr("F0012").bytes, false, true, nullptr, &facture));
    ASSERT_EQ(1u, dialogs.shown.size());
    // Compared as raw bytes with the application's own string, so no change of encoding comes in
    // between.
    EXPECT_EQ(Bytes(CPString(606, 33)), dialogs.shown[0].message);
    EXPECT_EQ((std::vector<fs::path>{Factures() / "F0012.pdf"}), opened);
}

TEST_F(UserDocuments, AFileTheDesktopCannotOpenIsToldWithItsPath)
{
    WriteText(Factures() / "F0012.pdf", "document");
    // Replaces the recording opener of SetUp by one that always fails; TearDown removes whichever
    // is installed.
    SetDesktopOpenerForTesting([](const fs::path&) { return false; });
    ORVUserDocuments files(*group);
    EXPECT_FALSE(files.OpenFacture(PStr("F0012").bytes, false, false, nullptr, nullptr));
    // The explanation is kept in the object that made the attempt, which is why the test holds on
    // to one instance for both calls.
    EXPECT_EQ(files.GetFailure(), "Facture F0012 : le bureau n'a pas pu ouvrir son fichier « " +
                                      (Factures() / "F0012.pdf").string() + " ».");
}

TEST_F(UserDocuments, ATextModelWithAPrintFormatMakesThePdfOfTheInvoiceThroughTheDocumentMaker)
{
    Facture facture;
    CPPrintFormat format;
    ORVUserDocuments files(*group);
    // No model to choose from.
    EXPECT_FALSE(files.OpenFacture(PStr("F0012").bytes, false, true, &format, &facture));
    EXPECT_TRUE(opened.empty());

    // NEWPAGE parts the two texts, so the finished document has two pages, the number read back
    // below.
    AddInvoiceModel("Facture.txt", "TEXT\tTEXT=Facture,HPOS=10,VPOS=20\nNEWPAGE\nTEXT\tTEXT=Suite,HPOS=10,VPOS=20\n");
    // Without the make flag nothing is made.
    EXPECT_FALSE(files.OpenFacture(PStr("F0012").bytes, false, false, &format, &facture));
    ASSERT_TRUE(files.OpenFacture(PStr("F0012").bytes, true, true, &format, &facture));
    EXPECT_EQ((std::vector<std::string>{"F0012.pdf"}), Names(Factures())) << "no temporary file left";
    EXPECT_EQ(2, pdf.GetPageCount(CPFileSpec(Factures() / "F0012.pdf")));
    // A single entry: the two refused calls before opened nothing.
    EXPECT_EQ((std::vector<fs::path>{Factures() / "F0012.pdf"}), opened);
    EXPECT_TRUE(dialogs.shown.empty()) << "a lone model is taken without asking";
}

TEST_F(UserDocuments, AFailedMakingLeavesTheFormerDocumentInPlace)
{
    AddInvoiceModel("Facture.txt", "TEXT\tTEXT=Nouvelle,HPOS=10,VPOS=20\n");
    WriteText(Factures() / "F0012.pdf", "ancienne");
    // Held through both attempts, so each one asks whether to make the existing invoice again and
    // needs an answer of its own.
    KeysHeld option(kModifierOption);
    Facture facture;
    CPPrintFormat format;
    ORVUserDocuments files(*group);

    // The failure comes at the last step, after the pages are drawn. The former file must still be
    // whole at that point, so it may be replaced only once the new one has been closed.
    pdf.closeSucceeds = false;
    dialogs.answers.push_back(true);
    EXPECT_FALSE(files.OpenFacture(PStr("F0012").bytes, false, true, &format, &facture));
    EXPECT_EQ("ancienne", Read(Factures() / "F0012.pdf"));
    // Neither the unfinished document nor a temporary file may stay beside the old one.
    EXPECT_EQ((std::vector<std::string>{"F0012.pdf"}), Names(Factures()));
    EXPECT_TRUE(opened.empty());

    // Made this time: the new document replaces the former one.
    pdf.closeSucceeds = true;
    dialogs.answers.push_back(true);
    ASSERT_TRUE(files.OpenFacture(PStr("F0012").bytes, false, true, &format, &facture));
    // The former content, "ancienne", would count as 0 pages, so a count of 1 shows that the file
    // really was replaced.
    EXPECT_EQ(1, pdf.GetPageCount(CPFileSpec(Factures() / "F0012.pdf")));
    EXPECT_EQ((std::vector<std::string>{"F0012.pdf"}), Names(Factures()));
}

TEST_F(UserDocuments, AnOfficeModelIsCopiedUnderTheNumberWithItsExtension)
{
    AddInvoiceModel("Facture.xml", "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Word.Document\"?>\n<w:wordDocument><w:t>Facture</w:t></w:wordDocument>\n");
    Facture facture;
    // No print format is passed: this model is copied and not drawn, unlike the text model.
    ASSERT_TRUE(ORVUserDocuments(*group).OpenFacture(PStr("2024/007").bytes, false, true, nullptr, &facture));
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(Factures(), opened[0].parent_path());
    // Tests only how the name starts, with the slash turned into a colon; anything after ".xml" is
    // left open.
    EXPECT_EQ(0u, opened[0].filename().string().rfind("2024:007.xml", 0)) << opened[0];
    // The opened file is the only one in the folder, so the copy left nothing else behind.
    EXPECT_EQ((std::vector<std::string>{opened[0].filename().string()}), Names(Factures()));
}

}  // namespace
