/*
 * Builds the text the user reads about failed saves and an unusable game store, taking each
 * sentence from LanguageTexts. fileFailureText maps a WholeFile failure kind to its text, or, for
 * a system failure, the errno value. saveFailureText and storeFailureText build on it.
 * notSavedText and storeNotUsedText then put the file's line, a blank line and that reason
 * together.
 */
#include "widgets/NotSaved.h"

#include "localisation/LanguageTexts.h"

#include <cerrno>

namespace {

QString fileFailureText(const WholeFile::Result &result, const LanguageTexts &texts)
{
    using WholeFile::Failure;
    switch (result.failure) {
    case Failure::None: return {};
    case Failure::Missing: return texts.String220;
    case Failure::NotAFile: return texts.String221;
    case Failure::ReadOnly: return texts.String222;
    case Failure::Exists: return texts.String223;
    case Failure::ReplacedMeanwhile: return texts.String224;
    // Only System falls through to the errno switch below; every other kind has a text of its own.
    case Failure::System: break;
    }
    switch (result.error) {
    case ENOSPC: return texts.String226;
    case EACCES:
    case EPERM: return texts.String227;
    case EROFS: return texts.String228;
    case EDQUOT: return texts.String229;
    case EIO: return texts.String230;
    // An errno with no case above keeps WholeFile::reason's wording and the number, as String231's
    // two arguments.
    default: return texts.String231.arg(WholeFile::reason(result), QString::number(result.error));
    }
}

} // namespace

QString saveFailureText(const SaveFailure &failure, const LanguageTexts &texts)
{
    // A file failure is checked before a refused key, and both before `other`, so exactly one
    // reason is returned.
    if (!failure.file.ok())
        return fileFailureText(failure.file, texts);
    if (failure.refused)
        return texts.String225.arg(failure.refused->section, failure.refused->key);
    return failure.other;
}

QString notSavedText(NotSaved what, const QString &file, const SaveFailure &failure, const LanguageTexts &texts)
{
    // ChosenVersions, and any value not named before it, takes the last branch.
    const QString &text = what == NotSaved::Settings       ? texts.String123
                          : what == NotSaved::Favourites   ? texts.String124
                          : what == NotSaved::RecentGames ? texts.String125
                                                           : texts.String198;
    return text.arg(file) + QStringLiteral("\n\n") + saveFailureText(failure, texts);
}

QString storeFailureText(const StoreFailure &failure, const LanguageTexts &texts)
{
    using Kind = StoreFailure::Kind;
    // Wraps the store's errno in a System result, so the store's system errors read exactly like a
    // file save's.
    const auto system = [&] { return fileFailureText({WholeFile::Failure::System, failure.systemError}, texts); };
    switch (failure.kind) {
    case Kind::None: return {};
    case Kind::NoDriver: return texts.String246;
    // A zero systemError means no system cause is known, so String242 stands alone.
    case Kind::CannotOpen: return failure.systemError ? system() : texts.String242;
    case Kind::NotADatabase:
        // When keptAs is set, its text is used whatever the errno.
        if (!failure.keptAs.isEmpty())
            return texts.String241.arg(failure.keptAs);
        return failure.systemError ? texts.String243.arg(system()) : texts.String248;
    case Kind::Locked: return texts.String244;
    // A read-only file system and a read-only file get the same two texts fileFailureText gives
    // them.
    case Kind::ReadOnly: return failure.systemError == EROFS ? texts.String228 : texts.String222;
    case Kind::DiskFull: return failure.systemError == EDQUOT ? texts.String229 : texts.String226;
    case Kind::NewerSchema: return texts.String245.arg(failure.version);
    case Kind::Other: break;
    }
    // Kind::Other, and any value past the switch, gets the English reason with SQLite's code.
    return texts.String247.arg(englishReason(failure), QString::number(failure.sqliteCode));
}

QString storeNotUsedText(const QString &file, const StoreFailure &failure, const LanguageTexts &texts)
{
    return texts.String240.arg(file) + QStringLiteral("\n\n") + storeFailureText(failure, texts);
}
