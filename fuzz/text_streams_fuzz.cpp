// Tab-separated, CSV and QIF streams, as an import reads them: the first byte
// picks the format, the rest is the text. The records are counted, then
// read field by field; each record is found again by number and gives the
// count of fields that reading it gave.

#include "framework/core/CPMemory.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzTarget.h"

#include <cstring>
#include <memory>

namespace {

// FuzzOne and FuzzSeeds both get their format here, so a seed is read by the same kind of stream
// that wrote it. FuzzOne walks the text to its end under limits drawn from the input size and the
// record count, then jumps to records by number. The formatted stream works on a CPHandleStream
// that the caller declares first, so the wrapper is destroyed before the stream it points to.
std::unique_ptr<CPFormattedStream> FormatOf(unsigned char selector, CPStream* stream)
{
    // A selector of 7 gives 7 % 5 = 2, the semicolon CSV.
    switch (selector % 5) {
        case 0: return std::make_unique<CPTabCrStream>(stream, false);
        case 1: return std::make_unique<CPTabCrStream>(stream, true);
        case 2: return std::make_unique<CPCSVStream>(stream, ';', true);
        case 3: return std::make_unique<CPCSVStream>(stream, ',', false);
        default: return std::make_unique<CPQIFStream>(stream);
    }
}

FuzzBytes Content(CPHandleStream& stream)
{
    Handle h = stream;
    auto* bytes = reinterpret_cast<unsigned char*>(*h);
    return FuzzBytes(bytes, bytes + CPGetHandleSize(h));
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    if (size == 0)
        return;
    CPHandleStream stream(CPNewHandle(data + 1, static_cast<long>(size - 1)), true);
    const std::unique_ptr<CPFormattedStream> text = FormatOf(data[0], &stream);
    const unsigned int records = text->GetNbOfRecords(true);
    FuzzCheck(records <= size, "no more records than bytes");
    std::vector<unsigned int> fields;
    bool endOfStream = false;
    // One pass more than the count is allowed: with 2 records the body runs for sizes 0, 1 and 2.
    while (!endOfStream && fields.size() <= records) {
        const unsigned int marker = text->GetMarker();
        unsigned int count = 0;
        bool endOfRecord = false;
        unsigned char field[256];
        while (!endOfRecord && !endOfStream) {
            // The field comes back with its length in the first byte, hence 256 bytes for 255
            // characters.
            endOfStream = text->ReadField(field, &endOfRecord);
            // A text of n separators holds n + 1 fields, so the limit is one above the size. It
            // also ends a reader that never reports an end.
            FuzzCheck(++count <= size + 1, "no more fields than bytes");
        }
        // Only the read that meets the end of the stream may leave the marker where it was.
        FuzzCheck(endOfStream || text->GetMarker() > marker, "every record read moves on");
        fields.push_back(count);
    }
    // Records are numbered from 1, and at most eight are looked up however long the text is.
    for (unsigned int record = 1; record <= records && record <= 8; ++record) {
        if (!text->GoToRecord(record))
            break;
        text->GetNbOfFields(true, &endOfStream);
        text->GoToField(2);
    }
}

std::vector<FuzzBytes> FuzzSeeds()
{
    // The cells hold characters that the formats use as separators or quotes: a semicolon, quotes,
    // a tab and decimal commas.
    const char* const rows[][3] = {
        {"Date", "Libell\x8E", "Montant"},
        {"14/03/2024", "Loyer; mars \"2024\"", "-750,00"},
        {"15/03/2024", "Salaire\tnet", "2 100,50"},
    };
    std::vector<FuzzBytes> seeds;
    for (unsigned char selector = 0; selector < 5; ++selector) {
        CPHandleStream stream(true, true);
        {
            const std::unique_ptr<CPFormattedStream> text = FormatOf(selector, &stream);
            for (const auto& row : rows)
                for (int i = 0; i < 3; ++i) {
                    unsigned char field[256];
                    // "Date" becomes a 4 followed by its four letters; a cell must stay within 255
                    // bytes for this length byte.
                    field[0] = static_cast<unsigned char>(std::strlen(row[i]));
                    std::memcpy(field + 1, row[i], field[0]);
                    // The third column closes the record.
                    text->WriteField(field, i == 2);
                }
        }
        FuzzBytes seed{selector};
        const FuzzBytes content = Content(stream);
        seed.insert(seed.end(), content.begin(), content.end());
        seeds.push_back(seed);
    }
    // A QIF file as banks give them.
    FuzzBytes qif{4};
    const FuzzBytes body =
        FuzzBytesOf("!Type:Bank\r\nD03/14/2024\r\nT-750.00\r\nPLoyer\r\n^\r\nD03/15/2024\r\nT2100.50\r\n^\r\n");
    // The 4 already in front leads FormatOf to its default case, the QIF stream.
    qif.insert(qif.end(), body.begin(), body.end());
    seeds.push_back(qif);
    return seeds;
}
