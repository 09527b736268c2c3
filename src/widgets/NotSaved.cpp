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
    case Failure::System: break;
    }
    switch (result.error) {
    case ENOSPC: return texts.String226;
    case EACCES:
    case EPERM: return texts.String227;
    case EROFS: return texts.String228;
    case EDQUOT: return texts.String229;
    case EIO: return texts.String230;
    default: return texts.String231.arg(WholeFile::reason(result), QString::number(result.error));
    }
}

} // namespace

QString saveFailureText(const SaveFailure &failure, const LanguageTexts &texts)
{
    if (!failure.file.ok())
        return fileFailureText(failure.file, texts);
    if (failure.refused)
        return texts.String225.arg(failure.refused->section, failure.refused->key);
    return failure.other;
}

QString notSavedText(NotSaved what, const QString &file, const SaveFailure &failure, const LanguageTexts &texts)
{
    const QString &text = what == NotSaved::Settings       ? texts.String123
                          : what == NotSaved::Favourites   ? texts.String124
                          : what == NotSaved::RecentGames ? texts.String125
                                                           : texts.String198;
    return text.arg(file) + QStringLiteral("\n\n") + saveFailureText(failure, texts);
}
