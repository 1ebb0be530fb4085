// The line script, as a script file is read: every command and its options,
// line after line, to the end.

#include "framework/core/CPMemory.h"
#include "framework/languages/CPSimpleScript.h"
#include "fuzz/FuzzTarget.h"
#include "tests/framework/languages/ScriptTestSupport.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    static TestRunner runner;
    static const bool once = [] {
        runner.Set("X", "12");
        runner.Set("NOM", "\"a,b\"");
        return true;
    }();
    (void)once;
    CPHandleStream stream(CPNewHandle(data, static_cast<long>(size)), true);
    CPSimpleScriptReader reader(&runner, &stream);
    unsigned char command[256], name[256], raw[256], value[256];
    bool atEnd = false;
    std::size_t lines = 0;
    while (!atEnd) {
        FuzzCheck(++lines <= size + 1, "no more lines than bytes");
        bool more = false;
        atEnd = reader.ReadCommand(command, &more);
        std::size_t options = 0;
        while (more && !atEnd) {
            FuzzCheck(++options <= size + 1, "no more options than bytes");
            atEnd = reader.ReadOption(name, raw, value, &more);
        }
    }
    const long marker = reader.GetLastMarker();
    FuzzCheck(marker >= 0 && static_cast<std::size_t>(marker) <= size, "the last line starts inside the script");
    reader.GotoMarker(marker);
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    seeds.push_back(FuzzBytesOf("SET\tNAME=a,b\rLABEL\tNAME=boucle\rIF\tV=<X>!,W=<NOPE>\rGOTO\tLABEL=boucle\r"));
    seeds.push_back(FuzzBytesOf("CALLBACK\tV=\"a\tb\rc\",W=\"a\\\"b\"\nEND\n"));
    seeds.push_back(FuzzBytesOf("SET\tV=1 234,56 EUR\r\nSET\tNAME = x\r\n"));
    return seeds;
}
