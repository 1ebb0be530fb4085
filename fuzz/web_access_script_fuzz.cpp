// What a web-access script takes from outside: a downloaded page searched,
// read into variables and arrays, followed through its forms and handed back
// as currency and statement rows; and the options of a row as a script
// writes them. The first byte picks the form: even, the rest is the page;
// odd, the rest is one CALLBACK line's options.

#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPMemory.h"
#include "framework/dialogs/CPWebAccessScripts.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzTarget.h"
#include "system/HttpClient.h"

#include <memory>
#include <string>

namespace {

// Every request answers with the page of the input.
class PageTransport : public HttpTransport {
public:
    // No request leaves the process: each one succeeds with a copy of the current page, and its
    // own URL comes back as the final one, as if nothing had redirected it.
    HttpResponse Send(const HttpRequest& request) override
    {
        HttpResponse response;
        response.ok = true;
        response.status = 200;
        response.body = page;
        response.finalUrl = request.url;
        return response;
    }
    // FuzzOne replaces it for an even first byte. An odd one leaves the former page here, but its
    // script has no DOWNLOAD line.
    std::vector<unsigned char> page;
};

// data is the address of the caller's int counter carried in a long, so a long must be wide enough
// for a pointer.
bool CountRate(long data, unsigned char* code, unsigned char*, unsigned int, double)
{
    FuzzCheck(code[0] == 3, "a rate comes with a three-letter code");
    ++*reinterpret_cast<int*>(data);
    return false;
}

bool CountLine(long data, CPComptaReleveItem& line)
{
    // The first byte of each field is its length.
    FuzzCheck(line.devise[0] <= 3 && line.noPiece[0] <= 14, "a line's fields keep their sizes");
    FuzzCheck(line.type == CPComptaReleveItem::kSolde || line.libelle[0] > 0, "a line other than a balance has a label");
    ++*reinterpret_cast<int*>(data);
    return false;
}

// Each line ends with a carriage return, with a tab between command and options. The order
// matters: the searches fill V, L and W before later lines use them as <V>, <L> and <W>, and
// marker M, taken after the first cell search, is set again before the form is looked for.
// NEWSESSION follows the FORM search, and the session F it names serves the input lines and the
// POST. The two CALLBACK lines come last, one for a currency and one for an operation.
const char* kPageScript =
    "DOWNLOAD\tURL=https://bank.example/p.html,PAGE=P,SESSION=S\r"
    "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=TABLEDATA,VAR=V,ARRAY=A,ARRAYSIZE=7\r"
    "GETMARKER\tPAGE=P,MARKER=M\r"
    "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=LINK,VAR=L,GET=ONCLICK\r"
    "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=TABLEDATA,TEST=CONTAINS,VALUE=<V>,GET=SOURCE,VAR=W,ARRAY=B,UNTIL=9\r"
    "SETMARKER\tPAGE=P,ACTION=SET,MARKER=M\r"
    "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=FORM,LEVEL=ALLSUB\r"
    "NEWSESSION\tNAME=F,PAGE=P\r"
    "SETINPUT\tSESSION=F,NAME=x,VALUE=<V>\r"
    "SETINPUT\tSESSION=F,FROM=S\r"
    "GETINPUT\tSESSION=F,NAME=x,VAR=X\r"
    "DOWNLOAD\tMETHOD=POST,SESSION=F,PAGE=P\r"
    "CALLBACK\tACTION=DEVISE,CODE=<V>,DEVISE=<W>,COURS=<L>,DATE=<V>\r"
    "CALLBACK\tACTION=OPER,LIBELLE=<V>,MONTANT=<L>,EURO=<W>,DATE=<V>,NOPIECE=<W>,DEVISE=<W>\r";

// Serves both access classes, which need only share these three calls. The secret and the log are
// set before the script starts, so they are in place from its first line.
template <class Runner>
void RunScript(Runner& runner, const std::string& script)
{
    CPHandleStream log(true, true);
    // The 6 is the length of the six characters after it, the same text as the password value in
    // the first seed's form.
    unsigned char secret[256] = {6, 's', '3', 'c', 'r', 'e', 't'};
    runner.AddSecretValue(secret);
    runner.SetLogStream(&log);
    CPHandleStream stream(CPNewHandle(script.data(), static_cast<long>(script.size())), true);
    runner.ExecuteScript(&stream, 1);
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    if (size == 0)
        return;
    // Installed once for all runs. The installer takes ownership, and the plain pointer kept here
    // lets each run change the page; it holds as long as that transport stays installed.
    static PageTransport* transport = [] {
        auto made = std::make_unique<PageTransport>();
        PageTransport* kept = made.get();
        InstallHttpTransport(std::move(made));
        return kept;
    }();
    std::string script = kPageScript;
    if (data[0] % 2 == 0) {
        transport->page.assign(data + 1, data + size);
    } else {
        // One line: the row's options may hold anything but a line end.
        std::string options(reinterpret_cast<const char*>(data + 1), size - 1);
        // A carriage return would end the line and let the input add a second CALLBACK, which
        // would break the one-row limit checked below.
        for (char& c : options) {
            if (c == '\r' || c == '\n')
                c = ' ';
        }
        script = "CALLBACK\t" + options + "\r";
    }
    int rates = 0, lines = 0;
    unsigned char error[256] = {0};
    // Both runners execute the same script, each with a counter of its own.
    CPDevisesAccess devises(nullptr, nullptr, &CountRate, reinterpret_cast<long>(&rates), error);
    RunScript(devises, script);
    CPAccountAccess account(nullptr, nullptr, &CountLine, reinterpret_cast<long>(&lines), error);
    RunScript(account, script);
    FuzzCheck(rates <= 1 && lines <= 1, "a CALLBACK line gives at most one row");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    // The zero byte is built as a string because a literal starting with \0 would convert to an
    // empty one.
    seeds.push_back(FuzzBytesOf(std::string(1, '\0') +
        "<html><body><a href=\"/x\" onclick=\"go()\">Suite</a><table><tr><td>USD</td><td>1,25</td></tr>"
        "</table><form action=\"/f\" method=\"post\"><input type=\"password\" name=\"pwd\" value=\"s3cret\">"
        "</form></body></html>"));
    // The literal is split after \x01 because the A of ACTION is a hex digit and would join the
    // escape.
    seeds.push_back(FuzzBytesOf("\x01" "ACTION=DEVISE,CODE=usd,DEVISE=\"Dollar (US)\",COURS=\"1,25\",DATE=15/06/2026"));
    seeds.push_back(FuzzBytesOf("\x01" "ACTION=OPER,LIBELLE=\"Pr\x8El\x8Evement\",MONTANT=\"-1 234,56\",DATE=31/12"));
    // Split for the same reason, before the e of "es".
    seeds.push_back(FuzzBytesOf("\x01" "ACTION=ERREUR,ERREUR=12,MESSAGE=\"Plus de donn\x8E" "es\""));
    return seeds;
}
