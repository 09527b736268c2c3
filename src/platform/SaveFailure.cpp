/*
 * Words a save failure in English: the file's failure first, then a refused write, else `other`.
 */
#include "platform/SaveFailure.h"

QString englishReason(const SaveFailure &failure)
{
    if (!failure.file.ok())
        return WholeFile::reason(failure.file);
    if (failure.refused)
        return IniText::reason(*failure.refused);
    return failure.other;
}
