/*
 * Packs a currency name into a 32-bit code and looks such a code up among the fixed euro rates.
 * The lookup packs its own table names with the same function, so both sides of the comparison
 * follow one layout.
 */
#include "framework/accounting/CPDeviseZoneEuro.h"

#include <cstring>
#include <iterator>

namespace {

struct EuroRate {
    const char* name;
    double unitsPerEuro;
};

constexpr EuroRate kEuroRates[] = {
    {"ATS", 13.7603}, {"BEF", 40.3399}, {"LUF", 40.3399},  {"DEM", 1.95583}, {"ESP", 166.386}, {"FIM", 5.94573},
    {"FRF", 6.55957}, {"GRD", 340.75},  {"IEP", 0.787564}, {"ITL", 1936.27}, {"NLG", 2.20371}, {"PTE", 200.482},
};

}  // namespace

std::uint32_t CPDeviseCodeFromName(const unsigned char* name)
{
    std::uint32_t code = 0;
    const unsigned length = name ? name[0] : 0;
    for (unsigned i = 0; i < 4; ++i) {
        // A short name is filled with blanks: "FRF" gives 0x20465246, and a null name gives
        // 0x20202020.
        const unsigned char c = i < length ? name[1 + i] : ' ';
        code |= static_cast<std::uint32_t>(c) << (8 * i);
    }
    return code;
}

bool CPIsDeviseZoneEuro(std::uint32_t code, double* rate)
{
    for (const EuroRate& entry : kEuroRates) {
        // Room for the length byte and four characters; a longer table name would overrun it.
        unsigned char name[5];
        name[0] = static_cast<unsigned char>(std::strlen(entry.name));
        std::memcpy(name + 1, entry.name, name[0]);
        if (CPDeviseCodeFromName(name) == code) {
            if (rate)
                *rate = entry.unitsPerEuro;
            return true;
        }
    }
    return false;
}
