#pragma once
// The list mode: one report per entry through the message slot and a table through print.

#include "NameFilter.h"
#include "Reporter.h"

#include <zip.h>

namespace unzip32 {

struct Totals;

// Returns the result code of the listing.
int listArchive(zip_t *archive, NameFilter &filter, const Reporter &reporter, bool verbose, Totals &totals);

} // namespace unzip32
