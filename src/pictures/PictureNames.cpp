/*
 * Builds the folded names a game's picture file may carry. forGame gathers the plain names from
 * the entry and the title, adds each with its unsafe characters replaced, then folds them and
 * drops repeats. forItsGame runs forGame over the game title and the other versions, keeping only
 * names the version does not already try.
 */
#include "pictures/PictureNames.h"

#include <QFileInfo>

namespace {

QString replaced(QString name)
{
    for (QChar &c : name) {
        if (QStringView(u"&*/:`<>?\\|\"").contains(c))
            c = QLatin1Char('_');
    }
    return name;
}

} // namespace

namespace PictureNames {

QString folded(const QString &name)
{
    return name.toCaseFolded();
}

QStringList forGame(const QString &entry, const QString &title)
{
    QStringList plain;
    const QString base = QFileInfo(entry).completeBaseName();
    if (!base.isEmpty())
        plain << base;
    const QString trimmed = title.trimmed();
    if (!trimmed.isEmpty()) {
        plain << trimmed;
        // For example, "Pitfall! (1982)" also tries "Pitfall!".
        const qsizetype cut = trimmed.indexOf(QStringLiteral(" ("));
        if (cut > 0)
            plain << trimmed.left(cut).trimmed();
    }
    QStringList names;
    for (const QString &name : std::as_const(plain)) {
        // Repeats are checked after folding, so a name with nothing to replace is listed once, and
        // so are two names that differ only in case.
        for (const QString &form : {name, replaced(name)}) {
            const QString key = folded(form);
            if (!names.contains(key))
                names << key;
        }
    }
    return names;
}

QStringList forItsGame(const QString &gameTitle, const QList<std::pair<QString, QString>> &otherVersions,
                       const QStringList &own)
{
    QStringList names;
    auto add = [&](const QStringList &more) {
        for (const QString &name : more) {
            // Names already in `own` are skipped, so no name is tried twice.
            if (!own.contains(name) && !names.contains(name))
                names << name;
        }
    };
    add(forGame(QString(), gameTitle));
    for (const auto &[entry, title] : otherVersions)
        add(forGame(entry, title));
    return names;
}

} // namespace PictureNames
