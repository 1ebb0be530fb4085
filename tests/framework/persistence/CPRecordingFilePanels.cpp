#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

std::string Bytes(const unsigned char* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

std::optional<CPFileSpec> Copy(const CPFileSpec* spec)
{
    return spec ? std::optional<CPFileSpec>(*spec) : std::nullopt;
}

}  // namespace

bool CPRecordingFilePanels::RunOpenPanel(const std::string& buttonTitle, const CPFileSpec* start,
                                         const std::vector<unsigned int>& types, CPFileSpec* result)
{
    shown.push_back({Kind::Open, buttonTitle, {}, types, Copy(start)});
    return Answer(result);
}

bool CPRecordingFilePanels::RunSavePanel(const unsigned char* prompt, const unsigned char* defaultName,
                                         const CPFileSpec* startFolder, unsigned int type, CPFileSpec* out,
                                         bool* replace)
{
    shown.push_back({Kind::Save, Bytes(prompt), Bytes(defaultName), {type}, Copy(startFolder)});
    if (!Answer(out))
        return false;
    if (replace)
        *replace = replacing;
    return true;
}

bool CPRecordingFilePanels::Answer(CPFileSpec* out)
{
    if (answers.empty())
        return false;
    const std::optional<CPFileSpec> answer = answers.front();
    answers.pop_front();
    if (!answer)
        return false;
    *out = *answer;
    return true;
}
