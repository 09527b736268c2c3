/*
 * Cleans a stored entry name into a relative path. It drops a drive prefix, leading separators,
 * empty, "." and ".." components, and flags what it dropped. On request it also keeps only the
 * last component and turns spaces into underscores.
 */
#include "EntryPath.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace unzip32 {

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Splits on either separator and keeps empty parts, so "/a//b" gives "", "a", "", "b"; the caller
// drops the empty ones.
std::vector<std::string> splitComponents(const std::string &name)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (isSeparator(c)) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

} // namespace

EntryPath sanitiseEntryName(const std::string &stored, bool keepFolders, bool spacesToUnderscores)
{
    EntryPath result;
    // Folder status comes from the name as stored, before any stripping.
    result.isDirectory = !stored.empty() && isSeparator(stored.back());

    std::string name = stored;
    // "C:" at the start means a drive, whatever follows it.
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
        name.erase(0, 2);
        result.strippedAbsolute = true;
    }
    // This line only sets the flag; the empty first component that the separator produces is
    // skipped in the loop below.
    if (!name.empty() && isSeparator(name.front()))
        result.strippedAbsolute = true;

    std::vector<std::string> kept;
    for (std::string &part : splitComponents(name)) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            result.strippedParent = true;
            continue;
        }
        if (spacesToUnderscores)
            std::replace(part.begin(), part.end(), ' ', '_');
        kept.push_back(std::move(part));
    }

    // Flattening example: "dir/sub/f.txt" keeps "f.txt", while "dir/sub/" keeps nothing, which
    // leaves relative empty.
    if (!keepFolders && !kept.empty()) {
        // A folder entry has nothing to write when folders are dropped.
        if (result.isDirectory)
            kept.clear();
        else
            kept.erase(kept.begin(), kept.end() - 1);
    }

    for (const std::string &part : kept) {
        if (!result.relative.empty())
            result.relative += '/';
        result.relative += part;
    }
    return result;
}

} // namespace unzip32
