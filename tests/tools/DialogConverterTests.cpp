#include "platform/services/ResourceMap.h"
#include "tests/system/FaultyFileAccess.h"
#include "tools/ORVDialogConverter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ResourceBytes = std::vector<unsigned char>;

const std::string kHead =
    "#include 'ORVCocoaDialogs.h'\r\n\r\n"
    "#define begin_dialog(n,c,l,w,t,h) [NSDictionary dictionaryWithObjectsAndKeys: @(n), @\"title\", @(c), "
    "@\"count\", @(l), @\"left\", @(w), @\"width\", @(t), @\"top\", @(h), @\"height\", [NSArray arrayWithObjects "
    ":\r\n"
    "#define add_dialog_item(i,n,p,l,w,t,h) [NSDictionary dictionaryWithObjectsAndKeys: @(i), @\"index\", @(n), "
    "@\"title\", @(p), @\"type\", @(l), @\"left\", @(w), @\"width\", @(t), @\"top\", @(h), @\"height\", nil],\r\n"
    "#define end_dialog() nil], @\"items\", nil];\r\n\r\n\r\n"
    "\tswitch (theDialogID)\r\n\t{\r\n";

void putBigShort(ResourceBytes& bytes, int value)
{
    bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
}

struct ItemRect {
    int top, left, bottom, right;
};

void putItemRect(ResourceBytes& bytes, ItemRect r)
{
    putBigShort(bytes, r.top);
    putBigShort(bytes, r.left);
    putBigShort(bytes, r.bottom);
    putBigShort(bytes, r.right);
}

// One item of an item list, with its fill byte when the data is odd.
ResourceBytes ditlItem(ItemRect rect, int type, const ResourceBytes& data)
{
    ResourceBytes bytes(4, 0);
    putItemRect(bytes, rect);
    bytes.push_back(static_cast<unsigned char>(type));
    bytes.push_back(static_cast<unsigned char>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    if (data.size() % 2)
        bytes.push_back(0xEE);  // the fill byte, never read
    return bytes;
}

ResourceBytes bytesOfText(const std::string& s)
{
    return ResourceBytes(s.begin(), s.end());
}

ResourceBytes idData(int id)
{
    ResourceBytes bytes;
    putBigShort(bytes, id);
    return bytes;
}

ResourceBytes itemList(int storedCount, const std::vector<ResourceBytes>& items)
{
    ResourceBytes bytes;
    putBigShort(bytes, storedCount);
    for (const ResourceBytes& one : items)
        bytes.insert(bytes.end(), one.begin(), one.end());
    return bytes;
}

ResourceBytes dialogTemplate(ItemRect bounds)
{
    ResourceBytes bytes;
    putItemRect(bytes, bounds);
    bytes.resize(20, 0);
    bytes.push_back(0);  // an empty window title
    return bytes;
}

ResourceBytes controlTemplate(ItemRect rect, int definition, const std::string& title)
{
    ResourceBytes bytes;
    putItemRect(bytes, rect);
    bytes.resize(16, 0);
    putBigShort(bytes, definition);
    bytes.resize(22, 0);
    bytes.push_back(static_cast<unsigned char>(title.size()));
    bytes.insert(bytes.end(), title.begin(), title.end());
    return bytes;
}

constexpr ItemRect kItemRect{10, 20, 30, 100};  // left 20, width 80, top 10, height 20

std::string itemLine(int index, const std::string& title, const std::string& kind,
                     const std::string& rect = "20, 80, 10, 20")
{
    return "\t\t\t\t\t\tadd_dialog_item(" + std::to_string(index) + ", \"" + title + "\", " + kind + ", " + rect +
           ")\r\n";
}

const std::string kEndLine = "\t\t\t\t\t\tend_dialog()\r\n";

class DialogConverterFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        folder = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "dialog-converter";
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Save(const ResourceMap& map, const std::string& name = "Dialogs.rsrc")
    {
        const ResourceBytes image = map.Serialize();
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        return path;
    }

    int Run(const fs::path& resources, std::string* output, std::string* err = nullptr)
    {
        const std::string in = resources.string();
        const std::string outName = (folder / "out.cp").string();
        const char* argv[] = {"orvalis-dialog-converter", in.c_str(), outName.c_str()};
        std::ostringstream o, e;
        const int status = ORVDialogConverterMain(3, argv, o, e);
        std::ifstream file(folder / "out.cp", std::ios::binary);
        *output = std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (err)
            *err = e.str();
        return status;
    }

    fs::path folder;
};

TEST_F(DialogConverterFiles, AMapWithoutItemListsGivesExactlyTheHead)
{
    ResourceMap map;
    map.Add('DLOG', 128, std::string("Seul"), dialogTemplate({0, 0, 10, 10}));
    std::string out;
    EXPECT_EQ(Run(Save(map), &out), 0);
    EXPECT_EQ(out, kHead);
}

TEST_F(DialogConverterFiles, AListWithoutTemplateTakesItsOwnNameAndTheDefaultBounds)
{
    ResourceMap map;
    // Stored count 0: one item, a button at position 0.
    map.Add('DITL', 128, std::string("Mon dialogue"), itemList(0, {ditlItem(kItemRect, 4, bytesOfText("OK"))}));
    // The same button at position 1; a three-letter title, its fill byte,
    // then an item that must read right.
    map.Add('DITL', 129, std::string("Liste"),
            itemList(2, {ditlItem({1, 2, 3, 4}, 8, bytesOfText("Nom")), ditlItem(kItemRect, 4, bytesOfText("Oui")),
                         ditlItem({5, 6, 25, 106}, 16 | 0x80, bytesOfText("edit"))}));
    map.Add('DLOG', 129, std::string("Fenêtre"), dialogTemplate({40, 50, 240, 350}));
    std::string out, err;
    ASSERT_EQ(Run(Save(map), &out, &err), 0) << err;
    EXPECT_EQ(out, kHead + "\t\tcase 128 :\r\n\t\t\treturn begin_dialog(\"Mon dialogue\", 1, 0, 300, 0, 400)\r\n" +
                       itemLine(1, "OK", "kItemTypeDefaultButton") + kEndLine + "\t\tcase 129 :\r\n" +
                       "\t\t\treturn begin_dialog(\"Fenêtre\", 3, 50, 300, 40, 200)\r\n" +
                       itemLine(1, "Nom", "kItemTypeStaticText", "2, 2, 1, 2") + itemLine(2, "Oui", "kItemTypeButton") +
                       itemLine(3, "edit", "kItemTypeEditText", "6, 100, 5, 20") + kEndLine);
    EXPECT_NE(err.find("Button 1 : 4, disabled 0, title Oui"), std::string::npos) << err;
    EXPECT_NE(err.find("EditText 2 : 144, disabled 1, title edit"), std::string::npos) << err;
}

TEST_F(DialogConverterFiles, NamesAndTitlesAreEscapedInsideTheirCLiterals)
{
    ResourceMap map;
    map.Add('DITL', 130, std::string("Liste"),
            itemList(1, {ditlItem(kItemRect, 8, bytesOfText("Dit \"oui\" \\ non\r2 lignes")),
                         ditlItem(kItemRect, 4, bytesOfText("C:\\"))}));
    map.Add('DLOG', 130, std::string("Le \"choix\""), dialogTemplate({40, 50, 240, 350}));
    std::string out, err;
    ASSERT_EQ(Run(Save(map), &out, &err), 0) << err;
    EXPECT_EQ(out, kHead +
                       "\t\tcase 130 :\r\n\t\t\treturn begin_dialog(\"Le \\\"choix\\\"\", 2, 50, 300, 40, 200)\r\n" +
                       itemLine(1, "Dit \\\"oui\\\" \\\\ non\\0152 lignes", "kItemTypeStaticText") +
                       itemLine(2, "C:\\\\", "kItemTypeButton") + kEndLine);
}

TEST_F(DialogConverterFiles, ResourceControlsAreClassifiedByTheirDefinition)
{
    ResourceMap map;
    map.Add('CNTL', 300, std::string(), controlTemplate({100, 10, 120, 210}, 256, "Liste"));
    map.Add('CNTL', 301, std::string(), controlTemplate({100, 10, 120, 210}, 3, "Autre"));
    map.Add('CNTL', 302, std::string(), controlTemplate({100, 10, 120, 210}, 1008, "Menu \"a\\b\""));
    map.Add('CNTL', 303, std::string(), controlTemplate({100, 10, 120, 210}, 0, "Valider"));
    map.Add('DITL', 200, std::string("Contrôles"),
            itemList(5, {ditlItem(kItemRect, 7, idData(303)), ditlItem(kItemRect, 7, idData(300)),
                         ditlItem(kItemRect, 7, idData(301)), ditlItem(kItemRect, 7, idData(999)),
                         ditlItem(kItemRect, 7, idData(302)), ditlItem({0, 0, 0, 0}, 4, bytesOfText("caché"))}));
    std::string out, err;
    ASSERT_EQ(Run(Save(map), &out, &err), 0) << err;
    const std::string control = "10, 200, 100, 20";
    EXPECT_EQ(out.substr(kHead.size()),
              "\t\tcase 200 :\r\n\t\t\treturn begin_dialog(\"Contrôles\", 6, 0, 300, 0, 400)\r\n" +
                  itemLine(1, "Valider", "kItemTypeDefaultButton", control) +
                  itemLine(2, "Liste", "kItemTypeList", control) + itemLine(3, "Autre", "", control) +
                  itemLine(4, "", "") + itemLine(5, "Menu \\\"a\\\\b\\\"", "kItemTypePopUpItem", control) +
                  itemLine(6, "", "", "0, 0, 0, 0") + kEndLine);
    EXPECT_NE(err.find("Is control with title Liste"), std::string::npos) << err;
}

TEST_F(DialogConverterFiles, AnUnknownKindClosesItsEntryAndTheNextListIsWhole)
{
    ResourceMap map;
    map.Add('DITL', 128, std::string("A"),
            itemList(2, {ditlItem(kItemRect, 5, bytesOfText("Case")), ditlItem(kItemRect, 3, bytesOfText("x")),
                         ditlItem(kItemRect, 6, bytesOfText("Radio"))}));
    map.Add('DITL', 129, std::string("B"), itemList(0, {ditlItem(kItemRect, 6, bytesOfText("Radio"))}));
    std::string out, err;
    EXPECT_EQ(Run(Save(map), &out, &err), 1);
    EXPECT_EQ(out.substr(kHead.size()),
              "\t\tcase 128 :\r\n\t\t\treturn begin_dialog(\"A\", 3, 0, 300, 0, 400)\r\n" +
                  itemLine(1, "Case", "kItemTypeCheckBox") + kEndLine +
                  "\t\tcase 129 :\r\n\t\t\treturn begin_dialog(\"B\", 1, 0, 300, 0, 400)\r\n" +
                  itemLine(1, "Radio", "kItemTypeRadioButton") + kEndLine);
    EXPECT_NE(err.find("Unknown 1 with type 3, item type 3, control 0, disabled 0, title x -> 0"), std::string::npos)
        << err;
    EXPECT_NE(err.find("Type de DialogItem inconnu !"), std::string::npos);
}

TEST_F(DialogConverterFiles, ACountTheDataCannotHoldEndsTheWalkAtTheEnd)
{
    ResourceMap map;
    map.Add('DITL', 130, std::string("Court"),
            itemList(49, {ditlItem(kItemRect, 0, {}), ditlItem(kItemRect, 64, idData(5))}));
    // An item whose data passes the end, after one whole item.
    ResourceBytes cut = itemList(1, {ditlItem(kItemRect, 32, idData(7))});
    ResourceBytes last = ditlItem(kItemRect, 8, bytesOfText("long text"));
    cut.insert(cut.end(), last.begin(), last.begin() + 17);
    map.Add('DITL', 131, std::string("Coupé"), cut);
    std::string out, err;
    EXPECT_EQ(Run(Save(map), &out, &err), 1);
    EXPECT_EQ(out.substr(kHead.size()),
              "\t\tcase 130 :\r\n\t\t\treturn begin_dialog(\"Court\", 50, 0, 300, 0, 400)\r\n" +
                  itemLine(1, "", "kItemTypeUserItem") + itemLine(2, "", "kItemTypePicture") + kEndLine +
                  "\t\tcase 131 :\r\n" + "\t\t\treturn begin_dialog(\"Coupé\", 2, 0, 300, 0, 400)\r\n" +
                  itemLine(1, "", "kItemTypeIcon") + kEndLine);
    EXPECT_NE(err.find("DITL 130: item 2 of 50 passes the end"), std::string::npos) << err;
    EXPECT_NE(err.find("DITL 131: item 1 of 2 passes the end"), std::string::npos) << err;
}

TEST_F(DialogConverterFiles, TheForkBesideTheFileIsRead)
{
    ResourceMap map;
    map.Add('DITL', 140, std::string("Fourche"), itemList(0, {ditlItem(kItemRect, 4, bytesOfText("OK"))}));
    std::ofstream(folder / "Ressources") << "data";
    Save(map, "Ressources.rsrc");
    std::string out, err;
    ASSERT_EQ(Run(folder / "Ressources", &out, &err), 0) << err;
    EXPECT_EQ(out.substr(kHead.size()),
              "\t\tcase 140 :\r\n\t\t\treturn begin_dialog(\"Fourche\", 1, 0, 300, 0, 400)\r\n" +
                  itemLine(1, "OK", "kItemTypeDefaultButton") + kEndLine);
}

TEST_F(DialogConverterFiles, UnreadableResourcesLeaveTheOutputAsItWas)
{
    std::ofstream(folder / "out.cp") << "previous";
    std::ofstream(folder / "damaged.rsrc") << "not a resource map at all";
    std::string out, err;
    EXPECT_EQ(Run(folder / "damaged.rsrc", &out, &err), 2);
    EXPECT_EQ(out, "previous");
    EXPECT_EQ(Run(folder / "missing", &out, &err), 2);
    EXPECT_EQ(out, "previous");
    EXPECT_NE(err.find("nothing was written"), std::string::npos) << err;
}

TEST_F(DialogConverterFiles, AFailedWriteLeavesTheOutputAsItWas)
{
    ResourceMap map;
    map.Add('DITL', 128, std::string("A"), itemList(0, {ditlItem(kItemRect, 4, bytesOfText("OK"))}));
    const fs::path resources = Save(map);
    std::ofstream(folder / "out.cp") << "previous";
    std::string out, err;
    {
        FileFaultsScope full(FileFault::NoSpace, 1);
        EXPECT_EQ(Run(resources, &out, &err), 2);
        EXPECT_TRUE(full.Fired());
    }
    EXPECT_EQ(out, "previous");
    EXPECT_TRUE(TemporariesIn(folder).empty());
}

}  // namespace
