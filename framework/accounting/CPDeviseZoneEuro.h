#pragma once
// Currency codes and the currencies the euro replaced at a fixed rate.
//
// A currency code is built from the first four characters of the
// currency's name, blank-padded, the first character in the least
// significant byte; 0 stands for no currency.

#include <cstdint>

// The code of a length-prefixed currency name.
std::uint32_t CPDeviseCodeFromName(const unsigned char* name);

// True for a former euro-zone currency, with its fixed rate in units per
// euro (6.55957 for "FRF"); false, leaving `rate` alone, for any other code.
bool CPIsDeviseZoneEuro(std::uint32_t code, double* rate);
