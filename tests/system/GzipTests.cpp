/*
 * Packs text with zlib in memory, writes it into the test's folder and checks that GunzipFile
 * gives back the same bytes. Damaged, unpacked, empty and missing inputs must be refused, and the
 * damaged ones may leave no output file.
 */
#include "system/Gzip.h"

#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

std::string Gzip(const std::string& text)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
    // wrapper.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, uLong(text.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

class GzipTest : public TemporaryFolderTest {};

TEST_F(GzipTest, UnpacksWholeDataAndRefusesTheRest)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "<ligne numero=\"" + std::to_string(i) + "\"/>\n";
    const std::string packed = Gzip(text);
    Write(root / "index.xml.gz", packed);
    ASSERT_TRUE(GunzipFile(root / "index.xml.gz", root / "index.xml"));
    EXPECT_EQ(Read(root / "index.xml"), text);

    // A gzip trailer is eight bytes, checksum then length, so dropping four loses just the length.
    const struct {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"cut.gz", packed.substr(0, packed.size() / 2)},
        {"notrailer.gz", packed.substr(0, packed.size() - 4)},
        {"plain.gz", "not packed at all"},
        {"empty.gz", ""},
    };
    for (const auto& c : refused) {
        Write(root / c.name, c.bytes);
        EXPECT_FALSE(GunzipFile(root / c.name, root / "out.xml")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(root / "out.xml")) << c.name;
    }
    EXPECT_FALSE(GunzipFile(root / "missing.gz", root / "out.xml"));
}

}  // namespace
