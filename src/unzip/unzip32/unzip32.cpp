// The library's one entry point: checks its arguments, runs one extraction and never
// lets an exception cross into the C caller.

#include "unzip32.h"

#include "Extractor.h"
#include "NameFilter.h"
#include "Options.h"
#include "Reporter.h"

#include <algorithm>
#include <cstddef>
#include <new>

// These checks tie the layout to the C header: Privilege is the fifteenth integer, so fourteen
// come before it.
static_assert(offsetof(DCL, Privilege) == 14 * sizeof(int32_t), "DCL: fifteen 32-bit integers first");
static_assert(offsetof(DCL, lpszExtractDir) == offsetof(DCL, lpszZipFN) + sizeof(char *), "DCL: two texts last");
// Six callback pointers come before the totals.
static_assert(offsetof(USERFUNCTIONS, TotalSizeComp) == 6 * sizeof(void *), "USERFUNCTIONS: six slots");
// Four 32-bit totals plus cchComment and reserved make the 20 bytes.
static_assert(sizeof(USERFUNCTIONS) - offsetof(USERFUNCTIONS, TotalSizeComp) >= 20, "20 bytes of totals");

namespace {

uint32_t clamp32(unsigned long long value)
{
    // A value that is too large is clamped rather than wrapped: 5 GiB is reported as 4294967295.
    return static_cast<uint32_t>(std::min<unsigned long long>(value, UINT32_MAX));
}

void fillTotals(USERFUNCTIONS *callbacks, const unzip32::Totals &totals)
{
    if (!callbacks)
        return;
    callbacks->TotalSizeComp = clamp32(totals.compressed);
    callbacks->TotalSize = clamp32(totals.uncompressed);
    // The result is the percentage saved. For example, 1000 bytes uncompressed and 250 compressed
    // give 75. No data, or no saving, gives 0, which also avoids dividing by zero.
    callbacks->CompFactor = totals.uncompressed == 0 || totals.compressed >= totals.uncompressed
        ? 0
        : clamp32((totals.uncompressed - totals.compressed) * 100 / totals.uncompressed);
    callbacks->NumMembers = clamp32(totals.entries);
    // The comment length is clamped to 65535.
    callbacks->cchComment = static_cast<uint16_t>(std::min<std::size_t>(totals.commentLength, UINT16_MAX));
}

} // namespace

extern "C" UNZIP32_API int Wiz_SingleEntryUnzip(int ifnc, char **ifnv, int xfnc, char **xfnv, DCL *lpDCL,
                                                USERFUNCTIONS *lpUserFunctions)
{
    // A missing record, a missing archive path, or a positive count with a null array returns
    // UZ_PARAM before anything runs.
    if (!lpDCL || !lpDCL->lpszZipFN || (ifnc > 0 && !ifnv) || (xfnc > 0 && !xfnv))
        return UZ_PARAM;
    try {
        const unzip32::Options options = unzip32::Options::fromRecord(*lpDCL);
        unzip32::NameFilter filter(ifnc, ifnv, xfnc, xfnv, options.caseSensitive);
        const unzip32::Reporter reporter(lpUserFunctions, options.messageLevel);
        unzip32::Extractor extractor(options, filter, reporter);
        const int result = extractor.run();
        // The totals are filled only when run returns normally. After an exception the caller's
        // totals are left unchanged.
        fillTotals(lpUserFunctions, extractor.totals());
        return result;
    } catch (const std::bad_alloc &) {
        return UZ_MEM;
    } catch (...) {
        return UZ_BADERR;
    }
}
