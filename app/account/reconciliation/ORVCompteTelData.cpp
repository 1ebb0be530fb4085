#include <algorithm>
#include <string>
#include <unordered_map>

#include "app/account/document/ORVCompte.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/account/reconciliation/ORVInternetDataFile.h"
#include "app/account/reconciliation/ORVInternetDataFormat.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPStream.h"

namespace {

// The whole content of the stream; throws what the stream throws.
std::string DataBytesOf(CPStream& stream)
{
    std::string bytes(stream.GetLength(), '\0');
    stream.SetMarker(0, kCPFromStart);
    unsigned int count = static_cast<unsigned int>(bytes.size());
    if (count != 0)
        stream.ReadData(bytes.data(), &count);
    bytes.resize(count);
    return bytes;
}

}  // namespace

bool ORVCompteTel::ReadData(const CPFileSpec& file)
{
    try {
        CPFileStream stream(file);
        if (!stream.Exists())
            stream.Create(ORVInternetDataFormat::kFileCreator, ORVInternetDataFormat::kFileType, false, false);
        stream.Open(kCPReadAccess);
        const bool read = ReadData(stream);
        stream.Close();
        return read;
    } catch (const CPException&) {
        return false;
    } catch (short) {
        return false;
    }
}

bool ORVCompteTel::ReadData(CPStream& stream)
{
    std::string bytes;
    try {
        bytes = DataBytesOf(stream);
    } catch (const CPException&) {
        return false;
    } catch (short) {
        return false;
    }
    ORVInternetDataReading reading = ORVReadInternetData(bytes, CPGetDate());
    // Ids grow with the file, so a stable sort on the date alone gives the
    // order by date, then id.
    ORVSortInternetLines(reading.lines,
                         [](const ORVInternetDataItem& a, const ORVInternetDataItem& b) { return a.date < b.date; });
    if (reading.complete && idsToDrop.GetNumItems() != 0) {
        std::unordered_map<std::int32_t, std::size_t> byId;
        byId.reserve(reading.lines.size());
        for (std::size_t index = 0; index < reading.lines.size(); ++index)
            byId.emplace(reading.lines[index].id, index);
        for (unsigned int index = 1; index <= idsToDrop.GetNumItems(); ++index) {
            int id = 0;
            idsToDrop.GetArrayItem(index, &id);
            if (const auto found = byId.find(id); found != byId.end())
                reading.lines[found->second].deleted = true;
        }
        idsToDrop.Clear();
    }
    {
        CPStackArrayLoad load(allLines);
        allLines.Clear();
        if (!reading.lines.empty())
            allLines.LoadItems(static_cast<unsigned int>(reading.lines.size()), reading.lines.data());
    }
    if (reading.hasSolde)
        SetSolde(reading.soldeDate, reading.solde);
    return true;
}

namespace {

// The new content of the file for the lines held in memory.
std::string RewrittenData(const std::string& bytes, CPBroadcastArray_T<ORVInternetDataItem>& lines, short decimals)
{
    std::vector<ORVInternetDataItem> held(lines.GetNumItems());
    std::unordered_map<std::int32_t, std::size_t> byId;
    byId.reserve(held.size());
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        lines.GetArrayItem(index, &held[index - 1]);
        byId.emplace(held[index - 1].id, index - 1);
    }
    const auto lookup = [&](std::int32_t id) -> const ORVInternetDataItem* {
        const auto found = byId.find(id);
        return found == byId.end() ? nullptr : &held[found->second];
    };
    return ORVRewriteInternetData(bytes, lookup, decimals);
}

}  // namespace

bool ORVCompteTel::SaveData(const CPFileSpec& file)
{
    if (!CPIsFile(file))
        return false;
    try {
        std::string bytes;
        {
            CPFileStream reader(file);
            reader.Open(kCPReadAccess);
            bytes = DataBytesOf(reader);
            reader.Close();
        }
        const std::string rewritten = RewrittenData(bytes, allLines, mCompte->GetDecimals());
        if (rewritten == bytes)
            return true;
        // A new file put in the old one's place: a failure leaves every line.
        CPFileStream writer(file);
        writer.Create(ORVInternetDataFormat::kFileCreator, ORVInternetDataFormat::kFileType, true, false);
        writer.Open(kCPWriteAccess);
        unsigned int count = static_cast<unsigned int>(rewritten.size());
        if (count != 0)
            writer.WriteData(rewritten.data(), &count);
        writer.Close();
        return true;
    } catch (const CPException&) {
        return false;
    } catch (short) {
        return false;
    }
}

bool ORVCompteTel::SaveData(CPStream& stream)
{
    try {
        const std::string bytes = DataBytesOf(stream);
        const std::string rewritten = RewrittenData(bytes, allLines, mCompte->GetDecimals());
        stream.SetMarker(0, kCPFromStart);
        unsigned int count = static_cast<unsigned int>(rewritten.size());
        if (count != 0)
            stream.WriteData(rewritten.data(), &count);
        stream.SetLength(count);
        return true;
    } catch (const CPException&) {
        return false;
    } catch (short) {
        return false;
    }
}
