#pragma once
// The developer test routines: two readers of the rate tables of currency
// converter sites into a rate file, a run of the rate script of the script
// server, a timing of the walk over an account's operations and split
// lines, and a check of the date conversion. Nothing in the program calls
// them; `orvalis-devtest` runs them one command each (ORVDevTestMain).
//
// The site and server addresses are the caller's ("http://host:port" or
// "https://host"; no trailing "/"). The rate file is plain text ('TEXT'),
// fields separated by TAB and records ended by CR alone: "Nom", "Taux",
// "Base", then one record a table row read (name, rate as the page shows
// it, "1"). It is written whole through a temporary file renamed over the
// old one: an existing file is replaced only by a complete one.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

class ORVCompte;

// Each returns the exit status: 0 done, 1 a failure told on `err`.
// The first site: its quotes page, its second form filled and posted, the
// rows of the second table of the answer.
int TestDevisesOuanda(const std::string& site, const std::filesystem::path& rateFile, std::ostream& err);
// The second site: its "/ict" page, its first form filled and posted, the
// rows after the third of the second table of the answer's first item.
int TestDevisesXE(const std::string& site, const std::filesystem::path& rateFile, std::ostream& err);
// Runs "devises.txt" of `server` + "/orv/scripts/3.1.0/" with the web
// commands and no command handler, only when that address lies under a
// source the user trusts; otherwise nothing is fetched.
int TestDevisesScript(const std::string& server, std::ostream& err);

struct ORVSpeedTestResult {
    std::uint32_t ticks = 0;  // elapsed, in sixtieths of a second
    std::uint32_t operations = 0;
    std::uint32_t lines = 0;
};
// Walks every operation of the account in storage order, and each one's
// split lines, reading each record once; timed by the tick count.
ORVSpeedTestResult SpeedTest(ORVCompte& compte);
// SpeedTest over a copy of the account file made in a temporary folder (the
// user's file is never opened, locked or written); prints the counts, the
// elapsed ticks and milliseconds on `out`.
int SpeedTest(const std::filesystem::path& accountFile, std::ostream& out, std::ostream& err);

// The pairs of test dates that the conversion makes equal (1 January 1970
// and 1 January 1904; 1 January 2005 and 15 May 2005), one text each; none
// when it tells them apart.
std::vector<std::string> CheckDates();

// The callback of the platform's URL access: does nothing, answers 0.
std::int32_t MyURLCallbackProc(void* userContext, void* event);

// orvalis-devtest COMMAND ARGUMENTS… (the usage lists them); the exit
// status: 0 done, 1 a routine failed, 2 a wrong command line.
int ORVDevTestMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
