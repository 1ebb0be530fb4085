#pragma once

// Files packed with gzip.

#include <filesystem>

// Unpacks the gzip file into `destination`, written under a temporary name
// and renamed into place. False, with nothing written, when the source
// cannot be read or is not whole gzip data.
bool GunzipFile(const std::filesystem::path& source, const std::filesystem::path& destination);
