#pragma once
// Security quotes and security information pages from a web service, reached
// through a downloaded script of the line script language. The script gets
// the security's codes in its variables START ("FIRST" for the first request
// of a session, else "ALL"), SICOVAM, SICOVAM-NLZ, ISIN, CODE and CODE-NLZ,
// and answers with RATE, or with ERROR when it fails.
//
// The work is done by a service that a higher layer (the one that runs
// scripts and shows web pages) installs at start-up; tests install a double.
// Without a service every request fails with a message saying so.

class CPCommandHandler;
class CPFileContainer;
class CPFileSpec;
class CPStream;
class CPWebView;

class CPStockExchangeService {
public:
    virtual ~CPStockExchangeService() = default;
    // See CPGetStockExchangeRate and CPGetStockExchangeInfos.
    virtual bool GetRate(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                         CPFileSpec* cacheFolder, long lifetime, bool first, const unsigned char* localCode,
                         const unsigned char* isin, double* rate, unsigned char* error, CPStream* log) = 0;
    virtual bool GetInfos(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                          CPFileSpec* cacheFolder, long lifetime, const unsigned char* localCode,
                          const unsigned char* isin, unsigned char* error, CPWebView* view, CPStream* log) = 0;
};

// Installs `service` (not owned; null removes it) and returns the previous one.
CPStockExchangeService* CPSetStockExchangeService(CPStockExchangeService* service);
CPStockExchangeService* CPGetStockExchangeService();

// The quote of one security by the script `scriptName` of the container
// `scripts`. With a cache folder, the script is downloaded into it when
// missing or older than `lifetime` seconds (by its creation date) and the
// copy is run; without one, the remote script is run. True with the rate;
// false with the script's ERROR (possibly empty) in `error` (256 bytes, or
// null). `log`, when given, receives the trace of the exchange.
bool CPGetStockExchangeRate(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                            CPFileSpec* cacheFolder, long lifetime, bool first, const unsigned char* localCode,
                            const unsigned char* isin, double* rate, unsigned char* error, CPStream* log);

// The information page of one security shown in `view` by the same script
// machinery; false with the script's ERROR on failure.
bool CPGetStockExchangeInfos(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                             CPFileSpec* cacheFolder, long lifetime, const unsigned char* localCode,
                             const unsigned char* isin, unsigned char* error, CPWebView* view, CPStream* log);

// The script variables of the security codes, as the requests set them:
// the code without its leading zeros, and the code the service prefers
// (the ISIN code when there is one, else the local code).
unsigned char* CPStockCodeWithoutLeadingZeros(const unsigned char* code, unsigned char* out);
// A RATE answer read as a number, a label before it and a unit after it
// aside, the last comma or point as its decimal sign; false when the rest
// is not a number.
bool CPReadStockRate(const unsigned char* text, double* rate);
