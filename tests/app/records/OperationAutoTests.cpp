/*
 * Checks the records for automatic, simulated and predefined operations: their size and field
 * offsets, the values they start with, their stored form and their scheduling rules. OperationAuto
 * and Simulation carry the same schedule fields, so most rules are run on both with the same
 * input. A schedule moves on with SetNextDate, which updates the record, while GetNextDate only
 * answers. CanBeGenerated and IsValidMonth then read the limits and the month filter. The storage
 * tests rely on the offsets fixed in the first test, so changing a field means changing both.
 */
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPStringUtils.h"
#include "system/LocaleFormat.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

class OperationAutoTest : public CalendarFixture {};

// One expected size or offset, with the text that names it when the check fails.
struct Layout {
    const char* what;
    std::size_t actual;
    std::size_t expected;
};

}  // namespace

TEST(OperationAutoLayout, SizesAndKeyOffsets)
{
    // The fields are packed more tightly than a compiler would place them by default; in
    // OperationAuto, for instance, the four-byte monthFilter is stored at offset 10. A field
    // added, resized or moved shifts all that follow, and records stored earlier would be read
    // wrongly.
    const Layout cases[] = {
        {"OperationAuto", sizeof(OperationAuto), 572},
        {"OperationAuto::libelle", offsetof(OperationAuto, libelle), 32},
        {"OperationAuto::montant", offsetof(OperationAuto, montant), 290},
        {"OperationAuto::placementEmpruntID", offsetof(OperationAuto, placementEmpruntID), 556},
        {"OperationAuto::doNotConvert", offsetof(OperationAuto, doNotConvert), 568},
        {"OperationAuto::virementDestID", offsetof(OperationAuto, virementDestID), 570},
        {"Simulation", sizeof(Simulation), 546},
        {"Simulation::dateLimit", offsetof(Simulation, dateLimit), 20},
        {"Simulation::debCred", offsetof(Simulation, debCred), 286},
        {"Simulation::placementEmpruntID", offsetof(Simulation, placementEmpruntID), 544},
        {"GenerateAuto", sizeof(GenerateAuto), 266},
        {"GenerateAuto::confirmation", offsetof(GenerateAuto, confirmation), 6},
        {"OpPredefinie", sizeof(OpPredefinie), 542},
        {"OpPredefinie::askForDate", offsetof(OpPredefinie, askForDate), 518},
        {"OpPredefinie::date", offsetof(OpPredefinie, date), 520},
        {"OpPredefinie::status", offsetof(OpPredefinie, status), 524},
        {"SousOpPredefinie", sizeof(SousOpPredefinie), 534},
        {"SousOpPredefinie::mois", offsetof(SousOpPredefinie, mois), 520},
        {"SousOpPredefinie::affectation", offsetof(SousOpPredefinie, affectation), 532},
    };
    for (const Layout& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(OperationAutoRecords, NewRecordsTakeTheirOwnIdForTheirSplitLines)
{
    // The id passed in becomes the id of the split lines.
    const OperationAuto automatique(7);
    EXPECT_EQ(+automatique.sousOpsID, 7);
    EXPECT_EQ(+automatique.periode, 1);
    EXPECT_EQ(automatique.periodeUnit, kUnitMonth);
    // -1 has all bits set, so a new schedule may fall in any month.
    EXPECT_EQ(+automatique.monthFilter, -1);
    EXPECT_EQ(+automatique.before, 2);
    EXPECT_EQ(automatique.beforeUnit, kUnitWeek);
    EXPECT_EQ(+automatique.mois, -2);

    const OpPredefinie predefinie(9);
    EXPECT_EQ(+predefinie.sousOpsID, 9);
    EXPECT_EQ(predefinie.askForMontant, 1);
    EXPECT_EQ(predefinie.askForDate, 1);
    EXPECT_EQ(predefinie.status, kOpEngagee);
    EXPECT_EQ(+predefinie.mois, -2);

    // A new split line starts with all five op... switches on.
    const SousOpPredefinie ligne;
    EXPECT_EQ(ligne.debCred, 2);
    EXPECT_TRUE(ligne.opCategorie && ligne.opTiers && ligne.opAffaire && ligne.opTva && ligne.opAffectation);
    EXPECT_EQ(Simulation().enabled, 1);
}

TEST_F(OperationAutoTest, RecordsSwapTheirNumbersAndConvertTextsAndDates)
{
    // The numbers have two different bytes each, so a value that was not swapped cannot pass for
    // one that was.
    OperationAuto automatique(0x0102);
    automatique.next = CPGetDate(31, 1, 2010);
    automatique.nextDay = 31;
    automatique.monthFilter = 0x00000FFE;
    automatique.dateLimit = CPGetDate(31, 12, 2012);
    automatique.numberLimit = 24;
    automatique.number = 3;
    SetText(automatique.libelle, "Loyer été");
    SetText(automatique.montant, "Loyer * 1,02");
    automatique.tva = 0x0203;
    automatique.placementEmpruntID = 0x0304;
    automatique.affectation = 0x0405;
    automatique.virementDestID = 0x0506;
    // The round trip shows that nothing is lost, but it would also pass if both directions left
    // out the same field. The raw offsets read below cover that case.
    ExpectRoundTrips(automatique);
    const OperationAuto stored = Encoded(automatique, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(stored);
    // In the Mac PowerPC form a date keeps its value and only its byte order changes.
    EXPECT_EQ(BigEndian32At(bytes, 0), CPDate{automatique.next});
    EXPECT_EQ(BigEndian16At(bytes, 4), 31u);
    EXPECT_EQ(BigEndian32At(bytes, 10), 0x00000FFEu);
    EXPECT_EQ(BigEndian16At(bytes, 22), 24u);
    EXPECT_EQ(BigEndian16At(bytes, 546), 0x0203u);
    EXPECT_EQ(BigEndian16At(bytes, 554), 0x0102u);
    EXPECT_EQ(BigEndian16At(bytes, 556), 0x0304u);
    EXPECT_EQ(BigEndian16At(bytes, 566), 0x0405u);
    EXPECT_EQ(BigEndian16At(bytes, 570), 0x0506u);
    // The amount is text, not a number: it stays the same byte for byte, including its length byte
    // and unused end.
    EXPECT_EQ(std::memcmp(bytes + 290, automatique.montant, sizeof automatique.montant), 0);
    const OperationAuto windows = Encoded(automatique, CPWindowsEncoding());
    // The first byte is the length, so using it as an index gives the last character, the final
    // "é" of "été".
    EXPECT_EQ(windows.libelle[windows.libelle[0]], 0xE9);  // é in Windows Latin 1

    Simulation simulation;
    simulation.resID = 0x0A0B;
    simulation.next = CPGetDate(15, 3, 2011);
    simulation.numberLimit = 0x0102;
    SetText(simulation.libelle, "Épargne");
    SetText(simulation.montant, "150");
    simulation.placementEmpruntID = 0x0C0D;
    ExpectRoundTrips(simulation);
    const Simulation storedSimulation = Encoded(simulation, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian16At(RawBytes(storedSimulation), 2), 0x0A0Bu);
    EXPECT_EQ(BigEndian32At(RawBytes(storedSimulation), 4), CPDate{simulation.next});
    EXPECT_EQ(BigEndian16At(RawBytes(storedSimulation), 26), 0x0102u);
    EXPECT_EQ(BigEndian16At(RawBytes(storedSimulation), 544), 0x0C0Du);

    GenerateAuto generation;
    generation.dateEngage = CPGetDate(1, 6, 2015);
    generation.confirmation = 1;
    generation.dataID = 0x0102;
    SetText(generation.libelle, "Électricité");
    ExpectRoundTrips(generation);
    const GenerateAuto storedGeneration = Encoded(generation, CPMacPowerPCEncoding());
    // dateEngage starts at offset 2, so the 32-bit value is not aligned on four bytes and is read
    // byte by byte from the raw record.
    EXPECT_EQ(BigEndian32At(RawBytes(storedGeneration), 2), CPDate{generation.dateEngage});
    EXPECT_EQ(BigEndian16At(RawBytes(storedGeneration), 8), 0x0102u);

    OpPredefinie predefinie(0x0708);
    SetText(predefinie.libelle, "Courses");
    SetText(predefinie.montant, "-45,80");
    predefinie.tva = 0x0102;
    predefinie.date = CPGetDate(2, 2, 2020);
    predefinie.mode = 0x0203;
    predefinie.affectation = 0x0304;
    ExpectRoundTrips(predefinie);
    const OpPredefinie storedPredefinie = Encoded(predefinie, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian16At(RawBytes(storedPredefinie), 516), 0x0102u);
    EXPECT_EQ(BigEndian32At(RawBytes(storedPredefinie), 520), CPDate{predefinie.date});
    EXPECT_EQ(BigEndian16At(RawBytes(storedPredefinie), 526), 0x0203u);
    // This is the id 0x0708 given to the constructor, stored as sousOpsID.
    EXPECT_EQ(BigEndian16At(RawBytes(storedPredefinie), 532), 0x0708u);
    EXPECT_EQ(BigEndian16At(RawBytes(storedPredefinie), 540), 0x0304u);
    // Windows files count dates from 1970.
    EXPECT_EQ(+Encoded(predefinie, CPWindowsEncoding()).date, CPDate(predefinie.date - kCPDateUnixOffset));

    SousOpPredefinie ligne;
    SetText(ligne.libelle, "Part de l'été");
    ligne.tva = 0x0102;
    ligne.categorie = 0x0203;
    ligne.mois = 11;
    ligne.affectation = 0x0304;
    ExpectRoundTrips(ligne);
    const SousOpPredefinie storedLigne = Encoded(ligne, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian16At(RawBytes(storedLigne), 514), 0x0102u);
    EXPECT_EQ(BigEndian16At(RawBytes(storedLigne), 518), 0x0203u);
    EXPECT_EQ(BigEndian16At(RawBytes(storedLigne), 520), 11u);
    EXPECT_EQ(BigEndian16At(RawBytes(storedLigne), 532), 0x0304u);
}

// A month, quarter or year schedule comes back to its day after a shorter
// month; both periodic records follow the same rule.
TEST_F(OperationAutoTest, SchedulesComeBackToTheirDayAfterShortMonths)
{
    // One schedule: its first date, the length of its period, and the dates that repeated calls
    // must give in turn.
    struct Case {
        CPDate first;
        short periode;
        TimeUnit unit;
        std::vector<CPDate> expected;
    };
    // The day of the first date is remembered. From 31 January a monthly schedule goes to 28
    // February and then to 31 March, not 28 March; from 29 February 2024 a two-year one goes to 28
    // February 2026 and back to 29 February 2028. A schedule in days just counts on: 31 January
    // plus 10 days is 10 February.
    const Case cases[] = {
        {CPGetDate(31, 1, 2010),
         1,
         kUnitMonth,
         {CPGetDate(28, 2, 2010), CPGetDate(31, 3, 2010), CPGetDate(30, 4, 2010), CPGetDate(31, 5, 2010)}},
        {CPGetDate(31, 8, 2010),
         1,
         kUnitQuarter,
         {CPGetDate(30, 11, 2010), CPGetDate(28, 2, 2011), CPGetDate(31, 5, 2011), CPGetDate(31, 8, 2011)}},
        {CPGetDate(29, 2, 2024), 2, kUnitYear, {CPGetDate(28, 2, 2026), CPGetDate(29, 2, 2028)}},
        {CPGetDate(31, 1, 2010), 10, kUnitDay, {CPGetDate(10, 2, 2010), CPGetDate(20, 2, 2010)}},
    };
    for (const Case& c : cases) {
        OperationAuto automatique;
        automatique.next = c.first;
        automatique.periode = c.periode;
        automatique.periodeUnit = c.unit;
        Simulation simulation;
        simulation.next = c.first;
        simulation.periode = c.periode;
        simulation.periodeUnit = c.unit;
        for (CPDate expected : c.expected) {
            // Each call starts from the date the previous one left in next, so the expected dates
            // form a chain and one wrong step shifts the rest.
            EXPECT_EQ(DayText(automatique.SetNextDate()), DayText(expected)) << "from " << DayText(c.first);
            EXPECT_EQ(DayText(automatique.next), DayText(expected));
            EXPECT_EQ(DayText(simulation.SetNextDate()), DayText(expected)) << "from " << DayText(c.first);
        }
        // nextDay started at 0 and now holds the day of the first date. It is recorded for all
        // units, the schedule in days included, and short months do not overwrite it.
        EXPECT_EQ(automatique.nextDay, CPGetDayOfMonth(c.first));
        EXPECT_EQ(simulation.nextDay, CPGetDayOfMonth(c.first));
    }
}

TEST_F(OperationAutoTest, NextDateIsAskedWithoutChangingTheRecord)
{
    OperationAuto automatique;
    automatique.next = CPGetDate(31, 1, 2010);
    EXPECT_EQ(DayText(automatique.GetNextDate(1, kUnitMonth)), "28/2/2010");
    // Two months are counted in one step from 31 January. Going through 28 February first would
    // lose the 31st, as no day is recorded here.
    EXPECT_EQ(DayText(automatique.GetNextDate(2, kUnitMonth)), "31/3/2010");
    // nextDay is still 0 and next has not moved, so a caller may ask for a date without advancing
    // the schedule.
    EXPECT_EQ(automatique.nextDay, 0);
    EXPECT_EQ(DayText(automatique.next), "31/1/2010");

    // A recorded day outweighs the day of `next`, for calendar units only.
    automatique.next = CPGetDate(28, 2, 2010);
    automatique.nextDay = 31;
    EXPECT_EQ(DayText(automatique.GetNextDate(1, kUnitMonth)), "31/3/2010");
    // Going back three months from February 2010 leads to November 2009. The recorded 31 is cut to
    // 30, the last day of that month.
    EXPECT_EQ(DayText(automatique.GetNextDate(-1, kUnitQuarter)), "30/11/2009");
    // Seven days after 28 February is 7 March; the recorded 31 plays no part in weeks.
    EXPECT_EQ(DayText(automatique.GetNextDate(1, kUnitWeek)), "7/3/2010");
}

TEST(OperationAutoRules, LimitsDecideWhetherAnotherOccurrenceIsMade)
{
    // The date counts seconds in an unsigned 32-bit number. This value is above 2,147,483,647 and
    // would not fit in a signed one.
    const CPDate next = 3'400'000'000u;
    struct Case {
        Boolean hasNbrLimit;
        short numberLimit;
        short number;
        Boolean hasDateLimit;
        CPDate dateLimit;
        bool expected;
    };
    // A limit counts only when its flag is set: 12 of 12 with the flag off still allows another.
    // The number must be below its limit, so 11 of 12 passes and 12 of 12 does not, while a date
    // equal to the limit is still allowed. With both flags set both limits must agree, as the last
    // case shows: 11 of 12 is fine, but the date is one second too late.
    const Case cases[] = {
        {0, 0, 500, 0, 0, true},       {1, 12, 12, 0, 0, false},         {1, 12, 11, 0, 0, true},
        {1, 12, 13, 0, 0, false},      {0, 12, 12, 0, next - 1, true},   {0, 0, 0, 1, next, true},
        {0, 0, 0, 1, next - 1, false}, {0, 0, 0, 1, next + 86400, true}, {1, 12, 11, 1, next - 1, false},
    };
    for (const Case& c : cases) {
        OperationAuto automatique;
        automatique.next = next;
        automatique.hasNbrLimit = c.hasNbrLimit;
        automatique.numberLimit = c.numberLimit;
        automatique.number = c.number;
        automatique.hasDateLimit = c.hasDateLimit;
        automatique.dateLimit = c.dateLimit;
        Simulation simulation;
        simulation.next = next;
        simulation.hasNbrLimit = c.hasNbrLimit;
        simulation.numberLimit = c.numberLimit;
        simulation.number = c.number;
        simulation.hasDateLimit = c.hasDateLimit;
        simulation.dateLimit = c.dateLimit;
        // The difference of the two addresses is the index of the case, shown when the check
        // fails.
        EXPECT_EQ(automatique.CanBeGenerated(), c.expected) << &c - cases;
        EXPECT_EQ(simulation.CanBeGenerated(), c.expected) << &c - cases;
    }
}

TEST(OperationAutoRules, MonthFilterAllowsMonthsOneByOne)
{
    OperationAuto automatique;
    automatique.SetMonthFilter(7, false);
    for (unsigned short month = 1; month <= 12; ++month)
        EXPECT_EQ(automatique.IsValidMonth(month), month != 7) << month;
    // Month 7 is bit 6, as January is bit 0. Clearing it leaves all the other bits set, and
    // allowing the month again gives -1.
    EXPECT_EQ(+automatique.monthFilter, ~(1 << 6));
    automatique.SetMonthFilter(7, true);
    EXPECT_EQ(+automatique.monthFilter, -1);

    Simulation simulation;
    simulation.monthFilter = 0;
    simulation.SetMonthFilter(12, true);
    simulation.SetMonthFilter(1, true);
    // December is bit 11 (0x800) and January bit 0 (0x001), which together make 0x801.
    EXPECT_EQ(+simulation.monthFilter, 0x801);
    EXPECT_TRUE(simulation.IsValidMonth(1) && simulation.IsValidMonth(12) && !simulation.IsValidMonth(6));

    // Months out of 1 to 12 are never allowed and change nothing.
    for (unsigned short month : {0, 13, 40}) {
        // The month has to be checked before it is turned into a bit. 0 and 40 would need shifts
        // by -1 and 39, which C++ does not define for a 32-bit number, and 13 would reach bit 12,
        // which exists but belongs to no month.
        automatique.SetMonthFilter(month, false);
        EXPECT_FALSE(automatique.IsValidMonth(month)) << month;
    }
    EXPECT_EQ(+automatique.monthFilter, -1);
}

TEST(OperationAutoRules, AnAmountWithAnythingButANumbersCharactersIsAFormula)
{
    // The decimal separator comes first, then the grouping one. Each change of the locale's
    // separators in this test is followed by CPResetSystemSeparatorsForTesting, in that order.
    SetLocaleSeparatorsForTesting({",", "\u00A0"});
    CPResetSystemSeparatorsForTesting();
    // Ordinary spaces and the full stop pass even though this locale uses a no-break space and a
    // comma. An empty amount is not a formula. "1e3" is one because of its letter, and so is
    // "1'234.50", since the apostrophe does not group digits here.
    const struct {
        const char* montant;
        bool formula;
    } cases[] = {
        {"1 234,50", false}, {"-12.5", false}, {"+7", false},  {"", false},   {"2*3", true},
        {"Loyer", true},     {"12/4", true},   {"(12)", true}, {"1e3", true}, {"1'234.50", true},
    };
    for (const auto& c : cases) {
        OperationAuto automatique;
        SetText(automatique.montant, c.montant);
        EXPECT_EQ(automatique.HasFormule(), c.formula) << c.montant;
    }

    // Digits grouped as the user's locale groups them are still a number.
    SetLocaleSeparatorsForTesting({".", "'"});
    CPResetSystemSeparatorsForTesting();
    OperationAuto swiss;
    SetText(swiss.montant, "1'234.50");
    // The same text counted as a formula above; only the separators have changed.
    EXPECT_FALSE(swiss.HasFormule());
    // There is no fixture to restore the separators, so the test does it itself. A failed EXPECT
    // carries on to this point, but a failed ASSERT higher up would leave the changed separators
    // to later tests.
    ResetLocaleSeparators();
    CPResetSystemSeparatorsForTesting();
}
