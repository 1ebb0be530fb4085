/*
 * Reads the whole packed file into memory, inflates it there and hands the result to
 * WriteFileAtomically, so the destination is touched after the data has proved complete.
 */
#include "system/Gzip.h"

#include "system/FileSystem.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <vector>

bool GunzipFile(const std::filesystem::path& source, const std::filesystem::path& destination)
{
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return false;
    std::vector<unsigned char> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || packed.empty())
        return false;

    z_stream stream{};
    // 16 + MAX_WBITS: gzip header and trailer, checked by zlib.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return false;
    std::vector<unsigned char> out;
    unsigned char buffer[65536];
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        // The part of the buffer that zlib filled: 100000 unpacked bytes arrive as 65536 and then
        // 34464.
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break;  // the data ends before its trailer
    }
    inflateEnd(&stream);
    // Z_STREAM_END comes once the trailer's checksum and length have matched; data cut short ends
    // in Z_BUF_ERROR and fails here.
    if (status != Z_STREAM_END)
        return false;
    return WriteFileAtomically(destination, out.data(), out.size()) == 0;
}
