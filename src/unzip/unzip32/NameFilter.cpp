/*
 * Matches entry names against the include and exclude patterns copied from the C argument arrays,
 * using fnmatch. A name passes when some include pattern matches it (or there are none) and no
 * exclude pattern does. accepts records each include pattern that ever matched, so after all
 * entries have been seen, unmatchedIncludes can report those that never did.
 */
#include "NameFilter.h"

#include <fnmatch.h>

namespace unzip32 {

namespace {

std::vector<std::string> collect(int count, char **names)
{
    std::vector<std::string> list;
    // A null array or a count of zero or less gives an empty list. Null elements are dropped.
    for (int i = 0; names && i < count; ++i) {
        if (names[i])
            list.emplace_back(names[i]);
    }
    return list;
}

} // namespace

NameFilter::NameFilter(int includeCount, char **include, int excludeCount, char **exclude,
                       bool caseSensitive)
    : m_include(collect(includeCount, include)),
      m_includeUsed(m_include.size(), false),
      m_exclude(collect(excludeCount, exclude)),
      m_caseSensitive(caseSensitive)
{
}

bool NameFilter::matches(const std::string &pattern, const std::string &name) const
{
    // Without FNM_PATHNAME a '/' is an ordinary character, so "*.txt" also matches "dir/a.txt".
    return ::fnmatch(pattern.c_str(), name.c_str(), m_caseSensitive ? 0 : FNM_CASEFOLD) == 0;
}

bool NameFilter::accepts(const std::string &entryName)
{
    bool included = m_include.empty();
    // The loop goes on after the first match, so every include pattern that fits is marked used.
    for (std::size_t i = 0; i < m_include.size(); ++i) {
        if (matches(m_include[i], entryName)) {
            m_includeUsed[i] = true;
            included = true;
        }
    }
    if (!included)
        return false;
    // An exclude pattern wins over an include pattern. The include patterns were already marked
    // above, even when the entry ends up excluded here.
    for (const std::string &pattern : m_exclude) {
        if (matches(pattern, entryName))
            return false;
    }
    return true;
}

std::vector<std::string> NameFilter::unmatchedIncludes() const
{
    std::vector<std::string> unmatched;
    for (std::size_t i = 0; i < m_include.size(); ++i) {
        if (!m_includeUsed[i])
            unmatched.push_back(m_include[i]);
    }
    return unmatched;
}

} // namespace unzip32
