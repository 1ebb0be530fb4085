// The invoices list on the recording hosts: the column model with its
// stored layout, font and size, the sorting by the titles and the sort
// menu, the list view's cells, pictures, colours, help tag, clicks and
// selection by reference, and the status line and column menu around it.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVUserFacturesHeader.h"
#include "app/business/invoicing/ORVUserFacturesView.h"
#include "app/business/invoicing/ORVUserFacturesViews.h"
#include "app/group/document/ORVUserServices.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserRecords.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPStream.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPPrint.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/MacRoman.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

constexpr unsigned short kLucidaGrande = 20;
constexpr unsigned short kGeneva = 3;

// The main screen at the width a test sets, and a font registry that knows
// "Lucida Grande".
class FacturesScreen : public CPDrawingPlatform {
public:
    void SetCursor(CPPlatformCursor) override {}
    void PushCursor(CPPlatformCursor) override {}
    void PopCursor() override {}
    bool GetMainScreenFrame(double* x, double* y, double* w, double* h) override
    {
        *x = *y = 0;
        *w = width;
        *h = 800;
        return true;
    }
    bool WaitForLeftDragOrRelease() override { return false; }
    void GetMousePosition(double* x, double* y) override { *x = *y = 0; }
    unsigned short GetFontNumber(const unsigned char* name) override
    {
        return Bytes(name) == "Lucida Grande" ? kLucidaGrande : 0;
    }
    bool GetFontName(unsigned short font, unsigned char* name) override
    {
        if (font != kLucidaGrande)
            return false;
        SetPascal(name, 256, "Lucida Grande");
        return true;
    }
    double width = 1280;
};

// Menus pick what a test says when they show.
class FacturesMenus : public CPRecordingHostFactory {
public:
    using CPRecordingHostFactory::MakeMenuHost;
    std::unique_ptr<CPMenuHost> MakeMenuHost(CPMenu& menu) override
    {
        std::unique_ptr<CPMenuHost> host = CPRecordingHostFactory::MakeMenuHost(menu);
        auto* recording = static_cast<CPRecordingMenuHost*>(host.get());
        recording->onDisplay = [this, recording](const CPRecordingPlatformMenu& shown) {
            ++displays;
            titles.clear();
            for (const CPRecordingPlatformMenu::Item& item : shown.items)
                titles.push_back(item.separator ? "-" : MacRomanToUtf8(item.title));
            checked.clear();
            for (const CPRecordingPlatformMenu::Item& item : shown.items)
                checked.push_back(item.checked);
            if (pick)
                if (const int position = pick(shown); position > 0)
                    recording->ChooseOnDisplay(position, subPick);
        };
        return host;
    }
    // The 1-based item to choose in the menu shown; 0 dismisses it.
    std::function<int(const CPRecordingPlatformMenu&)> pick;
    int subPick = 0;
    int displays = 0;
    std::vector<std::string> titles;
    std::vector<bool> checked;
};

int ItemTitled(const CPRecordingPlatformMenu& menu, const std::string& utf8)
{
    for (std::size_t i = 0; i < menu.items.size(); ++i)
        if (!menu.items[i].separator && MacRomanToUtf8(menu.items[i].title) == utf8)
            return int(i) + 1;
    return 0;
}

// The notes of the group's invoices, by invoice id.
class FacturesNotes : public ORVUserServices {
public:
    std::unique_ptr<ORVUserTotaux> MakeUserTotaux(ORVUserPreferences&) override { return nullptr; }
    void CheckBareme(ORVUserPreferences&, bool) override {}
    bool SetNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override
    {
        return false;
    }
    bool GetNote(ORVUserPreferences&, std::uint32_t kind, std::uint32_t id, std::uint32_t, CPText& text,
                 ORVSmallNoteInfos&) override
    {
        text.Clear();
        const auto found = notes.find(id);
        if (kind != 'fact' || found == notes.end())
            return false;
        text.mText = CPDataToHandle(std::vector<unsigned char>(found->second.begin(), found->second.end()));
        return true;
    }
    void ClearNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void CopyUserPrefs(ORVUserPreferences&, ORVUserPreferences&, CPDialDialog*, long) override {}
    bool FactureToOperation(ORVUserPreferences&, Facture&, ORVGroupCompteInterface&, unsigned*, OpStatus, bool, bool,
                            double) override
    {
        return false;
    }
    std::map<std::uint32_t, std::string> notes;
};

// The module's commands, as the list asks and runs them: the invoices
// window's (6100 to 6160) and delete (15) are enabled and recorded.
class CommandedFactures : public ORVUserFactures {
public:
    using ORVUserFactures::ORVUserFactures;
    static bool Recorded(unsigned long command) { return command == 15 || (command >= 6100 && command <= 6160); }
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        if (!Recorded(command))
            return ORVUserFactures::GetCommandState(command, enabled, checked);
        *enabled = true;
        *checked = false;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        if (!Recorded(command))
            return ORVUserFactures::DoCommand(command);
        run.push_back(command);
        return true;
    }
    void DoUserDropText(CPStream& text) override
    {
        std::string bytes(static_cast<std::size_t>(text.GetLength()), '\0');
        text.ReadData(bytes.data(), static_cast<unsigned int>(bytes.size()));
        drops.push_back("text " + bytes);
    }
    void DoUserDropFile(CPFileSpec& file) override { drops.push_back("file " + file.GetPath().filename().string()); }
    std::vector<unsigned long> run;
    std::vector<std::string> drops;
};

// The list over a drag the test fills: what the list adds to a drag is
// kept, and a drop offers the flavours and the file given.
class DraggedFacturesView : public ORVUserFacturesView {
public:
    using ORVUserFacturesView::ORVUserFacturesView;
    void AddDragData(OpaqueDragRef*, void*, unsigned int type, unsigned int size, void* data, bool) override
    {
        added.emplace_back(type, std::string(static_cast<const char*>(data), size));
    }
    unsigned short GetDropItemTypesCount(OpaqueDragRef*, void*) override
    {
        return static_cast<unsigned short>(offered.size());
    }
    bool GetDropItemType(OpaqueDragRef*, void*, unsigned short index, unsigned int* type) override
    {
        if (index < 1 || index > offered.size())
            return false;
        *type = std::next(offered.begin(), index - 1)->first;
        return true;
    }
    bool GetDropItemDataSize(OpaqueDragRef*, void*, unsigned int type, unsigned int* size) override
    {
        const auto found = offered.find(type);
        if (found == offered.end())
            return false;
        *size = unsigned(found->second.size());
        return true;
    }
    bool GetDropItemData(OpaqueDragRef*, void*, unsigned int type, unsigned int size, void* data) override
    {
        const auto found = offered.find(type);
        if (found == offered.end() || found->second.size() != size)
            return false;
        std::memcpy(data, found->second.data(), size);
        return true;
    }
    bool GetDropFile(OpaqueDragRef*, void*, CPFileSpec* file) override
    {
        if (!offered.count(kCPFileFlavorType))
            return false;
        *file = CPFileSpec(std::filesystem::path("/tmp/Dropped.txt"));
        return true;
    }
    void OfferOwnLines()
    {
        const auto self = std::uint64_t(reinterpret_cast<std::uintptr_t>(static_cast<CPListView*>(this)));
        offered[kCPListSelfFlavor] = std::string(reinterpret_cast<const char*>(&self), sizeof self);
    }
    void OfferFile(unsigned int fileType)
    {
        CPHFSFlavor record{};
        record.fileType = fileType;
        offered[kCPFileFlavorType] = std::string(reinterpret_cast<const char*>(&record), sizeof record);
    }

    std::vector<std::pair<unsigned int, std::string>> added;
    std::map<unsigned int, std::string> offered;
};

class FacturesViews : public InvoicingTest {
protected:
    FacturesViews()
    {
        ORVInstallMenuDescriptions();
        mPreviousHosts = CPSetHostFactory(&hosts);
        mPreviousPlatform = CPSetDrawingPlatform(&screen);
        mPreviousServices = ORVSetUserServices(&notes);
    }
    ~FacturesViews() override
    {
        status.reset();
        corner.reset();
        headerView.reset();
        list.reset();
        module.reset();
        ORVSetUserServices(mPreviousServices);
        CPSetDrawingPlatform(mPreviousPlatform);
        CPSetHostFactory(mPreviousHosts);
    }

    // The module with its views, the columns checked, every document shown.
    CommandedFactures& Show()
    {
        auto made = std::make_unique<CommandedFactures>(*group, true);
        commanded = made.get();
        module = std::move(made);
        list = std::make_unique<DraggedFacturesView>(*group, *module, nullptr, nullptr, 2, 0, 34, 900, 300, 48,
                                                     &module->GetHeader());
        headerView =
            std::make_unique<ORVUserFacturesHeaderView>(*group, *module, nullptr, nullptr, 5, 0, 0, 900, 20, 16);
        corner =
            std::make_unique<ORVUserFacturesDisplayView>(*group, *module, *list, nullptr, nullptr, 3, 0, 0, 0, 0, 0);
        status = std::make_unique<ORVUserFacturesBottomView>(*group, *module, nullptr, nullptr, 4, 0, 334, 900, 16, 17,
                                                             false);
        module->AddListener(&messages, true);
        module->Preload();
        module->GetHeader().CheckColumns();
        return *commanded;
    }
    void Hide()
    {
        if (module)
            module->Ending();
        status.reset();
        corner.reset();
        headerView.reset();
        list.reset();
        module.reset();
        commanded = nullptr;
    }
    ORVUserFacturesHeader& Header() { return module->GetHeader(); }
    // The ids of the columns, the font record left out.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (unsigned int position = 1; position <= Header().GetNbOfColumns(); ++position)
            if (const CPListHeaderColumnID id = Header().ColumnToId(position); id > 0)
                ids.push_back(id);
        return ids;
    }
    bool Shown(CPListHeaderColumnID id) { return Header().ColumnIsVisible(Header().IdToColumn(id)); }
    void StoreLayout(const std::vector<CPListHeaderItem>& columns)
    {
        CPListHeaderColumns array;
        for (const CPListHeaderItem& column : columns)
            array.AddItem(column);
        group->GetPreferences().SaveArray(kORVFacturesColumnsRecord, PStr("Liste des factures (colonnes)"), array);
    }
    std::string Cell(long line, CPListHeaderColumnID id)
    {
        list->BeforeDrawingLine(line);
        unsigned char text[256] = {0};
        list->GetLineString(line, id, text);
        return MacRomanToUtf8(Bytes(text));
    }
    std::vector<unsigned int> SelectedIds()
    {
        CPArray_T<FacturesDataItem> items{5};
        list->GetUserSelection(items);
        std::vector<unsigned int> ids;
        for (unsigned int i = 1; i <= items.GetNumItems(); ++i) {
            FacturesDataItem item;
            items.GetArrayItem(i, &item);
            ids.push_back(unsigned(item.facture));
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    long LineOf(unsigned int id)
    {
        unsigned int index = 0;
        return module->FindFacture(id, &index) ? long(index) : 0;
    }

    FacturesMenus hosts;
    FacturesScreen screen;
    FacturesNotes notes;
    CommandedFactures* commanded = nullptr;
    std::unique_ptr<DraggedFacturesView> list;
    std::unique_ptr<ORVUserFacturesHeaderView> headerView;
    std::unique_ptr<ORVUserFacturesDisplayView> corner;
    std::unique_ptr<ORVUserFacturesBottomView> status;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    CPDrawingPlatform* mPreviousPlatform = nullptr;
    ORVUserServices* mPreviousServices = nullptr;
};

const std::vector<int> kNewHeaderOrder = {1,  2,  3,  4,  5,  6,  17, 24, 25, 31, 7,  8,  9, 10,
                                          11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 26, 27};

// Columns ------------------------------------------------------------------------------

TEST_F(FacturesViews, ANewHeaderHasTheTableColumnsInOrderAndShowsTheReferenceOnlyOnAWideScreen)
{
    for (const auto& [width, reference] : {std::pair{1024.0, false}, {1280.0, true}}) {
        SCOPED_TRACE(width);
        if (group->GetPreferences().ResourceExists(kORVFacturesColumnsRecord))
            group->GetPreferences().RemoveResource(kORVFacturesColumnsRecord);
        screen.width = width;
        Show();
        EXPECT_EQ(Ids(), kNewHeaderOrder);
        EXPECT_EQ(Shown(kFacturesColumnReference), reference);
        for (CPListHeaderColumnID id : {1, 2, 3, 4, 6, 17, 24, 31, 27})
            EXPECT_TRUE(Shown(id)) << id;
        for (CPListHeaderColumnID id : {7, 16, 25, 26})
            EXPECT_FALSE(Shown(id)) << id;
        EXPECT_EQ(module->GetTextFont(false), kLucidaGrande);
        EXPECT_EQ(module->GetTextSize(false), 11);
        EXPECT_EQ(list->GetLineHeight(), 16);
        Hide();
    }
}

TEST_F(FacturesViews, AStoredLayoutKeepsItsColumnsWithinTheNewLimitsAndGetsTheMissingOnesInPlace)
{
    // An older layout: no document-file column, the quote date moved to the
    // front, the label wider than allowed, columns the list never shows
    // left visible.
    StoreLayout({
        CPListHeaderItem(7, true, 70, 45, 100, PStr("Date Devis [Date D]"), 0),
        CPListHeaderItem(1, true, 30, 45, 100, PStr("Date"), 0),
        CPListHeaderItem(3, true, 5000, 20, 2000, PStr("Libell\x8E"), 256),
        CPListHeaderItem(23, true, 90, 20, 200, PStr("Affaire"), 0),
        CPListHeaderItem(26, true, 90, 20, 200, PStr("Devise"), 0),
        CPListHeaderItem(28, true, 90, 20, 400, PStr("Total TVA"), 1),
        CPListHeaderItem(29, true, 90, 20, 400, PStr("Total TTC"), 1),
        CPListHeaderItem(30, true, 90, 20, 200, PStr("Affectation"), 0),
    });
    Show();
    const std::vector<int> ids = Ids();
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0], 17) << "the inserted columns go in front of column 7, wherever it is";
    const auto seven = std::find(ids.begin(), ids.end(), 7);
    ASSERT_NE(seven, ids.end());
    ASSERT_GE(seven - ids.begin(), 1);
    EXPECT_EQ(*(seven - 1), 31);
    EXPECT_EQ(ids[std::size_t(seven - ids.begin()) + 1], 1);
    CPListHeaderItem label, date;
    ASSERT_TRUE(Header().GetColumn(Header().IdToColumn(3), &label));
    EXPECT_EQ(label.wantedWidth, 2000);
    ASSERT_TRUE(Header().GetColumn(Header().IdToColumn(1), &date));
    EXPECT_EQ(date.wantedWidth, 45);
    for (CPListHeaderColumnID id : {23, 26, 28, 29, 30})
        EXPECT_FALSE(Shown(id)) << id;
    // Whatever the user shows, the currency column hides at every check.
    Header().ShowColumn(Header().IdToColumn(26), true);
    Header().CheckColumns();
    EXPECT_FALSE(Shown(26));
}

TEST_F(FacturesViews, ADamagedStoredLayoutGivesTheDefaultColumns)
{
    // A count of 200 columns over the bytes of two.
    std::vector<unsigned char> record(2 + 2 * sizeof(CPListHeaderItem), 0);
    record[0] = 0;
    record[1] = 200;
    group->GetPreferences().WriteResource(kORVFacturesColumnsRecord, PStr("Liste des factures (colonnes)"),
                                          record.data(), unsigned(record.size()));
    Show();
    EXPECT_EQ(Ids(), kNewHeaderOrder);
}

TEST_F(FacturesViews, TheLayoutFontAndSizeGoBackIntoTheGroupAndComeBackWithTheNextWindow)
{
    Show();
    Header().MoveColumn(Header().IdToColumn(27), 1);
    module->SetTextSize(14);
    EXPECT_EQ(list->GetLineHeight(), 19);
    Hide();
    Show();
    EXPECT_EQ(Ids().front(), 27);
    EXPECT_EQ(module->GetTextSize(false), 14);
    EXPECT_EQ(list->GetLineHeight(), 19);
    EXPECT_EQ(module->GetTextFont(false), kLucidaGrande);
}

// Sorting ------------------------------------------------------------------------------

class FacturesSorting : public FacturesViews {
protected:
    void SetUp() override
    {
        for (unsigned int id = 1; id <= 5; ++id) {
            FactureHeader& header = Add(id, Invoice(Day(int(id), 3, 2024), 10.0 * (6 - id)));
            SetPascal(header.numero, "F" + std::to_string(id));
        }
        Show();
        module->SetClassement(1, true, 15, true);
    }
};

TEST_F(FacturesSorting, SortingKeepsTheSameInvoicesSelectedWhereverTheirLinesMove)
{
    list->SetSelection({0, 2, 3});
    const std::vector<unsigned int> before = SelectedIds();
    ASSERT_EQ(before, (std::vector<unsigned int>{1, 3, 4}));
    const long lineBefore = LineOf(1);
    EXPECT_TRUE(Header().SetSortColumn(kFacturesColumnTotalHT, true, kFacturesColumnDate, true));
    EXPECT_NE(LineOf(1), lineBefore) << "the lines moved";
    EXPECT_EQ(SelectedIds(), before);
    // A click on the title sorts by it; a second one reverses it.
    EXPECT_TRUE(Header().ShortClick(headerView.get(), nullptr, Header().IdToColumn(kFacturesColumnNumero), Point{}));
    EXPECT_EQ(module->GetPrefs().classement1, kFacturesColumnNumero);
    EXPECT_EQ(module->GetPrefs().classement2, kFacturesColumnTotalHT);
    const bool ascending = module->GetPrefs().ascendant1 != 0;
    Header().ShortClick(headerView.get(), nullptr, Header().IdToColumn(kFacturesColumnNumero), Point{});
    EXPECT_EQ(module->GetPrefs().ascendant1 != 0, !ascending);
    EXPECT_EQ(SelectedIds(), before);

    // An entry no longer listed is skipped.
    CPArray_T<FacturesDataItem> wanted{5};
    wanted.AddItem(FacturesDataItem{kFacturesDocument, 0, 99, {}});
    wanted.AddItem(FacturesDataItem{kFacturesDocument, 0, 2, {}});
    list->SetUserSelection(wanted);
    EXPECT_EQ(SelectedIds(), std::vector<unsigned int>{2});
}

TEST_F(FacturesSorting, TheSortMenuMarksTheKeysAndMakesThePrimaryColumnTheSecondKeyToo)
{
    hosts.pick = [](const CPRecordingPlatformMenu& menu) {
        return ItemTitled(menu, "Critère de tri secondaire croissant");
    };
    EXPECT_TRUE(Header().LongClick(headerView.get(), nullptr, Header().IdToColumn(kFacturesColumnDate), Point{}));
    ASSERT_GE(hosts.checked.size(), 4u);
    EXPECT_TRUE(hosts.checked[0]) << "the primary key, ascending";
    EXPECT_EQ(module->GetPrefs().classement1, kFacturesColumnDate);
    EXPECT_EQ(module->GetPrefs().classement2, kFacturesColumnDate);
    EXPECT_NE(module->GetPrefs().ascendant2, 0);

    // The document-file column sorts by nothing: no menu, no change.
    const int displays = hosts.displays;
    EXPECT_FALSE(Header().LongClick(headerView.get(), nullptr, Header().IdToColumn(kFacturesColumnDocument), Point{}));
    EXPECT_FALSE(Header().ShortClick(headerView.get(), nullptr, Header().IdToColumn(kFacturesColumnDocument), Point{}));
    EXPECT_EQ(hosts.displays, displays);
    EXPECT_EQ(module->GetPrefs().classement1, kFacturesColumnDate);
    EXPECT_FALSE(Header().SetSortColumn(kFacturesColumnDocument, true, kFacturesColumnDate, true));

    // "Masque la colonne" hides the clicked column.
    hosts.pick = [](const CPRecordingPlatformMenu& menu) { return ItemTitled(menu, "Masque la colonne"); };
    EXPECT_FALSE(Header().LongClick(headerView.get(), nullptr, Header().IdToColumn(kFacturesColumnClient), Point{}));
    EXPECT_FALSE(Shown(kFacturesColumnClient));
}

// Cells --------------------------------------------------------------------------------

TEST_F(FacturesViews, EachCellShowsWhatItsColumnTakesFromTheDocument)
{
    UserTiers client;
    group->GetTiers().AddResource(7, PStr("Dupont"), &client, sizeof client, nullptr);
    struct Case {
        const char* what;
        std::function<void(FactureHeader&)> make;
        CPListHeaderColumnID column;
        std::string text;
    };
    const CPDate reminder = Day(2, 4, 2024);
    unsigned char date[256] = {0};
    CPDateToStr(reminder, date);
    const std::vector<Case> cases = {
        {"paid within the tolerance", [](FactureHeader& h) { h.solde = 0.00005; }, 17, "O"},
        {"nothing paid", [](FactureHeader& h) { h.solde = h.total_ttc; }, 17, "N"},
        {"part paid", [](FactureHeader& h) { h.solde = 40; }, 17, "P"},
        {"a quote has no paid state", [](FactureHeader& h) { h.etat = kEtatDevis; }, 17, ""},
        {"a delivery note neither", [](FactureHeader& h) { h.etat = kEtatBonLivraison; }, 17, ""},
        {"the first reminder alone", [&](FactureHeader& h) { h.relance1 = reminder; }, 19, Bytes(date)},
        {"no reminder", [](FactureHeader&) {}, 19, ""},
        {"an account without booked operation", [](FactureHeader& h) { h.compte = 1; }, 21, ""},
        {"an accepted quote", [](FactureHeader& h) { h.etat = kEtatDevis, h.etatDevis = 2; }, 6, "DA"},
        {"a refused quote", [](FactureHeader& h) { h.etat = kEtatDevis, h.etatDevis = 3; }, 6, "DR"},
        {"a delivery note", [](FactureHeader& h) { h.etat = kEtatBonLivraison; }, 6, "BL"},
        {"an invoice", [](FactureHeader&) {}, 6, "F"},
        {"the customer", [](FactureHeader& h) { h.client = 7; }, 4, "Dupont"},
        {"a customer gone", [](FactureHeader& h) { h.client = 9; }, 4, ""},
        {"the quote's number by kind", [](FactureHeader& h) { h.etat = kEtatDevis, SetPascal(h.no_devis, "D12"); }, 2,
         "D12"},
        {"the total before tax", [](FactureHeader&) {}, 27, "100,00"},
        {"the currency column stays empty", [](FactureHeader&) {}, 26, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        group->invoices.clear();
        FactureHeader header = Invoice(Day(1, 3, 2024), 120);
        header.total_ht = 100;
        c.make(header);
        Add(1, header);
        Show();
        EXPECT_EQ(Cell(1, c.column), c.text);
        Hide();
    }
}

TEST_F(FacturesViews, ThePaidColumnDrawsThePictureOfItsStateAndOnlyForInvoices)
{
    const std::vector<std::pair<double, std::string>> cases = {
        {0.00005, "smallpicture_solde.tiff"}, {120, "smallpicture_passolde.tiff"}, {40, "smallpicture_acompte.tiff"}};
    for (const auto& [solde, picture] : cases) {
        SCOPED_TRACE(picture);
        group->invoices.clear();
        FactureHeader header = Invoice(Day(1, 3, 2024), 120);
        header.solde = solde;
        Add(1, header);
        Show();
        CPRecordingGraphicEnv env;
        list->BeforeDrawingLine(1);
        list->DrawLineItem(&env, 1, kFacturesColumnSoldee, Rect{0, 100, 16, 130}, 2, false);
        // The left edge moved to the middle less half the height.
        EXPECT_EQ(env.Calls({"DrawPicture"}),
                  std::vector<std::string>{"DrawPicture(\"" + picture + "\",0,107,16,130)"});
        EXPECT_TRUE(env.Calls({"DrawJustifString", "DrawLeftString"}).empty()) << "no text";
        Hide();
    }
    group->invoices.clear();
    FactureHeader quote = Invoice(Day(1, 3, 2024), 120);
    quote.etat = kEtatDevis;
    Add(1, quote);
    Show();
    CPRecordingGraphicEnv env;
    list->BeforeDrawingLine(1);
    list->DrawLineItem(&env, 1, kFacturesColumnSoldee, Rect{0, 100, 16, 130}, 2, false);
    list->DrawLineItem(&env, 1, kFacturesColumnDocument, Rect{0, 100, 16, 130}, 2, false);
    EXPECT_TRUE(env.Calls({"DrawPicture"}).empty()) << "a quote without number has neither picture";
    Hide();

    // A numbered document shows the document-file picture from its number
    // alone; its text says whether the file is there.
    group->invoices.clear();
    FactureHeader numbered = Invoice(Day(1, 3, 2024), 120);
    SetPascal(numbered.numero, "F-7");
    Add(1, numbered);
    Show();
    CPRecordingGraphicEnv doc;
    list->BeforeDrawingLine(1);
    list->DrawLineItem(&doc, 1, kFacturesColumnDocument, Rect{0, 100, 16, 118}, 2, false);
    const std::vector<std::string> pictures = doc.Calls({"DrawPicture"});
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].rfind("DrawPicture(\"smallpicture_doc.tiff\"", 0), 0u);
    EXPECT_EQ(Cell(1, kFacturesColumnDocument), "") << "no file in the group's folder";
}

TEST_F(FacturesViews, WithADisplayCurrencyTheAmountColumnsAreConverted)
{
    Devise euro;
    group->GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
    Devise dollar;
    dollar.taux = 2;
    group->GetDevises().AddResource(2, PStr("USD"), dollar, nullptr);
    FactureHeader header = Invoice(Day(1, 3, 2024), 120);
    header.total_ht = 100;
    header.solde = 60;
    Add(1, header);
    Show();
    const DeviseCode usd = group->DeviseNameToCode(PStr("USD"));
    module->SetDeviseCode(usd);
    for (const auto& [column, amount] : {std::pair<CPListHeaderColumnID, double>{27, 100}, {16, 60}, {29, 120}}) {
        SCOPED_TRACE(column);
        const double converted = group->MontantToDevise(usd, amount);
        ASSERT_NE(converted, amount);
        unsigned char text[256] = {0};
        MacNumToStr(converted, text, group->GetDecimals(), group->GetThousands());
        EXPECT_EQ(Cell(1, column), MacRomanToUtf8(Bytes(text)));
    }
}

TEST_F(FacturesViews, AGroupLineShowsItsFirstDocumentAndAddsZeroToTheSelectionTotals)
{
    FactureHeader header = Invoice(Day(1, 3, 2024), 120);
    header.total_ht = 100;
    SetPascal(header.libelle, "Travaux");
    Add(4, header);
    Show();
    module->GetLines().InsertItem(1, FacturesDataItem{kFacturesGroup, 0, 4, {}});
    EXPECT_EQ(Cell(1, kFacturesColumnLibelle), "Travaux");
    double ht = -1, tva = -1, ttc = -1;
    EXPECT_TRUE(list->GetLineMontant(1, &ht, &tva, &ttc));
    EXPECT_EQ(ht, 0);
    EXPECT_EQ(ttc, 0);
    EXPECT_TRUE(list->GetLineMontant(2, &ht, nullptr, &ttc));
    EXPECT_EQ(ttc, 120);
    EXPECT_FALSE(list->GetLineMontant(3, &ht, nullptr, &ttc)) << "past the lines";
    list->SetSelection({0, 1});
    double selectedHT = 0, selectedTTC = 0;
    EXPECT_EQ(module->GetSelectionTotal(&selectedHT, &selectedTTC), 2);
    EXPECT_EQ(selectedHT, 100);
    EXPECT_EQ(selectedTTC, 120);
}

TEST_F(FacturesViews, TheLinesTakeTheColoursOfTheColourMode)
{
    FactureHeader quote = Invoice(Day(1, 3, 2024), 10);
    quote.etat = kEtatDevis;
    Add(1, quote);
    FactureHeader note = Invoice(Day(2, 3, 2024), 20);
    note.etat = kEtatBonLivraison;
    Add(2, note);
    Add(3, Invoice(Day(3, 3, 2024), -30));
    Show();
    const auto colourOf = [this](long line) {
        CPRecordingGraphicEnv env;
        list->BeforeDrawingLine(line);
        list->SetLineStyle(&env, line);
        return env.GetForeColor();
    };
    const auto groupColour = [this](short id) {
        RGBColor color{};
        EXPECT_TRUE(group->GetColor(id, &color, nullptr));
        return color;
    };
    const auto same = [](RGBColor a, RGBColor b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; };
    module->SetListDisplay(5);
    EXPECT_TRUE(same(colourOf(LineOf(1)), groupColour(3)));
    EXPECT_TRUE(same(colourOf(LineOf(2)), groupColour(4)));
    EXPECT_TRUE(same(colourOf(LineOf(3)), groupColour(5)));
    module->SetListDisplay(1);
    EXPECT_TRUE(same(colourOf(LineOf(1)), groupColour(2)));
    EXPECT_TRUE(same(colourOf(LineOf(3)), groupColour(1))) << "a negative total";
    // A colour missing from the group's list leaves the text black.
    group->colorsCount = 3;
    module->SetListDisplay(5);
    EXPECT_TRUE(same(colourOf(LineOf(3)), kCPBlackColor));
}

// Interaction --------------------------------------------------------------------------

TEST_F(FacturesViews, ADoubleClickRunsTheCommandOfItsColumnAndTheEnclosureIsShownWithOption)
{
    Add(1, Invoice(Day(1, 3, 2024), 10));
    CommandedFactures& factures = Show();
    const struct {
        CPListHeaderColumnID column;
        short modifiers;
        unsigned long command;
    } cases[] = {{25, 0x0800, 6152}, {25, 0, 6153}, {24, 0, 6156}, {31, 0, 6105}, {3, 0, 6101}};
    for (const auto& c : cases) {
        factures.run.clear();
        EXPECT_TRUE(list->ClickInLineItem(0, c.column, Point{}, true, c.modifiers));
        EXPECT_EQ(factures.run, std::vector<unsigned long>{c.command}) << c.column;
    }
    factures.run.clear();
    list->ClickInLineItem(0, 3, Point{}, false, 0);
    EXPECT_TRUE(factures.run.empty()) << "a single click runs nothing";
}

TEST_F(FacturesViews, TheLineMenuOffersTheCommandsTheModuleKnowsAndRunsTheChosenOne)
{
    Add(1, Invoice(Day(1, 3, 2024), 10));
    CommandedFactures& factures = Show();
    hosts.pick = [](const CPRecordingPlatformMenu& menu) { return ItemTitled(menu, "Afficher la pièce jointe"); };
    list->LongClickInLine(0, Point{5, 5});
    ASSERT_EQ(hosts.displays, 1);
    // The module's own commands first, the six of the notes and
    // enclosures last, always there.
    ASSERT_GE(hosts.titles.size(), 7u);
    const std::vector<std::string> last(hosts.titles.end() - 7, hosts.titles.end());
    EXPECT_EQ(last, (std::vector<std::string>{"Ouvrir la note", "Supprimer la note", "-", "Affecter une pièce jointe",
                                              "Afficher la pièce jointe", "Ouvrir la pièce jointe",
                                              "Retirer la pièce jointe"}));
    EXPECT_EQ(factures.run, std::vector<unsigned long>{6152});
}

TEST_F(FacturesViews, DraggedDocumentsGoOutAsInvoiceTextAndDroppedTextOrTextFilesGoToTheModule)
{
    FactureHeader header = Invoice(Day(1, 3, 2024), 10);
    SetPascal(header.numero, "F-0042");
    Add(1, header);
    CommandedFactures& factures = Show();
    module->GetLines().InsertItem(1, FacturesDataItem{kFacturesGroup, 0, 1, {}});
    list->FillDragData(nullptr, nullptr, std::vector<long>{0, 1});
    std::string text;
    for (const auto& [type, data] : list->added)
        if (type == 'TEXT')
            text = data;
    EXPECT_NE(text.find("F-0042"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1) << "one record: the group line adds none";

    struct Case {
        const char* name;
        std::map<unsigned int, std::string> flavours;
        unsigned int fileType;
        bool own, accepted, dropped;
        std::vector<std::string> drops;
    };
    const std::vector<Case> cases = {
        {"text", {{'TEXT', "F-1\r"}}, 0, false, true, true, {"text F-1\r"}},
        {"text file", {}, 'TEXT', false, true, true, {"file Dropped.txt"}},
        {"account file", {}, 'CPT3', false, true, false, {}},
        {"other file", {}, 'PDF ', false, false, false, {}},
        {"this list's own lines", {{'TEXT', "F-1\r"}}, 0, true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        factures.drops.clear();
        list->offered = c.flavours;
        if (c.fileType != 0)
            list->OfferFile(c.fileType);
        if (c.own)
            list->OfferOwnLines();
        EXPECT_EQ(list->AcceptDrop(nullptr, nullptr), c.accepted);
        if (!c.own) {
            EXPECT_EQ(list->Drop(nullptr, nullptr, false, false, false), c.dropped);
        }
        EXPECT_EQ(factures.drops, c.drops);
    }
    // Dragged to the trash: the module's delete command.
    list->SelectionDraggedToTrash();
    EXPECT_EQ(factures.run, std::vector<unsigned long>{15});
}

TEST_F(FacturesViews, TheHelpTagOverTheCustomerOfAnInvoiceWithANoteIsTheNoteAsPlainText)
{
    FactureHeader withNote = Invoice(Day(1, 3, 2024), 10);
    withNote.note = 1;
    Add(1, withNote);
    Add(2, Invoice(Day(2, 3, 2024), 10));
    notes.notes[1] = "<b>Relancer</b> en mai";
    Show();
    // The columns laid out for the list's width: the customer's cell.
    Header().CalculateColumns(900);
    const short customer = short(Header().ColumnOffset(Header().IdToColumn(kFacturesColumnClient)) + 5);
    const short label = short(Header().ColumnOffset(Header().IdToColumn(kFacturesColumnLibelle)) + 5);
    Rect line{};
    list->LineToRect(0, &line);
    const short middle = short((line.top + line.bottom) / 2);
    const auto help = [this](short h, short v) {
        unsigned char text[256] = {1, 'x'};
        Rect r{};
        EXPECT_TRUE(list->GetHelp(Point{v, h}, text, &r));
        return Bytes(text);
    };
    EXPECT_EQ(help(customer, middle), "<b>Relancer</b> en mai");
    EXPECT_EQ(help(label, middle), "");
    Rect second{};
    list->LineToRect(1, &second);
    EXPECT_EQ(help(customer, short((second.top + second.bottom) / 2)), "") << "no note";
}

TEST_F(FacturesViews, PrintedLinesSitTwoPixelsLowerWithThePagesLineHeight)
{
    Add(1, Invoice(Day(1, 3, 2024), 10));
    Show();
    EXPECT_EQ(list->GetLineHeight(), 16) << "on screen, the list's own";
    FacturesPageInfos page;
    page.firstLine = 1;
    page.lastLine = 1;
    page.lineHeight = 13;
    list->SetPageInfos(page);
    CPPrintFormat format;
    CPPrintHandler handler(*list, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage printed(session, doc, format, 1, 1, 1);
    list->PreparePrinting(doc, printed);
    EXPECT_EQ(list->GetLineHeight(), 13);
    EXPECT_EQ(list->GetFirstLineToPrint(7), 1);
    EXPECT_EQ(list->GetLastLineToPrint(7, Rect{}, 1), 1);
    Header().CalculateColumns(900);
    CPRecordingGraphicEnv env;
    list->BeforeDrawingLine(1);
    list->DrawLine(&env, 1, Rect{0, 0, 13, 900}, false);
    const std::vector<std::string> pictures = env.Calls({"DrawPicture"});
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures[0].rfind("DrawPicture(\"smallpicture_passolde.tiff\",2,", 0), 0u) << pictures[0];
}

TEST_F(FacturesViews, TheMovingKeysTellTheModuleAndTheGroupsSettingsReachTheList)
{
    Add(1, Invoice(Day(1, 3, 2024), 10));
    Add(2, Invoice(Day(2, 3, 2024), 10));
    Show();
    list->SelectOneLine(0);
    messages.heard.clear();
    EXPECT_TRUE(list->HandleKeyDown(kCPListKeyDown, 0));
    EXPECT_NE(std::find(messages.heard.begin(), messages.heard.end(), "FACS 5"), messages.heard.end());
    for (const auto& [code, read] : std::vector<std::pair<unsigned int, std::function<bool()>>>{
             {kORVUserColumnsSepChanged, [this] { return list->GetColumnsSep(); }},
             {kORVUserLinesSepChanged, [this] { return list->GetLinesSep(); }},
             {kORVUserLinesListingChanged, [this] { return list->GetLinesListing(); }}}) {
        SCOPED_TRACE(code);
        for (const Boolean on : {Boolean(1), Boolean(0)}) {
            Boolean value = on;
            list->ListenTo(group.get(), kORVUserMessage, code, &value);
            EXPECT_EQ(read(), on != 0);
        }
    }
}

TEST_F(FacturesViews, TheTitleStripDrawsTheNoteAndEnclosureIconsAndUnderlinesTheSecondKey)
{
    Show();
    struct Drawn {
        std::vector<std::string> pictures;
    };
    const auto draw = [this](CPListHeaderColumnID id, short level) {
        CPRecordingGraphicEnv env;
        headerView->DrawColumn(&env, Header().IdToColumn(id), id, PStr("x"), 2, level, true, Rect{0, 100, 20, 118});
        return Drawn{env.Calls({"DrawIcon", "DrawPicture"})};
    };
    EXPECT_EQ(draw(24, 0).pictures, std::vector<std::string>{"DrawIcon(10016,104,7,16)"});
    EXPECT_EQ(draw(25, 0).pictures, std::vector<std::string>{"DrawIcon(10018,105,7,16)"});
    EXPECT_TRUE(draw(31, 0).pictures.empty()) << "its picture is the platform header's";
    for (const auto& [level, face] :
         {std::pair<short, unsigned char>{kCPSecondarySortColumn, 4}, {kCPPrimarySortColumn, 0}}) {
        CPRecordingGraphicEnv env;
        headerView->SetColumnStyle(&env, Header().IdToColumn(3), 3, PStr("x"), 0, level, true);
        EXPECT_EQ(env.GetTextFace(), face) << "the second key underlined";
        EXPECT_EQ(env.GetTextFont(), kLucidaGrande);
    }
}

// The status line and the column menu ----------------------------------------------------

TEST_F(FacturesViews, TheStatusLineCountsTheDocumentsTheUnpaidInvoicesAndTheSelection)
{
    FactureHeader invoice = Invoice(Day(1, 3, 2024), 120);
    invoice.total_ht = 100;
    Add(1, invoice);
    Show();
    list->SetSelection({0});
    unsigned char shown[256] = {0};
    unsigned char selection[256] = {0};
    status->GetStatusTexts(shown, selection);
    EXPECT_EQ(MacRomanToUtf8(Bytes(shown)) + MacRomanToUtf8(Bytes(selection)),
              "1 pièce affichée (100,00 HT / 120,00 TTC), 1 non soldée (120,00), 1 sélectionnée (100,00 HT / 120,00 "
              "TTC)");
    CPRecordingGraphicEnv env;
    status->DrawContents(&env, Rect{0, 0, 16, 900}, Rect{0, 0, 16, 900});
    const std::vector<std::string> drawn = env.Calls({"DrawLeftString"});
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].rfind("DrawLeftString(6,14,", 0), 0u) << drawn[0];

    // An empty list draws nothing, even with lines selected before.
    group->invoices.clear();
    module->Preload();
    CPRecordingGraphicEnv empty;
    status->DrawContents(&empty, Rect{0, 0, 16, 900}, Rect{0, 0, 16, 900});
    EXPECT_TRUE(empty.Calls({"DrawLeftString", "DrawJustifString"}).empty());
}

TEST_F(FacturesViews, TheColumnMenuNeverOffersTheCurrencyAndTheOriginalLayoutRestoresColumnsFontAndSize)
{
    StoreLayout({CPListHeaderItem(26, true, 90, 20, 200, PStr("Devise"), 0),
                 CPListHeaderItem(27, true, 90, 20, 400, PStr("Total HT"), 1)});
    Show();
    module->SetTextFont(kGeneva);
    module->SetTextSize(14);
    Header().MoveColumn(Header().IdToColumn(27), 1);
    hosts.pick = [](const CPRecordingPlatformMenu& menu) { return ItemTitled(menu, "Présentation d'origine"); };
    EXPECT_FALSE(corner->ClickInside(nullptr, Point{}, 0, 1, 0));
    EXPECT_EQ(std::count(hosts.titles.begin(), hosts.titles.end(), "Devise"), 0);
    EXPECT_NE(std::find(hosts.titles.begin(), hosts.titles.end(), "Total HT"), hosts.titles.end());
    EXPECT_NE(std::find(hosts.titles.begin(), hosts.titles.end(), "Police"), hosts.titles.end());
    EXPECT_EQ(Ids(), kNewHeaderOrder);
    EXPECT_EQ(module->GetTextFont(false), kLucidaGrande);
    EXPECT_EQ(module->GetTextSize(false), 11);

    // A column item shows or hides its column.
    hosts.pick = [](const CPRecordingPlatformMenu& menu) { return ItemTitled(menu, "Client"); };
    corner->ClickInside(nullptr, Point{}, 0, 1, 0);
    EXPECT_FALSE(Shown(kFacturesColumnClient));
}

TEST_F(FacturesViews, TheSizesAndFontsMenusSetTheListsTextAndLineHeight)
{
    Show();
    hosts.pick = [](const CPRecordingPlatformMenu& menu) { return ItemTitled(menu, "Taille"); };
    int fourteen = 0;
    hosts.subPick = 0;
    // The sizes sub-menu's item titled 14.
    CPTextSizesMenu sizes;
    for (short item = 1; item <= 40 && fourteen == 0; ++item)
        if (sizes.GetTextSize(item) == 14)
            fourteen = item;
    ASSERT_NE(fourteen, 0);
    hosts.subPick = fourteen;
    corner->ClickInside(nullptr, Point{}, 0, 1, 0);
    EXPECT_EQ(module->GetTextSize(false), 14);
    EXPECT_EQ(list->GetLineHeight(), 19);

    // A font of the fonts sub-menu, taken by its name.
    CPTextFontsMenu fonts;
    int geneva = 0;
    for (short item = 1; item <= 10 && geneva == 0; ++item) {
        unsigned char name[256] = {0};
        if (Bytes(fonts.GetTextFont(item, name)) == "Geneva")
            geneva = item;
    }
    ASSERT_NE(geneva, 0);
    hosts.pick = [](const CPRecordingPlatformMenu& menu) { return ItemTitled(menu, "Police"); };
    hosts.subPick = geneva;
    corner->ClickInside(nullptr, Point{}, 0, 1, 0);
    EXPECT_EQ(module->GetTextFont(false), kGeneva);
    EXPECT_EQ(Header().GetTextFont(0), kGeneva) << "kept with the columns";
}

}  // namespace
