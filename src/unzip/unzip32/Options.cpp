/*
 * Copies the DCL record into Options. Each integer flag becomes true when it is nonzero,
 * MessageLevel is copied as is, and a null text becomes empty.
 */
#include "Options.h"

namespace unzip32 {

Options Options::fromRecord(const DCL &record)
{
    Options o;
    o.extractOnlyNewer = record.ExtractOnlyNewer != 0;
    o.spaceToUnderscore = record.SpaceToUnderScore != 0;
    o.promptOverwrite = record.PromptOverwrite != 0;
    o.messageLevel = record.MessageLevel;
    o.writeToStdOut = record.WriteToStdOut != 0;
    o.testZip = record.TestZip != 0;
    o.extractList = record.ExtractList != 0;
    o.freshen = record.ExtractNewer != 0;
    o.displayComment = record.DisplayComment != 0;
    o.honorDirectories = record.HonorDirectories != 0;
    o.overwriteFiles = record.OverWriteFiles != 0;
    o.convertLineEnds = record.ConvertCRtoCRLF != 0;
    o.verbose = record.Verbose != 0;
    o.caseSensitive = record.CaseSensitive != 0;
    o.archive = record.lpszZipFN ? record.lpszZipFN : "";
    o.folder = record.lpszExtractDir ? record.lpszExtractDir : "";
    // Trailing slashes are stripped, but a lone "/" is kept: "out//" becomes "out", while "/"
    // stays "/".
    while (o.folder.size() > 1 && o.folder.back() == '/')
        o.folder.pop_back();
    if (o.folder.empty())
        o.folder = ".";
    return o;
}

} // namespace unzip32
