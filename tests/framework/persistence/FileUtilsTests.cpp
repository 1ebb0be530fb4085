/*
 * Checks the CPFileUtils functions on names, files, folders, packages and zip archives. The tests
 * on names use invented paths and need nothing on disk; the others work in a temporary folder and
 * compare the result with Read and Names, so that a refused operation is also seen to leave things
 * as they were. Functions that find or make an item return a bool and hand the item back through a
 * pointer. Steps inside one test build on the files left by the steps before them, so their order
 * matters.
 */
#include "framework/persistence/CPFileUtils.h"

#include "framework/core/CPStringUtils.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace fs = std::filesystem;

namespace {

CPFileSpec Spec(const fs::path& path)
{
    return CPFileSpec(path);
}

}  // namespace

using FileUtilsTest = TemporaryFolderTest;

TEST(FileUtilsNames, NamesWithAndWithoutExtension)
{
    // Only the last extension is removed. A name that starts with its only dot is all extension,
    // so ".dropbox" leaves an empty name, and a trailing slash does not count as part of the name.
    const struct {
        const char* path;
        const char* withExtension;
        const char* without;
    } cases[] = {
        {"/docs/report.final.pdf", "report.final.pdf", "report.final"},
        {"/home/user/.dropbox", ".dropbox", ""},
        {"/home/user/Dropbox/", "Dropbox", "Dropbox"},
        {"/docs/Σημειώσεις.txt", "Σημειώσεις.txt", "Σημειώσεις"},
    };
    for (const auto& c : cases) {
        std::string name;
        EXPECT_TRUE(CPGetFileName(Spec(c.path), &name, true));
        EXPECT_EQ(name, c.withExtension);
        CPGetFileName(Spec(c.path), &name, false);
        EXPECT_EQ(name, c.without);
    }
    // The Mac Roman form shows what it cannot write as "?".
    unsigned char text[256];
    CPGetFileName(Spec("/a/relevé λ.txt"), text, true);
    // In Mac Roman é is the single byte 8E, while λ has no code there and becomes "?".
    EXPECT_EQ(Bytes(text), "relev\x8E ?.txt");
}

TEST(FileUtilsNames, ExtensionsIgnoreCaseAndDiacritics)
{
    // The dot is required and the match is whole: "qif" and "aqif" have no extension, and "qiff"
    // is a different one. ".qif" does match although nothing stands before its dot, and é compares
    // equal to e.
    const struct {
        const char* path;
        const char* extension;
        bool is;
    } cases[] = {
        {"/r/releve.QIF", "qif", true}, {"/r/qif", "qif", false},       {"/r/.qif", "qif", true},
        {"/r/a.qiff", "qif", false},    {"/r/résumé.TXT", "txt", true}, {"/r/b.CSV", "csv", true},
        {"/r/page.htmé", "htme", true}, {"/r/aqif", "qif", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPFileExtensionIs(Spec(c.path), c.extension), c.is) << c.path;
    EXPECT_TRUE(CPFileExtensionIs(Spec("/r/releve.QIF"), PStr("qif")));
    // The last argument asks for an exact match of case. The ending is given here with its dot,
    // where CPFileExtensionIs takes the extension without it.
    EXPECT_TRUE(CPFileNameEndsWith(Spec("/r/Export.XMD"), ".xmd", false));
    EXPECT_FALSE(CPFileNameEndsWith(Spec("/r/Export.XMD"), ".xmd", true));
}

TEST(FileUtilsNames, ReferencesFromPathsAreNormalised)
{
    CPFileSpec spec;
    // Doubled slashes, "." steps and the slash at the end disappear; an empty path is refused
    // instead of giving an empty reference.
    ASSERT_TRUE(CPFullPathToFileSpec("/a//b/./c/", &spec));
    EXPECT_EQ(spec.GetUtf8Path(), "/a/b/c");
    EXPECT_FALSE(CPFullPathToFileSpec("", &spec));
    EXPECT_TRUE(CPFullPathToFileSpec(PStr("/x/y"), &spec));
    EXPECT_EQ(spec.GetUtf8Path(), "/x/y");
    // Equality ignores such differences in spelling but not case: "b" and "B" are two files.
    EXPECT_TRUE(CPEqualFileSpec(Spec("/a/b/"), Spec("/a//b")));
    EXPECT_FALSE(CPEqualFileSpec(Spec("/a/b"), Spec("/a/B")));

    CPFileSpec renamed = Spec("/a/b/old.txt");
    ASSERT_TRUE(CPSetFileName(&renamed, "Νέο.txt"));
    EXPECT_EQ(renamed.GetUtf8Path(), "/a/b/Νέο.txt");
    // The addition goes after the whole name, extension included, whereas CPSetFileName replaces
    // the last component and leaves the folder alone.
    CPFileNameConcat(&renamed, ".bak");
    EXPECT_EQ(renamed.GetUtf8Path(), "/a/b/Νέο.txt.bak");
    EXPECT_FALSE(CPSetFileName(&renamed, ""));
}

// A name read from a file stands for an item of a folder only when joined
// to it, it stays there: a name alone, or with `path` a relative path down
// the folder's items; nothing that climbs, starts from the root, holds a
// zero byte or (alone) a separator.
TEST(FileUtilsNames, ANameStaysInItsFolderOrIsRefused)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of a literal, so a zero byte inside a name reaches the
    // function instead of ending the text. One literal is split after \xA8 because the following
    // "ce" would be read as more hexadecimal digits. Two dots inside a name, as in "2025..01", do
    // not climb and are accepted.
    const struct {
        std::string_view name;
        bool alone;  // as one name
        bool path;   // as a relative path
    } cases[] = {
        {"facture.pdf"sv, true, true},
        {"Pi\xC3\xA8"
         "ces/facture.pdf"sv,
         false, true},
        {"2025..01 relev\xC3\xA9.pdf"sv, true, true},
        {".cache"sv, true, true},
        {""sv, false, false},
        {"."sv, false, false},
        {".."sv, false, false},
        {"../secret.txt"sv, false, false},
        {"C/../../secret.txt"sv, false, false},
        {"C/./f.pdf"sv, false, false},
        {"C//f.pdf"sv, false, false},
        {"C/"sv, false, false},
        {"/etc/passwd"sv, false, false},
        {"/"sv, false, false},
        {"factu\0re.pdf"sv, false, false},
        {"C/f\0.pdf"sv, false, false},
    };
    for (const auto& c : cases) {
        // The stricter form treats the name as one item, so "Pièces/facture.pdf" is refused here
        // and accepted by the next line.
        EXPECT_EQ(CPNameStaysInFolder(c.name), c.alone) << c.name;
        EXPECT_EQ(CPNameStaysInFolder(c.name, true), c.path) << c.name;
    }
}

TEST_F(FileUtilsTest, FilesAndFoldersAreToldApart)
{
    fs::create_directory(root / "Modèles");
    Write(root / "notes.txt", "x");
    CPFileSpec out;
    EXPECT_FALSE(CPGetSubFile(Spec(root), "Modèles", &out));
    EXPECT_TRUE(CPGetSubDirectory(Spec(root), "Modèles", &out));
    EXPECT_TRUE(CPGetSubFile(Spec(root), PStr("notes.txt"), &out));
    // The item exists but is a file, so the answer is no. The reference still names notes.txt
    // afterwards, which the following lines use.
    EXPECT_FALSE(CPGetSubDirectory(Spec(root), "notes.txt", &out));
    EXPECT_EQ(out.GetPath(), root / "notes.txt");
    // The same object is source and result, so the function has to cope with overwriting its own
    // input.
    EXPECT_TRUE(CPGetDirectory(out, &out));
    EXPECT_TRUE(CPEqualFileSpec(out, Spec(root)));
}

TEST_F(FileUtilsTest, ACopyOntoAnExistingNameFailsAndChangesNothing)
{
    Write(root / "a.txt", "A");
    Write(root / "b.txt", "B");
    EXPECT_FALSE(CPCopyFile(Spec(root / "a.txt"), Spec(root), "b.txt"));
    EXPECT_EQ(Read(root / "a.txt"), "A");
    EXPECT_EQ(Read(root / "b.txt"), "B");
    EXPECT_TRUE(CPCopyFile(Spec(root / "a.txt"), Spec(root), PStr("c.txt")));
    EXPECT_EQ(Read(root / "c.txt"), "A");
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(FileUtilsTest, DeletingFilesAndFolderContents)
{
    Write(root / "f", "x");
    EXPECT_TRUE(CPDeleteFile(Spec(root / "f")));
    // Deleting a file that is already gone reports failure, not success.
    EXPECT_FALSE(CPDeleteFile(Spec(root / "f")));

    const fs::path folder = root / "dossier";
    fs::create_directories(folder / "sous" / "plus");
    for (const char* name : {"1", "2", "3"})
        Write(folder / name, name);
    Write(folder / "sous" / "plus" / "x", "x");
    // A folder is refused by the function for files and its contents stay. CPDeleteFolderContent
    // then empties it, nested folders included, but keeps the folder, which takes CPDeleteFolder
    // to remove.
    EXPECT_FALSE(CPDeleteFile(Spec(folder)));
    EXPECT_TRUE(CPDeleteFolderContent(Spec(folder)));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(CPDeleteFolder(Spec(folder)));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(FileUtilsTest, SwappingPutsTheSecondFileUnderTheFirstName)
{
    Write(root / "a", "A");
    Write(root / "b", "B");
    // This is no exchange of two contents: the second file ends up under the first name, the first
    // file's content is gone and the second name disappears.
    EXPECT_TRUE(CPSwapFiles(Spec(root / "a"), Spec(root / "b")));
    EXPECT_EQ(Names(root), std::vector<std::string>{"a"});
    EXPECT_EQ(Read(root / "a"), "B");
    // With no second file to bring in, the first must be left untouched.
    EXPECT_FALSE(CPSwapFiles(Spec(root / "a"), Spec(root / "missing")));
    EXPECT_EQ(Read(root / "a"), "B");
}

TEST_F(FileUtilsTest, PackagesAndFoldersCopyWhole)
{
    const fs::path package = root / "Modèle.pkg";
    fs::create_directories(package / "Contents");
    Write(package / "Contents" / "index.xml", "<x/>");
    Write(package / "doc.cpt", "data");
    Write(package / "doc.cpt.rsrc", "fork");
    ASSERT_TRUE(CPMakePackage(Spec(package), true));
    EXPECT_TRUE(CPIsPackage(Spec(package)));
    // A plain file cannot be made a package, only a folder.
    EXPECT_FALSE(CPMakePackage(Spec(package / "doc.cpt"), true));

    ASSERT_TRUE(CPCopyPackage(Spec(package), Spec(root), "Copie.pkg"));
    EXPECT_TRUE(CPIsPackage(Spec(root / "Copie.pkg")));
    EXPECT_EQ(Read(root / "Copie.pkg" / "Contents" / "index.xml"), "<x/>");
    // The .rsrc file beside doc.cpt is copied as well; leaving it out would separate the document
    // from its fork.
    EXPECT_EQ(Names(root / "Copie.pkg"), (std::vector<std::string>{"Contents", "doc.cpt", "doc.cpt.rsrc"}));

    // A copy into its own source would never end.
    EXPECT_FALSE(CPCopyFolder(Spec(package), Spec(package / "Contents"), "again"));
    // The refusal leaves no half-made target folder either.
    EXPECT_FALSE(fs::exists(package / "Contents" / "again"));
    EXPECT_TRUE(CPDeletePackage(Spec(root / "Copie.pkg")));
    EXPECT_FALSE(fs::exists(root / "Copie.pkg"));
}

TEST_F(FileUtilsTest, ListingCountsFilesAndFoldersInOrder)
{
    fs::create_directory(root / "b-dossier");
    Write(root / "c.txt", "");
    Write(root / "A.txt", "");
    Write(root / "A.txt.rsrc", "");
    Write(root / ".cachée", "");

    // The entry put in beforehand shows that the call replaces the list and does not append to it.
    CPFileSpecArray items{Spec("/stale")};
    ASSERT_TRUE(CPGetDirectoryItems(Spec(root), &items, false, true));
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(item.GetPath().filename().string());
    // A.txt.rsrc is not listed as a file of its own, while the hidden file is. The order is that
    // of the bytes: "." before "A" before "c".
    EXPECT_EQ(names, (std::vector<std::string>{".cachée", "A.txt", "c.txt"}));
    ASSERT_TRUE(CPGetDirectoryItems(Spec(root), &items, true, true));
    // The three files and the one folder.
    EXPECT_EQ(items.size(), 4u);

    CPFileSpec item;
    bool isFolder = false;
    long count = 0;
    // Items are numbered from 1, so count + 1 is the next to ask for. The loop ends when item 5 is
    // refused, and number 0 is refused as well.
    while (CPGetNthDirectoryItem(Spec(root), count + 1, &item, &isFolder))
        ++count;
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(CPGetNthDirectoryItem(Spec(root), 0, &item, &isFolder));
    // This numbering counts folders alone: b-dossier is number 1 although files are listed around
    // it, and there is no number 2.
    ASSERT_TRUE(CPGetNthDirectoryFolderItem(Spec(root), 1, &item));
    EXPECT_EQ(item.GetPath(), root / "b-dossier");
    EXPECT_FALSE(CPGetNthDirectoryFolderItem(Spec(root), 2, &item));
    EXPECT_FALSE(CPGetDirectoryItems(Spec(root / "missing"), &items, true, false));
    // A folder that cannot be listed empties the array, so a caller does not go on with the
    // previous folder's items.
    EXPECT_TRUE(items.empty());

    EXPECT_FALSE(CPFileIsVisible(Spec(root / ".cachée")));
    EXPECT_TRUE(CPFileIsVisible(Spec(root / "c.txt")));
    // A file that does not exist counts as visible.
    EXPECT_TRUE(CPFileIsVisible(Spec(root / "missing")));
    EXPECT_LT(CPCompareFileSpecByName(Spec(root / "A.txt"), Spec(root / "c.txt")), 0);
    EXPECT_EQ(CPCompareFileSpecByModificationDate(Spec(root / "A.txt"), Spec(root / "c.txt")), 0);
    EXPECT_NE(CPGetFileModificationDate(Spec(root / "A.txt")), 0u);
    // Zero stands for a date that could not be read, which is why the existing file's date must
    // differ from it.
    EXPECT_EQ(CPGetFileModificationDate(Spec(root / "missing")), 0u);
}

TEST_F(FileUtilsTest, UnzippingTheFirstFile)
{
    Write(root / "data.zip", StoredZip({{"releve.qif", "!Type:Bank\r\n^\r\n"}}));
    fs::create_directory(root / "dest");
    CPFileSpec out;
    ASSERT_TRUE(CPUnzipFileTo(Spec(root / "data.zip"), Spec(root / "dest"), &out));
    EXPECT_EQ(out.GetPath(), root / "dest" / "releve.qif");
    EXPECT_EQ(Read(out.GetPath()), "!Type:Bank\r\n^\r\n");
    // The folder holds just the archive and the target: no work folder stays behind after the
    // extraction.
    EXPECT_EQ(Names(root), (std::vector<std::string>{"data.zip", "dest"}));

    // Without a target the file is placed next to its archive.
    ASSERT_TRUE(CPUnzipFile(Spec(root / "data.zip"), &out));
    EXPECT_EQ(out.GetPath(), root / "releve.qif");
}

TEST_F(FileUtilsTest, UnzippingAFolderOnlyOrAClimbingEntryGivesNothing)
{
    fs::create_directory(root / "dest");
    fs::create_directory(root / "data.zip_1");  // taken: the work folder is data.zip_2
    // The first archive opens with a folder entry, and that alone makes the call fail although
    // files follow it. The entry of the second would land one level above the folder it is
    // unpacked in.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
    } cases[] = {
        {"folder.zip", {{"dossier/", ""}, {"dossier/a.txt", "a"}, {"dossier/b.txt", "b"}}},
        {"data.zip", {{"../x", "evil"}}},
    };
    for (const auto& c : cases) {
        Write(root / c.name, StoredZip(c.entries));
        CPFileSpec out;
        EXPECT_FALSE(CPUnzipFileTo(Spec(root / c.name), Spec(root / "dest"), &out)) << c.name;
    }
    EXPECT_TRUE(fs::is_empty(root / "dest"));
    // Had "../x" been followed, a file named x would appear in this listing; a forgotten
    // data.zip_2 would show here too.
    EXPECT_EQ(Names(root), (std::vector<std::string>{"data.zip", "data.zip_1", "dest", "folder.zip"}));
}

TEST_F(FileUtilsTest, ZippingAFolderAndExtractingOneEntry)
{
    fs::create_directories(root / "src" / "sub");
    Write(root / "src" / "sub" / "facture.pdf", "%PDF-1.4");
    fs::create_directory(root / "dest");
    ASSERT_TRUE(CPZipFolderTo(Spec(root / "src"), Spec(root), "src.zip"));
    // The entry is found by its bare name although it lies in "sub", and it is written under
    // another name.
    EXPECT_TRUE(CPExtractFileFromZip(Spec(root / "src.zip"), "facture.pdf", Spec(root / "dest"), "copie.pdf"));
    EXPECT_EQ(Read(root / "dest" / "copie.pdf"), "%PDF-1.4");
    EXPECT_FALSE(CPExtractFileFromZip(Spec(root / "src.zip"), "missing", Spec(root / "dest"), "x"));

    ASSERT_TRUE(CPZipFileTo(Spec(root / "dest" / "copie.pdf"), Spec(root / "one.zip")));
    // The target folder does not exist yet; the call makes it.
    EXPECT_TRUE(CPUnzipFolderTo(Spec(root / "one.zip"), Spec(root / "unzipped")));
    EXPECT_EQ(Read(root / "unzipped" / "copie.pdf"), "%PDF-1.4");
    // An existing file is kept, and the result says it was not extracted.
    Write(root / "unzipped" / "copie.pdf", "mine");
    EXPECT_FALSE(CPUnzipFolderTo(Spec(root / "one.zip"), Spec(root / "unzipped")));
    EXPECT_EQ(Read(root / "unzipped" / "copie.pdf"), "mine");
}

TEST_F(FileUtilsTest, GreekNamesWorkForEveryOperation)
{
    CPFileSpec folder;
    ASSERT_TRUE(CPMakeDirectory(Spec(root), "Λογαριασμοί", &folder));
    // The parent and the result are one object, so folder ends up one level deeper.
    ASSERT_TRUE(CPMakeDirectory(folder, "Αρχείο", &folder));  // and again when it exists
    ASSERT_TRUE(CPMakeDirectory(Spec(root / "Λογαριασμοί"), "Αρχείο", &folder));
    Write(folder.GetPath() / "Σημειώσεις.txt", "κείμενο");

    CPFileSpec file;
    ASSERT_TRUE(CPGetSubFile(folder, "Σημειώσεις.txt", &file));
    // No code has been set yet, so the type comes from the .txt extension; once a code is set, it
    // takes precedence over the name.
    EXPECT_EQ(CPGetFileType(file), uint32_t('TEXT'));
    ASSERT_TRUE(CPSetFileType(file, 'CPT3'));
    EXPECT_EQ(CPGetFileType(file), uint32_t('CPT3'));
    ASSERT_TRUE(CPCopyFile(file, Spec(root), "Αντίγραφο.txt"));
    CPFileSpec renamed;
    ASSERT_TRUE(CPRenameFile(Spec(root / "Αντίγραφο.txt"), "Μετονομασία.txt", &renamed));
    EXPECT_EQ(CPGetFileType(renamed), uint32_t('CPT3'));  // the Finder info followed
    ASSERT_TRUE(CPMoveFile(renamed, folder));
    CPFileSpecArray items;
    ASSERT_TRUE(CPGetDirectoryItems(folder, &items, true, true));
    // The type codes set on both files add no entries to the listing.
    ASSERT_EQ(items.size(), 2u);
    // Μ comes before Σ in the Greek alphabet and in UTF-8 bytes, so the renamed file is first.
    EXPECT_EQ(items[0].GetPath().filename(), "Μετονομασία.txt");

    ASSERT_TRUE(CPZipFolderTo(Spec(root / "Λογαριασμοί"), Spec(root), "Αρχείο.zip"));
    CPFileSpec out;
    ASSERT_TRUE(CPMakeDirectory(Spec(root), "Έξοδος", &out));
    ASSERT_TRUE(CPUnzipFolderTo(Spec(root / "Αρχείο.zip"), out));
    // The file was zipped from inside Αρχείο yet comes out directly in the target folder, without
    // that level.
    EXPECT_EQ(Read(out.GetPath() / "Σημειώσεις.txt"), "κείμενο");
    ASSERT_TRUE(CPRenameFolder(Spec(root / "Λογαριασμοί"), "Παλιά", &renamed));
    EXPECT_TRUE(CPIsFolder(renamed));
    EXPECT_TRUE(CPDeleteFolder(renamed));
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Έξοδος", "Αρχείο.zip"}));  // in byte order
}
