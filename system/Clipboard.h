#pragma once

// The general clipboard: raw bytes under a type name.

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Empties the clipboard, then puts the bytes under the type name (zero
    // bytes leave an empty entry of that type).
    virtual void Put(const std::string& type, const std::vector<unsigned char>& bytes) = 0;
    // The bytes held under the type name, or nothing.
    virtual std::optional<std::vector<unsigned char>> Get(const std::string& type) const = 0;
};

// The system clipboard while a GUI application runs, a clipboard of this
// process otherwise; or the clipboard installed in its place.
Clipboard& GeneralClipboard();

// Puts a clipboard in place of the general one (null: back to the real one);
// returns the one installed before.
std::unique_ptr<Clipboard> InstallClipboard(std::unique_ptr<Clipboard> clipboard);

// A clipboard in memory (for tests).
std::unique_ptr<Clipboard> MakeMemoryClipboard();
