#include "widgets/NotSaved.h"

#include "localisation/LanguageTexts.h"

QString notSavedText(NotSaved what, const QString &file, const QString &reason, const LanguageTexts &texts)
{
    const QString &text = what == NotSaved::Settings     ? texts.String123
                          : what == NotSaved::Favourites ? texts.String124
                                                         : texts.String125;
    return text.arg(file) + QStringLiteral("\n\n") + reason;
}
