#pragma once
// The printed reports' world in memory: the fixture's group with member
// accounts whose operations and split lines the reports walk, opened by the
// fixture's container, and the pages of a report drawn into recording
// environments, read back as the texts and frames they drew.

#include "app/business/bookkeeping/ORVGroupedReport.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/totals/TotauxTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <memory>
#include <string>
#include <vector>

// A member account: the group's member and the totals' walk over the same
// lists. Split lines are numbered across the account (operation id * 1000
// + their place), as an account's storage numbers them.
class ReportCompte : public FakeMemberCompte, public FakeTotauxCompte {
public:
    ReportCompte(std::string name, CPFileSpec spec)
        : FakeMemberCompte(name, std::move(spec)), FakeTotauxCompte(std::move(name))
    {
    }
    ~ReportCompte() override
    {
        beingClosed = true;
        // What the listeners throw is kept, as the account document keeps it.
        CPKeepingFailures([this] {
            if (FakeMemberCompte::group)
                FakeMemberCompte::group->CompteBeingClosed(*this);
        });
        FakeMemberCompte::group = nullptr;
    }

    void GetName(unsigned char* name) const override { FakeTotauxCompte::GetName(name); }
    void GetDefaultValues(ORVCompteDefaultValues* values) const override { FakeTotauxCompte::GetDefaultValues(values); }
    CPResourceSet& GetCategories() const override { return FakeTotauxCompte::GetCategories(); }
    CPResourceSet& GetModes() const override { return FakeTotauxCompte::GetModes(); }
    CPResourceSet& GetTVAs() const override { return FakeTotauxCompte::GetTVAs(); }
    CPResourceSet& GetTargets() const override { return FakeTotauxCompte::GetTargets(); }
    CPResourceSet& GetTiers() const override { return FakeTotauxCompte::GetTiers(); }
    CPResourceSet& GetAffaires() const override { return FakeTotauxCompte::GetAffaires(); }
    CPResourceSet& GetAffectations() const override { return FakeTotauxCompte::GetAffectations(); }
    CPResourceSet& GetTitres() const override { return FakeTotauxCompte::GetTitres(); }
    void GetReportValues(MontantSet* out) override { *out = FakeTotauxCompte::reportValues; }

    bool GetFirstSousOperation(Operation& op, SousOperation* out, unsigned int* position) override
    {
        *position = op.header.dataID * 1000;
        return GetNextSousOperation(op, out, position);
    }
    bool GetNextSousOperation(Operation& op, SousOperation* out, unsigned int* position) override
    {
        const std::size_t place = *position % 1000;
        const std::vector<SousOperation>& lines = LinesAt(op.header.dataID - 1);
        if (place >= lines.size())
            return false;
        *out = lines[place];
        ++*position;
        return true;
    }
    bool GetOperation(unsigned int id, Operation* op) override
    {
        if (id == 0 || id > Count())
            return false;
        *op = OperationAt(id - 1);
        return true;
    }
    bool GetSousOperation(unsigned int position, SousOperation* line) override
    {
        const unsigned int op = position / 1000;
        const unsigned int place = position % 1000;
        if (op == 0 || op > Count() || place == 0 || place > LinesAt(op - 1).size())
            return false;
        *line = LinesAt(op - 1)[place - 1];
        return true;
    }

    // An operation of `montant` (VAT `tva` in it) on that day, with its
    // label, category and third party.
    static Operation Op(CPDate date, double montant, const char* label, short categorie = 0, short tiers = 0,
                        double tva = 0)
    {
        Operation op;
        op.date = date;
        op.montant = montant;
        op.montantTva = tva;
        op.categorie = categorie;
        op.tiers = tiers;
        SetPascal(op.libelle, label);
        return op;
    }
    static SousOperation Split(double montant, const char* label, short categorie = 0, short tiers = 0,
                               double tva = 0)
    {
        SousOperation line;
        line.montant = montant;
        line.montantTva = tva;
        line.categorie = categorie;
        line.tiers = tiers;
        SetPascal(line.libelle, label);
        return line;
    }
};

class ReportsTest : public CompteFixture {
protected:
    // A member account, prepared for the container and opened.
    ReportCompte& AddMember(const std::string& name)
    {
        const std::filesystem::path path = root / name;
        Write(path, "account");
        CPFileSpec file(path);
        group->AddCompte(file, 0);
        auto made = std::make_unique<ReportCompte>(name, file);
        ReportCompte& compte = *made;
        container->prepared[file.GetUtf8Path()] = std::move(made);
        short position = 0;
        group->GetCompteIndex(file, &position);
        group->OpenCompte(position, true, false);
        return compte;
    }
    // A record of the list, by name.
    template <class Record>
    static void Add(CPResourceSet& set, short id, const char* name, const Record& record)
    {
        set.AddResource(id, PStr(name).bytes, &record, sizeof record, nullptr);
    }
    static Categorie Cat(TypeOfCategorie type, const char* number = "")
    {
        Categorie record;
        record.type = type;
        SetPascal(record.noCompte, number);
        return record;
    }
    static UserTiers Tiers(TypeOfTiers type, const char* number = "")
    {
        UserTiers record;
        record.type = type;
        SetPascal(record.noCompte, number);
        return record;
    }
    // A family of the group holding those categories of the group.
    void AddFamily(short id, const char* name, const char* number, std::initializer_list<short> categories)
    {
        UserCatFamily record;
        SetPascal(record.noCompte, number);
        Add(group->GetCatFamilies(), id, name, record);
        for (short categorie : categories)
            group->GetCatFamilies().SetSupResourceID(categorie, id);
    }

    // One page as the tests read it: its texts in order (UTF-8) and its log.
    struct Page {
        std::vector<std::string> texts;
        std::vector<std::string> log;
        std::size_t Count(const std::string& call) const
        {
            std::size_t n = 0;
            for (const std::string& entry : log)
                n += entry.rfind(call + "(", 0) == 0;
            return n;
        }
        bool Has(const std::string& text) const
        {
            for (const std::string& t : texts)
                if (t == text)
                    return true;
            return false;
        }
    };
    static Page Read(const CPRecordingGraphicEnv& env)
    {
        Page page;
        page.log = env.Log();
        // Centred and right-aligned texts end as placed ones.
        for (const std::string& entry : env.Calls({"DrawLeftString"})) {
            const std::size_t open = entry.find('"');
            const std::string macRoman = entry.substr(open + 1, entry.size() - open - 3);
            page.texts.push_back(CPPStringToUtf8(CPString(macRoman.c_str())));
        }
        return page;
    }

    // Paginates `report` over `r` and answers its pages down.
    static short Paginate(ORVGroupedReport& report, Rect r)
    {
        short across = 0, down = 0;
        bool acrossFirst = false;
        report.Paginate(r, &across, &down, &acrossFirst);
        EXPECT_EQ(across, 1);
        return down;
    }
    // The pages `numbers` drawn in that order, as a print job does.
    static std::vector<Page> Draw(ORVGroupedReport& report, Rect r, const std::vector<short>& numbers)
    {
        CPPrintFormat& format = report.GetFormat();
        CPPrintSession session(report, format);
        const short count = report.GetNbOfPages();
        CPPrintDoc doc(session, format, 1, count, 1, count);
        std::vector<Page> pages;
        for (short number : numbers) {
            CPPrintPage page(session, doc, format, number, 1, number);
            CPRecordingGraphicEnv env;
            report.Print(doc, page, &env, r);
            pages.push_back(Read(env));
        }
        return pages;
    }
    static std::vector<Page> DrawAll(ORVGroupedReport& report, Rect r)
    {
        std::vector<short> numbers;
        for (short n = 1, count = Paginate(report, r); n <= count; ++n)
            numbers.push_back(n);
        return Draw(report, r, numbers);
    }

    static constexpr Rect kPage{0, 0, 800, 600};
    CPPrintFormat format;
};
