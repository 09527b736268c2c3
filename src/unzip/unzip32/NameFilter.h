#pragma once
// The include and exclude lists of one run, with * ? [..] wildcards.

#include <string>
#include <vector>

namespace unzip32 {

class NameFilter
{
public:
    NameFilter(int includeCount, char **include, int excludeCount, char **exclude, bool caseSensitive);

    bool accepts(const std::string &entryName); // remembers which include patterns matched
    std::vector<std::string> unmatchedIncludes() const;

private:
    bool matches(const std::string &pattern, const std::string &name) const;

    std::vector<std::string> m_include;
    std::vector<bool> m_includeUsed;
    std::vector<std::string> m_exclude;
    bool m_caseSensitive;
};

} // namespace unzip32
